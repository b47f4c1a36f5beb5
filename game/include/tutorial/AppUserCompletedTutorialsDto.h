#pragma once
// The finished tutorial groups as kept in "TutorialProgression.dat": {"completeTutorialIds":[1,3]}.

#include "core/containers/CVector.h"

class CString;

namespace Json
{
class CJsonNode;
}

class AppUserCompletedTutorialsDto
{
public:
    const CVector<int>& GetCompleteTutorialIds() const { return completeTutorialIds; }
    void AddCompletedTutorialId(int id) { completeTutorialIds.PushBack(id); }

    // False when the text is no JSON document with a root; the list is then left as it was.
    bool FromJson(const char* text);
    // Empties the list, then takes one id per element of "completeTutorialIds"; an element that
    // is no integer reads as 0. Without that array the list stays empty.
    void FromJsonObject(const Json::CJsonNode* root);
    void AddToJsonNode(Json::CJsonNode& node) const;
    // Compact JSON.
    void ToJson(CString& text) const;

private:
    CVector<int> completeTutorialIds;
};
