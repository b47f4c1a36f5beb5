/*
 * Prints text with an installed system font by adapting the properties and leaving the drawing to
 * CSystemFontPlatform, which it owns. Print gets the text texture for the object's first material,
 * sets the shader program there and has the platform fill mesh and texture.
 */
#include "core/text/CSystemFont.h"

#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/text/CFontUtil.h"
#include "core/text/CSystemFontPlatform.h"
#include "core/text/SFontTextProperties.h"
#include "core/texture/CTexture.h"

CSystemFont::CSystemFont(CTextureManager* textures, const char* fontName, CDefaultShaderProgram* program,
                         const Math::CVector2f& scale, const Math::CVector2f& offset)
    : platform(new CSystemFontPlatform(textures, fontName))
    , scale(scale)
    , offset(offset)
    , program(program)
    , textures(textures)
{
}

CSystemFont::~CSystemFont() { delete platform; }

SFontTextProperties CSystemFont::AdjustProperties(const SFontTextProperties& properties) const
{
    SFontTextProperties result = properties;
    result.size.x *= scale.x;
    result.size.y *= scale.y;
    // The offset is a fraction of the size after scaling. With size 20, scale 1.5 and offset 0.1
    // the size becomes 30 and the pivot moves by 3.
    result.pivot.x += result.size.x * offset.x;
    result.pivot.y += result.size.y * offset.y;
    return result;
}

bool CSystemFont::Print(CSceneObject* object, const char* text, const SFontTextProperties& properties)
{
    // Material 0 carries both texture and program, so an object without materials cannot be
    // printed on.
    if (object == nullptr || object->GetNumMaterials() == 0)
        return false;
    CMaterial* material = object->GetMaterial(0);
    SP<CTexture> texture = CFontUtil::GetOrCreateTextTexture(material, textures);
    material->program = program;
    platform->GenerateText(object->GetMesh(), texture, AdjustProperties(properties), text);
    return true;
}
