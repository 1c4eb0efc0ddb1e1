/*
 * Checks how a fog map follows a moving object in steps of one chunk, and how components react to
 * the fog at their place. The manager picks a chunk from the followed position, saves the quarters
 * of the map it leaves and loads those of the new place, at full fog where nothing is stored.
 * MoveTo leaves this to the frame step, while one test calls SaveChunks and ForceLoad itself, in
 * that order. The last test sets fog values directly and watches the events and the renderer.
 */
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "second/fog/FogOfWar.h"
#include "second/fog/FogOfWarChunkManager.h"
#include "second/fog/FogOfWarEvents.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using namespace Quilm;

// A fog of 16 cells over 16 world units on the XY plane: chunks of 8 by 8 units and cells.
class FogChunks : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject& object = SceneObject::Create("Fog");
        fog = &object.AddComponent<FogOfWar>();
        fog->plane = FogOfWarPlane::XY;
        fog->physics = FogOfWarPhysics::Physics2D;
        fog->mapResolution = {16, 16};
        fog->mapSize = 16;
        // Without fading, cells that a test clears stay clear over the frames it runs.
        fog->fadeSpeed = 0;
        fog->Reinitialize();
        follow = &SceneObject::Create("Follow").GetTransform();
        // Added after Reinitialize, because a manager examines the map's shape when it starts and
        // turns itself off if the map is not square.
        chunks = &object.AddComponent<FogOfWarChunkManager>();
        chunks->followTransform = follow;
        Frames(1);
    }

    void MoveTo(Vector3 position) {
        follow->SetPosition(position);
        Frames(1);
    }
    // Whether every cell of the completed grid is at full fog.
    bool AllFog() const {
        return std::ranges::all_of(*fog->fogValues(), [](uint8_t v) { return v == 255; });
    }

    FogOfWar* fog = nullptr;
    Transform* follow = nullptr;
    FogOfWarChunkManager* chunks = nullptr;
};

TEST_F(FogChunks, TheBestChunkRoundsHalvesToEvenAndSkipsLayerMinusOne) {
    fog->mapSize = 128;
    struct Case {
        Vector3 at;
        Vector3i chunk;
    };
    // Chunks are 64 units wide here, and the result is the nearest whole number less 1: 70 / 64 =
    // 1.09 gives 0, 96 / 64 = 1.5 goes up to 2 and gives 1, 32 / 64 = 0.5 goes down to 0 and gives
    // -1. Heights of -5 and -10 both land in layer -2.
    const Case cases[] = {
        {{70, 10, 0}, {0, -1, 0}},  {{96, 96, 0}, {1, 1, 0}},  {{32, -32, 0}, {-1, -1, 0}},
        {{0, 0, -5}, {-1, -1, -2}}, {{0, 0, 15}, {-1, -1, 1}}, {{0, 0, -10}, {-1, -1, -2}},
    };
    for (const Case& c : cases) EXPECT_EQ(chunks->CalculateBestChunk(c.at), c.chunk) << c.at.x << " " << c.at.z;
    // The offset is taken off the height first: 25 - 20 = 5 lies in layer 0.
    chunks->verticalChunkOffset = 20;
    EXPECT_EQ(chunks->CalculateBestChunk({0, 0, 25}).z, 0);
}

TEST_F(FogChunks, TheMapTravelsWithItsObjectAndRemembersWhatWasSeen) {
    EXPECT_EQ(fog->mapOffset, Vector2(0, 0));
    fog->Unfog(Vector3{-4, -4, 0}, 3, 0, false);
    Frames(1);
    ASSERT_EQ(fog->GetFogValue({-4, -4, 0}), 0);

    // Chunk 1 starts at x = 8, so the map now covers 8 to 24 and shares nothing with the old -8 to
    // 8.
    MoveTo({20, 0, 0});
    EXPECT_EQ(fog->mapOffset, Vector2(16, 0)) << "chunk x = nearest(2.5) - 1 = 1";
    EXPECT_TRUE(AllFog()) << "quarters never seen start at full fog";
    // Leaving the first place stored its four quarters; leaving the second one adds four more.
    EXPECT_EQ(chunks->loadedChunkCount(), 4);

    MoveTo({0, 0, 0});
    EXPECT_EQ(fog->mapOffset, Vector2(0, 0));
    EXPECT_EQ(fog->GetFogValue({-4, -4, 0}), 0) << "read back from memory";
    EXPECT_EQ(fog->GetFogValue({4, 4, 0}), 255);
    EXPECT_EQ(chunks->loadedChunkCount(), 8);

    // Height 12 belongs to layer 1, while the map's offset on the plane stays the same.
    MoveTo({0, 0, 12});
    EXPECT_TRUE(AllFog()) << "a layer above has fog of its own";
    MoveTo({0, 0, 0});
    EXPECT_EQ(fog->GetFogValue({-4, -4, 0}), 0);
}

TEST_F(FogChunks, ForgettingKeepsOnlyTheQuartersOfBothPlaces) {
    chunks->rememberFog = false;
    fog->SetAll(0);
    Frames(1);
    // 10 / 8 = 1.25 gives chunk 0, so the map covers x 0 to 16. The half up to 8 was on the old
    // map and is carried over; the rest is new.
    MoveTo({10, 0, 0});
    EXPECT_EQ(fog->mapOffset, Vector2(8, 0));
    EXPECT_EQ(fog->GetFogValue({2, 0, 0}), 0) << "the right half was also the old map's";
    EXPECT_EQ(fog->GetFogValue({14, 0, 0}), 255);
    EXPECT_EQ(chunks->loadedChunkCount(), 0);
    // Back at -8 to 8, only x 0 to 8 was on the map just left. The other half was clear at the
    // start, but nothing was stored for it.
    MoveTo({-2, 0, 0});
    EXPECT_EQ(fog->GetFogValue({4, 0, 0}), 0) << "a quarter of both places";
    EXPECT_EQ(fog->GetFogValue({-4, 0, 0}), 255) << "forgotten";
}

TEST_F(FogChunks, TwoShiftsWithinOneCycleKeepEachAreasOwnFog) {
    fog->SetAll(0);
    Frames(1);
    // Shifts as the frame step makes them, with no cycle completing in between.
    for (float x : {40.0f, 80.0f, 40.0f}) {
        // Saving has to come before loading, since loading replaces the grid that is to be saved.
        // The maps around 0, 40 and 80 do not overlap, so clear cells at 40 could only come from
        // the wrong place.
        follow->SetPosition({x, 0, 0});
        chunks->SaveChunks();
        chunks->ForceLoad();
    }
    EXPECT_EQ(fog->mapOffset, Vector2(40, 0));
    EXPECT_TRUE(AllFog()) << "the first place's clear fog must not be saved under the second place";
    // The first place's clear fog was stored under its own chunks and is readable right after
    // loading, with no frame in between.
    follow->SetPosition({0, 0, 0});
    chunks->SaveChunks();
    chunks->ForceLoad();
    EXPECT_EQ(fog->GetFogValue({0, 0, 0}), 0);
}

TEST_F(FogChunks, ANonSquareMapTurnsTheManagerOff) {
    fog->mapResolution = {16, 8};
    fog->Reinitialize();
    // A new manager is added because the check is made at its start; the fixture's own one started
    // on a square map.
    auto& other = fog->Owner().AddComponent<FogOfWarChunkManager>();
    EXPECT_FALSE(other.IsEnabled());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("to be square")));
}

TEST_F(FogChunks, ReadersFollowTheFogOfTheirTeam) {
    SceneObject& object = SceneObject::Create("Watcher");
    object.GetTransform().SetPosition({0, 0, 0});
    auto& events = object.AddComponent<FogOfWarEvents>();
    object.AddComponent<SpriteRenderer>();
    auto& hide = object.AddComponent<HideInFog>();
    std::vector<std::string> heard;
    events.onFogEnter.Add([&] { heard.push_back("enter"); });
    events.onFogExit.Add([&] { heard.push_back("exit"); });

    Frames(1);
    EXPECT_THAT(heard, ElementsAre("enter")) << "an object that starts in fog hears it enter";
    EXPECT_FALSE(object.GetComponent<SpriteRenderer>()->IsEnabled());
    struct Step {
        uint8_t value;
        bool inFog;
    };
    // The limit lies between 51, which is 0.2 of 255, and 52. Going from 51 to 0 stays outside the
    // fog, so no second exit is heard, and the first 52 brings no second enter.
    for (const Step& step : {Step{52, true}, Step{51, false}, Step{0, false}, Step{52, true}}) {
        fog->SetAll(step.value);
        Frames(2);
        EXPECT_EQ(events._isInFog, step.inFog) << int(step.value);
        EXPECT_EQ(object.GetComponent<SpriteRenderer>()->IsEnabled(), !step.inFog) << int(step.value);
    }
    EXPECT_THAT(heard, ElementsAre("enter", "exit", "enter"));

    // No fog has team 3, so both readers report an error and leave things as they were: the sprite
    // stays hidden from the last step.
    hide.team = events.team = 3;
    Frames(1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("team 3"), HasSubstr("team 3")));
    EXPECT_FALSE(object.GetComponent<SpriteRenderer>()->IsEnabled()) << "unchanged";
}

}  // namespace
}  // namespace Testing
