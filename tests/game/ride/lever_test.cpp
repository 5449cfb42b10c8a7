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
