/*
 * Static functions for the scripts, covering draw order, assets, skeletons, coordinates, text,
 * screen blur and callbacks into Lua, with two components that support them. Reordering relies on
 * OrderBackup, which keeps the order an object had at first, so that repeated offsets do not add
 * up. The resolution functions change a shared record and mark it dirty. GamePerformance reads
 * that record on waking, on resuming and when it is dirty, and sets the screen size from it. Its
 * Awake must record the origin size before the first scaling, because the limits are judged
 * against that size.
 */
#include "second/shell/LuaHelper.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/base/ScopeExit.h"
#include "platform/base/Statics.h"
#include "platform/base/Text.h"
#include "platform/device/Input.h"
#include "platform/device/Screen.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/text/Text.h"
#include "platform/types/Class.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectUtility.h"
#include "second/shell/AssetLink.h"
#include "second/shell/CameraTags.h"
#include "second/shell/LuaBehaviour.h"
#include "second/shell/LuaLoader.h"
#include "second/shell/Main.h"
#include "second/shell/NetworkLink.h"
#include "second/shell/Util.h"
#include "second/shell/ViewWidgets.h"

namespace Zelkin {

namespace {

constexpr const char* BlurCameraTag = "GuiCamera";

// Looks at the direct parent only: a canvas further up does not count, and without one the order
// is 0.
int ParentCanvasOrder(const Transform& trans) {
    const Transform* parent = trans.Parent();
    const auto* canvas = parent ? parent->GetComponent<UI::Canvas>() : nullptr;
    return canvas ? canvas->sortingOrder : 0;
}

// Null when no camera has the tag or the camera has no blur; the two callers then do nothing.
LuaScreenBlur* ScreenBlur() {
    const Camera* camera = CameraWithTag(BlurCameraTag);
    return camera ? camera->GetComponent<LuaScreenBlur>() : nullptr;
}

// Orders add up without overflowing: a sum beyond an int stops at its end.
int AddOrders(int64_t a, int64_t b) {
    return static_cast<int>(
        std::clamp<int64_t>(a + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A skeleton graphic wins over a skeleton animation, the same choice that LuaBehaviour makes when
// it subscribes to completion.
Bolra::Skeleton* SkeletonOf(const SceneObject& obj) {
    if (const auto* graphic = obj.GetComponent<Bolra::SkeletonGraphic>()) return graphic->GetSkeleton();
    if (const auto* animation = obj.GetComponent<Bolra::SkeletonAnimation>()) return animation->GetSkeleton();
    return nullptr;
}

char16_t UnitAt(const std::u16string& text, int index) {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    // Indexes count UTF-16 units, from 0 to size - 1.
    if (index < 0 || static_cast<size_t>(index) >= text.size()) {
        throw Error(fmt::format("index {} is outside the text of {} units", index, text.size()));
    }
    return text[static_cast<size_t>(index)];
}

// Accepts ASCII letters and digits and the Chinese characters from 0x4E00 to 0x9FA5. The test is
// made on single UTF-16 units, and surrogates lie outside these ranges, so a name with a character
// above 0xFFFF is refused.
bool IsNameCharacter(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9') ||
           (unit >= 0x4E00 && unit <= 0x9FA5);
}

// Lives for the process, and starts again with each engine.
struct Resolution {
    // This size stands until SetOriginScreenSize has run. A limitWidth of 0 means that there is no
    // limit, and bDirty asks GamePerformance to apply the record in its next Update.
    float screenWidth = 640, screenHeight = 1136;
    bool bLimit = false, bDirty = false;
    int limitWidth = 0;
};

Resolution& Limit() {
    return Global<Resolution>();
}

}  // namespace

ORVID_CLASS(LuaHelper, "Zelkin.LuaHelper");
ORVID_CLASS(OrderBackup, "Zelkin.OrderBackup");
ORVID_CLASS(GamePerformance, "Zelkin.GamePerformance");

void LuaHelper::Describe(Class<LuaHelper>& type) {
    type.StaticMethod("GetNetManager", &GetNetManager)
        .StaticMethod("GetType", &GetType)
        .StaticMethod("ReorderCanvas", &ReorderCanvas)
        .StaticMethod("ReorderRenderer", &ReorderRenderer)
        .StaticMethod("Reorder", &Reorder)
        .StaticMethod("IsCanvasTop", &IsCanvasTop)
        .StaticMethod("SetCanvasSortingOrder", &SetCanvasSortingOrder)
        .StaticMethod("ReplaceMaterial", &ReplaceMaterial)
        .StaticMethod("SetImageNoCycle", &SetImageNoCycle)
        .StaticMethod("SetImageAlpha", &SetImageAlpha)
        .StaticMethod("SetParticleSimulationSpace", &SetParticleSimulationSpace)
        .StaticMethod("EnableParticleEmission", &EnableParticleEmission)
        .StaticMethod("CreateSkeletonGraphicObj", &CreateSkeletonGraphicObj)
        .StaticMethod("SetBolraAnimCompleteCallBack", &SetBolraAnimCompleteCallBack)
        .StaticMethod("SetBolraSkin", &SetBolraSkin)
        .StaticMethod("SetBolraSubSkin", &SetBolraSubSkin)
        .StaticMethod("SetBolraSubSkinColor", &SetBolraSubSkinColor)
        .StaticMethod("ConvertScreenPosWithCamera", &ConvertScreenPosWithCamera)
        .StaticMethod("OverlapPoint2DUI", &OverlapPoint2DUI)
        .StaticMethod("SetLocalTargetForLineRenderers", &SetLocalTargetForLineRenderers)
        .StaticMethod("screenPoint2LocalPoint", &screenPoint2LocalPoint)
        .StaticMethod("screenPoint2WorldPoint", &screenPoint2WorldPoint)
        .StaticMethod("SetHandleDrag", &SetHandleDrag)
        .StaticMethod("SetTextByTransform", &SetTextByTransform)
        .StaticMethod("CheckHasText", &CheckHasText)
        .StaticMethod("LengthOfString", &LengthOfString)
        .StaticMethod("IndexOfString", &IndexOfString)
        .StaticMethod("SubString", &SubString)
        .StaticMethod("IsNameLegal", &IsNameLegal)
        .StaticMethod("GenerateScreenBlur", &GenerateScreenBlur)
        .StaticMethod("ClearBlurTexture", &ClearBlurTexture)
        .StaticMethod("ClearLuaCache", &ClearLuaCache)
        .StaticMethod("OnCallLuaFunc", &OnCallLuaFunc)
        .StaticMethod("OnJsonCallFunc", &OnJsonCallFunc)
        .StaticMethod("SetOriginScreenSize", &SetOriginScreenSize)
        .StaticMethod("GetOriginScreenWidth", &GetOriginScreenWidth)
        .StaticMethod("GetOriginScreenHeight", &GetOriginScreenHeight)
        .StaticMethod("SetIsLimitResolution", &SetIsLimitResolution)
        .StaticMethod("SetLimitLevel", &SetLimitLevel)
        .StaticMethod("GetLimitWidth", &GetLimitWidth)
        .StaticMethod("GetIsLimitResolution", &GetIsLimitResolution)
        .StaticMethod("GetResolutionDirty", &GetResolutionDirty)
        .StaticMethod("SetResolutionDirty", &SetResolutionDirty);
}

Component* LuaHelper::GetNetManager() {
    Main* host = Main::Instance();
    return host ? dynamic_cast<Component*>(NetworkLink::Of(host->Owner())) : nullptr;
}

const ClassInfo* LuaHelper::GetType(const std::string& name) {
    return ClassInfo::Find(name);
}

void LuaHelper::ReorderCanvas(Transform& trans, int offset) {
    for (UI::Canvas* canvas : trans.GetComponents<UI::Canvas>(Among::Children, true)) {
        // The backup must be taken before the order is overwritten. A canvas that starts at 5 goes
        // to 105 with offset 100, and then to 205 with offset 200, not 305, because the backup
        // stays 5.
        const OrderBackup& backup = OrderBackup::Get(canvas->Owner(), canvas->sortingOrder);
        canvas->overrideSorting = true;
        canvas->sortingOrder = AddOrders(offset, backup.backedOrder);
    }
}

// Works like ReorderCanvas and shares its backups. An object with both a renderer and a canvas has
// a single backup, holding the order that was read first; Reorder runs the renderers first.
void LuaHelper::ReorderRenderer(Transform& trans, int offset) {
    for (Renderer* renderer : trans.GetComponents<Renderer>(Among::Children, true)) {
        renderer->sortingOrder =
            AddOrders(offset, OrderBackup::Get(renderer->Owner(), renderer->sortingOrder).backedOrder);
    }
}

// The event system reaches every canvas, so a new one needs no raycaster of its own.
void LuaHelper::Reorder(Transform& trans, int baseOrder, int newOrder, bool isUI) {
    const int parentOrder = ParentCanvasOrder(trans);
    if (isUI) {
        auto* canvas = trans.GetComponent<UI::Canvas>();
        if (!canvas) {
            canvas = &trans.Owner().AddComponent<UI::Canvas>();
            // The new canvas starts from its parent's order, which ReorderCanvas below then backs
            // up as its base. With a parent at 10, a baseOrder of 0 and a newOrder of 5 it ends at
            // 15.
            canvas->sortingOrder = parentOrder;
        }
        canvas->overrideSorting = true;
    }
    // Moving from base 200 to 500 gives an offset of 300 for the whole subtree. The negation is
    // done in 64 bits because the smallest int has no positive counterpart.
    const int offset = AddOrders(newOrder, -static_cast<int64_t>(baseOrder));
    ReorderRenderer(trans, offset);
    ReorderCanvas(trans, offset);
}

bool LuaHelper::IsCanvasTop(Transform& trans, int order) {
    const auto* canvas = trans.GetComponent<UI::Canvas>();
    if (!canvas) throw Error(fmt::format("{} has no canvas", trans.Name()));
    // With order 130 and a parent canvas at 20, this holds for a canvas order of exactly 50. The
    // sums are in 64 bits, so orders near the ends of int do not overflow.
    return int64_t{order} + ParentCanvasOrder(trans) == int64_t{canvas->sortingOrder} + 100;
}

// Sets an absolute order and leaves any OrderBackup as it is. A later ReorderCanvas therefore
// starts from the backed order if there is one, and otherwise from the order set here.
void LuaHelper::SetCanvasSortingOrder(SceneObject& obj, int order) {
    auto& canvas = obj.GetOrAddComponent<UI::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = order;
}

void LuaHelper::ReplaceMaterial(UI::Image* image, const std::string& fileName) {
    if (!image) return;
    AssetLink& assets = AssetLink::Get();
    Ref<Entity> request;
    const Ref<Object> material = assets.LoadAsset(assets.ActualPath(fileName), ClassOf<Material>(), request);
    // An asset of another type casts to null, and the image is then given a null material.
    image->SetMaterial(dynamic_cast<Material*>(material.Get()));
}

void LuaHelper::SetImageNoCycle(SceneObject& obj, const std::string& path) {
    auto* renderer = obj.GetComponent<SpriteRenderer>();
    if (!renderer) throw Error(fmt::format("{} has no sprite renderer", obj.Name()));
    Ref<Entity> request;
    // The path is passed on as given, while ReplaceMaterial first resolves its file name with
    // ActualPath.
    const Ref<Object> sprite = AssetLink::Get().LoadAsset(path, ClassOf<Sprite>(), request);
    renderer->sprite = dynamic_cast<Sprite*>(sprite.Get());
}

void LuaHelper::SetImageAlpha(SceneObject* obj, float alpha) {
    auto* image = obj ? obj->GetComponent<UI::Image>() : nullptr;
    if (!image) return;
    // Reads the whole colour first, so that only the alpha changes.
    Color color = image->GetColor();
    color.a = alpha;
    image->SetColor(color);
}

void LuaHelper::SetParticleSimulationSpace(SceneObject& obj, Transform* space) {
    auto* particles = obj.GetComponent<ParticleSystem>();
    if (!particles) throw Error(fmt::format("{} has no particle system", obj.Name()));
    particles->simulationSpace = SimulationSpace::Custom;
    particles->customSimulationSpace = space;
}

void LuaHelper::EnableParticleEmission(SceneObject* obj, bool enable) {
    if (!obj) return;
    for (ParticleSystem* particles : obj->GetComponents<ParticleSystem>(Among::Children)) {
        // Systems on inactive objects keep the setting they have.
        if (particles->Owner().ActiveInHierarchy()) particles->emissionEnabled = enable;
    }
}

Bolra::SkeletonGraphic& LuaHelper::CreateSkeletonGraphicObj(const std::string& name, Transform* parent,
                                                            const std::string& animName) {
    // The name is used for folder and file alike: "hero" leads to "hero/hero_SkeletonData.asset"
    // below the skeleton folder, and the new object is called "hero_skel".
    const std::string path = SkeletonFolder + name + "/" + name + "_SkeletonData.asset";
    AssetLink& assets = AssetLink::Get();
    Ref<Entity> request;
    const Ref<Object> asset = assets.LoadAsset(path, ClassOf<Bolra::SkeletonData>(), request);
    auto* data = dynamic_cast<Bolra::SkeletonData*>(asset.Get());
    if (!data) throw Error(fmt::format("there is no skeleton data at {}", path));

    Bolra::SkeletonGraphic& graphic = Bolra::SkeletonGraphic::NewOn(*data, parent, name + "_skel");
    if (Material* material = data->FirstMaterial()) graphic.SetMaterial(material);
    SceneObject& object = graphic.Owner();
    // The request filled in by the load is handed on together with the new object, so this must
    // come after both the load and the creation.
    assets.AddAsset(object, request);
    object.SetLayer(UILayer);
    // Plays on track 0 in a loop. An empty name, or a graphic without a state, starts no
    // animation.
    if (!animName.empty() && graphic.GetState()) graphic.GetState()->SetAnimation(0, animName, true);
    return graphic;
}

// The object's behaviour remembers whether it has subscribed to the object's skeleton, so that however the behaviour
// came there, the skeleton's completion is heard exactly once.
void LuaHelper::SetBolraAnimCompleteCallBack(SceneObject* obj, Function func) {
    if (!obj) return;
    auto& behaviour = obj->GetOrAddComponent<LuaBehaviour>();
    // An empty func ends the callbacks: the subscription stays, but Register releases the old
    // function and stores none.
    behaviour.SetBolraCompleteFunc(obj, std::move(func), behaviour.HasBolraSubscription(*obj));
}

void LuaHelper::SetBolraSkin(SceneObject* obj, const std::string& skinName) {
    if (Bolra::Skeleton* skeleton = obj ? SkeletonOf(*obj) : nullptr) skeleton->SetSkin(skinName);
}

// Works on the skeleton data and not on this one object: the slot's attachment name is changed in
// every animation of the data, so other objects using the same data are affected too. A name
// without an attachment in the default skin changes nothing.
void LuaHelper::SetBolraSubSkin(SceneObject* obj, const std::string& bName) {
    const auto* graphic = obj ? obj->GetComponent<Bolra::SkeletonGraphic>() : nullptr;
    Bolra::SkeletonData* data = graphic ? graphic->skeletonDataAsset.Get() : nullptr;
    const Bolra::Skin* skin = data ? data->DefaultSkin() : nullptr;
    const Bolra::SkinEntry* entry = skin ? skin->FindEntry(bName) : nullptr;
    if (!entry || !entry->attachment) return;
    for (const Ref<Bolra::Animation>& animation : data->animations) {
        animation->SetAttachmentNames(entry->slotIndex, bName);
    }
}

void LuaHelper::SetBolraSubSkinColor(SceneObject* obj, const std::string& bName, Color color) {
    const auto* graphic = obj ? obj->GetComponent<Bolra::SkeletonGraphic>() : nullptr;
    const Bolra::Skeleton* skeleton = graphic ? graphic->GetSkeleton() : nullptr;
    if (!skeleton) return;
    for (const Ref<Bolra::Slot>& slot : skeleton->Slots()) {
        if (slot->AttachmentName() != bName) continue;
        // Only the first slot showing the attachment is coloured. Its data gets the colour too, so
        // a slot colour taken from the data again is the same.
        slot->color = color;
        slot->Data().color = color;
        return;
    }
}

// The ray goes through the current pointer position; the position argument is merely the fallback.
// A hit is returned in the local space of trans, while the fallback comes back unconverted.
Vector3 LuaHelper::ConvertScreenPosWithCamera(Transform& trans, const std::string& cameraTag, Vector3 position) {
    const Camera* camera = CameraWithTag(cameraTag);
    if (!camera) return position;
    const std::optional<RaycastHit> hit = Physics::Raycast(camera->ScreenPointToRay(Vector3(Input::MousePosition())));
    return hit ? trans.InverseTransformPoint(hit->point) : position;
}

Collider2D* LuaHelper::OverlapPoint2DUI(Vector3 worldPoint) {
    // The z coordinate is dropped, and the layer number becomes a mask with one bit: layer 5 would
    // give 32.
    return Physics2D::OverlapPoint({worldPoint.x, worldPoint.y}, 1 << Layers::NameToLayer("UI"));
}

void LuaHelper::SetLocalTargetForLineRenderers(Transform* node, Vector3 worldPosition) {
    if (!node) return;
    // The target is converted once, into the space of the node. Each enabled line below it then
    // gets the same two points, the origin and that target.
    const Vector3 target = node->InverseTransformPoint(worldPosition);
    for (LineRenderer* line : node->GetComponents<LineRenderer>(Among::Children)) {
        if (line->IsActiveAndEnabled()) line->SetPositions({Vector3(), target});
    }
}

Vector3 LuaHelper::screenPoint2LocalPoint(Vector2 screenPoint, Camera* camera, UI::Rect& rect) {
    // A failed conversion gives zero, which the caller cannot tell from a point at the origin.
    return Vector3(UI::RectUtility::ScreenToLocal(rect, screenPoint, camera).value_or(Vector2()));
}

Vector3 LuaHelper::screenPoint2WorldPoint(Vector2 screenPoint, Camera* camera, UI::Rect& rect) {
    return UI::RectUtility::ScreenToWorld(rect, screenPoint, camera).value_or(Vector3());
}

void LuaHelper::SetHandleDrag(Transform* trans) {
    if (!trans) return;
    const ClassInfo* type = ClassInfo::Find(LuaDragHandle::TypeName);
    if (!type) throw Error(fmt::format("{} is not available", LuaDragHandle::TypeName));
    trans->Owner().AddComponent(*type);
}

void LuaHelper::SetTextByTransform(Transform* trans, const std::string& text) {
    if (auto* label = trans ? trans->GetComponent<Vexo::Text>() : nullptr) label->SetText(text);
}

bool LuaHelper::CheckHasText(SceneObject* obj) {
    return obj && obj->GetComponent<Vexo::Text>();
}

int LuaHelper::LengthOfString(const std::u16string& text) {
    // Counts UTF-16 units, as IndexOfString and SubString do, so a character outside the basic
    // plane counts as two.
    return static_cast<int>(text.size());
}

std::u16string LuaHelper::IndexOfString(const std::u16string& text, int index) {
    return std::u16string(1, UnitAt(text, index));
}

std::u16string LuaHelper::SubString(const std::u16string& text, int index, int length) {
    // The sum is made in size_t, where two non-negative ints cannot overflow. In a text of 5
    // units, index 3 with length 2 is accepted and length 3 throws; index 5 with length 0 gives an
    // empty string.
    if (index < 0 || length < 0 || static_cast<size_t>(index) + static_cast<size_t>(length) > text.size()) {
        throw Error(fmt::format("{} units from {} do not lie in the text of {}", length, index, text.size()));
    }
    return text.substr(static_cast<size_t>(index), static_cast<size_t>(length));
}

bool LuaHelper::IsNameLegal(const std::string& text) {
    const std::u16string units = ToUtf16(text);
    // An empty name has to be refused separately, because all_of is true for an empty range.
    return !units.empty() && std::ranges::all_of(units, IsNameCharacter);
}

void LuaHelper::GenerateScreenBlur(SceneObject* obj) {
    if (LuaScreenBlur* blur = ScreenBlur()) blur->GenerateScreenBlur(obj);
}

void LuaHelper::ClearBlurTexture(const std::string& name) {
    if (LuaScreenBlur* blur = ScreenBlur()) blur->ClearBlurTexture(name);
}

void LuaHelper::ClearLuaCache() {
    Main* host = Main::Instance();
    // A loader of another kind, or no host at all, leaves nothing to clear.
    if (auto* loader = host ? dynamic_cast<LuaLoader*>(host->Loader().Get()) : nullptr) loader->ClearCache();
}

void LuaHelper::OnCallLuaFunc(const Bytes& bytes, Function func) {
    // Copies the bytes unchanged, zero bytes included, and null bytes reach Lua as an empty
    // string. The length logged below is in bytes, while OnJsonCallFunc logs UTF-16 units.
    const std::string data = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    if (func) func.Call(data);
    Util::LogWarning(fmt::format("OnCallLuaFunc length:>>{}", data.size()));
}

void LuaHelper::OnJsonCallFunc(const std::string& text, Function func) {
    Util::LogWarning(fmt::format("OnJsonCallback data:>>{} lenght:>>{}", text, ToUtf16(text).size()));
    if (func) func.Call(text);
}

// Has to run while the screen still has its own size. After a limit has been applied it would
// record the reduced size as the origin.
void LuaHelper::SetOriginScreenSize() {
    Limit().screenWidth = static_cast<float>(Screen::Width());
    Limit().screenHeight = static_cast<float>(Screen::Height());
}

float LuaHelper::GetOriginScreenWidth() {
    return Limit().screenWidth;
}

float LuaHelper::GetOriginScreenHeight() {
    return Limit().screenHeight;
}

void LuaHelper::SetIsLimitResolution(bool flag) {
    // Setting the value it already has does not mark the record dirty, so no new pass is asked
    // for.
    if (flag == Limit().bLimit) return;
    Limit().bLimit = flag;
    Limit().bDirty = true;
}

// An origin width of 1440 is limited to 1080 at level 1 and to 640 at level 0. A width of 800 is
// limited at level 0 only. Any other level lifts the limit. The width is stored before the flag,
// so the record is complete when it is marked dirty.
void LuaHelper::SetLimitLevel(int level) {
    Resolution& limit = Limit();
    if (limit.screenWidth > 1080 && level == 1) {
        limit.limitWidth = 1080;
        SetIsLimitResolution(true);
    } else if (limit.screenWidth > 640 && level == 0) {
        limit.limitWidth = 640;
        SetIsLimitResolution(true);
    } else {
        limit.limitWidth = 0;
        SetIsLimitResolution(false);
    }
}

int LuaHelper::GetLimitWidth() {
    return Limit().limitWidth;
}

bool LuaHelper::GetIsLimitResolution() {
    return Limit().bLimit;
}

bool LuaHelper::GetResolutionDirty() {
    return Limit().bDirty;
}

void LuaHelper::SetResolutionDirty(bool flag) {
    Limit().bDirty = flag;
}

void OrderBackup::Describe(Class<OrderBackup>& type) {
    type.Base<Component>()
        .Field("backedOrder", &OrderBackup::backedOrder, Stored | Scripted)
        .StaticMethod("Get", &OrderBackup::Get);
}

// The sortingOrder argument counts only on the first call for an object; later calls return the
// order kept then.
OrderBackup& OrderBackup::Get(SceneObject& obj, int sortingOrder) {
    if (auto* backup = obj.GetComponent<OrderBackup>()) return *backup;
    auto& backup = obj.AddComponent<OrderBackup>();
    backup.backedOrder = sortingOrder;
    return backup;
}

void GamePerformance::Describe(Class<GamePerformance>& type) {
    type.Base<Behaviour>()
        .Field("scaleW", &GamePerformance::scaleW, Scripted)
        .Field("scaleH", &GamePerformance::scaleH, Scripted)
        .Method("SetDesignContentScale", &GamePerformance::SetDesignContentScale);
}

void GamePerformance::Awake() {
    // The origin size must be recorded first, since SetDesignContentScale compares the screen with
    // it.
    LuaHelper::SetOriginScreenSize();
    SetDesignContentScale();
}

void GamePerformance::Update() {
    if (!LuaHelper::GetResolutionDirty()) return;
    // Clean even when the size is refused, so that a bad one is one error and not one in every frame.
    const ScopeExit clean([] { LuaHelper::SetResolutionDirty(false); });
    SetDesignContentScale();
}

void GamePerformance::OnApplicationPause(bool isPaused) {
    if (!isPaused) SetDesignContentScale();
}

// The height is worked out as limit * h / w in whole numbers: 1200 by 2000 limited to 1080 is 1080 by 1800, where
// dividing by a single-precision w / h would give 1799.
void GamePerformance::SetDesignContentScale() {
    const Resolution& limit = Limit();
    if (limit.bLimit) {
        // The scale is worked out only while both values are 0 and is then reused, because after
        // SetResolution the screen's width and height are no longer the full ones. Values set by a
        // script are taken as they are.
        if (scaleW == 0 && scaleH == 0) {
            const int w = Screen::Width(), h = Screen::Height();
            if (limit.limitWidth == 0) return;
            // A screen no wider than the limit leaves both values at 0, and the resolution is then
            // not touched.
            if (limit.limitWidth < w && w > 0) {
                scaleW = limit.limitWidth;
                scaleH = static_cast<int>(static_cast<int64_t>(limit.limitWidth) * h / w);
            }
        }
        // A very flat screen can round the height down to 0, and such a size is not applied.
        if (scaleW >= 1 && scaleH >= 1) Screen::SetResolution(scaleW, scaleH, true);
        return;
    }
    // With the limit off, the origin size is restored only when the screen is now narrower: origin
    // 1440 at a current 1080 goes back to 1440, while an unscaled screen is left alone.
    if (limit.screenWidth > static_cast<float>(Screen::Width())) {
        Screen::SetResolution(static_cast<int>(limit.screenWidth), static_cast<int>(limit.screenHeight), true);
    }
}

}  // namespace Zelkin
