// The business form on the local back end, after the program's own start-up: the owner edits
// their business (a new phone number and description) and it goes back for approval with its
// codes unchanged; the system administrator creates a business, which the server approves.
#include "app/core/session/app_config_store.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/models/business.h"
#include "app/modules/business_onboarding/shared/controllers/create_update_business_base_controller.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "e2e/journey_core_start.h"
#include "e2e/journey_sign_in.h"
#include "framework/form_field.h"
#include "framework/registry.h"
#include "support/async.h"
#include "support/local_backend.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The person at the form: every question answered yes, the way out recorded.
struct AtTheBusinessForm final : BusinessFormEnvironment {
    // Set by the test before openForm, because the form is built and loaded inside that call.
    // signedInRole answers with this text, whatever account signed in.
    QString role;
    // Keeps each message the form shows, in order, so a refused save can be reported with its
    // reasons.
    QStringList errors;
    // Gains one entry per completeAfterSave call, so a size of 1 means one save ran through to its
    // end.
    std::vector<Business> saved;
    QString signedInRole() const override { return role; }
    // With this country, the typed 3009998877 is stored as +923009998877, which the test reads
    // back.
    QString phoneCountry() const override { return QStringLiteral("PK"); }
    void showError(const QString& message) override { errors << message; }
    // Answers without suspending, so a save that asks a question goes straight on with no dialog
    // to press.
    QCoro::Task<bool> confirm(QString, QString, QString) override { co_return true; }
    QCoro::Task<void> success(QString, QString) override { co_return; }
    // An empty optional stands for a prompt left without an answer; the code, image and time
    // prompts below do the same.
    QCoro::Task<std::optional<QString>> promptInactiveReason() override { co_return std::nullopt; }
    QCoro::Task<std::optional<OrgaLocaCodesDialogResult>> editOrgaLocaCodes(QString, QString, QString, bool) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> pickAndUploadImage(QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QTime>> pickTime(QTime) override { co_return std::nullopt; }
    bool canClose() const override { return true; }
    void closeForm(std::any) override {}
    void replaceForm(QString) override {}
    QCoro::Task<void> moveToDashboard() override { co_return; }
    QCoro::Task<void> refreshDashboardIfPresent() override { co_return; }
    QCoro::Task<void> completeAfterSave(Business business, bool, QString) override
    {
        // The parameter is the form's own hand-over taken by value, so it can be moved into the
        // list. The flag and the text passed with it are not recorded.
        saved.push_back(std::move(business));
        co_return;
    }
};

// Builds the form, registers it and returns it loaded. The registration outlives the call, so the
// test removes it under the same type before opening the next form.
std::shared_ptr<CreateUpdateBusinessBaseController> openForm(std::shared_ptr<AtTheBusinessForm> env, std::any arguments)
{
    auto form = std::make_shared<CreateUpdateBusinessBaseController>(BusinessFormKind::largeScreen, env, std::move(arguments));
    // Registered before loading, so that a lookup by this type during loadForm finds this form.
    fw::Registry::instance().put<CreateUpdateBusinessBaseController>(form);
    // Waits for loading to end; otherwise it could still be filling fields while the caller types
    // into them.
    testsupport::await(form->loadForm());
    return form;
}

} // namespace

TEST(LocalBackendJourney, TheOwnerEditsTheBusinessAndTheAdministratorCreatesOne)
{
    testsupport::LocalBackend backend;
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    // Read before the start-up against the local back end, so that the end of the test can bind
    // the earlier root again.
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));

    // The owner: a new phone number and description.
    const auto owner = testsupport::await(
        journey::signInWithPin(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner"))));
    ASSERT_TRUE(owner && owner->isSuccess());
    const QString businessId = owner->data()->businessId;
    // The record as it stood before the edit: it fills the form and is the baseline for the code
    // comparison below.
    auto stored = testsupport::await(BusinessApi::getById(businessId, false));
    ASSERT_TRUE(stored && stored->isSuccess() && stored->data());
    auto env = std::make_shared<AtTheBusinessForm>();
    env->role = QStringLiteral("SUPER_ADMIN");
    auto form = openForm(env, BusinessOnboardingArgs::forEdit(*stored->data()));
    form->businessPhoneField->setText(QStringLiteral("3009998877"));
    form->businessDescField->setText(QStringLiteral("Grills, karahi and naan."));
    testsupport::await(form->validateAndSubmitSingleScreen());
    // Checked before the saved list, so a refusal prints the form's messages instead of just a
    // wrong count.
    ASSERT_TRUE(env->errors.isEmpty()) << env->errors.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(env->saved.size(), 1u);
    // Read again from the back end, so the checks below cover what was stored and not what the
    // form handed over.
    auto after = testsupport::await(BusinessApi::getById(businessId, false));
    ASSERT_TRUE(after && after->isSuccess() && after->data());
    EXPECT_EQ(after->data()->phoneNo, QStringLiteral("+923009998877"));
    EXPECT_EQ(after->data()->description, QStringLiteral("Grills, karahi and naan."));
    EXPECT_EQ(after->data()->approvalStatus, QStringLiteral("10"));
    EXPECT_EQ(after->data()->locaCode, stored->data()->locaCode);
    // Clears the registration before the administrator's form takes the same type. The local
    // pointer still keeps this form alive until the test ends.
    fw::Registry::instance().remove<CreateUpdateBusinessBaseController>({}, fw::Registry::RemoveMode::Force);

    // The system administrator: a new business without a head office.
    const auto admin = testsupport::await(
        journey::signInWithPin(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPin(QStringLiteral("sysadmin"))));
    ASSERT_TRUE(admin && admin->isSuccess());
    // A fresh environment starts with empty lists; with the owner's, the count of saved businesses
    // would be 2 here.
    auto adminEnv = std::make_shared<AtTheBusinessForm>();
    adminEnv->role = QStringLiteral("SYSTEM_ADMIN");
    auto create = openForm(adminEnv,
                           fw::ArgMap{{BusinessOnboardingArgs::kIsCreate, true},
                                      {BusinessOnboardingArgs::kBusiness, Business::empty(AppConfigStore::businessDefaults())}});
    create->businessNameField->setText(QStringLiteral("Corner Cafe"));
    create->businessDescField->setText(QStringLiteral("Tea and sandwiches"));
    create->businessAddressField->setText(QStringLiteral("Blue Area, Islamabad"));
    create->businessLatitudeField->setText(QStringLiteral("33.71"));
    create->businessLongitudeField->setText(QStringLiteral("73.06"));
    create->toggleSelectedItem(QStringLiteral("cat-drinks"));
    create->taxOnCashField->setText(QStringLiteral("16"));
    create->taxOnBankField->setText(QStringLiteral("5"));
    // A business that delivers nowhere is refused: one flat fee and its time.
    testsupport::await(create->onStandardDeliveryModeChanged(true));
    // An assertion that stops the test, since the lines below reach into area 0 and need it to
    // exist.
    ASSERT_EQ(create->deliveryAreas.size(), 1u);
    create->deliveryAreas.at(0)->deliveryChargesField->setText(QStringLiteral("100"));
    create->selectDeliveryTimeUnit(0, QStringLiteral("03"));
    create->deliveryAreas.at(0)->estimatedDurationMinutesField->setText(QStringLiteral("40"));
    // The unit and the minutes are entered first, then taken over for area 0 by this call, ahead
    // of the submit. A false result ends the test here.
    ASSERT_TRUE(create->saveDeliveryTime(0));
    testsupport::await(create->validateAndSubmitSingleScreen());
    ASSERT_TRUE(adminEnv->errors.isEmpty()) << adminEnv->errors.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(adminEnv->saved.size(), 1u);
    EXPECT_EQ(adminEnv->saved.front().areaInfoList.size(), 1u);
    ASSERT_EQ(adminEnv->saved.size(), 1u);
    // The form was opened with the create flag true; the save has turned it into a form for an
    // existing business.
    EXPECT_FALSE(create->isCreate);
    // Only the start of the id is compared, as the rest is not known beforehand.
    EXPECT_TRUE(adminEnv->saved.front().id.startsWith(QStringLiteral("biz-")));
    EXPECT_EQ(adminEnv->saved.front().approvalStatus, QStringLiteral("01"));
    // The space after the path keeps out requests to a single business, whose path goes on with a
    // slash and an id. Comparing the whole list also fails on a second create request.
    EXPECT_EQ(backend.waitForLines(QStringLiteral("REQ POST /api/v1/businesses "), 1),
              QStringList{QStringLiteral("REQ POST /api/v1/businesses 200 -")});
    fw::Registry::instance().remove<CreateUpdateBusinessBaseController>({}, fw::Registry::RemoveMode::Force);

    // These services are shared by the whole process, so they are put back for tests that run
    // after this one. The token service loses its store first and is then reset without one.
    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}
