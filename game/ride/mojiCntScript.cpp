/*
 * Polls the device heading each frame, maps it to one of 16 label entries and swaps the label
 * object only when that entry changes or the label is gone.
 */
#include "game/ride/mojiCntScript.h"

#include <cmath>

#include "engine/core/prefab.h"
#include "engine/core/world.h"

int mojiCntScript::entry_for(float heading) {
  if (!(heading >= 0 && heading < 360)) return -1;  // also NaN
  // North straddles 0 and is taken out first; the rest count from 11.25, so 90 gives floor(78.75 /
  // 22.5) = 3, the entry for 22.5 x 4.
  if (heading < 11.25f || heading >= 348.75f) return kNorth;
  const int k = static_cast<int>(std::floor((heading - 11.25f) / 22.5f));
  return k < 0 ? 0 : k > kNorth - 1 ? kNorth - 1 : k;
}

void mojiCntScript::Start() {
  if (world().input().has_heading()) {
    houi_hani = world().input().heading();
    const int entry = entry_for(houi_hani);
    show(entry >= 0 ? entry : kNorth);
  }
}

void mojiCntScript::Update() {
  if (!world().input().has_heading()) return;
  houi_hani = world().input().heading();
  const int entry = entry_for(houi_hani);
  if (entry < 0) return;  // no range: the label stays
  if (entry != shown_entry_ || !label_) show(entry);
}

void mojiCntScript::show(int entry) {
  destroy(label_.get());
  label_.reset();
  // Stays -1 if the entry has no prefab, so Update tries again on the next frame with a valid
  // heading.
  shown_entry_ = -1;
  if (entry < 0 || static_cast<size_t>(entry) >= moji_kirikae.size() ||
      !moji_kirikae[static_cast<size_t>(entry)])
    return;
  label_ = &world().instantiate_under(*moji_kirikae[static_cast<size_t>(entry)], canvas.get(), true);
  shown_entry_ = entry;
}

REGISTER_BEHAVIOUR(mojiCntScript) {
  c.field("canvas", &mojiCntScript::canvas)
      .field("moji_kirikae", &mojiCntScript::moji_kirikae)
      .require_object("canvas")
      .require_min_size("moji_kirikae", mojiCntScript::kPoints)
      .require_tag("moji_kirikae", "moji");
}
