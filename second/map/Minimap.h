// A scrolled copy of the world map with one icon for each strong point: each frame it scrolls to where the fog image
// is and places each icon where its strong point lies in fog terms.
#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/controls/ScrollView.h"
#include "second/map/FogOfWarManager.h"

namespace Zelkin {

struct MinimapUnit {
    static void Describe(Class<MinimapUnit>& type);

    Handle<UI::Image> iconImage;
    Handle<SceneObject> levelGO;
};

class Minimap final : public Behaviour {
public:
    static void Describe(Class<Minimap>& type);

    // An icon of 20 by 20 for the object, under the first child of the minimap's content. Nothing for no object.
    void AddUnit(SceneObject* levelGO, Sprite* icon);
    // Places each icon at its object's fog position, at the scale of the scroll view's content to the fog image.
    void UpdateUnits(UI::ScrollView* scrollRect);

    Handle<UI::ScrollView> levelMap;
    Handle<UI::RawImage> fogImage;
    Handle<Transform> strongPoint;
    Handle<FogOfWarManager> fow;
    Ref<Sprite> pointSprite;
    std::vector<MinimapUnit> units;

private:
    void Start() override;
    void Update() override;
    UI::ScrollView& OwnScrollView() const;
};

}  // namespace Zelkin
