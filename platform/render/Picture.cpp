/*
 * Keeps a picture as one block of pixels, bottom row first, and checks sizes, areas and indices
 * before it touches them. The constructor rejects bad sizes before it allocates, so offsets within
 * a picture stay at or below 8192 * 8192 = 67108864 and fit an int.
 */
#include "platform/render/Picture.h"

#include "platform/base/Error.h"

namespace Orvid {

void CheckArea(PixelArea area, int width, int height) {
    // Compares with what is left beyond the corner, as the sum of corner and size could overflow.
    // At x = 6 in a width of 8, a width of 4 fails because only 2 are left.
    const bool fits = area.x >= 0 && area.y >= 0 && area.width > 0 && area.height > 0 && area.width <= width - area.x &&
                      area.height <= height - area.y;
    if (!fits)
        throw Error("{} by {} pixels at ({}, {}) are no part of {} by {}", area.width, area.height, area.x, area.y,
                    width, height);
}

PixelArea PixelArea::Of(Rectangle area) {
    return {TruncateToInt(area.x), TruncateToInt(area.y), TruncateToInt(area.width), TruncateToInt(area.height)};
}

void Picture::CheckSize(int width, int height) {
    if (std::min(width, height) < 1 || std::max(width, height) > MaxSide)
        throw Error("a texture cannot be {} by {} pixels: each side must lie between 1 and {}", width, height, MaxSide);
}

Picture::Picture(int width, int height, Color32 fill) : width(width), height(height) {
    CheckSize(width, height);
    const size_t count = static_cast<size_t>(width) * height;
    if (fill == Color32()) {
        // Passes no value, so the allocator leaves its zeroed memory unwritten.
        pixels.resize(count);
    } else {
        pixels.assign(count, fill);
    }
}

Color32& Picture::At(int x, int y) {
    // Each coordinate is checked by itself, or an x equal to the width would land in the next row.
    return pixels[CheckIndex(y, height) * width + CheckIndex(x, width)];
}

Color32 Picture::At(int x, int y) const {
    return const_cast<Picture*>(this)->At(x, y);
}

void Picture::Paste(const Picture& other, int x, int y) {
    // Once this holds, each row fits whole, and checking its first pixel is enough for the copy.
    CheckArea({x, y, other.width, other.height}, width, height);
    for (int row = 0; row < other.height; ++row)
        std::copy_n(other.Data() + row * other.width, other.width, &At(x, y + row));
}

void Picture::MakeOpaque() {
    for (Color32& pixel : pixels) pixel.a = 255;
}

void Picture::ReduceToFourBits() {
    constexpr int Scale = 17;  // 0xF maps to 0xFF.
    for (Color32& pixel : pixels) {
        // 0x9C keeps its upper half, 9, and becomes 9 * 17 = 153, or 0x99.
        for (uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b, &pixel.a})
            *channel = static_cast<uint8_t>((*channel >> 4) * Scale);
    }
}

}  // namespace Orvid
