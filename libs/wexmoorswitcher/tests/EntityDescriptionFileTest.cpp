/*
 * Follows entity descriptions from JSON text or a file to the model that hands them out by id.
 * Text becomes an EntityDescriptionDTO with one settings object per known component key, and
 * EntityDescription::MakeFromDTO pairs those with description classes. Failures come in two
 * grades: a document without a usable id or components object gives null and an error, whereas a
 * bad key or setting inside a usable document is only reported and the rest is kept. LogCapture
 * tells the two apart.
 */
#include "coretest/LogCapture.h"
#include "coretest/TestData.h"
#include "genericswitcher/entity/EntityDescription.h"
#include "genericswitcher/entity/EntityDescriptionDTO.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/component/ComponentDescriptionDTOComponentDescriptionClassMapping.h"
#include "genericswitcher/model/component/InstanceIdComponentDescription.h"
#include "genericswitcher/model/component/InstanceIdComponentDescriptionDTO.h"
#include "genericswitcher/model/component/MatchableComponentDescription.h"
#include "genericswitcher/model/component/StringToComponentDescriptionDTOClassMapping.h"
#include "genericswitcher/model/component/TileCoordinatesComponentDescription.h"
#include "wexmoorswitchertest/TestEntityKinds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeinfo>

using namespace GenericSwitcher;

namespace
{
// Null is passed on with length 0, since strlen must not be called on it. The name "test.json"
// belongs to no file; it is what the reader quotes in its messages, and the error test looks for
// it.
SP<EntityDescriptionDTO> Read(const char* text)
{
    StringToComponentDescriptionDTOClassMapping mapping;
    return EntityDescriptionDTO::MakeFromJSON(text, text != nullptr ? static_cast<unsigned int>(std::strlen(text)) : 0,
                                              mapping, "test.json");
}
} // namespace

// Component order is part of the result: both the settings list and the description list follow
// the order of the keys in the file. The test data file has to keep id 5, its three components in
// this order, and colour 2.
TEST(EntityDescriptionDTO, ComponentsInFileOrder)
{
    StringToComponentDescriptionDTOClassMapping dtoMapping;
    ComponentDescriptionDTOComponentDescriptionClassMapping descriptionMapping;
    SP<EntityDescriptionDTO> dto =
        EntityDescriptionDTO::MakeFromFile(TestDataPath("matchable_five.json").c_str(), dtoMapping);
    ASSERT_FALSE(dto.IsNull());
    EXPECT_EQ(dto->GetEntityId(), 5u);
    ASSERT_EQ(dto->GetComponentDescriptionDTOs().GetSize(), 3);

    SP<EntityDescription> description = EntityDescription::MakeFromDTO(*dto, descriptionMapping);
    EXPECT_EQ(description->GetEntityId(), 5u);
    const CVector<SP<IComponentDescription>>& components = description->GetComponentDescriptions();
    ASSERT_EQ(components.GetSize(), 3);
    EXPECT_TRUE(typeid(*components[0]) == typeid(InstanceIdComponentDescription));
    EXPECT_TRUE(typeid(*components[1]) == typeid(TileCoordinatesComponentDescription));
    // Fatal, unlike the two checks before it, because the static_cast below is only valid if the
    // object really has this class.
    ASSERT_TRUE(typeid(*components[2]) == typeid(MatchableComponentDescription));
    EXPECT_EQ(static_cast<const MatchableComponentDescription&>(*components[2]).GetColor(), 2);
}

// Each row must give null and exactly one error, and the messages must name both the source and
// the cause. A document that fails early must not go on to report further problems.
TEST(EntityDescriptionDTO, UnusableFilesGiveNoDescriptionAndAreLogged)
{
    struct SCase
    {
        const char* what;
        const char* text;
        const char* logged;
    };
    // The id has to be an integer, so 5.0 is refused although its value is whole. An array at the
    // top level is complete JSON and fails only when the id is looked up, while a bare 5 is
    // already refused as a document.
    const SCase cases[] = {
        {"no text", nullptr, "no text"},
        {"empty text", "", "no text"},
        {"blank text", "  /* nothing */ ", "not a complete JSON document"},
        {"cut short", R"({"id": 5, "components": {"instanceId": {})", "not a complete JSON document"},
        {"trailing comma", R"({"id": 5, "components": {},})", "not a complete JSON document"},
        {"top-level number", "5", "not a complete JSON document"},
        {"string id", R"({"id": "5", "components": {}})", "\"id\""},
        {"real id", R"({"id": 5.0, "components": {}})", "\"id\""},
        {"no id", R"({"components": {}})", "\"id\""},
        {"no components", R"({"id": 5})", "\"components\""},
        {"array components", R"({"id": 5, "components": [{"instanceId": {}}]})", "\"components\""},
        {"array document", R"([{"id": 5, "components": {}}])", "\"id\""},
    };
    for (const SCase& c : cases)
    {
        // Made anew for each row, so the count of 1 belongs to this row alone.
        LogCapture log;
        EXPECT_TRUE(Read(c.text).IsNull()) << c.what;
        EXPECT_EQ(log.ErrorCount(), 1) << c.what;
        EXPECT_TRUE(log.Contains("test.json")) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    }
}

// An unknown key does not spoil the document. It is mentioned in the log, but not as an error, and
// takes no place in the list: three keys give two settings objects.
TEST(EntityDescriptionDTO, UnknownComponentKeyIsSkippedAndTheRestRead)
{
    LogCapture log;
    SP<EntityDescriptionDTO> dto =
        Read(R"({"id": 3, "components": {"instanceId": {}, "sparkle": {"x": 1}, "gravity": {}}})");
    ASSERT_FALSE(dto.IsNull());
    ASSERT_EQ(dto->GetComponentDescriptionDTOs().GetSize(), 2);
    EXPECT_TRUE(typeid(*dto->GetComponentDescriptionDTOs()[0]) == typeid(InstanceIdComponentDescriptionDTO));
    EXPECT_TRUE(log.Contains("sparkle"));
    EXPECT_EQ(log.ErrorCount(), 0);
}

// A misspelled, mistyped or incomplete setting produces one message that is not an error, and the
// component is still created. The description therefore holds two components in every row, the
// instanceId and the one under test.
TEST(EntityDescriptionDTO, UnusableSettingsAreLoggedAndKeepTheirDefaults)
{
    struct SCase
    {
        const char* entry;
        bool logged;
    };
    // The flag says whether a message is expected. "colour" is reported as well, so an unknown
    // member inside the settings does not pass silently, and "gravity": 1 shows that the settings
    // themselves have to be an object.
    const SCase cases[] = {
        {R"("matchable": {"color": 4})", false},
        {R"("matchable": {"colour": 4})", true},
        {R"("matchable": {"color": "4"})", true},
        {R"("collectionScore": {"scorePerItem": 5})", true},
        {R"("destructible": {"health": "3"})", true},
        {R"("destructible": {"healthStageAnimationNames": "a"})", true},
        {R"("tileShare": {"lockObjectInTile": 1})", true},
        {R"("swappable": {"validSwapEffectIds": 1})", true},
        {R"("affectedByBoosters": {"boosterIds": [1, "2"]})", true},
        {R"("view": {"elements": [{"movie": "a"}]})", true},
        {R"("transformer": {"transformationMap": [[1]]})", true},
        {R"("gravity": {})", false},
        {R"("gravity": 1)", true},
    };
    for (const SCase& c : cases)
    {
        TestEntityKinds kinds;
        // Has to exist before Add, which is where the settings are read and the messages arise.
        LogCapture log;
        ASSERT_TRUE(kinds.Add(3, (std::string("{\"instanceId\": {}, ") + c.entry + "}").c_str())) << c.entry;
        EXPECT_EQ(log.Messages().size(), c.logged ? 1u : 0u) << c.entry;
        EXPECT_EQ(log.ErrorCount(), 0) << c.entry;
        EXPECT_EQ(kinds.model.GetEntityDescriptionByEntityId(3)->GetComponentDescriptions().GetSize(), 2) << c.entry;
    }
}

// A file that cannot be found gives null and one error with the file's name in it, the same
// outcome for the caller as unusable text.
TEST(EntityDescriptionDTO, MissingFileIsLogged)
{
    StringToComponentDescriptionDTOClassMapping mapping;
    LogCapture log;
    EXPECT_TRUE(EntityDescriptionDTO::MakeFromFile(TestDataPath("no_such_entity.json").c_str(), mapping).IsNull());
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("no_such_entity.json"));
}

TEST(EntityDescription, SettingsWithoutARegisteredDescriptionAreLeftOut)
{
    // A kind whose settings class was registered for reading but has no description class.
    class SUnpairedDTO : public IComponentDescriptionDTO
    {
    public:
        // Reports success, so the settings object enters the list like that of a complete kind and
        // the gap shows only in the next step.
        bool FromJson(const Json::CJsonNode&) override { return true; }
    };
    StringToComponentDescriptionDTOClassMapping dtoMapping;
    dtoMapping.AddTypeMapping<SUnpairedDTO>("unpaired");
    ComponentDescriptionDTOComponentDescriptionClassMapping descriptionMapping;
    const char* const text = R"({"id": 1, "components": {"unpaired": {}, "gravity": {}}})";
    SP<EntityDescriptionDTO> dto =
        EntityDescriptionDTO::MakeFromJSON(text, static_cast<unsigned int>(std::strlen(text)), dtoMapping);
    ASSERT_FALSE(dto.IsNull());
    // Both kinds were read, so the one missing further down is lost in MakeFromDTO and not during
    // reading.
    ASSERT_EQ(dto->GetComponentDescriptionDTOs().GetSize(), 2);

    // Started only after reading, so the single error counted below comes from MakeFromDTO. The
    // unpaired settings are dropped there and gravity is kept.
    LogCapture log;
    SP<EntityDescription> description = EntityDescription::MakeFromDTO(*dto, descriptionMapping);
    EXPECT_EQ(description->GetComponentDescriptions().GetSize(), 1);
    EXPECT_EQ(log.ErrorCount(), 1);
}

// The model accepts a second description with an id it already holds and keeps both, but a lookup
// returns the one added first. The later one can be reached only through the full list. An id that
// was never added gives null.
TEST(EntityDescriptionsModel, LookupFindsTheFirstOfTwoWithOneId)
{
    EntityDescriptionsModel model;
    SP<EntityDescription> first(new EntityDescription(4, CVector<SP<IComponentDescription>>()));
    SP<EntityDescription> second(new EntityDescription(4, CVector<SP<IComponentDescription>>()));
    model.AddEntityDescription(first);
    model.AddEntityDescription(second);
    EXPECT_TRUE(model.GetEntityDescriptionByEntityId(4) == first);
    EXPECT_TRUE(model.GetEntityDescriptionByEntityId(5).IsNull());
    EXPECT_EQ(model.GetEntityDescriptions().GetSize(), 2);
    EXPECT_FALSE(model.HasGameState());
    EXPECT_STREQ(model.GetModelId(), "EntityDescriptionsModel");
}
