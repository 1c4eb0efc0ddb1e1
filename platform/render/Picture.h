// Pixels in memory, and their PNG and JPEG forms. Usable from any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"

namespace Orvid {

// Whole pixels, from the bottom-left corner.
struct PixelArea {
    int x = 0, y = 0, width = 0, height = 0;

    // Cuts off fractions. Throws for what is no number.
    static PixelArea Of(Rectangle area);
};

class Picture {
public:
    static constexpr int MaxSide = 8192;

    // Throws unless both sides lie between 1 and MaxSide.
    static void CheckSize(int width, int height);
    // PNG or JPEG, told by the content. Throws for anything else, and for a truncated or corrupt picture.
    static Picture Decode(std::string_view bytes);

    Picture(int width, int height, Color32 fill = {});

    int Width() const { return width; }
    int Height() const { return height; }
    // Row by row, the bottom row first.
    Color32* Data() { return pixels.data(); }
    const Color32* Data() const { return pixels.data(); }
    // Both throw outside the picture.
    Color32& At(int x, int y);
    Color32 At(int x, int y) const;

    // Throws when the other picture would not lie wholly inside.
    void Paste(const Picture& other, int x, int y);
    void MakeOpaque();
    // Keeps 4 bits of each channel, as a 16-bit texture does.
    void ReduceToFourBits();

    std::string EncodePng(bool withAlpha = true) const;
    // The quality runs from 1 to 100.
    std::string EncodeJpeg(int quality) const;

private:
    int width, height;
    std::vector<Color32> pixels;
};

// Throws when the area is empty or not wholly inside a picture of that size.
void CheckArea(PixelArea area, int width, int height);

}  // namespace Orvid
