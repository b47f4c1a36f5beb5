#pragma once
// An asset manager for board pictures drawn in tests and benchmarks: every crop's movie clip
// ("item_apple", "item_carrot_grumpy", ...) is its picture of the bundle's crops atlas, centred,
// drawn at half its size as the bundle's scenes draw it and with the given program; every other
// scene is an empty object.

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
        float scale = 1.0f;
        const std::string name = PictureOf(id, scale);
        if (name.empty())
            return SP<ManagedSceneObject>(new EmptyManagedSceneObject());
        CSceneResources* resources = new CSceneResources();
        const CSpriteTemplate sprite = sprites.Create(name.c_str(), nullptr, nullptr, TEXTURE_FLIP_NONE, false);
        const CAABB& box = sprite.GetData().box;
        CSceneObject* object = CSpriteSceneObjectFactory::CreateSprite(
            *resources, sprite, Math::CVector2f(scale, scale),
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

    // The crops' pictures are stored at twice the size they are drawn at.
    std::string PictureOf(const CStringId& id, float& scale) const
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
                {
                    scale = 0.5f;
                    return "res/atlases/" + clip + ".png";
                }
            }
        }
        return std::string();
    }

    SpriteTemplates& sprites;
    CDefaultShaderProgram* program;
    std::vector<std::pair<CStringId, std::string>> pictures;
};
