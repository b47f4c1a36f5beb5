/*
 * Loads an object that can show one of several sprites, sorted into named groups. The XML children
 * are read first, in any order, and only then is each sprite's box moved by pivot and anchor and
 * scaled. The first sprite gives the starting mesh and texture, while all entries go to a
 * component that swaps the picture later. An unknown child element makes the result false but does
 * not stop the loading.
 */
#include "app/assetkit/MultiSpriteLoader.h"

#include "app/CoreSystems.h"
#include "app/SpriteTemplates.h"
#include "app/assetkit/MultiSpriteSceneObjectComponent.h"
#include "app/assetkit/SceneObjectMaterialUtil.h"
#include "core/base/CLog.h"
#include "core/mesh/CMesh.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CSpriteFactory.h"
#include "core/sceneloading/CXmlObjectsParser.h"
#include "core/strings/CStaticString.h"
#include "xml/CXmlNode.h"

#include <cstring>

// Gives the point of the box that the anchor names, which callers add to the pivot. For a box from
// (0, 0) to (100, 50), "center" gives (50, 25) and "bottomRight" gives (100, 50). A null or
// unknown name gives no offset.
Math::CVector2f MultiSpriteLoader::AnchorOffset(const char* anchor, const CAABB& box)
{
    if (anchor == nullptr)
        return Math::CVector2f(0.0f, 0.0f);
    const float width = box.maxX - box.minX;
    const float height = box.maxY - box.minY;
    // Centred anchors use the rectangle's centre, right and bottom ones its width and height.
    const float centreX = box.minX + width * 0.5f;
    const float centreY = box.minY + height * 0.5f;
    struct SAnchor
    {
        const char* name;
        float x;
        float y;
    };
    const SAnchor anchors[] = {
        {"topLeft", 0.0f, 0.0f},      {"top", centreX, 0.0f},       {"topRight", width, 0.0f},
        {"left", 0.0f, centreY},      {"center", centreX, centreY}, {"right", width, centreY},
        {"bottomLeft", 0.0f, height}, {"bottom", centreX, height},  {"bottomRight", width, height},
    };
    for (const SAnchor& entry : anchors)
    {
        if (std::strcmp(anchor, entry.name) == 0)
            return Math::CVector2f(entry.x, entry.y);
    }
    return Math::CVector2f(0.0f, 0.0f);
}

bool MultiSpriteLoader::Load(CSceneResources& resources, const Xml::CXmlNode& node, CSceneObject* object)
{
    if (object == nullptr)
        return false;
    bool result = true;
    const bool vertexColors = node.GetAttributeBool("vertexColors", false);
    Math::CVector2f pivot(0.0f, 0.0f);
    Math::CVector2f scale(1.0f, 1.0f);
    CStaticString<512> anchor;
    CVector<MultiSpriteSpriteEntry> entries;
    SpriteTemplates* templates = coreSystems != nullptr ? coreSystems->GetSpriteTemplates() : nullptr;

    for (int i = 0; i < node.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = node[static_cast<unsigned int>(i)];
        if (child.CompareName("Pivot"))
        {
            CXmlObjectsParser::ParseVector2f(child, pivot);
            child.FindAttribute("anchor").GetValue(anchor, "topLeft");
        }
        else if (child.CompareName("Scale"))
        {
            CXmlObjectsParser::ParseVector2f(child, scale);
        }
        else if (child.CompareName("Sprites"))
        {
            for (int j = 0; j < child.GetNumChildren(); ++j)
            {
                const Xml::CXmlNode sprite = child[static_cast<unsigned int>(j)];
                if (!sprite.CompareName("Sprite"))
                    continue;
                CStaticString<256> fileName;
                sprite.FindAttribute("filename").GetValue(fileName, "");
                MultiSpriteSpriteEntry entry;
                // Without templates the entry keeps its default sprite but is still added, so the
                // group sizes match the XML.
                if (templates != nullptr)
                    entry.sprite = templates->Create(fileName.Get(), nullptr, nullptr, TEXTURE_FLIP_NONE, false);
                entry.group = sprite.GetAttributeStringId("group", CStringId());
                entries.PushBack(entry);
            }
        }
        else
        {
            result = false;
        }
    }

    // This has to stand before the object is changed, and it guards the uses of entries[0] below.
    if (entries.GetSize() == 0)
    {
        CLog::Warning("MultiSprite: no \"Sprite\" element; the object gets no mesh");
        return false;
    }
    // The boxes are changed in place, so the mesh and the component below both get the final ones.
    // The anchor is taken from each sprite's own box, which lines up sprites of different sizes at
    // that point. The shift comes before the scale, so the pivot is in unscaled units: a box from
    // 0 to 100 with anchor "center", pivot 0 and scale 2 becomes -100 to 100.
    for (MultiSpriteSpriteEntry& entry : entries)
    {
        CAABB& box = entry.sprite.GetData().box;
        const Math::CVector2f offset = AnchorOffset(anchor.Get(), box);
        const float dx = pivot.x + offset.x;
        const float dy = pivot.y + offset.y;
        box = CAABB((box.minX - dx) * scale.x, (box.minY - dy) * scale.y, (box.maxX - dx) * scale.x,
                    (box.maxY - dy) * scale.y);
    }

    object->SetMesh(resources.AddMesh(CSpriteFactory::CreateSprite(entries[0].sprite, vertexColors, false)));
    // A component already on the object is kept and gets the new entries added to its groups.
    MultiSpriteSceneObjectComponent* component = object->GetComponent<MultiSpriteSceneObjectComponent>();
    if (component == nullptr)
    {
        component = new MultiSpriteSceneObjectComponent();
        object->SetComponent(component);
    }
    component->SetSpriteEntries(entries);
    component->SetSceneObject(object);
    CMaterial* material = SceneObjectMaterialUtil::EnsureMaterial(resources, *object);
    SceneObjectMaterialUtil::SetFirstTexture(*material, entries[0].sprite.GetTexture());
    return result;
}
