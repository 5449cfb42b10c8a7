// Writes every clip of the game as content/sounds/<name>.wav, plus the folder's README.
// Usage: soundgen <output folder>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/soundgen/catalogue.h"
#include "tools/soundgen/mastering.h"
#include "tools/soundgen/wav.h"

namespace {

// Replaces any file already at the path, and returns false if it could not be opened or the write
// failed, because the stream remembers either failure.
bool write_file(const std::filesystem::path& path, const char* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    // Exit code 2 means wrong usage; 1 means that the folder or a file could not be written.
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(), error.message().c_str());
    return 1;
  }
  const auto& clips = soundgen::all_clips();
  // Runs parallel to clips: readme() reads seconds[i] for clips[i], so each clip must add exactly
  // one entry, in order. A failed clip ends the run before the README is written.
  std::vector<double> seconds;
  for (const auto& clip : clips) {
    const soundgen::Buffer b = soundgen::render_clip(clip);
    const std::vector<uint8_t> wav = soundgen::encode_wav(b);
    const auto path = folder / (clip.name + ".wav");
    if (!write_file(path, reinterpret_cast<const char*>(wav.data()), wav.size())) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    // Mastering keeps the sample count, so 35280 samples at 22050 Hz give 1.60 s.
    seconds.push_back(static_cast<double>(b.size()) / soundgen::kSampleRate);
    std::printf("%-18s %5.2f s  peak %.3f  loudest rms %.3f%s\n", clip.name.c_str(), seconds.back(),
                soundgen::peak(b), soundgen::loudest_rms(b), clip.loop ? "  loop" : "");
  }
  const std::string text = soundgen::readme(clips, seconds);
  if (!write_file(folder / "README.md", text.data(), text.size())) {
    std::fprintf(stderr, "cannot write README.md\n");
    return 1;
  }
  return 0;
}
