// Businesses are created by the platform's system administrator only: on the local back end the
// system administrator finds the owner's head office, checks a branch's codes, creates the branch
// for that owner in the system administrator's form, and the owner then finds it in their
// business list and edits it on the mobile form's steps. Each save reaches the back end once.
#include "app/core/session/session.h"
#include "app/core/storage/hive_service.h"
#include "app/models/business.h"
#include "app/core/utils/listing_detail_hydrator.h"
#include "app/modules/business_onboarding/mobile/controllers/business_onboarding_mob_controller.h"
#include "app/modules/business_onboarding/web/controllers/system_admin_business_onboarding_web_controller.h"
#include "app/modules/manage_business/manage_business_feature.h"
#include "app/modules/manage_business/shared/controllers/business_create_flow_forms.h"
#include "app/modules/manage_business/shared/controllers/manage_business_controller.h"
#include "business_onboarding/business_form_fixture.h"
#include "e2e/journey_core_start.h"
#include "e2e/journey_sign_in.h"
#include "framework/registry.h"
#include "support/async.h"
#include "support/local_backend.h"
#include "support/program_probes.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace business_admin_journey {

// The demo restaurant with a head office of its own organization, owned by the demo owner.
QString fixtureWithHeadOffice(const QString& folder)
{
    // The shipped demo file is only read; the edited copy is written to the caller's folder. An
    // empty path comes back when either file cannot be opened, and the test stops on that before
    // it builds the back end.
    QFile demo(testsupport::LocalBackend::folder() + QStringLiteral("/fixtures/demo_restaurant.json"));
    if (!demo.open(QIODevice::ReadOnly))
        return {};
    QJsonObject fixture = QJsonDocument::fromJson(demo.readAll()).object();
    QJsonArray businesses = fixture.value(QStringLiteral("businesses")).toArray();
    // The head office starts as a copy of the first demo business, so the fields not set below
    // keep that business's values. It needs an id, name, codes and phone of its own so that the
    // search and the code check can tell the two apart.
    QJsonObject head = businesses.at(0).toObject();
    head[QStringLiteral("id")] = QStringLiteral("biz-harbour-hq");
    head[QStringLiteral("name")] = QStringLiteral("Harbour Head Office");
    head[QStringLiteral("orgaCode")] = QStringLiteral("HARBOUR");
    // Organization code and location code are equal here, while the branch made later keeps
    // HARBOUR as organization and takes HARBOUR-02 as location.
    head[QStringLiteral("locaCode")] = QStringLiteral("HARBOUR");
    head[QStringLiteral("phoneNo")] = QStringLiteral("+923009990000");
    businesses.append(head);
    fixture[QStringLiteral("businesses")] = businesses;
    QJsonArray users = fixture.value(QStringLiteral("users")).toArray();
    for (qsizetype i = 0; i < users.size(); ++i) {
        // Qt's JSON values are copies: the changed id list goes back into the user, the user into
        // the array, and the array into the fixture after the loop. Leave out one of these steps
        // and the owner is not given the head office.
        QJsonObject user = users.at(i).toObject();
        if (user.value(QStringLiteral("userId")).toString() == QLatin1String("owner")) {
            QJsonArray ids = user.value(QStringLiteral("allowedBusinessIds")).toArray();
            ids.append(QStringLiteral("biz-harbour-hq"));
            user[QStringLiteral("allowedBusinessIds")] = ids;
            users[i] = user;
        }
    }
    fixture[QStringLiteral("users")] = users;
    const QString path = folder + QStringLiteral("/fixture.json");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    // The file is closed when `out` goes out of scope on return, so its content is complete before
    // the caller hands the path to the back end.
    out.write(QJsonDocument(fixture).toJson());
    return path;
}

// Sets the logged-in user of the program's own session and sends no credentials itself. In both
// uses it follows a PIN sign-in at the back end, and the id and role given must belong to the
// account that signed in there.
void signInAs(const QString& id, const QString& role)
{
    User user = User::empty();
    user.id = id;
    user.role = role;
    user.status = QStringLiteral("01");
    Session::storeLoggedInUser(user);
}

// Reduces businesses to their ids in list order, so that a whole result can be compared with one
// expected list; a surplus or missing entry then fails the check as well.
QStringList idsOf(const std::vector<Business>& list)
{
    QStringList ids;
    for (const Business& b : list)
        ids << b.id;
    return ids;
}

// Stands in for the create dialogs that the list controller is constructed with. Each call ends at
// once with a refusal or no result, because the test drives the search, codes and form objects
// directly.
struct NoCreateFlow final : BusinessCreateFlow {
    QCoro::Task<bool> startCreateAndNavigate(QString, bool) override { co_return false; }
    QCoro::Task<std::optional<BusinessCreatePrefill>> run() override { co_return std::nullopt; }
    QCoro::Task<std::optional<OrgaLocaCodesDialogResult>> showOrgaLocaCodesDialog(QString, QString, QString, bool) override
    {
        co_return std::nullopt;
    }
};

TEST(LocalBackendJourney, TheSystemAdministratorCreatesABranchThatItsOwnerFindsAndEdits)
{
    // Declared before the back end, so it is destroyed after it: the folder holding the fixture is
    // still there while the back end is being torn down.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    testsupport::LocalBackend::Options options;
    options.fixture = fixtureWithHeadOffice(dir.path());
    ASSERT_FALSE(options.fixture.isEmpty());
    testsupport::LocalBackend backend(options);
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    // The core is started against a back end that is already running, and shares the temporary
    // folder with the fixture.
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));

    // The system administrator: every business in the list, the head office found, the codes.
    const auto admin = testsupport::await(
        journey::signInWithPin(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPin(QStringLiteral("sysadmin"))));
    ASSERT_TRUE(admin && admin->isSuccess());
    signInAs(QStringLiteral("usr-sysadmin-004"), QStringLiteral("SYSTEM_ADMIN"));
    auto flow = std::make_shared<NoCreateFlow>();
    auto list = std::make_shared<ManageBusinessController>(flow);
    ASSERT_TRUE(testsupport::await(list->fetchDataFromServer()));
    // Counted before the branch exists. The owner's count further down is also 4 but includes the
    // new branch, so the two numbers describe different sets.
    EXPECT_EQ(list->allBusinesses.size(), 4u);

    BranchParentSearch search;
    search.name.text.set(QStringLiteral("harbour"));
    ASSERT_TRUE(testsupport::await(search.search()));
    // Exactly one match is required because the next step takes the front result as the parent;
    // the lower-case "harbour" has to find "Harbour Head Office".
    ASSERT_EQ(idsOf(search.results.value()), QStringList{QStringLiteral("biz-harbour-hq")});
    search.select(search.results.value().front());
    OrgaLocaCodesForm codes(BusinessCreatePrefill::kBranch, search.selected.value()->orgaCode, QString(), true);
    codes.loca.text.set(QStringLiteral("DEMO-02"));
    auto taken = testsupport::await(codes.submit());
    // There are two layers: the outer value is what `await` yields, the inner one is the form's
    // answer. A refusal is therefore an outer value holding an empty inner one, and the same form
    // can be submitted again with another code.
    ASSERT_TRUE(taken.has_value());
    EXPECT_FALSE(taken->has_value()) << "a location code in use is refused";
    codes.loca.text.set(QStringLiteral("HARBOUR-02"));
    auto accepted = testsupport::await(codes.submit());
    ASSERT_TRUE(accepted && accepted->has_value());
    // Carries the choice into the form: HARBOUR, HARBOUR-02 and the head office's id as parent. It
    // is applied to the empty business before the route arguments are made from that business.
    const BusinessCreatePrefill prefill(BusinessCreatePrefill::kBranch, (*accepted)->orgaCode, (*accepted)->locaCode,
                                        search.selected.value()->id);
    Business empty = Business::empty(AppConfigStore::businessDefaults());
    prefill.applyTo(empty);

    // The system administrator's form, opened as the create flow opens it.
    auto adminEnv = std::make_shared<onboardingtest::RecordingFormEnvironment>();
    adminEnv->role = QStringLiteral("SYSTEM_ADMIN");
    auto create = std::make_shared<SystemAdminBusinessOnboardingWebController>(adminEnv, prefill.toRouteArguments(empty));
    // Registered under the base type, the same key the owner's mobile form uses later, which is
    // why this controller is removed before that one is put in.
    fw::Registry::instance().put<CreateUpdateBusinessBaseController>(create);
    ASSERT_TRUE(testsupport::await(create->loadForm()));
    ASSERT_FALSE(create->refused());
    // The form was never given this code by typing, so seeing it shows that the prefill came
    // through the route arguments.
    EXPECT_EQ(create->displayOrgaCode(), QStringLiteral("HARBOUR"));
    create->businessNameField->setText(QStringLiteral("Harbour Marina"));
    create->businessDescField->setText(QStringLiteral("Grills by the water"));
    create->businessAddressField->setText(QStringLiteral("Marina Walk 3, Karachi"));
    create->businessLatitudeField->setText(QStringLiteral("24.8138"));
    create->businessLongitudeField->setText(QStringLiteral("67.0300"));
    create->toggleSelectedItem(QStringLiteral("cat-burgers"));
    // The area must be added before index 0 can be read. Its range, charge, time unit and duration
    // are then filled in, and the delivery time is saved last, for the same index.
    create->addAreaOption();
    const AreaWidgetPtr& area = create->deliveryAreas.at(0);
    area->deliveryAreaField->select(create->deliveryAreaRanges.at(1));
    area->deliveryChargesField->setText(QStringLiteral("150"));
    create->selectDeliveryTimeUnit(0, QStringLiteral("03"));
    area->estimatedDurationMinutesField->setText(QStringLiteral("45"));
    ASSERT_TRUE(create->saveDeliveryTime(0));
    create->taxOnCashField->setText(QStringLiteral("16"));
    create->taxOnBankField->setText(QStringLiteral("5"));
    // The managed create places the branch: country, province and city from the back end's lists.
    ASSERT_TRUE(create->geographyReady.value());
    ASSERT_TRUE(
        testsupport::await(create->onGeographyCountrySelected(DropDown(QStringLiteral("PK"), QStringLiteral("Pakistan")))));
    // The order is country, province, city: the city list is checked once the province has been
    // chosen, and its first entry is taken, so the test does not depend on a particular city.
    ASSERT_TRUE(testsupport::await(create->onGeographyStateSelected(DropDown(QStringLiteral("SD"), QStringLiteral("Sindh")))));
    ASSERT_FALSE(create->businessCityGeoField->options.items.empty());
    create->onGeographyCitySelected(create->businessCityGeoField->options.items.front());
    ASSERT_TRUE(testsupport::await(create->validateAndSubmitSingleScreen()));
    // The space after "businesses" keeps out requests whose path goes on with an id. Comparing the
    // whole list checks the count and the 200 status together.
    EXPECT_EQ(backend.waitForLines(QStringLiteral("REQ POST /api/v1/businesses "), 1),
              QStringList{QStringLiteral("REQ POST /api/v1/businesses 200 -")})
        << adminEnv->errors.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(adminEnv->completed.size(), 1u);
    // The id comes from the completed save and is the thread through the rest of the test: the
    // owner's list, the filter and the final read are checked against it.
    const QString branchId = adminEnv->completed.front().business.id;
    EXPECT_FALSE(branchId.isEmpty());
    fw::Registry::instance().remove<CreateUpdateBusinessBaseController>({}, fw::Registry::RemoveMode::Force);

    // The owner: the branch is in their list, and they edit it on the mobile steps.
    const auto owner = testsupport::await(
        journey::signInWithPin(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner"))));
    ASSERT_TRUE(owner && owner->isSuccess());
    signInAs(QStringLiteral("usr-owner-001"), QStringLiteral("SUPER_ADMIN"));
    // A new list controller is used for the owner, so nothing the administrator fetched can be
    // mistaken for the owner's own list.
    auto mine = std::make_shared<ManageBusinessController>(flow);
    ASSERT_TRUE(testsupport::await(mine->fetchDataFromServer()));
    const QStringList ownIds = idsOf(mine->allBusinesses.value());
    ASSERT_TRUE(ownIds.contains(branchId)) << ownIds.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(ownIds.size(), 4) << "the two demo businesses, the head office and the new branch";
    mine->filterList(QStringLiteral("marina"));
    // "marina" must leave the branch alone in the visible list, since the edit below takes the
    // front entry.
    ASSERT_EQ(idsOf(mine->visibleBusinesses.value()), QStringList{branchId});

    // The edit form is given the hydrated business rather than the list entry. The result is again
    // two-layered, hence `**full` to reach the business itself.
    const auto full = testsupport::await(ListingDetailHydrator::tryEnsureFullBusiness(mine->visibleBusinesses.value().front()));
    ASSERT_TRUE(full && full->has_value());
    auto ownerEnv = std::make_shared<onboardingtest::RecordingFormEnvironment>();
    ownerEnv->role = QStringLiteral("SUPER_ADMIN");
    auto edit = std::make_shared<BusinessOnboardingMobController>(ownerEnv, BusinessOnboardingArgs::forEdit(**full));
    fw::Registry::instance().put<CreateUpdateBusinessBaseController>(edit);
    ASSERT_TRUE(testsupport::await(edit->loadForm()));
    edit->goToStep(CreateUpdateBusinessBaseController::generalTab);
    edit->businessDescField->setText(QStringLiteral("Grills and seafood by the marina."));
    ASSERT_TRUE(testsupport::await(edit->validateAndSubmitSingleScreen()));
    // Here the prefix ends in a slash because an update names the business in its path, unlike the
    // create above.
    EXPECT_EQ(backend.waitForLines(QStringLiteral("REQ PUT /api/v1/businesses/"), 1).size(), 1)
        << ownerEnv->errors.join(QLatin1Char('|')).toStdString();
    // Fetched again after the update, so the description compared below is what the back end
    // returns and not the text still held by the form.
    ASSERT_TRUE(testsupport::await(mine->fetchDataFromServer()));
    for (const Business& b : mine->allBusinesses.value())
        if (b.id == branchId) {
            EXPECT_EQ(b.description, QStringLiteral("Grills and seafood by the marina."));
        }
    // Each save reached the back end once.
    QStringList writes;
    // Counts creates and updates over the whole run: one POST and one PUT give 2. Coming after the
    // last fetch, it also notices a repeated write that arrived after the earlier waits.
    for (const QString& line : backend.lines())
        if (line.startsWith(QLatin1String("REQ POST /api/v1/businesses "))
            || line.startsWith(QLatin1String("REQ PUT /api/v1/businesses/")))
            writes << line;
    EXPECT_EQ(writes.size(), 2) << writes.join(QLatin1Char('|')).toStdString();
    // The registry is a single shared instance that outlives this test, so the form is taken out
    // and the storage probe reset before the test ends.
    fw::Registry::instance().remove<CreateUpdateBusinessBaseController>({}, fw::Registry::RemoveMode::Force);
    HiveServiceProbe::reset();
}

} // namespace business_admin_journey
