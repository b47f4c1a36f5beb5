// Any bytes given as an input script are read without a fault, and every entry kept is one
// the host can deliver.
#include "core/base/CLog.h"
#include "platform/CInputScript.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    CInputScript script;
    script.Parse("fuzz", reinterpret_cast<const char*>(data), size);
    int lastFrame = 0;
    for (const CInputScript::SEntry& entry : script.GetEntries())
    {
        if (entry.frame < 1 || entry.frame < lastFrame || entry.line < 1)
            std::abort();
        lastFrame = entry.frame;
    }
    while (script.Next(lastFrame) != nullptr)
    {
    }
    return 0;
}
