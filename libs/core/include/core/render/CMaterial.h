#pragma once
// Everything a mesh needs besides its geometry to be drawn: render states, shader program,
// lighting terms, a colour and up to four textures (texture j on texture unit j). Materials
// hold their texture references; the program is borrowed.

#include "core/containers/CStaticVector.h"
#include "core/gl/CBlendState.h"
#include "core/gl/CCullState.h"
#include "core/gl/CDepthState.h"
#include "core/math/CColorf.h"
#include "core/render/CLightState.h"
#include "core/render/CMaterialTexture.h"
#include "core/strings/CStringId.h"

class CDefaultShaderProgram;

class CMaterial
{
public:
    static const int MAX_TEXTURES = 4;

    // The defaults every factory starts from: no culling, alpha blending set up but off, depth
    // test and write on with GL_LESS, the renderer's program, white, lit, no textures.
    CMaterial();

    // Equal in everything that reaches GL; names do not count. The render queue batches meshes
    // whose materials are identical.
    bool IsIdentical(const CMaterial& other) const;

    CCullState cull;
    CBlendState blend;
    CDepthState depth;
    // Null: the renderer's default program.
    CDefaultShaderProgram* program;
    CLightState lightState;
    // Also the vertex colour of meshes without a colour buffer.
    CColorf color;
    // How much darker the unlit programs draw: 0 as it is, 0.5 at half brightness (what lies
    // behind a dialog that dims the background). 0 is also what a program gets that nobody feeds.
    float dimming;
    CStaticVector<CMaterialTexture, MAX_TEXTURES> textures;
    CStringId name;
};
