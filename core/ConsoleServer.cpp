#include "core/ConsoleServer.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS(ConsoleServer, "Morvane.ConsoleServer");

void ConsoleServer::Describe(Class<ConsoleServer>& type) {
    type.Base<Behaviour>();
}

void ExtendDebugClass::ConsolePrint(const Component* /*component*/, const OptionalText& message) {
    fmt::print("{}\n", RequireText(message));
}

}  // namespace Morvane
