/*
 * Reads an entity's id and component settings from JSON text or a file. MakeFromFile loads the
 * bytes and passes them to MakeFromJSON, which parses them, takes "id" and "components", and lets
 * the mapping make a settings object for each component key. Faults in the document as a whole
 * give a null pointer, while faults in a single component are logged and reading goes on. Callers
 * must therefore expect either null or a description with fewer components than the text lists.
 */
#include "genericswitcher/entity/EntityDescriptionDTO.h"

#include "core/base/CLog.h"
#include "core/io/CFileData.h"
#include "genericswitcher/model/component/StringToComponentDescriptionDTOClassMapping.h"
#include "genericswitcher/util/JSONParserUtil.h"
#include "json/CJsonNamedNode.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"

#include <string>

namespace GenericSwitcher
{
EntityDescriptionDTO::EntityDescriptionDTO(unsigned int entityId,
                                           const CVector<SP<IComponentDescriptionDTO>>& componentDescriptionDTOs)
    : entityId(entityId), componentDescriptionDTOs(componentDescriptionDTOs)
{
}

SP<EntityDescriptionDTO> EntityDescriptionDTO::MakeFromJSON(const char* text, unsigned int length,
                                                            const StringToComponentDescriptionDTOClassMapping& mapping,
                                                            const char* sourceName)
{
    // Used just as the prefix of log lines, so a null name is replaced rather than refused.
    const char* source = sourceName != nullptr ? sourceName : "entity description";
    if (text == nullptr || length == 0)
    {
        CLog::Error("%s: no text to read", source);
        return SP<EntityDescriptionDTO>();
    }

    Json::CJsonParser parser;
    const bool complete =
        Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), static_cast<int>(length));
    // Half a document must not pass for a description, even where its "id" was read.
    const Json::CJsonNode* root = complete && parser.IsValid() ? parser.GetRoot() : nullptr;
    if (root == nullptr)
    {
        CLog::Error("%s: not a complete JSON document", source);
        return SP<EntityDescriptionDTO>();
    }

    unsigned int entityId = 0;
    // An entity without an id could not be looked up later, so this ends the reading instead of
    // falling back to a default.
    if (!JSONParserUtil::GetUnsignedFromObject(root, "id", JSONParserUtil::Required, entityId))
    {
        CLog::Error("%s: \"id\" is missing or not an integer", source);
        return SP<EntityDescriptionDTO>();
    }
    const Json::CJsonNode* components = nullptr;
    if (!JSONParserUtil::GetObjectFromObject(root, "components", JSONParserUtil::Required, components) ||
        components == nullptr)
    {
        CLog::Error("%s: \"components\" is missing or not an object", source);
        return SP<EntityDescriptionDTO>();
    }

    CVector<SP<IComponentDescriptionDTO>> dtos;
    const Json::CJsonObject* members = components->GetObject();
    // Walked by index rather than looked up by name, which keeps the order of the members and
    // gives each listed member its own settings object, even where a key repeats.
    for (int i = 0; members != nullptr && i < members->GetSize(); ++i)
    {
        const Json::CJsonNamedNode* member = (*members)[i];
        // A std::string must not be built from a null pointer, so a nameless member is looked up
        // under the empty key.
        const char* key = member->GetName() != nullptr ? member->GetName() : "";
        SP<IComponentDescriptionDTO> dto = mapping.CreateMappedType(std::string(key));
        if (dto.IsNull())
        {
            CLog::Warning("%s: component \"%s\" is of no registered kind; skipped", source, key);
            continue;
        }
        const Json::CJsonNode& settings = *member->GetValue();
        // Kinds without settings are written with an empty object too.
        if (!dto->FromJson(settings) || settings.GetType() != Json::CJsonNode::JSON_OBJECT)
            CLog::Warning("%s: component \"%s\" has missing or mistyped settings; defaults used", source, key);
        // Reached after the warning too: mistyped settings still give the component, with
        // defaults, whereas an unregistered key gives none. With "id" 7 and components "a" and
        // "b", of which just "a" is registered, the result is entity 7 with one settings object.
        dtos.PushBack(dto);
    }
    return SP<EntityDescriptionDTO>(new EntityDescriptionDTO(entityId, dtos));
}

SP<EntityDescriptionDTO> EntityDescriptionDTO::MakeFromFile(const char* path,
                                                            const StringToComponentDescriptionDTOClassMapping& mapping)
{
    CFileData file(path, false);
    // The file layer has logged why the file could not be read.
    if (!file.IsLoaded())
        return SP<EntityDescriptionDTO>();
    // The path doubles as the source name, so parse errors name the file. The length goes along
    // because the text is read by size.
    return MakeFromJSON(reinterpret_cast<const char*>(file.GetData()), file.GetSize(), mapping, path);
}
} // namespace GenericSwitcher
