/*
 * Checks four small widgets by loading objects from JSON, running frames or calling a widget
 * directly, and comparing what follows. The image row is watched through a Lua function that
 * prints each sprite request, and TakePrinted gathers those lines. The scale element and the frame
 * counter are read back through the transform, the label's text and the global target frame rate.
 */
#include <gtest/gtest.h>

#include "platform/scene/Application.h"
#include "platform/ui/Image.h"
#include "second/widgets/FPSCounter.h"
#include "second/widgets/ImageWords.h"
#include "second/widgets/PinchZoom.h"
#include "tests/support/SecondTest.h"

namespace Testing {
namespace {

using namespace Orvid;

class SmallWidgetsTest : public SecondTest {};

// The format's placeholder takes a name for each character, as often as it occurs: "." becomes
// point, "K" becomes k1, and "(" with "{0}_{0}" gives kh_left_kh_left. Going from four characters
// to three keeps four images in tImg and switches the last one off.
TEST_F(SmallWidgetsTest, ImageWordsAskTheScriptsForASpriteForEachCharacter) {
    WakeHost(std::string(DefaultMain) + R"(
        function LuaSetImageOrvid(image, name, native) print(image.name .. "=" .. name .. ":" .. tostring(native)) end)");
    SceneObject& row =
        Load(R"({ "name": "Row", "components": [ { "type": "Orvid.UI.Rect" }, { "type": "ImageWords" } ] })");
    auto& words = *row.GetComponent<ImageWords>();
    words.SetData("1.5K", "num_{0}");
    EXPECT_EQ(TakePrinted(), (std::vector<std::string>{"img0=num_1:true", "img1=num_point:true", "img2=num_5:true",
                                                       "img3=num_k1:true"}));

    words.SetData("(-)", "{0}_{0}");
    EXPECT_EQ(TakePrinted(), (std::vector<std::string>{"img0=kh_left_kh_left:true", "img1=minus_minus:true",
                                                       "img2=kh_right_kh_right:true"}));
    ASSERT_EQ(words.tImg.size(), 4u);
    EXPECT_FALSE(words.tImg[3]->ActiveSelf());
    EXPECT_FALSE(words.tImg[0]->GetComponent<UI::Image>()->raycastTarget);
}

// The request runs script in the middle of SetData's loop, so the loop has to notice that its row
// changed. With "ac", the nested call for "a" sets "b", and "c" is not asked for afterwards. With
// "xyz", the row is gone after "x", so "y" and "z" are dropped.
TEST_F(SmallWidgetsTest, ASpriteRequestMaySetOtherDataOrDestroyTheRow) {
    WakeHost(std::string(DefaultMain) + R"(
        function LuaSetImageOrvid(image, name)
            print(name)
            if name == "a" then words:SetData("b", "{0}") end
            if name == "x" then Orvid.Object.DestroyImmediate(words.sceneObject) end
        end)");
    SceneObject& row =
        Load(R"({ "name": "Row", "components": [ { "type": "Orvid.UI.Rect" }, { "type": "ImageWords" } ] })");
    const Handle<ImageWords> words(row.GetComponent<ImageWords>());
    Lua().Globals().Set("words", words.Get());
    words->SetData("ac", "{0}");
    EXPECT_EQ(TakePrinted(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(words->content, "b");
    EXPECT_EQ(words->tImg.size(), 1u);
    words->SetData("xyz", "{0}");
    Frames();
    EXPECT_FALSE(words);
    EXPECT_EQ(TakePrinted(), (std::vector<std::string>{"x"}));
}

// The element starts out holding factor 0, so the first SetScale(0) leaves the loaded scale of 2
// alone. Only after a change to 1 does 0 write its own scale, 1.25.
TEST_F(SmallWidgetsTest, AScaleElementRunsFromMinToMaxAndSkipsTheFactorItHolds) {
    SceneObject& marker =
        Load(R"({ "name": "Marker", "components": [ { "type": "Orvid.UI.Rect", "localScale": [2, 2, 2] } ] })");
    auto& element = Zelkin::CustomScaleElement::Get(&marker);
    EXPECT_EQ(&Zelkin::CustomScaleElement::Get(&marker), &element);
    element.SetScale(0);
    EXPECT_EQ(marker.GetTransform().LocalScale(), Vector3(2, 2, 2));
    element.SetScale(1);
    EXPECT_EQ(marker.GetTransform().LocalScale(), Vector3(0.75f, 0.75f, 1));
    element.SetScale(0);
    EXPECT_EQ(marker.GetTransform().LocalScale(), Vector3(1.25f, 1.25f, 1));
    EXPECT_THROW(Zelkin::CustomScaleElement::Get(nullptr), Error);
}

TEST_F(SmallWidgetsTest, TheFrameCounterShowsTwiceTheFramesOfHalfASecondAndTheMemoryInMegabytes) {
    SceneObject& label = Load(R"({ "name": "Fps", "components": [ { "type": "Orvid.UI.Rect" }, { "type": "Vexo.Text" },
        { "type": "FPSCounter" } ] })");
    Frames(static_cast<int>(0.5f / Step) + 2);
    EXPECT_EQ(Application::targetFrameRate, 60);
    const std::string shown = label.GetComponent<Vexo::Text>()->GetText();
    EXPECT_TRUE(shown.ends_with(" M\n" + std::to_string(label.GetComponent<FPSCounter>()->m_CurrentFps) + " FPS"))
        << shown;
    // The rate is a doubled count, so one frame more or less in the half second shifts it by 2.
    EXPECT_NEAR(label.GetComponent<FPSCounter>()->m_CurrentFps, 60, 4);
    // A megabyte is 1024 × 1024 bytes, and a large block counts in full. The address sanitizer keeps its own books.
    EXPECT_FLOAT_EQ(FPSCounter::b2m * 1024 * 1024, 1);
#ifndef __SANITIZE_ADDRESS__
    // stof reads the number at the start of the text and stops at " M".
    const auto megabytes = [&] { return std::stof(label.GetComponent<Vexo::Text>()->GetText()); };
    const float before = megabytes();
    const auto block = std::make_unique<char[]>(size_t{256} << 20);
    block[0] = 1;
    Frames(static_cast<int>(0.5f / Step) + 1);
    EXPECT_NEAR(megabytes() - before, 256, 16) << block[0];
#endif

    auto& counter = *label.GetComponent<FPSCounter>();
    // The order matters: the index -1 comes after 45 was set and expects to find 45 there still.
    for (const auto& [index, rate] : {std::pair{3, -1}, {4, -1}, {1, 45}, {-1, 45}}) {
        counter.OnValueChanged(index);
        EXPECT_EQ(Application::targetFrameRate, rate) << index;
    }
}

}  // namespace
}  // namespace Testing
