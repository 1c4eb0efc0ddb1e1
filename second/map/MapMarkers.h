// Settings that the map's designers leave on scene objects to outline what a camera sees and the reach of objects.
// Only an editor's scene view draws them; in the game they do nothing.
#pragma once

#include "platform/render/Camera.h"
#include "second/Platform.h"

namespace Zelkin {

class CameraArea final : public Behaviour {
public:
    static void Describe(Class<CameraArea>& type);

    Handle<Camera> theCamera;
    float upperDistance = 8.5f;
    float lowerDistance = 12;
    Handle<Transform> tx;
};

class DrawSphere final : public Behaviour {
public:
    static void Describe(Class<DrawSphere>& type);

    float radius1 = 0, radius2 = 0;
    int insSize = 300;
    std::vector<Handle<SceneObject>> ins;
    int rewardSize = 300;
    std::vector<Handle<SceneObject>> reward;
    bool isTrabsScale = false;
};

}  // namespace Zelkin
