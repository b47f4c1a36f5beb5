#include "tutorial/TutorialProgressionManager.h"

#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"
#include "vedozorari-common/rpc/RpcJson.h"

#include <string>

const char* const TutorialProgressionManager::mTutorialProgresionFilename = "TutorialProgression.dat";

TutorialProgressionManager::TutorialProgressionManager(const Vedozorari::IPersistenceManager& persistence,
                                                       const Vedozorari::ICoreUserIdProvider&)
    : persistence(persistence)
{
}

void TutorialProgressionManager::Initialize()
{
    completed.Clear();
    std::string text;
    persistence.LoadText(mTutorialProgresionFilename, text, 0);
    if (text.empty())
        return;
    Json::CJsonParser parser;
    if (!Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()),
                                 static_cast<int>(text.size())) ||
        !parser.IsValid() || parser.GetRoot() == nullptr)
        return;
    Vedozorari::RpcJson::ReadIntElements(Vedozorari::RpcJson::Member(parser.GetRoot(), "completeTutorialIds"),
                                         completed);
}

bool TutorialProgressionManager::IsTutorialCompleted(int id) const { return IsTutorialGroupCompleted(id); }

bool TutorialProgressionManager::IsTutorialGroupCompleted(int group) const
{
    for (int id : completed)
    {
        if (id == group)
            return true;
    }
    return false;
}

void TutorialProgressionManager::TutorialGroupCompleted(int group)
{
    if (IsTutorialGroupCompleted(group))
        return;
    completed.PushBack(group);
    Json::CJsonNode root(Json::CJsonNode::JSON_OBJECT);
    Json::CJsonNode* ids = root.AddObjectValue("completeTutorialIds", Json::CJsonNode::JSON_ARRAY);
    for (int id : completed)
        ids->AddArrayValue(id);
    const std::string text = Json::CJsonEncoder::Encode(root);
    persistence.SaveText(mTutorialProgresionFilename, text.c_str(), static_cast<unsigned int>(text.size()), 0);
}
