#pragma once
// The status code and header fields of an answer, as received.

#include "jsonrpc/http/CHeaderFields.h"
#include "jsonrpc/http/EPacketType.h"

#include <string>

namespace Http
{
// The numeric HTTP status code; 0 when no status line arrived.
typedef int EStatusCode;

class CResponseHeader
{
public:
    CResponseHeader(EHeaderVersion version, EStatusCode statusCode, const CHeaderFields& fields)
        : version(version), statusCode(statusCode), fields(fields)
    {
    }

    EStatusCode GetStatusCode() const { return statusCode; }
    // The value of the field, or an empty text when there is none.
    const std::string& GetFieldValue(const char* name) const;
    const CHeaderFields& GetFields() const { return fields; }

private:
    EHeaderVersion version;
    EStatusCode statusCode;
    CHeaderFields fields;
};
} // namespace Http
