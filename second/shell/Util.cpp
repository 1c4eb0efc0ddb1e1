// Conversions, scene objects, digests and the host's services.
#include "second/shell/Util.h"

#include <variant>

#include "core/QvMd5.h"
#include "core/QvUtility.h"
#include "platform/assets/Resources.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "second/shell/Main.h"

namespace Zelkin {
namespace {

// 2^63, the first double beyond an int64_t.
constexpr double Beyond64 = 9223372036854775808.0;

// A whole number as it is, or a fraction as a double.
std::variant<int64_t, double> NumberOf(const Value& o) {
    if (o.IsNull()) return int64_t{0};
    if (o.Is<bool>()) return int64_t{o.As<bool>()};
    if (o.Is<std::string>()) {
        const std::string text(Trim(o.As<std::string>()));
        if (const std::optional<int64_t> whole = ParseInteger(text)) return *whole;
        if (const std::optional<double> number = ParseNumber(text)) return *number;
        throw Error("\"{}\" is not a number", text);
    }
    if (o.Is<double>() || o.Is<float>()) return o.As<double>();
    if (const std::optional<int64_t> whole = o.TryAs<int64_t>()) return *whole;
    throw Error("{} cannot be converted to a number", o.ToText());
}

int64_t ToLong(const Value& o) {
    const auto number = NumberOf(o);
    if (const auto* whole = std::get_if<int64_t>(&number)) return *whole;
    const double nearest = std::nearbyint(std::get<double>(number));
    if (!(nearest >= -Beyond64 && nearest < Beyond64)) throw Error("{} is out of range for a long", o.ToText());
    return static_cast<int64_t>(nearest);
}

SceneObject* ObjectOf(const Value& target) {
    Entity* entity = target.GetEntity();
    if (!entity) return nullptr;
    if (auto* object = dynamic_cast<SceneObject*>(entity)) return object;
    if (auto* component = dynamic_cast<Component*>(entity)) return &component->Owner();
    throw Error("a scene object, a transform or a component is needed, got {}", target.ToText());
}

// A type argument stands for the type parameter of a generic member.
const ClassInfo& RequireType(const ClassInfo* type) {
    if (!type) throw Error("the type of the component is missing");
    return *type;
}

SceneObject* OwnerOf(Transform* transform) {
    return transform ? &transform->Owner() : nullptr;
}

}  // namespace

int Util::Int(const Value& o) {
    const int64_t whole = ToLong(o);
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        throw Error("{} is out of range for an int", o.ToText());
    return static_cast<int>(whole);
}

int64_t Util::Long(const Value& o) {
    return ToLong(o);
}

float Util::Float(const Value& o) {
    const auto number = NumberOf(o);
    double value = std::holds_alternative<int64_t>(number) ? static_cast<double>(std::get<int64_t>(number))
                                                           : std::get<double>(number);
    if (std::abs(value) > std::numeric_limits<float>::max() && std::isfinite(value))
        value = std::copysign(Infinity, value);
    // First a float, whose exact value decides the rounding: a hundred times it is exact in a double.
    const double single = static_cast<float>(value);
    // From here on a float has no digits after the point.
    constexpr double WithoutDecimals = 1 << 24;
    if (!(std::abs(single) < WithoutDecimals)) return static_cast<float>(single);
    return static_cast<float>(std::nearbyint(single * 100) / 100);
}

int Util::Random(int min, int max) {
    return Morvane::QvUtility::Random(min, max);
}

float Util::Random(float min, float max) {
    return Morvane::QvUtility::Random(min, max);
}

std::string Util::Uid(const std::string& uid) {
    const size_t last = uid.rfind('_');
    return last == std::string::npos ? uid : uid.substr(last + 1);
}

int64_t Util::GetTime() {
    return Morvane::QvUtility::GetTime();
}

SceneObject* Util::Child(SceneObject* go, const std::string& subnode) {
    return go ? go->FindChild(subnode) : nullptr;
}

SceneObject* Util::Child(Transform* go, const std::string& subnode) {
    return Child(OwnerOf(go), subnode);
}

SceneObject* Util::Peer(SceneObject* go, const std::string& subnode) {
    return go ? Child(go->Parent(), subnode) : nullptr;
}

SceneObject* Util::Peer(Transform* go, const std::string& subnode) {
    return Peer(OwnerOf(go), subnode);
}

Component* Util::Get(const Value& target, const std::string& subnode, const ClassInfo* type) {
    const ClassInfo& wanted = RequireType(type);
    SceneObject* found = Child(ObjectOf(target), subnode);
    return found ? found->GetComponent(wanted) : nullptr;
}

Component* Util::Add(SceneObject* go, const ClassInfo* type) {
    const ClassInfo& wanted = RequireType(type);
    if (!go) return nullptr;
    for (const Handle<Component>& earlier : go->GetComponents(wanted)) Object::Destroy(earlier.Get());
    return &go->AddComponent(wanted);
}

Component* Util::Add(Transform* go, const ClassInfo* type) {
    return Add(OwnerOf(go), type);
}

void Util::ClearChild(Transform* go) {
    if (!go) return;
    const std::vector<SceneObject*> children(go->Owner().Children().begin(), go->Owner().Children().end());
    for (auto child = children.rbegin(); child != children.rend(); ++child) Object::Destroy(*child);
}

std::string Util::md5(std::string_view source) {
    return Morvane::QvMd5::md5FromString(source);
}

std::string Util::md5file(const std::string& file) {
    return Morvane::QvMd5::md5FromFile(file);
}

void Util::CallMethod(const std::string& module, const std::string& function, const Array<Value>& args) {
    if (Main* host = Main::Instance()) host->CallFunction(module + "." + function, args);
}

void Util::ClearMemory() {
    if (Main* host = Main::Instance()) host->LuaGC();
    Resources::CollectGarbage();
}

}  // namespace Zelkin
