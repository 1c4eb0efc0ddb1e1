/*
 * Drives a text input field with pointer, wheel and typed keys, and compares its text, selection,
 * label shift and events with the expected ones. A test builds a field from a fragment of JSON
 * settings, acts on it through the fixture's calls and reads its state back. In the strings of
 * TextAndSelection, `|` is the end of the selection that moves and `^` the end that stays. Events
 * pile up until TakeEvents takes them, so the place of that call decides what it covers. The pixel
 * tests at the end have frames drawn and look for colours.
 */
#include "platform/scene/Time.h"
#include "platform/ui/events/EventSystem.h"
#include "tests/support/ScreenTest.h"
#include "tests/ui/text/InputFieldFixture.h"

namespace Testing {
namespace {

using namespace Orvid;

class InputFieldPointer : public InputFieldFixture {
protected:
    UI::Scrollbar& Bar() const { return Require(screen->GetComponent<UI::Scrollbar>(Among::Children)); }
    // The part of the text that does not fit into a viewport 50 high, which is also the label's
    // shift when it is scrolled to the end.
    float HiddenHeight() const { return label->PreferredHeight() - 50; }

    const std::string fiveLines = R"("m_LineType": "MultiLineNewline", "m_Text": "1\n2\n3\n4\n5")";
    // Starts with a comma because it is appended to other settings.
    const std::string withBar = R"(, "m_VerticalScrollbar": { "ref": "Bar" })";
};

TEST_F(InputFieldPointer, ClicksFocusPlaceTheCaretAndSelectWords) {
    Build(R"("m_Text": "one two")");
    // The second that passes first keeps this click from pairing with the one before it. The plain
    // Click calls below leave it out to make a double click.
    const auto clickLater = [&](int character) {
        Time::Advance(1);
        Click(PointAt(character));
        return TextAndSelection();
    };
    EXPECT_EQ(clickLater(1), "|one two^");
    EXPECT_EQ(clickLater(5), "one t|wo");
    Click(PointAt(5));
    EXPECT_EQ(TextAndSelection(), "one ^two|");
    clickLater(3);
    Click(PointAt(3));
    // A double click on the space selects just the space, from 3 to 4.
    EXPECT_EQ(TextAndSelection(), "one^ |two");
    // With Shift held the end at 3 stays, and the other goes to the clicked character 1.
    InputFeed::Key(KeyCode::RightShift, true);
    EXPECT_EQ(clickLater(1), "o|ne^ two");
    InputFeed::Key(KeyCode::RightShift, false);
    Click({5, 5});
    EXPECT_EQ(TakeEvents(), "select:one two end:one two deselect:one two");

    Build(R"("m_Text": "one two", "m_OnFocusSelectAll": false)");
    // The click that gives focus puts the caret at the end here, not at character 1.
    EXPECT_EQ(clickLater(1), "one two|");
}

TEST_F(InputFieldPointer, DraggingBeyondTheViewportSelectsOnUntilThePointerReturns) {
    BuildFocused(R"("m_Text": "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十")");
    Press(PointAt(2));
    MoveTo(Corner + Vector2(205, 40));
    const int focus = field->SelectionStringFocusPosition();
    // The pointer rests outside, so the passing frames alone must carry the selection on, by about
    // 6 characters in 20 frames.
    Frames(20);
    EXPECT_NEAR(field->SelectionStringFocusPosition() - focus, 6, 1);
    EXPECT_EQ(field->SelectionStringAnchorPosition(), 2);
    EXPECT_LT(LabelShift().x, -100);

    MoveTo(Corner + Vector2(100, 40));
    const std::string held = TextAndSelection();
    Frames(10);
    EXPECT_EQ(TextAndSelection(), held);
}

TEST_F(InputFieldPointer, TheLabelFollowsTheCaretAndSlidesBackAfterRemovals) {
    BuildFocused();
    Type("一二三四五六七八九十一二");
    // One character less changes the shift from -41 to -21, so a character is 20 wide. Twelve take
    // 240, which is 41 more than fits; the eight left at the end take 160 and need no shift.
    EXPECT_NEAR(LabelShift().x, -41, 0.01);
    Type("{Backspace}");
    EXPECT_NEAR(LabelShift().x, -21, 0.01);
    Type("{Backspace}{Backspace}{Backspace}");
    EXPECT_NEAR(LabelShift().x, 0, 0.01);

    BuildFocused(fiveLines);
    Type("{Ctrl+End}");
    EXPECT_NEAR(LabelShift().y, HiddenHeight(), 0.01);
    Type("{PageUp}");
    EXPECT_EQ(TextAndSelection(), "1\n2|\n3\n4\n5");
    EXPECT_NEAR(LabelShift().y, 0, 0.01);
}

TEST_F(InputFieldPointer, WheelAndScrollBarMoveTheTextAndEachOther) {
    Build(fiveLines + withBar);
    EXPECT_NEAR(Bar().Size(), 50 / label->PreferredHeight(), 0.001);
    Wheel(Corner, {0, -2});
    EXPECT_NEAR(Bar().GetValue(), 0.4, 0.001);
    EXPECT_NEAR(LabelShift().y, 0.4 * HiddenHeight(), 0.01);
    Bar().SetValue(1);
    EXPECT_NEAR(LabelShift().y, HiddenHeight(), 0.01);

    // The text is exactly as high as the viewport.
    UI::Rect& viewport = *label->GetRect().ParentRect();
    label->SetMargins({.bottom = 256 - label->PreferredHeight()});
    viewport.SetSizeWithCurrentAnchors(UI::VerticalAxis, label->PreferredHeight());
    // Exact equality matters: the case below is a hidden height of zero, where the bar still moves
    // by 0.2 but the label must not move at all.
    ASSERT_EQ(viewport.Size().y, label->PreferredHeight());
    Wheel(Corner, {0, -1});
    EXPECT_NEAR(Bar().GetValue(), 0.2, 0.001);
    EXPECT_EQ(LabelShift().y, 0);
}

TEST_F(InputFieldPointer, OnlyASingleLineFieldPassesTheWheelToItsScrollView) {
    for (const bool isSingleLine : {true, false}) {
        Build(isSingleLine ? "" : fiveLines);
        // The view is added above a field that is already running, so the field is disabled and
        // enabled again to start with the view in place.
        RunLua(R"(
            local screen = Orvid.SceneObject.Find("Screen")
            local view = screen:AddComponent(Orvid.UI.ScrollView)
            view.content, view.movementType = Orvid.SceneObject.Find("Bar").transform, 0
            field.enabled = false
            field.enabled = true
        )");
        Wheel(Corner, {0, -1});
        EXPECT_EQ(Bar().GetRect().AnchoredPosition().y > 0, isSingleLine);
    }
}

TEST_F(InputFieldPointer, AKeptSelectionEndsWithADoublePressOrWhenAnotherFieldIsSelected) {
    const std::string kept = R"("m_Text": "a", "m_ResetOnDeActivation": false)" + withBar;
    BuildFocused(kept);
    RunLua("field.onEndTextSelection:AddListener(function(...) ended = table.concat({ ... }, ',') end)");
    Type("{Return}");
    Click({5, 5});
    EXPECT_EQ(TakeEvents(), "submit:a deselect:a");
    Click({5, 5});
    EXPECT_EQ(TakeEvents(), "end:a");
    RunLua("expect(ended, 'a,1,0')");

    BuildFocused(kept + R"(, "m_LineType": "MultiLineSubmit")");
    const Ref<Field> other = Object::Instantiate(*field, &screen->GetTransform());
    // There would be two if the copy kept a caret copied from the original and also made its own.
    EXPECT_EQ(other->GetComponents<Morvane::CaretGraphic>(Among::Children).size(), 1u);
    EXPECT_TRUE(label->WordWrapping());
    // Selecting something that is no input field leaves the kept selection alone; activating the
    // other field ends it.
    UI::EventSystem::Current()->SetSelected(&Bar().Owner());
    Frames(2);
    EXPECT_EQ(TakeEvents(), "deselect:a");
    other->ActivateInputField();
    Frames(2);
    EXPECT_EQ(TakeEvents(), "end:a");
}

TEST_F(InputFieldPointer, PreferredSizeIsTheLabelsWithTheViewportsInset) {
    Build(R"("m_Text": "一二")");
    RunLua("Orvid.SceneObject.Find('Field'):AddComponent(Orvid.UI.ContentSizeFitter).horizontalFit = 2  field.enabled "
           "= false  field.enabled = true");
    Frames();
    field->SetText(u"一二三");
    Frames();
    // Three characters of 20 make 60, and the viewport's inset adds the other 20.
    EXPECT_NEAR(field->GetRect().Size().x, 80, 0.01);
}

class InputFieldPixels : public InputFieldFixture {
protected:
    InputFieldPixels() { settings.drawsFrames = true; }
    void TearDown() override {
        SaveScreenshotIfAsked();
        InputFieldFixture::TearDown();
    }

    static constexpr auto Colors = R"("m_LineType": "MultiLineNewline", "m_CustomCaretColor": true, "m_CaretWidth": 2,
                                      "m_CaretColor": [1, 0, 0, 1], "m_SelectionColor": [0, 1, 0, 1])";
};

TEST_F(InputFieldPixels, TheCaretBlinksWithoutTouchingTheLabel) {
    Build(Colors);
    EXPECT_TRUE(placeholder->IsEnabled());
    EXPECT_EQ(CountPixels(Red), 0);
    Click(Corner);
    EXPECT_FALSE(placeholder->IsEnabled());

    // At the start of a wrapped line it stands on that line.
    Type("一二三四五六七八九十文本{Home}");
    EXPECT_THAT(Pixel(50, 65), IsColor(Red));
    const int meshes = UI::CanvasUpdates::Rebuilt().meshes;
    Time::Advance(0.6);
    Frames(5);
    EXPECT_EQ(CountPixels(Red), 0);
    // One more mesh is the caret's own. Rebuilding the label as well would add a second.
    EXPECT_EQ(UI::CanvasUpdates::Rebuilt().meshes, meshes + 1);
    field->SetCaretBlinkRate(0);
    Frames();
    EXPECT_THAT(Pixel(50, 65), IsColor(Red));
}

TEST_F(InputFieldPixels, TheHighlightLiesBehindTheSelectedCharactersOfEachLine) {
    BuildFocused(Colors);
    Type("一二三 Lumo{Return}一二三{Left}{Shift+Up}");
    // The text starts at x = 50, and both ends of the selection lie after two characters, at x =
    // 90. So the upper line is green from 90 on and the lower one up to 90, which the pixels at
    // 85, 95 and 55 tell apart.
    EXPECT_THAT((std::vector{Pixel(85, 99), Pixel(95, 99), Pixel(55, 54), Pixel(95, 54)}),
                ElementsAre(IsColor(White), IsColor(Green), IsColor(Green), IsColor(White)));
    EXPECT_EQ(CountPixels(Red), 0);
}

}  // namespace
}  // namespace Testing
