/*
 * Runs the input field with an on-screen keyboard, where text and selection travel both ways
 * between the two. The tests type on the keyboard, close it or move its selection, let frames pass
 * so that the field takes this over, and check the field, its events and what it writes back.
 */
#include "tests/ui/text/InputFieldFixture.h"

namespace Testing {
namespace {

using namespace Orvid;

class InputFieldPhone : public InputFieldFixture {
protected:
    // Set before SetUp runs, so the fixture starts on this platform.
    InputFieldPhone() { settings.platform = RuntimePlatform::Android; }

    static OnScreenKeyboard& Keyboard() { return Require(OnScreenKeyboard::Current()); }
    void SetKeyboardText(std::u16string text) {
        Keyboard().SetText(std::move(text));
        Frames();
    }
};

TEST_F(InputFieldPhone, ATapOpensAKeyboardThatFitsTheContent) {
    Build(R"("m_ContentType": "Pin", "m_Text": "12", "m_CharacterLimit": 4)");
    Click(Corner);
    const OnScreenKeyboard::Options& options = Keyboard().GetOptions();
    EXPECT_EQ(std::tuple(options.type, options.isSecure, options.isMultiLine, options.characterLimit),
              std::tuple(KeyboardType::NumberPad, true, false, 4));
    Type("3x4");
    EXPECT_EQ(TextAndSelection(), "34|");
    EXPECT_EQ(Keyboard().Text(), u"34");

    // Hiding the keyboard while it is open closes it and takes the focus from the field as well.
    field->SetShouldHideSoftKeyboard(true);
    Frames();
    EXPECT_FALSE(OnScreenKeyboard::Current());
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(InputFieldPhone, TheKeyboardsTextIsValidatedAndCut) {
    // The keyboard hands over its text as a whole, so there is one change and not one for each
    // character. In the last row the line break submits, and what follows it is dropped.
    const std::tuple<const char*, std::u16string, std::string, std::string> cases[] = {
        {R"("m_ContentType": "IntegerNumber")", u"1-2", "12", "changed:12"},
        {R"("m_CharacterLimit": 3)", u"ab😀", "ab", "changed:ab"},
        {R"("m_LineType": "MultiLineNewline")", u"a\rb", "a\nb", "changed:a\nb"},
        {R"("m_LineType": "MultiLineSubmit")", u"ab\ncd", "ab", "submit:ab end:ab deselect:ab"},
    };
    for (const auto& [storedFields, typed, text, heard] : cases) {
        BuildFocused(storedFields);
        // Held by a reference, because the last row ends the editing and Current may then no
        // longer give this keyboard.
        const Ref<OnScreenKeyboard> keyboard = Keyboard();
        SetKeyboardText(typed);
        // The corrected text also has to go back to the keyboard, or the two would differ.
        EXPECT_THAT((std::vector{Text(), LabelText(), ToUtf8(keyboard->Text())}), testing::Each(text));
        EXPECT_EQ(TakeEvents(), heard);
    }
}

TEST_F(InputFieldPhone, EachWayOfClosingTheKeyboardHasItsEvents) {
    // Done submits, Canceled brings the old text back after its status, and LostFocus keeps the
    // new text without submitting it.
    const std::pair<KeyboardStatus, std::string> cases[] = {
        {KeyboardStatus::Done, "changed:new submit:new status:1 end:new deselect:new"},
        {KeyboardStatus::Canceled, "changed:new status:2 changed:old end:old deselect:old"},
        {KeyboardStatus::LostFocus, "changed:new status:3 end:new deselect:new"},
    };
    for (const auto& [status, heard] : cases) {
        BuildFocused(R"("m_Text": "old")");
        Keyboard().SetText(u"new");
        // No frame passes between the new text and the closing, so the field must still fetch the
        // last text from a keyboard that is already closed.
        Keyboard().Close(status);
        Frames(3);
        EXPECT_EQ(TakeEvents(), heard);
        EXPECT_FALSE(field->IsFocused());
    }
}

TEST_F(InputFieldPhone, WithoutItsOwnTextLineTheKeyboardSharesTheSelection) {
    BuildFocused(R"("m_HideMobileInput": true, "m_Text": "abcd")");
    EXPECT_TRUE(OnScreenKeyboard::hideInput);
    // A start and a length: {1, 2} selects "bc", with the anchor at 1 and the focus at 3.
    Keyboard().SetSelection({1, 2});
    Frames();
    EXPECT_EQ(TextAndSelection(), "a^bc|d");
    Click(PointAt(3));
    Type("x");
    EXPECT_EQ(TextAndSelection(), "abcx|d");

    // Also after a drag that never ended.
    field->OnBeginDrag(*New<UI::PointerEventData>());
    RunLua("field.enabled = false  field.enabled = true  field:ActivateInputField()");
    Frames();
    Keyboard().SetSelection({1, 1});
    Frames();
    EXPECT_EQ(TextAndSelection(), "a^b|cxd");
}

TEST_F(InputFieldPhone, AStoreAppAlwaysHidesTheTextLineAndReadsKeyEvents) {
    settings.platform = static_cast<RuntimePlatform>(19);
    // SetUp has already run with the platform from the constructor, so it runs again for the new
    // one.
    SetUp();
    BuildFocused();
    RunLua("field.shouldHideMobileInput = false  assert(field.shouldHideMobileInput and not "
           "field.shouldHideSoftKeyboard)");
    Type("a");
    EXPECT_EQ(Text(), "a");
}

}  // namespace
}  // namespace Testing
