#pragma once
// Fills the descriptions model from the game's entity description files and announces
// EntityDescriptionLoaderServiceEvent::LOAD_COMPLETE when done.

namespace GenericSwitcher
{
class IEntityDescriptionLoaderService
{
public:
    virtual ~IEntityDescriptionLoaderService() {}

    virtual void Load() = 0;
    virtual bool HasDataBeenLoaded() const = 0;
};
} // namespace GenericSwitcher
