/*
 * Reads a text description of a particle effect into its settings. The text is split into tokens,
 * and each word found in the keyword table has the tokens after it applied to the fields named
 * there. Unknown words and stray values are skipped, and values of the wrong kind leave their
 * field unchanged, so a description can be partly understood without failing. Once the tokens are
 * used up, the settings get a final pass through Mend.
 */
#include "core/particles/CParticleEffectLoader.h"

#include "core/base/CLog.h"
#include "core/io/CFileData.h"
#include "core/particles/SParticleEffectData.h"
#include "core/strings/CTokenParser.h"
#include "core/strings/qvString.h"

namespace
{
typedef CTokenParser::SToken SToken;

// Tells Apply which kinds of token a keyword accepts and how many it consumes.
enum EValues
{
    VALUES_TEXTURE,     // one word
    VALUES_INT,         // one number, truncated
    VALUES_GRID,        // two numbers, each looked at whatever the first was
    VALUES_WORLD_SPACE, // one word
    VALUES_BLEND_MODE,  // one word or quoted string
    VALUES_FLOATS,      // count numbers, read while they are numbers
    VALUES_DEGREES,     // as floats, converted to radians
};

// Accessors return the address of a field in the settings passed in, so one constant table serves
// any target. The number is stored as read, apart from degrees and truncation: EmissionRate, for
// one, goes straight into emissionInterval without being inverted.
typedef float* (*FFloatField)(SParticleEffectData& data, int index);
typedef int* (*FIntField)(SParticleEffectData& data);

// Apply calls the accessors without a null check, so an entry of kind VALUES_INT must supply
// intField, and the float and degree kinds must supply floatField. The count is read only for the
// float and degree kinds; a grid is fixed at two values.
struct SKeyword
{
    const char* name;
    EValues values;
    int count;
    FFloatField floatField;
    FIntField intField;
};

// The array is local to the calling accessor, but the pointer returned leads into the settings and
// outlives it. The index is not checked, so an entry's count must not exceed its number of fields.
float* Pick(float* fields[], int index) { return fields[index]; }

// Each entry names the fields its values go to, in file order.
const SKeyword KEYWORDS[] = {
    {"Texture", VALUES_TEXTURE, 1, nullptr, nullptr},
    {"NumParticles", VALUES_INT, 1, nullptr, [](SParticleEffectData& d) { return &d.particleCount; }},
    {"NumTextureFrames", VALUES_GRID, 2, nullptr, nullptr},
    {"NumTextureAnimationFrames", VALUES_INT, 1, nullptr,
     [](SParticleEffectData& d) { return &d.emitter.textureAnimationFrameCount; }},
    {"TextureAnimationSpeed", VALUES_INT, 1, nullptr,
     [](SParticleEffectData& d) { return &d.emitter.textureAnimationSpeed; }},
    {"TextureFrame", VALUES_INT, 1, nullptr, [](SParticleEffectData& d) { return &d.emitter.textureFrame; }},
    {"WorldSpace", VALUES_WORLD_SPACE, 1, nullptr, nullptr},
    {"BlendMode", VALUES_BLEND_MODE, 1, nullptr, nullptr},
    {"StartColor", VALUES_FLOATS, 4,
     [](SParticleEffectData& d, int i)
     {
         // File order is red, green, blue, alpha, matching indices 0 to 3.
         float* f[] = {&d.emitter.startColor.r, &d.emitter.startColor.g, &d.emitter.startColor.b,
                       &d.emitter.startColor.a};
         return Pick(f, i);
     },
     nullptr},
    {"EndColor", VALUES_FLOATS, 4,
     [](SParticleEffectData& d, int i)
     {
         float* f[] = {&d.emitter.endColor.r, &d.emitter.endColor.g, &d.emitter.endColor.b, &d.emitter.endColor.a};
         return Pick(f, i);
     },
     nullptr},
    {"TimeToEmit", VALUES_FLOATS, 1, [](SParticleEffectData& d, int) { return &d.timeToEmit; }, nullptr},
    {"DirectionalForce", VALUES_FLOATS, 2,
     [](SParticleEffectData& d, int i) { return i == 0 ? &d.directionalForce.x : &d.directionalForce.y; }, nullptr},
    {"TimeToLiveMin", VALUES_FLOATS, 1, [](SParticleEffectData& d, int) { return &d.emitter.timeToLiveMin; }, nullptr},
    {"TimeToLiveMax", VALUES_FLOATS, 1, [](SParticleEffectData& d, int) { return &d.emitter.timeToLiveMax; }, nullptr},
    {"VelocityMin", VALUES_FLOATS, 1, [](SParticleEffectData& d, int) { return &d.emitter.velocityMin; }, nullptr},
    {"VelocityMax", VALUES_FLOATS, 1, [](SParticleEffectData& d, int) { return &d.emitter.velocityMax; }, nullptr},
    {"EmissionRate", VALUES_FLOATS, 1, [](SParticleEffectData& d, int) { return &d.emitter.emissionInterval; },
     nullptr},
    {"Angle", VALUES_DEGREES, 1, [](SParticleEffectData& d, int) { return &d.emitter.angle; }, nullptr},
    {"Spread", VALUES_DEGREES, 1, [](SParticleEffectData& d, int) { return &d.emitter.spread; }, nullptr},
    {"SizeMin", VALUES_FLOATS, 2,
     [](SParticleEffectData& d, int i) { return i == 0 ? &d.emitter.sizeMin.x : &d.emitter.sizeMin.y; }, nullptr},
    {"SizeMax", VALUES_FLOATS, 2,
     [](SParticleEffectData& d, int i) { return i == 0 ? &d.emitter.sizeMax.x : &d.emitter.sizeMax.y; }, nullptr},
    {"SizeChangeMin", VALUES_FLOATS, 2,
     [](SParticleEffectData& d, int i) { return i == 0 ? &d.emitter.sizeChangeMin.x : &d.emitter.sizeChangeMin.y; },
     nullptr},
    {"SizeChangeMax", VALUES_FLOATS, 2,
     [](SParticleEffectData& d, int i) { return i == 0 ? &d.emitter.sizeChangeMax.x : &d.emitter.sizeChangeMax.y; },
     nullptr},
    {"SpawnArea", VALUES_FLOATS, 2,
     [](SParticleEffectData& d, int i) { return i == 0 ? &d.emitter.spawnArea.x : &d.emitter.spawnArea.y; }, nullptr},
    {"DampeningMin", VALUES_FLOATS, 1, [](SParticleEffectData& d, int) { return &d.emitter.dampeningMin; }, nullptr},
    {"DampeningMax", VALUES_FLOATS, 1, [](SParticleEffectData& d, int) { return &d.emitter.dampeningMax; }, nullptr},
    {"RotationMin", VALUES_DEGREES, 1, [](SParticleEffectData& d, int) { return &d.emitter.rotationMin; }, nullptr},
    {"RotationMax", VALUES_DEGREES, 1, [](SParticleEffectData& d, int) { return &d.emitter.rotationMax; }, nullptr},
    {"RotationSpeedMin", VALUES_DEGREES, 1, [](SParticleEffectData& d, int) { return &d.emitter.rotationSpeedMin; },
     nullptr},
    {"RotationSpeedMax", VALUES_DEGREES, 1, [](SParticleEffectData& d, int) { return &d.emitter.rotationSpeedMax; },
     nullptr},
};

// Returns null for a word that is not in the table; the load loop then moves on to the next token.
const SKeyword* FindKeyword(const char* word)
{
    for (const SKeyword& keyword : KEYWORDS)
    {
        if (qvStrCmp(keyword.name, word) == 0)
            return &keyword;
    }
    return nullptr;
}

// Truncation toward zero; numbers beyond the int range (and NaN) would make the conversion
// undefined, so they stop at its ends.
int TruncateToInt(float value)
{
    if (!(value == value))
        return 0;
    // As a float this constant rounds up to 2147483648, so the comparison must include equality.
    // The next smaller float, 2147483520, converts without trouble.
    if (value >= 2147483647.0f)
        return 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int literal.
    if (value <= -2147483648.0f)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

bool IsNumber(const SToken* token) { return token->kind == CTokenParser::TOKEN_NUMBER; }

// Applies one keyword to the tokens from next on; returns the index after those it consumed.
int Apply(const SKeyword& keyword, const CVector<SToken*>& tokens, int next, SParticleEffectData& data)
{
    const int count = tokens.GetSize();
    switch (keyword.values)
    {
    case VALUES_TEXTURE:
    case VALUES_WORLD_SPACE:
    case VALUES_BLEND_MODE:
    case VALUES_INT:
    {
        // A keyword at the very end of the description has no value and changes nothing.
        if (next >= count)
            return next;
        const SToken* token = tokens[next];
        // Any word other than "true" turns world space off, while a number or quoted string leaves
        // the setting alone.
        if (keyword.values == VALUES_TEXTURE && token->kind == CTokenParser::TOKEN_WORD)
            data.texture = token->text;
        else if (keyword.values == VALUES_WORLD_SPACE && token->kind == CTokenParser::TOKEN_WORD)
            data.worldSpace = qvStrCmp(token->text.Get(), "true") == 0;
        else if (keyword.values == VALUES_BLEND_MODE && token->kind != CTokenParser::TOKEN_NUMBER)
        {
            // An unknown name keeps the blend mode that was set before.
            if (qvStrCmp(token->text.Get(), "ADD") == 0)
                data.blendMode = SParticleEffectData::BLEND_MODE_ADD;
            else if (qvStrCmp(token->text.Get(), "MULTIPLY") == 0)
                data.blendMode = SParticleEffectData::BLEND_MODE_MULTIPLY;
        }
        else if (keyword.values == VALUES_INT && IsNumber(token))
            *keyword.intField(data) = TruncateToInt(token->number);
        // The token is consumed even when its kind did not fit, so it is not looked at again as a
        // keyword.
        return next + 1;
    }
    case VALUES_GRID:
    {
        int* fields[] = {&data.emitter.textureFramesX, &data.emitter.textureFramesY};
        // Each position is tested by itself: in "NumTextureFrames x 4" the word is passed over and
        // 4 still goes to textureFramesY.
        for (int i = 0; i < 2 && next < count; ++i, ++next)
        {
            if (IsNumber(tokens[next]))
                *fields[i] = TruncateToInt(tokens[next]->number);
        }
        return next;
    }
    case VALUES_FLOATS:
    case VALUES_DEGREES:
        // A value of another kind ends the keyword, consumed.
        for (int i = 0; i < keyword.count && next < count; ++i)
        {
            // The index moves on before the test, so the token that ends the list is used up as
            // well. "StartColor 1 0.5 red" sets r and g, swallows the word and leaves b and a as
            // they were.
            const SToken* token = tokens[next++];
            if (!IsNumber(token))
                break;
            float value = token->number;
            // Angles are written in degrees and kept in radians: 90 becomes 90 * 3.1415927 / 180,
            // about 1.5708.
            if (keyword.values == VALUES_DEGREES)
                value = value * 3.1415927f / 180.0f;
            *keyword.floatField(data, i) = value;
        }
        return next;
    }
    return next;
}
} // namespace

// Fails only when the file cannot be read, and then leaves data untouched. What the description
// contains does not affect the result.
bool CParticleEffectLoader::Load(const char* fileName, SParticleEffectData& data)
{
    CFileData file(fileName, true);
    if (!file.IsLoaded())
    {
        CLog::Error("Particles: cannot read the description \"%s\"", fileName != nullptr ? fileName : "");
        return false;
    }
    Load(file.GetData(), file.GetSize(), data, fileName);
    return true;
}

void CParticleEffectLoader::Load(const unsigned char* buffer, unsigned int length, SParticleEffectData& data,
                                 const char* source)
{
    // The token list is a reference into the parser, so the parser has to live until the loop is
    // done.
    CTokenParser parser;
    parser.Tokenize(buffer, length);
    const CVector<SToken*>& tokens = parser.GetTokens();
    int index = 0;
    while (index < tokens.GetSize())
    {
        // The index advances before the token is examined, so the loop moves forward even over
        // tokens it ignores.
        const SToken* token = tokens[index++];
        if (token->kind != CTokenParser::TOKEN_WORD)
            continue;
        // Apply returns the position after the values it used, and reading resumes there. A
        // keyword that occurs twice overwrites the values of its first occurrence.
        if (const SKeyword* keyword = FindKeyword(token->text.Get()))
            index = Apply(*keyword, tokens, index, data);
    }
    // Runs after the last token, when the settings hold the whole description whatever order its
    // keywords came in.
    data.Mend(source);
}
