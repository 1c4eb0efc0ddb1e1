// An asset of the engine's own, which is made on first use and made again should a script have destroyed it.
#pragma once

#include "platform/base/Statics.h"
#include "platform/types/Entity.h"

namespace Orvid {

// Each lambda has an asset of its own: Lasting([] { return New<Material>(shader); }).
template <class Make>
auto& Lasting(Make make) {
    struct Slot {
        decltype(make()) asset;
    };
    auto& asset = Global<Slot>().asset;
    if (!asset) asset = make();
    return *asset;
}

}  // namespace Orvid
