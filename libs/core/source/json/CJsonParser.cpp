#include "json/CJsonParser.h"

#include "core/strings/StringUtil.h"
#include "core/strings/qvString.h"
#include "json/CJsonNamedNode.h"
#include "json/CJsonNode.h"

namespace Json
{
CJsonParser::CJsonParser() : root(nullptr), hasKey(false), valid(true) {}

CJsonParser::~CJsonParser()
{
    DeletePending();
    delete root;
}

void CJsonParser::DeletePending()
{
    // Each pending child owns only what has already joined it, so nothing is deleted twice.
    for (CJsonNode* element : pendingElements)
        delete element;
    for (CJsonNamedNode* member : pendingMembers)
        delete member;
    pendingElements.Clear();
    pendingMembers.Clear();
}

void CJsonParser::Invalidate()
{
    valid = false;
    DeletePending();
    delete root;
    root = nullptr;
    open.Clear();
    openKinds.Clear();
    openStarts.Clear();
}

void CJsonParser::SetKey(const char* text, int length)
{
    if (length < 0)
        length = 0;
    key.Resize(length + 1);
    qvMemCpy(key.GetData(), text, static_cast<unsigned long>(length));
    key[length] = 0;
    hasKey = true;
}

void CJsonParser::Add(CJsonNode* node)
{
    if (open.GetSize() == 0)
    {
        // A value outside any container: not something the reader lets through.
        delete node;
        Invalidate();
        return;
    }
    if (openKinds[openKinds.GetSize() - 1] == TYPE_ARRAY)
        pendingElements.PushBack(node);
    else
        pendingMembers.PushBack(new CJsonNamedNode(hasKey ? key.GetData() : nullptr, node));
    hasKey = false;
}

void CJsonParser::Open(EType kind)
{
    CJsonNode* node = new CJsonNode(kind == TYPE_ARRAY ? CJsonNode::JSON_ARRAY : CJsonNode::JSON_OBJECT);
    if (open.GetSize() > 0)
    {
        Add(node);
    }
    else if (root == nullptr)
    {
        root = node;
        hasKey = false;
    }
    else
    {
        // A second document after the first.
        delete node;
        Invalidate();
        return;
    }
    open.PushBack(node);
    openKinds.PushBack(kind);
    openStarts.PushBack(kind == TYPE_ARRAY ? pendingElements.GetSize() : pendingMembers.GetSize());
}

void CJsonParser::Close(EType kind)
{
    const int last = openKinds.GetSize() - 1;
    if (last < 0 || openKinds[last] != kind)
    {
        Invalidate();
        return;
    }
    CJsonNode* node = open[last];
    const int start = openStarts[last];
    if (kind == TYPE_ARRAY)
    {
        CVector<CJsonNode*>& list = *node->payload.array;
        list.Reserve(pendingElements.GetSize() - start);
        for (int i = start; i < pendingElements.GetSize(); ++i)
            list.PushBack(pendingElements[i]);
        pendingElements.Resize(start);
    }
    else
    {
        CJsonObject& list = *node->payload.object;
        list.Reserve(pendingMembers.GetSize() - start);
        for (int i = start; i < pendingMembers.GetSize(); ++i)
            list.PushBack(pendingMembers[i]);
        pendingMembers.Resize(start);
    }
    open.Resize(last);
    openKinds.Resize(last);
    openStarts.Resize(last);
}

void CJsonParser::Parse(int type, const JSON_value_struct* value)
{
    if (!valid)
        return;
    switch (type)
    {
    case JSON_T_ARRAY_BEGIN:
        Open(TYPE_ARRAY);
        return;
    case JSON_T_OBJECT_BEGIN:
        Open(TYPE_OBJECT);
        return;
    case JSON_T_ARRAY_END:
        Close(TYPE_ARRAY);
        return;
    case JSON_T_OBJECT_END:
        Close(TYPE_OBJECT);
        return;
    case JSON_T_KEY:
        SetKey(value->vu.str.value, value->vu.str.length);
        return;
    case JSON_T_INTEGER:
        Add(CJsonNode::NewInteger(value->vu.integer_value));
        return;
    case JSON_T_FLOAT:
        Add(CJsonNode::NewDouble(value->vu.float_value));
        return;
    case JSON_T_NULL:
        Add(new CJsonNode(CJsonNode::JSON_NULL));
        return;
    case JSON_T_TRUE:
        Add(CJsonNode::NewBool(true));
        return;
    case JSON_T_FALSE:
        Add(CJsonNode::NewBool(false));
        return;
    case JSON_T_STRING:
        Add(CJsonNode::NewString(value->vu.str.value, value->vu.str.length));
        return;
    default:
        return;
    }
}
} // namespace Json
