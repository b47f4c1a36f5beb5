// Any bytes given to the JSON reader: no crash, hang or leak, and every document it accepts
// must survive the encoder and read back to the same text.
#include "core/base/CLog.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (CLog::SetLevel(CLog::LEVEL_NONE), true);
    (void)quiet;
    if (size > (1u << 24))
        return 0;

    Json::CJsonParser parser;
    const bool read = Json::CJsonReader::Read(parser, data, static_cast<int>(size));
    // A rejected document never leaves a tree behind.
    if (!read && parser.GetRoot() != nullptr)
        std::abort();
    if (!read || parser.GetRoot() == nullptr)
        return 0;

    const std::string text = Json::CJsonEncoder::Encode(*parser.GetRoot());
    Json::CJsonParser again;
    if (!Json::CJsonReader::Read(again, reinterpret_cast<const unsigned char*>(text.data()),
                                 static_cast<int>(text.size())) ||
        again.GetRoot() == nullptr || Json::CJsonEncoder::Encode(*again.GetRoot()) != text)
        std::abort();
    return 0;
}
