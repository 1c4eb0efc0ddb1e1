/*
 * Drives a scene frame by frame and checks when callbacks run, when objects die, and how finding,
 * cloning, loading, time and quitting behave. Many tests watch Probe: its callbacks add to a
 * shared trail, which a test empties with TakeTrail before the part it checks, and Probe::react
 * lets a test throw or change the scene from inside a callback. Handles are kept across
 * destruction, as they turn false and throw instead of reaching a dead object.
 */
#include <bit>
#include <random>
#include <set>
#include <vector>

#include "platform/scene/Application.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"
#include "platform/types/SlotPool.h"
#include "tests/platform/scene/Probe.h"

namespace Testing {
namespace {

using namespace Orvid;

// A behaviour pays only for the per-frame callbacks that it overrides, privately too.
static_assert(std::popcount(Behaviour::TraitsOf<Probe>() ^ Behaviour::TraitsOf<Behaviour>()) == 3);

class SceneLife : public EngineTest {
protected:
    static Probe& NewProbe(const char* name, Transform* parent = nullptr) {
        Probe& probe = SceneObject::Create(name, parent).AddComponent<Probe>();
        // Drops the notes of Awake and OnEnable, so that the caller starts with an empty trail.
        Probe::TakeTrail();
        return probe;
    }
};

TEST_F(SceneLife, CallbacksComeInOrderAndAnErrorEndsOnlyItsOwn) {
    // The trail outlives a test, so notes of an earlier one may still be in it.
    Probe::TakeTrail();
    SceneObject& parent = SceneObject::Create("A");
    parent.AddComponent<Probe>();
    SceneObject& child = SceneObject::Create("B", &parent.GetTransform());
    // A probe added to an inactive object does not wake, so B is missing from the first trail.
    child.SetActive(false);
    child.AddComponent<Probe>();
    EXPECT_EQ(Probe::TakeTrail(), "A.Awake A.OnEnable");

    child.SetActive(true);
    Probe::react = [](Probe& probe, const std::string& event) {
        // A's Update has already been noted when this throws. B.Update and A.LateUpdate must still
        // follow, and the error is logged rather than thrown out of Frames.
        if (probe.Name() == "A" && event == "Update") throw Error("oops");
    };
    Frames();
    EXPECT_EQ(Probe::TakeTrail(), "B.Awake B.OnEnable A.Start B.Start A.Update B.Update A.LateUpdate B.LateUpdate");
    EXPECT_THAT(TakeErrors(), ElementsAre("oops"));

    // A disabled behaviour gets no more updates but still hears the quit and its own destruction.
    // Its OnDisable comes here and is not repeated on closing, when only B gets one.
    parent.GetComponent<Probe>()->SetEnabled(false);
    Frames();
    Close();
    EXPECT_EQ(Probe::TakeTrail(),
              "A.OnDisable B.Update B.LateUpdate A.Quit B.Quit B.OnDisable A.OnDestroy B.OnDestroy");
}

TEST_F(SceneLife, DestructionWaitsForTheFrameAndTheEarliestRequestWins) {
    SceneObject& parent = SceneObject::Create("A");
    const Handle<SceneObject> now = SceneObject::Create("B", &parent.GetTransform());
    const Handle<Probe> later = parent.AddComponent<Probe>();
    Object::Destroy(now.Get());
    // Of three requests for one component the shortest, 2.5 frames, holds, though it is neither
    // first nor last. The probe therefore outlasts two frames and is gone after the third.
    for (const float frames : {9.0f, 2.5f, 5.0f}) Object::Destroy(later.Get(), frames * Step);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 1);
    Frames(2);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
    EXPECT_THROW(now->Name(), Error);
    EXPECT_TRUE(later);
    Frames();
    EXPECT_FALSE(later);
    // A transform can't be destroyed apart from its object.
    EXPECT_THROW(Object::DestroyImmediate(&parent.GetTransform()), Error);
}

TEST_F(SceneLife, AFreedComponentsMemoryIsReusedWithoutReviving) {
    SceneObject& object = SceneObject::Create("A");
    const Handle<Probe> first = object.AddComponent<Probe>();
    first->number = 7;
    const void* place = first.Get();
    Object::Destroy(first.Get());
    Frames();
    ASSERT_FALSE(first);
    // Its class's pool hands the place to the next one, which the old handle must not reach.
    const Handle<Probe> second = object.AddComponent<Probe>();
    // Without pooling every slot is a separate heap block, whose address may or may not come back.
    if (Detail::ReusesSlots) {
        EXPECT_EQ(second.Get(), place);
    }
    EXPECT_FALSE(first);
    EXPECT_THROW(first->number = 1, Error);
    // The reused memory starts afresh: the 7 of the first probe does not show.
    EXPECT_EQ(second->number, 0);
}

// A class of its own, so that its pool holds only what the test makes.
struct Crowd : Behaviour {
    static void Describe(Class<Crowd>& type) { type.Base<Behaviour>(); }

    int number = 0;
};

ORVID_CLASS(Crowd, "Testing.Crowd");

TEST_F(SceneLife, APoolGivesBackWhatDestructionEmptiedOnlyAtTheFramesEndAndKeepsItsLiveSlots) {
    if (!Detail::ReusesSlots) GTEST_SKIP() << "every slot is a heap block of its own";
    constexpr int Many = 4000, Kept = 3;
    const Detail::SlotPool& pool = Detail::PoolOf<Crowd>();
    std::vector<Handle<Crowd>> crowd;
    for (int i = 0; i < Many; ++i) crowd.push_back(&SceneObject::Create("P").AddComponent<Crowd>());
    for (int i = 0; i < Kept; ++i) crowd[i]->number = i + 1;
    const size_t grown = pool.ChunkBytes();
    for (int i = Kept; i < Many; ++i) Object::Destroy(&crowd[i]->Owner());
    // Destroy takes effect at the frame's end, so the pool's memory has not shrunk yet. After
    // that, three live slots can hold on to only a small part of the chunks made for 4000.
    EXPECT_EQ(pool.ChunkBytes(), grown);
    Frames();
    EXPECT_LT(pool.ChunkBytes(), grown / 8);
    EXPECT_FALSE(crowd[Kept]);

    // The free slots that stayed are handed out again beside new ones, and none twice.
    std::set<const void*> places;
    // Seeded with the live slots, so that the insertion below also fails if one of them is handed
    // out again.
    for (int i = 0; i < Kept; ++i) places.insert(crowd[i].Get());
    for (int i = 0; i < Many; ++i) {
        Crowd& made = SceneObject::Create("Q").AddComponent<Crowd>();
        // Would spoil the 1, 2 or 3 of a kept object if the new slot overlapped it.
        made.number = -1;
        EXPECT_TRUE(places.insert(&made).second);
    }
    for (int i = 0; i < Kept; ++i) EXPECT_EQ(crowd[i]->number, i + 1);
}

// A behaviour that is not the first base of its class, and a class that overrides its callbacks again.
struct Labelled {
    virtual ~Labelled() = default;
    virtual std::string Label() const { return "label"; }
};

// Labelled is polymorphic and comes first, so the Behaviour part usually does not start at the
// object's own address, and a callback made through it needs an adjusted pointer.
struct Ticker : Labelled, Behaviour {
    static void Describe(Class<Ticker>& type) { type.Base<Behaviour>(); }
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override { ++updates; }
    // Adds the running total, which shows that LateUpdate follows Update: 1 + 2 + 3 after three
    // frames, where the reverse order would give 0 + 1 + 2.
    void LateUpdate() override { lateSum += updates; }

    int fixedSteps = 0, updates = 0, lateSum = 0;
};

struct DoubleTicker : Ticker {
    static void Describe(Class<DoubleTicker>& type) { type.Base<Ticker>(); }
    void FixedUpdate() override { fixedSteps += 2; }
    void Update() override { updates += 2; }
};

ORVID_CLASS(Ticker, "Testing.Ticker");
ORVID_CLASS(DoubleTicker, "Testing.DoubleTicker");

TEST_F(SceneLife, EachBehaviourGetsTheCallbacksOfItsOwnClass) {
    SceneObject& object = SceneObject::Create("T");
    const Ticker& single = object.AddComponent<Ticker>();
    const Ticker& twice = object.AddComponent<DoubleTicker>();
    Frames(3);
    EXPECT_EQ(single.updates, 3);
    EXPECT_EQ(single.lateSum, 1 + 2 + 3);
    EXPECT_EQ(twice.updates, 6);
    EXPECT_EQ(twice.lateSum, 2 + 4 + 6);
    // How many fixed steps fit into three frames is left open, but without one at least the next
    // check would hold as 0 = 2 * 0.
    EXPECT_GT(single.fixedSteps, 0);
    EXPECT_EQ(twice.fixedSteps, 2 * single.fixedSteps);
}

TEST_F(SceneLife, ReparentingKeepsWorldOrLocalValues) {
    Transform& parent = SceneObject::Create("Parent").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetLocalScale({2, 2, 2});
    parent.SetEulerAngles({0, 0, 90});
    Transform& child = SceneObject::Create("Child").GetTransform();
    child.SetPosition({10, 4, 0});
    child.SetEulerAngles({0, 180, 0});
    EXPECT_EQ(child.EulerAngles().y, 180);

    // World values are kept. The child lies 4 above the parent, whose turn by 90 degrees makes
    // that 4 along its own x axis and whose scale halves it to 2. The child is turned about y, so
    // its local x = 1 still lands at 10 - 1 = 9.
    child.SetParent(&parent);
    EXPECT_THAT(child.LocalPosition(), IsNear(Vector3(2, 0, 0)));
    EXPECT_THAT(child.TransformPoint({1, 0, 0}), IsNear(Vector3(9, 4, 0)));
    // A scale of 0 flattens the child's local x of 2 onto the parent's 10. It has no inverse, yet
    // the inverse transform must give finite numbers.
    parent.SetLocalScale({0, 1, 1});
    EXPECT_THAT(child.Position(), IsNear(Vector3(10, 0, 0)));
    EXPECT_TRUE(child.InverseTransformPoint({1, 2, 3}).IsFinite());
    EXPECT_THROW(parent.SetParent(&child), Error);
    // With false the local values are kept instead, so (2, 0, 0) becomes the world position.
    child.SetParent(nullptr, false);
    EXPECT_THAT(child.Position(), IsNear(Vector3(2, 0, 0)));
}

TEST_F(SceneLife, FindsByNamePathAndClass) {
    SceneObject& root = Load(R"({ "name": "Root", "children": [
        { "name": "Twin", "active": false, "components": [ { "type": "Testing.Probe" } ] },
        { "name": "Twin", "children": [ { "name": "Leaf", "components": [ { "type": "Testing.Probe" } ] } ] } ] })");
    SceneObject* leaf = SceneObject::Find("/Root/Twin/Leaf");
    ASSERT_TRUE(leaf);
    // The first Twin is inactive, so Find passes over it. A leading slash ties the path to the
    // roots, where there is no Twin.
    EXPECT_EQ(SceneObject::Find("Twin"), leaf->Parent());
    EXPECT_EQ(SceneObject::Find("/Twin"), nullptr);
    EXPECT_EQ(root.GetComponent<Probe>(Among::Children), leaf->GetComponent<Probe>());
    EXPECT_EQ(root.GetComponents<Probe>(Among::Children, true).size(), 2u);
    // The search upwards begins with the object itself: Leaf, Twin and Root.
    EXPECT_EQ(leaf->GetComponents(ClassOf<Transform>(), Among::Parents).size(), 3u);
    leaf->Parent()->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(root.FindChild("Twin"), leaf->Parent());

    Probe::TakeTrail();
    SceneObject::SendMessageTo("Leaf", "Note", Value("hello"));
    // Root has no component with a Note method, which is logged as an error and does not throw.
    SceneObject::SendMessageTo("Root", "Note", Value("hello"));
    EXPECT_EQ(Probe::TakeTrail(), "Leaf.hello");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no receiver")));
}

TEST_F(SceneLife, OnlySurvivorsOutliveTheirScene) {
    const Handle<Probe> kept = NewProbe("Kept"), lost = NewProbe("Lost");
    kept->Owner().DontDestroyOnLoad();
    // No frame runs before the check: unloading destroys at once.
    Scene::Active().Unload();
    EXPECT_FALSE(lost);
    EXPECT_EQ(SceneObject::Find("Kept"), &kept->Owner());
}

TEST_F(SceneLife, AClonePointsIntoItselfAndWakesWithItsFieldsSet) {
    const Handle<SceneObject> outside = SceneObject::Create("Outside");
    SceneObject& original =
        ReadTemplate({R"({ "name": "A", "layer": "UI", "children": [ { "name": "B" } ], "components": [
        { "type": "Testing.Probe", "number": 3, "group": { "links": [ { "target": { "ref": "B" } } ] },
          "onCall": [ { "target": { "ref": "", "type": "Testing.Probe" }, "method": "Note" } ] },
        { "type": "Orvid.Transform", "localPosition": [1, 2, 3], "localScale": { "y": 2 } } ] })",
                      "a.json"});
    Probe& source = *original.GetComponent<Probe>();
    // Lies outside the copied tree, so the clone must keep the same partner, whereas the links to
    // B must lead to the clone's own B.
    source.partner = outside;
    Probe::TakeTrail();

    const Handle<Probe> clone = Object::Instantiate(source, &outside->GetTransform());
    // The file wires onCall to the probe's own object, so the clone's probe must answer and not
    // the source's. Awake3 in the trail shows that number was already 3 when the clone woke.
    clone->onCall("wired");
    EXPECT_EQ(Probe::TakeTrail(), "A(Clone).Awake3 A(Clone).OnEnable A(Clone).wired");
    EXPECT_EQ(clone->partner, outside);
    EXPECT_EQ(clone->group->links.at(0).target, clone->GetTransform().Find("B"));
    EXPECT_EQ(source.group->links.at(0).target, source.GetTransform().Find("B"));
    EXPECT_EQ(clone->group->loadCount, 1);
    // The file's scale names only y, so x and z stay 1: (1 + 1, 1 * 2 + 2, 1 + 3) = (2, 4, 4).
    EXPECT_EQ(clone->GetTransform().TransformPoint({1, 1, 1}), Vector3(2, 4, 4));
    EXPECT_EQ(clone->Owner().Layer(), 5);
}

TEST_F(SceneLife, ABadFileNamesThePlaceAndLeavesNoObject) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({ "type": )", "test.json: [json.exception.parse_error.101] parse error at line 1"},
        {R"({ "type": "Testing.Prob" })", "test.json, at A > B: unknown type \"Testing.Prob\""},
        {R"({ "type": "Orvid.Vector2" })", "is not a component"},
        {R"({ "type": "Testing.Probe", "numbr": 1 })",
         "at A/B > Testing.Probe: Testing.Probe has no stored field \"numbr\""},
        {R"({ "type": "Testing.Probe", "number": 1.5 })", "Testing.Probe > number: expected an integer, found 1.5"},
        {R"({ "type": "Orvid.Transform", "localScale": [1, 2] })", "localScale: expected Orvid.Vector3"},
        {R"({ "type": "Testing.Probe", "partner": { "asset": "x" } })", "there is no asset \"x\""},
        {R"({ "type": "Testing.Probe", "group": { "links": [ { "target": { "ref": "C" } } ] } })",
         "group > links > [0] > target: there is no object \"C\""},
    };
    Probe::TakeTrail();
    for (const auto& [component, message] : cases) {
        // The faulty component goes into child B, while A has a valid probe. The failure must undo
        // A as well, and the empty trail at the end shows that A's probe did not wake before the
        // fault was found.
        const std::string file = R"({ "name": "A", "components": [ { "type": "Testing.Probe" } ], )"
                                 R"("children": [ { "name": "B", "components": [ )" +
                                 component + " ] } ] }";
        EXPECT_THAT(ErrorOf([&] { Load(file); }), HasSubstr(message));
        EXPECT_EQ(SceneObject::LiveCount(), 0u) << component;
    }
    EXPECT_EQ(Probe::TakeTrail(), "");
}

TEST_F(SceneLife, AQuitRequestCanBeRefused) {
    int refusals = 1;
    // Compares before it counts down: 1 == 0 refuses the first request and leaves 0, and 0 == 0
    // grants the second.
    Application::wantsToQuit.Add([&](bool& isGranted) { isGranted = refusals-- == 0; });
    for (const bool hasQuit : {false, true}) {
        Application::Quit();
        Frames();
        EXPECT_EQ(engine->HasQuit(), hasQuit);
    }
}

TEST_F(SceneLife, TheTimeScaleSlowsScaledTimeAndFixedStepsOnly) {
    Time::SetTimeScale(0.5f);
    // Sixty frames make one unscaled second, so half a second passes in scaled and fixed time.
    Frames(60);
    EXPECT_NEAR(Time::Now(), 0.5, 1e-6);
    EXPECT_NEAR(Time::FixedTime(), 0.5, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 1, 1e-6);
    EXPECT_THROW(Time::SetTimeScale(-1), Error);
}

TEST_F(SceneLife, RandomChangesFromInsideCallbacksKeepEveryLifeInOrder) {
    // With a fixed seed the generator gives the same numbers in every run, so a failure can be
    // repeated.
    std::mt19937 random(11);
    std::map<int, std::string> lastEvents;
    int budget = 0;
    // Makes one random change while a callback is running. It may destroy self, so neither this
    // nor its caller touches the probe afterwards.
    const auto change = [&](Probe& self) {
        const auto all = SceneObject::FindComponents(ClassOf<Probe>());
        Component& other = all.empty() ? self : *all[random() % all.size()];
        SceneObject& object = random() % 2 ? self.Owner() : other.Owner();
        switch (random() % 9) {
            case 0: return void(SceneObject::Create("New", &object.GetTransform()).AddComponent<Probe>());
            case 1: return self.GetTransform().SetParent(random() % 3 ? &other.GetTransform() : nullptr);
            case 2: return object.SetActive(!object.ActiveSelf());
            case 3: return self.SetEnabled(!self.IsEnabled());
            // Copying one subtree into another can double the scene, so it stops once 60 probes
            // are found.
            case 4: return void(all.size() < 60 && Object::Instantiate(object, &other.GetTransform()));
            case 5: return Object::Destroy(&object);
            case 6: return Object::DestroyImmediate(&object);
            case 7: return Object::DestroyImmediate(&other);
            default: return void(object.AddComponent<Probe>());
        }
    };
    Probe::react = [&](Probe& probe, const std::string& event) {
        // The event is recorded before any change is made, because the change may call back into
        // the same probe.
        const std::string last = std::exchange(lastEvents[probe.GetInstanceID()], event);
        // OnDisable, Start and the updates need a running probe; Awake, OnEnable and OnDestroy
        // need one that is not. Awake must come first and nothing may follow OnDestroy. So Start
        // after OnEnable passes, while Update after Awake fails, false against true.
        const bool wasRunning = last == "OnEnable" || last == "Start" || last.ends_with("Update");
        const bool needsRunning = event == "OnDisable" || event == "Start" || event.ends_with("Update");
        EXPECT_TRUE(wasRunning == needsRunning && last.empty() == (event == "Awake") && last != "OnDestroy")
            << last << ", " << event;
        // About a third of the events ask for a change, and the budget of 30 a frame stops changes
        // from setting off others without end.
        if (random() % 3 == 0 && budget-- > 0) change(probe);
    };
    for (int frame = 0; frame < 1500; ++frame) {
        budget = 30;
        NewProbe("Seed");
        Frames();
    }
    // The events of the unloading are still checked, but they may no longer change the scene.
    budget = 0;
    Scene::Active().Unload();
    Probe::react = nullptr;
    EXPECT_EQ(SceneObject::LiveCount(), 0u);
    // Only probes that woke have an entry here.
    for (const auto& [id, last] : lastEvents) ASSERT_EQ(last, "OnDestroy");
    TakeErrors();  // Refused changes, such as an object under itself.
}

}  // namespace
}  // namespace Testing
