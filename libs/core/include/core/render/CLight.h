#pragma once
// A light that a scene object carries: colours, a world position (w = 0: directional) and
// distance attenuation.

#include "core/math/CColorf.h"

class CLight
{
public:
    CColorf ambient;
    CColorf diffuse;
    CColorf specular;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
    float constantAttenuation = 1.0f;
    float linearAttenuation = 0.0f;
    float quadraticAttenuation = 0.0f;
};
