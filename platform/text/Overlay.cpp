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
constexpr int Topmost = std::numeric_limits<int>::max();

Rectangle ToScreen(Rectangle area) {
    return {area.x, Screen::Size().y - area.YMax(), area.width, area.height};
}

TextMesh MeshOf(const Overlay::Item& item) {
    const OverlayStyle& style = item.style;
    const MeasuredText text(ParseMarkup(ToUtf16(item.text), style.fontSize, false), Settings::DefaultFont());
    const LayoutOptions options{ToScreen(item.area), false, style.horizontal, style.vertical};
    return TextMesh(*text.LayOut(options), style.color);
}

struct Pass final : Drawable {
    void Run() {
        items.clear();
        if (Input::GetMouseButtonDown(MouseButton::Left)) pressedAt = Input::MousePosition();
        std::erase_if(behaviours, [](const auto& behaviour) { return !behaviour; });
        for (const Handle<OverlayBehaviour>& behaviour : std::vector(behaviours)) {
            if (behaviour && behaviour->IsActiveAndEnabled()) Guarded([&] { behaviour->OnGUI(); });
        }
    }

    void BuildMeshes() {
        meshes.clear();
        for (const Overlay::Item& item : items) meshes.push_back(MeshOf(item));
    }

    void Draw(Painter& painter) override {
        for (size_t at = 0; at < std::min(items.size(), meshes.size()); ++at) {
            const Overlay::Item& item = items[at];
            if (item.background.a > 0) painter.DrawQuad(ToScreen(item.area), {}, Color32(item.background), {}, {});
            meshes[at].Paint(painter, {}, {}, Settings::DefaultFont().SharedMaterial(), Color::White());
        }
    }

    std::vector<Handle<OverlayBehaviour>> behaviours;
    Vector2 pressedAt;
    std::vector<Overlay::Item> items;
    std::vector<TextMesh> meshes;
};

const FrameStep runPass(Phase::Layout, [] { Global<Pass>().Run(); });

const DrawSource drawPass(
    [](DrawList& list) {
        if (!list.GetCamera() && !Overlay::Items().empty()) list.Add(Global<Pass>(), {Topmost, Topmost});
    },
    [](Camera* camera) {
        if (!camera) Global<Pass>().BuildMeshes();
    });

}  // namespace

void Overlay::Label(Rectangle area, std::string text, const OverlayStyle& style) {
    Global<Pass>().items.push_back({area, {}, std::move(text), style});
}

void Overlay::Box(Rectangle area) {
    Global<Pass>().items.push_back({area, BoxColor});
}

bool Overlay::Button(Rectangle area, std::string text) {
    Pass& pass = Global<Pass>();
    const bool isAimedAt = ToScreen(area).Contains(pass.pressedAt) && ToScreen(area).Contains(Input::MousePosition());
    const bool isPressed = isAimedAt && Input::GetMouseButton(MouseButton::Left);
    const OverlayStyle centred{.horizontal = HorizontalAlignment::Center, .vertical = VerticalAlignment::Middle};
    pass.items.push_back({area, isPressed ? PressedButtonColor : ButtonColor, std::move(text), centred});
    return isAimedAt && Input::GetMouseButtonUp(MouseButton::Left);
}

const std::vector<Overlay::Item>& Overlay::Items() {
    return Global<Pass>().items;
}

ORVID_CLASS(OverlayBehaviour, "Vexo.OverlayBehaviour");

void OverlayBehaviour::Describe(Class<OverlayBehaviour>& type) {
    type.Base<Behaviour>();
}

void OverlayBehaviour::OnAttached() {
    Global<Pass>().behaviours.emplace_back(this);
}

}  // namespace Vexo
