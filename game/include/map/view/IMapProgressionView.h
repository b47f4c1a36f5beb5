#pragma once
// What the progression playback needs of the map view: its stations, the player's portrait, and
// a token that expires with the view, so that a playback outliving the view touches nothing.

#include "core/base/SP.h"

#include <memory>

class MapNodeProfilePictureFrameView;
class MapNodeViewController;

class IMapProgressionView
{
public:
    virtual ~IMapProgressionView() {}
    virtual SP<MapNodeViewController> GetMapNodeViewWithLevelId(unsigned int levelId) const = 0;
    // The first portrait of the player on the map, or an empty SP.
    virtual SP<MapNodeProfilePictureFrameView> GetUserProfilePictureView() const = 0;
    virtual void SetCurrentUserProfilePicVisibility(bool visible) = 0;
    virtual std::weak_ptr<int> GetLifetime() const = 0;
};
