#include "core/image/CJpegDecoder.h"

#include "core/base/CLog.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>

// jpeglib.h needs size_t and FILE declared before it.
// clang-format off
#include <jpeglib.h>
// clang-format on

namespace
{
// The jump buffer sits right after the library's error manager so the error exit can
// find it from the pointer the library hands over.
struct SJpegError
{
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// Everything the error path must still see after the jump lives here, outside the
// registers of the function that called setjmp.
struct SJpegDecode
{
    jpeg_decompress_struct info;
    SJpegError error;
    unsigned char* volatile pixels;
};

void LogJpegMessage(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    CLog::Warning("JPEG: %s", text);
}

void qv_error_exit(j_common_ptr info)
{
    (*info->err->output_message)(info);
    std::longjmp(reinterpret_cast<SJpegError*>(info->err)->jump, 1);
}
} // namespace

CJpegDecoder::CJpegDecoder(unsigned char* data, unsigned int length) : image(DecodeJpeg(data, length)) {}

CJpegDecoder::~CJpegDecoder() { image.Free(); }

CImage CJpegDecoder::DecodeJpeg(unsigned char* data, unsigned int length)
{
    CImage result;
    if (data == nullptr || length == 0)
    {
        CLog::Error("JPEG: no data to decode");
        return result;
    }

    SJpegDecode decode;
    decode.pixels = nullptr;
    decode.info.err = jpeg_std_error(&decode.error.manager);
    decode.error.manager.error_exit = qv_error_exit;
    decode.error.manager.output_message = LogJpegMessage;
    if (setjmp(decode.error.jump))
    {
        jpeg_destroy_decompress(&decode.info);
        delete[] decode.pixels;
        CLog::Error("JPEG: cannot decode the data");
        return CImage();
    }

    jpeg_create_decompress(&decode.info);
    jpeg_mem_src(&decode.info, data, length);
    jpeg_read_header(&decode.info, TRUE);
    if (decode.info.image_width > static_cast<unsigned int>(CImage::MAX_SIDE) ||
        decode.info.image_height > static_cast<unsigned int>(CImage::MAX_SIDE))
    {
        CLog::Error("JPEG: size %u x %u refused", decode.info.image_width, decode.info.image_height);
        jpeg_destroy_decompress(&decode.info);
        return result;
    }
    // The image is labelled RGB888 whatever the file holds, so grey files are widened here.
    decode.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decode.info);

    const unsigned int rowBytes = decode.info.output_width * decode.info.output_components;
    decode.pixels = new unsigned char[rowBytes * decode.info.output_height];
    while (decode.info.output_scanline < decode.info.output_height)
    {
        JSAMPROW row = decode.pixels + decode.info.output_scanline * rowBytes;
        jpeg_read_scanlines(&decode.info, &row, 1);
    }
    jpeg_finish_decompress(&decode.info);

    result.pixels = decode.pixels;
    result.width = static_cast<int>(decode.info.output_width);
    result.height = static_cast<int>(decode.info.output_height);
    result.format = CImage::FORMAT_RGB888;
    jpeg_destroy_decompress(&decode.info);
    return result;
}
