#pragma once
// Reads the members of the bundle's description files (boosters, collections).

namespace Json
{
class CJsonNode;
}

class JsonMembers
{
public:
    // The whole number under key, as unsigned; 0 when it is missing or not a whole number.
    static unsigned int Number(const Json::CJsonNode& entry, const char* key);
};
