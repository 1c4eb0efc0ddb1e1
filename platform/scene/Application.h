// The running application as the client sees it: its platform, its folders, and the events of its life.
#pragma once

#include "platform/scene/Engine.h"
#include "platform/types/Callback.h"

namespace Orvid {

class Application {
public:
    static void Describe(Class<Application>& type);

    static RuntimePlatform Platform() { return Engine::Settings().platform; }
    static bool IsEditor() {
        return Platform() == RuntimePlatform::WindowsEditor || Platform() == RuntimePlatform::MacEditor;
    }
    static bool IsMobilePlatform() {
        return Platform() == RuntimePlatform::Android || Platform() == RuntimePlatform::IPhone;
    }

    static const std::string& DataPath() { return Engine::Settings().dataPath; }
    static const std::string& StreamingAssetsPath() { return Engine::Settings().streamingAssetsPath; }
    static const std::string& PersistentDataPath() { return Engine::Settings().persistentDataPath; }
    static const std::string& TemporaryCachePath() { return Engine::Settings().temporaryCachePath; }
    static const std::string& CurrentDirectory() { return Engine::Settings().currentDirectory; }
    static const std::vector<std::string>& Arguments() { return Engine::Settings().arguments; }

    // Asks to quit when the frame ends. A listener of wantsToQuit refuses by clearing its argument.
    static void Quit();

    // For the device layer. Each tells the behaviours; the first two only of a change.
    static void NotifyFocus(bool hasFocus);
    static void NotifyPause(bool isPaused);
    static void NotifyLowMemory();
    static bool IsFocused();

    // 0 and below mean no limit.
    static inline int targetFrameRate = -1;
    static inline Event<bool&> wantsToQuit;
    static inline Event<> lowMemory;

private:
    friend class Engine;

    static bool GrantQuitRequest();
    static void NotifyQuit();
};

}  // namespace Orvid
