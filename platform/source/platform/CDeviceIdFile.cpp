/*
 * Keeps one upper-case UUID per file, so that an id made on one run is found again on the next.
 * LoadOrCreate reads the file through ReadIdText and accepts the text only if IsUuid does;
 * otherwise MakeUuid builds a fresh id from the kernel's random bytes and the file is written with
 * it. A failed write still yields a usable id, while a lack of random bytes makes the whole call
 * fail and leaves the caller's id untouched.
 */
#include "platform/CDeviceIdFile.h"

#include "core/base/CLog.h"
#include "core/io/CAppFileUtil.h"
#include "core/io/CAtomicFileWriter.h"
#include "core/strings/CString.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace
{
const int UUID_LENGTH = 36;

bool IsDashPosition(int i) { return i == 8 || i == 13 || i == 18 || i == 23; }

bool RandomBytes(unsigned char* bytes, size_t count)
{
    // getrandom may hand over fewer bytes than asked, so each pass goes on from what is filled; a
    // call interrupted by a signal is tried again.
    size_t filled = 0;
    while (filled < count)
    {
        const ssize_t got = getrandom(bytes + filled, count - filled, 0);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        filled += static_cast<size_t>(got);
    }
    return true;
}

bool FileExists(const char* path)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

// The file's text without trailing white space; empty when the file cannot be read. A missing
// file is the first run's normal state, not worth an error.
std::string ReadIdText(const char* path)
{
    if (!FileExists(path))
        return std::string();
    unsigned int size = 0;
    unsigned char* data = CAppFileUtil::LoadFileData(path, size);
    if (data == nullptr)
        return std::string();
    std::string text(reinterpret_cast<const char*>(data), size);
    delete[] data;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}
} // namespace

bool CDeviceIdFile::IsUuid(const char* text)
{
    if (text == nullptr)
        return false;
    // A shorter text fails at its terminator, which is neither dash nor digit, so nothing past its
    // end is read. Lower-case hex is refused.
    for (int i = 0; i < UUID_LENGTH; ++i)
    {
        const char c = text[i];
        if (IsDashPosition(i) ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return text[UUID_LENGTH] == '\0';
}

bool CDeviceIdFile::MakeUuid(CString& out)
{
    unsigned char bytes[16];
    if (!RandomBytes(bytes, sizeof(bytes)))
    {
        CLog::Error("CDeviceIdFile: no random bytes for an id");
        return false;
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    // 32 digits, 4 dashes and the terminator fill the 37 bytes; %02X gives the upper case IsUuid
    // demands.
    char text[UUID_LENGTH + 1];
    std::snprintf(text, sizeof(text), "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    out.Set(text);
    return true;
}

bool CDeviceIdFile::LoadOrCreate(const char* path, CString& id)
{
    const std::string kept = ReadIdText(path);
    if (IsUuid(kept.c_str()))
    {
        id.Set(kept.c_str());
        return true;
    }
    // A missing file passes silently; one that opens but yields blank or malformed text is
    // reported before it is replaced.
    if (!kept.empty() || FileExists(path))
        CLog::Error("CDeviceIdFile: %s does not hold an id; a new one replaces it", path);

    CString fresh;
    if (!MakeUuid(fresh))
        return false;
    const std::string line = std::string(fresh.Get()) + "\n";
    if (!CAtomicFileWriter::Write(path, line.data(), static_cast<unsigned int>(line.size())))
        CLog::Error("CDeviceIdFile: the id in %s is not kept; the next run makes another", path);
    id = fresh;
    return true;
}
