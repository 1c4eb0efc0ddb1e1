/*
 * Drives animators and timeline directors over clips given as JSON texts, with frames of a
 * sixtieth of a second, and reads the results off the hero's height, the events it received and
 * its state callbacks. Assets go through a cache in the fixture, so heroes of one test share
 * clips, controller and timelines. The last test turns to wrong use from Lua and to callbacks that
 * destroy or change what is playing.
 */
#include "platform/animation/TimelineDirector.h"

#include "platform/types/Class.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Orvid;

// Takes the events of clips.
struct EventSink : Behaviour {
    // Clips name the method in "functionName", so OnHit has to be registered under exactly that
    // name. The fields then and isDeadly are not registered and are set from C++ only.
    static void Describe(Class<EventSink>& type) {
        type.Base<Behaviour>().Method("OnHit", &EventSink::OnHit).Field("hits", &EventSink::hits);
    }
    // The order matters: the hit is recorded first, and destruction comes last because it takes
    // this component along with its owner. The hook must not destroy the sink, as isDeadly is read
    // after it.
    void OnHit(float value) {
        hits.push_back(value);
        if (then) then();
        if (isDeadly) Object::DestroyImmediate(&Owner());
    }

    std::vector<float> hits;
    bool isDeadly = false;
    std::function<void()> then;
};
// The name given here is the one that Hero's JSON uses to add the component.
ORVID_CLASS(EventSink, "Testing.EventSink");

// Tells a script when its state is left.
struct ExitProbe : AnimatorStateBehaviour {
    // Registering the fields lets the Lua test set onExit and read exits on the probe.
    static void Describe(Class<ExitProbe>& type) {
        type.Base<AnimatorStateBehaviour>()
            .Field("onExit", &ExitProbe::onExit)
            .Field("exits", &ExitProbe::exits)
            .Field("enters", &ExitProbe::enters);
    }
    void OnStateEnter(Animator& /*animator*/) override { ++enters; }
    // The exit is counted before the callback runs, since the callback may destroy the animator or
    // start another state. Nothing is read from this object afterwards.
    void OnStateExit(Animator& animator) override {
        ++exits;
        onExit(&animator);
    }

    // The first test leaves this unset and still passes through OnStateExit, so calling an empty
    // Callback must do nothing.
    Callback<void(Animator*)> onExit;
    int exits = 0, enters = 0;
};
ORVID_CLASS(ExitProbe, "Testing.ExitProbe");

// y rises from 0 to 10 in a second; an event at half a second.
constexpr std::string_view Rise = R"({ "type": "Orvid.AnimationClip",
    "curves": [ { "property": "localPosition.y", "curve": { "keys": [ [0, 0, 10, 10], [1, 10, 10, 10] ] } } ],
    "events": [ { "time": 0.5, "functionName": "OnHit", "floatParameter": 2.5 } ] })";
// Hides the child "Arm".
constexpr std::string_view Hide = R"({ "type": "Orvid.AnimationClip", "length": 0.5,
    "curves": [ { "path": "Arm", "property": "active", "curve": { "keys": [ [0, 0, 0, 0] ] } } ] })";
// Holds y at -5, and hits each time round.
constexpr std::string_view Idle = R"({ "type": "Orvid.AnimationClip", "length": 0.25, "isLooping": true,
    "curves": [ { "property": "localPosition.y", "curve": { "keys": [ [0, -5, 0, 0] ] } } ],
    "events": [ { "time": 0, "functionName": "OnHit", "floatParameter": 1 } ] })";
// Only Rise has a next state and carries the probe, so exits counts departures from Rise and never
// those from Idle.
constexpr std::string_view Moves = R"({ "type": "Orvid.AnimatorController", "defaultState": "Idle", "states": [
    { "name": "Rise", "clip": { "asset": "rise" }, "next": "Idle", "behaviours": [ "Testing.ExitProbe" ] },
    { "name": "Idle", "clip": { "asset": "idle" } } ] })";
// The clips are not listed in order of time: "rise" has no start and plays from 0 to 1, then
// "hide" runs from 1 to 1.5. The whole timeline thus lasts 90 frames.
constexpr std::string_view Show = R"({ "type": "Orvid.TimelineAsset", "tracks": [
    { "name": "Body", "clips": [ { "clip": { "asset": "hide" }, "start": 1 }, { "clip": { "asset": "rise" } } ] } ] })";

// Supplies the asset loader and a ready-made hero. The cache belongs to the fixture object, so a
// clip changed in one test is fresh in the next.
class Animation : public EngineTest {
protected:
    Animation() {
        assets = [this](const std::string& path, const ClassInfo&) {
            // Reading "moves" loads "rise" and "idle" through this same function while the
            // reference is held. A std::map keeps references to its elements valid when others are
            // inserted, which this relies on. An unknown path makes files.at throw.
            Ref<Object>& asset = loaded[path];
            if (!asset) asset = Read(files.at(path), path);
            return asset;
        };
    }

    // Passing assets on lets nested references resolve through the same cache. The name is set to
    // the path, which is why the Lua test finds a clip called "rise".
    Ref<Object> Read(std::string_view json, std::string_view name) {
        Ref<Object> asset = ReadRecord({json, name, assets}).As<Object>();
        asset->SetName(std::string(name));
        return asset;
    }
    template <class T>
    Ref<T> Asset(const std::string& name) {
        return assets(name, ClassOf<T>()).template As<T>();
    }

    // Made with its child, its event sink and an animator of the controller above.
    SceneObject& Hero() {
        SceneObject& hero = Load(R"({ "name": "Hero", "components": [ { "type": "Testing.EventSink" } ],
                                      "children": [ { "name": "Arm" } ] })");
        // All heroes of a test get the same controller object, because Asset returns the cached
        // one.
        hero.AddComponent<Animator>().SetRuntimeAnimatorController(Asset<AnimatorController>("moves"));
        return hero;
    }
    static float Y(SceneObject& object) { return object.GetTransform().LocalPosition().y; }
    static std::vector<float>& Hits(SceneObject& object) { return object.GetComponent<EventSink>()->hits; }

    // "encore" has the same text as "show" but its own key, so it loads as a separate timeline
    // with separate tracks.
    std::map<std::string, std::string_view> files{{"rise", Rise},   {"hide", Hide}, {"idle", Idle},
                                                  {"moves", Moves}, {"show", Show}, {"encore", Show}};
    std::map<std::string, Ref<Object>> loaded;
};

TEST_F(Animation, AnimatorPlaysStatesByNameSendsEventsAndTellsOfExits) {
    SceneObject& hero = Hero();
    Animator& animator = *hero.GetComponent<Animator>();
    Frames(30);  // Half a second of idling: a hit each quarter.
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(Y(hero), -5);
    // The event lies at time 0 of a loop of 0.25 seconds, so half a second brings three hits, at
    // 0, 0.25 and 0.5, and not two.
    EXPECT_THAT(Hits(hero), ElementsAre(1, 1, 1));

    Hits(hero).clear();
    animator.Play("Rise");
    auto& probe = *animator.GetBehaviour<ExitProbe>();
    // No frame has run since Play, so the state must be entered within the call itself.
    EXPECT_EQ(probe.enters, 1);
    Frames(30);
    // The curve rises by 10 a second, so 30 frames give 5. The tolerance allows for the rounding
    // of summed frame times.
    EXPECT_NEAR(Y(hero), 5, 1e-4);
    EXPECT_THAT(Hits(hero), ElementsAre(2.5f));
    EXPECT_EQ(probe.exits, 0);

    // Once the clip has ended it goes on to idle, and the state is left.
    Frames(31);
    // 61 frames have passed since Play, one more than the clip's second, so the state's "next" has
    // taken effect.
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_EQ(probe.exits, 1);
    EXPECT_FLOAT_EQ(Y(hero), -5);

    // A clip's new event reaches every animator that plays it.
    SceneObject& other = Hero();
    // Rise is the first state in the controller's JSON, and its clip is the cached object that
    // both heroes use.
    AnimationClip& rise = *animator.RuntimeAnimatorController()->states[0].clip;
    rise.AddEvent({0.25f, "OnHit", 7});
    animator.Play("Rise");
    Hits(hero).clear();
    // 16 frames reach about 0.267 seconds: past the new event at 0.25 but short of the old one at
    // 0.5, so only the 7 arrives.
    Frames(16);
    EXPECT_THAT(Hits(hero), ElementsAre(7));
    EXPECT_EQ(other.GetComponent<Animator>()->CurrentStateName(), "Idle");
}

// Follows one run of the timeline through its stages, at 30, 61 and 91 frames, and then a run that
// Stop cuts short. In both cases the animator must fall back to its own state.
TEST_F(Animation, ATimelinePlaysThroughTheBoundAnimatorAndStops) {
    SceneObject& hero = Hero();
    Transform& arm = *hero.GetTransform().Find("Arm");
    Frames();
    auto& director = hero.AddComponent<TimelineDirector>();
    const Ref<TimelineAsset> show = Asset<TimelineAsset>("show");
    director.SetPlayableAsset(show);
    for (const Ref<TimelineTrack>& track : show->Outputs())
        director.SetGenericBinding(track, hero.GetComponent<Animator>());
    // Drops the hits that Idle sent in the frame before, so that what follows comes from the
    // timeline alone.
    Hits(hero).clear();
    director.Play();
    Frames(30);
    EXPECT_NEAR(Y(hero), 5, 1e-4);
    EXPECT_THAT(Hits(hero), ElementsAre(2.5f));
    Frames(31);
    // The "hide" clip is playing by now and has no curve for the height, so y stays where "rise"
    // left it.
    EXPECT_NEAR(Y(hero), 10, 1e-4);
    EXPECT_FALSE(arm.Owner().ActiveSelf());
    EXPECT_TRUE(director.IsPlaying());
    Frames(30);
    // 91 frames are just beyond the 1.5 seconds of the timeline, so it has ended by itself and
    // gone back to time 0.
    EXPECT_FALSE(director.IsPlaying());
    EXPECT_EQ(director.Time(), 0);

    // Its own state again.
    Frames();
    // One frame under its own control is enough for Idle to write -5 again.
    EXPECT_FLOAT_EQ(Y(hero), -5);
    EXPECT_THAT(Hits(hero), ElementsAre(2.5f));

    director.Play();
    Frames(15);
    director.Stop();
    Frames();
    EXPECT_FLOAT_EQ(Y(hero), -5);
    EXPECT_FALSE(hero.GetComponent<Animator>()->IsTakenOver());
}

// Covers when a director takes hold of an animator and when it lets go: by binding, by playing, by
// waking and by being destroyed.
TEST_F(Animation, PlaysOnWakeAndLetsGoOfItsAnimatorsWhenDestroyed) {
    SceneObject& hero = Hero();
    TimelineDirector& director = hero.AddComponent<TimelineDirector>();
    EXPECT_FALSE(director.IsPlaying());
    // A track of another timeline leaves its animator alone.
    director.SetGenericBinding(Asset<TimelineAsset>("encore")->Outputs()[0], hero.GetComponent<Animator>());
    director.SetPlayableAsset(Asset<TimelineAsset>("show"));
    director.Play();
    // Bindings go by the track object. The track of "encore" looks the same as that of "show" but
    // is not part of the timeline being played.
    EXPECT_FALSE(hero.GetComponent<Animator>()->IsTakenOver());
    director.SetGenericBinding(Asset<TimelineAsset>("show")->Outputs()[0], hero.GetComponent<Animator>());
    // Binding a track of the running timeline takes the animator over at once, without another
    // Play or a frame.
    EXPECT_TRUE(hero.GetComponent<Animator>()->IsTakenOver());
    director.Stop();

    // The asset is set on the template, so the copy already has it on waking and starts to play.
    // The director added to the hero above had none when it was added and stayed still.
    SceneObject& template_ = SceneObject::CreateTemplate("Stage");
    auto& waking = template_.AddComponent<TimelineDirector>();
    waking.SetPlayableAsset(Asset<TimelineAsset>("show"));
    SceneObject& stage = *Object::Instantiate(template_);
    EXPECT_TRUE(stage.GetComponent<TimelineDirector>()->IsPlaying());

    director.SetPlayableAsset(Asset<TimelineAsset>("show"));
    director.Play();
    // The binding made before Stop still holds, since nothing has bound the track again.
    // Destroying the director alone must then free the animator, while the hero lives on.
    EXPECT_TRUE(hero.GetComponent<Animator>()->IsTakenOver());
    Object::DestroyImmediate(&director);
    EXPECT_FALSE(hero.GetComponent<Animator>()->IsTakenOver());
}

// First checks the errors Lua gets, then lets callbacks destroy the object, switch the state or
// empty the track while the engine is in the middle of using them.
TEST_F(Animation, ScriptsGetErrorsForWrongUseAndCallbacksMayDestroyTheirAnimator) {
    SceneObject& hero = Hero();
    Frames();
    Lua().Publish("hero", &hero);
    Lua().Publish("show", Asset<TimelineAsset>("show"));
    // A plain PlayableAsset is an asset but no TimelineAsset, which is what the "is no timeline"
    // error needs.
    Lua().Publish("opaque", Ref<PlayableAsset>(New<PlayableAsset>()));
    // In Lua 1 / 0 gives infinity and 0 / 0 gives NaN without an error, so the speed setter and
    // AddEvent have to refuse them. The director is still playing when the exit callback destroys
    // the hero, so Play("Idle") must return although its animator is gone, and later calls on
    // either object must raise.
    RunLua(R"(
        local animator = hero:GetComponent(Orvid.Animator)
        raises('no state "Run"', animator.Play, animator, "Run")
        raises("finite", function() animator.speed = 1 / 0 end)
        raises("", animator.GetBehaviour, animator, nil)
        local clip = animator.animationClips[0]
        expect(clip.name, "rise")
        local event = Orvid.AnimationEvent()
        event.time = 0 / 0
        raises("time", clip.AddEvent, clip, event)

        local director = hero:AddComponent(Orvid.TimelineDirector)
        raises("has no timeline", director.Play, director)
        director.playableAsset = opaque
        raises("is no timeline", director.Play, director)
        raises("needs a track", director.SetGenericBinding, director, nil, animator)
        director.playableAsset = show
        local outputs = show.outputs
        for i = 0, #outputs - 1 do director:SetGenericBinding(outputs[i], animator) end
        expect(director:GetGenericBinding(outputs[0]), animator)
        director:Play()

        -- A state's exit destroys the whole object, from inside the change of state.
        animator:Play("Rise")
        local probe = animator:GetBehaviour(Testing.ExitProbe)
        probe.onExit = function(which)
            expect(which, animator)
            Orvid.Object.DestroyImmediate(hero)
        end
        animator:Play("Idle")
        expect(probe.exits, 1)
        assert(Varnu.IsNull(animator))
        raises("", animator.Play, animator, "Idle")
        raises("", director.Play, director)
    )");
    // Runs frames after the destruction, so that a dead animator or director still being updated
    // would show here.
    Frames(3);

    // One that plays another state keeps it.
    SceneObject& next = Hero();
    Animator& animator = *next.GetComponent<Animator>();
    animator.Play("Rise");
    animator.GetBehaviour<ExitProbe>()->onExit = [](Animator* which) { which->Play("Rise"); };
    animator.Play("Idle");
    // The exit callback calls Play from inside Play("Idle"), and the inner call wins. It does not
    // count as leaving Rise a second time, so exits stays at 1.
    EXPECT_EQ(animator.CurrentStateName(), "Rise");
    EXPECT_EQ(animator.GetBehaviour<ExitProbe>()->exits, 1);

    // An event may destroy the object that a director plays.
    SceneObject& doomed = Hero();
    doomed.GetComponent<EventSink>()->isDeadly = true;
    auto& director = doomed.AddComponent<TimelineDirector>();
    director.SetPlayableAsset(Asset<TimelineAsset>("show"));
    director.SetGenericBinding(Asset<TimelineAsset>("show")->Outputs()[0], doomed.GetComponent<Animator>());
    // Play comes before any frame, so the animator is already taken over and the deadly hit is the
    // timeline's at 0.5 seconds, not the one Idle sends at 0. The handle below tells of the
    // destruction, after which the reference doomed must not be used.
    director.Play();
    const Handle<SceneObject> gone(&doomed);
    Frames(40);
    EXPECT_FALSE(gone);

    // An event may rewrite the track that sent it: the director goes on with what it had taken.
    SceneObject& rewriter = Hero();
    const Ref<TimelineAsset> show = Asset<TimelineAsset>("show");
    // This empties the track of the cached "show", so the timeline has no clips for the rest of
    // the test.
    rewriter.GetComponent<EventSink>()->then = [&] { show->Outputs()[0]->clips = std::vector<TimelineClip>(); };
    auto& rewritten = rewriter.AddComponent<TimelineDirector>();
    rewritten.SetPlayableAsset(show);
    rewritten.SetGenericBinding(show->Outputs()[0], rewriter.GetComponent<Animator>());
    rewritten.Play();
    Frames(40);
    // Once the timeline is over Idle may add hits of 1, so only the hits of 2.5 are counted.
    EXPECT_THAT(Hits(rewriter), testing::Contains(2.5f).Times(1));
    EXPECT_FALSE(rewritten.IsPlaying()) << "nothing is left to play";

    // Absurd speeds keep time finite and send no event more than a few rounds' worth.
    animator.GetBehaviour<ExitProbe>()->onExit = nullptr;
    // The animator is still in Rise because of the callback set earlier. With that cleared,
    // Play("Idle") can take hold.
    animator.Play("Idle");
    // The speed is close to the largest float but finite, so the setter accepts it. One frame then
    // covers about 5e36 seconds, or 2e37 rounds of Idle, and sending each round's event would
    // never end.
    animator.SetSpeed(3e38f);
    Frames(3);
    EXPECT_TRUE(std::isfinite(animator.StateTime()));
    // The list was not cleared, so hits from the frames before count towards the limit as well.
    EXPECT_LE(Hits(next).size(), 3u * AnimationClip::MaxRounds + 1);
}

}  // namespace
}  // namespace Testing
