/*
 * Draws the sight of one team's units into a grid of fog bytes and lays the result over the
 * camera's image. Awake builds the grid through Reinitialize; Update then spreads the units'
 * shapes over as many frames as the time budget needs, on worker threads if asked. When a cycle is
 * complete, the grid is copied for queries, uploaded as a texture and blurred, and then drifts.
 * OnRenderImage draws with the last finished texture, so the picture does not show a half-drawn
 * cycle. The list of enabled components and the blur material are shared by all instances.
 */
#include "second/fog/FogOfWar.h"

#include <cmath>

#include "platform/base/Error.h"
#include "platform/base/Math.h"
#include "platform/base/Statics.h"
#include "platform/render/Graphics.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"
#include "second/fog/FogOfWarConversion.h"
#include "second/fog/FogOfWarUnit.h"

namespace Quilm {

namespace {

// The preprocessor pastes the included text between the braces, so each .inc file has to form a
// valid initializer for its constant.
const BuiltInShader fogShader{
#include "second/fog/shaders/FogOfWar.shader.inc"
};
const BuiltInShader blurShader{
#include "second/fog/shaders/FogOfWarBlur.shader.inc"
};
const BuiltInShader clearShader{
#include "second/fog/shaders/ClearFog.shader.inc"
};

// The top of the byte scale used throughout: 255 is a cell wholly under fog and 0 a cell without
// any.
constexpr uint8_t FullFog = 255;
constexpr const char* BlurAmountName = "_BlurAmount";

// State shared by all fog components. instances holds the enabled ones in the order they were
// enabled, which decides the winner when two have the same team.
struct FogStatics {
    std::vector<Handle<FogOfWar>> instances;
    // One for every fog component: they all blur alike.
    Ref<Material> blurMaterial;
};

FogStatics& Statics() {
    return Global<FogStatics>();
}

// A shader set on the component wins over the built-in one. Callers dereference the result, so the
// name must be one that Shader::Find can resolve.
Ref<Shader> OrBuiltIn(const Ref<Shader>& shader, const char* name) {
    if (shader) return shader;
    return Shader::Find(name);
}

void ReleaseTarget(Ref<RenderTexture>& target) {
    RenderTexture::ReleaseTemporary(target.Get());
    // Cleared so that a target handed back to the pool is neither drawn to nor released again
    // through this reference.
    target = nullptr;
}

// Takes one of the pool's targets of the grid's size, or keeps the one it has.
void EnsureTarget(Ref<RenderTexture>& target, Vector2i size, FilterMode filter) {
    // A target of the wrong size goes back first, which leaves the reference null and lets the
    // next line take a fitting one.
    if (target && (target->Width() != size.x || target->Height() != size.y)) ReleaseTarget(target);
    if (!target) target = RenderTexture::GetTemporary(size.x, size.y);
    // Set on every call, as the filter setting can change while the size, and so the target, stays
    // the same.
    target->filterMode = filter;
}

}  // namespace

ORVID_CLASS(FogOfWar, "Quilm.FogOfWar");

// Every setting is registered with both the Stored and the Scripted flag. The instances lambda
// returns by value, so scripts get a copy of the list and not the live one that OnEnable and
// OnDisable change.
void FogOfWar::Describe(Class<FogOfWar>& type) {
    constexpr Use Both = Stored | Scripted;
    type.Base<Behaviour>()
        .Field("mapResolution", &FogOfWar::mapResolution, Both)
        .Field("mapSize", &FogOfWar::mapSize, Both)
        .Field("mapOffset", &FogOfWar::mapOffset, Both)
        .Field("plane", &FogOfWar::plane, Both)
        .Field("physics", &FogOfWar::physics, Both)
        .Field("filterMode", &FogOfWar::filterMode, Both)
        .Field("fogColor", &FogOfWar::fogColor, Both)
        .Field("fogColorTexture", &FogOfWar::fogColorTexture, Both)
        .Field("fogFarPlane", &FogOfWar::fogFarPlane, Both)
        .Field("outsideFogStrength", &FogOfWar::outsideFogStrength, Both)
        .Field("clearFog", &FogOfWar::clearFog, Both)
        .Field("clearFogMask", &FogOfWar::clearFogMask, Both)
        .Field("blurAmount", &FogOfWar::blurAmount, Both)
        .Field("blurIterations", &FogOfWar::blurIterations, Both)
        .Field("blurType", &FogOfWar::blurType, Both)
        .Field("team", &FogOfWar::team, Both)
        .Field("partialFogAmount", &FogOfWar::partialFogAmount, Both)
        .Field("fadeSpeed", &FogOfWar::fadeSpeed, Both)
        .Field("multithreaded", &FogOfWar::multithreaded, Both)
        .Field("threads", &FogOfWar::threads, Both)
        .Field("maxMillisecondsPerFrame", &FogOfWar::maxMillisecondsPerFrame, Both)
        .Field("fogOfWarShader", &FogOfWar::fogOfWarShader, Both)
        .Field("fogOfWarBlurShader", &FogOfWar::fogOfWarBlurShader, Both)
        .Field("clearFogShader", &FogOfWar::clearFogShader, Both)
        .StaticProperty("instances", [] { return instances(); })
        .StaticMethod("GetFogOfWarTeam", &GetFogOfWarTeam)
        .Property("fogTexture", &FogOfWar::fogTexture)
        .Property("fogValues", &FogOfWar::fogValues, &FogOfWar::SetFogValues)
        .Method("WorldPositionToFogPosition", &FogOfWar::WorldPositionToFogPosition)
        .Method("GetFogValue", &FogOfWar::GetFogValue)
        .Method("IsInFog", Overload<Vector3, uint8_t>(&FogOfWar::IsInFog))
        .Method("IsInFog", Overload<Vector3, float>(&FogOfWar::IsInFog))
        .Method("IsInCompleteFog", &FogOfWar::IsInCompleteFog)
        .Method("IsInPartialFog", &FogOfWar::IsInPartialFog)
        .Method("ExploredArea", &FogOfWar::ExploredArea, Defaults(1))
        .Method("VisibilityOfArea", &FogOfWar::VisibilityOfArea)
        .Method("Unfog", Overload<Rectangle>(&FogOfWar::Unfog))
        .Method("Unfog", Overload<Bounds>(&FogOfWar::Unfog))
        .Method("Unfog", Overload<Vector3, float, uint8_t, bool>(&FogOfWar::Unfog), Defaults(uint8_t{0}, false))
        .Method("SetAll", &FogOfWar::SetAll)
        .Method("SetRecord", &FogOfWar::SetRecord)
        .Method("Reinitialize", &FogOfWar::Reinitialize);
}

// This is the live list: enabling or disabling a fog component while iterating over it invalidates
// the iteration.
const std::vector<Handle<FogOfWar>>& FogOfWar::instances() {
    return Statics().instances;
}

// Finds enabled components only. If several share a team, the one enabled first is returned; if
// none has it, the result is null, so callers must check.
FogOfWar* FogOfWar::GetFogOfWarTeam(int team) {
    for (const auto& fog : Statics().instances) {
        if (fog && fog->team == team) return fog.Get();
    }
    return nullptr;
}

FogOfWarMap FogOfWar::MakeMap() const {
    FogOfWarMap map;
    map.resolution = mapResolution;
    map.size = mapSize;
    map.offset = mapOffset;
    map.plane = plane;
    map.physics = physics;
    map.filterMode = filterMode;
    map.multithreaded = multithreaded;
    // Update runs last because it works from the fields set above; Reinitialize then reads
    // pixelCount from the finished map.
    map.Update();
    return map;
}

void FogOfWar::Awake() {
    _camera = GetComponent<Camera>();
    if (_camera) _camera->SetEnabled(true);
    Reinitialize();
}

void FogOfWar::OnEnable() {
    Statics().instances.push_back(this);
}

void FogOfWar::OnDisable() {
    std::erase(Statics().instances, this);
}

void FogOfWar::OnDestroy() {
    // Joined before anything a queued draw may reach goes away.
    _threadPool.reset();
    // The shapes may go only after the pool is joined, since queued draws hold plain pointers to
    // them.
    _cycleShapes.clear();
    if (_material) Object::DestroyImmediate(_material.Get());
    _material = nullptr;
    if (auto& shared = Statics().blurMaterial) {
        Object::DestroyImmediate(shared.Get());
        // Setting the shared reference to null is what makes the next Blur of any remaining
        // component build the material again.
        shared = nullptr;
    }
    ReleaseTarget(_target);
    ReleaseTarget(_source);
}

// The drawer gets the map settings only here, so a change to the resolution, size, offset or plane
// needs another call to reach the grid. The map is made first: an exception from MakeMap leaves
// the old values and grid in place.
void FogOfWar::Reinitialize() {
    const FogOfWarMap map = MakeMap();
    // Queries and saves before the first cycle see the fresh map's full fog, not the old area's.
    if (!_fogValuesCopy) _fogValuesCopy = NewArray<uint8_t>();
    _fogValuesCopy->assign(static_cast<size_t>(map.pixelCount), FullFog);
    if (!_drawer) _drawer = std::make_shared<FogOfWarDrawerSoftware>();
    _drawer->Initialise(map);
    _drawer->Clear(FullFog);
    // Made once and kept through later calls, so a fogOfWarShader assigned after the first call is
    // not picked up.
    if (!_material) {
        _material = New<Material>(*OrBuiltIn(fogOfWarShader, "Hidden/FogOfWar"));
        _material->SetName("FogMaterial");
    }
}

// Scales the distance from the map's centre to cells, rounds it and shifts the origin to the
// corner. With 128 cells over a size of 64 and no offset, 10.3 becomes 20.6, rounds to 21 and
// gives cell 85. The result may lie outside the map; GetFogValue clamps it.
Vector2i FogOfWar::WorldPositionToFogPosition(Vector3 position) const {
    const Vector2 onPlane = FogOfWarConversion::WorldToFogPlane(position, plane);
    // Saturated, so that a point however far off, or no number at all, still reads an edge cell.
    const auto cell = [&](float at, float centre, int cells) {
        const double nearest = std::nearbyint(static_cast<double>((at - centre) * (cells / mapSize)));
        // Limiting to half the int range leaves room for adding half the cell count without
        // overflow.
        return ClampToInt(nearest, INT32_MIN / 2, INT32_MAX / 2) + cells / 2;
    };
    return {cell(onPlane.x, mapOffset.x, mapResolution.x), cell(onPlane.y, mapOffset.y, mapResolution.y)};
}

uint8_t FogOfWar::GetFogValue(Vector3 position) const {
    const Vector2i cell = WorldPositionToFogPosition(position);
    const int width = mapResolution.x, height = mapResolution.y;
    const auto& values = *_fogValuesCopy;
    if (width <= 0 || height <= 0 || values.empty()) return FullFog;
    // A position outside the map reads the nearest edge cell, so queries there return that cell's
    // fog and not a fixed value.
    const int x = Clamp(cell.x, 0, width - 1), y = Clamp(cell.y, 0, height - 1);
    // Cells are stored row by row: with width 128, cell (5, 2) is at index 2 * 128 + 5 = 261. The
    // product is taken in 64 bits so that it cannot overflow.
    return Orvid::At(values, int64_t{y} * width + x);
}

bool FogOfWar::IsInFog(Vector3 position, float minfog) const {
    // The comparison is strict: a minfog of 0.5 becomes level 127, so a cell at 127 does not count
    // as in fog and one at 128 does.
    return GetFogValue(position) > FogLevel(minfog);
}

float FogOfWar::ExploredArea(int skip) const {
    // Only every step-th cell is sampled, which trades accuracy for speed. A skip of 0 or less is
    // read as 1, without which the loop would not advance.
    const int step = std::max(skip, 1);
    const auto& values = *_fogValuesCopy;
    double sum = 0;
    for (size_t i = 0; i < values.size(); i += static_cast<size_t>(step)) sum += values[i];
    const double samples = 255.0 * static_cast<double>(values.size()) / step;
    return static_cast<float>((1 - sum / samples) * 2);
}

// Averages the fog of the cells under the bounds, as a fraction: 1 is full fog and 0 is none. The
// bounds are clamped to the map, so parts outside it do not count.
float FogOfWar::VisibilityOfArea(Bounds bounds) const {
    const Vector2 low = FogOfWarConversion::WorldToFog(bounds.Min(), plane, mapOffset, mapResolution, mapSize);
    const Vector2 high = FogOfWarConversion::WorldToFog(bounds.Max(), plane, mapOffset, mapResolution, mapSize);
    const auto cell = [](float at, int cells) { return ClampToInt(std::nearbyint(static_cast<double>(at)), 0, cells); };
    const int x0 = cell(low.x, mapResolution.x), x1 = cell(high.x, mapResolution.x);
    const int y0 = cell(low.y, mapResolution.y), y1 = cell(high.y, mapResolution.y);
    const auto& values = *_fogValuesCopy;
    double sum = 0;
    int count = 0;
    // The upper cell is excluded: bounds that map to 3 and 5 read cells 3 and 4. This also keeps a
    // clamped upper edge, equal to the resolution, from being used as an index.
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            sum += Orvid::At(values, int64_t{y} * mapResolution.x + x) / 255.0;
            ++count;
        }
    }
    return static_cast<float>(sum / count);
}

FogOfWarDrawerSoftware& FogOfWar::Drawer() const {
    // The grid is made when the component wakes: an inactive object's fog has none yet.
    if (!_drawer) throw Error("the fog has no grid before it wakes");
    return *_drawer;
}

// Changes the grid and redraws the camera at once, but leaves the query copy alone. Queries see
// the new values after RefreshFogValues or at the end of the next cycle.
void FogOfWar::SetFogValues(const Bytes& values) {
    if (!values) throw Error("the fog values are missing");
    Drawer().SetValues(*values);
    if (_camera) _camera->Render();
}

// Brings the query copy up to date between cycles, for example after SetAll or Unfog, which write
// to the grid alone.
void FogOfWar::RefreshFogValues() {
    Drawer().GetValues(*_fogValuesCopy);
}

// The rectangle is in fog cells, not world units; the Bounds overload does the conversion before
// it calls the same drawer method.
void FogOfWar::Unfog(Rectangle rectangle) {
    Drawer().Unfog(rectangle);
}

void FogOfWar::Unfog(Bounds bounds) {
    const Vector2 low = FogOfWarConversion::WorldToFog(bounds.Min(), plane, mapOffset, mapResolution, mapSize);
    const Vector2 high = FogOfWarConversion::WorldToFog(bounds.Max(), plane, mapOffset, mapResolution, mapSize);
    Drawer().Unfog(Rectangle::FromMinMax(low, high));
}

namespace {

// Shared by Unfog and CheckUnfog, so that what is checked is built the same way as what is drawn.
FogOfWarShapeCircle UnfogCircle(Vector3 position, float radius, uint8_t falloff, bool reversed) {
    FogOfWarShapeCircle shape;
    shape.eyePosition = position;
    shape.innerRadius = 0.5f;
    shape.angle = 180;
    shape.foward = {0, 1};
    shape.radius = radius;
    shape.falloff = falloff;
    shape.force = reversed;
    return shape;
}

}  // namespace

void FogOfWar::Unfog(Vector3 position, float radius, uint8_t falloff, bool reversed) {
    Drawer().Draw(UnfogCircle(position, radius, falloff, reversed));
}

// Runs the drawer's check on the circle without drawing it. Like the other calls that go through
// Drawer, it throws before the component has woken.
void FogOfWar::CheckUnfog(Vector3 position, float radius) const {
    Drawer().CheckDrawable(UnfogCircle(position, radius, 0, false));
}

void FogOfWar::SetAll(uint8_t value) {
    Drawer().Clear(value);
}

// Does nothing before the grid exists, where the other grid calls throw; the value is not
// remembered for later.
void FogOfWar::SetRecord(bool value) {
    if (_drawer) _drawer->SetRecord(value);
}

void FogOfWar::Update() {
    // Settings that made no grid when it woke leave nothing to draw into until a sound Reinitialize.
    if (!_drawer) throw Error("the fog of {} has no grid for a map of {} cells", Name(), mapResolution.ToString());
    PrepareThreadPool();
    _stopwatch = std::chrono::steady_clock::now();
    ProcessUnits();
    // Added up on every frame, finished or not, so that Drift gets the time of the whole cycle:
    // three frames of 0.02 s count as 0.06 s.
    _timeSinceLastUpdate += Time::DeltaTime();
    const bool unitsRemain = _currentUnitProcessing < static_cast<int>(FogOfWarUnit::registeredUnits().size());
    // The grid may be read only once every unit has had its turn and no worker is still drawing.
    // Until then the cycle goes on next frame, and the flag records that it took more than one.
    if (unitsRemain || (_threadPool && !_threadPool->hasAllFinished())) {
        _isFirstProcessingFrame = false;
        return;
    }
    CompleteCycle();
}

void FogOfWar::PrepareThreadPool() {
    if (!multithreaded) {
        // Dropping the pool stops and joins its workers.
        _threadPool.reset();
        return;
    }
    if (!_threadPool) _threadPool = std::make_unique<FogOfWarThreadPool>();
    // The clamped number is written back to the setting, so scripts that read threads see the
    // count in use.
    threads = Clamp(threads, MinThreads, MaxThreads);
    _threadPool->maxThreads = threads;
    _threadPool->Clean();
}

// Measured from the start of the current Update, so both ProcessUnits calls of one frame draw on
// the same budget.
double FogOfWar::ElapsedMilliseconds() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _stopwatch).count();
}

void FogOfWar::ProcessUnits() {
    auto& units = FogOfWarUnit::registeredUnits();
    const auto destroyed = std::erase_if(units, [](const Handle<FogOfWarUnit>& unit) { return !unit; });
    // Steps back by the number of units removed, wherever they stood, so that no living unit is
    // skipped. At index 5 with two removed it resumes at 3; if those two stood further on, two
    // units are simply drawn again.
    _currentUnitProcessing = std::max(0, _currentUnitProcessing - static_cast<int>(destroyed));
    // A snapshot: a unit's shape may enable or disable others.
    const std::vector<Handle<FogOfWarUnit>> snapshot = units;
    const auto count = static_cast<int>(snapshot.size());
    while (_currentUnitProcessing < count) {
        FogOfWarUnit* unit = snapshot[_currentUnitProcessing].Get();
        // Advanced before the unit is handled, so that one whose shape throws is passed over next
        // frame and does not stall the cycle.
        ++_currentUnitProcessing;
        // Units that are gone, inactive or on another team still use up their turn; otherwise the
        // cycle would never reach its end.
        if (!unit || !unit->IsActiveAndEnabled() || unit->team != team) continue;
        Ref<FogOfWarShape> shape = unit->GetShape(*this, physics, plane);
        if (!shape) continue;
        CheckUnitShape(*unit, *shape);
        DrawShape(std::move(shape));
        // Tested after a shape has been drawn or queued, so each call handles at least one
        // drawable unit and a cycle makes progress even with a budget of 0.
        if (ElapsedMilliseconds() >= maxMillisecondsPerFrame) return;
    }
}

// Checked here, not on a worker, so that the error names the unit and reaches the frame's log with it.
void FogOfWar::CheckUnitShape(const FogOfWarUnit& unit, const FogOfWarShape& shape) const {
    try {
        _drawer->CheckDrawable(shape);
    } catch (const Error& error) {
        throw Error("the fog unit {}: {}", unit.Name(), error.what());
    }
}

void FogOfWar::DrawShape(Ref<FogOfWarShape> shape) {
    if (!_threadPool) {
        _drawer->Draw(*shape);
        return;
    }
    // The shape stays here until the cycle completes, so that nothing it holds is let go on a worker.
    const FogOfWarShape* drawn = shape.Get();
    _cycleShapes.push_back(std::move(shape));
    // The task shares ownership of the drawer, which keeps the grid alive until the draw is done.
    // The shape is a plain pointer, kept valid by _cycleShapes.
    _threadPool->Run([drawer = _drawer, drawn] { drawer->Draw(*drawn); });
}

// Runs only when all draws are done, which is why the shapes can be released. The grid is copied
// before it drifts, so queries and the texture see it as the units left it, and the drift shows at
// the end of the next cycle.
void FogOfWar::CompleteCycle() {
    _cycleShapes.clear();
    _drawer->GetValues(*_fogValuesCopy);
    _currentUnitProcessing = 0;
    UploadFogTexture();
    _finalFogTexture = Blur(*_fogTexture);
    Drift();
    _timeSinceLastUpdate = 0;
    // A cycle that took several frames starts the next one at once with what is left of this
    // frame's budget. A cycle done within one frame waits for the next Update, so its units are
    // not drawn twice in a frame.
    if (!_isFirstProcessingFrame) ProcessUnits();
    _isFirstProcessingFrame = true;
}

void FogOfWar::UploadFogTexture() {
    const int width = mapResolution.x, height = mapResolution.y;
    // The texture is made anew when the resolution changes. R8 holds one byte per cell, so the fog
    // values can be loaded without conversion.
    if (!_fogTexture || _fogTexture->Width() != width || _fogTexture->Height() != height) {
        _fogTexture = New<Texture2D>(width, height, TextureFormat::R8);
        _fogTexture->wrapMode = TextureWrapMode::Clamp;
    }
    _fogTexture->filterMode = filterMode;
    _fogTexture->LoadRawTextureData(*_fogValuesCopy);
}

// Maps 0 to 1 onto 0 to 255, rounding down: 0.5 gives 127. Values outside wrap: 2.0 becomes 510
// and ends as 254.
uint8_t FogOfWar::FogLevel(float fraction) {
    // Through an int first, as the saved settings expect: only the low 8 bits count.
    return static_cast<uint8_t>(static_cast<uint32_t>(ClampToInt(std::trunc(fraction * 255.0), INT32_MIN, INT32_MAX)));
}

void FogOfWar::Drift() {
    // Whole levels are applied and the rest is carried over, so slow fading is not lost to
    // rounding. At a speed of 0.5 and 0.1 s per cycle, 0.05 is 12.75 levels: 12 are applied, and
    // about 0.003 stays for the next cycle.
    _fadeAmount += fadeSpeed * _timeSinceLastUpdate;
    const double levels = std::trunc(static_cast<double>(_fadeAmount) * 255);
    // Written as a negation so that a NaN also returns here, before the conversion to int.
    if (!(levels >= 1)) return;
    // A slow cycle drifts as far as a fast one can, not by what is left after wrapping past 255.
    if (levels > FullFog) {
        _drawer->Fade(FogLevel(partialFogAmount), FullFog);
        _fadeAmount = 0;
        return;
    }
    const int amount = static_cast<int>(levels);
    _drawer->Fade(FogLevel(partialFogAmount), amount);
    _fadeAmount -= amount / 255.0f;
}

Ref<Texture> FogOfWar::Blur(Texture2D& fogtexture) {
    // With blurring off, the uploaded texture itself is the result and no pool target is taken.
    if (blurAmount <= 0 || blurIterations <= 0) return &fogtexture;
    auto& material = Statics().blurMaterial;
    // Built by the first component that blurs; while it exists, the blur shader set on other
    // components is not used.
    if (!material) material = New<Material>(*OrBuiltIn(fogOfWarBlurShader, "Hidden/FogOfWarBlur"));
    // The material is shared, so the amount and all three keywords are written on every call;
    // otherwise another component's settings would carry over.
    material->SetFloat(BlurAmountName, static_cast<float>(blurAmount));
    FogOfWarUtils::SetKeywordEnabled(*material, "GAUSSIAN3", blurType == FogOfWarBlurType::Gaussian3);
    FogOfWarUtils::SetKeywordEnabled(*material, "GAUSSIAN5", blurType == FogOfWarBlurType::Gaussian5);
    FogOfWarUtils::SetKeywordEnabled(*material, "ANTIALIAS", blurType == FogOfWarBlurType::Antialias);

    EnsureTarget(_target, mapResolution, filterMode);
    _target->SetName("RT_Target");
    if (blurIterations >= 2) {
        EnsureTarget(_source, mapResolution, filterMode);
        _source->SetName("RT_Source");
    }
    // Remembered so that the caller's active target is in place again after the blits.
    RenderTexture* active = RenderTexture::Active();
    Graphics::Blit(fogtexture, _target.Get(), material.Get());
    for (int i = 1; i < blurIterations; ++i) {
        // Swapping makes the last result the input of the next pass, so no pass reads the target
        // it writes. After the loop _target holds the newest image, whatever the number of passes.
        std::swap(_target, _source);
        Graphics::Blit(*_source, _target.Get(), material.Get());
    }
    RenderTexture::SetActive(active);
    return _target;
}

void FogOfWar::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    if (!_camera) {
        // Without a camera there is no frustum to work from, so the image is passed on without
        // fog.
        Graphics::Blit(source, &destination);
        return;
    }
    RenderFog(source, destination, *_camera, _camera->GetTransform());
}

void FogOfWar::RenderFog(RenderTexture& source, RenderTexture& destination, Camera& cam, Transform& camtransform) {
    if (!clearFog) {
        FullFogPass(source, destination, cam, camtransform);
        return;
    }
    // The second pass reads the fogged image while it writes to the destination, so the two need
    // separate textures.
    const Ref<RenderTexture> fogged = New<RenderTexture>(source.Width(), source.Height(), source.Depth());
    FullFogPass(source, *fogged, cam, camtransform);
    ClearFogPass(*fogged, destination);
    Object::DestroyImmediate(fogged.Get());
}

void FogOfWar::FullFogPass(RenderTexture& source, RenderTexture& destination, Camera& cam, Transform& camtransform) {
    Material& material = *_material;
    // Before the first cycle there is no texture yet: everything is under fog.
    material.SetTexture(QuilmIDs::fogTex, _finalFogTexture ? _finalFogTexture.Get() : &Texture2D::White());
    material.SetVector(QuilmIDs::fogTextureSize,
                       {static_cast<float>(mapResolution.x), static_cast<float>(mapResolution.y), 0, 0});
    material.SetFloat(QuilmIDs::mapSize, mapSize);
    material.SetVector(QuilmIDs::mapOffset, {mapOffset.x, mapOffset.y, 0, 0});
    material.SetColor(QuilmIDs::fogColor, fogColor);
    const FrustumCorners corners = CalculateCameraFrustumCorners(cam, camtransform);
    for (size_t row = 0; row < corners.size(); ++row) {
        // Each corner goes to its own array element by index, so the order set in
        // CalculateCameraFrustumCorners has to agree with what the shader reads.
        material.SetVector(fmt::format("{}[{}]", QuilmIDs::frustumCornersWS, row), corners[row]);
    }
    const Vector3 position = camtransform.Position();
    material.SetVector(QuilmIDs::cameraWS, {position.x, position.y, position.z, 0});
    material.SetFloat(QuilmIDs::outsideFogStrength, outsideFogStrength);

    // The material lives across frames, so both keywords are set each time; otherwise a switch of
    // projection would leave the old one on.
    FogOfWarUtils::SetKeywordEnabled(material, "CAMERA_PERSPECTIVE", !cam.orthographic);
    FogOfWarUtils::SetKeywordEnabled(material, "CAMERA_ORTHOGRAPHIC", cam.orthographic);
    if (cam.orthographic) {
        const Vector3 forward = camtransform.TransformDirection({0, 0, 1});
        material.SetVector(QuilmIDs::cameraDir, {forward.x, forward.y, forward.z, cam.nearClipPlane});
    }
    FogOfWarUtils::SetKeywordEnabled(material, "PLANE_XY", plane == FogOfWarPlane::XY);
    FogOfWarUtils::SetKeywordEnabled(material, "PLANE_YZ", plane == FogOfWarPlane::YZ);
    FogOfWarUtils::SetKeywordEnabled(material, "PLANE_XZ", plane == FogOfWarPlane::XZ);
    FogOfWarUtils::SetKeywordEnabled(material, "TEXTUREFOG", static_cast<bool>(fogColorTexture));
    if (fogColorTexture) material.SetTexture(QuilmIDs::fogColorTex, fogColorTexture.Get());
    FogOfWarUtils::SetKeywordEnabled(material, "FOGFARPLANE", fogFarPlane);
    FogOfWarUtils::SetKeywordEnabled(material, "CLEARFOG", clearFog);
    CustomGraphicsBlit(source, destination, material);
}

// Renders the layers in clearFogMask from the same viewpoint with a temporary camera, then hands
// that image and the fogged one to the clear-fog shader.
void FogOfWar::ClearFogPass(RenderTexture& source, RenderTexture& destination) {
    SceneObject& object = SceneObject::Create("TempSkyboxFogCamera", &GetTransform());
    object.GetTransform().SetPosition(GetTransform().Position());
    object.GetTransform().SetRotation(GetTransform().Rotation());
    Camera& sky = object.AddComponent<Camera>();
    // It renders once, here, and never with the frame.
    sky.SetEnabled(false);
    // The lens settings are copied so that the second view matches the main camera's.
    if (_camera) {
        sky.fieldOfView = _camera->fieldOfView;
        sky.orthographic = _camera->orthographic;
        sky.orthographicSize = _camera->orthographicSize;
        sky.nearClipPlane = _camera->nearClipPlane;
        sky.farClipPlane = _camera->farClipPlane;
        sky.backgroundColor = _camera->backgroundColor;
    }
    sky.clearFlags = CameraClearFlags::SolidColor;
    sky.cullingMask = clearFogMask;
    const Ref<RenderTexture> skyImage = New<RenderTexture>(source.Width(), source.Height(), source.Depth());
    sky.targetTexture = skyImage;
    sky.Render();

    const Ref<Texture2D> skyTexture = New<Texture2D>(source.Width(), source.Height());
    RenderTexture* active = RenderTexture::Active();
    // ReadPixels takes its data from the active render target, so the sky image is made active for
    // the copy and the former target is put back afterwards.
    RenderTexture::SetActive(skyImage.Get());
    skyTexture->ReadPixels({0, 0, static_cast<float>(source.Width()), static_cast<float>(source.Height())});
    RenderTexture::SetActive(active);

    const Ref<Material> material = New<Material>(*OrBuiltIn(clearFogShader, "Hidden/ClearFog"));
    material->SetTexture(QuilmIDs::skyboxTex, skyTexture.Get());
    CustomGraphicsBlit(source, destination, *material);

    // The objects made for this pass are destroyed here by hand, since a new set is created on
    // every call.
    Object::DestroyImmediate(skyImage.Get());
    Object::DestroyImmediate(&object);
    Object::DestroyImmediate(material.Get());
    Object::DestroyImmediate(skyTexture.Get());
}

void FogOfWar::CustomGraphicsBlit(Texture& source, RenderTexture& destination, Material& material) {
    // The pass reads the frustum row of each corner from the material and blends them across the quad itself.
    material.SetTexture(QuilmIDs::mainTex, &source);
    Graphics::Blit(source, &destination, &material);
}

// Returns offsets from the camera's position, not world points, in the order top left, top right,
// bottom right, bottom left. Orthographic cameras get the far plane's corners, with equal height
// and width at every depth.
FrustumCorners FogOfWar::CalculateCameraFrustumCorners(const Camera& cam, const Transform& camtransform) {
    const Vector3 forward = camtransform.TransformDirection({0, 0, 1});
    const Vector3 up = camtransform.TransformDirection({0, 1, 0});
    const Vector3 right = camtransform.TransformDirection({1, 0, 0});
    const float aspect = cam.Aspect();
    const auto row = [](Vector3 v) { return Vector4(v.x, v.y, v.z, 0); };
    const auto corners = [&](float distance, float h, float w) {
        const Vector3 ahead = forward * distance;
        return std::array{ahead + up * h - right * w, ahead + up * h + right * w, ahead - up * h + right * w,
                          ahead - up * h - right * w};
    };
    FrustumCorners result;
    if (cam.orthographic) {
        const float h = cam.orthographicSize;
        const auto far = corners(cam.farClipPlane, h, h * aspect);
        for (size_t i = 0; i < far.size(); ++i) result[i] = row(far[i]);
        return result;
    }
    const float n = cam.nearClipPlane, f = cam.farClipPlane;
    // Half the height of the near plane, from half the vertical view angle. The perspective branch
    // needs a near plane above 0, since the scale below divides by it.
    const float h = n * std::tan(cam.fieldOfView * DegreesToRadians / 2);
    const auto near = corners(n, h, h * aspect);
    // Every ray as long as the one to the far corner.
    const float scale = near[0].Magnitude() * f / n;
    for (size_t i = 0; i < near.size(); ++i) result[i] = row(near[i].Normalized() * scale);
    return result;
}

}  // namespace Quilm
