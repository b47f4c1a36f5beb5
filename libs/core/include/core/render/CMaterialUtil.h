#pragma once
// Helpers over materials.

class CMaterial;
class CMesh;

class CMaterialUtil
{
public:
    // Blending on also stops depth writes (the test stays), which moves the material into the
    // render queue's back-to-front group; off writes depth again.
    static void SetBlend(CMaterial* material, bool on);

    // True when the material's blend cannot change what a draw of mesh leaves behind, so the
    // draw may go unblended in its place: the blend takes the source by its alpha over one
    // minus it, every texture's picture is opaque and loaded, and the colour and the mesh's
    // vertex colours are solid. Only for programs whose alpha is the texture's times the
    // colour's; the caller knows the program.
    static bool DrawsOpaque(const CMaterial& material, const CMesh& mesh);
};
