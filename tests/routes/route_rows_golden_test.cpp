// Every row the program's features register, written out field by field and compared with the
// committed list (route_rows.txt). A change to a feature's rows that moves a path, a title, a
// screen's object name, its access, wrap or shell, a flag or its number of bindings shows here as
// a changed line; a deliberate change rewrites the list (MORVESSA_WRITE_ROUTE_ROWS=1).
#include "app/app_entry.h"
#include "app/shell/feature.h"
#include "app/shell/shell_feature.h"
#include "l10n/english.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <gtest/gtest.h>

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

} // namespace
