/*
 * Turns key names and SDL key codes into KeyCode values. KeyNamed tries the enum's own names first
 * and then SDL's labels, which it passes on to KeyOfWindow, so both ways in share one mapping.
 */
#include "platform/device/KeyCode.h"

#include <SDL_keyboard.h>

#include "platform/base/Error.h"
#include "platform/base/Text.h"
#include "platform/types/Class.h"

namespace Orvid {

ORVID_ENUM(KeyCode, "Orvid.KeyCode", None, Backspace, Tab, Return, Escape, Space, Digit0, Digit1, Digit2, Digit3,
           Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T,
           U, V, W, X, Y, Z, Delete, Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, KeypadEnter, LeftShift,
           RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftCommand, RightCommand, F1, F2, F3, F4, F5, F6,
           F7, F8, F9, F10, F11, F12);

KeyCode KeyNamed(std::string_view name) {
    // Enum names have no spaces, so "left shift" finds LeftShift here.
    const std::string joined = ReplaceAll(name, " ", "");
    for (const auto& [known, value] : ClassOf<KeyCode>().enumValues) {
        if (EqualsIgnoreCase(known, joined)) return static_cast<KeyCode>(value);
    }
    // SDL gets the name with its spaces: "Left Ctrl" is no enum name, but SDL knows it and the
    // table below makes it LeftControl.
    const KeyCode labelled = KeyOfWindow(SDL_GetKeyFromName(std::string(name).c_str()));
    if (labelled == KeyCode::None) throw Error("there is no key \"{}\"", name);
    return labelled;
}

KeyCode KeyOfWindow(int code) {
    using enum KeyCode;
    static constexpr std::pair<int, KeyCode> keysWithoutCharacter[] = {
        {SDLK_UP, Up},
        {SDLK_DOWN, Down},
        {SDLK_LEFT, Left},
        {SDLK_RIGHT, Right},
        {SDLK_HOME, Home},
        {SDLK_END, End},
        {SDLK_PAGEUP, PageUp},
        {SDLK_PAGEDOWN, PageDown},
        {SDLK_INSERT, Insert},
        {SDLK_KP_ENTER, KeypadEnter},
        {SDLK_LSHIFT, LeftShift},
        {SDLK_RSHIFT, RightShift},
        {SDLK_LCTRL, LeftControl},
        {SDLK_RCTRL, RightControl},
        {SDLK_LALT, LeftAlt},
        {SDLK_RALT, RightAlt},
        {SDLK_LGUI, LeftCommand},
        {SDLK_RGUI, RightCommand},
        {SDLK_AC_BACK, Escape},
    };
    for (const auto& [known, key] : keysWithoutCharacter) {
        if (known == code) return key;
    }
    // Both sides number F1 to F12 without a gap, so SDLK_F3 becomes F1 + 2.
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(F1) + code - SDLK_F1);
    // Above Delete (127) the enum counts on by itself: Up is 128. Without the bound, a character
    // code of 128 would pass for Up.
    return code <= SDLK_DELETE && ClassOf<KeyCode>().Admits(code) ? static_cast<KeyCode>(code) : None;
}

}  // namespace Orvid
