/*
 * Plays generated tones and measures what the mixer puts out, frame by frame. Play puts a source
 * on a new object, Frames advances the engine, and Listen reads the loudness and the number of
 * waves from the last mix. Positions and ends of clips are counted in frames of length Step, so an
 * added or removed Frames or Listen call shifts the later expectations of its test. The decoding
 * test makes its sound files with libsndfile.
 */
#include <sndfile.h>

#include <thread>

#include "platform/assets/Resources.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Voice.h"
#include "platform/base/Files.h"
#include "platform/scene/Time.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Tone.h"

namespace Testing {
namespace {

using namespace Orvid;

class Audio : public EngineTest {
protected:
    struct Heard {
        float peak = 0;
        int cycles = 0;
    };

    static AudioSource& Play(const Ref<AudioClip>& clip) {
        auto& source = SceneObject::Create("Player").AddComponent<AudioSource>();
        source.SetClip(clip);
        source.Play();
        return source;
    }

    // The left channel of one frame, after another in which a change has faded in.
    Heard Listen() {
        Frames(2);
        constexpr float Noise = 0.001f;
        const std::span<const float> mix = AudioMixer::LastMix();
        Heard heard;
        // Samples of the channels alternate, so a stride of Channels stays on the left one. The
        // loop starts at the second sample because a wave is counted where the signal rises above
        // the noise level from at or below it.
        for (size_t i = AudioMixer::Channels; i < mix.size(); i += AudioMixer::Channels) {
            if (mix[i] > Noise) heard.peak = std::max(heard.peak, mix[i]);
            if (mix[i] > Noise && mix[i - AudioMixer::Channels] <= Noise) ++heard.cycles;
        }
        return heard;
    }

    std::string Encode(const Sound& sound, int format, int channels = 1) {
        SF_INFO info{.samplerate = sound.frequency, .channels = channels, .format = format};
        SNDFILE* file = sf_open((folder / "encoded").c_str(), SFM_WRITE, &info);
        // Makes libsndfile scale the integers to between -1 and 1 in float files. Without it they
        // would be written at their full size and would not decode to the same samples.
        sf_command(file, SFC_SET_SCALE_INT_FLOAT_WRITE, nullptr, SF_TRUE);
        // The count is in samples, not in frames, so the same mono data lasts half as long with
        // two channels. That is why stereo.wav, made from a one-second tone, is expected to last
        // 0.5 s.
        sf_write_short(file, sound.samples.data(), std::ssize(sound.samples));
        sf_close(file);
        return ReadFile(folder / "encoded");
    }
};

TEST_F(Audio, TheMixShowsVolumeMutePauseAndPitch) {
    AudioSource& source = Play(ToneClip(2));
    const Heard plain = Listen();
    EXPECT_GT(plain.peak, 0.2f);
    EXPECT_NEAR(plain.cycles, 10, 1);

    source.SetVolume(0.25f);
    EXPECT_NEAR(Listen().peak, plain.peak / 4, 0.005f);

    source.SetMuted(true);
    EXPECT_EQ(Listen().peak, 0);
    // Three calls of Listen so far, two frames each. The paused call below adds nothing, and two
    // frames at double pitch add four steps, which makes the 10 expected at the end.
    EXPECT_NEAR(source.Position(), 6 * Step, 0.001f) << "a muted clip runs on";
    source.SetMuted(false);

    source.Pause();
    EXPECT_EQ(Listen().peak, 0);
    EXPECT_FALSE(source.IsPlaying());
    source.UnPause();

    source.SetPitch(2);
    EXPECT_NEAR(Listen().cycles, 20, 1);
    EXPECT_NEAR(source.Position(), 10 * Step, 0.001f);

    source.Stop();
    source.UnPause();
    EXPECT_EQ(Listen().peak, 0);
}

TEST_F(Audio, AClipEndsOnTimeAlsoInAPausedGameUnlessItLoops) {
    Time::SetTimeScale(0);
    // At 60 frames a second the 0.5 s clips last 30 frames. The late one starts halfway and has 15
    // left, so it plays after 14 frames and has ended after 16. The others are checked after 29
    // and 31, when the looping one is one step into its second round.
    AudioSource &once = Play(ToneClip(0.5f)), &looping = Play(ToneClip(0.5f)), &late = Play(ToneClip(0.5f));
    looping.SetLoops(true);
    late.Stop();
    late.SetPosition(0.25f);
    late.Play();

    Frames(14);
    EXPECT_TRUE(late.IsPlaying());
    Frames(2);
    EXPECT_FALSE(late.IsPlaying());
    Frames(13);
    EXPECT_TRUE(once.IsPlaying());
    Frames(2);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_NEAR(looping.Position(), Step, 0.001f);
}

TEST_F(Audio, FallsSilentWithItsClipOrItsObjectAndPlaysWhenWoken) {
    const Ref<AudioClip> clip = ToneClip(1);
    AudioSource& source = Play(clip);
    source.Owner().SetActive(false);
    EXPECT_EQ(Listen().peak, 0);
    source.Owner().SetActive(true);
    EXPECT_GT(Listen().peak, 0);
    // The test still holds its reference, but the clip itself is gone, so the source must stop at
    // once, before another frame runs.
    Object::DestroyImmediate(clip.Get());
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Listen().peak, 0);
}

TEST_F(Audio, AMixerQuietForLongSleepsAndWakesWithItsSoundsForTheNextVoice) {
    // The cast drops a part of a frame; the 2 makes up for that and takes the wait past the limit.
    const int quietFrames = static_cast<int>(AudioMixer::QuietSeconds / Step) + 2;
    const Ref<AudioClip> clip = ToneClip(1);
    AudioSource& source = Play(clip);
    source.Pause();
    Frames(quietFrames);
    EXPECT_TRUE(AudioMixer::IsAwake()) << "a paused clip holds its voice";
    source.UnPause();
    EXPECT_GT(Listen().peak, 0.2f);

    source.Stop();
    Frames(quietFrames);
    EXPECT_FALSE(AudioMixer::IsAwake());
    EXPECT_EQ(Listen().peak, 0);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(Listen().peak, 0.2f);
}

class AudioThreaded : public Audio {};

// Sounds let go of on another thread wake the sleeping mixer to delete their samples, while frames put it to sleep.
TEST_F(AudioThreaded, SoundsGoOnAnotherThreadWhileTheMixerSleepsAndWakes) {
    std::vector<std::shared_ptr<SoundBuffer>> buffers;
    for (int i = 0; i < 200; ++i) buffers.push_back(std::make_shared<SoundBuffer>(Tone(0.01f)));
    const Ref<AudioClip> clip = ToneClip(0.1f);
    // Declared after the buffers it refers to, so it would be joined before they go. Each pointer
    // is the sole owner of its buffer, so setting it to null deletes the buffer on this thread.
    std::jthread letGo([&] {
        for (std::shared_ptr<SoundBuffer>& buffer : buffers) {
            buffer = nullptr;
            std::this_thread::yield();
        }
    });
    const int quietFrames = static_cast<int>(AudioMixer::QuietSeconds / Step) + 2;
    for (int round = 0; round < 3; ++round) {
        Play(clip);
        Frames(quietFrames);
    }
    // Joined before the last wait, since a buffer released later could wake the mixer again.
    letGo.join();
    Frames(quietFrames);
    EXPECT_FALSE(AudioMixer::IsAwake());
    Play(clip);
    EXPECT_GT(Listen().peak, 0.2f);
}

TEST_F(Audio, LoadsWavAndOggAndRefusesWhatIsCorrupt) {
    const Sound tone = Tone(1);
    const std::string wav = Encode(tone, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const std::string ogg = Encode(tone, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    EXPECT_TRUE(Sound::Decode(wav).samples == tone.samples);
    EXPECT_TRUE(Sound::Decode(Encode(tone, SF_FORMAT_WAV | SF_FORMAT_FLOAT)).samples == tone.samples);

    // Besides text that is no sound, these are a WAV file cut off after a header's usual 44 bytes,
    // an Ogg file without its end, and a sound with four channels.
    const std::string corrupt[] = {"", "no sound", wav.substr(0, 44), ogg.substr(0, ogg.size() - 100),
                                   Encode(tone, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4)};
    for (const std::string& file : corrupt) EXPECT_NE(ErrorOf([&] { Sound::Decode(file); }), "") << file.size();

    folder.Write("data/Resources/stereo.wav", Encode(tone, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2));
    folder.Write("data/Resources/tone.ogg", ogg);
    folder.Write("data/Resources/bad.ogg", "no sound");
    EXPECT_EQ(Resources::Load<AudioClip>("stereo")->Length(), 0.5f);
    Play(Resources::Load<AudioClip>("tone"));
    EXPECT_NEAR(Listen().cycles, 10, 1);
    EXPECT_FALSE(Resources::Load<AudioClip>("bad"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("bad.ogg")));
}

}  // namespace
}  // namespace Testing
