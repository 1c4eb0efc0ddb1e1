/*
 * Fills a Lua state with the classes, nested types and callback types that scripts can use, taken
 * from the name tables below. Bind is installed as the client component's registration during
 * static initialisation and does the registering. Registered walks the same tables without needing
 * a state, so a name added to a table reaches both. Whole modules are treated differently: Bind
 * hands over just the module's name, while Registered finds the classes by searching the described
 * ones for the prefix.
 */
#include "app/lua/LuaBinder.h"

#include "platform/base/Console.h"
#include "platform/scene/Time.h"
#include "platform/script/LuaClient.h"
#include "platform/types/ClassInfo.h"

namespace Morvane {
namespace {

using Names = std::vector<std::string>;

// The nested types and callback types of one class. They go into its own table.
struct NestedModule {
    // The class's name without its module. The module's prefix and the dots are added when the
    // full names are built.
    std::string name;
    // Registered as classes in their own right, under the outer class's name.
    Names types;
    // These go through RegisterCallbackType and are listed apart from the classes.
    Names callbackTypes;
};

// Every described class whose name begins with one of these is registered.
const Names Modules = {"Varnu", "Tween", "Orvid", "Vexo"};
// Registered outside every module.
const Names GlobalClasses = {"QvI2DObjectScaler", "UIClipProxy"};

// Seldom used, so a script must require them first.
const Names Preloaded = {"Orvid.MeshRenderer",     "Orvid.BoxCollider",   "Orvid.SphereCollider",
                         "Orvid.Animator",         "Orvid.AnimationClip", "Orvid.AnimatorController",
                         "Orvid.TimelineDirector", "Orvid.RenderTexture"};

// clang-format off
const Names MorvaneClasses = {
    "QvCertificateHandler", "QvMain", "AppVariant", "AppConst", "QvNetRet", "QvWebRet", "QvOpRet", "QvXml",
    "QvUtility", "QvTime", "QvMath", "QvLog", "QvMd5", "QvFileUtil", "QvTweenUtil", "QvBezier", "QvMethodWatcher",
    "QvDeviceShake", "QvDeviceFps", "QvDataJson", "QvResMode", "QvResTag", "QvResClearMode", "QvResourceFinder",
    "QvResourceGroup", "QvResourceUtil", "QvResourceManager", "QvResourceBundleRule", "QvLuaBundleRule",
    "QvLuaManager", "QvLuaBehaviour", "QvProtoBufWriter", "QvProtoBufReader", "QvSocketClient", "QvNetworkManager",
    "QvSceneManager", "TimeLinePlayer", "QvUIEventListener", "QvUIClickListener", "QvUIClickScale", "QvUIMelt", "QvUIPointUtil",
    "QvUIDrag", "QvUIScrollItem", "QvUIScrollBar", "QvUIScrollRect", "QvUITouchEffect", "QvUIPreAsset", "QvUIText",
    "QvUITextInput", "QvUIHyper", "QvUISorting", "QvUISlider", "QvUICircleScroll", "QvUICircleScrollItem",
    "UITraceScroll", "UITraceView", "UITraceItem", "QvUIStateActor", "UIHollowOut", "UIParticleMask",
    "QvUIScreenShot", "LineRenderCtrl", "ScrollViewVarnu", "QvUIFollow", "QvUIDragFilter", "QvUIScrollVCheck", "QvUITextClick",
    "QvWebManager", "QvHttpWWW", "QvHttpBase", "HttpHeaderData", "QvDebugManager", "QvAudioManager", "QvSimplePool",
    "QvZlib", "QvVexo_InputField", "PostProcess", "PostProcessValue", "PostProcessValueGroup",
    "PostProcessBlurLayer", "PostProcessSimpleLayer", "PostUtility", "QvUIPngTexture", "QvUIVarData",
    "QvUIElementRoot", "BuildingClick", "BolraClick", "QvI2DCameraController", "QvI2DObjectMover", "QvBolraObject",
    "QvUIWndAnimationRoot", "SimpleTouch", "SimpleTouchInput",
    "Gesture", "Finger", "QvSimpleTouch", "QvTouchManager", "QvGameManager", "QvMgrCenter", "MapBTIdleController", "MapBTIdleLayer", "BtObjectView", "BtHudFollow", "BtHudScale", "Move",
    "HUD", "BloodAnimation", "BubbleAnimation", "QvTileMapCustomAxis",
    "MapTileController", "TimeCopyObjectView", "BrowserPavo", "GameSettingVar", "GameSettings", "NativeHelper", "UISplash",
    "QvBaseManager", "QvStreamWriter", "QvStream", "QvStreamReader", "QvSocket", "UScrollbar", "UScrollRect",
    "QvIMapCamera",
};

// Bare names, to which "Kavrin." is added. This group has no table of nested types, so Registered
// passes an empty one for it.
const Names KavrinClasses = {
    "LoopGridViewItem", "LoopGridViewInitParam", "LoopListView2", "LoopListViewInitParam", "LoopListViewItem2",
    "LoopGridView", "LoopGridViewSettingParam",
};

// Bare names again. An entry that already carried "Bolra." would end up with the prefix twice.
const Names BolraClasses = {
    "SkeletonData", "SkeletonAtlas", "SlotData", "Skin", "Attachment", "Animation", "Skeleton", "Bone", "Slot",
    "AnimationState", "TrackEntry", "SkeletonAnimation", "SkeletonGraphic",
};
// clang-format on

const std::vector<NestedModule> MorvaneModules = {
    {"QvUIDrag", {"DragMode", "Restriction"}, {"PointerDelegate"}},
    {"QvUIScrollRect",
     {"FromHeadTail", "RefreshTo", "ScrollTo"},
     {"OnItemDraw", "OnItemReturn", "OnItemReachHead", "OnItemReachTail", "OnCenterModeLateUpdate",
      "OnCenterModeSelChange"}},
    {"QvUICircleScroll", {"MoveType"}, {"OnItemDraw", "OnItemReturn", "OnItemCenter"}},
    {"ScrollViewVarnu", {"ScrollType"}, {"ItemAction"}},
    {"QvVexo_InputField",
     {"OnChangeEvent", "SubmitEvent", "SelectionEvent", "TouchScreenKeyboardEvent", "ContentType", "InputType"},
     {"OnValidateInput"}},
    {"SimpleTouch",
     {"EventName", "GestureType", "SwipeType"},
     {"TouchCancelHandler",
      "Cancel2FingersHandler",
      "TouchStartHandler",
      "TouchDownHandler",
      "TouchUpHandler",
      "SimpleTapHandler",
      "DoubleTapHandler",
      "LongTapStartHandler",
      "LongTapHandler",
      "LongTapEndHandler",
      "DragStartHandler",
      "DragHandler",
      "DragEndHandler",
      "SwipeStartHandler",
      "SwipeHandler",
      "SwipeEndHandler",
      "TouchStart2FingersHandler",
      "TouchDown2FingersHandler",
      "TouchUp2FingersHandler",
      "SimpleTap2FingersHandler",
      "DoubleTap2FingersHandler",
      "LongTapStart2FingersHandler",
      "LongTap2FingersHandler",
      "LongTapEnd2FingersHandler",
      "TwistHandler",
      "TwistEndHandler",
      "PinchInHandler",
      "PinchOutHandler",
      "PinchEndHandler",
      "DragStart2FingersHandler",
      "Drag2FingersHandler",
      "DragEnd2FingersHandler",
      "SwipeStart2FingersHandler",
      "Swipe2FingersHandler",
      "SwipeEnd2FingersHandler"}},
    {"QvDeviceShake", {}, {"OnShakeShake"}},
    {"QvDeviceFps", {}, {"OnDeviceFps"}},
    {"QvResourceLoader", {}, {"ResLoaderCallback", "ResReloadCallback"}},
    {"QvResourceGroup", {}, {"ClearGroupCallback"}},
    {"QvUIEventListener", {}, {"PointerDelegate", "BaseDelegate", "AxisDelegate"}},
    {"QvUIClickListener", {}, {"VoidDelegate"}},
    {"QvUITouchEffect", {}, {"OnTouchDelegate"}},
    {"UITraceView", {}, {"OnItemDraw"}},
    {"QvHttpDelegate", {}, {"OnHttpGetUrl", "OnHttpPostUrl", "OnHttpDownFile", "OnHttpDownStream", "OnWWWLoadFile"}},
    {"QvDebugManager", {}, {"OnUpdateMd", "OnGizmos", "OnDeviceStatus"}},
    {"BuildingClick", {}, {"OnClick"}},
    {"BolraClick", {}, {"OnClick", "PointerDragDelegate"}},
    {"QvSimpleTouch",
     {},
     {"TouchEvtStartHandler", "TouchEvtMoveHandler", "TouchEvtEndHandler", "TouchEvtCancelHandler"}},
    {"BrowserPavo", {}, {"InitCompleteDelegate", "BrowserPageLoadedDelegate"}},
};

// An entry here covers just the nested names. The outer class is registered through BolraClasses,
// so a new class with callbacks needs a line in both tables.
const std::vector<NestedModule> BolraModules = {
    {"AnimationState", {}, {"TrackEntryDelegate"}},
};

// The prefix is joined as it stands, so it must end with its dot. An empty one leaves the names
// outside every module, as for the global classes.
void RegisterClasses(Varnu::LuaState& state, const std::string& prefix, const Names& names) {
    for (const std::string& name : names) state.RegisterClass(prefix + name);
}

void RegisterNestedModules(Varnu::LuaState& state, const std::string& prefix,
                           const std::vector<NestedModule>& modules) {
    for (const NestedModule& module : modules) {
        // With the prefix "Morvane." and the class "QvUIDrag" this gives "Morvane.QvUIDrag.", so
        // the type becomes "Morvane.QvUIDrag.DragMode" and the callback type
        // "Morvane.QvUIDrag.PointerDelegate".
        const std::string nested = prefix + module.name + ".";
        RegisterClasses(state, nested, module.types);
        for (const std::string& name : module.callbackTypes) state.RegisterCallbackType(nested + name);
    }
}

// Registration runs once, through the same few functions for each class: their traces would cost more than they save.
class Interpreted {
public:
    explicit Interpreted(Varnu::LuaState& state) : state(state) { state.SetCompiling(false); }
    // A copy's destructor would turn compiling on again while the first object still needs it off.
    Interpreted(const Interpreted&) = delete;
    Interpreted& operator=(const Interpreted&) = delete;
    // Runs when Bind returns and also when a registration throws, so a failure does not leave
    // compiling off. It sets true whatever the setting was before.
    ~Interpreted() {
        // An exception that leaves a destructor ends the program, so the call is made through
        // Guarded.
        Orvid::Guarded([this] { state.SetCompiling(true); });
    }

private:
    Varnu::LuaState& state;
};

// Every state that a client component of the binding makes gets the same classes.
const bool isClientRegistered = (Varnu::LuaClient::SetRegistration(&LuaBinder::Bind), true);

}  // namespace

void LuaBinder::Bind(Varnu::LuaState& state) {
    const double start = Orvid::Time::RealtimeSinceStartup();
    // Must stay a named variable: an unnamed temporary would be destroyed at the end of this
    // statement, and compiling would be on again before the first class was registered.
    const Interpreted interpreted(state);
    RegisterClasses(state, "", GlobalClasses);

    // These names all lie in the module "Orvid", which the next loop registers, so the preloads
    // are already in place by then.
    for (const std::string& name : Preloaded) state.Preload(name);
    for (const std::string& module : Modules) state.RegisterModule(module);

    RegisterClasses(state, "Morvane.", MorvaneClasses);
    RegisterNestedModules(state, "Morvane.", MorvaneModules);
    RegisterClasses(state, "Kavrin.", KavrinClasses);
    RegisterClasses(state, "Bolra.", BolraClasses);
    RegisterNestedModules(state, "Bolra.", BolraModules);

    // Shown to three decimals: a difference of 0.0424 is printed as 0.042.
    Orvid::Console::Log(
        fmt::format("Register lua type cost time: {:.3f}", Orvid::Time::RealtimeSinceStartup() - start));
}

// Gives the names that Bind makes available. The preloaded ones are also returned as a list of
// their own, since a script has to require them first.
LuaBinder::Listing LuaBinder::Registered() {
    Listing names{.classes = GlobalClasses, .preloaded = Preloaded};
    for (const Orvid::ClassInfo* info : Orvid::ClassInfo::All()) {
        // The dot keeps a module from claiming names that merely begin alike: "Tween" takes in
        // "Tween.X" but not "Tweens.X".
        const auto isIn = [&](const std::string& module) { return info->name.starts_with(module + "."); };
        if (std::ranges::any_of(Modules, isIn)) names.classes.push_back(info->name);
    }
    // Builds the full names as RegisterClasses and RegisterNestedModules do. A change to the way
    // those join names has to be made here too.
    const auto list = [&](const std::string& prefix, const Names& classes, const std::vector<NestedModule>& modules) {
        for (const std::string& name : classes) names.classes.push_back(prefix + name);
        for (const NestedModule& module : modules) {
            const std::string nested = prefix + module.name + ".";
            for (const std::string& name : module.types) names.classes.push_back(nested + name);
            for (const std::string& name : module.callbackTypes) names.callbackTypes.push_back(nested + name);
        }
    };
    list("Morvane.", MorvaneClasses, MorvaneModules);
    list("Kavrin.", KavrinClasses, {});
    list("Bolra.", BolraClasses, BolraModules);
    // Sorting comes first because unique drops just neighbouring duplicates: B, A, B becomes A, B,
    // B and then A, B. The callback types are left in table order, with no such pass.
    std::ranges::sort(names.classes);
    names.classes.erase(std::ranges::unique(names.classes).begin(), names.classes.end());
    return names;
}

}  // namespace Morvane
