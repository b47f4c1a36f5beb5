// A screen of 200 objects created from its pre-parsed scene document, as the application
// creates a screen each time it is shown: 10 groups of 19 objects, most of them atlas sprites
// placed by anchors and pivots, some nine-slice panels and single-file sprites. Textures and
// atlases are loaded once before; the time is that of Parse into fresh resources.
#include "core/gl/COglContext.h"
#include "core/io/CMultiPathFileLocator.h"
#include "core/mesh/CModelCache.h"
#include "core/platform/CHeadlessGLContext.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CAtlases.h"
#include "core/sceneloading/CAtlasesLoader.h"
#include "core/sceneloading/CSceneLoader.h"
#include "core/texture/CTextureManager.h"
#include "xml/CXml.h"
#include "xml/CXmlDocument.h"
#include "xml/CXmlNode.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
const int GROUPS = 10;
const int OBJECTS_PER_GROUP = 19;

// Builds the scene document as text: one "screen" object holds the groups and each group its
// items, so 1 + 10 + 190 = 201 named objects. In each group i = 5, 11 and 17 become panels, i = 4,
// 10 and 16 flipped single-file sprites, and the other 13 atlas sprites.
std::string Screen()
{
    static const char* const pictures[] = {"button", "arrow", "badge", "clock"};
    static const char* const anchors[] = {"topLeft", "center", "bottomRight", "top"};
    std::string text = "<Scene><SceneObjects><SceneObject name=\"screen\"><SceneObjects>";
    for (int g = 0; g < GROUPS; ++g)
    {
        text += "<SceneObject name=\"group" + std::to_string(g) + "\" class=\"row hud\"><SceneObjects>";
        for (int i = 0; i < OBJECTS_PER_GROUP; ++i)
        {
            // Runs on across groups (g = 2, i = 3 gives 41), which keeps the item names unique.
            // Since n % 4 picks both picture and anchor, a picture always comes with the same
            // anchor: 41 gives "arrow" with "center".
            const int n = g * OBJECTS_PER_GROUP + i;
            text += "<SceneObject name=\"item" + std::to_string(n) + "\"><Mesh>";
            if (i % 6 == 5)
                text += "<Panel filename=\"res/atlases/frame.png\"><Size width=\"" + std::to_string(40 + i) +
                        "\" height=\"30\"/><Insets left=\"6\" top=\"6\" right=\"6\" bottom=\"6\"/></Panel>";
            else if (i % 6 == 4)
                text += "<Sprite filename=\"res/textures/tile.png\"><Flip u=\"true\"/></Sprite>";
            else
                text += std::string("<Sprite filename=\"res/atlases/") + pictures[n % 4] + ".png\"><Pivot anchor=\"" +
                        anchors[n % 4] + "\"/></Sprite>";
            text += "</Mesh><Transformation><Translation x=\"" + std::to_string(16 * i) + "\" y=\"" +
                    std::to_string(24 * g) + "\"/></Transformation></SceneObject>";
        }
        text += "</SceneObjects></SceneObject>";
    }
    return text + "</SceneObjects></SceneObject></SceneObjects></Scene>";
}

// The engine systems a screen is created with, made once.
class CEngine
{
public:
    // Each step needs the ones before it, and a failure returns early with ready still false and
    // the later pointers null.
    CEngine() : document("screen.xml")
    {
        if (!gl.Init(64, 64))
            return;
        // The slash is joined to the macro by literal concatenation, so GRELL_SOURCE_DIR must
        // expand to a string literal.
        locator.AddPath(GRELL_SOURCE_DIR "/");
        context = new COglContext(OPENGL_ES_2_0);
        textures = new CTextureManager(context, CTextureManager::TEXTURE_RESOLUTION_FULL, true);
        if (!CAtlasesLoader::LoadAtlases(&atlases, "res/atlases.xml", locator))
            return;
        loader = new CSceneLoader(textures, nullptr, &locator, &models, &atlases);
        text = Screen();
        Xml::CXml::Parse(document, text.data(), static_cast<unsigned int>(text.size()));
        ready = true;
    }

    ~CEngine()
    {
        // The loader goes first because it was given pointers to the textures, models and atlases;
        // the texture manager goes before the context it was made with. After an early return the
        // null pointers make these deletes do nothing.
        delete loader;
        models.Release();
        atlases.Clear();
        delete textures;
        delete context;
    }

    // Declared first and so destroyed last, after the destructor body has deleted the objects made
    // on top of it.
    CHeadlessGLContext gl;
    CMultiPathFileLocator locator;
    COglContext* context = nullptr;
    CTextureManager* textures = nullptr;
    CModelCache models;
    CAtlases atlases;
    CSceneLoader* loader = nullptr;
    std::string text;
    Xml::CXmlDocument document;
    bool ready = false;
};

CEngine& Engine()
{
    // Built on the first call and kept until the program exits, so repeated runs of the benchmark
    // share one engine and one parsed document.
    static CEngine engine;
    return engine;
}

void ScreenFromParsedDocument(benchmark::State& state)
{
    CEngine& engine = Engine();
    if (!engine.ready)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context or no atlases");
        return;
    }
    // The other benchmarks of the program draw on a context of their own.
    engine.gl.MakeCurrent();
    const Xml::CXmlNode root(engine.document);
    int objects = 0;
    for (auto _ : state)
    {
        // Fresh resources for each iteration, so no objects pile up from one to the next; making
        // them is part of the measured time.
        CSceneResources* resources = new CSceneResources();
        engine.loader->Parse(*resources, root, nullptr);
        objects = resources->GetSceneObjects().GetSize();
        benchmark::DoNotOptimize(resources->GetSceneObject(CStringId("screen")));
        // Tearing the screen down is kept out of the measured time.
        state.PauseTiming();
        delete resources;
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
}
BENCHMARK(ScreenFromParsedDocument)->Unit(benchmark::kMicrosecond);
} // namespace
