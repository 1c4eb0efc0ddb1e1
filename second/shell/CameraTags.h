// Finding the framework's cameras by the tag of their object.
#pragma once

#include <string_view>

#include "platform/render/Camera.h"

namespace Zelkin {

// The first enabled camera, in drawing order, whose object has the tag; none without one.
inline Orvid::Camera* CameraWithTag(std::string_view tag) {
    for (const Orvid::Handle<Orvid::Camera>& camera : Orvid::Camera::All()) {
        if (camera->Owner().tag == tag) return camera.Get();
    }
    return nullptr;
}

}  // namespace Zelkin
