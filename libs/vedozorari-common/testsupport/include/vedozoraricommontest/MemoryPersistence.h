#pragma once
// Per-user text files kept in memory, for fuzzers and tests that must not touch the disk. The
// map's key is the name, ".", the user id, as the file store names its files.

#include "core/strings/CString.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"

#include <map>
#include <string>

class MemoryPersistence : public Vedozorari::IPersistenceManager
{
public:
    bool LoadText(const char* name, std::string& text, long long userId) const override
    {
        const auto found = files.find(Key(name, userId));
        if (found == files.end() || found->second.empty())
            return false;
        text = found->second;
        return true;
    }
    bool LoadText(const char* name, CString& text, long long userId) const override
    {
        std::string read;
        const bool ok = LoadText(name, read, userId);
        text = CString(read.c_str());
        return ok;
    }
    bool SaveText(const char* name, const char* text, unsigned int length, long long userId) const override
    {
        if (text == nullptr)
            files[Key(name, userId)].clear();
        else
            files[Key(name, userId)] = length > 0 ? std::string(text, length) : std::string(text);
        return true;
    }
    bool LoadBinary(const char*, void*, unsigned int, long long) const override { return false; }
    bool SaveBinary(const char*, void*, unsigned int, long long) const override { return false; }
    bool Exists(const char* name, long long userId) const override { return files.count(Key(name, userId)) > 0; }

    mutable std::map<std::string, std::string> files;

private:
    static std::string Key(const char* name, long long userId)
    {
        return std::string(name) + "." + std::to_string(userId);
    }
};
