#include <thread>

#include "core/NumberSet.h"
#include "core/QvBaseRef.h"
#include "core/QvSerializeDictionary.h"
#include "core/QvStreamReader.h"
#include "core/QvStreamWriter.h"
#include "core/Singleton.h"
#include "core/hash/QvCrypt.h"
#include "core/hash/QvHashNameTable.h"
#include "platform/types/Class.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using namespace Morvane;

TEST(CoreKeyedList, KeepsOrderAndPositionsThroughRemovals) {
    QvKVList<std::string, int> list({"a", "b", "a", "c", "d"}, {1, 2, 9, 0, 4});
    EXPECT_THAT(list.GetValueList(), ElementsAre(1, 2, 0, 4));
    EXPECT_TRUE(list.Remove("a"));
    EXPECT_EQ(list.TakeValueAt(1), 0) << "a zero is no null";
    EXPECT_THAT(list.GetKeyList(), ElementsAre("b", "d"));
    EXPECT_EQ(list.FindIndex("d"), 1);
    EXPECT_EQ(list.AddRefCount(), 4);

    for (const int outside : {-1, 2}) {
        list.RemoveAt(outside);
        EXPECT_FALSE(list.SetValueAt(outside, 5));
        EXPECT_EQ(list.GetKeyAt(outside), "");
    }
    int value = 7;
    EXPECT_FALSE(list.TryGetValue("a", value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ((QvKVList<int, int>({1, 2, 3}, {1, 2}).Count()), 0);
}

TEST(CoreKeyedList, ANullValueIsTakenByKeyButNotByPosition) {
    QvKVList<std::string, Ref<Entity>> list;
    EXPECT_EQ(list.AddKeys({"a", "a", "b"}), 2);
    list.TakeValueAt(0);
    EXPECT_EQ(list.Count(), 2);
    list.TakeValueByKey("a");
    EXPECT_THAT(list.GetKeyList(), ElementsAre("b"));
}

TEST(CoreKeyedList, IdsAreNotReusedAndPassOverTakenOnes) {
    QvKVList<std::string> list;
    EXPECT_EQ(list.Add("one"), 1);
    list.Remove(1);
    list.Add(3, "by hand");
    EXPECT_EQ(list.Add("next"), 4);
    EXPECT_EQ(list.Add("last"), 5);
    EXPECT_THAT(list.GetValueList(), ElementsAre("by hand", "next", "last"));
    list.Clear();
    EXPECT_EQ(list.Add("again"), 1);
}

struct Counted : QvCCRef {
    using QvCCRef::QvCCRef;
    Counted() = default;

    void CCOnDestroy(int ret, const std::string& reason) override { ends.push_back(std::to_string(ret) + reason); }

    std::vector<std::string> ends;
};

TEST(CoreNumberSet, HoldsNumbersOnBothSidesOfItsInlineWords) {
    NumberSet<1> set;
    for (const int number : {0, 63, 64, 200, 63}) set.Insert(number);
    set.Erase(64);
    set.Erase(5000);
    std::vector<int> held;
    set.ForEach([&](int number) { held.push_back(number); });
    EXPECT_THAT(held, ElementsAre(0, 63, 200));
    EXPECT_FALSE(set.Contains(64));
    EXPECT_FALSE(set.Contains(100000));
}

struct CountedOnOneThread : Counted {
    CountedOnOneThread() : Counted(OnOneThread{}) {}
};

template <class Kind>
class CoreCounting : public testing::Test {};
using CountingKinds = testing::Types<Counted, CountedOnOneThread>;
TYPED_TEST_SUITE(CoreCounting, CountingKinds);

TYPED_TEST(CoreCounting, TheHookRunsAtEveryArrivalAtZero) {
    const Ref<TypeParam> counted = New<TypeParam>();
    EXPECT_EQ(counted->CCRelease(1, "a"), 0);
    EXPECT_EQ(counted->CCRelease(2, "b"), -1);
    EXPECT_EQ(counted->CCAddRef(), 0);
    EXPECT_EQ(counted->CCAddRef(), 1);
    counted->CCRelease(3, "c");
    EXPECT_EQ(counted->GetReferenceCount(), 0);
    EXPECT_THAT(counted->ends, ElementsAre("1a", "3c"));
}

struct Service : Singleton<Service> {
    Ref<Counted> counted = New<Counted>();
};

TEST(CoreCountingThreaded, ThreadsShareOneInstanceAndOneCount) {
    std::array<Ref<Service>, 4> seen;
    {
        std::vector<std::jthread> threads;
        for (Ref<Service>& service : seen) {
            threads.emplace_back([&service] {
                service = Service::instance();
                for (int i = 0; i < 1000; ++i) service->counted->CCAddRef();
            });
        }
    }
    Service::Depose();
    EXPECT_EQ(seen[0]->counted->GetReferenceCount(), 4001);
    EXPECT_FALSE(Service::instance() == seen[0]);
    Service::Depose();
}

using Places = QvSerializeDictionary<std::string, Vector2>;
ORVID_CLASS(Places, "Testing.Places");

using CoreDictionary = EngineTest;

TEST_F(CoreDictionary, IsStoredAsTwoListsOfTheStatedLength) {
    Places places;
    const auto load = [&](std::string_view json) { FillFromJson(places, {json, "places"}, UnknownKeys::Refuse); };
    load(R"({"_keyList": ["a", "b"], "_valList": [[1, 2], [3, 4]], "_count": 2})");
    places["c"] = {5, 6};
    places.OnBeforeSerialize();
    places.OnAfterDeserialize();
    EXPECT_EQ(places.size(), 3u);
    EXPECT_EQ(places.at("b"), Vector2(3, 4));

    EXPECT_THAT(ErrorOf([&] { load(R"({"_keyList": ["a", "b"], "_valList": [[1, 2]], "_count": 2})"); }),
                HasSubstr("Vector2 failed to serialize."));
    EXPECT_THAT(places, IsEmpty());
}

TEST(CoreHash, MatchesKnownValuesAndFoldsCaseAndSlashes) {
    EXPECT_EQ(QvCrypt::CryptKeyList()[0], 0x55C636E2u);
    EXPECT_EQ(QvCrypt::MakeHashString("abc", 0), 3627665130u);
    EXPECT_EQ(QvCrypt::MakeHashString("ABC", 256), 3136683172u);
    EXPECT_EQ(QvCrypt::MakeHashString("aBc", 512), 1808916736u);
    EXPECT_EQ(QvCrypt::MakeHashString("UI\\Main", 0), QvCrypt::MakeHashString("ui/main", 0));
    EXPECT_NE(QvCrypt::MakeHashString("É", 0), QvCrypt::MakeHashString("é", 0));
    EXPECT_THROW(QvCrypt::MakeHashString("a", 1200), Error);
    EXPECT_THROW(QvCrypt::MakeHashString("a", UINT32_MAX), Error);
}

TEST(CoreHash, TheCipherWorksOnWholeWords) {
    const std::vector<uint8_t> plain = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<uint8_t> bytes = plain;
    QvCrypt::Encrypt(1234, bytes, QvCrypt::WholeArray);
    EXPECT_THAT(bytes, ElementsAre(62, 249, 133, 146, 199, 119, 7, 26, 9));
    QvCrypt::Decrypt(1234, bytes, 8);
    EXPECT_EQ(bytes, plain);

    QvCrypt::Encrypt("key", bytes, 7);
    EXPECT_EQ(ViewOf(bytes).substr(4), ViewOf(plain).substr(4));
    QvCrypt::Decrypt("KEY", bytes, 4);
    EXPECT_THROW(QvCrypt::Encrypt(1, bytes, 12), Error);
    EXPECT_EQ(bytes, plain);
}

Ref<QvHashNameKey> KeyOf(std::string_view name) {
    const Ref<QvHashNameKey> key = New<QvHashNameKey>();
    key->SetHashName(name);
    return key;
}

TEST(CoreHash, ARebuildPacksTheGroupsAndLosesNoName) {
    constexpr int Names = 50;
    QvHashNameTable<QvHashNameKey> table;
    for (int i = 1; i <= Names; ++i) table.AddHashValue(KeyOf(std::to_string(i)), i < Names);
    EXPECT_EQ(table.GroupCount(), Names - 1);
    EXPECT_FALSE(table.ContainsKey("50"));

    table.RebuildHashNameTable();
    EXPECT_LT(table.GroupCount(), 10);
    for (int i = 1; i <= Names; ++i) EXPECT_EQ(table.FindHashName(std::to_string(i))->GetId(), i);
    EXPECT_EQ(table.TakeValueByKey("2")->GetId(), 2);
    EXPECT_EQ(table.TakeValueAt(1)->GetId(), 3);
    EXPECT_FALSE(table.ContainsKey("2") || table.ContainsKey("3"));
    EXPECT_EQ(table.Count(), Names - 2);
}

TEST(CoreHash, ARecordHoldsTheHashesButNotTheId) {
    QvStreamWriter writer;
    KeyOf("abc")->WriteHashName(writer);
    QvStreamReader reader(writer.StreamToBytes());
    QvHashNameKey key;
    key.SetId(7);
    key.ReadHashName(reader);
    EXPECT_TRUE(key.IsSameHashName(3627665130u, 3136683172u, 1808916736u));
    EXPECT_EQ(key.GetId(), 7);
    EXPECT_EQ(reader.GetLength(), 12);
    EXPECT_EQ(QvHashNameKey::SortHashName(key, QvHashNameKey()), -1);
}

}  // namespace
}  // namespace Testing
