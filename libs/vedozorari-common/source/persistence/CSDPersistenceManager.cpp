/*
 * Stores small named files per user: text is XOR-scrambled with the file's name as the key, binary
 * data is written as it stands. Each operation first turns name and user id into a path and gives
 * up when the name is refused. Loads prefer the user's own file and fall back to the initial one
 * under "res/", which saves never touch. The name is both location and key, so a renamed text file
 * no longer reads back.
 */
#include "vedozorari-common/persistence/CSDPersistenceManager.h"

#include "core/base/CLog.h"
#include "core/io/CAtomicFileWriter.h"
#include "core/io/CFile.h"
#include "core/strings/CString.h"

#include <cstring>

namespace Vedozorari
{
namespace
{
// Resource names: the bundle holds the initial file of each name.
std::string BundlePath(const char* name) { return std::string("res/") + name; }

// The file's bytes; none for a missing, empty or unreadable file, which is not an error here:
// a user without a file of a name is the usual case.
std::string LoadWhole(const std::string& path)
{
    CFile file(path.c_str(), CFile::FILE_MODE_READ);
    const int size = file.IsOpen() ? file.GetSize() : -1;
    if (size <= 0)
        return std::string();
    std::string bytes(static_cast<size_t>(size), '\0');
    const int read = file.Read(bytes.data(), static_cast<unsigned int>(size));
    // A short read yields nothing rather than a cut text, so LoadText goes on to the bundled file.
    if (read != size)
    {
        CLog::Error("CSDPersistenceManager: read %d of the %d bytes of %s", read, size, path.c_str());
        return std::string();
    }
    return bytes;
}
} // namespace

CSDPersistenceManager::CSDPersistenceManager(const char* folder, bool debugCopy)
    : folder(folder != nullptr ? folder : ""), debugCopy(debugCopy)
{
}

// XOR is its own inverse, so the same call scrambles and restores. The pattern repeats every
// keyLength + 1 bytes: with key "ab", bytes 0 and 1 change, byte 2 stays, and bytes 3 and 4 change
// again. Existing files depend on this period.
void CSDPersistenceManager::Scramble(char* data, size_t length, const char* key)
{
    const size_t keyLength = std::strlen(key);
    size_t position = 0;
    for (size_t i = 0; i < length; ++i)
    {
        // Position keyLength is the key's terminating zero: that byte stays as it is.
        if (position < keyLength)
            data[i] = static_cast<char>(data[i] ^ key[position]);
        position = position == keyLength ? 0 : position + 1;
    }
}

bool CSDPersistenceManager::MakePath(const char* name, long long userId, std::string& path) const
{
    if (name == nullptr || name[0] == '\0' || std::strchr(name, '/') != nullptr || std::strstr(name, "..") != nullptr)
    {
        CLog::Error("CSDPersistenceManager: refused file name \"%s\"", name != nullptr ? name : "");
        return false;
    }
    // The folder must bring its own trailing separator: "save/", "state" and user 7 give
    // "save/state.7".
    path = folder + name + "." + std::to_string(userId);
    return true;
}

bool CSDPersistenceManager::LoadText(const char* name, std::string& text, long long userId) const
{
    std::string path;
    if (!MakePath(name, userId, path))
        return false;
    std::string bytes = LoadWhole(path);
    if (!bytes.empty())
    {
        Scramble(bytes.data(), bytes.size(), name);
        text.swap(bytes);
        return true;
    }
    // The bundle's files are plain.
    bytes = LoadWhole(BundlePath(name));
    if (bytes.empty())
        return false;
    text.swap(bytes);
    return true;
}

bool CSDPersistenceManager::LoadText(const char* name, CString& text, long long userId) const
{
    std::string loaded;
    const bool found = LoadText(name, loaded, userId);
    // Set even when nothing was found, which empties text; the overload above leaves it alone
    // then. Anything after a zero byte is lost here.
    text.Set(loaded.c_str());
    return found;
}

bool CSDPersistenceManager::SaveText(const char* name, const char* text, unsigned int length, long long userId) const
{
    std::string path;
    if (!MakePath(name, userId, path))
        return false;
    if (text == nullptr && length > 0)
        return false;
    // Length 0 with a text means zero-terminated, so it is measured. Length 0 with a null text
    // writes an empty file, which LoadText later treats as absent.
    if (length == 0 && text != nullptr)
        length = static_cast<unsigned int>(std::strlen(text));
    std::string scrambled(text != nullptr ? text : "", length);
    Scramble(scrambled.data(), scrambled.size(), name);
    if (debugCopy)
        CAtomicFileWriter::Write((path + ".debug").c_str(), text, length, CAtomicFileWriter::ACCESS_PRIVATE);
    return CAtomicFileWriter::Write(path.c_str(), scrambled.data(), length, CAtomicFileWriter::ACCESS_PRIVATE);
}

bool CSDPersistenceManager::LoadBinary(const char* name, void* buffer, unsigned int size, long long userId) const
{
    std::string path;
    if (!MakePath(name, userId, path) || buffer == nullptr)
        return false;
    CFile own(path.c_str(), CFile::FILE_MODE_READ);
    // An own file that opens settles the result: if it is shorter than size, the load fails
    // without trying the bundled one, and buffer may be partly overwritten.
    if (own.IsOpen())
        return static_cast<unsigned int>(own.Read(buffer, size)) == size;
    CFile bundled(BundlePath(name).c_str(), CFile::FILE_MODE_READ);
    if (bundled.IsOpen())
        return static_cast<unsigned int>(bundled.Read(buffer, size)) == size;
    return false;
}

bool CSDPersistenceManager::SaveBinary(const char* name, void* data, unsigned int size, long long userId) const
{
    std::string path;
    if (!MakePath(name, userId, path))
        return false;
    return CAtomicFileWriter::Write(path.c_str(), data, size, CAtomicFileWriter::ACCESS_PRIVATE);
}

bool CSDPersistenceManager::Exists(const char* name, long long userId) const
{
    std::string path;
    if (!MakePath(name, userId, path))
        return false;
    // Only the user's own file counts, so a load may still succeed after false.
    return CFile(path.c_str(), CFile::FILE_MODE_READ).IsOpen();
}
} // namespace Vedozorari
