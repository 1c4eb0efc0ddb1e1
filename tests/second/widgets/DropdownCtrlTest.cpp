/*
 * Checks a control that feeds options to a drop-down and lets Lua dress its rows. The fixture logs
 * both callbacks in `calls`, and the tests click the drop-down on the screen and compare the log,
 * the arrow and the drop-down's state. Changes made through the control take effect in a later
 * frame, so a test runs frames before it looks.
 */
#include "platform/text/Text.h"
#include "second/widgets/DropdownCtrl.h"
#include "tests/support/DropdownFixture.h"
#include "tests/support/SecondTest.h"

namespace Testing {
namespace {

using namespace Orvid;

constexpr Vector2 Middle{320, 568};

class DropdownCtrlTest : public SecondTest {
protected:
    void SetUp() override {
        SecondTest::SetUp();
        WakeHost();
        choice = &Load(ChoiceOfArms, &ShowCanvas());
        ctrl = &choice->AddComponent<Zelkin::DropdownCtrl>();
        Lua().Globals().Set("ctrl", ctrl.Get());
        RunLua<void>(R"lua(
            calls = {}
            ctrl.onValueChanged = function(i) calls[#calls + 1] = "picked " .. i end
            ctrl.onRefreshOption = function(row, i) calls[#calls + 1] = row.name .. "@" .. i end)lua");
        Frames();
    }

    std::string TakeCalls() { return RunLua<std::string>("local s = table.concat(calls, '; '); calls = {}; return s"); }

    Vector3 ArrowScale() const { return choice->GetTransform().Find("Arrow")->LocalScale(); }

    SceneObject* choice = nullptr;
    Handle<Zelkin::DropdownCtrl> ctrl;
};

TEST_F(DropdownCtrlTest, QueuedOptionsAndChoiceReachTheDropdownAndItsRowsAreDressedFromOne) {
    // The options and the index are held until the next frame, so the log is still empty right
    // after these calls.
    RunLua<void>(R"lua(ctrl:AddOption("Fire"); ctrl:AddOption("Ice"); ctrl:SetIndex(1))lua");
    EXPECT_EQ(TakeCalls(), "");
    Frames();
    const auto& dropdown = *choice->GetComponent<UI::Dropdown>();
    ASSERT_EQ(dropdown.Options().size(), 2u);
    EXPECT_EQ(dropdown.Options()[1].text, "Ice");
    EXPECT_EQ(TakeCalls(), "picked 1");

    Click(Middle);
    // Rows are named from 0 but handed to the callback from 1, while a pick is reported from 0.
    EXPECT_EQ(TakeCalls(), "Item 0: Fire@1; Item 1: Ice@2");
    EXPECT_EQ(ArrowScale(), Vector3(1, -1, 1));
    EXPECT_TRUE(ctrl->visible);

    // The first row, 20 below the drop-down's middle and 20 into the list.
    Click(Middle - Vector2(0, 40));
    EXPECT_EQ(TakeCalls(), "picked 0");
    Frames();
    EXPECT_EQ(ArrowScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(ctrl->visible);

    // New options start from the first without a pick being reported.
    RunLua<void>(R"lua(ctrl:SetIndex(1))lua");
    Frames();
    EXPECT_EQ(TakeCalls(), "picked 1");
    // The new option replaces the old two. The value goes from 1 back to 0, and the log stays
    // empty.
    RunLua<void>(R"lua(ctrl:AddOption("Wind"))lua");
    Frames();
    EXPECT_EQ(TakeCalls(), "");
    EXPECT_EQ(dropdown.Value(), 0);
    EXPECT_EQ(dropdown.Options().size(), 1u);
}

TEST_F(DropdownCtrlTest, ADresserMayDestroyRowsOrTheControlItself) {
    // The first row's turn destroys the second, which must then be passed over while the third is
    // still dressed.
    RunLua<void>(R"lua(
        ctrl.onRefreshOption = function(row, i)
            calls[#calls + 1] = row.name
            if i == 1 then Orvid.Object.DestroyImmediate(row.parent:Find("Item 1: Shield").sceneObject) end
        end)lua");
    Click(Middle);
    EXPECT_EQ(TakeCalls(), "Item 0: Sword; Item 2: Bow");
    Click(Middle);
    EXPECT_EQ(TakeCalls(), "");
    // The control goes away during its own callback, with two rows still to dress.
    RunLua<void>(R"lua(ctrl.onRefreshOption = function(row, i) Orvid.Object.DestroyImmediate(ctrl) end)lua");
    Click(Middle);
    Frames();
    EXPECT_FALSE(ctrl);
}

}  // namespace
}  // namespace Testing
