#include "platform/base/Files.h"
#include "second/shell/AppConst.h"
#include "second/shell/GameObjectPool.h"
#include "second/shell/RefactoringContent.h"
#include "tests/support/SecondTest.h"

namespace Testing {
namespace {

using namespace Zelkin;

using SecondPools = SecondTest;

TEST_F(SecondPools, AnObjectPoolRunsItsActionsAndNeverMakesElements) {
    WakeHost();
    RunLua(R"(
        local gets, releases = {}, {}
        local pool = Varnu.FindType("Zelkin.ObjectPool")(function(e) gets[#gets + 1] = e end,
                                                         function(e) releases[#releases + 1] = e end)
        raises("the pool is empty", pool.Get, pool)
        pool.countAll = 5
        pool:Release("a"); pool:Release("b"); pool:Release("b")
        expect(pool.countInactive, 3); expect(pool.countActive, 2)
        expect(pool:Get(), "b"); expect(pool:Get(), "b"); expect(pool:Get(), "a")
        expect(table.concat(gets), "bba"); expect(table.concat(releases), "abb")
        local plain = Varnu.FindType("Zelkin.ObjectPool")()
        plain:Release(1); expect(plain:Get(), 1)
        plain.countAll = -2147483648
        plain:Release(1)
        expect(plain.countActive, -2147483648))");
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Internal error. Trying to destroy object that is already released to pool."));
}

TEST_F(SecondPools, AGameObjectPoolHandsOutItsFirstCopiesOnly) {
    SceneObject& root = Load(R"({ "name": "PoolRoot" })");
    SceneObject& prefab = Load(R"({ "name": "Coin", "children": [ { "name": "Shine" } ] })");
    const Ref<GameObjectPool> pool = New<GameObjectPool>("coins", prefab, 2, 1, &root.GetTransform());
    ASSERT_EQ(root.Children().size(), 2u);
    EXPECT_FALSE(root.Children()[0]->ActiveSelf());
    EXPECT_TRUE(root.Children()[0]->FindChild("Shine"));

    SceneObject* first = pool->NextAvailableObject();
    ASSERT_TRUE(first && first->ActiveSelf());
    ASSERT_TRUE(pool->NextAvailableObject());
    EXPECT_EQ(pool->NextAvailableObject(), nullptr);
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("No object available & cannot grow pool: coins"));

    first->GetTransform().SetParent(nullptr);
    pool->ReturnObjectToPool("gems", *first);
    EXPECT_THAT(TakeErrors(), ElementsAre("Trying to add object to incorrect pool coins "));
    pool->ReturnObjectToPool("coins", *first);
    EXPECT_EQ(first->Parent(), &root);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(pool->NextAvailableObject(), first);

    // A copy destroyed in the pool is given out no more.
    pool->AddObjectToPool(*first);
    pool->AddObjectToPool(Load(R"({ "name": "Doomed" })"));
    Object::DestroyImmediate(pool->availableObjStack.back().Get());
    EXPECT_THAT(ErrorOf([&] { pool->NextAvailableObject(); }), Not(IsEmpty()));
    EXPECT_EQ(pool->NextAvailableObject(), first);
}

TEST_F(SecondPools, AGameObjectPoolRefusesACountNoScreenNeeds) {
    WakeHost();
    Load(R"({ "name": "PoolRoot" })");
    Load(R"({ "name": "Coin" })");
    RunLua(R"(
        local Pool, Find = Varnu.FindType("Zelkin.GameObjectPool"), Orvid.SceneObject.Find
        local root, coin = Find("PoolRoot"), Find("Coin")
        raises("count 2147483647 is not between 0 and 10000", Pool, "coins", coin, 2147483647, 1, root.transform)
        expect(root.transform.childCount, 0)
        expect(Pool("coins", coin, -3, 1, root.transform).availableCount, 0)
        expect(Pool("coins", coin, 10000, 1, root.transform).availableCount, 10000))");
}

TEST_F(SecondPools, BothScramblersRoundTripAFile) {
    AppConst::ContentFactor = "Lumo-Factor";
    const std::string source = folder.Write("plain.bin", std::string("AB\0\xff tail", 8));
    RefactoringContent::RefactoringA(source, folder / "out/scrambled.bin");
    const std::string scrambled = ReadFile(folder / "out/scrambled.bin");
    // The key is "8Lumo-Factor": 'A' ^ '8', 'B' ^ 'L', 0 ^ 'u', 0xff ^ 'm'.
    EXPECT_EQ(scrambled.substr(0, 4), std::string("\x79\x0e\x75\x92", 4));
    RefactoringContent::RefactoringA(folder / "out/scrambled.bin", folder / "out/scrambled.bin");
    EXPECT_EQ(ReadFile(folder / "out/scrambled.bin"), ReadFile(source));

    const Bytes bytes = NewBytes(ReadFile(source));
    EXPECT_EQ(RefactoringContent::RefactoringB(bytes), bytes);
    EXPECT_EQ(ViewOf(*bytes), scrambled);

    AssetsEncrypt::encode(source, folder / "copy.bin");
    EXPECT_EQ(ReadFile(folder / "copy.bin"), ReadFile(source));
    EXPECT_THAT(ErrorOf([&] { AssetsEncrypt::encode(source, folder / "copy.bin"); }), Not(IsEmpty()));
    EXPECT_EQ(AssetsEncrypt::decode(bytes), bytes);

    AppConst::ContentFactor.clear();
    EXPECT_THAT(ErrorOf([&] { RefactoringContent::RefactoringB(bytes); }), HasSubstr("no factor"));
}

}  // namespace
}  // namespace Testing
