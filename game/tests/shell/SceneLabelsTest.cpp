// Every label of every screen and dialog the game lays out, in each shipped language, at a small
// phone's window, the default one and a landscape one: loaded from its scene and layout as the
// game loads them (no walk through the game), printed with its real font and size, and checked
// to lie inside the button, plate or tag it is written on and inside the window, clear of the
// pictures beside it, legible at the small window and drawn from glyphs of about its drawn size
// (a magnified raster is blurred and its letters pale). Texts the game prints at run time are
// printed with the longest of what they show.
#include "app/CGame.h"
#include "app/LanguageFonts.h"
#include "app/SceneRegistry.h"
#include "core/layout/CLayoutsUtil.h"
#include "core/localization/CLocalizationParameter.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/math/CAABB3D.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/mesh/CVertexBuffer.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneObjectUtil.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/text/CBitmapFont.h"
#include "core/text/CSceneObjectText.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "core/text/CUnicodeFont.h"
#include "core/texture/CTexture.h"
#include "gametest/ShippedScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct SWindow
{
    int width;
    int height;
};

const SWindow WINDOWS[] = {{320, 480}, {540, 960}, {1280, 720}};

// The least height of a label's letters, in pixels, at the small window.
const float LEGIBLE_PIXELS = 7.0f;
// The most pixels one texel of a glyph may cover: a little over one, as glyphs are made at
// whole sizes.
const float MOST_MAGNIFICATION = 1.3f;
// A line's advance in text sizes, of every font.
const float LINE_ADVANCE = 1.2f;
// Rounding of the layouts and of glyph boxes, in pixels.
const float SLACK = 0.5f;

// A template the game sets into a screen: at the place of one of its objects, which it hides, or
// (under) as a child of it.
struct STemplate
{
    const char* id;
    const char* file;
    const char* host;
    const char* place;
    bool under = false;
};

const STemplate TEMPLATES[] = {
    {"currency_box_view_template", "res/scenes/view_templates/currency_box_view_template.xml", "buy_currency_view",
     "currency_box_0"},
    {"message_view_template", "res/scenes/view_templates/message_view_template.xml", "messages_view", "panel1"},
    {"multi_friend_selector_entry_view_template",
     "res/scenes/view_templates/multi_friend_selector_entry_view_template.xml", "multi_friend_selector_dialog_view",
     "scrolling_area", true},
};

// A text the game prints at run time: the screen, the object (a path of names from the screen's
// root, "/"-separated where a name is not unique), and each text it may show, a key of the
// language's tables or, starting with "=", a literal.
struct SPrinted
{
    const char* scene;
    const char* object;
    std::vector<const char*> texts;
};

const std::vector<SPrinted>& Printed()
{
    static const std::vector<SPrinted> printed = {
        {"buy_currency_view", "currency_box_view_template/amount_text", {"=12000"}},
        {"buy_currency_view", "currency_box_view_template/gold_price/sale_price_text", {"=$99.99"}},
        {"buy_currency_view", "currency_box_view_template/magic_bean_price/sale_price_text", {"=120"}},
        {"buy_currency_view", "currency_box_view_template/discount_text", {"=-50%"}},
        {"buy_currency_view", "currency_box_view_template/original_price/original_price_text", {"=$199.99"}},
        {"buy_currency_view",
         "currency_box_view_template/tag_text",
         {"payment.bestValueSticker", "payment.mostPopularSticker", "payment.youNeedSticker"}},
        {"messages_view",
         "message_view_template/message_subject",
         {"messageCenter.message.giveLifeTitle", "messageCenter.message.giveLifeSendBackTitle",
          "messageCenter.message.requestLifeTitle", "messageCenter.message.requestCollaborationTitle",
          "messageCenter.message.lifeToBeansTitle", "messageCenter.message.lifeToBeansSendBackTitle",
          "messageCenter.message.giveBoosterTitle", "messageCenter.message.a2uGiftTitle",
          "messageCenter.message.feedTitle"}},
        {"messages_view",
         "message_view_template/message_content",
         {"messageCenter.message.giveLife", "messageCenter.message.giveLifeSendBack",
          "messageCenter.message.requestLife", "messageCenter.message.requestCollaboration",
          "messageCenter.message.lifeToBeans", "messageCenter.message.lifeToBeansSendBack",
          "messageCenter.message.giveBooster", "messageCenter.message.a2uGift"}},
        {"BossPreLevelInfoDialogView", "buy_cost_text2", {"=150"}},
        {"BossPreLevelInfoDialogView", "buy_cost_text3", {"=300"}},
        {"multi_friend_selector_dialog_view",
         "multi_friend_selector_entry_view_template/firstname_text",
         {"=Maximilian"}},
    };
    return printed;
}

// The names of a scene file's objects by their ids, for the messages.
void ReadNames(const std::string& file, std::map<unsigned int, std::string>& names)
{
    std::ifstream in(std::string(GRELL_RES_DIR) + "/../" + file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    static const std::regex NAME("SceneObject name=\"([^\"]+)\"");
    for (std::sregex_iterator it(content.begin(), content.end(), NAME), end; it != end; ++it)
        names[CStringId((*it)[1].str().c_str()).GetId()] = (*it)[1].str();
}

CSceneObject* FindPath(CSceneObject* root, const std::string& path)
{
    CSceneObject* at = root;
    size_t start = 0;
    while (at != nullptr && start <= path.size())
    {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        at = at->Find(CStringId(name.c_str()));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return at;
}

bool HasBox(const CAABB3D& box) { return box.minX <= box.maxX && box.minY <= box.maxY; }

bool IsText(const CSceneObject* object) { return object->GetComponent<CSceneObjectText>() != nullptr; }

// A picture: an object with a mesh of its own that is not a text.
bool IsPicture(const CSceneObject* object) { return object->GetMesh() != nullptr && !IsText(object); }

class SceneLabels : public ShippedScenes, public ::testing::WithParamInterface<const char*>
{
protected:
    SceneLabels() : ShippedScenes(64, 64, 1024, GetParam()) {}

    void AddFontsBeforeShipped(CFonts& into) override
    {
        if (std::string(GetParam()) == "ru")
        {
            EXPECT_GT(LanguageFonts::RegisterUnicodeUnderBitmapNames(into, GRELL_RES_DIR "/fonts.xml"), 0);
        }
    }

    std::string Name(const CSceneObject* object) const
    {
        const auto found = names.find(object->GetName().GetId());
        return found != names.end() ? found->second : "?";
    }

    // Pixels per texel of the text's first glyph quad, along its height.
    float Magnification(CSceneObject& object, float pixelsPerUnit) const
    {
        const CMeshData* data = object.GetMesh() != nullptr ? object.GetMesh()->GetData().Get() : nullptr;
        const CVertexBuffer* positions =
            data != nullptr ? data->GetVertexBuffer(CMeshData::mPositionsBufferName) : nullptr;
        const CVertexBuffer* uvs = data != nullptr ? data->GetVertexBuffer(CMeshData::mUvsBufferName) : nullptr;
        const CTexture* texture = object.GetMaterial(0) != nullptr && object.GetMaterial(0)->textures.GetSize() > 0
                                      ? object.GetMaterial(0)->textures[0].texture.Get()
                                      : nullptr;
        if (positions == nullptr || uvs == nullptr || texture == nullptr || data->GetVertexCount() < 4)
            return 0.0f;
        const Math::CMatrix4f& world = object.GetWorldMatrix();
        const float scaleY = std::sqrt(world[4] * world[4] + world[5] * world[5] + world[6] * world[6]);
        const int p = positions->GetComponents();
        const float units = std::fabs(positions->GetFloats()[p + 1] - positions->GetFloats()[1]) * scaleY;
        const float texels =
            std::fabs(uvs->GetFloats()[3] - uvs->GetFloats()[1]) * static_cast<float>(texture->GetHeight());
        return texels > 0.0f ? units * pixelsPerUnit / texels : 0.0f;
    }

    // The height of one line of the text's letters in world units: its box, less the advance of
    // the lines above its last one at the size fitting drew it at.
    float LetterHeight(CSceneObject& object, const CSceneObjectText& component) const
    {
        const CAABB3D box = object.GetWorldBoundingBox();
        const Math::CMatrix4f& world = object.GetWorldMatrix();
        const float scaleY = std::sqrt(world[4] * world[4] + world[5] * world[5] + world[6] * world[6]);
        SFontTextProperties fitted = component.GetProperties();
        const char* printed = component.GetPrintedText() != nullptr ? component.GetPrintedText() : "";
        IFont* font = fonts->GetFont(fitted.font);
        if (fitted.maxHeight >= 0 && fitted.overflowBehaviour == SFontTextProperties::OVERFLOW_FIT)
        {
            if (auto* bitmap = dynamic_cast<CBitmapFont*>(font))
                bitmap->ScaleToFit(fitted, printed);
            else if (auto* unicode = dynamic_cast<CUnicodeFont*>(font))
                unicode->ScaleToFit(fitted, printed);
        }
        const float advance = LINE_ADVANCE * fitted.size.y * scaleY;
        const float height = box.maxY - box.minY;
        const float lines = advance > 0.0f ? std::max(1.0f, std::round(height / advance)) : 1.0f;
        return height - (lines - 1.0f) * advance;
    }

    struct SCheck
    {
        std::string scene;
        std::string window;
        SWindow size;
        Math::CVector2i game;
    };

    static std::string Overflow(const CAABB3D& text, const CAABB3D& box, float pixelsPerUnit)
    {
        std::ostringstream out;
        out.precision(3);
        const float left = (box.minX - text.minX) * pixelsPerUnit;
        const float right = (text.maxX - box.maxX) * pixelsPerUnit;
        const float top = (box.minY - text.minY) * pixelsPerUnit;
        const float bottom = (text.maxY - box.maxY) * pixelsPerUnit;
        if (left > 0.0f)
            out << " left by " << left << " px";
        if (right > 0.0f)
            out << " right by " << right << " px";
        if (top > 0.0f)
            out << " top by " << top << " px";
        if (bottom > 0.0f)
            out << " bottom by " << bottom << " px";
        return out.str();
    }

    static std::string Describe(const CAABB3D& box, float pixelsPerUnit)
    {
        std::ostringstream out;
        out.precision(4);
        out << box.minX * pixelsPerUnit << "," << box.minY * pixelsPerUnit << " .. " << box.maxX * pixelsPerUnit << ","
            << box.maxY * pixelsPerUnit << " px";
        return out.str();
    }

    static bool Holds(const CAABB3D& outer, const CAABB3D& inner, float slack)
    {
        return inner.minX >= outer.minX - slack && inner.maxX <= outer.maxX + slack &&
               inner.minY >= outer.minY - slack && inner.maxY <= outer.maxY + slack;
    }

    static bool Overlaps(const CAABB3D& a, const CAABB3D& b, float slack)
    {
        return a.minX < b.maxX - slack && b.minX < a.maxX - slack && a.minY < b.maxY - slack && b.minY < a.maxY - slack;
    }

    void CheckText(const SCheck& check, CSceneObject& object)
    {
        const CAABB3D box = object.GetWorldBoundingBox();
        if (object.GetMesh() == nullptr || !HasBox(box))
            return;
        const CSceneObjectText* component = object.GetComponent<CSceneObjectText>();
        const char* source = component->GetSourceText();
        const char* key = component->GetKey();
        const std::string label = Name(&object) + " \"" +
                                  (component->GetPrintedText() != nullptr ? component->GetPrintedText() : "") + "\" (" +
                                  (key != nullptr && key[0] != '\0' ? key : (source ? source : "")) + ")";
        const std::string where = check.scene + " " + label + " in " + GetParam() + " at " + check.window;
        const float pixelsPerUnit = static_cast<float>(check.size.height) / static_cast<float>(check.game.y);
        const float slack = SLACK / pixelsPerUnit;
        ++checked;

        const CAABB3D window(Math::CVector3f(0.0f, 0.0f, -1.0f),
                             Math::CVector3f(static_cast<float>(check.game.x), static_cast<float>(check.game.y), 1.0f));
        EXPECT_TRUE(Holds(window, box, slack))
            << where << " leaves the window:" << Overflow(box, window, pixelsPerUnit);

        // The picture it is written on: its nearest ancestor with a picture of its own, when the
        // text's middle lies on it (a caption beside a button may be the button's child).
        const float middleX = (box.minX + box.maxX) * 0.5f;
        const float middleY = (box.minY + box.maxY) * 0.5f;
        for (CSceneObject* up = object.GetParent(); up != nullptr; up = up->GetParent())
        {
            if (!IsPicture(up) || !HasBox(up->GetWorldBoundingBox()))
                continue;
            const CAABB3D& on = up->GetWorldBoundingBox();
            if (middleX >= on.minX && middleX <= on.maxX && middleY >= on.minY && middleY <= on.maxY)
            {
                EXPECT_TRUE(Holds(on, box, slack))
                    << where << " leaves " << Name(up) << ":" << Overflow(box, on, pixelsPerUnit);
            }
            break;
        }
        // The pictures beside it: a picture it lies on holds it whole; any other it stays clear of,
        // but for marks drawn over it (their middle on the text: a price's strike).
        if (CSceneObject* parent = object.GetParent())
        {
            for (CSceneObject* beside : parent->GetChildren())
            {
                if (beside == &object || !IsPicture(beside) ||
                    beside->GetVisibility() == CSceneObject::VISIBILITY_NEVER)
                    continue;
                const CAABB3D other = CSceneObjectUtil::GetWorldBoundRecursive(beside);
                if (!HasBox(other) || !Overlaps(box, other, slack))
                    continue;
                const float otherX = (other.minX + other.maxX) * 0.5f;
                const float otherY = (other.minY + other.maxY) * 0.5f;
                if (otherX >= box.minX && otherX <= box.maxX && otherY >= box.minY && otherY <= box.maxY)
                    continue;
                const float area = (other.maxX - other.minX) * (other.maxY - other.minY);
                const float own = (box.maxX - box.minX) * (box.maxY - box.minY);
                if (area > own)
                {
                    EXPECT_TRUE(Holds(other, box, slack))
                        << where << " leaves " << Name(beside) << ":" << Overflow(box, other, pixelsPerUnit);
                }
                else
                {
                    ADD_FAILURE() << where << " " << Describe(box, pixelsPerUnit) << " runs under " << Name(beside)
                                  << " " << Describe(other, pixelsPerUnit);
                }
            }
        }

        if (check.size.width == WINDOWS[0].width && check.size.height == WINDOWS[0].height)
        {
            const float letters = LetterHeight(object, *component) * pixelsPerUnit;
            EXPECT_GE(letters, LEGIBLE_PIXELS) << where << " letters " << letters << " px high";
        }
        const float magnification = Magnification(object, pixelsPerUnit);
        EXPECT_LE(magnification, MOST_MAGNIFICATION) << where << " drawn " << magnification << " times its glyphs";
    }

    void CheckTexts(const SCheck& check, CSceneObject& object)
    {
        if (IsText(&object))
            CheckText(check, object);
        for (CSceneObject* child : object.GetChildren())
            CheckTexts(check, *child);
    }

    // Each text a screen prints at run time, printed in turn and checked.
    void CheckPrinted(const SCheck& check, CSceneObject& root)
    {
        for (const SPrinted& printed : Printed())
        {
            if (check.scene != printed.scene)
                continue;
            CSceneObject* object = FindPath(&root, printed.object);
            EXPECT_NE(nullptr, object) << printed.scene << " has no " << printed.object;
            if (object == nullptr)
                continue;
            for (const char* text : printed.texts)
            {
                if (text[0] == '=')
                {
                    CSceneObjectTextUtil::Print(fonts.get(), object, CStringId(), text + 1, text + 1);
                }
                else
                {
                    EXPECT_TRUE(localization.HasString(CStringId(text))) << text;
                    // A long name and a number of three digits.
                    const CLocalizationParameter name(CStringId("0"), "Maximilian");
                    const CLocalizationParameter number(CStringId("1"), "120");
                    CSceneObjectTextUtil::Print(fonts.get(), &localization, object, CStringId(text),
                                                CLocalizationParameters(name, number));
                }
                scene->GetRootObject()->Update(true);
                CheckText(check, *object);
            }
        }
    }

    std::map<unsigned int, std::string> names;
    int checked = 0;
};
} // namespace

TEST_P(SceneLabels, EveryLabelKeepsInsideItsPlaceLegibleAndSharp)
{
    std::vector<std::string> files;
    for (const SceneRegistry::SSceneAndLayoutEntry& entry : SceneRegistry::SCENE_AND_LAYOUT_ENTRIES)
    {
        const std::string base = std::string("res/scenes/") + entry.stem;
        assets->AddSceneAndLayoutIdsToFilenamesMapping(CStringId(entry.id), CString((base + ".xml").c_str()),
                                                       CString((base + "_layout.xml").c_str()));
        files.push_back(base + ".xml");
    }
    for (const STemplate& entry : TEMPLATES)
    {
        assets->AddSceneIdToFilenameMapping(CStringId(entry.id), CString(entry.file));
        files.push_back(entry.file);
    }
    for (const std::string& file : files)
        ReadNames(file, names);
    LoadScenes();

    for (const SceneRegistry::SSceneAndLayoutEntry& entry : SceneRegistry::SCENE_AND_LAYOUT_ENTRIES)
    {
        // The map's objects lie in its scrolled world, at the map's scale, not laid out on the
        // screen: the map's walks check them.
        if (std::string(entry.id) == "MapBufferView")
            continue;
        for (const SWindow& window : WINDOWS)
        {
            SCheck check;
            check.scene = entry.id;
            check.window = std::to_string(window.width) + "x" + std::to_string(window.height);
            check.size = window;
            CGame::ComputeGameSize(Math::CVector2i(window.width, window.height), check.game);
            SP<ManagedSceneObject> made = assets->CreateSceneObject(CStringId(entry.id));
            ASSERT_TRUE(made && made->Get() != nullptr) << entry.id;
            std::vector<SP<ManagedSceneObject>> templates;
            // The game's screens hang under an object at the game's centre.
            CSceneObject* centre = scene->GetRootObject();
            CSceneObject* root = made->Get();
            CSceneObject holder(nullptr, -1, 0);
            holder.GetTransformation().translation =
                Math::CVector3f(static_cast<float>(check.game.x / 2), static_cast<float>(check.game.y / 2), 0.0f);
            holder.GetTransformation().changed = true;
            centre->AddSceneObject(&holder, -1);
            holder.AddSceneObject(root, -1);
            CLayoutsUtil::ApplyDefaultLayouts(
                assets->GetSceneObjectLayouts(CStringId(entry.id)), root,
                Math::CVector2f(static_cast<float>(check.game.x), static_cast<float>(check.game.y)));
            for (const STemplate& stand : TEMPLATES)
            {
                if (check.scene != stand.host)
                    continue;
                CSceneObject* place = root->Find(CStringId(stand.place));
                SP<ManagedSceneObject> entryObject = assets->CreateSceneObject(CStringId(stand.id));
                if (place == nullptr || !entryObject || entryObject->Get() == nullptr)
                {
                    ADD_FAILURE() << stand.host << " has no " << stand.place << " or " << stand.id << " is not made";
                    continue;
                }
                if (stand.under)
                {
                    place->AddSceneObject(entryObject->Get(), -1);
                }
                else
                {
                    entryObject->Get()->GetTransformation().translation = place->GetTransformation().translation;
                    entryObject->Get()->GetTransformation().changed = true;
                    place->SetVisibility(CSceneObject::VISIBILITY_NEVER);
                    root->AddSceneObject(entryObject->Get(), -1);
                }
                templates.push_back(entryObject);
            }
            scene->GetRootObject()->Update(true);
            CheckTexts(check, *root);
            CheckPrinted(check, *root);
            for (SP<ManagedSceneObject>& entryObject : templates)
            {
                entryObject->Get()->RemoveFromParent();
                assets->ReleaseSceneObject(*entryObject->Get());
            }
            root->RemoveFromParent();
            holder.RemoveFromParent();
            assets->ReleaseSceneObject(*root);
        }
    }
    EXPECT_GT(checked, 100);
}

INSTANTIATE_TEST_SUITE_P(Languages, SceneLabels, ::testing::Values("en", "de", "ru"));
