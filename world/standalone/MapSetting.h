// A horizontal drag camera for a map wider than the view: one finger drags `eyeCamera`, which coasts when let go
// and, with `springback`, may pass the map's edges a little and is pulled back.
#pragma once

#include "platform/render/Camera.h"
#include "platform/scene/Behaviour.h"

class MapSetting final : public Orvid::Behaviour {
public:
    static void Describe(Orvid::Class<MapSetting>& type);

    Orvid::Vector2 beginP, endP;  // Screen pixels.
    bool isUpdateTouch = true;    // A press is pending.
    Orvid::Vector3 speed;         // World units a frame.
    bool springback = false;
    float distance = 0;           // Spring speed.
    float limit = 0;              // How far it may pass an edge.
    int time = 1;                 // Grows while the spring pulls.
    float width = 0, height = 0;  // The map, in pixels.
    float center = 0;             // Half the view's width in world units.
    float width_c = 0;            // Half the map's width in world units.
    bool isMove = false;
    Orvid::Handle<Orvid::Camera> eyeCamera;

private:
    void Start() override;
    void Update() override;
    float SpringBack(float x, float lo, float hi);
    float Dragged(float x, float lo, float hi) const;
};
