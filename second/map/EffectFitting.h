// Components that fit an effect object to its surroundings: particle scales to the object's or to the screen's shape,
// masks to their parent, a mesh's sorting order, and the animator state that an object starts in.
#pragma once

#include "platform/animation/Animator.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Rect.h"
#include "second/Platform.h"

namespace Zelkin {

// Gives every particle system at or below it the object's scale, moving a system that repeats its parent's name
// by the change.
class ParticleFollowScale final : public Behaviour {
public:
    static void Describe(Class<ParticleFollowScale>& type);

private:
    void Update() override;
};

// On a screen narrower than the design's shape, shrinks the particle objects below it in proportion.
class ParticleAutoScale final : public Behaviour {
public:
    // The design's width over its height.
    static constexpr float DesignAspect = 0.5633803f;

    struct ScaleData {
        static void Describe(Class<ScaleData>& type);

        Handle<Transform> transform;
        Vector3 beginScale = Vector3::One();
    };

    static void Describe(Class<ParticleAutoScale>& type);

    std::vector<ScaleData> scaleDatas;

private:
    void Awake() override;
    void Start() override;
};

// Stretches a mask to its parent rectangle's height.
class SpriteMaskAutoScale final : public Behaviour {
public:
    static void Describe(Class<SpriteMaskAutoScale>& type);

    Handle<UI::Rect> pRectTrans;

private:
    void Awake() override;
    void Start() override;
};

// Shows the particles at or below it only inside sprite masks.
class ParticleAutoMask final : public Behaviour {
public:
    static void Describe(Class<ParticleAutoMask>& type);

private:
    void Update() override;
};

class MeshRendererSortingOrder final : public Behaviour {
public:
    static void Describe(Class<MeshRendererSortingOrder>& type);

    int sortingOrder = 0;
    Handle<MeshRenderer> mr;

private:
    void Start() override;
    void Update() override;
};

// Plays the state `clip` on the first frame.
class AnimationCtrl final : public Behaviour {
public:
    static void Describe(Class<AnimationCtrl>& type);

    Handle<Animator> anim;
    std::string clip;

private:
    void Awake() override;
    void Start() override;
};

}  // namespace Zelkin
