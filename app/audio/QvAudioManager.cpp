#include "app/audio/QvAudioManager.h"

#include "core/AppConst.h"
#include "platform/base/Statics.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

struct Pools {
    AudioPool music, sounds, singleSounds;
};

SceneObject& FindPoolParent(std::string_view name) {
    const std::string path = fmt::format("RootAudio/{}", name);
    SceneObject* media = SceneObject::Find(AppConst::RootMedia);
    SceneObject* parent = media ? media->FindChild(path) : nullptr;
    if (!parent) throw Error("the scene has no object {}/{}", AppConst::RootMedia, path);
    return *parent;
}

}  // namespace

ORVID_CLASS(QvAudioManager, "Morvane.QvAudioManager");

void QvAudioManager::Describe(Class<QvAudioManager>& type) {
    type.Base<QvBaseManager>()
        .Constructor<>()
        .StaticField("Instance", &gInstance, Scripted | ReadOnly)
        .StaticField("DEFAULT_SOUND_NUM", &DEFAULT_SOUND_NUM)
        .StaticField("DEFAULT_SINGLE_SOUND_NUM", &DEFAULT_SINGLE_SOUND_NUM)
        .StaticField("ENUM_SOUND", &ENUM_SOUND)
        .StaticField("ENUM_SINGLESOUND", &ENUM_SINGLESOUND)
        .StaticMethod("PlaySound", &PlaySound)
        .StaticMethod("GetFreeSoundAudioSource", &GetFreeSoundAudioSource)
        .StaticMethod("SetSoundMute", &SetSoundMute)
        .StaticMethod("SetSoundVolume", &SetSoundVolume)
        .StaticMethod("PauseSound", &PauseSound)
        .StaticMethod("StopSound", &StopSound)
        .StaticMethod("PlaySingleSound", &PlaySingleSound)
        .StaticMethod("GetFreeSingleSoundAudioSource", &GetFreeSingleSoundAudioSource)
        .StaticMethod("IsSingleSoundPlaying", &IsSingleSoundPlaying)
        .StaticMethod("SetSingleSoundMute", &SetSingleSoundMute)
        .StaticMethod("SetSingleSoundVolume", &SetSingleSoundVolume)
        .StaticMethod("PauseSingleSound", &PauseSingleSound)
        .StaticMethod("StopSingleSound", &StopSingleSound)
        .StaticMethod("CreateNewMusic", &CreateNewMusic)
        .StaticMethod("RemoveMusic", &RemoveMusic)
        .StaticMethod("ClearMusic", &ClearMusic)
        .StaticMethod("IsMusicPlaying", &IsMusicPlaying)
        .StaticMethod("SetMusicMute", &SetMusicMute)
        .StaticMethod("SetMusicVolume", &SetMusicVolume)
        .StaticMethod("PauseMusic", &PauseMusic)
        .StaticMethod("StopMusic", &StopMusic)
        .StaticMethod("ReCreateSoundAsList", &ReCreateSoundAsList)
        .StaticMethod("CleanAllSoundASList", &CleanAllSoundASList)
        .StaticMethod("ClearAudioSourceList", &ClearAudioSourceList)
        .StaticMethod("ClearAudioSource", &ClearAudioSource)
        .StaticMethod("CreateSoundAudioSource", &CreateSoundAudioSource)
        .StaticMethod("CreateMusicAudioSource", &CreateMusicAudioSource);
}

AudioPool& QvAudioManager::Music() {
    return Global<Pools>().music;
}

AudioPool& QvAudioManager::Sounds() {
    return Global<Pools>().sounds;
}

AudioPool& QvAudioManager::SingleSounds() {
    return Global<Pools>().singleSounds;
}

void QvAudioManager::Initialize() {
    SceneObject& rootMusicGo = FindPoolParent("Music");
    SceneObject& rootSoundGo = FindPoolParent("Sound");
    SceneObject& rootSingleSoundGo = FindPoolParent("SingleSound");
    Global<Pools>() = {AudioPool(rootMusicGo), AudioPool(rootSoundGo), AudioPool(rootSingleSoundGo)};
    Sounds().Resize(DEFAULT_SOUND_NUM);
    SingleSounds().Resize(DEFAULT_SINGLE_SOUND_NUM);
}

void QvAudioManager::OnDispose() {
    CleanAllSoundASList(true);
    ClearMusic();
    Global<Pools>() = {};
    gInstance = nullptr;
}

bool QvAudioManager::PlaySingleSound(AudioClip* audioClip, bool bSingle, float pitch) {
    if (bSingle && IsSingleSoundPlaying()) return false;
    return SingleSounds().Play(audioClip, pitch);
}

void QvAudioManager::ReCreateSoundAsList(int audioType, int num) {
    if (audioType == ENUM_SOUND) {
        Sounds().Resize(num);
    } else if (audioType == ENUM_SINGLESOUND) {
        SingleSounds().Resize(num);
    }
}

void QvAudioManager::CleanAllSoundASList(bool bIgnorePlaying) {
    ClearAudioSourceList(SingleSounds().Players(), bIgnorePlaying);
    ClearAudioSourceList(Sounds().Players(), bIgnorePlaying);
}

void QvAudioManager::ClearAudioSourceList(const std::optional<std::vector<AudioPool::Player>>& asList,
                                          bool bIgnorePlaying) {
    if (!asList) return;
    for (const AudioPool::Player& player : *asList) ClearAudioSource(player.Get(), bIgnorePlaying);
}

void QvAudioManager::ClearAudioSource(AudioSource* csAudioSource, bool bIgnorePlaying) {
    if (csAudioSource && (bIgnorePlaying || !csAudioSource->IsPlaying())) csAudioSource->SetClip(nullptr);
}

AudioSource& QvAudioManager::CreateSoundAudioSource(const std::string& asName, Transform* parent) {
    return AudioPool::NewPlayer(asName, parent, false);
}

AudioSource& QvAudioManager::CreateMusicAudioSource(const std::string& asName, Transform* /*parent*/) {
    return AudioPool::NewPlayer(asName, &Music().Parent(), true);
}

}  // namespace Morvane
