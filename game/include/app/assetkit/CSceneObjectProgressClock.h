#pragma once
// Shows a fraction as a clock wedge of a square picture: owns its object's mesh and rebuilds
// it whenever the fraction changes (growth meters, booster buttons).

#include "core/scene/ISceneObjectComponent.h"
#include "core/sceneloading/CSpriteTemplate.h"

class CMesh;
class CSceneObject;

class CSceneObjectProgressClock : public ISceneObjectComponent
{
public:
    // object is borrowed; the first mesh is built at once.
    CSceneObjectProgressClock(const CSpriteTemplate& image, CSceneObject* object, bool clockwise, float fraction);
    ~CSceneObjectProgressClock() override;
    CSceneObjectProgressClock(const CSceneObjectProgressClock&) = delete;
    CSceneObjectProgressClock& operator=(const CSceneObjectProgressClock&) = delete;

    void Update(float) override {}

    // Replaces the clock's mesh by one covering fraction of a full turn.
    void SetProgress(float fraction);

    const CSpriteTemplate& GetImage() const { return image; }

private:
    // Only the mesh this clock made is deleted: a mesh someone else put on the object belongs
    // to its scene resources.
    void DeleteOwnMesh();

    CSpriteTemplate image;
    CSceneObject* sceneObject;
    bool clockwise;
    CMesh* ownMesh;
};
