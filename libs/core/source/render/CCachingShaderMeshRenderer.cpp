/*
 * Draws one mesh with one material per Render call and clears the frame buffer. Render first
 * applies the scissor, mask, blend, cull and depth states, then selects the program, sends
 * uniforms, binds textures, sets up the vertex attributes and draws. Those states and the
 * attribute arrays go through one state cache that lives as long as the renderer, while uniforms
 * and textures go straight to GL. What one draw sets therefore stays in force for the next unless
 * that one replaces it.
 */
#include "core/render/CCachingShaderMeshRenderer.h"

#include "core/containers/CStaticArray.h"
#include "core/gl/CDefaultShaderProgram.h"
#include "core/gl/CGLStateCache.h"
#include "core/gl/CShaderUtil.h"
#include "core/gl/CVertexAttribute.h"
#include "core/gl/qgl.h"
#include "core/math/CMatrix4f.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CSkeleton.h"
#include "core/mesh/CSkeletonData.h"
#include "core/render/CClearData.h"
#include "core/render/CLight.h"
#include "core/render/CMaterial.h"
#include "core/render/CMaterialUtil.h"
#include "core/render/CRenderData.h"
#include "core/render/CRenderStats.h"
#include "core/texture/CTexture.h"

namespace
{
const CStringId COLORS_INPUT("Colors");
const CStringId NORMALS_INPUT("Normals");

// A location of -1 stands for a uniform the program does not have. GL would ignore it too; the
// test just saves the work.
void SendColour3(int location, const CColorf& colour)
{
    if (location == -1)
        return;
    const float values[3] = {colour.r, colour.g, colour.b};
    qglUniform3fv(location, 1, values);
}

void SendColour4(int location, const CColorf& colour)
{
    if (location == -1)
        return;
    const float values[4] = {colour.r, colour.g, colour.b, colour.a};
    qglUniform4fv(location, 1, values);
}

// The elements go out in the order they are stored: OpenGL ES 2 accepts no other transpose value
// than GL_FALSE.
void SendMatrix(int location, const Math::CMatrix4f& matrix)
{
    if (location != -1)
        qglUniformMatrix4fv(location, 1, GL_FALSE, matrix.m);
}
} // namespace

// Holds the state cache and the tables that turn the codes of materials and vertex buffers into GL
// constants.
class CCachingShaderMeshRenderer::CImpl
{
public:
    CImpl(CDefaultShaderProgram* defaultProgram, bool validate) : defaultProgram(defaultProgram), validate(validate)
    {
        // The position in this list is the filter code a material carries, so the order must not
        // change: code 0 is GL_NEAREST and code 5 is GL_LINEAR_MIPMAP_LINEAR. BindTextures takes
        // the code modulo 6, which turns 7 into 1, GL_LINEAR.
        const int min[6] = {GL_NEAREST,
                            GL_LINEAR,
                            GL_NEAREST_MIPMAP_NEAREST,
                            GL_LINEAR_MIPMAP_NEAREST,
                            GL_NEAREST_MIPMAP_LINEAR,
                            GL_LINEAR_MIPMAP_LINEAR};
        for (int i = 0; i < 6; ++i)
            minFilters[i] = min[i];
        magFilters[0] = GL_NEAREST;
        magFilters[1] = GL_LINEAR;
        wrapModes[0] = GL_REPEAT;
        wrapModes[1] = GL_CLAMP_TO_EDGE;
        // Indexed by the buffer's data type; SetVertexAttribute refuses types above
        // DATA_TYPE_FLOAT before it looks here.
        dataTypes[CVertexBuffer::DATA_TYPE_UNSIGNED_BYTE] = GL_UNSIGNED_BYTE;
        dataTypes[CVertexBuffer::DATA_TYPE_SHORT] = GL_SHORT;
        dataTypes[CVertexBuffer::DATA_TYPE_FLOAT] = GL_FLOAT;
    }

    // False when the attribute must get a constant value instead of an array.
    bool SetVertexAttribute(int location, CVertexBuffer* buffer)
    {
        // Counts as done: there is nothing to feed, and the caller must not go on to send a
        // constant to a negative location, which the cast would turn into a huge index.
        if (location < 0)
            return true;
        const unsigned int index = static_cast<unsigned int>(location);
        if (buffer == nullptr || !buffer->IsEnabled() || buffer->GetDataType() > CVertexBuffer::DATA_TYPE_FLOAT)
        {
            // While the array is enabled GL ignores the constant value, so it has to be off before
            // the caller sends one.
            cache.DisableVertexAttribArray(index);
            return false;
        }
        cache.EnableVertexAttribArray(index);
        // Stride 0 means tightly packed elements. With no array buffer bound, GL keeps only the
        // address and reads the data at the draw call, so the buffer's memory must stay in place
        // until then.
        cache.VertexAttribPointer(index, buffer->GetComponents(),
                                  static_cast<unsigned int>(dataTypes[buffer->GetDataType()]), buffer->IsNormalized(),
                                  0, buffer->GetData());
        return true;
    }

    void SendUniforms(CDefaultShaderProgram& program, CMesh* mesh, const CMaterial& material, const CRenderData& data);
    void BindTextures(CDefaultShaderProgram& program, const CMaterial& material);
    void SetAttributes(CDefaultShaderProgram& program, CMesh* mesh, const CMaterial& material);

    CStaticArray<int, 6> minFilters;
    CStaticArray<int, 2> magFilters;
    CStaticArray<int, 2> wrapModes;
    CStaticArray<int, 3> dataTypes;
    // Not owned. Used for materials without a program of their own; if it is null, those are not
    // drawn.
    CDefaultShaderProgram* defaultProgram;
    CGLStateCache cache;
    bool validate;
};

void CCachingShaderMeshRenderer::CImpl::SendUniforms(CDefaultShaderProgram& program, CMesh* mesh,
                                                     const CMaterial& material, const CRenderData& data)
{
    typedef CDefaultShaderProgram P;
    int location = program.GetUniformLocation(P::UNIFORM_TIME);
    if (location != -1)
        qglUniform1f(location, data.time);

    SendColour4(program.GetUniformLocation(P::UNIFORM_MATERIAL_AMBIENT), material.lightState.ambient);
    SendColour4(program.GetUniformLocation(P::UNIFORM_MATERIAL_DIFFUSE), material.lightState.diffuse);
    SendColour4(program.GetUniformLocation(P::UNIFORM_MATERIAL_SPECULAR), material.lightState.specular);
    SendColour4(program.GetUniformLocation(P::UNIFORM_MATERIAL_EMISSIVE), material.lightState.emissive);
    location = program.GetUniformLocation(P::UNIFORM_MATERIAL_SHININESS);
    if (location != -1)
        qglUniform1f(location, material.lightState.shininess);

    // The program has uniforms for at most MAX_LIGHTS lights.
    int lightCount = data.lights.GetSize();
    if (lightCount > P::MAX_LIGHTS)
        lightCount = P::MAX_LIGHTS;
    // Sent even when it is 0, because a uniform keeps its value in the program and the lights of
    // an earlier draw would otherwise still count.
    location = program.GetUniformLocation(P::UNIFORM_NUM_LIGHTS);
    if (location != -1)
        qglUniform1i(location, lightCount);
    Math::CMatrix4f identity;
    identity.Identity();
    // Without a view matrix, world space is taken as eye space.
    const Math::CMatrix4f& view = data.view != nullptr ? *data.view : identity;
    for (int j = 0; j < lightCount; ++j)
    {
        // The entries are used without a null test, so the list must hold real lights only.
        const CLight* light = data.lights[j];
        // The light's position is moved into the space of the model-view matrix, so that the
        // shader can compare it with transformed vertices. The direction and position uniforms
        // both get this point; only the position also carries w, which is passed on untransformed.
        const Math::CVector3f eye = view.TransformPoint(Math::CVector3f(light->x, light->y, light->z));
        SendColour3(program.GetLightUniformLocation(j, P::LIGHT_AMBIENT), light->ambient);
        SendColour3(program.GetLightUniformLocation(j, P::LIGHT_DIFFUSE), light->diffuse);
        SendColour3(program.GetLightUniformLocation(j, P::LIGHT_SPECULAR), light->specular);
        location = program.GetLightUniformLocation(j, P::LIGHT_DIRECTION);
        if (location != -1)
        {
            const float direction[3] = {eye.x, eye.y, eye.z};
            qglUniform3fv(location, 1, direction);
        }
        location = program.GetLightUniformLocation(j, P::LIGHT_POSITION);
        if (location != -1)
        {
            const float position[4] = {eye.x, eye.y, eye.z, light->w};
            qglUniform4fv(location, 1, position);
        }
        location = program.GetLightUniformLocation(j, P::LIGHT_ATTENUATION_FACTORS);
        if (location != -1)
        {
            const float factors[3] = {light->constantAttenuation, light->linearAttenuation,
                                      light->quadraticAttenuation};
            qglUniform3fv(location, 1, factors);
        }
    }

    SendColour3(program.GetUniformLocation(P::UNIFORM_COLOR3), material.color);
    SendColour4(program.GetUniformLocation(P::UNIFORM_COLOR4), material.color);
    location = program.GetUniformLocation(P::UNIFORM_DIMMING);
    if (location != -1)
        qglUniform1f(location, material.dimming);

    location = program.GetUniformLocation(P::UNIFORM_BONE_MATRICES);
    const CSkeleton* skeleton = mesh->GetSkeleton();
    const CSkeletonData* skeletonData = mesh->GetData() ? mesh->GetData()->GetSkeletonData() : nullptr;
    // Sends all the bones in one call, so GetBoneMatrices must point at GetBoneCount matrices in a
    // row. A program without this uniform gets vertices skinned beforehand through UpdateSkin in
    // Render.
    if (location != -1 && skeleton != nullptr && skeleton->GetBoneMatrices() != nullptr && skeletonData != nullptr)
        qglUniformMatrix4fv(location, skeletonData->GetBoneCount(), GL_FALSE, skeleton->GetBoneMatrices()->m);

    // World, then view, then projection: matrix products depend on their order, so these steps
    // cannot be swapped. A missing matrix counts as identity.
    Math::CMatrix4f modelView = data.world != nullptr ? *data.world : identity;
    modelView *= view;
    SendMatrix(program.GetUniformLocation(P::UNIFORM_MODEL_VIEW_MATRIX), modelView);
    const Math::CMatrix4f& projection = data.projection != nullptr ? *data.projection : identity;
    SendMatrix(program.GetUniformLocation(P::UNIFORM_PROJECTION_MATRIX), projection);
    location = program.GetUniformLocation(P::UNIFORM_MODEL_VIEW_PROJECTION_MATRIX);
    // The extra product is worked out only for programs that read it.
    if (location != -1)
    {
        Math::CMatrix4f modelViewProjection = modelView;
        modelViewProjection *= projection;
        SendMatrix(location, modelViewProjection);
    }
}

void CCachingShaderMeshRenderer::CImpl::BindTextures(CDefaultShaderProgram& program, const CMaterial& material)
{
    // A first texture without a GL name (not loaded, or lost with the context) binds none.
    if (material.textures.GetSize() == 0 || material.textures[0].texture.IsNull() ||
        material.textures[0].texture->GetName() == 0)
        return;
    // Texture j uses unit j and the uniform UNIFORM_TEXTURE + j, so the enumerators of the texture
    // uniforms must follow one another without gaps.
    for (int j = 0; j < material.textures.GetSize() && j < CMaterial::MAX_TEXTURES; ++j)
    {
        const int sampler = program.GetUniformLocation(
            static_cast<CDefaultShaderProgram::EUniform>(CDefaultShaderProgram::UNIFORM_TEXTURE + j));
        // The program does not read this unit, so whatever is bound there can stay.
        if (sampler == -1)
            continue;
        const CMaterialTexture& texture = material.textures[j];
        qglActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + j));
        // A missing later texture binds 0, so that the unit does not go on showing the texture of
        // an earlier draw.
        qglBindTexture(GL_TEXTURE_2D, texture.texture.IsNull() ? 0 : texture.texture->GetName());
        // Codes 6 and 7 name no filter; they are kept inside the table.
        qglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilters[texture.filters.GetMinFilter() % 6]);
        // Filters and wrap modes belong to the GL texture, not to the unit. They are set again at
        // each bind because two materials may use the same texture with different settings.
        qglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilters[texture.filters.GetMagFilter()]);
        qglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapModes[texture.filters.IsClampS() ? 1 : 0]);
        qglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapModes[texture.filters.IsClampT() ? 1 : 0]);
        qglUniform1i(sampler, j);
    }
}

void CCachingShaderMeshRenderer::CImpl::SetAttributes(CDefaultShaderProgram& program, CMesh* mesh,
                                                      const CMaterial& material)
{
    // Arrays left enabled by an earlier draw would still be read from memory that may be gone.
    unsigned int used = 0;
    // Collects one bit per location the program reads: locations 0 and 2 give binary 101, which is
    // 5. Locations outside the cache's slots are left out, which also keeps negative ones out of
    // the shift.
    for (const CVertexAttribute* attribute : program.GetAttributes())
    {
        if (attribute->location >= 0 && attribute->location < CGLStateCache::ATTRIBUTE_SLOTS)
            used |= 1u << attribute->location;
    }
    cache.DisableVertexAttribArraysExcept(used);
    for (const CVertexAttribute* attribute : program.GetAttributes())
    {
        // True also covers negative locations, so the cast below sees only valid ones.
        if (SetVertexAttribute(attribute->location, mesh->GetVertexBuffer(attribute->input)))
            continue;
        const GLuint location = static_cast<GLuint>(attribute->location);
        // A mesh without a usable colour array takes the material's colour for every vertex, in
        // place of the attribute's own default value.
        if (attribute->input == COLORS_INPUT)
        {
            const float colour[4] = {material.color.r, material.color.g, material.color.b, material.color.a};
            qglVertexAttrib4fv(location, colour);
            continue;
        }
        const Math::CVector4f& value = attribute->defaultValue.value;
        const float values[4] = {value.x, value.y, value.z, value.w};
        // GL fills in the components that are not sent with 0, 0 and 1 for y, z and w. A default
        // of size 2 thus arrives as (x, y, 0, 1), whatever z and w hold here. Any size other than
        // 1 to 3 sends all four.
        switch (attribute->defaultValue.size)
        {
        case 1:
            qglVertexAttrib1fv(location, values);
            break;
        case 2:
            qglVertexAttrib2fv(location, values);
            break;
        case 3:
            qglVertexAttrib3fv(location, values);
            break;
        default:
            qglVertexAttrib4fv(location, values);
            break;
        }
    }
}

CCachingShaderMeshRenderer::CCachingShaderMeshRenderer(CDefaultShaderProgram* defaultProgram, bool validate)
    : impl(new CImpl(defaultProgram, validate))
{
}

CCachingShaderMeshRenderer::~CCachingShaderMeshRenderer() {}

// A missing mesh or mesh data returns before any state or counter is touched. A program that is
// not linked returns later, when the scissor, mask, blend, cull and depth states have already been
// applied.
void CCachingShaderMeshRenderer::Render(CMesh* mesh, CMaterial& material, const CRenderData& data, CRenderStats* stats)
{
    if (mesh == nullptr || !mesh->GetData())
        return;
    CGLStateCache& cache = impl->cache;
    // A null pointer here means "leave as it is", not "reset": the state of the previous draw goes
    // on. The same holds for the colour mask and the stencil.
    if (data.scissor != nullptr)
        cache.SetScissorState(*data.scissor);
    if (data.colorMask != nullptr)
        cache.SetColorMaskState(*data.colorMask);
    if (data.stencil != nullptr)
        cache.SetStencilState(*data.stencil);
    CDefaultShaderProgram* program = material.program != nullptr ? material.program : impl->defaultProgram;
    // A copy, so that switching blending off below affects this draw alone and leaves the material
    // unchanged.
    CBlendState blend = material.blend;
    // The default program's alpha is the texture's times the colour's: an opaque picture under
    // solid colours comes out with alpha 1 everywhere, where blending would change nothing but
    // cost a read of every pixel. It is drawn in its place all the same.
    if (blend.IsEnabled() && program != nullptr && program == impl->defaultProgram &&
        CMaterialUtil::DrawsOpaque(material, *mesh))
        blend.SetEnabled(false);
    cache.SetBlendState(blend);
    cache.SetCullState(material.cull);
    cache.SetDepthState(material.depth);

    // Between a context loss and the relink nothing can be drawn.
    if (program == nullptr || !program->IsLinked())
        return;
    // Uniform calls act on the program in use, so this must come before SendUniforms and
    // BindTextures.
    cache.UseProgram(program->GetProgramId());

    // Without bone matrices the program cannot skin, so the mesh has to do it. This must happen
    // before SetAttributes takes the addresses of the vertex data. Normals are asked for only if
    // the program reads them.
    if (program->GetUniformLocation(CDefaultShaderProgram::UNIFORM_BONE_MATRICES) == -1)
    {
        bool skinNormals = false;
        for (const CVertexAttribute* attribute : program->GetAttributes())
            skinNormals = skinNormals || attribute->input == NORMALS_INPUT;
        mesh->UpdateSkin(skinNormals);
    }

    impl->SendUniforms(*program, mesh, material, data);
    impl->BindTextures(*program, material);
    impl->SetAttributes(*program, mesh, material);

    // Comes after all the setup because GL validates a program against the current state, such as
    // the textures its samplers point at.
    if (impl->validate)
        CShaderUtil::ValidateProgram(program->GetProgramId());

    CMeshData& meshData = *mesh->GetData();
    // Only the draw call is skipped when the clip leaves nothing visible; the state set above
    // stays applied.
    if (!cache.ClipsEverything())
    {
        // Indices are 16 bits wide, so an indexed mesh can reach vertices 0 to 65535 only. A mesh
        // without indices draws its vertices in the order they are stored.
        if (meshData.GetIndices() != nullptr)
            qglDrawElements(static_cast<GLenum>(meshData.GetMode()), meshData.GetIndexCount(), GL_UNSIGNED_SHORT,
                            meshData.GetIndices());
        else
            qglDrawArrays(static_cast<GLenum>(meshData.GetMode()), 0, meshData.GetVertexCount());
    }

    // The program and the arrays stay bound for the next draw, which mostly has the same
    // material; the next one disables the arrays its program does not read.
    cache.BindArrayBuffer(0);
    // With 0 bound, GL takes the pointers of the next draw as memory addresses; with a buffer
    // bound it would take them as offsets into that buffer.
    cache.BindElementArrayBuffer(0);

    if (stats != nullptr)
    {
        // Draws skipped because everything is clipped are counted too; those that returned early
        // for want of a mesh or a linked program are not.
        stats->drawCalls += 1;
        stats->triangles += meshData.GetNumTriangles();
        stats->vertices += meshData.GetVertexCount();
    }
}

// Clears the chosen buffers in one glClear call. GL applies the scissor and the write masks to
// clears as well as to draws, so state left by the last draw has to be changed first.
void CCachingShaderMeshRenderer::Clear(const CClearData& data)
{
    if (data.clearColor)
        qglClearColor(data.clearColour.r, data.clearColour.g, data.clearColour.b, data.clearColour.a);
    // With nothing to clear, returns before the scissor and the masks are touched.
    if (!data.clearColor && !data.clearDepth && !data.clearStencil)
        return;
    CGLStateCache& cache = impl->cache;
    if (cache.ClipsEverything())
        return;
    // Otherwise the scissor rectangle of the last draw would limit the clear.
    cache.DisableScissor();
    GLbitfield bits = 0;
    if (data.clearDepth)
    {
        // While depth writes are off, glClear leaves the depth buffer as it is; a material drawn
        // earlier may have turned them off.
        cache.SetDepthWrite(true);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (data.clearColor)
        bits |= GL_COLOR_BUFFER_BIT;
    if (data.clearStencil)
    {
        qglClearStencil(data.stencilClearValue);
        // Only the bits set in this mask are cleared: with a mask of 0x0F, the upper four bits of
        // each stencil value survive.
        cache.SetStencilMask(data.stencilWriteMask);
        qglClear(bits | GL_STENCIL_BUFFER_BIT);
    }
    else
    {
        qglClear(bits);
    }
}

void CCachingShaderMeshRenderer::InvalidateCache() { impl->cache.Invalidate(); }

void CCachingShaderMeshRenderer::SetFrameClip(const CScissorState& clip) { impl->cache.SetFrameClip(clip); }
