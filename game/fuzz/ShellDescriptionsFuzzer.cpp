// Any bytes read as the bundle's booster or collection descriptions: broken files add nothing,
// entries of the wrong shape are skipped or read as 0 or empty, and nothing crashes.
#include "core/base/CLog.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/controller/LoadBoosterDescriptionsCommand.h"
#include "shell/controller/LoadCollectionDescriptionsCommand.h"
#include "shell/model/BoosterDescriptionsModel.h"
#include "shell/model/CollectionDescriptionsModel.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// Feeds the same bytes to two separate readers. For boosters the JSON is parsed here and its root
// given to a command, whose results are read back from the model registered in the locator; input
// that does not parse skips this half. For collections the raw text goes straight to ReadText,
// which runs for every input, even an empty one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    const std::vector<unsigned char> bytes(data, data + size);
    const int length = static_cast<int>(bytes.size());
    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
    locator.RegisterSingleton<BoosterDescriptionsModel, BoosterDescriptionsModel>();

    Json::CJsonParser parser;
    // The length test comes first so that an empty vector's data pointer, which may be null, never
    // reaches the parser.
    if (length > 0 && Json::CJsonReader::Read(parser, bytes.data(), length) && parser.IsValid() &&
        parser.GetRoot() != nullptr)
    {
        LoadBoosterDescriptionsCommand command(locator, *parser.GetRoot());
        command.Execute();
        const CHashMap<unsigned int, SP<BoosterDescription>>& descriptions =
            locator.Resolve<BoosterDescriptionsModel>()->GetDescriptions();
        for (int i = 0; i < descriptions.GetSize(); ++i)
        {
            const BoosterDescription& description = *descriptions.GetEntry(i).value;
            // Each entry must be stored under its own id. The null test guards the strlen after
            // it, and a name may not outgrow its source: 40 bytes of input cannot give 41
            // characters.
            if (description.GetId() != descriptions.GetEntry(i).key || description.GetName().Get() == nullptr ||
                std::strlen(description.GetName().Get()) > bytes.size())
                std::abort();
        }
    }

    CollectionDescriptionsModel collections;
    const bool read = LoadCollectionDescriptionsCommand::ReadText(reinterpret_cast<const char*>(bytes.data()), length,
                                                                  "fuzz", collections);
    // A refused text must leave the model empty, with no entries kept from before the failure. A
    // successful read may also give none.
    if (!read && collections.GetDescriptions().GetSize() != 0)
        std::abort();
    return 0;
}
