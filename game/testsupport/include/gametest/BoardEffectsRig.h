/*
 * Runs playback steps against a board view with no level around it. The rig puts its dispatcher,
 * core systems and scene maker into one service locator, and the timelines, the queue and the view
 * are built from that. A test defines scenes before anything asks for them, places pieces, queues
 * steps and then runs frames, which drive all the clocks by the same fixed step. Results are read
 * back from the recorded scene requests and sounds, from the pieces' positions, or from the number
 * of frames the queue took to empty.
 */
#pragma once
// A board view with its playback queue and timelines for tests of the effect steps, run in
// frames of 10 ms as the level runs them. Its asset manager makes scenes with the bone
// animations and tracks a test gives them; its sound service records what plays.

#include "app/CoreSystems.h"
#include "app/IAssetManager.h"
#include "core/animation/CBoneAnimationData.h"
#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/animation/CSceneObjectBoneAnimations.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "core/sound/CSilentSoundManager.h"
#include "core/sound/CSounds.h"
#include "gametest/StillTrack.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"
#include "wexmoorcommon/sound/SoundService.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Scenes by name: each made object carries the bone animations and tracks set for its name
// (lengths in seconds), and every name asked for is recorded.
class EffectSceneAssets : public IAssetManager
{
public:
    struct SScene
    {
        std::vector<std::pair<std::string, float>> bones;
        std::vector<std::pair<std::string, float>> tracks;
    };

    // Adds bone animations of those lengths (at 10 frames a second) to the object.
    static void AddBones(CSceneObject& object, const std::vector<std::pair<std::string, float>>& bones)
    {
        // With no bones given, no bone animation set is created here; UpdateBones and Playing both
        // allow for an object without one.
        if (bones.empty())
            return;
        object.CreateBoneAnimation(16);
        for (const auto& bone : bones)
        {
            // The half rounds to the nearest frame, as the cast alone would cut off, and the extra
            // frame closes the last interval: 0.5 s gives 5 intervals and so 6 frames. Lengths are
            // therefore kept to tenths of a second; 0.25 s becomes 3 intervals.
            SP<CBoneAnimationData> data(
                new CBoneAnimationData(static_cast<int>(bone.second * 10.0f + 0.5f) + 1, 10, 1));
            object.GetBoneAnimations()->AddAnimation(CStringId(bone.first.c_str()), CStringId(), "", data, false);
        }
    }

    bool HasSceneObject(const CStringId&) const override { return true; }
    SP<ManagedSceneObject> CreateSceneObject(const CStringId& id) override
    {
        // Recorded before the lookup, so names without a defined scene are counted too.
        requested.push_back(id);
        EmptyManagedSceneObject* made = new EmptyManagedSceneObject();
        CSceneObject* object = made->Get();
        object->SetName(id);
        // A name that was not defined still gives an object, with its name set but nothing added
        // to it.
        auto found = scenes.find(id.GetId());
        if (found != scenes.end())
        {
            AddBones(*object, found->second.bones);
            int layer = 0;
            for (const auto& track : found->second.tracks)
            {
                CSceneObjectAnimation* added = CSceneObjectAnimations::AddAnimation(
                    object, CStringId(track.first.c_str()), new StillTrack(track.second));
                added->clock.loopCount = 0;
                // Tracks get layers in the order they were given: the first is on 0, the second on
                // 1.
                added->layer = layer++;
            }
        }
        return SP<ManagedSceneObject>(made);
    }
    void ReleaseSceneObject(CSceneObject&) override {}
    CSceneObjectLayouts* GetSceneObjectLayouts(const CStringId&) override { return nullptr; }

    // Defining a name again replaces its scene for later requests; objects already made keep what
    // they got.
    void Define(const char* name, const SScene& scene) { scenes[CStringId(name).GetId()] = scene; }
    // Counts repeats, and also the scenes that Piece asks for, since it goes through the same
    // assets.
    int CountRequested(const char* name) const
    {
        int count = 0;
        for (const CStringId& id : requested)
            count += id == CStringId(name) ? 1 : 0;
        return count;
    }

    std::map<unsigned int, SScene> scenes;
    std::vector<CStringId> requested;
};

// Remembers every sound started, by the name it was registered under.
class RecordingSoundManager : public CSilentSoundManager
{
public:
    int LoadSound(const char* path, ESoundType type) override
    {
        const int handle = CSilentSoundManager::LoadSound(path, type);
        // The base class chooses the handle; a negative one is not remembered.
        if (handle >= 0)
            paths[handle] = path != nullptr ? path : "";
        return handle;
    }
    void PlaySound(int handle, int playCount) override
    {
        CSilentSoundManager::PlaySound(handle, playCount);
        // One entry for each call, whatever playCount is. The count check keeps an unknown handle
        // from adding an empty path to the map; it is logged as "?".
        played.push_back(paths.count(handle) != 0 ? paths[handle] : "?");
    }
    std::map<int, std::string> paths;
    std::vector<std::string> played;
};

// The locator refers to members of the rig, so those members have to stay in place and outlive the
// queue, the timelines and the view built from it.
struct SBoardEffectsRig
{
    // In seconds. The timer, the queue, the bones, the tracks and the controllers all advance by
    // this one value, which keeps them in step.
    static constexpr float FRAME = 0.01f;

    // names: the sounds to record, each registered under its own name.
    explicit SBoardEffectsRig(const std::vector<const char*>& names = {})
        : coreSystems(Systems()), sounds(&soundManager, 0)
    {
        for (const char* name : names)
            sounds.AddSound(CStringId(name), name);
        // Comes after the names are added. A sound gets its recorded path only when it passes
        // through the manager's LoadSound.
        sounds.LoadSounds();
        soundService.reset(new WexmoorCommon::SoundService(soundManager, &sounds));
        // These are registered before the timelines, the queue and the view are made, because
        // their constructors are handed the locator. The objects are members of the rig, so the
        // locator must not own them.
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(&coreSystems);
        locator.RegisterUnmanagedSingleton<IAssetManager, EffectSceneAssets>(&assets);
        timelines.reset(new GenericSwitcher::TimelineManager(locator));
        queue.reset(new GenericSwitcher::PlaybackQueue(locator));
        view.reset(new BoardView(locator, mediators, 1));
    }
    ~SBoardEffectsRig()
    {
        // Left to the order of the members, the view would go first. Steps still queued can refer
        // to the view and the timelines, so the queue is dropped before either.
        queue.reset();
        timelines.reset();
        view.reset();
        soundService.reset();
    }
    // Static, because it is called while the rig's members are still being built. Everything
    // except the screen size keeps its default.
    static CoreSystems::SSystems Systems()
    {
        CoreSystems::SSystems systems;
        systems.screenSize = Math::CVector2i(640, 1136);
        return systems;
    }

    // Define the scene before placing the piece, since its animations are added when the scene is
    // made and not later.
    SP<BoardObjectView> Piece(unsigned int id, unsigned int column, unsigned int row, const char* scene = "item_apple")
    {
        return view->CreateBoardObjectView(id, assets.CreateSceneObject(CStringId(scene)),
                                           GenericSwitcher::TileCoordinates(column, row), 0);
    }
    // Pass a newly made step each time: every call wraps the bare pointer in its own SP, which
    // takes ownership.
    void Queue(GenericSwitcher::PlaybackStep* step)
    {
        queue->QueuePlaybackStep(SP<GenericSwitcher::PlaybackStep>(step));
    }
    // Completed steps count as well, so with none pending, none running and one completed the
    // queue is still busy.
    bool Idle() const { return queue->GetPendingCount() + queue->GetRunningCount() + queue->GetCompletedCount() == 0; }
    // The queue, the bone clocks and tracks, the timer manager twice, the controllers, the
    // timelines, then the poses.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            ++frame;
            timer.Advance(FRAME);
            // The queue runs before the animations, so what a step starts under the view in this
            // frame already moves on by 10 ms in it.
            queue->Update(FRAME);
            UpdateBones(view->GetSceneObject());
            CSceneObjectAnimations::Update(view->GetSceneObject(), FRAME);
            // Both calls see the same timer, so no time passes between them. The manager is not
            // part of the rig and is not cleared when the rig goes.
            Flash::TimerManager::Get().Update(timer);
            Flash::TimerManager::Get().Update(timer);
            GenericSwitcher::AnimationController::Update(view->GetSceneObject(), FRAME);
            timelines->Update(timer);
            // Poses are applied after the clocks have moved, so what a test reads between frames
            // belongs to the latest frame.
            CSceneObjectAnimations::UpdateTransformation(view->GetSceneObject());
            soundService->Update(timer);
        }
    }
    // Frames until the queue is idle; the number of frames it took, or -1.
    int RunUntilIdle(int maxFrames = 2000)
    {
        for (int i = 0; i < maxFrames; ++i)
        {
            // Checked before the frame is run: an idle queue returns 0 and runs nothing, and one
            // that empties in the third frame returns 3.
            if (Idle())
                return i;
            Frames(1);
        }
        // The last frame allowed may be the one that empties the queue, so it is checked once more
        // before giving up.
        return Idle() ? maxFrames : -1;
    }
    // Walks the whole tree, each parent before its children, because bone animations may sit on
    // any object below the view.
    static void UpdateBones(CSceneObject* object)
    {
        if (object == nullptr)
            return;
        if (object->GetBoneAnimations() != nullptr)
            object->GetBoneAnimations()->Update(FRAME);
        for (int i = 0; i < object->GetNumChildren(); ++i)
            UpdateBones(object->GetChild(i));
    }
    // Whether the object's bone animation of that name is playing.
    static bool Playing(CSceneObject* object, const char* name)
    {
        CSceneObjectBoneAnimations* animations = object != nullptr ? object->GetBoneAnimations() : nullptr;
        for (int i = 0; animations != nullptr && i < animations->GetAnimationCount(); ++i)
        {
            // The first animation with that name decides. A null object, one without bones and an
            // unknown name all give false.
            if (animations->GetAnimation(i)->name == CStringId(name))
                return animations->GetAnimation(i)->animation.state == CAnimation::STATE_PLAYING;
        }
        return false;
    }
    // A child the rig owns: parents do not delete their children.
    CSceneObject* Child(CSceneObject& parent, const CStringId& name)
    {
        // The list holds pointers, so the object stays where it is when the list grows, and the
        // result is valid until the rig goes.
        owned.emplace_back(new CSceneObject(&parent, -1, 0));
        owned.back()->SetName(name);
        return owned.back().get();
    }
    Math::CVector3f At(const SP<BoardObjectView>& piece) const
    {
        return piece->GetSceneObject()->GetTransformation().translation;
    }

    Robotlegs::ServiceLocator locator;
    Flash::EventDispatcher dispatcher;
    Robotlegs::MediatorMap mediators;
    CoreSystems coreSystems;
    EffectSceneAssets assets;
    RecordingSoundManager soundManager;
    CSounds sounds;
    std::unique_ptr<WexmoorCommon::SoundService> soundService;
    std::unique_ptr<GenericSwitcher::TimelineManager> timelines;
    std::unique_ptr<GenericSwitcher::PlaybackQueue> queue;
    std::unique_ptr<BoardView> view;
    CTimer timer;
    // Frames run since the rig was made, including those of RunUntilIdle; during the first frame
    // it is already 1.
    int frame = 0;
    std::vector<std::unique_ptr<CSceneObject>> owned;
};
