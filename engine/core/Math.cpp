/*
 * Supplies the scalar, vector and rotation arithmetic, with angles in degrees at the interface and
 * radians inside. The functions keep no state and build on each other: angle helpers rest on
 * Repeat, vector code on the clamps, and rotations on Vector::Normalized. Degenerate input such as
 * a very short vector or parallel directions is mostly caught by small thresholds, with a plain
 * fallback value instead of a division by nearly zero.
 */
#include "engine/core/Math.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace engine {

Color Lerp(const Color& a, const Color& b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace Mathf {

// NaN fails both comparisons and comes back as NaN.
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

// floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp absorbs
// rounding at the ends; length must not be 0.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

// The shortest signed turn, above -180 and up to 180: from 350 to 10 is 20, from 10 to 350 is 340
// and so -20.
float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// Never overshoots; a negative maxDelta moves away from the target.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// The result is not wrapped: from 350 towards 10 by 5 gives 355, and by 15 gives 365. Within
// reach, target is returned as given.
float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Round(float v) {
  // nearbyint follows the rounding mode, which is round-half-to-even unless someone changed it.
  return std::nearbyint(v);
}
// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. In these three conversions the
// result must fit an int.
int RoundToInt(float v) { return static_cast<int>(Round(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

// Rises to length and falls back: with length 3, t = 4 gives 3 - |4 - 3| = 2.
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

// Zero counts as positive, so the result is never 0.
float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// The tolerance grows with the larger value, with a fixed minimum so that numbers near zero can
// still match.
bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

// Also works with a above b: 7 between 10 and 0 gives 0.3. Equal ends give 0 instead of dividing
// by zero.
float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

// Here t is the fraction of the way, not a value between the ends: 0.25 eases to 0.15625.
float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

}  // namespace Mathf

namespace Vector {

float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
float Distance(const Vec2& a, const Vec2& b) { return glm::length(a - b); }
float Magnitude(const Vec3& v) { return glm::length(v); }
float SqrMagnitude(const Vec3& v) { return glm::dot(v, v); }
float Dot(const Vec3& a, const Vec3& b) { return glm::dot(a, b); }
Vec3 Cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }

// Vectors too short to have a reliable direction become zero, which LookRotation tests for.
Vec3 Normalized(const Vec3& v) {
  float length = glm::length(v);
  return length > 1e-5f ? v / length : Vec3(0);
}
Vec2 Normalized(const Vec2& v) {
  float length = glm::length(v);
  return length > 1e-5f ? v / length : Vec2(0);
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  Vec3 delta = target - current;
  float distance = glm::length(delta);
  // The zero test matters when maxDistance is negative, where the division below would otherwise
  // be by 0.
  if (distance <= maxDistance || distance == 0.0f) return target;
  return current + delta / distance * maxDistance;
}

// Turns the direction and blends the length separately: halfway from (2,0,0) to (0,4,0) lies at 45
// degrees with length 3.
Vec3 Slerp(const Vec3& a, const Vec3& b, float t) {
  t = Mathf::Clamp01(t);
  float lengthA = glm::length(a), lengthB = glm::length(b);
  if (lengthA < 1e-6f || lengthB < 1e-6f) return LerpUnclamped(a, b, t);
  Vec3 dirA = a / lengthA, dirB = b / lengthB;
  float cosine = Mathf::Clamp(glm::dot(dirA, dirB), -1.0f, 1.0f);
  float angle = std::acos(cosine);
  float length = lengthA + (lengthB - lengthA) * t;
  // Nearly parallel directions have a cross product too short to serve as an axis, so they are
  // blended linearly.
  if (angle < 1e-5f) return Normalized(LerpUnclamped(dirA, dirB, t)) * length;
  Vec3 axis = glm::cross(dirA, dirB);
  if (glm::length(axis) < 1e-6f) {
    // Opposite directions: any perpendicular axis will do.
    axis = std::fabs(dirA.x) < 0.9f ? glm::cross(dirA, Vec3(1, 0, 0)) : glm::cross(dirA, Vec3(0, 1, 0));
  }
  Quat turn = glm::angleAxis(angle * t, glm::normalize(axis));
  return (turn * dirA) * length;
}

float Angle(const Vec3& from, const Vec3& to) {
  float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos would return NaN.
  float cosine = Mathf::Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::Rad2Deg;
}

// From x to y is +90 about z and -90 about -z.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  float angle = Angle(from, to);
  return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

Vec3 Scale(const Vec3& a, const Vec3& b) { return a * b; }

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
  float length = glm::length(v);
  return length > maxLength && length > 0.0f ? v / length * maxLength : v;
}

// Dividing by the squared length lets the normal have any length: (1,2,3) on normal (0,2,0) gives
// (1,0,3).
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) {
  float sqr = glm::dot(planeNormal, planeNormal);
  if (sqr < 1e-12f) return v;
  return v - planeNormal * (glm::dot(v, planeNormal) / sqr);
}

}  // namespace Vector

namespace Quaternion {

Quat AngleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(degrees * Mathf::Deg2Rad, Vector::Normalized(axis));
}

// Turns about z first, then x, then y; EulerAngles relies on this order.
Quat Euler(float x, float y, float z) {
  return AngleAxis(y, Vec3(0, 1, 0)) * AngleAxis(x, Vec3(1, 0, 0)) * AngleAxis(z, Vec3(0, 0, 1));
}
Quat Euler(const Vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

static float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // A tiny negative angle would otherwise read as almost 360 instead of 0.
  if (wrapped >= 359.9999f) wrapped = 0.0f;
  return wrapped;
}

Vec3 EulerAngles(const Quat& q) {
  // With R = Ry * Rx * Rz: m[2][1] = -sin(x) (column 2, row 1 in glm's column-major layout).
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float sinX = -m[2][1];
  sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  // The atan2 inputs below are all multiples of cos(x), so near 90 degrees up or down they are
  // only rounding noise.
  if (std::fabs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the whole turn into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 z = Vector::Normalized(forward);
  if (glm::length(z) < 0.5f) return identity;
  Vec3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) {
    // Forward is parallel to up: pick any right-hand side.
    x = glm::cross(std::fabs(z.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), z);
  }
  x = glm::normalize(x);
  // The order z, x keeps the basis right-handed, which quat_cast needs to yield a rotation.
  Vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Mathf::Clamp01(t)); }

Quat Lerp(const Quat& a, const Quat& b, float t) {
  t = Mathf::Clamp01(t);
  // b and -b are the same rotation; the sign nearer to a gives the shorter way.
  Quat target = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(a * (1.0f - t) + target * t);
}

Quat Inverse(const Quat& q) { return glm::inverse(q); }

float Angle(const Quat& a, const Quat& b) {
  float dot = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  // A quaternion stores half the angle, hence the doubling. Differences under about 0.16 degrees
  // count as 0, which makes RotateTowards snap to its target.
  return dot > 0.999999f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and 30 allowed, t is 1/3.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  Vec3 a = Vector::Normalized(from), b = Vector::Normalized(to);
  float cosine = glm::dot(a, b);
  if (cosine >= 1.0f - 1e-6f) return identity;
  // Opposite directions leave no cross product and would make s zero, so this takes a half turn
  // about any perpendicular axis.
  if (cosine <= -1.0f + 1e-6f) {
    Vec3 axis = glm::cross(Vec3(1, 0, 0), a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(Vec3(0, 1, 0), a);
    return glm::angleAxis(Mathf::PI, glm::normalize(axis));
  }
  Vec3 axis = glm::cross(a, b);
  // s is twice the cosine of the half angle: at 90 degrees it is 1.414, giving w = 0.707 and an
  // axis part of length 0.707.
  float s = std::sqrt((1.0f + cosine) * 2.0f);
  return glm::normalize(Quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

}  // namespace Quaternion

// The limits are tested as doubles before the cast, because casting a value outside int is
// undefined. In range it truncates towards zero, so -2.7 gives -2.
int Mathf::ClampToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// The 64-bit sum cannot overflow, so 2147483647 + 1 stays at 2147483647.
int Mathf::AddSaturated(int a, int b) {
  const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace engine
