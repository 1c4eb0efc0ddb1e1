// The world map in a scroll view: its background layers slide by shares of the scroll position, so that the far ones
// move less, and the share shrinks as the map is zoomed so that the layers still cover the view at the edges.
#pragma once

#include "platform/script/LuaReference.h"
#include "platform/ui/Rect.h"
#include "platform/ui/controls/ScrollView.h"
#include "second/Platform.h"
#include "second/widgets/PinchZoom.h"

namespace Zelkin {

// One background layer of the map.
class ParallaxMoveable final : public Entity {
public:
    static void Describe(Class<ParallaxMoveable>& type);

    // The distance the layer can travel and still cover a background of that size.
    void SetSpeed(Vector2 backgroundSize);
    // From the scroll position, 0 to 1 on each axis.
    void Move(float valx, float valy) const;

    Handle<UI::Rect> RectTransform;
    bool Horizontal = true;
    bool Vertical = false;
    float ratioX = 0, ratioY = 0;
    Vector2 speed{1, 1};
};

class ParallaxScrollmap final : public Behaviour {
public:
    static void Describe(Class<ParallaxScrollmap>& type);

    // How far the content may be pulled past its edges, in content units at zoom 1.
    static constexpr Vector2 ElasticSize{100, 100};

    // Moves the content's anchored position to `to` in `time` seconds, calling `update` on each step and `complete`
    // at the end. A time of 0 or less places it at once. A move under way is stopped first.
    void MoveTo(Vector3 to, float time, Varnu::LuaFunction update, Varnu::LuaFunction complete);
    // For the scroll view's value-changed event: keeps the content within its elastic border and moves the layers.
    void OnScrollValueChanged(Vector2 value);
    // For the pinch zoom.
    void OnScaleChanged(float value);

    std::vector<Ref<ParallaxMoveable>> moveables;
    Handle<PinchZoom> zoom;
    Handle<UI::ScrollView> scrollRect;
    Handle<UI::Rect> mapBgMaxRect;
    float scale = 1;
    Task move;

private:
    void Awake() override;
    Task Move(Vector3 to, float time, Varnu::LuaFunction update, Varnu::LuaFunction complete);
    // Half of what the content exceeds the viewport by, on each axis; zero without a scroll view or content.
    Vector2 HalfOverhang();
    UI::Rect* Content() const;
};

}  // namespace Zelkin
