#pragma once
// The common reader of the strip-panel mesh tags: pivot, size, the three sections of parts
// by picture name, and the material the panel's texture goes into.

#include "app/assetkit/PanelFactory.h"
#include "core/sceneloading/ISceneObjectLoader.h"

class CoreSystems;

class PanelLoader : public ISceneObjectLoader
{
public:
    // Borrowed; the sprite templates are reached through it at load time.
    explicit PanelLoader(CoreSystems* coreSystems) : coreSystems(coreSystems) {}

    // Appends the picture of every "Part" child, in document order.
    void LoadParts(const Xml::CXmlNode* sectionNode, PanelFactory::Section& out) const;

protected:
    // startName and endName are the section elements; axis 0 lays the parts along x, 1 along y.
    bool LoadPanel(CSceneResources& resources, const Xml::CXmlNode& node, CSceneObject* object, const char* startName,
                   const char* endName, int axis) const;

private:
    CoreSystems* coreSystems;
};
