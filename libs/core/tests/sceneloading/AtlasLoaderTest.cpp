/*
 * Writes small atlas XML files into a temporary folder, loads them into a CAtlases and checks
 * which sprite templates can then be looked up. The fixture's locator resolves names against that
 * folder, and Find turns a picture's path into the string id the atlases are searched by. A single
 * atlas goes through CAtlasLoader, a list of them through CAtlasesLoader, and both add to the same
 * CAtlases. The faulty inputs and the overlong paths are checked through the return value, the
 * atlas count and the captured log together.
 */
#include "core/io/CMultiPathFileLocator.h"
#include "core/sceneloading/CAtlas.h"
#include "core/sceneloading/CAtlasLoader.h"
#include "core/sceneloading/CAtlases.h"
#include "core/sceneloading/CAtlasesLoader.h"
#include "core/strings/qvString.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The folder, the locator and the atlases are made anew for each test, since gtest builds one
// fixture object per test.
class AtlasFiles : public ::testing::Test
{
protected:
    // Gives the locator the folder in which relative names such as "tex/atlas/ui.xml" are looked
    // up.
    void SetUp() override { locator.AddPath(folder.Path().c_str()); }

    const CSpriteTemplateDefinition* Find(const char* key)
    {
        return atlases.GetSpriteTemplateDefinition(CStringId(key));
    }

    TempFolder folder;
    CMultiPathFileLocator locator;
    CAtlases atlases;
};

// Every name is read from one file, whatever its length.
class OneFileLocator : public IFileLocator
{
public:
    explicit OneFileLocator(const std::string& file) : file(file) {}
    bool Locate(const char*, char* path) override
    {
        qvStrCpy(path, file.c_str());
        return true;
    }

private:
    std::string file;
};
} // namespace

// A key is the atlas file's folder, then the sprite's name, then ".png" unless the name already
// carries that ending: in tex/atlas/ui.xml "button" becomes tex/atlas/button.png, while "a.png"
// becomes tex/atlas/a.png.
TEST_F(AtlasFiles, PicturesAreKeyedByTheirWouldBeFilePath)
{
    folder.Write("tex/atlas/ui.xml", "<TextureAtlas imagePath=\"ui.png\" width=\"200\" height=\"100\">"
                                     "<sprite n=\"button\" x=\"10\" y=\"20\" w=\"40\" h=\"30\"/>"
                                     "<sprite n=\"a.png\" x=\"0\" y=\"0\" w=\"20\" h=\"40\" r=\"y\"/>"
                                     "<sprite n=\".png\" x=\"50\" y=\"0\" w=\"10\" h=\"10\" oX=\"45\" oW=\"20\"/>"
                                     "<sprite n=\"turned\" w=\"20\" h=\"40\" r=\"Y\"/>"
                                     "<picture n=\"ignored\"/>"
                                     "</TextureAtlas>");
    ASSERT_TRUE(CAtlasLoader::LoadAtlas(&atlases, "tex/atlas/ui.xml", locator));
    ASSERT_EQ(atlases.GetAtlases().GetSize(), 1);
    // Four of the five child elements are sprites; the "picture" element is passed over.
    EXPECT_EQ(atlases.GetAtlases()[0]->GetSpriteTemplateDefinitions().GetSize(), 4);

    const CSpriteTemplateDefinition* button = Find("tex/atlas/button.png");
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(button->GetTexturePath(), "tex/atlas/ui.png");
    const SSpriteTemplateData& b = button->GetData();
    // Coordinates are pixels divided by the atlas size of 200 by 100: s0 = 10 / 200 = 0.05, t0 =
    // 20 / 100 = 0.2, s1 = (10 + 40) / 200 = 0.25 and t1 = (20 + 30) / 100 = 0.5.
    EXPECT_FLOAT_EQ(b.s0, 0.05f);
    EXPECT_FLOAT_EQ(b.t0, 0.2f);
    EXPECT_FLOAT_EQ(b.s1, 0.25f);
    EXPECT_FLOAT_EQ(b.t1, 0.5f);
    EXPECT_FALSE(b.rotated);
    // The box takes the picture's size and not its place in the atlas: 40 by 30, though the
    // picture starts at (10, 20).
    EXPECT_EQ(b.box.maxX, 40.0f);
    EXPECT_EQ(b.box.maxY, 30.0f);
    // Without "oX", "oY", "oW", "oH" the untrimmed rectangle is the picture's own.
    EXPECT_EQ(b.untrimmed.minX, 10.0f);
    EXPECT_EQ(b.untrimmed.minY, 20.0f);
    // The far edges are place plus size: 10 + 40 = 50 across and 20 + 30 = 50 down.
    EXPECT_EQ(b.untrimmed.maxX, 50.0f);
    EXPECT_EQ(b.untrimmed.maxY, 50.0f);

    const CSpriteTemplateDefinition* rotated = Find("tex/atlas/a.png");
    ASSERT_NE(rotated, nullptr);
    EXPECT_TRUE(rotated->GetData().rotated);
    // Stored as 20 by 40 and turned, the picture is 40 by 20 once upright, so the box swaps the
    // two sides.
    EXPECT_EQ(rotated->GetData().box.maxX, 40.0f);
    EXPECT_EQ(rotated->GetData().box.maxY, 20.0f);

    // A name of exactly ".png" gets the ending like any other.
    const CSpriteTemplateDefinition* dot = Find("tex/atlas/.png.png");
    ASSERT_NE(dot, nullptr);
    // "oX" and "oW" are given, so x runs from 45 to 45 + 20 = 65. "oY" and "oH" are absent, so y
    // falls back to the picture's own 0 to 10.
    EXPECT_EQ(dot->GetData().untrimmed.minX, 45.0f);
    EXPECT_EQ(dot->GetData().untrimmed.maxX, 65.0f);
    EXPECT_EQ(dot->GetData().untrimmed.minY, 0.0f);
    EXPECT_EQ(dot->GetData().untrimmed.maxY, 10.0f);

    // Only exactly "y" marks a turned picture.
    ASSERT_NE(Find("tex/atlas/turned.png"), nullptr);
    EXPECT_FALSE(Find("tex/atlas/turned.png")->GetData().rotated);
    EXPECT_EQ(Find("tex/atlas/ignored.png"), nullptr);
}

// Both atlases hold a sprite "shared", so the texture path of the template that is found tells
// which atlas the lookup went to.
TEST_F(AtlasFiles, TheListLoadsEachAtlasAndTheFirstLoadedWins)
{
    folder.Write("first.xml", "<TextureAtlas imagePath=\"first.png\" width=\"10\" height=\"10\">"
                              "<sprite n=\"shared\" w=\"1\" h=\"1\"/><sprite n=\"only_first\" w=\"1\" h=\"1\"/>"
                              "</TextureAtlas>");
    folder.Write("second.xml", "<TextureAtlas imagePath=\"second.png\" width=\"10\" height=\"10\">"
                               "<sprite n=\"shared\" w=\"2\" h=\"2\"/><sprite n=\"only_second\" w=\"2\" h=\"2\"/>"
                               "</TextureAtlas>");
    folder.Write("atlases.xml", "<Atlases><Atlas filename=\"first.xml\"/><Note/>"
                                "<Atlas filename=\"missing.xml\"/><Atlas filename=\"second.xml\"/></Atlases>");
    LogCapture log;
    // The list counts as loaded although one of its three files does not exist.
    ASSERT_TRUE(CAtlasesLoader::LoadAtlases(&atlases, "atlases.xml", locator));
    ASSERT_EQ(atlases.GetAtlases().GetSize(), 2);
    ASSERT_NE(Find("shared.png"), nullptr);
    EXPECT_STREQ(Find("shared.png")->GetTexturePath(), "first.png");
    EXPECT_NE(Find("only_first.png"), nullptr);
    EXPECT_NE(Find("only_second.png"), nullptr);
    // The missing atlas file is named; the list goes on past it.
    EXPECT_TRUE(log.Contains("Atlas missing.xml"));

    // Clear has to drop the names along with the atlases: a lookup that worked before gives null
    // afterwards.
    atlases.Clear();
    EXPECT_EQ(atlases.GetAtlases().GetSize(), 0);
    EXPECT_EQ(Find("shared.png"), nullptr);
}

// The cases share one CAtlases that is not cleared between them, so a count of 0 after each also
// shows that no earlier case left anything behind.
TEST_F(AtlasFiles, FaultyFilesAddNothingAndSayWhichFile)
{
    struct SCase
    {
        const char* name;
        const char* text;
        // Chooses the loader: true reads the text as a list of atlases, false as a single atlas.
        bool list;
        const char* message;
    };
    const SCase cases[] = {
        {"list with another root", "<Atlas filename=\"x.xml\"/>", true, "\"Atlases\""},
        {"empty list", "", true, "missing or empty"},
        {"atlas with another root", "<Atlas imagePath=\"a.png\" width=\"1\" height=\"1\"/>", false, "\"TextureAtlas\""},
        {"zero width", "<TextureAtlas imagePath=\"a.png\" width=\"0\" height=\"8\"><sprite n=\"a\"/></TextureAtlas>",
         false, "must be positive"},
        {"negative height", "<TextureAtlas imagePath=\"a.png\" width=\"8\" height=\"-8\"/>", false, "must be positive"},
        {"no size", "<TextureAtlas imagePath=\"a.png\"/>", false, "must be positive"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        folder.Write("bad.xml", c.text);
        // Made inside the loop, so that the expected count of one error belongs to this case
        // alone.
        LogCapture log;
        const bool loaded = c.list ? CAtlasesLoader::LoadAtlases(&atlases, "bad.xml", locator)
                                   : CAtlasLoader::LoadAtlas(&atlases, "bad.xml", locator);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(atlases.GetAtlases().GetSize(), 0);
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains("bad.xml"));
        EXPECT_TRUE(log.Contains(c.message));
    }
}

TEST_F(AtlasFiles, PathsTooLongForTheirBufferAreRefusedNotCut)
{
    // The image path has 200 + 4 bytes and the first sprite's name 1000, so the length of the
    // folder put in front decides what still fits.
    const std::string file = folder.Write("long.xml", "<TextureAtlas imagePath=\"" + std::string(200, 'i') +
                                                          ".png\" width=\"8\" height=\"8\">"
                                                          "<sprite n=\"" +
                                                          std::string(1000, 'n') +
                                                          "\"/><sprite n=\"short\"/>"
                                                          "</TextureAtlas>");
    // Lets the tests use folder names of hundreds of bytes that exist nowhere: the loader builds
    // its paths from the long name but reads this file.
    OneFileLocator anywhere(file);

    // A folder of 700 bytes: the pictures' keys fit or not, the image path fits.
    const std::string mid = std::string(700, 'd') + "/atlas.xml";
    LogCapture log;
    // The image path of 700 + 1 + 204 = 905 bytes and the key of "short" with 710 bytes fit. The
    // long key would need 700 + 1 + 1004 = 1705 bytes, so that one picture is skipped and the load
    // still succeeds.
    ASSERT_TRUE(CAtlasLoader::LoadAtlas(&atlases, mid.c_str(), anywhere));
    EXPECT_NE(Find((std::string(700, 'd') + "/short.png").c_str()), nullptr);
    EXPECT_EQ(atlases.GetAtlases()[0]->GetSpriteTemplateDefinitions().GetSize(), 1);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("1 pictures skipped"));

    // A folder of 900 bytes: the image path itself no longer fits, and nothing is loaded.
    atlases.Clear();
    const std::string deep = std::string(900, 'd') + "/atlas.xml";
    // Here the image path would need 900 + 1 + 204 = 1105 bytes. Without it the whole atlas fails,
    // while an overlong key costs just its own picture.
    EXPECT_FALSE(CAtlasLoader::LoadAtlas(&atlases, deep.c_str(), anywhere));
    EXPECT_EQ(atlases.GetAtlases().GetSize(), 0);
    EXPECT_TRUE(log.Contains("image path is longer"));
}
