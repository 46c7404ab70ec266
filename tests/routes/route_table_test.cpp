// The route table as a whole, over whatever entries it holds: each path known, once, with the
// guards, flags, binding and title it must have, and opening exactly its own entry.
#include "app/core/navigation/auth_middleware.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/constants/routes.h"
#include "app/core/navigation/business_day_routing.h"
#include "app/app_entry.h"
#include "app/routes/app_pages.h"
#include "app/routes/route_entries.h"
#include "app/routes/route_guards.h"
#include "framework/navigator.h"
#include "routes/expected_routes.h"
#include "support/test_box.h"

#include "app/core/secure/secure_store.h"
#include "app/core/storage/hive_service.h"
#include "app/core/session/session.h"
#include "support/program_probes.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using routes_test::ExpectedAccess;

// The guards of an entry are opaque callables, so the tests turn each into one of these kinds and
// compare lists of kinds. The value other stands for a guard that kindOf does not recognise; no
// expected list contains it, so such a guard makes the comparison fail.
enum class GuardKind { shippingAddress, auth, menuAccess, businessDay, platformTeam, other };

// The value other leaves the switch and shares the final return, which also gives a value outside
// the enum a text.
const char* guardKindName(GuardKind kind)
{
    switch (kind) {
    case GuardKind::shippingAddress: return "shipping-address";
    case GuardKind::auth: return "auth";
    case GuardKind::menuAccess: return "menu-access";
    case GuardKind::businessDay: return "business-day";
    case GuardKind::platformTeam: return "platform-team";
    case GuardKind::other: break;
    }
    return "other";
}

// target gives a pointer only when the callable holds exactly that type, so a guard wrapped in a
// lambda counts as other. A new guard type needs a line here as well as in GuardKind and
// guardKindName.
GuardKind kindOf(const fw::Middleware& guard)
{
    if (guard.target<RequireShippingAddressMiddleware>())
        return GuardKind::shippingAddress;
    if (guard.target<AuthMiddleware>())
        return GuardKind::auth;
    if (guard.target<MenuAccessMiddleware>())
        return GuardKind::menuAccess;
    if (guard.target<BusinessDayRouteMiddleware>())
        return GuardKind::businessDay;
    if (guard.target<PlatformTeamRoleMiddleware>())
        return GuardKind::platformTeam;
    return GuardKind::other;
}

// Joins the kinds into one string, so a failed comparison shows both lists whole and in order:
// shippingAddress and auth give "[shipping-address, auth]", no guards give "[]".
std::string kindsText(const std::vector<GuardKind>& kinds)
{
    std::string text;
    for (GuardKind kind : kinds)
        text += std::string(text.empty() ? "" : ", ") + guardKindName(kind);
    return "[" + text + "]";
}

// The guards each path must carry besides its AuthMiddleware.
const QSet<QString>& shippingAddressFirstPaths()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const QSet<QString> paths{QStringLiteral("/app/restaurants/listing"), QStringLiteral("/app/restaurants/favourites"),
                                     QStringLiteral("/restaurants/favourites")};
    return paths;
}

const QSet<QString>& businessDayPaths()
{
    static const QSet<QString> paths{QStringLiteral("/pos/items"), QStringLiteral("/orders/workflow"),
                                     QStringLiteral("/pos/select-items")};
    return paths;
}

// The screens of sidebar menus and of the platform team (routes_test::guardedRoutes()).
QString expectedMenu(const QString& path)
{
    const routes_test::GuardedRoute* row = routes_test::guardedRoute(path);
    // Empty both for a path without a row and for a platform-team row, whose menu id is empty;
    // platformTeamOnly tells the two apart.
    return row ? QString::fromLatin1(row->menuId) : QString();
}

bool platformTeamOnly(const QString& path)
{
    const routes_test::GuardedRoute* row = routes_test::guardedRoute(path);
    // A row with an empty menu id marks a platform-team screen, while a path with no row needs
    // neither guard. The null check must come first.
    return row && !*row->menuId;
}

// Works out the list from the expected tables alone, not from the entry under test. The order of
// the pushes is part of the expectation, because the comparison is by position: the address guard
// stands before auth, the others after it.
std::vector<GuardKind> expectedGuards(const routes_test::ExpectedRoute& row)
{
    // Such a path must have no guards at all, not even auth.
    if (row.access == ExpectedAccess::unguarded)
        return {};
    std::vector<GuardKind> kinds;
    if (shippingAddressFirstPaths().contains(row.path))
        kinds.push_back(GuardKind::shippingAddress);
    kinds.push_back(GuardKind::auth);
    // An open path gets no menu guard even when a menu leads to it, since there may be no
    // signed-in user whose rights could be asked.
    if (row.access != ExpectedAccess::open && !expectedMenu(row.path).isEmpty())
        kinds.push_back(GuardKind::menuAccess);
    if (businessDayPaths().contains(row.path))
        kinds.push_back(GuardKind::businessDay);
    if (platformTeamOnly(row.path))
        kinds.push_back(GuardKind::platformTeam);
    return kinds;
}

// A path that opens the entry: each parameter segment filled in.
QString concretePath(const QString& pattern)
{
    QString path = pattern;
    // A parameter runs from its colon to the next slash, so "/t/:slug" becomes "/t/sample-1"; a
    // pattern without parameters comes back unchanged.
    path.replace(QRegularExpression(QStringLiteral(":[^/]+")), QStringLiteral("sample-1"));
    return path;
}

TEST(RouteTable, EveryEntryIsAKnownPathWithItsGuardsBindingAndTitle)
{
    const std::vector<fw::RouteEntry> entries = AppPages::routes(programFeatures());
    ASSERT_FALSE(entries.empty());
    QSet<QString> seen;
    for (const fw::RouteEntry& entry : entries) {
        SCOPED_TRACE(entry.path.toStdString());
        EXPECT_FALSE(seen.contains(entry.path)) << "path added twice";
        seen.insert(entry.path);
        const routes_test::ExpectedRoute* row = routes_test::expectedRoute(entry.path);
        // The row is dereferenced below, so an unknown path ends the whole test and not just this
        // round of the loop.
        ASSERT_NE(row, nullptr) << "no screen is known by this path";
        EXPECT_TRUE(bool(entry.page));

        std::vector<GuardKind> kinds;
        for (const fw::Middleware& guard : entry.middlewares)
            kinds.push_back(kindOf(guard));
        EXPECT_EQ(kindsText(kinds), kindsText(expectedGuards(*row)));
        for (const fw::Middleware& guard : entry.middlewares) {
            if (const AuthMiddleware* auth = guard.target<AuthMiddleware>()) {
                // With the next check this fixes both flags: open asks for neither, business asks
                // for sign-in and a business profile, any other access for sign-in only. An
                // unguarded entry has no auth guard to look at.
                EXPECT_EQ(auth->isLoginRequired, row->access != ExpectedAccess::open);
                EXPECT_EQ(auth->isBusinessProfileRequired, row->access == ExpectedAccess::business);
                EXPECT_EQ(auth->screenName, QLatin1String(row->screenName));
            }
            if (const MenuAccessMiddleware* menu = guard.target<MenuAccessMiddleware>()) {
                EXPECT_EQ(menu->menuId, expectedMenu(entry.path));
            }
        }
        // Only the presence of a binding is compared here, not how many there are.
        EXPECT_EQ(!entry.bindings.empty(), row->hasBinding);
        EXPECT_EQ(entry.frameSlot, webShellSlotName(row->shell)) << "the shell the page is shown in";
        // An empty expected title means that none is recorded for the path, so the entry's own
        // title is not checked.
        if (*row->title) {
            EXPECT_EQ(entry.title, QString::fromUtf8(row->title));
        }
    }
    // The loop starts from the registered entries, so a path that has to exist is asked for here
    // by name.
    EXPECT_TRUE(seen.contains(Routes::PAGE_NOT_FOUND));
}

// The business-day gate and the navigation open these when the day is not open or must be closed,
// on either layout: each must be a page, never the not-found card.
TEST(RouteTable, EveryBusinessDayScreenTheGateOpensIsAPage)
{
    fw::RouteTable table;
    AppPages::install(table, programFeatures());
    for (const QString& path : {Routes::START_OF_DAY_WEB, Routes::END_OF_DAY_WEB, Routes::MANAGE_BUSINESS_DAY_WEB,
                                Routes::START_OF_DAY_MOB, Routes::END_OF_DAY_MOB, Routes::MANAGE_BUSINESS_DAY_MOB}) {
        SCOPED_TRACE(path.toStdString());
        const auto match = table.match(path);
        ASSERT_TRUE(match.has_value());
        // Comparing with the path itself also rules out a match by some other entry's parameter
        // pattern.
        EXPECT_EQ(match->entry->path, path);
        EXPECT_NE(match->entry->path, Routes::PAGE_NOT_FOUND);
    }
}

TEST(RouteTable, EachEntryIsTheOneItsPathOpens)
{
    fw::RouteTable table;
    AppPages::install(table, programFeatures());
    // A second list, built apart from the one in the table, so entries are compared by path and
    // not by address.
    for (const fw::RouteEntry& entry : AppPages::routes(programFeatures())) {
        SCOPED_TRACE(entry.path.toStdString());
        // Fails when another entry's pattern catches the path first, for instance a parameter
        // segment that also fits a fixed one.
        const auto match = table.match(concretePath(entry.path));
        ASSERT_TRUE(match.has_value());
        EXPECT_EQ(match->entry->path, entry.path);
    }
    ASSERT_NE(table.unknownRoute(), nullptr);
    EXPECT_EQ(table.unknownRoute()->path, Routes::PAGE_NOT_FOUND);
    // Without guards the page can open for anyone, so an unknown path is not turned into a
    // redirect to sign-in.
    EXPECT_TRUE(table.unknownRoute()->middlewares.empty());
    EXPECT_TRUE(table.unknownRoute()->bindings.empty());
}

// Opening routes of the real table with nobody signed in.
class RouteTableSignedOut : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::openTestBox(credentials, dir.path()));
        Session::resetForTests();
        // The program's rows as they are, with no probes added, so the outcome depends on the real
        // entries.
        AppPages::install(navigator->routes(), programFeatures());
    }
    void TearDown() override
    {
        // Destroyed before the box is reset, so that nothing the navigator holds outlives the
        // storage of its test.
        navigator.reset();
        HiveServiceProbe::reset();
    }

    QTemporaryDir dir;
    InMemorySecureStore credentials;
    std::unique_ptr<fw::Navigator> navigator = std::make_unique<fw::Navigator>();
};

TEST_F(RouteTableSignedOut, APathWithoutAnEntryOpensTheNotFoundPage)
{
    // With nobody signed in, a guard on the not-found page would show here as a different pattern
    // on top.
    navigator->toNamed(QStringLiteral("/no/such/screen"));
    ASSERT_TRUE(navigator->top().has_value());
    EXPECT_EQ(navigator->top()->pattern, Routes::PAGE_NOT_FOUND);
    EXPECT_EQ(navigator->top()->title, QStringLiteral("Page Not Found"));
}

// Table links open for anyone and hand their slug to the screen; until the guest screen exists a
// table link opens the not-found page.
TEST_F(RouteTableSignedOut, TableLinksOpenForAnyoneWithTheirSlug)
{
    navigator->toNamed(QStringLiteral("/t/window%20seat-7"));
    ASSERT_TRUE(navigator->top().has_value());
    const fw::RouteInfo top = *navigator->top();
    // Asks the table itself whether table links have an entry, so the test holds in either state;
    // "/t/x" stands for any slug.
    if (navigator->routes().match(QStringLiteral("/t/x"))) {
        EXPECT_EQ(top.pattern, Routes::TABLE_QR_GUEST);
        // The name keeps the path as it was asked for, still encoded, while the parameter below is
        // decoded: "%20" becomes a space.
        EXPECT_EQ(top.name, QStringLiteral("/t/window%20seat-7"));
        EXPECT_EQ(top.params.value(QStringLiteral("slug")), QStringLiteral("window seat-7"));
    } else {
        EXPECT_EQ(top.pattern, Routes::PAGE_NOT_FOUND);
    }
}

} // namespace

// The guards guardedEntry gives a row from its flags and its path, in their order: the address
// guard before sign-in, a menu's right right after sign-in (only where sign-in is asked), then the
// day or the platform-team role.
TEST(RouteGuards, RowFlagsAndPathGiveTheirGuardsInOrder)
{
    using AppPages::Access;
    struct Row {
        const char* path;
        Access access;
        bool dayBound;
        bool shippingAddressFirst;
        // The expected kinds in the text form of kindsText, so spelling, spacing and order must
        // match it exactly.
        const char* guards;
        const char* menuId;
    };
    for (const Row& row : {
             Row{"/pos/items", Access::business, true, false, "[auth, menu-access, business-day]", "ID_BD_POS"},
             Row{"/team/manage", Access::business, false, false, "[auth, menu-access]", "ID_BD_MANAGE_ROLES"},
             Row{"/app/orders/history", Access::signedIn, false, false, "[auth, menu-access]", "ID_BDSM_ORDERS_HISTORY"},
             Row{"/dashboard", Access::business, false, false, "[auth]", ""},
             // Nobody is signed in to ask about a menu.
             Row{"/documents/manage", Access::open, false, false, "[auth]", ""},
             Row{"/admin/leads", Access::signedIn, false, false, "[auth, platform-team]", ""},
             Row{"/orders/all-orders-listing", Access::signedIn, false, false, "[auth, platform-team]", ""},
             Row{"/app/restaurants/listing", Access::open, false, true, "[shipping-address, auth]", ""},
             Row{"/admin/orders", Access::signedIn, true, true, "[shipping-address, auth, business-day, platform-team]", ""},
         }) {
        // No page is given, because the entry is only inspected and never opened.
        const fw::RouteEntry entry = AppPages::guardedEntry({.path = QString::fromUtf8(row.path),
                                                             .title = {},
                                                             .screenName = QStringLiteral("Screen"),
                                                             .access = row.access,
                                                             .dayBound = row.dayBound,
                                                             .shippingAddressFirst = row.shippingAddressFirst});
        std::vector<GuardKind> kinds;
        // Stays empty when the entry has no menu guard, which is what the rows with an empty
        // menuId expect.
        QString menuId;
        for (const fw::Middleware& guard : entry.middlewares) {
            kinds.push_back(kindOf(guard));
            if (const MenuAccessMiddleware* menu = guard.target<MenuAccessMiddleware>())
                menuId = menu->menuId;
        }
        // The "/admin/orders" row sets both flags on a platform-team path, so it fixes the order
        // of four guards at once: address, auth, day, team.
        EXPECT_EQ(kindsText(kinds), std::string(row.guards)) << row.path;
        EXPECT_EQ(menuId, QString::fromUtf8(row.menuId)) << row.path;
    }
}
