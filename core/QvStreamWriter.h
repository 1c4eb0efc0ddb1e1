// Writes into a buffer that grows as needed.
#pragma once

#include "core/StreamLayers.h"

namespace Morvane {

class QvStreamWriter : public Writing<BufferStream> {
public:
    static void Describe(Class<QvStreamWriter>& type);
};

}  // namespace Morvane
