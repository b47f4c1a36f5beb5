// The portrait atlas (1024 x 1024): the packer alone, placements per second until the first
// refusal, and AddImage with its PNG decode and upload on the headless context (llvmpipe), for
// mixed sizes of 32 to 128 pixels and for 100 x 100 portraits. Each reports the occupancy at the
// first refusal: the share of the texture covered by pictures (padding not counted).
#include "app/DynamicAtlas.h"
#include "core/base/CLog.h"
#include "core/gl/COglContext.h"
#include "core/image/CPngWriter.h"
#include "core/platform/CHeadlessGLContext.h"
#include "core/texture/CTextureManager.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
const Math::CVector2i ATLAS_SIZE(1024, 1024);

// The picture sizes in the order they are added: mixed (a fixed pseudo-random sequence of
// sides 32 to 128) or all 100 x 100.
std::vector<Math::CVector2i> Sizes(bool mixed, int count)
{
    std::vector<Math::CVector2i> sizes;
    unsigned int seed = 12345;
    for (int i = 0; i < count; ++i)
    {
        if (!mixed)
        {
            sizes.emplace_back(100, 100);
            continue;
        }
        seed = seed * 1103515245u + 12345u;
        const int width = 32 + static_cast<int>((seed >> 16) % 97);
        seed = seed * 1103515245u + 12345u;
        const int height = 32 + static_cast<int>((seed >> 16) % 97);
        sizes.emplace_back(width, height);
    }
    return sizes;
}

double Occupancy(long long pictureArea) { return static_cast<double>(pictureArea) / (ATLAS_SIZE.x * ATLAS_SIZE.y); }

void AtlasPacker(benchmark::State& state)
{
    const bool mixed = state.range(0) == 0;
    const std::vector<Math::CVector2i> sizes = Sizes(mixed, 4096);
    const int padding = 2 * DynamicAtlas::PADDING;
    long long placements = 0;
    long long area = 0;
    for (auto _ : state)
    {
        DynamicAtlas atlas(nullptr, ATLAS_SIZE, 8);
        area = 0;
        Math::CVector2i position;
        for (const Math::CVector2i& size : sizes)
        {
            if (!atlas.Pack(Math::CVector2i(size.x + padding, size.y + padding), position))
                break;
            area += static_cast<long long>(size.x) * size.y;
            ++placements;
        }
        benchmark::DoNotOptimize(position);
    }
    state.counters["placements/s"] = benchmark::Counter(static_cast<double>(placements), benchmark::Counter::kIsRate);
    state.counters["occupancy"] = Occupancy(area);
}

// A headless context with a texture manager and the pictures as PNG files in a temporary folder.
class AtlasUpload
{
public:
    AtlasUpload() : folder(std::filesystem::temp_directory_path() / ("grell_bench_atlas_" + std::to_string(::getpid())))
    {
        ready = gl.Init(64, 64);
        context = new COglContext(OPENGL_ES_2_0);
        textures = new CTextureManager(context, CTextureManager::TEXTURE_RESOLUTION_FULL, false);
        std::filesystem::create_directories(folder);
    }
    ~AtlasUpload()
    {
        delete textures;
        delete context;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // One PNG per size, opaque, with a colour that varies so that the decoder has work to do.
    std::vector<std::string> Pictures(const std::vector<Math::CVector2i>& sizes)
    {
        std::vector<std::string> paths;
        for (size_t i = 0; i < sizes.size(); ++i)
        {
            const Math::CVector2i& size = sizes[i];
            std::vector<unsigned char> rgba(static_cast<size_t>(size.x) * size.y * 4);
            for (size_t p = 0; p < rgba.size(); p += 4)
            {
                rgba[p] = static_cast<unsigned char>(p / 4 + i);
                rgba[p + 1] = static_cast<unsigned char>(p / 64);
                rgba[p + 2] = static_cast<unsigned char>(i * 7);
                rgba[p + 3] = 255;
            }
            const std::string path = (folder / ("picture_" + std::to_string(i) + ".png")).string();
            CPngWriter::Write(path.c_str(), size.x, size.y, rgba.data());
            paths.push_back(path);
        }
        return paths;
    }

    CHeadlessGLContext gl;
    bool ready = false;
    COglContext* context = nullptr;
    CTextureManager* textures = nullptr;
    std::filesystem::path folder;
};

// range(0): 0 mixed sizes, 1 portraits of 100 x 100, 2 portraits of 96 x 96.
void AtlasAddImage(benchmark::State& state)
{
    AtlasUpload upload;
    if (!upload.ready)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context");
        return;
    }
    const int kind = static_cast<int>(state.range(0));
    std::vector<Math::CVector2i> sizes = Sizes(kind == 0, 256);
    if (kind == 2)
        sizes.assign(sizes.size(), Math::CVector2i(96, 96));
    const std::vector<std::string> paths = upload.Pictures(sizes);
    DynamicAtlas atlas(upload.textures, ATLAS_SIZE, 512);
    // A full atlas warns at every refusal; here refusing is the point.
    CLog::SetLevel(CLog::LEVEL_ERROR);
    size_t next = 0;
    int id = 0;
    long long area = 0;
    double firstRefusalOccupancy = -1.0;
    for (auto _ : state)
    {
        const size_t index = next % paths.size();
        const CSpriteTemplate* placed =
            atlas.AddImage(CStringId::FromValue(static_cast<unsigned int>(++id)), paths[index].c_str());
        if (placed != nullptr)
        {
            area += static_cast<long long>(sizes[index].x) * sizes[index].y;
            ++next;
            continue;
        }
        // Full: the next round starts on an empty atlas.
        state.PauseTiming();
        if (firstRefusalOccupancy < 0.0)
            firstRefusalOccupancy = Occupancy(area);
        atlas.Recreate();
        area = 0;
        next = 0;
        state.ResumeTiming();
    }
    upload.gl.Finish();
    CLog::SetLevel(CLog::LEVEL_WARNING);
    state.SetItemsProcessed(state.iterations());
    state.counters["occupancy"] = firstRefusalOccupancy >= 0.0 ? firstRefusalOccupancy : Occupancy(area);
}
} // namespace

BENCHMARK(AtlasPacker)->Arg(0)->Arg(1)->ArgName("portraits")->Unit(benchmark::kMicrosecond);
BENCHMARK(AtlasAddImage)->Arg(0)->Arg(1)->Arg(2)->ArgName("kind")->Unit(benchmark::kMicrosecond);
