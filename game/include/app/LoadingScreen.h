#pragma once
// The overlay shown while the application loads: the scene "res/scenes/loading_screen.xml",
// whose text fades in before loading goes on, and which fades out as a whole when loading is
// done. Each step done moves its progress bar by one of the expected steps.

#include "app/ILoadingScreen.h"
#include "app/IOnStepLoadLoaderListener.h"
#include "core/platform/IScreenChangeListener.h"
#include "core/scene/CSceneObject.h"

class CSceneLoader;
class CSceneObjectLayouts;
class CSceneResources;

class LoadingScreen : public ILoadingScreen, public IScreenChangeListener, public IOnStepLoadLoaderListener
{
public:
    static const char* const SCENE_FILE;
    static const char* const LAYOUT_FILE;
    // Added to the text's alpha, and taken from the screen's fade, per update.
    static constexpr float FADE_STEP = 0.05f;

    // Shows at once, its text transparent. The parent and the loader are borrowed; the loader
    // may be null (nothing is shown then).
    LoadingScreen(CSceneObject* parent, CSceneLoader* sceneLoader, int expectedSteps);
    ~LoadingScreen() override;
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    // Builds the screen's content anew from its files, keeping the state.
    void Reload();
    void Update(const CTimer& timer) override;
    void FadeOut() override { state = STATE_FADING_OUT; }
    // Kept as the size the layouts are applied for, now and after a reload; applies them.
    void ScreenSizeChanged(const Math::CVector2i& size) override;
    // Moves the progress bar by one of the expected steps.
    void OnStep() override;
    // The screen's fade into the first material of object and of each descendant.
    void UpdateFade(CSceneObject* object);

    int GetState() const override { return state; }
    float GetTextAlpha() const override { return textAlpha; }
    float GetFade() const { return fade; }
    CSceneObject& GetSceneObject() { return sceneObject; }
    CSceneObject* GetText() const { return text; }
    CSceneObject* GetProgressBar() const { return progressBar; }
    const Math::CVector2i& GetLayoutSize() const { return layoutSize; }

private:
    void SetTextAlpha(float alpha);
    // The bar's width as a fraction of its drawn width; it grows from its left edge.
    void SetProgress(float fraction);

    CSceneLoader* sceneLoader;
    CSceneObject sceneObject;
    int state;
    CSceneObject* text;
    CSceneObject* progressBar;
    CSceneResources* resources;
    CSceneObjectLayouts* layouts;
    float textAlpha;
    // 1 is fully visible.
    float fade;
    Math::CVector2i layoutSize;
    int expectedSteps;
    int countedSteps;
    // A screen without text is reported once, not on every reload.
    bool missingTextReported;
};
