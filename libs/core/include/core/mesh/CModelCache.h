#pragma once
// Loads each model and bone-animation file once and hands out shared pointers to it. Keys are
// the ids of the file names exactly as given; a failed load is remembered as an empty pointer
// and not tried again.

#include "core/animation/CBoneAnimationData.h"
#include "core/base/SP.h"
#include "core/containers/CStringIdHashMap.h"
#include "core/mesh/CMeshData.h"

class CModelCache
{
public:
    CModelCache();
    ~CModelCache();

    CModelCache(const CModelCache&) = delete;
    CModelCache& operator=(const CModelCache&) = delete;

    SP<CMeshData> LoadModel(const char* fileName);
    SP<CBoneAnimationData> LoadAnimation(const char* fileName);
    // Drops every cached pointer; data still held elsewhere lives on.
    void Release();

private:
    CStringIdHashMap<SP<CMeshData>> meshes;
    CStringIdHashMap<SP<CBoneAnimationData>> animations;
};
