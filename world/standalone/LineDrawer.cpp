/*
 * Draws a white line between the two objects of each link, in the editor only. Positions are read
 * anew every frame, after the regular updates, so the lines follow objects that move.
 */
#include "world/standalone/LineDrawer.h"

#include "platform/render/DebugDraw.h"
#include "platform/scene/Application.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

using namespace Orvid;

// A link is registered with a constructor and stored fields of its own, as the stored m_lineData
// is made of such links.
ORVID_CLASS_WITH(PointLink, "PointLink", [](Class<PointLink>& type) {
    type.Constructor<>()
        .Field("startPoint", &PointLink::startPoint, Stored)
        .Field("endPoint", &PointLink::endPoint, Stored);
});
ORVID_CLASS(LineDrawer, "LineDrawer");

void LineDrawer::Describe(Class<LineDrawer>& type) {
    type.Base<Behaviour>()
        .Field("m_lineData", &LineDrawer::m_lineData, Stored)
        .Method("SetLineData", &LineDrawer::SetLineData);
}

// The guides of the frame just drawn; a pair with an end gone is skipped.
void LineDrawer::LateUpdate() {
    if (!Application::IsEditor()) return;
    // The key only groups the links; drawing does not use it.
    for (const auto& [key, links] : m_lineData) {
        for (const PointLink& link : links) {
            if (!link.startPoint || !link.endPoint) continue;
            DebugDraw::Line(link.startPoint->GetTransform().Position(), link.endPoint->GetTransform().Position(),
                            Color::White());
        }
    }
}
