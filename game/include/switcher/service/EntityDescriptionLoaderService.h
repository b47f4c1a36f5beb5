#pragma once
// Reads the description file of every board-object kind the game knows into the descriptions
// model, with the game's component kinds added to the library's, and announces when done.

#include "core/containers/CVector.h"
#include "genericswitcher/model/IEntityDescriptionLoaderService.h"
#include "robotlegs/Actor.h"

namespace GenericSwitcher
{
class ComponentDescriptionDTOComponentDescriptionClassMapping;
class EntityDescriptionsModel;
class StringToComponentDescriptionDTOClassMapping;
} // namespace GenericSwitcher

class EntityDescriptionLoaderService : public Robotlegs::Actor, public GenericSwitcher::IEntityDescriptionLoaderService
{
public:
    // Base names of the description files under "res/entities/", in loading order.
    static const char* const ENTITY_NAMES[];
    static const int NUMBER_OF_ENTITY_NAMES;

    // Takes the dispatcher and the descriptions model from the locator.
    explicit EntityDescriptionLoaderService(Robotlegs::ServiceLocator& locator);
    ~EntityDescriptionLoaderService() override;

    // Reads every file and announces LOAD_COMPLETE, also when files were missing. Loading again
    // (every level start does) adds no kind twice.
    void Load() override;
    bool HasDataBeenLoaded() const override { return loaded; }

    // Reads one file; a file that cannot be read or parsed is logged and skipped.
    void AddEntityDescription(
        const char* name, const GenericSwitcher::StringToComponentDescriptionDTOClassMapping& dtoMapping,
        const GenericSwitcher::ComponentDescriptionDTOComponentDescriptionClassMapping& descriptionMapping);

    // The game's six kinds: "bonusQuantity", "bonusQuantityModifier", "itemTargetView",
    // "multiplier", "craftable", "steal".
    static void AddGameComponentDescriptionMappings(
        GenericSwitcher::StringToComponentDescriptionDTOClassMapping& dtoMapping,
        GenericSwitcher::ComponentDescriptionDTOComponentDescriptionClassMapping& descriptionMapping);

private:
    GenericSwitcher::EntityDescriptionsModel* entityDescriptionsModel;
    bool loaded;
    // The kinds this service has put into the model, so a later load skips them quietly; those
    // from loadStart on came in the load under way.
    CVector<unsigned int> addedEntityIds;
    int loadStart;
};
