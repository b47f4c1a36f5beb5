/*
 * Turns the text into a list of episodes, each with its own object ids, and keeps that list for
 * readers. EpisodeProvider parses in its constructor; EpisodeManager takes the result in its own
 * constructor and serves it by const reference, so Initialize has nothing left to do.
 */
#pragma once
// The episodes (stretches of the map) read from the omniverse text's "episode" object.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "derar/core/IDerar.h"

class ObjectId
{
public:
    ObjectId() = default;
    ObjectId(const char* name, int id) : name(name), id(id) {}
    int GetId() const { return id; }
    // Get can yield null, so callers receive "" instead and need no null check.
    const char* GetName() const { return name.Get() != nullptr ? name.Get() : ""; }

private:
    CString name;
    int id = 0;
};

class EpisodeDefinition
{
public:
    explicit EpisodeDefinition(const char* id) : id(id) {}
    // Appends without looking for duplicates, so ids keep the order of the calls.
    void AddObjectId(const ObjectId& objectId) { objectIds.PushBack(objectId); }
    const char* GetId() const { return id.Get() != nullptr ? id.Get() : ""; }
    const CVector<ObjectId>& GetObjectIds() const { return objectIds; }

private:
    CString id;
    CVector<ObjectId> objectIds;
};

typedef CVector<SP<EpisodeDefinition>> EpisodeList;

class IEpisodeProvider
{
public:
    virtual ~IEpisodeProvider() {}
    // Hands the episodes over; the provider is empty afterwards.
    virtual EpisodeList GetEpisodeDefinitions() = 0;
};

class EpisodeProvider : public IEpisodeProvider
{
public:
    explicit EpisodeProvider(const char* text) { InitFromJson(text); }
    EpisodeList GetEpisodeDefinitions() override;

private:
    void InitFromJson(const char* text);

    EpisodeList episodes;
};

class IEpisodeManager
{
public:
    virtual ~IEpisodeManager() {}
    virtual const EpisodeList& GetEpisodeDefinitions() const = 0;
};

class EpisodeManager : public Derar::IBaseManager, public IEpisodeManager
{
public:
    // The provider is used only here and no reference to it is kept. Since the call empties it, a
    // second manager built on the same provider would start without episodes.
    explicit EpisodeManager(IEpisodeProvider& provider) : episodes(provider.GetEpisodeDefinitions()) {}
    void Initialize() override {}
    const EpisodeList& GetEpisodeDefinitions() const override { return episodes; }

private:
    EpisodeList episodes;
};
