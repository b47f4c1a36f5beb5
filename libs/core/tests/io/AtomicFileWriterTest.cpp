/*
 * Checks that CAtomicFileWriter replaces a file as a whole or leaves it as it was, using real
 * files in a temporary folder. A successful write must put a new file at the path, with the right
 * permissions and no temporary file beside it. A failed one must keep the old contents and log an
 * error that names the problem. The last test covers the return values of CFileUtil::RemoveFile.
 */
#include "core/io/CAtomicFileWriter.h"
#include "core/io/CFileUtil.h"
#include "coretest/LogCapture.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Counts files and folders directly inside the folder, without going deeper. A result of 1 after a
// write shows that only the target is there.
int CountEntries(const std::string& folder)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        (void)entry;
        ++count;
    }
    return count;
}
} // namespace

TEST(AtomicFileWriter, ReplacesTheFileWholeAndLeavesNoTemporaryFile)
{
    TempFolder folder;
    const std::string path = folder.Write("state.dat", "old contents that are longer");
    // The length is given because the text contains a zero byte; without it the string would stop
    // after "new".
    const std::string bytes("new\0data", 8);
    ASSERT_TRUE(CAtomicFileWriter::Write(path.c_str(), bytes.data(), static_cast<unsigned int>(bytes.size())));
    EXPECT_EQ(ReadAll(path), bytes);
    EXPECT_EQ(CountEntries(folder.Path()), 1);

    // Null data is allowed when the size is zero, and it empties the file. With a size of 3 it is
    // refused, as a later test shows.
    ASSERT_TRUE(CAtomicFileWriter::Write(path.c_str(), nullptr, 0));
    EXPECT_EQ(ReadAll(path), "");
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // The mask strips the file type bits from the mode and leaves the permissions.
    EXPECT_EQ(status.st_mode & 0777, 0644u);
}

// A reader that opened the file before the write goes on reading the old bytes: the path gets
// a new file, the old one is never written into.
TEST(AtomicFileWriter, AReaderOfTheOldFileKeepsItsBytesAndThePathNamesANewFile)
{
    TempFolder folder;
    const std::string path = folder.Write("state.dat", "old bytes");
    // Has to be opened before the write and kept open across it, so that the old file lives on
    // after its name is taken over.
    const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    struct stat before;
    ASSERT_EQ(fstat(reader, &before), 0);
    ASSERT_TRUE(CAtomicFileWriter::Write(path.c_str(), "new", 3));
    char read[32] = {};
    // Reads at most 31 bytes from the start of the file. A failed read returns -1, which the check
    // below turns into an empty string instead of a huge length.
    const ssize_t got = ::pread(reader, read, sizeof(read) - 1, 0);
    ::close(reader);
    EXPECT_EQ(std::string(read, got > 0 ? static_cast<size_t>(got) : 0u), "old bytes");
    struct stat after;
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    // The numbers can be compared because the old file was still open during the write, so its
    // inode could not be given to the new one.
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(ReadAll(path), "new");
}

TEST(AtomicFileWriter, CreatesAMissingFile)
{
    TempFolder folder;
    const std::string path = folder.Path() + "fresh.txt";
    ASSERT_TRUE(CAtomicFileWriter::Write(path.c_str(), "abc", 3));
    EXPECT_EQ(ReadAll(path), "abc");
}

TEST(AtomicFileWriter, PrivateFilesAreTheOwnersOnlyAndTheirMissingFoldersAreMade)
{
    TempFolder folder;
    const std::string path = folder.Path() + "user/state/progress.dat";
    // Private access also creates the missing folders, readable by the owner only. With the
    // default access a missing folder is an error.
    ASSERT_TRUE(CAtomicFileWriter::Write(path.c_str(), "abc", 3, CAtomicFileWriter::ACCESS_PRIVATE));
    EXPECT_EQ(ReadAll(path), "abc");
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    for (const char* made : {"user", "user/state"})
    {
        SCOPED_TRACE(made);
        ASSERT_EQ(stat((folder.Path() + made).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u);
    }

    // A file in the way of a folder refuses the write.
    const std::string blocked = folder.Write("plain", "x") + "/state.dat";
    LogCapture log(CLog::LEVEL_ERROR);
    EXPECT_FALSE(CAtomicFileWriter::Write(blocked.c_str(), "abc", 3, CAtomicFileWriter::ACCESS_PRIVATE));
    EXPECT_TRUE(log.Contains("plain/state.dat"));
}

TEST(AtomicFileWriter, AFailedWriteKeepsTheOldFileAndIsLoggedWithThePath)
{
    TempFolder folder;
    const std::string path = folder.Write("keep.txt", "old");
    const std::string missingFolder = folder.Path() + "absent/state.dat";
    const std::string intoFolder = folder.Path(); // ends in "/": no file name
    const std::string parent = folder.Path() + "../state.dat";
    struct SCase
    {
        const char* name;
        const char* path;
        const void* data;
        unsigned int size;
        const char* logged;
    };
    // The paths are borrowed from the strings above, which outlive the table. A folder path and a
    // null path share one message, as neither has a file name.
    const SCase cases[] = {
        {"missing folder", missingFolder.c_str(), "x", 1, "absent/state.dat"},
        {"folder path", intoFolder.c_str(), "x", 1, "no file name"},
        {"null path", nullptr, "x", 1, "no file name"},
        {"parent component", parent.c_str(), "x", 1, "../state.dat"},
        {"no data", path.c_str(), nullptr, 3, "keep.txt"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        LogCapture log(CLog::LEVEL_ERROR);
        EXPECT_FALSE(CAtomicFileWriter::Write(test.path, test.data, test.size));
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(test.logged));
    }
    EXPECT_EQ(ReadAll(path), "old");
    // Counted after all the failures: no temporary file was left, and the missing folder was not
    // created.
    EXPECT_EQ(CountEntries(folder.Path()), 1);
}

// What writes killed before their rename left: torn temporary files of the path. The next write
// of the path removes them; those of other files, and names only alike, stay.
TEST(AtomicFileWriter, TheNextWriteRemovesTemporaryFilesKilledWritesLeft)
{
    TempFolder folder;
    const std::string path = folder.Write("state.dat", "{\"whole\":true}");
    // Six characters after ".tmp." make a name that gets removed, and an underscore may be among
    // them. The names that stay have four characters, seven, or another file in front.
    folder.Write("state.dat.tmp.a1B2c3", "{\"torn\":");
    folder.Write("state.dat.tmp.Zz9_x0", "");
    folder.Write("other.dat.tmp.a1B2c3", "{\"torn\":");
    folder.Write("state.dat.tmp.kept", "not one of ours");
    folder.Write("state.dat.tmp.a1B2c3d", "not one of ours");
    ASSERT_TRUE(CAtomicFileWriter::Write(path.c_str(), "{}", 2));
    EXPECT_EQ(ReadAll(path), "{}");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        left.push_back(entry.path().filename().string());
    // The directory is listed in no particular order, so the names are sorted before the
    // comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"other.dat.tmp.a1B2c3", "state.dat", "state.dat.tmp.a1B2c3d",
                                              "state.dat.tmp.kept"}));
}

TEST(AtomicFileWriter, AReadOnlyFolderRefusesTheWriteAndKeepsTheOldFile)
{
    // Permission bits do not stop root, so the write would succeed and the test would say nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    TempFolder folder;
    const std::string path = folder.Write("locked/state.dat", "old");
    // Without write permission on the folder no entry can be created or renamed in it, and
    // replacing a file needs both.
    chmod((folder.Path() + "locked").c_str(), 0555);
    LogCapture log(CLog::LEVEL_ERROR);
    EXPECT_FALSE(CAtomicFileWriter::Write(path.c_str(), "new", 3));
    // Permissions are restored before the checks, since the file in the folder cannot be deleted
    // while it is read-only.
    chmod((folder.Path() + "locked").c_str(), 0755);
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(FileUtil, RemoveFileSaysWhetherAFileWentAway)
{
    TempFolder folder;
    const std::string path = folder.Write("gone.txt", "x");
    EXPECT_TRUE(CFileUtil::RemoveFile(path.c_str()));
    EXPECT_FALSE(std::filesystem::exists(path));
    // The file is already gone, so the second call returns false: the result tells whether
    // something was removed, not whether the path is free.
    EXPECT_FALSE(CFileUtil::RemoveFile(path.c_str()));
    EXPECT_FALSE(CFileUtil::RemoveFile(nullptr));
}
