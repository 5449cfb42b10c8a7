#pragma once

// Where things meet on screen, in world units, shared by the families that must line up: the trains' wheels
// sit on the rails drawn in the landscape, the cars' wheels on the road.
namespace artgen::layout {

inline constexpr double kPixelsPerUnit = 100;
inline constexpr double kPieceWidth = 31.97;

// Main train: placed at y -0.8. Its wheels touch the rails at kMainRailY, on an embankment above every roof
// that passes in the road's far lanes (the tallest reach -0.35), so no vehicle ever covers the train. The
// picture is centred on its place: 3.5 tall, the train in its upper 1.25 with the rest clear below.
inline constexpr double kMainTrainY = -0.8;
inline constexpr double kMainTrainHeight = 3.5;
inline constexpr double kMainRailY = -0.3;
// The overhead wire, over the trains' pantographs.
inline constexpr double kWireY = 1.03;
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
