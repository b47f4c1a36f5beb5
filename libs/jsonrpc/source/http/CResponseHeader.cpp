/*
 * Looks up a response field; a null or absent name gives a static empty string, so the reference
 * stays valid.
 */
#include "jsonrpc/http/CResponseHeader.h"

namespace Http
{
const std::string& CResponseHeader::GetFieldValue(const char* name) const
{
    static const std::string empty;
    if (name == nullptr)
        return empty;
    const CHeaderFields::const_iterator found = fields.find(name);
    return found != fields.end() ? found->second : empty;
}
} // namespace Http
