/*
 * Rotations are computed by glm; ToGlm and FromGlm translate between the two layouts. In a product
 * the right factor turns first, which gives Euler its order of z, x and y, and EulerAngles takes
 * the angles apart in that same order.
 */
#include "platform/base/Quaternion.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace Orvid {
namespace {

glm::quat ToGlm(Quaternion q) {
    // glm's constructor takes w first, while Quaternion stores it last.
    return {q.w, q.x, q.y, q.z};
}

Quaternion FromGlm(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}

float ToPositiveDegrees(double radians) {
    constexpr double Noise = 1e-4;
    const double degrees = glm::degrees(radians);
    // Angles just below zero are rounding noise and become 0 instead of nearly 360; -90 becomes
    // 270.
    return static_cast<float>(degrees < -Noise ? degrees + 360 : std::max(0.0, degrees));
}

}  // namespace

Quaternion Quaternion::Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    axis = axis.Normalized();
    // An axis without length gives no rotation.
    if (axis == Vector3()) return {};
    return FromGlm(glm::quat(glm::angleAxis(glm::radians<double>(degrees), glm::dvec3(axis.x, axis.y, axis.z))));
}

Quaternion Quaternion::Slerp(Quaternion from, Quaternion to, float t) {
    // glm takes the shorter way round, negating one end when needed.
    return FromGlm(glm::slerp(ToGlm(from), ToGlm(to), Clamp01(t)));
}

Vector3 Quaternion::EulerAngles() const {
    double aboutX, aboutY, aboutZ;
    // Normalized and computed in doubles, to keep rounding errors out of the angles.
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(glm::dquat(w, x, y, z))), aboutY, aboutX, aboutZ);
    return {ToPositiveDegrees(aboutX), ToPositiveDegrees(aboutY), ToPositiveDegrees(aboutZ)};
}

Quaternion Quaternion::Normalized() const {
    return FromGlm(glm::normalize(ToGlm(*this)));
}

Quaternion operator*(Quaternion second, Quaternion first) {
    return FromGlm(ToGlm(second) * ToGlm(first));
}

Vector3 operator*(Quaternion rotation, Vector3 vector) {
    const glm::vec3 turned = ToGlm(rotation) * glm::vec3(vector.x, vector.y, vector.z);
    return {turned.x, turned.y, turned.z};
}

}  // namespace Orvid
