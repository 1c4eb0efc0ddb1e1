/*
 * Turns a marked-up string into the text that the base label draws, with child images, underlines
 * and clickable boxes kept in step with it. SetText takes out the links, wraps or cuts the rest
 * into mOutputText and hands it to the base; SetVerticesDirty then finds the image tags in it and
 * readies the children. Places are known only after layout, so Drawn positions the images and
 * computes the link boxes, which OnPointerClick later tests. The steps share vertex indices into
 * mOutputText, so whatever inserts units into it must move those indices too.
 */
#include "second/widgets/RichText.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include "platform/base/Math.h"
#include "platform/base/Text.h"
#include "platform/types/Class.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectUtility.h"
#include "second/shell/Main.h"

namespace Zelkin::Utility {

namespace {

constexpr Color DefaultLinkColor{1, 0, 0, 1};
constexpr size_t ColorPrefixLength = 3;  // " c="
constexpr int CornersPerUnit = 4;
// A link goes on on a new line where a character's top-left corner lies this many font sizes left of its box.
constexpr float NewLineShare = 0.3f;

// A regular expression over UTF-16 units, where "." also matches a line break and the classes follow the Unicode
// general categories.
class Pattern {
public:
    // Each group as [start, end) in units; PCRE2_UNSET for one that took no part.
    using Groups = std::vector<std::pair<size_t, size_t>>;

    explicit Pattern(std::u16string_view source) {
        int status = 0;
        PCRE2_SIZE faultAt = 0;
        // Without UTF mode each 16-bit unit is a character of its own and the offsets found are
        // unit offsets, which is what VertexOf counts in. An emoji of two units therefore takes
        // eight vertices.
        code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.data()), source.size(),
                                 PCRE2_DOTALL | PCRE2_UCP | PCRE2_NEVER_UTF, &status, &faultAt, nullptr));
        if (!code) throw Error("the pattern \"{}\" is malformed at {}", ToUtf8(source), faultAt);
    }

    std::vector<Groups> FindAll(std::u16string_view text) const {
        const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
            pcre2_match_data_create_from_pattern(code.get(), nullptr), pcre2_match_data_free);
        std::vector<Groups> matches;
        for (size_t from = 0; from <= text.size();) {
            const int count = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), from, 0,
                                          data.get(), nullptr);
            // No match gives a negative count. Otherwise it is one more than the highest group
            // that took part, so later groups are absent from the list instead of unset; Took
            // tests for both.
            if (count <= 0) break;
            const PCRE2_SIZE* ends = pcre2_get_ovector_pointer(data.get());
            Groups& groups = matches.emplace_back();
            for (int group = 0; group < count; ++group) groups.emplace_back(ends[2 * group], ends[2 * group + 1]);
            // An empty match cannot happen with these patterns; step on all the same.
            from = std::max(ends[1], ends[0] + 1);
        }
        return matches;
    }

    static bool Took(const Groups& groups, size_t group) {
        return group < groups.size() && groups[group].first != PCRE2_UNSET;
    }
    static std::u16string_view Group(std::u16string_view text, const Groups& groups, size_t group) {
        if (!Took(groups, group)) return {};
        return text.substr(groups[group].first, groups[group].second - groups[group].first);
    }

private:
    std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code{nullptr, pcre2_code_free};
};

const Pattern& ImagePattern() {
    // The attributes must come in this order with single spaces between them; a tag written
    // otherwise is not found and stays in the text.
    static const Pattern pattern(
        uR"(<quad name=(.+?) size=(\d*\.?\d+%?) scale=(\d*\.?\d+%?) xDt=(-?\d*\.?\d+%?) yDt=(-?\d*\.?\d+%?) />)");
    return pattern;
}

const Pattern& LinkPattern() {
    static const Pattern pattern(uR"(<a href=([^>\n\s]+)( c=#\w+)?>(.*?)(</a>))");
    return pattern;
}

// An image tag's number, without the locale; one that ends in "%" is in hundredths. Held within a float.
float TagNumber(std::u16string_view text) {
    const bool isShare = text.ends_with(u'%');
    if (isShare) text.remove_suffix(1);
    // "40%" gives 0.4 and "40" gives 40; a number that cannot be parsed counts as 0. The clamp
    // comes before the cast because converting a double beyond float's range is undefined.
    const double number = ParseNumber(ToUtf8(text)).value_or(0) / (isShare ? 100 : 1);
    constexpr double Largest = std::numeric_limits<float>::max();
    return static_cast<float>(Clamp(number, -Largest, Largest));
}

// Four for each unit; held within an int for any text.
int VertexOf(size_t unit) {
    // Unit 5 starts at vertex 20. Taking the minimum before multiplying keeps the product from
    // overflowing.
    return static_cast<int>(std::min<size_t>(unit, std::numeric_limits<int>::max() / CornersPerUnit) * CornersPerUnit);
}

}  // namespace

ORVID_CLASS_WITH(RichText::HrefInfo, "Zelkin.Utility.RichText.HrefInfo", [](Class<RichText::HrefInfo>& type) {
    type.Constructor<>()
        .Field("sIndex", &RichText::HrefInfo::sIndex)
        .Field("eIndex", &RichText::HrefInfo::eIndex)
        .Field("key", &RichText::HrefInfo::key)
        .Field("c", &RichText::HrefInfo::c)
        .Field("boxes", &RichText::HrefInfo::boxes);
});
ORVID_CLASS(RichText, "Zelkin.Utility.RichText");

void RichText::Describe(Class<RichText>& type) {
    constexpr Use Both = Stored | Scripted;
    type.Base<Vexo::Text>()
        .Property(
            "text", [](const RichText& self) { return self.GetText(); }, &RichText::SetText)
        .Method("SetText", &RichText::SetText)
        .Method("SetHrefCallFunc", &RichText::SetHrefCallFunc)
        .Property("briefMode", &RichText::BriefMode, &RichText::SetBriefMode)
        .Method("SetVerticesDirty", &RichText::SetVerticesDirty)
        .Field("imgWidth", &RichText::imgWidth, Both)
        .Field("btmAlign", &RichText::btmAlign, Both)
        .Field("_briefMode", &RichText::_briefMode, Both)
        .Field("mWrapTimes", &RichText::mWrapTimes)
        .Field("briefSuffix", &RichText::briefSuffix, Both)
        .Field("briefVertexIndex", &RichText::briefVertexIndex)
        .Field("udGpc", &RichText::udGpc)
        .Field("mImagesPool", &RichText::mImagesPool)
        .Field("mImageVertexIndex", &RichText::mImageVertexIndex)
        .Field("mAfterVertexIndex", &RichText::mAfterVertexIndex)
        .Field("mImagesDelta", &RichText::mImagesDelta)
        .Field("mHrefInfos", &RichText::mHrefInfos)
        .Field("mOutputText", &RichText::mOutputText)
        .Field("mHrefCallfunc", &RichText::mHrefCallfunc)
        .Field("bHasImage", &RichText::bHasImage);
}

void RichText::Start() {
    mOutputText = GetText();
}

void RichText::OnDestroy() {
    mImagesPool.clear();
    mImageVertexIndex.clear();
    mAfterVertexIndex.clear();
    mImagesDelta.clear();
    mHrefInfos.clear();
    mHrefCallfunc.Dispose();
    Vexo::Text::OnDestroy();
}

void RichText::SetBriefMode(bool value) {
    _briefMode = value;
    SetLayoutDirty();
    SetVerticesDirty();
}

void RichText::SetText(const std::string& value) {
    briefVertexIndex = -1;
    if (value.empty()) {
        // SetVerticesDirty sees the empty label and calls back with " ", which takes the full path
        // below and clears the old links; the recursion ends there because the text is no longer
        // empty.
        Vexo::Text::SetText(std::u16string());
        SetVerticesDirty();
        return;
    }
    ParseLinks(ToUtf16(value));
    mWrapTimes = 0;
    Wrap();
    if (GetText() != mOutputText) {
        Vexo::Text::SetText(mOutputText);
    } else if (mHrefInfos.empty()) {
        // The same text without links needs no redraw. With links it does: two links with
        // different keys can both show "x", and the new ones have no boxes until Drawn runs again.
        return;
    }
    SetLayoutDirty();
    SetVerticesDirty();
}

// Copies the text between links and the shown part of each link, and records where that part lands
// in the built string. In "Hi " followed by a link that shows "Bob", the link runs from unit 3 to
// 6, so its indices are 12 and 24.
void RichText::ParseLinks(const std::u16string& value) {
    mHrefInfos.clear();
    std::u16string built;
    size_t copied = 0;
    for (const Pattern::Groups& match : LinkPattern().FindAll(value)) {
        built.append(value, copied, match[0].first - copied);
        Color color = DefaultLinkColor;
        const std::u16string_view colorPart = Pattern::Group(value, match, 2);
        if (colorPart.size() > ColorPrefixLength) {
            const auto parsed = Vexo::ParseColor(ToUtf8(colorPart.substr(ColorPrefixLength)));
            if (parsed) color = parsed->ToColor();
        }
        const std::u16string_view shown = Pattern::Group(value, match, 3);
        mHrefInfos.push_back({VertexOf(built.size()),
                              VertexOf(built.size() + shown.size()),
                              ToUtf8(Pattern::Group(value, match, 1)),
                              color,
                              {}});
        built += shown;
        copied = match[0].second;
    }
    built.append(value, copied);
    // The child is looked up or made only for a text with links; afterwards FindLinkBoxes empties
    // it for texts without any.
    if (!mHrefInfos.empty()) udGpc = &FindUnderline();
    mOutputText = ToUtf8(built);
}

UnderlineGraphic& RichText::FindUnderline() {
    if (Transform* found = GetTransform().Find("underline")) {
        auto& underline = found->Owner().GetOrAddComponent<UnderlineGraphic>();
        underline.raycastTarget = false;
        return underline;
    }
    SceneObject& child = SceneObject::Create("underline", &GetTransform());
    auto& underline = child.AddComponent<UnderlineGraphic>();
    underline.raycastTarget = false;
    // At the middle of the text's rectangle, where the boxes' offset counts from.
    UI::Rect& rect = underline.GetRect();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.Place({0, 0}, {0, 0});
    child.GetTransform().SetLocalScale(Vector3(1, 1, 1));
    return underline;
}

// Where one line of the text being wrapped stands.
struct RichText::Scan {
    const std::u16string source;
    std::u16string finished;  // The lines before the current one, each with its break.
    size_t lineStart = 0;
    std::u16string plain;  // The current line's characters without tags.
    float textWidth = 0, imageWidth = 0;
    // The colour and size tags still open, innermost last.
    std::vector<std::u16string> open;

    // Innermost tag first: with color and then size open, size is closed before color.
    std::u16string Closers() const {
        std::u16string closers;
        for (auto tag = open.rbegin(); tag != open.rend(); ++tag) closers += u"</" + *tag + u">";
        return closers;
    }

    void Track(std::u16string_view tag) {
        for (const std::u16string_view name : {u"color", u"size"}) {
            if (tag.starts_with(name)) {
                open.emplace_back(name);
                return;
            }
            if (!tag.starts_with(u'/') || !tag.substr(1).starts_with(name)) continue;
            const auto innermost = std::find(open.rbegin(), open.rend(), name);
            // Drops the innermost open tag of that name; a closing tag with nothing to close is
            // ignored. A reverse iterator's base lies one past its element, hence the step to the
            // next one.
            if (innermost != open.rend()) open.erase(std::next(innermost).base());
            return;
        }
    }

    void BreakAt(size_t position) {
        finished.append(source, lineStart, position - lineStart);
        finished += u'\n';
        lineStart = position;
    }
};

// Walks the text adding up the width of the current line, and either puts in breaks or, in brief
// mode, cuts at the first overflow. With word wrapping off it does neither.
void RichText::Wrap() {
    if (!WordWrapping()) return;
    const float width = GetRect().Size().x;
    // Keeps one font size free for the suffix: at a width of 200 and a font size of 20 the cut
    // comes once the line exceeds 180. That is reached before the wrapping limit of 200, so no
    // break has been put in when a cut is made, and the cut can work on the source itself.
    const auto cuts = [&](float at) { return _briefMode && width - FontSize() < at; };
    Scan scan{ToUtf16(mOutputText)};
    const std::u16string& source = scan.source;
    const auto endCut = [&](std::u16string kept, bool withSuffix) {
        // Taken before the suffix is added, so that FindLinkBoxes can stop a link's box in front
        // of the suffix.
        briefVertexIndex = VertexOf(kept.size());
        mOutputText = ToUtf8(withSuffix ? kept + ToUtf16(briefSuffix) : kept);
    };

    for (size_t i = 0; i < source.size(); ++i) {
        const char16_t character = source[i];
        const size_t tagEnd = character == u'<' ? source.find(u'>', i + 1) : std::u16string::npos;
        if (tagEnd != std::u16string::npos) {
            const std::u16string_view tag = std::u16string_view(source).substr(i + 1, tagEnd - i - 1);
            if (tag.starts_with(u"quad")) {
                scan.imageWidth += imgWidth;
                // The placeholder goes with its image. An image that opens the text or its line has nothing in
                // front of it to split off.
                const size_t split = i > 0 ? i - 1 : 0;
                if (cuts(scan.textWidth + scan.imageWidth))
                    return endCut(source.substr(0, split) + scan.Closers(), true);
                // At a width of 100, 60 of text and an image of 48 make 108, so the break goes in
                // front of the placeholder and both move down. The new line starts with the
                // image's width alone.
                if (scan.textWidth + scan.imageWidth > width && split > scan.lineStart) {
                    scan.BreakAt(split);
                    ShiftLinks(split);
                    scan.plain.clear();
                    scan.imageWidth = imgWidth;
                    scan.textWidth = 0;
                }
            } else {
                scan.Track(tag);
            }
            i = tagEnd;
            continue;
        }
        if (character == u'\n') {
            // The text's own break resets the widths but not lineStart or mWrapTimes: BreakAt
            // copies it along with its stretch, and the link indices already count it.
            scan.plain.clear();
            scan.imageWidth = scan.textWidth = 0;
            continue;
        }
        // A "&" before a tag is taken for an image's placeholder, whose room imgWidth covers, so
        // it adds no text width.
        if (character == u'&' && i + 1 < source.size() && source[i + 1] == u'<') continue;

        scan.plain += character;
        scan.textWidth = PreferredWidthOf(scan.plain);
        if (cuts(scan.imageWidth + scan.textWidth)) {
            const std::u16string closers = scan.Closers();
            // The last character cut off leaves nothing to mark.
            if (i + closers.size() == source.size() - 1) return endCut(source, false);
            // The closing tags come before the suffix, so the suffix is drawn outside the colours
            // and sizes that were open at the cut.
            return endCut(source.substr(0, i) + closers, true);
        }
        if (scan.imageWidth + scan.textWidth > width) {
            scan.BreakAt(i);
            ShiftLinks(i);
            scan.plain = character;
            scan.imageWidth = scan.textWidth = 0;
        }
    }
    mOutputText = ToUtf8(scan.finished + source.substr(scan.lineStart));
}

// The position is in the source, which lacks the breaks already put in, so their count is added to
// get the place in the drawn text. A first break at unit 4 gives 16: a link from 12 to 24 keeps
// its start and now ends at 28.
void RichText::ShiftLinks(size_t position) {
    const int wrapped = VertexOf(position + static_cast<size_t>(mWrapTimes));
    for (HrefInfo& link : mHrefInfos) {
        if (link.sIndex > wrapped) link.sIndex += CornersPerUnit;
        if (link.eIndex > wrapped) link.eIndex += CornersPerUnit;
    }
    ++mWrapTimes;
}

void RichText::SetVerticesDirty() {
    if (GetText().empty()) {
        // Shown through the whole pipeline, which comes back here.
        SetText(" ");
        return;
    }
    Vexo::Text::SetVerticesDirty();

    mImageVertexIndex.clear();
    mAfterVertexIndex.clear();
    mImagesDelta.clear();
    const std::u16string output = ToUtf16(mOutputText);
    const std::vector<Pattern::Groups> matches = ImagePattern().FindAll(output);
    std::vector<std::pair<Handle<UI::Image>, std::string>> requests;
    for (size_t n = 0; n < matches.size(); ++n) {
        const Pattern::Groups& match = matches[n];
        SceneObject& image = ImageAt(n);
        auto& picture = image.GetOrAddComponent<UI::Image>();
        picture.raycastTarget = false;
        // The y and z scales keep the tag's scale while x is zero; PlaceImages copies y back into
        // x.
        const float scale = TagNumber(Pattern::Group(output, match, 3));
        // Unseen until the mesh places it.
        image.GetTransform().SetLocalScale(Vector3(0, scale, scale));
        image.SetActive(true);
        mImageVertexIndex.push_back(VertexOf(match[0].first));
        mAfterVertexIndex.push_back(VertexOf(match[0].second));
        mImagesDelta.emplace_back(TagNumber(Pattern::Group(output, match, 4)),
                                  TagNumber(Pattern::Group(output, match, 5)));
        bHasImage = true;
        requests.emplace_back(picture, ToUtf8(Pattern::Group(output, match, 1)));
    }
    for (size_t n = matches.size(); n < mImagesPool.size(); ++n) {
        // Children left over from a text with more images are hidden, not destroyed, and serve
        // again later.
        if (mImagesPool[n]) mImagesPool[n]->SetActive(false);
    }
    // Last, as a script may set another text or destroy all of this.
    for (const auto& [picture, name] : requests) {
        // The loop uses only locals and asks for the host anew each time, because an earlier call
        // may have destroyed the label or a picture.
        Main* host = Main::Instance();
        if (host && picture) host->Call("LuaSetImageOrvid", picture.Get(), name, true);
    }
}

// Looks in the pool, then for a child by name, then creates one. A new entry goes to the pool's
// end, so n must not exceed its size; SetVerticesDirty counts up from 0. A child that is found
// keeps its own anchors and pivot.
SceneObject& RichText::ImageAt(size_t n) {
    if (n < mImagesPool.size() && mImagesPool[n]) return *mImagesPool[n];
    const std::string name = fmt::format("Image_{}", n + 1);
    SceneObject* image = nullptr;
    if (Transform* found = GetTransform().Find(name)) {
        image = &found->Owner();
    } else {
        image = &SceneObject::Create(name, &GetTransform());
        image->AddComponent<UI::Image>();
        const Vector2 corner = btmAlign ? Vector2(0, 0) : Vector2(0, 0.5f);
        UI::Rect& rect = *UI::Rect::Of(*image);
        rect.SetAnchors(corner, corner);
        rect.SetPivot(corner);
    }
    if (n < mImagesPool.size()) {
        mImagesPool[n] = *image;
    } else {
        mImagesPool.emplace_back(*image);
    }
    return *image;
}

// Images are placed first, because that collapses the corners of placeholders and tags before
// FindLinkBoxes measures the links. The laid-out text itself stays as it is: placeholders are
// hidden in a copy, made only when there are some.
Ref<Vexo::TextInfo> RichText::Drawn(Ref<Vexo::TextInfo> laidOut) {
    if (GetText().empty()) return laidOut;
    std::vector<Vector2> corners = laidOut->UnitCorners();
    std::vector<int> hiddenUnits;
    PlaceImages(corners, hiddenUnits);
    FindLinkBoxes(corners);
    if (hiddenUnits.empty()) return laidOut;
    const Ref<Vexo::TextInfo> shown = New<Vexo::TextInfo>(*laidOut);
    for (Vexo::CharacterInfo& character : shown->characters) {
        if (std::ranges::find(hiddenUnits, character.index) != hiddenUnits.end()) character.isVisible = false;
    }
    return shown;
}

void RichText::PlaceImages(std::vector<Vector2>& corners, std::vector<int>& hiddenUnits) {
    const int count = static_cast<int>(corners.size());
    const size_t images = std::min({mImageVertexIndex.size(), mAfterVertexIndex.size(), mImagesDelta.size()});
    for (size_t n = 0; n < images; ++n) {
        const int at = mImageVertexIndex[n];
        if (at >= count) break;
        // The image in front of everything has no placeholder: it takes the room of its own tag.
        const bool hasPlaceholder = at >= CornersPerUnit;
        // A tag at unit 5 has its first vertex at 20; its placeholder's corners begin at 16, and
        // unit 4 is hidden.
        const int quad = hasPlaceholder ? at - CornersPerUnit : at;
        // Only a script's writes could put it elsewhere than at a unit's first corner.
        if (at < 0 || at % CornersPerUnit != 0 || quad + 3 >= count) continue;
        const Vector2 bottomLeft = corners[quad + 3], topRight = corners[quad + 1];
        if (hasPlaceholder) {
            // Takes away the placeholder's width, so that a link around it isn't widened by a
            // hidden character.
            corners[at - 3] = corners[at - 2] = corners[at - 4];
            hiddenUnits.push_back(at / CornersPerUnit - 1);
        }
        if (n < mImagesPool.size() && mImagesPool[n]) {
            Transform& image = mImagesPool[n]->GetTransform();
            const float y = btmAlign ? bottomLeft.y : (bottomLeft.y + topRight.y) / 2;
            image.SetLocalPosition(Vector3(bottomLeft.x + mImagesDelta[n].x, y + mImagesDelta[n].y, 0));
            const Vector3 scale = image.LocalScale();
            image.SetLocalScale(Vector3(scale.y, scale.y, scale.z));
        }
        // The loop below pulls the tag's corners, all but the first, onto its last one. For a tag
        // from 20 to 240, vertices 21 to 238 take the position of 239.
        const int after = mAfterVertexIndex[n];
        if (after > count) break;
        // Wide, as a script may have written any int there.
        for (int64_t vertex = int64_t{after} - 2; vertex > at; --vertex) corners[vertex] = corners[after - 1];
    }
}

void RichText::FindLinkBoxes(const std::vector<Vector2>& corners) {
    const int count = static_cast<int>(corners.size());
    if (udGpc) {
        udGpc->ClearBoxData();
        const UI::Rect& rect = GetRect();
        // The boxes count from the label's pivot, the underline child from its middle. A pivot of
        // (0, 1) on a 200 by 40 rectangle gives (-100, 20).
        udGpc->SetPosDelta(Vector2::Scale(rect.Pivot() - Vector2(0.5f, 0.5f), rect.Size()));
    }
    for (HrefInfo& link : mHrefInfos) {
        link.boxes.clear();
        if (link.sIndex < 0 || link.sIndex >= count) break;
        Vector2 min = corners[link.sIndex], max = min;
        for (int i = link.sIndex + 1; i < link.eIndex && i < count; ++i) {
            if (briefVertexIndex > 0 && i > briefVertexIndex) break;
            const Vector2 corner = corners[i];
            // At a font size of 20, a box that starts at x = 0 takes a top-left corner with x
            // below 6 as a new line, if the corner is also below the box's middle. The margin
            // allows for small differences between the lines' left edges; the height test keeps a
            // narrow second character on its line.
            const bool startsLine = i % CornersPerUnit == 0 && corner.x < min.x + NewLineShare * FontSize() &&
                                    corner.y < (min.y + max.y) / 2;
            if (startsLine) {
                link.boxes.push_back(Rectangle::FromMinMax(min, max));
                min = max = corner;
            } else {
                min = Vector2::Min(min, corner);
                max = Vector2::Max(max, corner);
            }
        }
        link.boxes.push_back(Rectangle::FromMinMax(min, max));
    }
    if (!udGpc) return;
    for (const HrefInfo& link : mHrefInfos) {
        for (const Rectangle& box : link.boxes) udGpc->AddBoxData(link.c, box);
    }
}

void RichText::OnPointerClick(UI::PointerEventData& eventData) {
    const std::optional<Vector2> point =
        UI::RectUtility::ScreenToLocal(GetTransform(), eventData.position, eventData.PressCamera());
    if (!point) return;
    for (const HrefInfo& link : mHrefInfos) {
        for (const Rectangle& box : link.boxes) {
            if (!box.Contains(*point)) continue;
            // The copy holds the function while it runs, as the script may set another. The return
            // right after the call matters too: the script may have changed mHrefInfos, which the
            // loops walk.
            const Varnu::LuaFunction callback = mHrefCallfunc;
            if (callback) callback.Call(link.key, eventData.pressPosition.x, eventData.pressPosition.y);
            return;
        }
    }
}

}  // namespace Zelkin::Utility
