#pragma once
// The "TutorialPieceMesh" object tag: a textured piece shape exported as text (vertex lines
// "x, y, u, v", a "Faces" line, then face lines "a, b, c") becomes the object's mesh.

#include "core/sceneloading/ISceneObjectLoader.h"
#include "core/strings/CString.h"

class TutorialPieceMeshLoader : public ISceneObjectLoader
{
public:
    struct TutorialVertex
    {
        float x;
        float y;
        float u;
        float v;
    };

    struct TutorialFace
    {
        unsigned short a;
        unsigned short b;
        unsigned short c;
    };

    bool Load(CSceneResources& resources, const Xml::CXmlNode& node, CSceneObject* object) override;

    // The object gets a mesh in any case (empty without content); true when the file had content.
    static bool CreateTutorialPieceMesh(CSceneResources& resources, CSceneObject& object, const CString& filename);
};
