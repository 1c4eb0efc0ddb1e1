/*
 * Wires UI controls to Lua functions and keeps those functions until they can be disposed. Click,
 * toggle, slider, input, page and skeleton functions are stored through Register under the
 * instance id of their control, and a replaced one is disposed unless it is running just then.
 * Invoke keeps the list of running functions that this test reads. Functions that cannot be
 * disposed yet, or that belong to no single entry, wait in listLuaFunc. ClearClick, which also
 * runs on destruction, empties both stores and the scroll function.
 */
#include "second/shell/LuaBehaviour.h"

#include "platform/animation/Animator.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonGraphic.h"
#include "platform/base/Error.h"
#include "platform/base/ScopeExit.h"
#include "platform/device/Input.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Layers.h"
#include "platform/types/Class.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/Button.h"
#include "second/shell/AnimatorEvent.h"
#include "second/shell/Main.h"

namespace Zelkin {

using namespace Orvid;

namespace {

// The host's button sound, when the scripts define one.
Varnu::LuaFunction ButtonClickFunc() {
    Main* host = Main::Instance();
    return host ? host->GetButtonClickFunc() : Varnu::LuaFunction();
}

// The sprite of the button's image, else its target graphic, by name. The button's image is its target graphic,
// when that is an image.
std::string SpriteNameOf(const UI::Button& button) {
    // A button without a target graphic gives an empty name: casting null gives null, and the
    // pointer is tested again before its name is read.
    const UI::Graphic* graphic = button.targetGraphic.Get();
    if (const auto* image = dynamic_cast<const UI::Image*>(graphic); image && image->GetSprite()) {
        return image->GetSprite()->Name();
    }
    return graphic ? graphic->Name() : "";
}

template <class T>
T& Needed(const SceneObject& go, const char* what) {
    T* found = go.GetComponent<T>();
    if (!found) throw Error(fmt::format("{} has no {}", go.Name(), what));
    return *found;
}

// The widget's type is looked up by its registered name, so this code knows only the interface
// Face and not the class behind it. The cast proves that the component implements Face before a
// caller relies on it.
template <class Face>
Component* FindOrAddWidget(SceneObject& go, const char* typeName) {
    const ClassInfo* type = ClassInfo::Find(typeName);
    if (!type) throw Error(fmt::format("{} is not available", typeName));
    Component* widget = go.GetComponent(*type);
    if (!widget) widget = &go.AddComponent(*type);
    if (!dynamic_cast<Face*>(widget)) throw Error(fmt::format("{} cannot be wired to Lua", typeName));
    return widget;
}

}  // namespace

ORVID_CLASS(LuaBehaviour, "Zelkin.LuaBehaviour");

void LuaBehaviour::Describe(Class<LuaBehaviour>& type) {
    type.Base<Behaviour>()
        .Method("AddClick", &LuaBehaviour::AddClick)
        .Method("AddToggleClick", &LuaBehaviour::AddToggleClick)
        .Method("AddSliderOnValueChanged", &LuaBehaviour::AddSliderOnValueChanged)
        .Method("AddInputFieldOnValueChanged", &LuaBehaviour::AddInputFieldOnValueChanged)
        .Method("AddInputFieldOnEndEdit", &LuaBehaviour::AddInputFieldOnEndEdit)
        .Method("RemoveClick", &LuaBehaviour::RemoveClick)
        .Method("AddHandleUIInputEvent", &LuaBehaviour::AddHandleUIInputEvent)
        .Method("AddHandleUITopTouchEvent", &LuaBehaviour::AddHandleUITopTouchEvent)
        .Method("SetIgnoreUITopTouch", &LuaBehaviour::SetIgnoreUITopTouch)
        .Method("SetCameraTagAndTarget", &LuaBehaviour::SetCameraTagAndTarget)
        .Method("AddScrollValueChangedEvent", &LuaBehaviour::AddScrollValueChangedEvent)
        .Method("SetScrollVauleChangedFunc", &LuaBehaviour::SetScrollVauleChangedFunc)
        .Method("OnScrollViewValueChanged", &LuaBehaviour::OnScrollViewValueChanged)
        .Method("SetPageViewEndFunc", &LuaBehaviour::SetPageViewEndFunc)
        .Method("SetBolraCompleteFunc", &LuaBehaviour::SetBolraCompleteFunc)
        .Method("AddAnimatorPlayExitCallback", &LuaBehaviour::AddAnimatorPlayExitCallback)
        .Method("SetLayerMask", &LuaBehaviour::SetLayerMask)
        .Method("ClearClick", &LuaBehaviour::ClearClick);
}

void LuaBehaviour::AddClick(SceneObject* go, Function luaFunc) {
    if (!go || !luaFunc) return;
    auto& button = Needed<UI::Button>(*go, "button");
    Register(*go, luaFunc);
    // Without this, the listeners of earlier calls would pile up on the button.
    button.onClick.Clear();
    const Handle<SceneObject> object = *go;
    const Handle<UI::Button> clicked = button;
    button.onClick.Add(*this, [this, object, clicked, luaFunc] {
        if (!luaFunc) return;
        Invoke(luaFunc, object.Get());
        const Function sound = ButtonClickFunc();
        // The handle is tested after the Lua call, because that call may have destroyed the
        // button.
        if (sound && clicked) sound.Call(SpriteNameOf(*clicked), clicked->Name());
    });
}

void LuaBehaviour::AddToggleClick(SceneObject* go, Function luaFunc) {
    if (!go || !luaFunc) return;
    auto& toggle = Needed<UI::Toggle>(*go, "toggle");
    Register(*go, luaFunc);
    toggle.onValueChanged.Clear();
    const Handle<SceneObject> object = *go;
    toggle.onValueChanged.Add(*this, [this, object, luaFunc](bool isOn) {
        // With two or more fingers down the change is dropped, not postponed: the toggle has
        // switched, but Lua does not hear of it. No touch at all, as with a mouse, passes.
        if (luaFunc && Input::TouchCount() <= 1) Invoke(luaFunc, object.Get(), isOn);
    });
}

void LuaBehaviour::AddSliderOnValueChanged(UI::Slider* slider, Function luaFunc) {
    if (!slider || !luaFunc) return;
    Register(*slider, luaFunc);
    // Earlier listeners are not cleared here. They fall silent once Register has disposed the
    // function they captured.
    slider->onValueChanged.Add(*this, [this, luaFunc](float value) {
        if (luaFunc) Invoke(luaFunc, value);
    });
}

void LuaBehaviour::AddInputFieldOnValueChanged(InputField* input, Function luaFunc) {
    if (!input || !luaFunc) return;
    Register(*input, luaFunc);
    input->MoveTextEnd(true);
    input->m_OnValueChanged.Add(*this, [this, luaFunc](const std::u16string& text) {
        if (luaFunc) Invoke(luaFunc, text);
    });
}

void LuaBehaviour::AddInputFieldOnEndEdit(InputField* input, Function luaFunc) {
    if (!input || !luaFunc) return;
    Register(*input, luaFunc);
    input->m_OnEndEdit.Add(*this, [this, luaFunc](const std::u16string& text) {
        if (luaFunc) Invoke(luaFunc, text);
    });
}

void LuaBehaviour::RemoveClick(SceneObject* go) {
    // An empty function makes Register release the old one and store nothing in its place.
    if (go) Register(*go, nullptr);
}

void LuaBehaviour::AddHandleUIInputEvent(SceneObject* go, Function began, Function moved, Function ended,
                                         Function click) {
    auto& pad = *FindOrAddWidget<LuaTouchPad>(Require(go), LuaTouchPad::TypeName);
    // An object without a graphic gets a white image with alpha 0, so that there is something to
    // touch without anything being seen.
    if (!go->GetComponent<UI::Graphic>()) go->AddComponent<UI::Image>().SetColor(Color(1, 1, 1, 0));
    // Only the latest pad is remembered, and it is the one that SetCameraTagAndTarget reaches.
    touchHandle = pad;
    dynamic_cast<LuaTouchPad&>(pad).SetLuaFunctions(began, moved, ended, click);
    // These are not stored by control, so a second call does not release the first call's
    // functions; they wait for ClearClick.
    HoldForRelease({began, moved, ended, click});
}

void LuaBehaviour::AddHandleUITopTouchEvent(SceneObject* go, Function began, Function ended, Function hold) {
    auto& watcher = *FindOrAddWidget<LuaTopTouch>(Require(go), LuaTopTouch::TypeName);
    dynamic_cast<LuaTopTouch&>(watcher).SetLuaFunctions(began, ended, hold);
    HoldForRelease({began, ended, hold});
    mUITopTouchHandle = watcher;
}

// Does nothing until AddHandleUITopTouchEvent has run, and then reaches the watcher it stored
// last.
void LuaBehaviour::SetIgnoreUITopTouch(bool value) {
    if (auto* watcher = dynamic_cast<LuaTopTouch*>(mUITopTouchHandle.Get())) watcher->SetIgnore(value);
}

void LuaBehaviour::SetCameraTagAndTarget(const std::string& cameraTag, Transform* target) {
    if (auto* pad = dynamic_cast<LuaTouchPad*>(touchHandle.Get())) pad->SetCameraTagAndTarget(cameraTag, target);
}

void LuaBehaviour::AddScrollValueChangedEvent(Component* scroll, Function luaFunc) {
    auto* view = dynamic_cast<UI::ScrollViewBase*>(&Require(scroll));
    if (!view) throw Error(fmt::format("{} is no scroll view", scroll->Name()));
    // The listener goes through scVCF at the time of the event instead of capturing a function, so
    // SetScrollVauleChangedFunc can swap the function without subscribing again.
    view->m_OnValueChanged.Add(*this, [this](Vector2 position) { OnScrollViewValueChanged(position); });
    SetScrollVauleChangedFunc(std::move(luaFunc));
}

void LuaBehaviour::SetScrollVauleChangedFunc(Function luaFunc) {
    // The function replaced here is not disposed, since it may be the one that is running. It is
    // already in listLuaFunc from its own call and is released with the rest.
    scVCF = luaFunc;
    HoldForRelease({luaFunc});
}

void LuaBehaviour::OnScrollViewValueChanged(Vector2 position) {
    // Works on a copy, so the function stays in hand if its own call replaces scVCF.
    if (const Function function = scVCF) Invoke(function, position);
}

void LuaBehaviour::SetPageViewEndFunc(SceneObject* go, Function luaFunc) {
    if (!go) return;
    for (Component* component : go->Components()) {
        if (auto* pager = dynamic_cast<LuaPageView*>(component)) {
            // The first pager on the object is the one served. It calls the function itself;
            // Register is there to release it later.
            pager->SetEndScrollFunc(luaFunc);
            return Register(*go, luaFunc);
        }
    }
}

void LuaBehaviour::SetBolraCompleteFunc(SceneObject* go, Function completeFunc, bool initialized) {
    if (!go) return;
    if (!initialized && !HasBolraSubscription(*go)) {
        Bolra::AnimationState* state = nullptr;
        if (const auto* graphic = go->GetComponent<Bolra::SkeletonGraphic>()) {
            state = graphic->GetState();
        } else if (const auto* animation = go->GetComponent<Bolra::SkeletonAnimation>()) {
            state = animation->GetState();
        }
        // Without an animation state nothing is subscribed or registered, so a later call can try
        // again.
        if (!state) return;
        const int id = go->GetInstanceID();
        // Looks the function up by id at each completion instead of capturing it, so this one
        // subscription serves whatever function is registered for the object later.
        state->complete.Add(*this, [this, id](Bolra::TrackEntry& entry) {
            const auto found = dicLuaFunc.find(id);
            if (found == dicLuaFunc.end()) return;
            // Copied because the function may register another for the same object, which erases
            // the map entry during the call.
            const Function function = found->second;
            if (function) Invoke(function, entry.GetAnimation().Name());
        });
        bolraSubscribed.insert(id);
    }
    Register(*go, std::move(completeFunc));
}

void LuaBehaviour::AddAnimatorPlayExitCallback(Animator* animator, Function luaFunc) {
    if (auto* exit = Require(animator).GetBehaviour<LuaStateExit>()) exit->AddAnimatorPlayExitCallback(luaFunc);
}

void LuaBehaviour::SetLayerMask(const std::string& layerName, bool recursive) {
    const int layer = Layers::NameToLayer(layerName);
    if (layer < 0) throw Error(fmt::format("there is no layer named \"{}\"", layerName));
    if (!recursive) return Owner().SetLayer(layer);
    SetLayerMaskIter(GetTransform(), layer);
}

void LuaBehaviour::SetLayerMaskIter(Transform& node, int layer) {
    node.Owner().SetLayer(layer);
    // Walks a copy of the child list, so the loop stays valid if the list changes meanwhile.
    for (SceneObject* child : std::vector(node.Owner().Children().begin(), node.Owner().Children().end())) {
        SetLayerMaskIter(child->GetTransform(), layer);
    }
}

// Each store is emptied by the exchange before its functions are disposed, so a second call finds
// nothing left. The scroll function is in listLuaFunc as well, so Dispose has to tolerate being
// called on it twice.
void LuaBehaviour::ClearClick() {
    for (const auto& [id, function] : std::exchange(dicLuaFunc, {})) function.Dispose();
    for (const Function& function : std::exchange(listLuaFunc, {})) function.Dispose();
    std::exchange(scVCF, nullptr).Dispose();
}

LuaBehaviour::Function LuaBehaviour::RegisteredFunction(const SceneObject& go) const {
    const auto found = dicLuaFunc.find(go.GetInstanceID());
    return found == dicLuaFunc.end() ? Function() : found->second;
}

void LuaBehaviour::Register(const Object& control, Function luaFunc) {
    const auto found = dicLuaFunc.find(control.GetInstanceID());
    if (found != dicLuaFunc.end()) {
        // The copy keeps the old function alive past the erase. Taking the entry out before the
        // release means the map does not hold a disposed function.
        const Function old = found->second;
        dicLuaFunc.erase(found);
        Release(old);
    }
    if (luaFunc) dicLuaFunc[control.GetInstanceID()] = std::move(luaFunc);
}

// A click function may register another for its own button. Disposing it at that point would take
// it away under its own call, so it is parked until ClearClick.
void LuaBehaviour::Release(const Function& luaFunc) {
    if (IsRunning(luaFunc)) return listLuaFunc.push_back(luaFunc);
    luaFunc.Dispose();
}

bool LuaBehaviour::IsRunning(const Function& luaFunc) const {
    // Compares the shared reference, so any copy of a running function counts as running.
    return std::ranges::find(running, luaFunc.Get()) != running.end();
}

template <class... A>
void LuaBehaviour::Invoke(const Function& luaFunc, const A&... arguments) {
    // The list works as a stack. If A calls B and B leads to A again, it holds A, B, A, and A
    // still counts as running after the inner call returns. The scope exit pops the entry even
    // when the Lua call throws.
    running.push_back(luaFunc.Get());
    const ScopeExit done([this] { running.pop_back(); });
    luaFunc.Call(arguments...);
}

void LuaBehaviour::HoldForRelease(std::initializer_list<Function> functions) {
    for (const Function& function : functions) {
        if (function) listLuaFunc.push_back(function);
    }
}

}  // namespace Zelkin
