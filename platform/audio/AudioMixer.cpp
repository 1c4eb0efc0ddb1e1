#include "platform/audio/AudioMixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <cstdlib>
#include <utility>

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

// The library starts each output it may use when it first opens a device, a sound server's client among them.
void AudioMixer::PrepareHeadless() {
    setenv("ALSOFT_DRIVERS", "null", 0);
}

std::span<const float> AudioMixer::LastMix() {
    return RunMixer() ? RunMixer()->lastMix : std::span<const float>();
}

bool AudioMixer::IsAwake() {
    if (!RunMixer()) return false;
    const std::lock_guard guard(RunMixer()->lock);
    return RunMixer()->context != nullptr;
}

AudioMixer::AudioMixer() {
    if (!Engine::Settings().isHeadless && OpenSoundDevice()) return;
    if (!OpenMemoryDevice()) throw Error("cannot start the sound mixer");
    mixesIntoMemory = true;
}

AudioMixer::~AudioMixer() {
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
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
    device = opened;
    contextAttributes = std::move(attributes);
    if (MakeContext()) return true;
    alcCloseDevice(std::exchange(device, nullptr));
    return false;
}

// The device applies the attributes anew each time: it stops with its last context.
bool AudioMixer::MakeContext() {
    context = alcCreateContext(device, contextAttributes.data());
    if (context) alcMakeContextCurrent(context);
    return context != nullptr;
}

std::unique_lock<std::mutex> AudioMixer::Wake() {
    std::unique_lock guard(lock);
    quietSeconds = 0;
    if (!context && !MakeContext()) throw Error("cannot wake the sound mixer");
    return guard;
}

void AudioMixer::SleepOnceQuiet(double seconds) {
    const std::lock_guard guard(lock);
    if (!context || voices > 0) return;
    quietSeconds += seconds;
    if (quietSeconds < QuietSeconds) return;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(std::exchange(context, nullptr));
}

void AudioMixer::Advance(double seconds) {
    SleepOnceQuiet(seconds);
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
