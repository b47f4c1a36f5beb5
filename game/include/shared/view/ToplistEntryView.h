#pragma once
// One friend's card in a level's toplist: rank, portrait, name, score and a send-life button
// that offers a life once. Names and scores come from the backend: they are printed through
// fixed buffers, never as formats.

#include "core/base/SP.h"
#include "robotlegs/View.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <memory>

class CSceneObject;
class CSceneResources;
class CSpriteTemplate;
class GrellSharedToplistEntry;
class ICoreSystems;
class PortraitManager;

namespace Robotlegs
{
class ServiceLocator;
}

namespace GenericSwitcher
{
class ButtonViewController;
}

class ToplistEntryView : public Robotlegs::View, public Flash::EventDispatcher
{
public:
    static constexpr float PORTRAIT_SIZE = 125.0f;
    // Two digits of rank at most.
    static const int POSITION_BUFFER_SIZE = 3;
    // A name keeps at most this many bytes, cut on a whole character.
    static const int NAME_BUFFER_SIZE = 24;
    // Holds any value times 1000.
    static const int SCORE_BUFFER_SIZE = 16;

    // The portraits' sprites go into resources, which must outlive the card.
    ToplistEntryView(Robotlegs::ServiceLocator& locator, CSceneResources& resources, int position,
                     const SP<GrellSharedToplistEntry>& entry);
    ~ToplistEntryView() override;

    void SetPosition(int position);
    // Scores are kept in thousands.
    void SetScore(unsigned int value);
    // Every template adds a sprite, 125 x 125, centred in the portrait holder.
    void SetProfilePictureImage(const CSpriteTemplate& sprite, CSceneResources& resources);
    void OnSendLifeButtonTouched(const Flash::Event& event);

    long long GetUserId() const { return userId; }
    bool IsCurrentUser() const { return currentUser; }
    const char* GetPositionString() const { return positionString; }
    const char* GetNameString() const { return nameString; }
    const char* GetScoreString() const { return scoreString; }
    GenericSwitcher::ButtonViewController* GetSendLifeButton() const { return sendLifeButton.get(); }
    CSceneObject* GetSendLifeButtonObject() const;
    CSceneObject* GetSendLifeDone() const { return sendLifeDone; }
    CSceneObject* GetPortrait() const { return portrait; }

private:
    void Print(CSceneObject* object, const char* text);

    ICoreSystems* coreSystems;
    std::unique_ptr<GenericSwitcher::ButtonViewController> sendLifeButton;
    CSceneObject* sendLifeDone;
    unsigned long sendLifeListener;
    CSceneObject* positionText;
    CSceneObject* nameText;
    CSceneObject* scoreText;
    CSceneObject* portrait;
    long long userId;
    bool currentUser;
    std::unique_ptr<PortraitManager> portraits;
    char positionString[POSITION_BUFFER_SIZE];
    char nameString[NAME_BUFFER_SIZE];
    char scoreString[SCORE_BUFFER_SIZE];
    // A portrait download may answer after the card is gone.
    std::shared_ptr<int> lifetime;
};
