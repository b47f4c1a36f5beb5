#pragma once
// Per-user files in one folder: the file of a name for a user is folder + name + "." + user id.
// Text is scrambled on disk with a byte-wise XOR keyed by the name (stored files rely on the
// exact scheme); binary files are stored as they are. A user without a file of a name gets
// the bundle's plain file of that name, which holds initial data. Every save replaces the
// file whole (owner-only, in a folder made owner-only when missing), so a crash or a failed
// save leaves the previous version. Names are plain file names: one holding "/" or ".." is
// refused.

#include "vedozorari-common/persistence/IPersistenceManager.h"

#include <string>

namespace Vedozorari
{
class CSDPersistenceManager : public IPersistenceManager
{
public:
    // folder ends with "/". debugCopy also writes each text in plain beside it, as
    // path + ".debug", for looking at during development.
    CSDPersistenceManager(const char* folder, bool debugCopy);

    // Replaces the text with the file's bytes (zero bytes included); false, text unchanged,
    // when neither the user's file nor the bundle's holds a byte.
    bool LoadText(const char* name, std::string& text, long long userId) const override;
    // The same, up to the first zero byte; empty when nothing was found.
    bool LoadText(const char* name, CString& text, long long userId) const override;
    // A length of 0 writes the text up to its terminating zero.
    bool SaveText(const char* name, const char* text, unsigned int length, long long userId) const override;
    // True when exactly size bytes were read, from the user's file or else the bundle's.
    bool LoadBinary(const char* name, void* buffer, unsigned int size, long long userId) const override;
    bool SaveBinary(const char* name, void* data, unsigned int size, long long userId) const override;
    // Whether the user's file exists; the bundle's does not count.
    bool Exists(const char* name, long long userId) const override;

    // The reversible scrambling of stored text: byte i is XORed with key byte i modulo
    // (key length + 1), where the position past the key stands for its terminating zero.
    static void Scramble(char* data, size_t length, const char* key);

private:
    // False, logged, for a name that is not a plain file name.
    bool MakePath(const char* name, long long userId, std::string& path) const;

    std::string folder;
    bool debugCopy;
};
} // namespace Vedozorari
