/*
 * Wraps OpenAL's buffers and sources as SoundBuffer and Voice. Both refer to the mixer weakly and
 * hold Wake's lock while they are made and deleted; if the mixer is gone by then, their
 * destructors do nothing. In between, a Voice calls the library without Wake, since the count it
 * raised keeps the mixer from sleeping.
 */
#include "platform/audio/Voice.h"

#include <AL/al.h>

#include "platform/base/Error.h"

namespace Orvid {
namespace {

template <class Step>
void Checked(std::string_view what, Step step) {
    alGetError();  // Forgets what went wrong before.
    step();
    if (const ALenum error = alGetError()) throw Error("cannot {}: {}", what, alGetString(error));
}

}  // namespace

SoundBuffer::SoundBuffer(const Sound& sound) : mixer(AudioMixer::Open()) {
    const auto awake = AudioMixer::Open()->Wake();
    Checked("hand a clip to the mixer", [&] {
        alGenBuffers(1, &id);
        alBufferData(id, sound.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, sound.samples.data(),
                     static_cast<ALsizei>(std::span(sound.samples).size_bytes()), sound.frequency);
    });
}

// A sleeping mixer wakes for this, so that the samples go now; one that cannot wake frees them when it closes.
SoundBuffer::~SoundBuffer() {
    const std::shared_ptr<AudioMixer> alive = mixer.lock();
    if (!alive) return;
    // Wake can throw, and an exception must not leave a destructor.
    try {
        const auto awake = alive->Wake();
        alDeleteBuffers(1, &id);
    } catch (const Error&) {
    }
}

// The mixer comes from this->buffer, as the parameter of the same name is already moved from.
Voice::Voice(std::shared_ptr<SoundBuffer> buffer) : buffer(std::move(buffer)), mixer(this->buffer->mixer) {
    const std::shared_ptr<AudioMixer> alive = mixer.lock();
    if (!alive) throw Error("cannot play a sound of an earlier run");
    const auto awake = alive->Wake();
    Checked("play another sound", [&] { alGenSources(1, &id); });
    // Counted only once the source exists: a constructor that throws runs no destructor, so the
    // count would never fall again.
    alive->HoldVoice();
    alSourcei(id, AL_BUFFER, static_cast<ALint>(this->buffer->id));
}

// Never wakes the mixer: the voice has kept it awake.
Voice::~Voice() {
    const std::shared_ptr<AudioMixer> alive = mixer.lock();
    if (!alive) return;
    const auto awake = alive->Wake();
    // The source goes before its buffer, which OpenAL will not delete while attached. The buffer
    // member is released after this body, when the lock is free again for ~SoundBuffer to take.
    alDeleteSources(1, &id);
    alive->LetGoOfVoice();
}

void Voice::Play() {
    alSourcePlay(id);
}

void Voice::Pause() {
    alSourcePause(id);
}

int Voice::State() const {
    ALint state = AL_STOPPED;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    return state;
}

bool Voice::IsPlaying() const {
    return State() == AL_PLAYING;
}

bool Voice::IsPaused() const {
    return State() == AL_PAUSED;
}

void Voice::Adjust(float gain, float pitch, bool loops) {
    alSourcef(id, AL_GAIN, gain);
    alSourcef(id, AL_PITCH, pitch);
    alSourcei(id, AL_LOOPING, loops);
}

float Voice::Position() const {
    float seconds = 0;
    alGetSourcef(id, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void Voice::Seek(float seconds) {
    alSourcef(id, AL_SEC_OFFSET, seconds);
}

}  // namespace Orvid
