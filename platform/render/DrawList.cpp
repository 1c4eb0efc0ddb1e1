/*
 * Registers draw sources and turns what they offer into one sorted picture. The order of calls
 * matters: Prepare first, while scripts may still run, then the constructor, which collects, then
 * Paint. Entries hold plain pointers, so the drawables must live until painting is done.
 */
#include "platform/render/DrawList.h"

#include "platform/base/Console.h"
#include "platform/base/Statics.h"
#include "platform/render/Camera.h"

namespace Orvid {
namespace {

struct Source {
    void (*collect)(DrawList&);
    void (*prepare)(Camera*);
};

std::vector<Source>& Sources() {
    // Sources register from constructors at namespace scope in other files, which may run before
    // this file's own globals exist. A local static is made on first use.
    static std::vector<Source> sources;
    return sources;
}

}  // namespace

DrawSource::DrawSource(void (*collect)(DrawList&), void (*prepare)(Camera*)) {
    Sources().push_back({collect, prepare});
}

void DrawList::Prepare(Camera* camera) {
    for (const Source& source : Sources()) {
        // Guarded one by one, so that an error in one source does not keep the others from
        // preparing.
        if (source.prepare) Guarded([&] { source.prepare(camera); });
    }
}

// The storage of finished lists, kept for the next: a frame makes a list for each camera, and the same again the next.
struct SpareEntries {
    std::vector<std::vector<DrawList::Entry>> lists;
};

// The overlay's axis is zero, which makes every distance 0 and leaves layer, order and order of
// adding to decide.
DrawList::DrawList(const Camera* camera) : camera(camera), sortAxis(camera ? camera->SortAxis() : Vector3()) {
    std::vector<std::vector<Entry>>& spare = Global<SpareEntries>().lists;
    if (!spare.empty()) {
        entries = std::move(spare.back());
        spare.pop_back();
    }
    for (const Source& source : Sources()) source.collect(*this);
}

DrawList::~DrawList() {
    // Clearing a vector keeps its capacity, which is what makes it worth handing on.
    entries.clear();
    Global<SpareEntries>().lists.push_back(std::move(entries));
}

bool DrawList::Shows(int objectLayer) const {
    return !camera || Layers::IsInMask(objectLayer, camera->cullingMask);
}

void DrawList::Add(Drawable& drawable, const SortKey& key) {
    const float distance = Vector3::Dot(key.position, sortAxis);
    // NaN would leave the entries without an order.
    entries.push_back({key.layer, key.order, std::isnan(distance) ? 0 : distance, &drawable});
}

void DrawList::Paint(RenderTexture& target, const Matrix& worldToClip) {
    if (entries.empty()) return;
    // Negated so that the farthest comes first: 10 and 3 become -10 and -3.
    const auto rank = [](const Entry& entry) { return std::tuple(entry.layer, entry.order, -entry.distance); };
    if (!std::ranges::is_sorted(entries, {}, rank)) std::ranges::stable_sort(entries, {}, rank);

    Painter painter(target, worldToClip);
    for (const Entry& entry : entries) {
        // Undoes whatever space the drawable before may have set.
        painter.SetWorldSpace();
        entry.drawable->Draw(painter);
    }
    painter.Flush();
}

}  // namespace Orvid
