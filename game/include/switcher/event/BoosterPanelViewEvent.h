#pragma once
// A booster button of the boosters panel was touched, or the panel is asked to slide in or out.

#include "wexmoorcommon/flash/Event.h"

class BoosterViewController;

class BoosterPanelViewEvent : public Flash::Event
{
public:
    static constexpr CStringId BOOSTER_PANEL_CLICKED{"BoosterPanelViewEvent::BOOSTER_PANEL_CLICKED"};
    static constexpr CStringId BOOSTER_PANEL_REQUEST_SHOW{"BoosterPanelViewEvent::BOOSTER_PANEL_REQUEST_SHOW"};
    static constexpr CStringId BOOSTER_PANEL_REQUEST_HIDE{"BoosterPanelViewEvent::BOOSTER_PANEL_REQUEST_HIDE"};

    explicit BoosterPanelViewEvent(const CStringId& type, BoosterViewController* button = nullptr)
        : Flash::Event(type), button(button)
    {
    }

    BoosterViewController* button;
};
