/*
 * Collects texture paths and hands them to the texture manager together. The Load methods just
 * queue paths; Finish loads the queue and DecodeAhead passes it on for decoding, and both leave it
 * empty.
 */
#include "wexmoorcommon/utils/TexturePreloader.h"

#include "core/io/IFileLocator.h"
#include "core/sceneloading/CAtlas.h"
#include "core/sceneloading/CAtlases.h"
#include "core/texture/CTexture.h"
#include "core/texture/CTextureManager.h"
#include "wexmoorcommon/utils/IFilesLocator.h"

namespace WexmoorCommon
{
void TexturePreloader::LoadTexture(const char* name)
{
    // Zeroed so that path is a terminated string even if nothing is written to it.
    char path[IFileLocator::PATH_BUFFER_SIZE] = {};
    fileLocator.Locate(name, path);
    pending.PushBack(CString(path));
}

void TexturePreloader::Finish(const std::function<bool()>& stop)
{
    if (pending.GetSize() == 0)
        return;
    if (!stop)
    {
        textureManager.LoadTextures(pending);
        pending.Clear();
        return;
    }
    // As many at a time as the manager decodes side by side.
    const int group = 4;
    // stop is asked before each group, not within one: ten names load as 4, 4 and 2. After a stop
    // the remaining names are dropped with the queue.
    for (int first = 0; first < pending.GetSize() && !stop(); first += group)
    {
        CVector<CString> names;
        for (int i = first; i < first + group && i < pending.GetSize(); ++i)
            names.PushBack(pending[i]);
        textureManager.LoadTextures(names);
    }
    pending.Clear();
}

void TexturePreloader::DecodeAhead()
{
    textureManager.DecodeAhead(pending);
    pending.Clear();
}

void TexturePreloader::LoadAtlases(CAtlases& atlases)
{
    for (const CAtlas* atlas : atlases.GetAtlases())
    {
        const CAtlas::CDefinitions& definitions = atlas->GetSpriteTemplateDefinitions();
        // One path per atlas is queued, taken from its first definition; an atlas without
        // definitions has none to offer.
        if (definitions.GetSize() > 0)
            LoadTexture(definitions.GetEntry(0).value.GetTexturePath());
    }
}

void TexturePreloader::LoadTextures(IFilesLocator& files)
{
    char path[IFileLocator::PATH_BUFFER_SIZE] = {};
    while (files.LocateNext(path))
        pending.PushBack(CString(path));
}
} // namespace WexmoorCommon
