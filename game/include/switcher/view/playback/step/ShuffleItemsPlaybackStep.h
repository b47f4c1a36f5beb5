#pragma once
// Blocking: a shuffle is shown by a banner that slides in and straight out, a bird and a
// feather flying across the board with their whirlwind sounds, and every piece moving to its
// new tile 1.5 s after the banner is in. Ends when the pieces, both clips and the banner are
// done.

#include "core/containers/CVector.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "switcher/view/AnimationCompleteListener.h"
#include "switcher/view/playback/step/BoardPlaybackStep.h"

#include <memory>

class BoardView;
class CSceneObjectAnimation;
class CSceneObjectAnimations;
class IAssetManager;
class ICoreSystems;
class ManagedSceneObject;

namespace Robotlegs
{
class View;
}

namespace GenericSwitcher
{
class AnimationController;
}

class ShuffleItemsPlaybackStep : public BoardPlaybackStep
{
public:
    static const CStringId BANNER_SCENE;
    static const CStringId BIRD_SCENE;
    static const CStringId FEATHER_SCENE;
    static const CStringId SLIDE_IN;
    static const CStringId SLIDE_OUT;
    static const CStringId FLYING;
    static constexpr float PIECE_DELAY_SECONDS = 1.5f;
    static constexpr float PIECE_MOVE_SECONDS = 1.0f;

    // tiles[i] is piece ids[i]'s new tile.
    ShuffleItemsPlaybackStep(GenericSwitcher::TimelineManager& timelines, BoardView& boardView, IAssetManager& assets,
                             ICoreSystems& coreSystems, const CVector<unsigned int>& ids,
                             const CVector<GenericSwitcher::TileCoordinates>& tiles);
    ~ShuffleItemsPlaybackStep() override;
    void Start() override;

    const CVector<unsigned int>& GetIds() const { return ids; }
    CSceneObject* GetBanner() const;
    int GetClipCount() const { return clips.GetSize(); }

private:
    void OnShuffleTextAnimationInComplete(const CSceneObject* object, const CStringId& name);
    void OnShuffleTextAnimationOutComplete(const CSceneObject* object, const CStringId& name);
    void CheckForPlaybackStepCompletion();
    // Listens for the end of the banner's track; a banner without it is logged and counts as
    // having played it.
    void PlayBannerTrack(const CStringId& name);
    void DetachListener();
    void MovePieces();
    void LaunchClips();

    BoardView& board;
    IAssetManager& assets;
    ICoreSystems& coreSystems;
    CVector<unsigned int> ids;
    CVector<GenericSwitcher::TileCoordinates> tiles;
    int pieceCount;
    CVector<SP<ManagedSceneObject>> clips;
    struct SClipListener
    {
        GenericSwitcher::AnimationController* controller;
        std::weak_ptr<int> lifetime;
        unsigned long listenerId;
        bool done;
    };
    CVector<SClipListener> clipListeners;
    int piecesArrived;
    int clipsFinished;
    bool bannerOut;
    bool completed;
    SP<ManagedSceneObject> banner;
    SP<Robotlegs::View> bannerView;
    CSceneObjectAnimations* bannerAnimations;
    AnimationCompleteListener inListener;
    AnimationCompleteListener outListener;
    CSceneObjectAnimation* listenedTrack;
    AnimationCompleteListener* listened;
};
