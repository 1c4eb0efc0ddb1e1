#include "platform/animation/SkeletonGraphic.h"
#include "second/shell/AssetLink.h"
#include "tests/platform/animation/SkeletonFixture.h"

namespace Testing {
namespace {

using namespace Orvid;

constexpr const char* DataPath = "Assets/Zelkin/Art/Animation/Build/Hopper/Hopper_SkeletonData.asset";

// Loads from the fixture's folder, and keeps each object's request as the asset manager would.
class FolderAssets final : public Zelkin::AssetLink {
public:
    explicit FolderAssets(std::function<Ref<Object>(const std::string&, const ClassInfo&)> load)
        : load(std::move(load)) {}

    Ref<Object> LoadAsset(const std::string& path, const ClassInfo& type, Ref<Entity>& request) override {
        Ref<Object> asset = load(path, type);
        request = asset;
        return asset;
    }
    void AddAsset(SceneObject& object, const Ref<Entity>& request) override { attached.emplace_back(object, request); }
    std::string ActualPath(const std::string& fileName) override { return fileName; }

    std::function<Ref<Object>(const std::string&, const ClassInfo&)> load;
    std::vector<std::pair<Handle<SceneObject>, Ref<Entity>>> attached;
};

class SkeletonHelper : public SkeletonTest {
protected:
    void SetUp() override {
        SkeletonTest::SetUp();
        folder.Write(std::string("Res/") + DataPath, FixtureSkeleton);
        Zelkin::AssetLink::Set(&assets);
        RunLua(R"(
            Helper = Varnu.FindType("Zelkin.LuaHelper")
            heard = {}
            function hear(text) heard[#heard + 1] = text end
            function Heard() local text = table.concat(heard, " ") heard = {} return text end)");
    }
    void TearDown() override {
        Zelkin::AssetLink::Set(nullptr);
        SkeletonTest::TearDown();
    }

    FolderAssets assets{[this](const std::string& path, const ClassInfo& type) -> Ref<Object> {
        if (!library) library.emplace(FileTree::OfFolder(folder / "Res"));
        if (!std::filesystem::exists(std::filesystem::path(folder / "Res") / path)) return nullptr;
        return library->Load(path, AssetLibrary::Naming::Path, type);
    }};
};

TEST_F(SkeletonHelper, AMadeSkeletonPlaysTakesASubSkinAndTellsLuaOfEachLoop) {
    RunLua(R"(
        local canvas = Orvid.SceneObject.Find("Canvas").transform
        graphic = Helper.CreateSkeletonGraphicObj("Hopper", canvas, "wave")
        hopper = Orvid.SceneObject.Find("Canvas/Hopper_skel")
        expect(hopper.layer, 5)
        assert(graphic.material ~= nil)
        Helper.SetBolraAnimCompleteCallBack(hopper, function(name) hear("first:" .. name) end)
        Helper.SetBolraAnimCompleteCallBack(hopper, function(name) hear(name) end)
        raises("there is no skeleton data", Helper.CreateSkeletonGraphicObj, "Nobody", canvas, ""))");
    Frames(30);
    EXPECT_NEAR(RunLua<float>("return graphic.Skeleton:FindBone('arm').rotation"), 45, 1);
    Frames(120);
    EXPECT_EQ(RunLua<std::string>("return Heard()"), "wave wave");

    RunLua(R"(
        Helper.SetBolraSubSkin(hopper, "open")
        Helper.SetBolraSubSkin(hopper, "nothing")
        graphic.AnimationState:SetAnimation(0, "blink", false)
        Helper.SetBolraSkin(hopper, "blue"))");
    Frames();
    RunLua(R"(
        local hand = graphic.Skeleton:FindSlot("hand")
        expect(hand.attachmentName, "open")
        expect(graphic.Skeleton.skin.name, "blue")
        Helper.SetBolraSubSkinColor(hopper, "open", Orvid.Color(1, 0, 0, 0.5))
        Helper.SetBolraSubSkinColor(hopper, "body", Orvid.Color(0, 0, 1, 1))
        expect(hand.color.g, 0) expect(hand.data.color.a, 0.5)
        expect(graphic.Skeleton:FindSlot("body").color.b, 1) expect(graphic.Skeleton:FindSlot("body").color.r, 0)
        Helper.SetBolraSkin(nil, "blue") Helper.SetBolraSubSkin(Orvid.SceneObject("Bare"), "open"))");
}

TEST_F(SkeletonHelper, CompletionReachesAnObjectThatAlreadyHadABehaviourOnceForEachLoop) {
    RunLua(R"(
        local canvas = Orvid.SceneObject.Find("Canvas").transform
        graphic = Helper.CreateSkeletonGraphicObj("Hopper", canvas, "wave")
        hopper = Orvid.SceneObject.Find("Canvas/Hopper_skel")
        hopper:AddComponent(Orvid.UI.Button)
        local view = hopper:AddComponent(Varnu.FindType("Zelkin.LuaBehaviour"))
        view:AddClick(hopper, function() hear("click") end)
        Helper.SetBolraAnimCompleteCallBack(hopper, function(name) hear(name) end)
        Helper.SetBolraAnimCompleteCallBack(hopper, function(name) hear("again:" .. name) end))");
    Frames(130);
    EXPECT_EQ(RunLua<std::string>("return Heard()"), "again:wave again:wave");
}

TEST_F(SkeletonHelper, TheDataLivesAsLongAsItsObject) {
    auto& graphic = *RunLua<Handle<Bolra::SkeletonGraphic>>(
        "return Helper.CreateSkeletonGraphicObj('Hopper', Orvid.SceneObject.Find('Canvas').transform, '')");
    const Ref<Bolra::SkeletonData> data = graphic.skeletonDataAsset;
    ASSERT_EQ(assets.attached.size(), 1u);
    EXPECT_EQ(assets.attached[0].first.Get(), &graphic.Owner());
    EXPECT_EQ(assets.attached[0].second.Get(), data.Get());
    library.reset();
    assets.attached.clear();
    const int whileAlive = data->ShareCount();
    Frames();
    EXPECT_TRUE(graphic.IsValid());
    Object::Destroy(&graphic.Owner());
    Frames(2);
    EXPECT_LT(data->ShareCount(), whileAlive);
    EXPECT_EQ(data->ShareCount(), 1);
}

}  // namespace
}  // namespace Testing
