// Two managers of the demo restaurant edit its permissions at once over the local back end: the
// owner creates a second admin through the program's staff action, both open the permission
// screen on the same stored settings, the owner saves first, and the admin's save, made over
// settings the owner has since changed, sends nothing and leaves the owner's change; reopened, the
// admin's save goes through as a plain patch of the business and both changes are kept.
#include "app/core/session/session.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/team/shared/controllers/feature_tasks_permission_assignment_controller.h"
#include "app/modules/team/shared/controllers/role_management_base_controller.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "e2e/journey_sign_in.h"
#include "remote/remote_fixture.h"
#include "support/fake_session_view.h"
#include "support/local_backend.h"
#include "support/registered.h"
#include "support/test_box.h"

#include <QtWidgets/QWidget>

namespace access_two_managers_test {

using Permissions = FeatureTasksPermissionAssignmentController;

template <typename T>
T finished(QCoro::Task<T> task)
{
    auto value = testsupport::await(std::move(task), std::chrono::seconds(30));
    EXPECT_TRUE(value.has_value()) << "the task did not finish";
    return value ? std::move(*value) : T{};
}

struct Yes final : ControllerDialogs {
    QCoro::Task<bool> confirm(QString, QString, QString) override { co_return true; }
    QCoro::Task<bool> success(QString, QString, QString) override { co_return true; }
};

class TwoManagers : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        // The requests name the business worked in, as the program's session does.
        businessId = QStringLiteral("biz-demo-001");
        ASSERT_TRUE(local.start()) << local.error().toStdString();
        ASSERT_TRUE(UrlContants::rebindFromApiRoot(local.apiRoot()));
        remote::V1DioClient::instance().reset();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        Session::resetForTests();
        Session::install();
        Business business;
        business.id = QStringLiteral("biz-demo-001");
        session->business = business;
        session->profileState = QStringLiteral("business");
    }
    void TearDown() override
    {
        local.stop();
        RemoteFixture::TearDown();
    }

    // Signs in with the PIN and makes `who` the signed-in user of the session.
    void signIn(const QString& loginId, const QString& pin, const QString& id, const QString& role)
    {
        const auto signedIn = finished(journey::signInWithPin(loginId, pin));
        ASSERT_TRUE(signedIn.isSuccess()) << signedIn.error()->userMessage().toStdString();
        tokens[id] = signedIn.data()->tokens;
        act(id, role);
    }
    void act(const QString& id, const QString& role)
    {
        ASSERT_TRUE(testsupport::await(V1AuthTokenService::instance().setFromAuthTokens(tokens[id])));
        User me;
        me.id = id;
        me.role = role;
        session->user = me;
        Session::storeLoggedInUser(me);
    }

    testsupport::LocalBackend local;
    std::shared_ptr<testsupport::FakeSessionView> session = std::make_shared<testsupport::FakeSessionView>();
    testsupport::Registered<SessionView, testsupport::FakeSessionView> signedIn{session};
    std::map<QString, AuthTokens> tokens;
};

TEST_F(TwoManagers, TheSecondSaveOverChangedSettingsSendsNothingAndNothingIsOverwritten)
{
    const QString owner = QStringLiteral("usr-owner-001");
    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner")), owner,
           QStringLiteral("SUPER_ADMIN"));

    // The owner adds a second admin with a PIN through the staff action.
    auto team = std::make_shared<RoleManagementBaseController>(std::make_shared<Yes>());
    QWidget view;
    team->attachView(&view);
    view.show();
    ASSERT_TRUE(testsupport::waitUntil([&] { return team->isReady(); }));
    User admin;
    admin.name = QStringLiteral("Second Admin");
    admin.userId = QStringLiteral("admin.two");
    admin.phoneNo = QStringLiteral("+923001112233");
    admin.role = QStringLiteral("ADMIN");
    admin.pinCode = QStringLiteral("246810");
    admin.status = QStringLiteral("01");
    const auto created = finished(team->submitCreateRoleUser(admin, QString()));
    ASSERT_TRUE(created.has_value());
    ASSERT_TRUE(created->isSuccess()) << created->error()->userMessage().toStdString();
    const QString adminId = created->data()->id;
    ASSERT_FALSE(adminId.isEmpty());
    EXPECT_TRUE(created->data()->pinCode.isEmpty()) << "the PIN never comes back";

    signIn(QStringLiteral("admin.two"), QStringLiteral("246810"), adminId, QStringLiteral("ADMIN"));

    // Both open the screen on the same stored settings.
    act(owner, QStringLiteral("SUPER_ADMIN"));
    Permissions ownerScreen(QStringLiteral("ORDER_TAKER"), [](const Business&) {});
    ASSERT_TRUE(finished(ownerScreen.load()));
    act(adminId, QStringLiteral("ADMIN"));
    Permissions adminScreen(QStringLiteral("CASHIER"), [](const Business&) {});
    ASSERT_TRUE(finished(adminScreen.load()));
    const QString patch = QStringLiteral("REQ PATCH /api/v1/businesses/biz-demo-001 200");
    auto patches = [&] { return local.lines().filter(patch).size(); };

    ASSERT_TRUE(ownerScreen.isTaskSelected(QStringLiteral("POS_CREATE_ORDER")));
    ownerScreen.toggleTaskSelection(QStringLiteral("POS_CREATE_ORDER")); // order takers may no longer check out
    ASSERT_TRUE(adminScreen.isTaskSelected(QStringLiteral("ROLES_VIEW")));
    adminScreen.toggleTaskSelection(QStringLiteral("ROLES_VIEW")); // cashiers may no longer see the team

    act(owner, QStringLiteral("SUPER_ADMIN"));
    EXPECT_EQ(finished(ownerScreen.savePermissions()), Permissions::SaveOutcome::saved);
    EXPECT_TRUE(testsupport::waitUntil([&] { return patches() == 1; }))
        << local.lines().filter(QStringLiteral("REQ PATCH")).join('\n').toStdString();

    act(adminId, QStringLiteral("ADMIN"));
    EXPECT_EQ(finished(adminScreen.savePermissions()), Permissions::SaveOutcome::conflict);
    EXPECT_TRUE(adminScreen.hasChanges()) << "the refused edits stay on screen";
    EXPECT_EQ(patches(), 1) << "the refused save sent nothing";

    // Reopened, the admin sees the owner's change and saves theirs on top of it.
    Permissions reopened(QStringLiteral("ORDER_TAKER"), [](const Business&) {});
    ASSERT_TRUE(finished(reopened.load()));
    EXPECT_FALSE(reopened.isTaskSelected(QStringLiteral("POS_CREATE_ORDER")));
    reopened.selectedRole = QStringLiteral("CASHIER");
    reopened.toggleTaskSelection(QStringLiteral("ROLES_VIEW"));
    EXPECT_EQ(finished(reopened.savePermissions()), Permissions::SaveOutcome::saved);

    act(owner, QStringLiteral("SUPER_ADMIN"));
    Permissions check(QStringLiteral("ORDER_TAKER"), [](const Business&) {});
    ASSERT_TRUE(finished(check.load()));
    EXPECT_FALSE(check.isTaskSelected(QStringLiteral("POS_CREATE_ORDER")));
    check.selectedRole = QStringLiteral("CASHIER");
    EXPECT_FALSE(check.isTaskSelected(QStringLiteral("ROLES_VIEW")));
    EXPECT_TRUE(check.isTaskSelected(QStringLiteral("POS_CREATE_ORDER"))) << "untouched rights stay";
    // The back end's log is written as it answers: the count is read once the reopened save shows.
    EXPECT_TRUE(testsupport::waitUntil([&] { return patches() >= 2; }));
    EXPECT_EQ(patches(), 2) << "the refused save never reached the back end";
}

} // namespace access_two_managers_test
