#pragma once
// An on-screen log of short timed developer notices ("Reloaded Textures and Atlases"), stacked
// 25 units apart from the oldest down; a new message takes the oldest slot.

#include "core/containers/CStaticVector.h"
#include "core/strings/CStringId.h"

class CFonts;
class CSceneObject;
class CSceneResources;
class CTimer;

class CHudMessages
{
public:
    static const int MAX_SLOTS = 20;
    // The formatting buffer of AddMessage: a message holds at most 1023 bytes.
    static const int MESSAGE_BUFFER_SIZE = 1024;
    static const int LINE_SPACING = 25;

    struct SHudMessage
    {
        CSceneObject* object = nullptr;
        int remaining = 0;
    };

    // slots (1 to 20) text objects under a root attached to parent (may be null), printed with
    // the registry's font of that name, each shown for durationMs milliseconds.
    CHudMessages(CFonts* fonts, const CStringId& font, int slots, unsigned int durationMs, CSceneObject* parent);
    // Deletes the root, then the resources with every message object.
    ~CHudMessages();
    CHudMessages(const CHudMessages&) = delete;
    CHudMessages& operator=(const CHudMessages&) = delete;

    // printf-style, cut to the buffer.
    void AddMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AddMessage2(const char* text);
    // Stacks the visible messages and counts their time down; expired ones leave the root.
    void Update(const CTimer& frame);

    int GetNumSlots() const { return messages.GetSize(); }
    const SHudMessage& GetSlot(int index) const { return messages[index]; }
    CSceneObject* GetRoot() const { return root; }

private:
    CSceneResources* resources;
    CStaticVector<SHudMessage, MAX_SLOTS> messages;
    CSceneObject* root;
    CStringId font;
    CFonts* fonts;
    int next;
    unsigned int duration;
};
