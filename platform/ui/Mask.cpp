/*
 * Lists the enabled rectangular masks and, in each update, tells the graphics under them where to
 * clip. For each mask ClipAll intersects its rectangle with those of the masks above, collects the
 * graphics that answer to it, and passes the area to SetClipRect and Cull. A round number then
 * shows which graphics were reached last time but not now. Mask takes no part in this; its code
 * here only answers pointer tests.
 */
#include "platform/ui/Mask.h"

#include "platform/base/Console.h"
#include "platform/base/Statics.h"
#include "platform/types/Class.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/MaskableGraphic.h"
#include "platform/ui/RectUtility.h"

namespace Orvid::UI {
namespace {

struct Clipping {
    std::vector<Handle<RectMask>> masks;
    std::vector<Handle<MaskableGraphic>> clipped;
    uint64_t round = 0;
};

// A canvas with a sorting of its own is not reached by the masks above it.
bool EndsMasking(const SceneObject& object) {
    const Canvas* canvas = RunningComponent<Canvas>(object);
    return canvas && canvas->overrideSorting;
}

}  // namespace

ORVID_CLASS(Mask, "Orvid.UI.Mask");
ORVID_CLASS(RectMask, "Orvid.UI.RectMask");

void Mask::Describe(Class<Mask>& type) {
    type.Base<UIBehaviour>().Field("showMaskGraphic", &Mask::showMaskGraphic, Stored | Scripted);
}

// Graphic::Raycast asks this for graphics at or below the object. Only the rectangle counts, not
// where the mask's own graphic is transparent.
bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) {
    return RectUtility::Contains(GetRect(), screenPoint, camera);
}

void RectMask::Describe(Class<RectMask>& type) {
    type.Base<UIBehaviour>();
}

bool RectMask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) {
    return RectUtility::Contains(GetRect(), screenPoint, camera);
}

void RectMask::OnEnable() {
    Global<Clipping>().masks.emplace_back(this);
}

void RectMask::OnDisable() {
    std::erase(Global<Clipping>().masks, Handle<RectMask>(this));
}

void RectMask::ClipAll() {
    Clipping& state = Global<Clipping>();
    const std::vector<Handle<MaskableGraphic>> before = std::exchange(state.clipped, {});
    ++state.round;
    // Walks a copy, since the virtual calls below may enable or disable masks and so change the
    // list.
    for (const Handle<RectMask>& mask : std::vector(state.masks)) {
        Canvas* canvas = mask ? Canvas::Above(&mask->Owner()) : nullptr;
        if (!canvas) continue;
        const Rectangle area = mask->Area(canvas->RootCanvas().GetTransform());
        // Masks that do not meet leave nothing: spans of 0 to 100 and 150 to 200 give a low of 150
        // and a high of 100. The graphics then lose their clip rectangle and are culled.
        const bool isValid = area.width > 0 && area.height > 0;
        std::vector<MaskableGraphic*> graphics;
        mask->Collect(mask->Owner(), graphics);
        for (MaskableGraphic* graphic : graphics) {
            // An earlier call in this loop may have destroyed a graphic collected before it.
            if (graphic->IsDestroyed()) continue;
            graphic->clippedInRound = state.round;
            state.clipped.emplace_back(graphic);
            Guarded([&] {
                // The rectangle is passed on only when it differs, but Cull runs each time,
                // because a graphic can move under a mask that stays still.
                if (graphic->clip != (isValid ? std::optional(area) : std::nullopt))
                    graphic->SetClipRect(area, isValid);
                if (!graphic->IsDestroyed()) graphic->Cull(area, isValid);
            });
        }
    }
    for (const Handle<MaskableGraphic>& graphic : before) {
        // A graphic last reached in round 6 still holds 6 in round 7, so its clipping ends here.
        // Passing false also lifts its culling.
        if (graphic && graphic->clippedInRound != state.round) Guarded([&] { graphic->SetClipRect({}, false); });
    }
}

Rectangle RectMask::Area(const Transform& space) const {
    // Starts unbounded, so the first mask found sets all four sides. A mask on the object where
    // masking ends still counts, as the walk stops only after it.
    Vector2 low(-Infinity, -Infinity), high(Infinity, Infinity);
    for (const SceneObject* object = &Owner(); object; object = EndsMasking(*object) ? nullptr : object->Parent()) {
        const RectMask* mask = RunningComponent<RectMask>(*object);
        if (!mask) continue;
        const Bounds bounds = mask->GetRect().BoundsIn(space);
        low = Vector2::Max(low, Vector2(bounds.Min()));
        high = Vector2::Min(high, Vector2(bounds.Max()));
    }
    return Rectangle::FromMinMax(low, high);
}

void RectMask::Collect(const SceneObject& object, std::vector<MaskableGraphic*>& found) const {
    std::ranges::copy_if(RunningComponents<MaskableGraphic>(object), std::back_inserter(found),
                         &MaskableGraphic::maskable);
    for (const SceneObject* child : object.Children()) {
        // A child with a running mask of its own is left to that mask, whose area already includes
        // this one. So each graphic is collected for its nearest mask only.
        if (child->ActiveSelf() && !EndsMasking(*child) && !RunningComponent<RectMask>(*child)) Collect(*child, found);
    }
}

}  // namespace Orvid::UI
