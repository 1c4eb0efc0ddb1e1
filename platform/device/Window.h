// The application's window on the desktop, and the OpenGL ES 3 context. There is at most one window, and it outlives
// the engine. Without one the application is headless: the context is offscreen, and the static members that act on
// the window do nothing.
//
// The window's events are fed to Input in Phase::Input, and its buffers are swapped at SwapOrder of Phase::Present.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/device/Input.h"
#include "platform/device/Screen.h"

struct SDL_Window;
union SDL_Event;

namespace Orvid {

class Window {
public:
    static constexpr int SwapOrder = 100;

    // Throws when there is no display.
    Window(const std::string& title, int width, int height);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Starts loading the graphics driver on a thread of its own, for a headless application, so that the driver
    // loads while the engine starts; making a window or the first context waits for it. Call it after any change to
    // the environment, and AwaitDriver before the process may end. It does nothing once there is a window or a
    // context, and where the system has no display for contexts without a window the thread does nothing.
    static void PrepareOffscreen();
    static void AwaitDriver();
    // Call it before using OpenGL; it is cheap after the first time. Throws when there is no OpenGL ES 3.
    // The context outlives the engine, with whatever state was left in it. Offscreen, framebuffer 0 is of no use.
    static void UseGraphics();

    static bool IsOpen() { return current != nullptr; }
    static void SetTitle(const std::string& title);
    // Empty without a window.
    static std::string Title();
    // Where the screen's picture belongs in framebuffer 0, in whole pixels: all of it, or centred between bars.
    static Rectangle PictureArea();

    // For Screen, which keeps the state that these two show.
    static void Reshape(int width, int height, bool isFullScreen);
    static void KeepDisplayAwake(bool isAwake);
    static std::optional<Resolution> DisplayResolution();

    // The frame's two steps.
    static void PumpEvents();
    static void Swap();

private:
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandleResize();
    void HandleFinger(const SDL_Event& event, TouchPhase phase);
    void PlaceInputMethod();
    WindowRect Placement() const;
    Vector2 ToScreen(Vector2 inWindow) const;

    static inline Window* current = nullptr;

    SDL_Window* handle = nullptr;
    void* context = nullptr;
    WindowRect placement;                         // As it was before the events that are being handled.
    std::vector<std::optional<int64_t>> fingers;  // The system's id of the finger that has each of ours.
};

}  // namespace Orvid
