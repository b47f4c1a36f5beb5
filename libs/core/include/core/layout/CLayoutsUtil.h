#pragma once
// The rule names every screen is laid out with: the orientation's ("Landscape" when wider
// than high in whole units, else "Portrait") before "Default".

class CSceneObject;
class CSceneObjectLayouts;

namespace Math
{
class CVector2f;
}

class CLayoutsUtil
{
public:
    // Nothing for null layouts.
    static void ApplyDefaultLayouts(CSceneObjectLayouts* layouts, CSceneObject* object, const Math::CVector2f& size);
};
