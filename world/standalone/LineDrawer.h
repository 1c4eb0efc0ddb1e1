// Draws guide lines between pairs of objects, for the developer's eyes in the editor only.
#pragma once

#include <map>

#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneObject.h"

struct PointLink {
    Orvid::Handle<Orvid::SceneObject> startPoint, endPoint;
};

class LineDrawer final : public Orvid::Behaviour {
public:
    using LineData = std::map<std::string, std::vector<PointLink>>;

    static void Describe(Orvid::Class<LineDrawer>& type);

    void SetLineData(LineData lineData) { m_lineData = std::move(lineData); }

    LineData m_lineData;

private:
    void LateUpdate() override;
};
