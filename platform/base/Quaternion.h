// A rotation. Euler angles are degrees, applied about z, then x, then y.
#pragma once

#include "platform/base/Vector.h"

namespace Orvid {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static Quaternion Euler(Vector3 degrees);
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Slerp(Quaternion from, Quaternion to, float t);

    // Each angle in [0, 360).
    Vector3 EulerAngles() const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // No rotation for a quaternion without length.
    Quaternion Normalized() const;

    friend Quaternion operator*(Quaternion second, Quaternion first);
    friend Vector3 operator*(Quaternion rotation, Vector3 vector);
    friend bool operator==(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w > 0.999999f;
    }
};

}  // namespace Orvid
