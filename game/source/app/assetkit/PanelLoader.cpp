/*
 * Loads a panel from XML and puts its mesh and texture on a scene object. The caller names the
 * start and end elements and the axis, so one routine serves both directions. The children are
 * collected first, in any order, then PanelFactory builds the mesh and the material gets the first
 * start part's texture. An unknown child makes the result false, but the panel is still built.
 */
#include "app/assetkit/PanelLoader.h"

#include "app/CoreSystems.h"
#include "app/SpriteTemplates.h"
#include "app/assetkit/SceneObjectMaterialUtil.h"
#include "core/base/CLog.h"
#include "core/mesh/CMesh.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CXmlObjectsParser.h"
#include "core/strings/CStaticString.h"
#include "xml/CXmlNode.h"

void PanelLoader::LoadParts(const Xml::CXmlNode* sectionNode, PanelFactory::Section& out) const
{
    if (sectionNode == nullptr)
        return;
    SpriteTemplates* templates = coreSystems != nullptr ? coreSystems->GetSpriteTemplates() : nullptr;
    for (int i = 0; i < sectionNode->GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = (*sectionNode)[static_cast<unsigned int>(i)];
        // Other elements inside a section are skipped without affecting the result.
        if (!child.CompareName("Part"))
            continue;
        CStaticString<512> fileName;
        child.FindAttribute("filename").GetValue(fileName, "");
        // Without templates a default sprite is added, so the section keeps its number of parts.
        // Parts are appended, so a section element that occurs twice adds up.
        out.PushBack(templates != nullptr
                         ? templates->Create(fileName.Get(), nullptr, nullptr, TEXTURE_FLIP_NONE, false)
                         : CSpriteTemplate());
    }
}

bool PanelLoader::LoadPanel(CSceneResources& resources, const Xml::CXmlNode& node, CSceneObject* object,
                            const char* startName, const char* endName, int axis) const
{
    if (object == nullptr)
        return false;
    bool result = true;
    const bool vertexColors = node.GetAttributeBool("vertexColors", false);
    Math::CVector2f pivot(0.0f, 0.0f);
    CStaticString<512> anchor;
    // A length of zero or less means that no size was asked for, and the factory then uses the
    // count. That covers a missing Size element as well as a missing attribute, which reads as -1.
    Math::CVector2f size(0.0f, 0.0f);
    int count = 1;
    PanelFactory::Section start;
    PanelFactory::Section middle;
    PanelFactory::Section end;
    for (int i = 0; i < node.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = node[static_cast<unsigned int>(i)];
        if (child.CompareName("Pivot"))
        {
            // The reset keeps values of an earlier Pivot element from showing through.
            pivot = Math::CVector2f(0.0f, 0.0f);
            CXmlObjectsParser::ParseVector2f(child, pivot);
            child.FindAttribute("anchor").GetValue(anchor, "topLeft");
        }
        else if (child.CompareName("Size"))
        {
            size = Math::CVector2f(child.GetAttributeFloat("width", -1.0f), child.GetAttributeFloat("height", -1.0f));
        }
        else if (child.CompareName(startName))
        {
            LoadParts(&child, start);
        }
        else if (child.CompareName("Middle"))
        {
            // This number matters only if Size gives no positive length along the axis.
            count = child.GetAttributeInt("NumParts", 1);
            LoadParts(&child, middle);
        }
        else if (child.CompareName(endName))
        {
            LoadParts(&child, end);
        }
        else
        {
            result = false;
        }
    }

    CMesh* mesh =
        axis == 0
            ? PanelFactory::CreateLeftRightPanel(start, middle, end, size, count, pivot, anchor.Get(), vertexColors)
            : PanelFactory::CreateTopBottomPanel(start, middle, end, size, count, pivot, anchor.Get(), vertexColors);
    object->SetMesh(resources.AddMesh(mesh));
    // The material is ensured even if no texture follows, so the object has one to draw with.
    CMaterial* material = SceneObjectMaterialUtil::EnsureMaterial(resources, *object);
    // The panel's texture is its first start part's; without one the material keeps its own.
    if (start.GetSize() == 0)
        CLog::Warning("Panel: no %s part; the material's texture is kept", startName);
    else
        SceneObjectMaterialUtil::SetFirstTexture(*material, start[0].GetTexture());
    return result;
}
