/*
 * Tests the account manager through its public calls, the state file vorndom.dat it writes and the
 * listeners it informs. AccountFixture gives a manager storage in a temporary folder but no
 * backend, so its tests cover loading, adding, switching and announcing. The last test runs
 * against a stub backend with prepared answers and polls until they have arrived. Two recorders
 * turn callbacks into lists, so that a test can compare the number and the order of the calls.
 */
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "vedozorari-clientapi/account/AppVorndomApi.h"
#include "vedozorari/account/CVorndomAccountManager.h"
#include "vedozoraricommontest/StubBackend.h"
#include "vedozoraritest/StateFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace Vedozorari;

namespace
{
struct SChange
{
    long long current;
    long long previous;
    EVorndomAccountChangeAction action;
};

class ChangeRecorder : public IVorndomAccountChangeListener
{
public:
    void OnVorndomAccountChanged(const IVorndomAccount& current, const IVorndomAccount* previous,
                                 EVorndomAccountChangeAction action) override
    {
        // The ids are copied out at once, so the record does not depend on the accounts living on.
        // -1 stands for no previous account, as 0 is the id of the empty one.
        changes.push_back(SChange{current.GetCoreUserId(), previous ? previous->GetCoreUserId() : -1, action});
    }
    std::vector<SChange> changes;
};

// Writes down the name and email results as text, failures with the refused value and the error's
// number. The other callbacks are empty because no test here triggers them.
class ManagerRecorder : public IVorndomAccountManagerListener
{
public:
    void OnUpdateUserNameSuccess(const IVorndomAccount&) override { heard.push_back("name ok"); }
    void OnUpdateUserNameFailure(const IVorndomAccount&, const char* name, EUpdateUserNameError error) override
    {
        heard.push_back("name failed " + std::string(name) + " " + std::to_string(error));
    }
    void OnUpdateUserEmailSuccess(const IVorndomAccount&) override { heard.push_back("email ok"); }
    void OnUpdateUserEmailFailure(const IVorndomAccount&, const char* email, EUpdateUserEmailError error) override
    {
        heard.push_back("email failed " + std::string(email) + " " + std::to_string(error));
    }
    void OnUpdateSelectableAvatarSuccess(const IVorndomAccount&) override {}
    void OnUpdateSelectableAvatarFailure(const IVorndomAccount&, long long, EUpdateSelectableAvatarError) override {}
    void OnUpdatePasswordSuccess(const IVorndomAccount&) override {}
    void OnUpdatePasswordFailure(const IVorndomAccount&, const char*, EUpdatePasswordError) override {}
    void OnUpdateEmailAndPasswordSuccess(const IVorndomAccount&) override {}
    void OnUpdateEmailAndPasswordFailure(const IVorndomAccount&, const char*, const char*,
                                         EUpdateEmailAndPasswordError) override
    {
    }
    void OnRequestSelectableAvatarsSuccess(const CVector<SSelectableAvatar>&) override {}
    void OnRequestSelectableAvatarsFailure() override {}
    void OnRequestSendRetreivePasswordEmailSuccess() override {}
    void OnRequestSendRetreivePasswordEmailFailure(ESendRetreivePasswordEmailError) override {}

    std::vector<std::string> heard;
};

// A manager over a temporary home folder, without a backend: calls go nowhere.
struct AccountFixture : ::testing::Test
{
    AccountFixture() : persistence(folder.Path().c_str(), false), api(init) {}

    // Members are built in this order, and the constructor relies on it: persistence needs the
    // folder's path, and api needs init.
    TempFolder folder;
    CSDPersistenceManager persistence;
    SApiInitData init;
    AppVorndomApi api;
    SRpcData rpc;
};

// An empty text passes as well, so the tests check the length separately.
bool IsAlphabet(const char* text)
{
    for (; *text != '\0'; ++text)
    {
        if (!std::isalnum(static_cast<unsigned char>(*text)))
            return false;
    }
    return true;
}
} // namespace

TEST_F(AccountFixture, FirstStartWritesOneEmptyAccountPrivatelyAndASecondStartReadsItBack)
{
    std::string password;
    {
        CVorndomAccountManager manager(persistence, api, rpc, nullptr);
        const IVorndomAccount& active = manager.GetActiveVorndomAccount();
        EXPECT_STREQ("EmptyAccount", active.GetUserName());
        EXPECT_STREQ("@GENERATE@", active.GetUserEmail());
        EXPECT_FALSE(active.IsConnected());
        password = active.GetUserPassword();
        EXPECT_EQ(10u, password.size());
        EXPECT_TRUE(IsAlphabet(password.c_str()));
    }
    // The first manager is gone by now, so what is read here is what it left on disk.
    auto file = ReadStateFile(persistence, "vorndom.dat");
    ASSERT_NE(nullptr, file->GetRoot());
    const Json::CJsonNode& root = *file->GetRoot();
    EXPECT_EQ(1, root.GetObjectValue("fileVersion")->GetInteger());
    EXPECT_EQ(0, root.GetObjectValue("activeAccountUserId")->GetInteger());
    ASSERT_EQ(1, root.GetObjectValue("accounts")->GetArray()->GetSize());
    const Json::CJsonNode& account = *(*root.GetObjectValue("accounts")->GetArray())[0];
    EXPECT_STREQ("EmptyAccount", account.GetObjectValue("userName")->GetString());
    EXPECT_EQ(password, account.GetObjectValue("userPassword")->GetString());
    EXPECT_EQ(0, account.GetObjectValue("selectableAvatarId")->GetInteger());

    struct stat status = {};
    ASSERT_EQ(0, stat((folder.Path() + "vorndom.dat.0").c_str(), &status));
    // The mask drops the file type bits; 0600 lets the owner alone read and write, as the file
    // holds a password.
    EXPECT_EQ(0600u, status.st_mode & 0777);

    CVorndomAccountManager again(persistence, api, rpc, nullptr);
    EXPECT_EQ(1, again.GetAccountCount());
    // The password is random, so an equal one shows that the account was read back and not made
    // anew.
    EXPECT_EQ(password, again.GetActiveVorndomAccount().GetUserPassword());
}

TEST_F(AccountFixture, AnUnreadableOrForeignVersionFileIsLoggedAndKeptAside)
{
    // Broken off JSON, a version other than 1, and no version at all: all three must be treated
    // alike.
    const char* const files[] = {"{\"fileVersion\":1,\"accounts\":[", "{\"fileVersion\":2,\"accounts\":[]}",
                                 "{\"accounts\":[]}"};
    for (const char* text : files)
    {
        SCOPED_TRACE(text);
        // The third argument is the size; with 0 the whole text is stored, as the comparison with
        // the copy kept aside confirms. Each round overwrites the file that the manager of the
        // round before left.
        ASSERT_TRUE(persistence.SaveText("vorndom.dat", text, 0, 0));
        // Has to exist before the manager, whose constructor reads the file and logs.
        LogCapture log;
        CVorndomAccountManager manager(persistence, api, rpc, nullptr);
        EXPECT_TRUE(log.Contains("vorndom.dat"));
        EXPECT_STREQ("EmptyAccount", manager.GetActiveVorndomAccount().GetUserName());
        std::string aside;
        ASSERT_TRUE(persistence.LoadText("vorndom.dat.unreadable", aside, 0));
        EXPECT_EQ(text, aside);
    }
}

TEST_F(AccountFixture, StoredAccountsWithMistypedMembersReadAsDefaultsAndTheStoredOneIsActive)
{
    // The first account has a text where the avatar's number belongs, the second has nothing but
    // its id. Neither may cost the whole file.
    const char* text = "{\"fileVersion\":1,\"activeAccountUserId\":77,\"accounts\":["
                       "{\"userName\":\"Ann\",\"userEmail\":\"ann@example.org\",\"userPassword\":\"pw\","
                       "\"coreUserId\":77,\"selectableAvatarId\":\"x\"},{\"coreUserId\":0}]}";
    ASSERT_TRUE(persistence.SaveText("vorndom.dat", text, 0, 0));
    CVorndomAccountManager manager(persistence, api, rpc, nullptr);
    EXPECT_EQ(2, manager.GetAccountCount());
    const IVorndomAccount& active = manager.GetActiveVorndomAccount();
    EXPECT_EQ(77, active.GetCoreUserId());
    EXPECT_TRUE(active.IsConnected());
    EXPECT_EQ(0, active.GetSelectableAvatarId());
    const IVorndomAccount* empty = manager.GetVorndomAccountForCoreUserId(0);
    ASSERT_NE(nullptr, empty);
    // A missing email reads as the placeholder but a missing name as empty; "EmptyAccount" is
    // given on a first start, not filled in on loading.
    EXPECT_STREQ("@GENERATE@", empty->GetUserEmail());
    EXPECT_STREQ("", empty->GetUserName());
}

TEST_F(AccountFixture, AddingRefusesATakenIdOrEmailButNotASecondGeneratedEmail)
{
    CVorndomAccountManager manager(persistence, api, rpc, nullptr);
    ASSERT_NE(nullptr, manager.AddVorndomAccount("Ann", "ann@example.org", "secret", 5));
    // Here the email is taken and the id 6 is free; in the next call the id 5 is taken and no
    // email is given.
    EXPECT_EQ(nullptr, manager.AddVorndomAccount("Bob", "ann@example.org", nullptr, 6));
    EXPECT_EQ(nullptr, manager.AddVorndomAccount("Bob", nullptr, nullptr, 5));
    // The empty account made at the start already has "@GENERATE@" as its email, so this shows
    // that the placeholder may occur twice.
    IVorndomAccount* generated = manager.AddVorndomAccount(nullptr, nullptr, nullptr, 7);
    ASSERT_NE(nullptr, generated);
    EXPECT_STREQ("NEW_ACCOUNT", generated->GetUserName());
    EXPECT_STREQ("@GENERATE@", generated->GetUserEmail());
    // The empty account and the two that were accepted. Adding does not switch: the active one
    // still has id 0.
    EXPECT_EQ(3, manager.GetAccountCount());
    EXPECT_EQ(0, manager.GetActiveVorndomAccount().GetCoreUserId());
}

TEST_F(AccountFixture, ANewIdOnAnyAccountReannouncesTheActiveOne)
{
    CVorndomAccountManager manager(persistence, api, rpc, nullptr);
    ChangeRecorder changes;
    manager.AddAccountChangeListener(&changes);
    // Added twice on purpose: the count of one below shows that a listener is told once all the
    // same.
    manager.AddAccountChangeListener(&changes);
    IVorndomAccount* other = manager.AddVorndomAccount("Ann", nullptr, nullptr, 5);
    manager.SetCoreUserId(*other, 6);
    // The id is 6 already, so this call must announce nothing. Adding the account announced
    // nothing either, which leaves the change from 5 to 6.
    manager.SetCoreUserId(*other, 6);
    ASSERT_EQ(1u, changes.changes.size());
    // The account that changed is not the active one, so current and previous both name the active
    // account, id 0.
    EXPECT_EQ(0, changes.changes[0].current);
    EXPECT_EQ(0, changes.changes[0].previous);
    EXPECT_EQ(VORNDOM_ACCOUNT_CHANGE_CORE_USER_ID, changes.changes[0].action);

    EXPECT_TRUE(manager.SetActiveVorndomAccount(*other, VORNDOM_ACCOUNT_CHANGE_NEW_ACCOUNT));
    ASSERT_EQ(2u, changes.changes.size());
    EXPECT_EQ(6, changes.changes[1].current);
    EXPECT_EQ(0, changes.changes[1].previous);
    // The manager is still alive, so the switch must have been written at once and not on
    // destruction.
    auto file = ReadStateFile(persistence, "vorndom.dat");
    EXPECT_EQ(6, file->GetRoot()->GetObjectValue("activeAccountUserId")->GetInteger());
}

TEST(GeneratedPassword, UsesEveryCharacterOfTheAlphabetAndNothingElse)
{
    std::set<char> seen;
    char buffer[CVorndomAccountManager::PASSWORD_LENGTH + 1];
    // 300 passwords of 10 characters make 3000 draws. With an even choice among 62 characters, the
    // chance that one is missing is far below one in a billion.
    for (int i = 0; i < 300; ++i)
    {
        ASSERT_TRUE(CVorndomAccountManager::GenerateRandomPassword(buffer, CVorndomAccountManager::PASSWORD_LENGTH));
        ASSERT_EQ(10u, std::strlen(buffer));
        ASSERT_TRUE(IsAlphabet(buffer));
        seen.insert(buffer, buffer + 10);
    }
    // 26 small letters, 26 capitals and 10 digits.
    EXPECT_EQ(62u, seen.size());
}

TEST(AccountUpdates, RefusalsKeepTheOldValuesAndAnswersMatchTheirRequests)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    TempFolder folder;
    CSDPersistenceManager persistence(folder.Path().c_str(), false);
    AppVorndomApi api(stubs.api);
    ManagerRecorder heard;
    // Declared after the recorder it reports to, so it is destroyed first.
    CVorndomAccountManager manager(persistence, api, stubs.rpcData, &heard);
    const IVorndomAccount& active = manager.GetActiveVorndomAccount();

    // Answers are queued by method before anything is sent. Their ids 1, 2 and 3 follow the order
    // of the three updates below, and the two for setName are used in turn: first the refusal,
    // then the success.
    stubs.backend.QueueAnswer("AppVorndomApi.setEmail",
                              "{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":{\"status\":\"ERR_EMAIL_USED\"}}");
    stubs.backend.QueueAnswer("AppVorndomApi.setName",
                              "{\"jsonrpc\":\"2.0\",\"id\":2,\"result\":{\"status\":\"ERR_NAME_MALFORMED\"}}");
    stubs.backend.QueueAnswer("AppVorndomApi.setName", "{\"jsonrpc\":\"2.0\",\"id\":3,\"result\":{\"status\":\"OK\"}}");
    manager.UpdateUserEmail(active, "taken@example.org");
    manager.UpdateUserName(active, "bad name");
    manager.UpdateUserName(active, "Good");
    stubs.sender.SendAll(true);
    ASSERT_TRUE(PollUntil(stubs.http, [&] { return heard.heard.size() >= 3; }));

    // Each failure names the value of its own request. The used email arrives as error 1, the
    // malformed name as error 0.
    EXPECT_EQ((std::vector<std::string>{"email failed taken@example.org 1", "name failed bad name 0", "name ok"}),
              heard.heard);
    // The reference was taken before the updates, so it shows the account itself: the refused
    // email left the old value, the accepted name replaced it.
    EXPECT_STREQ("@GENERATE@", active.GetUserEmail());
    EXPECT_STREQ("Good", active.GetUserName());
}
