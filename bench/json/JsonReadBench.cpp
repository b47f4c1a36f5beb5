// Reads the same generated documents into a tree with our reader, RapidJSON and nlohmann-json,
// and reports the throughput of each (bytes_per_second) side by side per document. Each
// iteration builds the whole tree and frees it again.
#include "core/base/CLog.h"
#include "core/platform/CHeap.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// About this many bytes per document.
const size_t DOCUMENT_SIZE = 4u << 20;

struct SDocument
{
    std::string name;
    std::string text;
};

class CRandom
{
public:
    uint64_t Next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

private:
    uint64_t state = 0x9E3779B97F4A7C15ull;
};

// Containers nested to levels deep, objects and arrays in turn, each level with a few members.
void AppendTower(std::string& out, int levels, CRandom& random)
{
    if (levels == 1)
    {
        out += "[1,2,3]";
        return;
    }
    if (levels % 2 == 0)
    {
        out += "{\"level\":";
        out += std::to_string(levels);
        out += ",\"next\":";
        AppendTower(out, levels - 1, random);
        out += ",\"weight\":";
        out += std::to_string(random.Below(1000));
        out += ".25,\"tail\":[true,null]}";
    }
    else
    {
        out += '[';
        out += std::to_string(levels);
        out += ',';
        AppendTower(out, levels - 1, random);
        out += ",\"leaf\",false]";
    }
}

std::string MakeDeep()
{
    CRandom random;
    std::string out = "[";
    while (out.size() < DOCUMENT_SIZE)
    {
        if (out.size() > 1)
            out += ',';
        // The outer array is the first of the reader's 20 levels.
        AppendTower(out, 19, random);
    }
    out += "]";
    return out;
}

std::string MakeNumbers()
{
    CRandom random;
    std::string out = "[";
    char buffer[256];
    while (out.size() < DOCUMENT_SIZE)
    {
        if (out.size() > 1)
            out += ',';
        const uint64_t bits = random.Next();
        std::snprintf(buffer, sizeof(buffer), "[%d,%d,%.6f,%.15e,%lld,%d.5]", random.Below(1000), -random.Below(100000),
                      random.Below(1000000) / 997.0, static_cast<double>(bits >> 11) * 1e-300,
                      static_cast<long long>(bits >> 1), random.Below(10));
        out += buffer;
    }
    out += "]";
    return out;
}

std::string MakeStrings()
{
    CRandom random;
    static const char* const words[] = {"level",  "booster", "episode", "tile",   "score",
                                        "friend", "reward",  "moves",   "colour", "candidate"};
    std::string out = "[";
    while (out.size() < DOCUMENT_SIZE)
    {
        if (out.size() > 1)
            out += ',';
        out += "{\"name\":\"";
        out += words[random.Below(10)];
        out += "\",\"text\":\"";
        const int count = 20 + random.Below(40);
        for (int i = 0; i < count; ++i)
        {
            out += words[random.Below(10)];
            out += ' ';
        }
        out += "with \\\"quotes\\\", a \\\\ and a\\nbreak\",\"utf8\":\"caf\xC3\xA9 \xC3\xBC \xF0\x9F\x98\x80\","
               "\"escaped\":\"caf\\u00e9 \\ud83d\\ude00\"}";
    }
    out += "]";
    return out;
}

void ReadGrell(benchmark::State& state, const SDocument* document)
{
    const unsigned char* data = reinterpret_cast<const unsigned char*>(document->text.data());
    const int length = static_cast<int>(document->text.size());
    for (auto _ : state)
    {
        Json::CJsonParser parser;
        if (!Json::CJsonReader::Read(parser, data, length) || parser.GetRoot() == nullptr)
        {
            state.SkipWithError("rejected");
            break;
        }
        benchmark::DoNotOptimize(parser.GetRoot());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * length);
}

void ReadRapidJson(benchmark::State& state, const SDocument* document)
{
    for (auto _ : state)
    {
        rapidjson::Document tree;
        tree.Parse(document->text.data(), document->text.size());
        if (tree.HasParseError())
        {
            state.SkipWithError("rejected");
            break;
        }
        benchmark::DoNotOptimize(&tree);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document->text.size()));
}

void ReadNlohmann(benchmark::State& state, const SDocument* document)
{
    for (auto _ : state)
    {
        nlohmann::json tree = nlohmann::json::parse(document->text, nullptr, false);
        if (tree.is_discarded())
        {
            state.SkipWithError("rejected");
            break;
        }
        benchmark::DoNotOptimize(&tree);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document->text.size()));
}
} // namespace

int main(int argc, char** argv)
{
    CHeap::KeepFreedMemory();
    CLog::SetLevel(CLog::LEVEL_WARNING);
    // Beyond the common settings: freed trees of any size stay in the process instead of going
    // back to the kernel after every iteration; otherwise each iteration pays the first-touch
    // page faults of its whole footprint again, which on virtual machines costs more than the
    // parse itself.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    static const std::vector<SDocument> documents = {
        {"deep", MakeDeep()},
        {"numbers", MakeNumbers()},
        {"strings", MakeStrings()},
    };
    for (const SDocument& document : documents)
    {
        benchmark::RegisterBenchmark((document.name + "/grell").c_str(), ReadGrell, &document)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((document.name + "/rapidjson").c_str(), ReadRapidJson, &document)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((document.name + "/nlohmann").c_str(), ReadNlohmann, &document)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
