#pragma once
// The engine systems (renderer, textures, sounds, fonts, localization, scene loader, input)
// that the application driver hands to screens, views and scene-loader tags instead of letting
// them reach into the driver. Every pointer is borrowed and may be null while the system does
// not exist; the HUD messages, the collaboration locks and the statistics view are always null.

#include "core/math/CVector2i.h"

class AppStatsView;
class CAppInput;
class CAtlases;
class CollaborationLocks;
class CDerarManager;
class CEffects;
class CFonts;
class CHashProperties;
class CHudMessages;
class CLocalizationSystem;
class CMesh;
class CModelCache;
class COglContext;
class CParticleEffects;
class CParticleSystem;
class CScene;
class CSceneLoader;
class CShaders;
class CSounds;
class CTransformationAnimations;
class DynamicAtlas;
class IFileLocator;
class IFileSystem;
class NormalizedClippedCamera;
class Settings;
class SpriteTemplates;
struct STextureAccess;
template <typename T>
class IRenderer;

namespace GenericSwitcher
{
class SceneObjectInputManager;
}

class ICoreSystems
{
public:
    virtual ~ICoreSystems() {}

    virtual IRenderer<CMesh>* GetRenderer() = 0;
    virtual STextureAccess* GetTextureManager() = 0;
    // The sound table, not the host's sound manager.
    virtual CSounds* GetSoundManager() = 0;
    virtual CFonts* GetFonts() = 0;
    // The game size, in which scenes are laid out; not the render buffer's pixels.
    virtual const Math::CVector2i& GetScreenSize() const = 0;
    virtual CShaders* GetShaders() = 0;
    virtual CScene* GetScene() = 0;
    virtual CModelCache* GetModelCache() = 0;
    virtual CParticleSystem* GetNewParticleSystem() = 0;
    virtual CParticleEffects* GetParticleEffects() = 0;
    virtual IFileLocator* GetFileLocator() = 0;
    virtual Settings* GetSettings() = 0;
    virtual CAppInput* GetAppInput() = 0;
    virtual CSceneLoader* GetSceneLoader() = 0;
    virtual CEffects* GetEffects() = 0;
    virtual COglContext* GetOglContext() = 0;
    virtual CHudMessages* GetHudMessages() = 0;
    virtual CLocalizationSystem* GetLocalizationSystem() const = 0;
    // The game size after a change.
    virtual void SetScreenSize(const Math::CVector2i& size) = 0;
    virtual CAtlases* GetAtlases() const = 0;
    virtual SpriteTemplates* GetSpriteTemplates() = 0;
    virtual CHashProperties* GetTweakData() = 0;
    virtual CollaborationLocks* GetCollaborationLocks() = 0;
    // Layer 2, clipped by screen fractions.
    virtual NormalizedClippedCamera* GetClippedCamera() = 0;
    // Layer 16, clipped by screen fractions.
    virtual NormalizedClippedCamera* GetTopClippedCamera() = 0;
    virtual AppStatsView* GetAppStatsView() = 0;
    virtual CTransformationAnimations* GetTransformationAnimations() = 0;
    virtual CDerarManager* GetDerarManager() = 0;
    // Friends' portraits.
    virtual DynamicAtlas* GetPortraitAtlas() = 0;
    virtual const char* GetBuildVersion() const = 0;
    virtual IFileSystem* GetFileSystem() const = 0;
    virtual GenericSwitcher::SceneObjectInputManager* GetSceneObjectInputManager() const = 0;
};
