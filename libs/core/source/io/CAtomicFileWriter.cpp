/*
 * Replaces a file in one step, so that a reader finds either the old content or the complete new
 * one. The data goes to a temporary file in the same folder, is flushed to disk and is then
 * renamed over the target; afterwards leftovers of earlier writes are removed and the folder is
 * synced. System errors on the way are logged and passed to the failure listener, and a finished
 * write is told to the written listener. Both listeners are shared by the whole process.
 */
#include "core/io/CAtomicFileWriter.h"

#include "core/base/CLog.h"
#include "core/platform/CFileFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// Each use loads the pointer once into a local, so a listener taken away by another thread cannot
// become null between the test and the call.
std::atomic<CAtomicFileWriter::FFailureListener> failureListener{nullptr};
std::atomic<CAtomicFileWriter::FWrittenListener> writtenListener{nullptr};

// Returns false so that error paths can end with it. The error comes as an argument because
// logging may change errno before this runs.
bool Failed(const char* path, int error)
{
    if (const CAtomicFileWriter::FFailureListener listener = failureListener.load())
        listener(path, std::strerror(error));
    return false;
}

// write may take fewer bytes than it was given, so the loop goes on from where it stopped, and a
// call interrupted by a signal is repeated. On failure errno is left for the caller.
bool WriteAll(int descriptor, const unsigned char* data, unsigned int size)
{
    while (size > 0)
    {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<unsigned int>(written);
    }
    return true;
}

// "a/b.txt" gives "a", "/b.txt" gives "/" and a bare "b.txt" gives ".".
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename itself is only durable once the folder's entry list has reached the disk.
void SyncFolder(const std::string& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// A write killed before its rename leaves its temporary file behind, and nothing else would ever
// remove it: each write of a path removes the ones earlier writes of it left.
void RemoveLeftTemporaries(const std::string& path)
{
    const std::string folder = FolderOf(path);
    const size_t slash = path.rfind('/');
    // For "saves/game.dat" the prefix is "game.dat.tmp.", which matches names such as
    // "game.dat.tmp.a1B2c3".
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp.";
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr)
        return;
    while (const dirent* entry = ::readdir(entries))
    {
        const std::string name = entry->d_name;
        // mkstemp's six characters follow the prefix.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
            ::unlink((folder + "/" + name).c_str());
    }
    ::closedir(entries);
}

// Makes the missing folders of the path, outermost first, readable by the owner only.
bool MakePrivateFolders(const std::string& folder)
{
    struct stat status;
    if (::stat(folder.c_str(), &status) == 0)
    {
        if (S_ISDIR(status.st_mode))
            return true;
        // For the caller's report: stat itself succeeded.
        errno = ENOTDIR;
        return false;
    }
    const std::string parent = FolderOf(folder);
    // FolderOf returns "/" and "." unchanged, which ends the recursion.
    if (parent != folder && !MakePrivateFolders(parent))
        return false;
    // The folder may have been made by someone else since the stat above, so EEXIST counts as
    // success.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}
} // namespace

bool CAtomicFileWriter::Write(const char* path, const void* data, unsigned int size, EAccess access)
{
    // The refusals from here to the data check only log; the failure listener hears of system
    // errors, not of bad arguments.
    if (path == nullptr || path[0] == '\0' || path[std::strlen(path) - 1] == '/')
    {
        CLog::Error("CAtomicFileWriter: no file name given");
        return false;
    }
    if (CFileFolders::HasParentComponent(path))
    {
        CLog::Error("CAtomicFileWriter: refused path with a \"..\" component: %s", path);
        return false;
    }
    if (data == nullptr && size > 0)
    {
        CLog::Error("CAtomicFileWriter: no data for %s", path);
        return false;
    }

    if (access == ACCESS_PRIVATE && !MakePrivateFolders(FolderOf(path)))
    {
        const int error = errno;
        CLog::Error("CAtomicFileWriter: cannot make the folder of %s (%s)", path, std::strerror(error));
        return Failed(path, error);
    }

    // The temporary file stands beside the target because rename cannot move a file from one file
    // system to another. mkstemp writes the final name over the six X in this string.
    std::string temporary = std::string(path) + ".tmp.XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
    {
        const int error = errno;
        CLog::Error("CAtomicFileWriter: cannot create a temporary file beside %s (%s)", path, std::strerror(error));
        return Failed(path, error);
    }
    // mkstemp makes the file readable by its owner only; shared files get the usual mode.
    ::fchmod(descriptor, access == ACCESS_PRIVATE ? 0600 : 0644);

    // The data must reach the disk before the rename; otherwise a power loss could leave the new
    // name on a file with missing content.
    bool written = WriteAll(descriptor, static_cast<const unsigned char*>(data), size) && ::fsync(descriptor) == 0;
    // Kept here because close, the log and unlink can all change errno.
    const int writeError = errno;
    if (::close(descriptor) != 0)
        written = false;
    if (!written)
    {
        CLog::Error("CAtomicFileWriter: cannot write %s (%s)", path, std::strerror(writeError));
        ::unlink(temporary.c_str());
        return Failed(path, writeError);
    }
    if (::rename(temporary.c_str(), path) != 0)
    {
        const int error = errno;
        CLog::Error("CAtomicFileWriter: cannot replace %s (%s)", path, std::strerror(error));
        ::unlink(temporary.c_str());
        return Failed(path, error);
    }
    RemoveLeftTemporaries(path);
    SyncFolder(FolderOf(path));
    if (const FWrittenListener listener = writtenListener.load())
        listener(path);
    return true;
}

void CAtomicFileWriter::SetFailureListener(FFailureListener listener) { failureListener.store(listener); }

void CAtomicFileWriter::SetWrittenListener(FWrittenListener listener) { writtenListener.store(listener); }
