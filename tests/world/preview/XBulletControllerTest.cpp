#include "tests/support/EngineTest.h"
#include "world/preview/XBulletController.h"

namespace Testing {
namespace {

using namespace Morvane;

class XBullet : public EngineTest {};

TEST_F(XBullet, TravelsAtItsSpeedFromWhereItIsAndStopsAtItsTarget) {
    // Six units a second at 60 frames a second: a tenth of a unit a frame.
    SceneObject& bullet = Load(R"({ "name": "Bullet", "components": [
        { "type": "Morvane.XBulletController", "bulletTime": 6, "targetPos": [1, 2, 2] } ] })");
    bullet.GetTransform().SetPosition({1, 0, 0});
    EXPECT_EQ(bullet.GetComponent<XBulletController>()->startPos, Vector3(0, 0, 0));
    Frames(10);
    EXPECT_NEAR(bullet.GetTransform().Position().y, 0.707f, 1e-3f);
    EXPECT_NEAR(bullet.GetTransform().Position().z, 0.707f, 1e-3f);
    Frames(20);
    EXPECT_EQ(bullet.GetTransform().Position(), Vector3(1, 2, 2));
}

}  // namespace
}  // namespace Testing
