/*
 * Keeps one table of layer names and turns names into layer numbers, numbers into names, and lists
 * of names into masks. Define and the lookups share the same global table, so a name given at run
 * time counts in later calls.
 */
#include "platform/scene/Layers.h"

#include "platform/base/Error.h"
#include "platform/base/Statics.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

struct LayerNames : std::array<std::string, Layers::Count> {
    LayerNames() {
        (*this)[Layers::Default] = "Default";
        (*this)[Layers::UI] = "UI";
    }
};

int GetMask(const Variadic& names) {
    unsigned mask = 0;
    for (const Value& name : names) {
        const int layer = Layers::NameToLayer(name.ToText());
        // Unknown names add no bit. With the names set above, "Default" and "UI" give 1 | 32 = 33.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

void Describe(Class<Layers>& type) {
    type.StaticMethod("Define", &Layers::Define)
        .StaticMethod("NameToLayer", &Layers::NameToLayer)
        .StaticMethod("LayerToName", &Layers::LayerToName)
        .StaticMethod("GetMask", &GetMask);
}

}  // namespace

ORVID_CLASS_WITH(Layers, "Orvid.Layers", Describe);

void Layers::Define(int layer, std::string name) {
    At(Global<LayerNames>(), layer) = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Global<LayerNames>();
    const auto found = std::ranges::find(names, name);
    // Unnamed layers hold an empty string, so an empty name would otherwise match the first of
    // them.
    return name.empty() || found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

std::string Layers::LayerToName(int layer) {
    return At(Global<LayerNames>(), layer);
}

}  // namespace Orvid
