/*
 * Load makes a sprite from the element's picture name and takes both the clock's mesh and the
 * material's texture from it, so the two belong together. Mesh and material are registered with
 * the scene resources first, and the object is given what that returns. The constructor's three
 * pointers are kept but never deleted here, so what they point to must outlive the tag's use.
 */
#pragma once
// A stand-in for the game's "ProgressClock" mesh tag, for tests and fuzz targets: a square
// clock over a picture named like a sprite's ("filename", "progress", "clockwise"), with a
// blended material holding the picture's texture.

#include "core/render/CMaterial.h"
#include "core/render/CMaterialUtil.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CAtlasSpriteFactory.h"
#include "core/sceneloading/CSquareProgressClockFactory.h"
#include "core/sceneloading/CXmlObjectsParser.h"
#include "core/sceneloading/ISceneObjectLoader.h"
#include "core/strings/CStaticString.h"
#include "xml/CXmlNode.h"

class ProgressClockTag : public ISceneObjectLoader
{
public:
    ProgressClockTag(CAtlases* atlases, CTextureManager* textures, IFileLocator* locator)
        : atlases(atlases), textures(textures), locator(locator)
    {
    }

    bool Load(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* object) override
    {
        // Checked before anything is added, so a failed load leaves no mesh or material in the
        // resources.
        if (object == nullptr)
            return false;
        CStaticString<512> name;
        element.FindAttribute("filename").GetValue(name, "");
        const CSpriteTemplate sprite = CAtlasSpriteFactory::Create(atlases, textures, locator, name.Get(), nullptr,
                                                                   nullptr, TEXTURE_FLIP_NONE, false);
        // Without the attributes the clock has progress 1 and isn't clockwise.
        object->SetMesh(resources.AddMesh(CSquareProgressClockFactory::CreateProgressClock(
            sprite, element.GetAttributeFloat("progress", 1.0f), element.GetAttributeBool("clockwise", false), false)));
        CMaterial* material = resources.AddMaterial(new CMaterial());
        CMaterialUtil::SetBlend(material, true);
        CMaterialTexture entry;
        entry.texture = sprite.GetTexture();
        // Uses the scene parser's own default filters rather than a copy of their value, so a
        // change there applies here too.
        entry.filters = CTextureFilters(CXmlObjectsParser::DEFAULT_TEXTURE_FILTERS);
        material->textures.PushBack(entry);
        object->AddMaterial(material);
        return true;
    }

private:
    CAtlases* atlases;
    CTextureManager* textures;
    IFileLocator* locator;
};
