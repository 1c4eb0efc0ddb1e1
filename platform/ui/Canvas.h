// Draws the graphics at and below its object, in the order of the hierarchy.
//
// A root canvas on the screen sizes and places its own rectangle. A canvas inside another takes the root's mode and
// camera; it can have a sorting of its own, and a camera that does not show its object's layer leaves it out.
// Disabling a canvas hides the canvases inside it too.
#pragma once

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/ui/UIBehaviour.h"

namespace Orvid::UI {

class Graphic;

// Without a camera, ScreenSpaceCamera is an overlay.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public UIBehaviour, Drawable {
public:
    static void Describe(Class<Canvas>& type);

    // The nearest enabled canvas at or above the object, or null.
    static Canvas* Above(const SceneObject* object);
    // The shown canvases that are sorted by themselves, in the order of their enabling.
    static std::vector<Canvas*> Sorted();
    // Fits every root canvas to its screen.
    static void FitAll();

    Canvas& RootCanvas();
    bool IsRootCanvas() const { return !Outer(); }
    bool IsOverlay();
    // That through which the root canvas is seen; null for an overlay.
    Camera* GetCamera();
    // Of the canvas that it is sorted with.
    SortKey GetSortKey();
    // The running graphics that are sorted with it, back to front.
    std::vector<Graphic*> Graphics() const;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> worldCamera;
    float planeDistance = 100;
    // Screen pixels for each unit of a root canvas.
    float scaleFactor = 1;
    // A sprite with this many pixels per unit shows one pixel on each unit of the canvas.
    float referencePixelsPerUnit = 100;
    bool overrideSorting = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Lets the scaler set the scale factor, then sizes and places the rectangle, if this is a root on the screen.
    void Fit();

private:
    class Pass;

    void OnEnable() override;
    void OnDisable() override;
    void Draw(Painter& painter) override;

    // The nearest canvas above its object, enabled or not.
    Canvas* Outer() const;
    bool IsShown() const;
    bool IsSortedByItself() const { return overrideSorting || IsRootCanvas(); }
    void CollectGraphics(const SceneObject& object, std::vector<Graphic*>& found) const;
    static void Collect(DrawList& list);

    static const DrawSource source;
    int shownLayers = 0;  // Of the camera that is drawing it.
};

}  // namespace Orvid::UI
