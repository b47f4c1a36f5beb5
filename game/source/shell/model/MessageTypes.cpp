/*
 * Tests message types by prefix and reads collaboration ids, accepting digits only.
 */
#include "shell/model/MessageTypes.h"

#include <climits>
#include <cstring>

bool MessageTypes::BeginsWith(const char* type, const char* prefix)
{
    // An empty prefix would match every type, so it is refused.
    if (type == nullptr || prefix == nullptr || prefix[0] == '\0')
        return false;
    return std::strncmp(type, prefix, std::strlen(prefix)) == 0;
}

bool MessageTypes::ParseCollaborationId(const char* data, int& id)
{
    if (data == nullptr || data[0] == '\0')
        return false;
    long long value = 0;
    for (const char* c = data; *c != '\0'; ++c)
    {
        if (*c < '0' || *c > '9')
            return false;
        value = value * 10 + (*c - '0');
        // Checked after each digit, so value cannot overflow however long the text is.
        if (value > INT_MAX)
            return false;
    }
    if (value == 0)
        return false;
    // Written only on success; a refused text leaves the caller's id alone.
    id = static_cast<int>(value);
    return true;
}
