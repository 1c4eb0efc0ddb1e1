#include "app/audio/AudioPool.h"

#include "core/QvUtility.h"

namespace Morvane {
namespace {

void Discard(AudioSource& player) {
    player.SetClip(nullptr);
    QvUtility::Destroy(&player.Owner());
}

}  // namespace

AudioSource& AudioPool::NewPlayer(const std::string& name, Transform* parent, bool loops) {
    auto& player = QvUtility::NewGameObject(name, parent).AddComponent<AudioSource>();
    player.playOnAwake = false;
    player.SetLoops(loops);
    return player;
}

AudioPool::AudioPool(SceneObject& parent) : parent(parent) {
    QvUtility::DestroyAllChild(parent, false);
}

AudioSource& AudioPool::Add(const std::string& name, bool loops) {
    AudioSource& player = NewPlayer(name, &Parent(), loops);
    players.emplace_back(player);
    return player;
}

bool AudioPool::Remove(AudioSource& player) {
    if (std::erase(players, Player(player)) == 0) return false;
    Discard(player);
    return true;
}

void AudioPool::Clear() {
    for (const Player& player : std::exchange(players, {})) {
        if (player) Discard(*player);
    }
}

void AudioPool::Resize(int num) {
    const size_t size = CheckCount(num, AudioMixer::MaxVoices);
    while (players.size() < size) Add(parent->Name() + std::to_string(players.size() + 1), false);
    while (players.size() > size) {
        const Player last = players.back();
        players.pop_back();
        Discard(*last);
    }
}

AudioSource* AudioPool::FindFree() const {
    const auto found = std::ranges::find_if(players, [](const Player& player) { return !player->IsPlaying(); });
    return found == players.end() ? nullptr : found->Get();
}

bool AudioPool::Play(AudioClip* clip, float pitch) const {
    AudioSource* player = FindFree();
    if (!player) return false;
    player->Stop();
    player->SetClip(clip);
    player->SetPitch(pitch);
    player->Play();
    return true;
}

bool AudioPool::IsAnyPlaying() const {
    return std::ranges::any_of(players, [](const Player& player) { return player->IsPlaying(); });
}

void AudioPool::SetMute(bool isMuted) const {
    for (const Player& player : players) player->SetMuted(isMuted);
}

void AudioPool::SetVolume(float volume) const {
    for (const Player& player : players) player->SetVolume(volume);
}

void AudioPool::SetPaused(bool isPaused) const {
    for (const Player& player : players) isPaused ? player->Pause() : player->UnPause();
}

// A paused player stops too, or the next resuming would bring it back.
void AudioPool::Stop() const {
    for (const Player& player : players) player->Stop();
}

}  // namespace Morvane
