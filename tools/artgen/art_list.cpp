#include "tools/artgen/art_list.h"

#include <algorithm>

#include "tools/artgen/validate.h"

namespace artgen {

namespace {

constexpr const char* kHeader = R"(# Art

Every picture here is drawn by `tools/artgen` from code (no file comes from elsewhere) and is the same byte for
byte on every run. Do not edit the SVG files by hand: change the generator and run it again.

    cmake --build build --target artgen && build/tools/artgen/artgen            # rewrite content/art
    build/tools/artgen/artgen --check                                          # compare and check, exit 1 on a difference
    build/tools/artgen/artgen_preview /tmp/art [--only trains/] [--scale 0.5]  # PNGs through SDL2_image
    build/tools/artgen/artgen_preview --scene 0 /tmp/ride.png --scale 0.5      # a ride view of landscape v0

`--prune` also deletes SVG files the generator no longer draws. This list is written by the same run.

The pictures use only what the game's rasteriser (nanosvg in SDL2_image) draws, and what ImageMagick draws the
same way: path, rect, circle, ellipse, polygon, polyline, line and g with transform, with flat fills (the skies
blend in flat bands). Each root has width and height in pixels and a matching viewBox; the game reads 100 px as
one world unit.

## How the pictures fit together (world units)

Sprites are drawn centred on their object, so each picture's height and where its content sits inside it matter.
Every list below gives each picture's size in world units.

| picture | size | placed at | what lines up |
|---|---|---|---|
| trains/zairaisen_*, trains/shinkansen_* | about 6-10 x 3.5 | (0.9, -0.8) | wheels on the main rails at y -0.3, on the embankment above every roof in the road's far lanes (the tallest reach -0.35); the train fills the upper 1.25 and the picture is clear below its wheels; the front is on the left |
| trains/rear_zairaisen_* | about 3-4.4 x 0.6 | y 2.4 | wheels at y 2.11 on the far rails of layer 3; facing right (they run left to right); same livery as the main train of that index |
| trains/rear_shinkansen_* | about 3-4.4 x 0.6 | y 2.4 | as above, facing left: the far bullet trains run right to left; both ends are noses |
| cars/car_* | 1.6-2.6 x 0.9 | lane y | wheels on the bottom edge, so a car's wheels are at lane y - 0.45; every car faces left |
| machines/jyukys | 10 x 3 | - | ground line 0.2 above the bottom edge; drawn at scale 1 (a root carrying the resting scale 0.01562 needs its sprite on a child scaled by 64) |
| ui/lever_plate | 1.6 x 3.6 | centre y 0.5 | notch marks at their heights: strong brake 1.5-2 (red, two bars), brake 1-1.5 (orange, one bar), neutral 0.8-1 (white ring), power 1 0.2-0.8, power 2 -0.4-0.2, power 3 -1 to -0.4 (green to blue, one to three arrows) |
| ui/lever_handle | 1.4 x 0.6 | its height is the notch | the white pointer is the picture's centre |
| ui/load_panel | 22 x 10 | screen centre | covers the whole view up to 2.2:1 |
| kinkyu/kinkyu_* | 1.2-2.4 x 1.3 | lane y + 0.2 (on a child) | wheels on the bottom edge, so a child sprite at +0.2 puts them at lane y - 0.45 like the cars; facing left (the far lane mirrors them); kinkyu_*_lights is the same size and lines up with its vehicle: blink it over the vehicle while the siren runs |
| work/work_* | 1.4-2.3 x 1.5 | lane y + 0.3 (on a child) | wheels on the bottom edge; facing right: the work lane only drives right and does not mirror |
| bus/bus_* | 1.9-2.7 x 1.7 | lane y + 0.4 (on a child) | wheels on the bottom edge; facing left |
| taxi/taxi_* | 1.5-2.1 x 1.0 | lane y + 0.05 (on a child) | wheels on the bottom edge; facing left |
| people/* | 0.7 x 1.12 | - | feet on the bottom edge; hokousha_* face right (they walk right), the others face the viewer |
| bus/bus_stop, signals/ped_signal_* | 1.04 x 1.9, 0.8 x 2.4 | - | the pole's foot on the bottom edge |
| signals/crosswalk | 2.6 x 1.65 | y -2.225 | spans the road from the far kerb (-1.40) to the near kerb (-3.05) |
| machines/big*_body | 6 x 3.2 | - | ground line 0.2 above the bottom edge; facing left; drawn at scale 1 like machines/jyukys |
| machines/big*_{blade,arm,bed} | see the list | body centre + pivot | each part's centre is its pivot; put it on a child at the pivot and turn that child: bigbull_blade (-1.5, -0.4), bigcrane_arm (0.2, 0.3), bigdump_bed (2.6, -0.1), bigshovel_arm (-0.5, 0.1), in units from the body's centre (draw the crane's arm behind the body) |
| special/trailer_* | 4.0 x 1.7 | lane y + 0.4 (on a child) | wheels on the bottom edge; facing left |
| special/f1_*, special/special_car_* | 1.3-3.1 x 0.9 | lane y | as the cars: wheels at lane y - 0.45, facing left |
| special/kinkyu_work | 2.8 x 1.7 | - | wheels on the bottom edge; facing left |
| scenery/* | 0.6-1.6 x 0.7-2.2 | - | standing on the bottom edge |
| ui/moji_* | 1.6 x 1.6 | - | entry 15 is north; entry k is 22.5 x (k + 1) degrees |

Cars face left because the ride uses a car template as stored for the near lane, where cars drive left, and
mirrors it (negative x scale) for the far lane, where they drive right.

### Landscape pieces

Each piece is 31.97 wide (3197 px). The two pieces of a layer join seamlessly at both ends in either order: every
outline meets the edges at the same height with zero slope, no object crosses an edge, and every repeating pattern
(sleepers, lane dashes, paving) has a period that divides 31.97. Heights chosen, with the centre y from the ride:

| layer | centre y | height | covers y | content |
|---|---|---|---|---|
| 5 | 2.2 | 5.2 | -0.4 to 4.8 | mountains (v1: sea to the horizon at 2.9, islands) |
| 4 | 2.5 | 2.6 | 1.2 to 3.8 | far hills (v1: sea with boats) |
| 3 | 0.55 | 4.2 | -1.55 to 2.65 | fields; the far track, rails at 2.11, just under the rear trains |
| 2 | 0.55 | 4.2 | -1.55 to 2.65 | houses and trees (v1: palms, huts, lighthouse; v2: snowy pines, snowmen), all below 2.05 so the rear train stays in view |
| 1 | 1.0 (1.1 after a wrap) | 6.2 | -2.1 to 4.1 | the ground behind the main track: low grassy hills whose line meets both edges just below the rail's top (hidden behind the track at either height), bushes, and the poles with their hangers, drawn for 1.1 |
| 0 | 1.1 | 16.4 | -7.1 to 9.3 | the main track seen from the side: its rail (top at -0.3, where the wheels touch) on a strip of ballast and a grassy embankment down to the road, and the overhead wire (1.03); the road: far kerb at -1.40, a lane line at -1.82, double centre line at -2.35, near kerb at -3.05, pavement to -3.6, verge to the bottom of any screen from 4:3 to 21:9; transparent above the rail but for the wire; every band runs past both edges and under the next band, so the pieces meet with no partly clear column or row |
| sky | -0.8 | 16.4 (36 wide) | -9 to 7.4 | blue blend from 5.2 to -1.4, sun, clouds (v1 gulls, v2 snowflakes) |

Layer 1 is created at height 1 and wraps to 1.1, so for a while one piece is 0.1 higher than the other at their
join: nothing on it that shows runs on across the join (its grass line ends behind the track). The rail and the
wire, which must join, are on layer 0.

## Captions

There is no text element. Short captions are drawn with the generator's own stroke letters: ui/title_j
(でんしゃ), ui/title_e (TRAIN RIDE), ui/start_btn_j (スタート), ui/start_btn_e (START), ui/howto_btn_j
(あそびかた), ui/howto_btn_e (HOW TO PLAY), and +5 on ui/popup_heart_plus. Every longer text is left to a text
label placed by the scene: ui/popup_daily, ui/popup_special and ui/popup_heart_plus keep their upper part free for
it; ui/net_alert keeps everything below its pictures (from 2.6 below its top edge) for its three labels;
ui/intro_notice and ui/caution_panel have a header band (0.5 to 1.6 from the top) and a free body.
)";

// Pixels as world units: 245 -> "2.45".
std::string units(int px) {
  std::string out = std::to_string(px / 100);
  const int rest = px % 100;
  if (rest) out += "." + std::string(rest < 10 ? "0" : "") + std::to_string(rest % 10 ? rest : rest / 10);
  return out;
}

}  // namespace

std::string art_list(const std::vector<ArtPiece>& pieces) {
  std::string out = kHeader;
  // One section per folder, in the order the folders first appear.
  std::vector<std::string> folders;
  for (const ArtPiece& p : pieces) {
    const std::string f = p.name.substr(0, p.name.find('/'));
    if (std::find(folders.begin(), folders.end(), f) == folders.end()) folders.push_back(f);
  }
  for (const std::string& folder : folders) {
    out += "\n## " + folder + "\n\n| name | size | shows |\n|---|---|---|\n";
    for (const ArtPiece& p : pieces) {
      if (p.name.substr(0, p.name.find('/')) != folder) continue;
      const SvgSize size = svg_size(p.draw());
      out +=
          "| " + p.name + " | " + units(size.width) + " x " + units(size.height) + " | " + p.about + " |\n";
    }
  }
  return out;
}

}  // namespace artgen
