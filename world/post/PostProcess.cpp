/*
 * Keeps a table of effects by key and draws them over a camera's image when it is rendered.
 * Showing an effect finds or makes its entry, hands it values and times, and starts a short delay
 * during which the image passes unchanged. Rendering then walks a sorted copy of the table, and
 * falls back to a single pass when no effect has drawn. Hiding empties the entry's place, and the
 * table fills freed places before it grows, which matters because its order settles which of two
 * equal priorities is seen.
 */
#include "world/post/PostProcess.h"

#include "platform/render/Graphics.h"
#include "platform/scene/Time.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

void Show(PostEffectSimple& effect, const PostProcessValueGroup& group, float postTime, float reverseTime,
          Callback<void()> callback) {
    effect.SetPostValues(group.values);
    effect.SetPostTime(postTime, reverseTime, std::move(callback));
    effect.ShowPostEffect();
}

}  // namespace

ORVID_CLASS(PostProcess, "Morvane.PostProcess");

void PostProcess::Describe(Class<PostProcess>& type) {
    type.Base<Behaviour>()
        .Field("postMat", &PostProcess::postMat, Stored | Scripted)
        .Field("postCamera", &PostProcess::postCamera, Stored | Scripted)
        .Field("filterMode", &PostProcess::filterMode, Stored | Scripted)
        .StaticField("PostDelayTime", &PostDelayTime)
        .StaticMethod("Get", &Get, Defaults(true))
        .Method("ShowEffectSimple", &PostProcess::ShowEffectSimple)
        .Method("ShowEffectBlur", &PostProcess::ShowEffectBlur)
        .Method("HidePostEffect", &PostProcess::HidePostEffect, Defaults(true));
    DescribeCapture(type);
}

PostProcess* PostProcess::Get(SceneObject& go, bool bAutoCreate) {
    return bAutoCreate ? &go.GetOrAddComponent<PostProcess>() : go.GetComponent<PostProcess>();
}

void PostProcess::Awake() {
    mPostDelayTime = PostDelayTime;
    mSupportsImageEffects = Graphics::SupportsImageEffects();
}

void PostProcess::OnEnable() {
    if (!postCamera) {
        postCamera = GetComponent<Camera>();
        // Switched off only on a camera found here; one that was assigned beforehand keeps its
        // settings.
        if (postCamera) postCamera->allowHDR = postCamera->allowMSAA = false;
    }
    for (const Ref<PostEffectSimple>& effect : mPostEffectMap.InOrder()) effect->OnEnable();
}

void PostProcess::Update() {
    // Unscaled time, so the delay also runs out while the game's time is stopped. The value goes
    // on below 0; only its sign is used.
    mPostDelayTime -= Time::UnscaledDeltaTime();
}

void PostProcess::OnDisable() {
    for (const Ref<PostEffectSimple>& effect : mPostEffectMap.InOrder()) effect->OnDisable();
}

// Starts the delay anew, and gives the key's effect, which is made if there is none.
template <class Effect>
Ref<PostEffectSimple> PostProcess::BeginShow(const std::string& key, PostEffectType type) {
    mPostDelayTime = PostDelayTime;
    // An effect already under the key is kept whatever its type, which is why ShowEffectBlur tests
    // the type afterwards.
    if (!mPostEffectMap.Find(key)) mPostEffectMap.Add(New<Effect>(key, type, this));
    return mPostEffectMap.Find(key);
}

void PostProcess::ShowEffectSimple(const std::string& effKey, const PostProcessValueGroup& valueGroup, float postTime,
                                   float reverseTime, Callback<void()> callback) {
    const Ref<PostEffectSimple> effect = BeginShow<PostEffectSimple>(effKey, PostEffectType::Simple);
    Show(*effect, valueGroup, postTime, reverseTime, std::move(callback));
}

void PostProcess::ShowEffectBlur(const std::string& effKey, const PostProcessValueGroup& valueGroup, float postTime,
                                 float reverseTime, Callback<void()> callback) {
    const Ref<PostEffectSimple> effect = BeginShow<PostEffectBlur>(effKey, PostEffectType::Blur);
    if (effect->GetPostType() != PostEffectType::Blur) throw Error("the effect \"{}\" is no blur", effKey);
    Show(*effect, valueGroup, postTime, reverseTime, std::move(callback));
}

void PostProcess::HidePostEffect(const std::string& effKey, bool bRemvePost) {
    if (const Ref<PostEffectSimple> effect = mPostEffectMap.Find(effKey)) {
        effect->HidePostEffect();
        mPostEffectMap.Remove(effect);
    }
    // Comes last because no member may be touched once the component is destroyed. An unknown key
    // reaches it too when the table is empty.
    if (bRemvePost && mPostEffectMap.IsEmpty()) DestroyImmediate(this);
}

void PostProcess::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    if (mPostDelayTime > 0 || !mSupportsImageEffects) return Graphics::Blit(source, &destination);
    source.filterMode = filterMode;

    std::vector<Ref<PostEffectSimple>> effects = mPostEffectMap.InOrder();
    // Higher priorities draw first and are drawn over: of 5, 1 and 1, the later 1 in table order
    // is seen.
    std::ranges::stable_sort(effects, std::greater(), [](const auto& effect) { return effect->priority; });
    bool hasRendered = false;
    // The operator does not short-circuit, so every effect runs even after one has drawn.
    for (const Ref<PostEffectSimple>& effect : effects) hasRendered |= effect->OnRenderPostEffect(source, destination);
    if (!hasRendered) Graphics::Blit(source, &destination, postMat && postMat->GetShader() ? postMat.Get() : nullptr);
}

Ref<PostEffectSimple> PostProcess::EffectTable::Find(const std::string& key) const {
    const auto found =
        std::ranges::find_if(places, [&](const auto& effect) { return effect && effect->GetPostKey() == key; });
    return found == places.end() ? nullptr : *found;
}

void PostProcess::EffectTable::Add(const Ref<PostEffectSimple>& effect) {
    if (freed.empty()) return places.push_back(effect);
    // The place freed last is taken first: after removing A and then B from A, B, C, a new D lands
    // in B's place, and A's stays empty.
    places[freed.back()] = effect;
    freed.pop_back();
}

void PostProcess::EffectTable::Remove(const Ref<PostEffectSimple>& effect) {
    // The effect must be in the table, or the index would lie past the end. HidePostEffect ensures
    // this by passing what Find returned.
    freed.push_back(std::ranges::find(places, effect) - places.begin());
    places[freed.back()] = nullptr;
}

std::vector<Ref<PostEffectSimple>> PostProcess::EffectTable::InOrder() const {
    std::vector<Ref<PostEffectSimple>> effects = places;
    std::erase(effects, nullptr);
    return effects;
}

}  // namespace Morvane
