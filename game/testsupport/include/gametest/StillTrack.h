#pragma once
// A transformation track that moves nothing for its length: slides and effect tracks in scenes
// made in code, where only how long they run matters.

#include "core/animation/ITransformationAnimation.h"

class StillTrack : public ITransformationAnimation
{
public:
    // In seconds.
    explicit StillTrack(float length) : length(length) {}
    void ApplyTransformation(CTransformation&, float, float) override {}
    float GetLength() const override { return length; }

private:
    float length;
};
