/*
 * Checks how the shell's profile settings are parsed from JSON, saved when they change and read
 * back from disk. The first fixture has only a dispatcher and a locator: it turns every SAVE event
 * into an identifier in a list, so no file is involved. The second runs a started context whose
 * service loads and saves through a LocalStorageManager over real persistence in a temporary
 * folder. Its later tests build a second context with its own locator and dispatcher over the same
 * folder, so values can travel between the two only through the files. The files are kept per
 * user, under the id that User returns.
 */
#include "ShellFixture.h"
#include "app/IAudioHandler.h"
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
#include "shell/model/settings/ProfileSettingsModel.h"
#include "vedozorari-common/persistence/CSDPersistenceManager.h"
#include "vedozorari/connection/SignIn.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The 77 must match the id passed by hand to LoadText and SaveText below, or those calls would
// look in another user's files than the storage does.
class User : public Vedozorari::ICoreUserIdProvider
{
public:
    long long GetCoreUserId() override { return 77; }
};

// Reads a JSON text into the object as a loaded file would.
void ReadInto(IJsonSerialisable& object, const std::string& text)
{
    Json::CJsonParser parser;
    // The ASSERT leaves only this helper: a text that does not parse is recorded as a fatal
    // failure and the object stays untouched, but the calling test carries on.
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
        // The cast relies on SAVE being sent only as a SerialisableEvent. The identifier is copied
        // into a std::string, so nothing of the event is kept after the dispatch.
        dispatcher.AddEventListener(
            SerialisableEvent::SAVE, [this](const Flash::Event& event)
            { saved.push_back(static_cast<const SerialisableEvent&>(event).serialisable.GetIdentifier().Get()); });
    }

    // Declared ahead of the locator, which holds a plain pointer to it, so that it is destroyed
    // after the locator.
    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    std::vector<std::string> saved;
};

TEST_F(ShellSettingsTest, AudioSwitchesReadMissingKeysAsOnAndOtherTypesAsOff)
{
    // An absent key leaves a switch on, while a key holding something other than a boolean turns
    // it off: "yes" and null both read as off. A root that is an array has no keys at all, so both
    // switches stay on.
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
        // New settings for each text, so that a switch turned off by one case cannot leak into the
        // next.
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
    // Every toggle saves by itself, also the one that returns music to its first value: two for
    // music and one for sound make three.
    EXPECT_EQ(saved, std::vector<std::string>(3, "AudioSettings"));
}

TEST_F(ShellSettingsTest, StoredMessagesReadWrongTypesAsZeroOrEmpty)
{
    MessagesStorage storage(locator);
    // In the second entry only the name has the right type, and 1.5 becomes 0 instead of being cut
    // to 1. The bare 7 is no object but still takes a place in the list, which is why three
    // messages are expected.
    ReadInto(storage, "{\"lastId\": 5, \"messages\": [{\"id\": 4, \"type\": \"requestLife\", \"fromUserId\": 12},"
                      " {\"id\": \"x\", \"type\": 3, \"name\": \"Ann\", \"fromUserId\": 1.5}, 7]}");
    EXPECT_EQ(storage.GetLastId(), 5);
    const CVector<SP<Message>> messages = storage.GetMessages();
    ASSERT_EQ(messages.GetSize(), 3);
    EXPECT_EQ(messages[0]->GetId(), 4);
    EXPECT_STREQ(messages[0]->GetType().Get(), "requestLife");
    EXPECT_EQ(messages[0]->GetFromUserId(), 12);
    // Keys missing from the first entry give empty strings and not null pointers, which
    // EXPECT_STREQ would tell apart.
    EXPECT_STREQ(messages[0]->GetName().Get(), "");
    EXPECT_STREQ(messages[0]->GetData().Get(), "");
    EXPECT_STREQ(messages[0]->GetProfilePictureUrl().Get(), "");
    EXPECT_EQ(messages[1]->GetId(), 0);
    EXPECT_STREQ(messages[1]->GetType().Get(), "");
    EXPECT_STREQ(messages[1]->GetName().Get(), "Ann");
    EXPECT_EQ(messages[1]->GetFromUserId(), 0);
    EXPECT_EQ(messages[2]->GetId(), 0);

    MessagesStorage noList(locator);
    // The text "9" is not converted to a number, and an object in place of the list counts as no
    // messages.
    ReadInto(noList, "{\"lastId\": \"9\", \"messages\": {}}");
    EXPECT_EQ(noList.GetLastId(), 0);
    EXPECT_EQ(noList.GetMessages().GetSize(), 0);
    // Reading must not save: neither storage sent a SAVE event while it was filled.
    EXPECT_TRUE(saved.empty());
}

// A started root context whose game services keep their files in a temporary folder.
class ShellSettingsFilesTest : public ShellFixture
{
protected:
    ShellSettingsFilesTest() : persistence(folder.Path().c_str(), false), storage(user, persistence)
    {
        // Set before any test calls Start(), so that whatever the context loads or saves goes to
        // the temporary folder.
        derar.storage = &storage;
    }

    bool FileExists(const char* name) const
    {
        // Existence is judged by whether the load succeeds; the text itself is thrown away.
        CString text;
        return persistence.LoadText(name, text, 77);
    }

    // The order of these members matters: the persistence takes the folder's path and the storage
    // takes the user and the persistence, so each must be built before its users and destroyed
    // after them.
    TempFolder folder;
    User user;
    Vedozorari::CSDPersistenceManager persistence;
    LocalStorageManager storage;
};

TEST_F(ShellSettingsFilesTest, AFirstStartWritesNothing)
{
    Start();
    ProfileSettingsModel& settings = Get<ProfileSettingsModel>();
    for (IJsonSerialisable* serialisable : settings.GetSerialisables())
        derar.LoadSerialisable(*serialisable);
    EXPECT_TRUE(Get<IAudioHandler>().GetSound());
    EXPECT_TRUE(Get<IAudioHandler>().GetMusic());
    // Looks at the whole folder, so a file under an unexpected name would fail the test too.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(ShellSettingsFilesTest, TheProfileSettingsListTheFourFilesInLoadOrder)
{
    Start();
    std::vector<std::string> identifiers;
    for (IJsonSerialisable* serialisable : Get<ProfileSettingsModel>().GetSerialisables())
        identifiers.push_back(serialisable->GetIdentifier().Get());
    EXPECT_EQ(identifiers,
              (std::vector<std::string>{"AudioSettings", "LifeStorage", "FacebookSettings", "MessagesStorage"}));
    // The context's messages model stores into the profile's messages storage.
    Get<MessagesModel>().AddMessage(SP<Message>(new Message(3, "giveLife", "", "", "", 13)));
    EXPECT_EQ(Get<ProfileSettingsModel>().GetMessagesStorage().GetMessages().GetSize(), 1);
    EXPECT_EQ(derar.saved, std::vector<std::string>{"MessagesStorage"});
}

// Every file through the real persistence, read back by a second context's profile settings.
TEST_F(ShellSettingsFilesTest, TheFourProfileFilesAreReadBackByASecondContext)
{
    Start();
    ProfileSettingsModel& settings = Get<ProfileSettingsModel>();
    // One change for each of the four files, so that every one of them is written before the
    // second context reads.
    settings.GetAudioSettings().ToggleMusic();
    settings.GetLifeStorage().SetLastSendGiveLifeTimeStampForUserId("41", 1000);
    // A replaced stamp is saved like a new one.
    settings.GetLifeStorage().SetLastSendGiveLifeTimeStampForUserId("41", 2000);
    settings.GetFacebookSettings().SetHasRequestedPublishPermissions();
    Get<MessagesModel>().AddMessage(SP<Message>(new Message(7, "requestLife", "Ann", "d", "http://pictures/1", 12)));

    Flash::EventDispatcher secondDispatcher;
    Robotlegs::ServiceLocator secondLocator;
    // A service of its own starts with empty lists, so loaded and saved show only what the second
    // context does, while both services share one storage.
    FakeDerarService secondDerar;
    secondDerar.storage = &storage;
    secondLocator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&secondDispatcher);
    secondLocator.RegisterUnmanagedSingleton<Flash::TimerManager, Flash::TimerManager>(&timers);
    secondLocator.RegisterUnmanagedSingleton<IDerarService, FakeDerarService>(&secondDerar);
    {
        // The inner scope destroys the context before the locator it was built on is reset.
        GrellContext second(secondLocator, nullptr);
        second.Startup();
        // The start-up read the four files.
        ProfileSettingsModel& read = *secondLocator.Resolve<ProfileSettingsModel>();
        EXPECT_EQ(secondDerar.loaded,
                  (std::vector<std::string>{"AudioSettings", "LifeStorage", "FacebookSettings", "MessagesStorage"}));
        EXPECT_TRUE(read.GetAudioSettings().GetSound());
        EXPECT_FALSE(read.GetAudioSettings().GetMusic());
        EXPECT_FALSE(secondLocator.Resolve<IAudioHandler>()->GetMusic());
        EXPECT_EQ(read.GetLifeStorage().GetLastSendGiveLifeTimeStampForUserId("41"), 2000);
        EXPECT_TRUE(read.GetFacebookSettings().HasRequestedPublishPermissions());
        ASSERT_EQ(read.GetMessagesStorage().GetMessages().GetSize(), 1);
        EXPECT_EQ(read.GetMessagesStorage().GetMessages()[0]->GetId(), 7);
        ASSERT_EQ(secondLocator.Resolve<MessagesModel>()->GetMessages().GetSize(), 1);
        // Restoring the messages stores them back unchanged; nothing else is written.
        for (const std::string& name : secondDerar.saved)
            EXPECT_EQ(name, "MessagesStorage");
    }
    // The locator is declared before secondDerar and so outlives it. Resetting it here lets go of
    // its registrations while the service is still alive.
    secondLocator.Reset();
}

TEST_F(ShellSettingsFilesTest, SavedSettingsAreReadBackByASecondContext)
{
    Start();
    {
        // These objects are the test's own, not the context's, but they share its locator, so
        // their saves reach the files as well.
        AudioSettings audio(locator);
        audio.ToggleSound();
        MessagesStorage stored(locator);
        MessagesModel model(locator, &stored);
        // The two messages get the ids 4 and 5 and the counter moves on to 6. Removing 5 does not
        // turn it back, so the file holds message 4 and a last id of 6.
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
    // Fresh objects start from the defaults, so sound being off can only come from the file.
    AudioSettings audio(secondLocator);
    MessagesStorage stored(secondLocator);
    storage.Load(audio);
    storage.Load(stored);
    EXPECT_FALSE(audio.GetSound());
    EXPECT_TRUE(audio.GetMusic());
    // The stored value is the next id to hand out, not the highest id in the list, which is 4. A
    // removed id is therefore not used again.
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
    // The text breaks off inside "false", and 13 is its length without the terminator.
    persistence.SaveText("AudioSettings.dat", "{\"sound\": fal", 13, 77);
    AudioSettings audio(locator);
    LogCapture log;
    storage.Load(audio);
    EXPECT_TRUE(log.Contains("AudioSettings.dat"));
    // The broken text was about to turn sound off; the default shows that nothing of it was
    // applied.
    EXPECT_TRUE(audio.GetSound());
    EXPECT_TRUE(audio.GetMusic());
}
} // namespace
