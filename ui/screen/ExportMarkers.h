// Components that a screen's template may carry for the editor's export tool. The client loads them and does nothing
// with them.
#pragma once

#include "core/Platform.h"
#include "platform/scene/Behaviour.h"

namespace Morvane {

class QvUIElement final : public Behaviour {
public:
    static void Describe(Class<QvUIElement>& type);

    bool mUseObjName = false;
    std::string mName, mComp, mDesc;
    bool mOutputClipBoard = false;
};

class QvUIRemoveObject final : public Behaviour {};
class QvUIUnpackPrefab final : public Behaviour {};
class QvUIUnResetText final : public Behaviour {};

}  // namespace Morvane
