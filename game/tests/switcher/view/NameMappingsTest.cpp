/*
 * Checks the two tables that turn numeric ids into names, one for boosters and one for entity
 * types. Most tests borrow filled tables from a TestLevelHost; the unreadable-file test builds its
 * own empty one. The last test compares the host's tables with those a started level resolves.
 */
#include "coretest/LogCapture.h"
#include "gametest/TestLevelHost.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/BoosterIdToNameMapping.h"
#include "shell/model/EntityIdToNameMapping.h"

#include <gtest/gtest.h>

#include <string>

TEST(BoosterIdToNameMapping, LockedAndEveryShippedBoosterByIdWithPrefixedNames)
{
    TestLevelHost host;
    const BoosterIdToNameMapping& names = host.BoosterNames();
    // Ids need not be consecutive: 3 must give "hunter" plain and "booster_hunter" prefixed.
    const struct
    {
        unsigned int id;
        const char* name;
    } cases[] = {{0, "locked"}, {1, "extramoves"}, {3, "hunter"}, {4, "tractor"}, {7, "cleangrumpy"}};
    for (const auto& c : cases)
    {
        EXPECT_STREQ(c.name, names.GetName(c.id).Get()) << c.id;
        CString prefixed;
        names.GetPrefixedName(c.id, prefixed);
        EXPECT_EQ(std::string("booster_") + c.name, prefixed.Get());
    }
    // Starts non-empty to prove the output is overwritten, not appended to: an unknown id leaves
    // the bare prefix, without the "x".
    CString unknown("x");
    names.GetPrefixedName(9999, unknown);
    EXPECT_STREQ(unknown.Get(), "booster_");
    EXPECT_FALSE(names.HasName(9999));
}

TEST(BoosterIdToNameMapping, UnreadableFileKeepsLockedAndIsLogged)
{
    // Must exist before the read, or the error would go uncounted.
    LogCapture log;
    BoosterIdToNameMapping names;
    EXPECT_FALSE(names.ReadBundleFile("/nonexistent/boosters.json"));
    EXPECT_STREQ("locked", names.GetName(0).Get());
    EXPECT_FALSE(names.HasName(1));
    EXPECT_GE(log.ErrorCount(), 1);
}

TEST(EntityIdToNameMapping, TypeIdToFirstViewElementsSceneId)
{
    TestLevelHost host;
    const EntityIdToNameMapping& names = host.EntityNames();
    EXPECT_EQ(CStringId("item_apple"), names.GetName(1));
    EXPECT_EQ(CStringId("item_carrot"), names.GetName(2));
    // A type without a view has no picture.
    EXPECT_FALSE(names.HasName(TestLevelHost::SPAWNER));
    // A missing name comes back as the default id.
    EXPECT_EQ(CStringId(), names.GetName(TestLevelHost::SPAWNER));
}

TEST(NameMappings, LentToTheLevelAsTheShellsOwn)
{
    TestLevelHost host;
    host.Start(TestLevelHost::MakeLevel(4, 1, {{1, 3}}, TestLevelHost::AppleBoard()));
    // Compares addresses, so an equal copy would fail.
    EXPECT_EQ(&host.BoosterNames(), host.LevelLocator().Resolve<BoosterIdToNameMapping>());
    EXPECT_EQ(&host.EntityNames(), host.LevelLocator().Resolve<EntityIdToNameMapping>());
}
