/*
 * Spells a string with a row of child images, asking the Lua host for the sprite of each UTF-16
 * unit. SetData stores the text and the format, then Rebuild hides the old images, takes or
 * creates one per unit and sends its sprite name to "LuaSetImageOrvid". The images are kept in
 * tImg between rebuilds, and the layout group and size fitter set up in Awake fit the row to them.
 */
#include "second/widgets/ImageWords.h"

#include "platform/base/Text.h"
#include "platform/types/Class.h"
#include "platform/ui/Image.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "second/shell/Main.h"

using namespace Orvid;

namespace {

constexpr std::string_view Placeholder = "{0}";

}  // namespace

ORVID_CLASS(ImageWords, "ImageWords");

void ImageWords::Describe(Class<ImageWords>& type) {
    type.Base<UI::HorizontalLayoutGroup>()
        .Field("iFormat", &ImageWords::iFormat, Stored | Scripted)
        .Field("content", &ImageWords::content, Stored | Scripted)
        .Field("tImg", &ImageWords::tImg, Stored | Scripted)
        .Method("SetData", &ImageWords::SetData);
}

std::string ImageWords::KeyOf(char16_t character) {
    static constexpr std::pair<char16_t, const char*> Keys[] = {
        {u'.', "point"},   {u'M', "m1"},       {u'K', "k1"},   {u'G', "g1"},   {u'+', "add"}, {u'-', "minus"},
        {u':', "colon"},   {u'?', "question"}, {u'D', "day"},  {u'S', "sale"}, {u'%', "per"}, {u'/', "xg"},
        {u'(', "kh_left"}, {u')', "kh_right"}, {u'R', "rank"}, {u'L', "lv"},
    };
    // The table is searched by exact match, so capital 'K' gives "k1" while a small 'k' falls
    // through and stays "k".
    for (const auto& [sign, key] : Keys) {
        if (sign == character) return key;
    }
    return ToUtf8(std::u16string(1, character));
}

void ImageWords::Awake() {
    UI::HorizontalLayoutGroup::Awake();
    SetChildForceExpandWidth(false);
    SetChildForceExpandHeight(false);
    auto& fitter = Owner().GetOrAddComponent<UI::ContentSizeFitter>();
    fitter.SetHorizontalFit(UI::ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(UI::ContentSizeFitter::FitMode::PreferredSize);
}

void ImageWords::SetData(const std::string& txt, const std::string& format) {
    content = txt;
    iFormat = format;
    Rebuild();
}

void ImageWords::Rebuild() {
    for (const Handle<SceneObject>& image : tImg) {
        if (image) image->SetActive(false);
    }
    const std::u16string characters = ToUtf16(content);
    // A sprite request may set other data or destroy the row: what follows is then no longer this rebuild's.
    const Handle<ImageWords> self(this);
    // Each rebuild takes a new number. If a nested SetData raises the counter during a sprite
    // request, the outer loop sees the mismatch and leaves the images to the inner one.
    const unsigned rebuild = ++rebuilds;
    for (size_t i = 0; i < characters.size() && self && rebuild == rebuilds; ++i) {
        SceneObject& image = ImageAt(i);
        std::string name = iFormat;
        const std::string key = KeyOf(characters[i]);
        // The search resumes after the inserted key, so inserted text is not searched again. With
        // "num_{0}" and '5', the match at 4 gives "num_5" and the next search starts at 5 and ends
        // the loop.
        for (size_t at = name.find(Placeholder); at != std::string::npos;
             at = name.find(Placeholder, at + key.size())) {
            name.replace(at, Placeholder.size(), key);
        }
        if (Zelkin::Main* host = Zelkin::Main::Instance()) {
            host->Call("LuaSetImageOrvid", image.GetComponent<UI::Image>(), name, true);
        }
    }
}

SceneObject& ImageWords::ImageAt(size_t index) {
    // Rebuild asks for indexes in rising order from 0, so a missing image is either a slot whose
    // object was destroyed, which is refilled in place, or the next one past the end, where
    // push_back lands on this very index.
    if (index < tImg.size() && tImg[index]) {
        tImg[index]->SetActive(true);
        return *tImg[index];
    }
    SceneObject& image = SceneObject::Create(fmt::format("img{}", index), &GetTransform());
    image.GetTransform().SetLocalPosition(Vector3());
    image.AddComponent<UI::Image>().raycastTarget = false;
    if (index < tImg.size()) {
        tImg[index] = image;
    } else {
        tImg.push_back(image);
    }
    return image;
}
