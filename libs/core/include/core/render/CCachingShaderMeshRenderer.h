#pragma once
// The mesh renderer over OpenGL ES 2.0: render states, the program and the attribute arrays go
// through a GL state cache so that runs of draws with equal materials cost no state calls;
// textures, sampling and uniforms are set on every draw, and vertex data is read from client
// memory. An alpha-blended material over an opaque picture with solid colours is drawn
// unblended.

#include "core/base/CAutoPointer.h"
#include "core/render/IRenderer.h"

class CDefaultShaderProgram;
class CMesh;

class CCachingShaderMeshRenderer : public IRenderer<CMesh>
{
public:
    // defaultProgram draws materials without a program of their own; validate runs the GL's
    // program validation before each draw (for development only).
    CCachingShaderMeshRenderer(CDefaultShaderProgram* defaultProgram, bool validate);
    ~CCachingShaderMeshRenderer() override;
    CCachingShaderMeshRenderer(const CCachingShaderMeshRenderer&) = delete;
    CCachingShaderMeshRenderer& operator=(const CCachingShaderMeshRenderer&) = delete;

    // Nothing is drawn or counted without a linked program.
    void Render(CMesh* mesh, CMaterial& material, const CRenderData& data, CRenderStats* stats) override;
    void Clear(const CClearData& data) override;
    void InvalidateCache() override;
    void SetFrameClip(const CScissorState& clip) override;

    class CImpl;

private:
    CAutoPointer<CImpl> impl;
};
