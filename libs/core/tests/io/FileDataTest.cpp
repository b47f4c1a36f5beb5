/*
 * Checks how file names become folders, open files and bytes in memory. Names under res/ are
 * mapped into a bundle folder, other paths are opened as given, and a path that climbs through a
 * parent folder is refused. The bundle and documents folders are static settings shared by the
 * whole process, so a test that changes one puts it back before it ends. The last tests cover
 * reading from a memory buffer and computing a CRC, which need no files.
 */
#include "core/io/CCrc.h"
#include "core/io/CDataBuffer.h"
#include "core/io/CFile.h"
#include "core/io/CFileData.h"
#include "core/platform/CFileFolders.h"
#include "core/strings/CString.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "coretest/TestData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
// Points both folders at the test data for one test. They are static and outlive the test object,
// so TearDown() has to reset them or later tests would read from the wrong place.
class BundleAndDocuments : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CFileFolders::SetBundleDirectory(TestDataPath("files/bundle").c_str());
        CFileFolders::SetDocumentsDirectory(TestDataPath("files/documents").c_str());
    }
    void TearDown() override
    {
        CFileFolders::SetBundleDirectory(nullptr);
        CFileFolders::SetDocumentsDirectory(nullptr);
    }
};

std::string Text(const CFileData& data)
{
    return std::string(reinterpret_cast<const char*>(data.GetData()), data.GetSize());
}
} // namespace

TEST_F(BundleAndDocuments, ResourceNamesUnderResAreReadFromTheBundleFolder)
{
    CFileData data("res/hello.txt");
    ASSERT_TRUE(data.IsLoaded());
    EXPECT_EQ(Text(data), "bundled bytes\n");
}

TEST_F(BundleAndDocuments, DocumentsAreReadByTheirFullPath)
{
    // The documents folder already ends in a slash, so the file name is appended directly.
    const std::string path = std::string(CFileFolders::GetDocumentsDirectory()) + "state.txt";
    CFileData data(path.c_str());
    ASSERT_TRUE(data.IsLoaded());
    EXPECT_EQ(Text(data), "saved state\n");
}

TEST_F(BundleAndDocuments, FoldersAreAbsoluteWithoutDotStepsAndEndInSlash)
{
    // The ".." must be resolved when the folder is set: files/documents/../bundle becomes
    // files/bundle/. CFile refuses paths with a parent component, so a folder kept as written
    // could not serve files through it.
    CFileFolders::SetBundleDirectory((TestDataPath("files/documents") + "/../bundle").c_str());
    const std::string bundle = CFileFolders::GetBundleDirectory();
    EXPECT_EQ(bundle, TestDataPath("files/bundle") + "/");
    EXPECT_FALSE(CFileFolders::HasParentComponent(bundle.c_str()));
    EXPECT_TRUE(CFileData("res/hello.txt").IsLoaded());
}

// The working folder may hold another bundle (the repository's res/): it never stands in for
// a file the chosen bundle lacks. Other paths are opened as given.
TEST_F(BundleAndDocuments, ANameMissingFromTheBundleIsMissingWhateverTheWorkingFolderHolds)
{
    TempFolder folder;
    folder.Write("res/outside.txt", "outside");
    folder.Write("res/hello.txt", "the working folder's bytes");
    folder.Write("loose.txt", "loose");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    CFileData outside("res/outside.txt");
    CFileData bundled("res/hello.txt");
    CFileData loose("loose.txt");
    // The three objects load their bytes on construction, so the working folder can be restored
    // before the checks and before the temporary folder goes out of scope.
    std::filesystem::current_path(previous);
    EXPECT_FALSE(outside.IsLoaded());
    EXPECT_EQ(Text(bundled), "bundled bytes\n");
    EXPECT_EQ(Text(loose), "loose");
}

TEST(CFileFolders, DocumentsFollowXdgDataHome)
{
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The value is copied before setenv(), which may invalidate the pointer that getenv()
    // returned. Afterwards saved is only compared with null, to tell an unset variable from an
    // empty one.
    const std::string previous = saved != nullptr ? saved : "";
    setenv("XDG_DATA_HOME", "/tmp/grell-xdg", 1);
    // Passing null makes the folder follow the environment again. The same call is needed after
    // the variable is restored, or later tests would keep the /tmp folder.
    CFileFolders::SetDocumentsDirectory(nullptr);
    EXPECT_STREQ(CFileFolders::GetDocumentsDirectory(), "/tmp/grell-xdg/grell/");
    if (saved != nullptr)
        setenv("XDG_DATA_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    CFileFolders::SetDocumentsDirectory(nullptr);
}

TEST(CFileFolders, ParentComponentsAndAbsoluteNamesAreUnsafe)
{
    struct SCase
    {
        const char* name;
        bool hasParent;
        bool safe;
    };
    // Two dots count only as a whole path component, so "a..b/c" and "res/.../x" pass while "a/.."
    // does not. An absolute name has no parent component yet is still rejected. The empty name is
    // accepted, but null is not.
    const SCase cases[] = {
        {"tex/a.png", false, true},
        {"../a.png", true, false},
        {"res/../../etc/passwd", true, false},
        {"a/..", true, false},
        {"..", true, false},
        {"a..b/c", false, true},
        {"/etc/passwd", false, false},
        {"res/.../x", false, true},
        {"res//x", false, true},
        {"", false, true},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(CFileFolders::HasParentComponent(c.name), c.hasParent) << c.name;
        EXPECT_EQ(CFileFolders::IsSafeRelativeName(c.name), c.safe) << c.name;
    }
    EXPECT_FALSE(CFileFolders::IsSafeRelativeName(nullptr));
}

TEST(CFileFolders, OnlySafeResNamesMapIntoTheBundle)
{
    CFileFolders::SetBundleDirectory("/bundle");
    struct SCase
    {
        const char* path;
        const char* expected; // null: not in the bundle
    };
    // The prefix "res/" is replaced by the bundle folder, and its slash is part of the match, so
    // "res-ios/a.xml" stays outside. What follows the prefix must be a non-empty relative name:
    // "res//etc/passwd" leaves "/etc/passwd", which is absolute and therefore refused.
    const SCase cases[] = {
        {"res/a.xml", "/bundle/a.xml"},
        {"res/x/b.png", "/bundle/x/b.png"},
        {"res-ios/a.xml", nullptr},
        {"a.xml", nullptr},
        {"res/", nullptr},
        {"res/../a", nullptr},
        {"res//etc/passwd", nullptr},
    };
    for (const SCase& c : cases)
    {
        CString out;
        EXPECT_EQ(CFileFolders::GetBundlePath(c.path, out), c.expected != nullptr) << c.path;
        if (c.expected != nullptr)
        {
            EXPECT_STREQ(out.Get(), c.expected) << c.path;
        }
    }
    CFileFolders::SetBundleDirectory(nullptr);
}

TEST(CFile, RefusesParentComponentsInEveryMode)
{
    TempFolder folder;
    folder.Write("a/inside.txt", "x");
    // This path leads to a file that exists, so the refusal can only come from the ".." in its
    // text. Each of the three modes logs one error.
    const std::string climbing = folder.Path() + "a/../a/inside.txt";
    LogCapture log;
    const CFile::EFileMode modes[] = {CFile::FILE_MODE_READ, CFile::FILE_MODE_APPEND, CFile::FILE_MODE_WRITE};
    for (CFile::EFileMode mode : modes)
        EXPECT_FALSE(CFile(climbing.c_str(), mode).IsOpen()) << mode;
    EXPECT_EQ(log.ErrorCount(), 3);
}

TEST(CFile, SizeSeekReadAndWrite)
{
    TempFolder folder;
    const std::string path = folder.Path() + "data.bin";
    {
        CFile file(path.c_str(), CFile::FILE_MODE_WRITE);
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(file.Write("abcdef", 6), 6);
    }
    {
        CFile file(path.c_str(), CFile::FILE_MODE_APPEND);
        EXPECT_EQ(file.Write("gh", 2), 2);
        EXPECT_FALSE(file.Open(path.c_str())); // already open
    }
    // Both writers have gone out of scope by now, so their bytes are in the file: 6 written plus 2
    // appended make 8.
    CFile file(path.c_str(), CFile::FILE_MODE_READ);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetSize(), 8);
    ASSERT_TRUE(file.Seek(6));
    EXPECT_EQ(file.GetSize(), 8); // does not move the position
    char buffer[8] = {};
    // Eight bytes are asked for at position 6 of 8, and the call returns the 2 that remain.
    // CDataBuffer::Read() differs: it returns 0 when the request does not fit.
    EXPECT_EQ(file.Read(buffer, 8), 2);
    EXPECT_EQ(std::string(buffer, 2), "gh");
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetSize(), -1);
}

// POSIX lets a folder be opened for reading, so a successful open at that level is not enough to
// report a file as open.
TEST(CFile, AFolderDoesNotOpenAsAFile)
{
    TempFolder folder;
    EXPECT_FALSE(CFile(folder.Path().c_str(), CFile::FILE_MODE_READ).IsOpen());
}

TEST(CFileData, MissingFileHoldsNothingAndLogsOneError)
{
    LogCapture log;
    CFileData data(TestDataPath("files/no_such_file.txt").c_str());
    EXPECT_FALSE(data.IsLoaded());
    EXPECT_EQ(data.GetSize(), 0u);
    EXPECT_EQ(data.GetData(), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("no_such_file.txt"));
}

// IsLoaded() means that there are bytes to use, so it does not tell an empty file from a missing
// one. A null path is accepted and gives the same result.
TEST(CFileData, EmptyFileCountsAsNotLoaded)
{
    CFileData data(TestDataPath("files/empty.txt").c_str());
    EXPECT_FALSE(data.IsLoaded());
    EXPECT_EQ(data.GetSize(), 0u);
    EXPECT_FALSE(CFileData(nullptr).IsLoaded());
}

TEST(CFileData, ReleaseFreesTheBytesEarly)
{
    CFileData data(TestDataPath("files/extra.prop").c_str());
    ASSERT_TRUE(data.IsLoaded());
    data.Release();
    EXPECT_FALSE(data.IsLoaded());
    EXPECT_EQ(data.GetSize(), 0u);
    EXPECT_EQ(data.GetData(), nullptr);
}

// Reads are all or nothing, and seeks are relative to the current position. From position 2 of 5,
// Seek(4) would reach 6 and is refused; from 5, Seek(-6) would reach -1 and is refused, while
// Seek(-5) lands on 0. A refused call leaves the position where it was.
TEST(CDataBuffer, ReadsAndSeeksNeverPassTheEnd)
{
    const unsigned char bytes[] = {1, 2, 3, 4, 5};
    CDataBuffer buffer(bytes, 5);
    unsigned char out[4] = {};
    EXPECT_EQ(buffer.Read(out, 2), 2);
    EXPECT_EQ(out[1], 2);
    EXPECT_EQ(buffer.Read(out, 4), 0); // 3 remain
    EXPECT_EQ(buffer.GetPosition(), 2);
    EXPECT_FALSE(buffer.Seek(4));
    EXPECT_EQ(buffer.GetPosition(), 2);
    EXPECT_EQ(buffer.Read(out, 3), 3); // exactly the rest
    EXPECT_EQ(out[2], 5);
    EXPECT_EQ(buffer.Read(out, 1), 0);
    EXPECT_EQ(buffer.Read(out, -1), 0);
    EXPECT_FALSE(buffer.Seek(-6));
    EXPECT_TRUE(buffer.Seek(-5));
    EXPECT_EQ(buffer.GetPosition(), 0);
}

TEST(CCrc, MatchesTheStandardCheckValueAndContinues)
{
    // 0xCBF43926 is the published CRC-32 check value for these nine digits. Passing an earlier
    // result as the third argument continues it, so 4 digits followed by 5 give the same value as
    // all 9 at once. With no bytes the starting value comes back unchanged.
    const char* digits = "123456789";
    EXPECT_EQ(CCrc::GetCrc(digits, 9), 0xCBF43926u);
    EXPECT_EQ(CCrc::GetCrc(digits + 4, 5, CCrc::GetCrc(digits, 4)), 0xCBF43926u);
    EXPECT_EQ(CCrc::GetCrc(digits, 0, 0x1234u), 0x1234u);
    EXPECT_EQ(CCrc::GetCrc(digits, 0), 0u);
}
