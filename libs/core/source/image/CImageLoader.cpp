/*
 * Loads a picture file and decodes it within the constructor, choosing the decoder by the end of
 * the path. The file's data goes to one decoder and is then deleted, while the decoder stays to
 * hold the image that GetImage returns. A path that is too short or a file that gives no data
 * leaves no decoder, so GetImage returns null. Data that the ETC or JPEG decoder refuses gives an
 * image with null pixels instead, so callers must check both.
 */
#include "core/image/CImageLoader.h"

#include "core/base/CLog.h"
#include "core/image/CEtcDecoder.h"
#include "core/image/CImage.h"
#include "core/image/CJpegDecoder.h"
#include "core/image/CPngDecoder.h"
#include "core/image/CPvrDecoder.h"
#include "core/io/CCompressedFileData.h"
#include "core/io/CFileData.h"
#include "core/platform/CTime.h"
#include "core/strings/qvString.h"

namespace
{
enum EDecoder
{
    DECODER_PNG,
    DECODER_JPEG,
    DECODER_PVR,
    DECODER_ETC,
};

bool EndsWith(const char* path, unsigned long length, const char* ending)
{
    const unsigned long endingLength = qvStrLen(ending);
    return length >= endingLength && qvStrCmp(path + length - endingLength, ending) == 0;
}
} // namespace

CImageLoader::CImageLoader(const char* path) : loadTime(0), decodeTime(0), path(path), decoder(nullptr), file(nullptr)
{
    const uint64_t start = CTime::GetMs();
    const unsigned long length = path != nullptr ? qvStrLen(path) : 0;
    // The shortest path accepted is one character with a three-letter ending, as in a.png.
    if (length < 5)
    {
        CLog::Error("Image loader: \"%s\" is too short to name a picture file", path != nullptr ? path : "(null)");
        return;
    }

    // Exact, case-sensitive endings; anything unknown is tried as PNG.
    EDecoder kind = DECODER_PNG;
    bool compressed = false;
    if (EndsWith(path, length, ".jpg"))
        kind = DECODER_JPEG;
    else if (EndsWith(path, length, ".pvr"))
        kind = DECODER_PVR;
    else if (EndsWith(path, length, ".vrz"))
    {
        kind = DECODER_PVR;
        compressed = true;
    }
    else if (EndsWith(path, length, ".pkm"))
        kind = DECODER_ETC;
    else if (length >= 8 && EndsWith(path, length, ".pvretc"))
        kind = DECODER_PVR;

    if (compressed)
        file = new CCompressedFileData(path, true);
    else
        file = new CFileData(path, true);
    const uint64_t loaded = CTime::GetMs();
    loadTime = static_cast<int>(loaded - start);

    if (file->IsLoaded() && file->GetData() != nullptr && file->GetSize() != 0)
    {
        unsigned char* data = file->GetData();
        const unsigned int size = file->GetSize();
        switch (kind)
        {
        case DECODER_JPEG:
            decoder = new CJpegDecoder(data, size);
            break;
        case DECODER_PVR:
            decoder = new CPvrDecoder(data, size);
            break;
        case DECODER_ETC:
            decoder = new CEtcDecoder(data, size);
            break;
        case DECODER_PNG:
            decoder = new CPngDecoder(data, size);
            break;
        }
        decodeTime = static_cast<int>(CTime::GetMs() - loaded);
    }
    // The mark is looked for in the whole path, not just before the ending; without a decoder
    // there is no image to flag.
    if (decoder != nullptr && qvStrStr(path, "_hd.") != nullptr)
        decoder->GetImage()->standardDefinition = 0;

    // Decoders must not keep pointers into the file's data, because it goes away here.
    delete file;
    file = nullptr;
}

CImageLoader::~CImageLoader()
{
    // The image goes with its decoder, so a pointer from GetImage must not be used once the loader
    // is gone.
    delete decoder;
    delete file;
}

CImage* CImageLoader::GetImage() { return decoder != nullptr ? decoder->GetImage() : nullptr; }
