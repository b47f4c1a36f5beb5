#pragma once
// Helpers over materials.

class CMaterial;

class CMaterialUtil
{
public:
    // Blending on also stops depth writes (the test stays), which moves the material into the
    // render queue's back-to-front group; off writes depth again.
    static void SetBlend(CMaterial* material, bool on);
};
