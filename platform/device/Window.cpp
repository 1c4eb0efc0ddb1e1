/*
 * Wraps SDL's video, window and OpenGL calls around one current window, whose pointer tells the
 * static members whether there is a window to act on. Two FrameStep objects hook event pumping and
 * buffer swapping into the frame. A headless run may first load the graphics driver on a side
 * thread, which is joined before SDL's video starts. UseGraphics then makes the context on first
 * need, for the window or else offscreen, and later calls reuse it.
 */
#include "platform/device/Window.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Text.h"
#include "platform/scene/Engine.h"

namespace Orvid {
namespace {

// Before the feed's own step, so that the window's events count in the same frame.
const FrameStep pump(Phase::Input, Window::PumpEvents, -100);
const FrameStep swap(Phase::Present, Window::Swap, Window::SwapOrder);

// The hints come before SDL_InitSubSystem, which reads some of them as the video driver starts,
// and the OpenGL attributes come before any window is made, since SDL applies them when it creates
// the window and its context.
bool StartVideo() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Otherwise a finger would be fed twice, as a touch and as a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    return true;
}

// Where there is no display, SDL falls back on a driver that shows nothing.
bool HasDisplay() {
    // The name is null until video has started, and a string_view cannot be made from null, so
    // call this only after StartVideo has succeeded.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

SDL_GLContext MakeContext(SDL_Window* window) {
    // A null window ends in the same error as a failed context, with SDL's own message for
    // whichever step failed.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) throw Error("OpenGL ES 3 is not available: {}", SDL_GetError());
    return context;
}

bool HasExtension(const char* extensions, std::string_view name) {
    // Compares whole names, since a plain text search would also match a longer name that contains
    // this one. Null counts as an empty list.
    const std::vector<std::string> names = Split(extensions ? extensions : "", ' ');
    return std::ranges::find(names, name) != names.end();
}

// Initialises a display for contexts without a window, which loads the driver behind EGL, and keeps it: where the
// context that is made later takes the same driver, as the software one and the first device commonly are, it finds
// the driver in memory.
void LoadDriver() {
    // Opened at run time, so a system without EGL just skips the preparation. The library is not
    // closed afterwards, because the point is to keep it and the driver in memory.
    void* egl = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!egl) return;
    const auto query = reinterpret_cast<PFNEGLQUERYSTRINGPROC>(dlsym(egl, "eglQueryString"));
    const auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYPROC>(dlsym(egl, "eglGetPlatformDisplay"));
    const auto initialize = reinterpret_cast<PFNEGLINITIALIZEPROC>(dlsym(egl, "eglInitialize"));
    const auto release = reinterpret_cast<PFNEGLRELEASETHREADPROC>(dlsym(egl, "eglReleaseThread"));
    if (!query || !getDisplay || !initialize || !release) return;
    // Asked without a display, EGL lists the extensions of the client library itself, or returns
    // null where it cannot.
    if (!HasExtension(query(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless")) return;
    const EGLDisplay display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display != EGL_NO_DISPLAY) initialize(display, nullptr, nullptr);
    // Drops only this thread's EGL state before the thread ends; the display stays initialised.
    release();
}

// Until the first context is made; once it is, there is nothing left to prepare.
std::jthread preparing;
bool hasContext = false;

SDL_GLContext MakeOffscreenContext() {
    Window::AwaitDriver();
    // Override priority makes this win over a driver named in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // The window exists only because SDL makes a context for a window; one pixel is enough.
    return MakeContext(StartVideo() ? SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL) : nullptr);
}

}  // namespace

Window::Window(const std::string& title, int width, int height) {
    AwaitDriver();
    if (!StartVideo() || !HasDisplay()) throw Error("there is no display");
    handle = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!handle) throw Error("the window did not open: {}", SDL_GetError());
    placement = Placement();
    // Set last, so a constructor that throws leaves no current window behind.
    current = this;
}

void Window::SetTitle(const std::string& title) {
    if (current) SDL_SetWindowTitle(current->handle, title.c_str());
}

std::string Window::Title() {
    return current ? SDL_GetWindowTitle(current->handle) : "";
}

Window::~Window() {
    // Cleared first, so the static members see no window from here on. The context goes before the
    // window it was made for.
    current = nullptr;
    if (context) SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(handle);
    SDL_Quit();
}

void Window::PrepareOffscreen() {
    static bool started = false;
    // The exchange comes last: a call turned away because of a window or context does not use up
    // the single start.
    if (current || hasContext || std::exchange(started, true)) return;
    try {
        preparing = std::jthread(LoadDriver);
    } catch (const std::system_error&) {
        // Without a thread the context loads the driver itself.
    }
}

void Window::AwaitDriver() {
    // Not joinable when no thread was started or it was already joined, so repeated calls do
    // nothing.
    if (preparing.joinable()) preparing.join();
}

void Window::UseGraphics() {
    if (!current) {
        // Kept for the whole process: it is slow to make, and tests start one engine after another.
        [[maybe_unused]] static const SDL_GLContext offscreen = MakeOffscreenContext();
    } else if (!current->context) {
        AwaitDriver();
        current->context = MakeContext(current->handle);
        // With interval 0 a swap does not wait for the display's refresh; with 1 it does.
        SDL_GL_SetSwapInterval(Engine::Settings().step > 0 ? 0 : 1);
    }
    hasContext = true;
}

Rectangle Window::PictureArea() {
    int width = Screen::Width(), height = Screen::Height();
    if (current) SDL_GL_GetDrawableSize(current->handle, &width, &height);
    // At least 1 here and in the result, because ToScreen divides by the area's width.
    const Vector2 room(std::max(width, 1), std::max(height, 1));
    // The smaller ratio fits both ways. A screen of 800x600 in a room of 1920x1080 has ratios 2.4
    // and 1.8, so the picture is 1440x1080 with bars of 240 at the left and right.
    const Vector2 size = Screen::Size() * std::min(room.x / Screen::Size().x, room.y / Screen::Size().y);
    const Vector2 bar = (room - size) / 2;
    return {std::round(bar.x), std::round(bar.y), std::max(std::round(size.x), 1.0f),
            std::max(std::round(size.y), 1.0f)};
}

void Window::Reshape(int width, int height, bool isFullScreen) {
    if (!current) return;
    SDL_SetWindowFullscreen(current->handle, isFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    const WindowRect now = current->Placement();
    if (!isFullScreen && (now.Width() != width || now.Height() != height))
        SDL_SetWindowSize(current->handle, width, height);
    // Taken over now, so that the next resize event is not measured against the placement from
    // before this change.
    current->placement = current->Placement();
}

void Window::KeepDisplayAwake(bool isAwake) {
    if (current) isAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

std::optional<Resolution> Window::DisplayResolution() {
    SDL_DisplayMode mode;
    if (!current || SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(current->handle), &mode) != 0)
        return std::nullopt;
    return Resolution{mode.w, mode.h, mode.refresh_rate};
}

void Window::Swap() {
    if (current && current->context) SDL_GL_SwapWindow(current->handle);
}

WindowRect Window::Placement() const {
    int x, y, width, height;
    SDL_GetWindowPosition(handle, &x, &y);
    SDL_GetWindowSize(handle, &width, &height);
    // Right and bottom lie just past the window: at x 100 with width 800, right is 900.
    return {x, y, x + width, y + height};
}

}  // namespace Orvid
