#pragma once
// The "TopBottomPanel" mesh tag: a vertical strip of "Top", "Middle" and "Bottom" parts.

#include "app/assetkit/PanelLoader.h"

class TopBottomPanelLoader : public PanelLoader
{
public:
    explicit TopBottomPanelLoader(CoreSystems* coreSystems) : PanelLoader(coreSystems) {}

    bool Load(CSceneResources& resources, const Xml::CXmlNode& node, CSceneObject* object) override
    {
        return LoadPanel(resources, node, object, "Top", "Bottom", 1);
    }
};
