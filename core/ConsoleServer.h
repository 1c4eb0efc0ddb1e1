// What is left of a debug console. Scenes and scripts may still name these.
#pragma once

#include "core/OptionalText.h"
#include "platform/scene/Behaviour.h"

namespace Morvane {

class ConsoleServer : public Behaviour {
public:
    static void Describe(Class<ConsoleServer>& type);
};

class ConsoleWindow {};

class ExtendDebugClass {
public:
    // A line on the standard output, past the log.
    static void ConsolePrint(const Component* component, const OptionalText& message);
};

}  // namespace Morvane
