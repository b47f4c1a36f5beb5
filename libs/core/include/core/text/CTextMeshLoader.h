#pragma once
// The scene loader's reader of "Text" mesh elements: gives the object a text component, a
// blended material when it has none and an empty mesh, reads the layout, and prints the
// element's key or literal text at once.

#include "core/sceneloading/ISceneObjectLoader.h"
#include "core/strings/CStringId.h"

class CFonts;
class CLocalizationSystem;
class CTextStyles;

class CTextMeshLoader : public ISceneObjectLoader
{
public:
    // Bytes of the "key" attribute that are used.
    static const int MAX_KEY_LENGTH = 511;

    // None owned. A text whose font is not registered takes defaultFont; styles may be null.
    CTextMeshLoader(CFonts* fonts, const CStringId& defaultFont, CLocalizationSystem* localization,
                    CTextStyles* styles);

    // False only for a null object.
    bool Load(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* object) override;

private:
    CFonts* fonts;
    CStringId defaultFont;
    CLocalizationSystem* localization;
    CTextStyles* styles;
};
