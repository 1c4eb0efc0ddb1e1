// What scripts see of Util.
#include "second/shell/Util.h"
#include "platform/types/Class.h"

namespace Zelkin {

ORVID_CLASS(Util, "Zelkin.Util");

void Util::Describe(Class<Util>& type) {
    type.StaticMethod("CallMethod", &CallMethod).StaticMethod("ClearMemory", &ClearMemory);
}

}  // namespace Zelkin
