/*
 * Feeds short texts to app::parse_script and checks the events and errors it returns. Accepted
 * lines are compared field by field, and rejected ones by their message and line number. A bad
 * line costs only itself: the events around it are still returned. The last two tests cover the
 * finger of pointer events and the order of events, which follows the frame first and the place in
 * the file second.
 */
#include "app/script.h"

#include <gtest/gtest.h>

namespace {

using Kind = app::ScriptEvent::Kind;

// An accepted line and the event expected from it. Fields that the line's kind does not use are
// expected to stay empty, zero or false.
struct GoodLine {
  const char* line;
  uint64_t frame;
  Kind kind;
  const char* text;
  float x, y;
  bool on;
};

TEST(Script, ReadsEveryEventKind) {
  const GoodLine cases[] = {
      {"5 tap tag=densha_0", 5, Kind::TapTag, "densha_0", 0, 0, false},
      {"  6 tap name=train 1  ", 6, Kind::TapName, "train 1", 0, 0, false},
      {"7\ttap class=car_tap", 7, Kind::TapClass, "car_tap", 0, 0, false},
      {"8 tap px=640,360.5", 8, Kind::TapPixel, "", 640, 360.5f, false},
      {"9 down 10 20", 9, Kind::Down, "", 10, 20, false},
      {"9 move -3.5 1e2", 9, Kind::Move, "", -3.5f, 100, false},
      {"10 up 0 0\r", 10, Kind::Up, "", 0, 0, false},
      {"11 offline on", 11, Kind::Offline, "", 0, 0, true},
      {"11 offline off", 11, Kind::Offline, "", 0, 0, false},
      {"12 focus gained", 12, Kind::Focus, "", 0, 0, true},
      {"12 focus lost", 12, Kind::Focus, "", 0, 0, false},
      {"13 heading 271.5", 13, Kind::Heading, "", 271.5f, 0, false},
  };
  for (const GoodLine& c : cases) {
    const app::ParsedScript s = app::parse_script(std::string("# comment\n\n") + c.line);
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(s.errors.empty()) << c.line << ": " << s.errors.front();
    ASSERT_EQ(s.events.size(), 1u) << c.line;
    const app::ScriptEvent& e = s.events[0];
    EXPECT_EQ(e.frame, c.frame) << c.line;
    EXPECT_EQ(e.line, 3) << c.line;
    EXPECT_EQ(e.kind, c.kind) << c.line;
    EXPECT_EQ(e.text, c.text) << c.line;
    EXPECT_FLOAT_EQ(e.x, c.x) << c.line;
    EXPECT_FLOAT_EQ(e.y, c.y) << c.line;
    EXPECT_EQ(e.on, c.on) << c.line;
  }
}

TEST(Script, RejectsBadLinesWithTheirLineNumber) {
  // Each message is a fragment to be found in the error. Frames start at 1, a frame too large for
  // its type is refused rather than wrapped, and nan is refused as a coordinate.
  const std::pair<const char*, const char*> cases[] = {
      {"tap tag=x", "\"tap\" is not a frame number"},
      {"0 tap tag=x", "\"0\" is not a frame number"},
      {"-1 tap tag=x", "is not a frame number"},
      {"5", "an event needs a frame and an action"},
      {"5 click tag=x", "unknown action \"click\""},
      {"5 tap", "tap needs tag=TAG"},
      {"5 tap tag=", "tap needs tag=TAG"},
      {"5 tap colour=red", "tap needs tag=TAG"},
      {"5 tap px=10", "tap px needs two numbers"},
      {"5 tap px=a,b", "tap px needs two numbers"},
      {"5 down 10", "down needs two numbers X Y"},
      {"5 move 1 2 3", "move needs two numbers X Y"},
      {"5 up x 2", "up needs two numbers X Y"},
      {"5 down nan 2", "down needs two numbers X Y"},
      {"5 down 1 2 finger=x", "down needs two numbers X Y and optionally finger=N"},
      {"5 up 1 2 finger=12", "up needs two numbers X Y and optionally finger=N"},
      {"5 move 1 2 finger=1 4", "move needs two numbers X Y"},
      {"5 offline maybe", "offline needs on or off"},
      {"5 focus on", "focus needs lost or gained"},
      {"5 heading north", "heading needs a number"},
      {"99999999999999999999999 tap tag=x", "is not a frame number"},
  };
  for (const auto& [line, message] : cases) {
    // The bad line sits third, between two valid events, so the test sees both the line count and
    // whether parsing goes on after an error.
    const app::ParsedScript s =
        app::parse_script(std::string("1 tap tag=ok\n# note\n") + line + "\n2 focus lost\n");
    ASSERT_EQ(s.errors.size(), 1u) << line;
    EXPECT_TRUE(s.errors[0].starts_with("line 3: ")) << s.errors[0];
    EXPECT_NE(s.errors[0].find(message), std::string::npos) << line << " -> " << s.errors[0];
    EXPECT_EQ(s.events.size(), 2u) << line;
  }
}

TEST(Script, PointerEventsNameTheirFingerZeroUnlessGiven) {
  // Two fingers go down in the same frame; the first line names none and gets finger 0.
  const app::ParsedScript s = app::parse_script("4 down 1 2\n4 down 3 4 finger=1\n5 up 3 4 finger=1\n");
  ASSERT_TRUE(s.errors.empty());
  ASSERT_EQ(s.events.size(), 3u);
  EXPECT_EQ(s.events[0].finger, 0);
  EXPECT_EQ(s.events[1].finger, 1);
  EXPECT_FLOAT_EQ(s.events[1].x, 3);
  EXPECT_EQ(s.events[2].kind, Kind::Up);
  EXPECT_EQ(s.events[2].finger, 1);
}

TEST(Script, OrdersEventsByFrameKeepingFileOrderWithinAFrame) {
  // Sorting by frame alone could swap events of one frame. Here frame 1 holds a then b and frame 3
  // holds c then d, so c, a, d, b must come out as abcd.
  const app::ParsedScript s = app::parse_script("3 tap tag=c\n1 tap tag=a\n3 tap tag=d\n1 tap tag=b\n");
  ASSERT_EQ(s.events.size(), 4u);
  std::string order;
  for (const auto& e : s.events) order += e.text;
  EXPECT_EQ(order, "abcd");
}

}  // namespace
