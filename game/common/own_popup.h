#pragma once

namespace eng {
class Object;
}

// The popup a button belongs to: the nearest object tagged "popup" among the button and its parents. A
// button outside any popup falls back to the first live object tagged "popup" in the scene. Closing this one
// rather than the first tagged popup keeps a button from closing another popup (the daily popup is tagged
// "popup" too) while its own stays open.
eng::Object* own_popup(eng::Object& button);

// Destroys own_popup(button), if any.
void close_own_popup(eng::Object& button);
