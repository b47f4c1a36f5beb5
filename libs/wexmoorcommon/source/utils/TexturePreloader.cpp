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
    char path[IFileLocator::PATH_BUFFER_SIZE] = {};
    fileLocator.Locate(name, path);
    pending.PushBack(CString(path));
}

void TexturePreloader::Finish()
{
    if (pending.GetSize() == 0)
        return;
    textureManager.LoadTextures(pending);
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
