/*
 * Runs the login flow controllers against a users API that always refuses, with a virtual clock in
 * place of real waiting. The fixture hands one API object to both the registry and the controller,
 * and collects toasts through a feedback sink, so a test can compare what was requested with what
 * the user was told. Sign-in tests start a task, move the clock through settle() where a reply is
 * due, then check the toasts, the call count and the controller's flags. The remaining tests cover
 * reading route arguments and judging a stored fingerprint record.
 */
#include "app/core/constants/translation_keys.h"
#include "app/core/secure/secure_store.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/finger_print_controller.h"
#include "app/core/session/session.h"
#include "app/modules/login_flow/shared/controllers/base_mobile_login_flow_controller.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "support/async.h"
#include "support/test_box.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A users API whose sign-in calls answer after a second of the virtual clock with a refusal.
struct SlowRefusingUsersApi final : LoginUsersApi {
    // Counts every sign-in call, whichever of the three overrides it came through, since they all
    // go through refuse(). Zero therefore means that no request was sent at all.
    int calls = 0;
    QString lastLoginId;
    // Takes the id by value so that the coroutine owns it across the wait. The count and the id
    // are recorded before the wait, so they can be checked while the reply is still pending.
    QCoro::Task<remote::ApiResult<LoginReply>> refuse(QString loginId)
    {
        ++calls;
        lastLoginId = loginId;
        co_await fw::sleepFor(fw::Millis(1000));
        // The last text is the one the user sees: the refusal test expects "Wrong PIN" as the
        // toast's message.
        co_return remote::ApiResult<LoginReply>::failure(remote::ApiError::local(
            QStringLiteral("AUTH_INVALID_CREDENTIALS"), QStringLiteral("refused"), QStringLiteral("Wrong PIN")));
    }
    QCoro::Task<remote::ApiResult<LoginReply>> loginWithPassword(QString id, QString) override { return refuse(id); }
    QCoro::Task<remote::ApiResult<LoginReply>> loginWithPin(QString id, QString) override { return refuse(id); }
    QCoro::Task<remote::ApiResult<LoginReply>> sessionBootstrap(QString id) override { return refuse(id); }
};

class LoginFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::openTestBox(credentials, dir.path()));
        Session::resetForTests();
        fw::Registry::instance().put<LoginUsersApi>(api);
        // Only toasts are captured; the other two handlers stay empty. The middle string is
        // dropped, so tests compare the kind and the message alone.
        fw::setFeedbackSink({[this](fw::ToastKind kind, const QString&, const QString& message) {
                                 toasts.push_back({kind, message});
                             },
                             {},
                             {}});
    }
    void TearDown() override
    {
        // The sink's lambda holds this fixture's pointer, so it has to go before the fixture is
        // destroyed.
        fw::setFeedbackSink({});
        HiveServiceProbe::reset();
    }
    void settle(fw::Millis span)
    {
        // The clock moves first, so that work queued by a sleep that has just ended is run by
        // processEvents() before the test checks anything.
        clock->advance(span);
        QCoreApplication::processEvents();
    }

    // Declared first, so it is built before the other members and destroyed after them.
    fw::ScopedVirtualClock clock;
    QTemporaryDir dir;
    InMemorySecureStore credentials;
    std::shared_ptr<SlowRefusingUsersApi> api = std::make_shared<SlowRefusingUsersApi>();
    // Built from api, which must stay declared above it.
    std::shared_ptr<BaseLoginFlowController> controller = std::make_shared<BaseLoginFlowController>(api);
    std::vector<std::pair<fw::ToastKind, QString>> toasts;
};

TEST_F(LoginFlow, SecretsThatCannotBeRightAreRefusedBeforeAnyRequest)
{
    // An empty secret gets the same message for a password and a PIN. Five and seven digits sit
    // either side of the accepted length: the six digits of "123456" do reach the API in the next
    // test.
    const struct {
        const char* name;
        const char* secret;
        bool usePassword;
        QString expectedToast;
    } rows[] = {
        {"empty password", "", true, TranslationKeys::input_and_then_proceed()},
        {"empty PIN", "", false, TranslationKeys::input_and_then_proceed()},
        {"five-digit PIN", "12345", false, BaseLoginFlowController::kInvalidPin},
        {"seven-digit PIN", "1234567", false, BaseLoginFlowController::kInvalidPin},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one fixture, so without this the second row would find two toasts.
        toasts.clear();
        ASSERT_TRUE(testsupport::await(
            controller->performStaffLogin(QStringLiteral("staff-1"), QString::fromLatin1(row.secret), row.usePassword)));
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0].first, fw::ToastKind::Error);
        EXPECT_EQ(toasts[0].second, row.expectedToast);
        EXPECT_FALSE(controller->isLoading.value());
    }
    EXPECT_EQ(api->calls, 0);
}

TEST_F(LoginFlow, ASecondSubmissionWhileTheFirstRunsIsIgnoredAndARefusalIsShown)
{
    // The spaces around the id are deliberate: the API must receive "staff-1" without them.
    auto first =
        fw::SharedTask<void>(controller->performStaffLogin(QStringLiteral("  staff-1 "), QStringLiteral("123456"), false));
    auto second = fw::SharedTask<void>(controller->performStaffLogin(QStringLiteral("staff-1"), QStringLiteral("123456"), false));
    // Ready although the clock has not moved, so the second call ended without waiting for a
    // reply. The loading flag is still on for the first.
    EXPECT_TRUE(second.isReady());
    EXPECT_TRUE(controller->isLoading.value());
    settle(fw::Millis(1000));
    ASSERT_TRUE(first.isReady());
    EXPECT_EQ(api->calls, 1);
    EXPECT_EQ(api->lastLoginId, QStringLiteral("staff-1"));
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].second, QStringLiteral("Wrong PIN"));
    EXPECT_FALSE(controller->isLoading.value());
    EXPECT_FALSE(controller->isNavigating);
}

TEST_F(LoginFlow, AReplyForAClosedScreenTouchesNothing)
{
    auto running = fw::SharedTask<void>(controller->performStaffLogin(QStringLiteral("staff-1"), QStringLiteral("secret"), true));
    // Drops the fixture's reference while the request is still waiting. The task must still finish
    // when the reply comes, but show no toast.
    controller.reset();
    settle(fw::Millis(1000));
    EXPECT_TRUE(running.isReady());
    EXPECT_TRUE(toasts.empty());
}

TEST_F(LoginFlow, RouteArgumentsGiveTheCheckoutCallbackUserAndBusinesses)
{
    Business listed = Business::empty(BusinessConfigDefaults::builtIn());
    listed.id = QStringLiteral("biz-1");
    boost::json::object mapped{{"id", "biz-2"}, {"businessName", "Second"}};
    User given = User::empty();
    given.id = QStringLiteral("usr-9");
    bool called = false;
    // Values are stored under their exact types, because std::any gives a value back only as the
    // type it holds. A bare lambda would be kept as its own closure type, not as
    // std::function<void()>.
    fw::ArgMap arguments{{QStringLiteral("fromCheckoutProcess"), true},
                         {QStringLiteral("onLoginOrSignUpProcessCompleted"), std::function<void()>([&called] { called = true; })},
                         {QStringLiteral("user"), given},
                         {QStringLiteral("loginBusinesses"), std::vector<std::any>{listed, mapped, 42}},
                         {QStringLiteral("fromLocationFirstFlow"), true}};
    BaseMobileLoginFlowController mobile{api};
    mobile.applyCommonLoginArguments(arguments);
    EXPECT_TRUE(mobile.fromCheckoutProcess);
    EXPECT_TRUE(mobile.fromLocationFirstFlow);
    EXPECT_EQ(mobile.user.value().id, QStringLiteral("usr-9"));
    ASSERT_EQ(mobile.loginBusinesses.size(), 2u) << "the number is skipped";
    EXPECT_EQ(mobile.loginBusinesses[0].id, QStringLiteral("biz-1"));
    EXPECT_EQ(mobile.loginBusinesses[1].id, QStringLiteral("biz-2"));
    ASSERT_TRUE(mobile.onLoginOrSignUpProcessCompleted);
    mobile.onLoginOrSignUpProcessCompleted();
    EXPECT_TRUE(called);

    // The base reads no location-first flag; no arguments change nothing.
    controller->applyCommonLoginArguments(arguments);
    // Empty arguments leave earlier values alone: the checkout flag set by the call before stays
    // true.
    controller->applyCommonLoginArguments(std::any());
    EXPECT_TRUE(controller->fromCheckoutProcess);
    EXPECT_EQ(BaseLoginFlowController::parseLoginBusinessesFromArguments(std::any(QStringLiteral("text"))).size(), 0u);
}

TEST_F(LoginFlow, FingerprintRecordsAreValidOnlyWithAStoredUserId)
{
    // A user id or a phone number is enough, and one made of spaces counts as missing: the second
    // row passes on its phone number alone. "[1,2]" parses as JSON but is not an object, so it
    // fails.
    const struct {
        const char* record;
        bool valid;
    } rows[] = {{R"({"userId":"usr-1","phoneNumber":""})", true},
                {R"({"userId":"  ","phoneNumber":"+923001234567"})", true},
                {R"({"userId":" ","phoneNumber":" "})", false},
                {"", false},
                {"not json", false},
                {"[1,2]", false}};
    for (const auto& row : rows)
        EXPECT_EQ(BaseLoginFlowController::isFingerprintInfoValid(QString::fromUtf8(row.record)), row.valid) << row.record;

    AppSharedPreferences::putString(FingerPrintController::kKey, QStringLiteral("not json"));
    ASSERT_TRUE(testsupport::await(controller->handleFingerprintLogin()));
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].second, BaseLoginFlowController::kInvalidFingerprint);
    // A bad record is cleared as well as refused. An empty QString equals a null one, so this
    // holds whether the key is removed or left blank.
    EXPECT_EQ(AppSharedPreferences::getString(FingerPrintController::kKey), QString());
    EXPECT_EQ(api->calls, 0);
}

} // namespace
