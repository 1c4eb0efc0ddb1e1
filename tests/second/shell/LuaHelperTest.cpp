/*
 * Checks the static helpers that scripts reach through LuaHelper: string handling, the resolution
 * limit, sorting orders, component lookups and conversion of points. The string tests need no
 * engine, and most of the others run as Lua scripts in a bare engine without a host. The
 * resolution test works with GamePerformance, which applies in its frames the size that the
 * helper's shared settings ask for. The last test needs a host, because the network manager is
 * found on the host's object.
 */
#include "platform/device/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "second/shell/LuaHelper.h"
#include "tests/support/SecondTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using Zelkin::GamePerformance;
using Zelkin::LuaHelper;

TEST(LuaHelperStrings, CountSixteenBitUnitsAndCheckNames) {
    // The emoji takes two 16-bit units, so four visible characters make five units: a at 0, 日 at
    // 1, the emoji at 2 and 3, b at 4.
    const std::u16string text = u"a日😀b";
    EXPECT_EQ(LuaHelper::LengthOfString(text), 5);
    EXPECT_EQ(LuaHelper::IndexOfString(text, 1), u"日");
    // The arguments are a start and a length: three units from 2 on are the pair and b.
    EXPECT_EQ(LuaHelper::SubString(text, 2, 3), u"😀b");
    // Index 5 is one past the last unit. The next call starts inside the text but would need units
    // 4 and 5.
    EXPECT_THAT(ErrorOf([&] { LuaHelper::IndexOfString(text, 5); }), HasSubstr("outside"));
    EXPECT_THAT(ErrorOf([&] { LuaHelper::SubString(text, 4, 2); }), HasSubstr("do not lie"));
    // Latin letters, digits and Chinese characters pass. An empty name, a space, an underscore, an
    // accented letter and an emoji do not, nor does 〇, which lies outside the main block of
    // Chinese characters.
    const std::pair<const char*, bool> names[] = {{"Lumo42", true}, {"龙王", true}, {"", false},  {"a b", false},
                                                  {"a_b", false},   {"é", false},   {"😀", false}, {"〇", false}};
    for (const auto& [name, legal] : names) EXPECT_EQ(LuaHelper::IsNameLegal(name), legal) << name;
}

class LuaHelperTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RunLua("Helper = Varnu.FindType('Zelkin.LuaHelper')");
    }

    // The resolution after a GamePerformance wakes on a screen of that size, with a limit of that level.
    std::pair<int, int> Limited(int width, int height, int level) {
        settings.screenWidth = width;
        settings.screenHeight = height;
        // The screen size is given through the settings, so a new run is needed for it to count.
        Restart();
        // The order matters: the original size is noted on the fresh screen and the level chosen
        // before GamePerformance wakes, since it works out the limited size from both. The frame
        // afterwards applies it.
        LuaHelper::SetOriginScreenSize();
        LuaHelper::SetLimitLevel(level);
        SceneObject::Create("Performance").AddComponent<GamePerformance>();
        Frames();
        return {Screen::Width(), Screen::Height()};
    }
};

TEST_F(LuaHelperTest, TheResolutionLimitIsWorkedOutOnceInWholeNumbers) {
    using Size = std::pair<int, int>;
    // Level 1 limits the width to 1080, and the height follows: 2000 * 1080 / 1200 = 1800.
    EXPECT_EQ(Limited(1200, 2000, 1), Size(1080, 1800));
    EXPECT_EQ(Limited(1440, 2560, 1), Size(1080, 1920));
    // Level 0 limits the width to 640. 2000 * 640 / 1200 is 1066.67, and the fraction is dropped.
    EXPECT_EQ(Limited(1200, 2000, 0), Size(640, 1066));
    // A width equal to the limit is left alone, and the limit does not count as in force.
    EXPECT_EQ(Limited(1080, 1920, 1), Size(1080, 1920));
    EXPECT_FALSE(LuaHelper::GetIsLimitResolution());
    EXPECT_EQ(Limited(640, 1136, 5), Size(640, 1136));

    // A second level changes the limit but not the size already worked out; lifting it goes back to the start.
    EXPECT_EQ(Limited(1440, 2560, 1), Size(1080, 1920));
    LuaHelper::SetLimitLevel(0);
    EXPECT_EQ(LuaHelper::GetLimitWidth(), 640);
    Frames();
    // The limit now says 640, but the screen keeps the 1080 that was worked out when the component
    // woke.
    EXPECT_EQ(Screen::Width(), 1080);
    // Level 7 lifts the limit. The change is only marked at first; the next frame restores 1440 by
    // 2560 and clears the mark.
    RunLua("local H = Varnu.FindType('Zelkin.LuaHelper') H.SetLimitLevel(7) assert(H.GetResolutionDirty())");
    Frames();
    EXPECT_EQ(Screen::Width(), 1440);
    EXPECT_EQ(Screen::Height(), 2560);
    EXPECT_FALSE(LuaHelper::GetResolutionDirty());

    // A size that the screen refuses is one error, and the frames after it go on as before.
    RunLua(R"(
        local performance = Orvid.SceneObject.Find("Performance"):GetComponent(Varnu.FindType("Zelkin.GamePerformance"))
        performance.scaleW, performance.scaleH = 99999, 99999
        Varnu.FindType("Zelkin.LuaHelper").SetIsLimitResolution(true))");
    // Three frames and a single error show that the refused size is not tried again in the
    // following frames.
    Frames(3);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("99999 by 99999")));
    EXPECT_EQ(Screen::Width(), 1440);
}

TEST_F(LuaHelperTest, ReorderingTwiceMovesAViewWithoutDrift) {
    // View has no canvas of its own, and Hidden is inactive; the reordering has to deal with both.
    Load(R"({ "name": "Root", "components": [ { "type": "Orvid.UI.Canvas", "sortingOrder": 7 } ],
      "children": [ { "name": "View", "children": [
        { "name": "Panel", "components": [ { "type": "Orvid.UI.Canvas", "sortingOrder": 3 } ] },
        { "name": "Hidden", "active": false,
          "components": [ { "type": "Orvid.SpriteRenderer", "sortingOrder": 5 } ] } ] } ] })");
    // View is given a canvas that starts from the 7 of the root, so an order of 100 makes it 107,
    // and its children go from 3 and 5 to 103 and 105. The second call gives 203, not 303, because
    // the orders are worked out from the original values and do not add up. In the last call the
    // span between the two arguments is wider than an int, and the results stop at the largest int
    // instead of wrapping round.
    RunLua(R"(
        local view = Orvid.SceneObject.Find("Root/View").transform
        local function orders()
            local panel = view:Find("Panel"):GetComponent(Orvid.UI.Canvas)
            return string.format("%d %d %d", view:GetComponent(Orvid.UI.Canvas).sortingOrder, panel.sortingOrder,
                                 view:Find("Hidden"):GetComponent(Orvid.SpriteRenderer).sortingOrder)
        end
        Helper.Reorder(view, 0, 100, true)
        expect(orders(), "107 103 105")
        Helper.Reorder(view, 0, 200, true)
        expect(orders(), "207 203 205")
        assert(view:GetComponent(Orvid.UI.Canvas).overrideSorting)
        assert(Helper.IsCanvasTop(view, 300))
        assert(not Helper.IsCanvasTop(view, 299))
        raises("has no canvas", Helper.IsCanvasTop, view:Find("Hidden"), 1)
        -- Orders stop at the ends of an int.
        Helper.Reorder(view, -2147483648, 2147483647, true)
        expect(orders(), "2147483647 2147483647 2147483647")
    )");
}

TEST_F(LuaHelperTest, ParticlesTextsAndFunctionsAreReachedThroughTheObject) {
    // Missing things are treated in two ways. A nil object, or a transform without a text, is
    // passed over, while a missing particle system or sprite renderer raises. An unknown type name
    // gives nil, and so does the network manager when there is no host. The byte string begins
    // with a zero byte and still arrives with all three bytes.
    RunLua(R"(
        local sparks = Orvid.SceneObject("Sparks")
        local particles = sparks:AddComponent(Orvid.ParticleSystem)
        local space = Orvid.SceneObject("Space").transform
        Helper.SetParticleSimulationSpace(sparks, space)
        expect(particles.simulationSpace, Orvid.SimulationSpace.Custom)
        Helper.EnableParticleEmission(sparks, false)
        assert(not particles.emissionEnabled)
        raises("has no particle system", Helper.SetParticleSimulationSpace, Orvid.SceneObject.Find("Space"), space)
        Helper.EnableParticleEmission(nil, true)

        local label = Orvid.SceneObject("Label")
        assert(not Helper.CheckHasText(label))
        label:AddComponent(Vexo.Text)
        Helper.SetTextByTransform(label.transform, "hello")
        expect(label:GetComponent(Vexo.Text).text, "hello")
        Helper.SetTextByTransform(space, "ignored")
        raises("has no sprite renderer", Helper.SetImageNoCycle, label, "ui/a.png")

        local got = {}
        Helper.OnCallLuaFunc("\0\1\2", function(bytes) got[#got + 1] = #bytes end)
        Helper.OnJsonCallFunc('{"名":1}', function(text) got[#got + 1] = text end)
        Helper.OnJsonCallFunc("{}", nil)
        expect(table.concat(got, " "), '3 {"名":1}')
        expect(tostring(Helper.GetType("Zelkin.LuaBehaviour")), tostring(Varnu.FindType("Zelkin.LuaBehaviour")))
        assert(Helper.GetType("Nowhere.Nothing") == nil)
        assert(Helper.GetNetManager() == nil)
    )");
    // Each after the local time and a tab.
    using testing::EndsWith;
    // The length counts 16-bit units: the JSON text has seven of them, although it takes nine
    // bytes in UTF-8. The third line shows that a call with a nil function is logged as well.
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre(EndsWith("\tOnCallLuaFunc length:>>3"),
                                                        EndsWith("\tOnJsonCallback data:>>{\"名\":1} lenght:>>7"),
                                                        EndsWith("\tOnJsonCallback data:>>{} lenght:>>2")));
}

TEST_F(LuaHelperTest, PointsAreConvertedIntoTheSpacesOfObjects) {
    // Barrel sits at the origin of Gun, which stands at x = 10, so the world point 13, 4 becomes
    // 3, 4 in the line's own space. The overlap test ignores z, and misses Other because that
    // object is not on the UI layer. The panel is 100 to the right of the centre, so a screen
    // point 130, 40 from the centre is 30, 40 inside it. With no camera of the given name, the
    // position comes back unchanged.
    RunLua(R"(
        local node = Orvid.SceneObject("Gun")
        node.transform.position = Orvid.Vector3(10, 0, 0)
        local barrel = Orvid.SceneObject("Barrel")
        barrel.transform:SetParent(node.transform, false)
        local line = barrel:AddComponent(Orvid.LineRenderer)
        Helper.SetLocalTargetForLineRenderers(node.transform, Orvid.Vector3(13, 4, 0))
        expect(line.positionCount, 2)
        expect(line:GetPosition(1), Orvid.Vector3(3, 4, 0))
        Helper.SetLocalTargetForLineRenderers(nil, Orvid.Vector3())

        local target = Orvid.SceneObject("Target")
        target.layer = Orvid.Layers.NameToLayer("UI")
        target:AddComponent(Orvid.BoxCollider2D)
        local other = Orvid.SceneObject("Other")
        other.transform.position = Orvid.Vector3(5, 5, 0)
        other:AddComponent(Orvid.BoxCollider2D)
        assert(Helper.OverlapPoint2DUI(Orvid.Vector3(0.2, 0.2, 9)) == target:GetComponent(Orvid.BoxCollider2D))
        assert(Helper.OverlapPoint2DUI(Orvid.Vector3(5, 5, 0)) == nil)

        local canvas = Orvid.SceneObject("Canvas"):AddComponent(Orvid.UI.Canvas)
        local panel = Orvid.SceneObject("Panel")
        panel.transform:SetParent(canvas.transform, false)
        local rect = panel:AddComponent(Orvid.UI.Rect)
        rect.anchoredPosition = Orvid.Vector2(100, 0)
        local centre = Orvid.Vector2(Orvid.Screen.width / 2, Orvid.Screen.height / 2)
        expect(Helper.screenPoint2LocalPoint(centre + Orvid.Vector2(130, 40), nil, rect), Orvid.Vector3(30, 40, 0))
        expect(Helper.screenPoint2WorldPoint(centre + Orvid.Vector2(130, 40), nil, rect),
               rect.position + Orvid.Vector3(30, 40, 0))
        expect(Helper.ConvertScreenPosWithCamera(rect, "Nobody", Orvid.Vector3(1, 2, 3)), Orvid.Vector3(1, 2, 3))
    )");
}

using HelperInHost = SecondTest;

TEST_F(HelperInHost, FindsTheNetworkManagerBesideTheHost) {
    WakeHost();
    // The same call gave nil in the bare engine above; here it finds the component on the host's
    // own object.
    RunLua(R"(
        local manager = Varnu.FindType("Zelkin.LuaHelper").GetNetManager()
        assert(manager ~= nil and manager.sceneObject.name == "GameManager"))");
}

}  // namespace
}  // namespace Testing
