/*
 * Checks the route constants as plain strings: their shape, that no two are equal, and which
 * screens are left out of push token syncing. Nothing is navigated.
 */
#include "app/core/constants/routes.h"
#include "support/named_paths.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

TEST(RoutePaths, EveryNamedPathIsWellFormedAndNoTwoShareAValue)
{
    const QStringList named = testsupport::allNamedPaths();
    ASSERT_FALSE(named.isEmpty());
    // Added by hand to the listed paths so that both go through one duplicate check; a path
    // present in both lists would fail it.
    const QStringList unnamed = {Routes::PATH_WELCOME, Routes::PATH_BUSINESS_INACTIVE_BLOCK, Routes::PATH_USER_CREATE_PIN,
                                 Routes::PATH_USER_CHANGE_PIN, Routes::PATH_BUSINESS_REVIEWS};
    QSet<QString> seen;
    // Lower-case words joined by hyphens, a few camel-case segments, and the one parameter.
    const QRegularExpression shape(QStringLiteral("^(/(:?[a-z][a-zA-Z0-9]*(-[a-z0-9]+)*))+$|^/404$"));
    for (const QString& path : named + unnamed) {
        EXPECT_TRUE(shape.match(path).hasMatch()) << path.toStdString();
        EXPECT_FALSE(seen.contains(path)) << "two constants share " << path.toStdString();
        seen.insert(path);
    }
    EXPECT_EQ(Routes::PAGE_NOT_FOUND, QStringLiteral("/404"));
    EXPECT_EQ(Routes::TABLE_QR_GUEST, QStringLiteral("/t/:slug"));
}

TEST(RoutePaths, ThePushTokenExclusionsAreAFreshCopyOfThePreSignInScreens)
{
    QSet<QString> first = Routes::pathsExcludedFromFcmTokenSync();
    const QSet<QString> second = Routes::pathsExcludedFromFcmTokenSync();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.size(), 17);
    // Changing one returned set must not affect what later callers get.
    first.remove(Routes::PATH_WELCOME);
    EXPECT_TRUE(Routes::pathsExcludedFromFcmTokenSync().contains(QStringLiteral("/welcome")));

    // A set has no order, so the first and last screens are checked on the list.
    const QStringList ordered = Routes::pathsExcludedFromFcmTokenSyncInOrder();
    EXPECT_EQ(ordered.front(), QStringLiteral("/welcome"));
    EXPECT_EQ(ordered.back(), QStringLiteral("/intro/select-country"));
    // Whole paths only: a concrete table slug or a query part is not a member.
    EXPECT_FALSE(second.contains(QStringLiteral("/signin?next=/dashboard")));
    EXPECT_FALSE(second.contains(QStringLiteral("/dashboard")));
}
