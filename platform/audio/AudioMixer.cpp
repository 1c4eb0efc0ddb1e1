#include "platform/audio/AudioMixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/base/Math.h"
#include "platform/base/Statics.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"

namespace Orvid {
namespace {

constexpr int LongestMix = AudioMixer::SampleRate;

std::shared_ptr<AudioMixer>& RunMixer() {
    return Global<std::shared_ptr<AudioMixer>>();
}

const FrameStep mix(Phase::Present, [] {
    if (RunMixer()) RunMixer()->Advance(Time::UnscaledDeltaTime());
});

}  // namespace

const std::shared_ptr<AudioMixer>& AudioMixer::Open() {
    if (!RunMixer()) RunMixer() = std::make_shared<AudioMixer>();
    return RunMixer();
}

std::span<const float> AudioMixer::LastMix() {
    return RunMixer() ? RunMixer()->lastMix : std::span<const float>();
}

AudioMixer::AudioMixer() {
    if (!Engine::Settings().isHeadless && OpenSoundDevice()) return;
    if (!OpenMemoryDevice()) throw Error("cannot start the sound mixer");
    mixesIntoMemory = true;
}

AudioMixer::~AudioMixer() {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

bool AudioMixer::OpenSoundDevice() {
    if (Use(alcOpenDevice(nullptr), {})) return true;
    Console::LogWarning("there is no sound device; the game runs silent");
    return false;
}

bool AudioMixer::OpenMemoryDevice() {
    return Use(alcLoopbackOpenDeviceSOFT(nullptr), {ALC_FREQUENCY, SampleRate, ALC_FORMAT_CHANNELS_SOFT,
                                                    ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT});
}

bool AudioMixer::Use(ALCdevice* opened, std::vector<int> attributes) {
    if (!opened) return false;
    // Clips have no place in space, so nothing is to colour them; and no effect is used, so that voices need no sends,
    // which would otherwise take most of the mixer's memory.
    attributes.insert(attributes.end(),
                      {ALC_MONO_SOURCES, MaxVoices, ALC_HRTF_SOFT, ALC_FALSE, ALC_MAX_AUXILIARY_SENDS, 0, 0});
    context = alcCreateContext(opened, attributes.data());
    if (!context) {
        alcCloseDevice(opened);
        return false;
    }
    device = opened;
    alcMakeContextCurrent(context);
    return true;
}

void AudioMixer::Advance(double seconds) {
    if (!mixesIntoMemory) return;
    lastMix.clear();
    framesOwed += seconds * SampleRate;
    while (const int frames = ClampToInt(framesOwed, 0, LongestMix)) {
        lastMix.resize(static_cast<size_t>(frames) * Channels);
        alcRenderSamplesSOFT(device, lastMix.data(), frames);
        framesOwed -= frames;
    }
}

}  // namespace Orvid
