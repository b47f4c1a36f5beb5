/*
 * Runs the Derar API stubs against a stub backend, in both directions. Going out, each call gets
 * fixed arguments and the JSON parameter list it produces is compared with an expected text.
 * Coming back, raw JSON answers are queued, the calls are made and delivered, and recording
 * listeners hold what was read. An answer has to be queued before its call is delivered. The
 * remaining tests need no backend: they write one data object to JSON and read another from it.
 */
#include "derar/booster/AppBoosterApi.h"
#include "derar/collaboration/AppCollaborationApi.h"
#include "derar/gameround/AppStarLevelGameRoundApi.h"
#include "derar/starlevel/AppStarLevelApi.h"
#include "derartest/RecordingAppBoosterApiListener.h"
#include "derartest/RecordingAppCollaborationApiListener.h"
#include "derartest/RecordingAppStarLevelApiListener.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozoraricommontest/MethodRows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using namespace Derar;

namespace
{
// Larger than 32 bits can hold (4294967295 at most), so an id cut to an int on its way into or out
// of JSON comes back as another number.
const long long BIG_ID = 5000000001LL;
const long long NOW = 1700000000LL;
} // namespace

TEST(DerarApiStubs, EveryMethodSendsItsParamsInOrderToTheSenderOrTheTracker)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    ASSERT_GT(stubs.SignIn(), 0);
    // A reference, so the calls use the data held by the stub itself and not a copy taken at this
    // point.
    const Vedozorari::SRpcData& rpc = stubs.rpcData;
    AppBoosterApi boosters(stubs.api);
    RecordingAppBoosterApiListener boostersHeard;
    AppCollaborationApi collaboration(stubs.api);
    RecordingAppCollaborationApiListener collaborationHeard;
    AppStarLevelApi levels(stubs.api);
    RecordingAppStarLevelApiListener levelsHeard;
    AppStarLevelGameRoundApi rounds(stubs.api);

    // The method takes the list as a single parameter, hence the double brackets in the expected
    // "[[1,2]]": the outer list holds the parameters, the inner one the ids.
    CVector<int> containerIds;
    containerIds.PushBack(1);
    containerIds.PushBack(2);
    CVector<AppCollaborationSlotDto> slots;
    slots.PushBack(AppCollaborationSlotDto(true, BIG_ID));
    // An open slot is still written with both fields, and its friend is -1.
    slots.PushBack(AppCollaborationSlotDto(false, -1));
    CVector<AppCollaborationContainerDto> containers;
    containers.PushBack(AppCollaborationContainerDto(3, slots));
    CVector<AppStarLevelDto> results;
    results.PushBack(AppStarLevelDto(1, 1200, 3, false, 0));
    // The two levels differ in all their fields, so a value written under the wrong key or taken
    // from the neighbouring level changes the expected text.
    results.PushBack(AppStarLevelDto(2, 0, 0, true, NOW));

    // Rows with a listener carry -1 and rows without one carry 1. The lambdas capture by reference
    // and are not run while the table is built, so the lists and listeners above must stay alive
    // and unchanged until the check. The endGame row passes nullptr as its last text and expects
    // "". Its two times differ, NOW + 60 = 1700000060 first and then NOW, so swapping them would
    // fail.
    const std::vector<SMethodRow> rows = {
        {"AppBoosterApi.unlockBooster", "[5000000001]", -1,
         [&] { return boosters.unlockBooster(rpc, BIG_ID, boostersHeard); }, &boostersHeard},
        {"AppBoosterApi.trackBoosterUsed", "[0,5000000001,\"install\",1700000000,6100,10214,0,1,\"level 3\"]", 1,
         [&] { return boosters.trackBoosterUsed(rpc, 0, BIG_ID, "install", NOW, 6100, 10214, 0, 1, "level 3"); },
         nullptr},
        {"AppCollaborationApi.getCollaborationContainers", "[[1,2]]", -1,
         [&] { return collaboration.getCollaborationContainers(rpc, containerIds, collaborationHeard); },
         &collaborationHeard},
        {"AppCollaborationApi.synchronizeCollaborationContainers",
         "[[{\"id\":3,\"slots\":[{\"filled\":true,\"friendId\":5000000001},{\"filled\":false,\"friendId\":-1}]}]]", -1,
         [&] { return collaboration.synchronizeCollaborationContainers(rpc, containers, collaborationHeard); },
         &collaborationHeard},
        {"AppStarLevelApi.getLevels", "[]", -1, [&] { return levels.getLevels(rpc, levelsHeard); }, &levelsHeard},
        {"AppStarLevelApi.synchronizeLevels",
         "[0,2,\"install\",1700000000,[{\"id\":1,\"score\":1200,\"stars\":3,\"locked\":false,\"unlockTime\":0},"
         "{\"id\":2,\"score\":0,\"stars\":0,\"locked\":true,\"unlockTime\":1700000000}]]",
         -1, [&] { return levels.synchronizeLevels(rpc, 0, 2, "install", NOW, results, levelsHeard); }, &levelsHeard},
        {"AppStarLevelApi.getLevelToplist", "[25,100]", -1,
         [&] { return levels.getLevelToplist(rpc, 25, 100, levelsHeard); }, &levelsHeard},
        {"AppStarLevelApi.getUserProgressions", "[1,150,150]", -1,
         [&] { return levels.getUserProgressions(rpc, 1, 150, 150, levelsHeard); }, &levelsHeard},
        {"AppStarLevelGameRoundApi.startGame", "[0,5000000001,2,\"install\",1700000000,25,1700000000,0]", 1,
         [&] { return rounds.startGame(rpc, 0, BIG_ID, 2, "install", NOW, 25, NOW, 0); }, nullptr},
        {"AppStarLevelGameRoundApi.endGame", "[0,5000000001,2,\"install\",1700000060,25,1700000000,1200,3,1,\"\"]", 1,
         [&] { return rounds.endGame(rpc, 0, BIG_ID, 2, "install", NOW + 60, 25, NOW, 1200, 3, 1, nullptr); }, nullptr},
    };
    CheckMethodRows(stubs, rows);
}

TEST(DerarApiStubs, AnswersAreReadIntoTheDataObjects)
{
    StubBackend stubs;
    ASSERT_TRUE(stubs.IsRunning());
    AppStarLevelApi levels(stubs.api);
    RecordingAppStarLevelApiListener heard;
    AppBoosterApi boosters(stubs.api);
    RecordingAppBoosterApiListener boostersHeard;

    // A level of the wrong shape fails the whole answer: no level is read as zeros.
    const char* const wrongLevels[] = {
        "{\"result\":[{\"id\":4,\"score\":12.0,\"stars\":1},{\"id\":5,\"score\":12,\"stars\":1}]}",
        "{\"result\":[{\"id\":4,\"score\":12,\"stars\":1},{\"score\":12,\"stars\":1}]}",
        "{\"result\":[{\"id\":4,\"score\":12,\"stars\":1,\"unlockTime\":5.5}]}",
        "{\"result\":[{\"id\":4,\"score\":12,\"stars\":\"3\"}]}",
        "{\"result\":{\"id\":4}}",
        "{\"result\":null}",
    };
    // The first two answers put a sound level beside a broken one, once after it and once before
    // it, so the outcome can't depend on where the broken level stands. A score of 12.0 counts as
    // the wrong type, a missing id is refused, and so is a result that is an object or null where
    // a list is due.
    for (const char* answer : wrongLevels)
    {
        SCOPED_TRACE(answer);
        // The listener is shared by all rounds, so the wait is for one record more than it already
        // has: in the third round it holds 2 and waits for 3. Waiting for a fixed 1 would be met
        // by an earlier answer.
        const size_t before = heard.records.size();
        ASSERT_TRUE(stubs.backend.QueueAnswer("AppStarLevelApi.getLevels", answer));
        levels.getLevels(stubs.rpcData, heard);
        ASSERT_TRUE(stubs.Deliver(heard, before + 1));
        EXPECT_EQ(heard.records.back().errorCode, Vedozorari::SRpcError::CODE_WRONG_RESULT);
    }
    // Starts the count again, so that the wait for 1 record below means this answer and not one of
    // the refused ones.
    heard.records.clear();
    // Optional fields may be null or left out, unlike the mistyped ones above: level 4 has a null
    // unlockTime, read as 0, and no locked, read as false.
    ASSERT_TRUE(stubs.backend.QueueAnswer(
        "AppStarLevelApi.getLevels",
        "{\"result\":[{\"id\":4,\"score\":12,\"stars\":2,\"unlockTime\":null},{\"id\":5,\"score\":7,\"stars\":1,"
        "\"locked\":true}]}"));
    levels.getLevels(stubs.rpcData, heard);
    ASSERT_TRUE(stubs.Deliver(heard, 1));
    ASSERT_EQ(heard.getLevelsResult.GetSize(), 2);
    EXPECT_EQ(heard.getLevelsResult[0].GetId(), 4);
    EXPECT_EQ(heard.getLevelsResult[0].GetScore(), 12);
    EXPECT_FALSE(heard.getLevelsResult[0].GetLocked());
    EXPECT_EQ(heard.getLevelsResult[0].GetUnlockTime(), 0);
    EXPECT_EQ(heard.getLevelsResult[1].GetScore(), 7);
    EXPECT_TRUE(heard.getLevelsResult[1].GetLocked());

    // The listener still holds the two levels of the previous answer, so the size of 0 expected
    // below also shows that an empty list replaces them.
    ASSERT_TRUE(stubs.backend.QueueAnswer("AppStarLevelApi.getLevels", "{\"result\":[]}"));
    ASSERT_TRUE(stubs.backend.QueueAnswer("AppStarLevelApi.getLevelToplist", "{\"result\":{\"entries\":[]}}"));
    ASSERT_TRUE(stubs.backend.QueueAnswer(
        "AppStarLevelApi.getUserProgressions",
        "{\"result\":{\"entries\":[{\"userId\":5000000001,\"levelId\":30,\"timestamp\":9},{\"userId\":7,"
        "\"levelId\":31}]}}"));
    ASSERT_TRUE(stubs.backend.QueueAnswer(
        "AppBoosterApi.unlockBooster",
        "{\"result\":{\"type\":\"AddMoves\",\"typeId\":6100,\"amount\":1,\"availability\":2}}"));
    levels.getLevels(stubs.rpcData, heard);
    levels.getLevelToplist(stubs.rpcData, 1, 100, heard);
    levels.getUserProgressions(stubs.rpcData, 1, 100, 150, heard);
    boosters.unlockBooster(stubs.rpcData, 6100, boostersHeard);
    // The count was last cleared before the previous getLevels call: that one record plus the
    // three calls made here gives 4. The booster answer goes to the other listener and is awaited
    // separately.
    ASSERT_TRUE(stubs.Deliver(heard, 4));
    ASSERT_TRUE(stubs.Deliver(boostersHeard, 1));
    // A callback that brought a result records -1 as its error code. The callback's name is
    // printed because several methods share this list.
    for (const SCallbackRecord& record : heard.records)
        EXPECT_EQ(record.errorCode, -1) << record.callback;
    EXPECT_EQ(heard.getLevelsResult.GetSize(), 0);
    EXPECT_EQ(heard.getLevelToplistResult.GetEntries().GetSize(), 0);
    const CVector<AppUserProgressionEntryDto>& progress = heard.getUserProgressionsResult.GetEntries();
    ASSERT_EQ(progress.GetSize(), 2);
    EXPECT_EQ(progress[0].GetUserId(), BIG_ID);
    EXPECT_EQ(progress[0].GetLevelId(), 30);
    EXPECT_EQ(progress[1].GetUserId(), 7);
    // The second entry has no timestamp, which reads as 0 and does not fail the answer.
    EXPECT_EQ(progress[1].GetTimestamp(), 0);
    EXPECT_STREQ(boostersHeard.unlockBoosterResult.GetType(), "AddMoves");
    EXPECT_EQ(boostersHeard.unlockBoosterResult.GetTypeId(), 6100);
    // The answer names no category. It reads as an empty string, not as null.
    EXPECT_STREQ(boostersHeard.unlockBoosterResult.GetCategory(), "");
    EXPECT_EQ(boostersHeard.unlockBoosterResult.GetAvailability(), 2);
}

TEST(DerarDataObjects, ToplistEntryWritesItselfAsCompactJson)
{
    CString text;
    AppToplistEntryDto(5, 700).ToJson(text);
    EXPECT_STREQ(text.Get(), "{\"userId\":5,\"value\":700}");
}

// One container reads all three texts in turn, so slots left from an earlier read would show up in
// the sizes 2, 0, 0. The second text has an object where the list belongs and the third has no
// slots at all; both must empty the two slots of the first.
TEST(DerarDataObjects, ReadingANestedListFirstEmptiesIt)
{
    // A slot with a mistyped field still counts here: {"filled":1} is the second of the two slots.
    // Levels in an API answer are stricter, where one bad field fails the whole answer.
    const char* const texts[] = {"{\"id\":3,\"slots\":[{\"filled\":true,\"friendId\":8},{\"filled\":1}]}",
                                 "{\"id\":4,\"slots\":{}}", "{\"id\":5}"};
    const int sizes[] = {2, 0, 0};
    AppCollaborationContainerDto container;
    for (int i = 0; i < 3; ++i)
    {
        Json::CJsonParser parser;
        ASSERT_TRUE(Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(texts[i]),
                                            static_cast<int>(strlen(texts[i]))));
        container.FromJsonObject(parser.GetRoot());
        EXPECT_EQ(container.GetId(), 3 + i);
        ASSERT_EQ(container.GetSlots().GetSize(), sizes[i]);
    }
    // Null is accepted and resets the object: the id becomes 0 and does not stay at 5 from the
    // last text.
    container.FromJsonObject(nullptr);
    EXPECT_EQ(container.GetId(), 0);
}
