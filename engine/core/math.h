#pragma once

#include <cmath>
#include <limits>

namespace eng {

// a + b, held at the ends of int's range instead of wrapping past them (counts read from outside data).
constexpr int saturating_add(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3& operator+=(const Vec3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
};

// An affine transform: a 3x3 linear part (rows) and a translation.
struct Affine {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 t;

  Vec3 apply(const Vec3& p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x,
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
  }
  Vec3 apply_linear(const Vec3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  Affine operator*(const Affine& o) const;
  // The inverse, per axis: an axis scaled to zero inverts to the identity on that axis while the others
  // invert as usual. A transform singular otherwise inverts to its translation only.
  Affine inverse() const;

  // Translation * rotation (Euler degrees, applied z, then x, then y) * scale.
  static Affine trs(const Vec3& position, const Vec3& euler_degrees, const Vec3& scale);

 private:
  Affine invert_regular() const;
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

}  // namespace eng
