/*
 * Poses an object for a given moment of a tween. Time becomes eased progress, which blends
 * translation, scale, vertex colour and material colour between an origin and a destination.
 * Settings and callbacks sit together in one data block, so a track's animation can be refilled
 * for the next tween and then stripped of its callbacks without losing the motion.
 */
#include "genericswitcher/view/playback/TweenTransformationAnimation.h"

#include "core/math/CTransformation.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/mesh/CVertexBuffer.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"

namespace GenericSwitcher
{
namespace
{
// The factor is not clamped, so an ease that overshoots carries on past the target: from 0 to 10
// with s at 1.1 gives 11.
Math::CVector3f Blend(const Math::CVector3f& from, const Math::CVector3f& to, float s)
{
    return Math::CVector3f(s * to.x + (1.0f - s) * from.x, s * to.y + (1.0f - s) * from.y,
                           s * to.z + (1.0f - s) * from.z);
}

CColorf Blend(const CColorf& from, const CColorf& to, float s)
{
    return CColorf((1.0f - s) * from.r + s * to.r, (1.0f - s) * from.g + s * to.g, (1.0f - s) * from.b + s * to.b,
                   (1.0f - s) * from.a + s * to.a);
}

// Clamping comes first because converting an out-of-range float to a byte is undefined. Adding a
// half rounds to nearest: 0.5 becomes 128.
unsigned char ToByte(float value)
{
    const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<unsigned char>(clamped * 255.0f + 0.5f);
}
} // namespace

// Relative kinds read the object's translation at the time of the call, so such an end point moves
// with the object. Without an object, the stored coordinates are returned whatever the kind.
Math::CVector3f TweenPoint::Element::GetValue() const
{
    const Math::CVector3f own(x, y, z);
    if (sceneObject == nullptr || (kind != KIND_CURRENT_TRANSLATION && kind != KIND_OFFSET))
        return own;
    const Math::CVector3f& current = sceneObject->GetTransformation().translation;
    if (kind == KIND_CURRENT_TRANSLATION)
        return current;
    return Math::CVector3f(current.x + x, current.y + y, current.z + z);
}

// Progress is capped at 1: with a duration of 2, time 0.5 gives 0.25 and time 3 gives 1. Weight
// scales only the eased progress before the end.
void TweenTransformationAnimation::ApplyTransformation(CTransformation& transformation, float weight, float time)
{
    // A zero duration is already at its end.
    const float p = data.duration > 0.0f ? (time / data.duration < 1.0f ? time / data.duration : 1.0f) : 1.0f;
    // At the end the destination is taken as it is, without ease or weight, so the final pose
    // carries no rounding error.
    const bool done = p >= 1.0f;
    const float s = done ? 1.0f : CTween::Tween(p, data.tweenFunction, data.easeMode) * weight;

    // Setting either end is enough to drive the translation; with neither set it is left
    // untouched, so a tween can change scale or colour alone.
    if (data.origin.translation.kind != TweenPoint::Element::KIND_NONE ||
        data.destination.translation.kind != TweenPoint::Element::KIND_NONE)
    {
        const Math::CVector3f to = data.destination.translation.GetValue();
        if (done)
            transformation.translation = to;
        else if (data.curve)
        {
            // Blending twice gives a quadratic curve that bends towards the control point without
            // reaching it: from 0 to 0 with the control point at 10, halfway yields 5.
            const Math::CVector3f from = data.origin.translation.GetValue();
            const Math::CVector3f a = Blend(from, data.controlPoint, s);
            const Math::CVector3f b = Blend(data.controlPoint, to, s);
            transformation.translation = Blend(a, b, s);
        }
        else
            transformation.translation = Blend(data.origin.translation.GetValue(), to, s);
        transformation.changed = true;
    }

    if (data.origin.scale.kind != TweenPoint::Element::KIND_NONE ||
        data.destination.scale.kind != TweenPoint::Element::KIND_NONE)
    {
        const Math::CVector3f to = data.destination.scale.GetValue();
        if (done)
            transformation.scale = to;
        else if (data.pulse)
        {
            // The first half of the eased progress grows to the peak and the second half goes on
            // to the destination. From 1 to 1 with factor 1.2, s at 0.25 gives 1.1 and s at 0.5
            // gives 1.2.
            const Math::CVector3f from = data.origin.scale.GetValue();
            const float f = data.pulseScaleFactor;
            const Math::CVector3f peak(from.x * f, from.y * f, from.z * f);
            transformation.scale = s < 0.5f ? Blend(from, peak, 2.0f * s) : Blend(peak, to, 2.0f * (s - 0.5f));
        }
        else
            transformation.scale = Blend(data.origin.scale.GetValue(), to, s);
        transformation.changed = true;
    }

    // The origin's kind alone switches a colour on, while the target object and the flags are read
    // from the destination.
    if (data.origin.vertexColour.kind != 0)
    {
        const CColorf colour = done ? data.destination.vertexColour.colour
                                    : Blend(data.origin.vertexColour.colour, data.destination.vertexColour.colour, s);
        RecursiveSetVertexColours(data.destination.vertexColour.target, colour, data.destination.alphaOnly,
                                  data.destination.recursive);
    }
    if (data.origin.materialColour.kind != 0)
    {
        const CColorf colour =
            done ? data.destination.materialColour.colour
                 : Blend(data.origin.materialColour.colour, data.destination.materialColour.colour, s);
        RecursiveSetMaterialColour(data.destination.materialColour.target, colour, data.destination.recursive);
    }
}

void TweenTransformationAnimation::ReInitialize(const ITweenTransformationAnimation& other)
{
    if (&other == this)
        return;
    // The cast is unchecked, so the other tween must be of this same class. Callbacks are copied
    // too, which is why Timeline drops them right after.
    data = static_cast<const TweenTransformationAnimation&>(other).data;
}

void TweenTransformationAnimation::DropCallbacks()
{
    data.onStart = nullptr;
    data.onUpdate = nullptr;
    data.onComplete = nullptr;
}

void TweenTransformationAnimation::OnStart()
{
    if (data.onStart)
        data.onStart();
}

void TweenTransformationAnimation::OnComplete()
{
    if (data.onComplete)
        data.onComplete();
}

void TweenTransformationAnimation::OnUpdate(const CTimer& timer)
{
    if (data.onUpdate)
        data.onUpdate(timer);
}

void TweenTransformationAnimation::RecursiveSetVertexColours(CSceneObject* object, const CColorf& colour,
                                                             bool alphaOnly, bool recursive)
{
    if (object == nullptr)
        return;
    CVertexBuffer* buffer =
        object->GetMesh() != nullptr ? object->GetMesh()->GetVertexBuffer(CMeshData::mColorsBufferName) : nullptr;
    // Four components are required because the loops write up to index 3 of each vertex. An object
    // whose buffer does not qualify is skipped, but its children are still visited.
    if (buffer != nullptr && buffer->GetComponents() >= 4)
    {
        const float values[4] = {colour.r, colour.g, colour.b, colour.a};
        // Starting at component 3 writes alpha only and keeps each vertex's own red, green and
        // blue.
        const int first = alphaOnly ? 3 : 0;
        const int stride = buffer->GetComponents();
        if (float* floats = buffer->GetFloats())
        {
            for (int v = 0; v < buffer->GetVertexCount(); ++v)
                for (int c = first; c < 4; ++c)
                    floats[v * stride + c] = values[c];
        }
        else if (unsigned char* bytes = buffer->GetBytes())
        {
            for (int v = 0; v < buffer->GetVertexCount(); ++v)
                for (int c = first; c < 4; ++c)
                    bytes[v * stride + c] = ToByte(values[c]);
        }
    }
    if (!recursive)
        return;
    for (CSceneObject* child : object->GetChildren())
        RecursiveSetVertexColours(child, colour, alphaOnly, true);
}

void TweenTransformationAnimation::RecursiveSetMaterialColour(CSceneObject* object, const CColorf& colour,
                                                              bool recursive)
{
    if (object == nullptr)
        return;
    // Only the first material is recoloured, and its whole colour is replaced, alpha included.
    if (object->GetNumMaterials() > 0 && object->GetMaterial(0) != nullptr)
        object->GetMaterial(0)->color = colour;
    if (!recursive)
        return;
    for (CSceneObject* child : object->GetChildren())
        RecursiveSetMaterialColour(child, colour, true);
}
} // namespace GenericSwitcher
