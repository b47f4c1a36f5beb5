#pragma once
// One running particle effect: a fixed array of particles moved, grown, turned, faded and
// animated every frame, and a scene object whose mesh of one quad per particle is rewritten
// from them. Everything is made at construction; the registry restarts finished objects with
// Set instead of making new ones, so a frame allocates nothing.

#include "core/containers/CArray.h"
#include "core/math/CVector2f.h"
#include "core/particles/CParticleEmitter.h"
#include "core/particles/SParticle.h"

class CMaterial;
class CMesh;
class CMeshData;
class CSceneCamera;
class CSceneObject;
class CTimer;
struct SParticleEffectData;

class CParticleEffect
{
public:
    // The registry's capacity; 4 vertices per particle must stay within 16-bit indices.
    static const int DEFAULT_CAPACITY = 64;
    static const int MAX_CAPACITY = 16384;

    // A running effect under parent (may be null) drawn with material (borrowed) at depth.
    CParticleEffect(CSceneObject* parent, int layerFlags, CMaterial* material, const Math::CVector2f& position,
                    const SParticleEffectData& data, float depth, int capacity);
    // Deletes the scene object and the mesh.
    ~CParticleEffect();
    CParticleEffect(const CParticleEffect&) = delete;
    CParticleEffect& operator=(const CParticleEffect&) = delete;

    // Restarts a free object with a description under parent, which must not be null.
    void Set(CSceneObject* parent, int layerFlags, CMaterial* material, const Math::CVector2f& position,
             const SParticleEffectData& data, float depth);

    // Advances by the frame time; false once the effect has finished or was killed. The camera
    // is not used.
    bool Update(const CTimer& timer, CSceneCamera* camera);
    bool UpdateParticles(const CTimer& timer);
    bool UpdateParticle(SParticle& particle, float dt);
    // Rewrites what the particles' flags say changed; true while a particle lives.
    bool UpdateMesh(CMeshData* meshData);

    // Ends the effect at once: free, and its scene object detached and hidden.
    void Kill();
    // No more particles; those alive live out their lives.
    void Stop() { emissionTimeLeft = 0.0f; }
    // Still emitting (the emission time left is not 0); says nothing about visible particles.
    bool IsAlive() const { return emissionTimeLeft > 0.0f || emissionTimeLeft < 0.0f; }

    // Pausing suspends emission only: particles move on and the emission time runs down.
    void SetPaused(bool newPaused) { paused = newPaused; }
    bool IsPaused() const { return paused; }
    bool IsFree() const { return free; }
    bool HasParticles() const { return hasParticles; }
    float GetEmissionTimeLeft() const { return emissionTimeLeft; }
    int GetParticleLimit() const { return particleLimit; }
    int GetCapacity() const { return particles.GetSize(); }
    bool IsWorldSpace() const { return worldSpace; }
    const Math::CVector2f& GetDirectionalForce() const { return directionalForce; }
    const Math::CVector2f& GetHalfTexel() const { return halfTexel; }
    CVector<SParticle>& GetParticles() { return particles; }
    const CVector<SParticle>& GetParticles() const { return particles; }
    CParticleEmitter& GetEmitter() { return emitter; }
    CSceneObject* GetSceneObject() const { return sceneObject; }
    CMesh* GetMesh() const { return mesh; }

private:
    void Start(const Math::CVector2f& position, const SParticleEffectData& data);
    void Place(const Math::CVector2f& position);
    void Collapse(SParticle& particle) const;

    bool paused;
    float emissionTimeLeft;
    CParticleEmitter emitter;
    Math::CVector2f directionalForce;
    CArray<SParticle> particles;
    int particleLimit;
    bool worldSpace;
    CSceneObject* sceneObject;
    bool free;
    Math::CVector2f halfTexel;
    bool hasParticles;
    CMesh* mesh;
};
