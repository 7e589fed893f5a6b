/*
 * Does the quaternion arithmetic for rotations: building them from an axis, Euler angles or a view
 * direction, reading Euler angles back, and applying them to vectors. A product a * b turns a
 * vector by b first and then by a; Euler() and EulerAngles() both depend on that order. Angles are
 * passed in and out in degrees, while the trigonometry runs in radians.
 */
#include "engine/core/math.h"

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  float half = degrees * DEG_TO_RAD * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
  return AngleAxis(degrees.y, Vector3::Up()) * AngleAxis(degrees.x, Vector3::Right()) *
         AngleAxis(degrees.z, Vector3::Forward());
}

Quaternion Quaternion::Normalize(Quaternion q) {
  float length = std::sqrt(Dot(q, q));
  if (length < 1e-12f) return Identity();
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrLength() == 0) return Identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.SqrLength() < 1e-12f) {
    // Looking straight along `up`: any other up vector will do.
    r = Vector3::Cross(std::fabs(f.z) < 0.9f ? Vector3::Forward() : Vector3::Right(), f);
  }
  r = r.Normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by four times one component, chosen to be well away from zero. A half turn
  // about y has w = 0 and the diagonal -1, 1, -1: the trace is -1, m11 is the largest, s becomes 4
  // and y comes out as 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Normalize(q);
}

namespace {
float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360 in float; this makes it 0, so
  // the result stays below 360.
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}
}  // namespace

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(): q = Ry * Rx * Rz.
  float sinX = 2 * (w * x - y * z);
  float pitch;
  float yaw;
  float roll;
  // Rounding can also push sinX slightly past 1, where asin would give NaN; those values end up in
  // this branch.
  if (std::fabs(sinX) >= 0.99999f) {
    // Gimbal lock: fold all of the remaining turn into yaw.
    pitch = std::copysign(PI / 2, sinX);
    yaw = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
    roll = 0;
  } else {
    pitch = std::asin(sinX);
    yaw = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
    roll = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
  }
  return {WrapDegrees(pitch * RAD_TO_DEG), WrapDegrees(yaw * RAD_TO_DEG), WrapDegrees(roll * RAD_TO_DEG)};
}

Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Gives q * v * conjugate(q) by way of two cross products, which holds only for a unit quaternion.
Vector3 operator*(Quaternion q, Vector3 v) {
  Vector3 u{q.x, q.y, q.z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

}  // namespace engine
