#pragma once
// Flashes the tiles of a list of board objects: one short-lived effect object on each, and one
// callback when the flash of the whole list is over. Either a named particle effect on a new
// object (ended by the effects' own end events) or a copy of a scene (ended by a timer). The
// flash objects stay until the helper goes; the owner keeps it alive while the flash runs.

#include "core/base/SP.h"
#include "core/containers/CVector.h"

#include <functional>
#include <memory>

class BoardObjectView;
class BoardView;
class CSceneObject;
class IAssetManager;
class ManagedSceneObject;

namespace Flash
{
class Event;
class Timer;
class TimerManager;
} // namespace Flash

namespace GenericSwitcher
{
class AnimationController;
}

class TileEffectFlashHelper
{
public:
    static constexpr float FLASH_Z = 25.0f;

    struct Data
    {
        virtual ~Data() {}
        virtual CSceneObject* GetSceneObject() const = 0;
        // The position of the object's id in the list given to the helper.
        int index = 0;
        SP<BoardObjectView> view;
    };
    struct SceneFileData : Data
    {
        CSceneObject* GetSceneObject() const override;
        SP<ManagedSceneObject> scene;
    };
    struct EffectsData : Data
    {
        ~EffectsData() override;
        CSceneObject* GetSceneObject() const override { return sceneObject.get(); }
        std::unique_ptr<CSceneObject> sceneObject;
        GenericSwitcher::AnimationController* controller = nullptr;
        unsigned long listenerId = 0;
    };

    explicit TileEffectFlashHelper(BoardView& boardView);
    // Drops a pending callback: it never runs after the helper has gone.
    ~TileEffectFlashHelper();
    TileEffectFlashHelper(const TileEffectFlashHelper&) = delete;
    TileEffectFlashHelper& operator=(const TileEffectFlashHelper&) = delete;

    // Ids without a board object are skipped; with none found the callback runs inside.
    void StartFromEffectsFile(const CVector<unsigned int>& ids, const std::function<void()>& callback,
                              const char* effectName);
    void StartFromSceneFile(Flash::TimerManager& timers, IAssetManager& assets, const CVector<unsigned int>& ids,
                            const std::function<void()>& callback, const char* sceneName, float seconds);
    // Forgets the pending callback (and its timer) without calling it; the flash objects stay.
    void Reset();

    const CVector<SP<Data>>& GetRecords() const { return records; }

private:
    void CreateObjects(const CVector<unsigned int>& ids, const std::function<void()>& callback,
                       const std::function<SP<Data>(int, const SP<BoardObjectView>&)>& maker);
    void OnAnimationComplete(EffectsData& record);
    void Finish();
    // The flash's place: the object's x and y, in front of the pieces.
    static void PlaceOn(CSceneObject& flash, const BoardObjectView& view);

    BoardView& boardView;
    CVector<SP<Data>> records;
    std::function<void()> callback;
    int completed;
    SP<Flash::Timer> timer;
};
