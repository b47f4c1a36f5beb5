#include "json/CJsonParser.h"

#include "json/CJsonNode.h"

namespace Json
{
CJsonParser::CJsonParser() : root(nullptr), valid(true) {}

CJsonParser::~CJsonParser()
{
    delete root;
}

void CJsonParser::Invalidate()
{
    valid = false;
    delete root;
    root = nullptr;
    open.Clear();
    openKinds.Clear();
}

void CJsonParser::Open(EType kind)
{
    const CJsonNode::EType nodeType = kind == TYPE_ARRAY ? CJsonNode::JSON_ARRAY : CJsonNode::JSON_OBJECT;
    CJsonNode* node;
    if (open.GetSize() > 0)
    {
        CJsonNode* container = open[open.GetSize() - 1];
        if (openKinds[openKinds.GetSize() - 1] == TYPE_ARRAY)
            node = container->AddArrayValue(nodeType);
        else
            node = container->AddObjectValue(key.Get(), nodeType);
    }
    else if (root == nullptr)
    {
        node = root = new CJsonNode(nodeType);
    }
    else
    {
        // A second document after the first: not one the reader lets through.
        Invalidate();
        return;
    }
    openKinds.PushBack(kind);
    open.PushBack(node);
    key.Set(nullptr);
}

void CJsonParser::Close(EType kind)
{
    if (openKinds.GetSize() == 0 || openKinds[openKinds.GetSize() - 1] != kind)
    {
        Invalidate();
        return;
    }
    openKinds.Resize(openKinds.GetSize() - 1);
    open.Resize(open.GetSize() - 1);
}

CJsonNode* CJsonParser::Container()
{
    if (open.GetSize() == 0)
    {
        Invalidate();
        return nullptr;
    }
    return open[open.GetSize() - 1];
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
        key.Set(value->vu.str.value, value->vu.str.length);
        return;
    case JSON_T_INTEGER:
        AddValue(static_cast<long long>(value->vu.integer_value));
        return;
    case JSON_T_FLOAT:
        AddValue(value->vu.float_value);
        return;
    case JSON_T_NULL:
        AddValue(CJsonNode::JSON_NULL);
        return;
    case JSON_T_TRUE:
        AddValue(true);
        return;
    case JSON_T_FALSE:
        AddValue(false);
        return;
    case JSON_T_STRING:
        AddValue(value->vu.str.value, value->vu.str.length);
        return;
    default:
        return;
    }
}

template <typename... TArgs>
void CJsonParser::AddValue(TArgs... args)
{
    CJsonNode* container = Container();
    if (container == nullptr)
        return;
    if (openKinds[openKinds.GetSize() - 1] == TYPE_ARRAY)
        container->AddArrayValue(args...);
    else
        container->AddObjectValue(key.Get(), args...);
    key.Set(nullptr);
}
} // namespace Json
