#pragma once

#include <vector>

#include "engine/core/prefab.h"
#include "engine/scene/problem.h"

namespace eng {

// Templates whose behaviours' template fields lead back to themselves, directly or through other templates
// ("a" names "b", "b" names "a"). An instance of such a template may create its own template again, and that
// one again, without end (one nested object every frame when each creates the next under itself). A class
// that creates its templates only when tapped (creates_templates_on_tap_only) makes no such cycle. Looks at
// every template reachable from `roots`; reports each cycle once, under the file and template where the
// search closed it, with the whole chain.
void check_template_cycles(const std::vector<const Prefab*>& roots, std::vector<Problem>& problems);

}  // namespace eng
