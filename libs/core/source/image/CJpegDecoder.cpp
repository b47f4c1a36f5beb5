#include "core/image/CJpegDecoder.h"

#include "core/base/CLog.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>

// jpeglib.h needs size_t and FILE declared before it.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace
{
// A Huffman-coded block takes at least one bit, so a picture holds at most 512 pixels per byte
// of data; twice that leaves room for arithmetic coding of flat pictures.
const unsigned int MAX_PIXELS_PER_BYTE = 1024;

// The jump buffer and the first message sit right after the library's error manager so the
// handlers can find them from the pointer the library hands over.
struct SJpegError
{
    jpeg_error_mgr manager;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// The data in memory. Where it ends before its end marker, the marker is supplied: a file that
// lacks only that decodes whole, as every viewer shows it; a file cut inside its coded data
// still makes the decoder ask for bits the marker does not hold, and that warning refuses it.
// Running out inside the header is an error as before.
struct SJpegSource
{
    jpeg_source_mgr manager;
    bool headerRead;
    bool endSupplied;
};

const JOCTET END_OF_IMAGE[2] = {0xFF, JPEG_EOI};

void InitSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr info)
{
    SJpegSource* source = reinterpret_cast<SJpegSource*>(info->src);
    // Arithmetic coding reads past its data without a word, so only Huffman-coded data may end
    // early.
    if (!source->headerRead || info->arith_code)
        WARNMS(info, JWRN_JPEG_EOF);
    source->endSupplied = true;
    source->manager.next_input_byte = END_OF_IMAGE;
    source->manager.bytes_in_buffer = sizeof(END_OF_IMAGE);
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    jpeg_source_mgr* manager = info->src;
    if (count <= 0)
        return;
    while (count > static_cast<long>(manager->bytes_in_buffer))
    {
        count -= static_cast<long>(manager->bytes_in_buffer);
        FillInputBuffer(info);
    }
    manager->next_input_byte += count;
    manager->bytes_in_buffer -= static_cast<size_t>(count);
}

void TermSource(j_decompress_ptr) {}

// Whether a picture whose data ran out got all of it but the end marker. One scan then ended at
// the end of the data; a picture of several scans may have lost whole scans, which no warning
// tells: a progressive one is whole when every coefficient was refined to its last bit, and one
// with a scan per colour cannot tell, so it is refused.
bool WholeWithoutItsEnd(jpeg_decompress_struct& info)
{
    if (!jpeg_has_multiple_scans(&info))
        return true;
    if (!info.progressive_mode || info.coef_bits == nullptr)
        return false;
    for (int component = 0; component < info.num_components; ++component)
    {
        for (int k = 0; k < DCTSIZE2; ++k)
        {
            if (info.coef_bits[component][k] != 0)
                return false;
        }
    }
    return true;
}

// Everything the error path must still see after the jump lives here, in memory the library
// and the handlers write through pointers, never in the registers of the function that called
// setjmp. Plain data only: the jump skips no destructor.
struct SJpegDecode
{
    jpeg_decompress_struct info;
    SJpegError error;
    SJpegSource source;
    unsigned char* volatile pixels;
};

// Keeps the first message for the one error logged when decoding fails.
void KeepJpegMessage(j_common_ptr info)
{
    SJpegError* error = reinterpret_cast<SJpegError*>(info->err);
    if (error->message[0] == '\0')
        (*info->err->format_message)(info, error->message);
}

// Holds no C++ object: the jump leaves only this frame and the library's.
void qv_error_exit(j_common_ptr info)
{
    (*info->err->output_message)(info);
    std::longjmp(reinterpret_cast<SJpegError*>(info->err)->jump, 1);
}

// A warning means damaged data (cut short, bad codes, missing segments) that the library would
// fill in with grey: it ends decoding as an error does. Trace messages are ignored.
void qv_emit_message(j_common_ptr info, int level)
{
    if (level < 0)
        (*info->err->error_exit)(info);
}

// The decoding proper, in a function that owns no C++ object, so that the jump back to setjmp
// skips nothing that needs destroying. False with the reason in decode.error.message.
bool Decode(SJpegDecode& decode, const unsigned char* data, unsigned int length, int& width, int& height)
{
    decode.info.err = jpeg_std_error(&decode.error.manager);
    decode.error.manager.error_exit = qv_error_exit;
    decode.error.manager.emit_message = qv_emit_message;
    decode.error.manager.output_message = KeepJpegMessage;
    if (setjmp(decode.error.jump))
    {
        jpeg_destroy_decompress(&decode.info);
        delete[] decode.pixels;
        decode.pixels = nullptr;
        return false;
    }

    jpeg_create_decompress(&decode.info);
    decode.source.manager.init_source = InitSource;
    decode.source.manager.fill_input_buffer = FillInputBuffer;
    decode.source.manager.skip_input_data = SkipInputData;
    decode.source.manager.resync_to_restart = jpeg_resync_to_restart;
    decode.source.manager.term_source = TermSource;
    decode.source.manager.next_input_byte = data;
    decode.source.manager.bytes_in_buffer = length;
    decode.info.src = &decode.source.manager;
    if (jpeg_read_header(&decode.info, TRUE) != JPEG_HEADER_OK)
    {
        std::snprintf(decode.error.message, sizeof(decode.error.message), "no picture in the data");
        jpeg_destroy_decompress(&decode.info);
        return false;
    }
    decode.source.headerRead = true;
    // Before the library sizes its buffers for the picture, and before ours: a header may claim
    // far more pixels than its data can hold.
    const unsigned int declaredWidth = decode.info.image_width;
    const unsigned int declaredHeight = decode.info.image_height;
    const unsigned int maxSide = static_cast<unsigned int>(CImage::GetMaxDecodedSide());
    if (declaredWidth > maxSide || declaredHeight > maxSide ||
        static_cast<unsigned long long>(declaredWidth) * declaredHeight >
            static_cast<unsigned long long>(length) * MAX_PIXELS_PER_BYTE)
    {
        std::snprintf(decode.error.message, sizeof(decode.error.message), "size %u x %u refused for %u bytes",
                      declaredWidth, declaredHeight, length);
        jpeg_destroy_decompress(&decode.info);
        return false;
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
    // Asked before finishing, which ends the library's knowledge of the scans; pictures of
    // several scans have read all their data by now.
    const bool whole = WholeWithoutItsEnd(decode.info);
    jpeg_finish_decompress(&decode.info);
    if (decode.source.endSupplied && !whole)
    {
        std::snprintf(decode.error.message, sizeof(decode.error.message), "scans are missing from the data");
        jpeg_destroy_decompress(&decode.info);
        delete[] decode.pixels;
        decode.pixels = nullptr;
        return false;
    }
    width = static_cast<int>(decode.info.output_width);
    height = static_cast<int>(decode.info.output_height);
    jpeg_destroy_decompress(&decode.info);
    return true;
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

    // Zeroed, so that the library's clean-up finds nothing to free if it fails while starting.
    SJpegDecode decode;
    std::memset(&decode, 0, sizeof(decode));
    int width = 0;
    int height = 0;
    if (!Decode(decode, data, length, width, height))
    {
        CLog::Error("JPEG: cannot decode the data (%s)", decode.error.message);
        return result;
    }
    result.pixels = decode.pixels;
    result.width = width;
    result.height = height;
    result.format = CImage::FORMAT_RGB888;
    return result;
}
