#pragma once
// The scene graph's root and the render queue, and one drawing pass per camera: the objects
// that pass the camera's layer mask, visibility and frustum test go into the queue with the
// lights of the pass, and the queue draws them.

#include "core/containers/CStaticVector.h"

class CDefaultShaderProgram;
class CMaterial;
class CMesh;
class CRenderQueue;
class CSceneCamera;
class CSceneObject;
class CSceneStats;
template <typename T>
class IRenderer;

class CScene
{
public:
    static const int MAX_LIGHTS = 16;

    // The queue batches meshes of at most maxBatchVertices vertices into a batch of batchSize
    // vertices and indices; program draws its debug outlines.
    CScene(CDefaultShaderProgram* program, bool batching, bool debug, int maxBatchVertices, int batchSize);
    // Deletes the root, which lets go of its children without deleting them.
    ~CScene();
    CScene(const CScene&) = delete;
    CScene& operator=(const CScene&) = delete;

    // Clears with the camera's clear data and draws its pass; stats may be null.
    void Render(IRenderer<CMesh>* renderer, float time, CSceneCamera* camera, bool useLights, CSceneStats* stats);
    void BuildRenderQueue(CSceneObject* object, CSceneCamera* camera, int inheritedVisibility, int inheritedLayerFlags,
                          int& sequence, CSceneStats* stats);
    void GetLights(CSceneObject* object, int inheritedLayerFlags, int cameraLayerMask);
    // Advances the bone animations of every object of the subtree that has a mesh.
    void UpdateAnimation(CSceneObject* object, float time);

    // The root included.
    int GetNumSceneObjects() const;
    void SetOverrideMaterial(CMaterial* material);

    CSceneObject* GetRootObject() const { return root; }
    CRenderQueue* GetRenderQueue() const { return renderQueue; }
    const CVector<CSceneObject*>& GetLightObjects() const { return lights; }

    // Debug switches.
    bool drawMeshes;
    bool drawDebugBoxes;
    bool drawDebugLines;

private:
    static int CountNumSceneObjects(const CSceneObject* object);

    CRenderQueue* renderQueue;
    CStaticVector<CSceneObject*, MAX_LIGHTS> lights;
    CSceneObject* root;
};
