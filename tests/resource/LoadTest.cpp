// Records, load requests and clearing, as scripts drive them.
#include <random>

#include "app/shell/QvMain.h"
#include "app/shell/QvMgrCenter.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TextAsset.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "resource/QvResourceManager.h"
#include "tests/support/PackageTest.h"

namespace Testing {
namespace {

using namespace Morvane;

// A and B need Shared, which needs Base. Wide needs D1 to D3.
class ResourceLoadThreaded : public PackageTest {
protected:
    // Lists direct dependencies only. Opening A must therefore reach Base through Shared, which
    // the counts in the tests below rely on.
    ResourceLoadThreaded() {
        for (const char* leaf : {"Base", "D1", "D2", "D3"}) AddBundle(leaf);
        AddBundle("Shared", {"Base"});
        AddBundle("A", {"Shared"});
        AddBundle("B", {"Shared"});
        AddBundle("Wide", {"D1", "D2", "D3"});
    }
    // Runs after the constructor, when the bundles are in the package; a bundle added later would
    // miss the launch.
    void SetUp() override { Launch(); }

    static QvResourceManager& Manager() { return *QvResourceManager::Instance(); }
    // Each record as "title:count", in the table's order.
    static std::string Table() {
        std::vector<std::string> records;
        for (const auto& [name, record] : *Manager().GetBundleMap()) {
            // The launch itself loads this bundle and keeps it, so it is left out to let the tests
            // name just the bundles they opened.
            if (name != "textsettings.asset.jet")
                records.push_back(fmt::format("{}:{}", StemOf(name), record->GetReferenceCount()));
        }
        return fmt::to_string(fmt::join(records, " "));
    }
    void Settle() {
        // Loads run as coroutines on this looper, so none left means that pending requests have
        // ended, whether answered or cancelled.
        FramesUntil([] { return !QvMgrCenter::ResLooper->HasCoroutines(); });
    }
    // For scripts whose loads should be finished afterwards. Tests that look at a load halfway
    // call RunLua and count frames themselves.
    void Run(std::string_view script) {
        RunLua(script);
        Settle();
    }
};

// A record's count is one for itself plus one for each opened bundle that needs it, directly or
// through others. The same steps are run with synchronous and asynchronous loads and must give the
// same counts; the second pass relies on the first leaving the table empty.
TEST_F(ResourceLoadThreaded, DependenciesLiveAsLongAsTheirParentsUnlessAskedFor) {
    for (const char* load :
         {"Finder.Sync_FindPrefab(path, 'it', 'ui')", "Finder.Async_FindPrefab(path, 'it', note, nil, 'ui', 0)"}) {
        RunLua(fmt::format("function open(path) {} end", load));
        Run("open('A')");
        EXPECT_EQ(Table(), "base:2 shared:2 a:1");
        Run("open('B'); open('Base')");
        // B adds one to both of its dependencies, 2 to 3. Opening Base by name adds nothing to its
        // count but makes it outlive its parents.
        EXPECT_EQ(Table(), "base:3 shared:3 a:1 b:1");
        // Clearing Shared answers true yet leaves the record, because A and B need it. Clearing A
        // then takes one from both dependencies, 3 to 2.
        RunLua(R"(
            expect(Manager.DoClearBundle(Mode.FreeClear, "shared.jet", true), true)
            expect(Manager.DoClearBundle(Mode.FreeClear, "absent.jet", true), false)
            Manager.DoClearBundle(Mode.FreeClear, "a.jet", true)
        )");
        EXPECT_EQ(Table(), "base:2 shared:2 b:1");
        // With B gone nothing needs Shared, so it goes too. Base was asked for by name and stays
        // with its own count of 1 until the bundles without parents are cleared.
        RunLua("Manager.DoClearBundlesGroup(Mode.FreeClear, 'ui', true)");
        EXPECT_EQ(Table(), "base:1");
        RunLua("Manager.DoClearBundleUnDepend(Mode.FreeClear, true)");
        EXPECT_EQ(Table(), "");
    }
    RunLua(R"(expect(Manager.DoFormatBundlesStatus(), "total bundle loaded = 1 | persistent = 1 | ui = 0"))");
}

TEST_F(ResourceLoadThreaded, QueuedRequestsAreAnsweredInOrderEachWithItsOwnKind) {
    // The three requests for A share one loader, so the joined text "21" reads as 2 resource
    // loaders and 1 dependency loader. A bundle that is being loaded can't be cleared, not even by
    // force.
    Run(R"(
        Finder.Async_FindSceneRes("A", "", note, nil, "", 0)
        Finder.Async_FindTextAsset("A", "it", note, nil, "", 0, function(asset) note("host", asset) end)
        Finder.Async_FindPrefab("A", "absent", note, nil, "", 0)
        Finder.Async_FindTextAsset("Base", "it", note, nil, "", 0)
        Finder.Async_FindSceneRes("X/Lost.scene", "", note, nil, "", 0)
        expect(Manager.DoGetResLoaderCount() .. Manager.DoGetDependLoaderCount(), "21")
        expect(Manager.DoClearBundle(Mode.ForceClear, "a.jet", true), false)
    )");
    // Order is kept within a bundle, not between bundles: the lost one, asked for last, is
    // answered first. A missing asset gets -1 although its bundle did load, while a request
    // without an asset name gets 1 and nil.
    EXPECT_THAT(TakeNotes(), ElementsAre("-1 nil Lost x_lost.scene.jet", "1 Base Base base.jet", "1 nil A a.jet",
                                         "1 A A a.jet", "host A", "-1 nil A a.jet"));

    // A is open by now, so the request is answered before the clear in the same script takes the
    // bundle away.
    RunLua("Finder.Async_FindTextAsset('A', 'it', note, nil, '', 0); Manager.DoClearBundle(Mode.FreeClear, 'a.jet', "
           "true)");
    EXPECT_THAT(TakeNotes(), ElementsAre("1 A A a.jet"));
    EXPECT_EQ(Table(), "base:1");
}

TEST_F(ResourceLoadThreaded, TheWindowBoundsConcurrentLoadsAndReportsProgress) {
    struct Case {
        int batchCnt, firstCount, concurrent;
    };
    // A batch count above 0 sets how many dependencies load at once, and 0 falls back to the first
    // count, as in {0, 2, 2}. The result is held between 1 and the number of dependencies: 99
    // gives 3, and -1 with -5 gives 1.
    for (const Case given : {Case{0, 1, 1}, {2, 1, 2}, {99, 1, 3}, {0, 2, 2}, {-1, -5, 1}}) {
        RunLua(fmt::format(R"(
            Manager.DependBatchCoFirstCount, Manager.DependBatchCoFrameLimit, Manager.DependBatchCoFrameFactor = {}, 0, -1
            Finder.Async_FindSceneRes("Wide", "", note, note, "ui", {})
        )",
                           given.firstCount, given.batchCnt));
        // Read before any frame is run, while the first batch is still under way.
        EXPECT_EQ(Manager().GetDependLoaderCount(), given.concurrent);
        Settle();
        // Three dependencies and the bundle itself make four steps, so progress goes up by a
        // quarter and the last step is the answer itself.
        EXPECT_THAT(TakeNotes(), ElementsAre("0.25", "0.5", "0.75", "1 nil Wide wide.jet"));
        // Without this the next case would find Wide open and have no loading to measure.
        RunLua("Manager.DoClearBundlesGroup(Mode.FreeClear, 'ui', true)");
    }
    // The same load for a text asset, with the same progress callback, notes only the answer.
    Run("Finder.Async_FindTextAsset('Wide', 'it', note, note, 'ui', 0)");
    EXPECT_THAT(TakeNotes(), ElementsAre("1 Wide Wide wide.jet"));
}

TEST_F(ResourceLoadThreaded, ClearingABundleWhileItsQueueIsServedFailsTheRest) {
    // The first answer clears the bundle from inside the queue that is being served. The second
    // request can no longer be met and has to fail with a warning instead of reaching into the
    // closed bundle.
    Run(R"(
        Finder.Async_FindTextAsset("D1", "it", function() Manager.DoClearBundle(Mode.FreeClear, "d1.jet", true) end, nil, "", 0)
        Finder.Async_FindTextAsset("D1", "it.txt", note, nil, "", 0)
    )");
    EXPECT_THAT(TakeNotes(), ElementsAre("-1 nil D1 d1.jet"));
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("Detect Wrong Way To Clear Bundle | d1.jet | it.txt"));
}

TEST_F(ResourceLoadThreaded, TasksStartedByHandCopeWithAnOpenBundleAndWithOddParents) {
    std::vector<std::string> answers;
    const Ref<QvResource> parent = Manager().LoadBundleResource("d1.jet", "", nullptr);
    QvResourceManager::Request request{&ClassOf<TextAsset>(), "D1", "it"};
    // This callback receives the asset alone; the text "D1" shows that the bundle already open was
    // used.
    request.loaderCallback = [&](Object* asset) { answers.push_back(asset->ToString()); };
    Manager().StartCoroutine(Manager().CoLoadBundleResourceAsync("d1.jet", request, "", 0));
    Settle();

    // Captures the answers by reference, so the tasks given this callback have to end before the
    // test does; Settle sees to that.
    const auto note = [&](QvResource* res, bool isLoaded, const std::string& name) {
        answers.push_back(fmt::format("{} {} {}", name, !!res, isLoaded));
    };
    // D1 is given as its own parent, which is refused with a warning and reported as loaded but
    // without a record. D2 is a proper dependency.
    for (const char* name : {"d1.jet", "d2.jet"})
        Manager().StartCoroutine(Manager().CoLoadBundleDependAsync(parent, name, note, ""));
    // Releasing the parent before the tasks finish leaves D2 with nobody to belong to: it is
    // reported as not loaded, and no record of it may stay in the table.
    parent->DoResourceRelease(0, {});
    Settle();
    EXPECT_THAT(answers, ElementsAre("D1", "d1.jet false true", "d2.jet false false"));
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("bundleName wrong, name=d1.jetparent=d1.jet"));
    EXPECT_EQ(Table(), "");
}

TEST_F(ResourceLoadThreaded, AScriptErrorEndsItsQueueButNotItsLoadsProgress) {
    Run(R"(
        Finder.Async_FindSceneRes("A", "", function() note("first"); error("in result") end, function() error("in progress") end, "", 0)
        Finder.Async_FindSceneRes("A", "", note, nil, "", 0)
    )");
    EXPECT_THAT(TakeNotes(), ElementsAre("first"));
    // A has two dependencies, so its progress callback fails twice without stopping the load. The
    // error in the result callback does end the queue, and the second request is never noted.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("in progress"), HasSubstr("in progress"), HasSubstr("in result")));
}

TEST_F(ResourceLoadThreaded, AFailedBundleGivesUpItsDependenciesAndAFailedDependencyIsPassedOver) {
    // The data files are overwritten after launch, so the manifest still lists both bundles and
    // the failure comes only when they are opened.
    for (const char* name : {"a.jet", "d2.jet"}) WriteFile(DataFileOf(name), "damaged");
    // The log adds the lines that show both dependencies of A dropping to a count of 0 once A has
    // failed.
    QvMain::SetIsPrintBundleLog(true);
    RunLua("expect(Finder.Sync_FindTextAsset('A', 'it', 'ui'), nil)");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cannot open"), "load asset bundle failed | a.jet",
                                          "+++ Load_nil | a.jet | Error | ui | ref_count = 0",
                                          "[DelBundle] [Childs] [OnNoParent] | base.jet | Error | ui | ref_count = 0",
                                          HasSubstr("shared.jet")));
    // Turned off again so that the count of errors below holds failures only.
    QvMain::SetIsPrintBundleLog(false);

    // A bundle that fails itself is answered with -1, but Wide is answered normally although D2
    // can't be opened; only D1 and D3 get a record.
    Run("Finder.Async_FindSceneRes('A', '', note, nil, '', 0); Finder.Async_FindTextAsset('Wide', 'it', note, nil, '', "
        "0)");
    EXPECT_THAT(TakeNotes(), ElementsAre("-1 nil A a.jet", "1 Wide Wide wide.jet"));
    EXPECT_EQ(Table(), "d1:2 d3:2 wide:1");
    EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(ResourceLoadThreaded, ASynchronousLoadMayOvertakeAPendingOneAtAnyPoint) {
    // Whatever the launch left open is part of this number, so the check below finds bundles that
    // a round opened and didn't close.
    const size_t openAtStart = AssetBundle::AllOpen().size();
    // Each round lets the pending load get one frame further before the synchronous one cuts in,
    // from not having run at all to five frames on.
    for (int delay = 0; delay < 6; ++delay) {
        RunLua("Finder.Async_FindTextAsset('A', 'it', note, nil, 'ui', 0)");
        Frames(delay);
        Run("Finder.Sync_FindPrefab('A', 'it', 'ui')");
        EXPECT_THAT(TakeNotes(), ElementsAre("1 A A a.jet")) << delay;
        // The same counts as for a single load: the two requests must not both count themselves at
        // the dependencies.
        EXPECT_EQ(Table(), "base:2 shared:2 a:1") << delay;
        RunLua("Manager.DoClearBundle(Mode.FreeClear, 'a.jet', true)");
        EXPECT_EQ(AssetBundle::AllOpen().size(), openAtStart) << delay;
    }
}

TEST_F(ResourceLoadThreaded, CancelledLoadsEndUnansweredAndLeaveANewRequestAlone) {
    for (int delay = 0; delay < 3; ++delay) {
        RunLua("Finder.Async_FindTextAsset('A', 'it', function() note('cancelled') end, nil, 'ui', 0)");
        Frames(delay);
        RunLua("Manager.Instance:ClearAllLoader()");
        // Checked before further frames run, so cancelling must remove half-loaded records at
        // once.
        EXPECT_EQ(Table(), "") << delay;
        // Asks for the very bundle whose load was just cancelled. What is left of the old task
        // must neither answer this request nor disturb its record.
        Run("Finder.Async_FindTextAsset('A', 'it', note, nil, 'ui', 0)");
        EXPECT_THAT(TakeNotes(), ElementsAre("1 A A a.jet")) << delay;
        EXPECT_EQ(Table(), "base:2 shared:2 a:1") << delay;
        RunLua("Manager.DoClearBundle(Mode.FreeClear, 'a.jet', true)");
        // Gives a cancelled task time to show itself; a late "cancelled" would turn up among the
        // notes of the next round.
        Frames(3);
    }
}

TEST_F(ResourceLoadThreaded, ADependencyWhoseBundleClosedBehindItsRecordIsOpenedAgain) {
    // B's first load sees the dependencies open.
    Run(R"(
        Finder.Sync_FindPrefab('A', 'it', 'ui')
        Finder.Sync_FindPrefab('B', 'it', 'ui')
        Manager.DoClearBundle(Mode.FreeClear, 'b.jet', true)
    )");
    // Closes the bundle directly, without the manager, so the record of Base stays in the table
    // with nothing open behind it.
    Object::DestroyImmediate(Manager().GetBundleMap()->Get("base.jet")->GetCCAssetBundle()->GetAssetBundle());
    Run("Finder.Sync_FindPrefab('B', 'it', 'ui')");
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("SetCCAssetBundle Existed | base.jet"));
    // Reopening Base keeps its record, so the count goes on from 2 to 3 instead of starting over.
    EXPECT_EQ(Table(), "base:3 shared:3 a:1 b:1");
    EXPECT_TRUE(Manager().GetBundleMap()->Get("b.jet")->IsValidAssetBundle(true));
}

TEST_F(ResourceLoadThreaded, WithoutAManifestABundleIsOpenedAlone) {
    // A is loaded and cleared once while the manifest exists, so dependencies known from that
    // first load must not be used again after it is destroyed.
    Run(R"(
        Finder.Sync_FindPrefab('A', 'it', 'ui')
        Manager.DoClearBundle(Mode.FreeClear, 'a.jet', true)
        Orvid.Object.DestroyImmediate(Manager.RES_MANIFEST)
        Finder.Sync_FindTextAsset('A', 'it', 'ui')
    )");
    EXPECT_EQ(Table(), "a:1");
}

TEST_F(ResourceLoadThreaded, ARecordWhoseDependencyWasForcedOutIsOpenedAnew) {
    // The forced clear takes Base away although A needs it, which leaves A's record unusable. The
    // old text is gone, and the new request isn't answered on the spot because the bundle has to
    // be loaded afresh.
    Run(R"(
        old = Finder.Sync_FindTextAsset("A", "it", "ui")
        Manager.DoClearBundle(Mode.ForceClear, "base.jet", true)
        Finder.Async_FindTextAsset("A", "it", note, nil, "ui", 0)
        assert(Varnu.IsNull(old) and #notes == 0)
    )");
    EXPECT_THAT(TakeNotes(), ElementsAre("1 A A a.jet"));
    EXPECT_EQ(Table(), "base:2 shared:2 a:1");
}

TEST_F(ResourceLoadThreaded, AReloadKeepsLoadedObjectsAndReportsWhatHappened) {
    // The names cover an empty name, which is refused with -1, a bundle that isn't loaded, which
    // gives 0, and loaded ones, which give 1. The texts are held across the reload to see that
    // they stay usable.
    Run(R"(
        Manager.DoAddPreloadBundleName("b.jet")
        texts = {Finder.Sync_FindTextAsset("A", "it", "ui"), Finder.Sync_FindTextAsset("B", "it", "ui")}
        for _, name in ipairs{"", "res", "d1.jet", "lua.jet", "a.jet", "b.jet"} do Util.ReloadBundle(name, note) end
    )");
    EXPECT_THAT(TakeNotes(),
                testing::UnorderedElementsAre("-1 ", "1 res", "0 d1.jet", "1 lua.jet", "1 a.jet", "1 b.jet"));
    // Only a clear followed by a new load makes a new object; the assertion compares it with the
    // text that survived the reload.
    RunLua(R"(
        expect(texts[1].text .. texts[2].text, "AB")
        Manager.DoClearBundle(Mode.ForceClear, "b.jet", true)
        Finder.Async_FindTextAsset("B", "it", function(_, text) assert(text ~= texts[2]); note(text) end, nil, "", 0)
    )");
    EXPECT_THAT(TakeNotes(), ElementsAre("B"));

    // A reload reads the file again, so with the file gone it fails although the bundle was open.
    // The second call shows that a callback isn't required.
    std::filesystem::remove(DataFileOf("a.jet"));
    Run("Util.ReloadBundle('a.jet', note); Manager.Instance:ReloadResBundle('b.jet', nil)");
    EXPECT_THAT(TakeNotes(), ElementsAre("-1 a.jet"));
    // Closing comes before the errors are taken, so that those raised while shutting down are
    // among them.
    Close();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cannot read"), "persistent | group cleartimes=335"));
}

TEST_F(ResourceLoadThreaded, AGroupClearSticksOnAMemberThatRefuses) {
    // Base comes first in the group and refuses because A needs it, so D1 and A behind it aren't
    // cleared either and the result is 0. In the group made by hand, the last argument is the
    // count to start from: 330 rises to 335, where the attempt is given up with an error, while
    // the emptied group reports its 7 unchanged.
    RunLua(R"(
        for _, path in ipairs{"Base", "D1", "A"} do Finder.Sync_FindTextAsset(path, "it", "ui") end
        expect(Manager.DoGetBehindBundleList("shared.jet")[1], "a.jet")
        expect(Manager.DoClearBundlesGroup(Mode.FreeClear, "ui", true), 0)

        group = Morvane.QvResourceGroup("")
        expect(group:FormatBundlesStatus(), "[none] \n")
        group:AddToResourceGroup(Manager.DoGetBundleMap()["textsettings.asset.jet"])
        group:ClearCheckGroupAsync(Mode.FreeClear, true, note, 330)
        group:MarkGroupResToDelete("textsettings.asset.jet")
        expect(group:DeleteGroupResByMark(), 1)
        group:ClearCheckGroupAsync(Mode.FreeClear, true, note, 7)
    )");
    EXPECT_EQ(Table(), "base:2 d1:1 shared:2 a:1");
    EXPECT_THAT(TakeNotes(), ElementsAre("335", "7"));
    EXPECT_THAT(TakeErrors(), ElementsAre("ui | group cleartimes=335", "group cleartimes=335"));
    // Unlike the free clear, this mode isn't held up by Base and empties the group.
    RunLua("Manager.DoClearBundlesGroup(Mode.SceneClear, 'ui', true)");
    EXPECT_EQ(Table(), "");
}

TEST_F(ResourceLoadThreaded, ARecordAScriptPutsBackIntoTheTableAfterAClearIsClearedAgain) {
    // The record put back was already cleared once. The second clear must still remove it from the
    // table and come to an end.
    RunLua(R"(
        Finder.Sync_FindTextAsset("A", "it", "")
        local map = Manager.DoGetBundleMap()
        local record = map["a.jet"]
        Manager.Instance:ClearAllBundle(true)
        map["a.jet"] = record
        Manager.Instance:ClearAllBundle(true)
        expect(map["a.jet"], nil)
    )");
    EXPECT_EQ(Table(), "");
}

TEST_F(ResourceLoadThreaded, CollectionsAndTheSweepComeWhenPromised) {
    RunLua(R"(
        Manager.DoSetAutoGC(true, 3)
        Finder.Sync_FindTextAsset("A", "it", "")
        Manager.DoClearBundlesGroup(Mode.FreeClear, "none", true)
    )");
    // The first collection happens within the script and one more follows per frame, up to the 3
    // that were set; the repeated 3 shows that it then stops.
    for (const int count : {1, 2, 3, 3}) {
        EXPECT_EQ(Resources::CollectionCount(), count);
        Frames();
    }

    // Just one of the two calls answers at once. The other "true" turns up below, after frames
    // have run.
    RunLua("Finder.Sync_FindTextAsset('D1', 'it', ''); Manager.DoClearGC(false, note); Manager.DoClearGC(true, note)");
    EXPECT_THAT(TakeNotes(), ElementsAre("true"));
    EXPECT_EQ(Asset::LiveCount<TextAsset>(), 1u);
    // The sweep waits for the pending load of A and reports after it. No script holds the text of
    // D1 any more, so it is dropped.
    Run("Finder.Async_FindSceneRes('A', '', note, nil, '', 0); Manager.DoClearResourcesUnused(function(ok) "
        "note('swept', ok) end)");
    EXPECT_THAT(TakeNotes(), ElementsAre("true", "1 nil A a.jet", "swept true"));
    EXPECT_EQ(Asset::LiveCount<TextAsset>(), 0u);
}

TEST_F(ResourceLoadThreaded, AfterDisposalTheEntriesAreNeutral) {
    // Wide is still loading when the manager is disposed of, and its request is never answered.
    RunLua("Finder.Sync_FindPrefab('A', 'it', ''); Finder.Async_FindPrefab('Wide', 'it', note, nil, '', 0)");
    Manager().OnDispose();
    Frames(3);
    // Entries that return a value give nil, and those with a completion callback report "false" or
    // -1 at once. An asynchronous find stays silent.
    RunLua(R"(
        expect(Finder.Sync_FindPrefab("A", "it", ""), nil)
        Finder.Async_FindPrefab("A", "it", note, nil, "", 0)
        expect(Manager.DoGetBundleMap(), nil)
        expect(Manager.DoConvertResourceTag("a.jet", nil), nil)
        Manager.DoClearGC(true, note)
        Util.ClearAllBundle(true, note)
        Util.ReloadBundle("a.jet", note)
    )");
    EXPECT_THAT(TakeNotes(), ElementsAre("false", "-1", "-1 a.jet"));
    EXPECT_THAT(AssetBundle::AllOpen(), IsEmpty());
}

TEST_F(ResourceLoadThreaded, ARandomRunAnswersEachRequestOnceAndLeavesNothingOpen) {
    // Counts the open file handles of the process through /proc, so this test needs Linux. The
    // handle used for listing is included in both counts and cancels out.
    const auto openFiles = [] { return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}); };
    // Run lets tasks finish after each clear, so the second clear meets whatever they left behind.
    const auto clearEverything = [&] {
        Run("Util.ClearAllBundle(true)");
        Run("Util.ClearAllBundle(true)");
    };
    clearEverything();
    const auto filesAtStart = openFiles();
    // Makes D2, and with it a dependency of Wide, fail throughout the run, while Absent is a name
    // that was never in the package.
    std::filesystem::remove(DataFileOf("d2.jet"));

    const std::vector<std::string> paths{"A", "B", "Shared", "Base", "Wide", "D1", "D2", "Absent"};
    const ClassInfo* kinds[] = {&ClassOf<Object>(), &ClassOf<TextAsset>(), &ClassOf<SceneObject>()};
    // The generator gives the same numbers for the same seed, so a failure can be repeated from
    // the seed in its message.
    for (const unsigned seed : {1, 2, 3, 4}) {
        std::mt19937 random(seed);
        std::vector<int> answers;
        // Requests with an index below this may have been cancelled and can stay unanswered; those
        // from it on must get exactly one answer.
        size_t mayBeCancelled = 0;
        // A lambda can't call itself by name, so it is handed in as self. Callbacks may act again
        // in the middle of the manager's work; with 55 in 100 acts making a request and 1 answer
        // in 4 acting, such chains die out.
        const auto act = [&](const auto& self) -> void {
            const std::string path = paths[random() % paths.size()], name = ToLower(path) + ".jet",
                              tag = random() % 2 ? "ui" : "scene";
            const ClassInfo& kind = *kinds[random() % std::size(kinds)];
            const auto mode = static_cast<QvResClearMode>(random() % 3);
            const unsigned roll = random() % 100;
            // The index is taken before the slot is added below, so it is the index of that slot.
            // It is kept as a number because the vector may move when it grows, and self refers to
            // act, which outlives this call.
            const auto answer = [&, id = answers.size()](auto...) {
                ++answers[id];
                if (random() % 4 == 0) self(self);
            };
            if (roll < 55) answers.push_back(0);
            if (roll < 48)
                return Manager().FindResourceAsync({&kind, path, "it", {}, {}, answer}, tag,
                                                   static_cast<int>(random() % 3));
            if (roll < 55) return Manager().ReloadResBundle(name, answer);
            if (roll < 67) return void(Manager().FindResource(kind, path, "it", tag));
            if (roll < 87) return void(Manager().ClearBundle(mode, name, roll % 2));
            if (roll < 92) return void(Manager().ClearBundlesGroup(QvResClearMode::ForceClear, tag, roll % 2));
            if (roll < 97) return Manager().ClearBundleUnDepend(mode, roll % 2);
            if (roll < 98) return Manager().AddPreloadBundleName(name);
            // Set before the clearing starts, so that requests made from callbacks during it still
            // have to be answered.
            mayBeCancelled = answers.size();
            roll == 98 ? Manager().ClearAllLoader() : Manager().ClearAllBundle(true);
        };
        for (int round = 0; round < 25; ++round) {
            for (int step = 0; step < 20; ++step) {
                act(act);
                // Half of the acts are followed by a frame, so new ones meet loads at different
                // stages.
                if (random() % 2) Frames();
            }
            Settle();
            for (size_t id = 0; id < answers.size(); ++id) {
                ASSERT_TRUE(answers[id] == 1 || (answers[id] == 0 && id < mayBeCancelled))
                    << "seed " << seed << ", request " << id;
            }
            // Open bundles and records with a valid bundle must match in number, otherwise a
            // bundle was left open that no record can close.
            ASSERT_EQ(std::ssize(AssetBundle::AllOpen()),
                      std::ranges::count_if(*Manager().GetBundleMap(),
                                            [](const auto& entry) { return entry.second->IsValidAssetBundle(false); }));
        }
        clearEverything();
        EXPECT_THAT(AssetBundle::AllOpen(), IsEmpty());
        EXPECT_EQ(openFiles(), filesAtStart);
    }
    // Failures of D2 and Absent are part of the run, so the errors are taken without a look at
    // them.
    TakeErrors();
}

}  // namespace
}  // namespace Testing
