/*
 * Plain aggregates passed by value: nearly all operations return a new value, and only the
 * compound assignments of the vectors change their operand. The braced returns fill members in
 * declaration order, so reordering fields or adding a constructor would alter or break them.
 * Equality is exact per component, which makes Approximately the choice for computed floats. None
 * of the Lerp functions clamps t, so callers that need to stay between the ends pass it through
 * Clamp01 first.
 */
#pragma once
// Small value types for positions, rotations and colours. Angles are in degrees at the API,
// Euler rotations apply about Z, then X, then Y (roll, pitch, yaw), y is up and z is forward.

#include <cmath>

namespace engine {

inline constexpr float PI = 3.1415927f;
// Multiplying degrees by this gives the radians that the cmath functions expect: 90 becomes about
// 1.5708.
inline constexpr float DEG_TO_RAD = PI / 180.0f;
inline constexpr float RAD_TO_DEG = 180.0f / PI;

struct Vector2 {
  float x = 0, y = 0;

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  float Length() const { return std::sqrt(x * x + y * y); }
  // Extrapolates outside 0..1: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }

  // Multiplies component by component; for a single number use Dot.
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, as swapping the arguments negates the result. With these axes Cross(Right, Up)
  // is Forward and Cross(Up, Forward) is Right.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
  // Saves the square root when only comparing distances, but the limit must be squared too: (3, 4,
  // 0) gives 25, against a Length of 5.
  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  float Length() const { return std::sqrt(SqrLength()); }
  // Zero stays zero rather than turning into NaN.
  Vector3 Normalized() const {
    float length = Length();
    // Anything no longer than 1e-12 becomes zero, so callers that need a direction must check for
    // it. A NaN length fails the comparison and gives zero as well.
    return length > 1e-12f ? *this / length : Vector3{};
  }

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
};

struct Quaternion {
  // w = 1 makes a default-constructed value the identity rotation, which Identity() relies on.
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion Identity() { return {}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotation by Z, then X, then Y degrees.
  static Quaternion Euler(Vector3 degrees);
  // Rotation that turns +z to `forward` with +y as close to `up` as possible.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  // Negating x, y and z inverts a unit quaternion only; one of another length has to go through
  // Normalize first.
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static Quaternion Normalize(Quaternion q);
  // For unit quaternions a result near 1 or -1 means nearly the same rotation, since q and -q turn
  // alike.
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  // Euler angles in degrees, each in [0, 360).
  Vector3 EulerAngles() const;

  friend Quaternion operator*(Quaternion a, Quaternion b);
  friend Vector3 operator*(Quaternion q, Vector3 v);
  // Compares components, not rotations: q and -q are unequal here.
  friend constexpr bool operator==(Quaternion a, Quaternion b) = default;
};

// Colour channels in 0..1.
struct Color {
  // The default is opaque white, the neutral tint when colours are multiplied.
  float r = 1, g = 1, b = 1, a = 1;

  // Sums are not clamped, so 0.8 + 0.5 leaves a channel at 1.3; alpha is added and scaled like the
  // others.
  friend constexpr Color operator+(Color p, Color q) { return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a}; }
  friend constexpr Color operator*(Color p, float s) { return {p.r * s, p.g * s, p.b * s, p.a * s}; }
  friend constexpr bool operator==(Color p, Color q) = default;
  static constexpr Color Lerp(Color p, Color q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned rectangle: position is the lower-left corner, y grows upwards.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // All four edges count as inside, so a point on the border shared by two rectangles is in both.
  // A negative width or height contains nothing.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax(); }
  friend constexpr bool operator==(Rect a, Rect b) = default;
};

// NaN fails both comparisons and comes back unchanged.
inline constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is absolute. Near 1000 neighbouring floats are about 6e-5 apart, so the default
// there amounts to exact equality; pass a larger one for large values.
inline bool Approximately(float a, float b, float tolerance = 1e-5f) { return std::fabs(a - b) <= tolerance; }

}  // namespace engine
