// Draws the underlines of a rich text's links: under each box it is given, a strip two units thick in the box's
// colour. It sits on a child of the text with no size of its own, and draws afresh on every frame.
#pragma once

#include "platform/ui/MaskableGraphic.h"
#include "second/Platform.h"

class UnderlineGraphic final : public Orvid::UI::MaskableGraphic {
public:
    struct BoxInfo {
        Orvid::Color c;
        Orvid::Rectangle rt;
    };

    static void Describe(Orvid::Class<UnderlineGraphic>& type);

    void ClearBoxData();
    void AddBoxData(Orvid::Color color, Orvid::Rectangle rect);
    // Between the text's space and this graphic's, which lies at the middle of the text's rectangle.
    void SetPosDelta(Orvid::Vector2 delta) { mDelta = delta; }

    std::vector<BoxInfo> tBox;
    Orvid::Vector2 mDelta;

private:
    void LateUpdate() override { SetVerticesDirty(); }
    void OnPopulateMesh(Orvid::MeshData& toFill) override;
};
