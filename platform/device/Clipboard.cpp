#include "platform/device/Clipboard.h"

#include <SDL_clipboard.h>

#include "platform/base/Statics.h"
#include "platform/base/Text.h"
#include "platform/device/Window.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

struct OwnClipboard {
    std::string text;
};

void Describe(Class<Clipboard>& type) {
    type.StaticProperty("text", &Clipboard::Text, &Clipboard::SetText);
}

}  // namespace

ORVID_CLASS_WITH(Clipboard, "Orvid.Clipboard", Describe);

std::string Clipboard::Text() {
    if (!Window::IsOpen()) return Global<OwnClipboard>().text;
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Clipboard::SetText(const std::string& text) {
    if (Window::IsOpen()) {
        SDL_SetClipboardText(ToValidUtf8(text).c_str());
    } else {
        Global<OwnClipboard>().text = text;
    }
}

}  // namespace Orvid
