/*
 * Checks the search that turns a requested file name into the path of an existing file. The search
 * tries preferred endings and a list of folders in the order they were added, and writes its
 * answer into a buffer supplied by the caller. A second locator wraps the first and remembers the
 * paths it found. Most tests create real files in a temporary folder, since the outcome depends on
 * what exists on disk.
 */
#include "core/io/CCachedFileLocator.h"
#include "core/io/CMultiPathFileLocator.h"
#include "core/platform/CFileFolders.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "coretest/TestData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The device's search order, with the three folders inside a test folder.
void AddTextureRules(CMultiPathFileLocator& locator, const TempFolder& folder)
{
    // The order of these calls is the order of preference. "tex/a.png" is tried as tex/a_hd.pvr,
    // then as tex/a.pvr, then under its own name.
    locator.AddFavouredFileExtension(".png", "_hd.pvr");
    locator.AddFavouredFileExtension(".png", ".pvr");
    locator.AddPath((folder.Path() + "res-ios/").c_str());
    locator.AddPath((folder.Path() + "res/").c_str());
    locator.AddPath(folder.Path().c_str());
}
} // namespace

TEST(CMultiPathFileLocator, FavouredEndingsComeFirstThenFoldersInOrder)
{
    struct SCase
    {
        std::vector<const char*> files;
        const char* expected; // relative to the test folder; null: not found
    };
    // The ending outranks the folder: each ending is tried in all folders before the next one. In
    // the second case res/tex/a_hd.pvr therefore wins over res-ios/tex/a.pvr, although res-ios/
    // comes first in the list.
    const SCase cases[] = {
        {{"res-ios/tex/a_hd.pvr", "res/tex/a_hd.pvr", "tex/a.png"}, "res-ios/tex/a_hd.pvr"},
        {{"res/tex/a_hd.pvr", "res-ios/tex/a.pvr"}, "res/tex/a_hd.pvr"},
        {{"res-ios/tex/a.pvr", "res-ios/tex/a.png"}, "res-ios/tex/a.pvr"},
        {{"tex/a.pvr", "res/tex/a.png"}, "tex/a.pvr"},
        {{"res/tex/a.png", "tex/a.png"}, "res/tex/a.png"},
        {{"tex/a.png"}, "tex/a.png"},
        {{"res/tex/b.png", "res/a.png"}, nullptr},
    };
    for (const SCase& c : cases)
    {
        TempFolder folder;
        for (const char* file : c.files)
            folder.Write(file, "x");
        CMultiPathFileLocator locator;
        AddTextureRules(locator, folder);
        char path[IFileLocator::PATH_BUFFER_SIZE];
        const bool found = locator.Locate("tex/a.png", path);
        EXPECT_EQ(found, c.expected != nullptr) << c.files[0];
        // When nothing is found, the buffer holds the requested name unchanged. Callers must use
        // the return value to tell the two outcomes apart.
        EXPECT_EQ(path, c.expected != nullptr ? folder.Path() + c.expected : std::string("tex/a.png")) << c.files[0];
    }
}

TEST(CMultiPathFileLocator, ANameEqualToARuleEndingIsNotRewritten)
{
    TempFolder folder;
    // Replacing ".png" as a whole would give "_hd.pvr", so this file is there to be found if the
    // rule were applied to a name with nothing before the ending.
    folder.Write("res/_hd.pvr", "x");
    folder.Write("res/.png", "x");
    CMultiPathFileLocator locator;
    AddTextureRules(locator, folder);
    char path[IFileLocator::PATH_BUFFER_SIZE];
    ASSERT_TRUE(locator.Locate(".png", path));
    EXPECT_EQ(path, folder.Path() + "res/.png");
}

TEST(CMultiPathFileLocator, AFolderWithAnEndingServesOnlyNamesWithIt)
{
    TempFolder folder;
    folder.Write("sounds/a.wav", "x");
    folder.Write("sounds/a.xml", "x");
    CMultiPathFileLocator locator;
    locator.AddPath((folder.Path() + "sounds/").c_str(), ".wav");
    char path[IFileLocator::PATH_BUFFER_SIZE];
    EXPECT_TRUE(locator.Locate("a.wav", path));
    // The file exists, but the only folder in the list is limited to ".wav", so it is not searched
    // for this name.
    EXPECT_FALSE(locator.Locate("a.xml", path));
    EXPECT_FALSE(locator.Locate(".wav", path)); // not strictly longer than the ending
}

TEST(CMultiPathFileLocator, TheResFolderIsTheBundle)
{
    CFileFolders::SetBundleDirectory(TestDataPath("files/bundle").c_str());
    CMultiPathFileLocator locator;
    locator.AddPath("res-ios/");
    locator.AddPath("res/");
    locator.AddPath("");
    char path[IFileLocator::PATH_BUFFER_SIZE];
    EXPECT_TRUE(locator.Locate("hello.txt", path));
    // The answer keeps the res/ form rather than the real bundle path, and CFileData maps that
    // form into the bundle when it opens the file.
    EXPECT_STREQ(path, "res/hello.txt");
    CFileFolders::SetBundleDirectory(nullptr);
}

TEST(CMultiPathFileLocator, NamesThatCouldLeaveTheFoldersAreRefused)
{
    TempFolder folder;
    folder.Write("secret.png", "x");
    folder.Write("res/tex/a.png", "x");
    CMultiPathFileLocator locator;
    locator.AddPath((folder.Path() + "res/tex/").c_str());
    const std::string absolute = folder.Path() + "secret.png";
    const std::string longName = std::string(300, 'a') + ".png";
    // From res/tex/ the first name leads to the real secret.png, so it would be found if it were
    // not refused. A refused name empties the buffer and logs one error, unlike a name that is
    // merely not found, which is copied to the buffer.
    const char* names[] = {"../../secret.png", "a/../../../secret.png", absolute.c_str(), longName.c_str()};
    for (const char* name : names)
    {
        LogCapture log;
        char path[IFileLocator::PATH_BUFFER_SIZE] = "unchanged";
        EXPECT_FALSE(locator.Locate(name, path)) << name;
        EXPECT_STREQ(path, "") << name;
        EXPECT_EQ(log.ErrorCount(), 1) << name;
    }
    char path[IFileLocator::PATH_BUFFER_SIZE];
    EXPECT_FALSE(locator.Locate(nullptr, path));
    EXPECT_STREQ(path, "");
}

TEST(CCachedFileLocator, RemembersSuccessesAndRetriesFailures)
{
    TempFolder folder;
    CMultiPathFileLocator inner;
    inner.AddPath(folder.Path().c_str());
    // The cache works through a pointer to a local object, so it must not delete it, and inner has
    // to outlive it.
    CCachedFileLocator locator(&inner);
    char path[IFileLocator::PATH_BUFFER_SIZE];

    EXPECT_FALSE(locator.Locate("late.txt", path));
    const std::string late = folder.Write("late.txt", "x");
    EXPECT_TRUE(locator.Locate("late.txt", path)); // the failure was not remembered
    EXPECT_EQ(path, late);

    // A remembered path is not checked against the disk again, so the cache still reports the
    // removed file while the inner locator no longer finds it.
    std::filesystem::remove(late);
    EXPECT_TRUE(locator.Locate("late.txt", path)); // answered from the cache
    EXPECT_EQ(path, late);
    EXPECT_FALSE(inner.Locate("late.txt", path));
}
