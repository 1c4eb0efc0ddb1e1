// Enabling, gaining and losing the focus, and the selection that stays shown afterwards.
#include "ui/text/QvVexo_InputField.h"
#include "platform/ui/events/EventSystem.h"

namespace Morvane {

void QvVexo_InputField::OnEnable() {
    Selectable::OnEnable();
    m_IsDrivenByLayoutComponents = GetComponent<UI::LayoutController>() != nullptr;
    m_LayoutGroup = GetComponent<UI::LayoutGroup>();
    if (!m_CachedInputRenderer && m_TextComponent) CreateCaretObject();
    if (m_CachedInputRenderer) m_CachedInputRenderer->SetMaterial(nullptr);
    FindScrollParent();
    ApplyWrapping();
    if (m_TextComponent) {
        // Kept apart from m_TextComponent, so that OnDisable unsubscribes from the label that was
        // listened to even if another has been assigned since.
        m_ObservedLabel = m_TextComponent;
        m_ObservedLabel->verticesDirtied.Add(*this, [this] {
            MarkGeometryAsDirty();
            UpdateLabel();
        });
        ListenToScrollbar();
        UpdateLabel();
    }
    // The refresh may have run a script that disabled the field, or enabled it anew.
    Vexo::Text::textChanged.RemoveOwnedBy(*this);
    // With the removal above, this leaves one subscription at most, however often the field was
    // enabled during the refresh.
    if (IsActiveAndEnabled()) Vexo::Text::textChanged.Add(*this, [this](Vexo::Text& label) { OnTextChanged(label); });
}

void QvVexo_InputField::OnDisable() {
    StopCoroutine(std::exchange(m_BlinkCoroutine, nullptr));
    StopCoroutine(std::exchange(m_DragCoroutine, nullptr));
    // The end of a drag does not reach a disabled field.
    m_UpdateDrag = false;
    // A failing listener must not leave the field half disabled.
    Guarded([this] { DeactivateInputField(); });
    if (m_ObservedLabel) m_ObservedLabel->verticesDirtied.RemoveOwnedBy(*this);
    if (m_VerticalScrollbar) m_VerticalScrollbar->onValueChanged.RemoveOwnedBy(*this);
    UI::CanvasUpdates::Unregister(*this);
    if (m_CachedInputRenderer) m_CachedInputRenderer->SetMesh({});
    Vexo::Text::textChanged.RemoveOwnedBy(*this);
    Selectable::OnDisable();
}

// The first handler is the field itself.
void QvVexo_InputField::FindScrollParent() {
    const std::vector<UI::ScrollHandler*> handlers = GetComponents<UI::ScrollHandler>(Among::Parents);
    // Only the nearest handler above counts. If it is not a ScrollView the cast gives null, and no
    // further parent is tried.
    m_IScrollHandlerParent = handlers.size() > 1 ? dynamic_cast<UI::ScrollView*>(handlers[1]) : nullptr;
}

void QvVexo_InputField::OnTextChanged(const Vexo::Text& label) {
    // The event is shared by all labels, so those of other fields arrive here too.
    if (m_TextComponent != &label) return;
    // During a composition the label holds units that the text lacks, so the string positions
    // don't match its characters.
    if (CompositionLength() == 0) SetCaretsFromString();
    UpdateScrollbar();
}

// Only asks for the focus: LateUpdate grants it through Activate. A focused field whose soft
// keyboard was closed gets it back here at once, with the current text.
void QvVexo_InputField::ActivateInputField() {
    if (!m_TextComponent || !IsActive() || !IsInteractable()) return;
    if (m_AllowInput && m_SoftKeyboard && !m_SoftKeyboard->IsActive()) {
        m_SoftKeyboard->SetActive(true);
        m_SoftKeyboard->SetText(m_Text);
    }
    m_ShouldActivateNextUpdate = true;
}

void QvVexo_InputField::Activate() {
    UI::EventSystem* events = UI::EventSystem::Current();
    if (events) events->SetSelected(&Owner());
    // Being selected has asked for the focus once more.
    m_ShouldActivateNextUpdate = false;
    // Selecting the object runs listeners, which may have disabled the field.
    if (!events || !IsActiveAndEnabled()) return;

    if (OnScreenKeyboard::IsSupported() && !ShouldHideSoftKeyboard()) {
        OpenSoftKeyboard();
    } else {
        if (!OnScreenKeyboard::IsSupported() && !m_ReadOnly) Input::SetCompositionMode(CompositionMode::On);
        ApplyFocus();
    }
    // Has to precede SetCaretVisible, which does nothing without it. The text saved next is what a
    // cancelled edit goes back to.
    m_AllowInput = true;
    m_OriginalText = m_Text;
    m_WasCanceled = false;
    SetCaretVisible();
    UpdateLabel();
}

void QvVexo_InputField::ApplyFocus() {
    if (m_OnFocusSelectAll) return SelectAll();
    MoveInString(TextLength());
    // A caret that a script has just placed holds.
    if (!m_IsStringPositionDirty) SetCaretsFromString();
}

void QvVexo_InputField::DeactivateInputField() {
    // Lets OnDisable and OnDeselect both call this: the second call finds the focus gone and does
    // nothing.
    if (!m_AllowInput) return;
    m_HasDoneFocusTransition = false;
    m_AllowInput = false;
    if (m_Placeholder) m_Placeholder->SetEnabled(m_Text.empty());
    // What was still being composed is given up.
    if (m_IsCompositionActive) UpdateLabel();

    if (m_TextComponent && IsInteractable()) {
        // Done before the keyboard is closed, since SetText passes the text on to it.
        if (m_WasCanceled && m_RestoreOriginalTextOnEscape) SetText(m_OriginalText);
        CloseSoftKeyboard();
        // The selection stays drawn without the focus until ReleaseSelection clears this, and
        // LateUpdate decides when.
        m_SelectionStillActive = true;
        Input::SetCompositionMode(CompositionMode::Auto);
        // A field with a scrollbar keeps its selection for now, so that using the scrollbar does
        // not lose it.
        if ((m_ResetOnDeActivation || m_ReleaseSelection) && !m_VerticalScrollbar) ReleaseSelection();
    }
    MarkGeometryAsDirty();
}

// The end of an edit is reported here and not on losing the focus, so m_OnEndEdit can come some
// frames after m_OnDeselect.
void QvVexo_InputField::ReleaseSelection() {
    m_SelectionStillActive = false;
    m_ReleaseSelection = false;
    m_PreviouslySelectedObject = nullptr;
    MarkGeometryAsDirty();
    Raise(m_OnEndEdit);
    SendOnEndTextSelection();
}

void QvVexo_InputField::OnSelect(UI::EventData& eventData) {
    Selectable::OnSelect(eventData);
    Raise(m_OnSelect);
    ActivateInputField();
}

void QvVexo_InputField::OnDeselect(UI::EventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
    Raise(m_OnDeselect);
}

void QvVexo_InputField::Deselect() {
    OnDeselect(*New<UI::EventData>());
}

void QvVexo_InputField::OnSubmit(UI::EventData&) {
    Submit();
}

void QvVexo_InputField::Submit() {
    if (!IsActive() || !IsInteractable()) return;
    // Submitting an unfocused field asks for the focus as well, and the event is raised either
    // way.
    if (!m_AllowInput) m_ShouldActivateNextUpdate = true;
    Raise(m_OnSubmit);
}

void QvVexo_InputField::DoStateTransition(SelectionState state, bool instant) {
    // Tested before the flag is set, so the press itself is shown once. After it each state
    // appears as Highlighted until DeactivateInputField clears the flag.
    if (m_HasDoneFocusTransition) state = SelectionState::Highlighted;
    if (state == SelectionState::Pressed) m_HasDoneFocusTransition = true;
    Selectable::DoStateTransition(state, instant);
}

void QvVexo_InputField::LateUpdate() {
    // The request is used up each frame, even by a field that has the focus already, so it can't
    // take effect after a later loss of focus.
    const bool isActivationRequested = std::exchange(m_ShouldActivateNextUpdate, false);
    if (m_AllowInput) {
        // Otherwise OnUpdateSelected serves it.
        if (!InPlaceEditing() || !IsKeyboardUsingEvents()) PollSoftKeyboard();
    } else if (isActivationRequested) {
        Activate();
    } else if (m_SelectionStillActive && ShouldReleaseKeptSelection()) {
        ReleaseSelection();
    }
}

bool QvVexo_InputField::ShouldReleaseKeptSelection() {
    const UI::EventSystem* events = UI::EventSystem::Current();
    SceneObject* selected = events ? events->Selected() : nullptr;
    if (!selected && m_ResetOnDeActivation) return true;
    if (selected && selected != &Owner()) {
        // A newly selected object is judged once, in the frame it is first seen. While it stays
        // selected, later frames return false here.
        if (std::exchange(m_PreviouslySelectedObject, selected) == selected) return false;
        if (m_VerticalScrollbar && selected == &m_VerticalScrollbar->Owner()) return false;
        // Another input field always takes the selection away, so that two fields don't both show
        // one. Other objects do so only with m_ResetOnDeActivation.
        return m_ResetOnDeActivation || selected->GetComponent<QvVexo_InputField>();
    }
    // Reached when nothing or this field itself is selected: then a second press of the left
    // button releases the selection.
    return Input::GetMouseButtonDown(MouseButton::Left) && IsSecondPress(m_KeyDownStartTime);
}

}  // namespace Morvane
