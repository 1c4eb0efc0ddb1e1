// The transform of a UI object: a rectangle that hangs by its anchors in its parent's rectangle. y points up.
//
// Anchors, pivot, size delta and anchored position are what it keeps; the size and the local position follow from them
// at once, down through the children. Under a parent that is no Rect, the anchors lie at the parent's origin.
#pragma once

#include <array>

#include "platform/base/Geometry.h"
#include "platform/scene/Transform.h"

namespace Orvid::UI {

// Where an axis is a plain number, it is one of these.
constexpr int HorizontalAxis = 0;
constexpr int VerticalAxis = 1;

class Rect final : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    // Bottom left, top left, top right, bottom right.
    using Corners = std::array<Vector3, 4>;

    static void Describe(Class<Rect>& type);

    // Null for no object and for one with a plain transform.
    static Rect* Of(const SceneObject* object);
    static Rect* Of(const SceneObject& object) { return Of(&object); }
    Rect* ParentRect() const { return Of(Owner().Parent()); }
    // Active or not.
    std::vector<Rect*> ChildRects() const;

    // Fractions of the parent's rectangle.
    Vector2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 value) { SetAnchors(value, anchorMax); }
    Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 value) { SetAnchors(anchorMin, value); }
    void SetAnchors(Vector2 min, Vector2 max);
    // Its origin, as a fraction of its own rectangle.
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value);
    // How much larger it is than the span of its anchors.
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value) { Place(anchoredPosition, value); }
    // Of the pivot, from the point that lies between the anchors as the pivot lies in the rectangle.
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vector2 value) { Place(value, sizeDelta); }
    Vector3 AnchoredPosition3D() const { return Vector3(anchoredPosition, LocalPosition().z); }
    void SetAnchoredPosition3D(Vector3 value);
    // Of each corner from its anchor. Setting one leaves the other corner where it is.
    Vector2 OffsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
    void SetOffsetMin(Vector2 value) { SetOffsets(value, OffsetMax()); }
    Vector2 OffsetMax() const { return OffsetMin() + sizeDelta; }
    void SetOffsetMax(Vector2 value) { SetOffsets(OffsetMin(), value); }
    void SetOffsets(Vector2 min, Vector2 max);
    void SetLocalPosition(Vector3 value) override;
    // The anchored position and the size delta in one change.
    void Place(Vector2 position, Vector2 delta);
    // Stretches it over its parent's rectangle.
    void FillParent();

    // In its own space, around the pivot.
    Rectangle LocalRect() const { return localRect; }
    Vector2 Size() const { return localRect.Size(); }
    void SetSizeWithCurrentAnchors(int axis, float size);
    Corners LocalCorners() const;
    Corners WorldCorners() const;
    // The smallest box in another transform's space that holds it.
    Bounds BoundsIn(const Transform& space) const;

    // Exchange the two axes, or mirror one, in its size and pivot and in the whole layout of every rectangle below.
    // Its own anchors and anchored position stay.
    void FlipAxes();
    void FlipOnAxis(int axis);

    void OnAttached() override;

private:
    void OnParentSet(const Pose* worldPose) override;

    Rectangle ParentArea() const;
    Vector2 AnchorSpan() const;
    Vector2 AnchorPoint() const;
    void Refresh();
    void Reshape(std::vector<Rect*>& reshaped);
    void AnnounceDimensions();

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition;
    Rectangle localRect;
    bool isAnnouncing = false;
    bool owesAnnouncement = false;
};

}  // namespace Orvid::UI
