/*
 * Runs the tween helpers from Lua with a fixed frame step and checks end values, callbacks and the
 * release of the Lua functions handed over. A step of a quarter second makes a one-second tween
 * last four frames, and the frame counts in the tests rest on that. The scripts share globals set
 * up by the fixture: K for the helpers, calls for the number of calls by name, and held for seeing
 * whether a function is still referenced. The Bezier test calls C++ directly.
 */
#include "second/shell/KelmoUtil.h"
#include "tests/support/EngineTest.h"

namespace Testing {
namespace {

using Orvid::Vector3;
using Zelkin::KelmoUtil;

class KelmoTweens : public EngineTest {
protected:
    // Set in the constructor so that it is in place before SetUp starts the engine. A quarter is
    // exact in binary, so four steps add up to exactly one second.
    KelmoTweens() { settings.step = 0.25; }

    void SetUp() override {
        EngineTest::SetUp();
        // held has weak values, so an entry vanishes once nothing else refers to its function. The
        // second collectgarbage takes what the first could not free until finalizers had run.
        RunLua(R"(
            K = Varnu.FindType("Zelkin.KelmoUtil")
            calls = {}
            function counter(name) return function() calls[name] = (calls[name] or 0) + 1 end end
            -- A function that only the registry holds: `gone(name)` tells whether it has been let go of. Compiled
            -- code may hold a function too, so it is thrown away first.
            held = setmetatable({}, {__mode = "v"})
            function tracked(name) local f = counter(name) held[name] = f return f end
            function gone(name) jit.flush() collectgarbage() collectgarbage() return held[name] == nil end
            ui = Orvid.SceneObject("Panel")
            image = ui:AddComponent(Orvid.UI.Image)
            rect = ui:GetComponent(Orvid.UI.Rect)
            label = Orvid.SceneObject("Label"):AddComponent(Vexo.Text)
            material = Orvid.Material(Orvid.Shader.Find("Sprites/Default"))
        )");
    }
};

TEST_F(KelmoTweens, EachKindReachesItsEndAndCallsItsCompletionOnce) {
    // The first text starts a tween; the second becomes the first two arguments of expect, which
    // are the value to read and the value it should have.
    const std::pair<const char*, const char*> cases[] = {
        {"K.DoLocalMoveTo(ui, Orvid.Vector3(4, 0, 0), 1, 0, 1, done, step)", "ui.transform.localPosition.x, 4"},
        {"K.DoMoveTo(ui, Orvid.Vector3(0, 6, 0), 1, 0, done, step)", "ui.transform.position.y, 6"},
        {"K.DoLocalPathTo(ui, {Orvid.Vector3(2, 2, 0), Orvid.Vector3(4, 0, 0)}, 1, 0, 0, 4, done, step)",
         "ui.transform.localPosition.x, 4"},
        {"K.DoPathTo(ui, {Orvid.Vector3(0, 3, 0)}, 1, 0, done, step)", "ui.transform.position.y, 3"},
        {"K.DoBezier(ui, Orvid.Vector3(), Orvid.Vector3(1, 1, 0), Orvid.Vector3(2, 0, 0), 4, 1, 0, done, step)",
         "ui.transform.position.x, 2"},
        {"K.DoLocalRotate(ui, Orvid.Vector3(0, 0, 90), 1, 0, 0, done, step)", "ui.transform.localEulerAngles.z, 90"},
        {"K.DoScale(ui, Orvid.Vector3(2, 2, 2), 1, 0, 0, done, step)", "ui.transform.localScale.y, 2"},
        {"K.DoColor(image, Orvid.Color(1, 0, 0, 1), 1, 0, 0, done, step)", "image.color.g, 0"},
        {"K.DoColor(material, Orvid.Color(0, 0, 1, 1), 1, 0, 0, done, step)", "material:GetColor('_Color').r, 0"},
        {"K.DoFade(image, 0.25, 1, 0, 0, done, step)", "image.color.a, 0.25"},
        {"K.DoColorText(label, Orvid.Color(0, 1, 0, 1), 1, 0, 0, done, step)", "label.color.r, 0"},
        {"K.DoFadeText(label, 0.5, 1, 0, 0, done, step)", "label.color.a, 0.5"},
        {"K.DOFillAmount(image, 0.5, 1, 0, 0, done, step)", "image.fillAmount, 0.5"},
        {"K.DOAnchorPos3D(rect, Orvid.Vector3(5, 6, 7), 1, 0, 0, done, step)", "rect.anchoredPosition.y, 6"},
        {"K.DOSizeDelta(rect, Orvid.Vector2(30, 40), 1, 0, 0, done, step)", "rect.sizeDelta.x, 30"},
        {"K.DOCanvasGroupFade(ui:AddComponent(Orvid.UI.CanvasGroup), 0, 1, 0, 0, done, step)",
         "ui:GetComponent(Orvid.UI.CanvasGroup).alpha, 0"},
    };
    for (const auto& [start, check] : cases) {
        // Doubled braces come out of fmt as a single pair, and the lone pair takes the start call.
        // The globals done and step are cleared afterwards, since they would otherwise keep the
        // functions alive and gone could not succeed. The cases share one panel: its position and
        // scale are put back here, while colours and rotation carry over.
        RunLua(fmt::format(R"(
            ui.transform.localPosition, ui.transform.localScale = Orvid.Vector3(), Orvid.Vector3(1, 1, 1)
            calls = {{}}
            done, step = tracked("done"), tracked("step")
            {}
            done, step = nil, nil)",
                           start));
        // Three steps reach 0.75 of the one second, so step has been called three times and done
        // not yet.
        Frames(3);
        RunLua("assert(not calls.done and calls.step == 3, 'still running')");
        // The first of these frames finishes the tween with the fourth step call. The other two
        // would expose a completion or a step that is called again.
        Frames(3);
        RunLua(fmt::format("expect({}, 1e-4) expect(calls.done, 1) expect(calls.step, 4)", check));
        // A finished tween must have dropped both functions without being killed. The start text
        // in the message tells which case failed.
        EXPECT_TRUE(RunLua<bool>("return gone('done') and gone('step')")) << start;
    }
}

TEST_F(KelmoTweens, TheDelayAndEaseCodeShapeTheCourse) {
    // The first tween waits half a second, the second starts at once with its ease given as a
    // number.
    RunLua(R"(
        linear = K.DoLocalMoveTo(ui, Orvid.Vector3(4, 0, 0), 1, 0.5, 1, nil, nil)
        other = Orvid.SceneObject("Other")
        K.DoLocalMoveTo(other, Orvid.Vector3(4, 0, 0), 1, 0, Tween.Ease.InQuad:ToInt(), nil, nil))");
    // After one second the delayed tween has run for half of its time. Ease code 1 is linear, so
    // it stands at 2 of 4, while the other has arrived.
    Frames(4);
    RunLua("expect(ui.transform.localPosition.x, 2) expect(other.transform.localPosition.x, 4)");
    // Ease code 0 selects the default. Going from 4 to 0, three quarters of the way leaves 1.
    RunLua("K.DoLocalMoveTo(other, Orvid.Vector3(), 1, 0, 0, nil, nil)");
    Frames(2);
    // The default ease starts fast: half the time goes three quarters of the way.
    RunLua("expect(other.transform.localPosition.x, 1)");
    EXPECT_THAT(ErrorOf([&] { RunLua("K.DoLocalMoveTo(ui, Orvid.Vector3(), 1, 0, 99, nil, nil)"); }),
                HasSubstr("Ease"));
}

TEST_F(KelmoTweens, KillingCallsNothingOrCompletesOnRequestAndReleasesTheFunctions) {
    // Two tweens run on the same image, so that one kill by target has to reach both.
    RunLua(R"(
        quiet = K.DoLocalMoveTo(ui, Orvid.Vector3(4, 0, 0), 1, 0, 1, tracked("quietDone"), tracked("quietStep"))
        K.DoFade(image, 0, 1, 0, 1, tracked("fadeDone"), nil)
        K.DoColor(image, Orvid.Color(0, 0, 1, 1), 1, 0, 1, tracked("colorDone"), tracked("colorStep")))");
    Frames();
    // TweenerKill stops the move without completing it, so quietStep stays at 1. DoKill with true
    // jumps both image tweens to their ends and calls their completions. A tween started on the
    // object is also found through its transform, and is killed before its first step. Starting a
    // second slide on a slider replaces the first without completing it, and puts the value at its
    // own start, 0.2, before a frame has passed.
    RunLua(R"(
        K.TweenerKill(quiet)
        K.DoKill(image, true)
        expect(image.color.r, 0) expect(image.color.b, 1)
        expect(calls.quietDone, nil) expect(calls.quietStep, 1) expect(calls.fadeDone, 1) expect(calls.colorDone, 1)
        local slider = Orvid.SceneObject("Slider"):AddComponent(Orvid.UI.Slider)
        K.DoLocalMoveTo(ui, Orvid.Vector3(4, 0, 0), 1, 0, 1, nil, tracked("killedStep"))
        K.DoKill(ui.transform, false)
        K.DOSliderValue(slider, 0, 1, 1, 0, 1, tracked("firstSlide"), nil)
        slider.value = 0.9
        K.DOSliderValue(slider, 0.2, 0.6, 1, 0, 1, counter("secondSlide"), nil)
        expect(slider.value, 0.2, 1e-6)
        sliderOf = slider)");
    Frames(5);
    // secondSlide is missing from the list of names because it was made with counter, which does
    // not enter it in held.
    RunLua(R"(
        expect(sliderOf.value, 0.6, 1e-6) expect(calls.firstSlide, nil) expect(calls.secondSlide, 1)
        expect(calls.killedStep, nil) expect(calls.quietStep, 1)
        for _, name in ipairs({"quietDone", "quietStep", "fadeDone", "colorDone", "colorStep", "killedStep",
                               "firstSlide"}) do
            assert(gone(name), name .. " is still held")
        end)");
}

TEST_F(KelmoTweens, ATweenWhoseObjectIsDestroyedEndsQuietlyAndLetsGoOfItsFunctions) {
    // The fade belongs to a component of the same object and is still in its delay when Destroy is
    // called, so a tween that has not begun is covered too.
    RunLua(R"(
        K.DoScale(ui, Orvid.Vector3(3, 3, 3), 1, 0, 0, tracked("done"), tracked("step"))
        K.DoFade(image, 0, 1, 0.5, 0, tracked("fadeDone"), nil))");
    Frames();
    // Gone at the end of the next frame, after that frame's step.
    RunLua("Orvid.Object.Destroy(ui) ui, image, rect = nil, nil, nil");
    Frames(6);
    // One step came before Destroy and one in the frame at whose end the object went, which makes
    // two. Neither completion may be called, and the functions must be let go of all the same.
    RunLua(R"(
        expect(calls.done, nil) expect(calls.fadeDone, nil) expect(calls.step, 2)
        assert(gone("done") and gone("step") and gone("fadeDone")))");
}

TEST_F(KelmoTweens, ABezierPathLeavesOutItsStart) {
    const Vector3 start(0, 0, 0), middle(2, 4, 0), end(4, 0, 0);
    // With one segment the path is just the end point.
    EXPECT_THAT(KelmoUtil::BezierPath(start, middle, end, 1), ElementsAre(end));
    // At a quarter of the way the middle point weighs 2 * 0.25 * 0.75 = 0.375 and the end 0.0625,
    // which gives x = 0.75 + 0.25 = 1 and y = 1.5.
    EXPECT_THAT(KelmoUtil::BezierPath(start, middle, end, 4),
                ElementsAre(Vector3(1, 1.5f, 0), Vector3(2, 2, 0), Vector3(3, 1.5f, 0), end));
}

TEST_F(KelmoTweens, TextIsTypedIntoTheHelpersTextAndShakesComeBack) {
    // text is a global because the later scripts read it. The last line passes a Rect, on whose
    // object there is no text, to show that this raises.
    RunLua(R"(
        local label = Orvid.SceneObject("Label")
        text = label:AddComponent(Vexo.Text)
        K.DoText(text, "<b>abcd</b>", 1, 0, counter("typed"), nil)
        K.DoShakePosition(ui.transform, Orvid.Vector3(3, 3, 0), 1, 10, counter("shaken"), nil)
        raises("no text component", K.DoFadeText, rect, 0, 1, 0, 0, nil, nil))");
    Frames(2);
    // Half the time shows two of the four letters. The tags do not count as letters, and the
    // closing one is kept so that the markup stays whole.
    RunLua("expect(text.text, '<b>ab</b>') assert(ui.transform.localPosition.x ~= 0)");
    Frames(2);
    RunLua(R"(expect(text.text, '<b>abcd</b>') expect(calls.typed, 1) expect(calls.shaken, 1)
              expect(ui.transform.localPosition.x, 0))");
}

}  // namespace
}  // namespace Testing
