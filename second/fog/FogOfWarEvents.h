// Components that read a team's fog: one raises events as its object enters or leaves fog, one hides its object's
// drawing while it is in fog, and one lays the fog over a second camera's image. Each fails with an error, changing
// nothing, while no enabled fog component of its team exists.
#pragma once

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "second/Platform.h"

namespace Quilm {

class FogOfWar;

class FogOfWarEvents final : public Behaviour {
public:
    static void Describe(Class<FogOfWarEvents>& type);

    int team = 0;
    // Fog above this level, 0 to 1, counts as fog.
    float minFogStrength = 0.2f;
    Event<> onFogEnter, onFogExit;
    // False at first, so that an object that starts in fog hears it enter on its first frame.
    bool _isInFog = false;

private:
    void Update() override;
};

class HideInFog final : public Behaviour {
public:
    static void Describe(Class<HideInFog>& type);

    int team = 0;
    float minFogStrength = 0.2f;

private:
    void Awake() override;
    void Update() override;

    Handle<Renderer> _renderer;
    Handle<UI::Graphic> _graphic;
    Handle<UI::Canvas> _canvas;
};

class FogOfWarSecondary final : public Behaviour, public ImageEffect {
public:
    static void Describe(Class<FogOfWarSecondary>& type);

    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;

    int team = 0;

private:
    void Start() override;

    Handle<Camera> _camera;
};

// The team's enabled fog component; throws when there is none.
FogOfWar& RequireFogOfWarTeam(int team);

}  // namespace Quilm
