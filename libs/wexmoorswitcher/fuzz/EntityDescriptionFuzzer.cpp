// Any bytes given as an entity description file: no crash, hang or leak, and every board
// object made from a description that was accepted saves a state that rebuilds it equal.
#include "core/base/CLog.h"
#include "genericswitcher/entity/BoardObjectFactory.h"
#include "genericswitcher/entity/EntityDescription.h"
#include "genericswitcher/entity/EntityDescriptionDTO.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/component/ComponentDescriptionDTOComponentDescriptionClassMapping.h"
#include "genericswitcher/model/component/StringToComponentDescriptionDTOClassMapping.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
// Turns a facet's saved state into text, so that two objects can be compared as strings.
std::string StateText(const GenericSwitcher::Facet& facet)
{
    Json::CJsonNode node(Json::CJsonNode::JSON_OBJECT);
    facet.ToJsonObject(node);
    return Json::CJsonEncoder::Encode(node);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The static initialiser silences the log once per process, on the first input.
    static const bool quiet = (CLog::SetLevel(CLog::LEVEL_NONE), true);
    (void)quiet;
    // Inputs above 1,048,576 bytes are skipped, which also keeps the size within the unsigned int
    // cast below.
    if (size > (1u << 20))
        return 0;

    using namespace GenericSwitcher;
    StringToComponentDescriptionDTOClassMapping dtoMapping;
    ComponentDescriptionDTOComponentDescriptionClassMapping descriptionMapping;
    // The bytes have no terminating zero, so the length is passed along.
    SP<EntityDescriptionDTO> dto = EntityDescriptionDTO::MakeFromJSON(reinterpret_cast<const char*>(data),
                                                                      static_cast<unsigned int>(size), dtoMapping);
    // Rejecting the input is a valid outcome, not a failure.
    if (dto.IsNull())
        return 0;

    EntityDescriptionsModel model;
    model.AddEntityDescription(EntityDescription::MakeFromDTO(*dto, descriptionMapping));
    BoardObjectFactory factory(model);
    // Column and row differ, so a state that swapped them would not compare equal.
    SP<BoardObjectFacet> object = factory.CreateBoardObject(dto->GetEntityId(), TileCoordinates(3, 5));
    if (object.IsNull())
        return 0;

    const std::string text = StateText(*object);
    Json::CJsonNode state(Json::CJsonNode::JSON_OBJECT);
    object->ToJsonObject(state);
    // Uses the same factory and model, so the saved state is the only thing the second object can
    // differ by.
    SP<BoardObjectFacet> rebuilt = factory.CreateBoardObjectFromFacetJsonObject(state);
    // Aborting is how a failed round trip is reported to the fuzzer.
    if (rebuilt.IsNull() || StateText(*rebuilt) != text)
        std::abort();
    return 0;
}
