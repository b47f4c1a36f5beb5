/*
 * Loads models and bone animations at most once per file name, keeping shared pointers keyed by
 * the name's CStringId until Release, which the destructor also calls.
 */
#include "core/mesh/CModelCache.h"

#include "core/mesh/CModelLoader.h"

CModelCache::CModelCache() : meshes(64, true), animations(64, true) {}

CModelCache::~CModelCache() { Release(); }

SP<CMeshData> CModelCache::LoadModel(const char* fileName)
{
    const CStringId key(fileName);
    const SP<CMeshData>* cached = meshes.Get(key);
    if (cached)
        return *cached;
    // A failed load is stored as well, as an empty pointer, so asking again returns null without
    // touching the file until Release clears the entry.
    return *meshes.Set(key, SP<CMeshData>(CModelLoader::LoadQVModelFromFile(fileName)));
}

SP<CBoneAnimationData> CModelCache::LoadAnimation(const char* fileName)
{
    const CStringId key(fileName);
    const SP<CBoneAnimationData>* cached = animations.Get(key);
    if (cached)
        return *cached;
    return *animations.Set(key, SP<CBoneAnimationData>(CModelLoader::LoadQVAnimationFromFile(fileName)));
}

void CModelCache::Release()
{
    // Cleared maps keep their values in the entry slots, so each is emptied first.
    for (int i = 0; i < meshes.GetSize(); ++i)
        meshes.GetEntry(i).value = SP<CMeshData>();
    for (int i = 0; i < animations.GetSize(); ++i)
        animations.GetEntry(i).value = SP<CBoneAnimationData>();
    meshes.Clear();
    animations.Clear();
}
