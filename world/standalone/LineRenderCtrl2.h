// Keeps a line renderer on the line between two moving transforms: straight, or bent toward a third one.
#pragma once

#include "platform/render/LineRenderer.h"
#include "platform/scene/Behaviour.h"

class LineRenderCtrl2 final : public Orvid::Behaviour {
public:
    static void Describe(Orvid::Class<LineRenderCtrl2>& type);

    Orvid::Handle<Orvid::Transform> startPoint, endPoint;
    Orvid::Handle<Orvid::Transform> rotPoint;  // The curve's control point; none for a straight line.
    int nodeCount = 20;                        // Segments.
    Orvid::Handle<Orvid::LineRenderer> lineRenderer;

private:
    void Awake() override;
    void Update() override;
    // The segments that can be drawn, or 0 when the count is of no use.
    int Segments() const;
};
