#pragma once
// Makes text objects in code: a scene object with a blended material and an empty mesh that a
// font prints into, registered with the caller's resources.

#include "core/strings/CStringId.h"

class CFonts;
class CMaterial;
class CSceneObject;
class CSceneResources;
struct SFontTextProperties;

class TextFactory
{
public:
    // A new object without parent showing text in font, with a text component holding the
    // properties and the text; null without resources or fonts. An unknown font leaves the
    // mesh empty.
    static CSceneObject* Create(CSceneResources* resources, CFonts* fonts, const CStringId& font,
                                const SFontTextProperties& properties, const char* text);
    // A new empty text object whose material is a copy of material (textures shared), or a
    // blended default one; no text component. Null without resources.
    static CSceneObject* Create(CSceneResources* resources, CMaterial* material);
};
