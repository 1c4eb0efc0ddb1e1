/*
 * Draws widgets with mask and shape effects over a black background of 64 by 64 pixels and checks
 * which parts of them show. DrawnArea can be asked straight after a change, while Pixel and
 * CountPixels read the last frame and need Frames first. Where an effect runs over time, Frames
 * also sets how far it has come.
 */
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Mask.h"
#include "platform/ui/controls/ScrollView.h"
#include "tests/support/CanvasTest.h"
#include "ui/effects/QvUIMelt.h"
#include "ui/effects/QvUIPolygonImage.h"
#include "ui/effects/UIClipProxy.h"
#include "ui/effects/UIDissolveFromPoint.h"
#include "ui/effects/UIHollowOut.h"
#include "ui/effects/UIParticleMask.h"
#include "ui/effects/UIPolygonRegular.h"
#include "ui/scroll/QvUIScrollRect.h"

namespace Testing {
namespace {

using namespace Morvane;
using MaskEffects = CanvasTest;
using RectType = UIParticleMaskRect::UIParticleMaskRectType;

constexpr Rectangle Everything{0, 0, 64, 64};

TEST_F(MaskEffects, TheHoleFollowsItsTargetAndClosesWithoutOne) {
    UI::Image& shade = AddImage(Everything, Red);
    shade.SetMaterial(MaterialOf("UI/HollowOut").Get());
    auto& hollow = shade.Owner().AddComponent<UIHollowOut>();
    hollow.m_Canvas = canvas->GetRect();
    hollow.m_Target = Add({10, 40, 20, 8});
    EXPECT_EQ(DrawnArea(Black), (Rectangle{10, 40, 20, 8}));

    hollow.m_Target->Translate({5, -30, 0});
    EXPECT_EQ(DrawnArea(Black), (Rectangle{15, 10, 20, 8}));

    // With its target gone the effect must close the hole, so no black is left and the area is
    // empty.
    Object::DestroyImmediate(&hollow.m_Target->Owner());
    EXPECT_EQ(DrawnArea(Black), Rectangle());
}

TEST_F(MaskEffects, ARegularPolygonIsFilledOrARingAndFollowsItsFactorsAndSize) {
    auto& polygon = Add<UIPolygonRegular>(Everything);
    polygon.SetSides(4);
    Frames();
    // Four sides make a diamond with its corners at the middles of the edges, half of the square:
    // 2048 pixels, give or take the slanted edges.
    EXPECT_NEAR(CountPixels(White), 64 * 64 / 2, 70);
    EXPECT_EQ(polygon.Mesh().vertices.size(), 5u * 4);

    polygon.SetVerticesDistances({0.5f, 1, 1, 1, 9});  // The first corner points left, and the last repeats it.
    // Half of the radius of 32 puts the left corner at 32 - 16 = 16; if the last entry's 9
    // counted, the shape would run off the screen.
    EXPECT_NEAR(DrawnArea(White).x, 16, 1);

    polygon.fill = false;
    polygon.SetSides(6);
    Frames();
    // On the middle row the ring begins at its left corner, x = 0, so 2 lies in its band and 7
    // already in the hole.
    EXPECT_THAT(Pixel(32, 32), IsColor(Black));
    EXPECT_THAT(Pixel(2, 32), IsColor(White));
    EXPECT_THAT(Pixel(7, 32), IsColor(Black));

    // The layout resizes it after its update, and it catches up.
    polygon.GetRect().SetSizeDelta({32, 64});
    UI::CanvasUpdates::ForceUpdate();
    EXPECT_NEAR(DrawnArea(White).width, 32, 2);

    polygon.SetSides(-5);
    EXPECT_EQ(polygon.Sides(), 1);
}

TEST_F(MaskEffects, APolygonImageIsHitOnlyInsideItsCollider) {
    SeeThroughCamera();
    auto& collider = Add<PolygonCollider2D>(Everything);
    // Points count from the centre, so this is the lower left half of the screen: (10, 10) has x +
    // y = 20, under 64, and (50, 50) has 100.
    collider.points = {{-32, -32}, {32, -32}, {-32, 32}};
    auto& image = collider.Owner().AddComponent<QvUIPolygonImage>();
    EXPECT_TRUE(image.Raycast({10, 10}, camera.Get()));
    EXPECT_FALSE(image.Raycast({50, 50}, camera.Get()));
    EXPECT_THROW(image.IsRaycastLocationValid({10, 10}, nullptr), Error);
}

TEST_F(MaskEffects, AProxyClipsGraphicsThatTheMaskDoesNotReach) {
    auto& mask = Add<UI::RectMask>({8, 8, 16, 16});
    UI::Rect& holder = Add(Everything, &mask);
    // A canvas with its own sorting escapes the mask, which leaves the clipping to the proxy.
    AddImage(Everything, Green, &holder).Owner().AddComponent<UI::Canvas>().overrideSorting = true;
    UI::Image& gone = AddImage(Everything, Red, &holder);
    auto& proxy = holder.Owner().AddComponent<UIClipProxy>();
    Object::DestroyImmediate(&gone.Owner());
    std::vector<Rectangle> announced;
    proxy.onSetClipRect.Add([&](Rectangle rect, bool) { announced.push_back(rect); });

    EXPECT_EQ(DrawnArea(Green), (Rectangle{8, 8, 16, 16}));
    // The announced rectangle counts from the canvas's centre: 8 - 32 = -24.
    EXPECT_THAT(announced, ElementsAre(Rectangle{-24, -24, 16, 16}));

    // The image now starts at x = 30, past the mask's end at 24; without the mask it shows up to
    // the screen's edge, 64 - 30 = 34 wide.
    holder.Translate({30, 0, 0});
    EXPECT_EQ(DrawnArea(Green), Rectangle());
    mask.SetEnabled(false);
    EXPECT_EQ(DrawnArea(Green), (Rectangle{30, 0, 34, 64}));
}

TEST_F(MaskEffects, ProxiesThatListEachOtherPassACallOnOnce) {
    SceneObject& pair = Load(R"({ "children": [
        { "name": "A", "components": [ { "type": "UIClipProxy", "_manualMaskables": [ { "ref": "B" } ] } ] },
        { "name": "B", "components": [ { "type": "UIClipProxy", "_manualMaskables": [ { "ref": "A" } ] } ] } ] })");
    const std::vector<UIClipProxy*> proxies = pair.GetComponents<UIClipProxy>(Among::Children);
    std::string heard;
    for (UIClipProxy* proxy : proxies)
        proxy->onCull.Add([&, proxy](Rectangle, bool) { heard += proxy->Owner().Name(); });
    proxies.front()->Cull(Everything, true);
    // A passes the call to B before it speaks itself, and B's call back to A goes no further;
    // otherwise the two would call each other without end.
    EXPECT_EQ(heard, "BA");
}

TEST_F(MaskEffects, ParticlesAreClippedToTheScrollViewsThatTheyLieIn) {
    const auto addView = [&](Rectangle area, RectType rectType, const Component* parent) -> UI::Rect& {
        auto& view = Add<UI::ScrollView>(area, parent);
        view.Owner().AddComponent<UIParticleMaskRect>().rectType = rectType;
        return view.GetRect();
    };
    SeeThroughCamera();
    UI::Rect& column = addView({0, 20, 64, 10}, RectType::Vertical, nullptr);
    // Next leaves this view's own 4 by 4 area out and goes on to the column around it.
    UI::Rect& skipped = addView({0, 0, 4, 4}, RectType::Next, &column);
    UI::Rect& row = addView({10, 0, 30, 64}, RectType::Horizontal, &skipped);
    auto& particles = Add<ParticleSystem>(Everything, &row);
    particles.SetSharedMaterial(MaterialOf("Particles/Clipped").Get());
    particles.startSize = 200;
    particles.startSpeed = particles.rateOverTime = 0;
    particles.Emit(1);
    EXPECT_EQ(DrawnArea(White), Everything);

    UIParticleMask::AddParticleMask(&canvas->Owner());
    // x comes from the row, 10 to 40, and y from the column, 20 to 30.
    EXPECT_EQ(DrawnArea(White), (Rectangle{10, 20, 30, 10}));

    row.Translate({5, 0, 0});
    Frames(8);
    EXPECT_EQ(DrawnArea(White), (Rectangle{15, 20, 30, 10}));

    // Moved into a recycling list, it forgets the old views: no later tick brings them back.
    particles.GetTransform().SetParent(&Add<QvUIScrollRect>({40, 40, 8, 8}).GetRect());
    TakeErrors();  // The list has no item template.
    UIParticleMask::ChangeAllRect(&canvas->Owner());
    Frames(8);
    // The old column, y 20 to 30, does not meet the list's 40 to 48, so nothing would show if it
    // still counted.
    EXPECT_EQ(DrawnArea(White), (Rectangle{40, 40, 8, 8}));
}

TEST_F(MaskEffects, AnImageDissolvesFromItsTopLeftCorner) {
    UI::Image& image = AddImage(Everything, Blue);
    image.SetMaterial(MaterialOf("UI/DissolveFromPoint").Get());
    auto& dissolve = image.Owner().AddComponent<UIDissolveFromPoint>();
    Frames();
    EXPECT_EQ(CountPixels(Blue), 64 * 64);

    dissolve.SetThreshold(1.5f);
    Frames();
    EXPECT_EQ(image.GetMaterial()->GetFloat("_Threshold"), 1);
    EXPECT_EQ(CountPixels(Black), 64 * 64);

    QvUIMelt::Get(image.Owner()).OnSetLerpVlaue("_Threshold", 0, 1, 10 * Step);
    Frames(5);
    // Halfway, the dissolve has passed (8, 56), near the top left, but not (56, 8), near the
    // bottom right.
    EXPECT_THAT(Pixel(8, 56), IsColor(Black));
    EXPECT_THAT(Pixel(56, 8), IsColor(Blue));
}

TEST_F(MaskEffects, MeltAnimatesAPropertyAtItsSpeedAndSwitchesMaterials) {
    UI::Image& image = AddImage(Everything, White);
    const Ref<Material> material = MaterialOf("UI/DissolveFromPoint");
    material->SetTextureOffset("_tex", {0, 0.25f});
    image.SetMaterial(material.Get());
    QvUIMelt& melt = QvUIMelt::Get(image.Owner());
    const auto after = [&](int frames) { return Frames(frames), material->GetFloat("_A"); };

    melt.OnSetLerpVlaue("_A", 10, 20, 10 * Step);
    // Speed 0 stands still. Speed 2 covers two tenths of the way from 10 to 20 in a frame: 14
    // after two frames, and held at the end, 20, after seven.
    melt.OnSkipVlaue(0);
    EXPECT_EQ(after(3), 10);
    melt.OnSkipVlaue(2);
    EXPECT_NEAR(after(2), 14, 0.001);
    EXPECT_EQ(after(5), 20);

    melt.UpdateMove(99, 75);
    EXPECT_NEAR(after(3), 0.35, 0.001);

    melt.OnSkipVlaue(0);
    melt.OnSetLerpVlaue("_A", 1, 2, 0);
    // With no duration it lands on the end value at the next frame, even at speed 0.
    EXPECT_EQ(after(1), 2);

    // A null entry leaves the material as it is, and an index past the end throws.
    melt.materialArr = NewArray<Ref<Material>>({nullptr, MaterialOf("UI/HollowOut")});
    melt.CutIndexMaterial(0);
    EXPECT_EQ(image.GetMaterial(), material.Get());
    melt.CutIndexMaterial(1);
    EXPECT_EQ(image.GetMaterial(), melt.materialArr->back().Get());
    EXPECT_THROW(melt.CutIndexMaterial(2), Error);
}

}  // namespace
}  // namespace Testing
