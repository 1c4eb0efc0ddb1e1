/*
 * Decodes a sound file held in memory to 16-bit samples through libsndfile. MemoryFile supplies
 * the callbacks with which the library reads and seeks, and ReadSamples pulls the content through
 * them block by block. Decode checks the channels before reading and the number of samples after
 * it, so content that does not match the length the library reported ends in an error.
 */
#include "platform/audio/Sound.h"

#include <sndfile.h>

#include <cstring>

#include "platform/base/Error.h"
#include "platform/base/Math.h"

namespace Orvid {
namespace {

// About 45 minutes of stereo; a small file can claim, or unpack to, far more.
constexpr size_t MaxSamples = size_t{1} << 28;
constexpr int FullScale = 1 << 15;

// Lets libsndfile read from memory.
struct MemoryFile {
    static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }

    static sf_count_t Length(void* self) { return std::ssize(Of(self).bytes); }
    static sf_count_t Tell(void* self) { return Of(self).position; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Length(self);
        // Keeps the position within the bytes: of 100, an offset of -10 from the end gives 90, and
        // 20 further from there stops at 100.
        return Of(self).position = origin + Clamp(offset, -origin, Length(self) - origin);
    }

    static sf_count_t Read(void* into, sf_count_t wanted, void* self) {
        const sf_count_t count = Clamp<sf_count_t>(wanted, 0, Length(self) - Tell(self));
        if (count > 0) std::memcpy(into, Of(self).bytes.data() + Tell(self), static_cast<size_t>(count));
        Of(self).position += count;
        return count;
    }

    std::string_view bytes;
    sf_count_t position = 0;
};

// By way of floats: asked for integers, the library neither scales float files nor clips overshoots.
std::vector<int16_t> ReadSamples(SNDFILE* file) {
    std::vector<int16_t> samples;
    std::array<float, 4096> block;
    // The library wants whole frames in each call; 4096 divides evenly by one and by two channels,
    // and Decode has turned away more than two.
    while (const sf_count_t count = sf_read_float(file, block.data(), std::ssize(block))) {
        for (const float sample : std::span(block).first(CheckCount(count, block.size()))) {
            // 1.0 scales to 32768, one more than an int16_t holds, and is clipped to 32767; -1.0
            // fits as -32768.
            samples.push_back(static_cast<int16_t>(ClampToInt(sample * FullScale, -FullScale, FullScale - 1)));
        }
        if (samples.size() > MaxSamples) throw Error("the sound is too long");
    }
    return samples;
}

}  // namespace

Sound Sound::Decode(std::string_view file) {
    // Must outlive the handle below, whose callbacks point to it; declared first, it is destroyed
    // last.
    MemoryFile memory{file};
    SF_VIRTUAL_IO access{MemoryFile::Length, MemoryFile::Seek, MemoryFile::Read, nullptr, MemoryFile::Tell};
    SF_INFO format{};
    const std::unique_ptr<SNDFILE, decltype(&sf_close)> opened(sf_open_virtual(&access, SFM_READ, &format, &memory),
                                                               sf_close);
    if (!opened) throw Error("not a sound: {}", sf_strerror(nullptr));
    if (format.channels > 2) throw Error("a sound has one or two channels, not {}", format.channels);

    Sound sound{format.channels, format.samplerate, ReadSamples(opened.get())};
    const bool isWhole = !sound.samples.empty() && std::ssize(sound.samples) / format.channels == format.frames;
    if (!isWhole) throw Error("the sound is empty or damaged");
    sound.samples.shrink_to_fit();
    return sound;
}

}  // namespace Orvid
