// The second framework's sound: background music on two alternating sources that can fade out and in, one voice line
// at a time, short sounds on a pool of reused sources, and effects on child objects that loop, fade and stop by id.
//
// It loads no audio itself: the scripts' "LuaLoadClipAsset"(source, path) puts a clip into a source, and
// "LuaUnloadAsset"(path) releases it. A clip the loader did not supply counts as finished.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "second/Platform.h"

namespace Zelkin {

// A listener's place for the city scene; it has no behaviour.
class CitySounds final : public Behaviour {
public:
    static void Describe(Class<CitySounds>& type);

    Handle<Transform> listener;
};

class AudioManager final : public Behaviour {
public:
    struct AusParam {
        std::string path;
        Handle<AudioSource> aus;
        float time = 0;
    };

    static void Describe(Class<AudioManager>& type);

    static constexpr int mMaxCacheSize = 3;
    // A short sound is released this long after its clip should have ended.
    static constexpr double ShortSoundGrace = 0.2;

    // Music.
    void PlayMusic(const std::string& assetPath, bool bLoop, float fadeOutTime, float fadeInTime);
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    void JustFadeOutMusic(float time);
    float GetCurMusicLength() const;
    void SetMusicVolume(float percent);
    void ExcutePlayMusic(const std::string& assetPath, AudioSource* aus);
    void ClearRequest(AudioClip* clip);
    void FadeOutMusic(AudioSource* aus, float fadeTime);
    void FadeInMusic(const std::string& assetPath, AudioSource* aus, float fadeTime);

    // Short sounds.
    void PlayAudio(const std::string& assetPath);
    void StopAudio(const std::string& assetPath);
    void StopAllAudio();
    AudioSource* GetFreeAudioSource();
    void RecycleAudioSource(AudioSource* aus);
    void SetAudioVolume(float percnet);

    // Voice.
    void PlayHumanVoice(const std::string& assetPath);
    void StopHumanVoice();
    void SetAudioVolumeHuman(float percent);

    // Effects.
    int PlaySFX(const std::string& path, bool loop, float fade);
    void StopSFX(int id, bool recycle, float fade);
    void _StopSFX(int id, bool recycle);
    void FadeSFXAudio(float fade);
    void StopAllSFX();
    void Pause();
    void UnPause();
    void ClearAudioCache();

    AudioSource* MusicSource(int which) const { return (which == 1 ? mMusicAus1 : mMusicAus2).Get(); }
    AudioSource* HumanSource() const { return mHumanAus1.Get(); }
    AudioSource* EffectSource(int id) const;
    int MusicState() const { return mMusicState; }
    int LatestId() const { return latestId; }
    int CachedEffects() const { return static_cast<int>(cache.size()); }
    int FreeSources() const { return static_cast<int>(tFreeAuS.size()); }

private:
    // A volume ramp of one effect, stepped once a frame; its first step runs when it is made.
    struct Fade {
        int id;
        float from, to, duration;
        std::function<void()> complete;
        bool started = false, done = false;
        double start = 0;
        float elapsed = 0;
    };

    void Awake() override;
    void Update() override;

    AudioSource& NewSource(SceneObject& owner);
    AudioSource* CurrentMusic() const;
    AudioSource* OtherMusic() const;
    void LoadClip(AudioSource& aus, const std::string& path);
    void UnloadAsset(const std::string& path);
    void StopPendingFades();
    void StartFadingIn(AudioSource& aus, float fadeTime);
    void StopAudioByAP(size_t index);
    void SweepShortSounds();
    void StepFadeOut(float deltaTime);
    void StepFadeIn(float deltaTime);
    void SweepEffects();
    void FadeEffect(int id, float from, float to, float duration, std::function<void()> complete);
    void StepFade(Fade& fade);
    void EndFadesOf(int id);
    void StepEffectFades();

    Handle<AudioSource> mMusicAus1, mMusicAus2, mHumanAus1;
    int mMusicState = 0;
    Handle<AudioSource> mFadeOutAus;
    float mCFadeOutTime = 0, mMFadeOutTime = 0;
    Handle<AudioSource> mFadeInAus;
    std::string mAssetPath;
    float mCFadeInTime = 0, mMFadeInTime = 0;
    bool bFadeOutEnd = false;
    float mMusicVol = 1, mAudioVol = 1, mAudioVolHuman = 1;
    std::vector<Handle<AudioSource>> tFreeAuS, tBusyAuS;
    std::vector<AusParam> playing;
    std::map<int, AusParam> mAudios;
    int latestId = 0;
    std::deque<AusParam> cache;
    std::optional<std::string> pathHuman;
    std::vector<int> toRemove;
    std::map<const AudioClip*, std::string> tAssets;
    std::vector<std::shared_ptr<Fade>> fades;
};

}  // namespace Zelkin
