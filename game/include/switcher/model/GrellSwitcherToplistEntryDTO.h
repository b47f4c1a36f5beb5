#pragma once
// One row of a level's toplist as the shell converts it for the board.

#include "shared/model/ToplistEntryData.h"

class GrellSwitcherToplistEntryDTO : public ToplistEntryData
{
public:
    using ToplistEntryData::ToplistEntryData;
};
