/*
 * Keeps a rectangle's size and local position in step with its anchors, pivot, size delta and
 * anchored position. Setters that can alter the shape store their values and end in Refresh, which
 * works in two passes: Reshape recalculates this rectangle and those below it, then
 * AnnounceDimensions tells the behaviours of each one whose shape changed. Reshape goes no deeper
 * where a shape comes out the same, because children take nothing from their parent but its local
 * rectangle. The flips go through the same setters, one rectangle at a time.
 */
#include "platform/ui/Rect.h"

#include <cstring>

#include "platform/base/Console.h"
#include "platform/types/Class.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/layout/Layout.h"

namespace Orvid::UI {
namespace {

// Behaviours that keep resizing a rectangle in answer to its size are cut short after this many rounds.
constexpr int MaxAnnouncements = 8;

// Unlike ==, this finds a rectangle of NaN unchanged.
bool HasSameBits(const Rectangle& left, const Rectangle& right) {
    // With == a NaN would differ from itself, and every Refresh would count as a change.
    return std::memcmp(&left, &right, sizeof left) == 0;
}

Vector2 Swapped(Vector2 value) {
    return {value.y, value.x};
}

Vector2 Mirrored(Vector2 fraction, int axis) {
    fraction[axis] = 1 - fraction[axis];
    return fraction;
}

std::vector<Vector3> ListOf(const Rect::Corners& corners) {
    return {corners.begin(), corners.end()};
}

}  // namespace

ORVID_CLASS(Rect, "Orvid.UI.Rect");
ORVID_ENUM(Rect::Axis, "Orvid.UI.Rect.Axis", Horizontal, Vertical);

void Rect::Describe(Class<Rect>& type) {
    type.Base<Transform>()
        .Property("anchorMin", &Rect::AnchorMin, &Rect::SetAnchorMin, Stored | Scripted)
        .Property("anchorMax", &Rect::AnchorMax, &Rect::SetAnchorMax, Stored | Scripted)
        .Property("pivot", &Rect::Pivot, &Rect::SetPivot, Stored | Scripted)
        .Property("sizeDelta", &Rect::SizeDelta, &Rect::SetSizeDelta, Stored | Scripted)
        .Property("anchoredPosition", &Rect::AnchoredPosition, &Rect::SetAnchoredPosition, Stored | Scripted)
        .Property("anchoredPosition3D", &Rect::AnchoredPosition3D, &Rect::SetAnchoredPosition3D)
        .Property("offsetMin", &Rect::OffsetMin, &Rect::SetOffsetMin)
        .Property("offsetMax", &Rect::OffsetMax, &Rect::SetOffsetMax)
        .Property("rect", &Rect::LocalRect)
        .Method("SetSizeWithCurrentAnchors",
                [](Rect& self, Axis axis, float size) { self.SetSizeWithCurrentAnchors(static_cast<int>(axis), size); })
        .Method("GetLocalCorners", [](Rect& self) { return ListOf(self.LocalCorners()); })
        .Method("GetWorldCorners", [](Rect& self) { return ListOf(self.WorldCorners()); });
}

Rect* Rect::Of(const SceneObject* object) {
    return object ? dynamic_cast<Rect*>(&object->GetTransform()) : nullptr;
}

void Rect::SetAnchors(Vector2 min, Vector2 max) {
    if (min.IsExactly(anchorMin) && max.IsExactly(anchorMax)) return;
    anchorMin = min;
    anchorMax = max;
    Refresh();
}

void Rect::SetPivot(Vector2 value) {
    pivot = value;
    Refresh();
}

void Rect::Place(Vector2 position, Vector2 delta) {
    if (position.IsExactly(anchoredPosition) && delta.IsExactly(sizeDelta)) return;
    anchoredPosition = position;
    sizeDelta = delta;
    Refresh();
}

void Rect::SetAnchoredPosition3D(Vector3 value) {
    // z goes in first and by itself: SetAnchoredPosition returns early when x and y are unchanged,
    // and Reshape keeps the z it finds.
    StoreLocalPosition(Vector3(Vector2(LocalPosition()), value.z));
    SetAnchoredPosition(Vector2(value));
}

void Rect::SetOffsets(Vector2 min, Vector2 max) {
    // With offsets (10, 20) and (110, 70) and a centred pivot, the size delta is (100, 50) and the
    // anchored position (60, 45); OffsetMin then gives (10, 20) again.
    Place(min + Vector2::Scale(max - min, pivot), max - min);
}

// Works back from the local position to the anchored one, so that the next Reshape arrives at the
// same place. The shape does not depend on the position, so no Refresh is needed.
void Rect::SetLocalPosition(Vector3 value) {
    anchoredPosition = Vector2(value) - AnchorPoint();
    StoreLocalPosition(value);
}

void Rect::FillParent() {
    anchorMin = anchoredPosition = sizeDelta = {};
    anchorMax = Vector2::One();
    Refresh();
}

void Rect::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 delta = sizeDelta;
    // Reshape adds the span back. In a parent 400 wide, anchors at 0.25 and 0.75 span 200, so a
    // size of 300 is stored as a delta of 100.
    delta[axis] = size - AnchorSpan()[axis];
    SetSizeDelta(delta);
}

Rect::Corners Rect::LocalCorners() const {
    const Rectangle& r = localRect;
    return {{{r.x, r.y, 0}, {r.x, r.YMax(), 0}, {r.XMax(), r.YMax(), 0}, {r.XMax(), r.y, 0}}};
}

Rect::Corners Rect::WorldCorners() const {
    Corners corners = LocalCorners();
    for (Vector3& corner : corners) corner = TransformPoint(corner);
    return corners;
}

Bounds Rect::BoundsIn(const Transform& space) const {
    const Matrix toSpace = space.WorldToLocal();
    // The box starts inside out, so the first corner replaces both ends.
    Vector3 min = Vector3::One() * Infinity;
    Vector3 max = -min;
    for (const Vector3 corner : WorldCorners()) {
        const Vector3 point = toSpace.MultiplyPoint(corner);
        min = Vector3::Min(point, min);
        max = Vector3::Max(point, max);
    }
    return Bounds::FromMinMax(min, max);
}

void Rect::FlipAxes() {
    // A child's anchors and anchored position are changed here, its pivot and size delta by its
    // own call. That split is what leaves the anchors of the rectangle first called on alone.
    for (Rect* child : ChildRects()) {
        child->SetAnchors(Swapped(child->anchorMin), Swapped(child->anchorMax));
        child->SetAnchoredPosition(Swapped(child->anchoredPosition));
        child->FlipAxes();
    }
    SetPivot(Swapped(pivot));
    SetSizeDelta(Swapped(sizeDelta));
}

void Rect::FlipOnAxis(int axis) {
    for (Rect* child : ChildRects()) {
        Vector2 min = child->anchorMin, max = child->anchorMax, position = child->anchoredPosition;
        // Mirroring reverses the order of the anchors, so they trade places first: 0.1 and 0.4
        // become 0.6 and 0.9, with the smaller still as the minimum.
        std::swap(min[axis], max[axis]);
        position[axis] = -position[axis];
        child->SetAnchors(Mirrored(min, axis), Mirrored(max, axis));
        child->SetAnchoredPosition(position);
        child->FlipOnAxis(axis);
    }
    SetPivot(Mirrored(pivot, axis));
}

std::vector<Rect*> Rect::ChildRects() const {
    std::vector<Rect*> rects;
    for (const SceneObject* child : Owner().Children()) {
        if (Rect* rect = Of(child)) rects.push_back(rect);
    }
    return rects;
}

// It takes the place of a plain transform, and stays where that was.
void Rect::OnAttached() {
    // This turns the present place into an anchored position; without it, Refresh would move the
    // object to where its anchors put it.
    SetLocalPosition(LocalPosition());
    Refresh();
}

void Rect::OnParentSet(const Pose* worldPose) {
    Transform::OnParentSet(worldPose);
    // localRect still has the size from before the move, and the delta is chosen to keep it: 100
    // wide under a new span of 300 gives -200. Without a pose the delta stays and the size follows
    // the new parent.
    if (worldPose) sizeDelta = Size() - AnchorSpan();
    Refresh();
}

Rectangle Rect::ParentArea() const {
    const Rect* parent = ParentRect();
    // An empty area makes the anchor span zero, so the size is then the size delta itself.
    return parent ? parent->localRect : Rectangle();
}

Vector2 Rect::AnchorSpan() const {
    return Vector2::Scale(anchorMax - anchorMin, ParentArea().Size());
}

Vector2 Rect::AnchorPoint() const {
    const Rectangle area = ParentArea();
    // In a parent area from x = -200 to 200 with anchors at 0.25 and 0.75, a pivot of 0.5 gives x
    // = 0 and a pivot of 0 gives x = -100.
    return area.Min() + Vector2::Scale(anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot), area.Size());
}

// Every rectangle is in order before the first behaviour hears of the change.
void Rect::Refresh() {
    std::vector<Rect*> reshaped;
    Reshape(reshaped);
    for (Rect* rect : reshaped) rect->AnnounceDimensions();
}

void Rect::Reshape(std::vector<Rect*>& reshaped) {
    // Stored before the shape is compared, since a plain move changes the position and not the
    // shape.
    StoreLocalPosition(Vector3(AnchorPoint() + anchoredPosition, LocalPosition().z));
    const Vector2 size = AnchorSpan() + sizeDelta;
    const Vector2 min = -Vector2::Scale(pivot, size);
    const Rectangle shape{min.x, min.y, size.x, size.y};
    if (HasSameBits(shape, localRect)) return;
    localRect = shape;
    // A parent enters the list before its children, so its behaviours hear first.
    reshaped.push_back(this);
    for (Rect* child : ChildRects()) child->Reshape(reshaped);
}

// A change that a behaviour makes in answer is announced after this round, not inside it.
void Rect::AnnounceDimensions() {
    // Set before the return below, so that a call made during an announcement leaves word for the
    // running loop to go round again.
    owesAnnouncement = true;
    if (isAnnouncing || !Owner().ActiveInHierarchy()) return;
    isAnnouncing = true;
    Layout::MarkForRebuild(*this);
    // The flag is cleared before the behaviours run, not after, or a change made in answer would
    // be lost.
    for (int round = 0; round < MaxAnnouncements && std::exchange(owesAnnouncement, false); ++round) {
        for (UIBehaviour* behaviour : GetComponents<UIBehaviour>()) {
            if (behaviour->IsActiveAndEnabled()) Guarded([&] { behaviour->OnRectTransformDimensionsChange(); });
        }
    }
    isAnnouncing = false;
}

}  // namespace Orvid::UI
