#pragma once
// A font the platform has installed, named in the fonts file: the engine side prepares the
// object and the properties and the platform part draws. Volatile, like Unicode fonts.

#include "core/math/CVector2f.h"
#include "core/text/IFont.h"

class CDefaultShaderProgram;
class CSystemFontPlatform;
class CTextureManager;

class CSystemFont : public IFont
{
public:
    // program may be null (the renderer's default program).
    CSystemFont(CTextureManager* textures, const char* fontName, CDefaultShaderProgram* program,
                const Math::CVector2f& scale, const Math::CVector2f& offset);
    ~CSystemFont() override;
    CSystemFont(const CSystemFont&) = delete;
    CSystemFont& operator=(const CSystemFont&) = delete;

    bool Print(CSceneObject* object, const char* text, const SFontTextProperties& properties) override;
    bool IsVolatile() override { return true; }

    // The size scaled by the font's scale, the pivot moved by offset x the scaled size.
    SFontTextProperties AdjustProperties(const SFontTextProperties& properties) const;
    CSystemFontPlatform* GetPlatform() const { return platform; }

private:
    CSystemFontPlatform* platform;
    Math::CVector2f scale;
    Math::CVector2f offset;
    CDefaultShaderProgram* program;
    CTextureManager* textures;
};
