/*
 * Describes a few classes to the engine and calls them from Lua and back, checking conversions,
 * object identity, lifetimes, callbacks, errors and tasks. One Describe serves both the scene file
 * and the scripts. The Binding fixture loads a scene with one FastPulse and gives scripts the
 * globals Pulse and pulse, while C++ reaches the same object through its handle. The chunks of a
 * test share their globals, so a later RunLua uses what an earlier one set. Tests of closing,
 * sharing or registering make further Lua states of their own.
 */
#include "platform/script/LuaFileReader.h"
#include "platform/script/LuaLooper.h"
#include "platform/types/Class.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using Varnu::LuaFunction;
using Varnu::LuaTable;

struct Entry : Entity {
    static void Describe(Class<Entry>& type) {
        type.Constructor<>()
            .Field("label", &Entry::label, Stored | Scripted)
            .Field("target", &Entry::target, Stored | Scripted);
    }

    // An unset label is nil in a script, distinct from an empty one.
    std::optional<std::string> label;
    Handle<Transform> target;
};

class Pulse : public Behaviour {
public:
    // The gap leaves 3 as a number that is no mode, and shows that the value 4 crosses rather than
    // the position 1.
    enum class Mode { Once, Loop = 4 };

    // Stored lets a file set a field and Scripted lets scripts reach it, so secret, with Stored
    // alone, is nil in Lua; a field without flags is open to scripts. A lambda may serve as a
    // method if it takes the object first. The int& of Divide becomes a second result: Divide(7,
    // 2) gives 3 and 1. The Pick overloads differ only in parameter type, and the text returned
    // names the one chosen.
    static void Describe(Class<Pulse>& type) {
        type.Base<Behaviour>()
            .Field("speed", &Pulse::speed, Stored | Scripted)
            .Field("secret", &Pulse::secret, Stored)
            .Field("mode", &Pulse::mode, Stored | Scripted)
            .Field("entries", &Pulse::entries, Stored | Scripted)
            .Field("scores", &Pulse::scores)
            .Field("bytes", &Pulse::bytes)
            .Field("anything", &Pulse::anything)
            .Field("onAsk", &Pulse::onAsk)
            .Field("onBeat", &Pulse::onBeat)
            .StaticField("made", &made)
            .Property("phase", [](Pulse& self) { return self.phase; })
            .Method("Kind", &Pulse::Kind)
            .Method(
                "Restart", [](Pulse& self, float phase) { self.phase = phase; }, Defaults(1.0f))
            .Method("Ask", [](Pulse& self, int question) { return self.onAsk(question); })
            .Method("Scaled", [](const Pulse& self, float by, int times) { return self.speed * by * times; })
            .Method("Mixed", [](const Pulse& self, int a, float b, int c) { return self.speed * a + b * c; })
            .Method("Follow", [](Pulse&, Transform& target) { return target.Name(); })
            .StaticMethod("Divide", [](int whole, int by, int& rest) { return rest = whole % by, whole / by; })
            .StaticMethod("Pick", [](float) { return "float"; })
            .StaticMethod("Pick", [](int) { return "int"; })
            .StaticMethod("Pick", [](const Bytes&) { return "bytes"; })
            .StaticMethod("Pick", [](std::string_view) { return "text"; })
            .StaticMethod("Pick", [](Vector2) { return "Vector2"; })
            .StaticMethod("Pick", [](Vector3) { return "Vector3"; })
            .StaticMethod("Next", [](int64_t number) { return number + 1; })
            .StaticMethod("Largest", [] { return UINT64_MAX; })
            .StaticMethod("Join", [](const Variadic& parts) {
                std::string joined;
                // Each part is followed by a bar, so the empty text of a nil still shows, as in
                // 2.5||True.
                for (const Value& part : parts) joined += part.ToText() + "|";
                return joined;
            });
    }

    virtual std::string Kind() const { return "plain"; }

    // Static, so it outlives the objects, and a restart has to bring it back to 0.
    static inline int made = 0;
    float speed = 1, phase = 0;
    int secret = 0;
    Mode mode = Mode::Once;
    std::vector<Ref<Entry>> entries;
    std::map<std::string, int> scores;
    Bytes bytes;
    Value anything;
    // Called while nothing is set, it gives an empty text instead of failing.
    Callback<std::string(int)> onAsk;
    Event<int> onBeat;

private:
    void Update() override { phase += speed; }
};

// Tests hold it as a Pulse, so a Kind of fast shows that virtual calls reach the object's real
// class.
struct FastPulse : Pulse {
    static void Describe(Class<FastPulse>& type) { type.Base<Pulse>(); }
    std::string Kind() const override { return "fast"; }
};

// As it ends, gives the script a fresh echo that nothing keeps, which the next collection ends in turn, and two entries
// to keep. The echo goes first, so that an entry takes the number after the one that it gave back.
struct Echo : Entity {
    static void Describe(Class<Echo>& type) { type.Constructor<>(); }
    ~Echo() override {
        // Without a listener the echo ends quietly, which breaks the chain.
        if (!heard) return;
        const Ref<Entry> first = New<Entry>(), second = New<Entry>();
        // Keeps the entries alive and in order, for comparison with those that the script kept.
        made.push_back(first);
        made.push_back(second);
        heard->Call(New<Echo>(), first, second);
    }

    // Not owned: it must be cleared before the function it points to goes.
    static inline const LuaFunction* heard = nullptr;
    static inline std::vector<Ref<Entry>> made;
};

ORVID_CLASS(Entry, "Bound.Entry");
ORVID_CLASS(Echo, "Bound.Echo");
ORVID_CLASS(FastPulse, "Bound.FastPulse");
ORVID_CLASS(Pulse, "Bound.Pulse");
ORVID_ENUM(Pulse::Mode, "Bound.Pulse.Mode", Once, Loop);

class Binding : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The component is a FastPulse and is found here by its base class.
        pulse = Load(R"({ "name": "Heart", "children": [ { "name": "Tip" } ], "components": [
            { "type": "Bound.FastPulse", "speed": 2, "secret": 7, "mode": "Loop",
              "entries": [ { "label": "tip", "target": { "ref": "Tip" } } ] } ] })")
                    .GetComponent<Pulse>();
        RunLua("Pulse = Bound.Pulse; pulse = Orvid.SceneObject.Find('Heart'):GetComponent(Pulse)");
    }

    Handle<Pulse> pulse;
};

TEST_F(Binding, OneDescriptionServesTheFileTheFrameAndTheScript) {
    // Two frames at the file's speed of 2 bring phase to 4.
    Frames(2);
    EXPECT_EQ(pulse->secret, 7);
    // Restart without an argument uses the default of 1. The table lookup finds its key only if
    // asking by the base class and asking by the real class's name give the very same Lua value.
    RunLua(R"(
        expect(pulse.phase, 4); expect(pulse.secret, nil); expect(pulse:Kind(), "fast")
        expect(pulse.entries[0].target, pulse.transform:Find("Tip"))
        pulse:Restart(); expect(pulse.phase, 1)
        pulse.speed = 5; Pulse.made = 3
        expect(({ [pulse] = "key" })[pulse.sceneObject:GetComponent("Bound.FastPulse")], "key")
        expect(tostring(pulse), 'Heart (Bound.FastPulse)'))");
    EXPECT_EQ(pulse->speed, 5);
    EXPECT_EQ(Pulse::made, 3);
    // Restarting puts the static field back, though the script has set it to 3.
    Restart();
    EXPECT_EQ(Pulse::made, 0);
}

TEST_F(Binding, ChoosesOverloadsAndReturnsOutArguments) {
    // The number 3 picks the int overload and 3.5 the float one, while a plain table of numbers
    // goes to bytes. In Join a nil in the middle still counts as an argument.
    RunLua(R"(
        for value, name in pairs { [3] = "int", [3.5] = "float", abc = "text", [Orvid.Vector2()] = "Vector2",
                                   [Orvid.Vector3()] = "Vector3", [{ 1, 2 }] = "bytes" } do
            expect(Pulse.Pick(value), name)
        end
        local quotient, rest = Pulse.Divide(7, 2)
        expect(quotient, 3); expect(rest, 1)
        expect(Pulse.Join(1, 2.5, nil, true, "x", Pulse.Mode.Loop, Orvid.Vector2(1, 2)), "1|2.5||True|x|Loop|(1.00, 2.00)|"))");
}

TEST_F(Binding, ValuesCrossWithoutLoss) {
    // 9007199254740993 is 2^53 + 1, which a double can't hold, so it crosses as a 64-bit LL value;
    // a decimal text works too, here up to the largest int64_t. UINT64_MAX equals -1ULL, as both
    // have all 64 bits set. Enum names must match in case. A position given as a Vector2, or as a
    // table without y, gets 0 for the part left out.
    RunLua(R"(
        expect(pulse.mode, Pulse.Mode.Loop); expect(pulse.mode:ToInt(), 4); expect(Pulse.Mode.IntToEnum(0), Pulse.Mode.Once)
        pulse.mode = 0; expect(tostring(pulse.mode), "Once")
        pulse.mode = "Loop"; expect(pulse.mode, Pulse.Mode.Loop); raises("Bound.Pulse.Mode", function() pulse.mode = "loop" end)
        local entry = Bound.Entry()
        expect(entry.label, nil); entry.label = ""; expect(entry.label, ""); entry.label = "a\0b"; expect(entry.label, "a\0b")
        expect(Pulse.Next(1), 2); expect(Pulse.Next(9007199254740993LL), 9007199254740994LL)
        expect(tostring(Pulse.Next("9223372036854775806")), "9223372036854775807LL"); expect(Pulse.Largest(), -1ULL)
        for _, value in ipairs { 1, 1.5, "x", true, {}, print, pulse, entry, Pulse, Pulse.Mode.Loop, Orvid.Color.red } do
            pulse.anything = value; expect(pulse.anything, value)
        end
        local at = pulse.transform
        at.localPosition = -Orvid.Vector2(1, 2) * 2; expect(at.localPosition, Orvid.Vector3(-2, -4, 0))
        at.localPosition = { x = 1, z = 3 }; expect(at.localPosition, Orvid.Vector3(1, 0, 3)))");
}

TEST_F(Binding, ContainersAreLive) {
    pulse->bytes = NewBytes("abc");
    // A second holder of the same buffer, which must see what the script writes.
    const Bytes shared = pulse->bytes;
    // Lists count from 0, unlike Lua tables, so inserting at 0 moves tip to 1. Byte 65 is A, which
    // turns abc into Abc. Changes made through the list, the bytes and the map reach the C++
    // values, as the checks below show.
    RunLua(R"(
        entries, bytes = pulse.entries, pulse.bytes
        local entry = Bound.Entry()
        entries:Insert(0, entry); expect(#entries, 2); expect(entries:IndexOf(entry), 0); expect(entries[1].label, "tip")
        bytes[0] = 65; pulse.bytes = nil; pulse.bytes = bytes; expect(pulse.bytes:ToString(), "Abc")
        pulse.scores = { a = 1, b = 2 }; pulse.scores.c = 3; pulse.scores:Remove("a")
        expect(pulse.scores.Keys[0], "b"); expect(pulse.scores:ToTable().c, 3); expect(pulse.scores.z, nil))");
    EXPECT_EQ(pulse->entries.size(), 2u);
    EXPECT_EQ(pulse->bytes, shared);
    EXPECT_EQ(ViewOf(*shared), "Abc");
    EXPECT_EQ(pulse->scores, (std::map<std::string, int>{{"b", 2}, {"c", 3}}));

    // The list is a member of the pulse and goes with it, so using it must raise an error; the
    // bytes are shared and stay readable.
    Object::DestroyImmediate(pulse.Get());
    Frames();
    RunLua("raises('destroyed', function() return entries[0] end); expect(bytes.Length, 3)");
}

// Each state gives an object one value while its scripts can reach it, and lets go of the object once a collection
// has found that value unreachable.
TEST_F(Binding, AnObjectIsOneValueInEachStateWhileScriptsReachIt) {
    // The function tells whether the object given is the very value held from the last call, then
    // holds it or lets it go. rawequal ignores __eq, so two values made for one object would count
    // as different.
    constexpr std::string_view Holder = R"(
        local held
        return function(object, keep)
            local same = rawequal(held, object)
            held = keep and object or nil
            return same
        end)";
    const auto hold = RunLua<LuaFunction>(Holder);
    // Collects twice, since Lua frees an object with a finaliser only in a cycle after the one
    // that found it unreachable.
    const auto collect = RunLua<LuaFunction>("return function() collectgarbage(); collectgarbage() end");
    const Ref<Varnu::LuaState> other = New<Varnu::LuaState>();
    const auto holdInOther = other->DoString<LuaFunction>(Holder);
    const Ref<Entry> entry = New<Entry>();
    // Nothing is held yet, so the first answer is false in either state.
    EXPECT_FALSE(hold.Call<bool>(entry, true));
    EXPECT_FALSE(holdInOther.Call<bool>(entry, true));
    for (int round = 0; round < 3; ++round) {
        collect.Call();
        EXPECT_TRUE(hold.Call<bool>(entry, true));
        EXPECT_TRUE(holdInOther.Call<bool>(entry, true));
    }
    // One share is held here and one by each of the two states, however often the object has
    // crossed.
    EXPECT_EQ(entry->ShareCount(), 3);
    EXPECT_TRUE(hold.Call<bool>(entry, false));
    collect.Call();
    // The first state has let go; the other keeps its share until it is disposed.
    EXPECT_EQ(entry->ShareCount(), 2);
    other->Dispose();
    EXPECT_EQ(entry->ShareCount(), 1);
    // The old value was let go, so held was nil, and the object is now held again for the check at
    // the end.
    EXPECT_FALSE(hold.Call<bool>(entry, true));

    // A scene object may go before its value, which then stands for nothing, whatever comes to lie where it lay.
    RunLua("gone = pulse.sceneObject");
    Object::Destroy(&pulse->Owner());
    Frames();
    // A new object may get the address of the destroyed one, which fifty rounds make likelier.
    // Each must have a value of its own, and gone must not come to stand for it.
    RunLua(R"(
        assert(Varnu.IsNull(gone)); raises("destroyed", function() return gone.name end)
        for i = 1, 50 do
            local made = Orvid.SceneObject("made")
            assert(not rawequal(made, gone) and made.name == "made" and made.transform.sceneObject == made)
            Orvid.Object.DestroyImmediate(made)
        end
        gone = nil)");
    // Collecting the value of the destroyed object must not disturb the one still held for entry.
    collect.Call();
    Frames();
    EXPECT_TRUE(hold.Call<bool>(entry, true));
}

// The state makes room for the values of objects as more come, without losing those it holds.
TEST_F(Binding, ManyObjectsKeepTheirValuesWhileTheStateMakesRoomForMore) {
    // Each call compares the object with the value stored under i and then stores it, so the first
    // round answers false and a second one true.
    const auto keep = RunLua<LuaFunction>(R"(
        kept = {}
        return function(i, object)
            local same = rawequal(kept[i], object)
            kept[i] = object
            return same
        end)");
    const auto collect = RunLua<LuaFunction>("return function() collectgarbage(); collectgarbage() end");
    std::vector<Ref<Entry>> entries(3000);
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i] = New<Entry>();
        EXPECT_FALSE(keep.Call<bool>(i, entries[i]));
    }
    collect.Call();
    for (size_t i = 0; i < entries.size(); ++i) {
        ASSERT_TRUE(keep.Call<bool>(i, entries[i])) << i;
        // One share is the vector's and one the state's.
        ASSERT_EQ(entries[i]->ShareCount(), 2) << i;
    }
    // Drops 3000 values at once, and the share of each must be given back.
    RunLua("kept = {}");
    collect.Call();
    for (const Ref<Entry>& entry : entries) ASSERT_EQ(entry->ShareCount(), 1);
}

// A collection may run as the boxes' table grows, and its sweep may let go of objects whose destructors give the state
// further objects: these may take the number about to be used, or grow the table themselves.
TEST_F(Binding, ObjectsGivenWhileTheStateMakesRoomKeepTheirValues) {
    // Keeps the two entries but ignores the echo in the first argument, so a later collection ends
    // that echo and the chain goes on.
    const auto heard = RunLua<LuaFunction>(R"(
        echoed = {}
        return function(_, first, second) echoed[#echoed + 1] = first; echoed[#echoed + 1] = second end)");
    const auto keep = RunLua<LuaFunction>("kept = {}; return function(i, object) kept[i] = object end");
    // Takes a global table by its name, so that one function checks both kept and echoed.
    const auto same = RunLua<LuaFunction>("return function(list, i, object) return rawequal(_G[list][i], object) end");
    Echo::heard = &heard;
    // The empty function drops this first echo, which sets off the chain.
    RunLua<LuaFunction>("return function() end").Call(New<Echo>());
    // Every allocation that may collect runs a whole cycle.
    RunLua("collectgarbage('setpause', 0); collectgarbage('setstepmul', 0)");
    std::vector<Ref<Entry>> entries(400);
    // Handing over an entry may start a collection that ends an echo, whose destructor then hands
    // over three more objects in the middle of this call.
    for (size_t i = 0; i < entries.size(); ++i) keep.Call(i + 1, entries[i] = New<Entry>());
    // Must come before the collections below, or each echo ended there would make another.
    Echo::heard = nullptr;
    RunLua("collectgarbage('setpause', 200); collectgarbage('setstepmul', 200); collectgarbage(); collectgarbage()");
    const std::vector<Ref<Entry>> made = std::exchange(Echo::made, {});
    // More entries from echoes than from the loop means that collections did run during the
    // handovers; otherwise the checks below would prove little.
    ASSERT_GT(made.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) ASSERT_TRUE(same.Call<bool>("kept", i + 1, entries[i])) << i;
    for (size_t i = 0; i < made.size(); ++i) ASSERT_TRUE(same.Call<bool>("echoed", i + 1, made[i])) << i;
}

TEST_F(Binding, WrongCallsNameTheMemberAndWhatWasExpected) {
    // One case needs lpeg for a pattern, a userdata that the binding did not make.
    Lua().OpenLibrary("lpeg");
    // 2^31 is the first number past an int's 2147483647, and 0/0 is NaN, which fits no range. The
    // function again calls itself through onAsk until the nesting limit stops it. An error value
    // that is a table, or whose own __tostring fails, is replaced by a fixed text, so the message
    // is still readable.
    const std::pair<const char*, const char*> cases[] = {
        {"pulse:Restart('x')", "Bound.FastPulse.Restart: argument 1 must be a number, got the string \"x\""},
        {"pulse.Restart(1)", "self must be Bound.Pulse"},
        {"pulse.Restart(io.stdout)", "got a userdata"},
        {"pulse.Restart(require('lpeg').P(('x'):rep(200)))", "got a userdata"},
        {"pulse:Restart(1, 2)", "got 2 arguments"},
        {"pulse:Follow(nil)", "argument 1 must be Orvid.Transform, got nil"},
        {"pulse:Follow(pulse)", "must be Orvid.Transform, got Bound.FastPulse"},
        {"pulse:Ask(0/0)", "out of range for an integer from -2147483648 to 2147483647"},
        {"pulse:Ask(2^31)", "2147483648 is out of range for an integer from -2147483648 to 2147483647"},
        {"pulse:Ask(2^63)", "9223372036854775808 is out of range for an integer from -2147483648 to 2147483647"},
        {"Pulse.Pick(true)", "got (a boolean)"},
        {"pulse.phase = 1", "Bound.FastPulse.phase: it is read-only"},
        {"pulse.sped = 1", "has no variable sped"},
        {"pulse.mode = 3", "3 is no Bound.Pulse.Mode"},
        {"pulse.entries = { Bound.Entry(), 5 }", "expected Bound.Entry, got a number"},
        {"return pulse.entries[1]", "index 1 is out of range"},
        {"Pulse()", "cannot construct"},
        {"local o = Orvid.SceneObject(); Orvid.Object.DestroyImmediate(o); assert(Varnu.IsNull(o)); return o.name",
         "destroyed"},
        {"local function again() return pulse:Ask(1) end; pulse.onAsk = again; again()", "nested too deeply"},
        {"pulse.onAsk = function() return {} end; pulse:Ask(1)", "gave a table where a text is needed"},
        {"debug.setupvalue(pulse.Follow, 1, 0)", "the upvalues of a native function cannot be changed"},
        {"debug.setupvalue(string.rep, 1, 0)", "bad argument #1 to 'setupvalue'"},
        {"error({})", "the error is a table value"},
        {"error(setmetatable({}, { __tostring = error }))",
         "chunk:1: (the error is a table value whose __tostring failed)"},
    };
    // The cases run in order on one pulse, so an onAsk set by one is still there for the next.
    for (const auto& [source, message] : cases) {
        const std::string error = ErrorOf([&] { RunLua(source); });
        EXPECT_THAT(error, testing::AllOf(HasSubstr(message), testing::Not(IsEmpty()))) << source;
    }
    // The list with a 5 in it was refused as a whole: the valid entry ahead of the 5 did not get
    // in, and the old one stayed.
    EXPECT_EQ(pulse->entries.size(), 1u);
    // The upvalue of an ordinary Lua function can still be set, so the refusals concern native
    // functions only.
    RunLua("local x = 1; local function f() return x end; expect(debug.setupvalue(f, 1, 5), 'x'); expect(f(), 5)");
}

// Methods of nothing but numbers take a shorter way, which must convert and refuse as the general one does.
TEST_F(Binding, NumericMethodsConvertAndRefuseLikeTheOthers) {
    // Speed is 2 here. A fraction is cut towards zero for an int parameter: Scaled(1, 2.9) is 2 *
    // 1 * 2 = 4, and -2.9 gives -4. Mixed(1, 0.5, 4.9) is 2 * 1 + 0.5 * 4 = 4. nativeHalf looks
    // among a method's upvalues for the one named native, so that a case can call it without the
    // checks made in Lua.
    RunLua(R"(
        expect(pulse:Scaled(0.5, 3), 3); expect(pulse:Scaled(1, 2.9), 4); expect(pulse:Scaled(1, -2.9), -4)
        expect(Pulse.Scaled(pulse, 0.25, 2), 1); expect(pulse:Mixed(1, 0.5, 4.9), 4)
        -- The native half trusts the Lua half with the arguments' types only.
        function nativeHalf(method)
            for index = 1, 8 do
                local name, value = debug.getupvalue(method, index)
                if name == "native" then return value end
            end
        end)");
    // Mistakes are tried on the whole method and on its native half, since both must refuse them.
    // The last case destroys the pulse's object, so cases that use the pulse must come before it.
    const std::pair<const char*, const char*> cases[] = {
        {"pulse:Scaled(1, 2^31)", "out of range"},
        {"pulse:Scaled(1, 0/0)", "out of range"},
        {"pulse:Scaled('1', 2)", "argument 1 must be a number, got the string \"1\""},
        {"pulse:Scaled(1)", "argument 2 must be an integer, got nothing"},
        {"pulse:Scaled(1, 2, 3)", "got 3 arguments"},
        {"pulse:Mixed(1, 2, -2^31 - 1)", "-2147483649 is out of range for an integer from -2147483648 to 2147483647"},
        {"pulse:Mixed(1, 2)", "argument 3 must be an integer, got nothing"},
        {"pulse:Mixed(1, 2, 3, 4)", "got 4 arguments"},
        {"pulse.Mixed(io.stdout, 1, 2, 3)", "got a userdata"},
        {"pulse.Scaled(Orvid.Vector2(), 1, 2)", "self must be Bound.Pulse"},
        {"pulse.Scaled(io.stdout, 1, 2)", "got a userdata"},
        {"pulse.Scaled(newproxy(), 1, 2)", "got a userdata"},
        {"nativeHalf(pulse.Scaled)(newproxy(), 1, 2)", "self must be Bound.Pulse (call with ':'), got a userdata"},
        {"nativeHalf(pulse.Mixed)(Orvid.Vector2(), 1, 2, 3)", "self must be Bound.Pulse"},
        {"nativeHalf(pulse.Scaled)(pulse, 1)", "argument 2 must be an integer, got nothing"},
        {"nativeHalf(pulse.Scaled)(pulse, 1, 2^31)", "out of range"},
        {"local o = pulse; Orvid.Object.DestroyImmediate(o.sceneObject); return o:Scaled(1, 2)", "destroyed"},
    };
    for (const auto& [source, message] : cases) {
        EXPECT_THAT(ErrorOf([&] { RunLua(source); }), HasSubstr(message)) << source;
    }
}

// Numeric methods share entry points among all states; a state beyond their number, and one made after others have
// closed, calls the same way.
TEST_F(Binding, NumericMethodsWorkInAnyNumberOfStates) {
    // At speed 2 the four parts are 4, 8, 2 and 1, together 15. These states have no Pulse global,
    // so FindType fetches the class.
    constexpr const char* Sum = R"(local Pulse = Varnu.FindType("Bound.Pulse")
        return function(p) return p:Scaled(1, 2) + p:Mixed(1, 2, 3) + Pulse.Scaled(p, 1, 1) + Pulse.Mixed(p, 0, 1, 1) end)";
    for (int round = 0; round < 2; ++round) {
        // Keeps all 300 states of a round open together and closes them at its end, so the second
        // round begins after many have closed.
        std::vector<Ref<Varnu::LuaState>> states;
        for (int i = 0; i < 300; ++i) {
            const auto sum = states.emplace_back(New<Varnu::LuaState>())->DoString<LuaFunction>(Sum);
            ASSERT_EQ(sum.Call<float>(*pulse), 15) << round << " " << i;
        }
    }
}

TEST_F(Binding, CallbacksAndEventsWorkBothWays) {
    // Gives scripts Pulse.OnAsk, which ties a function to the table passed as its self.
    Lua().RegisterCallbackType("Bound.Pulse.OnAsk");
    // The first function clears onAsk and collects while it runs, yet must finish and give no1;
    // the next Ask finds nothing set. Once likewise removes itself during the event, so the first
    // beat adds once1 and 1, and the second only 2.
    RunLua(R"(
        pulse.onAsk = Pulse.OnAsk(function(self, n) pulse.onAsk = nil; collectgarbage(); return self.word .. n end, { word = "no" })
        expect(pulse:Ask(1), "no1"); expect(pulse:Ask(1), ""); raises("needs a function", Pulse.OnAsk, 1)
        heard = {}
        function heard:Once(n) self[#self + 1] = "once" .. n; pulse.onBeat:RemoveListener(self.Once, self) end
        pulse.onBeat:AddListener(heard.Once, heard)
        pulse.onBeat = pulse.onBeat + function(n) heard[#heard + 1] = n end)");
    pulse->onBeat(1);
    // A C++ function set here can be called from Lua as well: onAsk(3) gives -3.
    pulse->onAsk = [](int n) { return std::to_string(-n); };
    RunLua("pulse.onBeat:Invoke(2); expect(table.concat(heard, ' '), 'once1 1 2'); expect(pulse.onAsk(3), '-3')");
    const auto note = RunLua<Callback<void(int, float)>>("return function(n, x) heard.last = n .. '/' .. x end");
    // The float widens to a double, so 0.1f shows its inexact value in Lua's 14 digits.
    note(-7, 0.1f);
    EXPECT_EQ(RunLua<std::string>("return heard.last"), "-7/0.10000000149012");
    const auto listed =
        RunLua<LuaFunction>("return function(...) return select('#', ...) .. ':' .. table.concat({...}, ',') end");
    Variadic two;
    two.assign({Value(3), Value("x")});
    // A Variadic spreads into its values: the empty one adds nothing and the other adds 3 and x,
    // which makes five arguments.
    EXPECT_EQ(listed.Call<std::string>(1, Variadic{}, 2.5f, two, 4), "5:1,2.5,3,x,4");
    EXPECT_EQ(listed.Call<std::string>(Variadic{}), "0:");

    RunLua("pulse.onAsk = function()\n error('deep') end");
    // The error passes from a Lua function through C++ into a coroutine and out of it, and must
    // keep its line and traceback.
    EXPECT_THAT(ErrorOf([&] { RunLua("coroutine.wrap(function() pulse:Ask(1) end)()"); }),
                testing::AllOf(HasSubstr("chunk:2: deep"), HasSubstr("stack traceback")));

    // A callback runs on the thread of the call that led to it, and may fail there in any way.
    RunLua(R"(
        local thread
        local raising = setmetatable({}, { __tostring = function() error("no text") end })
        pulse.onAsk = function(n) assert(coroutine.running() == thread); if n == 2 then error(raising) end; return "own" end
        thread = coroutine.create(function() return pulse:Ask(1), select(2, pcall(pulse.Ask, pulse, 2)) end)
        local _, answer, problem = coroutine.resume(thread)
        expect(answer, "own"); assert(problem:find("whose __tostring failed", 1, true), problem))");
}

// A callback that takes only numbers fails, nests, leaves the stack as it found it, and may let go of itself or of its
// state while it runs, as any other does.
TEST_F(Binding, NumberCallbacksFailNestAndLetGoAsOthersDo) {
    // Returns two values although none is wanted. Were they left on the Lua stack, the 100,000
    // calls below would overflow it.
    const auto counting =
        RunLua<Callback<void(int)>>("count = 0; return function(n) count = count + n; return n, n end");
    for (int i = 0; i < 100'000; ++i) counting(1);
    EXPECT_EQ(RunLua<int>("return count"), 100'000);

    const auto failing = RunLua<Callback<void()>>("return function()\n error('none') end");
    // Repeated, since a failure that left something behind might show only in the next call.
    for (int i = 0; i < 3; ++i) {
        EXPECT_THAT(ErrorOf([&] { failing(); }),
                    testing::AllOf(HasSubstr("chunk:2: none"), HasSubstr("stack traceback")));
    }
    // The listener invokes its own event again, so only the nesting limit ends it.
    RunLua("function again(n) pulse.onBeat:Invoke(n + 1) end; pulse.onBeat:AddListener(again)");
    EXPECT_THAT(ErrorOf([&] { pulse->onBeat(1); }), HasSubstr("nested too deeply"));
    RunLua("pulse.onBeat:RemoveListener(again)");
    EXPECT_EQ(RunLua<int>("return count"), 100'000);

    // Declared ahead of drop, which clears it through a reference while its function is running;
    // that function must still get to set dropped to 4.
    Callback<void(int)> own;
    Lua().Publish("drop", Callback<void()>([&] { own = nullptr; }));
    own = RunLua<Callback<void(int)>>("return function(n) drop(); collectgarbage(); dropped = n end");
    own(4);
    EXPECT_EQ(RunLua<int>("return dropped"), 4);

    const Ref<Varnu::LuaState> other = New<Varnu::LuaState>();
    // Closes the state from inside one of its own functions, which then still makes a table.
    // Afterwards closing is false, and calling it does nothing.
    other->Publish("close", Callback<void()>([&] { other->Dispose(); }));
    const auto closing = other->DoString<Callback<void(float)>>("return function(x) close(); local y = { x * 2 } end");
    closing(1.5f);
    EXPECT_FALSE(closing);
    closing(2.5f);
}

TEST_F(Binding, ReferencesOutliveTheirReleaseAndTheirState) {
    const Ref<Varnu::LuaState> other = New<Varnu::LuaState>();
    const auto table = other->DoString<LuaTable>("return { 4, 5, twice = function(self, n) self.last = n * 2 end }");
    // CallMethod tells whether there was a function to call: last is by then the number 42, so the
    // next call gives false.
    EXPECT_TRUE(table.CallMethod("twice", 21));
    EXPECT_FALSE(table.CallMethod("last"));
    EXPECT_EQ(table.Get<int>("last"), 42);
    // Takes the list part only, 4 and 5, and leaves out the named fields.
    EXPECT_THAT(table.To<std::vector<int>>(), ElementsAre(4, 5));
    // A reference belongs to the state that made it and is refused by any other.
    EXPECT_THAT(ErrorOf([&] { Lua().Publish("foreign", table); }), HasSubstr("cannot enter another"));

    // Counts as a reference of its own, so disposing of it leaves one, that of table.
    const LuaFunction released = table.GetFunction("twice");
    released.Dispose();
    EXPECT_THROW(released.Call(), Error);
    EXPECT_EQ(other->ReferenceCount(), 1u);

    pulse->onAsk = other->DoString<LuaFunction>("return tostring");
    other->Publish("close", Callback<void()>([&] { other->Dispose(); }));
    // The state is closed in the middle of this chunk, which still runs to its end and gives 2.
    EXPECT_EQ(other->DoString<int>("close(); return 1 + 1"), 2);
    EXPECT_FALSE(table);
    // The reference is still there but empty, and using it throws; the callback taken from the
    // closed state gives an empty text instead.
    EXPECT_THROW(table.Length(), Error);
    EXPECT_EQ(pulse->onAsk(1), "");
}

TEST_F(Binding, RegistersInAnyOrderAndPreloadsLazily) {
    // Made without the fixture's setup, so Orvid is absent and scripts see only what is registered
    // here.
    Varnu::LuaState state;
    // The nested enum comes before its class and the derived class before its base.
    state.RegisterClass("Bound.Pulse.Mode");
    state.RegisterClass("Bound.FastPulse");
    state.RegisterClass("Bound.Pulse");
    state.Preload("Bound.Entry");
    state.Publish("object", &pulse->Owner());
    // The operands of and run from left to right, so Bound.Entry is seen to be nil before require
    // brings it in.
    state.DoString(R"(
        assert(Bound.Pulse.Mode.Loop and Bound.FastPulse.Pick(1) == "int" and Orvid == nil and object.name == "Heart")
        assert(Bound.Entry == nil and require("Bound.Entry") == Bound.Entry and Varnu.FindType("Bound.Entry") == Bound.Entry))");
}

TEST_F(Binding, ScriptsComeFromTheFileReaderAndLibrariesLoad) {
    // The dots in a required name become folders: game.rules is read from game/rules.lua.
    folder.Write("lua/game/rules.lua", "return { lives = 3 }");
    // A value whose __tostring fails must not make print fail.
    folder.Write("lua/main.lua", "print(require('game.rules').lives, nil, setmetatable({}, { __tostring = error }))");
    Varnu::LuaFileReader::AddSearchPath(folder / "lua");
    Lua().DoFile("main.lua");
    EXPECT_THAT(TakeLog(LogLevel::Info), ElementsAre("3\tnil\t(a table value whose __tostring failed)"));
    EXPECT_THAT(ErrorOf([&] { RunLua("require 'game.gone'"); }), HasSubstr("no script 'game/gone'"));
    // The binding's own frames are left out of a traceback, so the script's place comes first.
    folder.Write("lua/game/broken.lua", "local lives =");
    const std::string broken = ErrorOf([&] { RunLua("require 'game.broken'"); });
    EXPECT_THAT(broken, testing::StartsWith("game/broken.lua:1:"));
    EXPECT_THAT(broken, testing::Not(HasSubstr("[Varnu]")));

    for (const char* name : {"lpeg", "bit", "socket.core", "cjson", "cjson.safe"}) Lua().OpenLibrary(name);
    // lpeg returns the position after the match, so ab in abc gives 3. 6 and 3 have only the bit
    // of value 2 in common. cjson.safe gives nil for broken text where cjson raises an error.
    RunLua(R"(
        expect(require("lpeg").P("ab"):match("abc"), 3); expect(require("bit").band(6, 3), 2)
        expect(require("cjson").decode("[7]")[1], 7); expect(require("cjson.safe").decode("["), nil)
        assert(require("socket.core").tcp()):close()
        expect(require("re").match("key = value", "{%w+} ' = ' {%w+}"), "key"))");
}

TEST_F(Binding, BeatsAndTasksRunInTheFrameAndSurviveErrors) {
    Lua().Start();
    // Tasks run as coroutines of this behaviour, and the looper added next drives the beats.
    Lua().HostTasksOn(*pulse);
    pulse->Owner().AddComponent<Varnu::LuaLooper>().luaState = Lua();
    // failing and textless remove themselves before they raise, so each error is logged once, and
    // the other listener still runs. The task begins at once, in frame 0. Waiting 0.05 seconds
    // from frame 2 takes three frames of 1/60, hence after5, and the failure of the inner task
    // still lets its waiter go on. The stopped task leaves no note.
    RunLua(R"(
        seen = {}
        local function note(what) seen[#seen + 1] = what .. Orvid.Time.frameCount end
        local function failing() UpdateBeat:RemoveListener(failing); error("beat") end
        local function textless()
            LateUpdateBeat:RemoveListener(textless); error(setmetatable({}, { __tostring = error }))
        end
        UpdateBeat:AddListener(failing)
        LateUpdateBeat:AddListener(textless)
        LateUpdateBeat:AddListener(function() if Orvid.Time.frameCount == 1 then note("late") end end)
        Varnu.StartTask(function(word)
            note(word); Varnu.WaitEndOfFrame(); note("end"); Varnu.WaitFrame(); note("next")
            Varnu.WaitFor(Varnu.NewTask(function() Varnu.WaitSeconds(0.05); error("inner") end)); note("after")
        end, "first")
        Varnu.StopTask(Varnu.StartTask(function() Varnu.WaitFrame(); note("stopped") end)))");
    Frames(10);
    EXPECT_EQ(RunLua<std::string>("return table.concat(seen, ' ')"), "first0 late1 end1 next2 after5");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("beat"),
                                          testing::AllOf(HasSubstr("chunk:6: (the error is a table value whose "
                                                                   "__tostring failed)"),
                                                         HasSubstr("stack traceback")),
                                          HasSubstr("inner")));
}

TEST_F(Binding, RunawayRecursionIsAnError) {
    Lua().HostTasksOn(*pulse);
    // Each task starts another and waits for it at once, so nothing but a limit ends the chain.
    RunLua("local function again() Varnu.WaitFor(Varnu.NewTask(again)) end; Varnu.StartTask(again)");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("nested too deeply")));

    // Each way recurses through native code, by a coroutine, gsub or sort, where it could use up
    // the native stack before Lua's own. All must end in the same error that a script can catch.
    RunLua(R"(
        for _, recurse in ipairs {
            function(again) coroutine.wrap(again)(again) end,
            function(again) error(select(2, coroutine.resume(coroutine.create(again), again)), 0) end,
            function(again) ("x"):gsub(".", function() again(again) end) end,
            function(again) table.sort({ 1, 2 }, function() again(again) end) end,
        } do
            raises("stack overflow", recurse, recurse)
        end)");
}

TEST_F(Binding, AnErrorInAFinaliserIsOnlyLogged) {
    // newproxy(true) makes a userdata with a metatable of its own. Nothing keeps it, so a later
    // collection runs the failing __gc.
    const auto take = RunLua<LuaFunction>(R"(
        getmetatable(newproxy(true)).__gc = function() error("finalising") end
        return function() end)");
    // Lengths from 2000 to 6999 make each string a new one, about 22 MB in all, enough to set the
    // collector going amid the calls. None of the calls may fail for it.
    for (int i = 0; i < 5000; ++i) take.Call(std::string(2000 + i, 'x'));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("finalising")));
}

}  // namespace
}  // namespace Testing
