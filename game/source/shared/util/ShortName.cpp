#include "shared/util/ShortName.h"

#include "core/strings/CUtf8StringHelper.h"

#include <cstring>

std::string ShortName::Shorten(const char* name)
{
    if (name == nullptr)
        return std::string();
    const size_t length = std::strlen(name);
    if (length <= static_cast<size_t>(MAX_BYTES))
        return std::string(name, length);
    // Back off the continuation bytes of a character the cut would split.
    size_t cut = static_cast<size_t>(KEPT_BYTES);
    while (cut > 0 && CUtf8StringHelper::IsContinuationByte(static_cast<unsigned char>(name[cut])))
        --cut;
    return std::string(name, cut) + "...";
}
