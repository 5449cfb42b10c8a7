/*
 * Keeps the gates as weak references in the order they last asked and resolves them at each query,
 * so a destroyed gate is passed over at once and its entry goes at the next advance.
 */
#include "engine/input/parental_gate.h"

#include <algorithm>

#include "engine/core/object.h"

namespace eng {

namespace {

std::vector<WeakRef> held(const std::vector<Object*>& objects) {
  std::vector<WeakRef> out;
  for (Object* o : objects) out.emplace_back(o);
  return out;
}

}  // namespace

void ParentalGates::advance(float /*dt*/) {
  std::erase_if(open_, [](const Open& g) { return !g.gate; });
}

void ParentalGates::opened(Object& gate, const std::vector<Object*>& pass_taps,
                           const std::vector<Object*>& fail_taps) {
  // Removed before it is added again, so a gate that asks anew also moves to the back as the
  // newest.
  std::erase_if(open_, [&gate](const Open& g) { return g.gate.get() == &gate; });
  open_.push_back({&gate, held(pass_taps), held(fail_taps)});
}

const ParentalGates::Open* ParentalGates::newest() const {
  // A hidden gate is skipped but stays listed, so an older one still shown answers in its place.
  for (auto it = open_.rbegin(); it != open_.rend(); ++it)
    if (Object* gate = it->gate.get(); gate && gate->shown()) return &*it;
  return nullptr;
}

std::vector<Object*> ParentalGates::answer_taps(bool pass) const {
  std::vector<Object*> out;
  const Open* gate = newest();
  if (!gate) return out;
  for (const WeakRef& button : pass ? gate->pass : gate->fail) {
    Object* o = button.get();
    if (!o || !o->shown()) return {};  // the gate is waiting: its buttons are put away
    out.push_back(o);
  }
  return out;
}

bool ParentalGates::any_open() const {
  return newest() != nullptr;
}

}  // namespace eng
