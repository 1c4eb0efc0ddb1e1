// Keeps the game's audio players in three pools: music, which loops and is made by name; sounds, which take the first
// free player; and single sounds, which are not to overlap. The scripts load the clips.
//
// Before Initialize and after OnDispose the pools are empty, and making a player in one throws.
#pragma once

#include "app/audio/AudioPool.h"
#include "app/shell/QvBaseManager.h"

namespace Morvane {

class QvAudioManager final : public QvBaseManager {
public:
    static void Describe(Class<QvAudioManager>& type);

    QvAudioManager() { gInstance = this; }
    static Ref<QvAudioManager> Instance() { return gInstance; }

    // Throws when the scene lacks RootMedia/RootAudio or one of its children Music, Sound and SingleSound.
    void Initialize() override;
    void OnUpdate(float) override {}
    // The objects of the sound players stay until the next Initialize.
    void OnDispose() override;

    // False when every player is busy.
    static bool PlaySound(AudioClip* audioClip, float pitch) { return Sounds().Play(audioClip, pitch); }
    static AudioSource* GetFreeSoundAudioSource() { return Sounds().FindFree(); }
    static void SetSoundMute(bool bMute) { Sounds().SetMute(bMute); }
    static void SetSoundVolume(float vol) { Sounds().SetVolume(vol); }
    static void PauseSound(bool bPause) { Sounds().SetPaused(bPause); }
    static void StopSound() { Sounds().Stop(); }

    // With bSingle, false also when any single sound is playing.
    static bool PlaySingleSound(AudioClip* audioClip, bool bSingle, float pitch);
    static AudioSource* GetFreeSingleSoundAudioSource() { return SingleSounds().FindFree(); }
    static bool IsSingleSoundPlaying() { return SingleSounds().IsAnyPlaying(); }
    static void SetSingleSoundMute(bool bMute) { SingleSounds().SetMute(bMute); }
    static void SetSingleSoundVolume(float vol) { SingleSounds().SetVolume(vol); }
    static void PauseSingleSound(bool bPause) { SingleSounds().SetPaused(bPause); }
    static void StopSingleSound() { SingleSounds().Stop(); }

    // The scripts give the new player its clip and play it.
    static AudioSource& CreateNewMusic(const std::string& name) { return Music().Add(name, true); }
    static bool RemoveMusic(AudioSource* audioSource) { return audioSource && Music().Remove(*audioSource); }
    static void ClearMusic() { Music().Clear(); }
    static bool IsMusicPlaying() { return Music().IsAnyPlaying(); }
    static void SetMusicMute(bool b) { Music().SetMute(b); }
    static void SetMusicVolume(float vol) { Music().SetVolume(vol); }
    static void PauseMusic(bool bPause) { Music().SetPaused(bPause); }
    static void StopMusic() { Music().Stop(); }

    // Resizes the pool that ENUM_SOUND or ENUM_SINGLESOUND selects; any other type does nothing.
    static void ReCreateSoundAsList(int audioType, int num);

    // These take the clips away: from players that are not playing, and with bIgnorePlaying from all.
    static void CleanAllSoundASList(bool bIgnorePlaying);
    static void ClearAudioSourceList(const std::optional<std::vector<AudioPool::Player>>& asList, bool bIgnorePlaying);
    static void ClearAudioSource(AudioSource* csAudioSource, bool bIgnorePlaying);

    // Players outside the pools. The looping one lies under "Music", whatever the parent.
    static AudioSource& CreateSoundAudioSource(const std::string& asName, Transform* parent);
    static AudioSource& CreateMusicAudioSource(const std::string& asName, Transform* parent);

    static inline int DEFAULT_SOUND_NUM = 5, DEFAULT_SINGLE_SOUND_NUM = 1;
    static inline int ENUM_SOUND = 0, ENUM_SINGLESOUND = 1;

private:
    static AudioPool& Music();
    static AudioPool& Sounds();
    static AudioPool& SingleSounds();

    static inline Ref<QvAudioManager> gInstance;
};

}  // namespace Morvane
