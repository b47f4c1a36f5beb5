/*
 * Checks which of two files in a temporary folder the settings block is read from, and what
 * remains on disk afterwards. A main file shorter than 16 bytes is deleted and the backup is tried
 * in its place; without a usable backup the defaults stay and one error is logged. A missing main
 * file is no error, and the backup is then left unread.
 */
#include "app/Settings.h"

#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "gametest/FolderFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace
{
// Values 7, false, -3, false, little-endian, with padding bytes that must be ignored.
const std::string BACKUP("\x07\x00\x00\x00\x00\xAA\xBB\xCC\xFD\xFF\xFF\xFF\x00\xAA\xBB\xCC", 16);
// Values 300, true, 5, false.
const std::string LONG_FILE(std::string("\x2C\x01\x00\x00\x01\x00\x00\x00\x05\x00\x00\x00\x00\x00\x00\x00", 16) +
                            "tail");
} // namespace

TEST(Settings, ReadsTheFileOrItsBackupAndKeepsDefaultsOtherwise)
{
    struct SCase
    {
        const char* what;
        // No value means no file, while an empty string writes a file of 0 bytes, which counts as
        // too short.
        std::optional<std::string> file;
        std::optional<std::string> backup;
        bool loaded;
        Settings::SBlock block;
        bool fileLeft;
        int errors;
    };
    const Settings::SBlock defaults;
    // In BACKUP the bytes FD FF FF FF are -3, and the flags are the single bytes at offsets 4 and
    // 12.
    const Settings::SBlock fromBackup{7, false, -3, false};
    // The bytes 2C 01 are 0x012C, which is 300.
    const Settings::SBlock fromLong{300, true, 5, false};
    const std::string ten(10, '\x01');
    const SCase cases[] = {
        {"none, and the backup is not read", std::nullopt, BACKUP, false, defaults, false, 0},
        {"10 bytes with a backup", ten, BACKUP, true, fromBackup, false, 0},
        {"20 bytes: the first 16 are used", LONG_FILE, std::nullopt, true, fromLong, true, 0},
        {"10 bytes, no backup", ten, std::nullopt, false, defaults, false, 1},
        {"10 bytes, short backup", ten, "abc", false, defaults, false, 1},
        {"empty", "", std::nullopt, false, defaults, false, 1},
    };
    for (const SCase& c : cases)
    {
        TempFolder folder;
        if (c.file)
            folder.Write(Settings::mFilename, *c.file);
        if (c.backup)
            folder.Write(Settings::mBackupFilename, *c.backup);
        FolderFileSystem fileSystem(folder.Path());
        Settings settings(&fileSystem);
        LogCapture log;
        EXPECT_EQ(settings.Load(), c.loaded) << c.what;
        const Settings::SBlock& block = settings.GetBlock();
        // The fields are compared one by one, as the padding between them has no defined value.
        EXPECT_EQ(block.first, c.block.first) << c.what;
        EXPECT_EQ(block.firstFlag, c.block.firstFlag) << c.what;
        EXPECT_EQ(block.second, c.block.second) << c.what;
        EXPECT_EQ(block.secondFlag, c.block.secondFlag) << c.what;
        EXPECT_EQ(std::filesystem::exists(folder.Path() + Settings::mFilename), c.fileLeft) << c.what;
        // A backup is never deleted.
        EXPECT_EQ(std::filesystem::exists(folder.Path() + Settings::mBackupFilename), c.backup.has_value()) << c.what;
        EXPECT_EQ(log.ErrorCount(), c.errors) << c.what;
    }
}

// The table above compares with a default-built block, so it would still pass if a default
// changed; the values themselves are pinned here.
TEST(Settings, StartsWithTheDefaults)
{
    Settings settings(nullptr);
    EXPECT_EQ(settings.GetBlock().first, 2);
    EXPECT_TRUE(settings.GetBlock().firstFlag);
    EXPECT_EQ(settings.GetBlock().second, 0);
    EXPECT_TRUE(settings.GetBlock().secondFlag);
}
