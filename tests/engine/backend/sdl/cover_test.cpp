// What the opaque boxes leave of a box is exactly the pixels none of them holds, however they were joined.
#include "engine/backend/sdl/cover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace eng {
namespace {

using Box = Cover::Box;

constexpr int kSide = 48;  // boxes fall in a 48 x 48 field (reaching a little past it)

// Per pixel of the field: how many of the boxes hold it.
std::vector<int> count(const std::vector<Box>& boxes) {
  std::vector<int> n(kSide * kSide, 0);
  for (const Box& b : boxes)
    for (int y = std::max(b.y0, 0); y < std::min(b.y1, kSide); ++y)
      for (int x = std::max(b.x0, 0); x < std::min(b.x1, kSide); ++x) ++n[y * kSide + x];
  return n;
}

TEST(Cover, PartsAreExactlyWhatNoOpaqueBoxHolds) {
  std::mt19937 random(21);
  auto coordinate = [&](int grid) { return static_cast<int>(random() % (kSide / grid + 2)) * grid - grid; };
  // Boxes on a coarse grid meet, continue and hold one another often; on a fine one, seldom.
  for (const int grid : {16, 8, 3}) {
    for (int round = 0; round < 60; ++round) {
      Cover cover;
      cover.reset();
      std::vector<Box> opaque;
      const int boxes = static_cast<int>(random() % 40);
      for (int i = 0; i < boxes; ++i) {
        const int x0 = coordinate(grid), y0 = coordinate(grid);
        const Box b{x0, y0, x0 + grid * (1 + static_cast<int>(random() % 3)),
                    y0 + grid * (1 + static_cast<int>(random() % 3))};
        cover.add(b);
        opaque.push_back(b);
      }
      const std::vector<int> covered = count(opaque);
      for (int query = 0; query < 20; ++query) {
        const int x0 = static_cast<int>(random() % kSide), y0 = static_cast<int>(random() % kSide);
        const Box box{x0, y0, x0 + 1 + static_cast<int>(random() % (kSide - x0)),
                      y0 + 1 + static_cast<int>(random() % (kSide - y0))};
        // Held: every pixel of the box is covered, however many parts it falls into.
        bool held = true;
        for (int y = box.y0; y < box.y1 && held; ++y)
          for (int x = box.x0; x < box.x1 && held; ++x) held = covered[y * kSide + x] > 0;
        ASSERT_EQ(cover.holds(box), held) << "grid " << grid << " round " << round;
        Cover::Parts parts;
        const bool told = cover.visible(box, parts);
        // Hidden: told, and nothing of it left (a box too cut up to tell is drawn, as one that shows).
        ASSERT_EQ(cover.hides(box), told && parts.n == 0) << "grid " << grid << " round " << round;
        if (!told) continue;  // too many parts: the caller draws it whole
        Cover::Parts joined = parts;
        Cover::join(joined);
        ASSERT_LE(joined.n, parts.n);
        for (const Cover::Parts* p : {&parts, &joined}) {
          const std::vector<int> drawn = count({p->box, p->box + p->n});
          for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
              const bool in = x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
              const int want = in && covered[y * kSide + x] == 0 ? 1 : 0;
              ASSERT_EQ(drawn[y * kSide + x], want) << "grid " << grid << " round " << round << " at " << x
                                                    << "," << y << (p == &joined ? " joined" : "");
            }
        }
      }
    }
  }
}

// A cover that indexes its boxes in cells over the view answers exactly as one that looks at every box: the
// same parts in the same order, for boxes and questions across many cells and past the view's edges.
TEST(Cover, CellsOverTheViewChangeNoAnswer) {
  std::mt19937 random(34);
  constexpr int kWidth = 700, kHeight = 420;
  for (const int grid : {96, 40, 7}) {
    for (int round = 0; round < 30; ++round) {
      Cover indexed, plain;
      indexed.reset(kWidth, kHeight);
      plain.reset();
      auto coordinate = [&](int side) { return static_cast<int>(random() % (side + 200)) - 100; };
      const int boxes = static_cast<int>(random() % 300);
      for (int i = 0; i < boxes; ++i) {
        const int x0 = coordinate(kWidth) / grid * grid, y0 = coordinate(kHeight) / grid * grid;
        const Box b{x0, y0, x0 + grid * (1 + static_cast<int>(random() % 4)),
                    y0 + grid * (1 + static_cast<int>(random() % 4))};
        indexed.add(b);
        plain.add(b);
        ASSERT_EQ(indexed.size(), plain.size());
      }
      for (int query = 0; query < 40; ++query) {
        const int x0 = coordinate(kWidth), y0 = coordinate(kHeight);
        const Box box{x0, y0, x0 + 1 + static_cast<int>(random() % 300),
                      y0 + 1 + static_cast<int>(random() % 300)};
        SCOPED_TRACE("grid " + std::to_string(grid) + " round " + std::to_string(round));
        ASSERT_EQ(indexed.holds(box), plain.holds(box));
        ASSERT_EQ(indexed.hides(box), plain.hides(box));
        Cover::Parts a, b;
        ASSERT_EQ(indexed.visible(box, a), plain.visible(box, b));
        ASSERT_EQ(a.n, b.n);
        for (size_t k = 0; k < a.n; ++k) {
          EXPECT_EQ(a.box[k].x0, b.box[k].x0);
          EXPECT_EQ(a.box[k].y0, b.box[k].y0);
          EXPECT_EQ(a.box[k].x1, b.box[k].x1);
          EXPECT_EQ(a.box[k].y1, b.box[k].y1);
        }
      }
    }
  }
  // Thousands of boxes each continuing the last: each join leaves a slot empty, and the slots are packed
  // again as they run out; the row stays one box.
  Cover row;
  row.reset(kWidth, kHeight);
  row.add({-50, 10, 20, 30});
  for (int x = 20; x < 5000; ++x) row.add({x, 10, x + 1, 30});
  EXPECT_EQ(row.size(), 1u);
  EXPECT_TRUE(row.holds({-50, 10, 5000, 30}));
  EXPECT_FALSE(row.holds({-50, 10, 5001, 30}));
  row.add({0, 30, kWidth, kHeight});
  EXPECT_EQ(row.size(), 2u);
  EXPECT_TRUE(row.hides({0, 10, kWidth, kHeight}));
}

// The strip beside the boxes of a rounded panel drawn above, cut into pieces where their left sides step in
// and out, is one part again.
TEST(Cover, PartsThatContinueOneAnotherAreJoined) {
  Cover cover;
  cover.reset();
  cover.add({0, 0, 20, 10});
  cover.add({5, 10, 20, 30});  // steps in: not joined with the box above
  cover.add({2, 30, 20, 40});
  Cover::Parts parts;
  ASSERT_TRUE(cover.visible({0, 0, 23, 40}, parts));
  ASSERT_EQ(parts.n, 5u);  // the right strip in three, two on the left
  Cover::join(parts);
  std::vector<std::vector<int>> joined;
  for (size_t k = 0; k < parts.n; ++k)
    joined.push_back({parts.box[k].x0, parts.box[k].y0, parts.box[k].x1, parts.box[k].y1});
  EXPECT_EQ(joined.size(), 3u);  // the left side still in two, however they are cut
  EXPECT_NE(std::find(joined.begin(), joined.end(), std::vector<int>{20, 0, 23, 40}), joined.end());
}

TEST(Cover, HeldAndContinuedBoxesAddNoBoxes) {
  Cover cover;
  cover.reset();
  cover.add({0, 0, 256, 100});
  cover.add({10, 10, 20, 20});    // held
  cover.add({256, 0, 512, 100});  // continues it along its right side
  cover.add({0, 100, 512, 140});  // continues the joined box below
  EXPECT_EQ(cover.size(), 1u);
  Cover::Parts parts;
  ASSERT_TRUE(cover.visible({100, 50, 600, 200}, parts));
  ASSERT_EQ(parts.n, 2u);
  EXPECT_EQ(parts.box[0].y0, 140);  // below the joined box, the whole width
  EXPECT_EQ(parts.box[1].x0, 512);  // beside it
  cover.add({0, 0, 0, 50});         // empty
  cover.reset();
  EXPECT_EQ(cover.size(), 0u);
}

}  // namespace
}  // namespace eng
