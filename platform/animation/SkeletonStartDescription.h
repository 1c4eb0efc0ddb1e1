// For the descriptions of the two skeleton components, in their .cpp files: the stored start, the time scale and what
// they made, under the same names on both.
#pragma once

#include "platform/types/Class.h"

namespace Bolra {

template <class T>
void DescribeStart(Orvid::Class<T>& type, const char* animationKey, const char* loopKey) {
    constexpr Orvid::Use Both = Orvid::Stored | Orvid::Scripted;
    type.Field("skeletonDataAsset", &T::skeletonDataAsset, Both)
        .Property(
            "initialSkinName", [](const T& self) { return self.start.skin; },
            [](T& self, std::string value) { self.start.skin = std::move(value); }, Both)
        .Property(
            animationKey, [](const T& self) { return self.start.animation; },
            [](T& self, std::string value) { self.start.animation = std::move(value); }, Both)
        .Property(
            loopKey, [](const T& self) { return self.start.loop; },
            [](T& self, bool value) { self.start.loop = value; }, Both)
        .Property("timeScale", &T::TimeScale, &T::SetTimeScale, Both)
        .Method("Initialize", &T::Initialize, Orvid::Defaults(false))
        .Property("valid", &T::IsValid)
        .Property("IsValid", &T::IsValid)
        .Property("Skeleton", &T::GetSkeleton)
        .Property("skeleton", &T::GetSkeleton)
        .Property("AnimationState", &T::GetState)
        .Property("state", &T::GetState);
}

}  // namespace Bolra
