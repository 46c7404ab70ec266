// Reaching a service that must be there: require<T> fails naming the type, provide<T> builds
// only what is absent, and the port check tells a wiring fault from a part not built yet.
#include "framework/ports.h"
#include "framework/registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace billing {
// The name is virtual so that a case can tell which class was really registered. The namespace is
// a named one because the failure text is checked for the qualified name billing::Till.
struct Till {
    virtual ~Till() = default;
    virtual QString name() const { return QStringLiteral("till"); }
};
struct CardTill : Till {
    QString name() const override { return QStringLiteral("card"); }
};
} // namespace billing

namespace kitchen {
struct PortPrinter {
    // Set by the builder to the number of the build, so a test can tell which build an instance
    // came from.
    int id = 0;
};
struct PortScale {};
struct PortDrawer {};
} // namespace kitchen

namespace {

using kitchen::PortDrawer;
using kitchen::PortPrinter;
using kitchen::PortScale;

struct RequireCase {
    const char* name;
    // Fills a fresh registry before the lookup, so no case sees another's registrations.
    std::function<void(fw::Registry&)> arrange;
    QString tag;
    const char* expectedName; // null: a MissingService is expected
};

// GoogleTest finds this through the namespace of RequireCase and prints the case by name;
// otherwise it would fall back to dumping the object's bytes.
void PrintTo(const RequireCase& c, std::ostream* os)
{
    *os << c.name;
}

class RequireTill : public ::testing::TestWithParam<RequireCase> {};

TEST_P(RequireTill, GivesTheInstanceOrFailsNamingTheType)
{
    const RequireCase& c = GetParam();
    fw::Registry registry;
    c.arrange(registry);
    if (c.expectedName) {
        EXPECT_EQ(registry.require<billing::Till>(c.tag)->name(), QString::fromLatin1(c.expectedName));
        return;
    }
    // Caught by hand instead of with EXPECT_THROW, because the exception's type name and text are
    // checked too.
    try {
        registry.require<billing::Till>(c.tag);
        ADD_FAILURE() << "require gave an instance nothing provides";
    } catch (const fw::MissingService& missing) {
        EXPECT_EQ(missing.type(), QStringLiteral("billing::Till"));
        const std::string text = missing.what();
        EXPECT_NE(text.find("billing::Till"), std::string::npos) << text;
        // With a tag asked for, the text must name it as well, since the same type may be
        // registered under another tag, as with eod and sod below.
        if (!c.tag.isEmpty()) {
            EXPECT_NE(text.find(c.tag.toStdString()), std::string::npos) << text;
        }
    }
}

// The case name becomes part of the test name, so it must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequireTill,
    ::testing::Values(
        RequireCase{"NothingRegistered", [](fw::Registry&) {}, {}, nullptr},
        RequireCase{"OnlyAnotherTagRegistered",
                    [](fw::Registry& r) { r.put<billing::Till>(std::make_shared<billing::Till>(), {.tag = "eod"}); },
                    QStringLiteral("sod"), nullptr},
        RequireCase{"RemovedAgain",
                    [](fw::Registry& r) {
                        r.put<billing::Till>(std::make_shared<billing::Till>());
                        r.remove<billing::Till>();
                    },
                    {},
                    nullptr},
        RequireCase{"DerivedUnderItsBase",
                    [](fw::Registry& r) { r.put<billing::Till>(std::make_shared<billing::CardTill>()); },
                    {},
                    "card"},
        RequireCase{"LazyBuiltAtTheFirstRequire",
                    [](fw::Registry& r) { r.lazyPut<billing::Till>([] { return std::make_shared<billing::CardTill>(); }); },
                    {},
                    "card"},
        RequireCase{"TaggedRegistration",
                    [](fw::Registry& r) { r.put<billing::Till>(std::make_shared<billing::Till>(), {.tag = "sod"}); },
                    QStringLiteral("sod"), "till"}),
    [](const ::testing::TestParamInfo<RequireCase>& info) { return std::string(info.param.name); });

TEST(RegistryProvide, BuildsOnlyWhatIsAbsentAndKeepsItsOptions)
{
    fw::Registry registry;
    int builds = 0;
    // Counts its runs and stamps the count on the printer: the untagged one gets id 1, and the
    // tagged one, built later, gets id 2.
    auto make = [&builds] {
        ++builds;
        auto printer = std::make_shared<PortPrinter>();
        printer->id = builds;
        return printer;
    };
    const auto first = registry.provide<PortPrinter>(make, {.permanent = true});
    // Finds the first printer in place, so the builder is not run and the same instance comes
    // back.
    const auto second = registry.provide<PortPrinter>(make, {.permanent = true});
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(first, second);
    EXPECT_EQ(registry.find<PortPrinter>()->id, 1);
    // Permanent: an ordinary removal is refused.
    EXPECT_FALSE(registry.remove<PortPrinter>());
    // Another tag is another registration.
    registry.provide<PortPrinter>(make, {.tag = QStringLiteral("kitchen")});
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(registry.find<PortPrinter>(QStringLiteral("kitchen"))->id, 2);
    // The tagged printer was provided without the permanent option, so an ordinary removal works:
    // permanence belongs to one registration, not to the type.
    EXPECT_TRUE(registry.remove<PortPrinter>(QStringLiteral("kitchen")));
}

// Sets the pending list for one test and puts the program's back afterwards.
class PortCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pending list is shared by the whole program, so it must be saved before it is
        // replaced; the other order would save this fixture's own list.
        m_saved = fw::PendingPorts::all();
        fw::PendingPorts::set({{fw::Port::of<PortScale>(), QStringLiteral("weighing (not built yet)")}});
    }
    // GoogleTest runs this even after a failed assertion in the test body, so the list is put back
    // either way.
    void TearDown() override { fw::PendingPorts::set(m_saved); }

private:
    std::vector<fw::PendingPort> m_saved;
};

TEST_F(PortCheck, NamesEachPortWithoutProviderOnceAndAcceptsPendingOnes)
{
    fw::Registry registry;
    registry.put<billing::Till>(std::make_shared<billing::Till>());
    // The till is provided and the scale is declared pending, so neither is reported. The printer
    // is listed twice but reported once, and the result follows the order of first mention:
    // printer, then drawer.
    const std::vector<fw::Port> required = {fw::Port::of<billing::Till>(), fw::Port::of<PortScale>(), fw::Port::of<PortPrinter>(),
                                            fw::Port::of<PortDrawer>(), fw::Port::of<PortPrinter>()};

    const std::vector<fw::Port> missing = fw::missingPorts(registry, required);

    // Must stop the test on failure, because the next lines index into the result.
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0].name, QStringLiteral("kitchen::PortPrinter"));
    EXPECT_EQ(missing[1].name, QStringLiteral("kitchen::PortDrawer"));
    const QString text = fw::describeMissingPorts(missing);
    EXPECT_TRUE(text.contains(QStringLiteral("PortPrinter")) && text.contains(QStringLiteral("PortDrawer"))) << text.toStdString();

    registry.put<PortPrinter>(std::make_shared<PortPrinter>());
    registry.put<PortDrawer>(std::make_shared<PortDrawer>());
    // The scale still has no provider here; its entry in the pending list alone keeps it out of
    // the result.
    EXPECT_TRUE(fw::missingPorts(registry, required).empty());
}

TEST_F(PortCheck, PendingLookupGivesNullForAPendingPortAndFailsForAnUndeclaredOne)
{
    fw::Registry registry;
    // A declared gap gives null for the caller to handle, while an undeclared one throws, so a
    // forgotten registration does not pass for a part not built yet.
    EXPECT_EQ(fw::pending<PortScale>(registry), nullptr);
    EXPECT_THROW(fw::pending<PortDrawer>(registry), fw::MissingService);

    const auto scale = registry.put<PortScale>(std::make_shared<PortScale>());
    const auto drawer = registry.put<PortDrawer>(std::make_shared<PortDrawer>());
    // Once there is a provider the pending list no longer matters: the scale, still declared
    // pending, is returned just like the drawer, which never was.
    EXPECT_EQ(fw::pending<PortScale>(registry), scale);
    EXPECT_EQ(fw::pending<PortDrawer>(registry), drawer);
}

} // namespace
