/*
 * Holds the sound and music switches, both on by default, and turns them to and from JSON.
 * Toggling flips a switch and then dispatches a save event carrying this object, so the new state
 * is what gets saved; loading dispatches nothing.
 */
#include "shell/model/AudioSettings.h"

#include "json/CJsonNode.h"
#include "shell/event/SerialisableEvent.h"

const CString AudioSettings::mIdentifier("AudioSettings");

namespace
{
// A missing key reads as on, but a value that is no bool reads as off: a "sound" of 1 gives false.
bool ReadSwitch(const Json::CJsonNode& root, const char* key)
{
    const Json::CJsonNode* value = root.GetObjectValue(key);
    if (value == nullptr)
        return true;
    return value->GetType() == Json::CJsonNode::JSON_BOOL && value->GetBool();
}
} // namespace

AudioSettings::AudioSettings(Robotlegs::ServiceLocator& locator) : Robotlegs::Actor(locator), sound(true), music(true)
{
}

void AudioSettings::FromJsonObject(const Json::CJsonNode* node)
{
    // Without a JSON object both switches keep their present values.
    if (node == nullptr || node->GetType() != Json::CJsonNode::JSON_OBJECT)
        return;
    sound = ReadSwitch(*node, "sound");
    music = ReadSwitch(*node, "music");
}

void AudioSettings::AddToJsonNode(Json::CJsonNode& node) const
{
    node.AddObjectValue("sound", sound);
    node.AddObjectValue("music", music);
}

void AudioSettings::ToggleSound()
{
    sound = !sound;
    Dispatch(SerialisableEvent(SerialisableEvent::SAVE, *this));
}

void AudioSettings::ToggleMusic()
{
    music = !music;
    Dispatch(SerialisableEvent(SerialisableEvent::SAVE, *this));
}
