#include "platform/device/InputFeed.h"

#include "platform/base/Error.h"
#include "platform/base/Statics.h"
#include "platform/base/Text.h"
#include "platform/device/InputState.h"
#include "platform/device/OnScreenKeyboard.h"
#include "platform/scene/Application.h"
#include "platform/scene/Time.h"

namespace Orvid {
namespace {

// A finger that comes down this soon after another was lifted, and this near, goes on with that one's tap count.
constexpr double TapSeriesSeconds = 0.3;
constexpr float TapSeriesPixels = 40;

struct Lift {
    Vector2 position;
    double time;
    int tapCount;
};

struct Feed {
    // Each changes the state, or gives false to wait for the next frame.
    std::deque<std::function<bool()>> pending;
    std::vector<Lift> recentLifts;
    std::optional<int> mouseFinger;
};

InputState& State() {
    return Global<InputState>();
}

Feed& TheFeed() {
    return Global<Feed>();
}

void Enqueue(std::function<bool()> change) {
    TheFeed().pending.push_back(std::move(change));
}

// For a change that never has to wait.
void EnqueuePlain(std::function<void()> change) {
    Enqueue([change = std::move(change)] { return change(), true; });
}

void CheckFinite(Vector2 position) {
    if (!position.IsFinite()) throw Error("a pointer cannot be at ({}, {})", position.x, position.y);
}

int CountTap(Vector2 position) {
    auto& lifts = TheFeed().recentLifts;
    std::erase_if(lifts, [](const Lift& lift) { return Time::UnscaledTime() - lift.time > TapSeriesSeconds; });
    const auto distance = [=](const Lift& lift) { return Vector2::Distance(lift.position, position); };
    const auto nearest = std::ranges::min_element(lifts, {}, distance);
    if (nearest == lifts.end() || distance(*nearest) > TapSeriesPixels) return 1;
    const int count = nearest->tapCount + 1;
    lifts.erase(nearest);
    return count;
}

void MoveTouch(Touch& touch, TouchPhase phase, Vector2 position) {
    touch.deltaPosition += position - std::exchange(touch.position, position);
    if (phase != TouchPhase::Stationary) touch.phase = phase;
    if (phase == TouchPhase::Ended) TheFeed().recentLifts.push_back({position, Time::UnscaledTime(), touch.tapCount});

    if (TheFeed().mouseFinger != touch.fingerId) return;
    State().mousePosition = position;
    State().buttons.Set(MouseButton::Left, !touch.IsOver());
    if (touch.IsOver()) TheFeed().mouseFinger.reset();
}

bool AddTouch(int fingerId, TouchPhase phase, Vector2 position) {
    auto& touches = State().touches;
    if (phase == TouchPhase::Began && std::ranges::all_of(touches, &Touch::IsOver)) {
        if (State().buttons.HasChanges()) return false;
        TheFeed().mouseFinger = fingerId;
    }
    touches.push_back({.fingerId = fingerId, .phase = phase, .position = position, .tapCount = CountTap(position)});
    MoveTouch(touches.back(), phase, position);
    return true;
}

bool ApplyTouch(int fingerId, TouchPhase phase, Vector2 position) {
    const auto touch = std::ranges::find(State().touches, fingerId, &Touch::fingerId);
    if (touch == State().touches.end()) return AddTouch(fingerId, phase, position);
    if (touch->phase == TouchPhase::Began || touch->IsOver()) return false;
    if (TheFeed().mouseFinger == fingerId && State().buttons.HasChanges()) return false;

    const bool hasLostItsEnd = phase == TouchPhase::Began;
    MoveTouch(*touch, hasLostItsEnd ? TouchPhase::Canceled : phase, hasLostItsEnd ? touch->position : position);
    return !hasLostItsEnd;
}

KeyEvent NewKeyEvent(KeyEvent::Kind kind, KeyCode key, char16_t character) {
    using enum KeyCode;
    const auto either = [](KeyCode left, KeyCode right) { return Input::GetKey(left) || Input::GetKey(right); };
    return {.kind = kind,
            .keyCode = key,
            .character = character,
            .shift = either(LeftShift, RightShift),
            .control = either(LeftControl, RightControl),
            .alt = either(LeftAlt, RightAlt),
            .command = either(LeftCommand, RightCommand)};
}

void Post(const KeyEvent& event) {
    if (OnScreenKeyboard* keyboard = OnScreenKeyboard::Current()) return keyboard->Press(event);
    State().keyEvents.push_back(event);
}

char16_t CharacterOf(KeyCode key) {
    if (key == KeyCode::Return || key == KeyCode::KeypadEnter) return u'\n';
    return key == KeyCode::Tab ? u'\t' : 0;
}

void ApplyKey(KeyCode key, bool isDown) {
    // The keyboard keeps its keys to itself: closing it must not count as the back key too.
    if (!isDown || !OnScreenKeyboard::Current()) State().keys.Set(key, isDown);
    Post(isDown ? NewKeyEvent(KeyEvent::Kind::KeyDown, key, CharacterOf(key))
                : NewKeyEvent(KeyEvent::Kind::KeyUp, key, 0));
}

bool LoseFocus() {
    InputState& state = State();
    const auto hasBegun = [](const Touch& touch) { return touch.phase == TouchPhase::Began; };
    if (state.buttons.HasChanges() || std::ranges::any_of(state.touches, hasBegun)) return false;

    for (Touch& touch : state.touches) {
        if (!touch.IsOver()) MoveTouch(touch, TouchPhase::Canceled, touch.position);
    }
    state.buttons.ReleaseAll();
    state.keys.ReleaseAll();
    state.composition.clear();
    if (OnScreenKeyboard* keyboard = OnScreenKeyboard::Current()) keyboard->Close(KeyboardStatus::LostFocus);
    Application::NotifyFocus(false);
    return true;
}

void ForgetLastFrame() {
    InputState& state = State();
    std::erase_if(state.touches, std::mem_fn(&Touch::IsOver));
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
        touch.deltaTime = Time::UnscaledDeltaTime();
    }
    state.scrollDelta = {};
    state.buttons.ForgetChanges();
    state.keys.ForgetChanges();
    state.keyEvents.clear();
}

void BeginFrame() {
    ForgetLastFrame();
    // A change may run a script that feeds more, which then belongs to the next frame.
    auto& pending = TheFeed().pending;
    for (size_t due = pending.size(); due > 0 && pending.front()(); --due) pending.pop_front();
}

const FrameStep step(Phase::Input, BeginFrame);

}  // namespace

void InputFeed::Touch(int fingerId, TouchPhase phase, Vector2 position) {
    CheckFinite(position);
    Enqueue([=] { return ApplyTouch(fingerId, phase, position); });
}

void InputFeed::MouseMove(Vector2 position) {
    CheckFinite(position);
    Enqueue([=] {
        if (State().buttons.HasChanges() && !position.IsExactly(State().mousePosition)) return false;
        State().mousePosition = position;
        return true;
    });
}

void InputFeed::MouseButton(int button, bool isDown) {
    Enqueue([=] {
        Switches<int>& buttons = State().buttons;
        if ((isDown ? buttons.wentUp : buttons.wentDown).contains(button)) return false;
        buttons.Set(button, isDown);
        return true;
    });
}

void InputFeed::Scroll(Vector2 notches) {
    EnqueuePlain([=] { State().scrollDelta += notches; });
}

void InputFeed::Key(KeyCode key, bool isDown) {
    EnqueuePlain([=] { ApplyKey(key, isDown); });
}

void InputFeed::Text(std::string_view text) {
    EnqueuePlain([units = ToUtf16(text)] {
        State().composition.clear();
        for (const char16_t unit : units) Post(NewKeyEvent(KeyEvent::Kind::KeyDown, KeyCode::None, unit));
    });
}

void InputFeed::Composition(std::string_view text) {
    EnqueuePlain([units = ToUtf16(text)] {
        State().composition = units;
        // An empty key tells the editor to look at the composition again.
        Post({});
    });
}

void InputFeed::Command(std::string name) {
    const KeyEvent event{.kind = KeyEvent::Kind::Command, .commandName = std::move(name)};
    EnqueuePlain([=] { Post(event); });
}

void InputFeed::Acceleration(Vector3 acceleration) {
    EnqueuePlain([=] { State().acceleration = acceleration; });
}

void InputFeed::Focus(bool hasFocus) {
    if (!hasFocus) return Enqueue(LoseFocus);
    EnqueuePlain([] { Application::NotifyFocus(true); });
}

}  // namespace Orvid
