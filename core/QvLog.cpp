#include "core/QvLog.h"

#include "platform/types/Class.h"

namespace Morvane {
namespace {

constexpr size_t MostParts = 7, MostWarningParts = 9;

std::string JoinScriptParts(const Variadic& parts, size_t most) {
    if (parts.empty() || parts.size() > most) throw Error("expected 1 to {} arguments, got {}", most, parts.size());
    std::string text;
    for (const Value& part : parts) text += part.ToText();
    return text;
}

std::string ListOf(const std::vector<Value>& values) {
    std::string text = "[ ";
    for (const Value& value : values) text += value.ToText() + "\n";
    return text + " ]";
}

}  // namespace

std::string QvLog::QvLOG_TAG_NORMAL = "[_Qv_N] ";
std::string QvLog::QvLOG_TAG_WARNING = "[_Qv_W] ";
std::string QvLog::QvLOG_TAG_ERROR = "[_Qv_E] ";

ORVID_CLASS(QvLog, "Morvane.QvLog");

void QvLog::Describe(Class<QvLog>& type) {
    type.Constructor<>()
        .StaticField("QvLOG_TAG_NORMAL", &QvLOG_TAG_NORMAL)
        .StaticField("QvLOG_TAG_WARNING", &QvLOG_TAG_WARNING)
        .StaticField("QvLOG_TAG_ERROR", &QvLOG_TAG_ERROR)
        .StaticMethod("IsLogOpen", &IsLogOpen)
        .StaticMethod("Log", [](const Variadic& parts) { Log(JoinScriptParts(parts, MostParts)); })
        .StaticMethod("LogWarning", [](const Variadic& parts) { LogWarning(JoinScriptParts(parts, MostWarningParts)); })
        .StaticMethod("LogError", [](const Variadic& parts) { LogError(JoinScriptParts(parts, MostParts)); });
}

void QvLog::Log(const std::vector<Value>& values) {
    Log(ListOf(values));
}

void QvLog::LogWarning(const std::vector<Value>& values) {
    LogWarning(ListOf(values));
}

}  // namespace Morvane
