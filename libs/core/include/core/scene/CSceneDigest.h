#pragma once
// A digest of everything the camera passes over a scene read when they draw: the cameras, and
// for every object that may be drawn its placement, bounds, visibility, layer flags, mesh
// (vertex and index bytes included) and materials. Two frames with the same digest draw the
// same picture, so the second one need not be drawn.

#include "core/containers/CVector.h"
#include "core/gl/CScissorState.h"
#include "core/math/CMatrix4f.h"
#include "core/math/SRectangle.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

class CMaterial;
class CMesh;
class CSceneCamera;
class CSceneObject;
class CSceneObjectBoneAnimations;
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

    // Before AddObjects, once for each pass: where the objects of the layers in layerMask land on
    // screen, so that each object's screen box is recorded with its own digest.
    void AddScreen(const Math::CMatrix4f& viewProjection, const SRectangle& viewport, int layerMask);
    // Compared with the digest of the picture drawn before: true when the pictures can differ
    // only inside region (empty when they cannot differ at all, window pixels, origin bottom
    // left); false when they may differ anywhere (a camera or outside state changed, the draw
    // order changed, something's screen box is unknown, or no screen was set).
    bool GetChangedRegion(const CSceneDigest& before, CScissorState& region);

    uint64_t GetValue() const { return value; }
    // Something drawn changes with the clock alone (a program reading the time, a skinned mesh
    // without a player): equal digests do not promise an equal picture.
    bool IsTimeDependent() const { return timeDependent; }

private:
    struct SDrawn
    {
        const CSceneObject* object;
        uint64_t value;
        // Drawn differently every frame.
        bool changing;
        CScissorState box;
    };

    void AddDrawn(const CSceneObject& object, int layerFlags, uint64_t own, bool changing);
    // The object's mesh on screen, bones' reach included; false when it cannot be told.
    bool ScreenBox(const CSceneObject& object, int layerFlags, CScissorState& box) const;
    void AddObject(const CSceneObject& object, int inheritedVisibility, int inheritedLayerFlags);
    void AddMesh(const CMesh& mesh, const CSceneObjectBoneAnimations* player);
    void AddPose(const CSceneObjectBoneAnimations& player);
    void AddBuffer(const CVertexBuffer& buffer);
    void AddMaterial(const CMaterial* material);
    void AddBytes(const void* bytes, size_t size);
    void AddWord(uint64_t word);

    uint64_t value;
    bool timeDependent;
    // Seed and cameras: what changes the whole picture.
    uint64_t frameValue;
    struct SScreen
    {
        Math::CMatrix4f viewProjection;
        SRectangle viewport;
        int layerMask;
    };
    static const int MAX_SCREENS = 8;

    SScreen screens[MAX_SCREENS];
    int screenCount;
    bool screenKnown;
    bool boxesKnown;
    CVector<SDrawn> drawn;
    std::unordered_map<const CSceneObject*, int> drawnIndex;
};
