#pragma once
// Fades a subtree by writing one alpha into the ambient colour of every material in it.

class CSceneObject;

class FadeUtil
{
public:
    // Depth first in child order; nothing for null.
    static void SetAmbientRecursive(CSceneObject* object, float value);
};
