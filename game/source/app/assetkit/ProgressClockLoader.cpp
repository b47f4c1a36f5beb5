/*
 * Loads a sprite that is shown as a progress clock. Attributes and children are read first, then
 * the sprite is created, and its box is moved by pivot and anchor and scaled. Last comes the clock
 * component, which builds the mesh from that box and sets it on the object, so nothing here adds a
 * mesh to the resources. An unknown child makes the result false without stopping the load.
 */
#include "app/assetkit/ProgressClockLoader.h"

#include "app/assetkit/CSceneObjectProgressClock.h"
#include "app/assetkit/MultiSpriteLoader.h"
#include "app/assetkit/SceneObjectMaterialUtil.h"
#include "core/math/CVector3f.h"
#include "core/scene/CSceneObject.h"
#include "core/sceneloading/CAtlasSpriteFactory.h"
#include "core/sceneloading/CXmlObjectsParser.h"
#include "core/strings/CStaticString.h"
#include "xml/CXmlNode.h"

ProgressClockLoader::ProgressClockLoader(CTextureManager* textures, CShaders* /*shaders*/, IFileLocator* locator,
                                         CModelCache* /*models*/, CAtlases* atlases)
    : textures(textures), locator(locator), atlases(atlases)
{
}

bool ProgressClockLoader::Load(CSceneResources& resources, const Xml::CXmlNode& node, CSceneObject* object)
{
    if (object == nullptr)
        return false;
    bool result = true;
    CStaticString<512> fileName;
    node.FindAttribute("filename").GetValue(fileName, "");
    const bool rotate = node.GetAttributeBool("rotate", false);
    // Without the attribute the clock starts full.
    const float fraction = node.GetAttributeFloat("fillFraction", 1.0f);
    const bool clockwise = node.GetAttributeBool("clockwise", true);
    bool hasRectangle = false;
    CAABB rectangle(0, 0, 0, 0);
    // Three components are read, but only x and y move the box.
    Math::CVector3f pivot(0.0f, 0.0f, 0.0f);
    CStaticString<512> anchor;
    Math::CVector2f scale(1.0f, 1.0f);
    // Negative values stand for no size given; the sprite gets a size only if width and height are
    // both positive.
    Math::CVector2f size(-1.0f, -1.0f);
    bool flipU = false;
    bool flipV = false;

    for (int i = 0; i < node.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = node[static_cast<unsigned int>(i)];
        if (child.CompareName("Rectangle"))
        {
            // The flag is needed because a rectangle of zeros could also come from the XML;
            // without the element a null pointer is passed.
            hasRectangle = true;
            rectangle = CAABB(child.GetAttributeFloat("minX", 0.0f), child.GetAttributeFloat("minY", 0.0f),
                              child.GetAttributeFloat("maxX", 0.0f), child.GetAttributeFloat("maxY", 0.0f));
        }
        else if (child.CompareName("Pivot"))
        {
            CXmlObjectsParser::ParseVector3f(child, pivot);
            child.FindAttribute("anchor").GetValue(anchor, "topLeft");
        }
        else if (child.CompareName("Scale"))
        {
            CXmlObjectsParser::ParseVector2f(child, scale);
        }
        else if (child.CompareName("Size"))
        {
            size = Math::CVector2f(child.GetAttributeFloat("width", -1.0f), child.GetAttributeFloat("height", -1.0f));
        }
        else if (child.CompareName("Flip"))
        {
            flipU = child.GetAttributeBool("u", false);
            flipV = child.GetAttributeBool("v", false);
        }
        else
        {
            result = false;
        }
    }

    CMaterial* material = SceneObjectMaterialUtil::EnsureMaterial(resources, *object);
    // The two flags are packed into one enum value, with u as bit 0 and v as bit 1, so flipping
    // both gives 3.
    const ETexureFlip flip = static_cast<ETexureFlip>((flipV ? 2 : 0) + (flipU ? 1 : 0));
    const bool hasSize = size.x > 0.0f && size.y > 0.0f;
    CSpriteTemplate image =
        CAtlasSpriteFactory::Create(atlases, textures, locator, fileName.Get(), hasRectangle ? &rectangle : nullptr,
                                    hasSize ? &size : nullptr, flip, rotate);

    // The box is taken by reference, so the assignment below changes the image itself.
    CAABB& box = image.GetData().box;
    // The anchor counts only if a file was named; the plain pivot applies in either case.
    if (fileName.Get()[0] != '\0')
    {
        const Math::CVector2f offset = MultiSpriteLoader::AnchorOffset(anchor.Get(), box);
        pivot.x += offset.x;
        pivot.y += offset.y;
    }
    // The shift comes before the scale. A box from 0 to 64 with anchor "center", pivot 0 and scale
    // 0.5 becomes -16 to 16.
    box = CAABB((box.minX - pivot.x) * scale.x, (box.minY - pivot.y) * scale.y, (box.maxX - pivot.x) * scale.x,
                (box.maxY - pivot.y) * scale.y);

    // The constructor builds the mesh right away, so the box has to be final by now.
    object->SetComponent(new CSceneObjectProgressClock(image, object, clockwise, fraction));
    SceneObjectMaterialUtil::SetFirstTexture(*material, image.GetTexture());
    return result;
}
