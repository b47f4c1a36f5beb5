/*
 * Exercises fetching and caching of user portraits at two levels. The first tests put a
 * PortraitManager over a temporary folder and a sender that captures requests, so each answer is
 * given by hand and the files can be checked around it. The later ones make real views, fetch the
 * picture over HTTP from a loopback server and look at the texture under the view's holder. At
 * both levels a fetched portrait comes after the call that asked has returned, so what changes
 * between ask and answer matters.
 */
#include "app/PortraitManager.h"

#include "app/CoreSystems.h"
#include "app/DynamicAtlas.h"
#include "app/IAssetManager.h"
#include "app/SpriteTemplates.h"
#include "core/gl/COglContext.h"
#include "core/io/CAtomicFileWriter.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/texture/CTextureManager.h"
#include "coretest/GLTestContext.h"
#include "coretest/LogCapture.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"
#include "coretest/TestData.h"
#include "derar/manager/CDerarManager.h"
#include "derartest/BackendTestSystem.h"
#include "gametest/FolderFileSystem.h"
#include "gametest/PictureServer.h"
#include "gametest/SceneTree.h"
#include "gametest/TextureTest.h"
#include "jsonrpc/http/CHttpCurlAsyncSender.h"
#include "jsonrpctest/CapturingHttpSender.h"
#include "jsonrpctest/ScriptedHttpServer.h"
#include "map/view/MapNodeProfilePictureFrameView.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/view/collaboration/CollaborationEntryViewController.h"
#include "shell/view/friends/MultiFriendSelectorEntryView.h"
#include "shell/view/messages/MessageView.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
const char URL[] = "https://pictures.example.org/u/5.jpg";

// Counts the direct entries of the folder, subfolders included, so zero means that neither a
// picture nor an address file was left behind.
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

    // The size + 1 stores the terminating zero too, which is the form the manager itself writes.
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

    // Members are initialized in this order, whatever the constructor's list says. The folder has
    // to come before the file system over it, and the file system, sprites and atlas before
    // systems, which receives their addresses and is in turn passed to the manager.
    TempFolder folder;
    FolderFileSystem files;
    SpriteTemplates sprites;
    DynamicAtlas atlas;
    CoreSystems systems;
    CapturingHttpSender sender;
    PortraitManager portraits;

private:
    // Runs while the constructor is still initializing members, so it may use only those declared
    // before systems. The atlas object exists in either case but is handed over only when there
    // are textures, which lets the tests on files and requests run without GL.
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
    // The address is taken apart for the request: the scheme becomes the HTTPS flag and the path
    // loses its leading slash.
    EXPECT_TRUE(fixture.sender.sent[0].request->IsHttps());
    EXPECT_EQ("u/5.jpg", fixture.sender.sent[0].request->GetHeader().GetPath());
    // Asking alone must not make the portrait count as stored; the files come with the answer.
    EXPECT_FALSE(fixture.portraits.IsPortraitInDisk(5));

    fixture.sender.Answer(0, Http::CResponse::STATUS_COMPLETED, "image/jpeg", "jpeg bytes");
    EXPECT_EQ(1, updates);
    EXPECT_EQ("jpeg bytes", ReadAll(fixture.portraits.GetImageFilename(5)));
    // Adding the character '\0' appends a real zero byte, whereas appending the literal "\0" would
    // add nothing.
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
    // An address file is enough to make a portrait count as up to date, so one left after a
    // failure would mark a picture that never arrived as current.
    EXPECT_EQ(0u, FilesIn(fixture.folder.Path()));
}

TEST(PortraitManager, IdsOfZeroAndBelowTouchNeitherDiskNorNetwork)
{
    PortraitFixture fixture;
    // The low 32 bits of -4294967295 are 1, so an id cut to 32 bits before the sign check would
    // pass as the valid user 1.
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
    // Capturing from info level up makes even an informational message fail the test.
    LogCapture log(CLog::LEVEL_INFO);
    for (const char* url : {"", static_cast<const char*>(nullptr)})
    {
        const CSpriteTemplate sprite = fixture.portraits.GetPortraitTemplate(1001, "", url, nullptr);
        EXPECT_EQ(fixture.portraits.GetPlaceholder().GetTexture(), sprite.GetTexture());
    }
    EXPECT_TRUE(fixture.sender.sent.empty());
    // The streamed front() is evaluated only if the check fails, and then there is at least one
    // message to take.
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
    EXPECT_EQ(0u, FilesIn(fixture.folder.Path()));
}

TEST(PortraitManager, UsersWhoseIdsAgreeInTheLow32BitsKeepTheirOwnFiles)
{
    PortraitFixture fixture;
    const long long first = 7;
    // This is 4294967303, whose low 32 bits are 7 like the first id. File names made from a 32-bit
    // id would be the same for both users.
    const long long second = (1LL << 32) + 7;
    EXPECT_NE(fixture.portraits.GetImageFilename(first), fixture.portraits.GetImageFilename(second));
    EXPECT_NE(fixture.portraits.GetUrlFilename(first), fixture.portraits.GetUrlFilename(second));
    EXPECT_EQ(fixture.folder.Path() + "portraits_user_4294967303.jpg", fixture.portraits.GetImageFilename(second));
    // Only the first user's address is stored. If the two shared a file, the second would count as
    // up to date and no request would go out for it.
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
    // One extra character at the end and a shorter address that is a prefix of the stored one must
    // both fail, so neither comparing only the stored length nor only the asked length is enough.
    // User 6 has no address file at all.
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
    // A picture on disk together with a different stored address is what makes the portrait stale:
    // there is something to show, but it does not belong to the address asked for.
    fixture.StorePicture(5, ReadAll(TestDataPath("portraits/opaque_rgb.jpg")));
    fixture.StoreUrl(5, "https://pictures.example.org/old.jpg");
    CSpriteTemplate updated;
    // The return value is what can be drawn at once, here the old picture from the atlas; the
    // callback later receives the sprite for the new one.
    const CSpriteTemplate now =
        fixture.portraits.GetPortraitTemplate(5, "", URL, [&](const CSpriteTemplate& sprite) { updated = sprite; });
    EXPECT_EQ(1u, fixture.sender.sent.size());
    EXPECT_EQ(fixture.atlas.GetTexture(), now.GetTexture());
    fixture.sender.Answer(0, Http::CResponse::STATUS_COMPLETED, "image/jpeg",
                          ReadAll(TestDataPath("portraits/opaque_rgb.jpg")));
    // The texture only tells that the sprite lies in the atlas, not which picture it is, as old
    // and new use the same file. That the new answer was taken is shown by the address check that
    // follows.
    EXPECT_EQ(fixture.atlas.GetTexture(), updated.GetTexture());
    EXPECT_TRUE(fixture.portraits.IsPortraitUpToDate(5, URL));
}

TEST_F(PortraitAtlasTest, AnUndecodablePictureShowsThePlaceholder)
{
    PortraitFixture fixture(textures);
    fixture.atlas.Init(Math::CVector2i(256, 256));
    // The flag tells a placeholder passed to the callback from the default-constructed sprite,
    // which the texture comparison alone might not.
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
    // The transfer itself succeeds and even claims to be a JPEG, so the failure comes only when
    // the bytes are decoded. The callback still runs, but with the placeholder.
    fixture.sender.Answer(0, Http::CResponse::STATUS_COMPLETED, "image/jpeg", "<html>not a picture</html>");
    EXPECT_TRUE(called);
    EXPECT_NE(fixture.atlas.GetTexture(), updated.GetTexture());
    EXPECT_EQ(fixture.portraits.GetPlaceholder().GetTexture(), updated.GetTexture());
}

// The views that show a friend's picture, online over the real transport and a loopback picture
// server: a picture whose answer comes after the view asked shows on the view that still shows
// that friend, and one whose view has gone reaches nothing.
namespace
{
const CStringId ROW_TEMPLATE("multi_friend_selector_entry_view_template");
const CStringId PORTRAIT_SCENE("ProfilePictureTemp");

// Builds a flat tree with the named parts directly under the root, which is enough for views that
// look their parts up by name. A null rootName leaves the root unnamed.
SP<ManagedSceneObject> PortraitTree(const char* rootName, std::initializer_list<const char*> parts)
{
    CSceneObject* root = new CSceneObject(nullptr, -1, 0);
    if (rootName != nullptr)
        root->SetName(CStringId(rootName));
    for (const char* part : parts)
        SceneTree::Add(root, part);
    return SP<ManagedSceneObject>(new SceneTree(root));
}

// The scenes the views make for themselves, with the parts they look up.
class PortraitAssets : public IAssetManager
{
public:
    // Only these two scenes are announced, but CreateSceneObject gives the row's tree for any id
    // other than the portrait scene. A further scene needs a change in both methods.
    bool HasSceneObject(const CStringId& id) const override { return id == ROW_TEMPLATE || id == PORTRAIT_SCENE; }
    SP<ManagedSceneObject> CreateSceneObject(const CStringId& id) override
    {
        // This root carries a name, unlike the row's, because AskMap finds the map frame's holder
        // by it.
        if (id == PORTRAIT_SCENE)
            return PortraitTree("ProfilePictureTemp", {});
        return PortraitTree(nullptr, {"friend_selection_entry_group", "checkbox_success", "checkbox_base",
                                      "hsl_profile_frame", "hsl_profile_base", "firstname_text"});
    }
    void ReleaseSceneObject(CSceneObject&) override {}
    CSceneObjectLayouts* GetSceneObjectLayouts(const CStringId&) override { return nullptr; }
};

// The texture of the picture last put under the holder; null when it holds none.
const CTexture* Shown(const CSceneObject* holder)
{
    if (holder == nullptr || holder->GetNumChildren() == 0)
        return nullptr;
    // The newest child is looked at because a holder may have other children before the picture:
    // the lock slot's holder is its scene root, which already has three parts.
    const CSceneObject* sprite = holder->GetChild(holder->GetNumChildren() - 1);
    // A last child without material or texture gives null as well, so a part of the scene is not
    // mistaken for a picture.
    const CMaterial* material = sprite->GetMaterials().GetSize() > 0 ? sprite->GetMaterial(0) : nullptr;
    return material != nullptr && material->textures.GetSize() > 0 ? material->textures[0].texture.Get() : nullptr;
}

// Joins the real views to the loopback server through the HTTP sender, the core systems and the
// atlas. The ask and change functions are static and public so that the case table outside the
// class can hold them as plain function pointers; they reach the fixture through the rig argument.
class PortraitViews : public TextureTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the texture manager used below comes from it.
        TextureTest::SetUp();
        // Url() builds every picture address from this port, so without a server no case could get
        // an answer.
        ASSERT_NE(0, server.Port());
        // The backend's configured port is a closed one, so the picture server is the one that
        // answers. The config is written before the manager is built over the same system.
        system.WriteConfig(BackendTestSystem::Config(std::to_string(ScriptedHttpServer::ClosedPort())));
        derar = std::make_unique<CDerarManager>(&system, Math::CVector2i(320, 480), PLATFORM_LINUX, 26, nullptr);
        sprites = std::make_unique<SpriteTemplates>(textures, nullptr, nullptr);
        atlas = std::make_unique<DynamicAtlas>(textures, Math::CVector2i(256, 256), 16);
        atlas->Init(Math::CVector2i(256, 256));
        // These are plain pointers to objects the fixture owns, so each of them has to outlive the
        // CoreSystems made from them.
        CoreSystems::SSystems given;
        given.fileSystem = system.GetFileSystem();
        given.spriteTemplates = sprites.get();
        given.portraitAtlas = atlas.get();
        given.derarManager = derar.get();
        systems = std::make_unique<CoreSystems>(given);
        locator.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(systems.get());
        locator.RegisterUnmanagedSingleton<IAssetManager, PortraitAssets>(&assets);
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
    }

    // Goes from users to what they use: first the views, which were given references to the
    // locator, the resources and the systems, then those three, and only then the atlas, sprites
    // and manager that CoreSystems points to. The base comes last, since the textures belong to
    // it.
    void TearDown() override
    {
        ReleaseViews();
        locator.Reset();
        resources.reset();
        systems.reset();
        atlas.reset();
        sprites.reset();
        derar.reset();
        TextureTest::TearDown();
    }

    // Used between cases as well as at the end, and harmless for views that were not made. Each
    // view is let go before its scene; the slot controller, for one, was given a reference to an
    // object inside slotScene.
    void ReleaseViews()
    {
        frame = SP<MapNodeProfilePictureFrameView>();
        frameRoot = SP<ManagedSceneObject>();
        message.reset();
        row.reset();
        slot.reset();
        slotScene = SP<ManagedSceneObject>();
    }

    // Waits for every transfer to end, then hands the answers to their listeners, as a frame does.
    void AwaitAnswers()
    {
        ASSERT_TRUE(Http::CHttpCurlAsyncSender::WaitForTransfers());
        // Listeners hear of an answer only through this call, which is why a test can change or
        // release a view after asking without racing the transfer.
        derar->GetHttpSender()->Poll();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(server.Port()) + "/pictures/opaque_rgb.jpg"; }

    // Looks for the address file and not the picture. The name repeats the manager's pattern, so
    // it must change together with it; if it did not, the check that nothing was written would
    // pass for the wrong reason.
    bool Cached(long long user) const
    {
        return std::filesystem::exists(system.Folder().Path() + "portraits_user_" + std::to_string(user) + "_url.txt");
    }

public:
    // Each makes its view for the user's picture at the address and gives the object its picture
    // is drawn under.
    static CSceneObject* AskMap(PortraitViews& rig, long long user, const std::string& url)
    {
        // The scene and the view are stored in the rig because they have to live on after this
        // function returns, until the answer has come or ReleaseViews is called.
        rig.frameRoot = PortraitTree(nullptr, {"ProfilePictureFrame"});
        rig.frame = SP<MapNodeProfilePictureFrameView>(new MapNodeProfilePictureFrameView(
            rig.locator, rig.frameRoot, *rig.resources, false, 8, user, "Ben", url.c_str(), false));
        return rig.frame->GetSceneObject()->Find(PORTRAIT_SCENE);
    }
    static CSceneObject* AskMessage(PortraitViews& rig, long long user, const std::string& url)
    {
        rig.message = std::make_unique<MessageView>(
            PortraitTree(nullptr, {"message_subject", "message_content", "message_icon", "profile_pic",
                                   "send_button_text", "send_button", "close_button"}),
            *rig.systems, rig.assets, *rig.resources);
        MessageViewData data;
        data.messageId = 1;
        data.userId = user;
        data.pictureUrl = CString(url.c_str());
        // The picture is asked for here, once the details are known, whereas the map frame and the
        // friend row get user and address in their constructors.
        rig.message->SetMessageDetails(data);
        return rig.message->GetPictureHolder();
    }
    static CSceneObject* AskRow(PortraitViews& rig, long long user, const std::string& url)
    {
        MultiFriendSelectorEntryViewData data;
        data.userId = user;
        data.name = CString("Ben");
        data.pictureUrl = CString(url.c_str());
        rig.row = std::make_unique<MultiFriendSelectorEntryView>(rig.assets, *rig.systems, *rig.resources, data, false,
                                                                 nullptr);
        return rig.row->GetPortraitHolder();
    }
    static CSceneObject* AskSlot(PortraitViews& rig, long long user, const std::string& url)
    {
        rig.slotScene = PortraitTree(nullptr, {"profile_frame", "bought_profile_pic", "completed_tick"});
        rig.slot =
            std::make_unique<CollaborationEntryViewController>(*rig.resources, *rig.slotScene->Get(), *rig.systems, 0);
        rig.slot->SetProfilePictureUrl(user, "", url.c_str());
        return rig.slotScene->Get();
    }
    // What a view is told after it asked and before the answer: another message in the row,
    // another state or friend in the slot.
    static void ShowAnotherMessage(PortraitViews& rig)
    {
        // The second message has another user and no picture address, so it starts no download of
        // its own, and an atlas texture in the row could only be the late answer for the first
        // message.
        MessageViewData data;
        data.messageId = 2;
        data.userId = 9;
        rig.message->SetMessageDetails(data);
    }
    static void BuySlot(PortraitViews& rig) { rig.slot->MarkAsBought(); }
    static void EmptySlot(PortraitViews& rig) { rig.slot->MarkAsEmpty(); }
    // The empty address means the new friend has no picture to fetch, so one that shows up in the
    // slot would be the previous friend's.
    static void GiveSlotToAnother(PortraitViews& rig) { rig.slot->SetProfilePictureUrl(9, "", ""); }

protected:
    // Being the first member, the server is constructed before the others and destroyed after
    // them, so it is there for as long as something could ask it.
    PictureServer server{GRELL_PYTHON, TestDataPath("portraits/portrait_server.py"), TestDataPath("portraits")};
    BackendTestSystem system;
    std::unique_ptr<CDerarManager> derar;
    std::unique_ptr<SpriteTemplates> sprites;
    std::unique_ptr<DynamicAtlas> atlas;
    std::unique_ptr<CoreSystems> systems;
    PortraitAssets assets;
    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    // The views' sprites: they go before the textures.
    std::unique_ptr<CSceneResources> resources = std::make_unique<CSceneResources>();

    // Each scene is declared before the view that uses it, so plain member destruction also drops
    // the view first.
    SP<ManagedSceneObject> frameRoot;
    SP<MapNodeProfilePictureFrameView> frame;
    std::unique_ptr<MessageView> message;
    std::unique_ptr<MultiFriendSelectorEntryView> row;
    SP<ManagedSceneObject> slotScene;
    std::unique_ptr<CollaborationEntryViewController> slot;
};

// One view and what happens to it between ask and answer. The ask function returns the holder to
// examine, and shows tells whether the picture must be there once the answer has been handed out.
struct SPortraitViewCase
{
    const char* view;
    CSceneObject* (*ask)(PortraitViews&, long long, const std::string&);
    // Null for nothing.
    void (*then)(PortraitViews&);
    bool shows;
};

// Entries without a change expect the picture to show, those with one expect it not to. The former
// also serve the second test, once for each kind of view.
const SPortraitViewCase PORTRAIT_VIEW_CASES[] = {
    {"map portrait frame", PortraitViews::AskMap, nullptr, true},
    {"message row", PortraitViews::AskMessage, nullptr, true},
    {"message row showing another message since", PortraitViews::AskMessage, PortraitViews::ShowAnotherMessage, false},
    {"friend selector row", PortraitViews::AskRow, nullptr, true},
    {"lock slot", PortraitViews::AskSlot, nullptr, true},
    {"lock slot bought since", PortraitViews::AskSlot, PortraitViews::BuySlot, false},
    {"lock slot emptied since", PortraitViews::AskSlot, PortraitViews::EmptySlot, false},
    {"lock slot given to another friend since", PortraitViews::AskSlot, PortraitViews::GiveSlotToAnother, false},
};
} // namespace

// The call that asked has returned long before the answer: the view that still shows the friend
// shows the picture, and the picture is kept either way.
TEST_F(PortraitViews, APictureAnsweredAfterTheAskShowsOnTheViewStillShowingItsFriend)
{
    // Each case gets a user of its own, from 101 up, because all share one cache folder and one
    // picture address. With a repeated id the files of an earlier case would make the portrait
    // current, and no request would be sent.
    long long user = 100;
    for (const SPortraitViewCase& c : PORTRAIT_VIEW_CASES)
    {
        SCOPED_TRACE(c.view);
        ++user;
        CSceneObject* holder = c.ask(*this, user, Url());
        ASSERT_NE(nullptr, holder);
        // The atlas texture must not be there yet, or the check after the answer could pass
        // without the answer having done anything.
        ASSERT_NE(atlas->GetTexture().Get(), Shown(holder));
        if (c.then != nullptr)
            c.then(*this);
        AwaitAnswers();
        // Comparing two truth values covers both kinds of case: the picture must be there when
        // shows is true and absent when it is false.
        EXPECT_EQ(c.shows, Shown(holder) == atlas->GetTexture().Get());
        EXPECT_TRUE(Cached(user));
        // Drops this case's view and scene before the next one asks.
        ReleaseViews();
    }
}

// A view gone before its answer: the answer lands nowhere, and nothing is written for it.
TEST_F(PortraitViews, APictureAnsweredAfterItsViewHasGoneReachesNothing)
{
    long long user = 100;
    for (const SPortraitViewCase& c : PORTRAIT_VIEW_CASES)
    {
        // The view is destroyed before the answer in any event, so changing it first would add
        // nothing to the test.
        if (c.then != nullptr)
            continue;
        SCOPED_TRACE(c.view);
        ++user;
        c.ask(*this, user, Url());
        // The views go while their requests are still open, so the answers handed out next must
        // not reach the destroyed objects.
        ReleaseViews();
        AwaitAnswers();
        // A view that merely changed its content still gets its picture cached, as the test above
        // checks. Destroying the view must also stop the files from being written.
        EXPECT_FALSE(Cached(user));
    }
}
