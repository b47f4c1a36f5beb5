#include "platform/CDocumentsWriteNotice.h"

#include "core/io/CAtomicFileWriter.h"
#include "core/platform/CFileFolders.h"
#include "platform/CPopUpPlatform.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace
{
const char* TITLE = "Progress cannot be kept";

// Shared with writers on other threads; the notice reads it on the main thread.
std::mutex noteLock;
std::string documentsFolder;
std::string cacheFolder;
// The first reason noted; empty while nothing went wrong.
std::string notedReason;

void Note(const std::string& reason)
{
    std::lock_guard<std::mutex> lock(noteLock);
    if (notedReason.empty())
        notedReason = reason;
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return !start.empty() && text.compare(0, start.size(), start) == 0;
}

// Why the folder cannot take a file, or empty when it can. A missing folder is made by the
// first write, so its nearest existing parent must take one instead.
std::string WhyNotWritable(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    struct stat status;
    while (::stat(folder.c_str(), &status) != 0)
    {
        if (errno != ENOENT)
            return std::strerror(errno);
        const size_t slash = folder.rfind('/');
        if (slash == std::string::npos || slash == 0)
            return std::strerror(ENOENT);
        folder.resize(slash);
    }
    if (!S_ISDIR(status.st_mode))
        return std::strerror(ENOTDIR);
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return std::strerror(errno);
    struct statvfs space;
    if (::statvfs(folder.c_str(), &space) == 0 && space.f_bavail == 0)
        return std::strerror(ENOSPC);
    return std::string();
}
} // namespace

CDocumentsWriteNotice::CDocumentsWriteNotice(bool headless) : headless(headless)
{
    {
        std::lock_guard<std::mutex> lock(noteLock);
        documentsFolder = CFileFolders::GetDocumentsDirectory();
        cacheFolder = CFileFolders::GetCacheDirectory();
        notedReason.clear();
    }
    CAtomicFileWriter::SetFailureListener(&CDocumentsWriteNotice::OnWriteFailed);
}

CDocumentsWriteNotice::~CDocumentsWriteNotice() { CAtomicFileWriter::SetFailureListener(nullptr); }

void CDocumentsWriteNotice::CheckFolder()
{
    const std::string reason = WhyNotWritable(CFileFolders::GetDocumentsDirectory());
    if (!reason.empty())
        Note(reason);
}

void CDocumentsWriteNotice::OnWriteFailed(const char* path, const char* reason)
{
    const std::string written = path != nullptr ? path : "";
    {
        std::lock_guard<std::mutex> lock(noteLock);
        // Downloads kept in a cache inside the documents folder are not progress.
        if (!StartsWith(written, documentsFolder) || StartsWith(written, cacheFolder))
            return;
    }
    Note(reason != nullptr && reason[0] != '\0' ? reason : "an unknown error");
}

void CDocumentsWriteNotice::Deliver()
{
    if (!said.empty())
        return;
    std::string reason;
    {
        std::lock_guard<std::mutex> lock(noteLock);
        reason = notedReason;
    }
    if (reason.empty())
        return;
    said = "The game plays on, but progress cannot be kept: " + std::string(CFileFolders::GetDocumentsDirectory()) +
           " cannot be written (" + reason + "). What is won now is lost when the game ends.";
    if (headless)
        std::fprintf(stderr, "grell: %s\n", said.c_str());
    else
        popUp = std::make_unique<CPopUpPlatform>(TITLE, said.c_str(), "OK", nullptr);
}
