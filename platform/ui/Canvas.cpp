/*
 * Keeps a list of enabled canvases, fits the root ones to their screen or camera, and hands the
 * visible ones to the draw lists. Fitting runs twice a frame, before the UI events and before the
 * layout. For each list, Collect picks the canvases that sort by themselves and leaves the layer
 * mask on them; Draw then walks the hierarchy with a Pass, which carries group alpha and mask
 * depth downwards. An inner canvas without a sorting of its own is painted within that walk.
 */
#include "platform/ui/Canvas.h"

#include "platform/base/Statics.h"
#include "platform/device/Screen.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/Engine.h"
#include "platform/types/Class.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Mask.h"
#include "platform/ui/MaskableGraphic.h"

namespace Orvid::UI {
namespace {

// In the order of enabling: OnEnable appends and OnDisable erases.
std::vector<Handle<Canvas>>& Enabled() {
    return Global<std::vector<Handle<Canvas>>>();
}

// Before the events, so that a new screen size holds for them and for the frame's updates.
const FrameStep fitEarly(Phase::UIEvents, Canvas::FitAll, -100);
// And again before the layout, for cameras that have moved.
const FrameStep fitLate(Phase::Layout, Canvas::FitAll, -100);

}  // namespace

ORVID_CLASS(Canvas, "Orvid.UI.Canvas");
ORVID_ENUM(RenderMode, "Orvid.UI.RenderMode", ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);

const DrawSource Canvas::source(Collect, [](Camera*) { CanvasUpdates::ForceUpdate(); });

void Canvas::Describe(Class<Canvas>& type) {
    type.Base<UIBehaviour>()
        .Field("renderMode", &Canvas::renderMode, Stored | Scripted)
        .Field("worldCamera", &Canvas::worldCamera, Stored | Scripted)
        .Field("planeDistance", &Canvas::planeDistance, Stored | Scripted)
        .Field("scaleFactor", &Canvas::scaleFactor, Stored | Scripted)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit, Stored | Scripted)
        .Field("overrideSorting", &Canvas::overrideSorting, Stored | Scripted)
        .Field("sortingLayerName", &Canvas::sortingLayerName, Stored | Scripted)
        .Field("sortingOrder", &Canvas::sortingOrder, Stored | Scripted)
        .Property("rootCanvas", &Canvas::RootCanvas)
        .Property("isRootCanvas", &Canvas::IsRootCanvas);
}

Canvas* Canvas::Above(const SceneObject* object) {
    // Unlike Outer, this starts at the object itself and passes over canvases that are not
    // running.
    for (; object; object = object->Parent()) {
        if (Canvas* canvas = RunningComponent<Canvas>(*object)) return canvas;
    }
    return nullptr;
}

std::vector<Canvas*> Canvas::Sorted() {
    std::vector<Canvas*> sorted;
    for (const Handle<Canvas>& canvas : Enabled()) {
        if (canvas && canvas->IsSortedByItself() && canvas->IsShown()) sorted.push_back(canvas.Get());
    }
    return sorted;
}

void Canvas::FitAll() {
    // Walks a copy, because a canvas enabled or disabled during a Fit would change the list under
    // the loop.
    for (const Handle<Canvas>& canvas : std::vector(Enabled())) {
        if (canvas) canvas->Fit();
    }
}

Canvas* Canvas::Outer() const {
    const SceneObject* parent = Owner().Parent();
    // Starts at the parent so that a canvas does not find itself. Disabled canvases count too, so
    // an inner canvas does not become a root, and get fitted to the screen, when the one around it
    // is switched off.
    return parent ? parent->GetComponent<Canvas>(Among::Parents, true) : nullptr;
}

bool Canvas::IsShown() const {
    const Canvas* outer = Outer();
    return IsActiveAndEnabled() && (!outer || outer->IsShown());
}

Canvas& Canvas::RootCanvas() {
    Canvas* outer = Outer();
    return outer ? outer->RootCanvas() : *this;
}

bool Canvas::IsOverlay() {
    const Canvas& root = RootCanvas();
    return root.renderMode == RenderMode::ScreenSpaceOverlay ||
           (root.renderMode == RenderMode::ScreenSpaceCamera && !root.worldCamera);
}

Camera* Canvas::GetCamera() {
    if (IsOverlay()) return nullptr;
    Camera* camera = RootCanvas().worldCamera.Get();
    // Only a world-space root gets as far as Camera::Main, since IsOverlay has already caught a
    // ScreenSpaceCamera root without a camera.
    return camera ? camera : Camera::Main();
}

SortKey Canvas::GetSortKey() {
    // Outer is not null here: a canvas without one is a root and sorts by itself.
    if (!IsSortedByItself()) return Outer()->GetSortKey();
    return {SortingLayers::ValueOf(sortingLayerName), sortingOrder, GetTransform().Position()};
}

std::vector<Graphic*> Canvas::Graphics() const {
    std::vector<Graphic*> found;
    CollectGraphics(Owner(), found);
    return found;
}

void Canvas::CollectGraphics(const SceneObject& object, std::vector<Graphic*>& found) const {
    std::ranges::copy(RunningComponents<Graphic>(object), std::back_inserter(found));
    for (const SceneObject* child : object.Children()) {
        if (!child->ActiveSelf()) continue;
        const Canvas* inner = child->GetComponent<Canvas>();
        // A disabled inner canvas drops its whole subtree. One with overrideSorting is left out
        // because Sorted returns it separately.
        if (!inner || (inner->IsEnabled() && !inner->overrideSorting)) CollectGraphics(*child, found);
    }
}

void Canvas::Fit() {
    if (!IsActiveAndEnabled() || renderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
    const Camera* camera = GetCamera();
    const Vector2 pixels = camera ? camera->PixelSize() : Screen::Size();
    if (const auto* scaler = RunningComponent<CanvasScaler>(Owner())) scaleFactor = scaler->ScaleFactorFor(pixels);
    // Zero, negative, tiny and non-finite factors become 0.01, as the scale divides the pixel size
    // below. The field itself keeps its value.
    const float scale = std::isfinite(scaleFactor) && scaleFactor > 0.01f ? scaleFactor : 0.01f;

    Rect& rect = GetRect();
    // World units covered by one pixel at the plane. With a half view height of 50 and 1000
    // pixels, that is 2 * 50 / 1000 = 0.1. At scale 2 the rectangle is 500 units high with a world
    // scale of 0.2, which fills the view height of 100. For an overlay a pixel is a unit, so 1920
    // by 1080 is centred on (960, 540).
    const float worldForPixel = camera ? 2 * camera->HalfViewAt(planeDistance).y / pixels.y : 1;
    const Vector3 centre = camera ? camera->ViewportToWorldPoint({0.5f, 0.5f, planeDistance}) : Vector3(pixels / 2);
    const Vector3 parentScale = rect.Parent() ? rect.Parent()->LossyScale() : Vector3::One();
    // Dividing by the parent's scale cancels it, so the size on screen does not depend on where
    // the root sits.
    rect.SetLocalScale(Reciprocal(parentScale) * (scale * worldForPixel));
    rect.SetEulerAngles(camera ? camera->GetTransform().EulerAngles() : Vector3());
    rect.SetAnchors({}, {});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(pixels / scale);
    // The changes above may have ended in the canvas being destroyed, so this is checked before
    // the rectangle is touched again.
    if (!IsDestroyed()) rect.SetPosition(centre);
}

void Canvas::OnEnable() {
    Enabled().emplace_back(this);
    Fit();
}

void Canvas::OnDisable() {
    std::erase(Enabled(), Handle<Canvas>(this));
}

void Canvas::Collect(DrawList& list) {
    int layers = 0;
    for (int layer = 0; layer < Layers::Count; ++layer)
        layers |= static_cast<int>(unsigned{list.Shows(layer)} << layer);
    for (Canvas* canvas : Sorted()) {
        const bool isInWorld = canvas->RootCanvas().renderMode == RenderMode::WorldSpace;
        // A world canvas goes to every list that has a camera. A screen canvas goes only to its
        // own camera's list, and an overlay matches the list whose camera is null.
        const bool isSeen = isInWorld ? list.GetCamera() != nullptr : canvas->GetCamera() == list.GetCamera();
        if (!isSeen || !list.Shows(canvas->Owner().Layer())) continue;
        // Draw receives only a painter, so the mask waits here. The next list that takes this
        // canvas overwrites it.
        canvas->shownLayers = layers;
        list.Add(*canvas, canvas->GetSortKey());
    }
}

// One walk down the hierarchy, painting in the root canvas's space.
class Canvas::Pass {
public:
    Pass(Canvas& canvas, Painter& painter) : painter(painter), shownLayers(canvas.shownLayers) {
        const Transform& root = canvas.RootCanvas().GetTransform();
        painter.SetSpace(root.LocalToWorld());
        worldToSpace = root.WorldToLocal();
    }

    void Paint(const SceneObject& object, float alpha, int maskDepth) {
        alpha = CanvasGroup::AlphaAt(object, alpha);
        const Mask* mask = RunningComponent<Mask>(object);
        // A mask needs a running graphic to give its shape. At the depth limit it is ignored, and
        // what lies below stays under the outer masks only.
        Graphic* masking = mask && maskDepth < MaxMaskDepth ? RunningComponent<Graphic>(object) : nullptr;
        for (Component* component : object.Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component);
            if (!graphic || !graphic->IsActiveAndEnabled() || (graphic == masking && !mask->showMaskGraphic)) continue;
            const bool isMasked = maskDepth > 0 && graphic->IsMaskable();
            // Only the painting is skipped at zero alpha, not the walk: a group further down that
            // ignores its parents can be visible again.
            if (alpha > 0)
                PaintGraphic(*graphic, alpha,
                             {.stencil = isMasked ? Stencil{Stencil::Operation::Test, maskDepth} : Stencil()});
        }
        // The shape goes into the stencil at full alpha and without colour. The outermost mask
        // pushes at depth 0, its children test against 1, a mask among them pushes at 1, and the
        // Pop below uses 1 again. The depth is passed by value, so siblings of this object are not
        // affected.
        if (masking)
            PaintGraphic(*masking, 1, {.stencil = {Stencil::Operation::Push, maskDepth++}, .writesColor = false});
        for (const SceneObject* child : object.Children()) {
            if (IsPaintedHere(*child)) Paint(*child, alpha, maskDepth);
        }
        if (masking) PaintGraphic(*masking, 1, {.stencil = {Stencil::Operation::Pop, maskDepth}, .writesColor = false});
    }

private:
    static constexpr int MaxMaskDepth = 255;

    bool IsPaintedHere(const SceneObject& object) const {
        if (!object.ActiveSelf()) return false;
        const Canvas* inner = object.GetComponent<Canvas>();
        // The layer is checked for inner canvases only; a plain object is painted whatever its
        // layer.
        return !inner ||
               (inner->IsEnabled() && !inner->overrideSorting && Layers::IsInMask(object.Layer(), shownLayers));
    }

    void PaintGraphic(Graphic& graphic, float alpha, DrawState state) {
        if (graphic.IsCulled()) return;
        state.clip = graphic.ClipRect();
        graphic.Paint(painter, worldToSpace * graphic.GetTransform().LocalToWorld(), state,
                      graphic.tint * Color(1, 1, 1, alpha));
    }

    Painter& painter;
    int shownLayers;
    Matrix worldToSpace;
};

void Canvas::Draw(Painter& painter) {
    // Alpha includes the groups above the canvas, but the mask depth starts at 0, so masks above a
    // canvas with its own sorting do not cut it.
    Pass(*this, painter).Paint(Owner(), CanvasGroup::AlphaFrom(Owner().Parent()), 0);
}

}  // namespace Orvid::UI
