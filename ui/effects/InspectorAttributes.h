// How an editor is to show a field. Plain data: the application never reads it.
#pragma once

#include <string>
#include <vector>

namespace Morvane {

struct ReadOnlyAttribute {};

// What the rows of buttons and the lists of toggles share.
struct ControlsAttribute {
    bool needPlaying = false;
    float height = 20;
    float spaceX = 3, spaceY = 3;
    bool hideOrGray = false;
};

// A row of buttons that call methods by name.
struct ButtonHAttribute : ControlsAttribute {
    explicit ButtonHAttribute(std::vector<std::string> names) : funcNameList(std::move(names)) {}
    ButtonHAttribute(bool bNeedPlaying, float needHeight, std::vector<std::string> names)
        : ControlsAttribute{bNeedPlaying, needHeight}, funcNameList(std::move(names)) {}

    std::vector<std::string> funcNameList;
};

// A vertical list of toggles.
struct ToggleVAttribute : ControlsAttribute {
    explicit ToggleVAttribute(std::string name) : Name(std::move(name)) {}
    ToggleVAttribute(bool bNeedPlaying, float needHeight, bool bMultiSlect, std::string name)
        : ControlsAttribute{bNeedPlaying, needHeight}, Name(std::move(name)), multiSelect(bMultiSlect) {}

    std::string Name;
    bool IsDirty = false;
    std::vector<std::string> nameList;
    std::vector<bool> toggleList;
    bool multiSelect = false;
};

}  // namespace Morvane
