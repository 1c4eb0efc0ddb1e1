// Placing the caret and selecting with the pointer.
#include "ui/text/QvVexo_InputField.h"
#include "platform/scene/Time.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/events/EventSystem.h"

namespace Morvane {

// Turns presses and drags into a caret or a selection, and left clicks into activation of the
// field. The pointer's place on the label becomes a text position first, from which the caret is
// derived; a double click instead selects a word on the label and derives the text positions. A
// drag moves the focus alone. Once it leaves the viewport, a coroutine goes on extending the
// selection until the flags set by the drag handlers stop it. Presses and drags pass MayDrag,
// which refuses them while an on-screen keyboard is up that neither hide setting covers.
bool QvVexo_InputField::MayDrag(const UI::PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == UI::PointerButton::Left && m_TextComponent &&
           (!m_SoftKeyboard || ShouldHideSoftKeyboard() || ShouldHideMobileInput());
}

bool QvVexo_InputField::IsSecondPress(double& lastPressTime) const {
    const double now = Time::UnscaledTime();
    // The exchange stores this press and compares with the previous one. With a delay of 0.3,
    // presses at 10.0 and 10.2 make a pair, and one at 10.4 pairs with 10.2 again.
    return now < std::exchange(lastPressTime, now) + m_DoubleClickDelay;
}

void QvVexo_InputField::OnPointerDown(UI::PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    if (UI::EventSystem* events = UI::EventSystem::Current()) events->SetSelected(&Owner(), &eventData);
    const bool hadFocus = m_AllowInput;
    Selectable::OnPointerDown(eventData);
    // Where the text is edited in the on-screen keyboard and none is active, the press just
    // selects the field.
    if (!InPlaceEditing() && !(m_SoftKeyboard && m_SoftKeyboard->IsActive())) return OnSelect(eventData);

    const bool isDoubleClick = IsSecondPress(m_PointerDownClickStartTime);
    // With m_OnFocusSelectAll, a press on a field that had no focus places no caret, as that would
    // replace a selection of the whole text. Its time is recorded all the same, so it can begin a
    // double click.
    if (m_TextComponent && (hadFocus || !m_OnFocusSelectAll)) PlaceCaret(eventData, isDoubleClick);
    UpdateLabel();
    eventData.Use();
}

void QvVexo_InputField::PlaceCaret(const UI::PointerEventData& eventData, bool isDoubleClick) {
    const Vexo::CaretHit hit = m_TextComponent->CaretNear(eventData.position, eventData.PressCamera());
    MoveInStringTo(hit, Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift));
    if (isDoubleClick) {
        const int word = m_TextComponent->WordAt(eventData.position, eventData.PressCamera());
        const Vexo::CharacterSpan span =
            word != Vexo::NoIndex ? LabelInfo()->Words()[word] : Vexo::CharacterSpan{hit.character, hit.character};
        // A caret lies before its character, so a word of characters 4 to 8 needs carets 4 and 9.
        SelectCarets(span.firstCharacter, span.lastCharacter + 1);
        SetStringFromCarets();
    } else {
        MoveCaret(CaretOf(m_StringPosition));
    }
    m_isSelectAll = false;
    // Or the late update would take the keyboard's old selection back.
    UpdateKeyboardSelection();
}

void QvVexo_InputField::MoveInStringTo(Vexo::CaretHit hit, bool shift) {
    if (hit.side == Vexo::CharacterSide::None) return;
    if (hit.side == Vexo::CharacterSide::Right) return MoveInString(StringAfter(hit.character), shift);
    // Between two characters there may be markup, which only rich-text editing steps over.
    const bool staysWithPrevious = hit.character > 0 && !m_isRichTextEditingAllowed;
    // In "a<b>c" with the tag hidden, a hit on the left of c gives 1, before the tag; rich-text
    // editing gives 4, behind it.
    MoveInString(staysWithPrevious ? StringAfter(hit.character - 1) : StringBefore(hit.character), shift);
}

void QvVexo_InputField::OnPointerClick(UI::PointerEventData& eventData) {
    if (eventData.button == UI::PointerButton::Left) ActivateInputField();
}

void QvVexo_InputField::OnBeginDrag(UI::PointerEventData& eventData) {
    // While this is set, PollSoftKeyboard also leaves the selection to the drag when the texts
    // agree.
    if (MayDrag(eventData)) m_UpdateDrag = true;
}

void QvVexo_InputField::OnEndDrag(UI::PointerEventData& eventData) {
    if (MayDrag(eventData)) m_UpdateDrag = false;
}

void QvVexo_InputField::OnDrag(UI::PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    MoveInStringTo(m_TextComponent->CaretNear(eventData.position, eventData.PressCamera()), true);
    MoveCaret(CaretOf(m_StringSelectPosition), true);
    MarkGeometryAsDirty();

    m_DragPositionOutOfBounds =
        m_TextViewport && !UI::RectUtility::Contains(*m_TextViewport, eventData.position, eventData.PressCamera());
    // One coroutine at a time; a second would double the pace of the selection.
    if (m_DragPositionOutOfBounds && !IsRunning(m_DragCoroutine)) {
        m_DragCoroutine = StartCoroutine(DragBeyondViewport(eventData));
    }
    eventData.Use();
}

// The event is the live one, so its position follows the pointer.
Task QvVexo_InputField::DragBeyondViewport(Ref<UI::PointerEventData> eventData) {
    while (m_UpdateDrag && m_DragPositionOutOfBounds && m_TextViewport) {
        const std::optional<Vector2> point =
            UI::RectUtility::ScreenToLocal(*m_TextViewport, eventData->position, eventData->PressCamera());
        // A pointer that cannot be mapped to the viewport skips this step, but the loop waits and
        // tries again.
        if (point) ExtendTowards(*point);
        UpdateLabel();
        co_await Wait::RealSeconds(MultiLine() ? kVScrollSpeed : kHScrollSpeed);
    }
}

void QvVexo_InputField::ExtendTowards(Vector2 pointInViewport) {
    const Rectangle viewport = ViewportRect();
    // Several lines extend line by line and ignore a pointer that is out sideways; a single line
    // extends by characters and ignores height.
    if (MultiLine()) {
        if (pointInViewport.y > viewport.YMax()) MoveUp(true);
        if (pointInViewport.y < viewport.y) MoveDown(true);
    } else {
        if (pointInViewport.x < viewport.x) MoveLeft(true, false);
        if (pointInViewport.x > viewport.XMax()) MoveRight(true, false);
    }
}

}  // namespace Morvane
