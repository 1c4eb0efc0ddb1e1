// The players of one kind, each on its own object under a common parent. A player that a script has destroyed makes
// every operation that meets it throw, but for those that take it out.
#pragma once

#include "core/Platform.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Transform.h"

namespace Morvane {

class AudioPool {
public:
    using Player = Handle<AudioSource>;

    // It has no clip, and does not play when it wakes.
    static AudioSource& NewPlayer(const std::string& name, Transform* parent, bool loops);

    AudioPool() = default;
    // Destroys what lies under the parent from before.
    explicit AudioPool(SceneObject& parent);

    // Throws for a pool that has no parent.
    Transform& Parent() const { return parent->GetTransform(); }
    const std::vector<Player>& Players() const { return players; }

    AudioSource& Add(const std::string& name, bool loops);
    // These three destroy the objects of the players that go. Remove gives false for a player that is not here.
    bool Remove(AudioSource& player);
    void Clear();
    // Adds or removes at the end. New players play once, and are named after the parent and their place.
    void Resize(int num);

    // The first that is not playing.
    AudioSource* FindFree() const;
    // False when none is free.
    bool Play(AudioClip* clip, float pitch) const;
    bool IsAnyPlaying() const;

    void SetMute(bool isMuted) const;
    void SetVolume(float volume) const;
    // Resuming starts no player that had stopped.
    void SetPaused(bool isPaused) const;
    void Stop() const;

private:
    Handle<SceneObject> parent;
    std::vector<Player> players;
};

}  // namespace Morvane
