/*
 * Collects the controls that behaviours ask for in each frame and draws them over the scene. A
 * frame step empties the item list and calls OnGUI on each active behaviour; the static control
 * functions then append items to the global pass and answer from the current input. Later, text
 * meshes are built from the items and painted in the same order. Only the focus, the place of the
 * last press and the list of behaviours carry over from one frame to the next.
 */
#include "platform/text/Overlay.h"

#include "platform/base/Console.h"
#include "platform/base/Statics.h"
#include "platform/base/Text.h"
#include "platform/device/Input.h"
#include "platform/device/Screen.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Engine.h"
#include "platform/text/Settings.h"
#include "platform/text/TextMesh.h"
#include "platform/types/Class.h"

namespace Vexo {

using namespace Orvid;

namespace {

constexpr Color BoxColor(0, 0, 0, 0.55f);
constexpr Color ButtonColor(0.3f, 0.3f, 0.3f, 0.9f);
constexpr Color PressedButtonColor(0.5f, 0.5f, 0.5f, 0.9f);
constexpr Color FieldColor(0.1f, 0.1f, 0.1f, 0.9f);
constexpr Color FocusedFieldColor(0.2f, 0.2f, 0.25f, 0.9f);
constexpr float FieldPadding = 4;
constexpr int NoField = -1;
constexpr int Topmost = std::numeric_limits<int>::max();

// Turns y-down into y-up and keeps the rectangle's lower edge as its origin: on a screen 720 high,
// y = 10 with height 20 becomes 690. The mouse position is compared in this form.
Rectangle ToScreen(Rectangle area) {
    return {area.x, Screen::Size().y - area.YMax(), area.width, area.height};
}

TextMesh MeshOf(const Overlay::Item& item) {
    const OverlayStyle& style = item.style;
    // Scripts may give any size.
    const MeasuredText text(ParseMarkup(ToUtf16(item.text), UsableFontSize(style.fontSize), false),
                            Settings::DefaultFont());
    const LayoutOptions options{ToScreen(item.area), false, style.horizontal, style.vertical};
    return TextMesh(*text.LayOut(options), style.color);
}

// The typed text and the Backspaces of this frame, applied to the end of the text.
void TakeKeys(std::u16string& units) {
    // Takes every waiting event, including those it has no use for, so it must run only for the
    // field that has the focus.
    while (const std::optional<KeyEvent> event = Input::PopKeyEvent()) {
        if (event->kind != KeyEvent::Kind::KeyDown) continue;
        if (event->keyCode == KeyCode::Backspace && !units.empty()) {
            // A character made of two units goes as a whole, or half of a pair would be left
            // behind.
            const bool isPair = units.size() >= 2 && IsLowSurrogate(units.back()) && IsHighSurrogate(units.end()[-2]);
            units.resize(units.size() - (isPair ? 2 : 1));
        } else if (event->keyCode == KeyCode::None && event->character >= u' ' && event->character != u'\x7f') {
            // Adds one UTF-16 unit per event. Control characters and delete are left out by the
            // condition above.
            units.push_back(event->character);
        }
    }
}

// Never between the halves of a pair.
void CutToLength(std::u16string& units, size_t maxLength) {
    if (units.size() <= maxLength) return;
    // With a limit of 3, two letters and a pair make 4 units; the cut leaves the pair's first
    // half, which is then dropped, so 2 remain.
    units.resize(maxLength);
    if (!units.empty() && IsHighSurrogate(units.back())) units.pop_back();
}

struct Pass final : Drawable {
    void Run() {
        items.clear();
        fieldCount = 0;
        const bool isPress = Input::GetMouseButtonDown(MouseButton::Left);
        // Set before any control runs, since buttons and fields compare their areas with it.
        if (isPress) pressedAt = Input::MousePosition();
        const int focusedBefore = focused;
        if (isPress) focused = NoField;  // Until a field under the press takes it.
        std::erase_if(behaviours, [](const auto& behaviour) { return !behaviour; });
        // Goes over a copy, because OnGUI may attach another behaviour and so grow the list. Each
        // handle is checked again, as an earlier OnGUI may have destroyed its behaviour.
        for (const Handle<OverlayBehaviour>& behaviour : std::vector(behaviours)) {
            if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
            origin = behaviour->origin;
            Guarded([&] { behaviour->OnGUI(); });
            origin = {};
        }
        // The focused field may not have been asked for this time; its number is then beyond the
        // count.
        if (focused >= fieldCount) focused = NoField;
        if (focused != focusedBefore)
            Input::SetCompositionMode(focused == NoField ? CompositionMode::Auto : CompositionMode::On);
    }

    void BuildMeshes() {
        meshes.clear();
        // Boxes get a mesh too, though they have no text, so that items and meshes share their
        // indices.
        for (const Overlay::Item& item : items) meshes.push_back(MeshOf(item));
    }

    void Draw(Painter& painter) override {
        // Stops at the shorter list, since the two are filled at different times.
        for (size_t at = 0; at < std::min(items.size(), meshes.size()); ++at) {
            const Overlay::Item& item = items[at];
            if (item.background.a > 0) painter.DrawQuad(ToScreen(item.area), {}, Color32(item.background), {}, {});
            meshes[at].Paint(painter, {}, {}, Settings::DefaultFont().SharedMaterial(), Color::White());
        }
    }

    // A control's rectangle, moved by the origin of the behaviour whose pass it is in.
    Rectangle Placed(Rectangle area) const { return {area.x + origin.x, area.y + origin.y, area.width, area.height}; }

    std::vector<Handle<OverlayBehaviour>> behaviours;
    Vector2 origin;
    Vector2 pressedAt;
    int fieldCount = 0, focused = NoField;
    std::vector<Overlay::Item> items;
    std::vector<TextMesh> meshes;
};

const FrameStep runPass(Phase::Layout, [] { Global<Pass>().Run(); });

const DrawSource drawPass(
    [](DrawList& list) {
        // Added only to the list that belongs to no camera, with the highest order there is, and
        // not at all when the last pass asked for nothing.
        if (!list.GetCamera() && !Overlay::Items().empty()) list.Add(Global<Pass>(), {Topmost, Topmost});
    },
    [](Camera* camera) {
        if (!camera) Global<Pass>().BuildMeshes();
    });

}  // namespace

void Overlay::Label(Rectangle area, std::string text, const OverlayStyle& style) {
    Pass& pass = Global<Pass>();
    pass.items.push_back({pass.Placed(area), {}, std::move(text), style});
}

void Overlay::Box(Rectangle area) {
    Pass& pass = Global<Pass>();
    pass.items.push_back({pass.Placed(area), BoxColor});
}

bool Overlay::Button(Rectangle area, std::string text, const OverlayStyle& style) {
    Pass& pass = Global<Pass>();
    area = pass.Placed(area);
    // The press must have begun inside and the pointer must be inside now, so dragging off the
    // button before letting go cancels it. The place of the press outlives the release, which is
    // why both results below also ask for the state of the mouse button.
    const bool isAimedAt = ToScreen(area).Contains(pass.pressedAt) && ToScreen(area).Contains(Input::MousePosition());
    const bool isPressed = isAimedAt && Input::GetMouseButton(MouseButton::Left);
    OverlayStyle centred = style;
    centred.horizontal = HorizontalAlignment::Center;
    centred.vertical = VerticalAlignment::Middle;
    pass.items.push_back({area, isPressed ? PressedButtonColor : ButtonColor, std::move(text), centred});
    return isAimedAt && Input::GetMouseButtonUp(MouseButton::Left);
}

std::string Overlay::TextField(Rectangle area, std::string text, int maxLength, const OverlayStyle& style) {
    Pass& pass = Global<Pass>();
    area = pass.Placed(area);
    const int field = pass.fieldCount++;
    // The pass has already cleared the focus for this press, so a field under it can take the
    // focus and read keys in the same frame.
    if (Input::GetMouseButtonDown(MouseButton::Left) && ToScreen(area).Contains(pass.pressedAt)) pass.focused = field;
    const bool isFocused = pass.focused == field;

    std::u16string units = ToUtf16(text);
    if (isFocused) TakeKeys(units);
    // Applies without the focus too, so a text that was too long when passed in comes back cut.
    if (maxLength >= 0) CutToLength(units, static_cast<size_t>(maxLength));
    text = ToUtf8(units);

    OverlayStyle left = style;
    left.horizontal = HorizontalAlignment::Left;
    left.vertical = VerticalAlignment::Middle;
    const Rectangle inner{area.x + FieldPadding, area.y, std::max(area.width - 2 * FieldPadding, 0.0f), area.height};
    // Two items: the background fills the whole area, while the text sits in the padded one, whose
    // width never goes below zero.
    pass.items.push_back({area, isFocused ? FocusedFieldColor : FieldColor});
    // The caret stands at the end, after what the input method is still composing.
    const std::string shown = isFocused ? text + ToUtf8(Input::CompositionString()) + "|" : text;
    pass.items.push_back({inner, {}, shown, left});
    return text;
}

// The reference stays, but the next pass empties and refills what it refers to.
const std::vector<Overlay::Item>& Overlay::Items() {
    return Global<Pass>().items;
}

namespace {

void Describe(Class<OverlayStyle>& type) {
    // The defaults are read from a fresh style, so they follow the initial values in the struct.
    type.Constructor<float, Color>(Defaults(OverlayStyle().fontSize, OverlayStyle().color))
        .Field("fontSize", &OverlayStyle::fontSize, Stored | Scripted)
        .Field("color", &OverlayStyle::color, Stored | Scripted)
        .Field("horizontal", &OverlayStyle::horizontal, Stored | Scripted)
        .Field("vertical", &OverlayStyle::vertical, Stored | Scripted);
}

}  // namespace

ORVID_CLASS_WITH(OverlayStyle, "Vexo.OverlayStyle", Describe);
ORVID_CLASS(Overlay, "Vexo.Overlay");
ORVID_CLASS(OverlayBehaviour, "Vexo.OverlayBehaviour");

void Overlay::Describe(Class<Overlay>& type) {
    // A pointer to a function does not carry its default arguments, so they are repeated here and
    // must be kept equal to those in the header.
    type.StaticMethod("Label", &Overlay::Label, Defaults(OverlayStyle()))
        .StaticMethod("Box", &Overlay::Box)
        .StaticMethod("Button", &Overlay::Button, Defaults(OverlayStyle()))
        .StaticMethod("TextField", &Overlay::TextField, Defaults(-1, OverlayStyle()));
}

void OverlayBehaviour::Describe(Class<OverlayBehaviour>& type) {
    type.Base<Behaviour>()
        .Field("onGUI", &OverlayBehaviour::onGUI)
        .Field("origin", &OverlayBehaviour::origin, Stored | Scripted);
}

void OverlayBehaviour::OnAttached() {
    // There is no matching removal: the pass drops handles whose behaviour is gone. The order of
    // attaching is the order of drawing, the latest on top.
    Global<Pass>().behaviours.emplace_back(this);
}

}  // namespace Vexo
