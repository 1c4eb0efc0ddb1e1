/*
 * Keeps the pixels in a picture in memory and brings the GPU copy up to date on binding. Writers
 * first reduce pixels to what the format holds, then either drop the storage or widen a range of
 * stale rows. BindStorage uploads everything or just that range, and resets it.
 */
#include "platform/render/Texture2D.h"

#include <GLES3/gl3.h>

#include "platform/base/Error.h"
#include "platform/render/Lasting.h"
#include "platform/render/RenderTexture.h"
#include "platform/types/Class.h"

namespace Orvid {
namespace {

constexpr int DefaultJpegQuality = 75;

void KeepRed(Picture& pixels) {
    Color32* pixel = pixels.Data();
    for (int i = 0, count = pixels.Width() * pixels.Height(); i < count; ++i) pixel[i] = {pixel[i].r, 0, 0, 255};
}

// Goes through a patch of one pixel, so that the format and the stale rows are handled as for
// larger writes.
void SetPixel(Texture2D& texture, int x, int y, Color color) {
    texture.SetPixels(x, y, Picture(1, 1, Color32(color)));
}

}  // namespace

ORVID_CLASS(Texture2D, "Orvid.Texture2D");
ORVID_ENUM(TextureFormat, "Orvid.TextureFormat", ARGB4444, RGB24, RGBA32, ETC_RGB4, R8);

void Texture2D::Describe(Class<Texture2D>& type) {
    type.Base<Texture>()
        .Constructor<int, int, TextureFormat>(Defaults(TextureFormat::RGBA32))
        .StaticProperty("whiteTexture", [] { return &White(); })
        .Property("format", &Texture2D::Format)
        .Method("GetPixel", [](Texture2D& self, int x, int y) { return self.Pixels().At(x, y).ToColor(); })
        .Method("SetPixel", &SetPixel)
        .Method("ReadPixels", &Texture2D::ReadPixels, Defaults(0, 0))
        .Method("LoadImage", [](Texture2D& self, const Bytes& bytes) { return self.LoadImage(ViewOf(*bytes)); })
        .Method("EncodeToPNG", [](Texture2D& self) { return NewBytes(self.EncodeToPNG()); })
        .Method(
            "EncodeToJPG", [](Texture2D& self, int quality) { return NewBytes(self.EncodeToJPG(quality)); },
            Defaults(DefaultJpegQuality));
}

Texture2D& Texture2D::White() {
    return Lasting([] { return New<Texture2D>(Picture(1, 1, {255, 255, 255})); });
}

Texture2D::Texture2D(int width, int height, TextureFormat format) : Texture2D(Picture(width, height), format) {}

Texture2D::Texture2D(Picture picture, TextureFormat format) : picture(std::move(picture)), format(format) {
    // The parameter hides the member and has been moved from, hence `this->`.
    Conform(this->picture);
}

void Texture2D::SetPixels(Picture value) {
    Conform(value);
    picture = std::move(value);
    // The size may have changed, so the next bind allocates anew.
    storage = {};
}

void Texture2D::SetPixels(int x, int y, Picture patch) {
    Conform(patch);
    picture.Paste(patch, x, y);
    // One range covers all patches: after rows 2 to 3 and then row 10 it runs from 2 up to 11, and
    // the rows between are sent too.
    firstStaleRow = std::min(firstStaleRow, y);
    staleRowsEnd = std::max(staleRowsEnd, y + patch.Height());
}

void Texture2D::Conform(Picture& pixels) const {
    if (format == TextureFormat::ARGB4444) return pixels.ReduceToFourBits();
    if (format == TextureFormat::R8) return KeepRed(pixels);
    if (format != TextureFormat::RGBA32) pixels.MakeOpaque();
}

void Texture2D::ReadPixels(Rectangle area, int x, int y) {
    RenderTexture* active = RenderTexture::Active();
    SetPixels(x, y, (active ? *active : RenderTexture::ScreenBuffer()).Read(PixelArea::Of(area)));
}

void Texture2D::LoadRawTextureData(std::span<const uint8_t> bytes) {
    if (format != TextureFormat::R8) throw Error("only a one-channel texture takes raw bytes");
    // Widened before multiplying, so that the product cannot overflow an int.
    const size_t count = static_cast<size_t>(Width()) * static_cast<size_t>(Height());
    if (bytes.size() < count) throw Error("{} bytes cannot fill a texture of {} pixels", bytes.size(), count);
    Color32* pixel = picture.Data();
    for (size_t i = 0; i < count; ++i) pixel[i] = {bytes[i], 0, 0, 255};
    firstStaleRow = 0;
    staleRowsEnd = Height();
}

bool Texture2D::LoadImage(std::string_view bytes) {
    try {
        // Decode throws before SetPixels is entered, so a failure touches nothing. Exceptions
        // other than Error pass through.
        SetPixels(Picture::Decode(bytes));
        return true;
    } catch (const Error&) {
        return false;
    }
}

void Texture2D::BindStorage() {
    // Emptied before either return: a fresh allocation uploads the whole picture, so older stale
    // rows no longer matter.
    const int first = std::exchange(firstStaleRow, Picture::MaxSide), end = std::exchange(staleRowsEnd, 0);
    if (!storage) return Allocate(picture.Data());
    glBindTexture(GL_TEXTURE_2D, storage.Id());
    if (first >= end) return;
    // Passes a pointer to the first stale row, which relies on the picture's rows lying one after
    // another without gaps.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, Width(), end - first, GL_RGBA, GL_UNSIGNED_BYTE, &picture.At(0, first));
}

void Texture2D::TearDown() {
    // Swaps the pixels for a single one, which gives up the large picture and the storage but
    // leaves a valid picture behind.
    SetPixels(Picture(1, 1));
    Texture::TearDown();
}

}  // namespace Orvid
