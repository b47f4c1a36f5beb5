#pragma once
// One end of a tween: where the translation and scale come from, and the vertex and material
// colours written to a target object (with the alpha-only and recursive choices).

#include "core/math/CColorf.h"
#include "core/math/CVector3f.h"

class CSceneObject;

namespace GenericSwitcher
{
class TweenPoint
{
public:
    class Element
    {
    public:
        enum EKind
        {
            KIND_NONE = 0,
            // The current translation of the scene object, read every frame.
            KIND_CURRENT_TRANSLATION = 1,
            KIND_ABSOLUTE = 2,
            // The current translation of the scene object plus x, y, z, read every frame.
            KIND_OFFSET = 3,
        };

        // Kinds that read an object fall back to x, y, z when there is none.
        Math::CVector3f GetValue() const;

        int kind = KIND_NONE;
        CSceneObject* sceneObject = nullptr;
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
    };

    struct Colour
    {
        // 0: not used.
        int kind = 0;
        CSceneObject* target = nullptr;
        CColorf colour = CColorf(1.0f, 1.0f, 1.0f, 1.0f);
    };

    Element translation;
    Element scale;
    Colour vertexColour;
    Colour materialColour;
    // Vertex colours: only the alpha of each vertex is written.
    bool alphaOnly = false;
    // Colours are written to every descendant of the target too.
    bool recursive = false;
};
} // namespace GenericSwitcher
