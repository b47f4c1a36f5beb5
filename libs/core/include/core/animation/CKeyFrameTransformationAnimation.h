#pragma once
// A transformation animation from three key-frame tracks (translation, scale, rotation). It is
// filled once by its loader and then only read, so one animation serves any number of objects.

#include "core/animation/CKeyFrames.h"
#include "core/animation/ITransformationAnimation.h"
#include "core/math/CQuaternion.h"
#include "core/math/CVector3f.h"

class CKeyFrameTransformationAnimation : public ITransformationAnimation
{
public:
    typedef CKeyFrames<Math::CVector3f, float> CVectorKeyFrames;
    typedef CKeyFrames<Math::CQuaternion, float> CRotationKeyFrames;

    CKeyFrameTransformationAnimation();
    ~CKeyFrameTransformationAnimation() override {}

    // Adds the weighted translation, multiplies by the weighted scale and chains the weighted
    // rotation, so several animations applied in turn combine.
    void ApplyTransformation(CTransformation& transformation, float weight, float time) override;
    // The latest last key of the three tracks.
    float GetLength() const override;

    CVectorKeyFrames& GetTranslationKeys() { return translation; }
    CVectorKeyFrames& GetScaleKeys() { return scale; }
    CRotationKeyFrames& GetRotationKeys() { return rotation; }

private:
    CVectorKeyFrames translation;
    CVectorKeyFrames scale;
    CRotationKeyFrames rotation;
};
