#include "app/shell/Loopers.h"

#include "platform/types/Class.h"

namespace Morvane {

ORVID_CLASS_WITH(QvNetLooper, "Morvane.QvNetLooper", [](auto& type) { type.template Base<Behaviour>(); });
ORVID_CLASS_WITH(QvResLooper, "Morvane.QvResLooper", [](auto& type) { type.template Base<Behaviour>(); });
ORVID_CLASS_WITH(QvWebLooper, "Morvane.QvWebLooper", [](auto& type) { type.template Base<Behaviour>(); });

}  // namespace Morvane
