/*
 * Checks a carousel that shows a ring of entries by moving items from one end of the row to the
 * other. Fill sets the ring up and discards the events of doing so; a test then drags, clicks,
 * steps or lets it run, and compares three views of the result. Told() gives the callbacks since
 * the last call, Row() the order of the entries, and OffsetOf() their distance from the middle. A
 * wrap shows as a return and a draw of the same entry, for example "-0 +0".
 */
#include <random>

#include "tests/support/PointerTest.h"
#include "ui/scroll/QvUICircleScroll.h"

namespace Testing {
namespace {

using namespace Morvane;

// A viewport 300 wide over items 100 wide and 10 apart. Scripts get `ring`, and `told()`, which takes what the
// callbacks have heard: "+2" for a drawn entry, "-2" for a returned one and "=2" for one that reached the middle.
class Carousel : public PointerTest {
protected:
    // The width of 100 from the template plus the spacing of 10; it must change together with
    // them.
    static constexpr float Pitch = 110;

    void SetUp() override {
        PointerTest::SetUp();
        ring = Show(R"({ "name": "Ring",
            "components": [ { "type": "Orvid.UI.Rect", "sizeDelta": [300, 200] }, { "type": "Orvid.UI.Image" },
              { "type": "Morvane.QvUICircleScroll", "content": { "ref": "ItemRoot" }, "vertical": false } ],
            "children": [
              { "name": "ItemTemplate", "components": [ { "type": "Orvid.UI.Image" },
                { "type": "Orvid.UI.LayoutElement", "preferredWidth": 100, "preferredHeight": 80 } ] },
              { "name": "ItemRoot", "components": [ { "type": "Orvid.UI.Rect" },
                { "type": "Orvid.UI.HorizontalLayoutGroup", "spacing": 10 } ] } ] })")
                   .GetComponent<QvUICircleScroll>();
        // The table `log` is local but shared by all the handlers and told(), so when told()
        // replaces it they go on writing to the new one.
        RunLua(R"(
            ring = Orvid.SceneObject.Find("Ring"):GetComponent("Morvane.QvUICircleScroll")
            local log = {}
            local function noting(mark) return function(_, index) log[#log + 1] = mark .. index end end
            function told() local text = table.concat(log, " ") log = {} return text end
            ring.onItemDraw, ring.onItemReturn, ring.onCenter = noting "+", noting "-", noting "=")");
    }

    // The count must be set before InitItemList, which draws that many entries. The frames let the
    // layout settle before positions are read, and the last call drops the events of filling.
    void Fill(int count = 7) {
        ring->dataTotalCount = count;
        ring->Initialize(count);
        ring->InitItemList();
        Frames(2);
        Told();
    }

    std::string Told() { return RunLua<std::string>("return told()"); }

    // The entries from left to right. Checks that each item knows its place.
    std::string Row() {
        std::string row;
        for (const SceneObject* child : ring->itemRoot->Children()) {
            const auto& item = *child->GetComponent<QvUICircleScrollItem>();
            // Each entry adds one digit, so the length of the text is the position of the current
            // item. This holds for entries 0 to 9 only.
            EXPECT_EQ(item.posIndex, std::ssize(row));
            EXPECT_EQ(child->Name(), ItemName("item", item.dataIndex));
            row += std::to_string(item.dataIndex);
        }
        return row;
    }

    // How far an entry's middle lies to the right of the viewport's.
    float OffsetOf(int entry) { return MiddleOf(*ring->itemRoot->FindChild(ItemName("item", entry))).x - Centre.x; }

    Handle<QvUICircleScroll> ring;
};

TEST_F(Carousel, FillingDrawsEveryEntryAndCentresTheDefaultOne) {
    ring->layoutH = ring->Owner().FindChild("ItemRoot")->GetComponent<UI::HorizontalLayoutGroup>();
    // Asks for 2 items but 4 entries, so the pool has to grow. The middle of four entries is 1.
    RunLua("ring.layoutH.padding.left = 30 ring.dataTotalCount = 4 ring:Initialize(2) ring:InitItemList()");
    EXPECT_EQ(Told(), "+0 +1 +2 +3 =1");
    ring->dataTotalCount = 0;
    ring->InitItemList();
    EXPECT_EQ(Told(), "-3 -2 -1 -0");
    // The calls are joined by ||, so the next one runs only if the one before was refused; the
    // check passes when all four refuse on an empty ring.
    EXPECT_FALSE(ring->InsertAtHead() || ring->InsertAtTail() || ring->RemoveFromHead() || ring->RemoveFormTail());

    // An index outside 0 to 6 falls back to the middle, 3. For 0 and 6 the row is turned, because
    // the viewport reaches 150 to each side and a centred item covers just 50, so it needs a
    // neighbour on both sides.
    const struct {
        int defaultIndex, middle;
        const char* row;
    } cases[] = {{-1, 3, "0123456"}, {9, 3, "0123456"}, {0, 0, "6012345"}, {6, 6, "1234560"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.defaultIndex);
        ring->defaultIndex = each.defaultIndex;
        Fill();
        EXPECT_EQ(Row(), each.row);
        EXPECT_NEAR(OffsetOf(each.middle), 0, 0.01);
    }
}

// In the second round both parts are gone, yet a single error naming ItemTemplate is expected, so
// the template has to be looked for first.
TEST_F(Carousel, AMissingPartIsReported) {
    for (const std::string name : {"ItemRoot", "ItemTemplate"}) {
        Object::DestroyImmediate(ring->Owner().FindChild(name));
        ring->Initialize(1);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Lost " + name)));
    }
}

TEST_F(Carousel, ADragWrapsWithoutAJumpAndEndsOnTheNearestItem) {
    Fill();
    Press(Centre);
    MoveTo(Centre - Vector2(20, 0));
    MoveTo(Centre + Vector2(-270, 50), 5);
    EXPECT_EQ(Row(), "1234560");
    MoveTo(Centre - Vector2(280, 0));
    // The pointer has moved 280, but the first 20 only started the drag, so the row has moved 260.
    // Entry 0 changed ends on the way, and that must not shift the others.
    EXPECT_NEAR(OffsetOf(3), -260, 0.01);
    EXPECT_EQ(ring->m_Content->AnchoredPosition().y, 0);
    Release();
    Frames(10);
    // At the release entry 5 is at 220 - 260 = -40 and entry 6 at 330 - 260 = 70, so 5 is the
    // nearest and moves to the middle.
    EXPECT_EQ(Told(), "-0 +0 =5");
    EXPECT_NEAR(OffsetOf(5), 0, 0.01);

    // With clicks switched off, a drag of almost two items has no effect either.
    ring->SetClickStatus(false);
    Drag(Centre, Centre + Vector2(200, 0));
    Frames(10);
    EXPECT_EQ(Told(), "");
    EXPECT_NEAR(OffsetOf(5), 0, 0.01);
}

TEST_F(Carousel, AClickedItemTravelsAtTheSetSpeedAndIsReportedOnce) {
    Fill();
    Click(Centre - Vector2(Pitch, 0));
    // Taken after the click, as the click itself may already have let the item travel.
    const float before = OffsetOf(2);
    Frames(3);
    EXPECT_NEAR(OffsetOf(2) - before, 3 * 500 * Step, 0.01);
    EXPECT_EQ(Told(), "");
    Frames(20);
    EXPECT_EQ(Told(), "=2");
    EXPECT_NEAR(OffsetOf(2), 0, 0.01);
}

TEST_F(Carousel, TheNearestIndexRoundsHalvesToEvenAndStaysInTheRow) {
    Fill();
    // The first item's middle belongs to -50, and each further step to 110 less. 0.5 gives 0,
    // while 1.5 and 2.5 both give 2. Infinity must be limited to the last index before it becomes
    // an integer, since converting it is undefined.
    for (const auto& [steps, index] : {std::pair{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-4.0f, 0}, {Infinity, 6}}) {
        EXPECT_EQ(ring->GetNearestIndex({-50 - steps * Pitch, 0}), index) << steps;
    }
}

TEST_F(Carousel, StepsGoAllTheWayRoundInBothDirections) {
    Fill(5);
    // Without the draw and return handlers the log holds just the centred entries. At 1500 a step
    // of 110 takes about 0.073 seconds, so each is finished before the next begins.
    RunLua("ring.onItemDraw, ring.onItemReturn, ring._speed = nil, nil, 1500");
    for (const bool isLeft : {true, false}) {
        // Six steps over five entries pass the seam in both directions, starting from the middle
        // entry 2.
        for (int step = 0; step < 6; ++step) {
            ring->MoveOneStep(isLeft);
            Frames(6);
        }
    }
    EXPECT_EQ(Told(), "=3 =4 =0 =1 =2 =3 =2 =1 =0 =4 =3 =2");
}

TEST_F(Carousel, WithoutACentreHandlerStepsStartFromTheFirstPosition) {
    // Removed before Fill, so the default entry is never reported. The first step then ends with
    // entry 0 in the middle rather than with the neighbour of the default one.
    ring->onCenter = nullptr;
    Fill();
    ring->MoveOneStep(true);
    Frames(45);
    EXPECT_NEAR(OffsetOf(0), 0, 0.01);
}

TEST_F(Carousel, TheTickerRunsUntilItIsStoppedAndMakesNoNewItems) {
    Fill();
    // One item a frame.
    RunLua("ring:SetMoveType(Morvane.QvUICircleScroll.MoveType.Auto, 6600) ring:StartMove(false, true)");
    // From entry 3, sixteen items to the left make 19, which is entry 5 in a ring of seven. Eleven
    // back to the right give -6, which is entry 1, and the last call stops it there.
    Frames(16);
    EXPECT_NEAR(OffsetOf(5), 0, 0.1);
    ring->StartMove(false, false);
    Frames(11);
    ring->StartMove(true, false);
    Frames(3);
    EXPECT_NEAR(OffsetOf(1), 0, 0.1);
    EXPECT_THAT(Told(), testing::Not(HasSubstr("=")));
    // All seven items are in the row and none lies idle, so wrapping has reused them and not
    // enlarged the pool.
    EXPECT_EQ(ring->csItemPool->GetTransform().ChildCount(), 0);
}

TEST_F(Carousel, AnyRunOfInputLeavesAWholeRingThatCoversTheViewport) {
    Fill();
    // A fixed seed makes a failure repeatable. The remainder is used because a standard
    // distribution may give other numbers with another library.
    std::mt19937 random(11);
    const auto between = [&](int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); };
    ring->m_ScrollSensitivity = 100;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const auto distance = static_cast<float>(between(-300, 300));
        switch (between(0, 3)) {
            case 0: Drag(Centre, Centre + Vector2(distance, 0), 3); break;
            case 1: Wheel(Centre, {0, distance / 10}); break;
            case 2: ring->MoveToCenter(between(0, 6)); break;
            default: ring->MoveOneStep(distance < 0);
        }
        Frames(between(1, 4));
        const std::string row = Row();
        ASSERT_EQ(row.size(), 7u);
        // The thirteen digits contain each of the seven turns of the row, so a gap, a duplicate or
        // a wrong order is caught. The size is asserted first because front() and back() need a
        // row that is not empty.
        ASSERT_THAT("0123456012345", HasSubstr(row));
        // An item reaches 50 from its middle, so an end item at least 99.9 away covers the
        // viewport's edge at 150 to within 0.1.
        EXPECT_LE(OffsetOf(row.front() - '0'), -99.9);
        EXPECT_GE(OffsetOf(row.back() - '0'), 99.9);
    }
}

TEST_F(Carousel, AnEntryNeverGetsASecondItem) {
    Fill();
    EXPECT_FALSE(ring->InsertAtHead() || ring->InsertAtTail());
    // Entry 6 is free once it has left the tail, and as the one before 0 it may come in at the
    // head. With all seven shown again, the tail has nothing to add.
    EXPECT_TRUE(ring->RemoveFormTail() && ring->InsertAtHead());
    EXPECT_FALSE(ring->InsertAtTail());
    EXPECT_EQ(Told(), "-6 +6");
}

TEST_F(Carousel, AnExhaustedPoolLeavesAShorterRowThatStillTurns) {
    // Doubling a pool of zero items still gives zero, so filling finds none. It must stop at the
    // first failure, as one error is expected and not seven.
    ring->Initialize(0);
    ring->csItemPool->glowUpMode = QvSimplePool::GlowUpMode::Double;
    Fill();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("QvUIScrollRect objectpool get null")));
    ring->csItemPool->GlowUp(1);
    // With one item to use, the empty row takes the entry before 0, which is 6, gives it back from
    // the tail, and takes it again there.
    EXPECT_TRUE(ring->InsertAtHead() && ring->RemoveFormTail() && ring->InsertAtTail());
    EXPECT_EQ(Told(), "+6 -6 +6");
}

TEST_F(Carousel, ACallbackThatRaisesLeavesTheItemsInTheirPlaces) {
    Fill();
    // The draw handler raises while entry 0 is changing ends. The row must still come out whole,
    // and the movement must still reach entry 6, though the distance may be off by up to two
    // frames of travel.
    RunLua(R"(ring.onItemDraw = function() ring.onItemDraw = nil error("no picture") end
              ring.onCenter = function() error("no caption") end
              ring:MoveToCenter(6))");
    Frames(60);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no picture"), HasSubstr("no caption")));
    EXPECT_EQ(Row(), "1234560");
    EXPECT_NEAR(OffsetOf(6), 0, 2 * 500 * Step);
}

TEST_F(Carousel, ACallbackMayRefillOrDestroyIt) {
    for (const char* callback : {"onItemDraw", "onItemReturn", "onCenter"}) {
        for (const char* action : {"ring.dataTotalCount = 5 ring:InitItemList()",
                                   "Orvid.Object.DestroyImmediate(Orvid.SceneObject.Find('Ring'))"}) {
            SCOPED_TRACE(fmt::format("{}: {}", callback, action));
            // A destroying action takes the ring with it, so each combination starts from a new
            // scene.
            SetUp();
            Fill();
            // The handler removes itself first. Otherwise refilling from within onItemDraw would
            // draw again and call it without end.
            RunLua(fmt::format("ring.{0} = function() ring.{0} = nil {1} end ring._speed = 3000 ring:MoveToCenter(6)",
                               callback, action));
            Frames(20);
            EXPECT_THAT(TakeErrors(), IsEmpty());
            // The handle is empty when the action destroyed the ring; there is no row left to look
            // at.
            if (!ring) continue;
            EXPECT_EQ(Row().size(), 5u);
            // Five entries in any turn, with nothing left of the former seven.
            EXPECT_THAT("012340123", HasSubstr(Row()));
        }
    }
}

}  // namespace
}  // namespace Testing
