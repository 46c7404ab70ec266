// The fake back end with a signed-in session: the box opened, the session and the English texts
// installed, tokens held; a test signs in the user and role it needs and reads the toasts shown.
#pragma once

#include "app/core/session/session.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "remote/remote_fixture.h"
#include "support/test_box.h"

namespace business_onboarding_test {

class SignedInFixture : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        Session::resetForTests();
        Session::install();
        fw::Translations::instance().clear();
        l10n::installTranslations();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
    }
    static void signInAs(const QString& id, const QString& role)
    {
        User user = User::empty();
        user.id = id;
        user.role = role;
        user.status = QStringLiteral("01");
        Session::storeLoggedInUser(user);
    }
    QStringList toastTexts() const
    {
        QStringList texts;
        for (const auto& t : toasts)
            texts << t.message;
        return texts;
    }
};

} // namespace business_onboarding_test
