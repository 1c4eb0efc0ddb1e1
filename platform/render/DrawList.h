// How things get into a picture. For each camera, and once more for the overlay above all cameras, every DrawSource is
// asked for its drawables; those are sorted and then paint themselves.
#pragma once

#include "platform/render/Painter.h"

namespace Orvid {

class Camera;

class Drawable {
public:
    // Must run no script and change no object.
    virtual void Draw(Painter& painter) = 0;

protected:
    ~Drawable() = default;
};

// Drawn first is the lowest sorting layer, then the lowest order, then the farthest, then what was added first.
struct SortKey {
    int layer = 0;  // A value of SortingLayers.
    int order = 0;
    Vector3 position;  // In the world. The overlay disregards it.
};

class DrawList {
public:
    // Lets every source bring itself up to date. Scripts may run, and may destroy the camera.
    static void Prepare(Camera* camera);
    // Collects from every source.
    explicit DrawList(const Camera* camera);
    ~DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    // Null for the overlay, whose world is the screen in pixels from the bottom-left corner.
    const Camera* GetCamera() const { return camera; }
    // Whether the camera's culling mask has that object layer. The overlay shows all.
    bool Shows(int objectLayer) const;
    void Add(Drawable& drawable, const SortKey& key);

    void Paint(RenderTexture& target, const Matrix& worldToClip);

private:
    friend struct SpareEntries;
    struct Entry {
        int layer, order;
        float distance;
        Drawable* drawable;
    };

    const Camera* camera;
    Vector3 sortAxis;
    std::vector<Entry> entries;
};

// At namespace scope: const Orvid::DrawSource canvases(CollectCanvases, UpdateCanvases);
struct DrawSource {
    // `collect` must run no script. `prepare` may; it comes first, also when a camera renders on demand in the midst of
    // a frame, and gets null for the overlay.
    explicit DrawSource(void (*collect)(DrawList& list), void (*prepare)(Camera* camera) = nullptr);
};

}  // namespace Orvid
