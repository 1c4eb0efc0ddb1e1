// Sets and animates float properties of the material of its object's image, and switches that material.
#pragma once

#include "core/Platform.h"
#include "platform/types/Shared.h"
#include "platform/ui/Image.h"

namespace Morvane {

class QvUIMelt final : public Behaviour {
public:
    static void Describe(Class<QvUIMelt>& type);
    // Added when it is missing.
    static QvUIMelt& Get(SceneObject& go) { return go.GetOrAddComponent<QvUIMelt>(); }

    // An image without a material of its own is left alone.
    void OnSetFloatVlaue(std::string_view keyStr, float value);
    void OnSetLerpVlaue(std::string keyStr, float value, float value2, float time);
    // The speed of the animation: 2 plays twice as fast.
    void OnSkipVlaue(float times) { _times = times; }
    void CutIndexMaterial(int index);
    // Animates the property last named from the vertical offset of the texture "_tex" to index2 hundredths.
    void UpdateMove(int index1, int index2);

    Array<Ref<Material>> materialArr = NewArray<Ref<Material>>();

private:
    void Start() override;
    void Update() override;
    UI::Image& FindImage();
    void Animate(float from, float to, float time);

    float _currentLerpTime = 0, _lerpTime = 0;
    std::optional<std::string> _keyStr;
    float _lerpVlaue1 = 0, _lerpVlaue2 = 0;
    float _times = 1;
    Handle<UI::Image> imagerMat;
    Ref<Material> mat;
};

}  // namespace Morvane
