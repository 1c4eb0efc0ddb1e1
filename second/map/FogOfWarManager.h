// The world map's handle on its fog: reveals at once or growing over time, fog queries, the fog camera's image shown in
// a UI image, object positions in fog terms, and the grid saved to and loaded from "fogvalue.dat" in the user's folder.
//
// The file is a 32-bit little-endian count and then that many bytes, one for each fog cell in grid order.
#pragma once

#include "platform/render/Camera.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Rect.h"
#include "second/Platform.h"
#include "second/fog/FogOfWar.h"

namespace Zelkin {

class FogOfWarManager;

// A reveal whose circle grows from nothing to its full radius over its time. Only the manager's list of listeners
// keeps it alive once started.
class RevealFog final : public Entity {
public:
    static void Describe(Class<RevealFog>& type);

    RevealFog(FogOfWarManager* ctx, Vector3 position, float radius, float duration, uint8_t falloff,
              bool reversed = false);

    void Start();
    void Finish() { Release(); }
    void Release();

    Handle<FogOfWarManager> _ctx;
    Vector3 _position;
    float _revealTime = 0;
    double _startTime = 0;
    float _targetRadius = 0;
    uint8_t _falloff = 0;
    bool _reversed = false;

private:
    void Step();

    // Which of the manager's listeners is this reveal's step. The step holds the reveal, not the other way round.
    const Callable* step = nullptr;
};

class FogOfWarManager final : public Behaviour {
public:
    static constexpr const char* FileName = "fogvalue.dat";

    static void Describe(Class<FogOfWarManager>& type);

    // A round reveal at a fog position (see GetFogPos).
    void PostCircle(Vector3 pos, float radius, uint8_t falloff, bool reversed);
    void RevealFog(Vector3 pos, float radius, float duration, uint8_t falloff, bool reversed);
    void SetRecord(bool value);
    void Reset();
    void Clear();
    bool IsInFog(Vector3 position, uint8_t minfog) const;
    uint8_t GetFogValue(Vector3 position) const;
    // Shows the fog camera's image in the raw image and fits the map to it; the grid starts again at full fog.
    void SetFogImage(UI::RawImage& image, float scale);
    // The object's position in the bound fog image's space, scaled; its world position while none is bound.
    Vector3 GetFogPos(const Transform& trans) const;
    void Save();
    // Changes nothing when the file is too short, has a negative count or stores fewer bytes than the grid has cells.
    void Load();

    Quilm::FogOfWar& RequireFog() const;
    static std::string FilePath();

    Handle<Quilm::FogOfWar> fow;
    Handle<Camera> fowCamera;
    Bytes fogValues = NewArray<uint8_t>();
    Handle<UI::Rect> imageRoot;
    Handle<Transform> startPosition;
    // Called each frame in the order they were added; one may remove itself or others.
    std::vector<Callback<void()>> onUpdate;
    Handle<Transform> fogImage;
    float fogImageScale = 1;

private:
    void Update() override;
};

}  // namespace Zelkin
