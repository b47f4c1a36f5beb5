// Any bytes read as each of the shell's four settings files: the
// settings read never crash, and what they save reads back to the same settings.
#include "core/base/CLog.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/AudioSettings.h"
#include "shell/model/MessagesStorage.h"
#include "shell/model/settings/FacebookSettings.h"
#include "shell/model/settings/LifeStorage.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// The settings' file text, as saving writes it.
std::string Saved(const IJsonSerialisable& object)
{
    Json::CJsonNode node(Json::CJsonNode::JSON_OBJECT);
    object.AddToJsonNode(node);
    return Json::CJsonEncoder::Encode(node);
}

bool ReadText(IJsonSerialisable& object, const unsigned char* bytes, int length)
{
    Json::CJsonParser parser;
    if (length <= 0 || !Json::CJsonReader::Read(parser, bytes, length) || !parser.IsValid() ||
        parser.GetRoot() == nullptr)
        return false;
    object.FromJsonObject(parser.GetRoot());
    return true;
}

template <typename T>
void CheckRoundTrip(Robotlegs::ServiceLocator& locator, const std::vector<unsigned char>& bytes)
{
    T first(locator);
    ReadText(first, bytes.data(), static_cast<int>(bytes.size()));
    const std::string text = Saved(first);
    T second(locator);
    if (!ReadText(second, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size())))
        std::abort();
    if (Saved(second) != text)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    // An exact copy: a read past the end is a fault the sanitizer sees.
    const std::vector<unsigned char> bytes(data, data + size);
    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
    CheckRoundTrip<AudioSettings>(locator, bytes);
    CheckRoundTrip<LifeStorage>(locator, bytes);
    CheckRoundTrip<FacebookSettings>(locator, bytes);
    CheckRoundTrip<MessagesStorage>(locator, bytes);
    return 0;
}
