#pragma once

namespace eng {
class Object;
struct AudioClip;
}  // namespace eng

// A bar button that works once shows, after its one press, that it is spent: its picture greyed and dimmed.
// A later tap answers with a soft "nothing more" through the button's own audio source, and does nothing
// else, so that a child sees and hears the button is used up rather than broken.
void show_spent(eng::Object& button);
void play_spent(eng::Object& button, const eng::AudioClip* clip);
