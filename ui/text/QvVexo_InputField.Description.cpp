// What scene files set of the field, and what scripts see of it.
#include "ui/text/QvVexo_InputField.h"
#include "platform/types/Class.h"
#include "ui/SetPropertyUtility.h"

namespace Morvane {
namespace {

using Self = QvVexo_InputField;

// A getter for one member, chosen at compile time, so that a property below needs only the
// member's pointer. The lambda's return type is a plain deduced one, which drops references: a
// reader gets a copy of the member and can't change the field through it.
template <auto Field>
constexpr auto Read = [](const Self& self) { return self.*Field; };

// True when the value was another, by the rule for its kind.
template <class T>
bool Store(T& field, const T& value) {
    // The branch is picked while compiling, and only the one for T is instantiated, so SetClass
    // need not compile for an enum such as InputType, which falls through to SetStruct. Color has
    // to be asked for by exact type, while the second test takes whatever derives from AnyRef. All
    // three helpers write the field and report in the same way, and the setters below act on that
    // result.
    if constexpr (std::is_same_v<T, Color>) {
        return SetPropertyUtility::SetColor(field, value);
    } else if constexpr (std::is_base_of_v<AnyRef, T>) {
        return SetPropertyUtility::SetClass(field, value);
    } else {
        return SetPropertyUtility::SetStruct(field, value);
    }
}

// A class that scripts call to make a new event.
template <class Made>
struct EventMaker {
    // Templated on the deriving maker, because each of the four structs is registered as a class
    // of its own while the description is the same for all. The Derived type serves only to match
    // the Class object that is passed in.
    template <class Derived>
    static void Describe(Class<Derived>& type) {
        // Calling the registered class yields a Made and not a Derived. The maker is thus a mere
        // tag that carries the name, and a script gets a real event of the field's own type, newly
        // built on each call.
        type.Factory([] { return Made(); });
    }
};
// Registration ties one C++ type to one name, so each event has a struct of its own. Registering
// the event types directly would tie them to a single name each, which would not do if two of them
// were aliases of one type.
struct OnChangeEventMaker : EventMaker<Self::OnChangeEvent> {};
struct SubmitEventMaker : EventMaker<Self::SubmitEvent> {};
struct SelectionEventMaker : EventMaker<Self::SelectionEvent> {};
struct KeyboardEventMaker : EventMaker<Self::TouchScreenKeyboardEvent> {};

}  // namespace

// The quoted names are plain strings, independent of the C++ ones: renaming a type in C++ leaves
// its string as it was, and changing a string changes the name under which the type is registered.
// The nested types repeat the name of the field's class in front of their own.
ORVID_CLASS(QvVexo_InputField, "Morvane.QvVexo_InputField");
ORVID_CLASS(OnChangeEventMaker, "Morvane.QvVexo_InputField.OnChangeEvent");
ORVID_CLASS(SubmitEventMaker, "Morvane.QvVexo_InputField.SubmitEvent");
ORVID_CLASS(SelectionEventMaker, "Morvane.QvVexo_InputField.SelectionEvent");
ORVID_CLASS(KeyboardEventMaker, "Morvane.QvVexo_InputField.TouchScreenKeyboardEvent");
// The enumerators are written out by hand here and in the enums below. One that is added to,
// renamed in or removed from the C++ enum needs the same change in this list.
ORVID_ENUM(Self::ContentType, "Morvane.QvVexo_InputField.ContentType", Standard, Autocorrected, IntegerNumber,
           DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin, Custom);
ORVID_ENUM(Self::CharacterValidation, "Morvane.QvVexo_InputField.CharacterValidation", None, Digit, Integer, Decimal,
           Alphanumeric, Name, Regex, EmailAddress, CustomValidator);
ORVID_ENUM(Self::InputType, "Morvane.QvVexo_InputField.InputType", Standard, AutoCorrect, Password);
ORVID_ENUM(Self::LineType, "Morvane.QvVexo_InputField.LineType", SingleLine, MultiLineSubmit, MultiLineNewline);
// Described in place, with Asset as its base and no fields or constructor of its own. The word
// template is required, since the type of the lambda's parameter is only known when the lambda is
// instantiated.
ORVID_CLASS_WITH(InputValidator, "Morvane.InputValidator", [](auto& type) { type.template Base<Asset>(); });

// The base is declared first, then the three groups. One member can appear in two of them under
// two names: m_OnEndEdit is the stored field and onEndEdit the script's, yet both lead to the same
// event object. The same goes for m_CharacterLimit, but there the script's name runs through
// SetCharacterLimit and the stored one writes the member directly.
void QvVexo_InputField::Describe(Class<Self>& type) {
    type.Base<UI::Selectable>();
    DescribeStored(type);
    DescribeProperties(type);
    DescribeMethods(type);
}

// Stored fields are bound to the members themselves, so loading one runs no setter: a stored
// m_Text refreshes no label and raises no event, and a stored m_InputType leaves the content type
// alone. The label catches up when OnEnable calls UpdateLabel. The one entry here with a setter is
// m_ContentType, and its place in the chain matters.
void QvVexo_InputField::DescribeStored(Class<Self>& type) {
    type.Field("m_TextViewport", &Self::m_TextViewport, Stored)
        .Field("m_TextComponent", &Self::m_TextComponent, Stored)
        .Field("m_CareFollowTrans", &Self::m_CareFollowTrans, Stored)
        .Field("m_Placeholder", &Self::m_Placeholder, Stored)
        .Field("m_VerticalScrollbar", &Self::m_VerticalScrollbar, Stored)
        // So that a copy of the field uses the copy of the caret object, and makes no second one.
        .Field("m_CachedInputRenderer", &Self::m_CachedInputRenderer, Stored)
        .Field("m_ScrollSensitivity", &Self::m_ScrollSensitivity, Stored)
        // The content type stands for the settings after it, unless the file gives those too.
        .Property(
            "m_ContentType", Read<&Self::m_ContentType>,
            [](Self& self, ContentType value) {
                // The member is set first, as EnforceContentType takes no argument and has to find
                // the new value in the field.
                self.m_ContentType = value;
                // This entry must stay ahead of m_InputType, m_KeyboardType, m_LineType and
                // m_CharacterValidation. A file that gives both a content type and its own
                // m_CharacterValidation then ends with the latter; were the entry moved below
                // them, the settings derived here could replace what the file gave.
                self.EnforceContentType();
            },
            Stored)
        .Field("m_InputType", &Self::m_InputType, Stored)
        .Field("m_KeyboardType", &Self::m_KeyboardType, Stored)
        .Field("m_LineType", &Self::m_LineType, Stored)
        .Field("m_CharacterValidation", &Self::m_CharacterValidation, Stored)
        .Field("m_AsteriskChar", &Self::m_AsteriskChar, Stored)
        .Field("m_HideMobileInput", &Self::m_HideMobileInput, Stored)
        .Field("m_HideSoftKeyboard", &Self::m_HideSoftKeyboard, Stored)
        .Field("m_RegexValue", &Self::m_RegexValue, Stored)
        .Field("m_GlobalPointSize", &Self::m_GlobalPointSize, Stored)
        .Field("m_CharacterLimit", &Self::m_CharacterLimit, Stored)
        .Field("m_OnEndEdit", &Self::m_OnEndEdit, Stored)
        .Field("m_OnSubmit", &Self::m_OnSubmit, Stored)
        .Field("m_OnSelect", &Self::m_OnSelect, Stored)
        .Field("m_OnDeselect", &Self::m_OnDeselect, Stored)
        .Field("m_OnTextSelection", &Self::m_OnTextSelection, Stored)
        .Field("m_OnEndTextSelection", &Self::m_OnEndTextSelection, Stored)
        .Field("m_OnValueChanged", &Self::m_OnValueChanged, Stored)
        .Field("m_OnTouchScreenKeyboardStatusChanged", &Self::m_OnTouchScreenKeyboardStatusChanged, Stored)
        .Field("m_CaretColor", &Self::m_CaretColor, Stored)
        .Field("m_CustomCaretColor", &Self::m_CustomCaretColor, Stored)
        .Field("m_SelectionColor", &Self::m_SelectionColor, Stored)
        .Field("m_Text", &Self::m_Text, Stored)
        .Field("m_CaretBlinkRate", &Self::m_CaretBlinkRate, Stored)
        .Field("m_CaretWidth", &Self::m_CaretWidth, Stored)
        .Field("m_ReadOnly", &Self::m_ReadOnly, Stored)
        .Field("m_RichText", &Self::m_RichText, Stored)
        .Field("m_GlobalFontAsset", &Self::m_GlobalFontAsset, Stored)
        .Field("m_OnFocusSelectAll", &Self::m_OnFocusSelectAll, Stored)
        .Field("m_ResetOnDeActivation", &Self::m_ResetOnDeActivation, Stored)
        .Field("m_RestoreOriginalTextOnEscape", &Self::m_RestoreOriginalTextOnEscape, Stored)
        .Field("m_isRichTextEditingAllowed", &Self::m_isRichTextEditingAllowed, Stored)
        .Field("m_LineLimit", &Self::m_LineLimit, Stored)
        .Field("m_InputValidator", &Self::m_InputValidator, Stored);
}

// A change redraws the caret.
template <auto Field>
void QvVexo_InputField::DescribeLook(Class<Self>& type, const char* name) {
    // The setter's parameter type is derived from the member, with the reference that decltype
    // adds taken off, so it holds a copy of its own. As the member is a template argument, the
    // lambda needs no capture.
    type.Property(name, Read<Field>, [](Self& self, std::remove_reference_t<decltype(self.*Field)> value) {
        // Setting caretWidth to 3 on a field that already has 3 makes Store return false, and no
        // redraw is asked for. A real change on a disabled field is stored too, but
        // MarkGeometryAsDirty then registers nothing.
        if (Store(self.*Field, value)) self.MarkGeometryAsDirty();
    });
}

// A change makes the content type Custom.
template <auto Field>
void QvVexo_InputField::DescribeCustomizing(Class<Self>& type, const char* name) {
    // Used for the settings that a content type implies. Once one of them is set by hand, the
    // named type no longer describes the field.
    type.Property(name, Read<Field>, [](Self& self, std::remove_reference_t<decltype(self.*Field)> value) {
        // The member is written directly instead of through SetContentType, so no set of implied
        // settings can be applied over the value just stored. Giving a Standard field the
        // inputType Password turns it Custom, while giving it the input type that it has already
        // leaves it Standard.
        if (Store(self.*Field, value)) self.m_ContentType = ContentType::Custom;
    });
}

// A Field entry reads and writes the member with no side effect, so assigning placeholder or
// textViewport refreshes nothing by itself. A Property with a setter goes through it, and
// isFocused, multiLine and wasCanceled have a getter alone. Note the pairs that share a getter:
// caretPosition reads the same as selectionFocusPosition, and stringPosition the same as
// selectionStringFocusPosition, but each name has its own setter.
void QvVexo_InputField::DescribeProperties(Class<Self>& type) {
    // A lambda is needed here because a pointer to SetText would carry both parameters and lose
    // the default of sendCallback. The string comes by value and is moved on, which spares a
    // second copy.
    type.Property("text", &Self::Text, [](Self& self, std::u16string value) { self.SetText(std::move(value)); })
        .Property("isFocused", &Self::IsFocused)
        .Property("multiLine", &Self::MultiLine)
        .Property("wasCanceled", Read<&Self::m_WasCanceled>)
        .Field("textViewport", &Self::m_TextViewport)
        .Field("placeholder", &Self::m_Placeholder)
        .Property("textComponent", Read<&Self::m_TextComponent>, &Self::SetTextComponent)
        .Property("verticalScrollbar", Read<&Self::m_VerticalScrollbar>, &Self::SetVerticalScrollbar)
        .Field("onEndEdit", &Self::m_OnEndEdit)
        .Field("onSubmit", &Self::m_OnSubmit)
        .Field("onSelect", &Self::m_OnSelect)
        .Field("onDeselect", &Self::m_OnDeselect)
        .Field("onTextSelection", &Self::m_OnTextSelection)
        .Field("onEndTextSelection", &Self::m_OnEndTextSelection)
        .Field("onValueChanged", &Self::m_OnValueChanged)
        .Field("onTouchScreenKeyboardStatusChanged", &Self::m_OnTouchScreenKeyboardStatusChanged)
        .Field("onValidateInput", &Self::m_OnValidateInput)
        .Field("onFocusSelectAll", &Self::m_OnFocusSelectAll)
        .Field("resetOnDeActivation", &Self::m_ResetOnDeActivation)
        .Field("restoreOriginalTextOnEscape", &Self::m_RestoreOriginalTextOnEscape)
        .Field("isRichTextEditingAllowed", &Self::m_isRichTextEditingAllowed)
        .Field("readOnly", &Self::m_ReadOnly)
        .Property("caretBlinkRate", Read<&Self::m_CaretBlinkRate>, &Self::SetCaretBlinkRate)
        .Property("characterLimit", Read<&Self::m_CharacterLimit>, &Self::SetCharacterLimit)
        .Property("pointSize", Read<&Self::m_GlobalPointSize>, &Self::SetPointSize)
        .Property("fontAsset", Read<&Self::m_GlobalFontAsset>, &Self::SetFontAsset)
        .Property("richText", Read<&Self::m_RichText>, &Self::SetRichText)
        .Property("contentType", Read<&Self::m_ContentType>, &Self::SetContentType)
        .Property("lineType", Read<&Self::m_LineType>, &Self::SetLineType)
        .Property("lineLimit", Read<&Self::m_LineLimit>, &Self::SetLineLimit)
        .Property("asteriskChar", Read<&Self::m_AsteriskChar>, &Self::SetAsteriskChar)
        .Property("shouldHideMobileInput", &Self::ShouldHideMobileInput, &Self::SetShouldHideMobileInput)
        .Property("shouldHideSoftKeyboard", &Self::ShouldHideSoftKeyboard, &Self::SetShouldHideSoftKeyboard)
        .Property("caretPosition", &Self::SelectionFocusPosition, &Self::SetCaretPosition)
        .Property("selectionAnchorPosition", &Self::SelectionAnchorPosition, &Self::SetSelectionAnchorPosition)
        .Property("selectionFocusPosition", &Self::SelectionFocusPosition, &Self::SetSelectionFocusPosition)
        .Property("stringPosition", &Self::SelectionStringFocusPosition, &Self::SetStringPosition)
        .Property("selectionStringAnchorPosition", &Self::SelectionStringAnchorPosition,
                  &Self::SetSelectionStringAnchorPosition)
        .Property("selectionStringFocusPosition", &Self::SelectionStringFocusPosition,
                  &Self::SetSelectionStringFocusPosition);
    // For these five a redraw is enough, as none of them alters the text or its layout. A setting
    // that does needs a setter which also refreshes the label.
    DescribeLook<&Self::m_CaretWidth>(type, "caretWidth");
    DescribeLook<&Self::m_ScrollSensitivity>(type, "scrollSensitivity");
    DescribeLook<&Self::m_CaretColor>(type, "caretColor");
    DescribeLook<&Self::m_CustomCaretColor>(type, "customCaretColor");
    DescribeLook<&Self::m_SelectionColor>(type, "selectionColor");
    // These four count as part of the content type. lineType is not among them: it has a setter of
    // its own above.
    DescribeCustomizing<&Self::m_InputType>(type, "inputType");
    DescribeCustomizing<&Self::m_KeyboardType>(type, "keyboardType");
    DescribeCustomizing<&Self::m_CharacterValidation>(type, "characterValidation");
    DescribeCustomizing<&Self::m_InputValidator>(type, "inputValidator");
}

// Overloaded or defaulted methods are wrapped in lambdas, and the others are bound by pointer.
// ForceLabelUpdate is UpdateLabel under another name, so it too returns at once when there is no
// label or when a refresh is already running, for instance when called from a listener that the
// refresh has raised.
void QvVexo_InputField::DescribeMethods(Class<Self>& type) {
    // With false, SetText still updates the soft keyboard, the positions and the label, and leaves
    // out only its own event. If the refresh then cuts the text to the line limit,
    // EnforceLineLimit raises the event for that cut.
    type.Method("SetTextWithoutNotify", [](Self& self, std::u16string value) { self.SetText(std::move(value), false); })
        .Method("MoveTextEnd", &Self::MoveTextEnd)
        .Method("MoveTextStart", &Self::MoveTextStart)
        .Method("MoveToEndOfLine", &Self::MoveToEndOfLine)
        .Method("MoveToStartOfLine", &Self::MoveToStartOfLine)
        .Method("ForceLabelUpdate", &Self::UpdateLabel)
        .Method("ActivateInputField", &Self::ActivateInputField)
        .Method(
            "DeactivateInputField", [](Self& self, bool /*clearSelection*/) { self.DeactivateInputField(); },
            Defaults(false))
        .Method("ReleaseSelection", &Self::ReleaseSelection)
        .Method("SetGlobalPointSize", &Self::SetGlobalPointSize)
        .Method("SetGlobalFontAsset", &Self::SetGlobalFontAsset)
        .Method("ProcessEvent", [](Self& self, KeyEvent event) { self.ProcessEvent(event); })
        .Method("OnBeginDrag", &Self::OnBeginDrag)
        .Method("OnDrag", &Self::OnDrag)
        .Method("OnEndDrag", &Self::OnEndDrag)
        .Method("OnPointerDown", &Self::OnPointerDown)
        .Method("OnPointerClick", &Self::OnPointerClick)
        .Method("OnUpdateSelected", &Self::OnUpdateSelected)
        .Method("OnScroll", &Self::OnScroll)
        .Method("OnSelect", &Self::OnSelect)
        .Method("OnDeselect", &Self::OnDeselect)
        .Method("OnSubmit", &Self::OnSubmit)
        .Method("Rebuild", &Self::Rebuild)
        .Method("LayoutComplete", &Self::LayoutComplete)
        .Method("GraphicUpdateComplete", &Self::GraphicUpdateComplete)
        .Method("OnControlClick", [](Self&) {});
    UI::DescribeLayoutSource(type);
}

}  // namespace Morvane
