#pragma once
// Entity types for tests, described in the file format and built through the same pipeline
// as the game's files: text, settings objects, descriptions, model, factory.

#include "genericswitcher/entity/BoardObjectFactory.h"
#include "genericswitcher/entity/EntityDescription.h"
#include "genericswitcher/entity/EntityDescriptionDTO.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/component/ComponentDescriptionDTOComponentDescriptionClassMapping.h"
#include "genericswitcher/model/component/StringToComponentDescriptionDTOClassMapping.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"

#include <cstring>
#include <string>

class TestEntityKinds
{
public:
    TestEntityKinds() : factory(model) {}

    // A whole description file's text; false when it gave no description.
    bool Add(const char* text)
    {
        SP<GenericSwitcher::EntityDescriptionDTO> dto = GenericSwitcher::EntityDescriptionDTO::MakeFromJSON(
            text, static_cast<unsigned int>(std::strlen(text)), dtoMapping, "test entity");
        if (dto.IsNull())
            return false;
        model.AddEntityDescription(GenericSwitcher::EntityDescription::MakeFromDTO(*dto, descriptionMapping));
        return true;
    }

    // A type with the given "components" object text.
    bool Add(unsigned int id, const char* components)
    {
        const std::string text = "{\"id\": " + std::to_string(id) + ", \"components\": " + components + "}";
        return Add(text.c_str());
    }

    SP<GenericSwitcher::Entity> Make(unsigned int id) { return factory.CreateEntity(id); }

    SP<GenericSwitcher::BoardObjectFacet> MakeAt(unsigned int id, unsigned int column, unsigned int row)
    {
        return factory.CreateBoardObject(id, GenericSwitcher::TileCoordinates(column, row));
    }

    GenericSwitcher::StringToComponentDescriptionDTOClassMapping dtoMapping;
    GenericSwitcher::ComponentDescriptionDTOComponentDescriptionClassMapping descriptionMapping;
    GenericSwitcher::EntityDescriptionsModel model;
    GenericSwitcher::BoardObjectFactory factory;
};
