/*
 * Packs sprites into one shared texture and lets other sprites draw from the atlas of their tag.
 * Pack cuts the pixels, lays them on a sheet, makes new sprites over it and offers the atlas to
 * the global LateBinder, where BindLate also registers waiting sprites. A frame step requests the
 * tags that still lack an atlas, and tearing an atlas down makes its tag wanted again.
 */
#include "platform/render/SpriteAtlas.h"

#include <bit>
#include <set>

#include "platform/base/Error.h"
#include "platform/base/Statics.h"
#include "platform/scene/Engine.h"
#include "platform/types/Class.h"

namespace Orvid {

// Brings sprites and their atlases together, whichever is loaded first.
class LateBinder {
public:
    void Add(Sprite& sprite, const std::string& tag) {
        Tagged& tagged = byTag[tag];
        std::erase(tagged.sprites, nullptr);
        tagged.sprites.push_back(sprite);
        if (tagged.atlas) return tagged.atlas->Supply(sprite);
        wanted.insert(tag);
    }

    void Offer(const std::string& tag, SpriteAtlas& atlas) {
        Tagged& tagged = byTag[tag];
        tagged.atlas = atlas;
        for (const Handle<Sprite> sprite : tagged.sprites) {
            if (sprite) atlas.Supply(*sprite);
        }
    }

    void NoteLoss(const std::string& tag) { wanted.insert(tag); }

    void RaiseRequests() {
        // Takes the whole set first: a tag that a listener adds meanwhile lands in the new set and
        // waits for the next run, so the loop never walks a set that is changing.
        for (const std::string& tag : std::exchange(wanted, {})) {
            Tagged& tagged = byTag[tag];
            std::erase(tagged.sprites, nullptr);
            // A wish can be out of date by now: an atlas may have been offered since, or the
            // waiting sprites may be gone.
            if (tagged.atlas || tagged.sprites.empty()) continue;
            // The answer holds its own copy of the tag, since it may be called after this loop's
            // set has gone.
            SpriteAtlas::atlasRequested.RaiseGuarded(tag, [tag](SpriteAtlas* atlas) {
                if (atlas) Global<LateBinder>().Offer(tag, *atlas);
            });
        }
    }

private:
    struct Tagged {
        Handle<SpriteAtlas> atlas;
        std::vector<Handle<Sprite>> sprites;
    };

    std::map<std::string, Tagged> byTag;
    std::set<std::string> wanted;
};

namespace {

// Each sprite's edge pixels are repeated around it, so that filtering never reaches a neighbour.
constexpr int Margin = 1;
constexpr int BeforeLayout = -100;

const FrameStep requesting(
    Phase::Layout, [] { Global<LateBinder>().RaiseRequests(); }, BeforeLayout);

// Clamping repeats the border: an area 4 wide at x = 10 gives a cut 6 wide, from columns 10, 10,
// 11, 12, 13, 13.
Picture CutWithMargin(const Picture& picture, PixelArea area) {
    Picture cut(area.width + 2 * Margin, area.height + 2 * Margin);
    for (int y = 0; y < cut.Height(); ++y) {
        const int row = area.y + Clamp(y - Margin, 0, area.height - 1);
        for (int x = 0; x < cut.Width(); ++x)
            cut.At(x, y) = picture.At(area.x + Clamp(x - Margin, 0, area.width - 1), row);
    }
    return cut;
}

struct Piece {
    Picture picture;
    int x = 0, y = 0;
};

// Aims at a square no narrower than the widest piece, rounded up to a power of two. Pieces of
// 20x30, 40x20 and 30x10 cover 1700 pixels, whose root is about 41, so the width is 64.
int SheetWidthFor(const std::vector<Piece>& pieces) {
    double area = 0;
    int width = 1;
    for (const Piece& piece : pieces) {
        area += piece.picture.Width() * piece.picture.Height();
        width = std::max(width, piece.picture.Width());
    }
    return static_cast<int>(std::bit_ceil<unsigned>(ClampToInt(std::sqrt(area), width, Picture::MaxSide)));
}

// Places the pieces in rows, the tallest first, and gives the picture of them all.
Picture LayOnShelves(std::vector<Piece>& pieces) {
    // Sorts references and leaves the pieces in place, because Pack later matches pieces[i] to
    // sources[i].
    std::vector<std::reference_wrapper<Piece>> tallestFirst(pieces.begin(), pieces.end());
    std::ranges::stable_sort(tallestFirst, std::greater(), [](const Piece& piece) { return piece.picture.Height(); });

    const int width = SheetWidthFor(pieces);
    int x = 0, shelf = 0, height = 1;
    for (Piece& piece : tallestFirst) {
        // In a width of 64, pieces of 20x30, 40x20 and 30x10 go to (0, 0), (20, 0) and (0, 30):
        // the third would have ended at 90. The sheet becomes 40 high.
        if (x + piece.picture.Width() > width) {
            x = 0;
            shelf = height;
        }
        piece.x = std::exchange(x, x + piece.picture.Width());
        piece.y = shelf;
        height = std::max(height, shelf + piece.picture.Height());
    }
    Picture sheet(width, height);
    for (const Piece& piece : pieces) sheet.Paste(piece.picture, piece.x, piece.y);
    return sheet;
}

}  // namespace

ORVID_CLASS(SpriteAtlas, "Orvid.SpriteAtlas");

void SpriteAtlas::Describe(Class<SpriteAtlas>& type) {
    type.Base<Asset>()
        .StaticField("atlasRequested", &atlasRequested, Internal)
        .Property("tag", &SpriteAtlas::Tag)
        .Property("spriteCount", [](SpriteAtlas& self) { return static_cast<int>(self.sprites.size()); })
        .Method("GetSprite", &SpriteAtlas::GetSprite);
}

Ref<SpriteAtlas> SpriteAtlas::Pack(std::string tag, const std::vector<Ref<Sprite>>& sources) {
    std::vector<Piece> pieces;
    // Reads from `own`, not `packed`, so a sprite already supplied by another atlas is still
    // copied from its own picture.
    for (const Ref<Sprite>& source : sources)
        pieces.push_back({CutWithMargin(source->own.texture->Pixels(), PixelArea::Of(source->rect))});

    const Ref<SpriteAtlas> atlas = New<SpriteAtlas>();
    atlas->SetName(tag);
    atlas->texture = New<Texture2D>(LayOnShelves(pieces));
    atlas->texture->SetName(tag);
    if (!sources.empty()) atlas->texture->filterMode = sources.front()->own.texture->filterMode;
    for (size_t i = 0; i < sources.size(); ++i) {
        const Sprite& source = *sources[i];
        // Supply matches by name, so names must be unique. Throwing here, ahead of the Offer,
        // keeps waiting sprites from an unfinished atlas.
        if (atlas->GetSprite(source.Name())) throw Error("two sprites are named \"{}\"", source.Name());
        const Vector2 corner(static_cast<float>(pieces[i].x + Margin), static_cast<float>(pieces[i].y + Margin));
        const Rectangle place = Rectangle::FromMinMax(corner, corner + source.rect.Size());
        atlas->sprites.push_back(
            New<Sprite>(*atlas->texture, place, source.pivot, source.pixelsPerUnit, source.border));
        atlas->sprites.back()->SetName(source.Name());
    }
    Global<LateBinder>().Offer(tag, *atlas);
    return atlas;
}

void SpriteAtlas::BindLate(Sprite& sprite, const std::string& tag) {
    Global<LateBinder>().Add(sprite, tag);
}

Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
    const auto found =
        std::ranges::find_if(sprites, [&](const Ref<Sprite>& sprite) { return sprite && sprite->Name() == name; });
    return found == sprites.end() ? nullptr : found->Get();
}

void SpriteAtlas::Supply(Sprite& sprite) const {
    // Names are compared only at this moment. Without a namesake the sprite keeps what it had.
    if (const Sprite* namesake = GetSprite(sprite.Name())) sprite.packed = namesake->own;
}

void SpriteAtlas::TearDown() {
    for (const Ref<Sprite>& sprite : std::exchange(sprites, {})) DestroyImmediate(sprite.Get());
    DestroyImmediate(texture.Get());
    Global<LateBinder>().NoteLoss(Tag());
    Asset::TearDown();
}

}  // namespace Orvid
