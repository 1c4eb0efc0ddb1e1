/*
 * Registers the close-up and its actions with the type system, field by field under their own
 * names, and copies one close-up into another by value. Each registered field is both stored and
 * open to scripts.
 */
#include "world/preview/CloseUpData.h"

#include "platform/types/Class.h"

namespace Morvane {
namespace {

constexpr Use Both = Stored | Scripted;

}  // namespace

ORVID_CLASS(CloseUpActionData, "Morvane.CloseUpActionData");
ORVID_CLASS(CloseUpData, "Morvane.CloseUpData");

void CloseUpActionData::Describe(Class<CloseUpActionData>& type) {
    using Self = CloseUpActionData;
    type.Constructor<>()
        .Field("scale", &Self::scale, Both)
        .Field("scaleTime", &Self::scaleTime, Both)
        .Field("scaleEase", &Self::scaleEase, Both)
        .Field("initPos", &Self::initPos, Both)
        .Field("movePos", &Self::movePos, Both)
        .Field("moveTime", &Self::moveTime, Both)
        .Field("moveEase", &Self::moveEase, Both)
        .Field("bolraPlaySpeed", &Self::bolraPlaySpeed, Both)
        .Method("CopyFrom", &Self::CopyFrom);
}

void CloseUpData::Describe(Class<CloseUpData>& type) {
    type.Base<DataAsset>()
        .Constructor<>()
        .Field("id", &CloseUpData::id, Both)
        .Field("ani", &CloseUpData::ani, Both)
        .Field("actionList", &CloseUpData::actionList, Both)
        .Method("CopyFrom", &CloseUpData::CopyFrom);
}

// Takes over just the fields named here; what the DataAsset base holds stays this object's own. A
// field added to the class has to be added here as well.
void CloseUpData::CopyFrom(const CloseUpData& from) {
    id = from.id;
    ani = from.ani;
    // Copied first, so that a copy from itself keeps its actions.
    std::vector<CloseUpActionData> actions(from.actionList.size());
    // An action is assigned as a whole, so new action fields are copied without a change here.
    for (size_t i = 0; i < actions.size(); ++i) actions[i].CopyFrom(from.actionList[i]);
    actionList = std::move(actions);
}

}  // namespace Morvane
