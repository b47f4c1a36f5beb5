// Any bytes given as an atlas file, and as an atlas list, load what they can; every picture
// that loads is made into a sprite, a panel and a progress clock, whatever its numbers.
#include "core/base/CLog.h"
#include "core/gl/COglContext.h"
#include "core/io/IFileLocator.h"
#include "core/math/CVector2f.h"
#include "core/mesh/CMesh.h"
#include "core/sceneloading/CAtlas.h"
#include "core/sceneloading/CAtlasLoader.h"
#include "core/sceneloading/CAtlasSpriteFactory.h"
#include "core/sceneloading/CAtlases.h"
#include "core/sceneloading/CAtlasesLoader.h"
#include "core/sceneloading/CPanelFactory.h"
#include "core/sceneloading/CSpriteFactory.h"
#include "core/sceneloading/CSquareProgressClockFactory.h"
#include "core/texture/CTextureManager.h"
#include "coretest/GLCallRecorder.h"
#include "xml/CXml.h"
#include "xml/CXmlDocument.h"
#include "xml/CXmlNode.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{
// Atlas files named by a list are never read from disk.
class NowhereLocator : public IFileLocator
{
public:
    bool Locate(const char*, char* path) override
    {
        path[0] = '\0';
        return true;
    }
};

void UsePictures(CAtlases& atlases, CTextureManager& textures)
{
    const CAABB part(1, 1, 3, 3);
    for (const CAtlas* atlas : atlases.GetAtlases())
    {
        const CAtlas::CDefinitions& definitions = atlas->GetSpriteTemplateDefinitions();
        for (int i = 0; i < definitions.GetSize(); ++i)
        {
            const CSpriteTemplateDefinition& definition = definitions.GetEntry(i).value;
            const CSpriteTemplate whole =
                CSpriteTemplate::Create(textures.LoadTexture(definition.GetTexturePath()), definition);
            std::unique_ptr<CMesh>(CSpriteFactory::CreateSprite(whole, true, true));
            std::unique_ptr<CMesh>(CPanelFactory::CreatePanel(whole, CAABB(2, 2, 2, 2), false));
            std::unique_ptr<CMesh>(CSquareProgressClockFactory::CreateProgressClock(whole, 0.6f, true, false));
            // A part of the picture, the way scene files select one.
            const CSpriteTemplate selected = CAtlasSpriteFactory::Create(
                &atlases, &textures, nullptr, "fuzz/picture.png", &part, nullptr, TEXTURE_FLIP_UV, true);
            std::unique_ptr<CMesh>(CSquareProgressClockFactory::CreateProgressClock(selected, 0.3f, false, false));
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    GLCallRecorder recorder;
    COglContext context(OPENGL_ES_2_0);
    CTextureManager textures(&context, CTextureManager::TEXTURE_RESOLUTION_FULL, false);

    Xml::CXmlDocument document("fuzz/atlas.xml");
    Xml::CXml::Parse(document, reinterpret_cast<const char*>(data), static_cast<unsigned int>(size));
    const Xml::CXmlNode root(document);

    CAtlases atlases;
    CAtlasLoader::ParseAtlas(&atlases, root, "fuzz/atlas.xml");
    UsePictures(atlases, textures);

    NowhereLocator locator;
    CAtlasesLoader::ParseAtlases(&atlases, root, locator);
    return 0;
}
