// The fake back end with a signed-in member of the platform's console: the box opened, the
// session installed, tokens held; a test signs in the role it needs and reads the toasts shown.
#pragma once

#include "app/core/session/session.h"
#include "remote/remote_fixture.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/test_box.h"

namespace console_test {

class ConsoleFixture : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        Session::resetForTests();
        Session::install();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        signInAs(QStringLiteral("SYSTEM_ADMIN"));
    }
    void signInAs(const QString& role, const QString& name = QString())
    {
        User me;
        me.id = QStringLiteral("usr-me");
        me.name = name;
        me.role = role;
        session->user = me;
        Session::storeLoggedInUser(me);
    }
    bool finish(QCoro::Task<void> task) { return testsupport::await(std::move(task)); }
    QStringList toastTexts() const
    {
        QStringList texts;
        for (const auto& t : toasts)
            texts << t.message;
        return texts;
    }

    std::shared_ptr<testsupport::FakeSessionView> session = std::make_shared<testsupport::FakeSessionView>();
    testsupport::Registered<SessionView, testsupport::FakeSessionView> signedIn{session};
};

} // namespace console_test
