/*
 * Sizes a matrix table of frames times bones, taking negative counts as zero.
 */
#include "core/animation/CBoneAnimationData.h"

CBoneAnimationData::CBoneAnimationData(int frameCount, int framesPerSecond, int boneCount)
    : framesPerSecond(framesPerSecond)
    , frameCount(frameCount > 0 ? frameCount : 0)
    , boneCount(boneCount > 0 ? boneCount : 0)
{
    matrices.Resize(this->frameCount * this->boneCount);
}
