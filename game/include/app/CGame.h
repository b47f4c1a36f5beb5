#pragma once
// The one object through which the host drives the game: it sizes the logical game from the
// render buffer, owns the engine objects that depend on the host (GL context object, sound
// manager, input devices, the input router, the updater) and forwards frames, life-cycle events
// and size changes to the updater.

#include "core/math/CVector2i.h"
#include "core/platform/EPlatform.h"
#include "core/platform/IApp.h"
#include "core/texture/CTextureManager.h"

#include <string>

class CAppInput;
class CAppUpdater;
class COglContext;
class IInputAccelerometer;
class IInputKeyboard;
class IInputMouse;
class IInputTouch;
class ISoundManager;

class CGame : public IApp
{
public:
    static constexpr int DEFAULT_TARGET_FPS = 60;

    explicit CGame(ISystem* system);
    // Releases nothing: the host calls Release() first.
    ~CGame() override;
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    void SetupPlatform(CPlatformData& data) override;
    void Init(const CAppInitData& data) override;
    void Release() override;
    bool Update(const CTimer& timer) override;
    void Render() override;
    bool NeedsRender() override;
    void SetPictureKept(bool kept) override;
    void SetFrameUnseen(bool unseen) override;
    void OnSystemEvent(ESystemEvent event) override;
    void UpdateScreenSize(const Math::CVector2i& size) override;
    void UpdateOrientation(EScreenRotation rotation) override;
    bool FindTapPoint(const char* name, float& x, float& y, const char*& refusal) override;
    bool FindScreenBox(const char* name, float (&box)[4]) override;
    bool FindTextHeight(const char* name, float& pixels) override;
    bool VisitShownTexts(ITextVisitor& visitor, const char* under) override;
    bool FindPlayerSwap(float (&from)[2], float (&to)[2]) override;
    const char* GetFailure() const override;
    const char* GetScreenName() const override;
    const char* DescribePanels() override;
    int CountLeftScreens() const override;

    // Asks the host for another render-buffer size; a host that honours it answers through
    // UpdateScreenSize.
    void SetScreenSize(const Math::CVector2i& size);
    void AppReleaseContext();
    void AppRecreateContext();

    // The development command line: "-w", "-h", "-r" (degrees) and "-f" followed by a number
    // set width, height, rotation and frame rate (truncated, negatives as 0); anything else is
    // passed over.
    static void ParseTokens(const char* text, Math::CVector2i& size, int& rotation, int& frameRate);
    // The logical size for a render buffer: doubled up to a longer side of 960, kept up to
    // 1536, halved above; returns the texture resolution that goes with it.
    static CTextureManager::ETextureResolution ComputeGameSize(const Math::CVector2i& screenSize,
                                                               Math::CVector2i& gameSize);

    const Math::CVector2i& GetGameSize() const { return gameSize; }
    const Math::CVector2i& GetScreenSize() const { return screenSize; }
    int GetTargetFps() const { return targetFps; }
    CAppUpdater* GetAppUpdater() const { return appUpdater; }
    CAppInput* GetAppInput() const { return appInput; }
    IInputTouch* GetTouchInput() const { return touchInput; }

private:
    CTextureManager::ETextureResolution SetGameSize(const Math::CVector2i& screenSize);

    EPlatform platform;
    CAppInput* appInput;
    IInputTouch* touchInput;
    IInputMouse* mouseInput;
    IInputAccelerometer* accelerometerInput;
    IInputKeyboard* keyboardInput;
    ISoundManager* soundManager;
    COglContext* oglContext;
    CAppUpdater* appUpdater;
    Math::CVector2i gameSize;
    Math::CVector2i screenSize;
    int targetFps;
    ISystem* system;
    // What DescribePanels last answered.
    std::string panels;
};
