/*
 * Checks COglContext from two sides. One group of tests runs it over a GLCallRecorder and reads
 * back the calls it made, their counts and their arguments. The other runs on a real GL context,
 * draws a textured quad and compares framebuffer pixels. Uploads in both groups pass from a
 * CImage, whose pixels stay in a vector held by the test, through the context into a
 * CTextureResource. In the recorder tests the recorder is built before the context, so that calls
 * made while the context is set up reach it too.
 */
#include "core/gl/COglContext.h"
#include "core/gl/CShader.h"
#include "core/gl/CShaderHandle.h"
#include "core/gl/CShaderProgramHandle.h"
#include "core/gl/qgl.h"
#include "core/image/CImage.h"
#include "core/image/CPvrDecoder.h"
#include "core/texture/CCompressedTexture.h"
#include "core/texture/CTextureResource.h"
#include "coretest/GLCallRecorder.h"
#include "coretest/GLTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
typedef GLCallRecorder R;

const char* PVRTC = "GL_IMG_texture_compression_pvrtc";

struct SExtensionCase
{
    const char* extensions;
    bool pvrtc;
    bool etc1;
};

// The near misses matter here. "…pvrtc2" contains the whole PVRTC name and "…pvr" is a prefix of
// it, so a plain substring search would wrongly accept the former. The other rows place a name in
// the middle, at the end of the string and before a trailing space.
const SExtensionCase extensionCases[] = {
    {"GL_A GL_IMG_texture_compression_pvrtc GL_B", true, false},
    {"GL_IMG_texture_compression_pvrtc2 GL_B", false, false},
    {"GL_IMG_texture_compression_pvr GL_B", false, false},
    {"", false, false},
    {"GL_OES_compressed_ETC1_RGB8_texture", false, true},
    {"GL_OES_compressed_ETC1_RGB8_texture GL_IMG_texture_compression_pvrtc ", true, true},
};

struct SUploadCase
{
    int format;
    int side;
    bool mipmaps;
    // Expected both as the return value of the upload and as the resource's byte size.
    int bytes;
};

// Uncompressed sizes are side * side * bytes per pixel, doubled when mipmaps are asked for: 256 *
// 256 * 4 = 262144, then 524288. Compressed sizes follow the bits per pixel, 256 * 256 * 4 / 8 =
// 32768, and mipmaps leave them unchanged. The unknown format 99 counts as 0 bytes.
const SUploadCase uploadCases[] = {
    {CImage::FORMAT_RGBA8888, 256, false, 262144},
    {CImage::FORMAT_RGBA8888, 256, true, 524288},
    {CImage::FORMAT_RGB888, 4, false, 48},
    {CImage::FORMAT_RGB565, 4, true, 64},
    {CImage::FORMAT_A8, 4, false, 16},
    {CImage::FORMAT_LA88, 4, false, 32},
    {CImage::FORMAT_PVRTC4_RGBA, 256, false, 32768},
    {CImage::FORMAT_PVRTC4_RGBA, 256, true, 32768},
    {CImage::FORMAT_PVRTC2_RGB, 256, false, 16384},
    {CImage::FORMAT_ETC1, 256, true, 32768},
    {99, 256, true, 0},
};

// Fills the caller's vector with zeros and returns an image pointing into it. The vector must
// outlive the image, and after a resize the pointer has to be set again.
CImage MakeImage(int format, int width, int height, std::vector<unsigned char>& pixels)
{
    // One byte per pixel is more than the 2 or 4 bits a compressed format uses, except on surfaces
    // smaller than a block: 2 x 2 gives 4 bytes where ETC1 reads 8. A format without a positive
    // pixel size also falls back to 1, so the buffer is never empty for a real size.
    const int bytesPerPixel = CImage::IsCompressed(format) ? 1 : CImage::GetBytesPerPixel(format);
    pixels.assign(static_cast<size_t>(width) * height * (bytesPerPixel > 0 ? bytesPerPixel : 1), 0);
    CImage image;
    image.pixels = pixels.data();
    image.width = width;
    image.height = height;
    image.format = format;
    return image;
}
} // namespace

TEST(OglContext, RecognisesOnlyWholeExtensionNames)
{
    for (const SExtensionCase& test : extensionCases)
    {
        SCOPED_TRACE(test.extensions);
        GLCallRecorder recorder;
        // Set before the context is built, so the list is in place whenever the context asks for
        // it.
        recorder.SetExtensions(test.extensions);
        COglContext context(OPENGL_ES_2_0);
        EXPECT_EQ(context.IsPVRTCSupported(), test.pvrtc);
        EXPECT_EQ(context.IsETC1Supported(), test.etc1);
        // The general lookup by name has to agree with the dedicated query.
        EXPECT_EQ(context.CheckGLExtension(PVRTC), test.pvrtc);
    }
}

TEST(OglContext, PicturesAreHeldToTheLargestTextureOfARealContextWhileItLives)
{
    GLTestContext gl(8, 8);
    ASSERT_TRUE(gl.IsReady());
    // Starts at 0 so that a query which writes nothing is stopped by the assertion below instead
    // of feeding a stray value into the comparison.
    GLint largest = 0;
    qglGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    ASSERT_GT(largest, 0);
    {
        // The limit is read through a static call, so it is shared state that the context changes.
        // This inner scope ends the context's life before the last check, which expects the
        // default back.
        COglContext context(OPENGL_ES_2_0);
        EXPECT_EQ(CImage::GetMaxDecodedSide(), std::min<int>(largest, CImage::MAX_SIDE));
    }
    EXPECT_EQ(CImage::GetMaxDecodedSide(), CImage::DEFAULT_TEXTURE_SIDE);
}

TEST(OglContext, CountsUploadBytesByFormatAndMipmaps)
{
    for (const SUploadCase& test : uploadCases)
    {
        SCOPED_TRACE(test.format);
        // A new recorder for each case starts the counts below from zero.
        GLCallRecorder recorder;
        COglContext context(OPENGL_ES_2_0);
        CTextureResource resource(&context);
        std::vector<unsigned char> pixels;
        CImage image = MakeImage(test.format, test.side, test.side, pixels);
        EXPECT_EQ(context.SetTextureImageData(resource, image, test.mipmaps), test.bytes);
        EXPECT_EQ(resource.GetByteSize(), static_cast<unsigned int>(test.bytes));
        EXPECT_EQ(resource.GetPixelWidth(), static_cast<unsigned int>(test.side));
        // The resource reports the flag it was given, even for compressed formats where no mipmaps
        // are generated.
        EXPECT_EQ(resource.HasMipmaps(), test.mipmaps);
        // GL cannot generate levels for these compressed formats, so the call is expected for
        // uncompressed uploads only.
        const bool mipmapsGenerated = test.mipmaps && !CImage::IsCompressed(test.format);
        EXPECT_EQ(recorder.Count("glGenerateMipmap"), mipmapsGenerated ? 1 : 0);
        // Counted since the recorder was built, context setup included, and the same for
        // compressed and uncompressed formats.
        EXPECT_EQ(recorder.Count("glPixelStorei"), 2);
    }
}

TEST(OglContext, CompressedUploadsReadWholeBlocks)
{
    struct SCompressedCase
    {
        int format;
        int side;
        std::string call;
    };
    // The last argument is the byte count GL needs, which has a lower bound. PVRTC at 2 bits takes
    // at least 16 x 8 pixels, so 8 x 8 gives 16 * 8 * 2 / 8 = 32 and not 16; at 4 bits the least
    // is 8 x 8, also 32. ETC1 stores 4 x 4 blocks of 8 bytes, so a 2 x 2 picture still passes 8.
    const SCompressedCase cases[] = {
        {CImage::FORMAT_PVRTC2_RGB, 16, R::Call("glCompressedTexImage2D", GL_TEXTURE_2D, 0, 0x8C01u, 16, 16, 0, 64)},
        {CImage::FORMAT_PVRTC2_RGB, 8, R::Call("glCompressedTexImage2D", GL_TEXTURE_2D, 0, 0x8C01u, 8, 8, 0, 32)},
        {CImage::FORMAT_PVRTC4_RGBA, 8, R::Call("glCompressedTexImage2D", GL_TEXTURE_2D, 0, 0x8C02u, 8, 8, 0, 32)},
        {CImage::FORMAT_PVRTC2_RGBA, 32, R::Call("glCompressedTexImage2D", GL_TEXTURE_2D, 0, 0x8C03u, 32, 32, 0, 256)},
        {CImage::FORMAT_ETC1, 2, R::Call("glCompressedTexImage2D", GL_TEXTURE_2D, 0, 0x8D64u, 2, 2, 0, 8)},
    };
    for (const SCompressedCase& test : cases)
    {
        GLCallRecorder recorder;
        COglContext context(OPENGL_ES_2_0);
        CTextureResource resource(&context);
        std::vector<unsigned char> pixels;
        CImage image = MakeImage(test.format, test.side, test.side, pixels);
        // Makes the buffer as long as the largest upload in the table, 32 * 32 * 2 / 8 = 256
        // bytes. The 2 x 2 ETC1 case would otherwise have 4 bytes for an 8-byte read. Resizing may
        // move the storage, hence the pointer is taken again.
        pixels.resize(256);
        image.pixels = pixels.data();
        // Drops the calls made during setup, so that what follows concerns this upload alone.
        recorder.Clear();
        context.SetTextureImageData(resource, image, false);
        EXPECT_EQ(recorder.Count("glCompressedTexImage2D"), 1);
        // Searched for anywhere in the list, because the upload makes other calls around this one.
        EXPECT_NE(std::find(recorder.Calls().begin(), recorder.Calls().end(), test.call), recorder.Calls().end())
            << test.call;
    }
}

TEST(OglContext, DestroyTextureLeavesTheNameZero)
{
    GLCallRecorder recorder;
    COglContext context(OPENGL_ES_2_0);
    unsigned int name = context.CreateTexture();
    EXPECT_NE(name, 0u);
    // The variable is changed through the argument, so a caller's copy of the name elsewhere would
    // keep the old value.
    context.DestroyTexture(name);
    EXPECT_EQ(name, 0u);
}

TEST(OglContext, TextureResourceDestroyForgetsTheUpload)
{
    GLCallRecorder recorder;
    COglContext context(OPENGL_ES_2_0);
    CTextureResource resource(&context);
    std::vector<unsigned char> pixels;
    CImage image = MakeImage(CImage::FORMAT_RGBA8888, 4, 2, pixels);
    // A 4 x 2 picture with mipmaps gives a size, width and flag that all differ from the reset
    // values checked below.
    context.SetTextureImageData(resource, image, true);
    resource.Destroy();
    EXPECT_EQ(resource.GetName(), 0u);
    EXPECT_EQ(resource.GetByteSize(), 0u);
    // The reset width is 1, not 0.
    EXPECT_EQ(resource.GetPixelWidth(), 1u);
    EXPECT_FALSE(resource.HasMipmaps());
    // A destroyed resource can be used again: Create gives it a new name.
    resource.Create();
    EXPECT_NE(resource.GetName(), 0u);
}

TEST(OglContext, PartialUpdateLargerThanTheImageIsRefused)
{
    GLCallRecorder recorder;
    COglContext context(OPENGL_ES_2_0);
    CTextureResource resource(&context);
    std::vector<unsigned char> pixels;
    CImage image = MakeImage(CImage::FORMAT_RGBA8888, 2, 2, pixels);
    context.UpdateTextureImageData(resource, image, 0, 0, 2, 2);
    // A 4 x 4 region would read 64 bytes from an image that holds 16. The count below stays at 1,
    // from the 2 x 2 update that fits exactly.
    context.UpdateTextureImageData(resource, image, 0, 0, 4, 4);
    EXPECT_EQ(recorder.Count("glTexSubImage2D"), 1);
}

TEST(OglContext, DeletingAMiddleShaderKeepsTheOthers)
{
    GLCallRecorder recorder;
    COglContext context(OPENGL_ES_2_0);
    CShader* first = context.CreateShader(GL_VERTEX_SHADER);
    CShader* second = context.CreateShader(GL_FRAGMENT_SHADER);
    CShader* third = context.CreateShader(GL_FRAGMENT_SHADER);
    // The ids are copied now because the second shader must not be touched after its deletion, and
    // releasing the context's resources changes the ids held by the others.
    const unsigned int firstId = first->GetHandle()->GetId();
    const unsigned int thirdId = third->GetHandle()->GetId();
    const unsigned int secondId = second->GetHandle()->GetId();
    context.DeleteShader(second);
    EXPECT_EQ(recorder.Count("glDeleteShader"), 1);
    EXPECT_EQ(recorder.Calls().back(), R::Call("glDeleteShader", secondId));
    EXPECT_EQ(first->GetHandle()->GetId(), firstId);
    EXPECT_EQ(third->GetHandle()->GetId(), thirdId);
    context.ReleaseResources();
    // Released in record order: the first shader before the third.
    const std::vector<std::string> released(recorder.Calls().end() - 2, recorder.Calls().end());
    EXPECT_EQ(released,
              (std::vector<std::string>{R::Call("glDeleteShader", firstId), R::Call("glDeleteShader", thirdId)}));
    // Releasing the resources gave up the GL names but not the shader objects, which still have to
    // be deleted through the context.
    context.DeleteShader(first);
    context.DeleteShader(third);
}

namespace
{
// Derives the texture coordinate from the position: -1 becomes 0 and 1 becomes 1, so the quad
// needs no second attribute.
const char* VERTEX_SOURCE =
    "attribute vec2 a_position;\n"
    "varying vec2 v_uv;\n"
    "void main() { v_uv = a_position * 0.5 + 0.5; gl_Position = vec4(a_position, 0.0, 1.0); }\n";
// GLSL ES has no default float precision in fragment shaders, so the precision line is required.
const char* FRAGMENT_SOURCE = "precision mediump float;\n"
                              "uniform sampler2D u_texture;\n"
                              "varying vec2 v_uv;\n"
                              "void main() { gl_FragColor = texture2D(u_texture, v_uv); }\n";

// Compiles into the GL names the handles hold now, as the shader system does after a loss.
bool BuildProgram(CShader* vertex, CShader* fragment, CShaderProgramHandle* program)
{
    const CShader* shaders[] = {vertex, fragment};
    const char* sources[] = {VERTEX_SOURCE, FRAGMENT_SOURCE};
    for (int i = 0; i < 2; ++i)
    {
        // Read on each build, since the name behind a handle changes when resources are recreated.
        const GLuint id = shaders[i]->GetHandle()->GetId();
        qglShaderSource(id, 1, &sources[i], nullptr);
        qglCompileShader(id);
        GLint compiled = 0;
        qglGetShaderiv(id, GL_COMPILE_STATUS, &compiled);
        if (!compiled)
            return false;
        qglAttachShader(program->GetId(), id);
    }
    // Attribute locations take effect at link time, so this must come before the link. DrawTexture
    // relies on location 0.
    qglBindAttribLocation(program->GetId(), 0, "a_position");
    qglLinkProgram(program->GetId());
    GLint linked = 0;
    qglGetProgramiv(program->GetId(), GL_LINK_STATUS, &linked);
    return linked != 0;
}

// Draws the texture over the whole viewport with a program made by BuildProgram.
void DrawTexture(CShaderProgramHandle* program, const CTextureResource& texture)
{
    // Triangle strip order: bottom left, bottom right, top left, top right. GL keeps just the
    // pointer until the draw call, and takes it as an address only while no array buffer is bound.
    static const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    qglClearColor(0, 0, 0, 0);
    qglClear(GL_COLOR_BUFFER_BIT);
    qglUseProgram(program->GetId());
    qglActiveTexture(GL_TEXTURE0);
    qglBindTexture(GL_TEXTURE_2D, texture.GetName());
    // Nearest filtering keeps texel colours unmixed. GL's default minifying filter expects
    // mipmaps, and a texture without them would not sample properly.
    qglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    qglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    qglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    qglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The sampler takes the texture unit's number, not the texture's name, and the value goes to
    // the program in use, so qglUseProgram has to come first.
    qglUniform1i(qglGetUniformLocation(program->GetId(), "u_texture"), 0);
    qglEnableVertexAttribArray(0);
    qglVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);
    qglDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// A framebuffer pixel, counted from the top left, and the colour drawn there.
struct SQuadPixel
{
    int x;
    int y;
    SRgba colour;
};
} // namespace

// Holds a context with a compiled and linked texture program for tests on real GL. Textures are
// locals of the test body, so they are destroyed before TearDown deletes the context they point
// to.
class OglContextDrawing : public GLTest
{
protected:
    void SetUp() override
    {
        // Comes first, because creating the context and its shaders needs a current GL context.
        GLTest::SetUp();
        context = new COglContext(OPENGL_ES_2_0);
        vertex = context->CreateShader(GL_VERTEX_SHADER);
        fragment = context->CreateShader(GL_FRAGMENT_SHADER);
        program = context->CreateShaderProgramHandle();
        ASSERT_TRUE(BuildProgram(vertex, fragment, program));
    }

    void TearDown() override
    {
        // The program and shaders belong to the context and are handed back before it is deleted.
        // This also runs if the build in SetUp failed, when all four pointers are already set.
        context->DeleteShaderProgramHandle(program);
        context->DeleteShader(vertex);
        context->DeleteShader(fragment);
        delete context;
    }

    void ExpectQuad(const CTextureResource& texture, const std::vector<SQuadPixel>& expected)
    {
        DrawTexture(program, texture);
        for (const SQuadPixel& pixel : expected)
            EXPECT_TRUE(PixelNear(gl.Pixel(pixel.x, pixel.y), pixel.colour)) << pixel.x << ", " << pixel.y;
    }

    COglContext* context = nullptr;
    CShader* vertex = nullptr;
    CShader* fragment = nullptr;
    CShaderProgramHandle* program = nullptr;
};

TEST_F(OglContextDrawing, TexturedQuadShowsTheUploadedPixels)
{
    CTextureResource texture(context);
    // 2 x 2 RGBA: row 0 red, green; row 1 blue, white.
    std::vector<unsigned char> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    CImage image;
    image.pixels = pixels.data();
    image.width = 2;
    image.height = 2;
    // The format was left at the image's default, which these bytes need to be RGBA8888.
    context->SetTextureImageData(texture, image, false);
    // Framebuffer rows are read top first; texture row 0 sits at v = 0, the bottom.
    ExpectQuad(texture, {{8, 56, {255, 0, 0, 255}},
                         {56, 56, {0, 255, 0, 255}},
                         {8, 8, {0, 0, 255, 255}},
                         {56, 8, {255, 255, 255, 255}}});
}

TEST_F(OglContextDrawing, Rgb565AndEtc1UploadsDraw)
{
    CTextureResource texture565(context);
    // One pure-red and one pure-blue pixel.
    std::vector<unsigned short> pixels565 = {0xF800, 0x001F};
    CImage image;
    // GL reads 565 pixels as shorts in the machine's own byte order, so a vector of shorts is
    // right on any platform.
    image.pixels = reinterpret_cast<unsigned char*>(pixels565.data());
    image.width = 2;
    image.height = 1;
    image.format = CImage::FORMAT_RGB565;
    context->SetTextureImageData(texture565, image, false);
    ExpectQuad(texture565, {{8, 32, {255, 0, 0, 255}}, {56, 32, {0, 0, 255, 255}}});

    // One ETC1 block in individual mode: both halves red 0xF, green and blue 0, table 0,
    // every pixel index 0 (the small positive modifier, +2).
    CTextureResource textureEtc(context);
    std::vector<unsigned char> block = {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    image.pixels = block.data();
    image.width = 4;
    image.height = 4;
    image.format = CImage::FORMAT_ETC1;
    context->SetTextureImageData(textureEtc, image, false);
    // Red 0xF expands to 255 and the +2 is clamped there; green and blue go from 0 to 2.
    ExpectQuad(textureEtc, {{32, 32, {255, 2, 2, 255}}});
}

TEST_F(OglContextDrawing, ReleaseAndRecreateKeepHandlesAndDrawTheSame)
{
    CTextureResource texture(context);
    std::vector<unsigned char> pixels = {10, 200, 30, 255};
    CImage image;
    image.pixels = pixels.data();
    image.width = 1;
    image.height = 1;
    context->SetTextureImageData(texture, image, false);
    ExpectQuad(texture, {{32, 32, {10, 200, 30, 255}}});

    // Kept across the loss to show that the handle object stays while the GL name inside it goes
    // to 0 and then to a new value.
    CShaderHandle* vertexHandle = vertex->GetHandle();
    context->ReleaseResources();
    EXPECT_EQ(vertexHandle->GetId(), 0u);
    EXPECT_EQ(fragment->GetHandle()->GetId(), 0u);
    EXPECT_EQ(program->GetId(), 0u);

    context->RecreateResources();
    EXPECT_EQ(vertex->GetHandle(), vertexHandle);
    EXPECT_NE(vertexHandle->GetId(), 0u);
    // Asks GL itself, since a non-zero number alone would not prove that a shader exists.
    EXPECT_TRUE(glIsShader(vertexHandle->GetId()));
    // The recreated shaders and program are empty, so sources, compiling and linking have to be
    // done again before drawing.
    ASSERT_TRUE(BuildProgram(vertex, fragment, program));
    // The test does not upload the texture again, so its pixels must have come through both steps.
    ExpectQuad(texture, {{32, 32, {10, 200, 30, 255}}});
}

TEST_F(OglContextDrawing, TinyEtc1SurfaceFromAPvrFileUploadsAWholeBlock)
{
    // A 2 x 2 ETC1 surface declares 2 bytes of data, but GL reads the whole 8-byte block.
    std::vector<unsigned char> file(54, 0);
    // The surface is 2 x 2 at 4 bits per pixel, so the data size is 2 * 2 * 4 / 8 = 2 bytes and
    // the file 52 + 2 = 54.
    const unsigned int header[13] = {52, 2, 2, 0, 0x36, 2, 4, 0, 0, 0, 0, 0x21525650, 1};
    for (int i = 0; i < 13; ++i)
    {
        // Writes each word low byte first: 52 becomes 0x34, 0, 0, 0.
        for (int b = 0; b < 4; ++b)
            file[i * 4 + b] = static_cast<unsigned char>(header[i] >> (8 * b));
    }
    // The first byte of the block, red in both halves. The second is 0, and the other six are
    // absent from the file and must reach GL as zeros for the colour below to come out.
    file[52] = 0xFF;
    CPvrDecoder decoder(file.data(), static_cast<unsigned int>(file.size()));
    ASSERT_NE(decoder.GetImage()->pixels, nullptr);
    CTextureResource texture(context);
    // The returned size counts the declared 2 bytes, not the 8 that GL reads.
    EXPECT_EQ(context->SetTextureImageData(texture, *decoder.GetImage(), false), 2);
    ExpectQuad(texture, {{32, 32, {255, 2, 2, 255}}});
}
