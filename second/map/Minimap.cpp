/*
 * Keeps a scrolled map and its icons in step with the fog image. Start makes one icon for each
 * child of the strong point root through AddUnit, which records the icon and its object in units.
 * Each Update then moves the scroll view's content to match the fog image and has UpdateUnits
 * place the recorded icons from the fog manager's positions.
 */
#include "second/map/Minimap.h"

#include "platform/base/Error.h"
#include "platform/types/Class.h"

namespace Zelkin {

namespace {

// UI units for each unit of the fog image's space.
constexpr float MapScale = 100;
constexpr Vector2 IconSize{20, 20};

// A map whose image or parent has no size gives no place.
bool IsPlace(Vector2 value) {
    // Dividing by a zero size or scale gives infinity or NaN, and either one fails this test.
    return value.IsFinite();
}

}  // namespace

ORVID_CLASS(MinimapUnit, "Zelkin.MinimapUnit");
ORVID_CLASS(Minimap, "Zelkin.Minimap");

void MinimapUnit::Describe(Class<MinimapUnit>& type) {
    type.Field("iconImage", &MinimapUnit::iconImage, Stored | Scripted)
        .Field("levelGO", &MinimapUnit::levelGO, Stored | Scripted);
}

void Minimap::Describe(Class<Minimap>& type) {
    using Self = Minimap;
    type.Base<Behaviour>()
        .Field("levelMap", &Self::levelMap, Stored | Scripted)
        .Field("fogImage", &Self::fogImage, Stored | Scripted)
        .Field("strongPoint", &Self::strongPoint, Stored | Scripted)
        .Field("fow", &Self::fow, Stored | Scripted)
        .Field("pointSprite", &Self::pointSprite, Stored | Scripted)
        .Field("units", &Self::units, Scripted)
        .Method("AddUnit", &Self::AddUnit)
        .Method("UpdateUnits", &Self::UpdateUnits);
}

UI::ScrollView& Minimap::OwnScrollView() const {
    return Require(GetComponent<UI::ScrollView>());
}

void Minimap::Start() {
    if (!strongPoint) return;
    // The children are copied first, because AddUnit creates scene objects while the loop runs.
    const std::vector<SceneObject*> points(strongPoint->Owner().Children().begin(),
                                           strongPoint->Owner().Children().end());
    for (SceneObject* point : points) AddUnit(point, pointSprite.Get());
}

// Nothing here looks for an earlier entry, so adding the same object twice gives it two icons.
void Minimap::AddUnit(SceneObject* levelGO, Sprite* icon) {
    if (!levelGO) return;
    UI::Rect& content = Require(OwnScrollView().m_Content.Get());
    if (content.ChildCount() == 0) throw Error("the minimap's content has no child for its icons");
    Transform& layer = content.GetChild(0);
    SceneObject& marker = SceneObject::Create(levelGO->Name(), &layer);
    // The icon takes the layer of the object it sits under, not that of levelGO.
    marker.SetLayer(layer.Owner().Layer());
    marker.AddComponent<UI::Rect>().SetSizeDelta(IconSize);
    auto& image = marker.AddComponent<UI::Image>();
    image.SetSprite(icon);
    units.push_back({&image, levelGO});
}

void Minimap::Update() {
    // UpdateUnits requires the fog manager and the fog image, so a minimap without them stops
    // here.
    if (!levelMap || !fogImage || !fow) return;
    UI::ScrollView& view = OwnScrollView();
    UI::Rect& content = Require(view.m_Content.Get());
    const Transform* parent = fogImage->GetTransform().Parent();
    const float s = parent ? parent->LocalScale().x : 1;
    const float k = view.ViewRect().Size().x / fogImage->GetRect().Size().x;
    const Vector3 p = fogImage->GetTransform().Position();
    // With a view 400 wide, a fog image 200 wide and a parent scale of 1, k is 2, so an image at x
    // = 3 puts the content at 600. Both axes use the ratio of the widths.
    const Vector2 place(p.x / s * k * MapScale, p.y / s * k * MapScale);
    if (IsPlace(place)) content.SetAnchoredPosition(place);
    UpdateUnits(&view);
}

void Minimap::UpdateUnits(UI::ScrollView* scrollRect) {
    const UI::Rect& content = Require(Require(scrollRect).m_Content.Get());
    const FogOfWarManager& manager = Require(fow.Get());
    const float k2 = content.Size().x / Require(fogImage.Get()).GetRect().Size().x;
    for (const MinimapUnit& unit : std::vector(units)) {
        // Content 1000 wide over a fog image 250 wide makes k2 4, so a fog position of 0.5 becomes
        // 200.
        const Vector3 at = manager.GetFogPos(Require(unit.levelGO.Get()).GetTransform()) * k2 * MapScale;
        // A place that isn't finite leaves the icon where it was.
        if (at.IsFinite()) Require(unit.iconImage.Get()).GetTransform().SetLocalPosition(at);
    }
}

}  // namespace Zelkin
