#include "tools/soundgen/catalogue.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "tools/soundgen/mastering.h"

namespace soundgen {

const std::vector<ClipRecipe>& all_clips() {
  static const std::vector<ClipRecipe> clips = [] {
    std::vector<ClipRecipe> all;
    for (auto family : {vehicle_clips, machine_clips, toy_clips, chime_clips, scenery_clips}) {
      for (ClipRecipe& r : family()) all.push_back(std::move(r));
    }
    auto lower = [](std::string s) {
      for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return s;
    };
    std::sort(all.begin(), all.end(),
              [&](const ClipRecipe& a, const ClipRecipe& b) { return lower(a.name) < lower(b.name); });
    return all;
  }();
  return clips;
}

Buffer render_clip(const ClipRecipe& recipe) {
  Buffer b = recipe.make();
  master(b, recipe.loop, recipe.loudness);
  return b;
}

std::string readme(const std::vector<ClipRecipe>& clips, const std::vector<double>& seconds) {
  std::string out =
      "# Sound clips\n"
      "\n"
      "Every clip here is synthesised in code by `tools/soundgen` (oscillators, filters, envelopes; fixed "
      "seeds, so a\n"
      "rerun gives byte-identical files). Do not edit the WAVs or this file by hand: change a recipe in\n"
      "`tools/soundgen/recipes_*.cpp` and regenerate:\n"
      "\n"
      "```\n"
      "cmake --build <build dir> --target soundgen_content\n"
      "# or: <build dir>/tools/soundgen/soundgen content/sounds\n"
      "```\n"
      "\n"
      "Format: 16-bit PCM, mono, 22050 Hz. Levels: peaks at most -3 dBFS, loudest 50 ms about -15 dBFS "
      "(background\n"
      "beds a little lower), so several clips can overlap without clipping. Clips marked loop join "
      "seamlessly end to\n"
      "start.\n"
      "\n"
      "The sound board (`Audio_Controller` on \"_ScriptFolder\") has one clip field per sound, named like "
      "the clip;\n"
      "`popup_close_se` and `pui_se` both play `pui`, `popup_open_se` and `pop_se` both play `pop`, and\n"
      "`kirakira_se` plays `kirakirarin`. The other clips are for the behaviours that play a clip of their "
      "own on\n"
      "their object's audio source; their templates name the clip.\n"
      "\n"
      "| Clip | Length | Sounds like | Played by |\n"
      "|---|---|---|---|\n";
  for (size_t i = 0; i < clips.size(); ++i) {
    char length[32];
    std::snprintf(length, sizeof length, "%.2f s%s", seconds[i], clips[i].loop ? ", loop" : "");
    out +=
        "| `" + clips[i].name + "` | " + length + " | " + clips[i].sound + " | " + clips[i].used_by + " |\n";
  }
  return out;
}

}  // namespace soundgen
