/*
 * Keeps options as attributes of one XML element and goes back to the file for each read or write.
 * Both pass through OpenSettings, which makes the file if needed and parses it afresh, so nothing
 * is cached between calls. A write changes one attribute and saves the whole document again. The
 * integer versions go through the text ones.
 */
#include "core/xml/QvEditorSetting.h"

#include "core/AppVariant.h"
#include "core/QvFileUtil.h"
#include "core/xml/QvXml.h"

namespace Morvane {
namespace {

// Has no xeditor element yet, so reads report options as missing until the first write adds one.
constexpr std::string_view EmptyFile = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<root>\n</root>\n";

Ref<XmlDocument> OpenSettings() {
    QvEditorSetting::CreateEditorSetting();
    const std::string path = QvEditorSetting::EditorSettingXmlPath();
    Ref<XmlDocument> document = QvXml::XmlOpen(path, false);
    if (!document) throw Error("cannot open the editor settings \"{}\"", path);
    return document;
}

Ref<XmlNode> FindOptions(const XmlDocument& document) {
    return QvXml::XmlGetSingleNode(document, std::string("/root/") + QvEditorSetting::EditorSettingGroup_xeditor);
}

}  // namespace

std::string QvEditorSetting::EditorSettingXmlPath() {
    return AppVariant::LocalLogPath() + "QvEditorSetting.xml";
}

void QvEditorSetting::CreateEditorSetting() {
    const std::string path = EditorSettingXmlPath();
    if (!QvFileUtil::FileExists(path)) QvFileUtil::FileWriteText(path, EmptyFile, false);
}

bool QvEditorSetting::ReadEditorSetting(const std::string& sField, std::string& sVal, const std::string& sDefault) {
    // Cleared first, so that a missing option, or a throw from OpenSettings, leaves no old text
    // behind.
    sVal.clear();
    const Ref<XmlNode> options = FindOptions(*OpenSettings());
    const OptionalText value = options ? options->GetAttribute(sField) : std::nullopt;
    if (value) sVal = value->empty() ? sDefault : *value;
    return value.has_value();
}

bool QvEditorSetting::ReadEditorSettingInt(const std::string& sField, int& iVal, int iDefault) {
    std::string text;
    // With an empty default here, an option that is present but empty reaches ParseAttribInt as
    // empty text and does not become iDefault.
    const bool isPresent = ReadEditorSetting(sField, text, "");
    iVal = isPresent ? QvXml::ParseAttribInt(text) : iDefault;
    return isPresent;
}

void QvEditorSetting::WriteEditorSetting(const std::string& sField, const std::string& sVal) {
    const Ref<XmlDocument> document = OpenSettings();
    Ref<XmlNode> options = FindOptions(*document);
    if (!options) options = QvXml::XmlGetSingleNode(*document, "/root")->AppendElement(EditorSettingGroup_xeditor);
    options->SetAttribute(sField, sVal);
    QvXml::XmlSave(*document, EditorSettingXmlPath(), false);
}

void QvEditorSetting::WriteEditorSetting(const std::string& sField, int iVal) {
    WriteEditorSetting(sField, std::to_string(iVal));
}

}  // namespace Morvane
