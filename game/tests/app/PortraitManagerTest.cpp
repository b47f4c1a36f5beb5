#include "app/PortraitManager.h"

#include "app/CoreSystems.h"
#include "app/DynamicAtlas.h"
#include "app/SpriteTemplates.h"
#include "core/gl/COglContext.h"
#include "core/io/CAtomicFileWriter.h"
#include "core/texture/CTextureManager.h"
#include "coretest/GLTestContext.h"
#include "coretest/LogCapture.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"
#include "coretest/TestData.h"
#include "gametest/FolderFileSystem.h"
#include "gametest/TextureTest.h"
#include "jsonrpctest/CapturingHttpSender.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
const char URL[] = "https://pictures.example.org/u/5.jpg";

size_t FilesIn(const std::string& folder)
{
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        (void)entry;
        ++count;
    }
    return count;
}

// A portrait manager over a temporary cache folder, with an atlas when a GL context is given.
class PortraitFixture
{
public:
    explicit PortraitFixture(CTextureManager* textures = nullptr)
        : files(folder.Path())
        , sprites(textures, nullptr, nullptr)
        , atlas(textures, Math::CVector2i(256, 256), 16)
        , systems(Systems(textures != nullptr))
        , portraits(systems, sender, "portrait_placeholder")
    {
    }

    void StoreUrl(long long userId, const std::string& url)
    {
        ASSERT_TRUE(CAtomicFileWriter::Write(portraits.GetUrlFilename(userId).c_str(), url.c_str(),
                                             static_cast<unsigned int>(url.size() + 1)));
    }
    void StorePicture(long long userId, const std::string& bytes)
    {
        ASSERT_TRUE(CAtomicFileWriter::Write(portraits.GetImageFilename(userId).c_str(), bytes.data(),
                                             static_cast<unsigned int>(bytes.size())));
    }

    TempFolder folder;
    FolderFileSystem files;
    SpriteTemplates sprites;
    DynamicAtlas atlas;
    CoreSystems systems;
    CapturingHttpSender sender;
    PortraitManager portraits;

private:
    CoreSystems::SSystems Systems(bool withAtlas)
    {
        CoreSystems::SSystems given;
        given.fileSystem = &files;
        given.spriteTemplates = &sprites;
        given.portraitAtlas = withAtlas ? &atlas : nullptr;
        return given;
    }
};
} // namespace

TEST(PortraitManager, AnAbsentPortraitIsFetchedAndItsAddressKeptAfterThePicture)
{
    PortraitFixture fixture;
    int updates = 0;
    fixture.portraits.GetPortraitTemplate(5, "ignored", URL, [&](const CSpriteTemplate&) { ++updates; });
    ASSERT_EQ(1u, fixture.sender.sent.size());
    EXPECT_TRUE(fixture.sender.sent[0].request->IsHttps());
    EXPECT_EQ("u/5.jpg", fixture.sender.sent[0].request->GetHeader().GetPath());
    EXPECT_FALSE(fixture.portraits.IsPortraitInDisk(5));

    fixture.sender.Answer(0, Http::CResponse::STATUS_COMPLETED, "image/jpeg", "jpeg bytes");
    EXPECT_EQ(1, updates);
    EXPECT_EQ("jpeg bytes", ReadAll(fixture.portraits.GetImageFilename(5)));
    EXPECT_EQ(std::string(URL) + '\0', ReadAll(fixture.portraits.GetUrlFilename(5)));
    EXPECT_TRUE(fixture.portraits.IsPortraitInDisk(5));
    EXPECT_TRUE(fixture.portraits.IsPortraitUpToDate(5, URL));

    // Now current: no second request.
    fixture.portraits.GetPortraitTemplate(5, "", URL, nullptr);
    EXPECT_EQ(1u, fixture.sender.sent.size());
}

TEST(PortraitManager, AFailedDownloadWritesNothingAndCallsNobody)
{
    PortraitFixture fixture;
    int updates = 0;
    fixture.portraits.GetPortraitTemplate(5, "", URL, [&](const CSpriteTemplate&) { ++updates; });
    LogCapture log;
    fixture.sender.Answer(0, Http::CResponse::STATUS_TIMED_OUT, "", "");
    EXPECT_EQ(0, updates);
    EXPECT_EQ(0u, FilesIn(fixture.folder.Path()));
}

TEST(PortraitManager, IdsOfZeroAndBelowTouchNeitherDiskNorNetwork)
{
    PortraitFixture fixture;
    for (long long id : {0LL, -1LL, -4294967295LL})
    {
        const CSpriteTemplate sprite = fixture.portraits.GetPortraitTemplate(id, "", URL, nullptr);
        EXPECT_EQ(fixture.portraits.GetPlaceholder().GetTexture(), sprite.GetTexture());
    }
    EXPECT_TRUE(fixture.sender.sent.empty());
    EXPECT_EQ(0u, FilesIn(fixture.folder.Path()));
}

// Every online player without a social network has an empty address; it was refused as a bad
// one, with a warning, each time a portrait was drawn.
TEST(PortraitManager, APlayerWithoutAPictureAddressShowsThePlaceholderQuietly)
{
    PortraitFixture fixture;
    LogCapture log(CLog::LEVEL_INFO);
    for (const char* url : {"", static_cast<const char*>(nullptr)})
    {
        const CSpriteTemplate sprite = fixture.portraits.GetPortraitTemplate(1001, "", url, nullptr);
        EXPECT_EQ(fixture.portraits.GetPlaceholder().GetTexture(), sprite.GetTexture());
    }
    EXPECT_TRUE(fixture.sender.sent.empty());
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
    EXPECT_EQ(0u, FilesIn(fixture.folder.Path()));
}

TEST(PortraitManager, UsersWhoseIdsAgreeInTheLow32BitsKeepTheirOwnFiles)
{
    PortraitFixture fixture;
    const long long first = 7;
    const long long second = (1LL << 32) + 7;
    EXPECT_NE(fixture.portraits.GetImageFilename(first), fixture.portraits.GetImageFilename(second));
    EXPECT_NE(fixture.portraits.GetUrlFilename(first), fixture.portraits.GetUrlFilename(second));
    EXPECT_EQ(fixture.folder.Path() + "portraits_user_4294967303.jpg", fixture.portraits.GetImageFilename(second));
    fixture.StoreUrl(first, URL);
    EXPECT_TRUE(fixture.portraits.IsPortraitUpToDate(first, URL));
    EXPECT_FALSE(fixture.portraits.IsPortraitUpToDate(second, URL));
    fixture.portraits.GetPortraitTemplate(second, "", URL, nullptr);
    EXPECT_EQ(1u, fixture.sender.sent.size());
}

TEST(PortraitManager, TheAddressFileMatchesOnlyTheWholeAddress)
{
    PortraitFixture fixture;
    fixture.StoreUrl(5, URL);
    EXPECT_TRUE(fixture.portraits.IsPortraitUpToDate(5, URL));
    EXPECT_FALSE(fixture.portraits.IsPortraitUpToDate(5, std::string(URL) + "x"));
    EXPECT_FALSE(fixture.portraits.IsPortraitUpToDate(5, "https://pictures.example.org/u/5"));
    EXPECT_FALSE(fixture.portraits.IsPortraitUpToDate(6, URL));
}

namespace
{
class PortraitAtlasTest : public TextureTest
{
};
} // namespace

TEST_F(PortraitAtlasTest, AStalePortraitShowsTheOldPictureWhileTheNewOneIsFetched)
{
    PortraitFixture fixture(textures);
    fixture.atlas.Init(Math::CVector2i(256, 256));
    fixture.StorePicture(5, ReadAll(TestDataPath("portraits/opaque_rgb.jpg")));
    fixture.StoreUrl(5, "https://pictures.example.org/old.jpg");
    CSpriteTemplate updated;
    const CSpriteTemplate now =
        fixture.portraits.GetPortraitTemplate(5, "", URL, [&](const CSpriteTemplate& sprite) { updated = sprite; });
    EXPECT_EQ(1u, fixture.sender.sent.size());
    EXPECT_EQ(fixture.atlas.GetTexture(), now.GetTexture());
    fixture.sender.Answer(0, Http::CResponse::STATUS_COMPLETED, "image/jpeg",
                          ReadAll(TestDataPath("portraits/opaque_rgb.jpg")));
    EXPECT_EQ(fixture.atlas.GetTexture(), updated.GetTexture());
    EXPECT_TRUE(fixture.portraits.IsPortraitUpToDate(5, URL));
}

TEST_F(PortraitAtlasTest, AnUndecodablePictureShowsThePlaceholder)
{
    PortraitFixture fixture(textures);
    fixture.atlas.Init(Math::CVector2i(256, 256));
    bool called = false;
    CSpriteTemplate updated;
    const CSpriteTemplate now = fixture.portraits.GetPortraitTemplate(5, "", URL,
                                                                      [&](const CSpriteTemplate& sprite)
                                                                      {
                                                                          called = true;
                                                                          updated = sprite;
                                                                      });
    EXPECT_EQ(fixture.portraits.GetPlaceholder().GetTexture(), now.GetTexture());
    LogCapture log;
    fixture.sender.Answer(0, Http::CResponse::STATUS_COMPLETED, "image/jpeg", "<html>not a picture</html>");
    EXPECT_TRUE(called);
    EXPECT_NE(fixture.atlas.GetTexture(), updated.GetTexture());
    EXPECT_EQ(fixture.portraits.GetPlaceholder().GetTexture(), updated.GetTexture());
}
