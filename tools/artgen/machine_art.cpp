// The four big machines, facing left, each as a body and the part its working animation moves. A part's
// picture is centred on its pivot, so a template turns it by rotating a child placed at the pivot.
#include <string>
#include <vector>

#include "tools/artgen/catalogue.h"
#include "tools/artgen/road_kit.h"
#include "tools/artgen/shapes.h"

namespace artgen {

namespace {

using namespace kit;

// Draws four machines, each as a body picture and a moving-part picture, and lists the eight under
// their file names. The bodies share one 600 x 320 canvas and one ground line, so tracks, wheels
// and shadows meet the ground at the same height. Each body's list entry gives a pivot in px, and
// the part's canvas has that same joint at its centre, which is why part canvases differ in size
// and hold large empty areas. Within a picture later shapes cover earlier ones, so the order of
// the calls is the stacking order from back to front.
constexpr int kBodyW = 600, kBodyH = 320;  // px: every body is 6 x 3.2 units
constexpr double kGround = kBodyH - 20;    // the ground line, 0.2 above the bottom edge as in machines/jyukys

const Colour kMachine = c(0xffc629), kDump = c(0xff8c2e);

// The belt stands on the ground line and has fully round ends, as its corner radius is half its
// height. The first and last wheels sit at the centres of those ends: for x0 160 and x1 520 the
// first is at 190, the step is 60 and the last is at 490. Keep x1 - x0 above 60, or the step turns
// negative.
void big_tracks(Svg& s, double x0, double x1) {
  const double h = 60, y = kGround - h;
  s.rect(x0, y, x1 - x0, h, Style::fill_of(c(0x3b3b45)).outlined(c(0x26262e), 4), h / 2);
  for (int k = 0; k < 6; ++k)
    s.circle(x0 + h / 2 + k * (x1 - x0 - h) / 5, y + h / 2, h * 0.3, Style::fill_of(c(0x9aa3ad)));
  // Tread plates, one every 22 px, standing 3 px above the belt's top edge; the underside has
  // none.
  for (double x = x0 + 10; x < x1 - 10; x += 22) s.rect(x, y - 3, 12, 6, Style::fill_of(c(0x26262e)), 2);
}

void cab(Svg& s, double x, double y, double w, double h, Colour col) {
  s.path(rounded_rect(x, y, w, h, 16, 16, 4, 4), body(col).outlined(col.darker(0.45), 4));
  // The window is inset 12 px at the top and both sides, so a cab must be wider than 24 px.
  glass(s, x + 12, y + 12, w - 24, h * 0.55, 8);
}

void shadow(Svg& s, double x0, double x1) {
  s.ellipse((x0 + x1) / 2, kGround + 4, (x1 - x0) / 2, 8, Style::fill_of(c(0x3a3346)).faded(0.18));
}

std::string bull_body() {
  Svg s(kBodyW, kBodyH);
  shadow(s, 150, 520);
  big_tracks(s, 160, 520);
  s.path(rounded_rect(170, 150, 340, 96, 14, 14, 6, 6), body(kMachine).outlined(kMachine.darker(0.45), 4));
  // The cab ends at y 156, 6 px below the hull's top at 150, so no gap shows between them.
  cab(s, 330, 40, 150, 116, kMachine);
  s.rect(210, 96, 16, 56, Style::fill_of(kDark), 5);  // exhaust
  s.rect(186, 190, 300, 14, Style::fill_of(kMachine.darker(0.2)), 6);
  return s.str();
}

std::string bull_blade() {
  // Pivot at the centre (150, 100): the push arm reaches left to the blade.
  Svg s(300, 200);
  s.line(150, 100, 60, 110, Style::line(kDark, 18));
  s.circle(150, 100, 12, Style::fill_of(c(0x9aa3ad)).outlined(kDark, 3));
  s.path(Path().move(50, 10).quad(8, 90, 30, 190).line(58, 190).quad(40, 100, 74, 10).close(),
         body(kMachine.darker(0.08)).outlined(kMachine.darker(0.5), 4));
  // The blade's pivot (150, 100) lands on (150, 200) of the body, a shift of 100 px down. This
  // strip's bottom at 190 therefore lands at 290, 10 px above the ground line at 300.
  s.rect(26, 180, 36, 10, Style::fill_of(c(0x9aa3ad)), 3);
  return s.str();
}

std::string crane_body() {
  Svg s(kBodyW, kBodyH);
  shadow(s, 160, 500);
  big_tracks(s, 170, 500);
  // Spans y 210 to 244, joining the hull's bottom at 214 to the tracks' top at 240.
  s.rect(220, 210, 240, 34, Style::fill_of(kDark), 8);
  s.path(rounded_rect(200, 120, 300, 94, 12, 12, 6, 6), body(kMachine).outlined(kMachine.darker(0.45), 4));
  s.rect(440, 96, 60, 40, Style::fill_of(c(0x8d96a3)).outlined(kDark, 3), 6);  // counterweight
  cab(s, 200, 40, 120, 100, kMachine);
  s.rect(360, 130, 60, 12, Style::fill_of(kWhite), 4);
  return s.str();
}

std::string crane_arm() {
  // Pivot at the centre (180, 300): a lattice boom leaning up to the left, the hook hanging from its tip.
  Svg s(360, 600);
  const Pt base{180, 300}, tip{30, 40};
  const Style chord = Style::line(c(0xe0a000), 10), lace = Style::line(c(0xe0a000), 4);
  // The two chords start 28 px apart at the pivot and end 16 px apart at the tip, so the boom
  // tapers.
  s.line(base.x - 14, base.y, tip.x - 8, tip.y, chord);
  s.line(base.x + 14, base.y, tip.x + 8, tip.y, chord);
  for (int k = 0; k < 8; ++k) {
    const double t0 = k / 8.0, t1 = (k + 1) / 8.0;
    // Each lace starts on the left chord at t0 and ends on the right chord one step further up.
    // The 6 is the taper, 14 - 8, which keeps both ends on the chords: at t 1 ax is 166 - 144 =
    // 22, just where the left chord ends. Change the chord offsets and this must follow.
    const double ax = base.x - 14 + (tip.x - base.x + 6) * t0, ay = base.y + (tip.y - base.y) * t0;
    const double bx = base.x + 14 + (tip.x - base.x - 6) * t1, by = base.y + (tip.y - base.y) * t1;
    s.line(ax, ay, bx, by, lace);
  }
  s.circle(base.x, base.y, 14, Style::fill_of(c(0x9aa3ad)).outlined(kDark, 3));
  s.circle(tip.x, tip.y, 10, Style::fill_of(kDark));
  // Rope, block and hook belong to the boom's picture, so they turn with it when it is rotated.
  s.line(tip.x, tip.y, tip.x, 200, Style::line(kDark, 3));
  s.path(rounded_rect(tip.x - 14, 196, 28, 22, 4, 4, 4, 4), Style::fill_of(kRed));
  s.path(Path()
             .move(tip.x, 218)
             .line(tip.x, 236)
             .quad(tip.x, 252, tip.x + 14, 250)
             .quad(tip.x + 24, 246, tip.x + 20, 234),
         Style::line(kDark, 6));
  return s.str();
}

std::string dump_body() {
  Svg s(kBodyW, kBodyH);
  shadow(s, 40, 560);
  s.rect(60, 170, 500, 40, Style::fill_of(kDark), 10);  // frame
  cab(s, 40, 70, 150, 120, kDump);
  s.rect(30, 150, 40, 30, Style::fill_of(c(0xc7ccd3)).outlined(kDark, 3), 6);  // grille
  lamp(s, 40, 140);
  for (double x : {140.0, 440.0}) {
    // The centre is one radius above the ground line, 300 - 70 = 230, so the tyre just touches it.
    wheel(s, x, kGround - 70, 70);
    s.circle(x, kGround - 70, 58, Style::line(c(0x26262e), 4));
  }
  return s.str();
}

std::string dump_bed() {
  // Pivot at the centre (330, 150), the bed's hinge at its rear (right) bottom; the bed reaches left.
  Svg s(660, 300);
  // One radius per corner, in the same order as the points. The hinge corner (330, 150) is the
  // canvas centre; the bed's far left at 40 is 290 px from it, which lands at x 270 on the body,
  // clear of the cab that ends at 190.
  s.path(rounded_polygon({{330, 150}, {350, 30}, {60, 10}, {40, 40}, {80, 150}}, {6, 10, 10, 10, 6}),
         body(kDump).outlined(kDump.darker(0.45), 4));
  s.path(Path().move(70, 14).quad(140, -30, 220, 4).quad(290, -24, 346, 32).close(),
         Style::fill_of(c(0xa0704a)));
  for (int k = 0; k < 4; ++k) s.line(110 + k * 60, 30, 110 + k * 60, 140, Style::line(kDump.darker(0.25), 6));
  s.circle(330, 150, 12, Style::fill_of(c(0x9aa3ad)).outlined(kDark, 3));
  return s.str();
}

std::string shovel_body() {
  Svg s(kBodyW, kBodyH);
  shadow(s, 180, 540);
  big_tracks(s, 190, 540);
  s.rect(260, 210, 220, 34, Style::fill_of(kDark), 8);
  s.path(rounded_rect(220, 120, 320, 94, 12, 12, 6, 6), body(kMachine).outlined(kMachine.darker(0.45), 4));
  s.rect(470, 80, 60, 44, Style::fill_of(c(0x8d96a3)).outlined(kDark, 3), 6);
  cab(s, 240, 36, 120, 104, kMachine);
  return s.str();
}

std::string shovel_arm() {
  // Pivot at the centre (260, 200): the boom rises to the left, the stick comes down to the bucket.
  Svg s(520, 400);
  const std::vector<Pt> boom = {{260, 200}, {140, 40}, {40, 190}};
  // A stroke has no outline of its own, so the boom is drawn twice: 34 px dark, then 26 px yellow,
  // leaving a 4 px rim on each side.
  s.polyline(boom, Style::line(kMachine.darker(0.45), 34));
  s.polyline(boom, Style::line(kMachine, 26));
  s.line(220, 160, 150, 70, Style::line(c(0xc7ccd3), 8));  // ram
  s.circle(140, 40, 12, Style::fill_of(c(0x9aa3ad)).outlined(kDark, 3));
  s.path(rounded_polygon({{20, 180}, {90, 190}, {80, 260}, {10, 280}, {4, 240}}, {6, 8, 10, 6, 6}),
         body(kDark));
  // Each tooth is 22 px further right and 6 px higher than the last, following the slope of the
  // bucket's bottom edge.
  for (int k = 0; k < 3; ++k)
    s.polygon(
        {{10.0 + k * 22, 276.0 - k * 6}, {20.0 + k * 22, 292.0 - k * 6}, {28.0 + k * 22, 270.0 - k * 6}},
        Style::fill_of(c(0x9aa3ad)));
  s.circle(260, 200, 14, Style::fill_of(c(0x9aa3ad)).outlined(kDark, 3));
  return s.str();
}

}  // namespace

// The functions are stored here, not called; drawing waits until the piece's draw is used. The
// pivots in the descriptions are plain text, so correct them by hand when a joint moves.
void add_big_machines(std::vector<ArtPiece>& out) {
  out.push_back({"machines/bigbull_body",
                 "big bulldozer without its blade, facing left; blade pivot at (150, 200) px", bull_body});
  out.push_back({"machines/bigbull_blade", "the big bulldozer's blade on its push arm; centred on the pivot",
                 bull_blade});
  out.push_back({"machines/bigcrane_body",
                 "big crawler crane without its boom, facing left; boom pivot at (320, 130) px", crane_body});
  out.push_back({"machines/bigcrane_arm", "the big crane's lattice boom with its hook; centred on the pivot",
                 crane_arm});
  out.push_back({"machines/bigdump_body",
                 "big dump truck without its bed, facing left; bed hinge at (560, 170) px", dump_body});
  out.push_back(
      {"machines/bigdump_bed", "the big dump truck's bed full of earth; centred on its hinge", dump_bed});
  out.push_back({"machines/bigshovel_body",
                 "big power shovel without its arm, facing left; arm pivot at (250, 150) px", shovel_body});
  out.push_back({"machines/bigshovel_arm",
                 "the big shovel's boom, stick and toothed bucket; centred on the pivot", shovel_arm});
}

}  // namespace artgen
