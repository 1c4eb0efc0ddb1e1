// How the window's events become input and events of the application.
#include <SDL.h>

#include "platform/device/InputFeed.h"
#include "platform/device/OnScreenKeyboard.h"
#include "platform/device/Window.h"
#include "platform/scene/Application.h"

namespace Orvid {
namespace {

// The system says only what the window has become, so the edge is told from what has moved.
WindowEdge DraggedEdge(WindowRect before, WindowRect after) {
    using enum WindowEdge;
    // An edge whose coordinate stayed put was not dragged. From left 100, right 500 to left 80,
    // right 500 with the height unchanged gives Left; to left 100, right 520 gives Right.
    const bool isLeft = after.left != before.left;
    const bool isTop = after.top != before.top;
    if (after.Height() == before.Height()) return isLeft ? Left : Right;
    if (after.Width() == before.Width()) return isTop ? Top : Bottom;
    if (isTop) return isLeft ? TopLeft : TopRight;
    return isLeft ? BottomLeft : BottomRight;
}

void FeedButton(const SDL_MouseButtonEvent& event) {
    const bool isDown = event.state == SDL_PRESSED;
    // A button other than these three feeds nothing.
    if (event.button == SDL_BUTTON_LEFT) InputFeed::MouseButton(MouseButton::Left, isDown);
    if (event.button == SDL_BUTTON_RIGHT) InputFeed::MouseButton(MouseButton::Right, isDown);
    if (event.button == SDL_BUTTON_MIDDLE) InputFeed::MouseButton(MouseButton::Middle, isDown);
}

void FeedKey(const SDL_KeyboardEvent& event) {
    const KeyCode key = KeyOfWindow(event.keysym.sym);
    if (key != KeyCode::None) InputFeed::Key(key, event.state == SDL_PRESSED);
}

}  // namespace

void Window::PumpEvents() {
    if (!current) return;
    // Comes before the polling, so text input is already switched on or off when this frame's key
    // and text events are read.
    current->PlaceInputMethod();
    for (SDL_Event event; SDL_PollEvent(&event);) current->Handle(event);
    // Refreshed only once the queue is empty, so that a resize is compared with where the window
    // was before this batch. It also takes in plain moves, which would otherwise look like a
    // dragged left or top edge at the next resize.
    current->placement = current->Placement();
}

void Window::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return Application::Quit();
        case SDL_APP_LOWMEMORY: return Application::NotifyLowMemory();
        case SDL_WINDOWEVENT: return HandleWindowEvent(event);
        case SDL_MOUSEMOTION: return InputFeed::MouseMove(ToScreen(Vector2(event.motion.x, event.motion.y)));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The button's own position goes first, so the press counts where it happened even if
            // no motion event led there.
            InputFeed::MouseMove(ToScreen(Vector2(event.button.x, event.button.y)));
            return FeedButton(event.button);
        case SDL_MOUSEWHEEL: return InputFeed::Scroll({event.wheel.preciseX, event.wheel.preciseY});
        case SDL_FINGERDOWN: return HandleFinger(event, TouchPhase::Began);
        case SDL_FINGERMOTION: return HandleFinger(event, TouchPhase::Moved);
        case SDL_FINGERUP: return HandleFinger(event, TouchPhase::Ended);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return FeedKey(event.key);
        case SDL_TEXTINPUT: return InputFeed::Text(event.text.text);
        case SDL_TEXTEDITING: return InputFeed::Composition(event.edit.text);
    }
}

void Window::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: return InputFeed::Focus(true);
        // Forgets the fingers that are down: a later move or lift of one finds no slot and is
        // ignored until that finger goes down again.
        case SDL_WINDOWEVENT_FOCUS_LOST: fingers.clear(); return InputFeed::Focus(false);
        case SDL_WINDOWEVENT_MINIMIZED: return Application::NotifyPause(true);
        // A minimized window may come back maximized, so both events end the pause.
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: return Application::NotifyPause(false);
        case SDL_WINDOWEVENT_RESIZED: return HandleResize();
    }
}

void Window::HandleResize() {
    const WindowRect now = Placement();
    // A window that already has the size Screen holds brings no news, and in full screen the size
    // is not the user's to drag.
    if (Screen::IsFullScreen() || (now.Width() == Screen::Width() && now.Height() == Screen::Height())) return;
    Screen::ResizeByUser(DraggedEdge(placement, now), now);
}

// The system's ids are arbitrary; ours are the lowest free numbers from 0.
void Window::HandleFinger(const SDL_Event& event, TouchPhase phase) {
    auto slot = std::ranges::find(fingers, std::optional(event.tfinger.fingerId));
    if (slot == fingers.end()) {
        if (phase != TouchPhase::Began) return;
        // A freed slot is reused before the list grows. If ids 70 and 71 hold 0 and 1 and 70
        // lifts, the next finger gets 0 while 71 keeps 1. Slots are emptied but not erased, since
        // erasing would renumber the fingers behind them.
        slot = std::ranges::find(fingers, std::optional<int64_t>());
        if (slot == fingers.end()) slot = fingers.emplace(slot);
    }
    *slot = phase == TouchPhase::Ended ? std::nullopt : std::optional(event.tfinger.fingerId);
    // SDL gives a finger's position as fractions of the window: 0.5 across a width of 800 is 400.
    const Vector2 inWindow(event.tfinger.x * placement.Width(), event.tfinger.y * placement.Height());
    InputFeed::Touch(static_cast<int>(slot - fingers.begin()), phase, ToScreen(inWindow));
}

// Text input is on only while something takes text: an input method would swallow the game's keys otherwise.
void Window::PlaceInputMethod() {
    const bool takesText = Input::GetCompositionMode() == CompositionMode::On || OnScreenKeyboard::Current();
    // SDL is called only when the state has to change, not in every frame.
    if (takesText != SDL_IsTextInputActive()) takesText ? SDL_StartTextInput() : SDL_StopTextInput();
    if (!takesText) return;

    const Rectangle area = PictureArea();
    const Vector2 cursor = area.Min() + Input::CompositionCursorPosition() * (area.width / Screen::Size().x);
    // The cursor is measured from the bottom and SDL's rectangle from the top: 100 up in a window
    // 600 high becomes 500 down. Clamping keeps it within the window's bounds.
    const SDL_Rect rect{ClampToInt(cursor.x, 0, placement.Width()),
                        ClampToInt(placement.Height() - cursor.y, 0, placement.Height()), 1, 1};
    SDL_SetTextInputRect(&rect);
}

Vector2 Window::ToScreen(Vector2 inWindow) const {
    const Rectangle area = PictureArea();
    // Rows count from 0, hence the 1: in a height of 600 the bottom row, 599, becomes 0. A point
    // on the left or lower bar comes out negative, as nothing is clamped here.
    const Vector2 fromBottom(inWindow.x, Placement().Height() - 1 - inWindow.y);
    return (fromBottom - area.Min()) * (Screen::Size().x / area.width);
}

}  // namespace Orvid
