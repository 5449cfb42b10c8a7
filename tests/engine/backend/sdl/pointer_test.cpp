#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/sdl/sdl_pointer.h"
#include "engine/backend/sdl/view.h"
#include "engine/input/input.h"

namespace eng {
namespace {

TEST(View, PixelsHaveTheOriginBottomLeftAndAgreeWithInput) {
  const View view{200, 100};
  Input input;
  input.set_screen_size(200, 100);
  EXPECT_FLOAT_EQ(view.pixels_per_unit(), 10);
  // The view is 10 units tall: the bottom-left pixel is at y = -5, the top-right at y = +5.
  const Vec3 bottom_left = view.pixel_to_world(0, 0);
  EXPECT_FLOAT_EQ(bottom_left.x, -10);
  EXPECT_FLOAT_EQ(bottom_left.y, -5);
  const Vec3 top_right = view.pixel_to_world(200, 100);
  EXPECT_FLOAT_EQ(top_right.x, 10);
  EXPECT_FLOAT_EQ(top_right.y, 5);
  // Up in the world is up on the screen: a higher y is a smaller SDL row.
  EXPECT_FLOAT_EQ(view.sdl_y(view.world_to_pixel({0, 4, 0}).y), 10);
  EXPECT_FLOAT_EQ(view.sdl_y(view.world_to_pixel({0, -4, 0}).y), 90);
  for (const Vec3 p : {Vec3{3.5f, -2.25f, 0}, Vec3{-9, 4.5f, 0}}) {
    const Vec3 px = view.world_to_pixel(p);
    EXPECT_EQ(px, input.world_to_screen(p));
    const Vec3 back = input.screen_to_world(px.x, px.y);
    EXPECT_NEAR(back.x, p.x, 1e-5);
    EXPECT_NEAR(back.y, p.y, 1e-5);
  }
}

SDL_Event mouse_button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 7, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST(SdlPointer, MouseBecomesThePointerInDrawablePixelsWithYUp) {
  SdlPointer pointer;
  pointer.set_sizes(100, 50, 200, 100);  // a high-DPI screen: two pixels per window point
  Input input;
  ASSERT_TRUE(pointer.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 20), input));
  EXPECT_FLOAT_EQ(input.pointer().x, 20);
  EXPECT_FLOAT_EQ(input.pointer().y, 60);
  EXPECT_TRUE(input.pointer().pressed);
  EXPECT_TRUE(input.pointer().held);
  input.begin_frame();
  ASSERT_TRUE(pointer.handle(mouse_button(SDL_MOUSEBUTTONUP, 50, 0), input));
  EXPECT_FLOAT_EQ(input.pointer().x, 100);
  EXPECT_FLOAT_EQ(input.pointer().y, 100);
  EXPECT_FALSE(input.pointer().held);
  EXPECT_TRUE(input.pointer().released);
  // Other buttons are not the pointer.
  input.begin_frame();
  EXPECT_FALSE(pointer.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT), input));
  EXPECT_FALSE(input.pointer().pressed);
}

TEST(SdlPointer, EachFingerIsAPointerOfItsOwnAndTouchIsNotCountedTwice) {
  SdlPointer pointer;
  pointer.set_sizes(100, 50, 200, 100);
  Input input;
  ASSERT_TRUE(pointer.handle(finger(SDL_FINGERDOWN, 0.25f, 0.25f), input));
  EXPECT_FLOAT_EQ(input.pointer().x, 50);
  EXPECT_FLOAT_EQ(input.pointer().y, 75);
  EXPECT_TRUE(input.pointer().pressed);
  const int first = input.pointer().id;
  input.begin_frame();
  // The mouse click SDL makes from the same touch changes nothing.
  EXPECT_FALSE(pointer.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), input));
  // A second finger while the first rests is a pointer of its own; the first stays the main pointer.
  ASSERT_TRUE(pointer.handle(finger(SDL_FINGERDOWN, 0.9f, 0.9f, 8), input));
  ASSERT_EQ(input.pointers().size(), 2u);
  const Pointer& second = input.pointers()[1];
  EXPECT_NE(second.id, first);
  EXPECT_TRUE(second.pressed);
  EXPECT_FLOAT_EQ(second.x, 180);
  EXPECT_FLOAT_EQ(second.y, 10);
  EXPECT_EQ(input.pointer().id, first);
  EXPECT_FALSE(input.pointer().pressed);
  EXPECT_TRUE(input.pointer().held);
  ASSERT_TRUE(pointer.handle(finger(SDL_FINGERUP, 0.9f, 0.9f, 8), input));
  EXPECT_TRUE(input.pointers()[1].released);
  EXPECT_EQ(input.pointer().id, first);
  input.begin_frame();
  EXPECT_EQ(input.pointers().size(), 1u);
  ASSERT_TRUE(pointer.handle(finger(SDL_FINGERMOTION, 0.5f, 0.5f), input));
  EXPECT_FLOAT_EQ(input.pointer().x, 100);
  EXPECT_FLOAT_EQ(input.pointer().y, 50);
  ASSERT_TRUE(pointer.handle(finger(SDL_FINGERUP, 1.0f, 0.0f), input));
  EXPECT_FLOAT_EQ(input.pointer().x, 200);
  EXPECT_FLOAT_EQ(input.pointer().y, 100);
  EXPECT_TRUE(input.pointer().released);
  EXPECT_FALSE(input.pointer().held);
  // Once lifted, the next finger takes over.
  EXPECT_TRUE(pointer.handle(finger(SDL_FINGERDOWN, 0.5f, 1.0f, 9), input));
  EXPECT_FLOAT_EQ(input.pointer().y, 0);
}

}  // namespace
}  // namespace eng
