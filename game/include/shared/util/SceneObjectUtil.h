#pragma once
// Puts localized texts, formatted numbers and icons on the scene objects of dialogs and panels,
// and finds and shows their parts. Text calls act only on objects that carry a text component.

#include <cstdio>

class CSceneObject;
class CSceneResources;
class ICoreSystems;

class SceneObjectUtil
{
public:
    // Formatted values are cut to 31 characters.
    static const int TEXT_BUFFER_SIZE = 32;
    // Icon file names are cut to 255 characters.
    static const int ICON_BUFFER_SIZE = 256;

    // The named object below root; null for a null root.
    static CSceneObject* FindChild(CSceneObject* root, const char* name);
    // Shown as its parent is, or never; a null object is skipped.
    static void SetShown(CSceneObject* object, bool shown);
    // Stores the key in the component and prints its localized text.
    static void LocalizeFromKey(CSceneObject& object, const char* key, ICoreSystems& coreSystems);
    // Prints the value formatted by format (printf style).
    template <typename T>
    static void SetText(CSceneObject& object, const char* format, T value, ICoreSystems& coreSystems)
    {
        char text[TEXT_BUFFER_SIZE];
        std::snprintf(text, sizeof(text), format, value);
        PrintText(object, text, coreSystems);
    }
    // As SetText, but 0 prints nothing.
    static void SetTextOrEmptyIfNillValue(CSceneObject& object, const char* format, int value,
                                          ICoreSystems& coreSystems);
    // The sprite "tex/<name>.png", centred on the object, blended.
    static void SetIcon(CSceneObject& object, const char* name, ICoreSystems& coreSystems, CSceneResources& resources);

private:
    static void PrintText(CSceneObject& object, const char* text, ICoreSystems& coreSystems);
};
