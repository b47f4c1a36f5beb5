#include "shared/model/ProductPlacement.h"

#include <string>

const CString ProductPlacement::PRE("Pre");
const CString ProductPlacement::INGAME("In");
const CString ProductPlacement::POST("Post");
const CString ProductPlacement::MAP("Map");
const CString ProductPlacement::COLLUNLCK("CollUnlck");
const CString ProductPlacement::MSG("Msg");

// The name is data (it may come with a purchase event), so it is joined, never used as a format.
ProductPlacement::ProductPlacement(const CString& name, int levelId)
    : name(name)
    , levelId(levelId)
    , text((std::string(name.Get() != nullptr ? name.Get() : "") + ",," + std::to_string(levelId)).c_str())
{
}
