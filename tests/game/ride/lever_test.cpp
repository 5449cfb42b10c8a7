#include "tests/game/ride/ride_fixture.h"

#include "game/ride/TapScript.h"

TEST(LeverNotches, EachHeightSelectsItsStepWithExclusiveBounds) {
  using G = GameControllerScript;
  struct Case {
    float y;
    TapScript::SpeedStep step;
  };
  const Case cases[] = {
      {1.99f, &G::Speed_Down_2}, {2.0f, nullptr},
      {1.5f, nullptr},           {1.49f, &G::Speed_Down_1},
      {1.01f, &G::Speed_Down_1}, {1.0f, nullptr},
      {0.9f, nullptr},           {0.8f, nullptr},
      {0.79f, &G::Speed_Up_1},   {0.2f, nullptr},
      {0.19f, &G::Speed_Up_2},   {-0.4f, nullptr},
      {-0.41f, &G::Speed_Up_3},  {-0.9999f, &G::Speed_Up_3},
      {-1.0f, nullptr},          {2.5f, nullptr},
  };
  for (const Case& c : cases) EXPECT_TRUE(TapScript::notch_step(c.y) == c.step) << "height " << c.y;
}

class Lever : public RideFixture {
 protected:
  void SetUp() override {
    RideFixture::SetUp();
    world.input().set_screen_size(1280, 720);
  }
  eng::Object& handle() { return *world.find("Lever"); }
  // One frame with the pointer as given (pixels, y up).
  void frame(float x, float y, bool down, bool held) {
    world.input().begin_frame();
    if (down)
      world.input().pointer_down(x, y);
    else if (held)
      world.input().pointer_move(x, y);
    else if (world.input().pointer().held)
      world.input().pointer_up(x, y);
    world.step();
  }
};

TEST_F(Lever, AutomaticModeIgnoresTheDrag) {
  build(true, 0.9f);
  world.step();
  frame(1100, 400, true, true);
  frame(1100, 200, false, true);
  EXPECT_FLOAT_EQ(handle().position().y, 0.9f);
}

TEST_F(Lever, DragMovesTheHandleAndTheNotchActsFromTheNextFrame) {
  build(true, 0.9f);
  ride->SetMascon_mode(1);
  world.step();
  const float speed0 = ride->Speed_densha();
  frame(1100, 400, true, true);
  // Down by 36 px of 720: 10 * -36 / 720 = -0.5 units, into Power 1 (0.4).
  frame(1100, 364, false, true);
  EXPECT_NEAR(handle().position().y, 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(ride->Speed_densha(), speed0);  // the height was read before the drag
  frame(1100, 364, false, true);
  EXPECT_NEAR(ride->Speed_densha(), speed0 + 0.005f, 1e-6f);
}

TEST_F(Lever, OutOfRangeHandleIsClampedAndSelectsNoNotchThatFrame) {
  build(true, 2.5f);
  ride->SetMascon_mode(1);
  ride->SetSpeed_densha(1);
  world.step();  // reads 2.5: clamps to 1.99999, no step
  EXPECT_FLOAT_EQ(ride->Speed_densha(), 1.0f);
  EXPECT_FLOAT_EQ(handle().position().y, 1.99999f);
  world.step();  // strong brake
  EXPECT_NEAR(ride->Speed_densha(), 0.995f, 1e-6f);

  handle().set_position({7, -1.5f, 0});
  world.step();
  EXPECT_FLOAT_EQ(handle().position().y, -0.9999f);
}

TEST_F(Lever, DragContinuesLeftOfPixel995WithoutAJump) {
  build(true, 0.9f);
  ride->SetMascon_mode(1);
  world.step();
  frame(1100, 400, true, true);
  frame(900, 300, false, true);  // left of 995: the stored position follows, the handle stays
  EXPECT_FLOAT_EQ(handle().position().y, 0.9f);
  frame(1000, 290, false, true);  // back to the right: only the last 10 px count
  EXPECT_NEAR(handle().position().y, 0.9f - 10 * 10.0f / 720, 1e-4f);
}

// 995 is a screen pixel. Where the handle lies right of it the finger must be right of it; on a screen so
// narrow that the handle itself lies left of 995 (4:3 at 1024 wide), a finger on the handle drives.
TEST_F(Lever, DragStartsRightOf995OrJustLeftOfTheHandleOnNarrowScreens) {
  struct Case {
    float width, height, finger_x;
    bool moves;
  };
  const Case cases[] = {
      {1280, 720, 990, false},  {1280, 720, 1000, true},  // the handle at x 7 lies at 1144 px
      {2520, 1080, 990, false},                           // 21:9: wider, 995 holds
      {1024, 768, 990, true},   {1024, 768, 930, true},   // 4:3: the handle lies at 915 px
      {1024, 768, 880, false},                            // left of the handle: no drive
  };
  for (const Case& c : cases) {
    world.clear_scene();
    build(true, 0.9f);
    world.input().set_screen_size(c.width, c.height);
    ride->SetMascon_mode(1);
    world.step();
    frame(c.finger_x, 400, true, true);
    frame(c.finger_x, 380, false, true);
    EXPECT_EQ(handle().position().y != 0.9f, c.moves) << c.width << "x" << c.height << " at " << c.finger_x;
    frame(c.finger_x, 380, false, false);
  }
}

TEST_F(Lever, KeepsFollowingTheFingerThatGrabbedItWhileASecondTouches) {
  build(true, 0.9f);
  ride->SetMascon_mode(1);
  world.step();
  frame(1100, 400, true, true);  // finger 0 grabs the handle
  eng::Input& input = world.input();
  input.begin_frame();
  input.pointer_down(1200, 100, 1);  // a second finger far below, at the right too
  world.step();
  EXPECT_FLOAT_EQ(handle().position().y, 0.9f);
  input.begin_frame();
  input.pointer_move(1200, 50, 1);   // the second finger slides: no effect
  input.pointer_move(1100, 364, 0);  // the grabbing one moves down 36 px
  world.step();
  EXPECT_NEAR(handle().position().y, 0.4f, 1e-4f);
  input.begin_frame();
  input.pointer_up(1100, 364, 0);  // the grabbing finger lifts; the other still rests
  input.pointer_move(1200, 0, 1);
  world.step();
  EXPECT_NEAR(handle().position().y, 0.4f, 1e-4f);
}
