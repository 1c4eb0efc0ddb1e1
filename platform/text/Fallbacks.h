// The search through fallback lists, which fonts and sprite assets share.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/types/Entity.h"

namespace Vexo {

// The first asset that `accepts`, depth first from each of `starts`; null when there is none. Lists may form circles
// and hold destroyed assets.
template <class T, class Accepts>
T* SearchFallbacks(const std::vector<Orvid::Ref<T>>& starts, std::vector<Orvid::Ref<T>> T::*fallbacks,
                   Accepts accepts) {
    std::vector<Orvid::Ref<T>> pending(starts.rbegin(), starts.rend());
    std::vector<T*> seen;
    while (!pending.empty()) {
        T* asset = pending.back().Get();
        pending.pop_back();
        if (!asset || std::ranges::count(seen, asset) != 0) continue;
        if (accepts(*asset)) return asset;
        seen.push_back(asset);
        pending.insert(pending.end(), (asset->*fallbacks).rbegin(), (asset->*fallbacks).rend());
    }
    return nullptr;
}

}  // namespace Vexo
