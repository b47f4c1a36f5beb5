#pragma once
// Reads an image file whole and decodes it with the decoder its name's ending picks. A name
// containing "_hd." gives a high-definition image.

#include "core/base/IUncopyable.h"
#include "core/strings/CString.h"

class CImage;
class IFileData;
class IImageDecoder;

class CImageLoader : private IUncopyable
{
public:
    explicit CImageLoader(const char* path);
    ~CImageLoader();

    // Null when the file could not be read; an image without pixels when it could not be decoded.
    CImage* GetImage();

    int GetLoadTime() const { return loadTime; }
    int GetDecodeTime() const { return decodeTime; }

private:
    int loadTime;
    int decodeTime;
    CString path;
    IImageDecoder* decoder;
    IFileData* file;
};
