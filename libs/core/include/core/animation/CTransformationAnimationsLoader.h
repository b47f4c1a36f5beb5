#pragma once
// Reads one animation file ("Animations" with named "Animation" elements of translation,
// scale and rotation keys) into the registry as key-frame animations.

#include "core/animation/CTween.h"

class CTransformationAnimations;

namespace Xml
{
class CXmlNode;
}

class CTransformationAnimationsLoader
{
public:
    // Keys whose time or values lie beyond this (or are no numbers) are skipped: blending
    // them would overflow.
    static constexpr float MAX_KEY_MAGNITUDE = 1.0e9f;

    // True when the root is "Animations"; a missing or foreign file adds nothing (logged).
    static bool Load(CTransformationAnimations& animations, const char* path);
    // The same on a file read already.
    static bool Parse(CTransformationAnimations& animations, const Xml::CXmlNode& root);

    // The keywords are compared exactly, case included; anything else is linear and ease-in.
    static CTween::FEase GetTweenFunction(const Xml::CXmlNode& node);
    static CTween::EEaseMode GetEaseMode(const Xml::CXmlNode& node);
};
