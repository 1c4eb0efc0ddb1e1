/*
 * Finds what lies under a screen point and orders it from front to back. Collider raycasters and
 * canvases each add their hits to one list, every hit with a rank that makes the two kinds
 * comparable. RaycastScreen sorts that list and returns it without the ranks. Raycasters enter and
 * leave a shared list as they are enabled and disabled.
 */
#include "platform/ui/events/Raycasting.h"

#include "platform/base/Statics.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/types/Class.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectUtility.h"

namespace Orvid::UI {
namespace {

struct Hit {
    RaycastResult result;
    // The greater lies in front.
    std::tuple<float, int, int, float> rank;
};

std::vector<Handle<ColliderRaycaster>>& Raycasters() {
    return Global<std::vector<Handle<ColliderRaycaster>>>();
}

void AddHit(std::vector<Hit>& hits, const RaycastResult& result, const SortKey& key) {
    const float depth = result.camera ? result.camera->depth : Infinity;
    // Without a camera the depth is infinite, which puts overlays before everything a camera with
    // a finite depth draws. A NaN has no place in an order and would upset the sort, so such a hit
    // is dropped.
    if (std::isnan(depth) || std::isnan(result.distance)) return;
    // Negated, as the greater rank is in front: of distances 2 and 5, -2 beats -5.
    hits.push_back({result, {depth, key.layer, key.order, -result.distance}});
}

void HitCanvas(Canvas& canvas, Vector2 point, std::vector<Hit>& hits) {
    Camera* camera = canvas.GetCamera();
    // A canvas that is no overlay and has no camera cannot be hit.
    if (!camera && !canvas.IsOverlay()) return;
    const SortKey key = canvas.GetSortKey();
    // One distance for the whole canvas, within which the order of drawing decides.
    const float distance = camera ? camera->WorldToViewportPoint(key.position).z : 0;
    for (Graphic* graphic : canvas.Graphics()) {
        if (!graphic->Raycast(point, camera)) continue;
        const Vector3 place = RectUtility::ScreenToWorld(graphic->GetRect(), point, camera).value_or(Vector3());
        AddHit(hits, {graphic->Owner(), camera, place, distance}, key);
    }
}

void HitColliders(const ColliderRaycaster& raycaster, Vector2 point, std::vector<Hit>& hits) {
    Camera* camera = raycaster.GetComponent<Camera>();
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(Vector3(point));
    // The ray's distances count from the near plane, so it is added back below. With planes at 0.3
    // and 1000 the reach is 999.7, and a hit 4.7 along the ray gets the distance 5.
    const float reach = camera->farClipPlane - camera->nearClipPlane;
    const int mask = raycaster.eventMask & camera->cullingMask;
    const auto add = [&](SceneObject& object, float distance) {
        const Renderer* renderer = object.GetComponent<Renderer>();
        AddHit(hits, {object, camera, ray.GetPoint(distance), distance + camera->nearClipPlane},
               renderer ? SortKey{renderer->sortingLayer, renderer->sortingOrder} : SortKey());
    };
    for (const RaycastHit& hit : Physics::RaycastAll(ray, reach, mask)) add(hit.collider->Owner(), hit.distance);
    for (const RaycastHit2D& hit : Physics2D::GetRayIntersectionAll(ray, reach, mask))
        add(hit.collider->Owner(), hit.distance);
}

}  // namespace

ORVID_CLASS(ColliderRaycaster, "Orvid.UI.ColliderRaycaster");

void ColliderRaycaster::Describe(Class<ColliderRaycaster>& type) {
    type.Base<Behaviour>().Field("eventMask", &ColliderRaycaster::eventMask, Stored | Scripted);
}

void ColliderRaycaster::OnEnable() {
    Raycasters().emplace_back(this);
}

void ColliderRaycaster::OnDisable() {
    std::erase(Raycasters(), Handle<ColliderRaycaster>(this));
}

std::vector<RaycastResult> RaycastScreen(Vector2 screenPoint) {
    // Collected back to front, so that among equals the one drawn last comes first.
    std::vector<Hit> hits;
    for (const Handle<ColliderRaycaster>& raycaster : Raycasters()) HitColliders(*raycaster, screenPoint, hits);
    for (Canvas* canvas : Canvas::Sorted()) HitCanvas(*canvas, screenPoint, hits);
    // Ascending and stable, then read backwards: two graphics of equal rank added as A, B come out
    // as B, A. Canvases are added after colliders, so they win a full tie.
    std::ranges::stable_sort(hits, {}, &Hit::rank);

    std::vector<RaycastResult> results;
    for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) results.push_back(hit->result);
    return results;
}

}  // namespace Orvid::UI
