#pragma once
// A reader the scene loader hands one element kind to, registered by tag name. A mesh tag gets
// the child of "Mesh" and creates the object's mesh (registering what it creates with the
// resources); an object tag gets the child of "SceneObject" once the object is complete.

class CSceneObject;
class CSceneResources;

namespace Xml
{
class CXmlNode;
}

class ISceneObjectLoader
{
public:
    virtual ~ISceneObjectLoader() {}

    // The result is passed upwards; no caller stops a load for it.
    virtual bool Load(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* object) = 0;
};
