/*
 * Tests the device identifiers, the facts reported about the machine and the folders the file
 * system hands out. The fixture points the documents and cache folders into a temporary folder, so
 * that id files can be prepared, spoiled and read back. The id tests follow an identifier from its
 * creation through its file to a later run, including files that are corrupt or cannot be written.
 */
#include "core/platform/CFileFolders.h"
#include "coretest/LogCapture.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"
#include "platform/CDeviceIdFile.h"
#include "platform/CDeviceIos.h"
#include "platform/CFileSystemIos.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
// Documents in a fresh folder for the test's duration.
class DeviceTest : public ::testing::Test
{
protected:
    // Sets only the paths; the folders are made when first asked for.
    void SetUp() override
    {
        CFileFolders::SetDocumentsDirectory((folder.Path() + "docs").c_str());
        CFileFolders::SetCacheDirectory((folder.Path() + "cache").c_str());
    }
    // The paths are static settings, so they must not keep pointing into a folder that is about to
    // go.
    void TearDown() override
    {
        CFileFolders::SetDocumentsDirectory(nullptr);
        CFileFolders::SetCacheDirectory(nullptr);
    }

    std::string Documents() const { return folder.Path() + "docs/"; }

    TempFolder folder;
};
} // namespace

TEST(DeviceIdFile, MakesUppercaseVersion4Uuids)
{
    CString first;
    CString second;
    ASSERT_TRUE(CDeviceIdFile::MakeUuid(first));
    ASSERT_TRUE(CDeviceIdFile::MakeUuid(second));
    EXPECT_TRUE(CDeviceIdFile::IsUuid(first.Get())) << first.Get();
    EXPECT_STRNE(first.Get(), second.Get());
    // In the 8-4-4-4-12 layout, index 14 starts the third group and holds the version, and index
    // 19 starts the fourth and holds the variant, one of 8, 9, A or B.
    EXPECT_EQ(first.Get()[14], '4');
    EXPECT_NE(std::string("89AB").find(first.Get()[19]), std::string::npos);
}

TEST(DeviceIdFile, RecognisesOnlyWholeUppercaseUuids)
{
    struct SCase
    {
        const char* text;
        bool uuid;
    };
    // Each rejected text breaks a rule: lower case, 35 characters, 37 characters, a missing
    // hyphen, a letter beyond F, empty and null. The one without its first hyphen has an extra
    // digit to stay at 36 characters, so that the positions are tested and not just the length.
    const SCase cases[] = {
        {"0F1E2D3C-4B5A-4968-8776-655443322110", true},
        {"0f1e2d3c-4b5a-4968-8776-655443322110", false},
        {"0F1E2D3C-4B5A-4968-8776-65544332211", false},
        {"0F1E2D3C-4B5A-4968-8776-6554433221100", false},
        {"0F1E2D3C4B5A-4968-8776-6554433221100", false},
        {"0G1E2D3C-4B5A-4968-8776-655443322110", false},
        {"", false},
        {nullptr, false},
    };
    for (const SCase& test : cases)
        EXPECT_EQ(CDeviceIdFile::IsUuid(test.text), test.uuid) << (test.text ? test.text : "null");
}

TEST_F(DeviceTest, IdsAreKeptAcrossRunsInTheDocumentsFolder)
{
    std::string vendor;
    std::string advertising;
    {
        // The first run makes both ids without an error.
        LogCapture log(CLog::LEVEL_ERROR);
        CFileSystemIos files;
        CDeviceIos device(&files);
        ASSERT_NE(device.GetDeviceId(), nullptr);
        ASSERT_NE(device.GetAdvertisingIdentifier(), nullptr);
        // Copied into strings, because the device that returned the pointers ends with this block.
        vendor = device.GetDeviceId();
        advertising = device.GetAdvertisingIdentifier();
        EXPECT_TRUE(CDeviceIdFile::IsUuid(vendor.c_str()));
        EXPECT_NE(vendor, advertising);
        EXPECT_EQ(ReadAll(Documents() + CDeviceIos::VENDOR_ID_FILE), vendor + "\n");
        EXPECT_EQ(log.ErrorCount(), 0);
    }
    CFileSystemIos files;
    // New objects have nothing in memory, so equal ids can only come from the files.
    CDeviceIos nextRun(&files);
    EXPECT_EQ(nextRun.GetDeviceId(), vendor);
    EXPECT_EQ(nextRun.GetAdvertisingIdentifier(), advertising);
}

TEST_F(DeviceTest, ACorruptIdFileIsLoggedAndReplaced)
{
    // The last one has the right form but is in lower case, which also counts as corrupt.
    const char* corrupt[] = {"not an id\n", "", "0f1e2d3c-4b5a-4968-8776-655443322110\n"};
    for (const char* contents : corrupt)
    {
        SCOPED_TRACE(contents);
        // Overwrites the good id that the previous case left in the file.
        folder.Write(std::string("docs/") + CDeviceIos::VENDOR_ID_FILE, contents);
        LogCapture log(CLog::LEVEL_ERROR);
        CFileSystemIos files;
        CDeviceIos device(&files);
        const char* id = device.GetDeviceId();
        ASSERT_NE(id, nullptr);
        EXPECT_TRUE(CDeviceIdFile::IsUuid(id));
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(CDeviceIos::VENDOR_ID_FILE));
        // The new id must also be written back, or the next run would get yet another one.
        EXPECT_EQ(ReadAll(Documents() + CDeviceIos::VENDOR_ID_FILE), std::string(id) + "\n");
    }
}

TEST_F(DeviceTest, AnIdThatCannotBeKeptStillServesTheRun)
{
    // A file where the documents folder should be: nothing can be written there.
    folder.Write("blocked", "x");
    CFileFolders::SetDocumentsDirectory((folder.Path() + "blocked").c_str());
    LogCapture log(CLog::LEVEL_ERROR);
    CFileSystemIos files;
    CDeviceIos device(&files);
    const char* id = device.GetDeviceId();
    ASSERT_NE(id, nullptr);
    EXPECT_TRUE(CDeviceIdFile::IsUuid(id));
    EXPECT_STREQ(device.GetDeviceId(), id); // the same for the rest of the run
    // At least one, because the number of failing steps that log is not fixed here.
    EXPECT_GE(log.ErrorCount(), 1);
}

TEST_F(DeviceTest, FactsOfTheMachine)
{
    CFileSystemIos files;
    CDeviceIos device(&files);
    struct utsname name;
    // The expected release and machine names are taken from the host itself, so the test holds on
    // any of them.
    ASSERT_EQ(uname(&name), 0);
    EXPECT_STREQ(device.GetOSVersion(), name.release);
    EXPECT_STREQ(device.GetModel(), name.machine);
    EXPECT_STREQ(device.GetManufacturer(), "linux");
    EXPECT_STREQ(device.GetInstallerPackageName(), "local");
    EXPECT_EQ(device.GetDpi(), Math::CVector2i(0, 0));
    EXPECT_EQ(device.GetCpuInfo(), 0);
    EXPECT_FALSE(device.IsAdvertisingTrackingEnabled());
    // Filled with other values first, so that the zeros below show that the call cleared the array
    // although it returned false.
    unsigned char mac[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(device.GetMacAddress(mac));
    for (unsigned char byte : mac)
        EXPECT_EQ(byte, 0);
}

TEST_F(DeviceTest, FoldersAreMadeOnDemandAndTheNonSyncedOneFallsBackToHome)
{
    CFileSystemIos files;
    EXPECT_EQ(files.GetHomeDirectory(), Documents());
    EXPECT_TRUE(std::filesystem::is_directory(Documents()));
    const std::string nonSynced = files.GetNonSyncedHomeDirectory();
    EXPECT_EQ(nonSynced, Documents() + "QVNoSync/");
    EXPECT_TRUE(std::filesystem::is_directory(nonSynced));
    // Asking again when the folder already exists must give the same path.
    EXPECT_EQ(files.GetNonSyncedHomeDirectory(), nonSynced);
    EXPECT_EQ(files.GetCacheDirectory(), folder.Path() + "cache/");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() + "cache"));

    // Removes the still empty folder so that a file can take its name. The folder can then not be
    // made, and the call must return the documents folder and log the name.
    std::filesystem::remove(nonSynced);
    folder.Write("docs/QVNoSync", "a file in the way");
    LogCapture log(CLog::LEVEL_WARNING);
    EXPECT_EQ(files.GetNonSyncedHomeDirectory(), Documents());
    EXPECT_TRUE(log.Contains("QVNoSync"));
}
