#include "platform/base/Statics.h"

#include <vector>

namespace Orvid {
namespace {

std::vector<std::function<void()>>& Restorers() {
    static std::vector<std::function<void()>> restorers;
    return restorers;
}

std::vector<void (*)()>& Destroyers() {
    static std::vector<void (*)()> destroyers;
    return destroyers;
}

}  // namespace

void Detail::AddGlobal(void (*destroy)()) {
    Destroyers().push_back(destroy);
}

OnReset::OnReset(std::function<void()> restore) {
    Restorers().push_back(std::move(restore));
}

void ResetStatics() {
    for (const auto& restore : Restorers()) restore();
    // A destructor may bring a global back; that one then goes too.
    while (!Destroyers().empty()) {
        const auto destroy = Destroyers().back();
        Destroyers().pop_back();
        destroy();
    }
}

}  // namespace Orvid
