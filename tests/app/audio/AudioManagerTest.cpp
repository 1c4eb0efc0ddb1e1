/*
 * Checks the audio manager's three pools, for sounds, single sounds and music, through the script
 * interface that the game uses. The fixture starts the client and gives scripts a long and a short
 * clip, and the tests look at the players by their object names under RootAudio. Names such as
 * Sound2 show which player of a pool was picked, so the tests depend on how the pools number their
 * players.
 */
#include "app/audio/QvAudioManager.h"
#include "tests/support/ClientTest.h"
#include "tests/support/Tone.h"

namespace Testing {
namespace {

using namespace Morvane;

class AudioPools : public ClientTest {
protected:
    void SetUp() override {
        Start();
        Lua().Publish("long", ToneClip(1));
        Lua().Publish("short", ToneClip(0.05f));
        RunLua(R"(Audio = Morvane.QvAudioManager
                  function player(name) return Orvid.SceneObject.Find(name):GetComponent(Orvid.AudioSource) end)");
    }

    static std::vector<std::string> ChildrenOf(const std::string& pool) {
        std::vector<std::string> names;
        for (const SceneObject* child : Require(SceneObject::Find("RootAudio/" + pool)).Children()) {
            names.push_back(child->Name());
        }
        return names;
    }
};

TEST_F(AudioPools, ASoundTakesTheFirstFreePlayer) {
    // Odd turns play the long clip and even ones the short, so players 1, 3 and 5 stay busy
    // longest. With all five taken, a sixth sound is refused and not queued.
    RunLua(R"(for i = 1, 5 do assert(Audio.PlaySound(i % 2 == 0 and short or long, 1)) end
              expect(Audio.PlaySound(long, 1), false)
              expect(Audio.GetFreeSoundAudioSource(), nil))");
    Frames(5);
    // The short clips on players 2 and 4 have run out by now. The new sound takes Sound2, which
    // leaves Sound4 as the first free one. Cleaning with false strips the clip from free players
    // only; with true it also frees the busy ones, so Sound1 comes first again.
    RunLua(R"(assert(Audio.PlaySound(long, 1.5))
              expect(player('Sound2').pitch, 1.5)
              expect(Audio.GetFreeSoundAudioSource().name, 'Sound4')
              Audio.CleanAllSoundASList(false)
              expect(player('Sound4').clip, nil) expect(player('Sound2').clip, long)
              Audio.CleanAllSoundASList(true)
              expect(Audio.GetFreeSoundAudioSource().name, 'Sound1'))");
}

TEST_F(AudioPools, SingleSoundsOverlapOnlyWhenAskedAndGivenRoom) {
    // True asks for the sound to play alone. The second call allows an overlap but finds the
    // single player busy; after the resize to two, the exclusive call still fails because the
    // first sound plays on, while the overlapping one gets the new player.
    RunLua(R"(assert(Audio.PlaySingleSound(long, true, 1))
              expect(Audio.PlaySingleSound(long, false, 1), false)
              Audio.ReCreateSoundAsList(Audio.ENUM_SINGLESOUND, 2)
              expect(Audio.PlaySingleSound(long, true, 1), false)
              expect(Audio.PlaySingleSound(long, false, 1), true))");
}

TEST_F(AudioPools, EachControlReachesItsOwnPoolAndResumingStartsNoStoppedPlayer) {
    // expectOnly compares both ways: the named pool must have the value and the other two must
    // not, and with nil for a pool none may have it. Each round first resets all three players, so
    // nothing carries over. Stopping a paused player and then resuming must leave it silent.
    RunLua(R"(
        local players = {Sound = player('Sound1'), SingleSound = player('SingleSound1'), Music = Audio.CreateNewMusic('a')}
        local function expectOnly(pool, property, value)
            for name, source in pairs(players) do expect(source[property] == value, name == pool) end
        end
        for pool in pairs(players) do
            for _, source in pairs(players) do source.clip, source.mute, source.volume = long, false, 1; source:Play() end
            Audio['Set' .. pool .. 'Mute'](true)    expectOnly(pool, 'mute', true)
            Audio['Set' .. pool .. 'Volume'](0.5)   expectOnly(pool, 'volume', 0.5)
            Audio['Pause' .. pool](true)            expectOnly(pool, 'isPlaying', false)
            Audio['Pause' .. pool](false)           expectOnly(nil, 'isPlaying', false)
            Audio['Pause' .. pool](true)
            Audio['Stop' .. pool]()
            Audio['Pause' .. pool](false)           expectOnly(pool, 'isPlaying', false)
            expect(Audio.IsMusicPlaying(), pool ~= 'Music')
            players[pool]:Play()
            Audio['Stop' .. pool]()                 expectOnly(pool, 'isPlaying', false)
        end)");
}

TEST_F(AudioPools, OnlyMusicOfThePoolIsRemoved) {
    // Both tracks share a name, so removal has to go by the player itself. The loose one lies
    // under the same Music object but does not belong to the pool, so neither RemoveMusic nor
    // ClearMusic may touch it.
    RunLua(R"(local first, second = Audio.CreateNewMusic('theme'), Audio.CreateNewMusic('theme')
              assert(first.loop and not first.playOnAwake)
              local loose = Audio.CreateMusicAudioSource('loose', player('Sound1').transform)
              expect(Audio.RemoveMusic(loose), false) expect(Audio.RemoveMusic(nil), false)
              first.clip = long; first:Play()
              expect(Audio.RemoveMusic(first), true) expect(first.isPlaying, false))");
    Frames();
    EXPECT_THAT(ChildrenOf("Music"), ElementsAre("theme", "loose"));
    QvAudioManager::ClearMusic();
    Frames();
    EXPECT_THAT(ChildrenOf("Music"), ElementsAre("loose"));
}

TEST_F(AudioPools, ResizesAtTheEndAndRaisesForBadSizesAndDestroyedPlayers) {
    // A kind of 7 names no pool and is passed over quietly, while a negative or huge size raises
    // an error and leaves the two players in place.
    RunLua(R"(Audio.ReCreateSoundAsList(Audio.ENUM_SOUND, 2)
              Audio.ReCreateSoundAsList(7, 4)
              for _, size in ipairs{-1, 2^30} do raises('', Audio.ReCreateSoundAsList, Audio.ENUM_SOUND, size) end)");
    Frames();
    EXPECT_THAT(ChildrenOf("Sound"), ElementsAre("Sound1", "Sound2"));
    // A destroyed player is not skipped in favour of Sound2; the call raises an error.
    RunLua("Orvid.Object.DestroyImmediate(player('Sound1')) raises('destroyed', Audio.PlaySound, long, 1)");
}

TEST_F(AudioPools, DisposingEmptiesThePoolsAndInitialisingBuildsThemAnew) {
    // Held here because Instance gives nil after OnDispose, and the same manager is initialised
    // again below.
    const Ref<QvAudioManager> manager = QvAudioManager::Instance();
    RunLua("Audio.PlaySound(long, 1) Audio.CreateNewMusic('theme')");
    manager->OnDispose();
    RunLua(R"(expect(player('Sound1').isPlaying, false) expect(Audio.Instance, nil)
              expect(Audio.PlaySound(long, 1), false) raises('needed', Audio.CreateNewMusic, 'late')
              Audio.DEFAULT_SOUND_NUM = 1)");
    // Reads DEFAULT_SOUND_NUM afresh, so the pool now gets the one player the script asked for.
    manager->Initialize();
    Frames();
    EXPECT_THAT(ChildrenOf("Sound"), ElementsAre("Sound1"));
    EXPECT_THAT(ChildrenOf("Music"), IsEmpty());

    Object::DestroyImmediate(SceneObject::Find("SingleSound"));
    EXPECT_THAT(ErrorOf([&] { manager->Initialize(); }), HasSubstr("RootAudio/SingleSound"));
}

}  // namespace
}  // namespace Testing
