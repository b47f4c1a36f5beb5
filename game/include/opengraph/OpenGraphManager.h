/*
 * Callers use the abstract manager interface, and the concrete class behind it holds the publisher
 * that the stories go through. The same object also implements the publisher's five response
 * listeners, one for each kind of story. Every publish method returns void and every response
 * handler is empty, so a caller cannot learn from this class whether a story arrived.
 */
#pragma once
// Posts the player's stories (a level completed, a high score, a life given) to the social
// network through the backend. Answers are ignored: a story that fails is not retried.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "derar/core/IDerar.h"
#include "opengraph/AppOpenGraphPublisher.h"

namespace Vedozorari
{
struct SApiInitData;
struct SRpcData;
} // namespace Vedozorari

class IOpenGraphManager : public Derar::IBaseManager
{
public:
    virtual void PublishOpenGraphCompletedLevel(const CString& episodeId, unsigned int levelId, int score,
                                                int stars) = 0;
    virtual void PublishOpenGraphGaveLife(const CString& facebookId) = 0;
    // The ids come in by non-const reference, so a caller needs a named, modifiable list; a
    // temporary does not bind.
    virtual void PublishOpenGraphPassFriend(CVector<CString>& facebookIds, unsigned int levelId) = 0;
    virtual void PublishOpenGraphFriendBeaten(CVector<CString>& facebookIds, unsigned int levelId) = 0;
    // Both scores are unsigned here, while a completed level's score is a signed int. A negative
    // value converts silently: -1 arrives as 4294967295 with 32-bit ints.
    virtual void PublishOpenGraphHighScore(unsigned int oldScore, unsigned int newScore, const CString& episodeId,
                                           unsigned int levelId) = 0;
};

class OpenGraphManager : public IOpenGraphManager,
                         public IAppOpenGraphPublisherPublishCompletedLevelResponseListener,
                         public IAppOpenGraphPublisherPublishGaveLifeResponseListener,
                         public IAppOpenGraphPublisherPublishPassFriendResponseListener,
                         public IAppOpenGraphPublisherPublishFriendBeatenResponseListener,
                         public IAppOpenGraphPublisherPublishHighScoreResponseListener
{
public:
    // rpcData is kept by reference and not copied, so it must outlive the manager; a temporary
    // would leave the member dangling.
    OpenGraphManager(const Vedozorari::SRpcData& rpcData, Vedozorari::SApiInitData& apiInitData);
    OpenGraphManager(const OpenGraphManager&) = delete;
    OpenGraphManager& operator=(const OpenGraphManager&) = delete;

    // Nothing is left to set up, since the constructor already binds rpcData and builds the
    // publisher.
    void Initialize() override {}
    // An episode id that is not a number is sent as 0.
    void PublishOpenGraphCompletedLevel(const CString& episodeId, unsigned int levelId, int score, int stars) override;
    void PublishOpenGraphGaveLife(const CString& facebookId) override;
    void PublishOpenGraphPassFriend(CVector<CString>& facebookIds, unsigned int levelId) override;
    void PublishOpenGraphFriendBeaten(CVector<CString>& facebookIds, unsigned int levelId) override;
    void PublishOpenGraphHighScore(unsigned int oldScore, unsigned int newScore, const CString& episodeId,
                                   unsigned int levelId) override;

    void onPublishCompletedLevelSuccess(int) override {}
    void onPublishCompletedLevelFailed(int, const Vedozorari::SRpcError&) override {}
    void onPublishGaveLifeSuccess(int) override {}
    void onPublishGaveLifeFailed(int, const Vedozorari::SRpcError&) override {}
    void onPublishPassFriendSuccess(int) override {}
    void onPublishPassFriendFailed(int, const Vedozorari::SRpcError&) override {}
    void onPublishFriendBeatenSuccess(int) override {}
    void onPublishFriendBeatenFailed(int, const Vedozorari::SRpcError&) override {}
    void onPublishHighScoreSuccess(int) override {}
    void onPublishHighScoreFailed(int, const Vedozorari::SRpcError&) override {}

private:
    const Vedozorari::SRpcData& rpcData;
    // Declared after rpcData and therefore constructed after it, whatever order an initialiser
    // list uses.
    AppOpenGraphPublisher publisher;
};
