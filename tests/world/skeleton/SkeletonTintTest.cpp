#include "platform/render/Mesh.h"
#include "tests/platform/animation/SkeletonFixture.h"
#include "world/skeleton/QvBolraObject.h"

namespace Testing {
namespace {

using namespace Orvid;
using Morvane::QvBolraObject;

// The skeleton's red body is tinted; a swapped-in copy of its material fills it wholly with blue.
class SkeletonTint : public SkeletonTest {
protected:
    void SetUp() override {
        SkeletonTest::SetUp();
        skeleton = &AddSkeleton();
        tint = &skeleton->Owner().AddComponent<QvBolraObject>();
        page = skeleton->GetMeshRenderer()->SharedMaterial();
        blue = page->Copy();
        blue->SetColor("_FillColor", Color(0, 0, 1));
        blue->SetFloat("_FillPhase", 1);
        Frames();
    }
    // Runs frames for that many seconds, and gives the body's colour.
    Color32 BodyAfter(float seconds) {
        Frames(static_cast<int>(std::lround(seconds / Step)));
        return Pixel(32, 20);
    }
    // The body filled with blue by that share.
    static Color32 Filled(float share) { return Color32(Color(1 - share, 0, share)); }
    // How far a fade has gone at that share of its time: fades ease out, quadratically.
    static float Eased(float time) { return 1 - (1 - time) * (1 - time); }

    Bolra::SkeletonAnimation* skeleton = nullptr;
    QvBolraObject* tint = nullptr;
    Material* page = nullptr;
    Ref<Material> blue;
};

TEST_F(SkeletonTint, ASwappedMaterialFadesInAndOutAndTheOriginalComesBack) {
    tint->SetBolraMaterial(blue.Get(), 2);
    EXPECT_THAT(TakeLog(LogLevel::Info), ElementsAre("mFillPhase: 1 mSkinPhase: 0"));
    EXPECT_THAT(BodyAfter(0), IsColor(Filled(0)));
    EXPECT_THAT(BodyAfter(1), IsColor(Filled(Eased(0.5f)), 4));
    EXPECT_THAT(BodyAfter(1.1f), IsColor(Filled(1)));
    EXPECT_EQ(skeleton->GetMeshRenderer()->SharedMaterial(), blue.Get());

    // The fade out is measured by its own length, not by the fade in's.
    tint->SetDefaultMaterial(0.5f);
    EXPECT_THAT(BodyAfter(0), IsColor(Filled(1)));
    EXPECT_THAT(BodyAfter(0.25f), IsColor(Filled(1 - Eased(0.5f)), 4));
    EXPECT_THAT(BodyAfter(0.3f), IsColor(Red));
    EXPECT_EQ(skeleton->GetMeshRenderer()->SharedMaterial(), page);
    EXPECT_EQ(tint->mCurMaterial, nullptr);
}

TEST_F(SkeletonTint, AnImmediateTintStopsARunningFadeYetStillRestoresTheMaterial) {
    tint->SetBolraMaterial(blue.Get(), 0);
    EXPECT_THAT(BodyAfter(0.1f), IsColor(Blue)) << "no fade: the material shows as it is";
    tint->SetDefaultMaterial(1);
    EXPECT_THAT(BodyAfter(0.2f), IsColor(Filled(1 - Eased(0.2f)), 4));

    tint->SetSkinColor(Color(0, 1, 0), 1, 0, 0, 0, false);
    EXPECT_EQ(skeleton->GetMeshRenderer()->SharedMaterial(), page);
    EXPECT_THAT(BodyAfter(0.1f), IsColor(Green));
    EXPECT_THAT(BodyAfter(1.5f), IsColor(Green)) << "nothing overwrites it";
}

TEST_F(SkeletonTint, ATimedTintGivesWayToTheDefaultTint) {
    tint->SetSkinColor(Color(0, 0, 1), 1, 0, 0.5f, 0, true);
    EXPECT_EQ(tint->DefaultFillPhase, 0) << "read from the material";
    EXPECT_THAT(BodyAfter(0.3f), IsColor(Blue));
    // A second timed tint puts the restore off.
    tint->SetSkinColor(Color(0, 1, 0), 1, 0, 0.5f, 0, false);
    EXPECT_THAT(BodyAfter(0.4f), IsColor(Green));
    EXPECT_THAT(BodyAfter(0.2f), IsColor(Red));

    // A fade drives only a swapped-in material: without one it shows nothing.
    tint->SetSkinColor(Color(0, 0, 1), 1, 0, 0, 1, false);
    EXPECT_THAT(BodyAfter(0.5f), IsColor(Red));
}

TEST_F(SkeletonTint, TheBlockSettersShowOnlyOnceApplied) {
    tint->SetMatColorValue("_FillColor", Color(0, 0, 1));
    tint->SetMatFloatValue("_FillPhase", 0.5);
    EXPECT_THAT(BodyAfter(0.1f), IsColor(Red));
    tint->ApplyMatValue();
    EXPECT_THAT(BodyAfter(0.1f), IsColor(Red)) << "0.5 is cut to 0";
    tint->SetMatFloatValue("_FillPhase", 1.9);
    tint->ApplyMatValue();
    EXPECT_THAT(BodyAfter(0.1f), IsColor(Blue));
    EXPECT_THAT(ErrorOf([&] { tint->SetMatFloatValue("_FillPhase", std::nan("")); }), HasSubstr("integer"));
    tint->ClearMatValue();
    tint->ApplyMatValue();
    EXPECT_THAT(BodyAfter(0.1f), IsColor(Red));
}

}  // namespace
}  // namespace Testing
