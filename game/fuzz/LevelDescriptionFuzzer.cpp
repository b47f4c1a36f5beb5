// Any bytes read as a downloaded level description: the description read, its copy into a level
// and the level's star outputs never crash, and a classic level always has three outputs.
#include "core/base/CLog.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Level.h"
#include "shell/model/LevelOutputCalculator.h"
#include "shell/model/LevelsModel.h"
#include "shell/model/level/LevelDTO.h"
#include "shell/service/LevelLoadingService.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    // An exact copy: a read past the end is a fault the sanitizer sees.
    const std::vector<unsigned char> bytes(data, data + size);
    Json::CJsonParser parser;
    if (bytes.empty() || !Json::CJsonReader::Read(parser, bytes.data(), static_cast<int>(bytes.size())) ||
        !parser.IsValid() || parser.GetRoot() == nullptr)
        return 0;

    LevelDTO dto;
    dto.FromJsonObject(*parser.GetRoot());
    SP<Level> level(new Level(1));
    LevelLoadingService::InjectLevelDTO(*level, dto);

    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
    locator.RegisterSingleton<ILevelsModel, LevelsModel>();
    locator.Resolve<ILevelsModel>()->AddLevel(level);
    LevelOutputCalculator calculator(locator);
    calculator.StoreNumberOfStarsForAllLevels();
    if (calculator.CalculateOutputs(1).GetSize() != LevelOutputCalculator::NUMBER_OF_STARS)
        std::abort();
    return 0;
}
