/*
 * Samples tweens directly: a builder collects origin, destination, easing and callbacks, Build
 * turns them into a tween, and ApplyTransformation writes the pose for a given weight and time
 * into the transformation passed in. No timeline or frame loop is involved, so the expected values
 * can be worked out by hand from the eased fraction. Colour changes go to the meshes and materials
 * of the target objects instead of the transformation.
 */
#include "core/math/CTransformation.h"
#include "core/mesh/CMesh.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "coretest/SceneFixtures.h"
#include "genericswitcher/view/playback/TweenTransformationAnimation.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"

#include <gtest/gtest.h>

using GenericSwitcher::ITweenTransformationAnimation;
using GenericSwitcher::TweenPoint;
using GenericSwitcher::TweenTransformationAnimationBuilder;
using Math::CVector3f;

namespace
{
void ExpectVector(const CVector3f& actual, const CVector3f& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}
} // namespace

TEST(Tween, ValuesAtKeyTimes)
{
    enum EShape
    {
        LINE,
        CURVE,
        PULSE,
    };
    struct SCase
    {
        const char* what;
        EShape shape;
        CTween::FEase function;
        // Quad with mode out gives 1 - (1 - 0.5)^2 = 0.75 half-way, hence 7.5 of 10 and a scale of
        // 1.75.
        CTween::EEaseMode mode;
        // Seconds, which equal the fraction played because each case lasts 1 s; 1.5 lies past the
        // end and yields the end pose.
        float time;
        // Blends from the transformation's present values: half-way the linear pose is (5, 10, 0)
        // with scale 1.5, and weight 0.5 from zero and scale 1 gives (2.5, 5, 0) and 1.25.
        float weight;
        CVector3f translation;
        CVector3f scale;
    } const cases[] = {
        {"linear half-way",
         LINE,
         &CTweenFunctions::Linear,
         CTween::EASE_MODE_IN,
         0.5f,
         1.0f,
         {5, 10, 0},
         {1.5f, 1.5f, 1}},
        {"quad out half-way",
         LINE,
         &CTweenFunctions::Quad,
         CTween::EASE_MODE_OUT,
         0.5f,
         1.0f,
         {7.5f, 15, 0},
         {1.75f, 1.75f, 1}},
        {"weight scales the blend",
         LINE,
         &CTweenFunctions::Linear,
         CTween::EASE_MODE_IN,
         0.5f,
         0.5f,
         {2.5f, 5, 0},
         {1.25f, 1.25f, 1}},
        {"the end ignores the weight",
         LINE,
         &CTweenFunctions::Linear,
         CTween::EASE_MODE_IN,
         1.5f,
         0.5f,
         {10, 20, 0},
         {2, 2, 1}},
        {"curve half-way",
         CURVE,
         &CTweenFunctions::Linear,
         CTween::EASE_MODE_IN,
         0.5f,
         1.0f,
         {7.5f, 2.5f, 0},
         {1, 1, 1}},
        {"pulse half-way",
         PULSE,
         &CTweenFunctions::Linear,
         CTween::EASE_MODE_IN,
         0.5f,
         1.0f,
         {0, 0, 0},
         {1.2f, 1.2f, 1.2f}},
        {"pulse a quarter in",
         PULSE,
         &CTweenFunctions::Linear,
         CTween::EASE_MODE_IN,
         0.25f,
         1.0f,
         {0, 0, 0},
         {1.1f, 1.1f, 1.1f}},
        {"pulse at the end", PULSE, &CTweenFunctions::Linear, CTween::EASE_MODE_IN, 1.0f, 1.0f, {0, 0, 0}, {1, 1, 1}},
    };
    for (const SCase& c : cases)
    {
        TweenTransformationAnimationBuilder builder;
        builder.SetDuration(1.0f).SetEase(c.function, c.mode);
        // The curve's control point pulls the path: at 0.5, x is 0.5 * 10 + 0.25 * 10 = 7.5 and y
        // is 0.25 * 10 = 2.5. The pulse rises evenly to 1.2 at half-way and is back at 1 by the
        // end, so a quarter in it is 1.1.
        if (c.shape == LINE)
            builder.SetTranslation({0, 0, 0}, {10, 20, 0}).SetScale({1, 1, 1}, {2, 2, 1});
        else if (c.shape == CURVE)
            builder.SetTranslation({0, 0, 0}, {10, 10, 0}).SetCurve({10, 0, 0});
        else
            builder.SetScale({1, 1, 1}, {1, 1, 1}).SetPulse(1.2f);
        // New for each case, since a weight below 1 mixes in what the transformation already
        // holds.
        CTransformation transformation;
        builder.Build()->ApplyTransformation(transformation, c.weight, c.time);
        ExpectVector(transformation.translation, c.translation, c.what);
        ExpectVector(transformation.scale, c.scale, c.what);
    }
}

TEST(Tween, UnsetElementsAndUnusedColoursChangeNothing)
{
    CTransformation transformation;
    // Values other than the defaults, so that a tween writing zeros for an unset element would
    // show.
    transformation.translation = CVector3f(3, 4, 5);
    TweenTransformationAnimationBuilder builder;
    builder.SetDuration(1.0f);
    builder.Build()->ApplyTransformation(transformation, 1.0f, 0.5f);
    ExpectVector(transformation.translation, CVector3f(3, 4, 5), "translation");
    ExpectVector(transformation.scale, CVector3f(1, 1, 1), "scale");
    EXPECT_FALSE(transformation.changed);
}

TEST(Tween, OffsetDestinationFollowsItsTargetWhileRunning)
{
    CSceneObject target(nullptr, -1, 0);
    TweenTransformationAnimationBuilder builder;
    builder.SetDuration(1.0f).SetEase(&CTweenFunctions::Linear, CTween::EASE_MODE_IN);
    TweenPoint::Element& to = builder.GetData().destination.translation;
    // An offset is added to the target's translation on each apply, not once at Build: with the
    // target at zero the destination is (0, 10, 0), and after its move it is (100, 10, 0), so
    // half-way gives (50, 5, 0).
    to.kind = TweenPoint::Element::KIND_OFFSET;
    to.sceneObject = &target;
    to.y = 10.0f;
    builder.GetData().origin.translation.kind = TweenPoint::Element::KIND_ABSOLUTE;
    SP<ITweenTransformationAnimation> tween = builder.Build();

    CTransformation transformation;
    tween->ApplyTransformation(transformation, 1.0f, 0.5f);
    ExpectVector(transformation.translation, CVector3f(0, 5, 0), "before the target moves");
    target.GetTransformation().translation = CVector3f(100, 0, 0);
    tween->ApplyTransformation(transformation, 1.0f, 0.5f);
    ExpectVector(transformation.translation, CVector3f(50, 5, 0), "after the target moved");
}

TEST(Tween, AlphaOnlyRecursiveVertexColourWritesOnlyAlphaDownTheTree)
{
    CSceneObject parent(nullptr, -1, 0);
    CSceneObject child(&parent, -1, 0);
    CMesh parentMesh(MakeQuadData(0, 0, 1, 1, 0, true), false, false);
    CMesh childMesh(MakeQuadData(0, 0, 1, 1, 0, true), false, false);
    parent.SetMesh(&parentMesh);
    child.SetMesh(&childMesh);
    CMaterial material;
    // Only the child has a material, so its colour changes only if the tween works down from the
    // parent.
    child.AddMaterial(&material);

    TweenTransformationAnimationBuilder builder;
    builder.SetDuration(1.0f).SetEase(&CTweenFunctions::Linear, CTween::EASE_MODE_IN);
    auto& data = builder.GetData();
    data.origin.vertexColour.kind = 1;
    data.origin.vertexColour.colour = CColorf(0, 0, 0, 0);
    data.destination.vertexColour.target = &parent;
    data.destination.vertexColour.colour = CColorf(0, 0, 0, 1);
    data.destination.alphaOnly = true;
    data.destination.recursive = true;
    data.origin.materialColour.kind = 1;
    data.origin.materialColour.colour = CColorf(1, 0, 0, 1);
    data.destination.materialColour.target = &parent;
    data.destination.materialColour.colour = CColorf(0, 0, 1, 1);
    CTransformation transformation;
    builder.Build()->ApplyTransformation(transformation, 1.0f, 0.5f);

    for (CMesh* mesh : {&parentMesh, &childMesh})
    {
        const float* colours = mesh->GetVertexBuffer(CMeshData::mColorsBufferName)->GetFloats();
        for (int v = 0; v < 4; ++v)
        {
            // Both ends of the vertex colour have red 0, so writing all channels would turn this
            // into 0. Alpha runs from 0 to 1 and is 0.5 half-way.
            EXPECT_FLOAT_EQ(colours[v * 4 + 0], 1.0f) << "colour kept";
            EXPECT_FLOAT_EQ(colours[v * 4 + 3], 0.5f) << "alpha written";
        }
    }
    // Alpha-only limits the vertex colours, not the material, which goes from red to blue and so
    // has both channels at 0.5 half-way.
    EXPECT_FLOAT_EQ(material.color.r, 0.5f);
    EXPECT_FLOAT_EQ(material.color.b, 0.5f);
}

TEST(Tween, BuilderCopiesItsStateAtEachBuild)
{
    TweenTransformationAnimationBuilder builder;
    builder.SetDuration(1.0f).SetDelay(0.25f);
    SP<ITweenTransformationAnimation> first = builder.Build();
    builder.SetDelay(2.0f);
    SP<ITweenTransformationAnimation> second = builder.Build();
    EXPECT_EQ(first->GetDelay(), 0.25f);
    EXPECT_EQ(second->GetDelay(), 2.0f);
    int completed = 0;
    builder.SetOnComplete([&completed]() { ++completed; });
    // The caller owns the clone. The tween it copies is a temporary, so the clone needs its own
    // copy of the callback.
    std::unique_ptr<ITweenTransformationAnimation> clone(builder.Build()->Clone());
    clone->OnComplete();
    // The first tween was built without a completion callback; the count reaches 2 only if it
    // takes over the clone's.
    first->ReInitialize(*clone);
    first->OnComplete();
    EXPECT_EQ(completed, 2);
}
