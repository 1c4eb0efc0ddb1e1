// The options file that development tools share: the attributes of /root/xeditor in a small XML file.
// Reading and writing create a missing file, and throw for one that is malformed.
#pragma once

#include <string>

namespace Morvane {

class QvEditorSetting {
public:
    static constexpr const char* EditorSettingGroup_xeditor = "xeditor";
    static constexpr const char* xeditor_resMode = "resMode";
    static constexpr const char* xeditor_autoUpdate = "autoUpdate";
    static constexpr const char* xeditor_editorModeOnly = "editorModeOnly";
    static constexpr const char* xeditor_iosVerify = "productVerify";
    static constexpr const char* xeditor_buildGroupId = "buildGroupId";
    static constexpr const char* xeditor_buildPartId = "buildPartId";
    static constexpr const char* xeditor_buildPartWork = "buildPartWork";

    static std::string EditorSettingXmlPath();
    static void CreateEditorSetting();

    // False, with the empty text, for a missing option. The default stands in for an empty one.
    static bool ReadEditorSetting(const std::string& sField, std::string& sVal, const std::string& sDefault);
    // The default stands in for a missing option; one that is no number throws.
    static bool ReadEditorSettingInt(const std::string& sField, int& iVal, int iDefault);
    static void WriteEditorSetting(const std::string& sField, const std::string& sVal);
    static void WriteEditorSetting(const std::string& sField, int iVal);
};

}  // namespace Morvane
