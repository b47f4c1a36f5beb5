/*
 * Exercises the appointment, collection and story calls against a stub backend, in both
 * directions. The first test signs in and pairs each call with the exact JSON parameters it must
 * send, leaving the comparison to a shared row checker. The second queues answers by method name,
 * makes the calls, delivers the callbacks and then reads what the recording listeners kept. Within
 * a round that order matters: answers are queued before the calls, and records are looked at only
 * after delivery.
 */
#include "appointment/AppAppointmentApi.h"
#include "collection/AppCollectionFeatureApi.h"
#include "gametest/RecordingAppAppointmentApiListener.h"
#include "gametest/RecordingAppCollectionFeatureApiListener.h"
#include "gametest/RecordingAppOpenGraphPublisherListener.h"
#include "opengraph/AppOpenGraphPublisher.h"
#include "vedozorari-common/rpc/SRpcError.h"
#include "vedozoraricommontest/MethodRows.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace
{
// Too large for 32 bits, so an id narrowed on its way out or back would show: 5000000001 would
// turn into 705032705.
const long long BIG_ID = 5000000001LL;
const long long NOW = 1700000000LL;

// An empty list is valid and gives an empty vector, which the publishFriendBeaten row uses to show
// that no friends are sent as [] and not left out.
CVector<CString> Texts(std::initializer_list<const char*> texts)
{
    CVector<CString> vector;
    for (const char* text : texts)
        vector.PushBack(CString(text));
    return vector;
}
} // namespace

TEST(GameApiStubs, EveryMethodSendsItsOneObjectOrItsParamsInOrder)
{
    StubBackend stubs;
    // Signing in comes before any row runs, and a result of zero or less ends the test here, so a
    // failed sign-in is not reported as a string of wrong parameters.
    ASSERT_GT(stubs.SignIn(), 0);
    const Vedozorari::SRpcData& rpc = stubs.rpcData;
    AppAppointmentApi appointments(stubs.api);
    RecordingAppAppointmentApiListener appointmentsHeard;
    AppCollectionFeatureApi collections(stubs.api);
    RecordingAppCollectionFeatureApiListener collectionsHeard;
    AppOpenGraphPublisher stories(stubs.api);
    RecordingAppOpenGraphPublisherListener storiesHeard;

    // The arguments follow the order of the members in the expected JSON below, from
    // signInSourceId 3 to details "level". Several are plain numbers side by side, so two swapped
    // ones would still compile and only the text comparison would tell.
    const AppointmentItemUsedTrackerDto used(3, BIG_ID, "install", NOW, 6150, 10214, 0, 1, "level");
    CVector<long long> collectibles;
    collectibles.PushBack(6500);
    collectibles.PushBack(BIG_ID);
    const AppCollectiblesUpdateDto update(collectibles, 12, "level");
    const AppCollectionDto collection(6700);
    // The expected text is the whole parameter array: a data object becomes one JSON object in it,
    // a plain argument stands as itself, and a call without arguments sends []. redeemReward mixes
    // the two, giving the object first and then "map". The lambdas capture by reference, so the
    // objects and listeners declared above must outlive the check of the rows.
    const std::vector<SMethodRow> rows = {
        {"AppAppointmentApi.unlockItem", "[6150]", -1,
         [&] { return appointments.unlockItem(rpc, 6150, appointmentsHeard); }, &appointmentsHeard},
        {"AppAppointmentApi.trackAppointmentBoosterUsed",
         "[{\"signInSourceId\":3,\"coreUserId\":5000000001,\"installId\":\"install\",\"timeSeconds\":1700000000,"
         "\"itemType\":6150,\"transactionType\":10214,\"transactionSubType\":0,\"amount\":1,\"details\":\"level\"}]",
         -1, [&] { return appointments.trackAppointmentBoosterUsed(rpc, used, appointmentsHeard); },
         &appointmentsHeard},
        {"AppCollectionFeatureApi.getAllCollectibles", "[]", -1,
         [&] { return collections.getAllCollectibles(rpc, collectionsHeard); }, &collectionsHeard},
        {"AppCollectionFeatureApi.addToCollection",
         "[{\"collectibles\":[6500,5000000001],\"levelId\":12,\"placement\":\"level\"}]", -1,
         [&] { return collections.addToCollection(rpc, update, collectionsHeard); }, &collectionsHeard},
        {"AppCollectionFeatureApi.getCollections", "[]", -1,
         [&] { return collections.getCollections(rpc, collectionsHeard); }, &collectionsHeard},
        {"AppCollectionFeatureApi.unlockReward", "[{\"collectionItemType\":6700}]", -1,
         [&] { return collections.unlockReward(rpc, collection, collectionsHeard); }, &collectionsHeard},
        {"AppCollectionFeatureApi.redeemReward", "[{\"collectionItemType\":6700},\"map\"]", -1,
         [&] { return collections.redeemReward(rpc, collection, "map", collectionsHeard); }, &collectionsHeard},
        {"AppOpenGraphPublisher.publishCompletedLevel", "[{\"episodeId\":3,\"levelId\":25,\"score\":1200,\"stars\":2}]",
         -1, [&] { return stories.publishCompletedLevel(rpc, AppCompletedLevelDto(3, 25, 1200, 2), storiesHeard); },
         &storiesHeard},
        {"AppOpenGraphPublisher.publishGaveLife", "[{\"receivingFacebookId\":\"100\"}]", -1,
         [&] { return stories.publishGaveLife(rpc, AppGaveLifeDto("100"), storiesHeard); }, &storiesHeard},
        {"AppOpenGraphPublisher.publishPassFriend", "[{\"friendPassedFacebookId\":[\"1\",\"2\"],\"levelId\":25}]", -1,
         [&] {
             // Friend ids stay JSON strings even when they are all digits, so the list goes out as
             // ["1","2"] and not as [1,2].
             return stories.publishPassFriend(rpc, AppFriendPassedDto(Texts({"1", "2"}), 25), storiesHeard);
         },
         &storiesHeard},
        {"AppOpenGraphPublisher.publishFriendBeaten", "[{\"friendFacebookId\":[],\"levelId\":25}]", -1,
         [&] { return stories.publishFriendBeaten(rpc, AppBeatenFriendDto(Texts({}), 25), storiesHeard); },
         &storiesHeard},
        {"AppOpenGraphPublisher.publishHighScore",
         "[{\"oldScore\":1200,\"newScore\":3000,\"episodeId\":3,\"levelId\":25}]", -1,
         [&] { return stories.publishHighScore(rpc, AppHighScoreDto(1200, 3000, 3, 25), storiesHeard); },
         &storiesHeard},
    };
    CheckMethodRows(stubs, rows);
}

TEST(GameApiStubs, AnswersAreReadIntoTheDataObjects)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    AppAppointmentApi appointments(stubs.api);
    RecordingAppAppointmentApiListener appointmentsHeard;
    AppCollectionFeatureApi collections(stubs.api);
    RecordingAppCollectionFeatureApiListener heard;
    // Each of the wrong shape fails its call rather than reach the game as zeros.
    ASSERT_TRUE(stubs.backend.QueueAnswer(
        "AppAppointmentApi.unlockItem",
        "{\"result\":{\"itemId\":6150,\"amount\":2,\"remain\":5.0,\"total\":3600,\"avail\":2}}"));
    // A single text among the numbers fails the whole call; the two good ids around it do not
    // rescue it.
    ASSERT_TRUE(stubs.backend.QueueAnswer("AppCollectionFeatureApi.getAllCollectibles",
                                          "{\"result\":{\"collectibles\":[6500,\"x\",5000000001]}}"));
    // The first entry is complete and the second lacks avail, which is enough to fail the list.
    // This member is required, unlike remain in the appointment answer further down.
    ASSERT_TRUE(stubs.backend.QueueAnswer("AppCollectionFeatureApi.getCollections",
                                          "{\"result\":[{\"itemId\":6700,\"avail\":\"unlocked\"},{\"itemId\":6701}]}"));
    appointments.unlockItem(stubs.rpcData, 6150, appointmentsHeard);
    collections.getAllCollectibles(stubs.rpcData, heard);
    collections.getCollections(stubs.rpcData, heard);
    // The counts match the calls made on each listener: two for collections, one for the
    // appointment. Asserting them first keeps the loop below from passing over an empty list and
    // gives back() a record to return.
    ASSERT_TRUE(stubs.Deliver(heard, 2));
    ASSERT_TRUE(stubs.Deliver(appointmentsHeard, 1));
    for (const SCallbackRecord& record : heard.records)
        EXPECT_EQ(record.errorCode, Vedozorari::SRpcError::CODE_WRONG_RESULT) << record.callback;
    // Here the cause is remain, sent as 5.0 where a whole number is expected.
    EXPECT_EQ(appointmentsHeard.records.back().errorCode, Vedozorari::SRpcError::CODE_WRONG_RESULT);
    // Without this the loop after the second round would meet the first round's failures and its
    // check for -1 would fail.
    heard.records.clear();
    appointmentsHeard.records.clear();

    // Members a peer may leave out keep their empty values.
    ASSERT_TRUE(stubs.backend.QueueAnswer("AppAppointmentApi.unlockItem",
                                          "{\"result\":{\"itemId\":6150,\"amount\":2,\"total\":3600,\"avail\":2}}"));
    // The same answer as before without the text entry, so the outcome differs only because of
    // that entry.
    ASSERT_TRUE(stubs.backend.QueueAnswer("AppCollectionFeatureApi.getAllCollectibles",
                                          "{\"result\":{\"collectibles\":[6500,5000000001]}}"));
    ASSERT_TRUE(stubs.backend.QueueAnswer(
        "AppCollectionFeatureApi.getCollections",
        "{\"result\":[{\"itemId\":6700,\"avail\":\"unlocked\"},{\"itemId\":6701,\"avail\":\"redeemed\"}]}"));
    appointments.unlockItem(stubs.rpcData, 6150, appointmentsHeard);
    collections.getAllCollectibles(stubs.rpcData, heard);
    collections.getCollections(stubs.rpcData, heard);
    ASSERT_TRUE(stubs.Deliver(heard, 2));
    ASSERT_TRUE(stubs.Deliver(appointmentsHeard, 1));
    // -1 is the code recorded when an answer was accepted, so the results read below come from
    // calls that succeeded.
    for (const SCallbackRecord& record : heard.records)
        EXPECT_EQ(record.errorCode, -1) << record.callback;

    const AppAppointmentItemDto& item = appointmentsHeard.unlockItemResult;
    EXPECT_EQ(item.GetItemId(), 6150);
    EXPECT_EQ(item.GetAmount(), 2);
    // The answer left remain out, and the call still succeeds with 0 in its place, whereas 5.0 was
    // refused.
    EXPECT_EQ(item.GetRemain(), 0);
    EXPECT_EQ(item.GetTotal(), 3600);
    EXPECT_EQ(item.GetAvail(), 2);
    const CVector<long long>& owned = heard.getAllCollectiblesResult.GetCollectibles();
    // The size is asserted, not just expected, because the next line indexes the vector.
    ASSERT_EQ(owned.GetSize(), 2);
    EXPECT_EQ(owned[1], BIG_ID);
    const CVector<AppCollectionStatusDto>& statuses = heard.getCollectionsResult;
    ASSERT_EQ(statuses.GetSize(), 2);
    EXPECT_STREQ(statuses[0].GetAvail(), "unlocked");
    // Checking the second entry as well shows that each object in the array fills its own element,
    // in the order sent.
    EXPECT_EQ(statuses[1].GetItemId(), 6701);
    EXPECT_STREQ(statuses[1].GetAvail(), "redeemed");
}
