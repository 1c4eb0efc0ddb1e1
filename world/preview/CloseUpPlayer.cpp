/*
 * Builds a close-up's playback as one timeline and draws the labelled grid. A full play runs in a
 * fixed order: load the instances, kill the old timeline, reset the containers, then start the
 * animations and build a new timeline from the action list. That timeline drives the containers,
 * the graphics' speed and the two progress values, and its completion sets both graphics looping.
 * An instance carries the path it was made from as its name, which decides whether it is loaded
 * again.
 */
#include "world/preview/CloseUpPlayer.h"

#include "platform/assets/AssetLoader.h"
#include "platform/base/Console.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tweens.h"
#include "platform/types/Class.h"
#include "platform/ui/Rect.h"
#include "ui/text/QvUIText.h"
#include "world/preview/SkillAssetCtrl.h"

namespace Morvane {
namespace {

using Self = CloseUpPlayer;
using Tween::Tweens;

// The grid's lines lie halfway between its labels, every grid unit out to this far.
constexpr float GridReach = 800;
// Labels from -15 to 15 grid units on both axes.
constexpr int GridLabels = 15;

// Subtracted from zero, so that no coordinate becomes -0.
Vector2 FromGrid(Vector2 gridPosition) {
    // Grid (2, -1) gives 0 - (100, -50) = (-100, 50).
    return Vector2() - gridPosition * CloseUpPlayer::GridUnit;
}

// A time that is not above 0, or no finite number, counts as none, as the tweens take it.
float Seconds(float value) {
    // NaN fails the first test and infinity the second; either could otherwise spread through
    // BuildTimeline's running start time to the later actions.
    return value > 0 && std::isfinite(value) ? value : 0;
}

// The graphic that draws an instance, inactive or not.
Bolra::SkeletonGraphic* GraphicOf(SceneObject* instance) {
    return instance ? instance->GetComponent<Bolra::SkeletonGraphic>(Among::Children, true) : nullptr;
}

// Plays an animation on track 0 when the skeleton has it; the track stays empty otherwise.
void PlayOnTrack0(Bolra::SkeletonGraphic& graphic, const std::string& animation, bool loop) {
    Bolra::AnimationState* state = graphic.GetState();
    if (!state) return;
    state->ClearTrack(0);
    if (!animation.empty() && graphic.skeletonDataAsset && graphic.skeletonDataAsset->FindAnimation(animation))
        state->SetAnimation(0, animation, loop);
}

void PlaceAtGrid(const Handle<SceneObject>& container, Vector2 gridPosition) {
    if (UI::Rect* rect = container ? UI::Rect::Of(container.Get()) : nullptr)
        rect->SetAnchoredPosition(FromGrid(gridPosition));
}

// Without a container it still gives a wait of the same length, because BuildTimeline counts on
// the appended piece filling its time. A shorter piece would pull the later actions forward.
Ref<Tween::Animation> ScaleTween(const Handle<SceneObject>& container, float scale, float seconds) {
    if (!container) return Tweens::NewSequence()->AppendInterval(seconds);
    return Tweens::Scale(container->GetTransform(), Vector3::One() * scale, seconds);
}

Ref<Tween::Animation> SlideTween(const Handle<SceneObject>& container, Vector2 gridPosition, float seconds) {
    UI::Rect* found = container ? UI::Rect::Of(container.Get()) : nullptr;
    if (!found) return Tweens::NewSequence()->AppendInterval(seconds);
    const Handle<UI::Rect> rect = found;
    // The start is handed over as a getter, not as a value: when the timeline is built, the
    // container has not yet jumped to the action's initPos. The handle is tested at each use, as
    // the rect may go while the tween lives.
    return Tweens::To([rect] { return rect ? rect->AnchoredPosition() : Vector2(); }, FromGrid(gridPosition), seconds,
                      [rect](Vector2 value) {
                          if (rect) rect->SetAnchoredPosition(value);
                      })
        ->SetTarget(*found);
}

std::string GridLabel(int x, int y) {
    return fmt::format("{},{}", x, y);
}

}  // namespace

ORVID_CLASS(CloseUpPlayer, "Morvane.CloseUpPlayer");

void CloseUpPlayer::Describe(Class<CloseUpPlayer>& type) {
    // What a run creates or counts, such as the instances, the timeline and the progress, is
    // registered as Scripted alone; the containers, names and close-up are stored too.
    constexpr Use Both = Stored | Scripted;
    type.Base<Behaviour>()
        .Field("mBgGo", &Self::mBgGo, Both)
        .Field("mBolraBgGo", &Self::mBolraBgGo, Both)
        .Field("mBolraGo", &Self::mBolraGo, Both)
        .Field("mGridGo", &Self::mGridGo, Both)
        .Field("mBgImg", &Self::mBgImg, Both)
        .Field("_instBolra", &Self::_instBolra, Scripted)
        .Field("_instBgBolra", &Self::_instBgBolra, Scripted)
        .Field("isShowGrid", &Self::isShowGrid, Both)
        .Field("isDrawedGrid", &Self::isDrawedGrid, Both)
        .Field("seqTween", &Self::seqTween, Scripted)
        .Field("isStaring", &Self::isStaring, Scripted)
        .Field("isPlaying", &Self::isPlaying, Scripted)
        .Field("mBolraName", &Self::mBolraName, Both)
        .Field("mBolraBgName", &Self::mBolraBgName, Both)
        .Field("mImageBgName", &Self::mImageBgName, Both)
        .Field("mPlayId", &Self::mPlayId, Both)
        .Field("mPlayTime", &Self::mPlayTime, Scripted)
        .Field("mActionId", &Self::mActionId, Scripted)
        .Field("mPlayData", &Self::mPlayData, Both)
        .Method("PlayAnimation", &Self::PlayAnimation)
        .Method("Replay", &Self::Replay)
        .Method("SetBolra", &Self::SetBolra)
        .Method("StopTween", &Self::StopTween)
        .Method("ResetAnimation", &Self::ResetAnimation)
        .Method("StartTween", &Self::StartTween)
        .Method("DrawedGrid", &Self::DrawedGrid)
        .Method("GetBolraFromAssetData", &Self::GetBolraFromAssetData)
        .Method("GetSpriteFromAssetData", &Self::GetSpriteFromAssetData);
}

void CloseUpPlayer::Start() {
    isStaring = true;
    DrawedGrid();
}

// The order matters. The instances come first, so that StartTween finds the graphics of the new
// ones, and the old timeline dies before the reset, or it could go on moving the containers
// afterwards.
void CloseUpPlayer::PlayAnimation() {
    if (!mPlayData) return;
    SetBolra();
    StopTween();
    ResetAnimation();
    StartTween();
}

// Keeps the loaded instances: a changed name takes effect through SetBolra, not here. Without a
// close-up the tracks are merely cleared, and StartTween returns early.
void CloseUpPlayer::Replay() {
    StopTween();
    ResetAnimation();
    StartTween();
}

void CloseUpPlayer::SetBolra() {
    Reload(_instBgBolra, mBolraBgName, mBolraBgGo.Get());
    Reload(_instBolra, mBolraName, mBolraGo.Get());
    if (!mBgImg) return;
    // The sprite is compared by the stem of its path, unlike the instances, which bear the full
    // path as their name. With an empty image name the lookup gives no sprite.
    const Sprite* sprite = mBgImg->GetSprite();
    if (!sprite || sprite->Name() != StemOf(mImageBgName))
        mBgImg->SetSprite(GetSpriteFromAssetData(mImageBgName).Get());
}

// An empty name removes the instance, since the old name no longer matches and nothing is made in
// its place. The old instance goes at once, before its successor is created, so the two do not
// share the container.
void CloseUpPlayer::Reload(Handle<SceneObject>& instance, const std::string& name, SceneObject* container) {
    if (instance && instance->Name() == name) return;
    if (instance) Object::DestroyImmediate(instance.Get());
    instance = GetBolraFromAssetData(name, container ? &container->GetTransform() : nullptr);
}

SceneObject* CloseUpPlayer::GetBolraFromAssetData(const std::string& bolra, Transform* parentTrans) {
    if (bolra.empty()) return nullptr;
    const Ref<SceneObject> found = SkillAssetCtrl::Find<SceneObject>(bolra);
    if (!found) return nullptr;
    const Ref<SceneObject> instance = Object::Instantiate(*found, parentTrans);
    // Reload compares this name with the wanted path; under another name the instance would be
    // rebuilt at each call.
    instance->SetName(bolra);
    return instance.Get();
}

Ref<Sprite> CloseUpPlayer::GetSpriteFromAssetData(const std::string& spriteName) {
    return spriteName.empty() ? nullptr : SkillAssetCtrl::Find<Sprite>(spriteName);
}

void CloseUpPlayer::StopTween() {
    if (seqTween && seqTween->IsActive()) seqTween->Kill();
    seqTween = nullptr;
}

// Clears what the last run left: the position is the world origin, not an anchored one, and the
// scale is 1. The image's container is reset too, although the timeline does not move it.
void CloseUpPlayer::ResetAnimation() {
    for (const Handle<SceneObject>* item : {&mBgGo, &mBolraBgGo, &mBolraGo}) {
        if (!*item) continue;
        Transform& transform = (*item)->GetTransform();
        transform.SetPosition({0, 0, 0});
        transform.SetLocalScale(Vector3::One());
    }
}

// Expects StopTween to have run, because BuildTimeline replaces seqTween without killing what it
// held. With no actions the animation still plays once, while both progress values stay 0 and no
// timeline exists.
void CloseUpPlayer::StartTween() {
    Console::Log("演示开始");
    const std::string startingAnimation = StartAnimation(_instBolra.Get());
    portraitGraphic = GraphicOf(_instBolra.Get());
    StartAnimation(_instBgBolra.Get());
    backgroundGraphic = GraphicOf(_instBgBolra.Get());
    mPlayTime = 0;
    mActionId = 0;
    if (!mPlayData || mPlayData->actionList.empty()) {
        Console::Log("演示完毕");
        return;
    }
    BuildTimeline(mPlayData->actionList);
    // The callbacks hold a bare `this`; OnDestroy kills the timeline so that none of them outlives
    // the player. The animation remembered here is the portrait's, and the background is given the
    // same one at the end.
    seqTween->OnComplete([this, startingAnimation] { OnTimelineComplete(startingAnimation); });
    seqTween->Play();
}

std::string CloseUpPlayer::StartAnimation(SceneObject* instance) {
    Bolra::SkeletonGraphic* graphic = GraphicOf(instance);
    if (!graphic) return {};
    std::string starting = graphic->start.animation;
    // The track can only be set on an initialized graphic, and a new instance may not be one yet.
    if (!graphic->IsValid()) graphic->Initialize(false);
    PlayOnTrack0(*graphic, mPlayData ? mPlayData->ani : std::string(), false);
    return starting;
}

// Each action takes the longer of its two times as its span, and every sequence is filled up to
// that span. So the end of `scale`, `slide` and `progress` equals `at` whenever an action begins,
// and Append and Insert(at) mean the same moment. Scaling for 1 second and moving for 2 gives a
// span of 2: `scale` gets a wait of 1, and the next action starts at 2.
void CloseUpPlayer::BuildTimeline(const std::vector<CloseUpActionData>& actions) {
    const Ref<Tween::Sequence> scale = Tweens::NewSequence();
    const Ref<Tween::Sequence> slide = Tweens::NewSequence();
    const Ref<Tween::Sequence> progress = Tweens::NewSequence();
    const Ref<Tween::Sequence> speed = Tweens::NewSequence();
    const Handle<Bolra::SkeletonGraphic> portrait = portraitGraphic, background = backgroundGraphic;
    const Handle<SceneObject> front = mBolraGo, back = mBolraBgGo;
    float at = 0;
    for (const CloseUpActionData& action : actions) {
        const float scaleTime = Seconds(action.scaleTime), moveTime = Seconds(action.moveTime);
        const float span = std::max(scaleTime, moveTime);

        const float playSpeed = action.bolraPlaySpeed;
        // Speeds are set by callbacks at each action's start. A speed that is no finite number
        // leaves the previous one in force.
        speed->InsertCallback(at, [portrait, background, playSpeed] {
            for (const auto* graphic : {&portrait, &background})
                if (*graphic && std::isfinite(playSpeed)) (*graphic)->SetTimeScale(playSpeed);
        });

        scale->Append(ScaleTween(front, action.scale, scaleTime)->SetEase(action.scaleEase));
        // Inserted at `at`, not appended, so that the background scales together with the portrait
        // rather than after it.
        scale->Insert(at, ScaleTween(back, action.scale, scaleTime)->SetEase(action.scaleEase));
        if (scaleTime < span) scale->AppendInterval(span - scaleTime);

        const Vector2 initPos = action.initPos;
        // The jump is appended ahead of the slide, which therefore sets out from initPos and not
        // from where the last action ended.
        slide->AppendCallback([front, back, initPos] {
            PlaceAtGrid(front, initPos);
            PlaceAtGrid(back, initPos);
        });
        slide->Append(SlideTween(front, action.movePos, moveTime)->SetEase(action.moveEase));
        slide->Insert(at, SlideTween(back, action.movePos, moveTime)->SetEase(action.moveEase));
        if (moveTime < span) slide->AppendInterval(span - moveTime);

        progress->AppendCallback([this] { ++mActionId; });
        // Runs linearly from 0 to the span in span seconds, so the value is the time elapsed in
        // the action; another ease would bend it.
        progress->Append(
            Tweens::To(0.0f, span, span, [this](float seconds) { mPlayTime = seconds; })->SetEase(Tween::Ease::Linear));
        at += span;
    }
    // The other three sequences start at 0 inside `scale`, which becomes the one timeline to play,
    // kill or complete.
    scale->Insert(0, slide)->Insert(0, progress)->Insert(0, speed);
    scale->SetTarget(*this);
    seqTween = scale;
}

// Drops the finished timeline, then loops the given animation on both graphics. A skeleton that
// lacks it is left with an empty track.
void CloseUpPlayer::OnTimelineComplete(const std::string& startingAnimation) {
    Console::Log("演示完毕");
    seqTween = nullptr;
    for (const auto* graphic : {&portraitGraphic, &backgroundGraphic})
        if (*graphic) PlayOnTrack0(**graphic, startingAnimation, true);
}

void CloseUpPlayer::DrawedGrid() {
    if (!mGridGo) return;
    SceneObject& root = *mGridGo;
    // Copies go under the root too, so the templates are taken first.
    SceneObject* const across = root.FindChild("line1");
    SceneObject* const down = root.FindChild("line2");
    SceneObject* const label = root.FindChild("text");
    // Lines fall at 25, 75 and so on up to 775, on both sides of the centre: 16 steps, 32 copies
    // of each line template. The last closes the cell of label 15, which sits at 750.
    for (float v = GridUnit / 2; v < GridReach; v += GridUnit) {
        if (across) {
            MakeGridCopy(*across, {0, v, 0}, nullptr);
            MakeGridCopy(*across, {0, -v, 0}, nullptr);
        }
        if (down) {
            MakeGridCopy(*down, {v, 0, 0}, nullptr);
            MakeGridCopy(*down, {-v, 0, 0}, nullptr);
        }
    }
    if (!label) return;
    for (int i = 0; i <= GridLabels; ++i) {
        for (int j = 0; j <= GridLabels; ++j) {
            for (const int sx : {1, -1}) {
                // Zero has no negative twin; without this test and the one on `j`, labels on the
                // axes would be made twice. That leaves 31 by 31 labels.
                if (i == 0 && sx < 0) continue;
                for (const int sy : {1, -1}) {
                    if (j == 0 && sy < 0) continue;
                    // For x = 2 and y = -1 the label stands at (100, -50) and reads "-2,1", which
                    // FromGrid turns back into (100, -50).
                    const int x = sx * i, y = sy * j;
                    // A label marks the point that the grid position of its text refers to.
                    const std::string text = GridLabel(-x, -y);
                    MakeGridCopy(*label, {x * GridUnit, y * GridUnit, 0}, &text);
                }
            }
        }
    }
}

// The copy is switched on, so the template itself may be inactive. Scale and rotation are reset,
// leaving the given position and the grid root to decide the placement. A null label means a line,
// whose text is not looked for.
void CloseUpPlayer::MakeGridCopy(SceneObject& original, Vector3 localPosition, const std::string* label) {
    const Ref<SceneObject> copy = Object::Instantiate(original, &mGridGo->GetTransform());
    copy->SetActive(true);
    Transform& transform = copy->GetTransform();
    transform.SetLocalScale(Vector3::One());
    transform.SetLocalRotation(Quaternion());
    transform.SetLocalPosition(localPosition);
    if (!label) return;
    if (auto* text = copy->GetComponent<QvUIText>(Among::Children, true)) text->SetText(*label);
}

}  // namespace Morvane
