// Labels, boxes and buttons for debugging, drawn over everything else. Nothing is kept: an OverlayBehaviour says anew
// in each frame what there is. Rectangles are in screen pixels from the top-left corner, with y down.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/text/TextLayout.h"

namespace Vexo {

struct OverlayStyle {
    float fontSize = 13;
    Orvid::Color color = Orvid::Color::White();
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
};

// For OnGUI. A text is plain, never wraps, and may reach beyond its rectangle.
class Overlay {
public:
    struct Item {
        Orvid::Rectangle area;
        Orvid::Color background;
        std::string text;
        OverlayStyle style;
    };

    static void Label(Orvid::Rectangle area, std::string text, const OverlayStyle& style = {});
    static void Box(Orvid::Rectangle area);
    // True in the frame in which a press that began on it ends on it.
    static bool Button(Orvid::Rectangle area, std::string text);

    // What the last pass asked for, from back to front.
    static const std::vector<Item>& Items();
};

class OverlayBehaviour : public Orvid::Behaviour {
public:
    static void Describe(Orvid::Class<OverlayBehaviour>& type);

    // Once a frame, after the late updates, while it is active and enabled.
    virtual void OnGUI() = 0;

private:
    void OnAttached() final;
};

}  // namespace Vexo
