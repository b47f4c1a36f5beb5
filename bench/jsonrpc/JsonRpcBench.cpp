// The backend transport per frame: 50 calls encoded, batched and their answer handed out; a
// batch's round trip over loopback through the HTTP workers (median reported); the poll that
// every frame makes when nothing arrived (with its allocations); and the tracking log's append
// (with the bytes it writes) and the checksum of a full bundle taken out for sending.
#include "benchsupport/CountingAllocator.h"
#include "core/base/CLog.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "jsonrpc/http/CHttpCurlAsyncSender.h"
#include "jsonrpc/rpc/CRequest.h"
#include "jsonrpc/rpc/CResponse.h"
#include "jsonrpc/rpc/CSender.h"
#include "jsonrpc/rpc/IResponseListener.h"
#include "jsonrpctest/CapturingHttpSender.h"
#include "jsonrpctest/ScriptedHttpServer.h"
#include "vedozorari-common/tracking/CTrackingLog.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Calls per batch, shared by the request loops, AnswerText and the loopback's wait: the answer
// must hold as many elements as calls were sent, or the wait for this count runs into its time
// limit.
const int CALLS = 50;

// Reads the element as a stub's listener would: its result's members.
class ReadingListener : public JsonRpc::IResponseListener
{
public:
    void OnResponse(const JsonRpc::CResponse& response, int) override
    {
        // Counted before the node is looked at, so a response without one still counts towards the
        // loopback benchmark's wait.
        ++heard;
        const Json::CJsonNode* node = response.GetNode();
        if (node == nullptr)
            return;
        const Json::CJsonNode* result = node->GetObjectValue("result");
        if (result != nullptr && result->GetType() == Json::CJsonNode::JSON_OBJECT)
        {
            const Json::CJsonNode* stars = result->GetObjectValue("stars");
            // A result without stars adds 0. With AnswerText each batch adds 50 x 3 = 150.
            sum += stars != nullptr ? stars->GetInteger() : 0;
        }
    }
    int heard = 0;
    long long sum = 0;
};

// One call object as the stubs make it.
std::string EncodeCall(int id)
{
    // The container overloads return the node they have just attached, so params, levels and each
    // entry are filled in place inside the tree; the text is made last, when the tree is complete.
    Json::CJsonNode call(Json::CJsonNode::JSON_OBJECT);
    call.AddObjectValue("jsonrpc", "2.0");
    call.AddObjectValue("method", "AppStarLevelApi.synchronizeLevels");
    Json::CJsonNode* params = call.AddObjectValue("params", Json::CJsonNode::JSON_ARRAY);
    params->AddArrayValue(id);
    params->AddArrayValue(1234567890123ll);
    params->AddArrayValue("install-id-0123456789abcdef");
    Json::CJsonNode* levels = params->AddArrayValue(Json::CJsonNode::JSON_ARRAY);
    for (int level = 0; level < 3; ++level)
    {
        Json::CJsonNode* entry = levels->AddArrayValue(Json::CJsonNode::JSON_OBJECT);
        entry->AddObjectValue("level", level + 1);
        entry->AddObjectValue("score", 15000 + level);
        entry->AddObjectValue("stars", 3);
    }
    call.AddObjectValue("id", id);
    return Json::CJsonEncoder::Encode(call);
}

// One JSON array with an element per call. Its ids run from 1 to 50, the same as the callers give
// EncodeCall with i + 1: the first element has id 1 and level 0 and no comma before it.
std::string AnswerText()
{
    std::string answer = "[";
    for (int i = 0; i < CALLS; ++i)
    {
        answer += i > 0 ? "," : "";
        answer += "{\"jsonrpc\":\"2.0\",\"id\":" + std::to_string(i + 1) +
                  ",\"result\":{\"level\":" + std::to_string(i) + ",\"score\":15000,\"stars\":3,\"toplist\":[1,2,3]}}";
    }
    return answer + "]";
}

// No network takes part: the capturing sender keeps the batch and the prepared answer is fed back
// on the spot. Encoding the 50 calls is inside the timed loop, while the answer text is built once
// before it.
void BM_EncodeBatchAndReadAnswer50Calls(benchmark::State& state)
{
    CapturingHttpSender http;
    JsonRpc::CSender sender(&http, false, false, 20, 3);
    ReadingListener listener;
    const std::string answer = AnswerText();
    for (auto _ : state)
    {
        for (int i = 0; i < CALLS; ++i)
            sender.AddRequest(JsonRpc::CRequest("backend", "rpc?_session=key", 80, EncodeCall(i + 1).c_str()),
                              &listener);
        sender.SendAll(false);
        // Answers the request captured last, so SendAll must have handed one over before this.
        http.Answer(http.sent.size() - 1, Http::CResponse::STATUS_COMPLETED, "application/json", answer);
        // Emptied each round, so captured batches don't pile up over the iterations.
        http.sent.clear();
    }
    benchmark::DoNotOptimize(listener.sum);
    state.counters["calls"] = CALLS;
}
BENCHMARK(BM_EncodeBatchAndReadAnswer50Calls)->Unit(benchmark::kMicrosecond);

void BM_LoopbackBatchRoundTrip(benchmark::State& state)
{
    ScriptedHttpServer server;
    server.SetDefaultReply(
        ScriptedHttpServer::Reply(ScriptedHttpServer::Answer(200, "application/json", AnswerText())));
    Http::CHttpCurlAsyncSender http;
    JsonRpc::CSender sender(&http, false, false, 20, 3);
    ReadingListener listener;
    std::vector<std::string> calls;
    // Encoded ahead of the loop, so the round trip times leave the encoding out.
    for (int i = 0; i < CALLS; ++i)
        calls.push_back(EncodeCall(i + 1));
    std::vector<double> times;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        // Reset each round, otherwise the count of the previous batch would end the wait at once.
        listener.heard = 0;
        for (const std::string& call : calls)
            sender.AddRequest(JsonRpc::CRequest("127.0.0.1", "rpc", server.Port(), call.c_str()), &listener);
        sender.SendAll(false);
        // The frame loop polls; here it polls as often as it can, for at most 5 s.
        while (listener.heard < CALLS && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        {
            http.Poll();
            // Gives the HTTP workers a chance to run between polls when cores are scarce.
            std::this_thread::yield();
        }
        // The wait also ends on the time limit. Such a round must not enter the times, and
        // SkipWithError doesn't leave the loop by itself, hence the break.
        if (listener.heard < CALLS)
        {
            state.SkipWithError("no answer within 5 s");
            break;
        }
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (!times.empty())
    {
        std::sort(times.begin(), times.end());
        // The upper of the two middle values for an even count: 200 rounds give index 100, the
        // 101st smallest.
        state.counters["median_ms"] = times[times.size() / 2];
    }
}
BENCHMARK(BM_LoopbackBatchRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_IdlePoll(benchmark::State& state)
{
    Http::CHttpCurlAsyncSender http;
    // One poll before the baseline keeps whatever only a first call allocates out of the count.
    http.Poll();
    const long long before = CountedAllocations();
    for (auto _ : state)
        http.Poll();
    state.counters["allocations_per_poll"] =
        static_cast<double>(CountedAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdlePoll)->Unit(benchmark::kNanosecond);

// Bytes this process has handed to write calls so far.
long long WrittenBytes()
{
    // Linux only. The file holds pairs such as "wchar: 1234", so the name is read with its colon.
    // If it can't be read the result is 0, and a difference of two such results is 0 too.
    std::ifstream io("/proc/self/io");
    std::string name;
    long long value = 0;
    while (io >> name >> value)
    {
        if (name == "wchar:")
            return value;
    }
    return 0;
}

// Makes a new, uniquely named folder, which the caller removes. mkdtemp replaces the six X in
// place, so it needs the string's own writable buffer.
std::string BenchFolder()
{
    std::string folder = std::filesystem::temp_directory_path().string() + "/grell_bench_XXXXXX";
    if (mkdtemp(folder.data()) == nullptr)
        std::abort();
    return folder;
}

void BM_TrackingLogAppend(benchmark::State& state)
{
    const std::string folder = BenchFolder();
    const std::string path = folder + "/tracklog.dat";
    const std::string record = EncodeCall(1);
    const int length = static_cast<int>(record.size());
    CTrackingLog* log = new CTrackingLog(path.c_str(), ITrackingLog::MODE_CREATE);

    // The bytes one append writes, measured apart from the timing: 100 records into the open
    // bundle the first one made.
    log->AppendRecord(record.data(), length, ITrackingLog::PRIORITY_LOW);
    // Taken after the first append, so the cost of making the bundle isn't spread over the 100
    // records.
    const long long before = WrittenBytes();
    for (int i = 0; i < 100; ++i)
        log->AppendRecord(record.data(), length, ITrackingLog::PRIORITY_LOW);
    const double writtenPerAppend = static_cast<double>(WrittenBytes() - before) / 100.0;

    for (auto _ : state)
    {
        int result = log->AppendRecord(record.data(), length, ITrackingLog::PRIORITY_LOW);
        if (result == ITrackingLog::RESULT_FULL)
        {
            // 4 MB of one priority is full: start again with empty files.
            state.PauseTiming();
            // Deleted before the new log is created, as both use the same path.
            delete log;
            log = new CTrackingLog(path.c_str(), ITrackingLog::MODE_CREATE);
            state.ResumeTiming();
            // The record that found the log full is appended again, inside the timing, and the
            // check below then judges this second result.
            result = log->AppendRecord(record.data(), length, ITrackingLog::PRIORITY_LOW);
        }
        if (result != 0)
        {
            state.SkipWithError("append failed");
            break;
        }
    }
    // The log goes before the folder that holds its files.
    delete log;
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations());
    // The record plus four bytes, rounded up to a multiple of four: 100 gives 107 & ~3 = 104, and
    // 101 gives 108.
    state.counters["record_bytes"] = static_cast<double>((record.size() + 7) & ~size_t(3));
    state.counters["bytes_written_per_append"] = writtenPerAppend;
}
BENCHMARK(BM_TrackingLogAppend)->Unit(benchmark::kMicrosecond);

void BM_ExpediteFullBundle(benchmark::State& state)
{
    const std::string folder = BenchFolder();
    CTrackingLog log((folder + "/tracklog.dat").c_str(), ITrackingLog::MODE_CREATE);
    // Every iteration takes out and postpones the same bundle, so the retry limit is set far above
    // the number of rounds.
    log.SetRetryCount(1 << 30);
    // Eight records of 4092 bytes fill the block exactly.
    const std::string record(4092, 'r');
    for (int i = 0; i < 8; ++i)
        log.AppendRecord(record.data(), static_cast<int>(record.size()), ITrackingLog::PRIORITY_HIGH);
    for (auto _ : state)
    {
        int bundle = -1;
        ITrackingLog::EPriority priority = ITrackingLog::PRIORITY_LOW;
        // PostponeBundle needs the number stored by this call, so a failure has to leave the loop
        // before it.
        if (log.ExpidateBundle(&bundle, &priority) != 0)
        {
            state.SkipWithError("no bundle");
            break;
        }
        // Back to open for the next round: 60 bytes of index.
        log.PostponeBundle(bundle);
    }
    std::filesystem::remove_all(folder);
    // The whole block counts per iteration: 8 records of 4092 + 4 bytes are 32768.
    state.SetBytesProcessed(state.iterations() * 32768);
}
BENCHMARK(BM_ExpediteFullBundle)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // Set before any benchmark runs, so lesser messages don't add to the measured times.
    CLog::SetLevel(CLog::LEVEL_ERROR);
    benchmark::Initialize(&argc, argv);
    // Arguments that Initialize didn't recognise are ignored here.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
