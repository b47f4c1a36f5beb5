/*
 * Runs the loading screen: its text fades in, its bar grows with the steps counted, and at the end
 * everything fades out. Update acts on the state: while showing it raises textAlpha, while fading
 * out it lowers fade until the screen is hidden, and once hidden it does nothing. Reload builds
 * the objects from the scene and layout files and may be repeated, since state, step count and
 * layout size live outside the loaded objects.
 */
#include "app/LoadingScreen.h"

#include "core/base/CLog.h"
#include "core/layout/CLayoutsUtil.h"
#include "core/layout/CSceneObjectLayouts.h"
#include "core/layout/CSceneObjectLayoutsLoader.h"
#include "core/math/CVector2f.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CSceneLoader.h"

const char* const LoadingScreen::SCENE_FILE = "res/scenes/loading_screen.xml";
const char* const LoadingScreen::LAYOUT_FILE = "res/scenes/loading_screen_layout.xml";

LoadingScreen::LoadingScreen(CSceneObject* parent, CSceneLoader* sceneLoader, int expectedSteps)
    : sceneLoader(sceneLoader)
    , sceneObject(parent, -1, 0)
    , state(STATE_SHOWING)
    , text(nullptr)
    , progressBar(nullptr)
    , resources(nullptr)
    , layouts(nullptr)
    , textAlpha(0.0f)
    , fade(1.0f)
    , layoutSize(960, 640)
    , expectedSteps(expectedSteps)
    , countedSteps(0)
    , missingTextReported(false)
{
    Reload();
}

LoadingScreen::~LoadingScreen()
{
    // The loaded objects leave the screen's object as they go.
    delete resources;
    delete layouts;
}

// text and progressBar point into resources, so they are cleared when the old resources go and
// looked up again after loading. Both may stay null, and the other methods allow for that.
void LoadingScreen::Reload()
{
    delete layouts;
    layouts = new CSceneObjectLayouts();
    CSceneObjectLayoutsLoader::LoadLayouts(layouts, LAYOUT_FILE);
    delete resources;
    resources = new CSceneResources();
    text = nullptr;
    progressBar = nullptr;
    if (sceneLoader != nullptr)
        sceneLoader->Load(*resources, SCENE_FILE, nullptr);
    if (CSceneObject* screen = resources->GetSceneObject(CStringId("LoadingScreen")))
        sceneObject.AddSceneObject(screen, -1);
    text = resources->GetSceneObject(CStringId("Text"));
    progressBar = resources->GetSceneObject(CStringId("ProgressBar"));
    // The bar is drawn whole in its scene; it shows the steps counted so far instead.
    if (progressBar != nullptr && expectedSteps > 0)
        SetProgress(static_cast<float>(countedSteps) / static_cast<float>(expectedSteps));
    if (text != nullptr)
    {
        SetTextAlpha(0.0f);
    }
    else
    {
        // Loading waits for the text to appear; with no text to wait for, it counts as shown.
        if (!missingTextReported)
            CLog::Error("Loading screen %s has no object \"Text\"; loading goes on without it", SCENE_FILE);
        missingTextReported = true;
        textAlpha = 1.0f;
    }
    if (state == STATE_HIDDEN)
        sceneObject.SetVisibility(CSceneObject::VISIBILITY_NEVER);
    // The new objects have no layout yet, so the last known size is applied again; until one is
    // reported that is 960 x 640.
    ScreenSizeChanged(layoutSize);
}

// textAlpha is stored even if there is no material to colour, so the fade still reaches its end.
void LoadingScreen::SetTextAlpha(float alpha)
{
    textAlpha = alpha;
    if (text != nullptr && text->GetNumMaterials() > 0)
        text->GetMaterial(0)->color = CColorf(1.0f, 1.0f, 1.0f, alpha);
}

// Fades move by FADE_STEP per call and ignore the timer, so their length depends on how often
// Update runs.
void LoadingScreen::Update(const CTimer& /*timer*/)
{
    if (state == STATE_SHOWING)
    {
        if (text != nullptr && textAlpha < 1.0f)
        {
            const float alpha = textAlpha + FADE_STEP;
            SetTextAlpha(alpha < 1.0f ? alpha : 1.0f);
        }
    }
    else if (state == STATE_FADING_OUT)
    {
        // Tested before lowering, so hiding takes one more call after fade has run out. With a
        // step of 0.25, four calls would bring it to 0 and the fifth would hide the screen.
        if (fade <= 0.0f)
        {
            fade = 0.0f;
            state = STATE_HIDDEN;
            sceneObject.SetVisibility(CSceneObject::VISIBILITY_NEVER);
        }
        else
        {
            fade -= FADE_STEP;
        }
        UpdateFade(&sceneObject);
    }
}

void LoadingScreen::ScreenSizeChanged(const Math::CVector2i& size)
{
    layoutSize = size;
    CLayoutsUtil::ApplyDefaultLayouts(layouts, &sceneObject,
                                      Math::CVector2f(static_cast<float>(size.x), static_cast<float>(size.y)));
}

// With 4 expected steps the bar goes to 0.25, 0.5, 0.75 and 1; a fifth step is counted but leaves
// the bar full. Without a bar or an expected total, nothing is counted.
void LoadingScreen::OnStep()
{
    if (expectedSteps <= 0 || progressBar == nullptr)
        return;
    ++countedSteps;
    const float fraction = static_cast<float>(countedSteps) / static_cast<float>(expectedSteps);
    if (fraction > 1.0f)
        return;
    SetProgress(fraction);
}

// Callers must have checked that progressBar is not null. The scale is written directly, so the
// transformation has to be marked as changed.
void LoadingScreen::SetProgress(float fraction)
{
    progressBar->GetTransformation().scale.x = fraction;
    progressBar->GetTransformation().changed = true;
}

// Goes down the whole tree and gives the first material of each object the same alpha, replacing
// what it had, the text's own fade included.
void LoadingScreen::UpdateFade(CSceneObject* object)
{
    if (object->GetNumMaterials() > 0)
        object->GetMaterial(0)->color.a = fade;
    for (CSceneObject* child : object->GetChildren())
        UpdateFade(child);
}
