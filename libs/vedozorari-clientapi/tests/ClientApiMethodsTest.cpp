/*
 * Checks what the client API methods send, using a table with one row per method: its name, its
 * JSON parameter array, and the listener that hears the answer if the method takes one. The test
 * signs in, creates the API objects and their recorders, and prepares the longer parameter
 * strings. It then fills the table with lambdas that make the calls and hands it to
 * CheckMethodRows. The stubs, DTOs and strings are locals that the rows refer to, so they must
 * outlive that check.
 */
#include "vedozorari-clientapi/account/AppVorndomApi.h"
#include "vedozorari-clientapi/app/AppApi.h"
#include "vedozorari-clientapi/currency/AppVirtualCurrencyApi.h"
#include "vedozorari-clientapi/facebook/AppFacebookApi.h"
#include "vedozorari-clientapi/facebook/AppFacebookEventTracking.h"
#include "vedozorari-clientapi/message/MessageApi.h"
#include "vedozorari-clientapi/product/AppProductApi.h"
#include "vedozorari-clientapi/socialuser/AppSocialUserApi.h"
#include "vedozorari-clientapi/staticfile/StaticFileManagerApi.h"
#include "vedozorari-clientapi/version/ClientVersionCheck.h"
#include "vedozorariclientapitest/RecordingAppApiListener.h"
#include "vedozorariclientapitest/RecordingAppFacebookApiListener.h"
#include "vedozorariclientapitest/RecordingAppFacebookEventTrackingListener.h"
#include "vedozorariclientapitest/RecordingAppProductApiListener.h"
#include "vedozorariclientapitest/RecordingAppSocialUserApiListener.h"
#include "vedozorariclientapitest/RecordingAppVirtualCurrencyApiListener.h"
#include "vedozorariclientapitest/RecordingAppVorndomApiListener.h"
#include "vedozorariclientapitest/RecordingClientVersionCheckListener.h"
#include "vedozorariclientapitest/RecordingMessageApiListener.h"
#include "vedozorariclientapitest/RecordingStaticFileManagerApiListener.h"
#include "vedozoraricommontest/MethodRows.h"

#include <gtest/gtest.h>

using namespace Vedozorari;

namespace
{
// Above the 32-bit range, so an id narrowed to int on its way into the JSON would no longer match
// the expected text.
const long long BIG_ID = 5000000001LL;
// A fixed time, so that the expected parameters can spell out 1700000000.
const long long NOW = 1700000000LL;

// The JSON expected for the receipt object built in the test. It is spliced into the expected
// parameters as it stands, so the order of its members and the lack of spaces count.
const char* const RECEIPT = "{\"receiptData\":\"data\",\"amazonUserId\":\"\",\"productId\":\"com.grell.coins\","
                            "\"googleReceiptSignature\":\"\",\"cents\":99,\"currency\":\"EUR\"}";
// The JSON expected for AppSoftCurrencyDeltaUpdateDto(-5, "level", 3, 1), with the members in the
// order of the constructor's arguments.
const char* const CHANGE = "{\"softCurrencyDelta\":-5,\"details\":\"level\",\"transactionType\":3,"
                           "\"transactionSubType\":1}";

// Puts an object's JSON between the parameters around it. The pieces bring their own brackets and
// commas: "[", then CHANGE, then a comma, "sum" and "]" give an array of the object and the
// string.
std::string Params(const char* before, const char* object, const char* after)
{
    // The first piece is made a std::string because two char pointers cannot be joined with +.
    return std::string(before) + object + after;
}
} // namespace

// A row gives the method name, the expected parameters, a number, the call and the recorder. The
// number is -1 in the rows that have a recorder and 0 to 2 in the rows where it is null. When a
// parameter is added to an API method or moved, the lambda and the expected text have to change
// together.
TEST(ClientApiStubs, EveryMethodSendsItsParamsInOrderToTheSenderOrTheTracker)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    ASSERT_GT(stubs.SignIn(), 0);
    // A reference, so a call reads the data as it is when its lambda runs, not a copy taken here.
    const SRpcData& rpc = stubs.rpcData;
    AppApi app(stubs.api);
    AppVorndomApi account(stubs.api);
    RecordingAppVorndomApiListener accountHeard;
    ClientVersionCheck version(stubs.api);
    RecordingClientVersionCheckListener versionHeard;
    AppFacebookApi facebook(stubs.api);
    RecordingAppFacebookApiListener facebookHeard;
    AppFacebookEventTracking facebookTracking(stubs.api);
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

    // The null second argument is expected as an empty amazonUserId string, not as a JSON null or
    // a missing member.
    const ExternalStoreReceiptPayloadDTO receipt("data", nullptr, "com.grell.coins", "", 99, "EUR");
    const AppSoftCurrencyDeltaUpdateDto change(-5, "level", 3, 1);
    CVector<CString> externalIds;
    externalIds.PushBack(CString("100"));
    // A default CString has to stay in the list as an empty string, giving ["100",""]; leaving it
    // out would change the number of ids.
    externalIds.PushBack(CString());
    // These strings get names because the rows take c_str() from them. That pointer is good only
    // while the string lives, and a temporary would be gone before CheckMethodRows runs.
    const std::string purchased = Params("[5124,", RECEIPT, ",\"tx\",\"shop\",\"install\",true]");
    // Used by both the begin and the done row, whose calls take the same arguments.
    const std::string transaction = Params("[0,5000000001,5124,", RECEIPT, ",1700000000,\"tx\",\"install\",false]");
    const std::string payout = Params("[", CHANGE, ",\"sum\"]");
    // The offline call sends 4 and BIG_ID ahead of the change; the payout parameters start with
    // the change itself.
    const std::string offlineDelta = Params("[4,5000000001,", CHANGE, ",\"sum\"]");

    // The rpc argument and the listener do not show up in the parameters; the other arguments
    // appear in call order. Strings are quoted, numbers and booleans are not, and a null string is
    // sent as "", as in the trackAppChangedInstallId row.
    const std::vector<SMethodRow> rows = {
        {"AppApi.newAppInstall2", "[4,\"install\",1700000000,\"referrer\",\"maker\",\"model\",\"os\",\"960x540\"]", 2,
         [&] { return app.newAppInstall2(rpc, 4, "install", NOW, "referrer", "maker", "model", "os", "960x540"); },
         nullptr},
        {"AppApi.trackAppChangedInstallId", "[4,\"install\",\"\"]", 2,
         [&] { return app.trackAppChangedInstallId(rpc, 4, "install", nullptr); }, nullptr},
        {"AppApi.trackAppDeviceInfo",
         "[4,5000000001,\"install\",1700000000,\"ad\",\"true\",\"device\",\"maker\",\"model\",\"os\",\"cpu\",540,960,"
         "326.0,96.5]",
         1,
         [&]
         {
             // Doubles keep their decimal point even when whole: the last two parameters are
             // written 326.0 and 96.5, while the integers 540 and 960 before them have none.
             return app.trackAppDeviceInfo(rpc, 4, BIG_ID, "install", NOW, "ad", "true", "device", "maker", "model",
                                           "os", "cpu", 540, 960, 326.0, 96.5);
         },
         nullptr},
        {"AppApi.trackAppStart6", "[4,5000000001,\"install\",\"primary\",\"vendor\",1700000000,\"os\",\"1.0\"]", 2,
         [&] { return app.trackAppStart6(rpc, 4, BIG_ID, "install", "primary", "vendor", NOW, "os", "1.0"); }, nullptr},
        {"AppVorndomApi.connect", "[5000000001,\"a@b.c\",\"pw\",\"SE\",\"sv_SE\",3,\"install\",\"\",\"\"]", -1,
         [&] { return account.connect(rpc, BIG_ID, "a@b.c", "pw", "SE", "sv_SE", 3, "install", "", "", accountHeard); },
         &accountHeard},
        {"AppVorndomApi.setEmail", "[\"a@b.c\"]", -1, [&] { return account.setEmail(rpc, "a@b.c", accountHeard); },
         &accountHeard},
        {"AppVorndomApi.setPassword", "[\"old\",\"new\"]", -1,
         [&] { return account.setPassword(rpc, "old", "new", accountHeard); }, &accountHeard},
        {"AppVorndomApi.setName", "[\"Name\"]", -1, [&] { return account.setName(rpc, "Name", accountHeard); },
         &accountHeard},
        {"AppVorndomApi.sendMessage", "[5000000002,\"title\",\"data\",\"life\"]", -1,
         [&] { return account.sendMessage(rpc, BIG_ID + 1, "title", "data", "life", accountHeard); }, &accountHeard,
         true},
        {"AppVorndomApi.getAllSelectableAvatars", "[]", -1,
         [&] { return account.getAllSelectableAvatars(rpc, accountHeard); }, &accountHeard},
        {"AppVorndomApi.setSelectableAvatar", "[7]", -1,
         [&] { return account.setSelectableAvatar(rpc, 7, accountHeard); }, &accountHeard},
        {"AppVorndomApi.sendRetrievePasswordEmail", "[\"a@b.c\"]", -1,
         [&] { return account.sendRetrievePasswordEmail(rpc, "a@b.c", accountHeard); }, &accountHeard},
        {"AppVorndomApi.setEmailAndPassword", "[\"a@b.c\",\"old\",\"new\"]", -1,
         [&] { return account.setEmailAndPassword(rpc, "a@b.c", "old", "new", accountHeard); }, &accountHeard},
        {"ClientVersionCheck.checkVersion", "[\"install\",\"1.0\",\"sv_SE\"]", -1,
         [&] { return version.checkVersion(rpc, "install", "1.0", "sv_SE", versionHeard); }, &versionHeard},
        {"AppFacebookApi.connectUsingFacebook2",
         "[\"a@b.c\",\"pw\",\"token\",true,\"SE\",\"sv_SE\",0,\"install\",\"\"]", -1,
         [&]
         {
             // The string arguments all differ, so two of them swapped on the way would show in
             // the expected text.
             return facebook.connectUsingFacebook2(rpc, "a@b.c", "pw", "token", true, "SE", "sv_SE", 0, "install", "",
                                                   facebookHeard);
         },
         &facebookHeard},
        {"AppFacebookEventTracking.trackNotificationSent2", "[0,5000000001,1700000000,[\"100\",\"\"],\"life\"]", 0,
         [&] { return facebookTracking.trackNotificationSent2(rpc, 0, BIG_ID, NOW, externalIds, "life"); }, nullptr},
        {"MessageApi.fetchAndDeleteMessages", "[]", -1,
         [&] { return messages.fetchAndDeleteMessages(rpc, messagesHeard); }, &messagesHeard},
        {"MessageApi.getUrlMessageDataOncePerId", "[\"data\",\"life\",\"request\"]", -1,
         [&] { return messages.getUrlMessageDataOncePerId(rpc, "data", "life", "request", messagesHeard); },
         &messagesHeard},
        {"MessageApi.getUrlMessageOncePerId", "[\"life\",\"request\"]", -1,
         [&] { return messages.getUrlMessageOncePerId(rpc, "life", "request", messagesHeard); }, &messagesHeard},
        {"StaticFileManagerApi.getFiles", "[false]", -1, [&] { return files.getFiles(rpc, false, filesHeard); },
         &filesHeard},
        {"AppSocialUserApi.getCurrentUser", "[]", -1, [&] { return users.getCurrentUser(rpc, usersHeard); },
         &usersHeard},
        {"AppSocialUserApi.getAppFriends", "[]", -1, [&] { return users.getAppFriends(rpc, usersHeard); }, &usersHeard},
        {"AppProductApi.getAllProductPackages", "[]", -1,
         [&] { return products.getAllProductPackages(rpc, productsHeard); }, &productsHeard},
        {"AppProductApi.purchasedInStore", purchased.c_str(), -1,
         [&] { return products.purchasedInStore(rpc, 5124, receipt, "tx", "shop", "install", true, productsHeard); },
         &productsHeard},
        {"AppProductApi.purchaseFromVorn", "[5124,\"VSC\",\"shop\",5000000001,\"install\"]", -1,
         [&] { return products.purchaseFromVorn(rpc, 5124, "VSC", "shop", BIG_ID, "install", productsHeard); },
         &productsHeard},
        {"AppProductApi.trackOfflinePurchaseFromVorn",
         "[0,5000000001,\"install\",1700000000,5124,100,0,\"shop\",5000000002]", 1,
         [&] {
             // The two long ids are one apart, 5000000001 near the front and 5000000002 at the
             // end, and 100 and 0 differ as well, so a mix-up within either pair would be noticed.
             return products.trackOfflinePurchaseFromVorn(rpc, 0, BIG_ID, "install", NOW, 5124, 100, 0, "shop",
                                                          BIG_ID + 1);
         },
         nullptr},
        {"AppProductApi.trackStoreTransactionBegin", transaction.c_str(), 2,
         [&]
         { return products.trackStoreTransactionBegin(rpc, 0, BIG_ID, 5124, receipt, NOW, "tx", "install", false); },
         nullptr},
        {"AppProductApi.trackStoreTransactionDone", transaction.c_str(), 2,
         [&] { return products.trackStoreTransactionDone(rpc, 0, BIG_ID, 5124, receipt, NOW, "tx", "install", false); },
         nullptr},
        {"AppVirtualCurrencyApi.getBalance", "[]", -1, [&] { return currency.getBalance(rpc, currencyHeard); },
         &currencyHeard},
        {"AppVirtualCurrencyApi.payoutSoftCurrency", payout.c_str(), -1,
         [&] { return currency.payoutSoftCurrency(rpc, change, "sum", currencyHeard); }, &currencyHeard},
        {"AppVirtualCurrencyApi.applySoftCurrencyOfflineDelta", offlineDelta.c_str(), 2,
         [&] { return currency.applySoftCurrencyOfflineDelta(rpc, 4, BIG_ID, change, "sum"); }, nullptr},
    };
    // Building the table sends nothing; the lambdas wait until they are run from here.
    CheckMethodRows(stubs, rows);
}
