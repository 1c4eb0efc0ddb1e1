// Samples in memory, and their decoding from WAV and Ogg files.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Orvid {

struct Sound {
    // Throws for what is no whole sound of one or two channels.
    static Sound Decode(std::string_view file);

    int channels = 1;
    int frequency = 1;
    std::vector<int16_t> samples;  // The channels in turn.
};

}  // namespace Orvid
