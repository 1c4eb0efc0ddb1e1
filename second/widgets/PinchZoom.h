// Two fingers spread or pinch a scrollable UI map: the scale follows the change in distance between them, stretches a
// little past its limits with growing resistance, and springs back into them once the fingers are gone. Only the most
// recently enabled instance acts.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/script/LuaReference.h"
#include "platform/ui/controls/ScrollViewBase.h"
#include "second/Platform.h"

namespace Zelkin {

class PinchZoom final : public Behaviour {
public:
    static void Describe(Class<PinchZoom>& type);

    // The number of enabled instances.
    static int count;

    bool zooming() const { return _zooming; }

    Vector2 off{0.05f, 0.02f};  // How far past `max` (x) and below `min` (y) a pinch may stretch.
    float max = 1;
    float min = 0.5f;
    float scale = 1;
    float prevScale = -1;  // The scale last applied to the transform.
    float scaleFactor = 0.01f;
    float scaleSpeed = 1;
    bool autoScale = true;
    Event<float> onScaleChanged;
    Varnu::LuaFunction luaOnValueChanged;
    bool _zooming = false;
    int id = 0;
    Handle<UI::ScrollViewBase> scrollRect;

    void zoom(float prevDist, float curDist);

private:
    void OnEnable() override;
    void OnDisable() override;
    // Every instance takes its starting scale and tells its listeners, whichever of them acts.
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void StartZooming();
    void SpringBack();
    void OnScaleChanged();
};

// A marker on a zoomable map that shrinks as the map grows: its scale runs from `min` at factor 0 to `max` at 1.
class CustomScaleElement final : public Behaviour {
public:
    static void Describe(Class<CustomScaleElement>& type);
    static CustomScaleElement& Get(SceneObject* object);

    void SetScale(float value);

    float min = 1.25f;
    float max = 0.75f;
    float factor = 0;  // The factor last applied.
};

}  // namespace Zelkin
