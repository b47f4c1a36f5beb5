/*
 * Tests CTextureManager over a context whose GL calls are recorded, so stored sizes, formats,
 * caching and logging can be checked without drawing. Make replaces the manager with a new one,
 * which gives a test, or one case of a table, an empty cache and no properties. Pictures come from
 * test files or from Blank, whose buffer the test keeps. The tests go from scaling and conversion
 * through caching, context loss, alpha partners, per-file properties and the CSV report to batch
 * loading and decoding ahead, which must give the same textures as loading each name in turn.
 */
#include "core/gl/COglContext.h"
#include "core/gl/qgl.h"
#include "core/image/CImage.h"
#include "core/image/CImageLoader.h"
#include "core/io/CMultiPathFileLocator.h"
#include "core/io/IFileLocator.h"
#include "core/texture/CTexture.h"
#include "core/texture/CTextureManager.h"
#include "core/texture/CTextureManagerUtil.h"
#include "core/texture/CTexturePropertiesLoader.h"
#include "coretest/GLCallRecorder.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "coretest/TestData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
typedef CTextureManager::CTextureProperties SProperties;

std::string Texture(const char* name) { return TestDataPath((std::string("textures/") + name).c_str()); }

// GL calls are recorded, not made: sizes and byte counts are what the context records.
class TextureManager : public ::testing::Test
{
protected:
    // Has to come first in a test, as manager is null until then. A second call deletes the
    // previous manager and with it the cache, the properties and the resolution mode.
    void Make(CTextureManager::ETextureResolution resolution, bool convertAll = false)
    {
        delete manager;
        manager = new CTextureManager(&context, resolution, convertAll);
    }
    void TearDown() override { delete manager; }

    // The id is made from the same full path that the test later gives to LoadTexture; with
    // another spelling the load would not find the properties. The flags are stored as a whole, so
    // one that is not passed is off.
    void SetProperties(const std::string& name, unsigned char flags, int group = 0)
    {
        SProperties properties;
        properties.flags = flags;
        properties.groupId = group;
        manager->SetTextureProperties(CStringId(name.c_str()), properties);
    }

    // Declared before the context, so recording has begun when the context is built and goes on
    // until it is destroyed.
    GLCallRecorder recorder;
    COglContext context{OPENGL_ES_2_0};
    CTextureManager* manager = nullptr;
};

// The image only borrows the vector's memory: storage must outlive the upload, and the image must
// not be released with Free. The bytes are all alike because the tests look at sizes, not at
// colours.
CImage Blank(int format, int width, int height, int standard, std::vector<unsigned char>& storage)
{
    storage.assign(static_cast<size_t>(width) * height * CImage::GetBytesPerPixel(format), 0x80);
    CImage image;
    image.pixels = storage.data();
    image.format = format;
    image.width = width;
    image.height = height;
    image.standardDefinition = standard;
    return image;
}
} // namespace

TEST_F(TextureManager, ScalesByResolutionModeAndReportsTheNominalSize)
{
    struct SCase
    {
        CTextureManager::ETextureResolution mode;
        int format;
        int side;
        // 0 marks a high-definition picture, with two pixels to each unit of nominal size; 1 marks
        // a standard one.
        int standard;
        bool allowDownscale;
        // The side as stored in GL, after scaling.
        unsigned int pixels;
        // The side as GetWidth and GetHeight report it, which layouts can use without knowing the
        // resolution mode.
        unsigned int nominal;
    };
    const int RGBA = CImage::FORMAT_RGBA8888;
    // A high-definition picture is kept in full mode, halved in reduced and quartered in low; a
    // standard one is halved in low only. The nominal size is worked back from the stored pixels:
    // a side of 101 in low mode is stored as 101 / 2 = 50 and reported as 50 * 2 = 100, not 101.
    const SCase cases[] = {
        {CTextureManager::TEXTURE_RESOLUTION_FULL, RGBA, 512, 0, true, 512, 256},
        {CTextureManager::TEXTURE_RESOLUTION_REDUCED, RGBA, 512, 0, true, 256, 256},
        {CTextureManager::TEXTURE_RESOLUTION_LOW, RGBA, 512, 0, true, 128, 256},
        {CTextureManager::TEXTURE_RESOLUTION_LOW, RGBA, 512, 0, false, 512, 256},
        {CTextureManager::TEXTURE_RESOLUTION_REDUCED, RGBA, 100, 1, true, 100, 100},
        {CTextureManager::TEXTURE_RESOLUTION_LOW, RGBA, 100, 1, true, 50, 100},
        {CTextureManager::TEXTURE_RESOLUTION_LOW, RGBA, 101, 1, true, 50, 100},
        {CTextureManager::TEXTURE_RESOLUTION_LOW, CImage::FORMAT_RGB565, 100, 1, true, 50, 100},
        {CTextureManager::TEXTURE_RESOLUTION_LOW, CImage::FORMAT_RGBA4444, 64, 0, true, 16, 32},
        // Formats without a scaler keep their pixels.
        {CTextureManager::TEXTURE_RESOLUTION_LOW, CImage::FORMAT_RGB888, 512, 0, true, 512, 256},
        {CTextureManager::TEXTURE_RESOLUTION_LOW, CImage::FORMAT_A8, 64, 1, true, 64, 64},
        // A picture smaller than the factor is kept whole rather than scaled to nothing.
        {CTextureManager::TEXTURE_RESOLUTION_LOW, RGBA, 1, 1, true, 1, 1},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(::testing::Message() << "mode " << test.mode << ", format " << test.format << ", side "
                                          << test.side << ", standard " << test.standard);
        Make(test.mode);
        // Made anew for each case, as the mode belongs to the manager that Make has just replaced.
        SP<CTexture> texture = manager->CreateTexture();
        std::vector<unsigned char> storage;
        manager->SetTextureImageData(*texture, Blank(test.format, test.side, test.side, test.standard, storage), false,
                                     test.allowDownscale);
        EXPECT_EQ(texture->GetResource().GetPixelWidth(), test.pixels);
        EXPECT_EQ(texture->GetResource().GetPixelHeight(), test.pixels);
        EXPECT_EQ(texture->GetWidth(), test.nominal);
        EXPECT_EQ(texture->GetHeight(), test.nominal);
        // A cleared texture of that size is kept as a blank picture of it would be.
        if (test.format == RGBA && test.standard == 1 && test.allowDownscale)
        {
            // ClearTexture is given only a size here, with no format, definition or downscale
            // flag, so it is compared just with the cases that a standard RGBA picture with
            // scaling allowed stands for.
            SP<CTexture> cleared = manager->CreateTexture();
            manager->ClearTexture(*cleared, test.side, test.side);
            EXPECT_EQ(cleared->GetResource().GetPixelWidth(), test.pixels);
            EXPECT_EQ(cleared->GetResource().GetPixelHeight(), test.pixels);
            EXPECT_EQ(cleared->GetWidth(), test.nominal);
            EXPECT_EQ(cleared->GetHeight(), test.nominal);
        }
    }
}

TEST_F(TextureManager, PartialUpdatesAreScaledLikeTheirTexture)
{
    Make(CTextureManager::TEXTURE_RESOLUTION_LOW);
    SP<CTexture> texture = manager->CreateTexture();
    std::vector<unsigned char> storage;
    manager->SetTextureImageData(*texture, Blank(CImage::FORMAT_RGBA8888, 16, 16, 1, storage), false, true);
    std::vector<unsigned char> small;
    // Drops the calls of the first upload, so that only the two updates are looked at.
    recorder.Clear();
    // In low mode the standard 16 x 16 texture is stored as 8 x 8, so a 4 x 4 block at (4, 8) has
    // to arrive as 2 x 2 at (2, 4). The last argument allows that scaling; with false, position
    // and size go through as given.
    manager->SetSubTextureImageData(*texture, Blank(CImage::FORMAT_RGBA8888, 4, 4, 1, small), 4, 8, 4, 4, true);
    manager->SetSubTextureImageData(*texture, Blank(CImage::FORMAT_RGBA8888, 4, 4, 1, small), 4, 8, 4, 4, false);
    const std::vector<std::string> expected = {
        GLCallRecorder::Call("glTexSubImage2D", GL_TEXTURE_2D, 0, 2, 4, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE),
        GLCallRecorder::Call("glTexSubImage2D", GL_TEXTURE_2D, 0, 4, 8, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE),
    };
    std::vector<std::string> updates;
    for (const std::string& call : recorder.Calls())
    {
        // rfind from position 0 can match only at the start of the call. Filtering by name keeps
        // the test independent of other calls made around an update.
        if (call.rfind("glTexSubImage2D", 0) == 0)
            updates.push_back(call);
    }
    EXPECT_EQ(updates, expected);
    // An update changes pixels, not the size the texture reports.
    EXPECT_EQ(texture->GetWidth(), 16u);
}

TEST_F(TextureManager, ConversionFlagsPickTheUploadFormat)
{
    struct SCase
    {
        const char* file;
        bool to565;
        bool to4444;
        // Size of the upload. The 2 x 2 picture takes 16 bytes at four bytes a pixel and 8 at two;
        // the 8 x 8 one takes 192 at three and 128 at two. to565 acts only on RGB888 and to4444
        // only on RGBA8888, so with both set each file still takes its own conversion.
        unsigned int bytes;
    };
    // quarters.png is 2 x 2 RGBA8888; lone_rgb.jpg is 8 x 8 RGB888 (a lone colour file).
    const SCase cases[] = {
        {"quarters.png", false, false, 16}, {"quarters.png", true, false, 16},   {"quarters.png", false, true, 8},
        {"quarters.png", true, true, 8},    {"lone_rgb.jpg", false, false, 192}, {"lone_rgb.jpg", true, false, 128},
        {"lone_rgb.jpg", false, true, 192}, {"lone_rgb.jpg", true, true, 128},
    };
    Make(CTextureManager::TEXTURE_RESOLUTION_FULL);
    // A colour file without an alpha partner logs a message, which is expected here and not
    // checked.
    LogCapture quiet;
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(::testing::Message() << test.file << " " << test.to565 << " " << test.to4444);
        // Loaded into a texture of its own instead of by name: the cache would hand later cases
        // the texture made for the first one.
        SP<CTexture> texture = manager->CreateTexture();
        manager->LoadTexture(*texture, Texture(test.file).c_str(), false, test.to565, test.to4444, true);
        EXPECT_EQ(texture->GetResource().GetByteSize(), test.bytes);
    }
}

TEST_F(TextureManager, OneNameIsOneTexture)
{
    Make(CTextureManager::TEXTURE_RESOLUTION_FULL);
    const std::string name = Texture("quarters.png");
    SP<CTexture> first = manager->LoadTexture(name.c_str());
    SP<CTexture> second = manager->LoadTexture(name.c_str());
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(manager->GetNumTextures(), 1);
    EXPECT_EQ(manager->GetTextureFile(0).fileName.Get(), name);
    EXPECT_EQ(first->GetWidth(), 2u);
    const CTextureManager::CStats stats = manager->GetStats();
    EXPECT_EQ(stats.textureCount, 1);
    // Four pixels of four bytes, counted once although the name was loaded twice.
    EXPECT_EQ(stats.totalByteSize, 16);
}

TEST_F(TextureManager, AMissingFileGivesTheMagentaPlaceholderAndOneError)
{
    Make(CTextureManager::TEXTURE_RESOLUTION_FULL);
    const std::string name = Texture("nowhere.png");
    LogCapture log;
    SP<CTexture> texture = manager->LoadTexture(name.c_str());
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("nowhere.png"));
    EXPECT_TRUE(log.Contains("placeholder"));
    ASSERT_FALSE(texture.IsNull());
    // The placeholder's nominal size is fixed and does not follow from the single pixel it stores.
    EXPECT_EQ(texture->GetWidth(), 256u);
    EXPECT_EQ(texture->GetHeight(), 256u);
    EXPECT_EQ(texture->GetResource().GetPixelWidth(), 1u);
    EXPECT_EQ(texture->GetResource().GetPixelHeight(), 1u);
    // Cached like any texture: asking again shares it and reads nothing.
    const size_t messages = log.Messages().size();
    EXPECT_EQ(manager->LoadTexture(name.c_str()).Get(), texture.Get());
    // Another attempt to read the file would log again, so an unchanged count shows that none was
    // made.
    EXPECT_EQ(log.Messages().size(), messages);
}

TEST_F(TextureManager, ClearingTheCacheKeepsTexturesHeldElsewhereInOrder)
{
    Make(CTextureManager::TEXTURE_RESOLUTION_FULL);
    SP<CTexture> kept[2];
    kept[0] = manager->CreateTexture();
    // The returned pointer is dropped at once, which leaves the cache as the only holder; such an
    // entry is what ClearTextureCache removes.
    manager->CreateTexture();
    kept[1] = manager->LoadTexture(Texture("quarters.png").c_str());
    manager->CreateTexture();
    ASSERT_EQ(manager->GetNumTextures(), 4);
    manager->ClearTextureCache();
    ASSERT_EQ(manager->GetNumTextures(), 2);
    // The entries left close up without changing their order: 0 and 2 become 0 and 1.
    EXPECT_EQ(manager->GetTextureFile(0).texture.Get(), kept[0].Get());
    EXPECT_EQ(manager->GetTextureFile(1).texture.Get(), kept[1].Get());
}

TEST_F(TextureManager, FilePropertiesApplyToLoadsByName)
{
    Make(CTextureManager::TEXTURE_RESOLUTION_LOW);
    const std::string quarters = Texture("quarters.png");
    // FLAG_ALLOW_AUTO_DOWNSCALE is left out on purpose: with it, low mode would try to halve the
    // picture and the sizes below would not hold.
    SetProperties(quarters, SProperties::FLAG_CONVERT_TO_RGBA4444 | SProperties::FLAG_GENERATE_MIPMAPS, 5);
    SP<CTexture> texture = manager->LoadTexture(quarters.c_str());
    // RGBA4444 with mipmaps counts 32 bits per pixel; scaling was not allowed by the flags.
    EXPECT_EQ(texture->GetResource().GetByteSize(), 16u);
    EXPECT_TRUE(texture->GetResource().HasMipmaps());
    EXPECT_EQ(texture->GetResource().GetPixelWidth(), 2u);
    // The group is copied from the properties to the cache entry during the load.
    EXPECT_EQ(manager->GetTextureFile(0).groupId, 5);
    EXPECT_FALSE(texture->IsOpaque());

    // Only the flag makes a texture opaque; the picture is not looked at.
    const std::string tile = Texture("lone_rgb.jpg");
    SetProperties(tile, SProperties::FLAG_OPAQUE);
    EXPECT_TRUE(manager->LoadTexture(tile.c_str())->IsOpaque());
}

TEST_F(TextureManager, ReloadedTexturesGetTheirMipmapsBack)
{
    Make(CTextureManager::TEXTURE_RESOLUTION_FULL);
    const std::string quarters = Texture("quarters.png");
    SetProperties(quarters, SProperties::FLAG_GENERATE_MIPMAPS | SProperties::FLAG_ALLOW_AUTO_DOWNSCALE);
    SP<CTexture> mipmapped = manager->LoadTexture(quarters.c_str());
    SP<CTexture> plain = manager->LoadTexture(Texture("lone_rgb.jpg").c_str());
    SP<CTexture> created = manager->CreateTexture();
    std::vector<unsigned char> storage;
    // The same kind of picture as the first, also with mipmaps, but with no file from which it
    // could be read again.
    manager->SetTextureImageData(*created, Blank(CImage::FORMAT_RGBA8888, 2, 2, 1, storage), true, true);

    // The context was lost: names deleted, made again, files read again.
    manager->ClearTextureCache();
    // Only the GL names go. The CTexture objects stay, so the three pointers held here remain
    // usable and are checked again after the reload.
    manager->DestroyTextures();
    EXPECT_EQ(mipmapped->GetName(), 0u);
    EXPECT_FALSE(mipmapped->GetResource().HasMipmaps());
    // Gives each texture a new name first; ReloadTextureCache then reads the files and needs those
    // names to upload to.
    manager->RecreateTextures();
    manager->ReloadTextureCache();

    EXPECT_NE(mipmapped->GetName(), 0u);
    EXPECT_TRUE(mipmapped->GetResource().HasMipmaps());
    // The 2 x 2 RGBA picture takes 16 bytes, and mipmaps count as doubling it.
    EXPECT_EQ(mipmapped->GetResource().GetByteSize(), 32u);
    EXPECT_FALSE(plain->GetResource().HasMipmaps());
    EXPECT_EQ(plain->GetResource().GetByteSize(), 192u);
    // Textures filled by code are refilled by their owners.
    EXPECT_NE(created->GetName(), 0u);
    // It has a name again but no pixels, so its owner must upload before drawing with it.
    EXPECT_EQ(created->GetResource().GetByteSize(), 0u);
}

TEST_F(TextureManager, AlphaPicturesAreMergedBeforeConversion)
{
    // The application converts every opaque picture to RGB565; a colour picture with an alpha
    // partner must still arrive with its alpha.
    Make(CTextureManager::TEXTURE_RESOLUTION_FULL, true);
    SP<CTexture> texture = manager->LoadTexture(Texture("map_rgb.jpg").c_str());
    // Four bytes a pixel mean the picture stayed RGBA8888. Converted to RGB565 before the merge it
    // would be 128 bytes and its alpha would be lost.
    EXPECT_EQ(texture->GetResource().GetByteSize(), 8u * 8u * 4u);
    EXPECT_EQ(texture->GetWidth(), 8u);
}

TEST(TextureAlphaMerge, ColourFilesTakeTheAlphaOfTheirPartner)
{
    struct SCase
    {
        const char* file;
        int format;     // after the merge
        int firstAlpha; // of the top-left pixel; -1: no alpha channel
        int lastAlpha;  // of the bottom-right pixel
        int firstRed;   // the colour stays as decoded
        bool logged;
    };
    const SCase cases[] = {
        {"map_rgb.jpg", CImage::FORMAT_RGBA8888, 255, 64, 200, false},
        {"tile_rgb_hd.jpg", CImage::FORMAT_RGBA8888, 32, 255, 40, false},
        {"lone_rgb.jpg", CImage::FORMAT_RGB888, -1, -1, 40, true},
        // The alpha partner is 4 x 4 for an 8 x 8 colour picture: refused, not read past its end.
        {"odd_rgb.jpg", CImage::FORMAT_RGB888, -1, -1, 200, true},
        // A picture with its own alpha has no partner and keeps its alpha.
        {"quarters.png", CImage::FORMAT_RGBA8888, 255, 128, 255, false},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.file);
        const std::string path = Texture(test.file);
        CImageLoader loader(path.c_str());
        CImage* image = loader.GetImage();
        ASSERT_NE(image, nullptr);
        // Begins after the colour file was decoded, so only messages of the merge count.
        LogCapture log;
        // Works on the decoded image in place and needs no manager. When there is no fitting
        // partner the image keeps its three-byte format and a message is logged.
        CTextureManager::LoadAndMergeAlpha(path.c_str(), CTextureManager::ALPHA_FILETYPE, image);
        EXPECT_EQ(image->format, test.format);
        EXPECT_EQ(!log.Messages().empty(), test.logged);
        // Red is byte 0 of the first pixel in both formats; the tolerance of 2 allows for JPEG
        // decoding.
        EXPECT_NEAR(image->pixels[0], test.firstRed, 2);
        // An RGB888 pixel has three bytes, so index 3 would already be the red of the second
        // pixel.
        if (test.firstAlpha >= 0)
        {
            // For 8 x 8 pixels the last index is 63, and its alpha is byte 63 * 4 + 3 = 255.
            const size_t last = static_cast<size_t>(image->width) * image->height - 1;
            EXPECT_EQ(image->pixels[3], test.firstAlpha);
            EXPECT_EQ(image->pixels[last * 4 + 3], test.lastAlpha);
        }
    }
}

TEST_F(TextureManager, FavouredEndingsReadTheHighDefinitionPairOfAPngName)
{
    // The application's locator in full resolution: "x.png" is first looked for as
    // "x_rgb_hd.jpg", then as "x_hd.png".
    CMultiPathFileLocator locator;
    locator.AddFavouredFileExtension(".png", "_rgb_hd.jpg");
    locator.AddFavouredFileExtension(".png", "_hd.png");
    locator.AddPath((TestDataPath("textures") + "/").c_str());
    // Locate writes the path it finds into this buffer, which therefore needs the size that
    // IFileLocator sets.
    char path[IFileLocator::PATH_BUFFER_SIZE];
    ASSERT_TRUE(locator.Locate("tile.png", path));
    EXPECT_EQ(path, Texture("tile_rgb_hd.jpg"));

    Make(CTextureManager::TEXTURE_RESOLUTION_FULL, true);
    SP<CTexture> texture = manager->LoadTexture(path);
    // 256 bytes, so the alpha partner of the located file was found and merged although the
    // manager converts opaque pictures.
    EXPECT_EQ(texture->GetResource().GetByteSize(), 8u * 8u * 4u);
    EXPECT_EQ(texture->GetResource().GetPixelWidth(), 8u);
    // Half the stored side: a file with the "_hd" ending counts as high definition.
    EXPECT_EQ(texture->GetWidth(), 4u);
}

TEST_F(TextureManager, ThePropertiesFileSetsEachFilesFlags)
{
    Make(CTextureManager::TEXTURE_RESOLUTION_FULL);
    // Loading the properties only fills the manager's table by file name, so the pictures named in
    // it need not exist.
    EXPECT_TRUE(CTexturePropertiesLoader::LoadTextureProperties(manager, Texture("textures.xml").c_str()));
    struct SCase
    {
        const char* file;
        // False when the manager must have no entry for the file at all, which differs from an
        // entry with flags of 0.
        bool present;
        int group;
        unsigned char flags;
    };
    // defaults.png shows what an entry gets by itself: group 0 and downscaling allowed. The opaque
    // and twice entries add to that, while all.png is the one present entry without downscaling.
    const SCase cases[] = {
        {"res/tex/all.png", true, 7,
         SProperties::FLAG_GENERATE_MIPMAPS | SProperties::FLAG_CONVERT_TO_RGB565 |
             SProperties::FLAG_CONVERT_TO_RGBA4444},
        {"res/tex/defaults.png", true, 0, SProperties::FLAG_ALLOW_AUTO_DOWNSCALE},
        {"res/tex/opaque.png", true, 0, SProperties::FLAG_OPAQUE | SProperties::FLAG_ALLOW_AUTO_DOWNSCALE},
        {"res/tex/twice.png", true, 2, SProperties::FLAG_GENERATE_MIPMAPS | SProperties::FLAG_ALLOW_AUTO_DOWNSCALE},
        {"res/tex/skipped.png", false, 0, 0},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.file);
        const SProperties* properties = manager->GetTextureProperties(CStringId(test.file));
        // Ends the test if the pointer is null where an entry is expected, before it is used
        // below; an expected null goes on to the next case.
        ASSERT_EQ(properties != nullptr, test.present);
        if (properties == nullptr)
            continue;
        EXPECT_EQ(properties->groupId, test.group);
        EXPECT_EQ(properties->flags, test.flags);
    }

    // A new manager, because the first one knows all.png already and would hide whether this file
    // set it.
    Make(CTextureManager::TEXTURE_RESOLUTION_FULL);
    LogCapture log;
    // A file with the wrong root element still gives true, so the result does not tell whether any
    // properties were set.
    EXPECT_TRUE(CTexturePropertiesLoader::LoadTextureProperties(manager, Texture("wrong_root.xml").c_str()));
    EXPECT_EQ(manager->GetTextureProperties(CStringId("res/tex/all.png")), nullptr);
}

TEST_F(TextureManager, TheReportListsEveryTexture)
{
    Make(CTextureManager::TEXTURE_RESOLUTION_FULL);
    const TempFolder folder;
    const std::string report = folder.Path() + "textures_report.csv";
    // Opens the report anew on each call, as it is written twice under one name. The second
    // comparison also shows that a dump replaces the old contents and does not append to them.
    auto read = [&report]()
    {
        std::ifstream file(report);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    CTextureManagerUtil::DumpLoadedTextureInfoToCSVFile(manager, report.c_str());
    EXPECT_EQ(read(), "PATH, WIDTH, HEIGHT, BPP, SIZE\n");

    const std::string quarters = Texture("quarters.png");
    // The returned pointer is dropped, but the cache still holds the texture, so it has its line
    // in the report.
    manager->LoadTexture(quarters.c_str());
    SP<CTexture> created = manager->CreateTexture();
    // A one-pixel high-definition picture has a nominal size of 0 x 0.
    std::vector<unsigned char> storage;
    manager->SetTextureImageData(*created, Blank(CImage::FORMAT_RGBA8888, 1, 1, 0, storage), false, true);
    CTextureManagerUtil::DumpLoadedTextureInfoToCSVFile(manager, report.c_str());
    // Bits per pixel follow from the byte size and the nominal size: 16 * 8 / (2 * 2) = 32. The
    // second texture has a nominal size of 0 x 0, where that division is impossible, so its column
    // shows 0 next to its 4 bytes. It was not loaded from a file, so its path is empty.
    EXPECT_EQ(read(), "PATH, WIDTH, HEIGHT, BPP, SIZE\n" + quarters + ", 2, 2, 32, 16\n, 0, 0, 0, 4\n");
}

// Loading a batch (pictures decoded on worker threads) gives what loading each name in turn
// gives: the same sizes and uploads, in the order given, one texture per name however often it
// is named or was loaded before, and a missing file's logged placeholder.
TEST_F(TextureManager, ABatchLoadsAsOneByOneDoes)
{
    // quarters.png is named twice, so six names have to give five textures. nowhere.png does not
    // exist and takes its place as a placeholder.
    const std::vector<std::string> names = {Texture("quarters.png"), Texture("map_rgb.jpg"),
                                            Texture("nowhere.png"),  Texture("tile_rgb_hd.jpg"),
                                            Texture("quarters.png"), Texture("lone_rgb.jpg")};
    // Plain values copied out of the textures, because the manager they came from is deleted
    // before the comparison.
    struct SLoaded
    {
        std::string name;
        unsigned int width;
        unsigned int height;
        unsigned int pixelWidth;
        unsigned int pixelHeight;
    };
    std::vector<SLoaded> expected;
    size_t expectedErrors = 0;
    {
        Make(CTextureManager::TEXTURE_RESOLUTION_LOW);
        // Lives in a block of its own, so that this capture has ended before the one for the batch
        // begins.
        LogCapture log;
        for (const std::string& name : names)
            manager->LoadTexture(name.c_str());
        expectedErrors = static_cast<size_t>(log.ErrorCount());
        for (int i = 0; i < manager->GetNumTextures(); ++i)
        {
            const CTextureManager::STextureFile& file = manager->GetTextureFile(i);
            expected.push_back({file.fileName.Get(), file.texture->GetWidth(), file.texture->GetHeight(),
                                file.texture->GetResource().GetPixelWidth(),
                                file.texture->GetResource().GetPixelHeight()});
        }
    }
    ASSERT_EQ(expected.size(), 5u);

    Make(CTextureManager::TEXTURE_RESOLUTION_LOW);
    LogCapture log;
    // One name loaded before the batch stays the texture it was.
    SP<CTexture> before = manager->LoadTexture(names[0].c_str());
    CVector<CString> batch;
    for (const std::string& name : names)
        batch.PushBack(CString(name.c_str()));
    manager->LoadTextures(batch);
    // The file that cannot be read must be reported as often as in the run above, not once for the
    // decoding and again for the upload.
    EXPECT_EQ(static_cast<size_t>(log.ErrorCount()), expectedErrors);
    EXPECT_TRUE(log.Contains("nowhere.png"));
    ASSERT_EQ(manager->GetNumTextures(), static_cast<int>(expected.size()));
    // names[0] was loaded first and is also the first name of the batch, so it stays entry 0 and
    // the order of the others can be compared with the run above.
    EXPECT_EQ(manager->GetTextureFile(0).texture.Get(), before.Get());
    for (int i = 0; i < manager->GetNumTextures(); ++i)
    {
        const CTextureManager::STextureFile& file = manager->GetTextureFile(i);
        SCOPED_TRACE(expected[static_cast<size_t>(i)].name);
        EXPECT_EQ(file.fileName.Get(), expected[static_cast<size_t>(i)].name);
        EXPECT_EQ(file.texture->GetWidth(), expected[static_cast<size_t>(i)].width);
        EXPECT_EQ(file.texture->GetHeight(), expected[static_cast<size_t>(i)].height);
        EXPECT_EQ(file.texture->GetResource().GetPixelWidth(), expected[static_cast<size_t>(i)].pixelWidth);
        EXPECT_EQ(file.texture->GetResource().GetPixelHeight(), expected[static_cast<size_t>(i)].pixelHeight);
    }
}

TEST_F(TextureManager, PicturesDecodedAheadLoadAsOneByOneDoes)
{
    // Five different names, one of a file that does not exist, so the number of textures equals
    // the number of names.
    const std::vector<std::string> names = {Texture("quarters.png"), Texture("map_rgb.jpg"), Texture("nowhere.png"),
                                            Texture("tile_rgb_hd.jpg"), Texture("lone_rgb.jpg")};
    struct SLoaded
    {
        std::string name;
        unsigned int width;
        unsigned int height;
        unsigned int pixelWidth;
        unsigned int pixelHeight;
        // Lets whole vectors be compared in one step, so order, count and sizes are checked
        // together.
        bool operator==(const SLoaded& other) const = default;
    };
    // Reads the member manager on each call and not a copy of the pointer, so it also works after
    // Make has replaced the manager.
    const auto loaded = [this]()
    {
        std::vector<SLoaded> result;
        for (int i = 0; i < manager->GetNumTextures(); ++i)
        {
            const CTextureManager::STextureFile& file = manager->GetTextureFile(i);
            result.push_back({file.fileName.Get(), file.texture->GetWidth(), file.texture->GetHeight(),
                              file.texture->GetResource().GetPixelWidth(),
                              file.texture->GetResource().GetPixelHeight()});
        }
        return result;
    };
    const auto list = [](const std::vector<std::string>& from)
    {
        CVector<CString> result;
        for (const std::string& name : from)
            result.PushBack(CString(name.c_str()));
        return result;
    };

    Make(CTextureManager::TEXTURE_RESOLUTION_LOW);
    int expectedErrors = 0;
    {
        LogCapture log;
        for (const std::string& name : names)
            manager->LoadTexture(name.c_str());
        expectedErrors = log.ErrorCount();
    }
    const std::vector<SLoaded> expected = loaded();
    ASSERT_EQ(expected.size(), names.size());

    struct SCase
    {
        const char* name;
        // Names decoded ahead, in two calls (the second may repeat the first's).
        std::vector<std::string> first;
        std::vector<std::string> second;
        // True loads the names with one LoadTextures call, false with a LoadTexture call for each.
        bool batch;
    };
    // The order of decoding must not show in the cache: the third case decodes names[3] before
    // names[0], yet names[0] has to be entry 0. That case also decodes names[0] in both calls. In
    // the last one, a picture that is never asked for must appear neither as a texture nor as an
    // error.
    const SCase cases[] = {
        {"all ahead, then one by one", names, {}, false},
        {"all ahead, then as a batch", names, {}, true},
        {"some ahead twice over, then one by one", {names[3], names[0]}, {names[0], names[2], names[4]}, false},
        {"some ahead, then as a batch", {names[4], names[1]}, {}, true},
        {"one ahead and never asked for", {Texture("map_a.png")}, {}, true},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        Make(CTextureManager::TEXTURE_RESOLUTION_LOW);
        // Captures from before the decoding, so an error logged there is counted along with those
        // of the loads.
        LogCapture log;
        manager->DecodeAhead(list(test.first));
        manager->DecodeAhead(list(test.second));
        // Nothing is cached or uploaded before it is asked for.
        EXPECT_EQ(manager->GetNumTextures(), 0);
        if (test.batch)
            manager->LoadTextures(list(names));
        else
        {
            for (const std::string& name : names)
                manager->LoadTexture(name.c_str());
        }
        EXPECT_EQ(loaded(), expected);
        // nowhere.png may fail while decoding ahead and again when it is loaded, but must be
        // reported no more often than by loading alone.
        EXPECT_EQ(log.ErrorCount(), expectedErrors);
        EXPECT_TRUE(log.Contains("nowhere.png"));
    }
}
