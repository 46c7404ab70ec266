// Every row the program's features register, written out field by field and compared with the
// committed list (route_rows.txt). A change to a feature's rows that moves a path, a title, a
// screen's object name, its access, wrap or shell, a flag or its number of bindings shows here as
// a changed line; a deliberate change rewrites the list (MORVESSA_WRITE_ROUTE_ROWS=1).
#include "app/app_entry.h"
#include "app/shell/feature.h"
#include "app/shell/shell_feature.h"
#include "l10n/english.h"

#include <QtCore/QFile>
#include <QtCore/QLatin1String>
#include <QtCore/QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

const char* accessName(AppPages::Access access)
{
    switch (access) {
    case AppPages::Access::business: return "business";
    case AppPages::Access::signedIn: return "signedIn";
    case AppPages::Access::open: return "open";
    }
    return "?";
}

const char* shellName(WebShellKind shell)
{
    switch (shell) {
    case WebShellKind::none: return "none";
    case WebShellKind::business: return "business";
    case WebShellKind::console: return "console";
    case WebShellKind::roleAware: return "roleAware";
    case WebShellKind::businessWhenProfile: return "businessWhenProfile";
    case WebShellKind::businessUnlessRoleShell: return "businessUnlessRoleShell";
    case WebShellKind::businessOnLargeScreens: return "businessOnLargeScreens";
    }
    return "?";
}

QString rowLine(const QString& feature, const AppPages::PageRow& row)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    return QStringList{feature,
                       row.path,
                       row.title,
                       row.screenName,
                       QString::fromLatin1(accessName(row.access)),
                       row.wrap == AppPages::Wrap::bare ? QStringLiteral("bare") : QStringLiteral("responsive"),
                       QString::fromLatin1(shellName(row.shell)),
                       QStringLiteral("day=") + flag(row.dayBound),
                       QStringLiteral("address=") + flag(row.shippingAddressFirst),
                       QStringLiteral("unguarded=") + flag(row.unguarded),
                       QStringLiteral("page=") + flag(bool(row.page)),
                       QStringLiteral("bindings=") + QString::number(row.bindings.size())}
        .join(QStringLiteral(" | "));
}

QStringList programRowLines()
{
    QStringList lines;
    for (const Feature& feature : programFeatures()) {
        if (!feature.routes)
            continue;
        for (const AppPages::PageRow& row : feature.routes())
            lines << rowLine(feature.name, row);
    }
    lines << rowLine(QStringLiteral("not found"), notFoundRow());
    return lines;
}

TEST(RouteRows, EveryRegisteredRowIsAsListed)
{
    // The titles read from the program's own texts, whatever ran before.
    l10n::installTranslations();
    const QStringList actual = programRowLines();
    const QString listPath = QStringLiteral(MORVESSA_TEST_SOURCE_DIR "/routes/route_rows.txt");
    if (qEnvironmentVariableIsSet("MORVESSA_WRITE_ROUTE_ROWS")) {
        QFile out(listPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write((actual.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    QFile file(listPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << listPath.toStdString();
    QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!expected.isEmpty() && expected.last().isEmpty())
        expected.removeLast();
    ASSERT_GT(expected.size(), 100);
    for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        const QString have = i < actual.size() ? actual[i] : QStringLiteral("(no row)");
        const QString want = i < expected.size() ? expected[i] : QStringLiteral("(no row)");
        EXPECT_EQ(have.toStdString(), want.toStdString()) << "row " << i + 1;
    }
}

// Rows held field by field (access, page wrapper, shell, number of bindings) against the route
// table's own values. A shell is named only where the row's screen stands in
// one: the business desktop's main layout, the console for the platform's own screens, and the
// pages with no back control of their own, which are left through the side menu.
struct HeldRow {
    const char* path;
    AppPages::Access access;
    AppPages::Wrap wrap;
    WebShellKind shell;
    std::size_t bindings;
};

TEST(RouteRows, RowsHoldTheirAccessWrapShellAndBinding)
{
    using AppPages::Access;
    using AppPages::Wrap;
    using S = WebShellKind;
    const Wrap R = Wrap::responsive;
    const Wrap B = Wrap::bare;
    const HeldRow held[] = {
        // A page alone: the not-found page (its button leads to the dashboard), table links, the
        // phone's business-day screens and the refund wizard's steps, each without the wrapper.
        {"/404", Access::business, B, S::none, 0},
        {"/t/:slug", Access::open, B, S::none, 1},
        {"/app/business-day/manage", Access::business, B, S::none, 1},
        {"/app/business-day/start", Access::business, B, S::none, 1},
        {"/app/business-day/end", Access::business, B, S::none, 1},
        {"/business-day/manage", Access::business, R, S::business, 1},
        {"/settings/feature-tasks-permission-mob", Access::business, B, S::none, 1},
        {"/refunds/type", Access::business, B, S::none, 1},
        {"/refunds/items", Access::business, B, S::none, 1},
        {"/refunds/addons", Access::business, B, S::none, 1},
        {"/refunds/summary", Access::business, B, S::none, 1},
        // Plain pages in the wrapper, outside any shell.
        {"/user/profile/change", Access::signedIn, R, S::none, 1},
        {"/user/create-pin", Access::signedIn, R, S::none, 1},
        {"/user/change-pin", Access::signedIn, R, S::none, 1},
        {"/business/dashboard", Access::business, R, S::none, 1},
        {"/app/dashboard/admin", Access::business, R, S::none, 1},
        {"/business/dashboard/menu/allocations", Access::business, R, S::none, 1},
        {"/business/dashboard/menu/allocations-main", Access::business, R, S::none, 1},
        {"/business/dashboard/side-menu/allocations", Access::business, R, S::none, 1},
        {"/shifts/manage", Access::business, R, S::none, 1},
        {"/shifts/create-update", Access::business, R, S::none, 1},
        {"/customers/upload-bulk", Access::business, R, S::none, 1},
        {"/vendors/access-options", Access::signedIn, R, S::none, 1},
        {"/products/upload-bulk", Access::signedIn, R, S::none, 1},
        {"/business/bulk-upload-listing", Access::signedIn, R, S::none, 1},
        {"/product/form-config", Access::signedIn, R, S::none, 1},
        // Open to a signed-out user: support and the address lists.
        {"/support/customer", Access::open, R, S::none, 1},
        {"/support/faqs", Access::open, R, S::none, 1},
        {"/support/feedback", Access::open, R, S::none, 1},
        {"/orders/shipping-address/manage", Access::open, R, S::none, 1},
        {"/shipping-address-morvessa/manage", Access::open, R, S::none, 1},
        // Signed in, with or without a business profile: the expense screens.
        {"/expense/manage", Access::signedIn, R, S::business, 1},
        {"/expenses/listing", Access::signedIn, R, S::none, 1},
        {"/expenses/create-update", Access::signedIn, R, S::none, 1},
        // The console's own screens without the wrapper.
        {"/admin/enterprise-tools", Access::signedIn, B, S::console, 1},
        {"/admin/loyalty-settings", Access::signedIn, B, S::console, 1},
        {"/admin/manage-app-config", Access::signedIn, B, S::console, 1},
        {"/admin/platform-team", Access::signedIn, B, S::console, 1},
        {"/admin/role-allocations", Access::signedIn, B, S::console, 1},
        {"/admin/role-permissions", Access::signedIn, B, S::console, 1},
        {"/admin/dashboard", Access::signedIn, R, S::console, 1},
        // The desktop HR pages, the account deletion and the business form keep the business shell: they carry no
        // back control of their own.
        {"/user/delete-account", Access::signedIn, R, S::businessWhenProfile, 1},
        {"/business/onboarding", Access::signedIn, R, S::businessWhenProfile, 1},
        {"/app/payroll/payslip-view", Access::business, R, S::business, 1},
        {"/hr/dashboard-web", Access::business, R, S::business, 1},
        {"/hr/employees/manage-web", Access::business, R, S::business, 1},
        {"/hr/leaves/manage-web", Access::business, R, S::business, 1},
        {"/hr/attendance/manage-web", Access::business, R, S::business, 1},
    };
    l10n::installTranslations();
    std::vector<AppPages::PageRow> rows;
    for (const Feature& feature : programFeatures()) {
        if (feature.routes) {
            for (AppPages::PageRow& row : feature.routes())
                rows.push_back(std::move(row));
        }
    }
    rows.push_back(notFoundRow());
    for (const HeldRow& want : held) {
        SCOPED_TRACE(want.path);
        const auto found = std::find_if(rows.begin(), rows.end(),
                                        [&](const AppPages::PageRow& row) { return row.path == QLatin1String(want.path); });
        ASSERT_NE(found, rows.end()) << "no row for the path";
        if (!found->unguarded) {
            EXPECT_STREQ(accessName(found->access), accessName(want.access));
        }
        EXPECT_EQ(found->wrap == AppPages::Wrap::bare, want.wrap == AppPages::Wrap::bare) << "page wrapper";
        EXPECT_STREQ(shellName(found->shell), shellName(want.shell));
        EXPECT_EQ(found->bindings.size(), want.bindings);
    }
}

} // namespace
