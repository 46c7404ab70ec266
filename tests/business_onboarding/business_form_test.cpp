// The business form's load, checks and save against the fake back end: the bodies a create and
// an update send, the guard against a double press, the question before leaving, and the
// geography lists loading out of order.
#include "business_onboarding/business_form_fixture.h"

#include "app/base/json/json_write.h"
#include "app/core/utils/object_storage_paths.h"

#include <atomic>
#include <future>

namespace onboardingtest {

namespace {

// Members in name order at every level, numbers as doubles: bodies compare by content.
boost::json::value onboardingSorted(const boost::json::value& v)
{
    // Objects are rebuilt with their keys in order and each member's value goes through the same
    // function, so nested objects such as addressInfo are ordered too. The input is left
    // untouched; a new value is returned.
    if (const auto* o = v.if_object()) {
        std::vector<std::string> keys;
        for (const auto& kv : *o)
            keys.emplace_back(kv.key());
        // A boost::json object is written out in insertion order, so adding the keys in sorted
        // order is what fixes the text: {"b":1,"a":2} becomes {"a":2,"b":1}. Without it, two
        // bodies with equal members could differ as strings.
        std::sort(keys.begin(), keys.end());
        boost::json::object out;
        for (const auto& k : keys)
            out[k] = onboardingSorted(o->at(k));
        return out;
    }
    if (const auto* a = v.if_array()) {
        // The items of an array are sorted inside but keep their places, because order carries
        // meaning here: the week runs from Monday, and the delivery areas are compared row by row.
        boost::json::array out;
        for (const auto& item : *a)
            out.push_back(onboardingSorted(item));
        return out;
    }
    // A string, number, bool or null ends the recursion and is returned unchanged.
    return v;
}

// Turns a JSON text into the one spelling used for comparing: parsed, keys sorted, serialized
// again and passed through canonicalJson. Expected and sent bodies both take this path, so layout
// and key order in a test's literal do not matter. A text that is not valid JSON throws in the
// parse and fails the test.
std::string golden(const char* text)
{
    return areatest::canonicalJson(boost::json::serialize(onboardingSorted(boost::json::parse(text))));
}

// The request body without the members that are not the form's (the creation time, the
// configuration's notification maps), in the golden's spelling.
std::string bodyWithout(const testsupport::RecordedRequest& r, std::initializer_list<const char*> keys)
{
    // The body has to be a JSON object; as_object throws on anything else, which ends the test at
    // once instead of comparing nonsense.
    auto body = boost::json::parse(r.body).as_object();
    // Erasing a key the body lacks does nothing, so naming a key here does not prove that it was
    // sent. A test that cares about such a member has to look at it separately, as the edit test
    // does for two of them. Erasing may also change the order of the remaining members, which the
    // sorting in golden evens out.
    for (const char* key : keys)
        body.erase(key);
    // The serialized string is a temporary that lives until the end of the full expression, so its
    // c_str() stays valid while golden runs.
    return golden(boost::json::serialize(body).c_str());
}

} // namespace

// A new business by the system administrator: everything the form holds, the codes of a business
// without a head office, approved at once, sent once with the default headers only.
TEST_F(BusinessFormTest, NewBusinessSendsWhatTheFormHolds)
{
    // The reply is scripted before the form opens and saves. Its id and name stand for the record
    // the back end made from the posted body.
    backend.on("POST", "/api/v1/businesses",
               testsupport::ScriptedReply::json(200, areatest::envelope(R"({"id":"new-1","name":"Blue Fork"})")));
    // The role is left at the fixture's default, which has to be one that may create:
    // CreateByAnyoneButTheSystemAdministratorIsRefused shows the form closing for another role.
    auto c = open(fw::ArgMap{{BusinessOnboardingArgs::kIsCreate, true},
                             {BusinessOnboardingArgs::kBusiness, Business::empty(AppConfigStore::businessDefaults())}});
    fillNewBusiness(*c);
    save(*c);
    // A failed check would leave a message here and send nothing, so stopping on it shows the
    // form's own words rather than a bare count of zero requests below.
    ASSERT_TRUE(env->errors.isEmpty()) << env->errors.join(QLatin1Char('|')).toStdString();
    const auto sent = writes();
    // Fatal on purpose: the next lines index sent[0], which does not exist if nothing was sent.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].header("idempotency-key").empty());
    // Apart from the listed members the whole body is compared, so a member added to or dropped
    // from the request fails the test as surely as a changed value. On a create, empty texts such
    // as imageUrl and timezone are sent as "", unlike on an update.
    EXPECT_EQ(bodyWithout(sent[0],
                          {"createdDate", "businessDashboardAccess", "dashboardSideMenus", "senderReceiverOrderNotifications",
                           "senderReceiverReservationNotifications"}),
              golden(R"GOLDEN({
  "activeReservationsCount": 0.0,
  "addressInfo": {"countryCode":"PK","countryName":"Pakistan","transCountryName":"transCountryNamePakistan","cityCode":"none","cityName":"","transCityName":"none","stateCode":"","stateName":"","transStateName":"","address":"12 Mall Road","latitude":"31.5204","longitude":"74.3587"},
  "approvalStatus": "01",
  "areaInfoList": [{"id":"002","name":"2 kilometers","cityCode":"none","estimatedDeliveryTime":"45","deliveryTimeType":"03","deliveryCharges":150.0}],
  "businessSubCategories": [],
  "businessTimings": [{"dayName":"Monday","openingTime":"00:00","closingTime":"00:00","isOpen":true},{"dayName":"Tuesday","openingTime":"00:00","closingTime":"00:00","isOpen":true},{"dayName":"Wednesday","openingTime":"00:00","closingTime":"00:00","isOpen":true},{"dayName":"Thursday","openingTime":"00:00","closingTime":"00:00","isOpen":true},{"dayName":"Friday","openingTime":"00:00","closingTime":"00:00","isOpen":true},{"dayName":"Saturday","openingTime":"00:00","closingTime":"00:00","isOpen":false},{"dayName":"Sunday","openingTime":"00:00","closingTime":"00:00","isOpen":false}],
  "businessType": "RESTAURANT",
  "categoryIds": ["cat-1"],
  "checkAndUpdateInventory": false,
  "checkInventoryState": false,
  "coverImageUrl": "",
  "creditBookEnabled": true,
  "description": "Grill and tea",
  "freeDeliveryAbovePkr": 0.0,
  "imageUrl": "",
  "inventoryConfig": {"inventoryEnabled":false,"profile":"off","modules":{"stockIn":false,"stockOut":false,"adjustment":false,"wastage":false,"transfer":false,"purchaseOrder":false,"stockTake":false,"lowStockAlerts":false,"approval":false},"fieldPacks":{"core":true,"supplier":false,"costing":false,"retail":false,"expiry":false,"document":false,"batch":false,"location":false,"audit":false,"tax":false},"fieldOverrides":{},"behavior":{"costingMethod":"weighted_average","blockSaleWhenOutOfStock":true,"allowNegativeStock":false}},
  "isPopular": false,
  "isTemporarilyClosed": false,
  "isTopBrand": false,
  "izExistOnSocialMedia": false,
  "izFavourite": false,
  "izSellOnline": true,
  "izTaxAppliedOnProducts": true,
  "locaCode": "00000",
  "lowInventoryStockMessage": false,
  "loyaltyProgramEnabled": false,
  "minOrderAmount": 0.0,
  "name": "Blue Fork",
  "orgaCode": "00000",
  "phoneNo": "+923001234567",
  "posSettings": {"dineInEnabled":true,"takeAwayEnabled":true,"deliveryEnabled":true,"tableSelectionMandatory":true},
  "rating": {"totalVoters":0.0,"totalRating":0.0,"star1":0.0,"star2":0.0,"star3":0.0,"star4":0.0,"star5":0.0,"average":0.0},
  "reservationsEnabled": false,
  "reviews": [],
  "salesTaxOnCash": 16.0,
  "serviceChargeConfig": {"enabled":false,"name":"Service Charge","type":"percentage","rate":0.0,"appliesTo":"all","isWaivable":true},
  "status": "01",
  "taxOnCardOrBankTransfer": 5.0,
  "taxType": "S",
  "timezone": "",
  "totalProductsCount": 0.0,
  "totalTablesCount": 0.0,
  "updateInventoryState": false,
  "useCopiedOrdersMode": false,
  "useStandardDeliveryCharges": false
})GOLDEN"));
    // After a successful create the open form has turned into an update, so another Save would not
    // make a second business.
    EXPECT_FALSE(c->isCreate);
    ASSERT_EQ(env->completed.size(), 1u);
    // A business the administrator makes for others never becomes the administrator's own.
    EXPECT_FALSE(env->completed[0].created);
}

// An edit by a manager that empties the phone and re-activates the business: the emptied texts
// (the phone, the logo and cover it never had) are left out, and what no tab shows goes out as
// loaded.
TEST_F(BusinessFormTest, EditSendsClearedFieldsAndKeepsWhatNoTabShows)
{
    // A manager's edit differs from the administrator's: with this role the expected body shows
    // the approval going from "01" to "10" when the business is made active again.
    env->role = QStringLiteral("STORE_MANAGER");
    // The record starts inactive ("02") with a reason, and its service charge has the type
    // per_person, which the form does not offer. Both change on the way through, while isPopular
    // and minOrderAmount are there to show values that must come back as they went in.
    const Business loaded = stored(R"({"id":"b1","name":"Blue Fork","description":"Grill","phoneNo":"+923001234567",
        "orgaCode":"ORG1","locaCode":"LOC1","status":"02","inactiveReason":"Closed for renovation works",
        "approvalStatus":"01","isPopular":true,"izSellOnline":true,"minOrderAmount":500,"businessType":"RESTAURANT",
        "categoryIds":["cat-1"],"salesTaxOnCash":16,"taxOnCardOrBankTransfer":5,"taxType":"S",
        "addressInfo":{"address":"12 Mall Road","latitude":"31.5","longitude":"74.3","cityCode":"LHE","cityName":"Lahore"},
        "useStandardDeliveryCharges":true,
        "areaInfoList":[{"id":"000","name":"Standard delivery","cityCode":"LHE","deliveryCharges":100,
                         "estimatedDeliveryTime":"45","deliveryTimeType":"03"}],
        "serviceChargeConfig":{"enabled":true,"name":"Table fee","type":"per_person","rate":50,"appliesTo":"dine_in","isWaivable":false}})");
    // The GET answers with the same record that is handed to the form, built through toMap, so the
    // form starts from one state whether it uses the argument or the answer.
    backend.on(
        "GET", "/api/v1/businesses/b1",
        testsupport::ScriptedReply::json(200, areatest::envelope(boost::json::serialize(boost::json::value(loaded.toMap())))));
    backend.on("PUT", "/api/v1/businesses/b1",
               testsupport::ScriptedReply::json(200, areatest::envelope(R"({"id":"b1","name":"Blue Fork"})")));
    auto c = open(BusinessOnboardingArgs::forEdit(loaded));
    EXPECT_EQ(c->scTypeIndex.value(), 1); // a per-person charge shows as a fixed one
    // Emptying the phone is the case under test: the key must vanish from the body, not go out as
    // "".
    c->businessPhoneField->setText({});
    c->businessDescField->setText(QStringLiteral("Grill and tea"));
    // Setting the business active takes the status from "02" to "01"; the stored inactiveReason is
    // then no longer part of the body.
    c->setActive(true);
    save(*c);
    ASSERT_TRUE(env->errors.isEmpty()) << env->errors.join(QLatin1Char('|')).toStdString();
    const auto sent = writes();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "PUT");
    // Absence counts as well as content. The expected text has no phoneNo, imageUrl,
    // coverImageUrl, timezone or inactiveReason, and no orgaCode or locaCode although the record
    // holds ORG1 and LOC1. The charge of type per_person at 50 goes out as "fixed" with rate 50.0,
    // since the form showed it as a fixed one.
    EXPECT_EQ(bodyWithout(sent[0], {"senderReceiverOrderNotifications", "senderReceiverReservationNotifications",
                                    "businessDashboardAccess", "dashboardSideMenus"}),
              golden(R"GOLDEN({
  "activeReservationsCount": 0.0,
  "addressInfo": {"countryCode":"","countryName":"","transCountryName":"","cityCode":"LHE","cityName":"Lahore","transCityName":"","stateCode":"","stateName":"","transStateName":"","address":"12 Mall Road","latitude":"31.5","longitude":"74.3"},
  "approvalStatus": "10",
  "areaInfoList": [{"id":"000","name":"Standard delivery","cityCode":"LHE","estimatedDeliveryTime":"45","deliveryTimeType":"03","deliveryCharges":100.0}],
  "businessSubCategories": [],
  "businessTimings": [{"dayName":"Monday","openingTime":"00:00","closingTime":"00:00","isOpen":true},{"dayName":"Tuesday","openingTime":"00:00","closingTime":"00:00","isOpen":true},{"dayName":"Wednesday","openingTime":"00:00","closingTime":"00:00","isOpen":true},{"dayName":"Thursday","openingTime":"00:00","closingTime":"00:00","isOpen":true},{"dayName":"Friday","openingTime":"00:00","closingTime":"00:00","isOpen":true},{"dayName":"Saturday","openingTime":"00:00","closingTime":"00:00","isOpen":false},{"dayName":"Sunday","openingTime":"00:00","closingTime":"00:00","isOpen":false}],
  "businessType": "RESTAURANT",
  "categoryIds": ["cat-1"],
  "checkAndUpdateInventory": false,
  "checkInventoryState": false,
  "creditBookEnabled": true,
  "description": "Grill and tea",
  "freeDeliveryAbovePkr": 0.0,
  "inventoryConfig": {"inventoryEnabled":false,"profile":"off","modules":{"stockIn":false,"stockOut":false,"adjustment":false,"wastage":false,"transfer":false,"purchaseOrder":false,"stockTake":false,"lowStockAlerts":false,"approval":false},"fieldPacks":{"core":true,"supplier":false,"costing":false,"retail":false,"expiry":false,"document":false,"batch":false,"location":false,"audit":false,"tax":false},"fieldOverrides":{},"behavior":{"costingMethod":"weighted_average","blockSaleWhenOutOfStock":true,"allowNegativeStock":false}},
  "isPopular": true,
  "isTemporarilyClosed": false,
  "isTopBrand": false,
  "izExistOnSocialMedia": false,
  "izFavourite": false,
  "izSellOnline": true,
  "izTaxAppliedOnProducts": true,
  "lowInventoryStockMessage": false,
  "loyaltyProgramEnabled": false,
  "minOrderAmount": 500.0,
  "name": "Blue Fork",
  "posSettings": {"dineInEnabled":true,"takeAwayEnabled":true,"deliveryEnabled":true,"tableSelectionMandatory":true},
  "rating": {"totalVoters":0.0,"totalRating":0.0,"star1":0.0,"star2":0.0,"star3":0.0,"star4":0.0,"star5":0.0,"average":0.0},
  "reservationsEnabled": false,
  "reviews": [],
  "salesTaxOnCash": 16.0,
  "serviceChargeConfig": {"enabled":true,"name":"Table fee","type":"fixed","rate":50.0,"appliesTo":"dine_in","isWaivable":false},
  "status": "01",
  "taxOnCardOrBankTransfer": 5.0,
  "taxType": "S",
  "totalProductsCount": 0.0,
  "totalTablesCount": 0.0,
  "updateInventoryState": false,
  "useCopiedOrdersMode": false,
  "useStandardDeliveryCharges": true
})GOLDEN"));
    // The access settings and side menus go as the record holds them.
    const boost::json::object put = boost::json::parse(sent[0].body).as_object();
    // The expected values come from the record's own map and not from a literal, because these
    // members are filled from configuration and not from the JSON written in this test.
    const jsonio::Object held = loaded.toMap();
    // These two were taken out of the comparison above, so they are compared here on their own.
    // The two notification maps stay unchecked.
    for (const char* key : {"businessDashboardAccess", "dashboardSideMenus"}) {
        // Fatal, since at() throws for a missing key; the streamed key says which of the two was
        // lost.
        ASSERT_TRUE(put.contains(key)) << key;
        EXPECT_EQ(put.at(key), held.at(key)) << key;
    }
    // Making a business active again must not ask for a reason.
    EXPECT_EQ(env->reasonsAsked, 0);
}

// Every failing check names its tab and says one thing; nothing is sent.
TEST_F(BusinessFormTest, EachFailingCheckStopsOnItsTabWithoutSending)
{
    // Each row starts from a form that would pass and breaks one thing through spoil. The tab is
    // the index the form must jump to, and the message is the full text shown.
    struct Row {
        const char* name;
        std::function<void(CreateUpdateBusinessBaseController&)> spoil;
        int tab;
        const char* message;
    };
    // The limits are tried just outside: 90.0001 for a latitude limit of 90, -180.5 for a
    // longitude limit of -180. Toggling cat-1 removes the category fillNewBusiness chose. The
    // free-delivery "1.5" is set directly on the model, because typing it would go through the
    // field's filter, which drops the point.
    const std::vector<Row> rows{
        {"blank name", [](auto& c) { c.businessNameField->setText({}); }, 0, "Please input and then proceed"},
        {"latitude a minus sign", [](auto& c) { c.businessLatitudeField->setText(QStringLiteral("-")); }, 0,
         "Enter a valid latitude between -90 and 90."},
        {"latitude past 90", [](auto& c) { c.businessLatitudeField->setText(QStringLiteral("90.0001")); }, 0,
         "Enter a valid latitude between -90 and 90."},
        {"longitude past 180", [](auto& c) { c.businessLongitudeField->setText(QStringLiteral("-180.5")); }, 0,
         "Enter a valid longitude between -180 and 180."},
        {"no category", [](auto& c) { c.toggleSelectedItem(QStringLiteral("cat-1")); }, 1, "Please input and then proceed"},
        {"free delivery not a number", [](auto& c) { c.freeDeliveryAboveField->model().text.set(QStringLiteral("1.5")); }, 2,
         "Enter a valid whole number for free delivery above (PKR)."},
        {"service charge without rate",
         [](auto& c) {
             // The argument is not the new state. A new form starts with the charge off, as the
             // first test's body shows, and this call with false leaves it on: the expected
             // message says the charge is enabled. The onPos calls in the next row do take the new
             // state.
             c.onScEnabledChanged(false);
             c.scRateField->setText({});
         },
         4, "Service charge is enabled — please enter a rate greater than 0."},
        {"no order type",
         [](auto& c) {
             // All three have to go off, because a single order type left on satisfies the check.
             c.onPosDineInChanged(false);
             c.onPosTakeAwayChanged(false);
             c.onPosDeliveryChanged(false);
         },
         4, "Enable at least one POS order type (Dine in, Take away, or Delivery)."},
        {"blank tax rate", [](auto& c) { c.taxOnCashField->setText({}); }, 4, "Please input and then proceed"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The environment and the fake back end are shared by the rows, so the messages and
        // requests of the row before are cleared first. Otherwise the exact comparisons below
        // would see them too.
        env->errors.clear();
        backend.clearRequests();
        auto c = open(fw::ArgMap{{BusinessOnboardingArgs::kIsCreate, true},
                                 {BusinessOnboardingArgs::kBusiness, Business::empty(AppConfigStore::businessDefaults())}});
        fillNewBusiness(*c);
        // Spoiling comes after filling; the other way round, fillNewBusiness could put the broken
        // value right again.
        row.spoil(*c);
        save(*c);
        // Comparing with a list of exactly one message also proves that the save stops at the
        // first failing check and does not pile up several.
        EXPECT_EQ(env->errors, QStringList{QString::fromUtf8(row.message)});
        EXPECT_EQ(c->highlightedTabIndex.value(), row.tab);
        EXPECT_TRUE(writes().empty());
        // Drops the registered controller, so that the next row opens a form of its own and not
        // the one just spoiled.
        fw::Registry::instance().remove<CreateUpdateBusinessBaseController>({}, fw::Registry::RemoveMode::Force);
    }
}

// The phone check that could not be asked stops the save on the General tab and says so, rather
// than a Save that seems to do nothing; nothing is sent.
TEST_F(BusinessFormTest, APhoneCheckThatFailsStopsTheSaveAndSaysWhy)
{
    // The form itself is valid here; only this answer keeps it from being saved. The status 500
    // makes the check fail without saying anything about whether the phone number is taken.
    backend.on("POST", "/api/v1/users/auth/check-phone",
               testsupport::ScriptedReply::json(500, R"({"success":false,"error":{"code":"SERVER","message":"down"}})"));
    auto c = open(fw::ArgMap{{BusinessOnboardingArgs::kIsCreate, true},
                             {BusinessOnboardingArgs::kBusiness, Business::empty(AppConfigStore::businessDefaults())}});
    fillNewBusiness(*c);
    save(*c);
    // "down" is the error.message of the scripted reply, so the back end's text reaches the user
    // unaltered.
    EXPECT_EQ(env->errors, QStringList{QStringLiteral("down")}) << "the failure's own words";
    EXPECT_EQ(c->highlightedTabIndex.value(), 0);
    // The phone check is a POST as well, and the message above shows that it was made. So writes()
    // does not count it, and empty means that no business was sent.
    EXPECT_TRUE(writes().empty());
}

// The logo and the cover each need a name first, are stored under their own path and land in
// their own field and preview only; a cancelled pick leaves what was there.
TEST_F(BusinessFormTest, LogoAndCoverUploadEachIntoTheirOwnField)
{
    // Pointers to members let one set of steps run for both pictures: field and shown are what the
    // upload must change, other and otherShown what it must leave alone. The path is a pointer to
    // the function that builds the storage path from the business name.
    struct Row {
        const char* name;
        std::function<QCoro::Task<void>(CreateUpdateBusinessBaseController&)> upload;
        QString (*path)(const QString&);
        const char* refusal;
        QString Business::*field;
        QString Business::*other;
        fw::Rx<QString> CreateUpdateBusinessBaseController::*shown;
        fw::Rx<QString> CreateUpdateBusinessBaseController::*otherShown;
        const char* picture;
    };
    // The second row swaps the pairs of the first, so the logo is the changed picture in one pass
    // and the untouched one in the next.
    const Row rows[] = {
        {"logo", [](auto& c) { return c.handleImageCapture(); }, &ObjectStoragePaths::businessLogo,
         "Enter business name before uploading logo.", &Business::imageUrl, &Business::coverImageUrl,
         &CreateUpdateBusinessBaseController::businessLogoUrl, &CreateUpdateBusinessBaseController::businessCoverUrl,
         "https://cdn.example/logo.png"},
        {"cover", [](auto& c) { return c.handleImageCaptureBusinessCover(); }, &ObjectStoragePaths::businessCover,
         "Enter business name before uploading cover image.", &Business::coverImageUrl, &Business::imageUrl,
         &CreateUpdateBusinessBaseController::businessCoverUrl, &CreateUpdateBusinessBaseController::businessLogoUrl,
         "https://cdn.example/cover.png"},
    };
    // One form for both pictures, so that each upload is seen to leave the other picture alone.
    auto c = open(fw::ArgMap{{BusinessOnboardingArgs::kIsCreate, true},
                             {BusinessOnboardingArgs::kBusiness, Business::empty(AppConfigStore::businessDefaults())}});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        env->errors.clear();
        env->imagePaths.clear();
        // Taken before the upload. In the second pass this is the logo stored by the first, so a
        // cover upload that cleared or replaced it would show.
        const QString otherBefore = c->business.*row.other;
        const QString otherShownBefore = ((*c).*row.otherShown).value();
        // This is the answer the faked picture step gives back; the form is expected to store it
        // as it is.
        env->imageAnswer = QString::fromLatin1(row.picture);

        // A name of three spaces counts as no name, so the refusal has to look at the trimmed
        // text.
        c->businessNameField->setText(QStringLiteral("   "));
        EXPECT_TRUE(testsupport::await(row.upload(*c)));
        EXPECT_EQ(env->errors, QStringList{QString::fromUtf8(row.refusal)});
        // No path was recorded, so the refusal comes before a picture is asked for or stored.
        EXPECT_TRUE(env->imagePaths.isEmpty());
        // The preview is still empty in both passes. For the cover this also shows that the logo
        // upload did not fill it.
        EXPECT_TRUE(((*c).*row.shown).value().isEmpty());

        env->errors.clear();
        c->businessNameField->setText(QStringLiteral("Blue Fork"));
        EXPECT_TRUE(testsupport::await(row.upload(*c)));
        EXPECT_TRUE(env->errors.isEmpty());
        // Exactly one upload, under the path built from the name now in the field.
        EXPECT_EQ(env->imagePaths, QStringList{row.path(QStringLiteral("Blue Fork"))});
        // The record and the preview are separate values: the record's field is what a save sends,
        // the preview is what the screen shows. Both must hold the new address.
        EXPECT_EQ(c->business.*row.field, QString::fromLatin1(row.picture));
        EXPECT_EQ(((*c).*row.shown).value(), QString::fromLatin1(row.picture));
        EXPECT_EQ(c->business.*row.other, otherBefore);
        EXPECT_EQ(((*c).*row.otherShown).value(), otherShownBefore);

        // An empty answer stands for a cancelled pick. The upload must still finish, and the
        // picture set just before must stay in the record.
        env->imageAnswer.reset();
        EXPECT_TRUE(testsupport::await(row.upload(*c)));
        EXPECT_EQ(c->business.*row.field, QString::fromLatin1(row.picture));
    }
    // The logo's upload stayed put while the cover's went in.
    EXPECT_EQ(c->business.imageUrl, QStringLiteral("https://cdn.example/logo.png"));
    // Checked once more after both passes, when the cover had its own refused, successful and
    // cancelled attempts.
    EXPECT_EQ(c->business.coverImageUrl, QStringLiteral("https://cdn.example/cover.png"));
}

// The rate field accepts the same numbers for type 0, a percentage, and type 1, a fixed amount: up
// to 112233445555, with decimals. There is no limit of 100 for a percentage, so 150 must survive
// both the typing and the save.
TEST_F(BusinessFormTest, ServiceChargeRateHasOneCeilingForBothChargeTypes)
{
    backend.on("POST", "/api/v1/businesses",
               testsupport::ScriptedReply::json(200, areatest::envelope(R"({"id":"new-1","name":"Blue Fork"})")));
    auto c = open(fw::ArgMap{{BusinessOnboardingArgs::kIsCreate, true},
                             {BusinessOnboardingArgs::kBusiness, Business::empty(AppConfigStore::businessDefaults())}});
    for (const int type : {0, 1}) {
        SCOPED_TRACE(type);
        // The type is chosen before typing, so that a limit tied to the type would already apply
        // to the inputs below.
        c->onScTypeChanged(type);
        // Each type starts from an empty field; otherwise the text kept from the type before could
        // hide a refused input.
        c->scRateField->setText({});
        EXPECT_EQ(c->scRateField->model().input(QStringLiteral("150")), QStringLiteral("150"));
        EXPECT_EQ(c->scRateField->model().input(QStringLiteral("99.5")), QStringLiteral("99.5"));
        EXPECT_EQ(c->scRateField->model().input(QStringLiteral("112233445555")), QStringLiteral("112233445555"));
        // One above the ceiling: the edit is dropped and the field keeps the text of the line
        // before, 112233445555. The order of these inputs therefore matters.
        EXPECT_EQ(c->scRateField->model().input(QStringLiteral("112233445556")), QStringLiteral("112233445555"));
    }
    // A percentage of 150 is saved as typed.
    fillNewBusiness(*c);
    // As in the failing-checks test, false on a form whose charge is off switches it on; the rate
    // is then required and sent.
    c->onScEnabledChanged(false);
    // The loop above ended on type 1, so the percentage has to be chosen again before the save.
    c->onScTypeChanged(0);
    c->scRateField->setText(QStringLiteral("150"));
    save(*c);
    EXPECT_TRUE(env->errors.isEmpty()) << env->errors.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(writes().size(), 1u);
    // Copied out with auto and not bound to a reference, because the parsed body is a temporary
    // that ends with this statement.
    const auto charge = boost::json::parse(writes()[0].body).as_object().at("serviceChargeConfig").as_object();
    EXPECT_EQ(charge.at("type"), "percentage");
    // to_number takes an integer or a floating-point number, so the check does not depend on
    // whether the rate was written as 150 or 150.0.
    EXPECT_EQ(charge.at("rate").to_number<double>(), 150.0);
}

// Two presses of Save while the first create is on its way make one business.
TEST_F(BusinessFormTest, DoublePressCreatesOneBusiness)
{
    auto reply = testsupport::ScriptedReply::json(200, areatest::envelope(R"({"id":"new-1","name":"Blue Fork"})"));
    // The delay keeps the first create unanswered long enough for the second press to fall into
    // it.
    reply.delay = std::chrono::milliseconds(150);
    backend.on("POST", "/api/v1/businesses", reply);
    auto c = open(fw::ArgMap{{BusinessOnboardingArgs::kIsCreate, true},
                             {BusinessOnboardingArgs::kBusiness, Business::empty(AppConfigStore::businessDefaults())}});
    fillNewBusiness(*c);
    // A QCoro task starts running when it is called, not when it is awaited. Both calls are made
    // before either is waited for, so the second runs into the first while that is unfinished.
    // Awaiting the first here would turn this into two saves in a row.
    auto first = c->validateAndSubmitSingleScreen();
    auto second = c->validateAndSubmitSingleScreen();
    EXPECT_TRUE(testsupport::await(std::move(first)));
    // The second press has to end by itself; a guard that left its task waiting would fail here.
    EXPECT_TRUE(testsupport::await(std::move(second)));
    EXPECT_EQ(writes().size(), 1u);
    // One success message as well: the second press must not report a save it did not make.
    EXPECT_EQ(env->successes, 1);
}

// Cancel leaves at once when nothing changed and asks first when something did.
TEST_F(BusinessFormTest, CancelAsksOnlyWhenSomethingChanged)
{
    const Business loaded = stored(R"({"id":"b1","name":"Blue Fork","description":"Grill","categoryIds":["cat-1"]})");
    backend.on(
        "GET", "/api/v1/businesses/b1",
        testsupport::ScriptedReply::json(200, areatest::envelope(boost::json::serialize(boost::json::value(loaded.toMap())))));
    env->role = QStringLiteral("STORE_MANAGER");
    auto c = open(BusinessOnboardingArgs::forEdit(loaded));
    // Right after loading nothing counts as changed, although loading itself wrote into the
    // fields.
    EXPECT_TRUE(testsupport::await(c->onBackButtonClicked()));
    EXPECT_EQ(env->questions, 0);
    ASSERT_EQ(env->closed.size(), 1u);
    // The close carries a result, and it must not read as saved, because callers decide on a
    // reload by it.
    EXPECT_FALSE(BusinessOnboardingResult::saved(env->closed[0]));

    // The same form goes through the three rows, since a declined question leaves it open, so the
    // edits add up. They touch three kinds of state: a text field, a switch and the chosen
    // categories.
    for (const auto& [edit, label] : std::vector<std::pair<std::function<void()>, const char*>>{
             {[&] { c->businessNameField->setText(QStringLiteral("Red Fork")); }, "name"},
             {[&] { c->onPosDeliveryChanged(false); }, "order type"},
             {[&] { c->toggleSelectedItem(QStringLiteral("cat-2")); }, "category"}}) {
        SCOPED_TRACE(label);
        env->questions = 0;
        // The first, unasked close is still recorded, so the list is emptied before checking that
        // this press closes nothing.
        env->closed.clear();
        // The answer false means stay: the question is asked once and the form remains open with
        // its edits.
        env->confirmAnswer = false;
        edit();
        EXPECT_TRUE(testsupport::await(c->onBackButtonClicked()));
        EXPECT_EQ(env->questions, 1);
        EXPECT_TRUE(env->closed.empty());
    }
    // The edits of the loop are still in the form, so this press asks again, and the answer true
    // lets it close.
    env->confirmAnswer = true;
    EXPECT_TRUE(testsupport::await(c->onBackButtonClicked()));
    ASSERT_EQ(env->closed.size(), 1u);
    // Discarding saved nothing: the caller must not reload as after a save.
    EXPECT_FALSE(BusinessOnboardingResult::saved(env->closed[0]));
}

// The system administrator switches country while the first country's states are still on their
// way: the late answer is dropped and the second country's states stay.
TEST_F(BusinessFormTest, LateStatesOfAnEarlierCountryAreDropped)
{
    // Two countries are offered so that neither is chosen when the form opens; a single one would
    // be, as GeographyCascadeAndCodesOfAManagedCreate shows.
    backend.on("GET", "/api/v1/geography/countries",
               testsupport::ScriptedReply::json(
                   200,
                   areatest::envelope(
                       R"([{"iso2":"PK","name":"Pakistan","hasSubdivisions":true,"subdivisionLabel":"Province"},
                       {"iso2":"AE","name":"United Arab Emirates","hasSubdivisions":true,"subdivisionLabel":"Emirate"}])")));
    // The promise lets the test decide when the first country's states arrive. The handler holds
    // only the future, so if the test ends early the promise is destroyed and the waiting handler
    // is let go.
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    backend.onRequest("GET", "/api/v1/geography/subdivisions?countryCode=PK", [released](const testsupport::RecordedRequest&) {
        // The wait is bounded, so a test that never releases it costs ten seconds instead of
        // hanging.
        released.wait_for(std::chrono::seconds(10));
        return testsupport::ScriptedReply::json(200, areatest::envelope(R"([{"code":"PB","name":"Punjab"}])"));
    });
    backend.on("GET", "/api/v1/geography/subdivisions?countryCode=AE",
               testsupport::ScriptedReply::json(200, areatest::envelope(R"([{"code":"DU","name":"Dubai"}])")));
    // The create mode and codes are passed along here, and the country list is ready once the form
    // is open.
    auto c = open(fw::ArgMap{{BusinessOnboardingArgs::kIsCreate, true},
                             {BusinessOnboardingArgs::kBusiness, Business::empty(AppConfigStore::businessDefaults())},
                             {BusinessOnboardingArgs::kCreateMode, QStringLiteral("new_business")},
                             {BusinessOnboardingArgs::kCreateOrgaCode, QStringLiteral("FORK")},
                             {BusinessOnboardingArgs::kCreateLocaCode, QStringLiteral("FORK")}});
    ASSERT_TRUE(c->geographyReady.value());
    // Kept and not awaited: its request is to stay unanswered while the next country is chosen.
    auto first = c->onGeographyCountrySelected(DropDown(QStringLiteral("PK"), QStringLiteral("Pakistan")));
    // The Pakistan request must have reached the back end before the switch. Otherwise it might
    // never be under way, and there would be no late answer to drop.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !backend.requestsTo("GET", "/api/v1/geography/subdivisions").empty(); }));
    // The Emirates are loaded to the end while the first answer is still held back, which makes
    // the order certain: second answer first, first answer last.
    EXPECT_TRUE(testsupport::await(
        c->onGeographyCountrySelected(DropDown(QStringLiteral("AE"), QStringLiteral("United Arab Emirates")))));
    release->set_value();
    // Waiting for the first task matters: only when it has ended has the form dealt with the late
    // answer, and the checks below mean something.
    EXPECT_TRUE(testsupport::await(std::move(first)));
    // The list and the state field's options are checked separately, because each could be
    // overwritten by Punjab on its own.
    ASSERT_EQ(c->geoSubdivisions.size(), 1u);
    EXPECT_EQ(c->geoSubdivisions.front().code, QStringLiteral("DU"));
    ASSERT_EQ(c->businessStateField->options.items.size(), 1u);
    EXPECT_EQ(c->businessStateField->options.items.front().id, QStringLiteral("DU"));
    // The label and the country code belong to the choice too. "Province" here would mean that the
    // earlier country had won back part of the form.
    EXPECT_EQ(c->geoSubdivisionLabel.value(), QStringLiteral("Emirate"));
    EXPECT_EQ(c->business.addressInfo.countryCode, QStringLiteral("AE"));
}

// A read of the loyalty rules asked for while one is on its way runs after it: the rules shown
// are those of the last request, not of the read that was running.
TEST_F(BusinessFormTest, LoyaltyReadAskedDuringAnotherRunsAfterIt)
{
    env->role = QStringLiteral("SUPER_ADMIN");
    const Business loaded = stored(R"({"id":"b1","name":"Blue Fork","categoryIds":["cat-1"]})");
    backend.on(
        "GET", "/api/v1/businesses/b1",
        testsupport::ScriptedReply::json(200, areatest::envelope(boost::json::serialize(boost::json::value(loaded.toMap())))));
    // The first read is held back as in the test above, so that the second request surely falls
    // into it.
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    // Counted in the back end's handler and read by the test while that handler may still be
    // running, hence the atomic.
    auto reads = std::make_shared<std::atomic<int>>(0);
    backend.onRequest("GET", "/api/v1/loyalty/settings/business/b1", [released, reads](const testsupport::RecordedRequest&) {
        // The number of the read becomes the expiryDays of its answer: the first says 1, the
        // second 2. The value shown at the end therefore tells which read it came from.
        const int n = ++*reads;
        // Only the first read waits; the second is answered at once when it comes.
        if (n == 1)
            released.wait_for(std::chrono::seconds(10));
        return testsupport::ScriptedReply::json(200,
                                                areatest::envelope(R"({"enabled":true,"expiryDays":)" + std::to_string(n) + "}"));
    });
    auto c = open(BusinessOnboardingArgs::forEdit(loaded));
    // Opening the form starts the first read by itself. The test waits until it is at the back end
    // before asking again.
    ASSERT_TRUE(testsupport::waitUntil([&] { return reads->load() == 1; }));
    EXPECT_TRUE(c->loyaltyLoading.value());
    // The request that falls into the running read. It is not lost, as the count of two below
    // shows, and it does not start a read beside the first.
    testsupport::await(c->loadBusinessLoyaltySettings());
    release->set_value();
    // The loading flag has to stay on across both reads, because the count is checked as soon as
    // it goes off. If it dropped between the two, the count could still be 1.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c->loyaltyLoading.value(); }));
    EXPECT_EQ(reads->load(), 2);
    ASSERT_TRUE(c->loyaltySettings.value().has_value());
    // An expiryDays of 2 means that the second answer replaced the first, not the other way round.
    EXPECT_EQ(c->loyaltySettings.value()->get().at("expiryDays").to_number<int64_t>(), 2);
}

// What a stored business shows when the form opens, row by row.
TEST_F(BusinessFormTest, LoadShowsTheStoredBusiness)
{
    // Each row gives a record as stored, the mode to open it in, and a check of its own on the
    // opened form.
    struct Row {
        const char* name;
        const char* stored;
        bool isCreate;
        std::function<void(CreateUpdateBusinessBaseController&)> check;
    };
    // The two zero-rate rows differ only in the mode: a tax of 0 is shown as "0" on an update,
    // where it is a stored value, and as an empty field on a create, where the user still has to
    // enter one.
    const std::vector<Row> rows{
        {"a type the table lacks shows restaurants", R"({"id":"b1","businessType":"BAKERY"})", false,
         [](auto& c) {
             // The replacement is made in the form's record as well as on screen, so the stored
             // "BAKERY" is gone from what the form holds.
             EXPECT_EQ(c.businessTypeField->text(), QStringLiteral("Restaurants"));
             EXPECT_EQ(c.business.businessType, QStringLiteral("RESTAURANT"));
         }},
        {"an empty status is active", R"({"id":"b1","status":""})", false, [](auto& c) { EXPECT_TRUE(c.isActive.value()); }},
        {"status 02 is inactive", R"({"id":"b1","status":"02"})", false, [](auto& c) { EXPECT_FALSE(c.isActive.value()); }},
        {"update shows zero rates", R"({"id":"b1","salesTaxOnCash":0})", false,
         [](auto& c) { EXPECT_EQ(c.taxOnCashField->text(), QStringLiteral("0")); }},
        {"create shows zero rates empty", R"({"salesTaxOnCash":0})", true,
         [](auto& c) { EXPECT_EQ(c.taxOnCashField->text(), QString()); }},
        {"standard charges show only the first area",
         R"({"id":"b1","useStandardDeliveryCharges":true,"areaInfoList":[
             {"id":"000","name":"Standard delivery","deliveryCharges":90,"estimatedDeliveryTime":"45","deliveryTimeType":"03"},
             {"id":"002","name":"2 kilometers","deliveryCharges":150,"estimatedDeliveryTime":"1","deliveryTimeType":"02"}]})",
         false,
         [](auto& c) {
             // Fatal, because the next line takes the first row. The record has two areas, and in
             // standard mode the second must not appear.
             ASSERT_EQ(c.deliveryAreas.size(), 1u);
             const AreaWidgetPtr& area = c.deliveryAreas.at(0);
             EXPECT_EQ(area->deliveryChargesField->text(), QStringLiteral("90"));
             // The stored duration of 45 is put into all three unit fields, not only the minutes
             // that its unit "03" stands for, so changing the unit keeps the number.
             for (const auto& field :
                  {area->estimatedDurationDaysField, area->estimatedDurationHoursField, area->estimatedDurationMinutesField})
                 EXPECT_EQ(field->text(), QStringLiteral("45"));
         }},
        {"a stored inventory switch without settings is basic", R"({"id":"b1","checkAndUpdateInventory":true})", false,
         [](auto& c) {
             // The old single switch stands in for the missing settings: profile index 1 is chosen
             // and the inventory counts as enabled.
             EXPECT_EQ(c.inventoryProfileIndex.value(), 1);
             EXPECT_TRUE(c.inventoryEnabled.value());
         }},
    };
    // One row opens the form as a create, which other roles are refused.
    env->role = QStringLiteral("SYSTEM_ADMIN");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Business loaded = stored(row.stored);
        // The GET is scripted anew for each row, so the form does not load the record of the row
        // before.
        backend.on("GET", "/api/v1/businesses/b1",
                   testsupport::ScriptedReply::json(
                       200, areatest::envelope(boost::json::serialize(boost::json::value(loaded.toMap())))));
        // The arguments are written out instead of using forEdit, because the create row also has
        // to start from a given record.
        auto c = open(fw::ArgMap{{BusinessOnboardingArgs::kIsCreate, row.isCreate}, {BusinessOnboardingArgs::kBusiness, loaded}});
        row.check(*c);
        fw::Registry::instance().remove<CreateUpdateBusinessBaseController>({}, fw::Registry::RemoveMode::Force);
    }
}

// Only the system administrator creates: anyone else hears why and the form closes.
TEST_F(BusinessFormTest, CreateByAnyoneButTheSystemAdministratorIsRefused)
{
    // Set before the form opens, because the refusal comes with opening: this test never presses
    // Save.
    env->role = QStringLiteral("SUPER_ADMIN");
    auto c = open(fw::ArgMap{{BusinessOnboardingArgs::kIsCreate, true},
                             {BusinessOnboardingArgs::kBusiness, Business::empty(AppConfigStore::businessDefaults())}});
    EXPECT_EQ(env->errors, QStringList{CreateUpdateBusinessBaseController::kCreateRefused});
    // One close, so the form goes away by itself after the message and does not stay open with
    // nothing to save.
    ASSERT_EQ(env->closed.size(), 1u);
    EXPECT_FALSE(BusinessOnboardingResult::saved(env->closed[0]));
    EXPECT_TRUE(writes().empty());
}

// A save the back end refuses says its words and keeps the form as it was: a refused create is
// sent again as a create, a refused update again as an update of the same business.
TEST_F(BusinessFormTest, ARefusedSaveSaysWhyAndTheNextSaveIsTheSameKind)
{
    // The text under error.message is what the user must read, word for word, in both rows below.
    const char* refusal = R"({"error":{"code":"CONFLICT","message":"A business with this name already exists."}})";
    // The replies are used up in order: the first save meets the 409, the second the 200. The PUT
    // below is scripted the same way.
    backend.onSequence("POST", "/api/v1/businesses",
                       {testsupport::ScriptedReply::json(409, refusal),
                        testsupport::ScriptedReply::json(200, areatest::envelope(R"({"id":"new-1","name":"Blue Fork"})"))});
    backend.onSequence("PUT", "/api/v1/businesses/b1",
                       {testsupport::ScriptedReply::json(409, refusal),
                        testsupport::ScriptedReply::json(200, areatest::envelope(R"({"id":"b1","name":"Blue Fork"})"))});
    // The record has a category, an address with coordinates and one standard area, so the form's
    // own checks pass without filling anything and the save gets as far as the back end.
    const Business loaded = stored(R"({"id":"b1","name":"Blue Fork","description":"Grill","businessType":"RESTAURANT",
        "categoryIds":["cat-1"],"addressInfo":{"address":"12 Mall Road","latitude":"31.5","longitude":"74.3"},
        "useStandardDeliveryCharges":true,
        "areaInfoList":[{"id":"000","name":"Standard delivery","deliveryCharges":100,"estimatedDeliveryTime":"45","deliveryTimeType":"03"}]})");
    backend.on("GET", "/api/v1/businesses/b1",
               testsupport::ScriptedReply::json(200, areatest::envelope(boost::json::serialize(boost::json::value(loaded.toMap())))));
    const struct {
        const char* what;
        const char* role;
        bool create;
        const char* method;
    } rows[] = {
        {"a create", "SYSTEM_ADMIN", true, "POST"},
        {"an update", "STORE_MANAGER", false, "PUT"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The role changes with the row, because a manager may not create.
        env->role = QString::fromLatin1(row.role);
        env->errors.clear();
        backend.clearRequests();
        auto c = open(row.create ? fw::ArgMap{{BusinessOnboardingArgs::kIsCreate, true},
                                              {BusinessOnboardingArgs::kBusiness, Business::empty(AppConfigStore::businessDefaults())}}
                                 : BusinessOnboardingArgs::forEdit(loaded));
        // Only the new business needs filling; the stored one already holds what the checks ask
        // for.
        if (row.create)
            fillNewBusiness(*c);
        testsupport::await(c->validateAndSubmitSingleScreen());
        EXPECT_EQ(env->errors, QStringList{QStringLiteral("A business with this name already exists.")});
        // The switch from create to update must wait for success. Made too early, the second save
        // of the first row would be a PUT for a business that does not exist.
        EXPECT_EQ(c->isCreate, row.create);
        // A refused save leaves the form open with what was typed, so that it can be sent again.
        EXPECT_TRUE(env->closed.empty());
        env->errors.clear();
        // Nothing is changed between the two attempts, so the refusal alone must not block the
        // next save, for example through a guard left on.
        testsupport::await(c->validateAndSubmitSingleScreen());
        EXPECT_TRUE(env->errors.isEmpty()) << env->errors.join(QLatin1Char('|')).toStdString();
        const auto sent = writes();
        // Both attempts are counted, the refused one included, since it did reach the back end.
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].method, row.method);
        EXPECT_EQ(sent[1].method, row.method);
        // The same path twice: for the update this means that the id b1 was not lost with the
        // refusal.
        EXPECT_EQ(sent[1].path, sent[0].path);
        EXPECT_FALSE(c->isCreate) << "a kept save leaves the form an update";
        ASSERT_TRUE(c->loadedBusiness);
        // For a create the id can only come from the reply, "new-1"; for an update it stays "b1".
        // The next save needs it for its address.
        EXPECT_EQ(c->loadedBusiness->id, row.create ? QStringLiteral("new-1") : QStringLiteral("b1"));
        fw::Registry::instance().remove<CreateUpdateBusinessBaseController>({}, fw::Registry::RemoveMode::Force);
        // The successful save may have closed the form, and the next row expects no close after
        // its refusal.
        env->closed.clear();
    }
}

// The delivery section: standard mode keeps one row and saves it as the one standard area; the
// time editor writes the unit's word after the number.
TEST_F(BusinessFormTest, StandardDeliverySavesOneAreaAndTheEditorNamesTheUnit)
{
    backend.on("POST", "/api/v1/businesses",
               testsupport::ScriptedReply::json(200, areatest::envelope(R"({"id":"new-1","name":"Blue Fork"})")));
    auto c = open(fw::ArgMap{{BusinessOnboardingArgs::kIsCreate, true},
                             {BusinessOnboardingArgs::kBusiness, Business::empty(AppConfigStore::businessDefaults())}});
    fillNewBusiness(*c);
    // fillNewBusiness leaves one area, so two more make the three expected below.
    c->addAreaOption();
    c->addAreaOption();
    ASSERT_EQ(c->deliveryAreas.size(), 3u);
    // Switching on keeps the first row and drops the others without asking.
    testsupport::await(c->onStandardDeliveryModeChanged(true));
    EXPECT_TRUE(c->useStandardDeliveryCharges.value());
    ASSERT_EQ(c->deliveryAreas.size(), 1u);
    // In standard mode adding does nothing, and neither does the delete below, so the list stays
    // at exactly one row.
    c->addAreaOption();
    EXPECT_EQ(c->deliveryAreas.size(), 1u);
    testsupport::await(c->deleteDeliveryArea(0));
    EXPECT_EQ(c->deliveryAreas.size(), 1u) << "no delete in standard mode";
    // Off keeps the one row; on again keeps it too.
    testsupport::await(c->onStandardDeliveryModeChanged(false));
    // Leaving standard mode does not bring back the two dropped rows; the list goes on from the
    // one that was kept.
    EXPECT_EQ(c->deliveryAreas.size(), 1u);
    testsupport::await(c->onStandardDeliveryModeChanged(true));
    EXPECT_EQ(c->deliveryAreas.size(), 1u);
    // None of the switches and deletes above asked the user anything.
    EXPECT_EQ(env->questions, 0);
    // The word is chosen by the text and not by the number: "1" gives "1 Day", but "01" gives "01
    // Days". The last row stays in the form and is what the save below sends.
    for (const auto& [duration, unit, text] :
         {std::tuple{"1", "01", "1 Day"}, std::tuple{"01", "01", "01 Days"}, std::tuple{"45", "02", "45 Hours"}}) {
        // The unit comes first, because durationFieldOfUnit returns the field that belongs to the
        // chosen unit. Typing before choosing would fill the field of the unit before.
        c->selectDeliveryTimeUnit(0, QString::fromLatin1(unit));
        c->deliveryAreas.at(0)->durationFieldOfUnit()->setText(QString::fromLatin1(duration));
        // Fatal, since without an accepted time the text checked next would be that of the row
        // before.
        ASSERT_TRUE(c->saveDeliveryTime(0));
        EXPECT_EQ(c->deliveryAreas.at(0)->estimatedDeliveryTimeField->text(), QString::fromLatin1(text));
    }
    save(*c);
    ASSERT_EQ(writes().size(), 1u);
    const auto areas = boost::json::parse(writes()[0].body).as_object().at("areaInfoList").as_array();
    ASSERT_EQ(areas.size(), 1u);
    // The id is "000", although the row began as the 2-kilometer area "002": standard mode
    // replaces the range by the one standard area.
    EXPECT_EQ(areas[0].at("id"), "000");
    EXPECT_EQ(areas[0].at("name"), "Standard delivery");
    // The body holds the bare number and the unit code, "45" and "02", while the field on screen
    // reads "45 Hours".
    EXPECT_EQ(areas[0].at("estimatedDeliveryTime"), "45");
    EXPECT_EQ(areas[0].at("deliveryTimeType"), "02");
}

// What the form saves as typed: overnight hours, a closed day left at one time, an open day
// opening and closing at one time, open all day; areas of different ranges in days and hours,
// two areas of one range, an area without a unit, a duration in words; and distance delivery
// with no area at all.
TEST_F(BusinessFormTest, DeliveryAndHoursAreSavedAsTyped)
{
    backend.on("POST", "/api/v1/businesses",
               testsupport::ScriptedReply::json(200, areatest::envelope(R"({"id":"new-1","name":"Blue Fork"})")));
    auto c = open(fw::ArgMap{{BusinessOnboardingArgs::kIsCreate, true},
                             {BusinessOnboardingArgs::kBusiness, Business::empty(AppConfigStore::businessDefaults())}});
    fillNewBusiness(*c);
    // A copy of the week is changed and then set back as a whole, so the form sees one change. The
    // days run from Monday at 0 to Sunday at 6.
    auto days = c->businessTimings.value();
    days.at(0).openingTime = QStringLiteral("18:00"); // Monday: past midnight
    days.at(0).closingTime = QStringLiteral("02:00");
    days.at(1).openingTime = QStringLiteral("09:00"); // Tuesday: open, opening and closing at one time
    days.at(1).closingTime = QStringLiteral("09:00");
    days.at(5).openingTime = QStringLiteral("09:00"); // Saturday: closed, its times kept
    days.at(5).closingTime = QStringLiteral("09:00");
    c->businessTimings.set(days); // the rest stay 00:00 to 00:00, open all day
    c->addAreaOption();
    const AreaWidgetPtr& second = c->deliveryAreas.at(1);
    // Position 4 is the fifth range, whose id is "005", the id looked for in the body below.
    second->deliveryAreaField->select(c->deliveryAreaRanges.at(4));
    second->deliveryChargesField->setText(QStringLiteral("300"));
    // The first number is the row, the second the unit: "01" is days, which is why the days field
    // is the one typed into next.
    c->selectDeliveryTimeUnit(1, QStringLiteral("01"));
    // The duration fields have no digit filter.
    for (const char* typed : {"soon", "2x", "2-3"}) {
        SCOPED_TRACE(typed);
        // Each input replaces the one before, so "2-3" is left in the field at the end. That is
        // the value saveDeliveryTime takes and the body must show.
        EXPECT_EQ(second->estimatedDurationDaysField->model().input(QString::fromLatin1(typed)), QString::fromLatin1(typed));
    }
    ASSERT_TRUE(c->saveDeliveryTime(1));
    c->addAreaOption();
    const AreaWidgetPtr& third = c->deliveryAreas.at(2); // the second's range again, no unit chosen
    // The range of the second area on purpose: two rows with one range are both saved, neither
    // refused nor merged.
    third->deliveryAreaField->select(c->deliveryAreaRanges.at(4));
    third->deliveryChargesField->setText(QStringLiteral("350"));
    // The text is put both into the minutes field and into the shown time, yet with no unit chosen
    // neither is sent.
    third->estimatedDurationMinutesField->setText(QStringLiteral("soon"));
    third->estimatedDeliveryTimeField->setText(QStringLiteral("soon"));
    save(*c);
    EXPECT_TRUE(env->errors.isEmpty()) << env->errors.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(writes().size(), 1u);
    const auto body = boost::json::parse(writes()[0].body).as_object();
    // A reference is enough here, since body is a local that outlives it.
    const auto& areas = body.at("areaInfoList").as_array();
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_EQ(areas[0].at("estimatedDeliveryTime"), "45");
    EXPECT_EQ(areas[0].at("deliveryTimeType"), "03");
    // Two areas carry "005", in the order in which they were added.
    EXPECT_EQ(areas[1].at("id"), "005");
    EXPECT_EQ(areas[1].at("estimatedDeliveryTime"), "2-3");
    EXPECT_EQ(areas[1].at("deliveryTimeType"), "01");
    EXPECT_EQ(areas[2].at("id"), "005");
    // Without a unit, both the time and its type are sent as empty strings, and the word "soon" is
    // dropped.
    EXPECT_EQ(areas[2].at("estimatedDeliveryTime"), "");
    EXPECT_EQ(areas[2].at("deliveryTimeType"), "");
    const auto& week = body.at("businessTimings").as_array();
    // Closing at 02:00 after opening at 18:00 goes out as typed; the form does not insist that
    // closing is the later time.
    EXPECT_EQ(week[0].at("openingTime"), "18:00");
    EXPECT_EQ(week[0].at("closingTime"), "02:00");
    EXPECT_EQ(week[1].at("openingTime"), "09:00");
    EXPECT_EQ(week[1].at("closingTime"), "09:00");
    EXPECT_EQ(week[5].at("closingTime"), "09:00");

    // Distance delivery without a single area saves an empty list.
    fw::Registry::instance().remove<CreateUpdateBusinessBaseController>({}, fw::Registry::RemoveMode::Force);
    // The save above is still recorded; without clearing it, the count below would be two.
    backend.clearRequests();
    auto empty = open(fw::ArgMap{{BusinessOnboardingArgs::kIsCreate, true},
                                 {BusinessOnboardingArgs::kBusiness, Business::empty(AppConfigStore::businessDefaults())}});
    fillNewBusiness(*empty);
    // The list is emptied directly, which leaves distance delivery on with no row at all.
    empty->deliveryAreas.set(std::vector<AreaWidgetPtr>{});
    save(*empty);
    EXPECT_TRUE(env->errors.isEmpty()) << env->errors.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(writes().size(), 1u);
    // The member is still sent, as an empty array.
    EXPECT_TRUE(boost::json::parse(writes()[0].body).as_object().at("areaInfoList").as_array().empty());
}

// The system administrator's geography: one country is chosen at once, a city names the time
// zone (or the country does), a missing state names the country's own word for it, and the codes
// dialog replaces the codes.
TEST_F(BusinessFormTest, GeographyCascadeAndCodesOfAManagedCreate)
{
    // The single country carries an empty label and a default time zone, so both fallbacks are in
    // play: the general words for the state and the country's zone for the city.
    backend.on("GET", "/api/v1/geography/countries",
               testsupport::ScriptedReply::json(200,
                                                areatest::envelope(
                                                    R"([{"iso2":"PK","name":"Pakistan","hasSubdivisions":true,
                                                              "subdivisionLabel":"","defaultTimezone":"Asia/Karachi"}])")));
    backend.on("GET", "/api/v1/geography/subdivisions?countryCode=PK",
               testsupport::ScriptedReply::json(200, areatest::envelope(R"([{"code":"PB","name":"Punjab"}])")));
    // Cities are asked for by country and state together. Lahore has an empty timezone, so
    // Asia/Karachi can only come from the country.
    backend.on("GET", "/api/v1/geography/cities?countryCode=PK&subdivisionCode=PB",
               testsupport::ScriptedReply::json(
                   200, areatest::envelope(R"([{"code":"LHE","name":"Lahore","subdivisionCode":"PB","timezone":""}])")));
    // The organization code is given with spaces around it to show that it is trimmed; the parent
    // id is there to see whether it survives the codes dialog.
    auto c = open(fw::ArgMap{{BusinessOnboardingArgs::kIsCreate, true},
                             {BusinessOnboardingArgs::kBusiness, Business::empty(AppConfigStore::businessDefaults())},
                             {BusinessOnboardingArgs::kCreateMode, QStringLiteral("branch")},
                             {BusinessOnboardingArgs::kCreateOrgaCode, QStringLiteral(" FORK ")},
                             {BusinessOnboardingArgs::kCreateLocaCode, QStringLiteral("FORK-2")},
                             {BusinessOnboardingArgs::kCreateParentBusinessId, QStringLiteral("b-head")}});
    EXPECT_EQ(c->business.orgaCode, QStringLiteral("FORK"));
    EXPECT_EQ(c->businessCreateModeLabel(), QStringLiteral("Branch"));
    // No selection was made by the test, so the country was chosen while the form opened.
    ASSERT_TRUE(c->selectedGeoCountry.has_value());
    EXPECT_EQ(c->business.addressInfo.countryCode, QStringLiteral("PK"));
    EXPECT_EQ(c->geoSubdivisionLabel.value(), QStringLiteral("Province / State"));
    // The check is called directly, without a save. It stops at the missing state and uses the
    // same words as the label in its message.
    EXPECT_FALSE(c->validateGeographyForSubmit());
    EXPECT_EQ(env->errors.last(), QStringLiteral("Please select Province / State."));
    // Awaited, because choosing a state loads its cities, and the city picked next has to be among
    // them.
    testsupport::await(c->onGeographyStateSelected(DropDown(QStringLiteral("PB"), QStringLiteral("Punjab"))));
    c->onGeographyCitySelected(DropDown(QStringLiteral("LHE"), QStringLiteral("Lahore")));
    EXPECT_EQ(c->business.timezone, QStringLiteral("Asia/Karachi"));
    EXPECT_TRUE(c->validateGeographyForSubmit());

    // The faked dialog's answer: the organization code stays as it was, the location code goes
    // from FORK-2 to FORK-9.
    env->codesAnswer = OrgaLocaCodesDialogResult{QStringLiteral("FORK"), QStringLiteral("FORK-9")};
    testsupport::await(c->editSystemAdminOrgaLocaCodes());
    EXPECT_EQ(c->business.locaCode, QStringLiteral("FORK-9"));
    // The new code has to reach the prefill as well as the record, and replacing the codes must
    // leave the prefill's parent business in place.
    EXPECT_EQ(c->createPrefill->locaCode(), QStringLiteral("FORK-9"));
    EXPECT_EQ(c->createPrefill->parentBusinessId(), QStringLiteral("b-head"));
    // One edit of the codes counts the revision up to 1.
    EXPECT_EQ(c->orgaLocaRevision.value(), 1);
}

// What each builder's field lets through while typing (from what it held before), and which of
// them the form's checks require: the rate ceilings and decimals, digits-only amounts, a lone
// minus sign of a coordinate, and the optional free-delivery amount.
TEST_F(BusinessFormTest, BuiltFieldsShapeWhatIsTypedAndSayWhichAreRequired)
{
    // The builders' fields are gathered in one map, so that the rows below can name them. merge
    // leaves a key that is already present as it is.
    BusinessFieldMap fields = businessfields::getBusinessGeneralInfoFields();
    fields.merge(businessfields::getBusinessTaxDetailsFields());
    fields.merge(businessfields::getFreeDeliveryAbovePkrField());
    const AreaWidgetPtr area = businessfields::getMainAreaFields(businessfields::deliveryAreaRangeChoices());
    // The area's fields come in a structure of their own; the charges field is added under a name
    // for the typing rows, the others are checked near the end.
    fields[QStringLiteral("deliveryChargesField")] = area->deliveryChargesField;
    struct Row {
        const char* field;
        const char* before;
        const char* typed;
        const char* kept;
    };
    // Refused input is treated in three ways. It is dropped whole, as "100.5" over a tax ceiling
    // of 100 keeps "10"; it is stripped, as "12.5a" becomes "125"; or it is cut, as a coordinate
    // is at 20 characters and the free-delivery amount at 10 digits.
    const Row rows[] = {
        {"taxOnCashField", "", "99.99", "99.99"},
        {"taxOnCashField", "99.99", "99.999", "99.99"},
        {"taxOnCashField", "10", "100.5", "10"},
        {"taxOnBankField", "", "100", "100"},
        {"taxOnBankField", "1", "101", "1"},
        // A point cannot be typed into a whole amount: the kit's whole-number filter empties such
        // an edit rather than keep it.
        {"minOrderAmountField", "5", "5.", ""},
        {"minOrderAmountField", "", "112233445555", "112233445555"},
        {"minOrderAmountField", "11223344555", "112233445556", "11223344555"},
        {"deliveryChargesField", "25", "25.", ""},
        {"deliveryChargesField", "25", "250", "250"},
        {"deliveryChargesField", "", "112233445555", "112233445555"},
        {"latitudeField", "", "-", "-"},
        {"latitudeField", "-", "-3a", "-"},
        {"longitudeField", "", "-74.0060", "-74.0060"},
        {"longitudeField", "", "123456789012345678901", "12345678901234567890"},
        {"businessNameField", "", "x", "x"},
        {"freeDeliveryAboveField", "", "12.5a", "125"},
        {"freeDeliveryAboveField", "", "123456789012", "1234567890"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.field) + " " + row.before + " -> " + row.typed);
        // at() throws for a name no builder made, so a misspelled row fails instead of being
        // skipped.
        const BusinessFieldPtr field = fields.at(QString::fromLatin1(row.field));
        // The starting text is set past the filter, and only input() runs it. That lets a row
        // begin from a given state and see just what the one edit does.
        field->model().text.set(QString::fromLatin1(row.before));
        EXPECT_EQ(field->model().input(QString::fromLatin1(row.typed)).toStdString(), row.kept);
    }
    // One character more than allowed: the name is cut to 100 and not refused.
    const QString longName(101, u'n');
    EXPECT_EQ(fields.at(QStringLiteral("businessNameField"))->model().input(longName).size(), 100);

    // Empty, only the phone and the free-delivery amount pass; every other field says it is required.
    for (const auto& [key, field] : fields) {
        // Emptied first, since the rows above left text in several of these fields.
        field->setText(QString());
        const bool optional = key == QLatin1String("businessPhoneField") || key == QLatin1String("freeDeliveryAboveField");
        // The two sides must agree both ways: an optional field that refuses the empty text fails
        // as much as a required one that lets it pass.
        EXPECT_EQ(field->validate(), optional) << key.toStdString();
    }
    // These fields of the area are not in the map, so the loop above did not reach them.
    for (const BusinessFieldPtr& f : {area->deliveryAreaField, area->estimatedDeliveryTimeField, area->estimatedDurationDaysField,
                                      area->estimatedDurationHoursField, area->estimatedDurationMinutesField}) {
        f->setText(QString());
        EXPECT_FALSE(f->validate()) << f->options.name.toStdString();
    }

    // Fifteen ranges, "001" to "009" and then "0010" to "0015"; one business type offered of six.
    const std::vector<DropDown> ranges = businessfields::deliveryAreaRangeChoices();
    // Fatal, because the next lines index up to 14.
    ASSERT_EQ(ranges.size(), 15u);
    EXPECT_EQ(ranges[0].id, QStringLiteral("001"));
    EXPECT_EQ(ranges[0].label, QStringLiteral("1 kilometer"));
    EXPECT_EQ(ranges[8].id, QStringLiteral("009"));
    // The prefix is a fixed "00" and not padding to three digits, so the tenth range is "0010" and
    // not "010". Saved areas carry these ids, so the spelling has to stay.
    EXPECT_EQ(ranges[9].id, QStringLiteral("0010"));
    EXPECT_EQ(ranges[14].label, QStringLiteral("15 kilometers"));
    // The full table and the picker differ in size: a type can be known to the form without being
    // offered for a new choice.
    EXPECT_EQ(buisnessTypes().size(), 6u);
    const std::vector<BusinessType> picker = buisnessTypesForPicker();
    ASSERT_EQ(picker.size(), 1u);
    EXPECT_EQ(picker[0].label, QStringLiteral("Restaurants"));
    EXPECT_EQ((RadioButtonData{QStringLiteral("V"), QStringLiteral("VAT"), {}}).toString(),
              QStringLiteral("RadioButtonData{id: V, label: VAT, data: {}}"));
}

} // namespace onboardingtest
