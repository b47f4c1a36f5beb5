#pragma once
// Polls the HTTP transport on the test's thread until a condition holds, for at most a
// bounded time.

#include "jsonrpc/http/CHttpCurlAsyncSender.h"

#include <chrono>
#include <thread>

// True when done() held before timeoutMs passed. The cap only ends a wait that would never
// end: a loaded machine may take long.
template <typename FDone>
bool PollUntil(Http::CHttpCurlAsyncSender& sender, FDone done, int timeoutMs = 60000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;)
    {
        sender.Poll();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
