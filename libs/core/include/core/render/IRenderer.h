#pragma once
// Draws one drawable with a material and clears the frame buffer for a camera pass.

class CClearData;
class CScissorState;
class CMaterial;
class CRenderData;
class CRenderStats;

template <typename T>
class IRenderer
{
public:
    virtual ~IRenderer() {}
    // stats may be null.
    virtual void Render(T* mesh, CMaterial& material, const CRenderData& data, CRenderStats* stats) = 0;
    virtual void Clear(const CClearData& data) = 0;
    // For when GL state was changed behind the renderer's back.
    virtual void InvalidateCache() = 0;
    // Cuts every later draw and clear to a rectangle of the frame buffer; a disabled one lifts
    // the cut. Renderers that cannot cut draw everywhere, which is never wrong.
    virtual void SetFrameClip(const CScissorState& clip) { (void)clip; }
};
