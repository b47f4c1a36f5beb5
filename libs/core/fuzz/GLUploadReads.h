#pragma once
// GL without a context for fuzz targets that upload pictures: the test support's recorder
// answers every call, and each texture upload reads every byte GL would read from the pixels
// it is given, so that the address sanitizer sees a buffer shorter than its upload.

#include "core/gl/SQglFunctions.h"
#include "coretest/GLCallRecorder.h"

#include <cstddef>
#include <cstdlib>

class GLUploadReads
{
public:
    GLUploadReads() : table(SQglFunctions::Current())
    {
        table.TexImage2D = [](GLenum, GLint, GLint, GLsizei width, GLsizei height, GLint, GLenum format, GLenum type,
                              const void* pixels) { Read(pixels, Bytes(width, height, format, type)); };
        table.TexSubImage2D = [](GLenum, GLint, GLint, GLint, GLsizei width, GLsizei height, GLenum format, GLenum type,
                                 const void* pixels) { Read(pixels, Bytes(width, height, format, type)); };
        table.CompressedTexImage2D = [](GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei size, const void* data)
        { Read(data, size < 0 ? 0 : static_cast<size_t>(size)); };
        SQglFunctions::Install(&table);
    }
    GLUploadReads(const GLUploadReads&) = delete;
    GLUploadReads& operator=(const GLUploadReads&) = delete;

private:
    // The engine uploads rows packed one byte apart (an unpack alignment of 1).
    static size_t Bytes(GLsizei width, GLsizei height, GLenum format, GLenum type)
    {
        if (width < 0 || height < 0)
            std::abort();
        size_t pixel = 4;
        if (type != GL_UNSIGNED_BYTE)
            pixel = 2;
        else if (format == GL_RGB)
            pixel = 3;
        else if (format == GL_LUMINANCE_ALPHA)
            pixel = 2;
        else if (format == GL_ALPHA || format == GL_LUMINANCE)
            pixel = 1;
        return static_cast<size_t>(width) * static_cast<size_t>(height) * pixel;
    }

    // GL takes null as "contents undefined".
    static void Read(const void* data, size_t bytes)
    {
        if (data == nullptr)
            return;
        const unsigned char* at = static_cast<const unsigned char*>(data);
        unsigned char sum = 0;
        for (size_t i = 0; i < bytes; ++i)
            sum = static_cast<unsigned char>(sum + at[i]);
        sink = sum;
    }

    static inline volatile unsigned char sink = 0;

    GLCallRecorder recorder;
    SQglFunctions table;
};
