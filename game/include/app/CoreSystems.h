/*
 * Answers the ICoreSystems accessors from one struct of pointers that is copied in when the object
 * is built. The driver fills an SSystems with what exists at that moment, builds a CoreSystems
 * from it and hands that out as an ICoreSystems. Three accessors have no field behind them and
 * answer null whatever was given. The systems' types are only forward declared, so code that uses
 * a returned pointer includes that system's own header.
 */
#pragma once
// The engine systems as the application driver has made them so far, handed out through
// ICoreSystems. It points to them and never creates or deletes any; only the screen size
// changes after construction.

#include "app/ICoreSystems.h"

class CoreSystems : public ICoreSystems
{
public:
    // One field per accessor; what is not given stays null.
    struct SSystems
    {
        IRenderer<CMesh>* renderer = nullptr;
        STextureAccess* textureAccess = nullptr;
        CSounds* sounds = nullptr;
        CFonts* fonts = nullptr;
        // Has no initialiser here, so a size left out is whatever CVector2i's default constructor
        // gives. For a 640x960 render buffer, which CGame doubles, this holds 1280x1920.
        Math::CVector2i screenSize;
        CShaders* shaders = nullptr;
        CScene* scene = nullptr;
        CModelCache* modelCache = nullptr;
        CParticleSystem* particleSystem = nullptr;
        CParticleEffects* particleEffects = nullptr;
        IFileLocator* fileLocator = nullptr;
        Settings* settings = nullptr;
        CAppInput* appInput = nullptr;
        CSceneLoader* sceneLoader = nullptr;
        CEffects* effects = nullptr;
        COglContext* oglContext = nullptr;
        CLocalizationSystem* localizationSystem = nullptr;
        CAtlases* atlases = nullptr;
        SpriteTemplates* spriteTemplates = nullptr;
        CHashProperties* tweakData = nullptr;
        NormalizedClippedCamera* clippedCamera = nullptr;
        // Has the same type as the field above, so the compiler does not notice the two cameras
        // being swapped.
        NormalizedClippedCamera* topClippedCamera = nullptr;
        CTransformationAnimations* transformationAnimations = nullptr;
        CDerarManager* derarManager = nullptr;
        DynamicAtlas* portraitAtlas = nullptr;
        // Only the pointer is copied; the characters must stay alive as long as anyone may read
        // them.
        const char* buildVersion = "";
        IFileSystem* fileSystem = nullptr;
        GenericSwitcher::SceneObjectInputManager* sceneObjectInputManager = nullptr;
    };

    // Copies the struct, so filling in the caller's struct later changes nothing here. Built with
    // only the renderer set, this object answers null from GetScene() for its whole life; once a
    // scene exists, another CoreSystems has to be built to hand it out.
    explicit CoreSystems(const SSystems& systems) : systems(systems) {}

    IRenderer<CMesh>* GetRenderer() override { return systems.renderer; }
    STextureAccess* GetTextureManager() override { return systems.textureAccess; }
    CSounds* GetSoundManager() override { return systems.sounds; }
    CFonts* GetFonts() override { return systems.fonts; }
    // Refers to this object's own copy, so a kept reference shows the new size after
    // SetScreenSize. Copy the value first to compare old with new.
    const Math::CVector2i& GetScreenSize() const override { return systems.screenSize; }
    CShaders* GetShaders() override { return systems.shaders; }
    CScene* GetScene() override { return systems.scene; }
    CModelCache* GetModelCache() override { return systems.modelCache; }
    // Makes nothing per call: the same particle system comes back each time.
    CParticleSystem* GetNewParticleSystem() override { return systems.particleSystem; }
    CParticleEffects* GetParticleEffects() override { return systems.particleEffects; }
    IFileLocator* GetFileLocator() override { return systems.fileLocator; }
    Settings* GetSettings() override { return systems.settings; }
    CAppInput* GetAppInput() override { return systems.appInput; }
    CSceneLoader* GetSceneLoader() override { return systems.sceneLoader; }
    CEffects* GetEffects() override { return systems.effects; }
    COglContext* GetOglContext() override { return systems.oglContext; }
    // This game keeps no HUD message list.
    CHudMessages* GetHudMessages() override { return nullptr; }
    CLocalizationSystem* GetLocalizationSystem() const override { return systems.localizationSystem; }
    // Only stores the size; no system is told of the change from here.
    void SetScreenSize(const Math::CVector2i& size) override { systems.screenSize = size; }
    CAtlases* GetAtlases() const override { return systems.atlases; }
    SpriteTemplates* GetSpriteTemplates() override { return systems.spriteTemplates; }
    CHashProperties* GetTweakData() override { return systems.tweakData; }
    // Nothing in this game locks collaboration.
    CollaborationLocks* GetCollaborationLocks() override { return nullptr; }
    NormalizedClippedCamera* GetClippedCamera() override { return systems.clippedCamera; }
    NormalizedClippedCamera* GetTopClippedCamera() override { return systems.topClippedCamera; }
    // The statistics view is a development aid that stays switched off.
    AppStatsView* GetAppStatsView() override { return nullptr; }
    CTransformationAnimations* GetTransformationAnimations() override { return systems.transformationAnimations; }
    CDerarManager* GetDerarManager() override { return systems.derarManager; }
    DynamicAtlas* GetPortraitAtlas() override { return systems.portraitAtlas; }
    const char* GetBuildVersion() const override { return systems.buildVersion; }
    IFileSystem* GetFileSystem() const override { return systems.fileSystem; }
    GenericSwitcher::SceneObjectInputManager* GetSceneObjectInputManager() const override
    {
        return systems.sceneObjectInputManager;
    }

private:
    // Pointers are not cleared when a system is destroyed, so each system must outlive its use
    // through this object.
    SSystems systems;
};
