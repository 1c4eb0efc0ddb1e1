// The text input field, of one line or several. It edits a string, shows it on a label inside a viewport, and draws
// its own caret and selection.
//
// It keeps the selection twice. String positions count the UTF-16 units of the text. Caret positions count the label's
// rendered characters: markup has none, a surrogate pair has one, and one more stands after the end of the text. Of
// each pair the anchor stays where a selection began, and the focus moves.
#pragma once

#include "core/Platform.h"
#include "platform/device/OnScreenKeyboard.h"
#include "platform/text/Text.h"
#include "platform/ui/controls/ScrollView.h"
#include "platform/ui/controls/Scrollbar.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "ui/text/CaretGraphic.h"
#include "ui/text/InputValidator.h"

namespace Morvane {

class QvVexo_InputField : public UI::Selectable,
                          public UI::CanvasElement,
                          public UI::LayoutSource,
                          public UI::PointerClickHandler,
                          public UI::BeginDragHandler,
                          public UI::DragHandler,
                          public UI::EndDragHandler,
                          public UI::ScrollHandler,
                          public UI::UpdateSelectedHandler,
                          public UI::SubmitHandler {
public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
        Custom,
    };
    enum class CharacterValidation {
        None,
        Digit,
        Integer,
        Decimal,
        Alphanumeric,
        Name,
        Regex,
        EmailAddress,
        CustomValidator,
    };
    enum class InputType { Standard, AutoCorrect, Password };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
    enum class EditState { Continue, Finish };

    using TextEvent = Event<const std::u16string&>;
    using SubmitEvent = TextEvent;
    using OnChangeEvent = TextEvent;
    using SelectionEvent = TextEvent;
    using TextSelectionEvent = Event<const std::u16string&, int /*anchor*/, int /*focus*/>;
    using TouchScreenKeyboardEvent = Event<int /*status*/>;
    // Gives the character to insert, or 0 to reject it.
    using OnValidateInput = Callback<char16_t(const std::u16string& text, int charIndex, char16_t addedChar)>;

    static constexpr std::u16string_view kSeparators = u" .,\t\r\n";
    static constexpr std::u16string_view kEmailSpecialCharacters = u"!#$%&'*+-/=?^_`{|}~";
    // Seconds between the steps of a drag beyond the viewport.
    static constexpr float kHScrollSpeed = 0.05f, kVScrollSpeed = 0.1f;

    static void Describe(Class<QvVexo_InputField>& type);

    const std::u16string& Text() const { return m_Text; }
    // Neither validation nor the character limit applies.
    void SetText(std::u16string value, bool sendCallback = true);
    bool IsFocused() const { return m_AllowInput; }
    bool MultiLine() const { return m_LineType != LineType::SingleLine; }

    void SetTextComponent(Vexo::Text* value);
    void SetVerticalScrollbar(UI::Scrollbar* value);
    void SetContentType(ContentType value);
    void SetLineType(LineType value);
    void SetLineLimit(int value);
    void SetCharacterLimit(int value);
    void SetAsteriskChar(char16_t value);
    void SetRichText(bool value);
    void SetCaretBlinkRate(float value);
    void SetPointSize(float value);
    void SetFontAsset(Vexo::FontAsset* value);
    // These two reach the label and the placeholder, and store nothing.
    void SetGlobalPointSize(float pointSize);
    void SetGlobalFontAsset(Vexo::FontAsset* fontAsset);
    // Always true on platforms that have no say in it.
    bool ShouldHideMobileInput() const;
    void SetShouldHideMobileInput(bool value);
    bool ShouldHideSoftKeyboard() const;
    void SetShouldHideSoftKeyboard(bool value);

    // During a composition the positions lie behind it, and so may exceed the text, and cannot be set.
    int SelectionAnchorPosition() const { return m_CaretPosition + CompositionLength(); }
    int SelectionFocusPosition() const { return m_CaretSelectPosition + CompositionLength(); }
    int SelectionStringAnchorPosition() const { return m_StringPosition + CompositionLength(); }
    int SelectionStringFocusPosition() const { return m_StringSelectPosition + CompositionLength(); }
    void SetSelectionAnchorPosition(int value) { SetCaretByScript(m_CaretPosition, value); }
    void SetSelectionFocusPosition(int value) { SetCaretByScript(m_CaretSelectPosition, value); }
    void SetSelectionStringAnchorPosition(int value) { SetStringByScript(m_StringPosition, value); }
    void SetSelectionStringFocusPosition(int value) { SetStringByScript(m_StringSelectPosition, value); }
    void SetCaretPosition(int value);
    void SetStringPosition(int value);

    void MoveTextStart(bool shift);
    void MoveTextEnd(bool shift);
    void MoveToStartOfLine(bool shift, bool ctrl);
    void MoveToEndOfLine(bool shift, bool ctrl);
    EditState ProcessEvent(const KeyEvent& event);
    void UpdateLabel();

    // The focus comes in the late update.
    void ActivateInputField();
    void DeactivateInputField();
    // Ends the edit: the selection, which stays shown when the focus goes, is taken away.
    void ReleaseSelection();

    void OnPointerDown(UI::PointerEventData& eventData) override;
    void OnPointerClick(UI::PointerEventData& eventData) override;
    void OnBeginDrag(UI::PointerEventData& eventData) override;
    void OnDrag(UI::PointerEventData& eventData) override;
    void OnEndDrag(UI::PointerEventData& eventData) override;
    void OnScroll(UI::PointerEventData& eventData) override;
    void OnUpdateSelected(UI::EventData& eventData) override;
    void OnSelect(UI::EventData& eventData) override;
    void OnDeselect(UI::EventData& eventData) override;
    void OnSubmit(UI::EventData& eventData) override;

    void Rebuild(UI::CanvasPhase phase) override;
    float MinWidth() override { return 0; }
    float MinHeight() override { return 0; }
    float PreferredWidth() override { return PreferredSize(UI::HorizontalAxis); }
    float PreferredHeight() override { return PreferredSize(UI::VerticalAxis); }
    int LayoutPriority() override { return 1; }

    SubmitEvent m_OnEndEdit, m_OnSubmit;
    SelectionEvent m_OnSelect, m_OnDeselect;
    TextSelectionEvent m_OnTextSelection, m_OnEndTextSelection;
    OnChangeEvent m_OnValueChanged;
    TouchScreenKeyboardEvent m_OnTouchScreenKeyboardStatusChanged;
    OnValidateInput m_OnValidateInput;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void DoStateTransition(SelectionState state, bool instant) override;

    virtual bool IsValidChar(char16_t ch);
    virtual void Append(std::u16string_view input);
    virtual void Append(char16_t input);

private:
    struct UnitRange {
        int begin, end;
    };

    static bool IsRunning(const Task& task) { return task && !task->IsDone(); }

    // QvVexo_InputField.Description.cpp
    static void DescribeStored(Class<QvVexo_InputField>& type);
    static void DescribeProperties(Class<QvVexo_InputField>& type);
    static void DescribeMethods(Class<QvVexo_InputField>& type);
    // The two kinds of property that have no functions of their own.
    template <auto Field>
    static void DescribeLook(Class<QvVexo_InputField>& type, const char* name);
    template <auto Field>
    static void DescribeCustomizing(Class<QvVexo_InputField>& type, const char* name);

    // QvVexo_InputField.cpp
    void EnforceContentType();
    void ApplyWrapping();
    std::vector<Handle<Vexo::Text>> Labels() const;
    void ListenToScrollbar();
    float PreferredSize(int axis) const;

    // QvVexo_InputField.Positions.cpp
    static bool SplitsPair(std::u16string_view text, int position);
    Ref<Vexo::TextInfo> LabelInfo() const;
    int TextLength() const { return static_cast<int>(m_Text.size()); }
    int LastCaret() const;
    int CompositionLength() const;
    bool HasSelection() const { return m_StringPosition != m_StringSelectPosition; }
    int ClampCaret(int caret) const;
    // Into the text, and out of a surrogate pair: to its start, or to its end.
    int ClampString(int position) const;
    int ClampStringEnd(int position) const;
    // These three clamp the caret.
    Vexo::CharacterInfo CharacterAt(int caret) const;
    int StringBefore(int caret) const;
    int StringAfter(int caret) const;
    int CaretOf(int position) const;
    void SelectInString(int anchor, int focus);
    void SelectCarets(int anchor, int focus);
    void MoveInString(int target, bool shift = false);
    void MoveCaret(int target, bool shift = false);
    void SetCaretsFromString();
    void SetStringFromCarets();
    void SettleDirtyPositions();
    void SetCaretByScript(int& caret, int value);
    void SetStringByScript(int& position, int value);
    void SelectAll();

    // QvVexo_InputField.Validation.cpp
    // By the hook, or else by the character validation. All three give the character to insert, or 0.
    char16_t ValidateInput(const std::u16string& text, int pos, char16_t ch);
    char16_t Validate(const std::u16string& text, int pos, char16_t ch);
    char16_t RunCustomValidator(std::u16string text, int pos, char16_t ch);

    // QvVexo_InputField.Editing.cpp
    void Raise(const TextEvent& event) const;
    void FinishEdit();
    bool EditsByUnits() const { return m_isRichTextEditingAllowed || m_isSelectAll; }
    bool HasRoomFor(char16_t unit) const;
    void Insert(char16_t unit);
    UnitRange SelectedUnits() const;
    void Erase(UnitRange range);
    void EraseBeforeCaret(UnitRange range);
    void Delete();
    void Backspace();
    void DeleteKey();
    std::u16string GetSelectedString() const;
    std::u16string ShownText() const;
    void RefreshLabel();
    void ShowOnLabel();
    void LayOutLabel();
    void EnforceLineLimit();

    // QvVexo_InputField.Keys.cpp
    static char16_t NormalizeLineEnd(char16_t ch);
    void HandleKeyDown(const KeyEvent& event);
    EditState KeyPressed(const KeyEvent& event);
    // Both give false for a key that is not theirs.
    bool RunShortcut(KeyCode key);
    bool RunEditingKey(const KeyEvent& event);
    void CopySelection() const;
    void TypeCharacter(const KeyEvent& event);

    // QvVexo_InputField.Moves.cpp
    // Both move the positions of both kinds.
    void MoveFromString(int target, bool shift);
    void MoveFromCaret(int target, bool shift);
    void MoveLeft(bool shift, bool ctrl);
    void MoveRight(bool shift, bool ctrl);
    int FindNextWordBegin() const;
    int FindPrevWordBegin() const;
    void MoveUp(bool shift, bool goToFirstChar = true);
    void MoveDown(bool shift, bool goToLastChar = true);
    void MovePageUp(bool shift, bool goToFirstChar = true);
    void MovePageDown(bool shift, bool goToLastChar = true);
    void MoveVertically(int direction, float distance, bool shift, bool goToEnd);
    void TurnPage(Vector2 (Rectangle::*edge)() const);
    Vexo::CharacterSpan AnchorLine() const;
    void MoveToEdge(int position, int caret, bool shift);

    // QvVexo_InputField.Pointer.cpp
    bool MayDrag(const UI::PointerEventData& eventData) const;
    // Notes the time of this press too.
    bool IsSecondPress(double& lastPressTime) const;
    void MoveInStringTo(Vexo::CaretHit hit, bool shift);
    void PlaceCaret(const UI::PointerEventData& eventData, bool isDoubleClick);
    Task DragBeyondViewport(Ref<UI::PointerEventData> eventData);
    void ExtendTowards(Vector2 pointInViewport);

    // QvVexo_InputField.Drawing.cpp
    void CreateCaretObject();
    void AssignPositioningIfNeeded();
    void MarkGeometryAsDirty();
    MeshData GenerateCaret();
    MeshData GenerateHighlight();
    Rectangle CaretRect(const Vexo::CharacterInfo& reference, float x) const;
    void PlaceCompositionWindow(Vector2 caretCorner, int line);
    void SendOnEndTextSelection();
    void Raise(const TextSelectionEvent& event) const;
    void SetCaretVisible();
    void SetCaretActive();
    Task CaretBlink();

    // QvVexo_InputField.Scrolling.cpp
    Rectangle ViewportRect() const;
    void ShiftLabel(Vector2 offset);
    Vector2 InViewport(Vector2 pointOnLabel) const;
    void AdjustRectTransformRelativeToViewport(Rectangle caret, bool isCharVisible);
    void PullLabelBack();
    float GetScrollPositionRelativeToViewport() const;
    void AdjustTextPositionRelativeToViewport(float relativePosition);
    void OnScrollbarValueChange(float value);
    void UpdateScrollbar();

    // QvVexo_InputField.Focus.cpp
    void FindScrollParent();
    void OnTextChanged(const Vexo::Text& label);
    void Activate();
    void ApplyFocus();
    void Submit();
    void Deselect();
    bool ShouldReleaseKeptSelection();

    // QvVexo_InputField.SoftKeyboard.cpp
    bool InPlaceEditing() const;
    static bool IsKeyboardUsingEvents();
    void OpenSoftKeyboard();
    void CloseSoftKeyboard();
    void UpdateInPlaceKeyboard();
    void UpdateKeyboardSelection();
    void PollSoftKeyboard();
    void FinishWith(OnScreenKeyboard& keyboard);
    void TakeTextFrom(OnScreenKeyboard& keyboard);
    void TakePositionsFrom(const OnScreenKeyboard& keyboard);

    // What it is made of.
    Handle<UI::Rect> m_TextViewport;
    Handle<Vexo::Text> m_TextComponent;
    Handle<Vexo::Text> m_ObservedLabel;  // The one that it was enabled with.
    Handle<UI::Rect> m_CareFollowTrans;
    Handle<UI::Graphic> m_Placeholder;
    Handle<UI::Scrollbar> m_VerticalScrollbar;
    Handle<CaretGraphic> m_CachedInputRenderer;
    Handle<UI::LayoutGroup> m_LayoutGroup;
    Handle<UI::ScrollView> m_IScrollHandlerParent;
    Ref<OnScreenKeyboard> m_SoftKeyboard;
    bool m_IsDrivenByLayoutComponents = false;

    // What it accepts.
    ContentType m_ContentType = ContentType::Standard;
    InputType m_InputType = InputType::Standard;
    KeyboardType m_KeyboardType = KeyboardType::Default;
    LineType m_LineType = LineType::SingleLine;
    CharacterValidation m_CharacterValidation = CharacterValidation::None;
    std::u16string m_RegexValue;
    Ref<InputValidator> m_InputValidator;
    int m_CharacterLimit = 0, m_LineLimit = 0;  // 0 for none.
    bool m_ReadOnly = false;
    bool m_isRichTextEditingAllowed = false;

    // How it looks.
    char16_t m_AsteriskChar = '*';
    bool m_RichText = true;
    float m_GlobalPointSize = 14;
    Ref<Vexo::FontAsset> m_GlobalFontAsset;
    Color m_CaretColor = Color32(50, 50, 50).ToColor();
    bool m_CustomCaretColor = false;
    Color m_SelectionColor = Color32(168, 206, 255, 192).ToColor();
    float m_CaretBlinkRate = 0.85f;
    int m_CaretWidth = 1;

    // How it behaves.
    bool m_HideMobileInput = false, m_HideSoftKeyboard = false;
    bool m_OnFocusSelectAll = true;
    bool m_ResetOnDeActivation = true;
    bool m_RestoreOriginalTextOnEscape = true;
    float m_ScrollSensitivity = 1;
    float m_DoubleClickDelay = 0.5f;

    // The text and the selection. A dirty pair is worked out from the other before the next drawing.
    std::u16string m_Text, m_OriginalText;
    int m_StringPosition = 0, m_StringSelectPosition = 0;
    int m_CaretPosition = 0, m_CaretSelectPosition = 0;
    bool m_IsStringPositionDirty = false, m_IsCaretPositionDirty = false;
    bool m_isSelectAll = false;
    bool m_isSelected = false;  // A selection was reported, and its end not yet.

    // The focus.
    bool m_AllowInput = false;
    bool m_ShouldActivateNextUpdate = false;
    bool m_WasCanceled = false;
    bool m_HasDoneFocusTransition = false;
    bool m_TouchKeyboardAllowsInPlaceEditing = false;
    bool m_SelectionStillActive = false;
    bool m_ReleaseSelection = false;
    Handle<SceneObject> m_PreviouslySelectedObject;

    // The pointer.
    bool m_UpdateDrag = false, m_DragPositionOutOfBounds = false;
    Task m_DragCoroutine;
    double m_PointerDownClickStartTime = 0, m_KeyDownStartTime = 0;

    // The label and the caret.
    bool m_PreventCallback = false;
    bool m_IsTextComponentUpdateRequired = false;
    bool m_forceRectTransformAdjustment = false;
    bool m_isLastKeyBackspace = false;
    float m_ScrollPosition = 0;
    Vector2 m_LastPosition;
    bool m_CaretVisible = false;
    Task m_BlinkCoroutine;
    double m_BlinkStartTime = 0;

    // The input method.
    bool m_IsCompositionActive = false;
    bool m_ShouldUpdateIMEWindowPosition = false;
    int m_PreviousIMEInsertionLine = 0;
};

}  // namespace Morvane
