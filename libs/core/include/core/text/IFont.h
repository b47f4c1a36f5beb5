#pragma once
// A font that prints texts into scene objects: bitmap fonts (glyphs of an atlas), Unicode
// fonts (FreeType) and system fonts (the platform's installed fonts).

struct SFontTextProperties;
class CSceneObject;

class IFont
{
public:
    virtual ~IFont() {}

    // Lays the text out into the object's mesh and gives its first material the font's program
    // and the texture to draw with. The object needs a mesh and a material; false only for a
    // null object.
    virtual bool Print(CSceneObject* object, const char* text, const SFontTextProperties& properties) = 0;
    // True when the printed text lives in a texture made for it alone, which a lost GL context
    // empties: such texts are printed again afterwards.
    virtual bool IsVolatile() = 0;
};
