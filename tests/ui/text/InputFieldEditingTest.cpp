/*
 * Types into a focused input field and compares its text, selection and events with what is
 * expected. Most tests are tables of cases that Expect plays, each on a newly built field; the
 * others feed compositions, scripts, a custom validator or random edits. Events count as much as
 * the text, since listeners run in the midst of an edit and may change or destroy the field.
 */
#include <random>

#include "platform/device/Clipboard.h"
#include "tests/ui/text/InputFieldFixture.h"

namespace Testing {
namespace {

using namespace Orvid;

class InputFieldEditing : public InputFieldFixture {
protected:
    // `events` left out means that they are not checked, while an empty string demands that there
    // are none.
    struct Case {
        std::string storedFields, keys, result;
        std::optional<std::string> events;
    };

    void Expect(std::initializer_list<Case> cases) {
        for (const Case& expected : cases) {
            SCOPED_TRACE(expected.storedFields + " " + expected.keys);
            BuildFocused(expected.storedFields);
            Type(expected.keys);
            EXPECT_EQ(TextAndSelection(), expected.result);
            const std::string heard = TakeEvents();
            // Without expected events the heard ones are compared with themselves, which passes.
            EXPECT_EQ(heard, expected.events.value_or(heard));
        }
    }

    const std::string lines = R"("m_LineType": "MultiLineNewline")";
};

TEST_F(InputFieldEditing, ContentTypesFilterWhatIsTyped) {
    const auto of = [](std::string type) { return R"("m_ContentType": ")" + type + '"'; };
    // Each typed character is checked and reported on its own. A minus passes only at the start,
    // also when the whole text is selected and about to go; nothing passes before an existing
    // minus, so the 3 is dropped. Name drops the leading space and the second apostrophe, and sets
    // the case: "éB" becomes "Éb". A broken regular expression, or a custom validation without a
    // validator, lets nothing in. Focus selects all, with the anchor at the end, as the read-only
    // case shows.
    Expect({
        {of("Standard"), "a{Tab}中😀", "a中😀|", "changed:a changed:a中 changed:a中😀"},
        {of("IntegerNumber"), "1-a.2{Home}-{Home}3-", "|-12", "changed:1 changed:12 changed:-12"},
        {of("IntegerNumber"), "12{Ctrl+A}-3", "-3|"},
        {of("DecimalNumber"), "-1.5.,2", "-1.52|"},
        {of("Alphanumeric"), "a_Z é9", "aZ9|", "changed:a changed:aZ changed:aZ9"},
        {of("Name"), " éB  o'n'e-x1", "Éb O'ne-X|"},
        {of("EmailAddress"), "a+b..c@d@ (e.f", "a+b.c@de.f|"},
        {of("Pin"), "1-a2", "12|"},
        {R"("m_CharacterValidation": "Regex", "m_RegexValue": "[\\u4e00-\\u9fa5]|\\d")", "a中1!", "中1|"},
        {R"("m_CharacterValidation": "Regex", "m_RegexValue": "[")", "a[", "|", ""},
        {R"("m_CharacterValidation": "CustomValidator")", "a", "|", ""},
        {R"("m_ReadOnly": true, "m_Text": "ab")", "x{Backspace}{Delete}", "|ab^", ""},
    });
}

TEST_F(InputFieldEditing, KeysMoveSelectAndDelete) {
    const std::string markup = R"("m_Text": "a<b>b</b>c")";
    // Without rich text editing, Backspace passes over tags: from before the c it removes the b
    // and leaves both tags. With it, tags are plain text and only the '>' goes. A surrogate pair
    // goes as a whole. Right with a selection moves to its right end. Up into a shorter line stops
    // at that line's end, and Up in the first line goes to the start of the text.
    Expect({
        {"", "one two,three{Ctrl+Left}{Ctrl+Left}", "one |two,three"},
        {"", "one two,three{Home}{Ctrl+Right}{Ctrl+Shift+Right}", "one ^two,|three"},
        {"", "abcd{Left}{Shift+Left}{Shift+Left}{Right}", "abc|d"},
        {"", "abcd{Left}{Shift+Home}x", "x|d"},
        {"", "a😀b{Left}{Backspace}", "a|b"},
        {"", "a😀b{Up}{Right}{Delete}", "a|b"},
        {R"("m_Text": "ab")", "{Home}{Backspace}{End}{Delete}", "ab|", "changed:ab"},
        {R"("m_Text": "old", "m_OnFocusSelectAll": false)", "er", "older|"},
        {markup, "{End}{Left}{Backspace}", "a<b>|</b>c"},
        {markup, "x", "x|"},
        {markup + R"(, "m_isRichTextEditingAllowed": true)", "{End}{Left}{Backspace}", "a<b>b</b|c"},
        {R"("m_isRichTextEditingAllowed": true, "m_Text": "😀😀")", "{Home}{Backspace}{Right}{Delete}", "😀|",
         "changed:😀"},
        {lines, "一二三{Return}四{Return}五六七{Left}{Up}", "一二三\n四|\n五六七"},
        {lines, "一二三{Return}四五六{Ctrl+Home}{Right}{Shift+Down}", "一^二三\n四|五六"},
        {lines, "a{Shift+Return}b{Tab}{Home}", "a\v|b\t"},
        {lines, "ab{Return}cd{Left}{Up}{Up}", "|ab\ncd"},
    });
}

TEST_F(InputFieldEditing, EnterSubmitsAndEscapeRestores) {
    const std::string old = R"("m_Text": "old")";
    // Return ends the editing, so the y after it is lost. Escape reports the restored text as a
    // change of its own before the end, and the caret stays at 1, where typing the x had put it.
    Expect({
        {old, "x{Return}y", "x|", "changed:x submit:x end:x"},
        {old + R"(, "m_LineType": "MultiLineSubmit")", "x{KeypadEnter}", "x|", "changed:x submit:x end:x"},
        {old, "x{Escape}", "o|ld", "changed:x changed:old end:old"},
        {old + R"(, "m_RestoreOriginalTextOnEscape": false)", "x{Escape}", "x|", "changed:x end:x"},
    });
    // The last case has left its field without the focus, and Return must give it back.
    EXPECT_FALSE(field->IsFocused());
    Type("{Return}");
    EXPECT_TRUE(field->IsFocused());
}

TEST_F(InputFieldEditing, LimitsCutWholeCharactersAndReportEveryChange) {
    const std::string three = R"("m_CharacterLimit": 3)", twoLines = lines + R"(, "m_LineLimit": 2)";
    // The limit counts UTF-16 units: after "ab" one unit is left, so the emoji, which needs two,
    // is dropped whole and the c still fits. A selection makes room before the limit is checked.
    // Stored text that is too long stays, but takes no more. For the line limit, the c is first
    // reported and then cut, which makes two changes. A password is measured by its mask: 20 wide
    // characters fill two lines of ten, so w, v and u are lost.
    Expect({
        {three, "abcd{Shift+Left}x", "abx|", "changed:a changed:ab changed:abc changed:abx"},
        {three, "ab😀c", "abc|", "changed:a changed:ab changed:abc"},
        {three + R"(, "m_Text": "abcde")", "{End}{Shift+Left}x", "abcd|", "changed:abcd"},
        {twoLines + R"(, "m_Text": "a\nb\n")", "{Ctrl+End}c", "a\nb\n|", "changed:a\nb\nc changed:a\nb\n"},
        {twoLines + R"(, "m_InputType": "Password", "m_AsteriskChar": 19968)", "abcdefghijklmnopqrstuvw",
         "abcdefghijklmnopqrst|"},
    });
    EXPECT_EQ(LabelText(), ToUtf8(std::u16string(20, u'一')));
}

TEST_F(InputFieldEditing, ClipboardCarriesTheSelectionButNoPassword) {
    // The cut takes "b中", Ctrl+V puts it before the a, and Ctrl+Shift+V pastes nothing.
    Expect({{"", "ab中{Shift+Left}{Shift+Left}{Ctrl+X}{Home}{Ctrl+V}{Ctrl+Shift+V}", "b中|a"}});
    Clipboard::SetText("a\x01\nb");
    // The control character is dropped and the line break kept. The mask has one star for each
    // UTF-16 unit, so "a😀" gives three. Copying from a password leaves the clipboard empty,
    // although it held text just before.
    Expect({{"", "{Ctrl+V}", "a\nb|"}, {R"("m_ContentType": "Password")", "a😀😀{Backspace}{Ctrl+A}{Ctrl+C}", "|a😀^"}});
    EXPECT_EQ(LabelText(), "***");
    EXPECT_EQ(Clipboard::Text(), "");
}

TEST_F(InputFieldEditing, CompositionShowsUnderlinedAndEntersTheTextOnlyWhenCommitted) {
    BuildFocused(lines + R"(, "m_LineLimit": 1)");
    EXPECT_EQ(Input::GetCompositionMode(), CompositionMode::On);
    Type("axb{Left}{Shift+Left}");
    TakeEvents();
    InputFeed::Composition("zhong");
    Frames();
    // Starting a composition deletes the selected x, which is the only change reported; the
    // composed letters are not part of the text yet.
    EXPECT_EQ(TakeEvents(), "changed:ab");
    EXPECT_EQ(LabelText(), "a<u>zhong</u>b");
    // Rendered characters are a, the five of "zhong", then b at index 6. PointAt lies one pixel
    // inside its character, so that pixel is taken off.
    EXPECT_NEAR(Input::CompositionCursorPosition().x, PointAt(6).x - 1, 0.01);
    // While a composition is on, the caret stays at its end and an attempt to set it is ignored.
    RunLua("field.caretPosition = 0  expect(field.caretPosition, 6)  expect(field.text, 'ab')");

    // A part is committed while the rest goes on, beyond the line limit.
    InputFeed::Text("中");
    InputFeed::Composition("一二三四五六七八九十");
    Frames();
    EXPECT_EQ(Text(), "a中");
    InputFeed::Composition("");
    Frames();
    EXPECT_EQ(LabelText(), "a中");
    Type("!");
    EXPECT_EQ(Text(), "a中!");
    field->DeactivateInputField();
    EXPECT_EQ(Input::GetCompositionMode(), CompositionMode::Auto);
}

TEST_F(InputFieldEditing, APasswordsCompositionIsMaskedAndGoesWithTheFocus) {
    BuildFocused(R"("m_ContentType": "Password")");
    Type("a");
    InputFeed::Composition("bc");
    Frames();
    EXPECT_EQ(LabelText(), "***");
    // Losing the focus drops the composition instead of committing it.
    field->DeactivateInputField();
    EXPECT_EQ(LabelText(), "*");
}

TEST_F(InputFieldEditing, ScriptsConfigureValidateAndListen) {
    BuildFocused();
    // Settings pull each other along: a single line holds the line limit at 1, a content type of
    // integers brings back the single line, and a line type that does not go with it makes the
    // content type Custom. Text set by a script loses its NUL but is not cut to the limit of 2, so
    // "abc" is heard once, and the second assignment changes nothing. Replacing onValueChanged
    // also silences m_onInputChange.
    RunLua(R"(
        local Field = Morvane.QvVexo_InputField
        field.lineLimit = 5
        expect(field.lineLimit, 1)
        field.lineType = 2
        expect(field.contentType, Field.ContentType.Standard)
        assert(field.textComponent.wordWrapping)
        field.contentType = Field.ContentType.IntegerNumber
        assert(not field.multiLine and not field.textComponent.wordWrapping)
        expect(field.keyboardType:ToInt(), 4)
        field.lineType = 1
        expect(field.contentType, Field.ContentType.Custom)
        field.pointSize = 10
        expect(field.placeholder.fontSize, 10)
        field.shouldHideSoftKeyboard = false
        assert(field.shouldHideSoftKeyboard)

        heard = {}
        field.m_onInputChange = function(text) table.insert(heard, text) end
        field.characterLimit = 2
        field.text = "a\0bc"
        field.text = "abc"
        field:SetTextWithoutNotify(nil)
        expect(field.text, "")
        field.onValueChanged = Field.OnChangeEvent()
        field.onValueChanged:AddListener(function(text) table.insert(heard, "new " .. text) end)
        field.onValidateInput = function(text, index, unit) return unit == 120 and 0 or unit + index end
        field:ProcessEvent({ character = 97 })
    )");
    // 120 is x, which the callback refuses with 0. The index is added to other units: the a sent
    // to ProcessEvent at 0 stays an a, and this one at 1 becomes a b.
    Type("xa");
    RunLua("expect(table.concat(heard, ','), 'abc,new a,new ab')");
}

TEST_F(InputFieldEditing, ACustomValidatorEditsTheTextItself) {
    struct Doubling : Morvane::InputValidator {
        char16_t Validate(std::u16string& text, int& position, char16_t character) override {
            // Two copies go in and the position moves past both. The field must not insert the
            // returned character again: b typed in the middle of "aa" gives "abba".
            text.insert(position, 2, character);
            position += 2;
            return character;
        }
    };
    // Each asset that the scene asks for is a new validator, whatever its name.
    assets = [](auto&&...) -> Ref<Object> { return New<Doubling>(); };
    Expect({{R"("m_CharacterValidation": "CustomValidator", "m_InputValidator": { "asset": "x" }, "m_Text": "old")",
             "a{Left}b", "abb|a", "changed:aa changed:abba"}});
}

TEST_F(InputFieldEditing, AListenerMayReplaceTheTextOrDestroyTheFieldInTheMidstOfAPaste) {
    Clipboard::SetText("abcdef");
    // A paste reports each character, so the action runs at "abc", with three characters still to
    // come. Nothing is compared afterwards; the paste and the keys only have to get through.
    for (const std::string action : {"field.text = ''", "Orvid.Object.DestroyImmediate(field.textComponent)",
                                     "field.enabled = false", "Orvid.Object.DestroyImmediate(field)"}) {
        BuildFocused();
        RunLua("field.m_onInputChange = function(text) if text == 'abc' then " + action + " end end");
        Type("{Ctrl+V}{Left}{Up}{Backspace}");
    }
}

TEST_F(InputFieldEditing, AFocusedFieldOutlastsAbsurdSettings) {
    for (const std::string target :
         {"field.caretBlinkRate", "field.caretWidth", "field.characterLimit", "field.lineLimit", "field.pointSize",
          "field.asteriskChar", "field.caretPosition", "field.selectionStringAnchorPosition", "field.textViewport",
          "field.textComponent", "field.textComponent.text", "field.textComponent.margins"}) {
        BuildFocused(lines + R"(, "m_Text": "a b\nc", "m_VerticalScrollbar": { "ref": "Bar" })");
        // One field takes all the values in turn, so their effects add up. pcall lets a value be
        // refused; what counts is that typing, clicking and scrolling still work afterwards.
        for (const char* value : {"0/0", "-2^31", "2^31 - 1", "1/0", "Vexo.Margins(0/0, 1/0, 1e30, -1)", "nil"}) {
            RunLua(fmt::format("pcall(function() {} = {} end)", target, value));
            Type("x{Shift+PageUp}{Down}{Backspace}");
            Click(Corner);
            Wheel(Corner, {0, 1});
        }
    }
}

TEST_F(InputFieldEditing, RandomEditsKeepPositionsInRangeAndPairsWhole) {
    const std::vector<std::string> edits = {"a",
                                            " ",
                                            "中文",
                                            "😀",
                                            "😀😀",
                                            "<b>",
                                            "</b>",
                                            "<color=red>",
                                            "<",
                                            ">",
                                            "{Return}",
                                            "{Left}",
                                            "{Right}",
                                            "{Shift+Left}",
                                            "{Shift+Right}",
                                            "{Ctrl+Left}",
                                            "{Ctrl+Shift+Right}",
                                            "{Up}",
                                            "{Shift+Down}",
                                            "{Home}",
                                            "{Shift+End}",
                                            "{PageUp}",
                                            "{Shift+PageDown}",
                                            "{Backspace}",
                                            "{Delete}",
                                            "{Ctrl+A}",
                                            "{Ctrl+X}",
                                            "{Ctrl+V}"};
    std::mt19937 random(7);
    for (const char* mode : {R"("m_LineLimit": 2)", R"("m_isRichTextEditingAllowed": true, "m_CharacterLimit": 9)",
                             R"("m_InputType": "Password")"}) {
        BuildFocused(lines + ", " + mode);
        for (int step = 0; step < 500; ++step) {
            // Positions from -2 to 17 are asked for, so some lie before the text, beyond it or
            // inside a pair.
            if (random() % 10 == 0) field->SetSelectionStringFocusPosition(static_cast<int>(random() % 20) - 2);
            if (random() % 10 == 0) field->SetCaretPosition(static_cast<int>(random() % 20) - 2);
            if (random() % 10 == 0) InputFeed::Composition("p😀n");
            Type(edits[random() % edits.size()]);
            // A position beyond the text throws here, and one within a pair leaves two halves.
            const std::string marked = TextAndSelection();
            ASSERT_EQ(ToValidUtf8(marked), marked) << mode << ", step " << step;
            // Rendered positions must stay below the count, not just reach it, because the label
            // ends with a zero-width space that the last caret position stands before.
            ASSERT_LT(std::max(field->SelectionAnchorPosition(), field->SelectionFocusPosition()),
                      label->Info()->CharacterCount());
        }
    }
}

}  // namespace
}  // namespace Testing
