/*
 * Drives a particle effect by hand and checks its particles, its mesh and its scene object after
 * steps of known length. The tests fill the shared description first, then build the effect from
 * it, then step it. A step advances the timer, updates the effect and rewrites the mesh, so slots
 * and vertex buffers can be compared right after it. Where only the motion or the texture cell of
 * one particle matters, a local particle goes straight through the emitter or the particle update,
 * without the frame loop. Lengths, counts and intervals are chosen so that the expected numbers
 * can be worked out by hand.
 */
#include "core/math/CMatrix3f.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/particles/CParticleEffect.h"
#include "core/particles/SParticleEffectData.h"
#include "core/platform/CTimer.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// An effect under a root node, drawn with a material without textures (no half texel), and
// stepped with frames of chosen length.
class ParticleEffect : public ::testing::Test
{
protected:
    ParticleEffect() : root(nullptr, -1, 0)
    {
        // The seed makes the remaining random draws, such as the choice of a texture cell, repeat
        // from run to run.
        std::srand(7);
        // Fixed ranges: every particle starts the same, whatever the random draws.
        data.emitter.velocityMin = data.emitter.velocityMax = 100.0f;
        // With no spread and an angle of 0 the start velocity is (100, 0), which the motion test
        // relies on.
        data.emitter.spread = 0.0f;
        data.emitter.angle = 0.0f;
        data.emitter.timeToLiveMin = data.emitter.timeToLiveMax = 1.0f;
        // A dampening of 1 takes nothing from the velocity, because the loss is proportional to 1
        // minus this value.
        data.emitter.dampeningMin = data.emitter.dampeningMax = 1.0f;
        data.emitter.sizeChangeMin = data.emitter.sizeChangeMax = Math::CVector2f(0.0f, 0.0f);
    }

    // The body runs before the members are destroyed, so the effect goes while the root and the
    // material it was given still exist. Tests that end without an effect delete null, which does
    // nothing.
    ~ParticleEffect() override { delete effect; }

    // Builds the effect from the description as it stands at the call, so a test must change the
    // data before calling this. The pointer is simply overwritten: a test that calls this again
    // has to delete the old effect first.
    CParticleEffect& Make(const Math::CVector2f& position = Math::CVector2f(0.0f, 0.0f), int capacity = 64)
    {
        effect = new CParticleEffect(&root, -1, &material, position, data, 0.0f, capacity);
        return *effect;
    }

    // Runs one frame: the timer must advance before the update that reads it, and the mesh is
    // written after the update so that it shows the new state. The result is that of the update,
    // false once the effect has finished; the mesh is written in that case too.
    bool Step(float seconds)
    {
        timer.Advance(seconds);
        const bool running = effect->Update(timer, nullptr);
        effect->UpdateMesh(MeshData());
        return running;
    }

    CMeshData* MeshData() { return effect->GetMesh()->GetData().Get(); }
    // Two floats a vertex and four vertices a particle: vertex v has its x at 2 * v and its y at 2
    // * v + 1.
    const float* Positions() { return MeshData()->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats(); }

    // Looks at each slot up to the limit instead of stopping at the first dead one, because dead
    // slots can lie between live ones.
    int LiveParticles()
    {
        int live = 0;
        for (int i = 0; i < effect->GetParticleLimit(); ++i)
            live += effect->GetParticles()[i].timeLeft > 0.0f ? 1 : 0;
        return live;
    }

    CSceneObject root;
    CMaterial material;
    SParticleEffectData data;
    CTimer timer;
    // Owned by the fixture. Tests may also assign it directly when they need other constructor
    // arguments than Make passes.
    CParticleEffect* effect = nullptr;
};
} // namespace

TEST_F(ParticleEffect, ConstructionBuildsTheQuadIndicesAndPlacesTheObject)
{
    data.particleCount = 3;
    data.blendMode = SParticleEffectData::BLEND_MODE_ADD;
    effect = new CParticleEffect(&root, 5, &material, Math::CVector2f(1.0f, 2.0f), data, 4.0f, 64);
    CSceneObject* object = effect->GetSceneObject();
    EXPECT_EQ(object->GetParent(), &root);
    EXPECT_EQ(object->GetLayerFlags(), 5);
    EXPECT_EQ(object->GetMaterial(0), &material);
    EXPECT_EQ(object->GetMesh(), effect->GetMesh());
    EXPECT_EQ(object->GetName(), CStringId("CParticleEffect"));
    EXPECT_EQ(object->GetTransformation().translation.z, 4.0f);
    // Each quad is two triangles sharing the edge between its second and third vertex, and the
    // next quad repeats the pattern with 4 added: 0 1 2, 2 1 3, then 4 5 6, 6 5 7.
    const unsigned short expected[12] = {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(MeshData()->GetIndices()[i], expected[i]);
    // The buffers are sized by the capacity, 64 particles of 4 vertices, while the counts below
    // follow the 3 particles of the description: 3 * 4 vertices and 3 * 6 indices, even before the
    // first update.
    EXPECT_EQ(MeshData()->GetVertexCapacity(), 256);
    EXPECT_EQ(MeshData()->GetVertexCount(), 12);
    EXPECT_EQ(MeshData()->GetIndexCount(), 18);
}

TEST_F(ParticleEffect, EmissionTimeDecidesHowLongTheEffectRuns)
{
    struct SCase
    {
        float timeToEmit;
        bool paused;
        int frames;
        bool runningAfter;
        int live;
    };
    // At 1/60 s a frame, 119 frames come to about 1.98 s and 121 to about 2.02 s. The two paused
    // cases thus stand on either side of the 2 s mark and leave out frame 120, where rounding
    // would decide.
    const SCase cases[] = {
        // Nothing emitted: finished at the first update.
        {0.0f, false, 1, false, 0},
        // Endless: still emitting after a long time.
        {-1.0f, false, 600, true, 16},
        // Paused with 2 s left: emits nothing and ends when the 2 s have run down.
        {2.0f, true, 119, true, 0},
        {2.0f, true, 121, false, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.timeToEmit);
        SCOPED_TRACE(c.frames);
        data.timeToEmit = c.timeToEmit;
        // An interval of 0.05 s and lives of 1 s would keep twenty particles alive, so in the
        // endless case it is the limit of sixteen slots that sets the count.
        data.emitter.emissionInterval = 0.05f;
        delete effect;
        Make();
        effect->SetPaused(c.paused);
        bool running = true;
        for (int i = 0; i < c.frames; ++i)
            running = Step(1.0f / 60.0f);
        EXPECT_EQ(running, c.runningAfter);
        EXPECT_EQ(effect->IsFree(), !c.runningAfter);
        // Being alive does not depend on having particles: the paused effect with time left counts
        // as alive with none. An emission time of 0 does not, and a finite one only until the
        // effect has finished.
        EXPECT_EQ(effect->IsAlive(), c.timeToEmit < 0.0f || (c.runningAfter && c.timeToEmit > 0.0f));
        EXPECT_EQ(LiveParticles(), c.live);
        if (!c.runningAfter)
        {
            // The update that finishes the effect also detaches and hides its object; no call to
            // Kill is needed.
            EXPECT_EQ(effect->GetSceneObject()->GetParent(), nullptr);
            EXPECT_EQ(effect->GetSceneObject()->GetVisibility(), CSceneObject::VISIBILITY_NEVER);
        }
    }
}

TEST_F(ParticleEffect, TheAccumulatorReleasesWhatTheTimePaysForAndCarriesOneIntervalAtMost)
{
    data.particleCount = 16;
    Make();
    // 0.1 waiting plus 0.35: four intervals paid, about 0.05 left.
    Step(0.35f);
    EXPECT_EQ(LiveParticles(), 4);
    // The tolerance allows for the rounding of taking 0.1 away four times.
    EXPECT_NEAR(effect->GetEmitter().accumulator, 0.05f, 1e-5f);

    // Sixteen alive at once: the time piles up only to one interval.
    data.emitter.timeToLiveMin = data.emitter.timeToLiveMax = 100.0f;
    delete effect;
    Make();
    // 0.1 waiting plus 2.0 would pay for 21 particles, but there are only 16 slots. The 0.5 left
    // over is cut to one interval, 0.1; otherwise slots that free later would be refilled in a
    // burst.
    Step(2.0f);
    EXPECT_EQ(LiveParticles(), 16);
    EXPECT_FLOAT_EQ(effect->GetEmitter().accumulator, 0.1f);
    // A whole interval is waiting here, yet nothing may be emitted while no slot is free.
    Step(0.0f);
    EXPECT_EQ(LiveParticles(), 16);
    // A slot frees: one particle follows with the next bit of time.
    effect->GetParticles()[3].timeLeft = 0.0f;
    Step(0.001f);
    EXPECT_EQ(LiveParticles(), 16);
    // Checks the slot itself, not just the count: a remaining life near 100 s means that the freed
    // slot was used again.
    EXPECT_GT(effect->GetParticles()[3].timeLeft, 99.0f);
}

TEST_F(ParticleEffect, TheParticleCountIsCappedByTheCapacityAndNeverNegative)
{
    struct SCase
    {
        int count;
        int limit;
    };
    // The limit is the count held between 0 and the capacity of 64: 100 becomes 64, -5 becomes 0,
    // and 16 stays.
    const SCase cases[] = {{100, 64}, {0, 0}, {-5, 0}, {16, 16}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.count);
        data.particleCount = c.count;
        // The loop below covers 120 * 0.05 = 6 s, so an emission time of 7 s is still running at
        // the end, and lives of 100 s mean that no particle dies on the way.
        data.timeToEmit = 7.0f;
        // Each step of 0.05 s pays for five particles, which fills even 64 slots in 13 steps.
        data.emitter.emissionInterval = 0.01f;
        data.emitter.timeToLiveMin = data.emitter.timeToLiveMax = 100.0f;
        delete effect;
        Make();
        EXPECT_EQ(effect->GetParticleLimit(), c.limit);
        EXPECT_EQ(MeshData()->GetVertexCount(), 4 * c.limit);
        for (int i = 0; i < 120; ++i)
            Step(0.05f);
        EXPECT_EQ(LiveParticles(), c.limit);
        // Without particles the effect still lives while it emits.
        EXPECT_TRUE(effect->IsAlive());
        EXPECT_FALSE(effect->IsFree());
    }
}

TEST_F(ParticleEffect, AParticleMovesGrowsTurnsAndCollapsesAtTheEmitterWhenItDies)
{
    data.emitter.dampeningMin = data.emitter.dampeningMax = 0.9f;
    data.emitter.sizeMin = data.emitter.sizeMax = Math::CVector2f(4.0f, 6.0f);
    data.emitter.sizeChangeMin = data.emitter.sizeChangeMax = Math::CVector2f(10.0f, 20.0f);
    data.emitter.rotationSpeedMin = data.emitter.rotationSpeedMax = 2.0f;
    data.directionalForce = Math::CVector2f(0.0f, -50.0f);
    Make(Math::CVector2f(30.0f, 40.0f));
    // A particle outside the effect's own slots, so that just the emitter and the single update
    // act on it.
    SParticle particle;
    effect->GetEmitter().EmitParticle(particle);
    // The description is in world space here, so the emitter's position goes into the particle and
    // not into the object.
    EXPECT_EQ(particle.position, Math::CVector2f(30.0f, 40.0f));
    EXPECT_FLOAT_EQ(particle.velocity.x, 100.0f);
    EXPECT_NEAR(particle.velocity.y, 0.0f, 1e-4f);
    EXPECT_EQ(particle.rotation, 0.0f);

    const float dt = 0.1f;
    // With a step of 0.1 s the numbers are: x velocity 100 - 30 = 70 and x position 30 + 7 = 37; y
    // velocity -5 + 1.5 = -3.5 and y position 40 - 0.35 = 39.65.
    ASSERT_TRUE(effect->UpdateParticle(particle, dt));
    // Force first, then damping of the new velocity, then the move with it.
    const float vx = 100.0f - dt * 30.0f * 100.0f * (1.0f - 0.9f);
    const float vy0 = -50.0f * dt;
    const float vy = vy0 - dt * 30.0f * vy0 * (1.0f - 0.9f);
    EXPECT_FLOAT_EQ(particle.velocity.x, vx);
    EXPECT_NEAR(particle.velocity.y, vy, 1e-4f);
    EXPECT_FLOAT_EQ(particle.position.x, 30.0f + vx * dt);
    EXPECT_NEAR(particle.position.y, 40.0f + vy * dt, 1e-4f);
    EXPECT_FLOAT_EQ(particle.size.x, 5.0f);
    EXPECT_FLOAT_EQ(particle.size.y, 8.0f);
    EXPECT_FLOAT_EQ(particle.rotation, 0.2f);
    EXPECT_FLOAT_EQ(particle.timeLeft, 0.9f);

    // The step that ends its life collapses it at once.
    EXPECT_FALSE(effect->UpdateParticle(particle, 1.0f));
    EXPECT_EQ(particle.timeLeft, 0.0f);
    EXPECT_EQ(particle.position, Math::CVector2f(30.0f, 40.0f));
    EXPECT_EQ(particle.size, Math::CVector2f(0.0f, 0.0f));
    EXPECT_TRUE(particle.geometryChanged);
}

TEST_F(ParticleEffect, AParticleThatLeavesTheFloatRangeIsDropped)
{
    // One step of 0.5 s adds 1.5e38 to the velocity. Damping worked out as in the test above then
    // multiplies that by 15, well past the largest float of about 3.4e38.
    data.directionalForce = Math::CVector2f(3.0e38f, 0.0f);
    data.particleCount = 1;
    Make();
    for (int i = 0; i < 10; ++i)
    {
        Step(0.5f);
        // Covers the x and y of the vertices in the drawn range. If the particle has been dropped
        // the range may be empty, and then there is nothing to check.
        for (int v = 0; v < 2 * MeshData()->GetVertexCount(); ++v)
            ASSERT_TRUE(std::isfinite(Positions()[v])) << i;
    }
}

TEST_F(ParticleEffect, QuadCornersAreAxisAlignedWithoutRotationAndTurnedWithIt)
{
    data.particleCount = 1;
    data.emitter.sizeMin = data.emitter.sizeMax = Math::CVector2f(4.0f, 2.0f);
    Make();
    // One interval is already waiting when the effect is built, so even this tiny step gives birth
    // to the particle.
    Step(0.0001f);
    SParticle& particle = effect->GetParticles()[0];
    const float rotations[] = {0.0f, 0.5f};
    for (float rotation : rotations)
    {
        SCOPED_TRACE(rotation);
        // The slot is overwritten with known values for each rotation. The remaining time must be
        // above zero, or the slot would count as dead.
        particle = SParticle();
        particle.lifetime = particle.timeLeft = 1.0f;
        particle.position = Math::CVector2f(10.0f, 20.0f);
        particle.size = Math::CVector2f(4.0f, 2.0f);
        particle.rotation = rotation;
        Step(0.0f);
        // An update with no time leaves the particle in place and rewrites its quad.
        Math::CMatrix3f matrix;
        // The corners turn about the particle's centre first and are moved to its position
        // afterwards.
        matrix.Identity();
        matrix.Rotate(rotation);
        matrix.SetTranslation(Math::CVector2f(10.0f, 20.0f));
        // Half the size of (4, 2) to each side of the centre, in the order the indices expect:
        // left bottom, left top, right bottom, right top.
        const Math::CVector2f corners[4] = {Math::CVector2f(-2.0f, -1.0f), Math::CVector2f(-2.0f, 1.0f),
                                            Math::CVector2f(2.0f, -1.0f), Math::CVector2f(2.0f, 1.0f)};
        for (int v = 0; v < 4; ++v)
        {
            const Math::CVector2f expected = matrix * corners[v];
            EXPECT_NEAR(Positions()[2 * v], expected.x, 1e-4f) << v;
            EXPECT_NEAR(Positions()[2 * v + 1], expected.y, 1e-4f) << v;
        }
        if (rotation == 0.0f)
        {
            // The exact corners, not a matrix product.
            EXPECT_EQ(Positions()[0], 8.0f);
            // Float 7 is the y of the fourth vertex, 20 + 1; float 0 is the x of the first, 10 -
            // 2.
            EXPECT_EQ(Positions()[7], 21.0f);
        }
    }
}

TEST_F(ParticleEffect, TextureAnimationStepsThroughCellsByAge)
{
    data.emitter.textureFramesX = 4;
    // The value works as milliseconds a cell: at an age of 0.35 s three whole cells have passed,
    // so cell 3 of the four is shown, starting at 3 / 4 = 0.75.
    data.emitter.textureAnimationSpeed = 100;
    data.emitter.textureAnimationFrameCount = 4;
    Make();
    SParticle particle;
    particle.lifetime = particle.timeLeft = 1.0f;
    struct SStep
    {
        float dt;
        float uStart;
    };
    // Ages 0.35 s (cell 3) and 0.45 s (cell 0 again).
    const SStep steps[] = {{0.35f, 0.75f}, {0.1f, 0.0f}, {0.1f, 0.25f}};
    for (const SStep& step : steps)
    {
        EXPECT_TRUE(effect->UpdateParticle(particle, step.dt));
        EXPECT_FLOAT_EQ(particle.uvStart.x, step.uStart);
        EXPECT_FLOAT_EQ(particle.uvEnd.x, step.uStart + 0.25f);
        EXPECT_TRUE(particle.textureRectChanged);
        // Cleared by hand, so that the next true must come from the next update.
        particle.textureRectChanged = false;
    }
}

TEST_F(ParticleEffect, StillCellsArePickedAtRandomFromTheCountFromTheFirstFrame)
{
    data.emitter.textureFramesX = 4;
    data.emitter.textureFramesY = 2;
    // Cells are counted row by row. In a grid of 4 by 2, cells 4 and 5 are the first two of the
    // second row, with u at 0 and 0.25 and v from 0.5 to 1.
    data.emitter.textureFrame = 4;
    data.emitter.textureAnimationFrameCount = 2;
    Make();
    bool seen[2] = {false, false};
    for (int i = 0; i < 50; ++i)
    {
        SParticle particle;
        // No update follows, so the texture rectangle must already be right when the particle is
        // emitted.
        effect->GetEmitter().EmitParticle(particle);
        // Cells 4 and 5 sit in the second row.
        EXPECT_EQ(particle.uvStart.y, 0.5f);
        EXPECT_EQ(particle.uvEnd.y, 1.0f);
        ASSERT_TRUE(particle.uvStart.x == 0.0f || particle.uvStart.x == 0.25f);
        seen[particle.uvStart.x == 0.0f ? 0 : 1] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(ParticleEffect, GridsAndAnimationsWithoutCellsDoNotDivideByZero)
{
    // Built in code, unmended.
    data.emitter.textureFramesX = 0;
    data.emitter.textureFramesY = 0;
    data.emitter.textureAnimationSpeed = 10;
    data.emitter.textureAnimationFrameCount = 0;
    // The largest int, so that adding a cell to the start frame would leave the range of int.
    data.emitter.textureFrame = 2147483647;
    Make();
    // These 1.5 s are longer than a life of 1 s, so particles are born, animated and replaced
    // within the loop.
    for (int i = 0; i < 30; ++i)
        Step(0.05f);
    EXPECT_GT(LiveParticles(), 0);
}

TEST_F(ParticleEffect, WorldSpaceBearsOnWhereTheObjectAndTheParticlesGo)
{
    const bool spaces[] = {true, false};
    for (bool world : spaces)
    {
        SCOPED_TRACE(world);
        data.worldSpace = world;
        data.particleCount = 1;
        delete effect;
        Make(Math::CVector2f(50.0f, 60.0f));
        // A particle is not moved in the step of its birth, which is why its start can be compared
        // exactly.
        Step(0.0001f);
        ASSERT_EQ(LiveParticles(), 1);
        const Math::CVector3f& translation = effect->GetSceneObject()->GetTransformation().translation;
        const Math::CVector2f born = effect->GetParticles()[0].position;
        if (world)
        {
            // In either space object and particle add up to (50, 60). In world space the object
            // stays at the origin and the particle carries the position; in local space it is the
            // other way round, so the position is not applied twice.
            EXPECT_EQ(translation.x, 0.0f);
            EXPECT_EQ(translation.y, 0.0f);
            EXPECT_EQ(born, Math::CVector2f(50.0f, 60.0f));
        }
        else
        {
            EXPECT_EQ(translation.x, 50.0f);
            EXPECT_EQ(translation.y, 60.0f);
            EXPECT_EQ(born, Math::CVector2f(0.0f, 0.0f));
        }
    }
}

TEST_F(ParticleEffect, ColoursBlendFromStartToEndOverTheLife)
{
    data.particleCount = 1;
    data.emitter.startColor = CColorf(1.0f, 0.0f, 0.2f, 1.0f);
    data.emitter.endColor = CColorf(0.0f, 1.0f, 0.4f, 0.0f);
    data.emitter.timeToLiveMin = data.emitter.timeToLiveMax = 2.0f;
    Make();
    Step(0.0001f);
    // Half of the 2 s life is left, so each channel is halfway between start and end: blue is 0.2
    // + 0.5 * (0.4 - 0.2) = 0.3. The step of no time below rewrites the colours without ageing the
    // particle.
    effect->GetParticles()[0].timeLeft = 1.0f;
    Step(0.0f);
    const float* colours = MeshData()->GetVertexBuffer(CMeshData::mColorsBufferName)->GetFloats();
    for (int v = 0; v < 4; ++v)
    {
        EXPECT_FLOAT_EQ(colours[4 * v], 0.5f);
        EXPECT_FLOAT_EQ(colours[4 * v + 1], 0.5f);
        EXPECT_FLOAT_EQ(colours[4 * v + 2], 0.3f);
        EXPECT_FLOAT_EQ(colours[4 * v + 3], 0.5f);
    }
}

TEST_F(ParticleEffect, TheDrawnRangeEndsAtTheLastLiveParticle)
{
    data.particleCount = 8;
    data.emitter.emissionInterval = 0.01f;
    Make();
    // 0.01 waiting plus 0.045: five particles.
    Step(0.045f);
    ASSERT_EQ(LiveParticles(), 5);
    EXPECT_EQ(MeshData()->GetVertexCount(), 20);
    EXPECT_EQ(MeshData()->GetIndexCount(), 30);
    // Slots 3 and 4 die in the next step of 0.002 s. About 0.007 s is then waiting, less than one
    // interval, so no new particle fills them and slot 2 is the last live one: 3 * 4 = 12
    // vertices.
    effect->GetParticles()[4].timeLeft = 0.001f;
    effect->GetParticles()[3].timeLeft = 0.001f;
    Step(0.002f);
    EXPECT_EQ(MeshData()->GetVertexCount(), 12);
    // Once nothing lives and nothing is emitted the mesh is empty.
    effect->Stop();
    for (int i = 0; i < 4; ++i)
        Step(1.0f);
    EXPECT_TRUE(effect->IsFree());
    effect->UpdateMesh(MeshData());
    EXPECT_EQ(MeshData()->GetVertexCount(), 0);
    EXPECT_EQ(MeshData()->GetIndexCount(), 0);
}

TEST_F(ParticleEffect, KillEndsAtOnceAndSetRestartsTheObject)
{
    data.timeToEmit = -1.0f;
    Make();
    Step(0.5f);
    // Unlike Stop, this does not wait for the particles: the effect is endless and has live ones,
    // yet it is free at once.
    effect->Kill();
    EXPECT_TRUE(effect->IsFree());
    EXPECT_EQ(effect->GetSceneObject()->GetParent(), nullptr);
    EXPECT_EQ(effect->GetSceneObject()->GetVisibility(), CSceneObject::VISIBILITY_NEVER);
    EXPECT_FALSE(Step(0.1f));

    CSceneObject other(nullptr, -1, 0);
    CMaterial second;
    data.timeToEmit = 1.0f;
    data.particleCount = 2;
    data.worldSpace = false;
    // Restarts the same effect in place. The object must come back under the new parent, visible
    // again, and with the new material replacing the old one instead of being added to it.
    effect->Set(&other, 3, &second, Math::CVector2f(7.0f, 8.0f), data, 2.0f);
    EXPECT_FALSE(effect->IsFree());
    EXPECT_EQ(effect->GetSceneObject()->GetParent(), &other);
    EXPECT_EQ(effect->GetSceneObject()->GetVisibility(), CSceneObject::VISIBILITY_INHERIT);
    EXPECT_EQ(effect->GetSceneObject()->GetNumMaterials(), 1);
    EXPECT_EQ(effect->GetSceneObject()->GetMaterial(0), &second);
    EXPECT_EQ(effect->GetSceneObject()->GetLayerFlags(), 3);
    const Math::CVector3f& translation = effect->GetSceneObject()->GetTransformation().translation;
    EXPECT_EQ(translation.x, 7.0f);
    EXPECT_EQ(translation.y, 8.0f);
    EXPECT_EQ(translation.z, 2.0f);
    // Particles from before the restart are gone at once.
    EXPECT_EQ(LiveParticles(), 0);
    // The restarted emitter again has one interval waiting: 0.1 + 0.05 pays for one particle.
    EXPECT_TRUE(Step(0.05f));
    EXPECT_EQ(LiveParticles(), 1);
}
