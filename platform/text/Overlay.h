// Labels, boxes, buttons and text fields for debugging, drawn over everything else. Nothing is kept: an
// OverlayBehaviour says anew in each frame what there is. Rectangles are in screen pixels from the top-left corner,
// with y down.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/text/TextLayout.h"
#include "platform/types/Callback.h"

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
    static void Describe(Orvid::Class<Overlay>& type);

    struct Item {
        Orvid::Rectangle area;
        Orvid::Color background;
        std::string text;
        OverlayStyle style;
    };

    static void Label(Orvid::Rectangle area, std::string text, const OverlayStyle& style = {});
    static void Box(Orvid::Rectangle area);
    // True in the frame in which a press that began on it ends on it. Its text is centred, in the style's size and
    // colour.
    static bool Button(Orvid::Rectangle area, std::string text, const OverlayStyle& style = {});
    // Gives the text as the user has edited it in this frame, cut to at most `maxLength` UTF-16 units when that is
    // not negative. A press on a field gives it the keys, a press anywhere else takes them away; it then takes typed
    // text and Backspace. A field is known by its place among the fields of the pass.
    static std::string TextField(Orvid::Rectangle area, std::string text, int maxLength = -1,
                                 const OverlayStyle& style = {});

    // What the last pass asked for, from back to front.
    static const std::vector<Item>& Items();
};

class OverlayBehaviour : public Orvid::Behaviour {
public:
    static void Describe(Orvid::Class<OverlayBehaviour>& type);

    // Once a frame, after the late updates, while it is active and enabled. This one calls onGUI.
    virtual void OnGUI() { onGUI(); }

    // So that a script can say what there is.
    Orvid::Callback<void()> onGUI;
    // Where the rectangles of its controls are counted from, in screen pixels from the top-left corner, so that a
    // panel laid out from the corner can be moved as one.
    Orvid::Vector2 origin;

private:
    void OnAttached() final;
};

}  // namespace Vexo
