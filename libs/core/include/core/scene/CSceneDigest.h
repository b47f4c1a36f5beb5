#pragma once
// A digest of everything the camera passes over a scene read when they draw: the cameras, and
// for every object that may be drawn its placement, bounds, visibility, layer flags, mesh
// (vertex and index bytes included) and materials. Two frames with the same digest draw the
// same picture, so the second one need not be drawn.

#include <cstddef>
#include <cstdint>

class CMaterial;
class CMesh;
class CSceneCamera;
class CSceneObject;
class CVertexBuffer;

class CSceneDigest
{
public:
    CSceneDigest();

    // Starts a new digest from a value that stands for state kept outside the scene (texture
    // uploads, debug switches).
    void Begin(uint64_t seed);
    void AddCamera(const CSceneCamera& camera);
    // The subtree as a drawing pass walks it; never-visible subtrees count only as such.
    void AddObjects(const CSceneObject* root);

    uint64_t GetValue() const { return value; }
    // Something drawn changes with the clock alone (a program reading the time, a skinned
    // mesh): equal digests do not promise an equal picture.
    bool IsTimeDependent() const { return timeDependent; }

private:
    void AddObject(const CSceneObject& object, int inheritedVisibility, int inheritedLayerFlags);
    void AddMesh(const CMesh& mesh);
    void AddBuffer(const CVertexBuffer& buffer);
    void AddMaterial(const CMaterial* material);
    void AddBytes(const void* bytes, size_t size);
    void AddWord(uint64_t word);

    uint64_t value;
    bool timeDependent;
};
