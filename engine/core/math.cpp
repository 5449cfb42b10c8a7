#include "engine/core/math.h"

namespace eng {

Affine Affine::operator*(const Affine& o) const {
  Affine r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
  r.t = apply(o.t);
  return r;
}

Affine Affine::inverse() const {
  // An axis scaled to zero has a zero column: stand the unit axis in for it, so that the other axes still
  // invert (a group flattened in depth keeps its x and y) and the flat axis inverts to the identity.
  Affine full = *this;
  for (int j = 0; j < 3; ++j) {
    const float length2 = m[0][j] * m[0][j] + m[1][j] * m[1][j] + m[2][j] * m[2][j];
    if (length2 < 1e-12f)
      for (int i = 0; i < 3; ++i) full.m[i][j] = i == j ? 1.0f : 0.0f;
  }
  return full.invert_regular();
}

Affine Affine::invert_regular() const {
  const float a = m[0][0], b = m[0][1], c = m[0][2];
  const float d = m[1][0], e = m[1][1], f = m[1][2];
  const float g = m[2][0], h = m[2][1], i = m[2][2];
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float det = a * A + b * B + c * C;
  Affine r;
  if (std::fabs(det) < 1e-12f) {
    r.t = t * -1.0f;
    return r;
  }
  const float inv = 1.0f / det;
  r.m[0][0] = A * inv;
  r.m[0][1] = -(b * i - c * h) * inv;
  r.m[0][2] = (b * f - c * e) * inv;
  r.m[1][0] = B * inv;
  r.m[1][1] = (a * i - c * g) * inv;
  r.m[1][2] = -(a * f - c * d) * inv;
  r.m[2][0] = C * inv;
  r.m[2][1] = -(a * h - b * g) * inv;
  r.m[2][2] = (a * e - b * d) * inv;
  r.t = r.apply_linear(t) * -1.0f;
  return r;
}

Affine Affine::trs(const Vec3& p, const Vec3& e, const Vec3& s) {
  const float cx = std::cos(e.x * kDegToRad), sx = std::sin(e.x * kDegToRad);
  const float cy = std::cos(e.y * kDegToRad), sy = std::sin(e.y * kDegToRad);
  const float cz = std::cos(e.z * kDegToRad), sz = std::sin(e.z * kDegToRad);
  // R = Ry * Rx * Rz
  const float rz[3][3] = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
  const float rx[3][3] = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
  const float ry[3][3] = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
  float xz[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) xz[i][j] = rx[i][0] * rz[0][j] + rx[i][1] * rz[1][j] + rx[i][2] * rz[2][j];
  Affine r;
  const float sc[3] = {s.x, s.y, s.z};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r.m[i][j] = (ry[i][0] * xz[0][j] + ry[i][1] * xz[1][j] + ry[i][2] * xz[2][j]) * sc[j];
  r.t = p;
  return r;
}

}  // namespace eng
