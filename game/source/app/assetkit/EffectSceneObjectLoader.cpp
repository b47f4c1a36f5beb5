/*
 * Reads one effect from an XML node and creates it on an object through that object's effect
 * component.
 */
#include "app/assetkit/EffectSceneObjectLoader.h"

#include "app/assetkit/EffectSceneObjectComponent.h"
#include "core/math/CVector2f.h"
#include "core/scene/CSceneObject.h"
#include "core/sceneloading/CXmlObjectsParser.h"
#include "xml/CXmlNode.h"

bool EffectSceneObjectLoader::Load(CSceneResources& /*resources*/, const Xml::CXmlNode& node, CSceneObject* object)
{
    // A missing object counts as success, with nothing created.
    if (object == nullptr)
        return true;
    const CStringId name = node.GetAttributeStringId("name", CStringId());
    const int layer = node.GetAttributeInt("layer", -1);
    const float depth = node.GetAttributeFloat("depth", 0.0f);
    Math::CVector2f position(0.0f, 0.0f);
    for (int i = 0; i < node.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = node[static_cast<unsigned int>(i)];
        if (child.CompareName("Position"))
            CXmlObjectsParser::ParseVector2f(child, position);
    }
    // An existing component is reused, so several effect nodes on one object gather in one
    // component and pause together.
    EffectSceneObjectComponent* component = object->GetComponent<EffectSceneObjectComponent>();
    if (component == nullptr)
    {
        component = new EffectSceneObjectComponent(coreSystems);
        object->SetComponent(component);
    }
    // This comes first because CreateEffect hands the component's scene object to the effects
    // system.
    component->SetSceneObject(object);
    component->CreateEffect(name, position, layer, depth);
    return true;
}
