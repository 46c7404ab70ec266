/*
 * Checks fw::Registry as a store that holds one shared instance per type and tag, and follows what
 * it does through a journal into which the services write their start and close hooks. The journal
 * shows how often and in what order hooks ran, which lookups alone could not. The cases go from
 * plain, permanent and lazy registrations to registrations owned by a route and closed together.
 * In each of them the journal has to be declared before the registry, because services still held
 * when the registry goes may write to it as they close.
 */
#include "framework/registry.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

namespace {

// Records its hooks into a shared journal, so tests see order and repetition.
struct Journal {
    QStringList lines;
};

class Recorder : public fw::Service {
public:
    Recorder(Journal& journal, QString name) : m_journal(journal), m_name(std::move(name)) {}
    QString name() const { return m_name; }

protected:
    void onInit() override { m_journal.lines << m_name + QStringLiteral(":init"); }
    void onClose() override { m_journal.lines << m_name + QStringLiteral(":close"); }

private:
    // Held by reference, so the journal must outlive every recorder, including one kept alive by a
    // shared pointer in the test.
    Journal& m_journal;
    QString m_name;
};

// Has a virtual method to tell base from derived, so a lookup by the base type can show which
// object it really returned.
struct Payment : Recorder {
    using Recorder::Recorder;
    virtual QString method() const { return QStringLiteral("cash"); }
};
struct CardPayment : Payment {
    using Payment::Payment;
    QString method() const override { return QStringLiteral("card"); }
};

} // namespace

TEST(Registry, SecondPutKeepsTheFirstAndDoesNotRerunItsHook)
{
    Journal journal;
    fw::Registry registry;
    auto first = registry.put(std::make_shared<Recorder>(journal, "first"));
    // The second recorder is constructed but turned away: the call returns the one already
    // registered, and the hook of the new one never runs.
    auto second = registry.put(std::make_shared<Recorder>(journal, "second"));

    EXPECT_EQ(first, second);
    EXPECT_EQ(registry.find<Recorder>()->name(), "first");
    EXPECT_EQ(journal.lines, QStringList{"first:init"});

    // A tag is a separate registration of the same type.
    registry.put(std::make_shared<Recorder>(journal, "tagged"), {.tag = "sod"});
    EXPECT_EQ(registry.find<Recorder>("sod")->name(), "tagged");
    EXPECT_EQ(registry.find<Recorder>()->name(), "first");
    // An unknown tag gives null; the lookup does not fall back to the untagged registration.
    EXPECT_EQ(registry.find<Recorder>("eod"), nullptr);
}

TEST(Registry, RemovalRespectsPermanenceUnlessForced)
{
    Journal journal;
    fw::Registry registry;
    registry.put(std::make_shared<Recorder>(journal, "gate"), {.permanent = true});

    EXPECT_FALSE(registry.remove<Recorder>());
    EXPECT_TRUE(registry.isRegistered<Recorder>());
    // The refused removal must also leave the close hook alone, so the journal still holds only
    // the start.
    EXPECT_EQ(journal.lines, QStringList{"gate:init"});

    EXPECT_TRUE(registry.remove<Recorder>({}, fw::Registry::RemoveMode::Force));
    EXPECT_FALSE(registry.isRegistered<Recorder>());
    EXPECT_EQ(registry.find<Recorder>(), nullptr);
    EXPECT_EQ(journal.lines, (QStringList{"gate:init", "gate:close"}));
    // Nothing is left to remove, so the answer is false again, this time not because of
    // permanence.
    EXPECT_FALSE(registry.remove<Recorder>());
}

TEST(Registry, LazyBuilderRunsAtFirstFindAndOptionallyRebuildsAfterDisposal)
{
    struct Case {
        const char* name;
        bool rebuild;
        bool registeredAfterRemoval;
    };
    for (const Case& c : {Case{"one-shot", false, false}, Case{"rebuildable", true, true}}) {
        SCOPED_TRACE(c.name);
        Journal journal;
        fw::Registry registry;
        int built = 0;
        // The counter names each instance, so "1" and "2" in the journal tell the first build from
        // the rebuild.
        registry.lazyPut<Recorder>([&] { return std::make_shared<Recorder>(journal, QString::number(++built)); },
                                   {.rebuildAfterDisposal = c.rebuild});

        // A lazy registration counts as registered before anything is built; asking about it must
        // not run the builder.
        EXPECT_TRUE(registry.isRegistered<Recorder>());
        EXPECT_EQ(built, 0);
        auto first = registry.find<Recorder>();
        EXPECT_EQ(registry.find<Recorder>(), first);
        EXPECT_EQ(built, 1);

        EXPECT_TRUE(registry.remove<Recorder>());
        EXPECT_EQ(journal.lines, (QStringList{"1:init", "1:close"}));
        // With the rebuild option the removal disposes of the instance only and the builder stays
        // registered; without it both go.
        EXPECT_EQ(registry.isRegistered<Recorder>(), c.registeredAfterRemoval);

        auto again = registry.find<Recorder>();
        if (c.rebuild) {
            ASSERT_NE(again, nullptr);
            // The test still holds the first instance, so the new one cannot have been given the
            // same address and the comparison means something.
            EXPECT_NE(again, first);
            EXPECT_EQ(again->name(), "2");
            EXPECT_EQ(journal.lines.last(), "2:init");
        } else {
            EXPECT_EQ(again, nullptr);
        }

        // A forced removal drops the builder too.
        registry.remove<Recorder>({}, fw::Registry::RemoveMode::Force);
        EXPECT_FALSE(registry.isRegistered<Recorder>());
    }
}

TEST(Registry, DerivedInstanceRegisteredUnderItsBaseType)
{
    Journal journal;
    fw::Registry registry;
    // The type named in the call is the key, not the class of the object, so the lookup as
    // CardPayment below finds nothing.
    registry.put<Payment>(std::make_shared<CardPayment>(journal, "card"));

    ASSERT_NE(registry.find<Payment>(), nullptr);
    EXPECT_EQ(registry.find<Payment>()->method(), "card");
    EXPECT_FALSE(registry.isRegistered<CardPayment>());
    EXPECT_EQ(journal.lines, QStringList{"card:init"});
    registry.remove<Payment>();
    EXPECT_EQ(journal.lines, (QStringList{"card:init", "card:close"}));
}

TEST(Registry, OwnedRegistrationsCloseWithTheirOwnerNewestFirst)
{
    Journal journal;
    fw::Registry registry;
    // Registered before the owner scope opens, so it belongs to no route and survives the disposal
    // below.
    registry.put(std::make_shared<Payment>(journal, "permanent"), {.permanent = true});
    {
        // Registrations made while this scope lives belong to owner 7. Leaving the scope ends only
        // that marking; the services stay until disposeOwnedBy(7).
        fw::Registry::OwnerScope route(registry, 7);
        registry.put(std::make_shared<Recorder>(journal, "controller"));
        registry.put(std::make_shared<Recorder>(journal, "helper"), {.tag = "helper"});
        registry.lazyPut<CardPayment>([&] { return std::make_shared<CardPayment>(journal, "lazy"); },
                                      {.rebuildAfterDisposal = true});
    }
    // Built after the scope has ended, yet closed with owner 7 below: the owner is fixed when the
    // builder is registered, not when it runs.
    registry.find<CardPayment>();
    registry.disposeOwnedBy(8); // someone else's route: nothing happens
    EXPECT_TRUE(registry.isRegistered<Recorder>());

    registry.disposeOwnedBy(7);
    // Closing runs backwards through the registrations, lazy, helper, controller, so a service
    // goes before those registered ahead of it, which it may depend on.
    EXPECT_EQ(journal.lines,
              (QStringList{"permanent:init", "controller:init", "helper:init", "lazy:init", "lazy:close", "helper:close",
                           "controller:close"}));
    EXPECT_FALSE(registry.isRegistered<Recorder>());
    EXPECT_FALSE(registry.isRegistered<Recorder>("helper"));
    EXPECT_TRUE(registry.isRegistered<Payment>());
    // The rebuildable builder stays; a new registration of it replaces the leftover builder.
    EXPECT_TRUE(registry.isRegistered<CardPayment>());
    // With an instance in place a second put would be ignored; here only a builder is left, so the
    // new instance takes over.
    registry.put(std::make_shared<CardPayment>(journal, "fresh"));
    EXPECT_EQ(registry.find<CardPayment>()->name(), "fresh");
}

TEST(Registry, StartHookMayLookUpItsOwnRegistration)
{
    struct SelfAware : fw::Service {
        fw::Registry* registry = nullptr;
        bool sawItself = false;
        // Compares the object found with itself, which holds only if the registry stores the
        // instance before it calls the start hook.
        void onInit() override { sawItself = registry->find<SelfAware>().get() == this; }
    };
    fw::Registry registry;
    auto service = std::make_shared<SelfAware>();
    service->registry = &registry;
    registry.put(service);
    EXPECT_TRUE(service->sawItself);
}
