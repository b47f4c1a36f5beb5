// Any bytes given to the property loader and the token parser are consumed without a fault.
#include "core/base/CLog.h"
#include "core/io/CHashProperties.h"
#include "core/io/CHashPropertiesLoader.h"
#include "core/strings/CTokenParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    CHashProperties properties(31);
    CHashPropertiesLoader::Load(&properties, data, static_cast<unsigned int>(size));
    CTokenParser parser;
    parser.Tokenize(data, static_cast<unsigned int>(size));
    return 0;
}
