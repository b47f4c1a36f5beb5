#pragma once
// Asks the shell to open its settings panel.

#include "wexmoorcommon/flash/Event.h"

class ShowSettingsViewEvent : public Flash::Event
{
public:
    static constexpr CStringId SHOW_SETTINGS_VIEW{"ShowSettingsViewEvent::SHOW_SETTINGS_VIEW"};

    explicit ShowSettingsViewEvent(const CStringId& type) : Flash::Event(type) {}
};
