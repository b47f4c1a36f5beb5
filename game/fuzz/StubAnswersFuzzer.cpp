// Any bytes as the JSON answer array of a batch: every element goes to a fresh listener object
// of every remote method of every API (sent or not), and so do the failure statuses. Each
// answer must end in exactly one callback with its id, never a crash, and leave no id behind.
#include "core/base/CLog.h"
#include "derartest/RecordingAppBoosterApiListener.h"
#include "derartest/RecordingAppCollaborationApiListener.h"
#include "derartest/RecordingAppStarLevelApiListener.h"
#include "derartest/RecordingAppStarLevelGameRoundApiListener.h"
#include "gametest/RecordingAppAppointmentApiListener.h"
#include "gametest/RecordingAppCollectionFeatureApiListener.h"
#include "gametest/RecordingAppOpenGraphPublisherListener.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorariclientapitest/RecordingAppApiListener.h"
#include "vedozorariclientapitest/RecordingAppFacebookApiListener.h"
#include "vedozorariclientapitest/RecordingAppFacebookEventTrackingListener.h"
#include "vedozorariclientapitest/RecordingAppProductApiListener.h"
#include "vedozorariclientapitest/RecordingAppSocialUserApiListener.h"
#include "vedozorariclientapitest/RecordingAppVirtualCurrencyApiListener.h"
#include "vedozorariclientapitest/RecordingAppVorndomApiListener.h"
#include "vedozorariclientapitest/RecordingClientVersionCheckListener.h"
#include "vedozorariclientapitest/RecordingMessageApiListener.h"
#include "vedozorariclientapitest/RecordingStaticFileManagerApiListener.h"

#include <cstdint>
#include <cstdlib>

namespace
{
const int ELEMENTS_PER_INPUT = 8;

void DriveAll(const JsonRpc::CResponse& response)
{
    {
        RecordingAppBoosterApiListener recorder;
        if (recorder.DriveEveryListenerObject(response) != 0)
            std::abort();
    }
    {
        RecordingAppCollaborationApiListener recorder;
        if (recorder.DriveEveryListenerObject(response) != 0)
            std::abort();
    }
    {
        RecordingAppStarLevelApiListener recorder;
        if (recorder.DriveEveryListenerObject(response) != 0)
            std::abort();
    }
    {
        RecordingAppStarLevelGameRoundApiListener recorder;
        if (recorder.DriveEveryListenerObject(response) != 0)
            std::abort();
    }
    {
        RecordingAppAppointmentApiListener recorder;
        if (recorder.DriveEveryListenerObject(response) != 0)
            std::abort();
    }
    {
        RecordingAppCollectionFeatureApiListener recorder;
        if (recorder.DriveEveryListenerObject(response) != 0)
            std::abort();
    }
    {
        RecordingAppOpenGraphPublisherListener recorder;
        if (recorder.DriveEveryListenerObject(response) != 0)
            std::abort();
    }
    {
        RecordingAppApiListener recorder;
        if (recorder.DriveEveryListenerObject(response) != 0)
            std::abort();
    }
    {
        RecordingAppFacebookApiListener recorder;
        if (recorder.DriveEveryListenerObject(response) != 0)
            std::abort();
    }
    {
        RecordingAppFacebookEventTrackingListener recorder;
        if (recorder.DriveEveryListenerObject(response) != 0)
            std::abort();
    }
    {
        RecordingAppProductApiListener recorder;
        if (recorder.DriveEveryListenerObject(response) != 0)
            std::abort();
    }
    {
        RecordingAppSocialUserApiListener recorder;
        if (recorder.DriveEveryListenerObject(response) != 0)
            std::abort();
    }
    {
        RecordingAppVirtualCurrencyApiListener recorder;
        if (recorder.DriveEveryListenerObject(response) != 0)
            std::abort();
    }
    {
        RecordingAppVorndomApiListener recorder;
        if (recorder.DriveEveryListenerObject(response) != 0)
            std::abort();
    }
    {
        RecordingClientVersionCheckListener recorder;
        if (recorder.DriveEveryListenerObject(response) != 0)
            std::abort();
    }
    {
        RecordingMessageApiListener recorder;
        if (recorder.DriveEveryListenerObject(response) != 0)
            std::abort();
    }
    {
        RecordingStaticFileManagerApiListener recorder;
        if (recorder.DriveEveryListenerObject(response) != 0)
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (CLog::SetLevel(CLog::LEVEL_NONE), true);
    (void)quiet;
    if (size > (1u << 16))
        return 0;

    // The failure statuses carry no bytes: driven once, not with every input.
    static const bool failures = []
    {
        DriveAll(JsonRpc::CResponse(nullptr, JsonRpc::CResponse::STATUS_ERROR));
        DriveAll(JsonRpc::CResponse(nullptr, JsonRpc::CResponse::STATUS_TIMED_OUT));
        DriveAll(JsonRpc::CResponse(nullptr, JsonRpc::CResponse::STATUS_CANCELLED));
        return true;
    }();
    (void)failures;
    Json::CJsonParser parser;
    if (!Json::CJsonReader::Read(parser, data, static_cast<int>(size)) || parser.GetRoot() == nullptr)
        return 0;
    const Json::CJsonNode* root = parser.GetRoot();
    // The sender hands each element of an answer array to its call; anything else is fed whole.
    // Each element is an answer of its own: a budget of eight per input keeps every seed whole.
    if (root->GetType() == Json::CJsonNode::JSON_ARRAY)
    {
        int driven = 0;
        for (const Json::CJsonNode* element : *root->GetArray())
        {
            if (++driven > ELEMENTS_PER_INPUT)
                break;
            DriveAll(JsonRpc::CResponse(element, JsonRpc::CResponse::STATUS_ANSWERED));
        }
    }
    else
    {
        DriveAll(JsonRpc::CResponse(root, JsonRpc::CResponse::STATUS_ANSWERED));
    }
    return 0;
}
