/*
 * Checks the sound generator from its WAV encoder and mastering up to the finished catalogue and
 * the files committed under content/sounds. The catalogue tests share one set of rendered buffers,
 * matched to all_clips() by position. They look for missing or duplicate recipes, bad levels or
 * edges, clips that sound alike, and renders that differ from run to run. The last one compares
 * the committed files with fresh output byte for byte, so any change to a recipe's sound means
 * regenerating them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tools/soundgen/catalogue.h"
#include "tools/soundgen/mastering.h"
#include "tools/soundgen/wav.h"

namespace soundgen {
namespace {

uint32_t read_le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  // The lowest byte comes first: 0x22 then 0x56 gives 0x5622, which is 22050.
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(b[at + static_cast<size_t>(i)]) << (8 * i);
  return v;
}

std::string read_tag(const std::vector<uint8_t>& b, size_t at) {
  return std::string(b.begin() + at, b.begin() + at + 4);
}

std::vector<uint8_t> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty vector, so a missing clip shows up as a failed
  // comparison, not an exception.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every clip rendered once for the whole test binary.
const std::vector<Buffer>& rendered() {
  // A function-local static is filled on the first call only, so tests can index rendered() freely
  // without paying for another render. Entry c belongs to all_clips()[c].
  static const std::vector<Buffer> buffers = [] {
    std::vector<Buffer> all;
    for (const ClipRecipe& r : all_clips()) all.push_back(render_clip(r));
    return all;
  }();
  return buffers;
}

const std::filesystem::path kSounds = std::filesystem::path(TRAIN_RIDE_SOURCE_DIR) / "content" / "sounds";

TEST(WavTest, WritesMono16BitPcmWithClampedRoundedSamples) {
  const std::vector<uint8_t> wav = encode_wav({0.0f, 0.5f, -2.0f, 1.0f}, 22050);
  // A 44-byte header, then four samples of two bytes each.
  ASSERT_EQ(wav.size(), 44u + 8u);
  EXPECT_EQ(read_tag(wav, 0), "RIFF");
  // The RIFF size leaves out the tag and the size field themselves: 52 - 8 = 44.
  EXPECT_EQ(read_le(wav, 4, 4), 36u + 8u);
  EXPECT_EQ(read_tag(wav, 8), "WAVE");
  EXPECT_EQ(read_tag(wav, 12), "fmt ");
  EXPECT_EQ(read_le(wav, 16, 4), 16u);
  EXPECT_EQ(read_le(wav, 20, 2), 1u);  // PCM
  EXPECT_EQ(read_le(wav, 22, 2), 1u);  // mono
  EXPECT_EQ(read_le(wav, 24, 4), 22050u);
  // Bytes per second: 22050 samples of two bytes.
  EXPECT_EQ(read_le(wav, 28, 4), 44100u);
  EXPECT_EQ(read_le(wav, 32, 2), 2u);
  EXPECT_EQ(read_le(wav, 34, 2), 16u);
  EXPECT_EQ(read_tag(wav, 36), "data");
  EXPECT_EQ(read_le(wav, 40, 4), 8u);
  // Samples scale by 32767: 0.5 gives 16383.5 and rounds up to 16384, while -2.0 is clamped to -1
  // first and so gives -32767, not -32768.
  const std::vector<int16_t> expected = {0, 16384, -32767, 32767};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(static_cast<int16_t>(read_le(wav, 44 + 2 * i, 2)), expected[i]) << "sample " << i;
  }
}

TEST(MasteringTest, SteadyToneGoesToTargetLoudnessAndClickToPeakCap) {
  // A steady tone far too loud: its loudness decides the gain.
  Buffer tone = render(0.5, [](double t) { return static_cast<float>(2.0 * std::sin(kTwoPi * 440 * t)); });
  master(tone, false, 1.0);
  EXPECT_NEAR(loudest_rms(tone), kTargetRms, 0.005);
  EXPECT_LE(peak(tone), kPeakCap);

  // A lone click is quiet on average: the peak cap holds it back instead.
  Buffer click(static_cast<size_t>(to_samples(0.5)), 0.0f);
  click[1000] = 0.1f;
  master(click, false, 1.0);
  EXPECT_NEAR(peak(click), kPeakCap, 0.01);
}

TEST(CatalogueTest, EverySoundBoardClipHasItsOwnRecipe) {
  // The clip fields of the sound board, each played by one or more of its operations.
  const std::vector<std::string> board = {
      "bigtrack_horn", "bigtrack_noise", "boin",   "bom",    "bull",      "carhorn",
      "carhorn2",      "caterpillar",    "dump",   "fuii",   "fuii2",     "F1",
      "kirakirarin",   "mix_se",         "pachin", "paf",    "patcar",    "patcar_america",
      "pinpon",        "pinporon",       "po",     "poka01", "poon",      "pop",
      "pororirin",     "powro",          "powsho", "pui",    "Roadnoise", "roller",
      "shinkansen",    "siren1",         "siren2", "track",  "ufo"};
  std::set<std::string> names;
  for (const ClipRecipe& r : all_clips()) {
    // insert() reports false in second when the name is already there, which is how duplicates are
    // caught.
    EXPECT_TRUE(names.insert(r.name).second) << "two recipes named " << r.name;
    EXPECT_FALSE(r.sound.empty()) << r.name;
    EXPECT_FALSE(r.used_by.empty()) << r.name;
  }
  // Checked in one direction only: recipes beyond the board's clips are allowed.
  for (const std::string& name : board) EXPECT_TRUE(names.count(name)) << "no recipe for " << name;
}

TEST(CatalogueTest, EveryClipIsShortGentleAndFreeOfClicksAtItsEdges) {
  const auto& clips = all_clips();
  for (size_t c = 0; c < clips.size(); ++c) {
    SCOPED_TRACE(clips[c].name);
    const Buffer& b = rendered()[c];
    const double seconds = static_cast<double>(b.size()) / kSampleRate;
    EXPECT_GE(seconds, 0.1);
    EXPECT_LE(seconds, 2.5);
    EXPECT_TRUE(std::all_of(b.begin(), b.end(), [](float v) { return std::isfinite(v); }));
    EXPECT_LE(peak(b), kPeakCap + 1e-6);
    EXPECT_GE(peak(b), 0.15) << "too quiet to hear beside the others";
    if (!clips[c].loop) {
      // A clip that does not loop has to start and end almost at zero, since a jump from or to
      // silence is heard as a click.
      EXPECT_LT(std::fabs(b.front()), 1e-3);
      EXPECT_LT(std::fabs(b.back()), 1e-3);
    } else {
      // Seamless: the step from the last sample back to the first is an ordinary step of the waveform.
      std::vector<double> steps;
      for (size_t i = 1; i < b.size(); ++i) steps.push_back(std::fabs(b[i] - b[i - 1]));
      // nth_element puts the 99th-percentile step at this index without sorting the rest. With
      // 1001 samples there are 1000 steps and the index is 990, so at most nine steps are larger.
      // Using the largest step instead would let one sharp jump inside the clip excuse an equally
      // sharp one at the seam.
      std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
      EXPECT_LE(std::fabs(b.front() - b.back()), steps[steps.size() * 99 / 100]);
    }
  }
}

// Energy at a spread of frequencies (Goertzel), as a unit vector: a coarse picture of a clip's timbre and
// pitch.
std::vector<double> spectrum_profile(const Buffer& b) {
  std::vector<double> profile;
  // Multiplying by 1.16 spaces the frequencies evenly by pitch: 33 of them, from 60 Hz to about
  // 6.9 kHz.
  for (double hz = 60; hz < 8000; hz *= 1.16) {
    const double w = kTwoPi * hz / kSampleRate;
    double s1 = 0, s2 = 0;
    for (float x : b) {
      const double s = x + 2 * std::cos(w) * s1 - s2;
      s2 = s1;
      s1 = s;
    }
    // Rounding can push the power slightly below zero when a frequency is nearly absent, and sqrt
    // would then give NaN.
    profile.push_back(std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2)));
  }
  double norm = 0;
  for (double v : profile) norm += v * v;
  // Scaling to unit length takes loudness out, so two clips that differ only in volume still count
  // as alike.
  for (double& v : profile) v /= std::sqrt(norm);
  return profile;
}

TEST(CatalogueTest, NoTwoClipsShareLengthAndSpectrum) {
  const auto& clips = all_clips();
  std::vector<std::vector<double>> profiles;
  for (const Buffer& b : rendered()) profiles.push_back(spectrum_profile(b));
  for (size_t i = 0; i < clips.size(); ++i) {
    for (size_t j = i + 1; j < clips.size(); ++j) {
      const double li = static_cast<double>(rendered()[i].size());
      const double lj = static_cast<double>(rendered()[j].size());
      // Clips whose lengths differ by more than a tenth of the longer one are distinct enough
      // already: 10000 and 8900 samples are skipped, 10000 and 9100 are compared.
      if (std::fabs(li - lj) > 0.1 * std::max(li, lj)) continue;
      double similarity = 0;
      // The dot product of two unit vectors is 1 when the spectra have the same shape and falls as
      // they part.
      for (size_t k = 0; k < profiles[i].size(); ++k) similarity += profiles[i][k] * profiles[j][k];
      EXPECT_LT(similarity, 0.97) << clips[i].name << " and " << clips[j].name << " sound alike";
    }
  }
}

TEST(CatalogueTest, RenderingAgainGivesTheSameBytes) {
  const auto& clips = all_clips();
  for (size_t c = 0; c < clips.size(); ++c) {
    // Any noise in a recipe must therefore repeat exactly from one render to the next; otherwise
    // the committed files could never match.
    EXPECT_EQ(encode_wav(render_clip(clips[c])), encode_wav(rendered()[c])) << clips[c].name;
  }
}

TEST(CatalogueTest, CommittedClipsAndReadmeMatchTheRecipes) {
  const auto& clips = all_clips();
  std::set<std::string> expected;
  std::vector<double> seconds;
  for (size_t c = 0; c < clips.size(); ++c) {
    expected.insert(clips[c].name + ".wav");
    // Lengths are collected in clip order because readme() takes them alongside clips.
    seconds.push_back(static_cast<double>(rendered()[c].size()) / kSampleRate);
    EXPECT_EQ(read_file(kSounds / (clips[c].name + ".wav")), encode_wav(rendered()[c]))
        << clips[c].name << ".wav is stale: regenerate with the soundgen_content target";
  }
  // The other direction: a .wav left behind after its recipe was renamed or removed fails here.
  // Other kinds of file are ignored.
  for (const auto& entry : std::filesystem::directory_iterator(kSounds)) {
    const std::string file = entry.path().filename().string();
    if (entry.path().extension() == ".wav") {
      EXPECT_TRUE(expected.count(file)) << file << " has no recipe";
    }
  }
  const std::vector<uint8_t> text = read_file(kSounds / "README.md");
  EXPECT_EQ(std::string(text.begin(), text.end()), readme(clips, seconds));
}

}  // namespace
}  // namespace soundgen
