// PNG and JPEG. Both store the top row first.
#include <png.h>

#include <csetjmp>
#include <cstdio>

// It needs FILE declared before it.
#include <jpeglib.h>

#include "platform/base/Error.h"
#include "platform/base/ScopeExit.h"
#include "platform/render/Picture.h"

namespace Orvid {
namespace {

constexpr std::string_view PngSignature = "\x89PNG", JpegSignature = "\xFF\xD8";
// Rows go to the libraries as raw bytes, so Color32 must stay four bytes in the order red, green,
// blue, alpha.
constexpr int Channels = sizeof(Color32);

Picture DecodePng(std::string_view bytes) {
    png_image png{.version = PNG_IMAGE_VERSION};
    // Runs on every way out, also when the check or the picture's constructor throws.
    const ScopeExit freeing([&] { png_image_free(&png); });
    const auto check = [&](int succeeded) {
        if (!succeeded) throw Error("bad PNG picture: {}", png.message);
    };
    check(png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()));
    Picture picture(static_cast<int>(png.width), static_cast<int>(png.height));
    // Set only now because reading the header fills in the file's own format. The library then
    // converts grey, palette and opaque pictures to four channels of 8 bits.
    png.format = PNG_FORMAT_RGBA;
    // Otherwise 16-bit files that state no colour encoding would be taken as linear, and their
    // brightness would change.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    // A negative stride makes the library store the top row last, as Picture keeps it. A width of
    // 3 gives -12.
    check(png_image_finish_read(&png, nullptr, picture.Data(), -picture.Width() * Channels, nullptr));
    return picture;
}

// The JPEG library reports a failure by a call that must not return.
class JpegErrors : jpeg_error_mgr {
public:
    JpegErrors() {
        // Fills the whole table, so the handlers below must be set after it. The library's own
        // error_exit would end the process.
        jpeg_std_error(this);
        error_exit = Fail;
        // For damaged data the library only warns, and goes on with made-up pixels.
        emit_message = [](j_common_ptr codec, int level) {
            // Negative levels are warnings; the others are mere trace messages, which are dropped.
            if (level < 0) Fail(codec);
        };
    }

    jpeg_error_mgr* Manager() { return this; }

    // A failure jumps out of `calls`, which therefore must hold nothing that has a destructor.
    void Run(const std::function<void()>& calls) {
        // Zero on the first pass, and 1 after a jump from Fail. Throwing here keeps the exception
        // from passing through the library's C frames. Each Run sets the target anew, since a jump
        // into a call that has returned is undefined.
        if (setjmp(escape)) throw Error("bad JPEG picture: {}", message);
        calls();
    }

private:
    [[noreturn]] static void Fail(j_common_ptr codec) {
        auto* self = static_cast<JpegErrors*>(codec->err);
        self->format_message(codec, self->message);
        std::longjmp(self->escape, 1);
    }

    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX] = {};
};

JSAMPROW RowFromTop(const Picture& picture, JDIMENSION row) {
    // In a picture 4 rows high, row 0 from the top is row 3 in memory.
    const Color32* first = picture.Data() + (picture.Height() - 1 - row) * picture.Width();
    // The library's row type has no const; when encoding, it only reads the row.
    return reinterpret_cast<JSAMPROW>(const_cast<Color32*>(first));
}

Picture DecodeJpeg(std::string_view bytes) {
    // Declared before the codec, which keeps a pointer to it, and so destroyed after it.
    JpegErrors errors;
    jpeg_decompress_struct jpeg{.err = errors.Manager()};
    const ScopeExit freeing([&] { jpeg_destroy_decompress(&jpeg); });
    errors.Run([&] {
        jpeg_create_decompress(&jpeg);
        jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        jpeg_read_header(&jpeg, TRUE);
    });
    // Made between the two runs: its size comes from the header, and it has a destructor that a
    // jump must not skip.
    Picture picture(static_cast<int>(jpeg.image_width), static_cast<int>(jpeg.image_height));
    errors.Run([&] {
        // Must come after the header, which chooses a default, and before the start. This
        // libjpeg-turbo format fills the alpha with 255.
        jpeg.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&jpeg);
        // Each read advances output_scanline, so the row is looked up afresh every time.
        while (jpeg.output_scanline < jpeg.output_height) {
            JSAMPROW row = RowFromTop(picture, jpeg.output_scanline);
            jpeg_read_scanlines(&jpeg, &row, 1);
        }
        jpeg_finish_decompress(&jpeg);
    });
    return picture;
}

}  // namespace

Picture Picture::Decode(std::string_view bytes) {
    if (bytes.starts_with(PngSignature)) return DecodePng(bytes);
    if (bytes.starts_with(JpegSignature)) return DecodeJpeg(bytes);
    throw Error("the data is neither a PNG nor a JPEG picture");
}

std::string Picture::EncodePng(bool withAlpha) const {
    std::vector<uint8_t> opaque;
    // The RGB format expects three packed bytes for each pixel. Alpha is dropped, not blended.
    if (!withAlpha) {
        for (const Color32 pixel : pixels) opaque.insert(opaque.end(), {pixel.r, pixel.g, pixel.b});
    }
    png_image png{.version = PNG_IMAGE_VERSION};
    png.width = width;
    png.height = height;
    png.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const void* rows = withAlpha ? static_cast<const void*>(Data()) : opaque.data();
    // Depends on the width and format set above: a width of 5 gives -20 with alpha and -15
    // without.
    const int bottomUpStride = -static_cast<int>(PNG_IMAGE_ROW_STRIDE(png));

    // An upper bound, so one write is enough. The write replaces it with the true size, to which
    // the string is then cut.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&png, bytes.data(), &size, false, rows, bottomUpStride, nullptr))
        throw Error("the picture cannot be encoded: {}", png.message);
    bytes.resize(size);
    return bytes;
}

std::string Picture::EncodeJpeg(int quality) const {
    JpegErrors errors;
    jpeg_compress_struct jpeg{.err = errors.Manager()};
    // The library allocates this buffer and leaves it to the caller to free. The guard holds it by
    // reference, and so sees the final pointer.
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    const ScopeExit freeing([&] {
        jpeg_destroy_compress(&jpeg);
        std::free(bytes);
    });
    errors.Run([&] {
        jpeg_create_compress(&jpeg);
        jpeg_mem_dest(&jpeg, &bytes, &size);
        jpeg.image_width = width;
        jpeg.image_height = height;
        jpeg.input_components = Channels;
        jpeg.in_color_space = JCS_EXT_RGBA;
        // Needs the input colour space set, and must precede the quality, whose tables it would
        // reset.
        jpeg_set_defaults(&jpeg);
        jpeg_set_quality(&jpeg, quality, TRUE);
        jpeg_start_compress(&jpeg, TRUE);
        while (jpeg.next_scanline < jpeg.image_height) {
            JSAMPROW row = RowFromTop(*this, jpeg.next_scanline);
            jpeg_write_scanlines(&jpeg, &row, 1);
        }
        jpeg_finish_compress(&jpeg);
    });
    // The bytes are copied into the result before the guard frees them.
    return {reinterpret_cast<const char*>(bytes), size};
}

}  // namespace Orvid
