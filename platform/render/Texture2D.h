// A texture whose pixels are kept in memory. Changes reach the GPU when it is next drawn, and only their rows do.
#pragma once

#include <span>

#include "platform/base/Geometry.h"
#include "platform/render/Picture.h"
#include "platform/render/Texture.h"

namespace Orvid {

// RGB24 and ETC_RGB4 are opaque whatever is written to them; ETC_RGB4 names a compressed format, but is kept like
// RGB24. ARGB4444 keeps 4 bits of each channel, alpha too. R8 keeps the red channel only: shaders read green and blue
// as 0 and alpha as 1.
enum class TextureFormat { ARGB4444 = 2, RGB24 = 3, RGBA32 = 4, ETC_RGB4 = 34, R8 = 63 };

class Texture2D final : public Texture {
public:
    static void Describe(Class<Texture2D>& type);
    // One white pixel.
    static Texture2D& White();

    // Transparent black, or opaque black for RGB24.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    explicit Texture2D(Picture picture, TextureFormat format = TextureFormat::RGBA32);

    int Width() const override { return picture.Width(); }
    int Height() const override { return picture.Height(); }
    TextureFormat Format() const { return format; }

    const Picture& Pixels() const { return picture; }
    // Takes the picture's size too.
    void SetPixels(Picture value);
    // Replaces a part, with the patch's bottom-left corner at (x, y). Throws when it does not fit.
    void SetPixels(int x, int y, Picture patch);
    // Copies whole pixels of the active render target to (x, y). Throws when the area is empty or leaves either.
    void ReadPixels(Rectangle area, int x = 0, int y = 0);

    // One byte for each pixel of an R8 texture, row by row from the bottom; extra bytes are ignored. Throws for
    // another format and for too few bytes, leaving the texture unchanged.
    void LoadRawTextureData(std::span<const uint8_t> bytes);
    // Decodes PNG or JPEG. False, with the texture unchanged, when the bytes are no picture.
    bool LoadImage(std::string_view bytes);
    std::string EncodeToPNG() const { return picture.EncodePng(HasAlpha()); }
    std::string EncodeToJPG(int quality) const { return picture.EncodeJpeg(quality); }

private:
    bool HasAlpha() const { return format == TextureFormat::RGBA32 || format == TextureFormat::ARGB4444; }
    // Makes pixels what the format can hold.
    void Conform(Picture& pixels) const;
    void BindStorage() override;
    void TearDown() override;

    Picture picture;
    TextureFormat format;
    // The rows from the first up to the end have changed since the last upload.
    int firstStaleRow = Picture::MaxSide, staleRowsEnd = 0;
};

}  // namespace Orvid
