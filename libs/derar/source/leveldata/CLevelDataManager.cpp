#include "derar/leveldata/CLevelDataManager.h"

#include "core/base/CLog.h"
#include "core/io/CAppFileUtil.h"
#include "core/strings/CString.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari/staticresource/CStaticResourceProvider.h"

#include <cstring>

namespace Derar
{
CLevelDataManager::CLevelDataManager(const char* serverPath, const char* resourcePath,
                                     Vedozorari::CStaticResourceProvider& provider)
{
    CString content;
    provider.GetContent(serverPath, resourcePath, &content);
    const char* text = content.Get() != nullptr ? content.Get() : "";
    const unsigned int length = static_cast<unsigned int>(std::strlen(text));
    if (length == 0)
    {
        CLog::Error("Level data: nothing read for %s; no levels", serverPath != nullptr ? serverPath : "");
        return;
    }
    if (Read(text, length))
        return;
    // A broken download must not leave the game without levels: the bundle's copy is whole.
    CLog::Error("Level data: the copy of %s does not parse; reading %s instead",
                serverPath != nullptr ? serverPath : "", resourcePath != nullptr ? resourcePath : "");
    unsigned int size = 0;
    unsigned char* bundled = resourcePath != nullptr ? CAppFileUtil::LoadFileData(resourcePath, size) : nullptr;
    if (bundled == nullptr || !Read(reinterpret_cast<const char*>(bundled), size))
        CLog::Error("Level data: %s does not parse either; no levels", resourcePath != nullptr ? resourcePath : "");
    delete[] bundled;
}

CLevelDataManager::~CLevelDataManager()
{
    for (CLevelData* level : levels)
        delete level;
    delete parser;
}

bool CLevelDataManager::Read(const char* text, unsigned int length)
{
    Json::CJsonParser* candidate = new Json::CJsonParser();
    const Json::CJsonNode* list = nullptr;
    if (Json::CJsonReader::Read(*candidate, reinterpret_cast<const unsigned char*>(text), static_cast<int>(length)) &&
        candidate->IsValid() && candidate->GetRoot() != nullptr)
        list = candidate->GetRoot()->GetObjectValue("levels");
    if (list == nullptr || list->GetType() != Json::CJsonNode::JSON_ARRAY)
    {
        delete candidate;
        return false;
    }
    delete parser;
    parser = candidate;
    for (const Json::CJsonNode* element : *list->GetArray())
    {
        if (element == nullptr)
            continue;
        const Json::CJsonNode* id = element->GetObjectValue("id");
        const Json::CJsonNode* level = element->GetObjectValue("level");
        if (id == nullptr || level == nullptr)
            continue;
        CLevelData* data = new CLevelData();
        data->id = id->GetType() == Json::CJsonNode::JSON_INTEGER ? static_cast<int>(id->GetInteger()) : 0;
        data->level = level;
        levels.PushBack(data);
    }
    return true;
}

const CLevelData* CLevelDataManager::GetLevelData(int levelId) const
{
    if (levelId < 1)
        return nullptr;
    // The file lists the levels by id from 1; a file out of that order is still read by id.
    if (levelId <= levels.GetSize() && levels[levelId - 1]->id == levelId)
        return levels[levelId - 1];
    for (const CLevelData* level : levels)
    {
        if (level->id == levelId)
            return level;
    }
    return nullptr;
}
} // namespace Derar
