// The credential reset dialog on screen: it opens empty, shows the rule's message under the
// failing field, takes only digits (and a dot) and six characters for the PIN, and closes with a
// successful reset.
#include "app/core/session/session.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/team/shared/controllers/role_management_base_controller.h"
#include "app/modules/team/shared/widgets/role_reset_credentials_dialog.h"
#include "remote/remote_fixture.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/screenshot.h"
#include "support/test_box.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

namespace reset_dialog_screen_test {

struct NoDialogs final : ControllerDialogs {
    QCoro::Task<bool> confirm(QString, QString, QString) override { co_return false; }
    QCoro::Task<bool> success(QString, QString, QString) override { co_return true; }
};

class ResetDialog : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        Session::resetForTests();
        Session::install();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        User me;
        me.id = QStringLiteral("me");
        me.role = QStringLiteral("SUPER_ADMIN");
        session->user = me;
        Session::storeLoggedInUser(me);
        Business business;
        business.id = QStringLiteral("b1");
        session->business = business;
        session->profileState = QStringLiteral("business");
        controller = std::make_shared<RoleManagementBaseController>(std::make_shared<NoDialogs>());
        controller->attachView(&host);
        host.show();
        ASSERT_TRUE(testsupport::waitUntil([&] { return controller->isReady(); }));
    }

    QLineEdit* edit(RoleResetCredentialsDialog& dialog, const char* name)
    {
        for (auto* e : dialog.findChildren<QLineEdit*>())
            for (QObject* p = e; p && p != &dialog; p = p->parent())
                if (p->objectName() == QLatin1String(name))
                    return e;
        return nullptr;
    }

    std::shared_ptr<testsupport::FakeSessionView> session = std::make_shared<testsupport::FakeSessionView>();
    testsupport::Registered<SessionView, testsupport::FakeSessionView> signedIn{session};
    QWidget host;
    std::shared_ptr<RoleManagementBaseController> controller;
};

TEST_F(ResetDialog, OpensEmptyShowsTheRuleAndClosesOnASuccessfulReset)
{
    backend.on("PATCH", "/api/v1/roles/c1",
               testsupport::ScriptedReply::json(200, R"({"data":{"role":{"id":"c1","name":"Till","role":"CASHIER"}}})"));
    User till;
    till.id = QStringLiteral("c1");
    till.name = QStringLiteral("Sana Till");
    till.role = QStringLiteral("CASHIER");
    {
        RoleResetCredentialsDialog first(controller, till);
        first.show();
        QLineEdit* pin = edit(first, "roleResetPinField");
        ASSERT_TRUE(pin);
        QTest::keyClicks(pin, QStringLiteral("12a.3456789"));
        EXPECT_EQ(pin->text(), QStringLiteral("12.345")) << "digits and the dot only, six at most";
        first.submit();
        QCoreApplication::processEvents();
        testsupport::saveScreenshot(&first, QStringLiteral("team_reset_dialog_pin_error"));
        EXPECT_TRUE(first.isVisible());
        EXPECT_TRUE(backend.requests().empty());
        first.reject();
    }
    RoleResetCredentialsDialog second(controller, till);
    second.show();
    ASSERT_TRUE(edit(second, "roleResetPinField") && edit(second, "roleResetPasswordField"));
    EXPECT_TRUE(edit(second, "roleResetPinField")->text().isEmpty()) << "a new opening starts empty";
    testsupport::saveScreenshot(&second, QStringLiteral("team_reset_dialog_empty"));
    QTest::keyClicks(edit(second, "roleResetPinField"), QStringLiteral("246810"));
    second.submit();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !second.isVisible(); }));
    EXPECT_EQ(second.result(), QDialog::Accepted);
    EXPECT_TRUE(edit(second, "roleResetPinField")->text().isEmpty()) << "wiped when it closed";
    ASSERT_EQ(backend.requestsTo("PATCH", "/api/v1/roles/c1").size(), 1u);
}

} // namespace reset_dialog_screen_test
