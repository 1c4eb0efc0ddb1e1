/*
 * Holds an object's local position, rotation and scale, and derives world values by walking up
 * through the parents. The local-to-world matrix is cached: a write marks it stale here and in
 * everything below, and the next read works it out again. World setters convert to local values
 * and pass them to the local setters. Changes of place go through the owning SceneObject, which
 * holds the hierarchy, and OnParentSet then adapts the local values.
 */
#include "platform/scene/Transform.h"

#include "platform/base/Error.h"
#include "platform/scene/World.h"
#include "platform/types/Class.h"

namespace Orvid {

ORVID_CLASS(Transform, "Orvid.Transform");

void Transform::Describe(Class<Transform>& type) {
    type.Base<Component>()
        .Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition, Stored | Scripted)
        .Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, Stored | Scripted)
        .Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale, Stored | Scripted)
        .Property("localRotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
        .Property("position", &Transform::Position, &Transform::SetPosition)
        .Property("rotation", &Transform::Rotation, &Transform::SetRotation)
        .Property("eulerAngles", &Transform::EulerAngles, &Transform::SetEulerAngles)
        .Property("lossyScale", &Transform::LossyScale)
        .Method("TransformPoint", &Transform::TransformPoint)
        .Method("TransformVector", &Transform::TransformVector)
        .Method("TransformDirection", &Transform::TransformDirection)
        .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
        .Method("InverseTransformVector", &Transform::InverseTransformVector)
        .Method("InverseTransformDirection", &Transform::InverseTransformDirection)
        .Method("Translate", &Transform::Translate)
        .Method("Rotate", &Transform::Rotate)
        .Property("parent", &Transform::Parent, [](Transform& self, Transform* parent) { self.SetParent(parent); })
        .Property("root", &Transform::Root)
        .Property("childCount", &Transform::ChildCount)
        .Method("SetParent", &Transform::SetParent, Defaults(true))
        .Method("IsChildOf", &Transform::IsChildOf)
        .Method("GetChild", &Transform::GetChild)
        .Method("Find", &Transform::Find)
        .Method("GetSiblingIndex", &Transform::GetSiblingIndex)
        .Method("SetSiblingIndex", &Transform::SetSiblingIndex)
        .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
        .Method("SetAsLastSibling", &Transform::SetAsLastSibling);
}

void Transform::StoreLocalPosition(Vector3 value) {
    if (value.IsExactly(localPosition)) return;
    localPosition = value;
    MarkStale();
}

// The angles are derived anew here, so that they and the rotation describe the same turn; angles
// written earlier are lost.
void Transform::SetLocalRotation(Quaternion value) {
    localRotation = value.Normalized();
    localEulerAngles = localRotation.EulerAngles();
    MarkStale();
}

// Keeps the angles as given instead of deriving them: 370 degrees about one axis read back as 370,
// although the rotation is that of 10.
void Transform::SetLocalEulerAngles(Vector3 value) {
    if (value.IsExactly(localEulerAngles)) return;
    localRotation = Quaternion::Euler(value);
    localEulerAngles = value;
    MarkStale();
}

void Transform::SetLocalScale(Vector3 value) {
    if (value.IsExactly(localScale)) return;
    localScale = value;
    MarkStale();
}

void Transform::SetPosition(Vector3 value) {
    // Through the virtual setter, so that a derived transform sees world writes too.
    SetLocalPosition(Parent() ? Parent()->InverseTransformPoint(value) : value);
}

Quaternion Transform::Rotation() const {
    return Parent() ? Parent()->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion value) {
    // Undoes the parent's turn on the left, because Rotation puts it there: under a parent turned
    // by 30 degrees about y, a world turn of 90 about y is stored as 60.
    SetLocalRotation(Parent() ? Parent()->Rotation().Inverse() * value : value);
}

Vector3 Transform::EulerAngles() const {
    return HasTurnedAncestor() ? Rotation().EulerAngles() : localEulerAngles;
}

void Transform::SetEulerAngles(Vector3 value) {
    // Takes the same choice as EulerAngles, so that angles written directly are also read
    // directly.
    HasTurnedAncestor() ? SetRotation(Quaternion::Euler(value)) : SetLocalEulerAngles(value);
}

// Goes by the angles, so an ancestor turned by 360 degrees counts as turned. That costs only the
// exact reading back, not the right rotation.
bool Transform::HasTurnedAncestor() const {
    const Transform* parent = Parent();
    return parent && (parent->localEulerAngles != Vector3() || parent->HasTurnedAncestor());
}

Vector3 Transform::LossyScale() const {
    return Parent() ? Vector3::Scale(Parent()->LossyScale(), localScale) : localScale;
}

Matrix Transform::WorldToLocal() const {
    const Matrix own = Matrix::ComposeInverse(localPosition, localRotation, localScale);
    // The parent's inverse stands on the right, since a world point must first enter the parent's
    // space and then this one.
    return Parent() ? own * Parent()->WorldToLocal() : own;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    if (Parent()) point = Parent()->InverseTransformPoint(point);
    // Undoes move, turn and scale in that order, the reverse of how they were applied. With
    // position 1, scale 2 and no turn, 5 becomes (5 - 1) / 2 = 2.
    return Vector3::Scale(localRotation.Inverse() * (point - localPosition), Reciprocal(localScale));
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    return WorldToLocal().MultiplyVector(vector);
}

// A root's world position is its own, with no matrix to work out for it.
Vector3 Transform::Position() const {
    if (isStale && !Owner().parent) return localPosition;
    return LocalToWorld().Translation();
}

std::optional<Vector3> Transform::MereShift() const {
    const Quaternion& q = localRotation;
    // The comparison is exact. A w of -1 is the same rotation as 1 but counts as turned, and the
    // caller then has to use the matrix.
    const bool isTurned = q.x != 0 || q.y != 0 || q.z != 0 || q.w != 1;
    if (isTurned || !localScale.IsExactly(Vector3::One()) || Owner().parent) return std::nullopt;
    return localPosition;
}

Transform* Transform::Parent() const {
    const SceneObject* parent = Owner().parent;
    return parent ? parent->transform : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    Owner().MoveTo(parent ? &parent->Owner() : nullptr, worldPositionStays);
}

void Transform::OnParentSet(const Pose* worldPose) {
    // Needed even if no local value changes: the setters below return early on an equal value, and
    // the matrix would still be the one under the old parent.
    MarkStale();
    if (!worldPose) return;
    SetPosition(worldPose->position);
    // Rewritten only when it differs, because SetRotation derives new angles and would turn a
    // written 370 into another value.
    if (Rotation() != worldPose->rotation) SetRotation(worldPose->rotation);
    // A world scale of 6 under a parent scale of 2 gives a local 3.
    SetLocalScale(Parent() ? Vector3::Scale(worldPose->scale, Reciprocal(Parent()->LossyScale())) : worldPose->scale);
}

Transform& Transform::Root() {
    return Parent() ? Parent()->Root() : *this;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    return this == &ancestor || (Parent() && Parent()->IsChildOf(ancestor));
}

Transform& Transform::GetChild(int index) const {
    return At(Owner().children, index)->GetTransform();
}

Transform* Transform::Find(std::string_view path) const {
    const SceneObject* found = Owner().FindChild(path);
    return found ? found->transform : nullptr;
}

int Transform::GetSiblingIndex() const {
    const std::vector<SceneObject*>& siblings = Owner().Siblings();
    return static_cast<int>(std::ranges::find(siblings, &Owner()) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    SceneObject& object = Owner();
    std::vector<SceneObject*>& siblings = object.Siblings();
    // As an unsigned number, -1 is huge and ends up as the last place. Moving A to 2 in A B C D
    // first leaves B C D, then gives B C A D. The limit, one below the count, is still a valid
    // place to insert after the removal.
    const size_t place = std::min(static_cast<size_t>(index), siblings.size() - 1);
    if (siblings[place] == &object) return;
    std::erase(siblings, &object);
    siblings.insert(siblings.begin() + place, &object);
    if (object.parent) object.parent->NotifyChildrenChanged();
}

// TakeOver does not come through here: it marks the replaced transform as destroyed itself.
void Transform::TearDown() {
    throw Error("the transform of \"{}\" cannot be destroyed by itself; destroy the object", Name());
}

void Transform::TakeOver(Transform& old) {
    localPosition = old.localPosition;
    localRotation = old.localRotation;
    localScale = old.localScale;
    localEulerAngles = old.localEulerAngles;
    // This transform is still stale, as it was made, and copying the fields directly marks
    // nothing. What lies below must therefore become stale through the old one.
    old.MarkStale();
    InheritHandles(old);
    old.MarkDestroyed();
}

void Transform::MarkStale() {
    // Everything below is stale already, so a run of writes walks the children only once until the
    // next read.
    if (isStale) return;
    isStale = true;
    for (const SceneObject* child : Owner().children) child->transform->MarkStale();
}

const Matrix& Transform::Recompute() const {
    localToWorld = Matrix::Compose(localPosition, localRotation, localScale);
    // Asking the parent for its matrix first refreshes every stale ancestor, so no transform
    // becomes fresh below a stale one, which MarkStale relies on. Though const, this writes the
    // cache, so threads must not read a stale transform at the same time.
    if (const Transform* parent = Parent()) localToWorld = parent->LocalToWorld() * localToWorld;
    isStale = false;
    return localToWorld;
}

}  // namespace Orvid
