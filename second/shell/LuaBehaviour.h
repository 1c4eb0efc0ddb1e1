// Connects a view's controls to Lua functions, and lets go of every one of them when the view goes. A script puts it
// on the root of a window, a panel or a list cell.
//
// Each control object has one registered function. Registering another for it releases the old one, unless the old
// one is running just then: that one is held until the view goes. Listeners put on controls stay on them and do
// nothing once their function is released.
#pragma once

#include <map>
#include <set>

#include "platform/scene/Behaviour.h"
#include "platform/script/LuaReference.h"
#include "platform/ui/controls/ScrollViewBase.h"
#include "platform/ui/controls/Slider.h"
#include "second/shell/ViewWidgets.h"
#include "ui/text/QvVexo_InputField.h"

namespace Orvid {
class Animator;
}

namespace Zelkin {

class LuaBehaviour final : public Orvid::Behaviour {
public:
    using Function = Varnu::LuaFunction;
    using InputField = Morvane::QvVexo_InputField;

    static void Describe(Orvid::Class<LuaBehaviour>& type);

    // The object must have a button. A click calls luaFunc(go), then the host's button sound with the button's
    // sprite name and object name.
    void AddClick(Orvid::SceneObject* go, Function luaFunc);
    // The object must have a toggle. A change while at most one finger is down calls luaFunc(go, isOn).
    void AddToggleClick(Orvid::SceneObject* go, Function luaFunc);
    void AddSliderOnValueChanged(Orvid::UI::Slider* slider, Function luaFunc);
    // Puts the caret at the end of the text, selecting up to there, and calls luaFunc(text) on every change.
    void AddInputFieldOnValueChanged(InputField* input, Function luaFunc);
    // At the end of editing. The field's registered function is the last one given, for either event.
    void AddInputFieldOnEndEdit(InputField* input, Function luaFunc);
    void RemoveClick(Orvid::SceneObject* go);

    void AddHandleUIInputEvent(Orvid::SceneObject* go, Function began, Function moved, Function ended, Function click);
    void AddHandleUITopTouchEvent(Orvid::SceneObject* go, Function began, Function ended, Function hold);
    void SetIgnoreUITopTouch(bool value);
    void SetCameraTagAndTarget(const std::string& cameraTag, Orvid::Transform* target);

    // Either kind of scroll view.
    void AddScrollValueChangedEvent(Orvid::Component* scroll, Function luaFunc);
    void SetScrollVauleChangedFunc(Function luaFunc);
    void OnScrollViewValueChanged(Orvid::Vector2 position);
    void SetPageViewEndFunc(Orvid::SceneObject* go, Function luaFunc);
    // The function hears the name of each animation that ends, or ends a loop, on the object's skeleton graphic or
    // else skeleton. Without `initialized` it first subscribes to that skeleton, unless it has already.
    void SetBolraCompleteFunc(Orvid::SceneObject* go, Function completeFunc, bool initialized);
    bool HasBolraSubscription(const Orvid::SceneObject& go) const {
        return bolraSubscribed.contains(go.GetInstanceID());
    }
    // The animator's state behaviour that calls Lua on leaving its state holds the function from now on.
    void AddAnimatorPlayExitCallback(Orvid::Animator* animator, Function luaFunc);

    // Puts this object on the layer, and with `recursive` everything below it too.
    void SetLayerMask(const std::string& layerName, bool recursive);
    static void SetLayerMaskIter(Orvid::Transform& node, int layer);
    void ClearClick();

    // The function registered for the object, or none.
    Function RegisteredFunction(const Orvid::SceneObject& go) const;

private:
    void OnDestroy() override { ClearClick(); }

    void Register(const Orvid::Object& control, Function luaFunc);
    void Release(const Function& luaFunc);
    bool IsRunning(const Function& luaFunc) const;
    // Marks the function as running for the length of the call.
    template <class... A>
    void Invoke(const Function& luaFunc, const A&... arguments);
    void HoldForRelease(std::initializer_list<Function> functions);

    std::map<int, Function> dicLuaFunc;
    std::vector<Function> listLuaFunc;
    Function scVCF;
    Orvid::Handle<Orvid::Component> touchHandle, mUITopTouchHandle;
    std::vector<const Varnu::LuaReference*> running;
    std::set<int> bolraSubscribed;
};

}  // namespace Zelkin
