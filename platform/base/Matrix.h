// A 4 by 4 matrix, stored by columns as OpenGL takes it.
#pragma once

#include "platform/base/Quaternion.h"

namespace Orvid {

struct Matrix {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Scales, then turns, then moves.
    static Matrix Compose(Vector3 position, Quaternion rotation, Vector3 scale);
    // The inverse of Compose. An axis with a scale of zero maps to zero.
    static Matrix ComposeInverse(Vector3 position, Quaternion rotation, Vector3 scale);

    // For affine matrices: neither divides by w.
    Vector3 MultiplyPoint(Vector3 point) const { return MultiplyVector(point) + Translation(); }
    Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
    Vector3 Translation() const { return {m[12], m[13], m[14]}; }

    friend Matrix operator*(const Matrix& second, const Matrix& first);
    friend bool operator==(const Matrix&, const Matrix&) = default;
};

// One over each axis, and zero for an axis that is zero.
Vector3 Reciprocal(Vector3 scale);

}  // namespace Orvid
