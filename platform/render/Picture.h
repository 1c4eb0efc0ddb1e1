// Pixels in memory, and their PNG and JPEG forms. Usable from any thread.
#pragma once

#include <cstdlib>
#include <new>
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

// Storage from calloc, whose large blocks are fresh pages that the system zeroes only when they are first written.
// Elements made without a value are left as they are, that is zero: a large blank picture, such as a page of the
// glyph atlas, costs little until it is drawn on.
template <class T>
struct ZeroedAllocator {
    using value_type = T;

    ZeroedAllocator() = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) {}

    T* allocate(size_t count) {
        if (void* block = std::calloc(count, sizeof(T))) return static_cast<T*>(block);
        throw std::bad_alloc();
    }
    void deallocate(T* block, size_t) { std::free(block); }
    // Only for pixels, whose zero bytes are the blank value.
    template <class U>
    void construct(U*) {}
    template <class U, class... Arguments>
    void construct(U* at, Arguments&&... arguments) {
        ::new (static_cast<void*>(at)) U(std::forward<Arguments>(arguments)...);
    }
    friend bool operator==(ZeroedAllocator, ZeroedAllocator) { return true; }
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
    std::vector<Color32, ZeroedAllocator<Color32>> pixels;
};

// Throws when the area is empty or not wholly inside a picture of that size.
void CheckArea(PixelArea area, int width, int height);

}  // namespace Orvid
