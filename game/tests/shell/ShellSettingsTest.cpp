#include "ShellFixture.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "localstorage/LocalStorageManager.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/GrellContext.h"
#include "shell/event/SerialisableEvent.h"
#include "shell/model/AudioHandler.h"
#include "shell/model/AudioSettings.h"
#include "shell/model/MessagesModel.h"
#include "shell/model/MessagesStorage.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari/connection/SignIn.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
class User : public Vedozorari::ICoreUserIdProvider
{
public:
    long long GetCoreUserId() override { return 77; }
};

// Reads a JSON text into the object as a loaded file would.
void ReadInto(IJsonSerialisable& object, const std::string& text)
{
    Json::CJsonParser parser;
    ASSERT_TRUE(Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size())));
    object.FromJsonObject(parser.GetRoot());
}

class ShellSettingsTest : public ::testing::Test
{
protected:
    ShellSettingsTest()
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        dispatcher.AddEventListener(
            SerialisableEvent::SAVE, [this](const Flash::Event& event)
            { saved.push_back(static_cast<const SerialisableEvent&>(event).serialisable.GetIdentifier().Get()); });
    }

    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    std::vector<std::string> saved;
};

TEST_F(ShellSettingsTest, AudioSwitchesReadMissingKeysAsOnAndOtherTypesAsOff)
{
    const struct
    {
        const char* text;
        bool sound;
        bool music;
    } cases[] = {
        {"{}", true, true},
        {"{\"sound\": 0}", false, true},
        {"{\"sound\": false, \"music\": true}", false, true},
        {"{\"sound\": true, \"music\": \"yes\"}", true, false},
        {"{\"music\": null}", true, false},
        {"[1, 2]", true, true},
    };
    for (const auto& c : cases)
    {
        AudioSettings settings(locator);
        ReadInto(settings, c.text);
        AudioHandler handler(settings);
        EXPECT_EQ(handler.GetSound(), c.sound) << c.text;
        EXPECT_EQ(handler.GetMusic(), c.music) << c.text;
    }
}

TEST_F(ShellSettingsTest, EachToggleSavesAndTwoToggleBack)
{
    AudioSettings settings(locator);
    settings.ToggleMusic();
    EXPECT_FALSE(settings.GetMusic());
    settings.ToggleMusic();
    EXPECT_TRUE(settings.GetMusic());
    settings.ToggleSound();
    EXPECT_FALSE(settings.GetSound());
    EXPECT_EQ(saved, std::vector<std::string>(3, "AudioSettings"));
}

TEST_F(ShellSettingsTest, StoredMessagesReadWrongTypesAsZeroOrEmpty)
{
    MessagesStorage storage(locator);
    ReadInto(storage, "{\"lastId\": 5, \"messages\": [{\"id\": 4, \"type\": \"requestLife\", \"fromUserId\": 12},"
                      " {\"id\": \"x\", \"type\": 3, \"name\": \"Ann\", \"fromUserId\": 1.5}, 7]}");
    EXPECT_EQ(storage.GetLastId(), 5);
    const CVector<SP<Message>> messages = storage.GetMessages();
    ASSERT_EQ(messages.GetSize(), 3);
    EXPECT_EQ(messages[0]->GetId(), 4);
    EXPECT_STREQ(messages[0]->GetType().Get(), "requestLife");
    EXPECT_EQ(messages[0]->GetFromUserId(), 12);
    EXPECT_STREQ(messages[0]->GetName().Get(), "");
    EXPECT_STREQ(messages[0]->GetData().Get(), "");
    EXPECT_STREQ(messages[0]->GetProfilePictureUrl().Get(), "");
    EXPECT_EQ(messages[1]->GetId(), 0);
    EXPECT_STREQ(messages[1]->GetType().Get(), "");
    EXPECT_STREQ(messages[1]->GetName().Get(), "Ann");
    EXPECT_EQ(messages[1]->GetFromUserId(), 0);
    EXPECT_EQ(messages[2]->GetId(), 0);

    MessagesStorage noList(locator);
    ReadInto(noList, "{\"lastId\": \"9\", \"messages\": {}}");
    EXPECT_EQ(noList.GetLastId(), 0);
    EXPECT_EQ(noList.GetMessages().GetSize(), 0);
    EXPECT_TRUE(saved.empty());
}

// A started root context whose game services keep their files in a temporary folder.
class ShellSettingsFilesTest : public ShellFixture
{
protected:
    ShellSettingsFilesTest() : persistence(folder.Path().c_str(), false), storage(user, persistence)
    {
        locator.RegisterUnmanagedSingleton<LocalStorageManager, LocalStorageManager>(&storage);
    }

    bool FileExists(const char* name) const
    {
        CString text;
        return persistence.LoadText(name, text, 77);
    }

    TempFolder folder;
    User user;
    Vedozorari::CSDPersistenceManager persistence;
    LocalStorageManager storage;
};

TEST_F(ShellSettingsFilesTest, AFirstStartWritesNothing)
{
    Start();
    AudioSettings audio(locator);
    MessagesStorage messages(locator);
    storage.Load(audio);
    storage.Load(messages);
    EXPECT_TRUE(audio.GetSound());
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(ShellSettingsFilesTest, SavedSettingsAreReadBackByASecondContext)
{
    Start();
    {
        AudioSettings audio(locator);
        audio.ToggleSound();
        MessagesStorage stored(locator);
        MessagesModel model(locator, &stored);
        model.SetNextMessageId(4);
        model.AddMessage(
            SP<Message>(new Message(model.CreateNextMessageId(), "requestLife", "Ann", "d", "http://pictures/1", 12)));
        model.AddMessage(SP<Message>(new Message(model.CreateNextMessageId(), "giveLife", "", "", "", 13)));
        model.RemoveMessageById(5);
    }
    EXPECT_TRUE(FileExists("AudioSettings.dat"));
    EXPECT_TRUE(FileExists("MessagesStorage.dat"));

    // Another run: its own dispatcher, locator and context over the same folder.
    Flash::EventDispatcher secondDispatcher;
    Robotlegs::ServiceLocator secondLocator;
    secondLocator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&secondDispatcher);
    secondLocator.RegisterUnmanagedSingleton<Flash::TimerManager, Flash::TimerManager>(&timers);
    secondLocator.RegisterUnmanagedSingleton<IDerarService, FakeDerarService>(&derar);
    GrellContext second(secondLocator, nullptr);
    second.Startup();
    AudioSettings audio(secondLocator);
    MessagesStorage stored(secondLocator);
    storage.Load(audio);
    storage.Load(stored);
    EXPECT_FALSE(audio.GetSound());
    EXPECT_TRUE(audio.GetMusic());
    EXPECT_EQ(stored.GetLastId(), 6);
    ASSERT_EQ(stored.GetMessages().GetSize(), 1);
    const Message& message = *stored.GetMessages()[0];
    EXPECT_EQ(message.GetId(), 4);
    EXPECT_STREQ(message.GetType().Get(), "requestLife");
    EXPECT_STREQ(message.GetName().Get(), "Ann");
    EXPECT_STREQ(message.GetData().Get(), "d");
    EXPECT_STREQ(message.GetProfilePictureUrl().Get(), "http://pictures/1");
    EXPECT_EQ(message.GetFromUserId(), 12);
}

TEST_F(ShellSettingsFilesTest, AFileThatDoesNotLoadIsLoggedByNameAndLeavesDefaults)
{
    Start();
    persistence.SaveText("AudioSettings.dat", "{\"sound\": fal", 13, 77);
    AudioSettings audio(locator);
    LogCapture log;
    storage.Load(audio);
    EXPECT_TRUE(log.Contains("AudioSettings.dat"));
    EXPECT_TRUE(audio.GetSound());
    EXPECT_TRUE(audio.GetMusic());
}
} // namespace
