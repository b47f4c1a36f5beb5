/*
 * Shows a fill fraction as a clock-shaped mesh on a scene object, building a new mesh for each
 * fraction and deleting the one before, because this class owns the mesh and not the scene's
 * resources.
 */
#include "app/assetkit/CSceneObjectProgressClock.h"

#include "core/mesh/CMesh.h"
#include "core/scene/CSceneObject.h"
#include "core/sceneloading/CSquareProgressClockFactory.h"

CSceneObjectProgressClock::CSceneObjectProgressClock(const CSpriteTemplate& image, CSceneObject* object, bool clockwise,
                                                     float fraction)
    : image(image), sceneObject(object), clockwise(clockwise), ownMesh(nullptr)
{
    SetProgress(fraction);
}

CSceneObjectProgressClock::~CSceneObjectProgressClock() { DeleteOwnMesh(); }

void CSceneObjectProgressClock::SetProgress(float fraction)
{
    DeleteOwnMesh();
    ownMesh = CSquareProgressClockFactory::CreateProgressClock(image, fraction, clockwise, false);
    if (sceneObject != nullptr)
        sceneObject->SetMesh(ownMesh);
}

void CSceneObjectProgressClock::DeleteOwnMesh()
{
    if (ownMesh == nullptr)
        return;
    // The object is detached only while it still shows this mesh; one set by other code in the
    // meantime stays.
    if (sceneObject != nullptr && sceneObject->GetMesh() == ownMesh)
        sceneObject->SetMesh(nullptr);
    delete ownMesh;
    ownMesh = nullptr;
}
