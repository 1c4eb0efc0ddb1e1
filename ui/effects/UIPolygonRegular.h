// Draws a regular polygon, filled or as a ring. Each corner's distance from the centre has a factor, as in a radar
// chart.
#pragma once

#include "core/Platform.h"
#include "platform/ui/MaskableGraphic.h"

namespace Morvane {

class UIPolygonRegular final : public UI::MaskableGraphic {
public:
    static constexpr int MaxSides = 16384;

    static void Describe(Class<UIPolygonRegular>& type);

    int Sides() const { return sides; }
    // Held between 1 and MaxSides.
    void SetSides(int value);
    // One for each side and one more, which repeats the first. Any other count is replaced by factors of 1.
    void SetVerticesDistances(std::vector<float> vd);
    Texture* MainTexture() const override;

    Ref<Texture> m_Texture;
    bool fill = true;
    float thickness = 5;
    float rotation = 0;  // In degrees.
    std::vector<float> VerticesDistances = std::vector<float>(3);

private:
    void Update() override;
    void OnPopulateMesh(MeshData& toFill) override;

    int sides = 3;
    float size = 0;
};

}  // namespace Morvane
