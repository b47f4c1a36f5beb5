/*
 * Keeps the GL names of shaders and programs and forwards texture work to a platform context.
 * Callers hold handles, and a record per handle maps it to its current name, so ReleaseResources
 * can set the names to 0 and RecreateResources can fill in new ones while the handles stay the
 * same. New names come without source, attachments or links; CShaderManager::Reload supplies these
 * afterwards. With an unsupported version the platform context stays null, and the texture calls
 * do nothing in GL.
 */
#include "core/gl/COglContext.h"

#include "core/base/CLog.h"
#include "core/gl/COglPlatformContextVersion2.h"
#include "core/gl/CShader.h"
#include "core/gl/CShaderHandle.h"
#include "core/gl/CShaderProgramHandle.h"
#include "core/gl/qgl.h"
#include "core/image/CImage.h"
#include "core/texture/CTextureResource.h"

COglContext::COglContext(EOpenGLVersion version)
    : shaders(10)
    , programs(10)
    , pvrtcSupported(false)
    , etc1Supported(false)
    , textureChanges(0)
    , platformContext(nullptr)
{
    if (version == OPENGL_ES_2_0)
        platformContext = new COglPlatformContextVersion2();
    else
        CLog::Error("GL: OpenGL version %d is not supported", static_cast<int>(version));
    // The extension string is read through the platform context, so that has to exist by now;
    // without it both checks give false.
    pvrtcSupported = CheckGLExtension("GL_IMG_texture_compression_pvrtc");
    etc1Supported = CheckGLExtension("GL_OES_compressed_ETC1_RGB8_texture");
    // Pictures larger than a texture can be are refused before they are decoded.
    GLint maxTextureSize = 0;
    if (platformContext != nullptr)
        qglGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    CImage::SetMaxTextureSide(maxTextureSize);
}

COglContext::~COglContext()
{
    // Frees just the records. Handles keep a raw pointer to this context and call it from their
    // destructors, so they have to be deleted before it.
    for (SShaderProgramHandleId* record : programs)
        delete record;
    for (SShaderHandleId* record : shaders)
        delete record;
    delete platformContext;
    CImage::SetMaxTextureSide(0);
}

bool COglContext::CheckGLExtension(const char* name) const
{
    if (platformContext == nullptr || name == nullptr)
        return false;
    const char* extensions = platformContext->GetGLExtensionString();
    if (extensions == nullptr)
        return false;
    unsigned long nameLength = 0;
    while (name[nameLength] != '\0')
        ++nameLength;
    // Tokens are separated by single blanks; a longer name that merely starts alike is no match.
    const char* token = extensions;
    while (*token != '\0')
    {
        unsigned long length = 0;
        while (token[length] != '\0' && token[length] != ' ')
            ++length;
        // With GL_A wanted and the list "GL_AB GL_A", the first token is 5 long and skipped, the
        // second is 4 long and matches.
        if (length == nameLength)
        {
            unsigned long i = 0;
            while (i < length && token[i] == name[i])
                ++i;
            if (i == length)
                return true;
        }
        if (token[length] == '\0')
            break;
        token += length + 1;
    }
    return false;
}

// Compares addresses without reading the handle, so it also works from a handle's destructor.
int COglContext::FindShader(const CShaderHandle* handle) const
{
    for (int i = 0; i < shaders.GetSize(); ++i)
    {
        if (shaders[i]->handle == handle)
            return i;
    }
    return -1;
}

int COglContext::FindShaderProgram(const CShaderProgramHandle* handle) const
{
    for (int i = 0; i < programs.GetSize(); ++i)
    {
        if (programs[i]->handle == handle)
            return i;
    }
    return -1;
}

CShader* COglContext::CreateShader(unsigned int type)
{
    CShaderHandle* handle = new CShaderHandle(type, this);
    shaders.PushBack(new SShaderHandleId{handle, qglCreateShader(type)});
    return new CShader(handle);
}

void COglContext::DeleteShader(CShader* shader)
{
    if (shader == nullptr)
        return;
    // Fetched first, as the shader is gone before the handle is deleted. The handle's destructor
    // calls DestroyShader again, which finds no record by then and returns.
    CShaderHandle* handle = shader->GetHandle();
    DestroyShader(handle);
    const int index = FindShader(handle);
    if (index >= 0)
    {
        delete shaders[index];
        shaders.RemoveElement(index);
    }
    delete shader;
    delete handle;
}

void COglContext::DestroyShader(CShaderHandle* handle)
{
    const int index = FindShader(handle);
    if (index < 0)
        return;
    qglDeleteShader(shaders[index]->id);
    // The record stays with name 0, so RecreateResources can fill it again, and a second call
    // deletes 0, which GL ignores.
    shaders[index]->id = 0;
}

CShaderProgramHandle* COglContext::CreateShaderProgramHandle()
{
    CShaderProgramHandle* handle = new CShaderProgramHandle(this);
    programs.PushBack(new SShaderProgramHandleId{handle, qglCreateProgram()});
    return handle;
}

void COglContext::DeleteShaderProgramHandle(CShaderProgramHandle* handle)
{
    if (handle == nullptr)
        return;
    DestroyShaderProgram(handle);
    const int index = FindShaderProgram(handle);
    if (index >= 0)
    {
        delete programs[index];
        programs.RemoveElement(index);
    }
    delete handle;
}

void COglContext::DestroyShaderProgram(CShaderProgramHandle* handle)
{
    const int index = FindShaderProgram(handle);
    if (index < 0)
        return;
    qglDeleteProgram(programs[index]->id);
    programs[index]->id = 0;
}

void COglContext::ReleaseResources()
{
    ++textureChanges;
    // Goes before the shaders, as GL holds back the deletion of a shader while it is attached to a
    // program.
    for (SShaderProgramHandleId* record : programs)
        DestroyShaderProgram(record->handle);
    for (SShaderHandleId* record : shaders)
        DestroyShader(record->handle);
}

void COglContext::RecreateResources()
{
    ++textureChanges;
    // Old names are overwritten, not deleted, so ReleaseResources has to come first unless the GL
    // context itself is gone.
    for (SShaderProgramHandleId* record : programs)
        record->id = qglCreateProgram();
    for (SShaderHandleId* record : shaders)
        record->id = qglCreateShader(record->handle->GetType());
}

unsigned int COglContext::CreateTexture()
{
    ++textureChanges;
    return platformContext != nullptr ? platformContext->CreateTexture() : 0;
}

void COglContext::DestroyTexture(unsigned int& name)
{
    ++textureChanges;
    if (platformContext != nullptr)
        platformContext->DestroyTexture(name);
    name = 0;
}

int COglContext::SetTextureImageData(CTextureResource& resource, const CImage& image, bool mipmaps)
{
    ++textureChanges;
    if (platformContext == nullptr)
        return 0;
    // Alignment 1 stands for rows without padding: three RGB888 pixels take 9 bytes, where GL's
    // default of 4 would read rows of 12.
    const int bytes = platformContext->SetTextureImageData(resource.GetName(), image, 1, 1, mipmaps);
    resource.SetUpload(static_cast<unsigned int>(bytes), static_cast<unsigned int>(image.width),
                       static_cast<unsigned int>(image.height), mipmaps);
    return bytes;
}

void COglContext::UpdateTextureImageData(CTextureResource& resource, const CImage& image, int x, int y, int width,
                                         int height)
{
    ++textureChanges;
    if (platformContext != nullptr)
        platformContext->UpdateTextureImageData(resource.GetName(), image, x, y, width, height, 1, 1);
}

unsigned int COglContext::GetShaderId(const CShaderHandle* handle) const
{
    const int index = FindShader(handle);
    return index >= 0 ? shaders[index]->id : 0;
}

// An unknown handle and a released name both give 0, which CShaderProgram takes as a sign to skip
// attaching and detaching.
unsigned int COglContext::GetShaderProgramId(const CShaderProgramHandle* handle) const
{
    const int index = FindShaderProgram(handle);
    return index >= 0 ? programs[index]->id : 0;
}
