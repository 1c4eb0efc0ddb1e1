/*
 * Plays a clip through a Voice that is made by Play and dropped by Stop or once the clip has ended
 * or is gone. The settings live in the component and AdjustVoice pushes them to the voice, so they
 * can change with or without one. A position set while nothing is under way waits in startPosition
 * for the next Play. LateUpdate drops a finished voice, so that it no longer keeps the mixer
 * awake.
 */
#include "platform/audio/AudioSource.h"

#include "platform/base/Console.h"
#include "platform/base/Math.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

// NaN gives 0.
float UpTo(float highest, float value) {
    return value > 0 ? std::min(value, highest) : 0;
}

}  // namespace

ORVID_CLASS(AudioSource, "Orvid.AudioSource");

void AudioSource::Describe(Class<AudioSource>& type) {
    type.Base<Behaviour>()
        .Property("clip", &AudioSource::Clip, &AudioSource::SetClip, Stored | Scripted)
        .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume, Stored | Scripted)
        .Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch, Stored | Scripted)
        .Property("mute", &AudioSource::IsMuted, &AudioSource::SetMuted, Stored | Scripted)
        .Property("loop", &AudioSource::Loops, &AudioSource::SetLoops, Stored | Scripted)
        .Field("playOnAwake", &AudioSource::playOnAwake, Stored | Scripted)
        .Property("time", &AudioSource::Position, &AudioSource::SetPosition)
        .Property("isPlaying", &AudioSource::IsPlaying)
        .Method("Play", &AudioSource::Play)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::SetClip(Ref<AudioClip> value) {
    // Setting the same clip again lets it play on; another one ends the voice and forgets a
    // waiting start position.
    if (value != clip) Stop();
    clip = std::move(value);
}

void AudioSource::SetVolume(float value) {
    volume = UpTo(1, value);
    AdjustVoice();
}

void AudioSource::SetPitch(float value) {
    pitch = UpTo(MaxPitch, value);
    AdjustVoice();
}

void AudioSource::SetMuted(bool value) {
    isMuted = value;
    AdjustVoice();
}

void AudioSource::SetLoops(bool value) {
    loops = value;
    AdjustVoice();
}

void AudioSource::AdjustVoice() {
    if (voice) voice->Adjust(isMuted ? 0 : volume, pitch, loops);
}

float AudioSource::Position() const {
    return IsUnderWay() ? voice->Position() : startPosition;
}

void AudioSource::SetPosition(float seconds) {
    if (!clip) return;
    // The mixer refuses the very end.
    constexpr float LeastRest = 0.001f;
    // In a clip of 2 seconds, 5 becomes 1.999 and -1 becomes 0; a clip shorter than LeastRest
    // gives 0 for any value.
    const float position = UpTo(std::max(clip->Length() - LeastRest, 0.0f), seconds);
    if (IsUnderWay()) return voice->Seek(position);
    startPosition = position;
}

void AudioSource::Play() {
    if (!clip) return;
    if (!IsActiveAndEnabled()) return Console::LogWarning("a disabled audio source cannot play: " + Name());
    // Replaces a voice still under way, so Play restarts the clip. The new voice knows none of the
    // settings, hence AdjustVoice before it sounds.
    voice.emplace(clip->Buffer());
    AdjustVoice();
    // The exchange uses the start position up: the Play after this one begins at 0 again.
    voice->Seek(std::exchange(startPosition, 0));
    voice->Play();
}

void AudioSource::Pause() {
    if (IsPlaying()) voice->Pause();
}

void AudioSource::UnPause() {
    if (IsPaused()) voice->Play();
}

void AudioSource::Stop() {
    voice.reset();
    startPosition = 0;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

// Gives the voice back when its clip has ended or was destroyed.
void AudioSource::LateUpdate() {
    // A paused voice counts as under way and stays.
    if (!IsUnderWay()) voice.reset();
}

}  // namespace Orvid
