#pragma once

#include <cstdint>

namespace eng {

// The easing curves a tween can name. Each maps the progress of a tween (0 to 1) to how far along its value
// is: 0 at 0 and 1 at 1, with out-back and out-elastic overshooting on the way.
enum class Ease : uint8_t { Linear, OutQuad, OutQuart, OutExpo, OutBack, OutElastic, OutBounce };

// The eased progress of a curve at progress t (0 to 1).
float ease(Ease curve, float t);

}  // namespace eng
