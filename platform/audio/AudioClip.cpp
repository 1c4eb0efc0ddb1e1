/*
 * Decodes a clip whole when it loads and keeps the samples only until the first Buffer call hands
 * them to the mixer, after which just the format and count remain here.
 */
#include "platform/audio/AudioClip.h"

#include "platform/assets/AssetLoader.h"
#include "platform/audio/Voice.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

const AssetLoader clips({".wav", ".ogg"}, classOf<AudioClip>,
                        [](AssetSource& source) -> Ref<Object> { return New<AudioClip>(Sound::Decode(source.bytes)); });

}  // namespace

ORVID_CLASS(AudioClip, "Orvid.AudioClip");

void AudioClip::Describe(Class<AudioClip>& type) {
    type.Base<Asset>()
        .Property("channels", &AudioClip::Channels)
        .Property("frequency", &AudioClip::Frequency)
        .Property("samples", &AudioClip::Samples)
        .Property("length", &AudioClip::Length);
}

// Counted once here, as Buffer later empties the vector: 96000 values in two channels make 48000
// samples. The count reads sound, which must therefore stay declared before samples.
AudioClip::AudioClip(Sound decoded)
    : sound(std::move(decoded)), samples(static_cast<int>(sound.samples.size()) / sound.channels) {}

const std::shared_ptr<SoundBuffer>& AudioClip::Buffer() {
    if (buffer) return buffer;
    buffer = std::make_shared<SoundBuffer>(sound);
    // A fresh vector gives the memory back, where clear() would keep it.
    sound.samples = std::vector<int16_t>();
    return buffer;
}

void AudioClip::TearDown() {
    sound.samples = std::vector<int16_t>();
    buffer = nullptr;
    MarkDestroyed();
}

}  // namespace Orvid
