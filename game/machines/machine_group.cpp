/*
 * Sizes a scene group about its ground mark without letting its pictures outgrow the view.
 * fit_machine_group only computes a scale, x and root height from the group's present pose and
 * changes nothing; scale_machine_group applies such a fit at once, while
 * append_machine_group_scale tweens towards one the caller passes in. own_animator stands apart
 * from these and searches a machine's tree.
 */
#include "game/machines/machine_group.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/media/image.h"
#include "engine/media/sprite.h"
#include "engine/tween/tweens.h"

namespace {

// Where the ground mark sits in the root's space, (0, 0, 0) without one.
eng::Vec3 ground_mark(const eng::Object& group) {
  const eng::Object* mark = group.find_child(kGroundMark);
  return mark ? mark->local_position() : eng::Vec3{};
}

// The box of the group's shown pictures in the root's own units: as if the root stood at (0, 0) with scale 1.
struct Extent {
  float left = 0, right = 0, top = 0;
};

std::optional<Extent> picture_extent(const eng::Object& group) {
  const eng::Vec3 root = group.position();
  const float scale = group.local_scale().x;
  // The corners are divided by this scale below. Without an extent the fit keeps the asked scale
  // and the present x.
  if (scale == 0) return std::nullopt;
  std::optional<Extent> extent;
  auto visit = [&](auto& self, const eng::Object& o) -> void {
    // Returning here skips the children too, so a hidden parent takes its whole subtree out of the
    // box.
    if (!o.live() || !o.shown()) return;
    if (const eng::Sprite* sprite = o.sprite(); sprite && sprite->image) {
      const eng::Affine m = o.world_matrix();
      const float w = sprite->image->width / 2, h = sprite->image->height / 2;
      for (const eng::Vec3 corner :
           {eng::Vec3{-w, -h, 0}, eng::Vec3{w, -h, 0}, eng::Vec3{-w, h, 0}, eng::Vec3{w, h, 0}}) {
        const eng::Vec3 at = m.apply(corner);
        // Undoes the root's place and scale: with the root at x 1 and scale 0.5, a corner at x 3
        // gives (3 - 1) / 0.5 = 4. The x scale divides both axes, so the root's x and y scales
        // must be equal.
        const float x = (at.x - root.x) / scale, y = (at.y - root.y) / scale;
        // The first corner seeds the box; starting from zeros would count the root itself as a
        // picture.
        if (!extent) extent = Extent{x, x, y};
        extent->left = std::min(extent->left, x);
        extent->right = std::max(extent->right, x);
        extent->top = std::max(extent->top, y);
      }
    }
    for (const eng::Object* c : o.children()) self(self, *c);
  };
  visit(visit, group);
  return extent;
}

}  // namespace

MachineGroupFit fit_machine_group(const eng::Object& group, float scale) {
  const eng::Vec3 mark = ground_mark(group);
  // Read from the pose before any change: this is the world y the fit has to keep.
  const float ground = group.world_matrix().apply(mark).y;
  MachineGroupFit fit{scale, group.position().x, 0};
  if (const std::optional<Extent> e = picture_extent(group)) {
    const eng::Input& input = group.world().input();
    const float half_width = input.view_width() / 2, half_height = input.view_height() / 2;
    // With a view 10 wide and pictures from -20 to 30, the scale is held to 10 / 50 = 0.2. The
    // test also avoids dividing by a zero width.
    if (e->right > e->left) fit.scale = std::min(fit.scale, 2 * half_width / (e->right - e->left));
    // The top stands at ground + scale * (top - mark.y). With the view's top at 5, ground at -1,
    // top 30 and mark 0, the scale is held to 6 / 30 = 0.2.
    if (e->top > mark.y && half_height > ground)
      fit.scale = std::min(fit.scale, (half_height - ground) / (e->top - mark.y));
    // Only a group inside the view now is kept inside: one already past an edge is driving off or back.
    const float now = group.local_scale().x, slack = 0.01f;
    const bool inside =
        fit.x + now * e->left >= -half_width - slack && fit.x + now * e->right <= half_width + slack;
    const float left = fit.x + fit.scale * e->left, right = fit.x + fit.scale * e->right;
    // The width cap above leaves room for at most one of these two shifts. A right edge at 6 in a
    // view ending at 5 moves the root left by 1.
    if (inside && right > half_width) fit.x -= right - half_width;
    if (inside && left < -half_width) fit.x += -half_width - left;
  }
  // With ground -2, mark -10 and scale 0.1 the root goes to -1, and the mark lands at -1 + 0.1 *
  // -10 = -2 again.
  fit.height = ground - fit.scale * mark.y;
  return fit;
}

void scale_machine_group(eng::Object& group, float scale) {
  // Taken before either setter runs, as the fit reads the group's present scale and position.
  const MachineGroupFit fit = fit_machine_group(group, scale);
  group.set_local_scale({fit.scale, fit.scale, 0});
  group.set_position({fit.x, fit.height, group.position().z});
}

eng::Sequence append_machine_group_scale(eng::Sequence sequence, eng::Object& group,
                                         const MachineGroupFit& to, bool move_x, float seconds,
                                         eng::Ease ease) {
  eng::Tweens& tweens = group.world().system<eng::Tweens>();
  sequence.append(tweens.scale(group, {to.scale, to.scale, 0}, seconds).ease(ease))
      .join(tweens.move_y(group, to.height, seconds).ease(ease));
  if (move_x) sequence.join(tweens.move_x(group, to.x, seconds).ease(ease));
  return sequence;
}

eng::Animator* own_animator(eng::Object& machine) {
  if (machine.animator()) return machine.animator();
  // Depth first: an animator deep under the first child wins over one directly on the second.
  for (eng::Object* child : machine.children())
    if (eng::Animator* a = own_animator(*child)) return a;
  return nullptr;
}
