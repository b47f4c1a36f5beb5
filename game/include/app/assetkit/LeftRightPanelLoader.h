#pragma once
// The "LeftRightPanel" mesh tag: a horizontal strip of "Left", "Middle" and "Right" parts.

#include "app/assetkit/PanelLoader.h"

class LeftRightPanelLoader : public PanelLoader
{
public:
    explicit LeftRightPanelLoader(CoreSystems* coreSystems) : PanelLoader(coreSystems) {}

    bool Load(CSceneResources& resources, const Xml::CXmlNode& node, CSceneObject* object) override
    {
        return LoadPanel(resources, node, object, "Left", "Right", 0);
    }
};
