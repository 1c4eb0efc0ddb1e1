// Plays one clip at a time, in real time and from no place in space. It stops when it is disabled, and when its clip is
// replaced or destroyed.
#pragma once

#include <optional>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Voice.h"
#include "platform/scene/Behaviour.h"

namespace Orvid {

class AudioSource final : public Behaviour {
public:
    static constexpr float MaxPitch = 3;

    static void Describe(Class<AudioSource>& type);

    Ref<AudioClip> Clip() const { return clip; }
    void SetClip(Ref<AudioClip> value);
    // From 0 to 1.
    float Volume() const { return volume; }
    void SetVolume(float value);
    // The speed, from 0 to MaxPitch.
    float Pitch() const { return pitch; }
    void SetPitch(float value);
    // A muted clip runs on.
    bool IsMuted() const { return isMuted; }
    void SetMuted(bool value);
    bool Loops() const { return loops; }
    void SetLoops(bool value);
    // In seconds of the clip. Set while stopped, it is where the next Play begins.
    float Position() const;
    void SetPosition(float seconds);

    // Begins anew. Does nothing without a clip, and only warns while it is not active and enabled.
    void Play();
    void Pause();
    // Resumes a paused clip, and starts no stopped one.
    void UnPause();
    void Stop();
    // False while paused.
    bool IsPlaying() const { return clip && voice && voice->IsPlaying(); }
    bool IsPaused() const { return clip && voice && voice->IsPaused(); }

    bool playOnAwake = true;

private:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override { Stop(); }

    bool IsUnderWay() const { return IsPlaying() || IsPaused(); }
    void AdjustVoice();

    Ref<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool isMuted = false;
    bool loops = false;
    float startPosition = 0;
    std::optional<Voice> voice;
};

}  // namespace Orvid
