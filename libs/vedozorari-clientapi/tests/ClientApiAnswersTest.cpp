/*
 * Drives the client API objects against a scripted backend and checks which callback an answer
 * ends in, with which request id, error code and parsed result. A test builds one StubBackend
 * shared by its API objects, may queue an answer or a fault, makes a call and uses Deliver to wait
 * until a recording listener holds a given number of callbacks. That number is a running total for
 * the recorder, not a count per call. In the records, -1 stands for success and the other codes
 * for kinds of failure.
 */
#include "vedozorari-clientapi/account/AppVorndomApi.h"
#include "vedozorari-clientapi/app/AppApi.h"
#include "vedozorari-clientapi/currency/AppVirtualCurrencyApi.h"
#include "vedozorari-clientapi/message/MessageApi.h"
#include "vedozorari-clientapi/product/AppProductApi.h"
#include "vedozorari-clientapi/socialuser/AppSocialUserApi.h"
#include "vedozorari-clientapi/staticfile/StaticFileManagerApi.h"
#include "vedozorari-clientapi/version/ClientVersionCheck.h"
#include "vedozorariclientapitest/RecordingAppProductApiListener.h"
#include "vedozorariclientapitest/RecordingAppSocialUserApiListener.h"
#include "vedozorariclientapitest/RecordingAppVirtualCurrencyApiListener.h"
#include "vedozorariclientapitest/RecordingAppVorndomApiListener.h"
#include "vedozorariclientapitest/RecordingClientVersionCheckListener.h"
#include "vedozorariclientapitest/RecordingMessageApiListener.h"
#include "vedozorariclientapitest/RecordingStaticFileManagerApiListener.h"
#include "vedozoraricommontest/StubBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Vedozorari;

// Runs a table of scripted answers through one backend. A row passes when exactly one more
// callback is recorded, its request id is the one the call returned and its code matches; success
// rows can also inspect the parsed result. Code 1 goes with an error member, even a null one, 2
// with an element that gives no answer, and 3 with a result of the wrong shape.
TEST(ClientApiAnswers, EachScriptedAnswerReachesTheRightCallbackWithItsResult)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    const SRpcData& rpc = stubs.rpcData;
    ClientVersionCheck version(stubs.api);
    RecordingClientVersionCheckListener versionHeard;
    AppVorndomApi account(stubs.api);
    RecordingAppVorndomApiListener accountHeard;
    MessageApi messages(stubs.api);
    RecordingMessageApiListener messagesHeard;
    StaticFileManagerApi files(stubs.api);
    RecordingStaticFileManagerApiListener filesHeard;
    AppSocialUserApi users(stubs.api);
    RecordingAppSocialUserApiListener usersHeard;
    AppProductApi products(stubs.api);
    RecordingAppProductApiListener productsHeard;
    AppVirtualCurrencyApi currency(stubs.api);
    RecordingAppVirtualCurrencyApiListener currencyHeard;

    // Shared by the checkVersion rows. It captures by reference, so the API object and the
    // listener must outlive the table, which they do as locals declared above it.
    const std::function<int()> checkVersion = [&]
    { return version.checkVersion(rpc, "i", "1", "sv_SE", versionHeard); };
    const std::function<int()> sendMessage = [&] { return account.sendMessage(rpc, 1, "t", "d", "k", accountHeard); };
    // A reference to the listener's stored result, so a check that runs later sees what the latest
    // callback wrote, not the value at this point.
    const ClientVersion& versionResult = versionHeard.checkVersionResult;
    struct SCase
    {
        // Has to name the method that call invokes, since the element is queued under it.
        const char* method;
        // The whole element the backend answers with, not just its result, so rows can leave out
        // or misuse the error and result members.
        const char* element;
        // -1 success; otherwise the failure code.
        int code;
        // Several rows share one recorder, so its records grow through the loop.
        CallbackRecorder& recorder;
        // Makes the call and returns its request id, which the loop compares with the recorded
        // one.
        std::function<int()> call;
        // Runs only when code is below zero. Failure rows pass an empty lambda, and so does a
        // success row whose callback has nothing to inspect.
        std::function<void()> check;
    };
    // Many rows come in groups: failing elements, then nearly the same one that passes, so the
    // difference shows the rule. For instance, a message list of "a" and 1 fails, while "a" alone
    // passes.
    const SCase cases[] = {
        {"ClientVersionCheck.checkVersion", "{\"error\":{\"code\":1},\"result\":{\"newVersionAvailable\":true}}", 1,
         versionHeard, checkVersion, [] {}},
        // Neither member, or no object: the caller hears a failure rather than nothing.
        {"ClientVersionCheck.checkVersion", "{\"jsonrpc\":\"2.0\",\"id\":1}", 2, versionHeard, checkVersion, [] {}},
        {"ClientVersionCheck.checkVersion", "7", 2, versionHeard, checkVersion, [] {}},
        // A result of the wrong shape is a failure: no success callback hears an object of zeros.
        {"ClientVersionCheck.checkVersion", "{\"result\":null}", 3, versionHeard, checkVersion, [] {}},
        {"ClientVersionCheck.checkVersion", "{\"result\":{\"newVersionAvailable\":true,\"message\":[\"a\",1]}}", 3,
         versionHeard, checkVersion, [] {}},
        {"ClientVersionCheck.checkVersion", "{\"result\":{\"newVersionAvailable\":1}}", 3, versionHeard, checkVersion,
         [] {}},
        // Members a peer may leave out keep their empty values.
        {"ClientVersionCheck.checkVersion", "{\"result\":{\"newVersionAvailable\":true,\"message\":[\"a\"]}}", -1,
         versionHeard, checkVersion,
         [&]
         {
             EXPECT_TRUE(versionResult.IsNewVersionAvailable());
             // The element sets only newVersionAvailable and message, so the update flag and the
             // build string fall back to false and the empty string.
             EXPECT_FALSE(versionResult.IsUpdateRequired());
             EXPECT_STREQ(versionResult.GetCurrentBuildString(), "");
             ASSERT_EQ(versionResult.GetMessages().GetSize(), 1);
             EXPECT_STREQ(versionResult.GetMessages()[0].Get(), "a");
         }},
        {"ClientVersionCheck.checkVersion", "{\"result\":{\"currentBuildString\":null}}", -1, versionHeard,
         checkVersion, [&] { EXPECT_FALSE(versionResult.IsNewVersionAvailable()); }},
        // Without a result, any object without an "error" member is a success; an element that is
        // no object names no call, which then has no answer.
        {"AppVorndomApi.sendMessage", "{\"id\":1}", -1, accountHeard, sendMessage, [] {}},
        {"AppVorndomApi.sendMessage", "\"x\"", 2, accountHeard, sendMessage, [] {}},
        {"AppVorndomApi.sendMessage", "{\"error\":null,\"result\":1}", 1, accountHeard, sendMessage, [] {}},
        {"AppVorndomApi.connect", "{\"result\":{\"status\":\"OK\",\"coreUserId\":\"5\",\"sessionKey\":\"k\"}}", 3,
         accountHeard, [&] { return account.connect(rpc, 1, "", "", "", "", 3, "", "", "", accountHeard); }, [] {}},
        {"AppVorndomApi.connect", "{\"result\":{\"coreUserId\":5,\"sessionKey\":\"k\"}}", 3, accountHeard,
         [&] { return account.connect(rpc, 1, "", "", "", "", 3, "", "", "", accountHeard); }, [] {}},
        {"AppVorndomApi.connect",
         "{\"result\":{\"status\":\"OK\",\"coreUserId\":5,\"sessionKey\":\"k\",\"nameStatus\":4294967297}}", -1,
         accountHeard, [&] { return account.connect(rpc, 1, "", "", "", "", 3, "", "", "", accountHeard); },
         [&]
         {
             // The two rows before this one fail, one because coreUserId is a string and one
             // because status is left out. Here both are right, and the sign-in count, which is
             // not sent, reads 0.
             const VorndomApiResponseDto& result = accountHeard.connectResult;
             EXPECT_STREQ(result.GetStatus(), "OK");
             EXPECT_EQ(result.GetCoreUserId(), 5);
             EXPECT_STREQ(result.GetSessionKey(), "k");
             EXPECT_EQ(result.GetSignInCount(), 0);
             // 4294967297 is 2^32 + 1; only its low 32 bits are kept, which leaves 1.
             EXPECT_EQ(result.GetNameStatus(), 1);
         }},
        {"AppVorndomApi.getAllSelectableAvatars",
         "{\"result\":{\"status\":1,\"avatars\":[{\"id\":1,\"url\":\"u\"},3,{\"id\":5000000001}],\"avatarsIndex\":2}}",
         3, accountHeard, [&] { return account.getAllSelectableAvatars(rpc, accountHeard); }, [] {}},
        {"AppVorndomApi.getAllSelectableAvatars",
         "{\"result\":{\"status\":1,\"avatars\":[{\"id\":1,\"url\":\"u\"},{\"id\":5000000001,\"url\":\"v\"}],"
         "\"avatarsIndex\":2}}",
         -1, accountHeard, [&] { return account.getAllSelectableAvatars(rpc, accountHeard); },
         [&]
         {
             // The row above holds a bare number and an entry without a url, and it fails as a
             // whole: no shortened list is handed to the listener.
             const VorndomSelectableAvatarResponseDto& result = accountHeard.getAllSelectableAvatarsResult;
             EXPECT_EQ(result.GetStatus(), 1);
             EXPECT_EQ(result.GetAvatarsIndex(), 2);
             ASSERT_EQ(result.GetAvatars().GetSize(), 2);
             EXPECT_STREQ(result.GetAvatars()[0].GetUrl(), "u");
             // 5000000001 is above the 32-bit range, so this check fails if an avatar id is ever
             // narrowed the way nameStatus is.
             EXPECT_EQ(result.GetAvatars()[1].GetId(), 5000000001LL);
         }},
        {"MessageApi.fetchAndDeleteMessages",
         "{\"result\":[{\"id\":1,\"time\":5.0,\"type\":\"life\"},{\"id\":2,\"type\":\"life\"}]}", 3, messagesHeard,
         [&] { return messages.fetchAndDeleteMessages(rpc, messagesHeard); }, [] {}},
        {"MessageApi.fetchAndDeleteMessages", "{\"result\":[{\"id\":1}]}", 3, messagesHeard,
         [&] { return messages.fetchAndDeleteMessages(rpc, messagesHeard); }, [] {}},
        {"MessageApi.fetchAndDeleteMessages",
         "{\"result\":[{\"id\":1,\"time\":5,\"type\":\"life\"},{\"id\":2,\"type\":\"x\",\"fromUserId\":5000000001}]}",
         -1, messagesHeard, [&] { return messages.fetchAndDeleteMessages(rpc, messagesHeard); },
         [&]
         {
             // Message times must be written as integers: 5.0 fails in an earlier row, 5 passes
             // here. A message without a type fails too, but one without a time or a sender does
             // not.
             const CVector<MessageDto>& result = messagesHeard.fetchAndDeleteMessagesResult;
             ASSERT_EQ(result.GetSize(), 2);
             EXPECT_EQ(result[0].GetTime(), 5);
             EXPECT_STREQ(result[0].GetType(), "life");
             EXPECT_EQ(result[1].GetTime(), 0);
             EXPECT_EQ(result[1].GetFromUserId(), 5000000001LL);
         }},
        {"MessageApi.fetchAndDeleteMessages", "{\"result\":{}}", 3, messagesHeard,
         [&] { return messages.fetchAndDeleteMessages(rpc, messagesHeard); }, [] {}},
        {"MessageApi.fetchAndDeleteMessages", "{\"result\":[]}", -1, messagesHeard,
         [&] { return messages.fetchAndDeleteMessages(rpc, messagesHeard); },
         [&] { EXPECT_EQ(messagesHeard.fetchAndDeleteMessagesResult.GetSize(), 0); }},
        {"StaticFileManagerApi.getFiles", "{\"result\":{\"a\":1}}", 3, filesHeard,
         [&] { return files.getFiles(rpc, false, filesHeard); }, [] {}},
        {"StaticFileManagerApi.getFiles", "{\"result\":\"{\\\"a\\\":1}\"}", -1, filesHeard,
         [&] { return files.getFiles(rpc, false, filesHeard); },
         [&] { EXPECT_STREQ(filesHeard.getFilesResult.Get(), "{\"a\":1}"); }},
        {"AppSocialUserApi.getAppFriends",
         "{\"result\":[{\"userId\":1,\"name\":\"A\"},{\"userId\":2},{\"userId\":3,\"lastSignInTime\":9}]}", -1,
         usersHeard, [&] { return users.getAppFriends(rpc, usersHeard); },
         [&]
         {
             // A userId alone makes a valid friend; name and lastSignInTime may be left out. The
             // next row shows the reverse: one friend with a name but no userId fails the whole
             // list.
             const CVector<AppSocialUserDto>& result = usersHeard.getAppFriendsResult;
             ASSERT_EQ(result.GetSize(), 3);
             EXPECT_STREQ(result[0].GetName(), "A");
             EXPECT_EQ(result[1].GetUserId(), 2);
             EXPECT_EQ(result[1].GetLastSignInTime(), 0);
             EXPECT_EQ(result[2].GetLastSignInTime(), 9);
         }},
        {"AppSocialUserApi.getAppFriends", "{\"result\":[{\"userId\":1},{\"name\":\"B\"}]}", 3, usersHeard,
         [&] { return users.getAppFriends(rpc, usersHeard); }, [] {}},
        {"AppProductApi.purchaseFromVorn",
         "{\"result\":{\"productPackageTypeId\":5124.0,\"status\":\"ok\",\"itemTypeIdToDeliver\":[6000]}}", 3,
         productsHeard, [&] { return products.purchaseFromVorn(rpc, 5124, "VSC", "", 1, "", productsHeard); }, [] {}},
        {"AppProductApi.purchaseFromVorn",
         "{\"result\":{\"productPackageTypeId\":5124,\"status\":\"ok\",\"itemTypeIdToDeliver\":[6000,\"x\"]}}", 3,
         productsHeard, [&] { return products.purchaseFromVorn(rpc, 5124, "VSC", "", 1, "", productsHeard); }, [] {}},
        {"AppProductApi.purchaseFromVorn",
         "{\"result\":{\"productPackageTypeId\":5124,\"status\":\"ok\",\"itemTypeIdToDeliver\":[6000,6001]}}", -1,
         productsHeard, [&] { return products.purchaseFromVorn(rpc, 5124, "VSC", "", 1, "", productsHeard); },
         [&]
         {
             // In the rows above, 5124.0 fails as a package id and a string fails inside the item
             // list, so neither is converted to an integer.
             const AppPurchaseResponse& result = productsHeard.purchaseFromVornResult;
             EXPECT_EQ(result.GetProductPackageTypeId(), 5124);
             EXPECT_STREQ(result.GetStatus(), "ok");
             ASSERT_EQ(result.GetItemTypeIdToDeliver().GetSize(), 2);
             EXPECT_EQ(result.GetItemTypeIdToDeliver()[1], 6001);
         }},
        {"AppProductApi.getAllProductPackages",
         "{\"result\":[{\"productPackageTypeId\":5124,\"hardCurrencyPrice\":100,\"softCurrencyPrice\":0,"
         "\"displayProducts\":[{\"itemTypeId\":6100},{\"itemTypeId\":6101}]},"
         "{\"productPackageTypeId\":5125,\"hardCurrencyPrice\":1,\"softCurrencyPrice\":2}]}",
         -1, productsHeard, [&] { return products.getAllProductPackages(rpc, productsHeard); },
         [&]
         {
             const CVector<AppDisplayProductPackage>& result = productsHeard.getAllProductPackagesResult;
             ASSERT_EQ(result.GetSize(), 2);
             EXPECT_EQ(result[0].GetProductPackageTypeId(), 5124);
             ASSERT_EQ(result[0].GetDisplayProducts().GetSize(), 2);
             EXPECT_EQ(result[0].GetDisplayProducts()[1].GetItemTypeId(), 6101);
             // The second package has no displayProducts and gets an empty list. The row below
             // gives that member a number instead, which is a failure.
             EXPECT_EQ(result[1].GetDisplayProducts().GetSize(), 0);
         }},
        {"AppProductApi.getAllProductPackages",
         "{\"result\":[{\"productPackageTypeId\":5124,\"hardCurrencyPrice\":100,\"softCurrencyPrice\":0,"
         "\"displayProducts\":3}]}",
         3, productsHeard, [&] { return products.getAllProductPackages(rpc, productsHeard); }, [] {}},
        {"AppVirtualCurrencyApi.getBalance", "{\"result\":{\"softCurrency\":12,\"hardCurrency\":7}}", -1, currencyHeard,
         [&] { return currency.getBalance(rpc, currencyHeard); },
         [&]
         {
             // Both amounts are sent here. A balance with the hard currency missing fails, as the
             // next test shows.
             EXPECT_EQ(currencyHeard.getBalanceResult.GetSoftCurrency(), 12);
             EXPECT_EQ(currencyHeard.getBalanceResult.GetHardCurrency(), 7);
         }},
    };
    for (const SCase& test : cases)
    {
        // All rows share the assertions below, so the trace is what tells which row failed.
        SCOPED_TRACE(std::string(test.method) + " " + test.element);
        // Queued before the call is made, or the script would come too late for it.
        ASSERT_TRUE(stubs.backend.QueueAnswer(test.method, test.element));
        // The recorder may already hold callbacks from earlier rows. With 3 in it, the loop waits
        // for a fourth and then insists on exactly 4.
        const size_t heard = test.recorder.records.size();
        const int requestId = test.call();
        ASSERT_TRUE(stubs.Deliver(test.recorder, heard + 1));
        // Catches a call that is answered twice.
        ASSERT_EQ(test.recorder.records.size(), heard + 1);
        EXPECT_EQ(test.recorder.records.back().requestId, requestId);
        EXPECT_EQ(test.recorder.records.back().errorCode, test.code) << test.recorder.records.back().callback;
        // After a failure the listener's result may be left over from an earlier row, so it is not
        // read.
        if (test.code < 0)
            test.check();
    }
}

// Feeds each method results that are valid JSON but have the wrong type or lack a needed member,
// and expects the wrong-result failure for each. If one were reported as a success, the game would
// take default values, such as a balance of 0, for real data.
TEST(ClientApiAnswers, ResultsOfTheWrongShapeFailTheCallsTheGameKeepsStateFrom)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    const SRpcData& rpc = stubs.rpcData;
    AppVirtualCurrencyApi currency(stubs.api);
    RecordingAppVirtualCurrencyApiListener currencyHeard;
    AppSocialUserApi users(stubs.api);
    RecordingAppSocialUserApiListener usersHeard;
    MessageApi messages(stubs.api);
    RecordingMessageApiListener messagesHeard;
    AppVorndomApi account(stubs.api);
    RecordingAppVorndomApiListener accountHeard;

    const std::function<int()> getBalance = [&] { return currency.getBalance(rpc, currencyHeard); };
    // The delta is a temporary built afresh on each run of the lambda; it lives until
    // payoutSoftCurrency returns.
    const std::function<int()> payout = [&]
    { return currency.payoutSoftCurrency(rpc, AppSoftCurrencyDeltaUpdateDto(5, "d", 1, 2), "c", currencyHeard); };
    const std::function<int()> currentUser = [&] { return users.getCurrentUser(rpc, usersHeard); };
    const std::function<int()> friends = [&] { return users.getAppFriends(rpc, usersHeard); };
    const std::function<int()> fetchMessages = [&] { return messages.fetchAndDeleteMessages(rpc, messagesHeard); };
    const std::function<int()> connect = [&]
    { return account.connect(rpc, 1, "", "", "", "", 3, "", "", "", accountHeard); };
    struct SCase
    {
        const char* method;
        CallbackRecorder& recorder;
        std::function<int()> call;
        // Holds only the value of the result member; the loop adds the object around it. Seven is
        // the length of the longest list, that of getBalance, and shorter lists leave the
        // remaining pointers null.
        const char* results[7];
    };
    // Faults inside a list count too: getAppFriends fails when a valid user is followed by {}.
    // Amounts are not rounded, so a soft currency of 12.5 fails.
    const SCase cases[] = {
        {"AppVirtualCurrencyApi.getBalance",
         currencyHeard,
         getBalance,
         {"[]", "\"lots\"", "{}", "null", "{\"softCurrency\":\"5\"}", "{\"softCurrency\":12.5,\"hardCurrency\":7}",
          "{\"softCurrency\":5}"}},
        {"AppVirtualCurrencyApi.payoutSoftCurrency",
         currencyHeard,
         payout,
         {"[]", "7", "{}", "null", "{\"softCurrency\":5,\"hardCurrency\":null}",
          "{\"softCurrency\":5,\"hardCurrency\":true}"}},
        {"AppSocialUserApi.getCurrentUser",
         usersHeard,
         currentUser,
         {"null", "[{\"userId\":1}]", "{}", "{\"userId\":\"1\"}", "{\"userId\":1,\"name\":5}", "\"me\""}},
        {"AppSocialUserApi.getAppFriends", usersHeard, friends, {"null", "{}", "[null]", "[{\"userId\":1},{}]", "[1]"}},
        // Lives and gifts arrive as messages.
        {"MessageApi.fetchAndDeleteMessages",
         messagesHeard,
         fetchMessages,
         {"null", "{}", "[null]", "[{\"id\":1,\"type\":7}]", "[{\"type\":\"life\"}]",
          "[{\"id\":\"1\",\"type\":\"life\"}]"}},
        {"AppVorndomApi.connect",
         accountHeard,
         connect,
         {"null", "[]", "{}", "{\"status\":1}", "{\"status\":\"LOGIN\",\"coreUserId\":\"1001\"}",
          "{\"status\":\"LOGIN\",\"sessionKey\":5}"}},
    };
    for (const SCase& test : cases)
    {
        for (const char* result : test.results)
        {
            // Skips the unused tail of the array. This is a null pointer; the JSON null is the
            // text "null" and is tested like the rest.
            if (result == nullptr)
                continue;
            SCOPED_TRACE(std::string(test.method) + " " + result);
            // Wraps the value in an answer, so [] is sent as {"result":[]}. The joined string is a
            // temporary that lives until QueueAnswer returns, which keeps the pointer good for the
            // call.
            ASSERT_TRUE(stubs.backend.QueueAnswer(test.method, (std::string("{\"result\":") + result + "}").c_str()));
            // Counted anew for each result, as the recorder carries over between results and
            // between methods that share it, such as getBalance and payoutSoftCurrency.
            const size_t heard = test.recorder.records.size();
            const int requestId = test.call();
            ASSERT_TRUE(stubs.Deliver(test.recorder, heard + 1));
            ASSERT_EQ(test.recorder.records.size(), heard + 1);
            EXPECT_EQ(test.recorder.records.back().requestId, requestId);
            // The same failure as code 3 in the table of the test above: both tests give
            // fetchAndDeleteMessages a {} result.
            EXPECT_EQ(test.recorder.records.back().errorCode, SRpcError::CODE_WRONG_RESULT)
                << test.recorder.records.back().callback;
        }
    }
}

// Shows three ways to fail without a usable answer, all heard by one listener: cancelled (code 2),
// left out of the answer array (2) and timed out (0). The records are read by index, so the order
// of the steps is part of the test.
TEST(ClientApiAnswers, TransportFailuresReachTheFailureCallback)
{
    StubBackend stubs;
    ASSERT_GT(stubs.SignIn(), 0);
    MessageApi messages(stubs.api);
    RecordingMessageApiListener heard;

    // Cancelled: heard at once.
    const int cancelled = messages.fetchAndDeleteMessages(stubs.rpcData, heard);
    // No Deliver is needed: the failure callback has been made by the time RemoveRequest returns,
    // which the next line relies on.
    stubs.sender.RemoveRequest(cancelled);
    ASSERT_EQ(heard.records.size(), 1u);
    EXPECT_EQ(heard.records[0].errorCode, 2);

    // An answer array one element short fails the call left over.
    ASSERT_TRUE(stubs.backend.QueueFault("{\"fault\":\"short\"}"));
    // This call and the next go out in one batch. With one element missing from the reply, this
    // one is answered and the next is left over.
    messages.fetchAndDeleteMessages(stubs.rpcData, heard);
    const int missing = messages.getUrlMessageOncePerId(stubs.rpcData, "t", "k", heard);
    ASSERT_TRUE(stubs.Deliver(heard, 3));
    // The call that did get its element succeeds; a short reply does not fail the whole batch.
    EXPECT_EQ(heard.records[1].errorCode, -1);
    EXPECT_EQ(heard.records[2].requestId, missing);
    EXPECT_EQ(heard.records[2].errorCode, 2);

    // Later than the second this batch is given: timed out.
    ASSERT_TRUE(stubs.QueueFault("{\"fault\":\"delay\",\"seconds\":1.5}"));
    const int late = messages.getUrlMessageOncePerId(stubs.rpcData, "t", "k", heard);
    ASSERT_TRUE(stubs.Deliver(heard, 4));
    EXPECT_EQ(heard.records[3].requestId, late);
    EXPECT_EQ(heard.records[3].callback, "onGetUrlMessageOncePerIdFailed");
    // A timeout reports 0, unlike the 2 of a cancelled or unanswered call, so a listener can tell
    // them apart. Zero is a failure here; success is -1.
    EXPECT_EQ(heard.records[3].errorCode, 0);
}

// Two numberings run side by side. The id inside the JSON envelope counts across the API objects
// of one backend: 1, 2, 3 for these calls. The id returned to the caller is counted separately by
// the tracker and the sender, so the first call on each returns 0.
TEST(ClientApiAnswers, EnvelopeIdsRunAcrossApisWhileRequestIdsAreTheSenders)
{
    StubBackend stubs;
    ASSERT_GT(stubs.SignIn(), 0);
    AppApi app(stubs.api);
    MessageApi messages(stubs.api);
    AppSocialUserApi users(stubs.api);
    RecordingMessageApiListener messagesHeard;
    RecordingAppSocialUserApiListener usersHeard;

    EXPECT_EQ(app.trackAppChangedInstallId(stubs.rpcData, 0, "a", "b"), 0);
    EXPECT_EQ(messages.fetchAndDeleteMessages(stubs.rpcData, messagesHeard), 0);
    // The second call on the sender, hence 1, although it is made through a different API object.
    EXPECT_EQ(users.getAppFriends(stubs.rpcData, usersHeard), 1);
    // The checks below rely on the earlier message call having gone out by the time this later one
    // is answered.
    ASSERT_TRUE(stubs.Deliver(usersHeard, 1));
    ASSERT_EQ(stubs.tracker.calls.size(), 1u);
    // The closing brace is part of the search text, so an id such as 10 or 12 cannot match by its
    // first digit.
    EXPECT_NE(stubs.tracker.calls[0].body.find("\"id\":1}"), std::string::npos);
    const std::string calls = stubs.backend.Calls();
    EXPECT_NE(calls.find("\"method\":\"MessageApi.fetchAndDeleteMessages\",\"params\":[],\"id\":2}"),
              std::string::npos);
    EXPECT_NE(calls.find("\"method\":\"AppSocialUserApi.getAppFriends\",\"params\":[],\"id\":3}"), std::string::npos);
}

// Checks how the session key appears in the request query. The calls are delivered one at a time,
// so each is sent before the key is changed for the next, and the log is read once at the end.
TEST(ClientApiAnswers, TheSessionKeyGoesIntoTheQueryPercentEncoded)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    StaticFileManagerApi files(stubs.api);
    RecordingStaticFileManagerApiListener heard;
    // Made before the test sets a key; the log is expected to show an empty query, not a _session
    // member without a value.
    files.getFiles(stubs.rpcData, false, heard);
    ASSERT_TRUE(stubs.Deliver(heard, 1));
    // Letters, digits and the marks - . _ ~ are what percent-encoding leaves alone, so this key
    // must come through unchanged.
    stubs.rpcData.sessionKey = "k1-._~";
    files.getFiles(stubs.rpcData, false, heard);
    ASSERT_TRUE(stubs.Deliver(heard, 2));
    // A key that could end the query or add another member to it stays one value.
    stubs.rpcData.sessionKey = "a b&_session=x#";
    files.getFiles(stubs.rpcData, false, heard);
    ASSERT_TRUE(stubs.Deliver(heard, 3));
    const std::string log = stubs.backend.BatchLog();
    // The log text has a space after each colon, unlike the text from Calls(), and the searches
    // must match that spacing.
    EXPECT_NE(log.find("\"path\": \"/rpc\", \"query\": \"\""), std::string::npos);
    EXPECT_NE(log.find("\"path\": \"/rpc\", \"query\": \"_session=k1-._~\""), std::string::npos);
    // Space becomes %20, & becomes %26, = becomes %3D and # becomes %23, while the underscore
    // stays.
    EXPECT_NE(log.find("\"path\": \"/rpc\", \"query\": \"_session=a%20b%26_session%3Dx%23\""), std::string::npos);
}

// An API object may be destroyed while its call is under way; its listener must then hear nothing.
// Another object on the same backend makes a later call, whose answer marks the moment by which
// the first would have been heard.
TEST(ClientApiAnswers, AStubDestroyedMidCallDropsItsAnswers)
{
    StubBackend stubs;
    ASSERT_GT(stubs.SignIn(), 0);
    // Declared outside the block so that it outlives messages: a callback that came after all
    // would be recorded and noticed.
    RecordingMessageApiListener gone;
    RecordingMessageApiListener kept;
    MessageApi survivor(stubs.api);
    {
        MessageApi messages(stubs.api);
        messages.fetchAndDeleteMessages(stubs.rpcData, gone);
        // Sends the call while messages still exists. Leaving the block then destroys it with the
        // answer outstanding.
        stubs.sender.SendAll(true);
    }
    // The same endpoint shares the batch: once this one is answered, so was the other.
    survivor.fetchAndDeleteMessages(stubs.rpcData, kept);
    ASSERT_TRUE(stubs.Deliver(kept, 1));
    EXPECT_TRUE(gone.records.empty());
    const std::string calls = stubs.backend.Calls("MessageApi.fetchAndDeleteMessages");
    // Both ids are in the backend's log, so the silence at gone comes from a dropped answer, not
    // from a call that was never sent.
    EXPECT_NE(calls.find("\"id\":1}"), std::string::npos);
    EXPECT_NE(calls.find("\"id\":2}"), std::string::npos);
}

// An API object keeps one listener per method, not one per call. The second checkVersion replaces
// the first listener, so second hears both answers and has to tell them apart by request id.
TEST(ClientApiAnswers, TheLatestListenerOfAMethodHearsEveryAnswerInFlight)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    ClientVersionCheck version(stubs.api);
    RecordingClientVersionCheckListener first;
    RecordingClientVersionCheckListener second;
    const int firstId = version.checkVersion(stubs.rpcData, "i", "1", "l", first);
    const int secondId = version.checkVersion(stubs.rpcData, "i", "1", "l", second);
    ASSERT_TRUE(stubs.Deliver(second, 2));
    EXPECT_TRUE(first.records.empty());
    EXPECT_EQ(second.records[0].requestId, firstId);
    EXPECT_EQ(second.records[1].requestId, secondId);
}
