#pragma once
// A dialog of a modal layer has closed; the layer that holds it takes it off its stack.

#include "wexmoorcommon/flash/Event.h"

class ModalView;

class ModalViewEvent : public Flash::Event
{
public:
    static constexpr CStringId CLOSED{"ModalViewEvent::CLOSED"};

    ModalViewEvent(const CStringId& type, const ModalView& view) : Flash::Event(type), view(view) {}

    const ModalView& view;
};
