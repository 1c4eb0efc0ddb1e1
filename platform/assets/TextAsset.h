// The content of a file, as it is. Every file whose extension has no loader of its own is one.
#pragma once

#include "platform/assets/Asset.h"

namespace Orvid {

class TextAsset : public Asset {
public:
    static void Describe(Class<TextAsset>& type);

    explicit TextAsset(std::string content = {}) : content(std::move(content)) {}

    std::string_view Content() const { return content; }
    // The content without a byte-order mark.
    std::string_view Text() const;
    std::string ToString() const override { return std::string(Text()); }

private:
    void TearDown() override;

    std::string content;
};

}  // namespace Orvid
