/*
 * Connects the platform layer to the game. SetupPlatform turns command-line options into window
 * settings, Init builds the GL context, sound, input devices and updater from what the platform
 * reports back, and Release takes them down again. In each frame Update lets the input devices
 * work first and then the updater, to which rendering, system events and queries are also
 * forwarded. screenSize holds the size of the screen and gameSize the layout size computed from
 * it; the two change together. The forwarding methods test appUpdater, so before Init and after
 * Release they give a neutral answer.
 */
#include "app/CGame.h"

#include "app/CAppInput.h"
#include "app/CAppUpdater.h"
#include "core/base/CLog.h"
#include "core/gl/COglContext.h"
#include "core/platform/CAppInitData.h"
#include "core/platform/CPlatformData.h"
#include "core/platform/IInputAccelerometer.h"
#include "core/platform/IInputKeyboard.h"
#include "core/platform/IInputMouse.h"
#include "core/platform/IInputTouch.h"
#include "core/platform/ISystem.h"
#include "core/strings/CTokenParser.h"
#include "core/strings/qvString.h"

#include <climits>

namespace
{
// Truncated toward zero; negatives and values beyond int count as the nearest bound.
int TokenNumber(float number)
{
    // The negated test also catches NaN, which fails every comparison and so becomes 0.
    if (!(number > 0.0f))
        return 0;
    // INT_MAX has no exact float: the cast rounds it up to 2147483648. With >= every float too big
    // for an int stops here; converting one would be undefined behaviour.
    if (number >= static_cast<float>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(number);
}

// Matches exact quarter turns only. Other values, such as 45, 360 or the -1 SetupPlatform starts
// with, mean no rotation.
EScreenRotation RotationBit(int degrees)
{
    switch (degrees)
    {
    case 90:
        return SCREEN_ROTATION_90;
    case 180:
        return SCREEN_ROTATION_180;
    case 270:
        return SCREEN_ROTATION_270;
    default:
        return SCREEN_ROTATION_0;
    }
}
} // namespace

IApp* IApp::Create(ISystem* system) { return new CGame(system); }

void IApp::Release(IApp* app) { delete app; }

// The null pointers mean "not initialised yet": Release and the forwarding methods rely on them.
// The platform value is only a start value until Init copies the real one.
CGame::CGame(ISystem* system)
    : platform(PLATFORM_IOS)
    , appInput(nullptr)
    , touchInput(nullptr)
    , mouseInput(nullptr)
    , accelerometerInput(nullptr)
    , keyboardInput(nullptr)
    , soundManager(nullptr)
    , oglContext(nullptr)
    , appUpdater(nullptr)
    , targetFps(DEFAULT_TARGET_FPS)
    , system(system)
{
}

// Frees none of the objects Init creates, so CGame::Release has to run before the object is
// deleted.
CGame::~CGame() {}

void CGame::SetupPlatform(CPlatformData& data)
{
    // These are the values used when the command line is missing or leaves an option out: portrait
    // 540 x 960 and, through -1, no rotation.
    Math::CVector2i size(540, 960);
    int rotation = -1;
    // Starts from the current rate, so a command line without -f keeps it. Init hands targetFps to
    // the updater, so this method has to run before Init for -f to count.
    int frameRate = targetFps;
    const char* commandLine = system != nullptr ? system->GetCommandLine() : nullptr;
    if (commandLine != nullptr && commandLine[0] != '\0')
        ParseTokens(commandLine, size, rotation, frameRate);
    targetFps = frameRate;

    data.width = size.x;
    data.height = size.y;
    data.rotation = RotationBit(rotation);
    data.openGLVersion = OPENGL_ES_2_0;
    data.targetFps = targetFps;
    // Added with OR, so rotations already set in data stay allowed.
    data.supportedRotations |= SCREEN_ROTATION_ALL;
    data.flags[1] = 0;
}

// Reads pairs of an option word and a number. "-w 1280 -h 720 -f 30" sets size to 1280 x 720 and
// frameRate to 30 and leaves rotation alone. An option given twice takes its last value, and what
// is not named keeps the caller's value.
void CGame::ParseTokens(const char* text, Math::CVector2i& size, int& rotation, int& frameRate)
{
    if (text == nullptr)
        return;
    CTokenParser parser;
    parser.Tokenize(reinterpret_cast<const unsigned char*>(text), qvStrLen(text));
    const CVector<CTokenParser::SToken*>& tokens = parser.GetTokens();
    for (int i = 0; i < tokens.GetSize(); ++i)
    {
        const CTokenParser::SToken* token = tokens[i];
        // A word with no number behind it is passed over alone, so in "-w -h 720" the -h still
        // counts. The bound is tested before tokens[i + 1] is read.
        if (token->kind != CTokenParser::TOKEN_WORD || i + 1 >= tokens.GetSize() ||
            tokens[i + 1]->kind != CTokenParser::TOKEN_NUMBER)
            continue;
        const int value = TokenNumber(tokens[i + 1]->number);
        const char* word = token->text.Get();
        if (qvStrCmp(word, "-w") == 0)
            size.x = value;
        else if (qvStrCmp(word, "-h") == 0)
            size.y = value;
        else if (qvStrCmp(word, "-r") == 0)
            rotation = value;
        else if (qvStrCmp(word, "-f") == 0)
            frameRate = value;
        else
            continue;
        // Steps over the number just used. After an unknown word the loop goes on without this,
        // and the number is then skipped because it is not a word.
        ++i;
    }
}

// Chooses by the longer side, so portrait and landscape get the same result. 540 x 960 is doubled
// to 1080 x 1920 (low), 750 x 1334 stays as it is (reduced), and 1536 x 2048 is halved to 768 x
// 1024 (full). Both limits are inclusive, and halving drops an odd pixel: 1125 gives 562.
CTextureManager::ETextureResolution CGame::ComputeGameSize(const Math::CVector2i& screenSize, Math::CVector2i& gameSize)
{
    const int longer = screenSize.x > screenSize.y ? screenSize.x : screenSize.y;
    if (longer <= 960)
    {
        gameSize = Math::CVector2i(screenSize.x * 2, screenSize.y * 2);
        return CTextureManager::TEXTURE_RESOLUTION_LOW;
    }
    if (longer <= 1536)
    {
        gameSize = screenSize;
        return CTextureManager::TEXTURE_RESOLUTION_REDUCED;
    }
    gameSize = Math::CVector2i(screenSize.x / 2, screenSize.y / 2);
    return CTextureManager::TEXTURE_RESOLUTION_FULL;
}

// Stores the layout size in the gameSize member and returns the texture choice, which only Init
// uses.
CTextureManager::ETextureResolution CGame::SetGameSize(const Math::CVector2i& size)
{
    return ComputeGameSize(size, gameSize);
}

// The order matters: gameSize is computed first because the input and the updater are built with
// it, and the updater comes last because it receives the other objects. system is used without a
// test, so it must not be null here.
void CGame::Init(const CAppInitData& data)
{
    platform = data.platform;
    screenSize = Math::CVector2i(data.width, data.height);
    const CTextureManager::ETextureResolution resolution = SetGameSize(screenSize);
    oglContext = new COglContext(data.openGLVersion);
    soundManager = system->CreateSoundManager(true, true, true);
    // Made before the devices, since each of them is created with it.
    appInput = new CAppInput(gameSize, screenSize, data.rotation, false);

    // At most one of mouse and touch: the touch device only where there is no mouse.
    mouseInput = system->CreateMouseInput(appInput);
    if (mouseInput != nullptr)
        mouseInput->Init();
    else
    {
        touchInput = system->CreateTouchInput(appInput);
        if (touchInput != nullptr)
            touchInput->Init();
    }
    keyboardInput = system->CreateKeyboardInput(appInput);
    if (keyboardInput != nullptr)
        keyboardInput->Init();

    // The updater only borrows the sound manager, input and GL context; Release frees them after
    // the updater is gone.
    appUpdater = new CAppUpdater(this, appInput, gameSize, screenSize, soundManager, resolution, data.openGLVersion,
                                 oglContext, platform, targetFps, system->GetPlatformProxy(), system->GetFileSystem(),
                                 system->GetDevice(), system->GetDeviceLocale(), system);
    // Input and updater need each other, so this link can be made only once both exist. Devices
    // the platform did not provide are passed as null.
    appInput->Initialize(appUpdater, touchInput, mouseInput, accelerometerInput, keyboardInput);
    appUpdater->UpdateProjection(gameSize, screenSize);
    CLog::Info("game: screen %d x %d, game %d x %d", screenSize.x, screenSize.y, gameSize.x, gameSize.y);
}

// The updater goes first because it was given the input, sound and context, and the devices go
// before the appInput they were created with. The context goes last, so it still exists while the
// others shut down. Pointers are set to null, which makes a second call do nothing.
void CGame::Release()
{
    if (appUpdater != nullptr)
    {
        appUpdater->Release();
        delete appUpdater;
        appUpdater = nullptr;
    }
    if (mouseInput != nullptr)
    {
        mouseInput->Release();
        system->ReleaseMouseInput(mouseInput);
        mouseInput = nullptr;
    }
    if (touchInput != nullptr)
    {
        touchInput->Release();
        system->ReleaseTouchInput(touchInput);
        touchInput = nullptr;
    }
    if (accelerometerInput != nullptr)
    {
        accelerometerInput->Release();
        system->ReleaseAccelerometerInput(accelerometerInput);
        accelerometerInput = nullptr;
    }
    if (keyboardInput != nullptr)
    {
        keyboardInput->Release();
        system->ReleaseKeyboardInput(keyboardInput);
        keyboardInput = nullptr;
    }
    delete appInput;
    appInput = nullptr;
    if (soundManager != nullptr)
        system->ReleaseSoundManager(soundManager);
    soundManager = nullptr;
    delete oglContext;
    oglContext = nullptr;
}

// Devices are processed before the updater's step, so input that is waiting is handled ahead of
// the game logic. Without an updater the result is true.
bool CGame::Update(const CTimer& timer)
{
    if (touchInput != nullptr)
        touchInput->ProcessInput();
    if (mouseInput != nullptr)
        mouseInput->ProcessInput();
    if (accelerometerInput != nullptr)
        accelerometerInput->ProcessInput();
    if (keyboardInput != nullptr)
        keyboardInput->ProcessInput();
    return appUpdater != nullptr ? appUpdater->Update(timer) : true;
}

void CGame::Render()
{
    if (appUpdater != nullptr)
        appUpdater->Render();
}

// With no updater yet, a frame is always asked for.
bool CGame::NeedsRender() { return appUpdater == nullptr || appUpdater->NeedsRender(); }

void CGame::SetPictureKept(bool kept)
{
    if (appUpdater != nullptr)
        appUpdater->SetPictureKept(kept);
}

void CGame::SetFrameUnseen(bool unseen)
{
    if (appUpdater != nullptr)
        appUpdater->SetFrameUnseen(unseen);
}

void CGame::OnSystemEvent(ESystemEvent event)
{
    // Handled ahead of the null test because both helpers do that test themselves. Release and
    // rebuild happen back to back within this one event.
    if (event == SYSTEM_EVENT_CONTEXT_LOST)
    {
        AppReleaseContext();
        AppRecreateContext();
        return;
    }
    if (appUpdater == nullptr)
        return;
    switch (event)
    {
    case SYSTEM_EVENT_LOST_FOCUS:
        appUpdater->AppLostFocus();
        break;
    case SYSTEM_EVENT_GOT_FOCUS:
        appUpdater->AppGotFocus();
        break;
    case SYSTEM_EVENT_WILL_TERMINATE:
        appUpdater->AppWillTerminate();
        break;
    case SYSTEM_EVENT_ENTERED_BACKGROUND:
        appUpdater->AppSuspend();
        break;
    case SYSTEM_EVENT_WILL_ENTER_FOREGROUND:
        appUpdater->AppResume();
        break;
    default:
        break;
    }
}

// An unchanged size returns early and avoids a needless layout. Otherwise gameSize is recomputed
// before anyone is told, and the projection is updated before the updater hears of the new layout
// size.
void CGame::UpdateScreenSize(const Math::CVector2i& size)
{
    if (size == screenSize)
        return;
    screenSize = size;
    // Texture variants stay as chosen at start; only the layout follows the new size.
    SetGameSize(screenSize);
    if (appInput != nullptr)
        appInput->OnScreenSizeUpdated(gameSize, screenSize);
    if (appUpdater != nullptr)
    {
        appUpdater->UpdateProjection(gameSize, screenSize);
        appUpdater->ScreenSizeChanged(gameSize);
    }
}

// The rotation itself is ignored: the projection is rebuilt from the stored sizes. If width and
// height swap, that has to arrive through UpdateScreenSize.
void CGame::UpdateOrientation(EScreenRotation /*rotation*/)
{
    if (appUpdater != nullptr)
        appUpdater->UpdateProjection(gameSize, screenSize);
}

bool CGame::FindTapPoint(const char* name, float& x, float& y, const char*& refusal)
{
    // The outputs and a reason are set before the updater is asked, so the caller never reads
    // leftover values when nothing is loaded.
    x = y = 0.0f;
    refusal = "the game is not loaded";
    return appUpdater != nullptr && appUpdater->FindTapPoint(name, x, y, refusal);
}

bool CGame::FindPlayerSwap(float (&from)[2], float (&to)[2])
{
    from[0] = from[1] = to[0] = to[1] = 0.0f;
    return appUpdater != nullptr && appUpdater->FindPlayerSwap(from, to);
}

bool CGame::FindScreenBox(const char* name, float (&box)[4])
{
    box[0] = box[1] = box[2] = box[3] = 0.0f;
    return appUpdater != nullptr && appUpdater->FindScreenBox(name, box);
}

bool CGame::FindTextHeight(const char* name, float& pixels)
{
    pixels = 0.0f;
    return appUpdater != nullptr && appUpdater->FindTextHeight(name, pixels);
}

bool CGame::VisitShownTexts(ITextVisitor& visitor, const char* under)
{
    return appUpdater != nullptr && appUpdater->VisitShownTexts(visitor, under);
}

const char* CGame::GetFailure() const { return appUpdater != nullptr ? appUpdater->GetFailure() : nullptr; }

const char* CGame::GetScreenName() const { return appUpdater != nullptr ? appUpdater->GetScreenName() : nullptr; }

int CGame::CountLeftScreens() const { return appUpdater != nullptr ? appUpdater->CountLeftScreens() : 0; }

const char* CGame::DescribePanels()
{
    // Kept in a member because the caller gets a bare pointer into it. The text stays valid until
    // the next call or until this object is destroyed.
    panels = appUpdater != nullptr ? appUpdater->DescribePanels() : std::string();
    return panels.c_str();
}

// Only passes the wish to the platform. The stored screenSize changes in UpdateScreenSize, not
// here.
void CGame::SetScreenSize(const Math::CVector2i& size)
{
    if (system != nullptr)
        system->SetScreenSize(size);
}

// The updater lets go of its resources before the context drops its own. oglContext needs no test:
// it exists whenever appUpdater does.
void CGame::AppReleaseContext()
{
    if (appUpdater == nullptr)
        return;
    appUpdater->AppReleaseContext();
    oglContext->ReleaseResources();
}

void CGame::AppRecreateContext()
{
    if (appUpdater == nullptr)
        return;
    appUpdater->UpdateProjection(gameSize, screenSize);
    // Mirrors AppReleaseContext in reverse: the context's resources are back before the updater
    // rebuilds what it needs.
    oglContext->RecreateResources();
    appUpdater->AppRecreateContext();
}
