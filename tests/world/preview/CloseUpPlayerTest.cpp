#include "platform/animation/SkeletonGraphic.h"
#include "platform/ui/Rect.h"
#include "tests/platform/animation/SkeletonFixture.h"
#include "ui/text/QvUIText.h"
#include "world/preview/CloseUpPlayer.h"

namespace Testing {
namespace {

using namespace Morvane;

constexpr std::string_view Stage = R"({ "name": "Stage", "components": [ { "type": "Orvid.UI.Rect" },
    { "type": "Morvane.CloseUpPlayer", "mBgGo": { "ref": "Bg" }, "mBolraBgGo": { "ref": "BolraBg" },
      "mBolraGo": { "ref": "Bolra" }, "mGridGo": { "ref": "Grid" }, "mBolraName": "Portrait" } ],
  "children": [
    { "name": "Bg", "components": [ { "type": "Orvid.UI.Rect" } ] },
    { "name": "BolraBg", "components": [ { "type": "Orvid.UI.Rect" } ] },
    { "name": "Bolra", "components": [ { "type": "Orvid.UI.Rect" } ] },
    { "name": "Grid", "components": [ { "type": "Orvid.UI.Rect" } ], "children": [
      { "name": "line1", "active": false, "components": [ { "type": "Orvid.UI.Rect" } ] },
      { "name": "line2", "active": false, "components": [ { "type": "Orvid.UI.Rect" } ] },
      { "name": "text", "active": false, "components": [ { "type": "Orvid.UI.Rect" }, { "type": "Morvane.QvUIText" } ] }
    ] } ] })";

CloseUpActionData Action(float scale, float scaleTime, float moveTime, Vector2 initPos, Vector2 movePos,
                         float speed = 1) {
    CloseUpActionData action;
    action.scale = scale;
    action.scaleTime = scaleTime;
    action.moveTime = moveTime;
    action.initPos = initPos;
    action.movePos = movePos;
    action.bolraPlaySpeed = speed;
    return action;
}

// A stage whose portrait is the fixture's skeleton, on a clock of quarter seconds. The portrait starts with "walk"
// looped; the close-up plays "wave".
class CloseUp : public SkeletonTest {
protected:
    CloseUp() { settings.step = 0.25; }

    void SetUp() override {
        SkeletonTest::SetUp();
        stage = &Load(Stage);
        player = stage->GetComponent<CloseUpPlayer>();
        data = LoadData();
        portrait = &Bolra::SkeletonGraphic::NewOn(*data, &player->mBolraGo->GetTransform(), "Portrait");
        portrait->start = {"", "walk", true};
        portrait->GetState()->SetAnimation(0, "walk", true);
        player->_instBolra = &portrait->Owner();
        player->mPlayData = New<CloseUpData>();
        player->mPlayData->ani = "wave";
        TakeLog(LogLevel::Info);
    }

    UI::Rect& Container(const char* name) { return *UI::Rect::Of(stage->FindChild(name)); }
    std::string Track0() const {
        const Bolra::TrackEntry* entry = portrait->GetState()->GetCurrent(0);
        return entry ? fmt::format("{}{}", entry->GetAnimation().Name(), entry->loop ? " looped" : "") : "none";
    }
    // What both containers show, with the progress, as one line.
    std::string Shown() {
        UI::Rect& front = Container("Bolra");
        UI::Rect& back = Container("BolraBg");
        EXPECT_EQ(front.LocalScale(), back.LocalScale());
        EXPECT_EQ(front.AnchoredPosition(), back.AnchoredPosition());
        const Vector2 at = front.AnchoredPosition();
        return fmt::format("#{} {:.2f}s scale {:.2f} at ({:.1f}, {:.1f}) speed {:.2f}", player->mActionId,
                           player->mPlayTime, front.LocalScale().x, at.x, at.y, portrait->TimeScale());
    }

    SceneObject* stage = nullptr;
    CloseUpPlayer* player = nullptr;
    Bolra::SkeletonGraphic* portrait = nullptr;
};

TEST_F(CloseUp, PlaysEachActionAsOneSliceOfItsScaleSlideProgressAndSpeed) {
    // The first takes 2 s and holds its scale for the second; the second takes no time; the third starts where the
    // second ended, with a jump to its own start.
    player->mPlayData->actionList = {Action(2, 1, 2, {1, 0}, {-3, 2}, 0.5f), Action(1, 0, 0, {2, 2}, {4, 4}, 2),
                                     Action(3, 1, 0.5f, {0, 0}, {1, 1})};
    player->PlayAnimation();
    EXPECT_EQ(Track0(), "wave");
    EXPECT_THAT(TakeLog(LogLevel::Info), ElementsAre("演示开始"));
    std::vector<std::string> shown;
    for (int frame = 0; frame < 14; ++frame) {
        Frames();
        shown.push_back(Shown());
    }
    // A grid unit is 50 layout units, with the sign reversed: from (-50, 0) to (150, -100) in 2 s.
    EXPECT_THAT(
        shown,
        ElementsAre(
            "#1 0.25s scale 1.25 at (-25.0, -12.5) speed 0.50", "#1 0.50s scale 1.50 at (0.0, -25.0) speed 0.50",
            "#1 0.75s scale 1.75 at (25.0, -37.5) speed 0.50", "#1 1.00s scale 2.00 at (50.0, -50.0) speed 0.50",
            "#1 1.25s scale 2.00 at (75.0, -62.5) speed 0.50", "#1 1.50s scale 2.00 at (100.0, -75.0) speed 0.50",
            "#1 1.75s scale 2.00 at (125.0, -87.5) speed 0.50",
            // The second jumps to its scale and end, and the third begins at once.
            "#3 0.00s scale 1.00 at (0.0, 0.0) speed 1.00", "#3 0.25s scale 1.50 at (-25.0, -25.0) speed 1.00",
            "#3 0.50s scale 2.00 at (-50.0, -50.0) speed 1.00", "#3 0.75s scale 2.50 at (-50.0, -50.0) speed 1.00",
            "#3 1.00s scale 3.00 at (-50.0, -50.0) speed 1.00", "#3 1.00s scale 3.00 at (-50.0, -50.0) speed 1.00",
            "#3 1.00s scale 3.00 at (-50.0, -50.0) speed 1.00"));
    // Once it is over, the portrait goes back to where it started, for good.
    EXPECT_EQ(player->seqTween, nullptr);
    EXPECT_EQ(Track0(), "walk looped");
    EXPECT_THAT(TakeLog(LogLevel::Info), ElementsAre("演示完毕"));
}

TEST_F(CloseUp, ReplayInTheMiddleStartsAgainFromTheFirstAction) {
    player->mPlayData->actionList = {Action(2, 1, 1, {0, 0}, {2, 0}), Action(4, 1, 1, {0, 2}, {0, 0})};
    player->PlayAnimation();
    Frames(6);
    ASSERT_EQ(Shown(), "#2 0.50s scale 3.00 at (0.0, -50.0) speed 1.00");
    Container("Bolra").SetPosition({7, 7, 0});
    Container("Bg").SetLocalScale({5, 5, 5});

    player->Replay();
    // At once: everything back at the world's origin at scale 1, and the close-up's animation from its start.
    for (const char* name : {"Bg", "BolraBg", "Bolra"}) {
        EXPECT_EQ(Container(name).Position(), Vector3(0, 0, 0)) << name;
        EXPECT_EQ(Container(name).LocalScale(), Vector3::One()) << name;
    }
    EXPECT_EQ(Track0(), "wave");
    Frames(2);
    EXPECT_EQ(Shown(), "#1 0.50s scale 1.50 at (-50.0, 0.0) speed 1.00");
    // The first timeline was killed, so only the second completes.
    Frames(8);
    EXPECT_THAT(TakeLog(LogLevel::Info), ElementsAre("演示开始", "演示开始", "演示完毕"));
    EXPECT_EQ(Shown(), "#2 1.00s scale 4.00 at (0.0, 0.0) speed 1.00");
}

TEST_F(CloseUp, WithoutActionsOnlyTheAnimationStartsAndWithoutACloseUpNothingDoes) {
    player->PlayAnimation();
    EXPECT_EQ(player->seqTween, nullptr);
    EXPECT_EQ(Track0(), "wave");
    EXPECT_THAT(TakeLog(LogLevel::Info), ElementsAre("演示开始", "演示完毕"));

    player->mPlayData = nullptr;
    portrait->GetState()->SetAnimation(0, "walk", true);
    player->PlayAnimation();
    EXPECT_EQ(Track0(), "walk looped");
    EXPECT_THAT(TakeLog(LogLevel::Info), IsEmpty());
}

TEST_F(CloseUp, WithoutAPortraitTheContainersStillMoveAndADestroyedStageEndsTheTimeline) {
    Object::DestroyImmediate(&portrait->Owner());
    player->mPlayData->actionList = {Action(2, 1, 1, {0, 0}, {-2, 0})};
    player->Replay();
    Frames(2);
    EXPECT_EQ(Container("BolraBg").LocalScale(), Vector3::One() * 1.5f);
    EXPECT_EQ(Container("Bolra").AnchoredPosition(), Vector2(50, 0));
    Object::DestroyImmediate(stage);
    Frames(4);
    EXPECT_THAT(TakeLog(LogLevel::Info), ElementsAre("演示开始"));
}

TEST_F(CloseUp, DrawsTheGridOnItsFirstFrameWithLinesBetweenLabelledCells) {
    Frames();
    ASSERT_TRUE(player->isStaring);
    std::map<std::string, std::vector<Vector3>> copies;
    std::map<std::string, Vector3> labels;
    for (SceneObject* child : std::vector(player->mGridGo->Children().begin(), player->mGridGo->Children().end())) {
        if (!child->ActiveSelf()) continue;
        const Vector3 at = child->GetTransform().LocalPosition();
        copies[child->Name().substr(0, child->Name().find('('))].push_back(at);
        if (auto* text = child->GetComponent<QvUIText>()) {
            EXPECT_TRUE(labels.emplace(text->GetText(), at).second);
        }
    }
    // Every 50 from 25 to 775, on both sides of both axes.
    ASSERT_EQ(copies["line1"].size(), 32u);
    ASSERT_EQ(copies["line2"].size(), 32u);
    EXPECT_THAT(copies["line1"], testing::Contains(Vector3(0, -775, 0)));
    EXPECT_THAT(copies["line2"], testing::Contains(Vector3(25, 0, 0)));
    EXPECT_THAT(copies["line1"], testing::Each(testing::Field(&Vector3::x, 0.0f)));
    // One label for each point from -15 to 15 grid units, those on the axes too, each marking its grid position.
    EXPECT_EQ(labels.size(), 31u * 31u);
    EXPECT_EQ(labels["-3,2"], Vector3(150, -100, 0));
    EXPECT_EQ(labels["0,0"], Vector3(0, 0, 0));
    EXPECT_EQ(labels["0,-15"], Vector3(0, 750, 0));
    EXPECT_EQ(labels["15,-1"], Vector3(-750, 50, 0));
}

}  // namespace
}  // namespace Testing
