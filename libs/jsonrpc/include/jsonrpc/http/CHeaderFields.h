#pragma once
// Header fields by name. Names are compared without regard to ASCII case, as HTTP defines
// them, so a server that writes "content-type" is read like one that writes "Content-Type".

#include <map>
#include <string>

namespace Http
{
struct SFieldNameLess
{
    bool operator()(const std::string& left, const std::string& right) const;
};

typedef std::map<std::string, std::string, SFieldNameLess> CHeaderFields;
} // namespace Http
