#pragma once
// The "TutorialMeshContours" object tag: one child object per "TutorialPieceContour" file, each
// carrying the contour's points ("x, y" lines) as an index-free mesh for the overlay to read.

#include "core/sceneloading/ISceneObjectLoader.h"
#include "core/strings/CString.h"

class TutorialMeshContoursLoader : public ISceneObjectLoader
{
public:
    // The result of the last contour file (true without any).
    bool Load(CSceneResources& resources, const Xml::CXmlNode& node, CSceneObject* object) override;

    // True, with a mesh on object, when the file had content; false and no mesh otherwise.
    static bool LoadTutorialPieceContour(const CString& filename, CSceneResources& resources, CSceneObject& object);
};
