/*
 * Samples a team's fog at an object's position and turns the byte into enter and exit events or
 * into visibility, or draws the fog over a second camera's image. The components share no state:
 * each finds its team's fog again at every use through `RequireFogOfWarTeam`, so nothing here
 * holds a fog component from one frame to the next. That lookup comes before a component changes
 * its own state, so an error leaves the last state standing.
 */
#include "second/fog/FogOfWarEvents.h"

#include "platform/base/Error.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"
#include "second/fog/FogOfWar.h"

namespace Quilm {

ORVID_CLASS(FogOfWarEvents, "Quilm.FogOfWarEvents");
ORVID_CLASS(HideInFog, "Quilm.HideInFog");
ORVID_CLASS(FogOfWarSecondary, "Quilm.FogOfWarSecondary");

FogOfWar& RequireFogOfWarTeam(int team) {
    FogOfWar* fog = FogOfWar::GetFogOfWarTeam(team);
    if (!fog) throw Error("there is no enabled fog of team {}", team);
    return *fog;
}

void FogOfWarEvents::Describe(Class<FogOfWarEvents>& type) {
    constexpr Use Both = Stored | Scripted;
    type.Base<Behaviour>()
        .Field("team", &FogOfWarEvents::team, Both)
        .Field("minFogStrength", &FogOfWarEvents::minFogStrength, Both)
        .Field("onFogEnter", &FogOfWarEvents::onFogEnter, Both)
        .Field("onFogExit", &FogOfWarEvents::onFogExit, Both)
        .Field("_isInFog", &FogOfWarEvents::_isInFog);
}

void FogOfWarEvents::Update() {
    const uint8_t value = RequireFogOfWarTeam(team).GetFogValue(GetTransform().Position());
    // Strictly above: a value equal to the threshold counts as clear. `HideInFog` uses the
    // mirrored test, so with equal settings both agree on every value.
    const bool inFog = value > FogOfWar::FogLevel(minFogStrength);
    if (inFog == _isInFog) return;
    // Stored before the event is raised, so a handler that throws is not called again next frame
    // for the same crossing.
    _isInFog = inFog;
    if (inFog) {
        onFogEnter();
    } else {
        onFogExit();
    }
}

void HideInFog::Describe(Class<HideInFog>& type) {
    constexpr Use Both = Stored | Scripted;
    type.Base<Behaviour>()
        .Field("team", &HideInFog::team, Both)
        .Field("minFogStrength", &HideInFog::minFogStrength, Both);
}

// Looked up once, so a component added later is not picked up. An object need not have all three:
// `Update` skips the handles that are empty.
void HideInFog::Awake() {
    _renderer = GetComponent<Renderer>();
    _graphic = GetComponent<UI::Graphic>();
    _canvas = GetComponent<UI::Canvas>();
}

void HideInFog::Update() {
    const uint8_t value = RequireFogOfWarTeam(team).GetFogValue(GetTransform().Position());
    const bool visible = FogOfWar::FogLevel(minFogStrength) >= value;
    if (Renderer* renderer = _renderer.Get()) renderer->SetEnabled(visible);
    if (UI::Graphic* graphic = _graphic.Get()) graphic->SetEnabled(visible);
    if (UI::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(visible);
}

void FogOfWarSecondary::Describe(Class<FogOfWarSecondary>& type) {
    type.Base<Behaviour>().Field("team", &FogOfWarSecondary::team, Stored | Scripted);
}

void FogOfWarSecondary::Start() {
    _camera = GetComponent<Camera>();
}

void FogOfWarSecondary::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    Camera* camera = _camera.Get();
    // Covers an image drawn while the handle is empty, such as before `Start`. The camera found
    // here is not kept, so the search repeats until the handle is filled.
    if (!camera) camera = &Require(GetComponent<Camera>());
    RequireFogOfWarTeam(team).RenderFog(source, destination, *camera, GetTransform());
}

}  // namespace Quilm
