// A label with a markup of its own over the label's: inline images, coloured and underlined links that call a Lua
// function when clicked, line breaks put in by hand so that link positions stay right, and a one-line brief mode that
// cuts the text and ends it with a suffix.
//
//   "Got &<quad name=coin size=40 scale=0.4 xDt=0 yDt=0 /> from <a href=item_7 c=#00ff00>Sword</a>"
//
// The character in front of an image tag is its placeholder ("&" by habit): it is hidden, and the image child
// "Image_<n>" is placed over it, its sprite set by the Lua global "LuaSetImageOrvid". Positions are kept as vertex
// indices, four for each UTF-16 unit of the drawn text, tags included.
#pragma once

#include "platform/script/LuaReference.h"
#include "platform/text/Text.h"
#include "platform/ui/events/EventHandlers.h"
#include "second/Platform.h"
#include "second/widgets/UnderlineGraphic.h"

namespace Zelkin::Utility {

class RichText final : public Vexo::Text, public UI::PointerClickHandler {
public:
    struct HrefInfo {
        int sIndex = 0;  // The vertex of the link text's first character.
        int eIndex = 0;  // The vertex just past it.
        std::string key;
        Color c;
        // One for each line that the link covers, in the text's space.
        std::vector<Rectangle> boxes;
    };

    static void Describe(Class<RichText>& type);

    // Parses the links, wraps or cuts, and shows the result.
    void SetText(const std::string& value);
    void ShowText(std::string_view value) override { SetText(std::string(value)); }
    void SetHrefCallFunc(Varnu::LuaFunction f) { mHrefCallfunc = std::move(f); }
    bool BriefMode() const { return _briefMode; }
    // The cut itself waits for the next text.
    void SetBriefMode(bool value);
    // Finds the image tags of the drawn text and readies an image child for each; an empty text becomes " ".
    void SetVerticesDirty();
    void OnPointerClick(UI::PointerEventData& eventData) override;

    float imgWidth = 48;  // What one image counts for when wrapping or cutting.
    bool btmAlign = false;
    bool _briefMode = false;
    int mWrapTimes = 0;
    std::string briefSuffix = "...";
    int briefVertexIndex = -1;
    Handle<UnderlineGraphic> udGpc;
    std::vector<Handle<SceneObject>> mImagesPool;
    std::vector<int> mImageVertexIndex;
    std::vector<int> mAfterVertexIndex;
    std::vector<Vector2> mImagesDelta;
    std::vector<HrefInfo> mHrefInfos;
    std::string mOutputText;
    Varnu::LuaFunction mHrefCallfunc;
    bool bHasImage = false;

private:
    struct Scan;

    void Start() override;
    void OnDestroy() override;
    void ParseLinks(const std::u16string& value);
    UnderlineGraphic& FindUnderline();
    void Wrap();
    void ShiftLinks(size_t position);
    Ref<Vexo::TextInfo> Drawn(Ref<Vexo::TextInfo> laidOut) override;
    SceneObject& ImageAt(size_t n);
    void PlaceImages(std::vector<Vector2>& corners, std::vector<int>& hiddenUnits);
    void FindLinkBoxes(const std::vector<Vector2>& corners);
};

}  // namespace Zelkin::Utility
