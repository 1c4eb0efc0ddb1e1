// A shader as OpenGL runs it. The render layer's own.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/GpuObject.h"
#include "platform/render/Painter.h"

namespace Orvid {

class Program {
public:
    // What a draw call gives a shader besides the material's properties.
    struct Inputs {
        const Matrix& spaceToWorld;
        const Matrix& worldToClip;
        const std::optional<Rectangle>& clip;
        std::span<const Vector2> taps;
        // Pixels with less alpha are left out.
        float alphaCutoff;
        Texture* mainTexture;
    };

    // Only one that cuts pixels heeds the clip and the alpha cut-off; the other is faster. Throws with the compiler's
    // message.
    Program(const std::string& body, bool cutsPixels);

    // False once the engine that it was made under has closed.
    bool IsUsable() const { return static_cast<bool>(program); }
    void Use(const Material& material, const Inputs& inputs) const;
    // Whether it was used since the last call.
    bool TakeHasDrawn() { return std::exchange(hasDrawn, false); }

private:
    struct Property {
        std::string name;
        int location;
        unsigned type;
    };

    void Attach(unsigned stage, std::span<const char* const> sources);
    void FindProperties();
    void SetProperties(const Material& material, Texture* mainTexture) const;

    GpuObject program{GpuObject::Kind::Program};
    std::vector<Property> properties;
    mutable bool hasDrawn = false;
    int spaceToWorld = -1, spaceToClip = -1, clipEdges = -1, taps = -1, tapCount = -1, alphaCutoff = -1;
};

}  // namespace Orvid
