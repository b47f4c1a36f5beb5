// Appointments: the configuration file, the stored state and the manager's unlock and use
// rules, against the loopback backend.
#include "appointment/AppointmentManager.h"
#include "appointment/AppointmentProvider.h"
#include "appointment/IAppointmentManagerListener.h"
#include "core/platform/CTime.h"
#include "coretest/TestClock.h"
#include "vedozoraricommontest/MemoryPersistence.h"
#include "vedozoraricommontest/StubBackend.h"
#include "vedozoraritest/FixedProviders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Keeps both kinds of notice in one list, so a test can check their order as well as their number.
class Heard : public IAppointmentManagerListener
{
public:
    void OnAppointmentUnlocked(Vedozorari::ItemType type) override
    {
        lines.push_back("unlocked " + std::to_string(type));
    }
    void OnAppointmentAmountUpdated(Vedozorari::ItemType type) override
    {
        lines.push_back("amount " + std::to_string(type));
    }
    // A failed use adds no line, so the lists compared in these tests say nothing about it.
    void OnAppointmentUsageFailed(Vedozorari::ItemType) override {}
    std::vector<std::string> lines;
};

AppointmentProvider Provider(const char* text) { return AppointmentProvider(text, std::strlen(text), "test"); }

// The manager is given references to the members declared above it, so it has to stay the last
// one: built after them all and destroyed first.
class Appointments : public ::testing::Test
{
protected:
    Appointments()
        : provider(Provider("{\"appointments\": [{\"itemTypeId\": 6150, \"regenerationInterval\": 3600}, "
                            "{\"itemTypeId\": 6155, \"regenerationInterval\": 60}]}"))
        , manager(provider, heard, persistence, stubs.rpcData, stubs.api, providers, providers, providers)
    {
        // The clock stands still a second after its start: remaining times are exact however long
        // the test takes, and a last update time is later than none.
        clock.AdvanceMs(1000);
        manager.Initialize();
    }

    // Reads the file stored for user id 0; the last argument picks the user, as 42 does in the
    // wipe check.
    std::string File() const
    {
        std::string text;
        persistence.LoadText(AppointmentManager::mFileName, text, 0);
        return text;
    }

    // Sends what is queued, then polls until no unlock is pending and the listener holds at least
    // the given number of lines. The number counts lines in heard, including earlier ones that
    // were not cleared, not requests sent.
    bool Answered(size_t calls)
    {
        stubs.sender.SendAll(true);
        return PollUntil(stubs.http,
                         [&] { return manager.GetPendingUnlockCount() == 0 && heard.lines.size() >= calls; });
    }

    // Declared first so that the test clock is already in place when the other members are built.
    TestClock clock;
    StubBackend stubs;
    MemoryPersistence persistence;
    FixedProviders providers;
    AppointmentProvider provider;
    Heard heard;
    AppointmentManager manager;
};
} // namespace

TEST(AppointmentProviderTest, MalformedFilesConfigureNoAppointment)
{
    struct SCase
    {
        const char* text;
        std::vector<long long> ids;
    };
    // The first row is broken only in part: an entry without an interval still counts, and a
    // repeated id is listed once. The others have the wrong type, no list at all, or no JSON.
    const SCase cases[] = {
        {"{\"appointments\": [{\"itemTypeId\": 1, \"regenerationInterval\": 5}, {\"itemTypeId\": 2}, "
         "{\"itemTypeId\": 1, \"regenerationInterval\": 9}]}",
         {1, 2}},
        {"{\"appointments\": {}}", {}},
        {"{}", {}},
        {"[1, 2]", {}},
        {"not json", {}},
        {"", {}},
    };
    for (const SCase& c : cases)
    {
        AppointmentProvider provider = Provider(c.text);
        const CVector<long long> ids = provider.GetAppointmentIds();
        EXPECT_EQ(c.ids, std::vector<long long>(ids.begin(), ids.end())) << c.text;
    }
    AppointmentProvider repeated = Provider(cases[0].text);
    // For a repeated id the last interval wins, 9 over 5. A missing interval and an unknown id
    // both read as 0.
    EXPECT_EQ(9, repeated.GetRegenerationIntervalForAppointment(1));
    EXPECT_EQ(0, repeated.GetRegenerationIntervalForAppointment(2));
    EXPECT_EQ(0, repeated.GetRegenerationIntervalForAppointment(3));
}

TEST(AppointmentProviderTest, TheShippedFileConfiguresTheSixAppointments)
{
    const std::string path = std::string(GRELL_RES_DIR) + "/appointments.json";
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, file);
    // The buffer bounds what is read: a file over 4096 bytes would be cut off and fail the checks
    // below. The resize then drops the unused rest.
    std::string text(4096, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    AppointmentProvider provider = Provider(text.c_str());
    const CVector<long long> ids = provider.GetAppointmentIds();
    EXPECT_EQ((std::vector<long long>{6150, 6151, 6152, 6153, 6154, 6155}),
              std::vector<long long>(ids.begin(), ids.end()));
    // An interval left out of the file would read as 0, so this catches an incomplete entry.
    for (long long id : ids)
        EXPECT_GT(provider.GetRegenerationIntervalForAppointment(id), 0) << id;
}

TEST(AppointmentStateTest, MalformedStatesLeaveTheListAsBuilt)
{
    // In turn: nothing, no state, a state that is not a list, a root that is not an object, a list
    // cut off in the middle, and text that is not JSON. Each has to return false and leave the
    // locked record alone.
    const char* const texts[] = {"", "{}", "{\"localState\": 3}", "[]", "{\"localState\": [", "x"};
    for (const char* text : texts)
    {
        CVector<Appointment> list;
        Appointment record;
        record.itemTypeId = 6150;
        record.avail = Appointment::AVAILABILITY_LOCKED;
        list.PushBack(record);
        EXPECT_FALSE(AppointmentManager::ReadState(text, std::strlen(text), list)) << text;
        EXPECT_EQ(Appointment::AVAILABILITY_LOCKED, list[0].avail) << text;
    }
    // A stored type that is no longer configured is ignored.
    CVector<Appointment> list;
    Appointment record;
    record.itemTypeId = 6150;
    list.PushBack(record);
    const char* stored = "{\"localState\": [{\"itemTypeId\": 9999, \"amount\": 5}, {\"itemTypeId\": 6150, \"amount\": "
                         "2, \"appointmentTime\": 0, \"avail\": 2}]}";
    // Skipping the unknown type 9999 does not make the read fail, and the list does not grow by
    // it: one record goes in and one comes out.
    EXPECT_TRUE(AppointmentManager::ReadState(stored, std::strlen(stored), list));
    ASSERT_EQ(1, list.GetSize());
    EXPECT_EQ(2, list[0].amount);
    EXPECT_EQ(2, list[0].avail);
}

TEST_F(Appointments, StartLockedWithTheirIntervalsAhead)
{
    const long long now = CTime::GetSecsSince1970();
    const CVector<AppAppointmentItemDto> items = manager.GetAppointments();
    ASSERT_EQ(2, items.GetSize());
    // Availability 1 is locked; the unlock test below sees it turn to 2.
    EXPECT_EQ(1, items[0].GetAvail());
    EXPECT_EQ(0, items[0].GetAmount());
    EXPECT_EQ(3600, items[0].GetRemain());
    EXPECT_EQ(3600, items[0].GetTotal());
    EXPECT_EQ(60, items[1].GetRemain());
    // The second added in the fixture's constructor is what puts this above 0. The fixture does
    // not configure 6151, so that one has no update time.
    EXPECT_GT(manager.GetLastUpdateTime(6150), 0.0);
    EXPECT_EQ(0.0, manager.GetLastUpdateTime(6151));
    (void)now;
}

TEST_F(Appointments, UnlockSendsOneCallAndUsesCountDown)
{
    ASSERT_GT(stubs.SignIn(), 0);
    manager.UnlockAppointment(6150);
    // The first unlock is still waiting for its answer, so the second adds neither a pending entry
    // nor a call.
    manager.UnlockAppointment(6150);
    EXPECT_EQ(1, manager.GetPendingUnlockCount());
    ASSERT_TRUE(Answered(1));
    EXPECT_EQ(std::vector<std::string>{"unlocked 6150"}, heard.lines);
    EXPECT_EQ(1, stubs.counting.added);
    EXPECT_EQ(2, manager.GetAppointment(6150).GetAvail());

    // A locked appointment or one without items: nothing used, nothing sent, still saved and heard.
    heard.lines.clear();
    manager.UseAppointment(6155, 1, "level");
    manager.UseAppointment(6150, 1, "level");
    EXPECT_EQ(1, stubs.counting.added);
    EXPECT_EQ((std::vector<std::string>{"amount 6155", "amount 6150"}), heard.lines);
    EXPECT_NE(std::string::npos, File().find("\"itemTypeId\":6150"));

    manager.AddAppointment(6150, 2);
    manager.UseAppointment(6150, 1, "level");
    // With one of the two items left there is nothing to wait for and the remaining time is 0.
    // Using the last one starts the full 3600 seconds.
    EXPECT_EQ(1, manager.GetAppointment(6150).GetAmount());
    EXPECT_EQ(0, manager.GetAppointment(6150).GetRemain());
    manager.UseAppointment(6150, 1, "level");
    EXPECT_EQ(0, manager.GetAppointment(6150).GetAmount());
    EXPECT_EQ(3600, manager.GetAppointment(6150).GetRemain());
    // One call for the unlock and one for each of the two uses that had an item; adding the items
    // sent none.
    EXPECT_EQ(3, stubs.counting.added);

    // A wipe of another user rewrites that user's file and relocks the list.
    manager.WipeAppointments(42);
    std::string wiped;
    persistence.LoadText(AppointmentManager::mFileName, wiped, 42);
    EXPECT_EQ("{\"localState\": []}", wiped);
    EXPECT_EQ(1, manager.GetAppointment(6150).GetAvail());
}
