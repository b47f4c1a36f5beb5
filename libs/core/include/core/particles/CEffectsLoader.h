#pragma once
// Reads the effects file: under the root "Effects", each "Effect" lists its particle entries
// and its sounds. A later effect of the same name replaces an earlier one.

namespace Xml
{
class CXmlNode;
}

class CEffects;

class CEffectsLoader
{
public:
    // Empties the registry first. False (logged) when the root is not "Effects", which leaves
    // the registry empty.
    static bool Load(CEffects& effects, const char* fileName);
    static bool Load(CEffects& effects, const Xml::CXmlNode& root, const char* source = "effects");
};
