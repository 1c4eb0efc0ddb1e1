/*
 * Drives a fog grid through its manager and reads single cells back, where 0 is clear and 255 is
 * full fog. Circles and reveals only take effect as frames run, so checks step the clock before
 * they read. Reveals live in the manager's onUpdate list, whose size tells the tests which are
 * still going. The saved form, a four-byte count and then one byte a cell, is compared with files
 * put together by hand.
 */
#include <limits>

#include "platform/base/Files.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "second/map/FogOfWarManager.h"
#include "tests/support/ScreenTest.h"

namespace Testing {
namespace {

using namespace Orvid;
using Quilm::FogOfWar;
using Zelkin::FogOfWarManager;

// A fog of 128 cells over 128 world units around the origin on the XY plane, with its manager.
class FogManager : public ScreenTest {
protected:
    // Plane and fade speed are set before Reinitialize, so that the grid is built with them.
    // Without fading, a cell has its final value as soon as the fog has been updated. The manager
    // is then bound by hand to the fog and the camera.
    void SetUp() override {
        ScreenTest::SetUp();
        SceneObject& object = SceneObject::Create("FogCamera");
        camera = &object.AddComponent<Camera>();
        camera->targetTexture = New<RenderTexture>(32, 32);
        fog = &object.AddComponent<FogOfWar>();
        fog->plane = Quilm::FogOfWarPlane::XY;
        fog->fadeSpeed = 0;
        fog->Reinitialize();
        manager = &object.AddComponent<FogOfWarManager>();
        manager->fow = fog;
        manager->fowCamera = camera;
    }

    // Runs the frames first, because a posted change is not in the grid until the fog has updated.
    uint8_t After(Vector3 at, int frames = 1) {
        Frames(frames);
        return fog->GetFogValue(at);
    }
    std::string File() const { return ReadFile(FogOfWarManager::FilePath()); }
    // Writes the count lowest byte first, whatever the order of the machine. Going through an
    // unsigned value keeps the shifts well defined for negative counts: -1 gives four bytes of
    // 0xFF.
    static std::string Count(int32_t count) {
        const auto value = static_cast<uint32_t>(count);
        return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                static_cast<char>((value >> 16) & 0xFF), static_cast<char>(value >> 24)};
    }

    Camera* camera = nullptr;
    FogOfWar* fog = nullptr;
    FogOfWarManager* manager = nullptr;
};

// Follows one reveal from its growing circle to its removal, then one that takes no time, then one
// started and finished by hand.
TEST_F(FogManager, ATimedRevealGrowsItsCircleAndThenLetsGo) {
    // Seconds pass 1/60 at a frame; 30 frames are half a second, a quarter of the reveal's 2.
    manager->RevealFog({0, 0, 0}, 10, 2, 0, false);
    ASSERT_EQ(manager->onUpdate.size(), 1u);
    Frames(30);
    EXPECT_EQ(After({0, 0, 0}, 1), 0);
    EXPECT_EQ(fog->GetFogValue({0, 4, 0}), 255) << "radius 2.5 after half a second";
    // That makes 131 frames, past the 120 of the two seconds.
    Frames(100);
    EXPECT_TRUE(manager->onUpdate.empty()) << "the last circle ends it";
    // The reveal leaves the list when it posts its last circle, and the fog needs another frame to
    // draw it.
    Frames(1);
    EXPECT_EQ(fog->GetFogValue({0, 4, 0}), 0);
    // The falloff runs from 5 to 10, so at 8 it is (8 - 5) / 5 = 0.6 of 255, which is 153. At 4
    // the point lies inside the clear half.
    EXPECT_EQ(fog->GetFogValue({0, 8, 0}), 153) << "the full circle's falloff, from half its radius out";
    EXPECT_EQ(fog->GetFogValue({0, 11, 0}), 255);

    manager->RevealFog({30, 30, 0}, 5, 0, 0, false);
    EXPECT_EQ(After({30, 30, 0}, 2), 0) << "no time posts the full circle once the clock moves";
    EXPECT_TRUE(manager->onUpdate.empty());

    // Made without the manager's call, to reach Start and Finish directly. A second Start must
    // replace the entry in the list, not add another.
    const auto again = New<Zelkin::RevealFog>(manager, Vector3{-30, -30, 0}, 5, 1, 0);
    again->Start();
    again->Start();
    EXPECT_EQ(manager->onUpdate.size(), 1u) << "starting again starts over";
    again->Finish();
    EXPECT_TRUE(manager->onUpdate.empty());
    Frames(1);
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(FogManager, SavesTheCompletedGridAsACountAndItsCells) {
    // Clears the first row, cells 0 to 127, and no more. Cell 128, the start of the second row,
    // must therefore still be 255 in the file.
    fog->Unfog(Rectangle{0, 0, 128, 1});
    Frames(1);
    manager->Save();
    const std::string file = File();
    ASSERT_EQ(file.size(), 4u + 16384u);
    // 128 * 128 = 16384 is 0x4000, stored lowest byte first. The length is passed because the
    // first byte is zero and would end a plain literal.
    EXPECT_EQ(file.substr(0, 4), std::string("\x00\x40\x00\x00", 4));
    EXPECT_EQ(file[4], '\0');
    EXPECT_EQ(static_cast<uint8_t>(file[4 + 128]), 255);
    EXPECT_EQ(manager->fogValues->size(), 16384u);

    // Covers the live grid again, so that the clear corner below can only have come from the file.
    // (-64, -64) is the low corner of the map, which is cell 0.
    manager->Reset();
    Frames(1);
    manager->Load();
    EXPECT_EQ(After({-64, -64, 0}), 0) << "the loaded grid is the live one";
    EXPECT_EQ(fog->GetFogValue({0, 0, 0}), 255);
}

// Two things must reach 16384: the count in the file and the bytes that follow it. A count above
// the bytes present is accepted so long as those bytes fill the grid.
TEST_F(FogManager, LoadRefusesAFileThatCannotFillTheGridAndAcceptsExtra) {
    // The value 7 is neither clear nor full fog, so a cell showing it was filled from the file.
    const std::string cells(16384, '\x07');
    struct Case {
        const char* what;
        std::string file;
        bool accepted;
    };
    const Case cases[] = {
        {"three bytes", std::string(3, '\0'), false},
        {"a negative count", Count(-1) + cells, false},
        {"fewer cells stored", Count(16384) + cells.substr(100), false},
        {"a short count", Count(100) + cells, false},
        {"a huge count over too few bytes", Count(INT32_MAX) + cells.substr(1), false},
        {"a larger count", Count(20000) + cells, true},
        {"trailing bytes", Count(16384) + cells + "tail", true},
        {"a huge count over enough bytes", Count(INT32_MAX) + cells, true},
    };
    for (const Case& c : cases) {
        // Zeros the grid and puts three marker values in the manager, so that a refused file which
        // changed either one would show.
        manager->Clear();
        manager->fogValues = NewArray<uint8_t>({1, 2, 3});
        WriteFile(FogOfWarManager::FilePath(), c.file);
        if (!c.accepted) {
            EXPECT_THROW(manager->Load(), Error) << c.what;
            EXPECT_EQ(After({0, 0, 0}), 0) << c.what << ": the grid is unchanged";
            EXPECT_EQ(manager->fogValues->size(), 3u) << c.what;
            continue;
        }
        manager->Load();
        EXPECT_EQ(After({0, 0, 0}), 7) << c.what;
        EXPECT_GE(manager->fogValues->size(), 16384u) << c.what;
    }
    // The grid still holds the 7s of the last accepted case. Loading with no file there must
    // neither throw nor touch them.
    std::filesystem::remove(FogOfWarManager::FilePath());
    manager->Load();
    EXPECT_EQ(After({0, 0, 0}), 7) << "no file changes nothing";
}

// The image is 500 wide and the scale is 2, so the map spans 1000 units and the camera's half
// height is 500. The image becomes square by taking its width as its height.
TEST_F(FogManager, AFogImageShowsTheCameraImageAndSetsTheMap) {
    SceneObject& map = SceneObject::Create("Map");
    map.GetTransform().SetPosition({100, 0, 0});
    SceneObject& object = SceneObject::Create("FogImage", &map.GetTransform());
    object.AddComponent<UI::Rect>().SetSizeDelta({500, 80});
    auto& image = object.AddComponent<UI::RawImage>();
    SceneObject& unit = SceneObject::Create("Unit");
    unit.GetTransform().SetPosition({110, 20, 0});
    EXPECT_EQ(manager->GetFogPos(unit.GetTransform()), Vector3(110, 20, 0)) << "no image bound yet";

    manager->SetFogImage(image, 2);
    EXPECT_FLOAT_EQ(fog->mapSize, 1000);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 500);
    EXPECT_EQ(image.MainTexture(), camera->targetTexture.Get());
    EXPECT_EQ(object.GetComponent<UI::Rect>()->SizeDelta(), Vector2(500, 500));
    EXPECT_FALSE(image.raycastTarget);
    // Taken from the image at x = 100 and multiplied by the scale: (110 - 100) * 2 = 20 and 20 * 2
    // = 40.
    EXPECT_EQ(manager->GetFogPos(unit.GetTransform()), Vector3(20, 40, 0));
    // Changing the map size leaves the whole grid fogged.
    EXPECT_THAT(*fog->fogValues(), testing::Each(255));
}

TEST_F(FogManager, WithoutAFogComponentChangesFailAndQueriesAnswerNeutrally) {
    manager->fow = nullptr;
    EXPECT_THROW(manager->PostCircle({0, 0, 0}, 3, 0, false), Error);
    EXPECT_THROW(manager->Save(), Error);
    EXPECT_THROW(manager->SetRecord(true), Error);
    EXPECT_FALSE(manager->IsInFog({0, 0, 0}, 0));
    EXPECT_EQ(manager->GetFogValue({0, 0, 0}), 0);
    // Unlike the direct calls above, a reveal does not fail here but in its first step. Three
    // frames must log one error and not three, which shows that the failed step was taken off the
    // list.
    manager->RevealFog({0, 0, 0}, 3, 1, 0, false);
    Frames(3);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no fog component"))) << "a failing step ends its reveal";
    EXPECT_TRUE(manager->onUpdate.empty());
}

// Such numbers have to be caught at the call, before a reveal is listed or a cell changed. Finite
// values are refused too once they are too large to count in cells, such as a radius of 1e30.
TEST_F(FogManager, ACircleBeyondWhatTheGridCanDrawIsRefusedAtTheCall) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (float radius : {nan, inf, -inf, 1e30f}) {
        EXPECT_THROW(manager->RevealFog({0, 0, 0}, radius, 1, 0, false), Error) << radius;
        EXPECT_THROW(manager->PostCircle({0, 0, 0}, radius, 0, false), Error) << radius;
    }
    for (Vector3 at : {Vector3{nan, 0, 0}, Vector3{0, inf, 0}, Vector3{1e35f, 0, 0}}) {
        EXPECT_THROW(manager->RevealFog(at, 3, 1, 0, false), Error);
    }
    EXPECT_TRUE(manager->onUpdate.empty()) << "no reveal started";
    Frames(2);
    EXPECT_THAT(*fog->fogValues(), testing::Each(255));
    EXPECT_THAT(TakeErrors(), IsEmpty());
    manager->RevealFog({1e6f, 0, 0}, 3, 1, 0, false);
    EXPECT_EQ(manager->onUpdate.size(), 1u) << "far off the map, but a place the grid can count in";

    // Each axis is counted in its own cells: here a world unit is 8 of them in y and 1 in x.
    fog->mapResolution = {128, 1024};
    // The new resolution counts only after this call. 1e9 units are then 8e9 cells in y, more than
    // a 32-bit integer holds, but 1e9 in x, which still fits. No frame runs in between, so the
    // earlier reveal is still listed and the size is 2.
    fog->Reinitialize();
    EXPECT_THROW(manager->RevealFog({0, 1e9f, 0}, 3, 1, 0, false), Error);
    manager->RevealFog({1e9f, 0, 0}, 3, 1, 0, false);
    EXPECT_EQ(manager->onUpdate.size(), 2u);
}

TEST_F(FogManager, ScriptsReachItByName) {
    // The reveal leaves out its last two arguments. It also takes itself off onUpdate after about
    // 0.1 seconds, or six frames, while the script's own function on that list must go on being
    // called, ten times in ten frames.
    RunLua(R"(
        local manager = Orvid.SceneObject.Find("FogCamera"):GetComponent(Varnu.FindType("Zelkin.FogOfWarManager"))
        manager:SetRecord(true)
        manager:Clear()
        manager:PostCircle(Orvid.Vector3(0, 0, 0), 5, 0, true)
        local calls = 0
        local function once() calls = calls + 1 end
        manager.onUpdate:Add(once)
        manager:RevealFog(Orvid.Vector3(40, 40, 0), 4, 0.1)
        fogManager, countCalls = manager, function() return calls end)");
    Frames(10);
    // The script cleared the grid and posted a circle here, yet recording, switched on beforehand,
    // brings the fogged state back.
    EXPECT_EQ(fog->GetFogValue({0, 0, 0}), 255) << "restored from the snapshot";
    EXPECT_EQ(fog->GetFogValue({40, 40, 0}), 0);
    EXPECT_EQ(RunLua<int>("return countCalls()"), 10);
    // Takes the length in whichever form the array offers to Lua.
    EXPECT_EQ(RunLua<int>("return fogManager.fow.fogValues.Length or #fogManager.fow.fogValues"), 16384);
    // 255 lies above level 254, so the point is in fog. The 0.5 below is a share of full fog, and
    // a cell of 0 lies under it.
    EXPECT_TRUE(RunLua<bool>("return fogManager.fow:IsInFog(Orvid.Vector3(0, 0, 0), 254)"))
        << "a whole number is a level";
    EXPECT_FALSE(RunLua<bool>("return fogManager.fow:IsInFog(Orvid.Vector3(40, 40, 0), 0.5)")) << "a fraction";
}

}  // namespace
}  // namespace Testing
