// An object's position, rotation and scale, and the scripts' way to its place in the hierarchy.
// World values are worked out when they are asked for, and are right at once after any write.
#pragma once

#include "platform/base/Matrix.h"
#include "platform/scene/Component.h"

namespace Orvid {

class Transform : public Component {
public:
    static void Describe(Class<Transform>& type);

    Vector3 LocalPosition() const { return localPosition; }
    virtual void SetLocalPosition(Vector3 value) { StoreLocalPosition(value); }
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion value);
    // Angles read back exactly as they were written; world angles too while no ancestor is turned.
    Vector3 LocalEulerAngles() const { return localEulerAngles; }
    void SetLocalEulerAngles(Vector3 value);
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value);

    Vector3 Position() const;
    void SetPosition(Vector3 value);
    Quaternion Rotation() const;
    void SetRotation(Quaternion value);
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 value);
    // The product of the scales up to the root, which disregards turns between them.
    Vector3 LossyScale() const;

    const Matrix& LocalToWorld() const { return isStale ? Recompute() : localToWorld; }
    // The position of a root that neither turns nor scales, whose matrix would only move; null for any other.
    std::optional<Vector3> MereShift() const;
    // An axis that is scaled to zero maps to zero.
    Matrix WorldToLocal() const;
    Vector3 TransformPoint(Vector3 point) const { return LocalToWorld().MultiplyPoint(point); }
    Vector3 TransformVector(Vector3 vector) const { return LocalToWorld().MultiplyVector(vector); }
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 InverseTransformVector(Vector3 vector) const;
    Vector3 InverseTransformDirection(Vector3 direction) const { return Rotation().Inverse() * direction; }
    // Along and about its own axes.
    void Translate(Vector3 offset) { SetPosition(Position() + TransformDirection(offset)); }
    void Rotate(Vector3 degrees) { SetLocalRotation(localRotation * Quaternion::Euler(degrees)); }

    Transform* Parent() const;
    // It becomes the last child. Throws when the parent is itself or lies below it.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    // True for itself too.
    bool IsChildOf(const Transform& ancestor) const;
    int ChildCount() const { return static_cast<int>(Owner().Children().size()); }
    Transform& GetChild(int index) const;
    // By a path of names from here, active or not.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    // An index outside the siblings makes it the last.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

protected:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    void StoreLocalPosition(Vector3 value);
    // It has a new parent, and no behaviour knows yet. `worldPose` is what it must keep, or null to keep local values.
    virtual void OnParentSet(const Pose* worldPose);

private:
    friend class SceneObject;

    void TearDown() override;
    void TakeOver(Transform& old);
    Pose WorldPose() const { return {Position(), Rotation(), LossyScale()}; }
    bool HasTurnedAncestor() const;
    void MarkStale();
    const Matrix& Recompute() const;

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();
    Vector3 localEulerAngles;
    // When a transform is stale, so is everything below it.
    mutable bool isStale = true;
    mutable Matrix localToWorld;
};

}  // namespace Orvid
