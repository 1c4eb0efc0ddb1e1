// A floating battle number: once started it rises along its own up axis and, by its flags, grows, shrinks and fades.
// It never removes itself. Its template holds the texts "TextHurt", "TextCrit", "TextHeal" and "BuffText/PureText".
#pragma once

#include "core/Platform.h"
#include "platform/scene/Behaviour.h"
#include "ui/text/QvUIText.h"

namespace Morvane {

class HUD final : public Behaviour {
public:
    // Flags.
    enum HUDType { Enlarge = 2, Reduce = 4, FadeOut = 8 };
    enum class FontType { Hurt, Crit, Heal, Buff };

    static void Describe(Class<HUD>& type);

    // A font type outside 0 to 3 keeps the text chosen before. A font size above 0 becomes the scale.
    void Init(float Speed, float Time, float DelayTime, int fontType, float FontSize, int HUDType);
    void IsStart() { isStart = true; }

private:
    // It stops growing once past this scale.
    static constexpr float LargestScale = 5;

    void Update() override;
    void FindTexts();
    // Throws when no text was ever chosen.
    void Fade();

    float speed = 0, timer = 0, time = 0, delayTime = 0;
    int husType = 0;
    Handle<QvUIText> hurtText, critText, healText, buffText;
    FontType curFontType = FontType::Hurt;
    bool isStart = false;
    Handle<QvUIText> _text;
};

}  // namespace Morvane
