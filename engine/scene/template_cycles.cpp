/*
 * Finds templates that could create one another without end. Templates are the nodes of a graph,
 * and the template values in their behaviours are its edges; a depth-first walk from each root
 * reports every edge that leads back to a template still being explored. The walk and the message
 * must agree on which behaviours count, so both helpers skip the classes that create templates on
 * a tap only.
 */
#include "engine/scene/template_cycles.h"

#include <algorithm>
#include <map>
#include <string>

namespace eng {

namespace {

// The templates one template's behaviours may create by themselves, in node and field order, each once.
std::vector<const Prefab*> named_templates(const Prefab& prefab) {
  // A vector with a linear search, not a set of pointers, keeps the order of the content, so
  // problems come out in the same order on every run.
  std::vector<const Prefab*> out;
  auto add = [&](const Prefab* t) {
    if (t && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
  };
  for (const NodeSpec& n : prefab.nodes)
    for (const BehaviourSpec& b : n.behaviours) {
      // A tap is needed for each such creation, so these cannot run on by themselves. A behaviour
      // without a class is still followed.
      if (b.cls && b.cls->creates_templates_on_tap_only) continue;
      for (const auto& [field, value] : b.values) {
        if (auto* one = std::get_if<const Prefab*>(&value)) add(*one);
        if (auto* many = std::get_if<std::vector<const Prefab*>>(&value))
          for (const Prefab* t : *many) add(t);
      }
    }
  return out;
}

// Which field of `from` names `to`, for the message: "Class.field".
std::string naming_field(const Prefab& from, const Prefab* to) {
  for (const NodeSpec& n : from.nodes)
    for (const BehaviourSpec& b : n.behaviours)
      for (const auto& [field, value] : b.values) {
        // The same skip as in named_templates; without it the message could blame a tap-only field
        // that is no part of the cycle.
        if (b.cls && b.cls->creates_templates_on_tap_only) continue;
        const auto* one = std::get_if<const Prefab*>(&value);
        const auto* many = std::get_if<std::vector<const Prefab*>>(&value);
        if ((one && *one == to) || (many && std::find(many->begin(), many->end(), to) != many->end()))
          return (b.cls ? b.cls->name : std::string("?")) + "." + (field ? field->name : std::string("?"));
      }
  return "?";
}

}  // namespace

void check_template_cycles(const std::vector<const Prefab*>& roots, std::vector<Problem>& problems) {
  // Open means on the current stack, Done means everything below has been explored; a template
  // without a mark has not been met. The marks last across roots, so each template is expanded
  // once.
  enum class Mark { Open, Done };
  std::map<const Prefab*, Mark> marks;
  struct Frame {
    const Prefab* prefab;
    std::vector<const Prefab*> next;
    size_t at = 0;
  };
  // Depth first without recursion: a chain of templates may be as long as the content is.
  for (const Prefab* root : roots) {
    if (!root || marks.count(root)) continue;
    std::vector<Frame> stack;
    stack.push_back({root, named_templates(*root)});
    marks[root] = Mark::Open;
    while (!stack.empty()) {
      Frame& top = stack.back();
      if (top.at == top.next.size()) {
        marks[top.prefab] = Mark::Done;
        stack.pop_back();
        continue;
      }
      // `at` moves on before anything is pushed, because push_back may move the frames and leave
      // `top` dangling. The frame resumes at its next edge when it is on top again.
      const Prefab* next = top.next[top.at++];
      auto it = marks.find(next);
      if (it == marks.end()) {
        marks[next] = Mark::Open;
        std::vector<const Prefab*> after = named_templates(*next);
        stack.push_back({next, std::move(after)});
        continue;
      }
      // A Done template cannot lead back to the stack, or it would still be open, so reaching it a
      // second time is harmless sharing.
      if (it->second != Mark::Open) continue;
      // `next` is on the stack: the frames from it to the top close a cycle.
      size_t from = 0;
      while (stack[from].prefab != next) ++from;
      std::string chain;
      constexpr size_t kNamed = 8;
      for (size_t i = from; i < stack.size(); ++i) {
        // Long cycles are shortened to the first eight names and the last. With 12 templates,
        // eight are named, "(3 more)" stands for 12 - 8 - 1, and `i` jumps to the twelfth. With
        // nine, all are named, as nothing would be left out.
        if (i - from == kNamed && stack.size() - from > kNamed + 1) {
          chain += " -> ... (" + std::to_string(stack.size() - from - kNamed - 1) + " more)";
          i = stack.size() - 1;
        }
        chain += (chain.empty() ? "" : " -> ") + ("\"" + stack[i].prefab->id + "\"");
      }
      // The first name is repeated to close the loop: "A" -> "B" -> "A".
      chain += " -> \"" + next->id + "\"";
      const Prefab& last = *stack.back().prefab;
      // The problem is filed under the template whose field closes the cycle. The walk then goes
      // on, so further cycles are still found.
      problems.push_back(
          {last.file, last.id, naming_field(last, next),
           stack.size() - from == 1
               ? "the template names itself, so each instance can create another without end (" + chain + ")"
               : "the template leads back to itself through template fields, so each instance "
                 "can create another without end (" +
                     chain + ")"});
    }
  }
}

}  // namespace eng
