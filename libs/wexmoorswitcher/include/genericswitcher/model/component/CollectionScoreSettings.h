#pragma once
// What a "collectionScore" kind is set up with, both as its entity file gives it and as its
// description keeps it: the score of each collected item and whether only target items score.

namespace GenericSwitcher
{
class CollectionScoreSettings
{
public:
    int GetScorePerItem() const { return scorePerItem; }
    bool GetOnlyAwardScoreIfItemTarget() const { return onlyAwardScoreIfItemTarget; }

protected:
    int scorePerItem = 0;
    bool onlyAwardScoreIfItemTarget = false;
};
} // namespace GenericSwitcher
