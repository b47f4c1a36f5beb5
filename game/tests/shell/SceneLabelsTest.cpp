// Every label of every screen and dialog the game lays out, in each shipped language, at a small
// phone's window, the default one and a landscape one: loaded from its scene and layout as the
// game loads them (no walk through the game), printed with its real font and size, and checked
// to lie inside the button, plate or tag it is written on and inside the window, clear of every
// other picture and text drawn on the screen, broken into lines only between words, legible at
// the small window and drawn from glyphs of about its drawn size (a magnified raster is blurred
// and its letters pale). A lesson laid over a screen (a dialog, the top bar, the level screen's
// panels) lights frames in its veil: each of the screen's labels lies wholly inside a frame or
// wholly outside it. Texts the game prints at run time are printed, from the game's own table of
// them, with the longest of what they show; every text a scene leaves to be filled at run time,
// and every key of the language tables no scene carries, must be in that table.
#include "app/CGame.h"
#include "app/LanguageFonts.h"
#include "app/PrintedTexts.h"
#include "app/SceneRegistry.h"
#include "app/assetkit/TutorialLayoutSuffix.h"
#include "app/assetkit/TutorialMeshContoursLoader.h"
#include "app/assetkit/TutorialPieceMeshLoader.h"
#include "app/assetkit/TutorialRegistry.h"
#include "core/containers/CStaticArray.h"
#include "core/layout/CLayoutsUtil.h"
#include "core/localization/CLocalizationParameter.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/localization/CLocalizationSystem.h"
#include "core/math/CAABB3D.h"
#include "core/math/CTransformation.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/mesh/CVertexBuffer.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/sceneloading/CSceneLoader.h"
#include "core/text/CBitmapFont.h"
#include "core/text/CSceneObjectText.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "core/text/CUnicodeFont.h"
#include "core/texture/CTexture.h"
#include "gametest/ShippedScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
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

// The language table every other one has the keys of.
const char* const KEYS_TABLE = "/localization/mobile.csv";
// The key of a text the screen fills at run time (a count, a price, a name).
const char* const RUN_TIME_KEY = "hud_number";

std::vector<std::string> LanguageKeys()
{
    std::vector<std::string> keys;
    std::ifstream in(std::string(GRELL_RES_DIR) + KEYS_TABLE);
    static const std::regex KEY("^\"((?:[^\"\\\\]|\\\\.)*)\",");
    std::smatch match;
    for (std::string line; std::getline(in, line);)
    {
        if (std::regex_search(line, match, KEY))
            keys.push_back(match[1].str());
    }
    return keys;
}

// Each key a text of the table shows: itself, or every key of the language tables it matches.
std::vector<std::string> Expand(const char* text, const std::vector<std::string>& keys)
{
    if (text[0] == '=' || std::strchr(text, '*') == nullptr)
        return {text};
    std::vector<std::string> matched;
    for (const std::string& key : keys)
    {
        if (PrintedTexts::Names(text, key.c_str()))
            matched.push_back(key);
    }
    EXPECT_FALSE(matched.empty()) << text << " matches no key";
    return matched;
}

// Objects a screen shows one at a time in one place (the states of the connection dialog, a buy
// button and its offline stand-in, the ask and continue buttons, a booster's count and its plus, a
// price in gold bars or in beans): never drawn together.
struct SAlternatives
{
    const char* scene;
    std::vector<const char*> names;
};

const std::vector<SAlternatives>& Alternatives()
{
    static const std::vector<SAlternatives> alternatives = {
        {"FacebookConnexionView",
         {"Connecting", "Disconnecting", "Disconnected", "Success", "Failure", "NoNetwork", "NoStoreConnection"}},
        {"end_game_swipe_view", {"buy_button", "buy_button_offline"}},
        {"boss_end_game_swipe_view", {"buy_button", "buy_button_offline"}},
        {"buy_dialog_view", {"button_ask", "button_continue"}},
        {"LevelInfoDialogView", {"Quantity", "Plus"}},
        {"buy_currency_view", {"gold_price", "magic_bean_price"}},
    };
    return alternatives;
}

// A lesson the game lays over a screen: its overlay, the screen's scene. The failed level's lesson
// follows whichever failure dialog the level ends with.
struct SLessonOver
{
    const char* overlay;
    const char* scene;
};

// The lessons shown elsewhere than on the level screen: over a dialog, or on the map under its top
// bar.
const SLessonOver LESSONS_OFF_THE_LEVEL[] = {
    {"TutorialOverlaySoftCurrencySymbol", "BossPreLevelInfoDialogView"},
    {"TutorialOverlayBossPowerUpsSymbol", "BossPreLevelInfoDialogView"},
    {"TutorialOverlayLevelFailedSymbol", "FailedGameOverDialogView"},
    {"TutorialOverlayLevelFailedSymbol", "BossModeFailedGameOverDialogView"},
    {"TutorialOverlayLevelFailedSymbol", "FailedCollectionGameOverDialogView"},
    {"TutorialOverlayLevelFailedSymbol", "QuitGameOverDialogView"},
    {"TutorialOverlayBoosterShovelSymbolConfirmation", "BoosterSelectConfirmView"},
    {"TutorialOverlayMapSkulverSymbol", "TopBarView"},
    {"TutorialOverlayClickOnLevel2Symbol", "TopBarView"},
    {"TutorialOverlayHardCurrencySymbol", "TopBarView"},
    {"TutorialOverlayBuyMoreLivesSymbol", "TopBarView"},
};

// The level screen's panels, which every other lesson lies over (a boss level's panel in the
// normal one's place).
const char* const LEVEL_SCREEN[] = {"InfoPanelView", "BossInfoPanelView", "BoosterPanelView"};

// Every lesson of the bundle over every screen it lies on.
const std::vector<SLessonOver>& LessonsOver()
{
    static const std::vector<SLessonOver> over = []
    {
        std::vector<SLessonOver> all(std::begin(LESSONS_OFF_THE_LEVEL), std::end(LESSONS_OFF_THE_LEVEL));
        for (const char* overlay : TutorialRegistry::OVERLAYS)
        {
            const bool elsewhere =
                std::any_of(std::begin(LESSONS_OFF_THE_LEVEL), std::end(LESSONS_OFF_THE_LEVEL),
                            [overlay](const SLessonOver& lesson) { return std::string(lesson.overlay) == overlay; });
            if (elsewhere)
                continue;
            for (const char* scene : LEVEL_SCREEN)
                all.push_back({overlay, scene});
        }
        return all;
    }();
    return over;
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

// Every object of the tree named so.
void FindNamed(CSceneObject* object, const CStringId& name, std::vector<CSceneObject*>& found)
{
    for (CSceneObject* child : object->GetChildren())
    {
        if (child->GetName() == name)
            found.push_back(child);
        FindNamed(child, name, found);
    }
}

// Every object a path of names reaches, each name searched below the one before.
std::vector<CSceneObject*> FindPath(CSceneObject* root, const std::string& path)
{
    // Some names hold a "/" themselves.
    std::vector<CSceneObject*> whole;
    FindNamed(root, CStringId(path.c_str()), whole);
    if (!whole.empty())
        return whole;
    std::vector<CSceneObject*> at = {root};
    for (size_t start = 0; start <= path.size() && !at.empty();)
    {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        std::vector<CSceneObject*> below;
        for (CSceneObject* object : at)
            FindNamed(object, CStringId(name.c_str()), below);
        at = below;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return at;
}

// The character at a byte of a UTF-8 text, and its length in bytes.
unsigned long Decode(const std::string& text, size_t at, size_t& length)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    length = lead < 0x80 ? 1 : ((lead & 0xE0) == 0xC0 ? 2 : ((lead & 0xF0) == 0xE0 ? 3 : 4));
    unsigned long code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length && at + i < text.size(); ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return code;
}

// Where the font breaks the text into lines, as it lays it out (CBitmapFont::SetText,
// CUnicodeFont::Walk), at the size fitting draws it at: the byte at which each line after the
// first starts, and whether the character there (a space or a line end) is dropped.
struct SBreak
{
    size_t at;
    bool dropped;
};

std::vector<SBreak> LineBreaks(IFont* font, const SFontTextProperties& properties, const std::string& text)
{
    std::vector<SBreak> breaks;
    const bool fit = properties.maxHeight >= 0 && properties.overflowBehaviour == SFontTextProperties::OVERFLOW_FIT;
    if (auto* bitmap = dynamic_cast<CBitmapFont*>(font))
    {
        SFontTextProperties fitted = properties;
        if (fit)
            bitmap->ScaleToFit(fitted, text.c_str());
        int lineLimit = 0;
        bitmap->GetLineWidth(text.c_str(), fitted, lineLimit);
        int lineGlyphs = 0;
        for (size_t at = 0; at < text.size();)
        {
            size_t length = 1;
            const unsigned long code = Decode(text, at, length);
            const bool glyph = bitmap->GetChar(code) != nullptr;
            if (code == '\r')
            {
                at += length;
                continue;
            }
            if (code == '\n' || (lineGlyphs >= lineLimit && glyph))
            {
                const bool dropped = code == '\n' || code == ' ';
                breaks.push_back({at, dropped});
                bitmap->GetLineWidth(text.c_str() + at + (dropped ? length : 0), fitted, lineLimit);
                lineGlyphs = 0;
                if (dropped)
                {
                    at += length;
                    continue;
                }
            }
            at += length;
            if (glyph)
                ++lineGlyphs;
        }
    }
    else if (auto* unicode = dynamic_cast<CUnicodeFont*>(font))
    {
        SFontTextProperties fitted = unicode->ScaleAndOffsetProperties(properties);
        if (fit)
            unicode->ScaleToFit(fitted, text.c_str());
        SFontTextProperties unbounded = fitted;
        unbounded.maxWidth = -1;
        int width = unicode->GetLineWidth(text.c_str(), fitted);
        int penX = 0;
        bool lineStart = true;
        for (size_t at = 0; at < text.size();)
        {
            size_t length = 1;
            const unsigned long code = Decode(text, at, length);
            if (code == '\r')
            {
                at += length;
                continue;
            }
            if (code == '\n' || (!lineStart && penX == width))
            {
                const bool dropped = code == '\n' || code == ' ';
                breaks.push_back({at, dropped});
                width = unicode->GetLineWidth(text.c_str() + at + (dropped ? length : 0), fitted);
                penX = 0;
                lineStart = true;
                if (dropped)
                {
                    at += length;
                    continue;
                }
            }
            penX += unicode->GetLineWidth(text.substr(at, length).c_str(), unbounded);
            lineStart = false;
            at += length;
        }
    }
    return breaks;
}

bool HasBox(const CAABB3D& box) { return box.minX <= box.maxX && box.minY <= box.maxY; }

bool IsText(const CSceneObject* object) { return object->GetComponent<CSceneObjectText>() != nullptr; }

// A picture: an object with a mesh of its own that is not a text.
bool IsPicture(const CSceneObject* object) { return object->GetMesh() != nullptr && !IsText(object); }

bool IsAncestor(const CSceneObject* ancestor, const CSceneObject* object)
{
    for (const CSceneObject* up = object->GetParent(); up != nullptr; up = up->GetParent())
    {
        if (up == ancestor)
            return true;
    }
    return false;
}

bool AreAlternatives(const std::string& scene, const std::string& a, const std::string& b)
{
    for (const SAlternatives& entry : Alternatives())
    {
        if (scene == entry.scene && std::find(entry.names.begin(), entry.names.end(), a) != entry.names.end() &&
            std::find(entry.names.begin(), entry.names.end(), b) != entry.names.end())
            return true;
    }
    return false;
}

// Whether the screen draws the two at once. Where their branches part, a branch the scene hides
// is one the screen shows in place of the other (a boss's title for the level's, the moves in the
// goals' place, the dialog's size for the modal layer), or not at all; so is one of a screen's
// alternatives.
bool DrawnTogether(const CSceneObject* a, const CSceneObject* b, const std::string& scene,
                   const std::map<unsigned int, std::string>& names)
{
    std::vector<const CSceneObject*> path;
    for (const CSceneObject* up = a; up != nullptr; up = up->GetParent())
        path.push_back(up);
    const CSceneObject* headB = nullptr;
    for (const CSceneObject* up = b; up != nullptr; headB = up, up = up->GetParent())
    {
        const auto common = std::find(path.begin(), path.end(), up);
        if (common == path.end())
            continue;
        if (common == path.begin() || headB == nullptr)
            return true;
        const CSceneObject* headA = *(common - 1);
        if (headA->GetVisibility() == CSceneObject::VISIBILITY_NEVER ||
            headB->GetVisibility() == CSceneObject::VISIBILITY_NEVER)
            return false;
        const auto nameA = names.find(headA->GetName().GetId());
        const auto nameB = names.find(headB->GetName().GetId());
        return nameA == names.end() || nameB == names.end() || !AreAlternatives(scene, nameA->second, nameB->second);
    }
    return true;
}

// Every object of the tree that draws a picture or a text of its own.
void CollectDrawn(CSceneObject& object, std::vector<CSceneObject*>& drawn)
{
    if (object.GetMesh() != nullptr)
        drawn.push_back(&object);
    for (CSceneObject* child : object.GetChildren())
        CollectDrawn(*child, drawn);
}

class SceneLabels : public ShippedScenes, public ::testing::WithParamInterface<const char*>
{
protected:
    SceneLabels() : ShippedScenes(64, 64, 1024, GetParam()) {}

    void AddFontsBeforeShipped(CFonts& into) override
    {
        if (std::string(GetParam()) == "ru")
        {
            EXPECT_GT(LanguageFonts::RegisterUnicodeUnderBitmapNames(
                          into, (std::string(GRELL_RES_DIR) + "/fonts.xml").c_str()),
                      0);
        }
    }

    std::string Name(const CSceneObject* object) const
    {
        const auto found = names.find(object->GetName().GetId());
        return found != names.end() ? found->second : "?";
    }

    // What a text shows: the bitmap fonts keep no copy of what they printed, so it is the text
    // just printed at run time, else its key's text or its source.
    std::string PrintedText(const CSceneObjectText& component) const
    {
        if (component.GetPrintedText() != nullptr)
            return component.GetPrintedText();
        if (!printing.empty())
            return printing;
        CStaticArray<char, CSceneObjectTextUtil::PRINT_BUFFER_SIZE> buffer;
        if (!component.GetKeyId().IsNull())
            return localization.GetString(buffer, component.GetKeyId(), CLocalizationParameters()) ? buffer.GetData()
                                                                                                   : "";
        return component.GetSourceText() != nullptr ? component.GetSourceText() : "";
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

    // A lit frame of a lesson over the screen: the cut-out in its veil, in world units.
    struct SFrame
    {
        std::string overlay;
        CAABB3D box;
    };

    struct SCheck
    {
        std::string scene;
        std::string window;
        SWindow size;
        Math::CVector2i game;
        CSceneObject* root = nullptr;
        std::vector<SFrame> frames;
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

    static std::string Overlap(const CAABB3D& a, const CAABB3D& b, float pixelsPerUnit)
    {
        std::ostringstream out;
        out.precision(3);
        out << " by " << (std::min(a.maxX, b.maxX) - std::max(a.minX, b.minX)) * pixelsPerUnit << " x "
            << (std::min(a.maxY, b.maxY) - std::max(a.minY, b.minY)) * pixelsPerUnit << " px";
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
        const std::string printed = PrintedText(*component);
        const std::string label = Name(&object) + " \"" + printed + "\" (" +
                                  (key != nullptr && key[0] != '\0' ? key : (source ? source : "")) + ")";
        const std::string where = check.scene + " " + label + " in " + GetParam() + " at " + check.window;
        const float pixelsPerUnit = static_cast<float>(check.size.height) / static_cast<float>(check.game.y);
        const float slack = SLACK / pixelsPerUnit;
        ++checked;

        const CAABB3D window(Math::CVector3f(0.0f, 0.0f, -1.0f),
                             Math::CVector3f(static_cast<float>(check.game.x), static_cast<float>(check.game.y), 1.0f));
        EXPECT_TRUE(Holds(window, box, slack))
            << where << " leaves the window:" << Overflow(box, window, pixelsPerUnit);

        // Everything else drawn with it: a picture it lies on holds it whole (a plate, a button, a
        // tag); any other picture or text it stays clear of, but for marks drawn over it (a
        // picture drawn after it with its middle on the text: a price's strike).
        std::vector<CSceneObject*> drawn;
        CollectDrawn(*check.root, drawn);
        // The last picture drawn that holds it whole is the one it is written on: it may hang over
        // the edge of pictures drawn before (a sticker over a box's top).
        const float own = (box.maxX - box.minX) * (box.maxY - box.minY);
        size_t writtenOn = drawn.size();
        const size_t self = static_cast<size_t>(std::find(drawn.begin(), drawn.end(), &object) - drawn.begin());
        for (size_t i = 0; i < drawn.size(); ++i)
        {
            const CAABB3D& under = drawn[i]->GetWorldBoundingBox();
            if (IsPicture(drawn[i]) && HasBox(under) && Holds(under, box, slack) &&
                (under.maxX - under.minX) * (under.maxY - under.minY) > own &&
                (IsAncestor(drawn[i], &object) || DrawnTogether(&object, drawn[i], check.scene, names)))
                writtenOn = i;
        }
        // The picture it is written on: its nearest ancestor with a picture of its own, when the
        // text's middle lies on it (a caption beside a button may be the button's child), unless
        // a picture drawn on that one holds it (a count's badge over a button's corner).
        const float middleX = (box.minX + box.maxX) * 0.5f;
        const float middleY = (box.minY + box.maxY) * 0.5f;
        for (CSceneObject* up = object.GetParent(); up != nullptr; up = up->GetParent())
        {
            if (!IsPicture(up) || !HasBox(up->GetWorldBoundingBox()))
                continue;
            const CAABB3D& on = up->GetWorldBoundingBox();
            const bool onBadge = writtenOn != drawn.size() && IsAncestor(up, drawn[writtenOn]);
            if (!onBadge && middleX >= on.minX && middleX <= on.maxX && middleY >= on.minY && middleY <= on.maxY)
            {
                EXPECT_TRUE(Holds(on, box, slack))
                    << where << " leaves " << Name(up) << ":" << Overflow(box, on, pixelsPerUnit);
            }
            break;
        }
        for (size_t i = 0; i < drawn.size(); ++i)
        {
            CSceneObject* other = drawn[i];
            if (other == &object || IsAncestor(other, &object) || !DrawnTogether(&object, other, check.scene, names))
                continue;
            const CAABB3D& otherBox = other->GetWorldBoundingBox();
            if (!HasBox(otherBox) || !Overlaps(box, otherBox, slack))
                continue;
            if (IsText(other))
            {
                ADD_FAILURE() << where << " " << Describe(box, pixelsPerUnit) << " runs into the text " << Name(other)
                              << " " << Describe(otherBox, pixelsPerUnit) << Overlap(box, otherBox, pixelsPerUnit);
                continue;
            }
            const float otherX = (otherBox.minX + otherBox.maxX) * 0.5f;
            const float otherY = (otherBox.minY + otherBox.maxY) * 0.5f;
            const float area = (otherBox.maxX - otherBox.minX) * (otherBox.maxY - otherBox.minY);
            // A mark is drawn over the text, after it: a plate drawn before it with its middle on
            // the text (a centred panel) is what the text is written on.
            if (i > self && otherX >= box.minX && otherX <= box.maxX && otherY >= box.minY && otherY <= box.maxY)
                continue;
            if (area > own)
            {
                EXPECT_TRUE(Holds(otherBox, box, slack) || (writtenOn != drawn.size() && i < writtenOn))
                    << where << " leaves " << Name(other) << ":" << Overflow(box, otherBox, pixelsPerUnit);
            }
            else
            {
                ADD_FAILURE() << where << " " << Describe(box, pixelsPerUnit) << " runs under " << Name(other) << " "
                              << Describe(otherBox, pixelsPerUnit) << Overlap(box, otherBox, pixelsPerUnit);
            }
        }
        // A lesson's lit frame shows a label whole or not at all.
        for (const SFrame& frame : check.frames)
        {
            if (Holds(frame.box, box, slack))
                ++framed;
            else if (Overlaps(box, frame.box, slack))
            {
                ADD_FAILURE() << where << " " << Describe(box, pixelsPerUnit) << " is cut by the frame of "
                              << frame.overlay << " " << Describe(frame.box, pixelsPerUnit) << ":"
                              << Overflow(box, frame.box, pixelsPerUnit);
            }
        }
        // Lines break between words (at a space, a line end or after a hyphen), never inside one.
        for (const SBreak& at :
             LineBreaks(fonts->GetFont(component->GetProperties().font), component->GetProperties(), printed))
        {
            if (!at.dropped && (at.at == 0 || printed[at.at - 1] != '-'))
            {
                ADD_FAILURE() << where << " breaks inside a word: \"" << printed.substr(0, at.at) << " / "
                              << printed.substr(at.at) << "\"";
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

    // Whether a row of the printed texts reaches the object.
    static bool Listed(const SCheck& check, const CSceneObject& object)
    {
        for (const PrintedTexts::SPrinted& printed : PrintedTexts::All())
        {
            if (check.scene != printed.scene)
                continue;
            const std::vector<CSceneObject*> reached = FindPath(check.root, printed.object);
            if (std::find(reached.begin(), reached.end(), &object) != reached.end())
                return true;
        }
        return false;
    }

    // Whether the screen fills the text at run time: a count's stand-in, or a text the loader left
    // with a parameter unfilled. Such a text must be in the printed texts, which print it as
    // shown; as loaded it is checked only when it has no parameter.
    bool PrintedLater(const SCheck& check, CSceneObject& object) const
    {
        const CSceneObjectText* component = object.GetComponent<CSceneObjectText>();
        const bool unfilled = PrintedText(*component).find("(MISSING_PARAM)") != std::string::npos;
        const char* key = component->GetKey();
        if (!unfilled && (key == nullptr || std::string(key) != RUN_TIME_KEY))
            return false;
        const bool listed = Listed(check, object);
        EXPECT_TRUE(listed) << check.scene << " " << Name(&object) << " (" << (key != nullptr ? key : "")
                            << ") is filled at run time but no printed text names it";
        return listed && unfilled;
    }

    void CheckTexts(const SCheck& check, CSceneObject& object)
    {
        if (IsText(&object) && !PrintedLater(check, object))
            CheckText(check, object);
        for (CSceneObject* child : object.GetChildren())
            CheckTexts(check, *child);
    }

    // Each text a screen prints at run time, printed in turn on each object it names and checked.
    void CheckPrinted(const SCheck& check, CSceneObject& root)
    {
        for (const PrintedTexts::SPrinted& printed : PrintedTexts::All())
        {
            if (check.scene != printed.scene)
                continue;
            const std::vector<CSceneObject*> objects = FindPath(&root, printed.object);
            EXPECT_FALSE(objects.empty()) << printed.scene << " has no " << printed.object;
            for (CSceneObject* object : objects)
            {
                for (const char* text : printed.texts)
                {
                    for (const std::string& shown : Expand(text, keys))
                        Print(check, *object, shown, printed.first);
                }
            }
        }
    }

    void Print(const SCheck& check, CSceneObject& object, const std::string& text, const char* first)
    {
        if (text[0] == '=')
        {
            CSceneObjectTextUtil::Print(fonts.get(), &object, CStringId(), text.c_str() + 1, text.c_str() + 1);
            printing = text.substr(1);
        }
        else
        {
            EXPECT_TRUE(localization.HasString(CStringId(text.c_str()))) << text;
            // A long name and a number of three digits.
            const CLocalizationParameter name(CStringId("0"), first);
            const CLocalizationParameter number(CStringId("1"), "120");
            const CLocalizationParameters parameters(name, number);
            CSceneObjectTextUtil::Print(fonts.get(), &localization, &object, CStringId(text.c_str()), parameters);
            CStaticArray<char, CSceneObjectTextUtil::PRINT_BUFFER_SIZE> buffer;
            printing = localization.GetString(buffer, CStringId(text.c_str()), parameters) ? buffer.GetData() : "";
        }
        scene->GetRootObject()->Update(true);
        CheckText(check, object);
        printing.clear();
    }

    // The frames each lesson laid over the screen lights, laid out as the game lays the overlay
    // (TutorialOverlayView): under the same centre, with the layout of the window's aspect, each
    // veil contour moved by its piece.
    void AddLessonFrames(SCheck& check, CSceneObject& centre)
    {
        for (const SLessonOver& lesson : LessonsOver())
        {
            if (check.scene != lesson.scene)
                continue;
            // A lesson's frames depend on the window alone: laid out once for every screen.
            const std::string laid = std::string(lesson.overlay) + " " + check.window;
            if (const auto known = framesLaid.find(laid); known != framesLaid.end())
            {
                check.frames.insert(check.frames.end(), known->second.begin(), known->second.end());
                continue;
            }
            const size_t first = check.frames.size();
            SP<ManagedSceneObject> made = assets->CreateSceneObject(CStringId(lesson.overlay));
            CSceneObject* overlay = made ? made->Get() : nullptr;
            ASSERT_NE(nullptr, overlay) << lesson.overlay;
            CSceneObject* veil = overlay->Find(CStringId("TutorialMeshSceneObject"));
            CSceneObject* pieces = overlay->Find(CStringId("TutorialPiecesSceneObject"));
            EXPECT_TRUE(veil != nullptr && pieces != nullptr && veil->GetNumChildren() > 0)
                << lesson.overlay << " has no veil, pieces or contour";
            centre.AddSceneObject(overlay, -1);
            const std::string layout =
                TutorialRegistry::LayoutId(lesson.overlay, TutorialLayoutSuffix::Choose(check.game));
            CLayoutsUtil::ApplyDefaultLayouts(
                assets->GetSceneObjectLayouts(CStringId(layout.c_str())), overlay,
                Math::CVector2f(static_cast<float>(check.game.x), static_cast<float>(check.game.y)));
            scene->GetRootObject()->Update(true);
            for (int i = 0; veil != nullptr && pieces != nullptr && i < veil->GetNumChildren(); ++i)
            {
                const CMeshData* data =
                    veil->GetChild(i)->GetMesh() != nullptr ? veil->GetChild(i)->GetMesh()->GetData().Get() : nullptr;
                const CVertexBuffer* positions =
                    data != nullptr ? data->GetVertexBuffer(CMeshData::mPositionsBufferName) : nullptr;
                ASSERT_TRUE(positions != nullptr && positions->GetComponents() == 2 && i < pieces->GetNumChildren())
                    << lesson.overlay << " contour " << i;
                Math::CMatrix4f piece;
                pieces->GetChild(i)->GetTransformation().GetMatrix(piece);
                const Math::CMatrix4f& world = veil->GetWorldMatrix();
                SFrame frame{lesson.overlay, CAABB3D()};
                for (int v = 0; v < data->GetVertexCount(); ++v)
                {
                    const float x = positions->GetFloats()[2 * v];
                    const float y = positions->GetFloats()[2 * v + 1];
                    const float px = piece[0] * x + piece[4] * y + piece[12];
                    const float py = piece[1] * x + piece[5] * y + piece[13];
                    frame.box.Expand(Math::CVector3f(world[0] * px + world[4] * py + world[12],
                                                     world[1] * px + world[5] * py + world[13], 0.0f));
                }
                check.frames.push_back(frame);
            }
            framesLaid[laid].assign(check.frames.begin() + static_cast<std::ptrdiff_t>(first), check.frames.end());
            overlay->RemoveFromParent();
            assets->ReleaseSceneObject(*overlay);
        }
    }

    std::map<unsigned int, std::string> names;
    const std::vector<std::string> keys = LanguageKeys();
    // The frames of each lesson at each window, by overlay and window.
    std::map<std::string, std::vector<SFrame>> framesLaid;
    // The text CheckPrinted has just printed.
    std::string printing;
    TutorialPieceMeshLoader pieceLoader;
    TutorialMeshContoursLoader contourLoader;
    int checked = 0;
    // Labels a lesson's frame lights whole.
    int framed = 0;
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
    // The lessons' overlays, with the layouts of every aspect.
    sceneLoader->objectTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("TutorialPieceMesh"), &pieceLoader));
    sceneLoader->objectTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("TutorialMeshContours"), &contourLoader));
    std::set<std::string> overlays;
    for (const SLessonOver& lesson : LessonsOver())
    {
        if (!overlays.insert(lesson.overlay).second)
            continue;
        assets->AddSceneIdToFilenameMapping(
            CStringId(lesson.overlay),
            CString(TutorialRegistry::SceneFile(TutorialRegistry::BASE_FOLDER, lesson.overlay).c_str()));
        TutorialRegistry::AddTutorialLayouts(*assets, TutorialRegistry::BASE_FOLDER, lesson.overlay);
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
            check.root = root;
            AddLessonFrames(check, holder);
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
    EXPECT_GT(framed, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, SceneLabels, ::testing::Values("en", "de", "ru"));

// A key of the language tables that no shipped scene's text carries is shown only where the game
// prints it at run time: each one is printed by the check above, or said to be shown off the
// laid-out screens, so that a new text printed at run time cannot go unchecked.
TEST(PrintedTexts, EveryKeyNoSceneCarriesIsPrintedOrShownOffTheScreens)
{
    std::set<std::string> carried;
    static const std::regex TEXT_KEY("<Text key=\"([^\"]+)\"");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GRELL_RES_DIR))
    {
        if (entry.path().extension() != ".xml")
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string content = text.str();
        for (std::sregex_iterator it(content.begin(), content.end(), TEXT_KEY), end; it != end; ++it)
            carried.insert((*it)[1].str());
    }
    ASSERT_FALSE(carried.empty());
    const std::vector<std::string> keys = LanguageKeys();
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys)
    {
        if (carried.count(key) > 0)
            continue;
        bool named = false;
        for (const PrintedTexts::SPrinted& printed : PrintedTexts::All())
        {
            for (const char* text : printed.texts)
                named = named || PrintedTexts::Names(text, key.c_str());
        }
        for (const char* text : PrintedTexts::NotOnScreens())
            named = named || PrintedTexts::Names(text, key.c_str());
        EXPECT_TRUE(named) << key << " is on no scene, and no printed text names it";
    }
}
