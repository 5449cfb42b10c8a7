/*
 * Reads a half-second Ogg fixture through read_ogg_info, first whole and then damaged in memory,
 * and compares the channels, rate, length and error text that come back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/scene/media_info.h"

namespace eng {
namespace {

std::string fixture_bytes() {
  std::ifstream in(std::string(TRAIN_RIDE_SOURCE_DIR) + "/tests/engine/scene/fixtures/tone_half_second.ogg",
                   std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

WavInfo info_of(const std::string& bytes) {
  std::istringstream in(bytes, std::ios::binary);
  return read_ogg_info(in);
}

// oggenc's encoding of 11,025 mono samples at 22,050 Hz.
TEST(OggInfo, ReadsTheLengthFromTheLastPageAndTheRateFromTheFirst) {
  const std::string bytes = fixture_bytes();
  // A fixture that can't be opened gives an empty string, so the test stops here rather than
  // blaming the reader.
  ASSERT_GT(bytes.size(), 100u);
  const WavInfo info = info_of(bytes);
  EXPECT_EQ(info.error, "");
  EXPECT_EQ(info.channels, 1);
  EXPECT_EQ(info.sample_rate, 22050);
  EXPECT_DOUBLE_EQ(info.length, 0.5);
}

TEST(OggInfo, SaysWhatIsWrongWithAFileItCannotRead) {
  const std::string good = fixture_bytes();
  std::string not_vorbis = good;
  // Both names have six letters, so nothing after them moves and only the codec's name is wrong.
  not_vorbis.replace(not_vorbis.find("vorbis"), 6, "theora");
  std::string no_rate = good;
  // A four-byte version and a one-byte channel count follow the six letters, so the little-endian
  // rate starts at 6 + 4 + 1 = 11. 22050 fits in its two low bytes, so clearing three leaves 0 Hz.
  no_rate[no_rate.find("vorbis") + 11] = 0;  // the sample rate's low bytes
  no_rate[no_rate.find("vorbis") + 12] = 0;
  no_rate[no_rate.find("vorbis") + 13] = 0;
  const struct {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"empty", "", "not an Ogg file (no OggS page)"},
      {"a WAV file", "RIFF\x24\0\0\0WAVEfmt " + std::string(40, '\0'), "not an Ogg file (no OggS page)"},
      {"another codec", not_vorbis, "not Ogg Vorbis (no identification header)"},
      {"no sample rate", no_rate, "bad identification header: 1 channels at 0 Hz"},
      {"cut in the first page", good.substr(0, 40), "not Ogg Vorbis (no identification header)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(info_of(c.bytes).error, c.error);
  }
}

}  // namespace
}  // namespace eng
