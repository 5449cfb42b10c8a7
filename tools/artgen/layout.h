#pragma once

// Where things meet on screen, in world units, shared by the families that must line up: the trains' wheels
// sit on the rails drawn in the landscape, the cars' wheels on the road.
namespace artgen::layout {

inline constexpr double kPixelsPerUnit = 100;
inline constexpr double kPieceWidth = 31.97;

// Main train: placed at y -0.8; its picture is 1.6 tall, so the wheels touch the rails at this height.
inline constexpr double kMainTrainY = -0.8;
inline constexpr double kMainTrainHeight = 1.6;
inline constexpr double kMainRailY = -1.25;
// Rear train: placed at y 2.4, picture 0.6 tall, rails one pixel above its bottom edge.
inline constexpr double kRearTrainY = 2.4;
inline constexpr double kRearTrainHeight = 0.6;
inline constexpr double kRearRailY = 2.11;
inline constexpr double kRearScale = 0.45;

// Cars: every picture is 0.9 tall, wheels on its bottom edge, so a car's bottom is its lane y - 0.45.
inline constexpr double kCarHeight = 0.9;
// The road as the lanes need it: kerb at the far side, centre line, kerb at the near side.
inline constexpr double kRoadTop = -1.40;
inline constexpr double kRoadCentre = -2.35;
inline constexpr double kRoadBottom = -3.05;

}  // namespace artgen::layout
