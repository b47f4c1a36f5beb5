// A documents folder that cannot be written is told once, however many saves fail.
#include "core/io/CAtomicFileWriter.h"
#include "core/platform/CFileFolders.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "platform/CDocumentsWriteNotice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// Checks that failed writes into the documents folder lead to one notice, and that failures
// elsewhere or in the cache lead to none. Each test points the process-wide folders at a temporary
// place, puts plain files where folders are needed so that saves really fail, then calls Deliver
// and reads both GetSaid and the captured log. The folders must be set before the notice checks
// them. Log counts are of messages holding the text, so two matches in one message count once.
int CountMessages(const LogCapture& log, const std::string& part)
{
    int count = 0;
    for (const std::string& message : log.Messages())
        count += message.find(part) != std::string::npos ? 1 : 0;
    return count;
}

// Documents and cache in a fresh folder while it lives; the defaults after.
struct SFolders
{
    explicit SFolders(const TempFolder& folder) : documents(folder.Path() + "documents/")
    {
        CFileFolders::SetDocumentsDirectory(documents.c_str());
        CFileFolders::SetCacheDirectory((documents + "cache/").c_str());
    }
    ~SFolders()
    {
        // The directories are static state, so they are reset here to keep a later test from using
        // this test's folder.
        CFileFolders::SetDocumentsDirectory(nullptr);
        CFileFolders::SetCacheDirectory(nullptr);
    }
    bool Save(const std::string& name) const
    {
        return CAtomicFileWriter::Write((documents + name).c_str(), "x", 1, CAtomicFileWriter::ACCESS_PRIVATE);
    }

    const std::string documents;
};

// A file where the folder should be: no one, root included, can write into it.
void PutAFileInTheWay(const std::string& folder)
{
    std::filesystem::remove_all(folder);
    // An output file cannot be opened under a name ending in a slash, so "a/documents/" is cut to
    // "a/documents". The temporary stream closes at the end of the statement, so the file is in
    // place on return.
    std::ofstream(folder.substr(0, folder.find_last_not_of('/') + 1)) << "not a folder";
}
} // namespace

TEST(DocumentsWriteNotice, TellsOnceInAPopUpThatProgressCannotBeKeptAndWhy)
{
    for (const bool brokenAtStart : {true, false})
    {
        SCOPED_TRACE(brokenAtStart ? "unwritable at start" : "a save failing later, as on a full disk");
        TempFolder folder;
        const SFolders folders(folder);
        if (brokenAtStart)
            PutAFileInTheWay(folders.documents);
        else
            std::filesystem::create_directories(folders.documents);
        LogCapture log(CLog::LEVEL_INFO);
        {
            // The inner block ends the notice before the log is counted, so a message logged
            // during its destruction would count too.
            CDocumentsWriteNotice notice(false);
            notice.CheckFolder();
            if (!brokenAtStart)
            {
                EXPECT_TRUE(folders.Save("progress.dat"));
                notice.Deliver();
                EXPECT_TRUE(notice.GetSaid().empty());
                PutAFileInTheWay(folders.documents);
            }
            for (int save = 0; save < 3; ++save)
            {
                // The saves go progress, settings, progress: neither another file nor a repeated
                // one may bring a second pop-up.
                EXPECT_FALSE(folders.Save(save == 1 ? "settings.dat" : "progress.dat"));
                notice.Deliver();
            }
            EXPECT_NE(notice.GetSaid().find(folders.documents), std::string::npos) << notice.GetSaid();
            EXPECT_NE(notice.GetSaid().find("Not a directory"), std::string::npos) << notice.GetSaid();
        }
        EXPECT_EQ(CountMessages(log, "pop-up: Progress cannot be kept"), 1);
    }
}

TEST(DocumentsWriteNotice, WritesOutsideTheDocumentsOrIntoTheCacheAreNotProgress)
{
    TempFolder folder;
    const SFolders folders(folder);
    std::filesystem::create_directories(folders.documents);
    // Only the cache path is blocked; the documents folder itself stays a real folder.
    folder.Write("documents/cache", "not a folder");
    folder.Write("elsewhere", "not a folder");
    LogCapture log(CLog::LEVEL_INFO);
    CDocumentsWriteNotice notice(false);
    notice.CheckFolder();
    EXPECT_FALSE(folders.Save("cache/portrait.png"));
    EXPECT_FALSE(CAtomicFileWriter::Write((folder.Path() + "elsewhere/shot.png").c_str(), "x", 1));
    notice.Deliver();
    EXPECT_TRUE(notice.GetSaid().empty()) << notice.GetSaid();
    EXPECT_EQ(CountMessages(log, "pop-up:"), 0);
}
