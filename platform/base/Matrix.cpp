#include "platform/base/Matrix.h"

#include <bit>
#include <glm/gtc/quaternion.hpp>

namespace Orvid {

// The sums of glm's quaternion cast, to the bit, written into the columns at once: building the matrix through glm
// stores it in parts and reads it back whole, which stalls every transform that is worked out again.
Matrix Matrix::Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
    const auto [x, y, z, w] = rotation;
    const float xx = x * x, yy = y * y, zz = z * z, xz = x * z, xy = x * y, yz = y * z, wx = w * x, wy = w * y,
                wz = w * z;
    const Vector3 turned[3] = {{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)},
                               {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)},
                               {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)}};
    Matrix matrix;
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 column = turned[axis] * scale[axis];
        float* out = matrix.m + 4 * axis;
        out[0] = column.x, out[1] = column.y, out[2] = column.z, out[3] = 0 * scale[axis];
    }
    matrix.m[12] = position.x, matrix.m[13] = position.y, matrix.m[14] = position.z;
    return matrix;
}

Matrix Matrix::ComposeInverse(Vector3 position, Quaternion rotation, Vector3 scale) {
    return Compose({}, {}, Reciprocal(scale)) * Compose({}, rotation.Inverse(), Vector3::One()) *
           Compose(-position, {}, Vector3::One());
}

Matrix operator*(const Matrix& second, const Matrix& first) {
    return std::bit_cast<Matrix>(std::bit_cast<glm::mat4>(second) * std::bit_cast<glm::mat4>(first));
}

Vector3 Reciprocal(Vector3 scale) {
    return Vector3::Zip(scale, scale, [](float axis, float) { return std::abs(axis) < 1e-20f ? 0 : 1 / axis; });
}

}  // namespace Orvid
