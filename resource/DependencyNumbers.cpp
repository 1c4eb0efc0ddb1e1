#include "resource/DependencyNumbers.h"

#include "core/NumberSet.h"
#include "resource/QvResource.h"

namespace Morvane {

const DependencyNumbers::Known* DependencyNumbers::Find(int bundleNumber) const {
    const auto place = static_cast<size_t>(bundleNumber);
    return place < mKnown.size() && mKnown[place].numbers ? &mKnown[place] : nullptr;
}

void DependencyNumbers::Keep(int bundleNumber, Known known) {
    const auto place = static_cast<size_t>(bundleNumber);
    if (place >= mKnown.size()) mKnown.resize(place + 1);
    mKnown[place] = std::move(known);
}

std::vector<int> DependencyNumbers::DirectOf(int bundleNumber) const {
    std::vector<int> numbers;
    const auto found = mManifest->dependencies.find(QvResource::NameOfNumber(bundleNumber));
    if (found == mManifest->dependencies.end()) return numbers;
    numbers.reserve(found->second.size());
    for (const std::string& name : found->second) numbers.push_back(QvResource::NumberOfName(name));
    return numbers;
}

// Those of each direct one, followed by the direct one itself, each number once: without a cycle below, the order in
// which the manifest walks them.
DependencyNumbers::Numbers DependencyNumbers::Merge(const std::vector<int>& direct) const {
    auto merged = std::make_shared<std::vector<int>>();
    if (direct.size() == 1) {
        const std::vector<int>& below = *Find(direct.front())->numbers;
        merged->reserve(below.size() + 1);
        merged->assign(below.begin(), below.end());
        merged->push_back(direct.front());
        return merged;
    }
    NumberSet<0> seen;
    const auto add = [&](int number) {
        if (seen.Contains(number)) return;
        seen.Insert(number);
        merged->push_back(number);
    };
    for (const int number : direct) {
        for (const int below : *Find(number)->numbers) add(below);
        add(number);
    }
    return merged;
}

DependencyNumbers::Numbers DependencyNumbers::Of(int bundleNumber) {
    if (const Known* known = Find(bundleNumber)) return known->numbers;
    struct Visit {
        int number;
        std::vector<int> direct;
        size_t next = 0;
    };
    // Those below first, with a stack of its own, as the manifest decides how deep the walk goes.
    std::vector<Visit> path;
    path.push_back({bundleNumber, DirectOf(bundleNumber)});
    NumberSet<0> onPath;
    onPath.Insert(bundleNumber);
    bool isInCycle = false;
    while (!path.empty()) {
        Visit& visit = path.back();
        if (visit.next < visit.direct.size()) {
            const int number = visit.direct[visit.next++];
            const Known* known = Find(number);
            if (onPath.Contains(number) || (known && known->isInCycle)) {
                isInCycle = true;
                break;
            }
            if (known) continue;
            onPath.Insert(number);
            path.push_back({number, DirectOf(number)});
            continue;
        }
        Keep(visit.number, {Merge(visit.direct)});
        onPath.Erase(visit.number);
        path.pop_back();
    }
    // Those finished before the cycle was met stay kept: nothing below them is in it.
    if (isInCycle) {
        auto numbers = std::make_shared<std::vector<int>>();
        for (const std::string& name : *mManifest->AllDependenciesOf(QvResource::NameOfNumber(bundleNumber)))
            numbers->push_back(QvResource::NumberOfName(name));
        Keep(bundleNumber, {std::move(numbers), true});
    }
    return Find(bundleNumber)->numbers;
}

}  // namespace Morvane
