/*
 * Places a bubble by taking its unit's world point to the screen, holding it inside the window
 * there and taking the result back to the world through the UI camera. The pointer is then shifted
 * to make up for what the window changed. SetUp must run before the first placement, since it
 * finds the pointer and measures its height, which is why both Init and Start call it first.
 */
#include "world/battle/BubbleAnimation.h"

#include "platform/device/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/types/Class.h"

namespace Morvane {
namespace {

using Self = BubbleAnimation;

}  // namespace

ORVID_CLASS(BubbleAnimation, "Morvane.BubbleAnimation");

void BubbleAnimation::Describe(Class<BubbleAnimation>& type) {
    constexpr Use Both = Stored | Scripted;
    type.Base<Behaviour>()
        .Field("mHeroTran", &Self::mHeroTran, Both)
        .Field("mUiCamera", &Self::mUiCamera, Both)
        .Field("mSceneCamera", &Self::mSceneCamera, Both)
        .Field("mOffset", &Self::mOffset, Both)
        .Field("mAngle", &Self::mAngle, Both)
        .Field("mAngleDefaultPos", &Self::mAngleDefaultPos, Both)
        .Field("mRectTran", &Self::mRectTran, Both)
        .Field("mAngleMax", &Self::mAngleMax, Both)
        .Field("mAngleMin", &Self::mAngleMin, Both)
        .Field("mWithinWin", &Self::mWithinWin, Both)
        .Method("Init", &Self::Init)
        .Method("UpdatePos", &Self::UpdatePos);
}

void BubbleAnimation::Init(Transform* heroTran, Camera* uiCamera, Camera* sceneCamera, Vector3 offset) {
    mHeroTran = heroTran;
    mUiCamera = uiCamera;
    mSceneCamera = sceneCamera;
    mOffset = offset;
    SetUp();
    UpdatePos();
}

void BubbleAnimation::Start() {
    SetUp();
    UpdatePos();
}

// May run again after a placement has slid the pointer: UpdatePos uses just the y and z of the
// default position, and sliding changes x alone.
void BubbleAnimation::SetUp() {
    Transform* pointer = GetTransform().Find("angleRoot/angle");
    UI::Rect* pointerRect = UI::Rect::Of(pointer ? &pointer->Owner() : nullptr);
    if (!pointerRect)
        throw Error("The bubble \"{}\" has no pointer \"angleRoot/angle\" with a rectangle", Owner().Name());
    mAngle = pointer;
    mAngleHeight = pointerRect->Size().y;
    mRectTran = &OwnRect();
    mAngleDefaultPos = pointer->LocalPosition();
}

// The rectangle is looked up once and kept, as UpdatePos asks for it every frame.
UI::Rect& BubbleAnimation::OwnRect() {
    if (!mCacheRect) mCacheRect = UI::Rect::Of(Owner());
    if (!mCacheRect) throw Error("The bubble \"{}\" is no UI object", Owner().Name());
    return *mCacheRect;
}

// Half the size plus the margin is kept free on each side. A 200 by 100 bubble in a 1000 by 600
// window has its x held within 120 to 880 and its y within 70 to 530.
Vector3 BubbleAnimation::WithinWindow(Vector3 screenPoint, Vector2 size) const {
    if (!mWithinWin) return screenPoint;
    const Vector2 screen = Screen::Size();
    const Vector2 inset(size.x / 2 + Margin, size.y / 2 + Margin);
    return {Clamp(screenPoint.x, inset.x, screen.x - inset.x), Clamp(screenPoint.y, inset.y, screen.y - inset.y),
            screenPoint.z};
}

void BubbleAnimation::UpdatePos() {
    if (!mHeroTran || !mUiCamera || !mSceneCamera) return;
    const Vector3 hero = mHeroTran->Position();
    mPrePrefabPos = {hero.x + mOffset.x, hero.y + mOffset.y, 0};
    const Vector3 screenPoint = mSceneCamera->WorldToScreenPoint(mPrePrefabPos);
    const Vector2 size = OwnRect().Size();
    const Vector3 kept = WithinWindow(screenPoint, size);
    const Vector3 placed = mUiCamera->ScreenToWorldPoint(kept);

    // The pointer moves back by as much as the window pushed the bubble.
    float pointerX = screenPoint.x - kept.x + size.x * 0.5f - PointerInset;
    // For that bubble, a unit at x 950 is pushed to 880, which gives 70 + 100 - 15 = 155; without
    // a push it would be 85. A unit at 1100 would give 305 and is held at 224.
    if (pointerX > mAngleMax) {
        pointerX = mAngleMax;
    } else if (pointerX < mAngleMin) {
        pointerX = mAngleMin;
    }
    const Vector3 pointerAt(pointerX, mAngleDefaultPos.y, mAngleDefaultPos.z);
    if (mAngle && mAngle->LocalPosition() != pointerAt) mAngle->SetLocalPosition(pointerAt);

    Transform& transform = GetTransform();
    if (transform.Position() == placed) return;
    transform.SetPosition(placed);
    // The bubble is raised by the pointer's height in local units. The position has just been set
    // afresh, so the lift does not add up from frame to frame.
    transform.SetLocalPosition(transform.LocalPosition() + Vector3(0, mAngleHeight, 0));
}

}  // namespace Morvane
