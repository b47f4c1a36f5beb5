/*
 * Puts a flash over each listed board object that has a view, and calls one callback when the
 * flashes are over. Both start methods go through CreateObjects, which asks a maker for a record
 * per object and keeps the records. With an effects file, the flashes report their own ends and
 * the last one leads to Finish; with a scene file, a single timer does. Finish keeps the records,
 * so the flash objects stay until the helper is destroyed.
 */
#include "switcher/view/playback/TileEffectFlashHelper.h"

#include "app/IAssetManager.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/event/AnimationControllerEvent.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"
#include "wexmoorcommon/flash/Timer.h"
#include "wexmoorcommon/flash/TimerManager.h"

using GenericSwitcher::AnimationController;
using GenericSwitcher::AnimationControllerEvent;

CSceneObject* TileEffectFlashHelper::SceneFileData::GetSceneObject() const { return scene ? scene->Get() : nullptr; }

// The flash object leaves its parent as the record dies, so the helper's destructor removes
// objects itself just for the other kind of record.
TileEffectFlashHelper::EffectsData::~EffectsData()
{
    if (sceneObject)
        sceneObject->RemoveFromParent();
}

TileEffectFlashHelper::TileEffectFlashHelper(BoardView& boardView) : boardView(boardView), completed(0) {}

TileEffectFlashHelper::~TileEffectFlashHelper()
{
    Reset();
    for (SP<Data>& record : records)
    {
        if (EffectsData* effect = dynamic_cast<EffectsData*>(record.Get()))
        {
            // The listener holds plain pointers to the helper and the record, so it must go before
            // they do. A null controller means that OnAnimationComplete has already removed it.
            if (effect->controller != nullptr)
                effect->controller->RemoveEventListener(AnimationControllerEvent::EFFECT_COMPLETE, effect->listenerId);
        }
        else if (CSceneObject* object = record->GetSceneObject())
            object->RemoveFromParent();
        record = SP<Data>();
    }
}

void TileEffectFlashHelper::Reset()
{
    callback = std::function<void()>();
    completed = 0;
    if (timer)
    {
        // The timer's action holds a plain pointer to the helper, so it must not fire after the
        // helper is gone.
        timer->Stop();
        timer = SP<Flash::Timer>();
    }
}

void TileEffectFlashHelper::PlaceOn(CSceneObject& flash, const BoardObjectView& view)
{
    CTransformation& own = view.GetSceneObject()->GetTransformation();
    BoardView::PlaceSceneObject(flash, Math::CVector3f(own.translation.x, own.translation.y, FLASH_Z));
    own.changed = true;
}

void TileEffectFlashHelper::CreateObjects(const CVector<unsigned int>& ids, const std::function<void()>& done,
                                          const std::function<SP<Data>(int, const SP<BoardObjectView>&)>& maker)
{
    callback = done;
    for (int i = 0; i < ids.GetSize(); ++i)
    {
        const SP<BoardObjectView> view = boardView.GetBoardObjectViewById(ids[i]);
        if (view.IsNull() || view->GetSceneObject() == nullptr)
            continue;
        // The index is the position in ids, not in records: of 3 ids with no view for the second,
        // the two records get 0 and 2.
        const SP<Data> record = maker(i, view);
        if (!record.IsNull())
            records.PushBack(record);
    }
    // With no flash nothing would ever report an end, so done is called here, before the start
    // method returns. Callers must be ready for that.
    if (records.GetSize() == 0)
        Finish();
}

void TileEffectFlashHelper::StartFromEffectsFile(const CVector<unsigned int>& ids, const std::function<void()>& done,
                                                 const char* effectName)
{
    const CStringId effect(effectName);
    CreateObjects(ids, done,
                  [this, effect](int index, const SP<BoardObjectView>& view) -> SP<Data>
                  {
                      AnimationController* own = view->GetAnimationController();
                      CSceneObject* layer = view->GetSceneObject()->GetParent();
                      if (own == nullptr || layer == nullptr)
                          return SP<Data>();
                      SP<EffectsData> record(new EffectsData());
                      record->index = index;
                      record->view = view;
                      record->sceneObject.reset(new CSceneObject(layer, -1, 0));
                      PlaceOn(*record->sceneObject, *view);
                      record->controller = own->Make(*record->sceneObject);
                      record->sceneObject->SetComponent(record->controller);
                      EffectsData* raw = record.Get();
                      // The listener is added before the effect is played, so that the end cannot
                      // be missed.
                      record->listenerId = record->controller->AddEventListener(
                          AnimationControllerEvent::EFFECT_COMPLETE,
                          [this, raw](const Flash::Event&) { OnAnimationComplete(*raw); });
                      record->controller->PlayEffectOnce(effect, Math::CVector2f::Zero, 0.0f, -1);
                      return SP<Data>(record);
                  });
}

void TileEffectFlashHelper::OnAnimationComplete(EffectsData& record)
{
    // One end per record: the listener goes with the first.
    if (record.controller == nullptr)
        return;
    record.controller->RemoveEventListener(AnimationControllerEvent::EFFECT_COMPLETE, record.listenerId);
    record.controller = nullptr;
    ++completed;
    // With 3 records the first two ends bring completed to 2 and nothing happens; the third calls
    // Finish.
    if (completed >= records.GetSize())
        Finish();
}

void TileEffectFlashHelper::StartFromSceneFile(Flash::TimerManager& timers, IAssetManager& assets,
                                               const CVector<unsigned int>& ids, const std::function<void()>& done,
                                               const char* sceneName, float seconds)
{
    const CStringId scene(sceneName);
    CreateObjects(ids, done,
                  [this, &assets, scene](int index, const SP<BoardObjectView>& view) -> SP<Data>
                  {
                      SP<SceneFileData> record(new SceneFileData());
                      record->index = index;
                      record->view = view;
                      record->scene = assets.CreateSceneObject(scene);
                      CSceneObject* flash = record->GetSceneObject();
                      // A scene that gives no object still yields a record, so the timer runs and
                      // done comes after the usual delay.
                      if (flash != nullptr)
                      {
                          PlaceOn(*flash, *view);
                          boardView.ApplyBoardObjectScaleFactorToSceneObject(*flash);
                          if (CSceneObject* layer = boardView.GetBoardObjectsLayer())
                              layer->AddSceneObject(flash, -1);
                      }
                      return SP<Data>(record);
                  });
    // The callback is empty if no done was given, or if CreateObjects found nothing to flash and
    // has already finished; neither case needs a timer.
    if (callback && records.GetSize() > 0)
    {
        // Kept, so that a helper that goes first takes its timer with it.
        timer = timers.CreateDelayedExecution(
            seconds, [this]() { Finish(); }, Flash::Timer::REPEAT_NONE);
    }
}

void TileEffectFlashHelper::Finish()
{
    const std::function<void()> done = callback;
    // Dropped before Reset, which would otherwise stop the timer whose action may be running right
    // now. The callback was copied because Reset clears it, and no member is touched after it is
    // called.
    timer = SP<Flash::Timer>();
    Reset();
    if (done)
        done();
}
