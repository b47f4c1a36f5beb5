#pragma once
// The lighting terms of a material, sent to the shader's material uniforms.

#include "core/math/CColorf.h"

class CLightState
{
public:
    bool operator==(const CLightState& other) const
    {
        return ambient == other.ambient && diffuse == other.diffuse && specular == other.specular &&
               emissive == other.emissive && shininess == other.shininess && enabled == other.enabled;
    }
    bool operator!=(const CLightState& other) const { return !(*this == other); }

    CColorf ambient;
    CColorf diffuse;
    CColorf specular;
    CColorf emissive;
    float shininess = 0.0f;
    // Kept for the material readers; the renderer does not consult it.
    bool enabled = false;
};
