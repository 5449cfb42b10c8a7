#include <gtest/gtest.h>

#include "engine/media/audio.h"
#include "engine/media/image.h"
#include "engine/media/sprite.h"
#include "game/ride/Mascon_mode_BTN.h"
#include "game/ride/Shuppatsu_BTN.h"
#include "tests/game/ride/ride_fixture.h"

// The mode switch and the depart button show their flag with one of two pictures, whoever changes it, and
// every tap flips the flag and plays the new state's sound.
class SwitchButton : public RideFixture {
 protected:
  template <class B>
  B& add_button(const char* name) {
    eng::Object& o = world.create_object(name, world.find("Canvas"));
    o.add_sprite();
    o.add_audio();
    B& b = o.add<B>();
    b.picture_off = &off_picture;
    b.picture_on = &on_picture;
    b.se_off = &off_sound;
    b.se_on = &on_sound;
    return b;
  }
  const eng::Image* shown(const eng::Object& o) const { return o.sprite()->image; }
  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (const auto& s : world.played_sounds()) out.push_back(s.clip);
    return out;
  }

  eng::Image off_picture{"off", "off.svg", 1, 1}, on_picture{"on", "on.svg", 1, 1};
  eng::AudioClip off_sound{"off_se", "off.wav", 1}, on_sound{"on_se", "on.wav", 1};
};

TEST_F(SwitchButton, ModeSwitchShowsTheModeAndSoundsOnEveryTap) {
  build();
  auto& mode = add_button<Mascon_mode_BTN>("ModeSwitch");
  world.step();
  EXPECT_EQ(shown(mode.object()), &off_picture);  // automatic running
  world.clear_played_sounds();

  mode.onClickAct();
  EXPECT_EQ(ride->Mascon_mode(), 1);
  EXPECT_EQ(shown(mode.object()), &on_picture);  // the lever
  mode.onClickAct();
  EXPECT_EQ(ride->Mascon_mode(), 0);
  EXPECT_EQ(shown(mode.object()), &off_picture);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"on_se", "off_se"}));

  ride->SetMascon_mode(1);  // set by someone else: the picture follows in the next frame
  world.step();
  EXPECT_EQ(shown(mode.object()), &on_picture);
}

TEST_F(SwitchButton, DepartButtonHoldsAndReleasesTheTrain) {
  build();
  auto& depart = add_button<Shuppatsu_BTN>("DepartBtn");
  world.step();
  EXPECT_EQ(shown(depart.object()), &off_picture);
  depart.onClickAct();
  EXPECT_EQ(ride->Shuppatsu_shinkou(), 1);
  EXPECT_EQ(shown(depart.object()), &on_picture);
  const float held = ride->Speed_densha();
  for (int i = 0; i < 10; ++i) world.step();
  EXPECT_FLOAT_EQ(ride->Speed_densha(), held);  // the automatic ramp waits
  depart.onClickAct();
  EXPECT_EQ(ride->Shuppatsu_shinkou(), 0);
  world.step();
  EXPECT_GT(ride->Speed_densha(), held);
  EXPECT_EQ(sounds().back(), "off_se");
}
