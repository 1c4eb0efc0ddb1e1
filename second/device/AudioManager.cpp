#include "second/device/AudioManager.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"
#include "second/shell/Main.h"

namespace Zelkin {

ORVID_CLASS(CitySounds, "Zelkin.CitySounds");
ORVID_CLASS(AudioManager, "Zelkin.AudioManager");

void CitySounds::Describe(Class<CitySounds>& type) {
    type.Base<Behaviour>().Field("listener", &CitySounds::listener, Stored | Scripted);
}

void AudioManager::Describe(Class<AudioManager>& type) {
    type.Base<Behaviour>()
        .Method("PlayMusic", &AudioManager::PlayMusic)
        .Method("StopMusic", &AudioManager::StopMusic)
        .Method("PauseMusic", &AudioManager::PauseMusic)
        .Method("ResumeMusic", &AudioManager::ResumeMusic)
        .Method("JustFadeOutMusic", &AudioManager::JustFadeOutMusic)
        .Method("GetCurMusicLength", &AudioManager::GetCurMusicLength)
        .Method("SetMusicVolume", &AudioManager::SetMusicVolume)
        .Method("ExcutePlayMusic", &AudioManager::ExcutePlayMusic)
        .Method("ClearRequest", &AudioManager::ClearRequest)
        .Method("FadeOutMusic", &AudioManager::FadeOutMusic)
        .Method("FadeInMusic", &AudioManager::FadeInMusic)
        .Method("PlayAudio", &AudioManager::PlayAudio)
        .Method("StopAudio", &AudioManager::StopAudio)
        .Method("StopAllAudio", &AudioManager::StopAllAudio)
        .Method("GetFreeAudioSource", &AudioManager::GetFreeAudioSource)
        .Method("RecycleAudioSource", &AudioManager::RecycleAudioSource)
        .Method("SetAudioVolume", &AudioManager::SetAudioVolume)
        .Method("PlayHumanVoice", &AudioManager::PlayHumanVoice)
        .Method("StopHumanVoice", &AudioManager::StopHumanVoice)
        .Method("SetAudioVolumeHuman", &AudioManager::SetAudioVolumeHuman)
        .Method("PlaySFX", &AudioManager::PlaySFX)
        .Method("StopSFX", &AudioManager::StopSFX)
        .Method("_StopSFX", &AudioManager::_StopSFX)
        .Method("FadeSFXAudio", &AudioManager::FadeSFXAudio)
        .Method("StopAllSFX", &AudioManager::StopAllSFX)
        .Method("Pause", &AudioManager::Pause)
        .Method("UnPause", &AudioManager::UnPause)
        .Method("ClearAudioCache", &AudioManager::ClearAudioCache)
        .Property("mMusicState", &AudioManager::MusicState)
        .Property("latestId", &AudioManager::LatestId);
}

void AudioManager::Awake() {
    mMusicAus1 = NewSource(Owner());
    mMusicAus2 = NewSource(Owner());
    mHumanAus1 = NewSource(Owner());
}

AudioSource& AudioManager::NewSource(SceneObject& owner) {
    auto& source = owner.AddComponent<AudioSource>();
    source.playOnAwake = false;
    return source;
}

void AudioManager::LoadClip(AudioSource& aus, const std::string& path) {
    if (Main* host = Main::Instance()) host->Call("LuaLoadClipAsset", &aus, path);
}

void AudioManager::UnloadAsset(const std::string& path) {
    if (Main* host = Main::Instance()) host->Call("LuaUnloadAsset", path);
}

// ---- Music

AudioSource* AudioManager::CurrentMusic() const {
    return mMusicState == 1 ? mMusicAus1.Get() : mMusicState == 2 ? mMusicAus2.Get() : nullptr;
}

AudioSource* AudioManager::OtherMusic() const {
    return mMusicState == 1 ? mMusicAus2.Get() : mMusicState == 2 ? mMusicAus1.Get() : nullptr;
}

void AudioManager::StopPendingFades() {
    if (mFadeOutAus) {
        mFadeOutAus->Stop();
        mCFadeOutTime = 0;
        mFadeOutAus->SetVolume(mMusicVol);
    }
    if (mFadeInAus) {
        mFadeInAus->Stop();
        mCFadeInTime = 0;
        mFadeInAus->SetVolume(mMusicVol);
    }
}

// Music that starts now and rises from silence, with no fade-out to wait for.
void AudioManager::StartFadingIn(AudioSource& aus, float fadeTime) {
    mFadeInAus = aus;
    mAssetPath.clear();
    mCFadeInTime = mMFadeInTime = fadeTime;
    bFadeOutEnd = true;
    aus.SetVolume(0);
}

void AudioManager::PlayMusic(const std::string& assetPath, bool bLoop, float fadeOutTime, float fadeInTime) {
    StopPendingFades();
    AudioSource* current = CurrentMusic();
    AudioSource* other = OtherMusic();
    if (current && other) {
        if (fadeOutTime > 0) {
            FadeOutMusic(current, fadeOutTime);
            bFadeOutEnd = false;
        }
        if (fadeInTime <= 0 || fadeOutTime <= 0) {
            ClearRequest(current->Clip().Get());
            current->Stop();
            if (fadeInTime > 0) ClearRequest(other->Clip().Get());
            ExcutePlayMusic(assetPath, other);
            if (fadeInTime > 0 && other->IsPlaying()) StartFadingIn(*other, fadeInTime);
        } else {
            FadeInMusic(assetPath, other, fadeInTime);
        }
        other->SetLoops(bLoop);
        return;
    }
    AudioSource* first = mMusicAus1.Get();
    if (!first) return;
    ExcutePlayMusic(assetPath, first);
    if (fadeInTime > 0 && first->IsPlaying()) StartFadingIn(*first, fadeInTime);
    first->SetLoops(bLoop);
}

void AudioManager::StopMusic() {
    for (AudioSource* aus : {mMusicAus1.Get(), mMusicAus2.Get()}) {
        if (!aus) continue;
        ClearRequest(aus->Clip().Get());
        aus->Stop();
        aus->SetClip(nullptr);
    }
    mMusicState = 0;
    mFadeOutAus = {};
    mFadeInAus = {};
    mCFadeOutTime = mCFadeInTime = 0;
    tAssets.clear();
}

void AudioManager::PauseMusic() {
    for (AudioSource* aus : {mMusicAus1.Get(), mMusicAus2.Get()}) {
        if (aus) aus->Stop();
    }
    mFadeOutAus = {};
    mFadeInAus = {};
}

void AudioManager::ResumeMusic() {
    AudioSource* current = CurrentMusic();
    if (!current) return;
    current->SetVolume(mMusicVol);
    current->SetPosition(0);
    current->Play();
}

void AudioManager::JustFadeOutMusic(float time) {
    AudioSource* current = CurrentMusic();
    if (!current) return;
    FadeOutMusic(current, time);
    FadeSFXAudio(time);
    bFadeOutEnd = false;
}

float AudioManager::GetCurMusicLength() const {
    const AudioSource* current = CurrentMusic();
    return current && current->Clip() ? current->Clip()->Length() : 0;
}

void AudioManager::SetMusicVolume(float percent) {
    for (AudioSource* aus : {mMusicAus1.Get(), mMusicAus2.Get()}) {
        if (aus) aus->SetVolume(percent);
    }
    mMusicVol = percent;
}

void AudioManager::ExcutePlayMusic(const std::string& assetPath, AudioSource* aus) {
    if (assetPath.empty() || !aus) return;
    mMusicState = mMusicState % 2 + 1;
    LoadClip(*aus, assetPath);
    if (const Ref<AudioClip> clip = aus->Clip()) tAssets[clip.Get()] = assetPath;
    aus->SetVolume(mMusicVol);
    aus->SetPosition(0);
    aus->Play();
}

void AudioManager::ClearRequest(AudioClip* clip) {
    if (!clip) return;
    const auto found = tAssets.find(clip);
    if (found == tAssets.end()) return;
    const std::string path = found->second;
    tAssets.erase(found);
    UnloadAsset(path);
}

void AudioManager::FadeOutMusic(AudioSource* aus, float fadeTime) {
    if (mFadeOutAus) {
        mFadeOutAus->Stop();
        ClearRequest(mFadeOutAus->Clip().Get());
    }
    mFadeOutAus = aus ? Handle<AudioSource>(*aus) : Handle<AudioSource>();
    mCFadeOutTime = mMFadeOutTime = fadeTime;
}

void AudioManager::FadeInMusic(const std::string& assetPath, AudioSource* aus, float fadeTime) {
    if (mFadeInAus) {
        mFadeInAus->Stop();
        ClearRequest(mFadeInAus->Clip().Get());
    }
    mAssetPath = assetPath;
    mCFadeInTime = mMFadeInTime = fadeTime;
    mFadeInAus = aus ? Handle<AudioSource>(*aus) : Handle<AudioSource>();
    if (aus) aus->SetVolume(0);
}

void AudioManager::StepFadeOut(float deltaTime) {
    if (!mFadeOutAus || mCFadeOutTime <= 0) return;
    mCFadeOutTime -= deltaTime;
    if (mMFadeOutTime > 0) mFadeOutAus->SetVolume(mMusicVol * std::max(mCFadeOutTime, 0.0f) / mMFadeOutTime);
    if (mCFadeOutTime > 0) return;
    AudioSource& faded = *mFadeOutAus;
    mFadeOutAus = {};
    faded.Stop();
    bFadeOutEnd = true;
    // The faded music is done with: its clip goes back, whether or not new music follows.
    ClearRequest(faded.Clip().Get());
    if (mFadeInAus && mCFadeInTime > 0) ExcutePlayMusic(mAssetPath, mFadeInAus.Get());
}

void AudioManager::StepFadeIn(float deltaTime) {
    if (!bFadeOutEnd || !mFadeInAus || mCFadeInTime <= 0) return;
    mCFadeInTime -= deltaTime;
    if (mCFadeInTime > 0 && mMFadeInTime > 0) {
        mFadeInAus->SetVolume(mMusicVol * (1 - mCFadeInTime / mMFadeInTime));
        return;
    }
    mFadeInAus->SetVolume(mMusicVol);
    mFadeInAus = {};
}

// ---- Short sounds

AudioSource* AudioManager::GetFreeAudioSource() {
    std::erase_if(tFreeAuS, [](const Handle<AudioSource>& aus) { return !aus; });
    if (!tFreeAuS.empty()) return tFreeAuS.front().Get();
    return &NewSource(Owner());
}

void AudioManager::PlayAudio(const std::string& assetPath) {
    AudioSource& aus = *GetFreeAudioSource();
    std::erase(tFreeAuS, Handle<AudioSource>(aus));
    LoadClip(aus, assetPath);
    aus.SetVolume(mAudioVol);
    aus.SetPosition(0);
    aus.Play();
    tBusyAuS.emplace_back(aus);
    playing.push_back({assetPath, aus, static_cast<float>(Time::Now())});
}

void AudioManager::StopAudio(const std::string& assetPath) {
    const auto found = std::ranges::find(playing, assetPath, &AusParam::path);
    if (found != playing.end()) StopAudioByAP(found - playing.begin());
}

void AudioManager::StopAudioByAP(size_t index) {
    if (index >= playing.size()) return;
    const AusParam ap = playing[index];
    RecycleAudioSource(ap.aus.Get());
    playing.erase(playing.begin() + static_cast<std::ptrdiff_t>(index));
    UnloadAsset(ap.path);
}

void AudioManager::RecycleAudioSource(AudioSource* aus) {
    if (!aus) return;
    std::erase(tBusyAuS, Handle<AudioSource>(*aus));
    aus->Stop();
    aus->SetClip(nullptr);
    tFreeAuS.emplace_back(*aus);
}

void AudioManager::StopAllAudio() {
    while (!playing.empty()) StopAudioByAP(0);
    for (const Handle<AudioSource>& aus : std::exchange(tBusyAuS, {})) {
        if (!aus) continue;
        aus->Stop();
        aus->SetClip(nullptr);
        tFreeAuS.push_back(aus);
    }
    // Fades end at once, as if their time had run out: a looping effect that was fading out still stops.
    for (const std::shared_ptr<Fade>& fade : std::vector(fades)) {
        if (fade->done) continue;
        fade->done = true;
        if (AudioSource* aus = EffectSource(fade->id)) aus->SetVolume(fade->to);
        if (fade->complete) fade->complete();
    }
    std::erase_if(fades, [](const std::shared_ptr<Fade>& fade) { return fade->done; });
    tAssets.clear();
}

void AudioManager::SetAudioVolume(float percnet) {
    for (const auto* list : {&tBusyAuS, &tFreeAuS}) {
        for (const Handle<AudioSource>& aus : *list) {
            if (aus) aus->SetVolume(percnet);
        }
    }
    for (const auto& [id, entry] : mAudios) {
        if (entry.aus) entry.aus->SetVolume(percnet);
    }
    mAudioVol = percnet;
}

void AudioManager::SweepShortSounds() {
    const double now = Time::Now();
    for (size_t i = 0; i < playing.size();) {
        const AusParam& entry = playing[i];
        const AudioClip* clip = entry.aus ? entry.aus->Clip().Get() : nullptr;
        if (!clip || now - entry.time >= clip->Length() + ShortSoundGrace) {
            StopAudioByAP(i);
        } else {
            ++i;
        }
    }
}

// ---- Voice

void AudioManager::PlayHumanVoice(const std::string& assetPath) {
    AudioSource* voice = mHumanAus1.Get();
    if (!voice) return;
    LoadClip(*voice, assetPath);
    voice->SetVolume(mAudioVolHuman);
    voice->SetPosition(0);
    voice->Play();
    if (pathHuman) UnloadAsset(*std::exchange(pathHuman, assetPath));
    pathHuman = assetPath;
}

void AudioManager::StopHumanVoice() {
    if (AudioSource* voice = mHumanAus1.Get()) {
        voice->Stop();
        voice->SetClip(nullptr);
    }
    if (pathHuman) UnloadAsset(*std::exchange(pathHuman, std::nullopt));
}

void AudioManager::SetAudioVolumeHuman(float percent) {
    if (AudioSource* voice = mHumanAus1.Get()) voice->SetVolume(percent);
    mAudioVolHuman = percent;
}

// ---- Effects

AudioSource* AudioManager::EffectSource(int id) const {
    const auto found = mAudios.find(id);
    return found == mAudios.end() ? nullptr : found->second.aus.Get();
}

int AudioManager::PlaySFX(const std::string& path, bool loop, float fade) {
    AusParam entry;
    while (!cache.empty() && !entry.aus) {
        entry = cache.front();
        cache.pop_front();
    }
    if (!entry.aus) {
        SceneObject& child = SceneObject::Create("AudioSource");
        child.GetTransform().SetParent(&Owner().GetTransform(), false);
        entry.aus = NewSource(child);
    }
    AudioSource& aus = *entry.aus;
    LoadClip(aus, path);
    aus.SetLoops(loop);
    aus.SetPosition(0);
    aus.Play();
    // Without a clip the effect counts as finished, and the next sweep releases it.
    if (aus.Clip()) aus.Owner().SetName(aus.Clip()->Name());
    entry.path = path;
    entry.time = 0;
    const int id = aus.GetInstanceID();
    latestId = id;
    mAudios[id] = entry;
    if (fade > 0) {
        aus.SetVolume(0);
        FadeEffect(id, 0, mAudioVol, fade, nullptr);
    } else {
        aus.SetVolume(mAudioVol);
    }
    return id;
}

void AudioManager::StopSFX(int id, bool recycle, float fade) {
    if (fade > 0) {
        FadeEffect(id, mAudioVol, 0, fade, [this, id, recycle] { _StopSFX(id, recycle); });
    } else {
        _StopSFX(id, recycle);
    }
}

void AudioManager::_StopSFX(int id, bool recycle) {
    const auto found = mAudios.find(id);
    if (found == mAudios.end()) return;
    AusParam entry = found->second;
    mAudios.erase(found);
    // A recycled source keeps its id, so a fade left running would reach the next effect on it.
    EndFadesOf(id);
    if (AudioSource* aus = entry.aus.Get()) {
        aus->Stop();
        aus->SetClip(nullptr);
        if (recycle && std::ssize(cache) < mMaxCacheSize) {
            cache.push_back({{}, entry.aus, 0});
        } else {
            Object::Destroy(&aus->Owner());
        }
    }
    UnloadAsset(entry.path);
}

void AudioManager::FadeSFXAudio(float fade) {
    const int id = latestId;
    const AudioSource* aus = EffectSource(id);
    if (!aus || !aus->Loops()) return;
    FadeEffect(id, mAudioVol, 0, fade, [this, id] { _StopSFX(id, false); });
}

void AudioManager::StopAllSFX() {
    std::vector<int> ids;
    for (const auto& [id, entry] : mAudios) ids.push_back(id);
    for (const int id : ids) StopSFX(id, false, 0);
    mAudios.clear();
}

void AudioManager::Pause() {
    for (const auto& [id, entry] : mAudios) {
        if (entry.aus) entry.aus->Pause();
    }
}

void AudioManager::UnPause() {
    for (const auto& [id, entry] : mAudios) {
        if (entry.aus) entry.aus->UnPause();
    }
}

void AudioManager::ClearAudioCache() {
    StopAllAudio();
    StopAllSFX();
}

void AudioManager::SweepEffects() {
    toRemove.clear();
    for (const auto& [id, entry] : mAudios) {
        const AudioSource* aus = entry.aus.Get();
        const bool finished = !aus || !aus->Clip() || (!aus->Loops() && !aus->IsPlaying() && !aus->IsPaused());
        if (finished) toRemove.push_back(id);
    }
    for (const int id : std::vector(toRemove)) _StopSFX(id, true);
}

void AudioManager::FadeEffect(int id, float from, float to, float duration, std::function<void()> complete) {
    auto fade = std::make_shared<Fade>(
        Fade{.id = id, .from = from, .to = to, .duration = duration, .complete = std::move(complete)});
    fades.push_back(fade);
    StepFade(*fade);
}

void AudioManager::StepFade(Fade& fade) {
    if (fade.done) return;
    if (!fade.started) {
        if (!mAudios.contains(fade.id)) {
            fade.done = true;
            return;
        }
        fade.started = true;
        fade.start = Time::Now();
    }
    AudioSource* aus = EffectSource(fade.id);
    if (fade.elapsed < fade.duration) {
        if (aus) aus->SetVolume(fade.from + fade.elapsed / fade.duration * (fade.to - fade.from));
        fade.elapsed = std::min(static_cast<float>(Time::Now() - fade.start), fade.duration);
        return;
    }
    fade.done = true;
    if (aus) aus->SetVolume(fade.to);
    if (fade.complete) fade.complete();
}

void AudioManager::EndFadesOf(int id) {
    for (const std::shared_ptr<Fade>& fade : fades) {
        if (fade->id == id) fade->done = true;
    }
}

void AudioManager::StepEffectFades() {
    for (const std::shared_ptr<Fade>& fade : std::vector(fades)) StepFade(*fade);
    std::erase_if(fades, [](const std::shared_ptr<Fade>& fade) { return fade->done; });
}

void AudioManager::Update() {
    SweepShortSounds();
    StepFadeOut(Time::DeltaTime());
    StepFadeIn(Time::DeltaTime());
    SweepEffects();
    StepEffectFades();
}

}  // namespace Zelkin
