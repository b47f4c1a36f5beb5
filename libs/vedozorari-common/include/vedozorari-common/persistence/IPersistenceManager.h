#pragma once
// The per-user file store of the backend services: text and binary files by name and user id.

#include <string>

class CString;

namespace Vedozorari
{
class IPersistenceManager
{
public:
    virtual ~IPersistenceManager() {}
    virtual bool LoadText(const char* name, std::string& text, long long userId) const = 0;
    virtual bool LoadText(const char* name, CString& text, long long userId) const = 0;
    virtual bool SaveText(const char* name, const char* text, unsigned int length, long long userId) const = 0;
    virtual bool LoadBinary(const char* name, void* buffer, unsigned int size, long long userId) const = 0;
    virtual bool SaveBinary(const char* name, void* data, unsigned int size, long long userId) const = 0;
    virtual bool Exists(const char* name, long long userId) const = 0;
};
} // namespace Vedozorari
