/*
 * Plays tones through Zelkin::AudioManager frame by frame and checks volumes, source states, the
 * mixed output and the order in which clips are loaded and released. SetUp publishes the tones in
 * the Lua table clips, from which the loader hook fills a source. Both hooks append to the table
 * calls, which TakeCalls reads and empties, so a check sees what happened since the previous one.
 * Peak looks at the mix of the latest frame, so frames must run before it says anything about a
 * sound just started. The frame counts assume 60 frames per second: a fade of 0.5 seconds takes 30
 * frames.
 */
#include "platform/audio/AudioMixer.h"
#include "platform/scene/SceneObject.h"
#include "second/device/AudioManager.h"
#include "tests/support/SecondTest.h"
#include "tests/support/Tone.h"

namespace Testing {
namespace {

using namespace Orvid;
using Zelkin::AudioManager;

// The scripts' loader puts the clip published under the path into the source, and both hooks note their calls.
constexpr const char* Loader = R"(
    calls = {}
    function LuaLoadClipAsset(aus, path) calls[#calls + 1] = 'load ' .. path; aus.clip = clips[path] end
    function LuaUnloadAsset(path) calls[#calls + 1] = 'unload ' .. path; if onUnload then onUnload(path) end end)";

class SecondAudio : public SecondTest {
protected:
    void SetUp() override {
        SecondTest::SetUp();
        WakeHost();
        RunLua(Loader);
        // The argument is the length in seconds. The long tones outlast their tests, "second" runs
        // for about 60 frames and "blip" for about 3. No clip is published as "missing", so the
        // hook sets nil for it.
        Lua().Publish("clips.a", ToneClip(10));
        Lua().Publish("clips.b", ToneClip(10));
        Lua().Publish("clips.second", ToneClip(1));
        Lua().Publish("clips.blip", ToneClip(0.05f));
        audio = &SceneObject::Create("Audio").AddComponent<AudioManager>();
        // Lets a script hook call back into the manager, as the sweep test does.
        Lua().Publish("audio", audio);
    }

    std::string TakeCalls() {
        return RunLua<std::string>("local text = table.concat(calls, ', ') calls = {} return text");
    }

    // The loudest sample of the left channel in the frame just mixed.
    static float Peak() {
        const std::span<const float> mix = AudioMixer::LastMix();
        float peak = 0;
        // The samples of the channels alternate, so a step of Channels stays on the first one.
        for (size_t i = 0; i < mix.size(); i += AudioMixer::Channels) peak = std::max(peak, std::abs(mix[i]));
        return peak;
    }

    AudioManager* audio = nullptr;
};

TEST_F(SecondAudio, MusicCrossFadesBetweenTheTwoSourcesAndReleasesTheFadedClip) {
    audio->PlayMusic("a", true, 0, 0);
    Frames(2);
    const float full = Peak();
    EXPECT_GT(full, 0.2f);
    EXPECT_EQ(audio->MusicState(), 1);
    EXPECT_EQ(TakeCalls(), "load a");

    // The third argument is the fade-out of the old music, the fourth the fade-in of the new.
    audio->PlayMusic("b", false, 0.5f, 0.5f);
    Frames(15);
    EXPECT_NEAR(audio->MusicSource(1)->Volume(), 0.5f, 0.02f);
    // The fades follow one another: the second source stays quiet until the first has faded, and
    // "a" is released before "b" is loaded.
    EXPECT_FALSE(audio->MusicSource(2)->IsPlaying());
    Frames(15);
    EXPECT_FALSE(audio->MusicSource(1)->IsPlaying());
    EXPECT_EQ(TakeCalls(), "unload a, load b");
    EXPECT_EQ(audio->MusicState(), 2);
    EXPECT_FALSE(audio->MusicSource(2)->Loops());
    Frames(15);
    EXPECT_NEAR(audio->MusicSource(2)->Volume(), 0.5f, 0.05f);
    EXPECT_NEAR(Peak(), full / 2, 0.06f);
    // With the 15 frames before, this makes 35, past the 30 of the fade-in, so the volume must
    // have stopped at exactly 1.
    Frames(20);
    EXPECT_EQ(audio->MusicSource(2)->Volume(), 1);

    // A fade-out alone cuts at once; the next music goes back to the first source.
    audio->PlayMusic("a", true, 0.5f, 0);
    EXPECT_EQ(TakeCalls(), "unload b, load a");
    EXPECT_FALSE(audio->MusicSource(2)->IsPlaying());
    EXPECT_TRUE(audio->MusicSource(1)->IsPlaying());
    audio->StopMusic();
    EXPECT_EQ(TakeCalls(), "unload a");
    EXPECT_EQ(audio->GetCurMusicLength(), 0);
    // Music had been alternating between the sources, and the last one used the first. Starting
    // there again shows that StopMusic resets the turn.
    audio->PlayMusic("b", true, 0, 0);
    EXPECT_EQ(audio->MusicState(), 1);
    EXPECT_EQ(audio->GetCurMusicLength(), 10);
}

TEST_F(SecondAudio, AFadeInWithoutAFadeOutStartsTheMusicAtOnceFromSilence) {
    // The second round has music playing when the fade-in is asked for; it is cut and released at
    // once instead of delaying the new one.
    for (const bool fromSilence : {true, false}) {
        audio->StopMusic();
        if (!fromSilence) audio->PlayMusic("a", true, 0, 0);
        TakeCalls();
        audio->PlayMusic("b", true, 0, 0.5f);
        EXPECT_EQ(TakeCalls(), fromSilence ? "load b" : "unload a, load b");
        AudioSource& music = *audio->MusicSource(audio->MusicState());
        EXPECT_TRUE(music.IsPlaying());
        EXPECT_EQ(music.Volume(), 0);
        Frames(15);
        EXPECT_NEAR(music.Volume(), 0.5f, 0.05f);
        // 15 and 16 frames are one more than the fade needs, which leaves room for rounding in the
        // frame times.
        Frames(16);
        EXPECT_EQ(music.Volume(), 1);
    }
}

TEST_F(SecondAudio, ShortSoundsEndAfterTheirClipAndReuseTheirSources) {
    audio->PlayAudio("second");
    audio->PlayAudio("second");
    audio->PlayAudio("missing");
    const int lostEffect = audio->PlaySFX("missing", true, 0);
    Frames();
    // A clip the loader did not supply ends at the first sweep, looping or not, and the others go on.
    EXPECT_EQ(TakeCalls(), "load second, load second, load missing, load missing, unload missing, unload missing");
    EXPECT_EQ(audio->EffectSource(lostEffect), nullptr);
    // Two sources play this clip, but one release is noted: a call stops a single one of them.
    audio->StopAudio("second");
    EXPECT_EQ(TakeCalls(), "unload second");
    // Three PlayAudio calls made three sources. The one without a clip and the one just stopped
    // are free; the effect's source is not counted here.
    EXPECT_EQ(audio->FreeSources(), 2);

    audio->PlayAudio("second");
    // The clip lasts about 60 frames, yet nothing is released after 70. The release follows within
    // the next 4, for both sounds.
    Frames(70);
    EXPECT_EQ(TakeCalls(), "load second");
    Frames(4);
    EXPECT_EQ(TakeCalls(), "unload second, unload second");
    // Still three, so the sound started last took a free source and no fourth was made.
    EXPECT_EQ(audio->FreeSources(), 3);
}

TEST_F(SecondAudio, AReleaseThatPlaysOrStopsSoundsDuringTheSweepIsSafe) {
    // The hook changes the set of playing sounds while the manager is going through it, and
    // stopping the other blip runs the hook again inside itself. Three loads at the start and one
    // for each blip released make five, and with five releases that gives the ten calls expected
    // below.
    RunLua("onUnload = function(path) if path == 'blip' then audio:PlayAudio('second') audio:StopAllAudio() end end");
    audio->PlayAudio("blip");
    audio->PlayAudio("blip");
    audio->PlayAudio("second");
    Frames(20);
    // Every clip loaded is released once, and every source ends up free.
    EXPECT_TRUE(RunLua<bool>(R"(local balance = 0
        for _, call in ipairs(calls) do balance = balance + (call:find('^load') and 1 or -1) end
        return balance == 0 and #calls == 10)"));
    EXPECT_EQ(audio->FreeSources(), 3);
}

TEST_F(SecondAudio, TheVoiceReleasesTheEarlierLineOnlyOnceTheNewOneHasStarted) {
    audio->PlayHumanVoice("a");
    audio->PlayHumanVoice("b");
    EXPECT_TRUE(audio->HumanSource()->IsPlaying());
    audio->StopHumanVoice();
    // Nothing is left to stop, so "unload b" must appear once.
    audio->StopHumanVoice();
    EXPECT_EQ(TakeCalls(), "load a, load b, unload a, unload b");
    EXPECT_FALSE(audio->HumanSource()->IsPlaying());
}

TEST_F(SecondAudio, ACityScenePlacesItsListener) {
    // The reference is written ahead of the child it names, so this also covers a reference that
    // points forward.
    SceneObject& city = Load(R"({ "name": "City",
        "components": [ { "type": "Zelkin.CitySounds", "listener": { "ref": "Ear", "type": "Orvid.Transform" } } ],
        "children": [ { "name": "Ear" } ] })");
    EXPECT_EQ(Require(city.GetComponent<Zelkin::CitySounds>()).listener.Get(), city.GetTransform().Find("Ear"));
}

TEST_F(SecondAudio, FinishedOneShotEffectsAreReleasedAndAtMostThreeAreCached) {
    const int looping = audio->PlaySFX("blip", true, 0);
    std::vector<int> ids;
    for (int i = 0; i < 4; ++i) ids.push_back(audio->PlaySFX("blip", false, 0));
    audio->Pause();
    // More than three times the length of a blip, so unpaused effects would be over by now.
    Frames(10);
    EXPECT_EQ(audio->CachedEffects(), 0);  // paused effects stay
    audio->UnPause();
    Frames(10);
    EXPECT_EQ(audio->CachedEffects(), 3);
    EXPECT_NE(audio->EffectSource(looping), nullptr);
    for (const int id : ids) EXPECT_EQ(audio->EffectSource(id), nullptr);
    // Three cached sources and the looping effect; the fourth finished one-shot has been removed
    // from the scene.
    EXPECT_EQ(Require(SceneObject::Find("Audio")).Children().size(), 4);

    // The cached sources serve the next effects, under their old ids.
    EXPECT_EQ(audio->PlaySFX("blip", false, 0), ids[0]);
    audio->StopSFX(12345, true, 0);
    audio->StopAllSFX();
    EXPECT_EQ(audio->EffectSource(looping), nullptr);
}

TEST_F(SecondAudio, EffectFadesReachTheirEndAndDieWithTheirEffect) {
    // Shorter than a frame, the fade-in still ends at full volume.
    const int quick = audio->PlaySFX("a", true, 0.001f);
    Frames(2);
    EXPECT_EQ(audio->EffectSource(quick)->Volume(), 1);
    EXPECT_GT(Peak(), 0.2f);

    // A fade-out of an effect stopped meanwhile leaves the effect that takes over its cached source alone.
    audio->StopSFX(quick, true, 1);
    Frames(10);
    audio->_StopSFX(quick, true);
    const int next = audio->PlaySFX("b", true, 0);
    EXPECT_EQ(next, quick);
    Frames(60);
    ASSERT_NE(audio->EffectSource(next), nullptr);
    EXPECT_EQ(audio->EffectSource(next)->Volume(), 1);

    // Stopping all sounds finishes a fade-out at once, and its effect stops.
    audio->StopSFX(next, false, 5);
    // Two frames of a five-second fade leave it almost at full volume, so the stop cannot come
    // from the fade running out.
    Frames(2);
    audio->StopAllAudio();
    EXPECT_EQ(audio->EffectSource(next), nullptr);
    Frames(2);
    EXPECT_LT(Peak(), 0.001f);
}

TEST_F(SecondAudio, FadingOutTheMusicFadesAndStopsTheLatestLoopingEffect) {
    audio->PlayMusic("a", true, 0, 0);
    const int effect = audio->PlaySFX("b", true, 0);
    audio->JustFadeOutMusic(0.5f);
    audio->PlaySFX("blip", false, 0);  // a later one-shot effect does not take the fade
    Frames(15);
    EXPECT_NEAR(audio->EffectSource(effect)->Volume(), 0.5f, 0.05f);
    // 35 frames in all, past the 30 of the fade, after which both the effect and the music have
    // stopped.
    Frames(20);
    EXPECT_EQ(audio->EffectSource(effect), nullptr);
    EXPECT_FALSE(audio->MusicSource(1)->IsPlaying());
}

}  // namespace
}  // namespace Testing
