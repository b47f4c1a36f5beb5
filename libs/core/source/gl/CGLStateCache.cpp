/*
 * Remembers the GL state last set and drops calls that would not change it. The setters for blend,
 * colour mask, cull, depth, scissor and stencil compare the asked state with the stored one, which
 * counts only while its valid flag is set, then issue the GL calls and store it. The scissor is
 * first cut to a frame clip, so the request is kept apart from the result. State changed in GL by
 * other code goes unnoticed; Invalidate clears the flags, so that the next setters reach GL.
 */
#include "core/gl/CGLStateCache.h"

#include "core/gl/qgl.h"

namespace
{
// The state objects hold small indices, which these tables turn into GL enums; reordering an entry
// changes what a stored index means.
const unsigned int BLEND_FACTORS[8] = {
    GL_ZERO,      GL_ONE,
    GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
    GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
    GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
};
const unsigned int CULL_FACES[3] = {GL_FRONT, GL_BACK, GL_FRONT_AND_BACK};
// Equal comes after not-equal here, unlike in GL's own numbering.
const unsigned int COMPARE_FUNCTIONS[8] = {
    GL_NEVER, GL_LESS, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_EQUAL, GL_GEQUAL, GL_ALWAYS,
};
const unsigned int STENCIL_OPERATIONS[8] = {
    GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_INCR_WRAP, GL_DECR, GL_DECR_WRAP, GL_INVERT,
};
} // namespace

// While a valid flag is false, the first call of the matching setter reaches GL whatever the start
// value is.
CGLStateCache::CGLStateCache()
    : blend(0x2C)
    , cull(1)
    , depth(0x19)
    , arrayBuffer(0)
    , elementArrayBuffer(0)
    , program(0)
    , programValid(false)
    , blendValid(false)
    , colorMaskValid(false)
    , cullValid(false)
    , depthValid(false)
    , scissorValid(false)
    , stencilValid(false)
{
    for (int i = 0; i < 8; ++i)
    {
        blendFactors[i] = BLEND_FACTORS[i];
        compareFunctions[i] = COMPARE_FUNCTIONS[i];
        stencilOperations[i] = STENCIL_OPERATIONS[i];
    }
    for (int i = 0; i < 3; ++i)
        cullFaces[i] = CULL_FACES[i];
    for (SVertexAttribute& attribute : attributes)
        attribute = SVertexAttribute();
}

void CGLStateCache::SetBlendState(const CBlendState& state)
{
    const unsigned char bits = state.bits & CBlendState::STATE_BITS;
    if (blendValid && bits == (blend & CBlendState::STATE_BITS))
        return;
    if (state.IsEnabled())
    {
        qglEnable(GL_BLEND);
        qglBlendFunc(blendFactors[state.GetSource()], blendFactors[state.GetDestination()]);
    }
    else
    {
        qglDisable(GL_BLEND);
    }
    blend = state.bits;
    blendValid = true;
}

void CGLStateCache::SetColorMaskState(const CColorMaskState& state)
{
    if (colorMaskValid && state == colorMask)
        return;
    qglColorMask(state.red, state.green, state.blue, state.alpha);
    colorMask = state;
    colorMaskValid = true;
}

void CGLStateCache::SetCullState(const CCullState& state)
{
    const unsigned char bits = state.bits & CCullState::STATE_BITS;
    if (cullValid && bits == (cull & CCullState::STATE_BITS))
        return;
    if (state.IsEnabled())
    {
        // Face index 3 has no table entry; it is read as both faces rather than past the table.
        qglCullFace(cullFaces[state.GetFace() < 3 ? state.GetFace() : 2]);
        qglEnable(GL_CULL_FACE);
    }
    else
    {
        qglDisable(GL_CULL_FACE);
    }
    cull = state.bits;
    cullValid = true;
}

void CGLStateCache::SetDepthState(const CDepthState& state)
{
    const unsigned char bits = state.bits & CDepthState::STATE_BITS;
    if (depthValid && bits == (depth & CDepthState::STATE_BITS))
        return;
    if (state.IsTestEnabled())
    {
        qglEnable(GL_DEPTH_TEST);
        // The write mask is sent just here: with the depth test off, GL writes no depth anyway.
        qglDepthMask(state.IsWriteEnabled());
        // Only "less" is ever issued; other function indices leave GL's function as it is.
        if (state.GetFunction() == CDepthState::FUNCTION_LESS)
            qglDepthFunc(GL_LESS);
    }
    else
    {
        qglDisable(GL_DEPTH_TEST);
    }
    depth = state.bits;
    depthValid = true;
}

void CGLStateCache::SetDepthWrite(bool on)
{
    CDepthState cached(depth);
    if (depthValid && cached.IsWriteEnabled() == on)
        return;
    // Goes through SetDepthState so that the cached bits stay in step; the compare function is
    // carried over even from a depth that is not valid.
    SetDepthState(CDepthState(cached.GetFunction(), on, true));
}

void CGLStateCache::SetScissorState(const CScissorState& asked)
{
    // The request is kept uncut, since SetFrameClip and DisableScissor work from it again later.
    requestedScissor = asked;
    CScissorState state = asked;
    if (frameClip.enabled && !state.enabled)
    {
        state = frameClip;
    }
    else if (frameClip.enabled)
    {
        // The overlap of both rectangles: a request of x 10 to 50 and a clip of 20 to 40 give 20
        // to 40.
        state.x0 = state.x0 > frameClip.x0 ? state.x0 : frameClip.x0;
        state.y0 = state.y0 > frameClip.y0 ? state.y0 : frameClip.y0;
        state.x1 = state.x1 < frameClip.x1 ? state.x1 : frameClip.x1;
        state.y1 = state.y1 < frameClip.y1 ? state.y1 : frameClip.y1;
        // Rectangles that do not meet become empty instead of negative, which glScissor rejects: a
        // request of x 0 to 10 with a clip of 20 to 40 gives x0 20 and x1 10, raised to 20, so the
        // width is 0.
        state.x1 = state.x1 > state.x0 ? state.x1 : state.x0;
        state.y1 = state.y1 > state.y0 ? state.y1 : state.y0;
    }
    if (scissorValid && state == scissor)
        return;
    if (state.enabled)
    {
        qglEnable(GL_SCISSOR_TEST);
        qglScissor(state.x0, state.y0, state.x1 - state.x0, state.y1 - state.y0);
    }
    else
    {
        qglDisable(GL_SCISSOR_TEST);
    }
    scissor = state;
    scissorValid = true;
}

// With a frame clip set, the request is switched off but GL keeps the scissor test on with the
// clip rectangle.
void CGLStateCache::DisableScissor()
{
    if (scissorValid && !requestedScissor.enabled)
        return;
    CScissorState state = requestedScissor;
    state.enabled = false;
    SetScissorState(state);
}

void CGLStateCache::SetFrameClip(const CScissorState& clip)
{
    frameClip = clip;
    // Runs the last request against the new clip; taking the clip away brings the full request
    // back.
    SetScissorState(requestedScissor);
}

void CGLStateCache::SetStencilState(const CStencilState& state)
{
    if (stencilValid && state == stencil)
        return;
    if (state.enabled)
    {
        qglEnable(GL_STENCIL_TEST);
        qglStencilMask(state.writeMask);
        // The & 7 keeps the index inside the eight table entries: 9 becomes 1, GL_LESS.
        qglStencilFunc(compareFunctions[state.function & 7], state.reference, state.functionMask);
        qglStencilOp(stencilOperations[state.stencilFail & 7], stencilOperations[state.depthFail & 7],
                     stencilOperations[state.pass & 7]);
    }
    else
    {
        qglDisable(GL_STENCIL_TEST);
    }
    stencil = state;
    stencilValid = true;
}

void CGLStateCache::SetStencilMask(unsigned int mask)
{
    if (stencilValid && stencil.writeMask == mask)
        return;
    CStencilState state = stencil;
    state.writeMask = mask;
    // SetStencilState sends the write mask just in its enabled branch, so a new mask also turns
    // the stencil test on.
    state.enabled = true;
    SetStencilState(state);
}

void CGLStateCache::UseProgram(unsigned int name)
{
    if (programValid && name == program)
        return;
    program = name;
    programValid = true;
    qglUseProgram(name);
}

void CGLStateCache::EnableVertexAttribArray(unsigned int index)
{
    if (index >= ATTRIBUTE_SLOTS)
    {
        qglEnableVertexAttribArray(index);
        return;
    }
    if (attributes[index].enabled)
        return;
    attributes[index].enabled = true;
    qglEnableVertexAttribArray(index);
}

void CGLStateCache::DisableVertexAttribArray(unsigned int index)
{
    if (index >= ATTRIBUTE_SLOTS)
    {
        qglDisableVertexAttribArray(index);
        return;
    }
    if (!attributes[index].enabled)
        return;
    attributes[index].enabled = false;
    qglDisableVertexAttribArray(index);
}

void CGLStateCache::DisableVertexAttribArraysExcept(unsigned int keep)
{
    for (unsigned int index = 0; index < ATTRIBUTE_SLOTS; ++index)
    {
        // Bit n of keep spares slot n: 5, binary 101, leaves slots 0 and 2 alone. The shift binds
        // tighter than the &.
        if ((keep & 1u << index) == 0)
            DisableVertexAttribArray(index);
    }
}

void CGLStateCache::VertexAttribPointer(unsigned int index, int size, unsigned int type, bool normalized, int stride,
                                        const void* pointer)
{
    if (index >= ATTRIBUTE_SLOTS)
    {
        qglVertexAttribPointer(index, size, type, normalized, stride, pointer);
        return;
    }
    SVertexAttribute& slot = attributes[index];
    if (slot.size == size && slot.type == type && slot.normalized == normalized && slot.stride == stride &&
        slot.pointer == pointer)
        return;
    slot.size = size;
    slot.type = type;
    slot.normalized = normalized;
    slot.stride = stride;
    slot.pointer = pointer;
    qglVertexAttribPointer(index, size, type, normalized, stride, pointer);
}

void CGLStateCache::BindArrayBuffer(unsigned int name)
{
    // There is no valid flag here: the cache starts from 0, GL's own default, so binding 0 first
    // issues no call.
    if (name == arrayBuffer)
        return;
    arrayBuffer = name;
    qglBindBuffer(GL_ARRAY_BUFFER, name);
}

void CGLStateCache::BindElementArrayBuffer(unsigned int name)
{
    if (name == elementArrayBuffer)
        return;
    elementArrayBuffer = name;
    qglBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
}

void CGLStateCache::Invalidate()
{
    // Clearing the flags is enough to force the next calls through; the old values stay, and
    // SetDepthWrite and SetStencilMask still build on them.
    blendValid = false;
    colorMaskValid = false;
    cullValid = false;
    depthValid = false;
    scissorValid = false;
    stencilValid = false;
    arrayBuffer = 0;
    elementArrayBuffer = 0;
    program = 0;
    programValid = false;
    for (SVertexAttribute& attribute : attributes)
        attribute = SVertexAttribute();
}
