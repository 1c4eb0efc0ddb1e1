/*
 * Builds and multiplies transforms with glm, whose mat4 holds the same 16 floats by columns, so a
 * bit cast converts either way.
 */
#include "platform/base/Matrix.h"

#include <bit>
#include <glm/gtc/quaternion.hpp>

namespace Orvid {

Matrix Matrix::Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
    glm::mat4 matrix = glm::mat4_cast(glm::quat(rotation.w, rotation.x, rotation.y, rotation.z));
    // Scaling the columns of the rotation applies the scale before the turn.
    for (int axis = 0; axis < 3; ++axis) matrix[axis] *= scale[axis];
    matrix[3] = {position.x, position.y, position.z, 1};
    return std::bit_cast<Matrix>(matrix);
}

Matrix Matrix::ComposeInverse(Vector3 position, Quaternion rotation, Vector3 scale) {
    // Undoes the steps of Compose in reverse, the rightmost first: move back, turn back, unscale.
    // The rotation must have length 1.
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
