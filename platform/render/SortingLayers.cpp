/*
 * Keeps the layer names from back to front and converts between a name and its signed distance
 * from "Default".
 */
#include "platform/render/SortingLayers.h"

#include "platform/base/Statics.h"

namespace Orvid {
namespace {

struct Names {
    std::vector<std::string> backToFront{SortingLayers::DefaultName};

    // -1 for an unknown name.
    int64_t PlaceOf(std::string_view name) const {
        const auto found = std::ranges::find(backToFront, name);
        return found == backToFront.end() ? -1 : found - backToFront.begin();
    }
};

}  // namespace

void SortingLayers::Define(std::vector<std::string> names) {
    // This keeps PlaceOf(DefaultName) from ever being -1, which both conversions rely on.
    if (std::ranges::find(names, DefaultName) == names.end()) names.insert(names.begin(), DefaultName);
    Global<Names>().backToFront = std::move(names);
}

int SortingLayers::ValueOf(std::string_view name) {
    const Names& names = Global<Names>();
    const int64_t place = names.PlaceOf(name);
    // With {"Back", "Default", "Front"}, "Back" is 1 - 2 lower than "Default", so -1, and "Front"
    // is 1. Renderers store the number, so a later Define can change which name it stands for.
    return place < 0 ? 0 : static_cast<int>(place - names.PlaceOf(DefaultName));
}

std::string SortingLayers::NameOf(int value) {
    const Names& names = Global<Names>();
    const int64_t place = names.PlaceOf(DefaultName) + value;
    // A value outside the list reads as "Default".
    return place >= 0 && place < std::ssize(names.backToFront) ? names.backToFront[place] : DefaultName;
}

}  // namespace Orvid
