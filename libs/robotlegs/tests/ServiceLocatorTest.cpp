/*
 * Checks how the locator makes, finds and deletes singletons, and how it hands out objects and
 * named values it does not own. Registering only notes how to make an object; the first Resolve
 * makes it, and Reset or the locator's end deletes it. Small classes write to a shared journal
 * when they are made and deleted, so the order can be compared. Several tests ask for a type
 * repeatedly, because an earlier answer must not outlast a registration, a Reset or a change of
 * locator.
 */
#include "robotlegs/ServiceLocator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> locatorJournal;

class IModel
{
public:
    virtual ~IModel() {}
    virtual const char* Name() const = 0;
};

class ModelA : public IModel
{
public:
    ModelA() { locatorJournal.push_back("new A"); }
    ~ModelA() override { locatorJournal.push_back("delete A"); }
    const char* Name() const override { return "A"; }
};

class ModelB : public IModel
{
public:
    ModelB() { locatorJournal.push_back("new B"); }
    ~ModelB() override { locatorJournal.push_back("delete B"); }
    const char* Name() const override { return "B"; }
};

class IService
{
public:
    virtual ~IService() {}
};

// Resolves its dependency while it is being made, and still uses it when it goes.
class Service : public IService
{
public:
    // Resolving here makes the model in the middle of making the service, so the model is finished
    // first.
    explicit Service(Robotlegs::ServiceLocator& locator) : model(locator.Resolve<IModel>())
    {
        locatorJournal.push_back("new Service");
    }
    // Calls into the model, so the model must still exist when the service is deleted.
    ~Service() override { locatorJournal.push_back(std::string("delete Service using ") + model->Name()); }

    IModel* model;
};

// The interface is not the first base, so its pointer differs from the object's.
class Padding
{
public:
    virtual ~Padding() {}
    long padding[4] = {};
};

class IClock
{
public:
    virtual ~IClock() {}
};

class Clock : public Padding, public IClock
{
public:
    ~Clock() override { locatorJournal.push_back("delete Clock"); }
};

// Asks for the model when it goes, which may already be gone.
class IWatcher
{
public:
    virtual ~IWatcher() {}
};

class Watcher : public IWatcher
{
public:
    explicit Watcher(Robotlegs::ServiceLocator& locator) : locator(locator) {}
    // Runs while the locator is deleting its singletons, so Resolve has to work in that state and
    // may answer null.
    ~Watcher() override
    {
        IModel* model = locator.Resolve<IModel>();
        locatorJournal.push_back(std::string("watcher sees ") + (model != nullptr ? model->Name() : "nothing"));
    }

    Robotlegs::ServiceLocator& locator;
};

class LocatorTest : public ::testing::Test
{
protected:
    // Objects local to the previous test may have written lines after its last comparison.
    void SetUp() override { locatorJournal.clear(); }
};
} // namespace

TEST_F(LocatorTest, SingletonIsMadeOnFirstUseOnceAndDeletedWithTheLocator)
{
    {
        Robotlegs::ServiceLocator locator;
        locator.RegisterSingleton<IModel, ModelA>();
        EXPECT_TRUE(locatorJournal.empty());
        IModel* first = locator.Resolve<IModel>();
        ASSERT_NE(first, nullptr);
        EXPECT_STREQ(first->Name(), "A");
        EXPECT_EQ(locator.Resolve<IModel>(), first);
        // Asking for the const type leads to the same singleton and makes no second object.
        EXPECT_EQ(locator.Resolve<const IModel>(), first);
        EXPECT_EQ(locatorJournal, (std::vector<std::string>{"new A"}));
    }
    EXPECT_EQ(locatorJournal, (std::vector<std::string>{"new A", "delete A"}));
}

TEST_F(LocatorTest, FirstRegistrationOfATypeWins)
{
    Robotlegs::ServiceLocator locator;
    locator.RegisterSingleton<IModel, ModelA>();
    locator.RegisterSingleton<IModel, ModelB>();
    // Made by the test itself before the singleton is resolved, which is why "new B" leads the
    // journal.
    ModelB unmanaged;
    locator.RegisterUnmanagedSingleton<IModel, ModelB>(&unmanaged);
    EXPECT_STREQ(locator.Resolve<IModel>()->Name(), "A");
    locator.Reset();
    // No "delete B": the registration of that object was ignored, and it lives until the end of
    // the test.
    EXPECT_EQ(locatorJournal, (std::vector<std::string>{"new B", "new A", "delete A"}));
}

TEST_F(LocatorTest, UnmanagedObjectsAreNeverDeleted)
{
    ModelB unmanaged;
    {
        Robotlegs::ServiceLocator locator;
        locator.RegisterUnmanagedSingleton<IModel, ModelB>(&unmanaged);
        // Comes second and is ignored, so "new A" never appears in the journal.
        locator.RegisterSingleton<IModel, ModelA>();
        EXPECT_EQ(locator.Resolve<IModel>(), &unmanaged);
        locator.Reset();
        // Reset forgets the pointer without deleting the object behind it.
        EXPECT_EQ(locator.Resolve<IModel>(), nullptr);
    }
    EXPECT_EQ(locatorJournal, (std::vector<std::string>{"new B"}));
}

TEST_F(LocatorTest, UnresolvedSingletonIsNeverMade)
{
    {
        Robotlegs::ServiceLocator locator;
        locator.RegisterSingleton<IModel, ModelA>();
    }
    EXPECT_TRUE(locatorJournal.empty());
}

TEST_F(LocatorTest, DependenciesAreMadeOnFirstUseAndOutliveTheirUsers)
{
    {
        Robotlegs::ServiceLocator locator;
        // Registered before its dependency; the order of first use decides.
        locator.RegisterSingleton<IService, Service>();
        locator.RegisterSingleton<IModel, ModelA>();
        // Making the service asks for the model: "new A" is written first, then "new Service".
        IService* service = locator.Resolve<IService>();
        ASSERT_NE(service, nullptr);
        EXPECT_EQ(static_cast<Service*>(service)->model, locator.Resolve<IModel>());
        EXPECT_EQ(locatorJournal, (std::vector<std::string>{"new A", "new Service"}));
    }
    // Deletion reverses the order in which the objects were finished. With the model gone first,
    // the service's destructor would call into a deleted object.
    EXPECT_EQ(locatorJournal, (std::vector<std::string>{"new A", "new Service", "delete Service using A", "delete A"}));
}

TEST_F(LocatorTest, InterfaceBehindAnotherBaseIsDeletedAsItsClass)
{
    Robotlegs::ServiceLocator locator;
    locator.RegisterSingleton<IClock, Clock>();
    IClock* clock = locator.Resolve<IClock>();
    // Compared as untyped addresses, since comparing the typed pointers would convert one to the
    // other's type and find them equal.
    EXPECT_NE(static_cast<void*>(clock), static_cast<void*>(static_cast<Clock*>(clock)));
    locator.Reset();
    EXPECT_EQ(locatorJournal, (std::vector<std::string>{"delete Clock"}));
}

TEST_F(LocatorTest, InstancesAreNewEachTimeAndNotOwned)
{
    Robotlegs::ServiceLocator locator;
    locator.RegisterSingleton<IModel, ModelA>();
    // The result is untyped, so the cast must name the interface that was asked for.
    IModel* first = static_cast<IModel*>(locator.ResolveInstance(typeid(IModel)));
    IModel* second = static_cast<IModel*>(locator.ResolveInstance(typeid(IModel)));
    EXPECT_NE(first, second);
    // The caller owns such instances; the locator does not delete them.
    delete first;
    delete second;
    EXPECT_EQ(locator.ResolveInstance(typeid(IService)), nullptr);
}

TEST_F(LocatorTest, UnknownTypesAndNamesGiveNull)
{
    Robotlegs::ServiceLocator locator;
    EXPECT_EQ(locator.Resolve<IModel>(), nullptr);
    EXPECT_EQ(locator.ResolveSingleton(typeid(IModel)), nullptr);
    EXPECT_EQ(locator.ResolveValue<unsigned int>("numberOfRows"), nullptr);

    // A base is not its derived class, nor the other way round.
    ModelA model;
    // The lookup goes by the exact type registered, so the IModel base of this object is not found
    // through it.
    locator.RegisterUnmanagedSingleton<ModelA, ModelA>(&model);
    EXPECT_EQ(locator.Resolve<IModel>(), nullptr);
    EXPECT_EQ(locator.Resolve<ModelA>(), &model);
}

TEST_F(LocatorTest, NamedValuesArePointedTo)
{
    unsigned int rows = 9;
    unsigned int other = 4;
    bool connected = true;
    Robotlegs::ServiceLocator locator;
    locator.RegisterUnmanagedValue("numberOfRows", &rows);
    // As with types, the first registration of a name wins, so the name keeps pointing to rows.
    locator.RegisterUnmanagedValue("numberOfRows", &other);
    locator.RegisterUnmanagedValue("isFacebookConnected", &connected);
    EXPECT_EQ(locator.ResolveValue<unsigned int>("numberOfRows"), &rows);
    EXPECT_EQ(locator.ResolveValue<bool>("isFacebookConnected"), &connected);
    EXPECT_EQ(locator.ResolveValue<unsigned int>("numberOfColumns"), nullptr);
    locator.Reset();
    EXPECT_EQ(locator.ResolveValue<unsigned int>("numberOfRows"), nullptr);
    // Reset dropped the name but left the variable it pointed to alone.
    EXPECT_EQ(rows, 9u);
}

TEST_F(LocatorTest, ResetForgetsEverythingUntilRegisteredAgain)
{
    Robotlegs::ServiceLocator locator;
    locator.RegisterSingleton<IModel, ModelA>();
    // Makes the object, so that Reset has something to delete.
    locator.Resolve<IModel>();
    locator.Reset();
    EXPECT_EQ(locator.Resolve<IModel>(), nullptr);
    // The way to make the object is forgotten along with the singleton; otherwise a new A would
    // come back here.
    EXPECT_EQ(locator.ResolveInstance(typeid(IModel)), nullptr);

    locator.RegisterSingleton<IModel, ModelB>();
    EXPECT_STREQ(locator.Resolve<IModel>()->Name(), "B");
    locator.Reset();
    EXPECT_EQ(locatorJournal, (std::vector<std::string>{"new A", "delete A", "new B", "delete B"}));
}

TEST_F(LocatorTest, ASingletonDeletedByResetIsNotFoundByLaterDestructors)
{
    Robotlegs::ServiceLocator locator;
    locator.RegisterSingleton<IWatcher, Watcher>();
    locator.RegisterSingleton<IModel, ModelA>();
    // Making the watcher does not ask for the model, so the model is made later and therefore
    // deleted earlier.
    locator.Resolve<IWatcher>();
    // Asked often, so the locator has it at hand.
    EXPECT_STREQ(locator.Resolve<IModel>()->Name(), "A");
    EXPECT_STREQ(locator.Resolve<IModel>()->Name(), "A");
    locator.Reset();
    // The watcher's destructor runs after the model is gone and must get null, not the pointer
    // handed out before.
    EXPECT_EQ(locatorJournal, (std::vector<std::string>{"new A", "delete A", "watcher sees nothing"}));
    EXPECT_EQ(locator.Resolve<IModel>(), nullptr);
}

TEST_F(LocatorTest, ATypeAskedForBeforeItsRegistrationIsFoundOnceRegistered)
{
    Robotlegs::ServiceLocator locator;
    // Asked often while absent, as optional models are.
    for (int i = 0; i < 3; ++i)
    {
        // These null answers must not be remembered, or the registration below would have no
        // effect.
        EXPECT_EQ(locator.Resolve<IModel>(), nullptr);
        EXPECT_EQ(locator.ResolveInstance(typeid(IModel)), nullptr);
        EXPECT_EQ(locator.Resolve<IService>(), nullptr);
    }

    locator.RegisterSingleton<IModel, ModelA>();
    ASSERT_NE(locator.Resolve<IModel>(), nullptr);
    EXPECT_STREQ(locator.Resolve<IModel>()->Name(), "A");
    // A separate object from the singleton resolved above, so deleting it leaves that one intact.
    IModel* instance = static_cast<IModel*>(locator.ResolveInstance(typeid(IModel)));
    ASSERT_NE(instance, nullptr);
    delete instance;

    // Its constructor resolves the model, which is registered by now. Declared after the locator,
    // it is destroyed first, while its model still exists.
    Service service(locator);
    EXPECT_EQ(locator.Resolve<IService>(), nullptr);
    locator.RegisterUnmanagedSingleton<IService, Service>(&service);
    EXPECT_EQ(locator.Resolve<IService>(), &service);
}

TEST_F(LocatorTest, EachLocatorAnswersWithItsOwnSingletonsWhenAskedInTurn)
{
    // Two locators at once, then one made again where the last one stood, then one after its
    // Reset: none is answered with what another, or it before, had made.
    Robotlegs::ServiceLocator first;
    Robotlegs::ServiceLocator second;
    first.RegisterSingleton<IModel, ModelA>();
    second.RegisterSingleton<IModel, ModelB>();
    // Alternates between the two, so an answer remembered from one locator would show up in the
    // other.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_STREQ(first.Resolve<IModel>()->Name(), "A");
        EXPECT_STREQ(second.Resolve<IModel>()->Name(), "B");
    }

    std::optional<Robotlegs::ServiceLocator> again;
    again.emplace();
    again->RegisterSingleton<IModel, ModelA>();
    const IModel* made = again->Resolve<IModel>();
    EXPECT_EQ(again->Resolve<IModel>(), made);
    // Kept to prove below that the new locator stands at the same address as the old one.
    const void* place = &*again;
    // Destroys the old locator and constructs a new one in the same storage. An answer remembered
    // by address alone would now point to a deleted model.
    again.emplace();
    ASSERT_EQ(&*again, place);
    EXPECT_EQ(again->Resolve<IModel>(), nullptr);
    again->RegisterSingleton<IModel, ModelB>();
    EXPECT_STREQ(again->Resolve<IModel>()->Name(), "B");

    first.Reset();
    EXPECT_EQ(first.Resolve<IModel>(), nullptr);
    first.RegisterSingleton<IModel, ModelB>();
    EXPECT_STREQ(first.Resolve<IModel>()->Name(), "B");
    // The Reset of the first locator must leave the second one's singleton in place.
    EXPECT_STREQ(second.Resolve<IModel>()->Name(), "B");
}
