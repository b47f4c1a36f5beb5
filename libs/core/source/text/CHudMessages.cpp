/*
 * Shows short-lived text messages stacked on screen, using a fixed ring of scene objects made once
 * in the constructor. Adding a message prints into the slot at next, attaches its object under
 * root and moves next on, so a full ring overwrites its oldest entry. Update must run every frame:
 * it counts the remaining times down, detaches expired messages and restacks the others.
 */
#include "core/text/CHudMessages.h"

#include "core/base/SP.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/platform/CTimer.h"
#include "core/render/CMaterial.h"
#include "core/render/CMaterialUtil.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/text/CFonts.h"
#include "core/text/IFont.h"
#include "core/text/SFontTextProperties.h"

#include <cstdarg>
#include <cstdio>

CHudMessages::CHudMessages(CFonts* fonts, const CStringId& font, int slots, unsigned int durationMs,
                           CSceneObject* parent)
    : resources(new CSceneResources())
    , root(new CSceneObject(parent, -1, 0))
    , font(font)
    , fonts(fonts)
    , next(0)
    , duration(durationMs)
{
    // At least one slot must exist, because AddMessage2 indexes messages[next] and takes a
    // remainder by the slot count.
    if (slots < 1)
        slots = 1;
    if (slots > MAX_SLOTS)
        slots = MAX_SLOTS;
    for (int i = 0; i < slots; ++i)
    {
        SHudMessage message;
        // Not attached until shown.
        message.object = resources->AddSceneObject(new CSceneObject(nullptr, -1, 0));
        // The mesh starts without data, which a font supplies when it prints.
        message.object->SetMesh(resources->AddMesh(new CMesh(SP<CMeshData>(), false, false)));
        // A material is needed before the first print: CSystemFont::Print, for one, refuses an
        // object that has none.
        CMaterial* material = resources->AddMaterial(new CMaterial());
        CMaterialUtil::SetBlend(material, true);
        message.object->AddMaterial(material);
        messages.PushBack(message);
    }
}

CHudMessages::~CHudMessages()
{
    // The message objects leave the root first, so that deleting it does not move them.
    for (SHudMessage& message : messages)
        message.object->RemoveFromParent();
    delete root;
    delete resources;
}

void CHudMessages::AddMessage(const char* format, ...)
{
    char buffer[MESSAGE_BUFFER_SIZE];
    va_list arguments;
    va_start(arguments, format);
    // Text longer than the buffer is cut off and still terminated. Only a negative result, a
    // formatting error, leaves nothing usable, and the message then becomes empty.
    const int result = std::vsnprintf(buffer, sizeof(buffer), format != nullptr ? format : "", arguments);
    va_end(arguments);
    if (result < 0)
        buffer[0] = '\0';
    AddMessage2(buffer);
}

void CHudMessages::AddMessage2(const char* text)
{
    SHudMessage& message = messages[next];
    if (message.object != nullptr && message.object->GetMesh() != nullptr)
    {
        message.remaining = static_cast<int>(duration);
        root->AddSceneObject(message.object, -1);
        IFont* printer = fonts != nullptr ? fonts->GetFont(font) : nullptr;
        if (printer != nullptr)
        {
            SFontTextProperties properties;
            properties.shadow = true;
            printer->Print(message.object, text, properties);
        }
    }
    next = (next + 1) % messages.GetSize();
}

void CHudMessages::Update(const CTimer& frame)
{
    const int slots = messages.GetSize();
    // Whole milliseconds are counted, so a frame of 0.0166 seconds takes 16 off each message.
    const int elapsed = static_cast<int>(static_cast<unsigned int>(frame.GetFrameTime() * 1000.0f));
    int shown = 0;
    for (int i = 0; i < slots; ++i)
    {
        // Starting at next visits the slots from oldest to newest, as next is the one to be
        // overwritten first. With 3 slots and next at 1 the order is 1, 2, 0.
        SHudMessage& message = messages[(i + next) % slots];
        CTransformation& transformation = message.object->GetTransformation();
        // The offset uses the number of messages still shown before this one. An expired message
        // does not raise that number, so the following one moves into its line in the same frame.
        transformation.translation = Math::CVector3f(0.0f, static_cast<float>(LINE_SPACING * shown), 0.0f);
        transformation.changed = true;
        message.remaining -= elapsed;
        if (message.remaining > 0)
        {
            ++shown;
        }
        else
        {
            message.remaining = 0;
            message.object->RemoveFromParent();
        }
    }
}
