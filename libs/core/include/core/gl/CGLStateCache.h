#pragma once
// Sits between the mesh renderer and GL and issues a state change only when the requested
// state differs from the one it last issued. A state the cache does not know (after
// construction or Invalidate) always reaches GL on its next use.

#include "core/containers/CStaticArray.h"
#include "core/gl/CBlendState.h"
#include "core/gl/CColorMaskState.h"
#include "core/gl/CCullState.h"
#include "core/gl/CDepthState.h"
#include "core/gl/CScissorState.h"
#include "core/gl/CStencilState.h"

class CGLStateCache
{
public:
    static const int ATTRIBUTE_SLOTS = 8;

    CGLStateCache();

    void SetBlendState(const CBlendState& state);
    void SetColorMaskState(const CColorMaskState& state);
    void SetCullState(const CCullState& state);
    void SetDepthState(const CDepthState& state);
    // Keeps the cached function, sets the write bit and turns the test on.
    void SetDepthWrite(bool on);
    void SetScissorState(const CScissorState& state);
    void DisableScissor();
    // A rectangle every later scissor state is cut to (a disabled state becomes it), so that a
    // frame draws and clears only there; a disabled clip lifts it.
    void SetFrameClip(const CScissorState& clip);
    // The frame's clip leaves nothing to draw: draws and clears would only cost the driver's time.
    bool ClipsEverything() const
    {
        return frameClip.enabled && (frameClip.x1 <= frameClip.x0 || frameClip.y1 <= frameClip.y0);
    }
    void SetStencilState(const CStencilState& state);
    // Keeps the cached function and operations, sets the write mask and turns the test on.
    void SetStencilMask(unsigned int mask);

    // Binds a program only when another one is bound: rebinding the same program makes the
    // driver validate its state again on the next draw.
    void UseProgram(unsigned int program);

    // Attribute locations must stay below ATTRIBUTE_SLOTS; others reach GL uncached.
    void EnableVertexAttribArray(unsigned int index);
    void DisableVertexAttribArray(unsigned int index);
    // Disables every enabled array whose slot bit (1 << index) is not in keep.
    void DisableVertexAttribArraysExcept(unsigned int keep);
    void VertexAttribPointer(unsigned int index, int size, unsigned int type, bool normalized, int stride,
                             const void* pointer);

    void BindArrayBuffer(unsigned int name);
    void BindElementArrayBuffer(unsigned int name);

    // Forgets what GL holds, for when GL state may have changed behind the cache. Attribute
    // arrays are then believed disabled, buffers unbound and no program bound. Issues no GL
    // call.
    void Invalidate();

private:
    struct SVertexAttribute
    {
        const void* pointer;
        int size;
        int stride;
        unsigned int type;
        bool enabled;
        bool normalized;
    };

    CStaticArray<unsigned int, 8> blendFactors;
    CStaticArray<unsigned int, 3> cullFaces;
    CStaticArray<unsigned int, 8> compareFunctions;
    CStaticArray<unsigned int, 8> stencilOperations;
    unsigned char blend;
    CColorMaskState colorMask;
    unsigned char cull;
    unsigned char depth;
    CScissorState scissor;
    // The state as asked for, before the frame clip cut it.
    CScissorState requestedScissor;
    CScissorState frameClip;
    CStencilState stencil;
    unsigned int arrayBuffer;
    unsigned int elementArrayBuffer;
    unsigned int program;
    bool programValid;
    bool blendValid;
    bool colorMaskValid;
    bool cullValid;
    bool depthValid;
    bool scissorValid;
    bool stencilValid;
    SVertexAttribute attributes[ATTRIBUTE_SLOTS];
};
