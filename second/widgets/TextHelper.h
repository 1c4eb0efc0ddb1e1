// Facades that give scripts a fixed set of text operations, whatever label stands beside them: each call finds the
// label on its object anew, and one that finds none raises an error.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/script/LuaReference.h"
#include "platform/text/Text.h"
#include "second/Platform.h"

namespace Zelkin {

namespace Utility {
class RichText;
}

class TextHelper : public Behaviour {
public:
    static void Describe(Class<TextHelper>& type);

    std::string GetTextValue() const;
    // A rich text takes it through its own parsing.
    void SetTextValue(const std::string& value);
    float PreferredWidth() const;
    float PreferredHeight() const;
    int FontSize() const;
    void SetFontSize(int value);
    Color GetColor() const;
    void SetColor(Color value);
    bool RaycastTarget() const;
    void SetRaycastTarget(bool value);
    bool SupportRichText() const;
    void SetSupportRichText(bool value);
    float LineSpacing() const;
    void SetLineSpacing(float value);
    UI::Rect& RectTransform() const;
    Vexo::Text* GetText() const;

protected:
    Vexo::Text& Label() const;
};

class RichTextHelper final : public TextHelper {
public:
    static void Describe(Class<RichTextHelper>& type);

    bool BriefMode() const;
    void SetBriefMode(bool value);
    // Counts from the next text on.
    float ImgWidth() const;
    void SetImgWidth(float value);
    void SetHrefCallFunc(Varnu::LuaFunction f);

private:
    Utility::RichText& Rich() const;
};

}  // namespace Zelkin
