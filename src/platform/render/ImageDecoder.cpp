/*
 * Turns the bytes of a PNG or JPEG into RGBA rows. DecodeImage picks the decoder from the leading
 * bytes, and both decoders read the header first, pass the claimed size through CheckSize and only
 * then allocate the pixels. Problems come back as text, with an empty string for success. After a
 * failure the output image is empty apart from tooLarge. libpng reports errors by return value,
 * while libjpeg's are brought back by a longjmp into RunJpeg.
 */
#include "platform/render/ImageDecoder.h"

#include <png.h>
// libjpeg's header needs the standard definitions first.
#include <jpeglib.h>
#include <cstddef>
#include <cstdio>

#include <csetjmp>
#include <cstring>

namespace platform {
namespace {

// No picture a file can really hold decodes to more than this many pixels per byte of it (deflate
// tops out near 1:1032, JPEG at a bit or so per 8x8 block); a file claiming more is crafted or cut.
constexpr std::uint64_t kPixelsPerByte = 1024;
// A flat allowance, equal to 256 x 256, so that very small files are not refused by the ratio
// alone.
constexpr std::uint64_t kAlwaysAllowedPixels = 1u << 16;

// Returns an empty string when the size is acceptable. The side limits come before the product,
// which keeps the 64-bit multiplication from overflowing. A file of 100 bytes may claim 65536 +
// 102400 = 167936 pixels: 409 x 409 passes, 410 x 410 does not.
std::string CheckSize(std::uint64_t aWidth, std::uint64_t aHeight, std::size_t aBytes, int aMaxSide) {
    if (aWidth < 1 || aHeight < 1) return "no pixels";
    if (aWidth > static_cast<std::uint64_t>(aMaxSide) || aHeight > static_cast<std::uint64_t>(aMaxSide))
        return std::to_string(aWidth) + " x " + std::to_string(aHeight) +
               " pixels is beyond the largest texture of " + std::to_string(aMaxSide) + " x " +
               std::to_string(aMaxSide);
    if (aWidth * aHeight > kAlwaysAllowedPixels + kPixelsPerByte * aBytes)
        return "it claims " + std::to_string(aWidth) + " x " + std::to_string(aHeight) +
               " pixels, more than its bytes can hold (a damaged or cut file)";
    return {};
}

std::string DecodePng(std::span<const std::uint8_t> aBytes, int aMaxSide, RowOrder aOrder,
                      DecodedImage& aImage) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, aBytes.data(), aBytes.size()))
        return std::string("a damaged PNG (") + image.message + ")";
    const std::string size = CheckSize(image.width, image.height, aBytes.size(), aMaxSide);
    if (!size.empty()) {
        png_image_free(&image);
        aImage.tooLarge = true;
        return size;
    }
    // The format has to be set before the size and stride macros below, which work from it. A 3 x
    // 2 picture then has a stride of 12 and a size of 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    aImage.width = static_cast<int>(image.width);
    aImage.height = static_cast<int>(image.height);
    aImage.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    // A negative stride writes the rows bottom-up.
    const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, aImage.rgba.data(),
                               aOrder == RowOrder::BottomUp ? -stride : stride, nullptr)) {
        const std::string message = image.message;
        png_image_free(&image);
        aImage = {};
        return "a damaged PNG (" + message + ")";
    }
    return {};
}

// manager must stay the first member: libjpeg only knows a pointer to it, and OnJpegError casts
// that pointer back to the whole struct.
struct JpegError {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

// libjpeg requires that error_exit does not return. The text is saved first, as DecodeJpeg reads
// it after the jump.
[[noreturn]] void OnJpegError(j_common_ptr aInfo) {
    auto* error = reinterpret_cast<JpegError*>(aInfo->err);
    (*aInfo->err->format_message)(aInfo, error->message);
    std::longjmp(error->jump, 1);
}
void OnJpegMessage(j_common_ptr, int) {}  // warnings of a damaged file: it fails or decodes

// Only plain data lives across the jump: the decoder's state and the pixel buffer, both set up
// before setjmp and freed after it either way.
bool RunJpeg(jpeg_decompress_struct& aInfo, JpegError& aError, std::span<const std::uint8_t> aBytes,
             int aMaxSide, RowOrder aOrder, DecodedImage& aImage, std::string& aProblem) {
    // setjmp returns 0 on the first pass and 1 when OnJpegError jumps back. aProblem is still
    // empty after such a jump, which tells DecodeJpeg to use the library's message.
    if (setjmp(aError.jump)) return false;
    jpeg_mem_src(&aInfo, aBytes.data(), static_cast<unsigned long>(aBytes.size()));
    jpeg_read_header(&aInfo, TRUE);
    aProblem = CheckSize(aInfo.image_width, aInfo.image_height, aBytes.size(), aMaxSide);
    if (!aProblem.empty()) {
        aImage.tooLarge = true;
        return false;
    }
    // Must follow jpeg_read_header, which sets the default output format, and precede
    // jpeg_start_decompress, which acts on it.
    aInfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&aInfo);
    // The row size and the buffer below rely on four bytes a pixel and an unscaled picture.
    if (aInfo.output_components != 4 || aInfo.output_width != aInfo.image_width ||
        aInfo.output_height != aInfo.image_height) {
        aProblem = "an unexpected JPEG layout";
        return false;
    }
    aImage.width = static_cast<int>(aInfo.output_width);
    aImage.height = static_cast<int>(aInfo.output_height);
    const std::size_t row = static_cast<std::size_t>(aImage.width) * 4;
    aImage.rgba.resize(row * static_cast<std::size_t>(aImage.height));
    while (aInfo.output_scanline < aInfo.output_height) {
        // Taken before the read, which advances output_scanline. In a picture 4 rows high,
        // scanline 0 goes to row 3 when bottom-up.
        const std::size_t y = aInfo.output_scanline;
        const std::size_t target =
            aOrder == RowOrder::BottomUp ? static_cast<std::size_t>(aImage.height) - 1 - y : y;
        JSAMPROW rows[1] = {aImage.rgba.data() + target * row};
        if (jpeg_read_scanlines(&aInfo, rows, 1) != 1) {
            aProblem = "a cut JPEG";
            return false;
        }
    }
    jpeg_finish_decompress(&aInfo);
    return true;
}

std::string DecodeJpeg(std::span<const std::uint8_t> aBytes, int aMaxSide, RowOrder aOrder,
                       DecodedImage& aImage) {
    jpeg_decompress_struct info{};
    JpegError error;
    // jpeg_std_error fills in all the handlers, so the two replacements have to come after it.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    error.manager.emit_message = OnJpegMessage;
    jpeg_create_decompress(&info);
    std::string problem;
    const bool decoded = RunJpeg(info, error, aBytes, aMaxSide, aOrder, aImage, problem);
    jpeg_destroy_decompress(&info);
    if (decoded) return {};
    // The reset drops a partly decoded picture, but the reason for the refusal has to outlast it.
    const bool tooLarge = aImage.tooLarge;
    aImage = {};
    aImage.tooLarge = tooLarge;
    if (problem.empty()) problem = std::string("a damaged JPEG (") + error.message + ")";
    return problem;
}

}  // namespace

std::string DecodeImage(std::span<const std::uint8_t> aBytes, int aMaxSide, RowOrder aOrder,
                        DecodedImage& aImage) {
    aImage = {};
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (aBytes.size() >= 8 && std::memcmp(aBytes.data(), kPng, 8) == 0)
        return DecodePng(aBytes, aMaxSide, aOrder, aImage);
    if (aBytes.size() >= 3 && aBytes[0] == 0xFF && aBytes[1] == 0xD8 && aBytes[2] == 0xFF)
        return DecodeJpeg(aBytes, aMaxSide, aOrder, aImage);
    return aBytes.empty() ? "no image data" : "not a PNG or JPEG picture";
}

}  // namespace platform
