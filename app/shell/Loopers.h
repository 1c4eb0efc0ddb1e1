// Components that only host the tasks of one manager each, so that it can stop all of its own at once.
#pragma once

#include "core/Platform.h"
#include "platform/scene/Behaviour.h"

namespace Morvane {

class QvNetLooper final : public Behaviour {};
class QvResLooper final : public Behaviour {};
class QvWebLooper final : public Behaviour {};

}  // namespace Morvane
