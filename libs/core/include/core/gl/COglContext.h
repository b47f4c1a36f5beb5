#pragma once
// The single owner of the GL names that must survive a loss of the GL context: shaders and
// programs are handed out as handles whose names live only here, so after a loss the names
// are replaced and no holder is touched. Also fronts texture creation and uploads.

#include "core/containers/CVector.h"
#include "core/gl/EOpenGLVersion.h"

class CImage;
class CShader;
class CShaderHandle;
class CShaderProgramHandle;
class CTextureResource;
class IOglPlatformContext;

class COglContext
{
public:
    struct SShaderHandleId
    {
        CShaderHandle* handle;
        unsigned int id;
    };

    struct SShaderProgramHandleId
    {
        CShaderProgramHandle* handle;
        unsigned int id;
    };

    // A GL context must be current; the extension list is read once, here.
    explicit COglContext(EOpenGLVersion version);
    // Frees the records only: the shader system deletes its GL objects beforehand.
    ~COglContext();
    COglContext(const COglContext&) = delete;
    COglContext& operator=(const COglContext&) = delete;

    // An exact, whole-name match in the extension list.
    bool CheckGLExtension(const char* name) const;

    CShader* CreateShader(unsigned int type);
    // Deletes the GL shader, its record, the shader and its handle.
    void DeleteShader(CShader* shader);
    // Deletes the GL shader only; the record stays with name 0.
    void DestroyShader(CShaderHandle* handle);

    CShaderProgramHandle* CreateShaderProgramHandle();
    void DeleteShaderProgramHandle(CShaderProgramHandle* handle);
    void DestroyShaderProgram(CShaderProgramHandle* handle);

    // After a context loss: first release (every name becomes 0), then recreate (fresh names
    // in the same records). Shader sources are loaded again by the shader system.
    void ReleaseResources();
    void RecreateResources();

    unsigned int CreateTexture();
    void DestroyTexture(unsigned int& name);
    // Uploads with pack and unpack alignment 1 and records the upload in the resource.
    int SetTextureImageData(CTextureResource& resource, const CImage& image, bool mipmaps);
    void UpdateTextureImageData(CTextureResource& resource, const CImage& image, int x, int y, int width, int height);

    // Counts every change to the texture names or their pixels; a frame drawn before the count
    // moved may no longer show what the textures hold.
    unsigned int GetTextureChanges() const { return textureChanges; }

    bool IsPVRTCSupported() const { return pvrtcSupported; }
    bool IsETC1Supported() const { return etc1Supported; }

    // The current GL names of handles; 0 for a handle without a record.
    unsigned int GetShaderId(const CShaderHandle* handle) const;
    unsigned int GetShaderProgramId(const CShaderProgramHandle* handle) const;

private:
    int FindShader(const CShaderHandle* handle) const;
    int FindShaderProgram(const CShaderProgramHandle* handle) const;

    CVector<SShaderHandleId*> shaders;
    CVector<SShaderProgramHandleId*> programs;
    bool pvrtcSupported;
    bool etc1Supported;
    unsigned int textureChanges;
    IOglPlatformContext* platformContext;
};
