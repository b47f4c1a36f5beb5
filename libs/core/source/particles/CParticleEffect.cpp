/*
 * Runs one particle effect: it moves a fixed pool of particles each frame and writes them as
 * textured quads into a mesh carried by its own scene object. Construction and Set both go through
 * Start, which takes over the settings, emission time and particle limit. Update ages live
 * particles, lets the emitter add more and decides whether the effect is finished, while
 * UpdateMesh turns slots flagged as changed into vertices. Kill detaches the object and marks the
 * effect free, after which Set can put the same instance to use again.
 */
#include "core/particles/CParticleEffect.h"

#include "core/math/CMatrix3f.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/particles/SParticleEffectData.h"
#include "core/platform/CTimer.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/sceneloading/CQuadFactory.h"
#include "core/texture/CTexture.h"

namespace
{
int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

// Milliseconds as a whole number, kept inside the range of the cell arithmetic.
long long ToMilliseconds(float seconds)
{
    const double ms = static_cast<double>(seconds) * 1000.0;
    // Only NaN differs from itself, and converting it to an integer would be undefined.
    if (!(ms == ms))
        return 0;
    // The bounds lie just inside the 64-bit range of about 9.22e18, so the cast below cannot
    // overflow.
    if (ms > 9.0e18)
        return 9000000000000000000LL;
    if (ms < -9.0e18)
        return -9000000000000000000LL;
    return static_cast<long long>(ms);
}

// The corners of a quad in the order (-w, -h), (-w, h), (w, -h), (w, h), two floats each.
void WriteCorners(float* positions, int vertex, const Math::CVector2f* corners)
{
    // Each vertex takes two floats, so the quad starting at vertex 8 fills floats 16 to 23.
    float* out = positions + 2 * vertex;
    for (int i = 0; i < 4; ++i)
    {
        out[2 * i] = corners[i].x;
        out[2 * i + 1] = corners[i].y;
    }
}

// Texture coordinates in the corner order of WriteCorners.
void WriteTextureCoords(float* uvs, int vertex, const Math::CVector2f& start, const Math::CVector2f& end)
{
    float* out = uvs + 2 * vertex;
    const float values[8] = {start.x, start.y, start.x, end.y, end.x, start.y, end.x, end.y};
    for (int i = 0; i < 8; ++i)
        out[i] = values[i];
}

// Returns null when the buffer is missing or has another component count, and UpdateMesh then
// leaves that attribute unwritten instead of using a wrong stride.
float* FloatsOf(CMeshData* meshData, const CStringId& name, int components)
{
    CVertexBuffer* buffer = meshData->GetVertexBuffer(name);
    if (buffer == nullptr || buffer->GetComponents() != components)
        return nullptr;
    return buffer->GetFloats();
}
} // namespace

CParticleEffect::CParticleEffect(CSceneObject* parent, int layerFlags, CMaterial* material,
                                 const Math::CVector2f& position, const SParticleEffectData& data, float depth,
                                 int capacity)
    : paused(false)
    , emissionTimeLeft(0.0f)
    , emitter()
    , directionalForce(0.0f, 0.0f)
    , particles(Clamp(capacity, 0, MAX_CAPACITY))
    , particleLimit(0)
    , worldSpace(true)
    , sceneObject(new CSceneObject(parent, -1, 0))
    , free(false)
    , halfTexel(0.0f, 0.0f)
    , hasParticles(false)
    , mesh(nullptr)
{
    // The pool size is settled here for the life of the object. Each particle owns 4 vertices and
    // 6 indices, so 10 particles need 40 and 60.
    const int quads = particles.GetSize();
    SP<CMeshData> meshData(new CMeshData(4 * quads, 6 * quads, true, CMeshData::RENDER_MODE_TRIANGLES, true, false, 2));
    unsigned short* indices = meshData->GetIndices();
    // The indices are written once, because slot q keeps vertices 4q to 4q + 3; later only the
    // counts change.
    for (int q = 0; q < quads; ++q)
        CQuadFactory::SetIndices(indices + 6 * q, 4 * q);
    mesh = new CMesh(meshData, false, false);

    sceneObject->SetLayerFlags(layerFlags);
    // The material has to be in place before Start, which reads its first texture to work out
    // halfTexel.
    sceneObject->AddMaterial(material);
    sceneObject->SetMesh(mesh);
    sceneObject->GetTransformation().translation.z = depth;
    sceneObject->GetTransformation().changed = true;
    sceneObject->SetName(CStringId("CParticleEffect"));
    Start(position, data);
}

CParticleEffect::~CParticleEffect()
{
    // Both objects are owned here. The scene object goes first because it still refers to the
    // mesh.
    delete sceneObject;
    delete mesh;
}

// Prepares an existing instance for another run, keeping its pool, mesh and scene object. With a
// null parent the object is not attached anywhere by this call.
void CParticleEffect::Set(CSceneObject* parent, int layerFlags, CMaterial* material, const Math::CVector2f& position,
                          const SParticleEffectData& data, float depth)
{
    if (parent != nullptr)
        parent->AddSceneObject(sceneObject, -1);
    free = false;
    hasParticles = false;
    sceneObject->SetLayerFlags(layerFlags);
    // The object only ever holds the one material it was given.
    if (sceneObject->GetNumMaterials() > 0)
        sceneObject->SetMaterial(0, material);
    else
        sceneObject->AddMaterial(material);
    CTransformation& transformation = sceneObject->GetTransformation();
    // The transformation is reset before Start, since Place may then write x and y into it;
    // resetting it afterwards would lose the position.
    transformation.translation = Math::CVector3f(0.0f, 0.0f, depth);
    transformation.scale = Math::CVector3f(1.0f, 1.0f, 1.0f);
    transformation.rotation = Math::CQuaternion();
    transformation.changed = true;
    sceneObject->SetVisibility(CSceneObject::VISIBILITY_INHERIT);
    Start(position, data);
    for (int i = 0; i < particleLimit; ++i)
        particles[i] = SParticle();
}

// Shared by construction and reuse. It does not clear the particles, which is why Set does so
// afterwards, once particleLimit is known.
void CParticleEffect::Start(const Math::CVector2f& position, const SParticleEffectData& data)
{
    paused = false;
    emissionTimeLeft = data.timeToEmit;
    emitter.Reset(data.emitter);
    directionalForce = data.directionalForce;
    // A negative count from code is as empty as 0: no negative vertex counts.
    particleLimit = Clamp(data.particleCount, 0, particles.GetSize());
    // Place reads worldSpace, so the flag must be taken over first.
    worldSpace = data.worldSpace;
    Place(position);

    CMeshData* meshData = mesh->GetData().Get();
    meshData->SetVertexCount(4 * particleLimit);
    meshData->SetIndexCount(6 * particleLimit);

    halfTexel = Math::CVector2f(0.0f, 0.0f);
    if (sceneObject->GetNumMaterials() > 0 && sceneObject->GetMaterial(0) != nullptr &&
        sceneObject->GetMaterial(0)->textures.GetSize() > 0)
    {
        const CTexture* texture = sceneObject->GetMaterial(0)->textures[0].texture.Get();
        if (texture != nullptr && texture->GetWidth() > 0 && texture->GetHeight() > 0)
        {
            // Texture coordinates run from 0 to 1, so half a texel of a 256 pixel wide texture is
            // 0.5 / 256, about 0.00195. Without a usable texture the inset stays zero.
            halfTexel = Math::CVector2f(0.5f / static_cast<float>(texture->GetWidth()),
                                        0.5f / static_cast<float>(texture->GetHeight()));
        }
    }
}

void CParticleEffect::Place(const Math::CVector2f& position)
{
    if (worldSpace)
    {
        // The object stays at the parent's origin; particles are born at the position in it.
        emitter.position = position;
        return;
    }
    // In local space the roles are reversed: particles are born at the object's origin and the
    // object itself carries the position, so moving it moves the living particles too.
    emitter.position = Math::CVector2f(0.0f, 0.0f);
    sceneObject->GetTransformation().translation.x = position.x;
    sceneObject->GetTransformation().translation.y = position.y;
    sceneObject->GetTransformation().changed = true;
}

// Returns false once the effect is free, which includes the call in which it runs out.
bool CParticleEffect::Update(const CTimer& timer, CSceneCamera* /*camera*/)
{
    const float dt = timer.GetFrameTime();
    // Living particles are advanced before new ones are emitted, so UpdateParticle first moves a
    // new particle on the next call.
    hasParticles = UpdateParticles(timer);
    // Exactly zero is the one value that means emission is over.
    const bool emitting = emissionTimeLeft > 0.0f || emissionTimeLeft < 0.0f;
    // Emission runs whether or not particles are alive.
    if (emitting && !paused && emitter.EmitParticles(particles, particleLimit, timer))
        hasParticles = true;
    // A negative time emits forever; pausing does not hold the count-down.
    if (emissionTimeLeft > 0.0f)
    {
        emissionTimeLeft -= dt;
        // Without this stop, 0.01 s left and a frame of 0.016 s would give -0.006, and a negative
        // time emits forever.
        if (emissionTimeLeft < 0.0f)
            emissionTimeLeft = 0.0f;
    }
    if (!hasParticles && !IsAlive())
        Kill();
    return !free;
}

bool CParticleEffect::UpdateParticles(const CTimer& timer)
{
    // With no particle alive the walk over the pool is skipped; Update sets the flag again when
    // the emitter reports new ones.
    if (!hasParticles)
        return false;
    const float dt = timer.GetFrameTime();
    bool alive = false;
    // The loop does not end at the first living particle, because each of them has to be advanced.
    for (int i = 0; i < particleLimit; ++i)
    {
        SParticle& particle = particles[i];
        if (particle.timeLeft > 0.0f && UpdateParticle(particle, dt))
            alive = true;
    }
    return alive;
}

// Returns whether the particle survives the step. One that runs out of time or leaves its reach is
// collapsed at once, so its slot counts as dead from then on.
bool CParticleEffect::UpdateParticle(SParticle& particle, float dt)
{
    if (particle.timeLeft > 0.0f)
    {
        // Damping works on the velocity the force has just changed; dt x 30 makes the factor
        // one per thirtieth of a second.
        particle.velocity.x += directionalForce.x * dt;
        // With a velocity of 100 after the force, dt of 1/60 and dampening of 0.9, this removes
        // 0.5 * 100 * 0.1 = 5 and leaves 95. A dampening of 1 removes nothing.
        particle.velocity.x -= ((dt * 30.0f) * particle.velocity.x) * (1.0f - particle.dampening);
        particle.velocity.y += directionalForce.y * dt;
        particle.velocity.y -= ((dt * 30.0f) * particle.velocity.y) * (1.0f - particle.dampening);
        particle.position.x += particle.velocity.x * dt;
        particle.position.y += particle.velocity.y * dt;
        particle.size.x += particle.sizeChange.x * dt;
        particle.size.y += particle.sizeChange.y * dt;
        // UpdateMesh rewrites only what is flagged. Colour is flagged on each step too, because it
        // depends on the time left.
        particle.geometryChanged = true;
        particle.colorChanged = true;
        particle.rotation += particle.rotationSpeed * dt;
        particle.timeLeft -= dt;

        const SParticleEmitterData& settings = emitter.settings;
        // A speed below 1 turns the animation off, which also keeps zero out of the division
        // below.
        if (settings.textureAnimationSpeed >= 1)
        {
            // The speed is the number of milliseconds per cell. At an age of 250 ms, with speed
            // 100, 4 cells and first frame 8, the cell is (250 / 100) % 4 + 8 = 10.
            const long long age = ToMilliseconds(particle.lifetime - particle.timeLeft);
            // At least one cell, since a remainder by zero is undefined.
            const long long cells = settings.textureAnimationFrameCount >= 1 ? settings.textureAnimationFrameCount : 1;
            emitter.SetTextureCell(particle, (age / settings.textureAnimationSpeed) % cells + settings.textureFrame);
        }
    }
    if (particle.timeLeft > 0.0f && particle.IsWithinReach())
        return true;
    Collapse(particle);
    return false;
}

void CParticleEffect::Collapse(SParticle& particle) const
{
    // The quad shrinks to a point at the emitter and stays there until the particle is reused.
    particle.timeLeft = 0.0f;
    particle.position = emitter.position;
    particle.size = Math::CVector2f(0.0f, 0.0f);
    // A point looks the same at any angle; an angle that is no longer finite would spoil it.
    particle.rotation = 0.0f;
    // The flag makes UpdateMesh overwrite the old quad. Without it a dead slot below the last
    // living one would go on being drawn at its final place.
    particle.geometryChanged = true;
}

// Writes changed slots into the vertex buffers and returns whether a written slot is alive. Each
// change flag is cleared only when its buffer was there to take the data.
bool CParticleEffect::UpdateMesh(CMeshData* meshData)
{
    if (meshData == nullptr)
        return false;
    if (!hasParticles)
    {
        // Zero counts keep quads from an earlier frame from being drawn again.
        meshData->SetVertexCount(0);
        meshData->SetIndexCount(0);
        return false;
    }
    float* positions = FloatsOf(meshData, CMeshData::mPositionsBufferName, 2);
    float* uvs = FloatsOf(meshData, CMeshData::mUvsBufferName, 2);
    float* colours = FloatsOf(meshData, CMeshData::mColorsBufferName, 4);
    // Only quads that fit every buffer are written.
    int quads = particleLimit;
    // Integer division drops a partial quad: a capacity of 42 vertices gives 10 quads.
    if (4 * quads > meshData->GetVertexCapacity())
        quads = meshData->GetVertexCapacity() / 4;

    bool alive = false;
    bool geometryChanged = false;
    // One past the highest living slot, not the number of living particles. With slots 0 and 5
    // alive it ends at 6, so 24 vertices and 36 indices are drawn, the dead slots between them as
    // points.
    int last = 0;
    const CColorf& start = emitter.settings.startColor;
    const CColorf& end = emitter.settings.endColor;
    for (int i = 0; i < quads; ++i)
    {
        SParticle& particle = particles[i];
        if (particle.timeLeft > 0.0f)
        {
            alive = true;
            last = i + 1;
        }
        const int vertex = 4 * i;
        if (particle.geometryChanged && positions != nullptr)
        {
            const float w = particle.size.x * 0.5f;
            const float h = particle.size.y * 0.5f;
            const float x = particle.position.x;
            const float y = particle.position.y;
            Math::CVector2f corners[4];
            // Unrotated particles skip the matrix and add the centre directly; both branches must
            // keep the corner order that the texture coordinates rely on.
            if (particle.rotation != 0.0f)
            {
                Math::CMatrix3f matrix;
                matrix.Identity();
                matrix.Rotate(particle.rotation);
                matrix.SetTranslation(particle.position);
                // Corners are given relative to the particle's centre, as the matrix adds the
                // position after turning them.
                corners[0] = matrix * Math::CVector2f(-w, -h);
                corners[1] = matrix * Math::CVector2f(-w, h);
                corners[2] = matrix * Math::CVector2f(w, -h);
                corners[3] = matrix * Math::CVector2f(w, h);
            }
            else
            {
                corners[0] = Math::CVector2f(x - w, y - h);
                corners[1] = Math::CVector2f(x - w, y + h);
                corners[2] = Math::CVector2f(x + w, y - h);
                corners[3] = Math::CVector2f(x + w, y + h);
            }
            WriteCorners(positions, vertex, corners);
            particle.geometryChanged = false;
            geometryChanged = true;
        }
        if (particle.textureRectChanged && uvs != nullptr)
        {
            // Half a texel in from each edge, so that neighbouring cells do not bleed in.
            WriteTextureCoords(uvs, vertex, particle.uvStart + halfTexel, particle.uvEnd - halfTexel);
            particle.textureRectChanged = false;
        }
        if (particle.colorChanged && colours != nullptr)
        {
            // A particle without a lifetime is dead at birth and shows its end colour.
            const float t = particle.lifetime > 0.0f ? 1.0f - particle.timeLeft / particle.lifetime : 1.0f;
            // The blend runs from start to end colour over the lifetime. With a lifetime of 2 and
            // 0.5 left, t is 0.75, giving a quarter of the start colour and three quarters of the
            // end colour.
            const float colour[4] = {(1.0f - t) * start.r + t * end.r, (1.0f - t) * start.g + t * end.g,
                                     (1.0f - t) * start.b + t * end.b, (1.0f - t) * start.a + t * end.a};
            // All four vertices get the same colour, four floats each, so a quad covers 16 floats.
            float* out = colours + 4 * vertex;
            for (int v = 0; v < 4; ++v)
            {
                for (int c = 0; c < 4; ++c)
                    out[4 * v + c] = colour[c];
            }
            particle.colorChanged = false;
        }
    }
    // Counts and bounding box depend on the geometry alone, so a frame that changes only colours
    // or texture cells leaves them as they are.
    if (geometryChanged)
    {
        meshData->SetVertexCount(4 * last);
        meshData->SetIndexCount(6 * last);
        meshData->UpdateBoundingBox();
    }
    return alive;
}

// Nothing is deleted here: the object leaves its parent and stays hidden until Set attaches it and
// restores its visibility.
void CParticleEffect::Kill()
{
    free = true;
    hasParticles = false;
    sceneObject->RemoveFromParent();
    sceneObject->SetVisibility(CSceneObject::VISIBILITY_NEVER);
}
