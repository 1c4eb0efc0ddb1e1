/*
 * Converts points between the world, the viewport and the screen, and renders the scene into a
 * texture or the screen buffer. The conversions and the projection all take their extents from
 * HalfViewAt, so what is drawn and what is computed agree. Render prepares the draw sources, then
 * draws either straight into the target or through a temporary texture and the image effects
 * beside the camera. Enabling and disabling maintain a shared list of cameras, from which Main
 * picks and which All sorts.
 */
#include "platform/render/Camera.h"

#include <bit>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/Console.h"
#include "platform/base/Error.h"
#include "platform/base/ScopeExit.h"
#include "platform/base/Statics.h"
#include "platform/device/Screen.h"
#include "platform/render/DrawList.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

constexpr Use Both = Stored | Scripted;

// In the order of enabling, which decides which camera Main prefers and how All orders equal
// depths.
struct EnabledCameras : std::vector<Handle<Camera>> {};

std::vector<Handle<Behaviour>> EffectsBeside(const Camera& camera) {
    std::vector<Handle<Behaviour>> effects;
    for (Behaviour* behaviour : camera.GetComponents<Behaviour>()) {
        // ImageEffect is no base of Behaviour, so only a dynamic cast can find it from here.
        // Handles are kept, not pointers, because an effect may destroy one that is still to run.
        if (behaviour->IsActiveAndEnabled() && dynamic_cast<ImageEffect*>(behaviour)) effects.emplace_back(behaviour);
    }
    return effects;
}

// An earlier effect may have destroyed or disabled this one.
void RunEffect(Handle<Behaviour> effect, RenderTexture& source, RenderTexture& destination) {
    const bool hasRun = effect && effect->IsActiveAndEnabled() &&
                        Guarded([&] { effect.As<ImageEffect>()->OnRenderImage(source, destination); });
    // Without this copy the destination would miss the picture so far, and the effects after this
    // one would work on stale colours.
    if (!hasRun) Graphics::Blit(source, &destination);
}

}  // namespace

ORVID_CLASS(Camera, "Orvid.Camera");
ORVID_ENUM(CameraClearFlags, "Orvid.CameraClearFlags", SolidColor, Depth, Nothing);
ORVID_ENUM(TransparencySortMode, "Orvid.TransparencySortMode", Default, CustomAxis);

void Camera::Describe(Class<Camera>& type) {
    type.Base<Behaviour>()
        .StaticProperty("main", &Main)
        .StaticProperty("allCameras", &All)
        .Field("orthographic", &Camera::orthographic, Both)
        .Field("orthographicSize", &Camera::orthographicSize, Both)
        .Field("fieldOfView", &Camera::fieldOfView, Both)
        .Field("nearClipPlane", &Camera::nearClipPlane, Both)
        .Field("farClipPlane", &Camera::farClipPlane, Both)
        .Field("depth", &Camera::depth, Both)
        .Field("clearFlags", &Camera::clearFlags, Both)
        .Field("backgroundColor", &Camera::backgroundColor, Both)
        .Field("cullingMask", &Camera::cullingMask, Both)
        .Field("transparencySortMode", &Camera::transparencySortMode, Both)
        .Field("transparencySortAxis", &Camera::transparencySortAxis, Both)
        .Field("targetTexture", &Camera::targetTexture, Both)
        .Field("allowHDR", &Camera::allowHDR, Both)
        .Field("allowMSAA", &Camera::allowMSAA, Both)
        .Property("pixelWidth", &Camera::PixelWidth)
        .Property("pixelHeight", &Camera::PixelHeight)
        .Property("aspect", &Camera::Aspect)
        .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
        .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
        .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint)
        .Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("ScreenPointToRay", &Camera::ScreenPointToRay)
        .Method("Render", &Camera::Render);
}

Camera* Camera::Main() {
    for (const Handle<Camera> camera : Global<EnabledCameras>()) {
        if (camera->Owner().tag == MainTag) return camera.Get();
    }
    // The behaviours that wake before the camera in its own scene find it too.
    for (const Handle<Component> found : SceneObject::FindComponents(ClassOf<Camera>())) {
        if (found.As<Camera>()->IsEnabled() && found->Owner().tag == MainTag) return found.As<Camera>();
    }
    return nullptr;
}

std::vector<Handle<Camera>> Camera::All() {
    // A copy: sorting the shared list itself would lose the order of enabling, and a caller may
    // render from the result while cameras come and go.
    std::vector<Handle<Camera>> cameras = Global<EnabledCameras>();
    // NaN compares false with everything and would leave the sort without a valid order, so it
    // counts as 0: depths 1, NaN and -1 are drawn as -1, NaN, 1.
    std::ranges::stable_sort(cameras, {},
                             [](Handle<Camera> camera) { return std::isnan(camera->depth) ? 0 : camera->depth; });
    return cameras;
}

void Camera::OnEnable() {
    Global<EnabledCameras>().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Global<EnabledCameras>(), this);
}

// Follows the target, so that the aspect, and with it the conversions below, fits the picture
// being drawn into.
int Camera::PixelWidth() const {
    return targetTexture ? targetTexture->Width() : Screen::Width();
}

int Camera::PixelHeight() const {
    return targetTexture ? targetTexture->Height() : Screen::Height();
}

Vector2 Camera::HalfViewAt(float distance) const {
    // In perspective, a field of view of 60 at distance 10 gives tan(30°) * 10 = 5.77 for half the
    // height. Orthographic views ignore the distance. The width follows from the aspect in both.
    const float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView / 2 * DegreesToRadians) * distance;
    return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    // Moves 0..1 to -1..1 and scales that by the half view. With orthographic size 5 and aspect 2,
    // the viewport point (0.75, 0.5, 10) is 5 to the right of the view's centre and 10 in front.
    const Vector2 offset = Vector2::Scale(Vector2(point) * 2 - Vector2::One(), HalfViewAt(point.z));
    return GetTransform().Position() + GetTransform().TransformDirection(Vector3(offset, point.z));
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    const Vector3 seen = GetTransform().InverseTransformDirection(point - GetTransform().Position());
    const Vector2 half = HalfViewAt(seen.z);
    // Behind a perspective camera seen.z is negative and so is half, which mirrors x and y about
    // the centre. A caller that may pass such points has to look at the sign of the z returned.
    return {(seen.x / half.x + 1) / 2, (seen.y / half.y + 1) / 2, seen.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 point) const {
    return {point.x / PixelSize().x, point.y / PixelSize().y, point.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 point) const {
    return Vector3::Scale(point, Vector3(PixelSize(), 1));
}

Ray Camera::ScreenPointToRay(Vector3 point) const {
    // Two points under the same pixel, one unit of depth apart, give the direction. That serves
    // both projections: parallel rays when orthographic, spreading ones in perspective. Distances
    // along the ray count from the near plane, not from the camera.
    const Vector3 origin = ScreenToWorldPoint({point.x, point.y, nearClipPlane});
    return {origin, (ScreenToWorldPoint({point.x, point.y, nearClipPlane + 1}) - origin).Normalized()};
}

Vector3 Camera::SortAxis() const {
    // The custom axis is used as it is, in world space, while the default one turns with the
    // camera. With (0, 1, 0), things higher up are drawn earlier.
    if (transparencySortMode == TransparencySortMode::CustomAxis) return transparencySortAxis;
    return GetTransform().TransformDirection({0, 0, 1});
}

Matrix Camera::WorldToClip() const {
    const Vector2 half = HalfViewAt(nearClipPlane);
    // Left-handed, since the camera looks along positive z, with clip depth from -1 to 1 as OpenGL
    // has it. The frustum takes its extents at the near plane, hence the half view there.
    const auto project = orthographic ? glm::orthoLH_NO<float> : glm::frustumLH_NO<float>;
    return std::bit_cast<Matrix>(project(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane)) *
           Matrix::ComposeInverse(GetTransform().Position(), GetTransform().Rotation(), Vector3::One());
}

void Camera::Render() {
    // Scripts and effects run during a render and could call it again on the same camera, which
    // would recurse. The flag is reset on every way out, exceptions included.
    if (isRendering) throw Error("the camera \"{}\" is already rendering", Name());
    isRendering = true;
    const ScopeExit done([this] { isRendering = false; });

    DrawList::Prepare(this);
    if (IsDestroyed()) return;
    // Held, since an effect may let go of it.
    const Ref<RenderTexture> target = targetTexture ? *targetTexture : RenderTexture::ScreenBuffer();
    // Gathered after Prepare, whose scripts may have enabled or disabled effects for this very
    // picture.
    const std::vector<Handle<Behaviour>> effects = EffectsBeside(*this);
    if (effects.empty()) return DrawScene(*target);
    DrawThroughEffects(*target, effects);
}

void Camera::DrawScene(RenderTexture& target) const {
    if (clearFlags == CameraClearFlags::SolidColor) target.Clear(backgroundColor);
    // The list collects its drawables as it is constructed, so this has to come after Prepare has
    // brought the sources up to date.
    DrawList(this).Paint(target, WorldToClip());
}

void Camera::DrawThroughEffects(RenderTexture& target, const std::vector<Handle<Behaviour>>& effects) const {
    const TemporaryTexture source(target.Width(), target.Height());
    // When the old colours are to be kept, the scene has to be drawn over them, and the temporary
    // texture does not have them yet.
    if (clearFlags != CameraClearFlags::SolidColor) Graphics::Blit(target, source.Get());
    DrawScene(*source);
    for (size_t i = 0; i < effects.size(); ++i) {
        // Each effect reads the source and writes the target, so the result goes back in between.
        // With two effects: scene to source, first effect to target, copy to source, second effect
        // to target. The last result thus ends up in the target without a further copy.
        if (i > 0) Graphics::Blit(target, source.Get());
        RunEffect(effects[i], *source, target);
    }
}

}  // namespace Orvid
