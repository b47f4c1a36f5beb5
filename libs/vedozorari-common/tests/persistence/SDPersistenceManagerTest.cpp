#include "core/platform/CFileFolders.h"
#include "core/strings/CString.h"
#include "coretest/LogCapture.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace
{
unsigned int ModeOf(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? (status.st_mode & 0777) : 0;
}

// The documents folder and a bundle with initial files, for one test.
struct PersistenceFixture : public ::testing::Test
{
    PersistenceFixture() : documents(folder.Path() + "documents/"), manager(documents.c_str(), false)
    {
        folder.Write("bundle/lifedto.dat", "{\"lives\":5}");
        CFileFolders::SetBundleDirectory((folder.Path() + "bundle/").c_str());
    }
    ~PersistenceFixture() override { CFileFolders::SetBundleDirectory(nullptr); }

    TempFolder folder;
    std::string documents;
    Vedozorari::CSDPersistenceManager manager;
};
} // namespace

TEST_F(PersistenceFixture, TextIsStoredScrambledByItsNameAndReadsBack)
{
    const std::string text = "{\"boosters\":[1,2,3],\"gold\":12}";
    ASSERT_TRUE(manager.SaveText("boosters.dat", text.c_str(), 0, 42));
    const std::string path = documents + "boosters.dat.42";
    const std::string stored = ReadAll(path);
    ASSERT_EQ(stored.size(), text.size());
    // The key is the name, 12 bytes, and its terminating zero: every 13th byte is kept.
    const std::string key = "boosters.dat";
    for (size_t i = 0; i < text.size(); ++i)
    {
        const size_t position = i % (key.size() + 1);
        const char expected = position == key.size() ? text[i] : static_cast<char>(text[i] ^ key[position]);
        EXPECT_EQ(stored[i], expected) << "byte " << i;
    }
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(ModeOf(documents.substr(0, documents.size() - 1)), 0700u);

    std::string loaded;
    ASSERT_TRUE(manager.LoadText("boosters.dat", loaded, 42));
    EXPECT_EQ(loaded, text);
    EXPECT_TRUE(manager.Exists("boosters.dat", 42));
    EXPECT_FALSE(manager.Exists("boosters.dat", 43));
}

TEST_F(PersistenceFixture, AUserWithoutAFileGetsTheBundlesPlainFile)
{
    ASSERT_TRUE(manager.SaveText("lifedto.dat", "{\"lives\":1}", 0, 1));
    std::string loaded = "unchanged";
    ASSERT_TRUE(manager.LoadText("lifedto.dat", loaded, 2));
    EXPECT_EQ(loaded, "{\"lives\":5}");
    EXPECT_FALSE(manager.Exists("lifedto.dat", 2));

    // An empty file of the user counts as missing.
    ASSERT_TRUE(manager.SaveText("lifedto.dat", "", 0, 3));
    EXPECT_EQ(ReadAll(documents + "lifedto.dat.3"), "");
    ASSERT_TRUE(manager.LoadText("lifedto.dat", loaded, 3));
    EXPECT_EQ(loaded, "{\"lives\":5}");

    loaded = "unchanged";
    EXPECT_FALSE(manager.LoadText("absent.dat", loaded, 1));
    EXPECT_EQ(loaded, "unchanged");
    CString missing("unchanged");
    EXPECT_FALSE(manager.LoadText("absent.dat", missing, 1));
    EXPECT_STREQ(missing.Get(), "");
}

TEST_F(PersistenceFixture, ZeroBytesSurviveInAStdStringButEndACString)
{
    const char text[] = "ab\0cd";
    ASSERT_TRUE(manager.SaveText("zeros.dat", text, 5, 7));
    std::string whole;
    ASSERT_TRUE(manager.LoadText("zeros.dat", whole, 7));
    EXPECT_EQ(whole, std::string(text, 5));
    CString cut;
    ASSERT_TRUE(manager.LoadText("zeros.dat", cut, 7));
    EXPECT_STREQ(cut.Get(), "ab");
}

TEST_F(PersistenceFixture, NegativeUserIdsAndTheDebugCopy)
{
    Vedozorari::CSDPersistenceManager debug(documents.c_str(), true);
    ASSERT_TRUE(debug.SaveText("vorndom.dat", "plain", 0, -5));
    EXPECT_EQ(ReadAll(documents + "vorndom.dat.-5.debug"), "plain");
    EXPECT_NE(ReadAll(documents + "vorndom.dat.-5"), "plain");
    std::string loaded;
    ASSERT_TRUE(manager.LoadText("vorndom.dat", loaded, -5));
    EXPECT_EQ(loaded, "plain");
}

TEST_F(PersistenceFixture, BinaryFilesAreStoredAsTheyAre)
{
    const unsigned char bytes[6] = {0, 1, 2, 0xFF, 0, 9};
    ASSERT_TRUE(manager.SaveBinary("vornapp_startup.dat", const_cast<unsigned char*>(bytes), 6, 0));
    EXPECT_EQ(ReadAll(documents + "vornapp_startup.dat.0"), std::string(reinterpret_cast<const char*>(bytes), 6));
    unsigned char loaded[6] = {};
    ASSERT_TRUE(manager.LoadBinary("vornapp_startup.dat", loaded, 6, 0));
    EXPECT_EQ(0, memcmp(loaded, bytes, 6));
    unsigned char more[7] = {};
    EXPECT_FALSE(manager.LoadBinary("vornapp_startup.dat", more, 7, 0));
    // The bundle's file when the user has none.
    unsigned char initial[11] = {};
    ASSERT_TRUE(manager.LoadBinary("lifedto.dat", initial, 11, 0));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(initial), 11), "{\"lives\":5}");
}

TEST_F(PersistenceFixture, NamesThatAreNoPlainFileNameAreRefused)
{
    folder.Write("outside.dat.1", "secret");
    for (const char* name : {"../outside.dat", "sub/file.dat", "..", "a..b", "/etc/passwd", ""})
    {
        SCOPED_TRACE(name);
        LogCapture log(CLog::LEVEL_ERROR);
        std::string loaded;
        EXPECT_FALSE(manager.SaveText(name, "x", 0, 1));
        EXPECT_FALSE(manager.LoadText(name, loaded, 1));
        EXPECT_FALSE(manager.Exists(name, 1));
        unsigned char byte = 0;
        EXPECT_FALSE(manager.SaveBinary(name, &byte, 1, 1));
        EXPECT_FALSE(manager.LoadBinary(name, &byte, 1, 1));
        EXPECT_EQ(log.ErrorCount(), 5);
    }
    EXPECT_FALSE(manager.SaveText(nullptr, "x", 0, 1));
    EXPECT_EQ(ReadAll(folder.Path() + "outside.dat.1"), "secret");
    EXPECT_FALSE(std::filesystem::exists(documents));
}

// A save killed before its rename leaves a torn temporary file beside the kept one: the load
// reads the kept version whole, never the torn one nor the bundle's defaults, and the next save
// clears the torn file away.
TEST_F(PersistenceFixture, ATornTemporaryFileBesideAKeptOneIsNeverRead)
{
    ASSERT_TRUE(manager.SaveText("lifedto.dat", "{\"lives\":3}", 0, 9));
    folder.Write("documents/lifedto.dat.9.tmp.Ab12Cd", std::string("{\"li", 4));
    std::string loaded;
    ASSERT_TRUE(manager.LoadText("lifedto.dat", loaded, 9));
    EXPECT_EQ(loaded, "{\"lives\":3}");
    ASSERT_TRUE(manager.SaveText("lifedto.dat", "{\"lives\":2}", 0, 9));
    ASSERT_TRUE(manager.LoadText("lifedto.dat", loaded, 9));
    EXPECT_EQ(loaded, "{\"lives\":2}");
    EXPECT_FALSE(std::filesystem::exists(documents + "lifedto.dat.9.tmp.Ab12Cd"));
}

// A process that saves in a loop and is killed at any moment leaves one whole version.
TEST_F(PersistenceFixture, AKilledSaverLeavesOneWholeVersion)
{
    // Versions differ in length and content, so that a mixture or a cut one is recognised.
    auto version = [](int n) { return std::string(static_cast<size_t>(1000 + (n % 7) * 3000), 'a' + n % 26); };
    // A whole version stands before the first child starts.
    const std::string first = version(0);
    ASSERT_TRUE(manager.SaveText("level-progression.dat", first.c_str(), static_cast<unsigned int>(first.size()), 9));
    for (int round = 0; round < 6; ++round)
    {
        SCOPED_TRACE(round);
        // The child tells when its first save is done, so that every kill lands among saves
        // however slowly it starts.
        int saving[2];
        ASSERT_EQ(pipe(saving), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(saving[0]);
            // Saves until killed; the bound only ends a child whose parent is gone.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            for (int n = 0; std::chrono::steady_clock::now() < end; ++n)
            {
                const std::string text = version(n);
                manager.SaveText("level-progression.dat", text.c_str(), static_cast<unsigned int>(text.size()), 9);
                if (n == 0 && (::write(saving[1], "s", 1) != 1 || ::close(saving[1]) != 0))
                    _exit(2);
            }
            _exit(0);
        }
        ::close(saving[1]);
        pollfd started = {saving[0], POLLIN, 0};
        char byte = 0;
        const bool saved = ::poll(&started, 1, 60000) == 1 && ::read(saving[0], &byte, 1) == 1;
        ::close(saving[0]);
        // A different moment of the saves each round.
        std::this_thread::sleep_for(std::chrono::milliseconds(round * 15));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(saved);
        ASSERT_TRUE(WIFSIGNALED(status));

        std::string loaded;
        ASSERT_TRUE(manager.LoadText("level-progression.dat", loaded, 9));
        bool whole = false;
        for (int n = 0; n < 26 * 7 && !whole; ++n)
            whole = loaded == version(n);
        EXPECT_TRUE(whole) << loaded.size() << " bytes";
    }
}
