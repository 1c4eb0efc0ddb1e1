// The caret and the selection's highlight. They have a mesh of their own, so that neither touches the label's.
#include "ui/text/QvVexo_InputField.h"
#include "platform/device/Screen.h"
#include "platform/scene/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/layout/LayoutElement.h"

namespace Morvane {
namespace {

// One quad for each line that the characters from `begin` up to `end` lie on.
MeshData HighlightOf(const Vexo::TextInfo& info, int begin, int end, Color32 color) {
    MeshData mesh;
    for (const Vexo::LineInfo& line : info.lines) {
        // The range is half open, hence end - 1. With begin 3, end 8 and lines holding characters
        // 0 to 4 and 5 to 9, the quads cover 3 to 4 and 5 to 7.
        const int first = std::max(begin, line.firstCharacter), last = std::min(end - 1, line.lastCharacter);
        // Skips lines outside the range. An empty range, where begin equals end, gives no quad on
        // any line.
        if (first > last) continue;
        // A line feed has no width, so after a carriage return it ends where that does.
        const float left = info.characters[first].left, right = info.characters[last].right;
        const auto corner = [&](float x, float y) { return Vertex{{x, y, 0}, color}; };
        mesh.AddQuad(corner(left, line.descender), corner(right, line.descender), corner(right, line.ascender),
                     corner(left, line.ascender));
    }
    return mesh;
}

}  // namespace

void QvVexo_InputField::CreateCaretObject() {
    // Without m_CareFollowTrans the label's parent is used, so a caller must make sure that there
    // is a label, as OnEnable does.
    Transform* parent = m_CareFollowTrans ? m_CareFollowTrans.Get() : m_TextComponent->GetTransform().Parent();
    SceneObject& caret = SceneObject::Create("Caret", parent);
    caret.SetLayer(Owner().Layer());
    caret.GetTransform().SetAsFirstSibling();
    m_CachedInputRenderer = caret.AddComponent<CaretGraphic>();
    // Keeps a layout group on the parent from placing the caret, whose rectangle has to follow the
    // label's instead.
    caret.AddComponent<UI::LayoutElement>().SetIgnoreLayout(true);
    AssignPositioningIfNeeded();
}

void QvVexo_InputField::AssignPositioningIfNeeded() {
    if (m_TextComponent && m_CachedInputRenderer) m_CachedInputRenderer->AlignWith(m_TextComponent->GetRect());
}

void QvVexo_InputField::MarkGeometryAsDirty() {
    if (IsActiveAndEnabled()) UI::CanvasUpdates::RegisterForGraphics(*this);
}

// Runs when the canvas serves what MarkGeometryAsDirty has registered, and works in one phase
// only. A field that neither has the focus nor still shows a selection gets an empty mesh, which
// wipes the old caret.
void QvVexo_InputField::Rebuild(UI::CanvasPhase phase) {
    if (phase != UI::CanvasPhase::LatePreRender || !InPlaceEditing() || !m_CachedInputRenderer) return;
    if (!m_TextComponent || (!m_AllowInput && !m_SelectionStillActive)) return m_CachedInputRenderer->SetMesh({});

    AssignPositioningIfNeeded();
    SettleDirtyPositions();
    // Select-all sets only the string positions, so those tell.
    if (HasSelection()) {
        m_CachedInputRenderer->SetMesh(GenerateHighlight());
        // Remembers that a selection was drawn, so that its end is reported once. The event after
        // it is raised on each rebuild with a selection, not only when the selection changes.
        m_isSelected = true;
        Raise(m_OnTextSelection);
    } else {
        m_CachedInputRenderer->SetMesh(GenerateCaret());
        SendOnEndTextSelection();
    }
}

void QvVexo_InputField::SendOnEndTextSelection() {
    // The flag is cleared before the event goes out, so a listener that leads back here raises
    // nothing twice.
    if (std::exchange(m_isSelected, false)) Raise(m_OnEndTextSelection);
}

void QvVexo_InputField::Raise(const TextSelectionEvent& event) const {
    event(std::u16string(m_Text), SelectionStringAnchorPosition(), SelectionStringFocusPosition());
}

// As high as the character that it stands at.
Rectangle QvVexo_InputField::CaretRect(const Vexo::CharacterInfo& reference, float x) const {
    const float height = reference.ascender - reference.descender;
    // With ascender 14 and descender -6 the height is 20: the caret's lower edge lies at -10 when
    // centred, else at -6.
    const bool isCentred = m_TextComponent->GetVerticalAlignment() == Vexo::VerticalAlignment::Geometry;
    return {x, isCentred ? -height / 2 : reference.descender, static_cast<float>(m_CaretWidth), height};
}

MeshData QvVexo_InputField::GenerateCaret() {
    const Ref<Vexo::TextInfo> info = LabelInfo();
    if (!m_CaretVisible || m_ReadOnly || !m_TextComponent->GetCanvas() || info->characters.empty()) return {};
    const int caret = ClampCaret(SelectionAnchorPosition());
    const int line = info->characters[caret].line;
    // At the start of a line the caret stands at the left of its own character, elsewhere at the
    // right of the one before. That keeps it off the end of the previous line, and caret - 1 can't
    // go below zero, as caret 0 begins the first line.
    const bool beginsLine = caret == info->lines[line].firstCharacter;
    const Vexo::CharacterInfo& reference = info->characters[beginsLine ? caret : caret - 1];
    const Rectangle area = CaretRect(reference, beginsLine ? reference.left : reference.right);

    MeshData mesh;
    mesh.AddQuad(area, {}, Color32(m_CustomCaretColor ? m_CaretColor : m_TextComponent->GetColor()));
    UpdateKeyboardSelection();
    // A blink redraws at the same corner and so must not scroll the view. Only a move while
    // focused, a new text or a backspace does.
    const bool hasMoved = std::exchange(m_LastPosition, area.Min()) != area.Min();
    if ((m_AllowInput && hasMoved) || m_forceRectTransformAdjustment || m_isLastKeyBackspace) {
        AdjustRectTransformRelativeToViewport(area, reference.isVisible);
    }
    // RefreshLabel sets the flag only while nothing is being composed, so during a composition the
    // window stays put until the caret changes line.
    if (m_ShouldUpdateIMEWindowPosition || line != m_PreviousIMEInsertionLine) PlaceCompositionWindow(area.Min(), line);
    return mesh;
}

void QvVexo_InputField::PlaceCompositionWindow(Vector2 caretCorner, int line) {
    m_ShouldUpdateIMEWindowPosition = false;
    m_PreviousIMEInsertionLine = line;
    const Vector3 inWorld = m_CachedInputRenderer->GetTransform().TransformPoint(Vector3(caretCorner));
    const Vector2 onScreen = UI::RectUtility::WorldToScreen(inWorld, m_TextComponent->GetCanvas()->GetCamera());
    // The vertical axis is turned over: on a screen 1080 high, 200 becomes 880.
    Input::SetCompositionCursorPosition({onScreen.x, Screen::Size().y - onScreen.y});
}

MeshData QvVexo_InputField::GenerateHighlight() {
    // The highlight is drawn by rendered characters, so the caret positions are first brought in
    // line with the string positions.
    SetCaretsFromString();
    const auto [begin, end] = std::minmax({m_CaretPosition, m_CaretSelectPosition});
    UpdateKeyboardSelection();
    const Vexo::CharacterInfo focus = CharacterAt(m_CaretSelectPosition);
    AdjustRectTransformRelativeToViewport(CaretRect(focus, focus.left), true);
    return HighlightOf(*LabelInfo(), begin, end, Color32(m_SelectionColor));
}

void QvVexo_InputField::SetCaretVisible() {
    if (!m_AllowInput) return;
    m_CaretVisible = true;
    // Restarts the blink's period, so that the caret stays visible right after an edit.
    m_BlinkStartTime = Time::UnscaledTime();
    SetCaretActive();
}

void QvVexo_InputField::SetCaretActive() {
    if (m_CaretBlinkRate > 0 && IsRunning(m_BlinkCoroutine)) return;
    m_CaretVisible = true;
    MarkGeometryAsDirty();
    if (m_CaretBlinkRate > 0 && IsActiveAndEnabled()) m_BlinkCoroutine = StartCoroutine(CaretBlink());
}

Task QvVexo_InputField::CaretBlink() {
    co_await Wait::NextFrame();
    // The rate is read anew each frame. Setting it to 0 ends the loop before the division below.
    while ((m_AllowInput || m_SelectionStillActive) && m_CaretBlinkRate > 0) {
        const float period = 1 / m_CaretBlinkRate;
        // At a rate of 2 the period is 0.5 s: 0.6 s after the start the remainder is 0.1 and the
        // caret shows, at 0.8 s it is 0.3 and the caret is hidden.
        const bool isVisible = std::fmod(Time::UnscaledTime() - m_BlinkStartTime, period) < period / 2;
        if (UI::Change(m_CaretVisible, isVisible) && !HasSelection()) MarkGeometryAsDirty();
        co_await Wait::NextFrame();
    }
}

}  // namespace Morvane
