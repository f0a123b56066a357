#pragma once
// Vectors, quaternions and scalar helpers on glm.
//
// Conventions (the usual game-engine ones): y is up, the ground is the x-z plane, rotations are left-handed
// (a positive turn about +y takes +z towards +x), Euler angles are in degrees and applied in the order z, x, y.
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// RGBA colour, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static Color White() { return {1, 1, 1, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  static Color Clear() { return {0, 0, 0, 0}; }
  static Color Red() { return {1, 0, 0, 1}; }
  static Color Green() { return {0, 1, 0, 1}; }
  static Color Blue() { return {0, 0, 1, 1}; }
  static Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
};

/// Linear blend of two colours, t clamped to 0..1.
Color Lerp(const Color& a, const Color& b, float t);

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
int Clamp(int v, int lo, int hi);
/// a + (b - a) * t with t clamped to 0..1.
float Lerp(float a, float b, float t);
/// Like Lerp but the short way round a circle of 360 degrees.
float LerpAngle(float a, float b, float t);
/// Moves current towards target by at most maxDelta, never overshooting.
float MoveTowards(float current, float target, float maxDelta);
/// Like MoveTowards for angles in degrees, the short way round.
float MoveTowardsAngle(float current, float target, float maxDelta);
/// The shortest signed difference target - current in degrees, in -180..180.
float DeltaAngle(float current, float target);
/// Rounds to the nearest whole number; a half goes to the even neighbour (2.5 -> 2, 3.5 -> 4).
float Round(float v);
int RoundToInt(float v);
int FloorToInt(float v);
int CeilToInt(float v);
float Repeat(float t, float length);
float PingPong(float t, float length);
float Sign(float v);  // 1 for v >= 0, else -1
bool Approximately(float a, float b);
float InverseLerp(float a, float b, float v);
float SmoothStep(float from, float to, float t);
/// `v` truncated towards zero to an int, saturating at the int range; 0 for not-a-number. For counts and amounts
/// computed from data, where a plain conversion of a huge value is undefined.
int ClampToInt(double v);
/// a + b, saturating at the int range instead of overflowing.
int AddSaturated(int a, int b);
}  // namespace Mathf

namespace Vector {
inline constexpr Vec3 zero{0, 0, 0};
inline constexpr Vec3 one{1, 1, 1};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 down{0, -1, 0};
inline constexpr Vec3 forward{0, 0, 1};
inline constexpr Vec3 back{0, 0, -1};
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 left{-1, 0, 0};

float Distance(const Vec3& a, const Vec3& b);
float Distance(const Vec2& a, const Vec2& b);
float Magnitude(const Vec3& v);
float SqrMagnitude(const Vec3& v);
float Dot(const Vec3& a, const Vec3& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
/// Unit vector in v's direction, or zero for a (near) zero vector.
Vec3 Normalized(const Vec3& v);
Vec2 Normalized(const Vec2& v);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
/// Moves current towards target by at most maxDistance, never overshooting.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
/// Interpolates direction and length separately (spherical), t clamped to 0..1.
Vec3 Slerp(const Vec3& a, const Vec3& b, float t);
/// Unsigned angle in degrees between two directions.
float Angle(const Vec3& from, const Vec3& to);
/// Angle from `from` to `to` in degrees, signed by the rotation about `axis`.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
Vec3 Scale(const Vec3& a, const Vec3& b);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
}  // namespace Vector

namespace Quaternion {
inline const Quat identity{1, 0, 0, 0};

/// Rotation by Euler angles in degrees: z first, then x, then y.
Quat Euler(float x, float y, float z);
Quat Euler(const Vec3& degrees);
/// Euler angles in degrees (each in 0..360) that Euler() turns back into q.
Vec3 EulerAngles(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
/// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible; identity for zero forward.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vector::up);
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat Lerp(const Quat& a, const Quat& b, float t);
Quat Inverse(const Quat& q);
/// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);
/// Rotates from towards to by at most maxDegrees.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Quat FromToRotation(const Vec3& from, const Vec3& to);
}  // namespace Quaternion

}  // namespace engine
