// Holds the mesh of an input field's caret or selection.
#pragma once

#include "core/Platform.h"
#include "platform/ui/MaskableGraphic.h"

namespace Morvane {

class CaretGraphic final : public UI::MaskableGraphic {
public:
    static void Describe(Class<CaretGraphic>& type);

    CaretGraphic() { raycastTarget = false; }

    // In the label's space.
    void SetMesh(MeshData value);
    // Takes the label's place and size.
    void AlignWith(const UI::Rect& label);

private:
    void OnPopulateMesh(MeshData& toFill) override { toFill = shape; }

    MeshData shape;
};

}  // namespace Morvane
