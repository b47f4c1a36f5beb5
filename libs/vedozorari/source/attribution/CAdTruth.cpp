/*
 * Reports the first start of an install by loading a tracking address in a hidden web view, and
 * remembers in a small JSON file whether that worked. The constructor loads this state,
 * NotifyInstallAndFirstStart builds the address and starts the load, and the two web view
 * callbacks record the outcome and save it. Once a success is saved, later runs send nothing more.
 * A failed load is not repeated by itself but waits for the next call, which then also reports the
 * earlier failures.
 */
#include "vedozorari/attribution/CAdTruth.h"

#include "core/base/CLog.h"
#include "core/strings/CUrl.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"
#include "vedozorari/install/CVornAppStartupManager.h"
#include "vedozorari/install/ITimeProvider.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace Vedozorari
{
const char* const CAdTruth::mSavedStateFileName = "adtruth-state.dat";

namespace
{
// Both overloads turn a missing text into an empty one, so callers can print it or test its first
// character without checking for null.
const char* Text(const CString& text) { return text.IsNull() ? "" : text.Get(); }

const char* Text(const char* text) { return text != nullptr ? text : ""; }

// Appends a bounded print at the end of the buffer's text.
void Append(char* buffer, int size, const char* format, ...) __attribute__((format(printf, 3, 4)));
void Append(char* buffer, int size, const char* format, ...)
{
    const size_t used = std::strlen(buffer);
    // Only the closing zero still fits, so nothing is added. With size 8 and 5 characters used,
    // vsnprintf gets 3 bytes and writes at most 2 characters and the zero; the rest is cut off.
    if (static_cast<int>(used) >= size - 1)
    {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer + used, static_cast<size_t>(size) - used, format, arguments);
    va_end(arguments);
}
} // namespace

// The port is written even where it is the usual one for the scheme. A null host leaves its place
// empty.
std::string CAdTruth::GetDefaultLiveUrl(const char* host, int port, bool https)
{
    return std::string(https ? "https://" : "http://") + Text(host) + ":" + std::to_string(port) +
           "/modules/adTracking/firstStart.jsp";
}

std::string CAdTruth::GetDefaultQAUrl(const char* host, int port, bool https)
{
    return std::string(https ? "https://" : "http://") + Text(host) + ":" + std::to_string(port) + "/firststart";
}

// Without a file, or with an empty one, the state keeps its values. A missing member keeps its
// value too, while one of another type is reset to 0, false or no text.
void CAdTruth::CSavedAdTruthState::Load(const IPersistenceManager& persistence)
{
    std::string text;
    if (!persistence.LoadText(mSavedStateFileName, text, 0) || text.empty())
    {
        return;
    }
    Json::CJsonParser parser;
    Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    const Json::CJsonNode* root = parser.IsValid() ? parser.GetRoot() : nullptr;
    if (root == nullptr)
    {
        CLog::Warning("Attribution state \"%s\" is unreadable; notifying again", mSavedStateFileName);
        return;
    }
    if (const Json::CJsonNode* node = root->GetObjectValue("firstAttemptTimestamp"))
        firstAttemptTimestamp = node->GetType() == Json::CJsonNode::JSON_INTEGER ? node->GetInteger() : 0;
    if (const Json::CJsonNode* node = root->GetObjectValue("numFailedAttempts"))
        numFailedAttempts = node->GetType() == Json::CJsonNode::JSON_INTEGER ? static_cast<int>(node->GetInteger()) : 0;
    if (const Json::CJsonNode* node = root->GetObjectValue("notificationSent"))
        notificationSent = node->GetType() == Json::CJsonNode::JSON_BOOL && node->GetBool();
    if (const Json::CJsonNode* node = root->GetObjectValue("installReferrer"))
        installReferrer = node->GetType() == Json::CJsonNode::JSON_STRING ? CString(node->GetString()) : CString();
}

void CAdTruth::CSavedAdTruthState::Save(const IPersistenceManager& persistence) const
{
    Json::CJsonNode root(Json::CJsonNode::JSON_OBJECT);
    root.AddObjectValue("firstAttemptTimestamp", firstAttemptTimestamp);
    root.AddObjectValue("numFailedAttempts", numFailedAttempts);
    root.AddObjectValue("notificationSent", notificationSent);
    // An empty referrer is left out, so Load finds no such member and leaves the field alone.
    if (!installReferrer.IsNull() && installReferrer.Get()[0] != '\0')
    {
        root.AddObjectValue("installReferrer", installReferrer.Get());
    }
    const std::string text = Json::CJsonEncoder::Encode(root);
    if (!persistence.SaveText(mSavedStateFileName, text.c_str(), static_cast<unsigned int>(text.size()), 0))
    {
        CLog::Warning("Could not write the attribution state \"%s\"", mSavedStateFileName);
    }
}

CAdTruth::CAdTruth(CWebView& webView, const IPersistenceManager& persistence, IInstallIdProvider& installIds,
                   CClientFlavourProvider& flavours, ITimeProvider& time, const char* advertisingId,
                   bool advertisingTrackingEnabled, const char* baseUrl)
    : webView(webView)
    , persistence(persistence)
    , installIds(installIds)
    , flavours(flavours)
    , time(time)
    , advertisingId(advertisingId)
    , advertisingTrackingEnabled(advertisingTrackingEnabled)
    , baseUrl(baseUrl)
{
    // This host has no install referrer to add.
    state.Load(persistence);
}

void CAdTruth::NotifyInstallAndFirstStart()
{
    // Set by a successful load only, so after a failure the next call tries again.
    if (state.notificationSent)
    {
        return;
    }
    char url[URL_BUFFER_SIZE];
    GenerateFullUrl(url, sizeof(url));
    webView.LaunchHiddenWebView(url, this);
}

void CAdTruth::GenerateFullUrl(char* buffer, int size)
{
    if (size <= 0)
    {
        return;
    }
    // Append looks for the closing zero to find the end of the text, so the buffer must start as
    // an empty string.
    buffer[0] = '\0';
    Append(buffer, size, "%s?installId=%s&clientFlavourId=%i", Text(baseUrl), installIds.GetInstallId(),
           flavours.GetClientFlavour());
    if (Text(advertisingId)[0] != '\0')
    {
        Append(buffer, size, "&idfa=%s&idfa_limited=%s", Text(advertisingId),
               advertisingTrackingEnabled ? "true" : "false");
    }
    if (Text(state.installReferrer)[0] != '\0')
    {
        // Percent encoding can turn one byte into three, such as & into %26, so 10 bytes need up
        // to 31 with the closing zero. Printing c_str() stops at the first zero and leaves out the
        // unused rest.
        std::string encoded(std::strlen(state.installReferrer.Get()) * 3 + 1, '\0');
        CUrl::EncodeUrlParameter(state.installReferrer.Get(), &encoded[0], static_cast<unsigned int>(encoded.size()));
        Append(buffer, size, "&referrer=%s", encoded.c_str());
    }
    if (state.numFailedAttempts > 0)
    {
        // With a first failure at 1000 and the time now 1600, the delay sent is 600. If the clock
        // was set back in between, the difference is negative and 0 is sent.
        long long delay = time.GetSecsSince1970() - state.firstAttemptTimestamp;
        Append(buffer, size, "&deliveryDelay=%lld&numFailedAttempts=%i", delay < 0 ? 0 : delay,
               state.numFailedAttempts);
    }
}

void CAdTruth::OnWebViewPageLoadSuccess()
{
    state.notificationSent = true;
    state.Save(persistence);
}

void CAdTruth::OnWebViewPageLoadError(const char*)
{
    // Tested before the count goes up, so only the first failure sets the time. Failures at 1000
    // and 1300 leave the time at 1000 and the count at 2.
    if (state.numFailedAttempts == 0)
    {
        state.firstAttemptTimestamp = time.GetSecsSince1970();
    }
    ++state.numFailedAttempts;
    state.Save(persistence);
}
} // namespace Vedozorari
