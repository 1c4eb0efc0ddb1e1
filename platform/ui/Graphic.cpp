/*
 * Notes when a graphic's mesh is out of date and builds it again in the graphics stage. Setters
 * lead through SetShape to SetVerticesDirty, which registers the graphic; the PreRender call then
 * reaches BuildMesh, and Paint draws the stored mesh. Layout is marked separately, so a change of
 * colour costs no layout.
 */
#include "platform/ui/Graphic.h"

#include "platform/types/Class.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/layout/Layout.h"

namespace Orvid::UI {

ORVID_CLASS(Graphic, "Orvid.UI.Graphic");

void Graphic::Describe(Class<Graphic>& type) {
    type.Base<UIBehaviour>()
        .Property("color", &Graphic::GetColor, &Graphic::SetColor, Stored | Scripted)
        .Property("material", &Graphic::GetMaterial, &Graphic::SetMaterial, Stored | Scripted)
        .Field("raycastTarget", &Graphic::raycastTarget, Stored | Scripted)
        .Property("mainTexture", &Graphic::MainTexture)
        .Property("canvas", &Graphic::GetCanvas)
        .Method("SetVerticesDirty", &Graphic::SetVerticesDirty)
        .Method("SetLayoutDirty", &Graphic::SetLayoutDirty)
        .Method("SetAllDirty", &Graphic::SetAllDirty);
}

void Graphic::SetColor(Color value) {
    SetShape(color, value);
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::Above(&Owner());
}

void Graphic::SetVerticesDirty() {
    // Set even while the graphic is inactive; registering then waits for OnEnable, which calls
    // SetAllDirty.
    isMeshDirty = true;
    if (!IsActiveAndEnabled()) return;
    CanvasUpdates::RegisterForGraphics(*this);
    verticesDirtied.RaiseGuarded();
}

void Graphic::SetLayoutDirty() {
    if (IsActiveAndEnabled()) Layout::MarkForRebuild(GetRect());
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
}

void Graphic::Rebuild(CanvasPhase phase) {
    if (phase == CanvasPhase::PreRender && isMeshDirty) BuildMesh();
}

void Graphic::BuildMesh() {
    isMeshDirty = false;
    ++CanvasUpdates::Rebuilt().meshes;
    mesh.Clear();
    OnPopulateMesh(mesh);
}

void Graphic::OnPopulateMesh(MeshData& toFill) {
    toFill.AddQuad(GetRect().LocalRect(), {0, 0, 1, 1}, Color32(color));
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* camera) {
    if (!raycastTarget || IsCulled() || !RectUtility::Contains(GetRect(), screenPoint, camera)) return false;
    // Filters on the object itself and on those above it can refuse. The walk ends after an object
    // whose canvas has its own sorting, so that object's filters still count but those higher up
    // do not. The groups are asked separately afterwards.
    for (const SceneObject* object = &Owner(); object; object = object->Parent()) {
        for (RaycastFilter* filter : RunningComponents<RaycastFilter>(*object)) {
            if (!filter->IsRaycastLocationValid(screenPoint, camera)) return false;
        }
        const Canvas* canvas = RunningComponent<Canvas>(*object);
        if (canvas && canvas->overrideSorting) break;
    }
    return CanvasGroup::AllowsRaycasts(Owner());
}

void Graphic::Paint(Painter& painter, const Matrix& toSpace, DrawState state, Color fade) {
    state.material = GetMaterial();
    state.texture = MainTexture();
    if (!mesh.IsEmpty()) painter.Draw(mesh, toSpace, state, fade);
}

void Graphic::OnDisable() {
    CanvasUpdates::Unregister(*this);
    // Marked directly, because SetLayoutDirty does nothing for a graphic that is not active and
    // enabled.
    Layout::MarkForRebuild(GetRect());
}

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
    // A size that the layout itself has just set must not mark the layout again, or the rounds
    // could keep feeding themselves. The mesh still has to follow the new size.
    if (!CanvasUpdates::IsRebuildingLayout()) SetLayoutDirty();
}

}  // namespace Orvid::UI
