// A number or short word spelled with sprite images in a row: each character becomes an image whose sprite name is a
// format with the character's key in it, so "1.5K" with "num_{0}" shows num_1, num_point, num_5 and num_k1.
#pragma once

#include "platform/ui/layout/LineLayoutGroup.h"
#include "second/Platform.h"

class ImageWords final : public Orvid::UI::HorizontalLayoutGroup {
public:
    static void Describe(Orvid::Class<ImageWords>& type);

    // The sprite key of one character: a word for the signs, the character itself for the rest.
    static std::string KeyOf(char16_t character);

    void SetData(const std::string& txt, const std::string& format);

    std::string iFormat;
    std::string content;
    // Reused in order; those beyond the content stay inactive.
    std::vector<Orvid::Handle<Orvid::SceneObject>> tImg;

private:
    void Awake() override;
    void Rebuild();
    Orvid::SceneObject& ImageAt(size_t index);

    unsigned rebuilds = 0;
};
