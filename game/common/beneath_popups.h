#pragma once

namespace eng {
class Object;
}

// Puts a piece of the ride's own interface that the ledger creates again and again (the special button coming
// back, the heart panel after each change) beneath the popups open under the same canvas. Created last, it
// would be drawn over them and take the taps meant for them: the special button coming back over an open
// how-to popup hid its close button.
void place_beneath_popups(eng::Object* created);
