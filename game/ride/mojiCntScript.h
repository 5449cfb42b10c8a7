#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"

namespace eng {
struct Prefab;
}

// The compass label: one of 16 labels for the point the device faces, under the canvas. The label changes
// only when the heading moves into another point's range. Without a compass (the desktop) no label shows
// until a heading is given: a "north" that never turns would be wrong.
class mojiCntScript : public eng::Behaviour {
 public:
  static constexpr int kPoints = 16;
  static constexpr int kNorth = 15;

  // Editor fields.
  eng::WeakRef canvas;
  std::vector<const eng::Prefab*> moji_kirikae;  // entry k points at 22.5 x (k + 1) degrees; 15 is north

  // The heading read in the latest frame, in degrees clockwise from north.
  float houi_hani = 0;

  void Start() override;
  void Update() override;

  // The entry whose range holds a heading (each range is 22.5 degrees wide, centred on its point); -1 for
  // a heading outside 0 to 360.
  static int entry_for(float heading);
  // The entry shown now, -1 for none.
  int shown_entry() const { return shown_entry_; }

 private:
  void show(int entry);

  eng::WeakRef label_;
  int shown_entry_ = -1;
};
