#include "core/scene/CSceneDigest.h"

#include "core/gl/CDefaultShaderProgram.h"
#include "core/mesh/CMesh.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneCamera.h"
#include "core/scene/CSceneObject.h"
#include "core/texture/CTexture.h"

#include <cstring>

namespace
{
const uint64_t MULTIPLIER = 0x9E3779B97F4A7C15ull;

uint64_t Mix(uint64_t value, uint64_t word)
{
    value ^= word;
    value *= MULTIPLIER;
    return value ^ (value >> 29);
}

uint64_t Pointer(const void* pointer) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer)); }
} // namespace

CSceneDigest::CSceneDigest() : value(0), timeDependent(false) {}

void CSceneDigest::Begin(uint64_t seed)
{
    value = Mix(MULTIPLIER, seed);
    timeDependent = false;
}

void CSceneDigest::AddCamera(const CSceneCamera& camera)
{
    AddBytes(camera.projection.m, sizeof(camera.projection.m));
    const CTransformation& placement = camera.transformation;
    const float pose[10] = {placement.translation.x, placement.translation.y, placement.translation.z,
                            placement.scale.x,       placement.scale.y,       placement.scale.z,
                            placement.rotation.w,    placement.rotation.x,    placement.rotation.y,
                            placement.rotation.z};
    AddBytes(pose, sizeof(pose));
    AddWord(static_cast<uint32_t>(camera.layerMask));
    const CClearData& clear = camera.clearData;
    AddWord(static_cast<uint64_t>(clear.clearColor) | static_cast<uint64_t>(clear.clearDepth) << 1 |
            static_cast<uint64_t>(clear.clearStencil) << 2 | static_cast<uint64_t>(clear.stencilWriteMask) << 8 |
            static_cast<uint64_t>(static_cast<uint32_t>(clear.stencilClearValue)) << 32);
    const float colour[5] = {clear.clearColour.r, clear.clearColour.g, clear.clearColour.b, clear.clearColour.a,
                             camera.depthValue};
    AddBytes(colour, sizeof(colour));
    const int rectangles[9] = {camera.scissor.enabled ? 1 : 0,
                               camera.scissor.x0,
                               camera.scissor.y0,
                               camera.scissor.x1,
                               camera.scissor.y1,
                               camera.viewport.x,
                               camera.viewport.y,
                               camera.viewport.width,
                               camera.viewport.height};
    AddBytes(rectangles, sizeof(rectangles));
    const CStencilState& stencil = camera.stencil;
    const int stencilState[8] = {stencil.enabled ? 1 : 0,
                                 static_cast<int>(stencil.writeMask),
                                 stencil.function,
                                 stencil.reference,
                                 static_cast<int>(stencil.functionMask),
                                 stencil.stencilFail,
                                 stencil.depthFail,
                                 stencil.pass};
    AddBytes(stencilState, sizeof(stencilState));
    const CColorMaskState& mask = camera.colorMask;
    AddWord(static_cast<uint64_t>(mask.red) | static_cast<uint64_t>(mask.green) << 1 |
            static_cast<uint64_t>(mask.blue) << 2 | static_cast<uint64_t>(mask.alpha) << 3);
}

void CSceneDigest::AddObjects(const CSceneObject* root)
{
    if (root != nullptr)
        AddObject(*root, CSceneObject::VISIBILITY_DYNAMIC, -1);
}

void CSceneDigest::AddObject(const CSceneObject& object, int inheritedVisibility, int inheritedLayerFlags)
{
    const int visibility =
        object.GetVisibility() != CSceneObject::VISIBILITY_INHERIT ? object.GetVisibility() : inheritedVisibility;
    // Which objects are walked, and in what order, decides the draw order too.
    AddWord(Pointer(&object) ^ static_cast<uint64_t>(visibility) << 60);
    if (visibility == CSceneObject::VISIBILITY_NEVER)
        return;
    const int flags = object.GetLayerFlags() >= 0 ? object.GetLayerFlags() : inheritedLayerFlags;
    const CMesh* mesh = object.GetMesh();
    if (mesh != nullptr && mesh->GetData())
    {
        AddWord(static_cast<uint32_t>(flags));
        AddBytes(object.GetWorldMatrix().m, sizeof(object.GetWorldMatrix().m));
        const CAABB3D& box = object.GetWorldBoundingBox();
        const float bounds[6] = {box.minX, box.minY, box.minZ, box.maxX, box.maxY, box.maxZ};
        AddBytes(bounds, sizeof(bounds));
        AddMesh(*mesh);
        if (object.GetBoneAnimations() != nullptr)
            timeDependent = true;
        AddWord(static_cast<uint64_t>(object.GetNumMaterials()));
        for (int i = 0; i < object.GetNumMaterials(); ++i)
            AddMaterial(object.GetMaterial(i));
    }
    AddWord(static_cast<uint64_t>(object.GetNumChildren()));
    for (int i = 0; i < object.GetNumChildren(); ++i)
        AddObject(*object.GetChild(i), visibility, flags);
}

void CSceneDigest::AddMesh(const CMesh& mesh)
{
    // A skinned mesh is posed while it is drawn, from matrices kept outside the scene.
    if (mesh.GetSkeleton() != nullptr || mesh.GetSkin() != nullptr)
        timeDependent = true;
    const CMeshData& data = *mesh.GetData();
    AddWord(Pointer(&mesh));
    AddWord(Pointer(&data));
    AddWord(static_cast<uint64_t>(data.GetMode()) | static_cast<uint64_t>(data.GetVertexCount()) << 8 |
            static_cast<uint64_t>(static_cast<uint32_t>(data.GetIndexCount())) << 32);
    if (data.GetIndexCount() > 0 && data.GetIndices() != nullptr)
        AddBytes(data.GetIndices(), static_cast<size_t>(data.GetIndexCount()) * sizeof(unsigned short));
    if (const CMeshData::CVertexBuffers* own = mesh.GetOwnVertexBuffers())
    {
        for (const auto& entry : own->GetEntries())
        {
            AddWord(entry.key.GetId());
            AddBuffer(*entry.value);
        }
    }
    for (const auto& entry : data.GetVertexBuffers().GetEntries())
    {
        AddWord(entry.key.GetId());
        AddBuffer(*entry.value);
    }
    if (const CAABB3D* box = mesh.GetBoundingBox())
    {
        const float bounds[6] = {box->minX, box->minY, box->minZ, box->maxX, box->maxY, box->maxZ};
        AddBytes(bounds, sizeof(bounds));
    }
}

void CSceneDigest::AddBuffer(const CVertexBuffer& buffer)
{
    AddWord(Pointer(buffer.GetData()) ^ static_cast<uint64_t>(buffer.GetDescriptor()) << 48);
    if (buffer.GetData() == nullptr || buffer.GetDataType() > CVertexBuffer::DATA_TYPE_FLOAT)
        return;
    // Only the vertices drawn are read, but the whole storage is cheap enough and never wrong.
    AddBytes(buffer.GetData(),
             static_cast<size_t>(buffer.GetVertexCount()) * buffer.GetComponents() * buffer.GetElementSize());
}

void CSceneDigest::AddMaterial(const CMaterial* material)
{
    AddWord(Pointer(material));
    if (material == nullptr)
        return;
    if (material->program != nullptr &&
        material->program->GetUniformLocation(CDefaultShaderProgram::UNIFORM_TIME) != -1)
        timeDependent = true;
    AddWord(static_cast<uint64_t>(material->cull.bits) | static_cast<uint64_t>(material->blend.bits) << 8 |
            static_cast<uint64_t>(material->depth.bits) << 16 |
            static_cast<uint64_t>(material->lightState.enabled) << 24);
    AddWord(Pointer(material->program));
    const CLightState& light = material->lightState;
    const float terms[21] = {
        material->color.r, material->color.g, material->color.b, material->color.a, light.ambient.r,  light.ambient.g,
        light.ambient.b,   light.ambient.a,   light.diffuse.r,   light.diffuse.g,   light.diffuse.b,  light.diffuse.a,
        light.specular.r,  light.specular.g,  light.specular.b,  light.specular.a,  light.emissive.r, light.emissive.g,
        light.emissive.b,  light.emissive.a,  light.shininess};
    AddBytes(terms, sizeof(terms));
    for (int j = 0; j < material->textures.GetSize(); ++j)
    {
        const CMaterialTexture& texture = material->textures[j];
        AddWord(Pointer(texture.texture.Get()) ^ static_cast<uint64_t>(texture.filters.bits) << 56);
        if (!texture.texture.IsNull())
            AddWord(static_cast<uint64_t>(texture.texture->GetName()) ^
                    static_cast<uint64_t>(texture.texture->GetWidth()) << 32 ^
                    static_cast<uint64_t>(texture.texture->GetHeight()) << 48);
    }
}

void CSceneDigest::AddBytes(const void* bytes, size_t size)
{
    const unsigned char* at = static_cast<const unsigned char*>(bytes);
    uint64_t word = 0;
    for (; size >= sizeof(word); size -= sizeof(word), at += sizeof(word))
    {
        std::memcpy(&word, at, sizeof(word));
        value = Mix(value, word);
    }
    word = 0;
    std::memcpy(&word, at, size);
    value = Mix(value, word ^ static_cast<uint64_t>(size) << 56);
}

void CSceneDigest::AddWord(uint64_t word) { value = Mix(value, word); }
