#pragma once
// An asset manager for board pictures drawn in tests and benchmarks: every crop's movie clip
// ("item_apple", "item_carrot_grumpy", ...) is its picture of the bundle's crops atlas, centred
// and drawn with the given program; every other scene is an empty object.

#include "app/IAssetManager.h"
#include "app/SpriteTemplates.h"
#include "core/render/CMaterial.h"
#include "core/render/CMaterialUtil.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "core/sceneloading/CSpriteSceneObjectFactory.h"

#include <string>
#include <utility>
#include <vector>

class AtlasBoardAssets : public IAssetManager
{
public:
    AtlasBoardAssets(SpriteTemplates& sprites, CDefaultShaderProgram* program) : sprites(sprites), program(program) {}

    // Draws the scene id as that picture (a file of the bundle) too.
    void MapPicture(const CStringId& id, const std::string& path) { pictures.emplace_back(id, path); }

    bool HasSceneObject(const CStringId&) const override { return true; }
    SP<ManagedSceneObject> CreateSceneObject(const CStringId& id) override
    {
        const std::string name = PictureOf(id);
        if (name.empty())
            return SP<ManagedSceneObject>(new EmptyManagedSceneObject());
        CSceneResources* resources = new CSceneResources();
        const CSpriteTemplate sprite = sprites.Create(name.c_str(), nullptr, nullptr, TEXTURE_FLIP_NONE, false);
        const CAABB& box = sprite.GetData().box;
        CSceneObject* object = CSpriteSceneObjectFactory::CreateSprite(
            *resources, sprite, Math::CVector2f(1.0f, 1.0f),
            Math::CVector2f((box.minX + box.maxX) * 0.5f, (box.minY + box.maxY) * 0.5f), false, false);
        object->GetMaterial(0)->program = program;
        CMaterialUtil::SetBlend(object->GetMaterial(0), true);
        return SP<ManagedSceneObject>(new SpriteObject(resources, object));
    }
    void ReleaseSceneObject(CSceneObject&) override {}
    CSceneObjectLayouts* GetSceneObjectLayouts(const CStringId&) override { return nullptr; }

private:
    // The picture owns its resources.
    class SpriteObject : public ManagedSceneObject
    {
    public:
        SpriteObject(CSceneResources* resources, CSceneObject* object)
            : ManagedSceneObject(object), resources(resources)
        {
        }
        ~SpriteObject() override { delete resources; }

    private:
        CSceneResources* resources;
    };

    std::string PictureOf(const CStringId& id) const
    {
        for (const auto& mapped : pictures)
        {
            if (mapped.first == id)
                return mapped.second;
        }
        for (const char* crop : {"apple", "carrot", "onion", "strawberry", "sun", "water"})
        {
            for (const char* kind : {"", "_grumpy", "_sprout"})
            {
                const std::string clip = std::string("item_") + crop + kind;
                if (CStringId(clip.c_str()) == id)
                    return "res/atlases/" + clip + ".png";
            }
        }
        return std::string();
    }

    SpriteTemplates& sprites;
    CDefaultShaderProgram* program;
    std::vector<std::pair<CStringId, std::string>> pictures;
};
