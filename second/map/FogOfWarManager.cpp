/*
 * Passes fog requests from the scripts to the fog component and adds timed reveals, a link to the
 * UI image and a save file. A timed reveal registers a step in the manager's onUpdate list, and
 * Update calls it each frame until it takes itself off. SetFogImage binds the image and scale that
 * GetFogPos later uses to turn object positions into fog positions. Save and Load share one file
 * layout through WriteCount and ReadCount.
 */
#include "second/map/FogOfWarManager.h"

#include <cmath>
#include <cstring>

#include "platform/base/Error.h"
#include "platform/base/Files.h"
#include "platform/scene/Application.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Zelkin {

namespace {

constexpr size_t CountSize = 4;

// Writes the lowest byte first by shifting, so the file does not depend on the machine's byte
// order: 300 becomes 2C 01 00 00.
void WriteCount(std::string& file, int32_t count) {
    const auto value = static_cast<uint32_t>(count);
    for (size_t i = 0; i < CountSize; ++i) file.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The caller must have checked that at least CountSize bytes are there. Going through uint8_t
// keeps a byte above 7F from being sign-extended over the higher ones. A set top bit comes out as
// a negative count, which Load refuses.
int32_t ReadCount(std::string_view file) {
    uint32_t value = 0;
    for (size_t i = 0; i < CountSize; ++i) value |= uint32_t{static_cast<uint8_t>(file[i])} << (8 * i);
    return static_cast<int32_t>(value);
}

}  // namespace

ORVID_CLASS(RevealFog, "Zelkin.RevealFog");
ORVID_CLASS(FogOfWarManager, "Zelkin.FogOfWarManager");

void RevealFog::Describe(Class<RevealFog>& type) {
    type.Constructor<FogOfWarManager*, Vector3, float, float, uint8_t>()
        .Field("_position", &RevealFog::_position)
        .Field("_revealTime", &RevealFog::_revealTime)
        .Field("_startTime", &RevealFog::_startTime)
        .Field("_targetRadius", &RevealFog::_targetRadius)
        .Field("_falloff", &RevealFog::_falloff)
        .Field("_reversed", &RevealFog::_reversed)
        .Property("_ctx", [](const RevealFog& self) { return self._ctx.Get(); })
        .Method("Start", &RevealFog::Start)
        .Method("Finish", &RevealFog::Finish)
        .Method("Release", &RevealFog::Release);
}

// The sign of the duration is dropped, so -2 reveals over 2 seconds just as 2 does.
RevealFog::RevealFog(FogOfWarManager* ctx, Vector3 position, float radius, float duration, uint8_t falloff,
                     bool reversed)
    : _ctx(ctx),
      _position(position),
      _revealTime(std::abs(duration)),
      _targetRadius(radius),
      _falloff(falloff),
      _reversed(reversed) {}

void RevealFog::Start() {
    FogOfWarManager& manager = *_ctx;
    // Starting again starts over: a reveal has one step at most, or Finish would leave one behind.
    StopListening(manager);
    // The listener owns a reference to the reveal, while step keeps only the callable's address,
    // to find the entry again in the list. A counted reference in both directions would keep the
    // two alive forever.
    const Callback<void()> listener = [self = Ref<RevealFog>(this)] { self->Step(); };
    step = listener.Get();
    manager.onUpdate.push_back(listener);
    _startTime = Time::Now();
}

// Ends the reveal at the radius it has reached, without a last full circle; Finish does the same.
// The manager is taken out before _ctx is cleared, which makes a second call do nothing.
void RevealFog::Release() {
    FogOfWarManager* manager = _ctx.Get();
    _ctx = nullptr;
    // Its step holds this reveal: once the manager lets it go, so does the last holder.
    if (manager) StopListening(*manager);
}

void RevealFog::StopListening(FogOfWarManager& manager) {
    // Cleared before the entry is erased, because erasing may drop the last reference to this
    // reveal, after which its members must not be touched.
    const Callable* mine = std::exchange(step, nullptr);
    if (!mine) return;
    std::erase_if(manager.onUpdate, [&](const Callback<void()>& listener) { return listener.Get() == mine; });
}

void RevealFog::Step() {
    FogOfWarManager& manager = *_ctx;
    const double t = (Time::Now() - _startTime) / _revealTime;
    // A reveal of no time posts nothing until the clock has moved.
    if (std::isnan(t)) return;
    const float radius = t > 1 ? _targetRadius : static_cast<float>(t) * _targetRadius;
    try {
        manager.RequireFog().Unfog(_position, radius, _falloff, _reversed);
    } catch (const Error&) {
        // A step that fails would fail again each frame: the reveal ends with its one error.
        Release();
        throw;
    }
    // Ends only past 1, when the full radius has just been posted, so a long frame that jumps over
    // the end still finishes the circle.
    if (t > 1) Release();
}

void FogOfWarManager::Describe(Class<FogOfWarManager>& type) {
    constexpr Use Both = Stored | Scripted;
    type.Base<Behaviour>()
        .Field("fow", &FogOfWarManager::fow, Both)
        .Field("fowCamera", &FogOfWarManager::fowCamera, Both)
        .Field("fogValues", &FogOfWarManager::fogValues)
        .Field("imageRoot", &FogOfWarManager::imageRoot, Both)
        .Field("startPosition", &FogOfWarManager::startPosition, Both)
        .Field("onUpdate", &FogOfWarManager::onUpdate)
        .Field("fogImage", &FogOfWarManager::fogImage, Both)
        .Field("fogImageScale", &FogOfWarManager::fogImageScale, Both)
        .Method("PostCircle", &FogOfWarManager::PostCircle)
        .Method("RevealFog", &FogOfWarManager::RevealFog, Defaults(uint8_t{0}, false))
        .Method("SetRecord", &FogOfWarManager::SetRecord)
        .Method("Reset", &FogOfWarManager::Reset)
        .Method("Clear", &FogOfWarManager::Clear)
        .Method("IsInFog", &FogOfWarManager::IsInFog)
        .Method("GetFogValue", &FogOfWarManager::GetFogValue)
        .Method("SetFogImage", &FogOfWarManager::SetFogImage)
        .Method("GetFogPos", &FogOfWarManager::GetFogPos)
        .Method("Save", &FogOfWarManager::Save)
        .Method("Load", &FogOfWarManager::Load);
}

// Used where a missing fog component is an error. The queries read fow themselves and answer
// without one.
Quilm::FogOfWar& FogOfWarManager::RequireFog() const {
    Quilm::FogOfWar* fog = fow.Get();
    if (!fog) throw Error("the fog manager has no fog component");
    return *fog;
}

void FogOfWarManager::PostCircle(Vector3 pos, float radius, uint8_t falloff, bool reversed) {
    RequireFog().Unfog(pos, radius, falloff, reversed);
}

// Returns at once; the circle grows in later Updates. Without a fog component nothing fails here,
// but the first step that posts throws and ends the reveal. The class name is qualified because
// this method hides it.
void FogOfWarManager::RevealFog(Vector3 pos, float radius, float duration, uint8_t falloff, bool reversed) {
    if (const Quilm::FogOfWar* fog = fow.Get()) fog->CheckUnfog(pos, radius);
    New<Zelkin::RevealFog>(this, pos, radius, duration, falloff, reversed)->Start();
}

void FogOfWarManager::SetRecord(bool value) {
    RequireFog().SetRecord(value);
}

void FogOfWarManager::Reset() {
    RequireFog().SetAll(255);
}

void FogOfWarManager::Clear() {
    RequireFog().SetAll(0);
}

// Without a fog component no position counts as being in fog, and GetFogValue likewise answers 0.
bool FogOfWarManager::IsInFog(Vector3 position, uint8_t minfog) const {
    const Quilm::FogOfWar* fog = fow.Get();
    return fog && fog->IsInFog(position, minfog);
}

uint8_t FogOfWarManager::GetFogValue(Vector3 position) const {
    const Quilm::FogOfWar* fog = fow.Get();
    return fog ? fog->GetFogValue(position) : 0;
}

// Camera and map must cover the same square: a width of 500 at scale 2 gives a mapSize of 1000 and
// an orthographicSize of 500, its half. The scale is kept so that GetFogPos converts by the same
// factor.
void FogOfWarManager::SetFogImage(UI::RawImage& image, float scale) {
    Quilm::FogOfWar& fog = RequireFog();
    Camera& camera = *fowCamera;
    fogImageScale = scale;
    auto& rect = Require(image.GetComponent<UI::Rect>());
    const float width = rect.SizeDelta().x;
    camera.orthographicSize = width * scale * 0.5f;
    fog.mapSize = width * scale;
    image.SetTexture(camera.targetTexture.Get());
    // The width becomes the height as well, so the image is square like the map it shows.
    rect.SetSizeDelta({width, width});
    rect.SetAnchoredPosition({0, 0});
    image.raycastTarget = false;
    fogImage = &rect;
    // Comes after mapSize is set, so that the grid is set up for the new size.
    fog.Reinitialize();
}

Vector3 FogOfWarManager::GetFogPos(const Transform& trans) const {
    const Transform* image = fogImage.Get();
    if (!image) return trans.Position();
    // The point is in the image's own units; at scale 2, a point at (10, 20) becomes (20, 40),
    // matching the mapSize set in SetFogImage.
    return image->InverseTransformPoint(trans.Position()) * fogImageScale;
}

std::string FogOfWarManager::FilePath() {
    return (std::filesystem::path(Application::PersistentDataPath()) / FileName).string();
}

// A grid of 4 cells gives a file of 8 bytes: 04 00 00 00 and then the cells.
void FogOfWarManager::Save() {
    Quilm::FogOfWar& fog = RequireFog();
    fogValues = NewArray(*fog.fogValues());
    std::string file;
    file.reserve(CountSize + fogValues->size());
    WriteCount(file, static_cast<int32_t>(CheckCount(static_cast<int64_t>(fogValues->size()))));
    file.append(ViewOf(*fogValues));
    WriteFile(FilePath(), file);
}

// Without a saved file the grid stays as it is, which is no error. Every check comes before
// fogValues is assigned, so a refused file leaves both the kept values and the grid alone.
void FogOfWarManager::Load() {
    Quilm::FogOfWar& fog = RequireFog();
    const std::string path = FilePath();
    if (!IsFile(path)) return;
    const std::string file = ReadFile(path);
    if (file.size() < CountSize) throw Error("{} is too short to hold its count", FileName);
    const int32_t count = ReadCount(file);
    if (count < 0) throw Error("{} gives a negative count", FileName);
    // Never more than the file holds, whatever its count says.
    const size_t stored = std::min(static_cast<size_t>(count), file.size() - CountSize);
    const size_t cells = fog.fogValues()->size();
    if (stored < cells) throw Error("{} stores {} bytes for a grid of {} cells", FileName, stored, cells);
    fogValues = NewBytes(std::string_view(file).substr(CountSize, stored));
    fog.SetFogValues(fogValues);
}

void FogOfWarManager::Update() {
    // A snapshot: a timed reveal removes itself as it ends, and the list alone keeps it alive.
    const std::vector<Callback<void()>> listeners = onUpdate;
    // A listener added during this loop is not in the snapshot and first runs in the next frame.
    for (const auto& listener : listeners) listener();
}

}  // namespace Zelkin
