/*
 * Checks clicks on linked text and the outline and overflow settings of a label, on a small screen
 * whose frames are drawn. Two labels share the screen, "Label" in the upper half and "Other" in
 * the lower. Most steps run in Lua, where SetUp leaves `object` and `label` as globals for the
 * tests.
 */
#include "tests/support/PointerTest.h"
#include "tests/support/ScreenTest.h"
#include "ui/text/QvUIText.h"

namespace Testing {
namespace {

using namespace Orvid;

class TextWidgets : public PointerTest {
protected:
    TextWidgets() {
        settings.drawsFrames = true;
        settings.screenWidth = 200;
        settings.screenHeight = 100;
    }

    void SetUp() override {
        PointerTest::SetUp();
        Show(R"({ "name": "Screen", "components": [ { "type": "Orvid.UI.Rect" } ],
          "children": [
            { "name": "Label", "components": [
                { "type": "Orvid.UI.Rect", "sizeDelta": [200, 50], "anchoredPosition": [0, 25] },
                { "type": "Morvane.QvUIText", "fontSize": 40, "text": "<link=a>一</link>二<link=\"b c\">三</link>" },
                { "type": "Morvane.QvUIHyper" }, { "type": "Morvane.QvUITextClick" } ] },
            { "name": "Other", "components": [
                { "type": "Orvid.UI.Rect", "sizeDelta": [200, 50], "anchoredPosition": [0, -25] },
                { "type": "Morvane.QvUIText", "fontSize": 40, "text": "Other" } ] } ] })");
        RunLua(R"(object = Orvid.SceneObject.Find("Label")  label = object:GetComponent(Morvane.QvUIText))");
    }
};

TEST_F(TextWidgets, AClickGoesToTheLinkUnderThePointerOrElseToThePlainText) {
    RunLua(R"(
        heard = {}
        hyper = object:GetComponent(Morvane.QvUIHyper)
        hyper:SetHyperCb(function(id) table.insert(heard, id) end)
        object:GetComponent(Morvane.QvUITextClick):SetCallBack(function() table.insert(heard, "plain") end)
    )");
    // At font size 40 the three characters cover x from 0 to 40, 80 and 120. The points therefore
    // hit link "a", the plain character, the other label, which must add nothing, and link "b c".
    for (const Vector2 point : {Vector2(20, 75), Vector2(60, 75), Vector2(20, 25), Vector2(100, 75)}) Click(point);
    // An event made from nothing still reports "b c", the link clicked last.
    RunLua(R"(
        hyper:OnPointerClick(Orvid.UI.PointerEventData())
        expect(table.concat(heard, ","), "a,plain,b c,b c")
    )");
}

TEST_F(TextWidgets, TheOutlineColourIsSharedAndAnEqualOverflowModeChangesNothing) {
    RunLua(R"(
        label.fontSharedMaterial:SetFloat("_OutlineWidth", 0.6)
        label:SetOutlineColor(Orvid.Color(1, 0, 0, 1))
        local info = label.textInfo
        label:SetOverflowMode(0)
        assert(label.textInfo == info)
        label:SetOverflowMode(3)
        assert(label.textInfo ~= info and label.overflowMode == Vexo.OverflowMode.Truncate)
        object:SetActive(false)
    )");
    // "Label" is hidden by now, so the red pixels come from "Other", whose outline was coloured
    // only through the shared material.
    Frames();
    EXPECT_GT(CountPixels(Red), 300);
    EXPECT_GT(CountPixels(White), 300);
}

}  // namespace
}  // namespace Testing
