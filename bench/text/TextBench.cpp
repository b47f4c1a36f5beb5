// The texts of a busy screen: 500 bitmap-font texts of 16 characters, each changed every frame
// (scores, timers), laid out into their meshes; and 20 Unicode texts printed again per frame,
// rasterised into their textures. Reports the CPU time of one frame and the allocations per
// frame after the first.
#include "benchsupport/CHeadlessEngine.h"
#include "benchsupport/CountingAllocator.h"
#include "core/base/CLog.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/text/CFonts.h"
#include "core/text/CFontsLoader.h"
#include "core/text/IFont.h"
#include "core/text/SFontTextProperties.h"
#include "core/texture/CTexture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
const int BITMAP_TEXTS = 500;
const int UNICODE_TEXTS = 20;

class CEngine : public CHeadlessEngine
{
public:
    CEngine()
    {
        if (!Open(256, 256))
            return;
        fonts = new CFonts(textures.get(), shaders.get(), &locator);
        CFontsLoader::Load(*fonts, GRELL_RES_DIR "/fonts.xml");
        ready = fonts->GetFont(CStringId("American")) != nullptr && fonts->GetFont(CStringId("Unicode")) != nullptr;
    }

    ~CEngine()
    {
        objects.clear();
        delete fonts;
    }

    struct SText
    {
        SText() : object(nullptr, -1, 0), mesh(SP<CMeshData>(), false, false)
        {
            object.SetMesh(&mesh);
            object.AddMaterial(&material);
        }
        ~SText()
        {
            for (CMaterialTexture& slot : material.textures)
                slot.texture = SP<CTexture>();
        }
        CSceneObject object;
        CMesh mesh;
        CMaterial material;
    };

    void MakeTexts(int count)
    {
        objects.clear();
        for (int i = 0; i < count; ++i)
            objects.push_back(std::make_unique<SText>());
    }

    CFonts* fonts = nullptr;
    std::vector<std::unique_ptr<SText>> objects;
    bool ready = false;
};

// Prints every text with a new string of 16 characters, as a frame of changing scores does.
void PrintFrame(CEngine& engine, IFont* font, const SFontTextProperties& properties, int frame)
{
    char text[32];
    for (size_t i = 0; i < engine.objects.size(); ++i)
    {
        std::snprintf(text, sizeof(text), "Score %010d", frame * 7919 + static_cast<int>(i));
        font->Print(&engine.objects[i]->object, text, properties);
    }
}

// A frame's prints measured, with the allocations per frame: the first frame, outside the
// timing, makes the meshes; the frames after it must not allocate.
void PrintFrames(benchmark::State& state, CEngine& engine, IFont* font, const SFontTextProperties& properties)
{
    int frame = 0;
    PrintFrame(engine, font, properties, frame++);
    const long long before = CountedAllocations();
    for (auto _ : state)
        PrintFrame(engine, font, properties, frame++);
    state.counters["allocations_per_frame"] =
        static_cast<double>(CountedAllocations() - before) / static_cast<double>(state.iterations());
}

void BM_BitmapTextsChangedEveryFrame(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    CEngine engine;
    if (!engine.ready)
    {
        state.SkipWithError("no headless context or fonts");
        return;
    }
    engine.MakeTexts(BITMAP_TEXTS);
    IFont* font = engine.fonts->GetFont(CStringId("American"));
    SFontTextProperties properties;
    properties.shadow = state.range(0) != 0;
    properties.maxWidth = 200;
    PrintFrames(state, engine, font, properties);
    state.counters["texts"] = BITMAP_TEXTS;
}
BENCHMARK(BM_BitmapTextsChangedEveryFrame)->Arg(0)->Arg(1)->ArgName("shadow")->Unit(benchmark::kMicrosecond);

void BM_UnicodeReprintsPerFrame(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    CEngine engine;
    if (!engine.ready)
    {
        state.SkipWithError("no headless context or fonts");
        return;
    }
    engine.MakeTexts(UNICODE_TEXTS);
    IFont* font = engine.fonts->GetFont(CStringId("Unicode"));
    SFontTextProperties properties;
    PrintFrames(state, engine, font, properties);
    state.counters["reprints"] = UNICODE_TEXTS;
}
BENCHMARK(BM_UnicodeReprintsPerFrame)->Unit(benchmark::kMicrosecond);
} // namespace
