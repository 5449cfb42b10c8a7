#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_audio.h"
#include "engine/core/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A mono 16-bit PCM WAV of a quiet square wave.
void write_wav(const fs::path& file, int samples) {
  auto u32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream out(file, std::ios::binary);
  const uint32_t rate = 22050, data = static_cast<uint32_t>(samples) * 2;
  out.write("RIFF", 4);
  u32(out, 36 + data);
  out.write("WAVEfmt ", 8);
  u32(out, 16);
  u16(out, 1);  // PCM
  u16(out, 1);  // mono
  u32(out, rate);
  u32(out, rate * 2);
  u16(out, 2);
  u16(out, 16);
  out.write("data", 4);
  u32(out, data);
  for (int i = 0; i < samples; ++i) u16(out, static_cast<uint16_t>((i / 50) % 2 ? 2000 : -2000));
}

TEST(SdlAudio, SilentWhenAskedSaysSoOnceAndStillHandsOutVoices) {
  EnvVar off("TRAIN_RIDE_NO_AUDIO", "1");
  Log log;
  SdlAudio audio(log, fs::temp_directory_path());
  const AudioClip clip{"horn", "no_such_horn.wav", 1};
  const int a = audio.play(clip, 1, false);
  const int b = audio.play(clip, 0.5f, true);
  audio.stop(b);
  audio.stop(12345);
  EXPECT_TRUE(audio.silent());
  EXPECT_GE(a, 0);
  EXPECT_GE(b, 0);
  EXPECT_NE(a, b);
  const auto warnings = log.texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "audio: TRAIN_RIDE_NO_AUDIO=1, running silent");
  EXPECT_EQ(log.captured().size(), 1u);
}

TEST(SdlAudio, SoundsOverlapOnTheirOwnChannelsAndStopByVoice) {
  EnvVar on("TRAIN_RIDE_NO_AUDIO", "0");
  EnvVar driver("SDL_AUDIODRIVER", "dummy");  // a device that needs no sound card
  const fs::path dir = fs::temp_directory_path() / ("train_ride_sdl_audio_" + std::to_string(getpid()));
  fs::create_directories(dir);
  write_wav(dir / "horn.wav", 22050);
  Log log;
  {
    SdlAudio audio(log, dir, 4);
    if (audio.silent()) GTEST_SKIP() << "no dummy audio driver: " << log.texts(LogLevel::Warning).front();
    const AudioClip horn{"horn", "horn.wav", 1};
    std::vector<int> voices;
    for (int i = 0; i < 10; ++i) voices.push_back(audio.play(horn, 1, true));  // more than the 4 channels
    EXPECT_GE(audio.channel_count(), 10);
    for (int v : voices) EXPECT_TRUE(audio.playing(v)) << "voice " << v << " was cut off";
    audio.stop(voices[3]);
    EXPECT_FALSE(audio.playing(voices[3]));
    EXPECT_TRUE(audio.playing(voices[2]));
    EXPECT_TRUE(audio.playing(voices[4]));

    const AudioClip missing{"gone", "gone.wav", 1};
    const int gone = audio.play(missing, 1, false);
    audio.play(missing, 1, false);
    EXPECT_GE(gone, 0);
    EXPECT_FALSE(audio.playing(gone));
    const auto warnings = log.texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);  // a file that is not there is reported once
    EXPECT_NE(warnings[0].find("gone.wav"), std::string::npos);
  }
  fs::remove_all(dir);
}

// A clip that cannot be read at first is tried again at each play, and plays once it can be read; the
// failure is said once. Paused, nothing new is heard: a one-shot is dropped, a loop starts held.
TEST(SdlAudio, RetriesAFailedClipAndHoldsSoundsWhilePaused) {
  EnvVar on("TRAIN_RIDE_NO_AUDIO", "0");
  EnvVar driver("SDL_AUDIODRIVER", "dummy");
  const fs::path dir = fs::temp_directory_path() / ("train_ride_sdl_retry_" + std::to_string(getpid()));
  fs::create_directories(dir);
  Log log;
  {
    SdlAudio audio(log, dir, 4);
    if (audio.silent()) GTEST_SKIP() << "no dummy audio driver: " << log.texts(LogLevel::Warning).front();
    const AudioClip late{"late", "late.wav", 1};
    EXPECT_FALSE(audio.playing(audio.play(late, 1, false)));
    EXPECT_FALSE(audio.playing(audio.play(late, 1, false)));
    write_wav(dir / "late.wav", 22050);
    const int now = audio.play(late, 1, false);
    EXPECT_TRUE(audio.playing(now)) << "a clip that failed once stays silent";
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u);

    audio.set_paused(true);
    EXPECT_TRUE(audio.paused());
    EXPECT_FALSE(audio.playing(audio.play(late, 1, false)));  // a one-shot would be heard late: dropped
    const int bed = audio.play(late, 1, true);
    EXPECT_TRUE(audio.playing(bed));  // a loop is kept, held with the rest
    audio.set_paused(false);
    EXPECT_TRUE(audio.playing(bed));
    EXPECT_TRUE(audio.playing(audio.play(late, 1, false)));
  }
  fs::remove_all(dir);
}

// The player's mute holds sounds as the pause does, and either one alone keeps them held.
TEST(SdlAudio, MuteHoldsSoundsApartFromThePause) {
  EnvVar on("TRAIN_RIDE_NO_AUDIO", "0");
  EnvVar driver("SDL_AUDIODRIVER", "dummy");
  const fs::path dir = fs::temp_directory_path() / ("train_ride_sdl_mute_" + std::to_string(getpid()));
  fs::create_directories(dir);
  write_wav(dir / "horn.wav", 22050);
  Log log;
  {
    SdlAudio audio(log, dir, 4);
    if (audio.silent()) GTEST_SKIP() << "no dummy audio driver: " << log.texts(LogLevel::Warning).front();
    const AudioClip horn{"horn", "horn.wav", 1};
    audio.set_muted(true);
    EXPECT_TRUE(audio.muted());
    EXPECT_FALSE(audio.playing(audio.play(horn, 1, false)));
    const int bed = audio.play(horn, 1, true);
    EXPECT_TRUE(audio.playing(bed));
    audio.set_paused(true);
    audio.set_paused(false);  // back from the background, still muted
    EXPECT_FALSE(audio.playing(audio.play(horn, 1, false)));
    audio.set_paused(true);
    audio.set_muted(false);  // unmuted in the background, still paused
    EXPECT_FALSE(audio.playing(audio.play(horn, 1, false)));
    audio.set_paused(false);
    EXPECT_TRUE(audio.playing(audio.play(horn, 1, false)));
    EXPECT_TRUE(audio.playing(bed));
  }
  fs::remove_all(dir);
}

// On a machine without a sound card ALSA's library has a dozen lines to say as SDL tries it; none of them
// reaches the terminal, while the game's log still says why it runs silent.
TEST(SdlAudio, AlsaWritesNothingToTheTerminal) {
  EnvVar on("TRAIN_RIDE_NO_AUDIO", "0");
  EnvVar driver("SDL_AUDIODRIVER", "alsa");
  Log log;
  testing::internal::CaptureStderr();
  { SdlAudio audio(log, fs::temp_directory_path()); }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
}

}  // namespace
}  // namespace eng
