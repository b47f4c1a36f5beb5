/*
 * Checks that an XML sound table ends up as entries of the sound registry, for effects and for
 * music. A test writes a table to a temporary folder, lets the loader register its entries, then
 * has the registry load them into a manager that records the paths. Registering and loading are
 * separate steps, so the load call has to come before the recorded paths are compared.
 */
#include "core/io/IFileLocator.h"
#include "core/sound/CSilentSoundManager.h"
#include "core/sound/CSounds.h"
#include "core/sound/CSoundsLoader.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Finds only the names it was given, under "found/".
class PrefixLocator : public IFileLocator
{
public:
    // On false the path is left unwritten and the name from the table is used as it stands, which
    // is how b2.wav arrives without a prefix.
    bool Locate(const char* name, char* path) override
    {
        if (std::strcmp(name, "a.wav") != 0)
            return false;
        std::strcpy(path, "found/a.wav");
        return true;
    }
};

// Records the paths the registry loads.
class RecordingManager : public CSilentSoundManager
{
public:
    int LoadSound(const char* path, ESoundType type) override
    {
        // Each load adds one entry ending in a space, such as "a.wav(mp3) " or "b2.wav ", so one
        // string shows paths, types and order.
        paths += std::string(path) + (type == SOUND_TYPE_MP3 ? "(mp3) " : " ");
        return CSilentSoundManager::LoadSound(path, type);
    }
    std::string paths;
};
} // namespace

TEST(SoundsLoader, RegistersEntriesThroughTheLocatorAndLaterOnesReplace)
{
    TempFolder folder;
    // The second B replaces the file of the first but adds no entry, so b.wav is not loaded. The
    // Other element is skipped although it has both attributes.
    const std::string table = folder.Write("sounds.xml", "<Sounds>"
                                                         "<Sound name=\"A\" filename=\"a.wav\"/>"
                                                         "<Sound name=\"B\" filename=\"b.wav\"/>"
                                                         "<Other name=\"C\" filename=\"c.wav\"/>"
                                                         "<Sound name=\"B\" filename=\"b2.wav\"/>"
                                                         "</Sounds>");
    RecordingManager manager;
    CSounds sounds(&manager, 100);
    PrefixLocator locator;
    EXPECT_TRUE(CSoundsLoader::LoadSound(sounds, table.c_str(), &locator));
    sounds.LoadSounds();
    EXPECT_EQ(manager.paths, "found/a.wav b2.wav ");

    manager.paths.clear();
    // Without a locator the names stay as written. Music is loaded as MP3 whatever the file's
    // extension says.
    EXPECT_TRUE(CSoundsLoader::LoadMusic(sounds, table.c_str(), nullptr));
    CVector<CStringId> names;
    names.PushBack(CStringId("A"));
    names.PushBack(CStringId("B"));
    sounds.LoadMusic(names, false);
    EXPECT_EQ(manager.paths, "a.wav(mp3) b2.wav(mp3) ");
}

TEST(SoundsLoader, AMissingOrForeignTableRegistersNothing)
{
    TempFolder folder;
    const std::string longName(300, 'x');
    struct SCase
    {
        const char* what;
        std::string text;
        // A table with a refused entry still counts as loaded; the error alone reports that entry.
        bool ok;
        int errors;
    };
    const SCase cases[] = {
        {"missing", "", false, 1},
        {"other root", "<Music><Sound name=\"A\" filename=\"a.wav\"/></Music>", false, 1},
        {"not XML", "\x01\x02 garbage", false, 1},
        {"file name too long", "<Sounds><Sound name=\"A\" filename=\"" + longName + "\"/></Sounds>", true, 1},
    };
    for (const SCase& c : cases)
    {
        // An empty text stands for the missing table: the path then names a file that was not
        // written.
        const std::string path = c.text.empty() ? folder.Path() + "none.xml" : folder.Write("table.xml", c.text);
        RecordingManager manager;
        CSounds sounds(&manager, 100);
        LogCapture log;
        EXPECT_EQ(CSoundsLoader::LoadSound(sounds, path.c_str(), nullptr), c.ok) << c.what;
        EXPECT_EQ(log.ErrorCount(), c.errors) << c.what;
        // An entry registered in spite of the error would show up here as a path.
        sounds.LoadSounds();
        EXPECT_EQ(manager.paths, "") << c.what;
    }
}
