// The mixer's side of a clip and of one playing of it.
#pragma once

#include "platform/audio/AudioMixer.h"
#include "platform/audio/Sound.h"

namespace Orvid {

// A sound that has been handed to the mixer.
class SoundBuffer {
public:
    explicit SoundBuffer(const Sound& sound);
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;
    ~SoundBuffer();

private:
    friend class Voice;

    // An asset may outlive the run; its buffer then went with the mixer.
    std::weak_ptr<AudioMixer> mixer;
    unsigned id = 0;
};

class Voice {
public:
    // It waits for Play. Throws when the mixer has no voice left.
    explicit Voice(std::shared_ptr<SoundBuffer> buffer);
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    ~Voice();

    // Goes on from where it was paused.
    void Play();
    void Pause();
    bool IsPlaying() const;
    bool IsPaused() const;

    void Adjust(float gain, float pitch, bool loops);
    // In seconds of the sound.
    float Position() const;
    void Seek(float seconds);

private:
    int State() const;

    std::shared_ptr<SoundBuffer> buffer;
    // Held while the voice exists; gone with the run, which took the voice along.
    std::weak_ptr<AudioMixer> mixer;
    unsigned id = 0;
};

}  // namespace Orvid
