// A horizontal drag camera on its own object: one finger drags it over a background sprite, and it coasts when let
// go. A step that would take the view past the background's edge is refused.
#pragma once

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Behaviour.h"

class MoveCamera final : public Orvid::Behaviour {
public:
    static void Describe(Orvid::Class<MoveCamera>& type);

    Orvid::Vector3 deceleration{1, 1, 0};  // World units a frame, each second.
    Orvid::Vector3 minVec3, maxVec3;
    Orvid::Vector2 beginP, endP;  // Screen pixels.
    Orvid::Vector3 speed;         // World units a frame.
    Orvid::Handle<Orvid::Camera> eyeCamera;
    bool isUpdateTouch = true;              // A press is pending.
    Orvid::Handle<Orvid::SceneObject> obj;  // The background; "bg" when none is given.
    Orvid::Handle<Orvid::SpriteRenderer> render;
    float width = 0;   // Half the view's width.
    float center = 0;  // The background's width.

private:
    void Start() override;
    void Update() override;
};
