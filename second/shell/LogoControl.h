// Asks the host to run the scripts' "StartLogo" in its first frame.
#pragma once

#include "platform/scene/Behaviour.h"
#include "second/Platform.h"

namespace Zelkin {

class LogoControl final : public Behaviour {
public:
    static void Describe(Class<LogoControl>& type);

private:
    void Start() override;
};

// Asks the host to run the scripts' "ShowLoginViewAfterMovie" each time it is enabled.
class ShowLoginViewAfterMovie final : public Behaviour {
public:
    static void Describe(Class<ShowLoginViewAfterMovie>& type);

private:
    void OnEnable() override;
};

}  // namespace Zelkin
