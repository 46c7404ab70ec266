// The app-configuration editor's controller against the fake back end: what a load leaves to
// save over, the JSON sections' apply and format, what a save sends, and the console task rights.
#include "app/core/session/session.h"
#include "app/core/utils/app_plateform.h"
#include "framework/navigator.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/web/admin/manage_app_config/controllers/manage_app_config_controller.h"
#include "data/remote/v1/app_config/app_config_api.h"
#include "remote/remote_fixture.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/test_box.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QLabel>

#include <boost/json.hpp>

#include <functional>

namespace manage_app_config_test {

using testsupport::ScriptedReply;

// Answers the controller's questions at once, without a window. The test and the controller share
// one object, so a test can change the answer between two calls and read afterwards what was asked
// and reported.
struct AnsweringDialogs final : ControllerDialogs {
    bool answer = true;
    QStringList successes;
    // Counts confirm() only; success messages are kept in their own list.
    int asked = 0;
    QCoro::Task<bool> confirm(QString, QString, QString) override
    {
        ++asked;
        // The answer is read when the question comes, so a change made by the test holds from the
        // next question on.
        co_return answer;
    }
    QCoro::Task<bool> success(QString, QString message, QString) override
    {
        // Only the message is recorded, so the title and the last argument can change without a
        // test noticing.
        successes << message;
        co_return true;
    }
};

// The sync answer wraps the record in "config" and gives the revision both outside and inside it.
// The label "Pending" is the value the tests edit to "Received".
const char* kStored = R"({"data":{"upToDate":false,"configRevision":5,"forceLogout":false,"config":{
  "id":"app_configs","configRevision":5,"appVersion":"2.1.0","myOrderStatusMap":{"SUPER_ADMIN":[{"key":"PENDING","label":"Pending"}]},
  "appTranslations":{"en":{"textHello":"Hello"}}}}})";
// Served with status 404, this is an answer that no record exists, which the controller treats
// differently from a failure: the next save creates the record.
const char* kNotInitialised =
    R"({"success":false,"error":{"code":"APP_CONFIG_NOT_INITIALIZED","message":"Application configuration is not initialized"}})";
// A write's answer holds the record directly under "data", without the "config" level of a sync.
// Its revision 6 and label "Received" differ from kStored, so a test can tell that the controller
// took over the saved record.
const char* kSaved = R"({"data":{"id":"app_configs","configRevision":6,"appVersion":"2.1.0",
  "myOrderStatusMap":{"SUPER_ADMIN":[{"key":"PENDING","label":"Received"}]},"appTranslations":{"en":{"textHello":"Hello"}}}})";

// Every test starts with an open box, valid tokens and a signed-in SYSTEM_ADMIN, a role that may
// both load and save. A test scripts the back end's answers first, then runs the controller's
// tasks to their end with finish(), and reads the recorded requests, toasts and dialogs.
class ManageAppConfig : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        // Session is reached through static calls and so outlives a fixture; the reset comes
        // before the new sign-in so that an earlier test's state does not carry over.
        Session::resetForTests();
        Session::install();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        signInAs(QStringLiteral("SYSTEM_ADMIN"));
    }
    // Puts the same user into the session view and into Session's stored user, so the role is the
    // same whichever of the two is asked. It can be called again within a test to change the role.
    void signInAs(const QString& role)
    {
        User me;
        me.id = QStringLiteral("me");
        me.role = role;
        session->user = me;
        Session::storeLoggedInUser(me);
    }
    // A later call takes the place of the earlier answer, which is how a test lets a first load
    // succeed and a reload fail.
    void serveSync(int status, const char* body) { backend.on("GET", "/api/v1/app-configs/sync", ScriptedReply::json(status, body)); }
    // Takes the task over, since a QCoro task can be moved but not copied, and waits for it. Check
    // the result before reading the controller, because false means that the task did not finish.
    bool finish(QCoro::Task<void> task) { return testsupport::await(std::move(task)); }
    // Counts updates and creations together since the start of the test. A test that saves more
    // than once compares with a count taken before.
    size_t writes() const
    {
        return backend.requestsTo("PUT", "/api/v1/app-configs/app_configs").size()
               + backend.requestsTo("POST", "/api/v1/app-configs").size();
    }
    // In the order they were raised, so back() is the latest one.
    QStringList toastTexts() const
    {
        QStringList texts;
        for (const auto& t : toasts)
            texts << t.message;
        return texts;
    }

    // Must stand before signedIn, whose initialiser reads it.
    std::shared_ptr<testsupport::FakeSessionView> session = std::make_shared<testsupport::FakeSessionView>();
    testsupport::Registered<SessionView, testsupport::FakeSessionView> signedIn{session};
    // A member of this base fixture, so it exists before the editors that the derived fixtures
    // build with it.
    std::shared_ptr<AnsweringDialogs> dialogs = std::make_shared<AnsweringDialogs>();
};

// A save without any edit still writes once, so the number of writes shows by itself whether the
// load left a record to save over.
TEST_F(ManageAppConfig, ALoadGivesSomethingToSaveOverOnlyWhenTheBackEndAnsweredWithARecordOrWithNone)
{
    struct Case {
        const char* name;
        int status;
        const char* body;
        bool canSave;
        bool exists;
        // 5 comes from the served record; 1 is what a new controller's configuration holds when no
        // record has arrived.
        int64_t revision;
    };
    const Case cases[] = {
        {"a stored record", 200, kStored, true, true, 5},
        {"no record yet", 404, kNotInitialised, true, false, 1},
        {"a server failure", 500, R"({"success":false,"error":{"code":"INTERNAL","message":"boom"}})", false, false, 1},
    };
    // Both routes would succeed in every row, so when a row writes nothing it is the controller
    // that held the save back.
    backend.on("PUT", "/api/v1/app-configs/app_configs", ScriptedReply::json(200, kSaved));
    backend.on("POST", "/api/v1/app-configs", ScriptedReply::json(201, kSaved));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        serveSync(k.status, k.body);
        // A new controller for each row, so no row profits from the record an earlier one loaded.
        ManageAppConfigController c(dialogs);
        ASSERT_TRUE(finish(c.loadConfig()));
        EXPECT_EQ(c.canSave.value(), k.canSave);
        EXPECT_EQ(c.configExists, k.exists);
        EXPECT_EQ(c.config.configRevision, k.revision);
        EXPECT_FALSE(c.isLoading.value());
        EXPECT_FALSE(c.hasUnsavedChanges.value());
        // The back end remembers requests across rows: the second row starts from 1 and ends at 2,
        // a difference of 1, and the third starts and ends at 2.
        const size_t before = writes();
        // A failed load raises a toast of its own, which would otherwise stand beside the save's
        // in the comparison below.
        toasts.clear();
        ASSERT_TRUE(finish(c.saveConfig()));
        EXPECT_EQ(writes() - before, k.canSave ? 1u : 0u) << "a failed load leaves nothing to save over the record";
        if (!k.canSave) {
            EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Fix JSON errors in \"App Categories\" before saving")})
                << "no editor was filled, so the hidden section's empty text stops the save";
        }
    }
}

// Loads twice with one controller, first with a record and then with a failure. What the first
// load established must survive the second, unlike a first load that fails.
TEST_F(ManageAppConfig, AFailedReloadKeepsTheRecordShownAndItsSave)
{
    serveSync(200, kStored);
    ManageAppConfigController c(dialogs);
    ASSERT_TRUE(finish(c.loadConfig()));
    serveSync(503, R"({"success":false,"error":{"code":"SERVICE_UNAVAILABLE","message":"down"}})");
    ASSERT_TRUE(finish(c.loadConfig()));
    EXPECT_TRUE(c.canSave.value());
    EXPECT_TRUE(c.configExists) << "still the stored record: a save updates it, never creates defaults over it";
    EXPECT_EQ(c.config.appVersion, QStringLiteral("2.1.0"));
    EXPECT_EQ(c.config.configRevision, 5);
    // The failure is still told to the user, although nothing in the editor changes.
    EXPECT_FALSE(toasts.empty());
}

// The rows share one controller, so an error left by one row is still there when the next begins.
// The accepted text comes last and shows that applying it also clears that error.
TEST_F(ManageAppConfig, AJsonSectionAppliesOnlyTextTheRecordCanTake)
{
    serveSync(200, kStored);
    ManageAppConfigController c(dialogs);
    ASSERT_TRUE(finish(c.loadConfig()));
    const QString key = QStringLiteral("myOrderStatusMap");
    struct Case {
        const char* name;
        const char* text;
        bool applied;
        // Only the beginning is compared, because what follows "Invalid JSON: " depends on the
        // kind of failure.
        const char* errorStart;
    };
    // The third and fourth texts are valid JSON of the wrong shape: a list in place of the outer
    // map, then a map where a role's list of statuses belongs. The shape is therefore checked
    // below the top level as well.
    const Case cases[] = {
        {"blank", "   ", false, "JSON cannot be empty"},
        {"not JSON", "{\"NEW\":", false, "Invalid JSON: "},
        {"a list where a map belongs", "[1,2]", false, "Invalid JSON: "},
        {"a map of maps where lists belong", R"({"SUPER_ADMIN":{"key":"PENDING"}})", false, "Invalid JSON: "},
        {"a map of lists", R"({"SUPER_ADMIN":[{"key":"PENDING","label":"Received"}]})", true, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Taken before the text is set, so the comparison covers both the typing and the refused
        // apply.
        const jsonio::Object before = c.config.toMap();
        c.setJsonText(key, QString::fromUtf8(k.text));
        EXPECT_TRUE(c.hasUnsavedChanges.value()) << "typing marks the configuration as changed";
        EXPECT_EQ(c.applyJsonSection(key), k.applied);
        const auto errors = c.jsonErrors.value();
        if (k.applied) {
            EXPECT_FALSE(errors.contains(key));
            // The loaded record says "Pending" here, so "Received" can only come from the applied
            // text.
            EXPECT_EQ(c.config.toMap().at("myOrderStatusMap").at("SUPER_ADMIN").at(0).at("label"), "Received");
        } else {
            ASSERT_TRUE(errors.contains(key));
            EXPECT_TRUE(errors.at(key).startsWith(QString::fromUtf8(k.errorStart))) << errors.at(key).toStdString();
            EXPECT_EQ(c.config.toMap(), before) << "a refused text leaves the record as it was";
        }
    }
    // Formatting works on the text in the editor. It indents by two spaces and adds no line break
    // at the end.
    c.setJsonText(key, QStringLiteral(R"({"A":[{"key":"X"}]})"));
    c.formatJsonSection(key);
    EXPECT_EQ(c.jsonText(key).toStdString(), QStringLiteral("{\n  \"A\": [\n    {\n      \"key\": \"X\"\n    }\n  ]\n}").toStdString());
}

// The edited text is never applied explicitly: saveConfig() itself has to take the section's text
// into the record before it works out what changed.
TEST_F(ManageAppConfig, ASaveSendsTheChangedSectionsAndTheSwitchThenTakesTheSavedRecord)
{
    serveSync(200, kStored);
    backend.on("PUT", "/api/v1/app-configs/app_configs", ScriptedReply::json(200, kSaved));
    ManageAppConfigController c(dialogs);
    ASSERT_TRUE(finish(c.loadConfig()));
    c.selectSectionByKey(QStringLiteral("myOrderStatusMap"));
    c.setJsonText(QStringLiteral("myOrderStatusMap"), QStringLiteral(R"({"SUPER_ADMIN":[{"key":"PENDING","label":"Received"}]})"));
    c.setForceLogout(true);
    ASSERT_TRUE(finish(c.saveConfig()));
    const auto sent = backend.requestsTo("PUT", "/api/v1/app-configs/app_configs");
    ASSERT_EQ(sent.size(), 1u);
    const auto body = boost::json::parse(sent.front().body).as_object();
    // The order of members in a JSON object carries no meaning, so the names are sorted and
    // compared as a set.
    QStringList keys;
    for (const auto& kv : body)
        keys << QString::fromUtf8(kv.key().data(), int(kv.key().size()));
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"forceLogoutOnConfigSync", "myOrderStatusMap"}))
        << "the section left as loaded is not written back";
    EXPECT_TRUE(body.at("forceLogoutOnConfigSync").as_bool());
    EXPECT_EQ(body.at("myOrderStatusMap").at("SUPER_ADMIN").at(0).at("label"), "Received");
    EXPECT_FALSE(c.hasUnsavedChanges.value());
    // The revision rises from 5 to 6 because the controller takes the record from the save's
    // answer instead of keeping its own copy.
    EXPECT_EQ(c.config.configRevision, 6);
    EXPECT_EQ(dialogs->successes, QStringList{QStringLiteral("Application configuration has been updated successfully.")});
}

// Runs one save that is stopped and one that goes through on the same controller. The first must
// leave the editor usable, so that correcting the text is enough for the second to create the
// record.
TEST_F(ManageAppConfig, TheFirstSaveCreatesTheRecordAndABrokenSectionStopsAnySave)
{
    serveSync(404, kNotInitialised);
    backend.on("POST", "/api/v1/app-configs", ScriptedReply::json(201, kSaved));
    ManageAppConfigController c(dialogs);
    ASSERT_TRUE(finish(c.loadConfig()));
    c.selectSectionByKey(QStringLiteral("appTranslations"));
    c.setJsonText(QStringLiteral("appTranslations"), QStringLiteral("{oops"));
    // Leaves the broken section before saving, so the save has to find an error in a section that
    // is not open.
    c.selectSectionByKey(QStringLiteral("general"));
    ASSERT_TRUE(finish(c.saveConfig()));
    EXPECT_EQ(writes(), 0u);
    EXPECT_EQ(toastTexts().back(), QStringLiteral("Fix JSON errors in \"App Translations\" before saving"));
    EXPECT_EQ(c.selectedSection().key, QStringLiteral("appTranslations")) << "the broken section is opened";

    c.setJsonText(QStringLiteral("appTranslations"), QStringLiteral(R"({"en":{"textHello":"Hi"}})"));
    ASSERT_TRUE(finish(c.saveConfig()));
    const auto sent = backend.requestsTo("POST", "/api/v1/app-configs");
    ASSERT_EQ(sent.size(), 1u);
    const auto body = boost::json::parse(sent.front().body).as_object();
    // Most of these were neither served nor edited. A create has no stored record to build on, so
    // it sends them with their defaults, where an update sends just what changed.
    for (const char* key : {"appTranslations", "myOrderStatusMap", "appCategories", "oneTimePasswordConfig", "onBoardingData",
                            "expenseCategories", "appVersion", "forceLogoutOnConfigSync"}) {
        EXPECT_TRUE(body.contains(key)) << "a create writes the whole configuration, without " << key;
    }
    // With the names above, the equal count catches a member that is missing or added, without
    // listing them all here.
    EXPECT_EQ(body.size(), AppConfigPayload::forWrite(AppConfig()).size());
    // The revision is left out of what is written; the controller reads it from the answer.
    EXPECT_FALSE(body.contains("configRevision"));
    // The created record now counts as stored, though the load had found none.
    EXPECT_TRUE(c.configExists);
    EXPECT_EQ(dialogs->successes, QStringList{QStringLiteral("Application configuration has been created in the database.")});
}

// One role may do both, one may load but not save, and one may do neither. Each refusal must
// happen before a request goes out, so the test counts requests as well as toasts.
TEST_F(ManageAppConfig, ConsoleTaskRightsDecideWhoReadsAndWhoSaves)
{
    struct Case {
        const char* role;
        bool loads;
        bool saves;
    };
    const Case cases[] = {{"SYSTEM_ADMIN", true, true}, {"SA_CTO", true, false}, {"SA_SUPPORT", false, false}};
    serveSync(200, kStored);
    backend.on("PUT", "/api/v1/app-configs/app_configs", ScriptedReply::json(200, kSaved));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.role);
        // The role is set before the controller is built, so nothing the controller reads at its
        // start belongs to the previous row.
        signInAs(QString::fromUtf8(k.role));
        // Without this, the refusal raised in one row could satisfy the check of the next.
        toasts.clear();
        // Requests add up over the rows, so each row is judged by the difference to these two
        // counts.
        const size_t syncsBefore = backend.requestsTo("GET", "/api/v1/app-configs/sync").size();
        const size_t writesBefore = writes();
        ManageAppConfigController c(dialogs);
        ASSERT_TRUE(finish(c.loadConfig()));
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/app-configs/sync").size() - syncsBefore, k.loads ? 1u : 0u);
        // Gives the save a real edit, so that its refusal is not explained by there being nothing
        // to write.
        c.setForceLogout(true);
        ASSERT_TRUE(finish(c.saveConfig()));
        EXPECT_EQ(writes() - writesBefore, k.saves ? 1u : 0u);
        if (!k.loads || !k.saves) {
            EXPECT_TRUE(toastTexts().contains(QStringLiteral("You do not have permission for this action.")))
                << toastTexts().join(u'|').toStdString();
        }
    }
}

// Reloads three times: without edits, with an edit and the answer no, and with the same edit and
// the answer yes. Only the last may discard it.
TEST_F(ManageAppConfig, ReloadAsksBeforeDiscardingEdits)
{
    serveSync(200, kStored);
    ManageAppConfigController c(dialogs);
    ASSERT_TRUE(finish(c.loadConfig()));
    ASSERT_TRUE(finish(c.reloadFromServer()));
    EXPECT_EQ(dialogs->asked, 0) << "nothing to lose: no question";
    c.setForceLogout(true);
    dialogs->answer = false;
    ASSERT_TRUE(finish(c.reloadFromServer()));
    EXPECT_EQ(dialogs->asked, 1);
    EXPECT_TRUE(c.forceLogoutEnabled.value()) << "Cancel keeps the edit";
    dialogs->answer = true;
    ASSERT_TRUE(finish(c.reloadFromServer()));
    // The switch returns to its loaded state, which shows that the confirmed reload really
    // replaced the edit.
    EXPECT_FALSE(c.forceLogoutEnabled.value());
    EXPECT_FALSE(c.hasUnsavedChanges.value());
}

// Edits by position first try places that do not exist, then real ones, and one save at the end
// shows which sections counted as changed. The ignored edits must come first, because the unsaved
// mark stays set once a real edit has been made.
TEST_F(ManageAppConfig, ListSlideAndPasswordSwitchEditsChangeOnlyWhatTheyNameAndAreSentWhenChanged)
{
    serveSync(200, R"({"data":{"upToDate":false,"configRevision":5,"forceLogout":false,"config":{
      "id":"app_configs","configRevision":5,"expenseCategories":[],
      "orderRefundReasons":[{"id":"R1","name":"Late","showOrder":4,"isAvailable":true,"tags":["a"]}],
      "oneTimePasswordConfig":{"CUSTOMER":false,"RIDER":false},"onBoardingData":[]}}})");
    backend.on("PUT", "/api/v1/app-configs/app_configs", ScriptedReply::json(200, kSaved));
    ManageAppConfigController c(dialogs);
    ASSERT_TRUE(finish(c.loadConfig()));
    const QString empty = QStringLiteral("expenseCategories");
    const QString refunds = QStringLiteral("orderRefundReasons");

    // Edits that name nothing there change nothing and mark nothing.
    struct Ignored {
        const char* name;
        std::function<void()> edit;
    };
    // The refund list holds one item, so position 0 is valid and both -1 and 1 lie outside it.
    // There are no slides yet, so even position 0 names nothing.
    const Ignored ignored[] = {
        {"field below the list", [&] { c.updateListItemField(refunds, -1, QStringLiteral("name"), "x"); }},
        {"field past the list", [&] { c.updateListItemField(refunds, 1, QStringLiteral("name"), "x"); }},
        {"removal past the list", [&] { c.removeListItem(refunds, 1); }},
        {"a key no list has", [&] { c.addListItem(QStringLiteral("appTranslations")); }},
        {"slide field of no slide", [&] { c.updateOnboardingField(0, QStringLiteral("title"), QStringLiteral("x")); }},
        {"removal of no slide", [&] { c.removeOnboardingSlide(-1); }},
    };
    // The whole record is compared, so an ignored edit that touched some other section would show
    // too.
    const jsonio::Object loaded = c.config.toMap();
    for (const Ignored& k : ignored) {
        SCOPED_TRACE(k.name);
        k.edit();
        EXPECT_FALSE(c.hasUnsavedChanges.value());
        EXPECT_EQ(c.config.toMap(), loaded);
    }
    // A section that is no list gives an empty one instead of failing.
    EXPECT_TRUE(c.listForSection(QStringLiteral("appTranslations")).empty());

    // A new item of an empty list, and one copied from the last item's keys.
    c.addListItem(empty);
    ASSERT_EQ(c.listForSection(empty).size(), 1u);
    // Kept in a variable because first refers into it; a reference into a temporary would be left
    // dangling.
    const jsonio::JsonList added = c.listForSection(empty);
    const auto& first = added.get().at(0).as_object();
    // With no item to copy from, a new one gets just an id, a name and a show order.
    EXPECT_EQ(first.size(), 3u);
    EXPECT_FALSE(std::string(first.at("id").as_string()).empty());
    EXPECT_EQ(first.at("name"), "");
    EXPECT_EQ(first.at("showOrder"), 0);
    EXPECT_TRUE(c.hasUnsavedChanges.value());
    c.addListItem(refunds);
    // Copied out of the list because later edits change it. The source item had order 4 and was
    // available, so the 0 and the false below show numbers and switches being reset rather than
    // copied.
    const boost::json::object copied = c.listForSection(refunds).get().at(1).as_object();
    EXPECT_NE(copied.at("id"), "R1");
    EXPECT_FALSE(std::string(copied.at("id").as_string()).empty()) << "a blanked text id gets a fresh key";
    EXPECT_EQ(copied.at("name"), "");
    EXPECT_EQ(copied.at("showOrder"), 0);
    EXPECT_EQ(copied.at("isAvailable"), false);
    EXPECT_EQ(copied.at("tags"), boost::json::array{"a"}) << "a list is copied as it is";
    // Position 1 is the new item. Removing position 0 then moves it to the front, where the next
    // checks look for it.
    c.updateListItemField(refunds, 1, QStringLiteral("name"), "Cold");
    c.removeListItem(refunds, 0);
    ASSERT_EQ(c.listForSection(refunds).size(), 1u);
    EXPECT_EQ(c.listForSection(refunds).get().at(0).at("name"), "Cold");
    EXPECT_EQ(c.listForSection(refunds).get().at(0).at("showOrder"), 0) << "no renumbering here";

    c.addOnboardingSlide();
    c.updateOnboardingField(0, QStringLiteral("title"), QStringLiteral("Welcome"));
    // The comparison ignores the order of members, but a member beyond these three would fail it.
    EXPECT_EQ(c.config.onBoardingData.get().at(0), (boost::json::object{{"icon", ""}, {"title", "Welcome"}, {"description", ""}}));
    c.setOtpForRole(QStringLiteral("RIDER"), true);

    ASSERT_TRUE(finish(c.saveConfig()));
    const auto body = boost::json::parse(backend.requestsTo("PUT", "/api/v1/app-configs/app_configs").back().body).as_object();
    QStringList keys;
    for (const auto& kv : body)
        keys << QString::fromUtf8(kv.key().data(), int(kv.key().size()));
    keys.sort();
    // The force-logout switch goes along although it was not touched; the other four are the
    // sections edited above.
    EXPECT_EQ(keys, (QStringList{"expenseCategories", "forceLogoutOnConfigSync", "onBoardingData", "oneTimePasswordConfig",
                                 "orderRefundReasons"}));
    // Switching one role keeps the other in the map, since the section is sent whole.
    EXPECT_EQ(body.at("oneTimePasswordConfig"), (boost::json::object{{"CUSTOMER", false}, {"RIDER", true}}));
}

// The list editors: a stored record with lists of choices, units and category trees, each with a
// field this program does not know, and a leave type with no text key (a list without a tab).
const char* kStoredLists = R"({"data":{"upToDate":false,"configRevision":7,"forceLogout":false,"config":{
  "id":"app_configs","configRevision":7,"appVersion":"2.1.0",
  "productWasteReasons":[{"id":"001","label":"Damaged","transId":"textDamaged","showOrder":0,"colour":"#f00"},
                         {"id":"002","label":"Expired","transId":"textExpired","showOrder":1,"isAvailable":false},
                         {"id":"005","label":"Spilt","transId":"textSpilt","showOrder":2},
                         {"id":"FROM_REFUND","label":"From Refund","transId":"textWasteReasonFromRefund","showOrder":3}],
  "leaveTypes":[{"id":"SL","name":"Sick Leave","transId":"","description":"Ill"}],
  "appUnits":[{"id":"U2","key":"textVolume","name":"Volume","showOrder":1,"subUnits":[{"id":"L","key":"textLitre","name":"Litre","showOrder":0}]},
              {"id":"U1","key":"textWeight","name":"Weight","showOrder":0,"factor":1000,
               "subUnits":[{"id":"KG","key":"textKg","name":"Kilogram","showOrder":1},{"id":"G","key":"textG","name":"Gram","showOrder":0}]}],
  "productCategories":{
    "RESTAURANT":{"businessType":"RESTAURANT","lastUpdated":1700000000000,"categories":[
      {"id":"C1","key":"textBbq","name":"BBQ","imageUrl":"","showOrder":0,"isAvailable":true,
       "subCategories":[{"id":"S1","key":"textTikka","name":"Tikka","emoji":"🍢","showOrder":0,"isAvailable":true,"categoryId":"C1","orderIndex":4,"source":"platform"}]}]},
    "FOOD":{"businessType":"FOOD","categories":"not a list"},
    "BAKERY":{"businessType":"BAKERY","categories":[]}}}}})";

// Starts every test with kStoredLists already loaded into one editor, so a test begins directly
// with its edits. Saves are answered with kSaved, which has none of these lists; the tests
// therefore check the body sent, not the editor's lists after a save.
class AppConfigListEditors : public ManageAppConfig {
protected:
    void SetUp() override
    {
        // Signs in and sets the tokens, which the load at the end of this method depends on.
        ManageAppConfig::SetUp();
        serveSync(200, kStoredLists);
        backend.on("PUT", "/api/v1/app-configs/app_configs", ScriptedReply::json(200, kSaved));
        ASSERT_TRUE(finish(editor.loadConfig()));
    }
    // The body of the last save.
    boost::json::object sentBody() const
    {
        const auto sent = backend.requestsTo("PUT", "/api/v1/app-configs/app_configs");
        // Gives an empty object when nothing was sent, so a test asserts that a section is present
        // before reading it.
        return sent.empty() ? boost::json::object() : boost::json::parse(sent.back().body).as_object();
    }
    // Keeps the list's order, so one comparison checks both which entries there are and how they
    // are sorted. The ids must be texts.
    static QStringList ids(const jsonio::Array& list)
    {
        QStringList out;
        for (const auto& v : list)
            out << QString::fromStdString(std::string(v.at("id").as_string()));
        return out;
    }
    // The editor selects by position, so the key is looked up first and a test does not depend on
    // the order of the tabs. A key without a tab selects nothing.
    void selectList(const char* key)
    {
        const auto& types = AppConfigDropdownOptionsMixin::dropdownTypes();
        for (size_t i = 0; i < types.size(); ++i)
            if (types[i].key == QLatin1String(key))
                editor.selectDropdownType(int(i));
    }

    ManageAppConfigController editor{dialogs};
};

// The result is the highest number plus one, padded to three digits: "EXP-12" counts as 12 and
// gives "013", while "FROM_REFUND" has no digits and is passed over. Gaps are not filled, so 001,
// 002 and 005 lead to 006 and not 003.
TEST_F(AppConfigListEditors, TheNextIdOfAListCountsOnFromTheHighestNumberInItsIds)
{
    const struct {
        const char* name;
        const char* ids;
        const char* next;
    } cases[] = {{"an empty list", "[]", "001"},
                 {"a gap", R"([{"id":"001"},{"id":"002"},{"id":"005"}])", "006"},
                 {"digits inside an id, none in another", R"([{"id":"EXP-12"},{"id":"FROM_REFUND"}])", "013"},
                 {"past three digits", R"([{"id":"999"}])", "1000"},
                 {"a blank id and a numeric one", R"([{"id":""},{"id":41}])", "042"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(AppConfigDropdownOptionsMixin::generateNextId(boost::json::parse(k.ids).as_array()), QString::fromUtf8(k.next));
    }
}

TEST_F(AppConfigListEditors, AListOfChoicesIsEditedOnItsCopyAndOnlyTheChangedListIsSentInShowOrder)
{
    selectList("productWasteReasons");
    // A reference to the editor's own list, so the edits below show through it without asking
    // again.
    jsonio::Array& reasons = editor.currentDropdownData();
    ASSERT_EQ(reasons.size(), 4u);
    EXPECT_TRUE(reasons[0].at("isAvailable").as_bool()) << "an entry without availability loads as available";
    EXPECT_TRUE(editor.hasUnsavedChanges.value()) << "a switch of the list marks the editor changed";
    EXPECT_TRUE(editor.isLoadingDropdownData.value()) << "behind the placeholder";
    // Selecting the list has already set the mark, so it is cleared by hand to let the next check
    // speak for the added entry.
    editor.hasUnsavedChanges.set(false);

    editor.addDropdownOption();
    ASSERT_EQ(reasons.size(), 5u);
    // The id follows from the highest one, "005", and the order is the number of entries before
    // the addition. Comparing the serialized text also fixes the order of the members.
    EXPECT_EQ(boost::json::serialize(reasons[4]), R"({"id":"006","showOrder":4,"isAvailable":true,"transId":"","label":""})");
    EXPECT_TRUE(editor.hasUnsavedChanges.value());
    editor.updateDropdownOptionField(4, QStringLiteral("label"), boost::json::value("Dropped"));
    editor.updateDropdownOptionField(4, QStringLiteral("transId"), boost::json::value("textDropped"));
    editor.updateDropdownOptionField(4, QStringLiteral("colour"), boost::json::value("#000"));
    EXPECT_FALSE(reasons[4].as_object().contains("colour")) << "a field the editor does not edit stores nothing";
    // Position 9 lies past the five entries and is ignored.
    editor.updateDropdownOptionField(9, QStringLiteral("label"), boost::json::value("nowhere"));
    // Orders typed by hand: letters store 0; the save writes the list in show order.
    editor.updateDropdownOptionField(4, QStringLiteral("showOrder"), boost::json::value("1"));
    // After this the orders are 0, 0, 2, 3 and 1 for 001, 002, 005, FROM_REFUND and 006.
    editor.updateDropdownOptionField(1, QStringLiteral("showOrder"), boost::json::value("x7"));
    EXPECT_EQ(reasons[1].at("showOrder").as_int64(), 0);
    ASSERT_TRUE(finish(editor.saveConfig()));

    const auto body = sentBody();
    EXPECT_FALSE(body.contains("leaveTypes")) << "an untouched list is not written, so its blank text key blocks nothing";
    EXPECT_FALSE(body.contains("appUnits"));
    EXPECT_FALSE(body.contains("productCategories"));
    ASSERT_TRUE(body.contains("productWasteReasons")) << boost::json::serialize(body);
    const auto& sent = body.at("productWasteReasons").as_array();
    // Sorted by order, 006 with 1 moves in front of 005 with 2. 001 and 002 both have 0 and keep
    // their places, so the sort must be stable.
    EXPECT_EQ(ids(sent), (QStringList{"001", "002", "006", "005", "FROM_REFUND"}));
    EXPECT_EQ(sent[0].at("colour"), "#f00") << "a field this program does not know travels back";
    EXPECT_EQ(sent[2].at("label"), "Dropped");
}

// Follows two entries that are blank in different fields through the checks: the save reports the
// first one and stops, while the full validation lists both.
TEST_F(AppConfigListEditors, ADeletionRenumbersAndABlankEntryOfAChangedListStopsTheSaveOnItsSection)
{
    selectList("productWasteReasons");
    jsonio::Array& reasons = editor.currentDropdownData();
    editor.deleteDropdownOption(1);
    // The first deletion leaves three entries, so position 7 names none and nothing more is
    // removed.
    editor.deleteDropdownOption(7);
    EXPECT_EQ(ids(reasons), (QStringList{"001", "005", "FROM_REFUND"}));
    QList<int64_t> orders;
    for (const auto& v : reasons)
        orders << v.at("showOrder").as_int64();
    // The ids stay as they were, but the orders 0, 2 and 3 left by the deletion close up to 0, 1
    // and 2.
    EXPECT_EQ(orders, (QList<int64_t>{0, 1, 2}));

    // Spaces alone count as blank. Position 1 appears in the message as item #2, since messages
    // count from one.
    editor.updateDropdownOptionField(1, QStringLiteral("label"), boost::json::value("  "));
    editor.updateDropdownOptionField(2, QStringLiteral("transId"), boost::json::value(""));
    // Noted before the save, because the failed save opens the section and must not move to
    // another list in it.
    const int tab = editor.selectedDropdownTypeIndex.value();
    ASSERT_TRUE(finish(editor.saveConfig()));
    EXPECT_EQ(writes(), 0u);
    EXPECT_EQ(toastTexts().back(), QStringLiteral("Product Waste Reasons: Item #2: Name is required"));
    EXPECT_EQ(editor.validateAllDropdownOptions(),
              (QStringList{"Product Waste Reasons: Item #2: Name is required",
                           "Product Waste Reasons: Item #3: Translation Key is required"}));
    EXPECT_EQ(editor.selectedSection().key, QStringLiteral("dropdownOptions"));
    EXPECT_EQ(editor.selectedDropdownTypeIndex.value(), tab);
}

// Units are addressed by id rather than by position, so the ids must stay unique and the open
// table has to follow a rename. The test goes from the load through refused and accepted renames
// to two stopped saves and one that goes through.
TEST_F(AppConfigListEditors, UnitsKeepTheirIdsUniqueAndTheirUnknownFieldsAndAreSentSorted)
{
    ASSERT_EQ(ids(editor.units), (QStringList{"U1", "U2"})) << "units load in show order";
    EXPECT_EQ(ids(editor.units[0].at("subUnits").as_array()), (QStringList{"KG", "G"})) << "sub-units keep their stored order";
    // The stored sub-unit says nothing of availability; the load fills it in as available.
    EXPECT_TRUE(editor.units[1].at("subUnits").at(0).at("isAvailable").as_bool());

    editor.toggleUnitExpansion(QStringLiteral("U1"));
    // Each row gives the text typed and the id the unit must have afterwards. The two refused rows
    // leave "U1", from which the last one becomes "W" with the spaces removed.
    const struct {
        const char* name;
        const char* typed;
        const char* id;
    } renames[] = {{"blank", "  ", "U1"}, {"taken by a sibling", "U2", "U1"}, {"trimmed", " W ", "W"}};
    for (const auto& r : renames) {
        SCOPED_TRACE(r.name);
        // The current id is read again for each row, because an accepted rename changes the id the
        // unit answers to.
        editor.updateUnitField(QString::fromUtf8(editor.units[0].at("id").as_string().c_str()), QStringLiteral("id"),
                               boost::json::value(r.typed));
        EXPECT_EQ(editor.units[0].at("id"), r.id);
    }
    // Two units under one id would send later edits of one to the other: the taken id is refused, saying so.
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("The id \"U2\" is already used in this list."))) << toastTexts().join('|').toStdString();
    EXPECT_TRUE(editor.isUnitExpanded(QStringLiteral("W"))) << "the open table follows the rename";
    // The sub-units still stand as KG, G, so position 1 below is the one whose rename was refused.
    editor.updateSubUnitField(QStringLiteral("W"), QStringLiteral("G"), QStringLiteral("id"), boost::json::value("KG"));
    EXPECT_EQ(editor.units[0].at("subUnits").at(1).at("id"), "G") << "a sub-unit id in use by its sibling is refused";

    editor.addUnit();
    // The order is the number of units before the addition, which puts the new one last.
    EXPECT_EQ(editor.units[2].at("showOrder").as_int64(), 2);
    EXPECT_EQ(editor.units[2].at("id").as_string().size(), 36u);
    // The new id is generated, so it has to be read back before the unit can be edited.
    const QString added = QString::fromUtf8(editor.units[2].at("id").as_string().c_str());
    // The back end takes no negative order: one typed is stored as 0.
    editor.updateUnitField(added, QStringLiteral("showOrder"), boost::json::value(" -1 "));
    EXPECT_EQ(editor.units[2].at("showOrder").as_int64(), 0);
    // The new unit has order 0, as W has, and U2 has 1. The stable sort gives W, the new unit, U2,
    // hence "#2" in the message although it was added third.
    ASSERT_TRUE(finish(editor.saveConfig()));
    EXPECT_EQ(writes(), 0u);
    EXPECT_EQ(toastTexts().back(), QStringLiteral("Main Unit #2: Name is required")) << "positions count after the sort";
    EXPECT_EQ(editor.selectedSection().key, QStringLiteral("appUnits"));

    editor.updateUnitField(added, QStringLiteral("name"), boost::json::value("Pieces"));
    editor.updateUnitField(added, QStringLiteral("key"), boost::json::value("textPieces"));
    // A blank sub-unit stops the save as well. Its message names the unit by the name typed above
    // instead of by its position.
    editor.addSubUnit(added);
    ASSERT_TRUE(finish(editor.saveConfig()));
    EXPECT_EQ(toastTexts().back(), QStringLiteral("Main Unit \"Pieces\" - Sub Unit #1: Name is required"));
    // Removing the blank sub-unit is enough to let the same save pass.
    editor.deleteSubUnit(added, 0);
    ASSERT_TRUE(finish(editor.saveConfig()));
    const auto body = sentBody();
    ASSERT_TRUE(body.contains("appUnits")) << boost::json::serialize(body);
    const auto& sent = body.at("appUnits").as_array();
    EXPECT_EQ(ids(sent), (QStringList{"W", added, "U2"}));
    // They were loaded as KG with 1 and G with 0; the sorting held back at the load happens for
    // the save.
    EXPECT_EQ(ids(sent[0].at("subUnits").as_array()), (QStringList{"G", "KG"})) << "sub-units sent in show order";
    EXPECT_EQ(sent[0].at("factor").as_int64(), 1000) << "a field this program does not know travels back";
    EXPECT_FALSE(body.contains("productWasteReasons"));
}

// The trees are stored in one map and sent together, so one edited tree takes the others along.
// The test checks that those others leave exactly as they came, including one the editor cannot
// read.
TEST_F(AppConfigListEditors, OnlyAChangedCategoryTreeIsStampedAndSentAndAnUnreadableOneIsNeverReplaced)
{
    const auto tabs = AppConfigProductCategoriesMixin::businessTypeTabs();
    ASSERT_GE(tabs.size(), 2u);
    EXPECT_EQ(tabs[0].value, QStringLiteral("RESTAURANT"));
    ASSERT_EQ(editor.currentCategories().size(), 1u);
    editor.selectBusinessType(1);
    EXPECT_TRUE(editor.currentCategories().empty()) << "an unreadable tree shows no categories";
    EXPECT_TRUE(editor.isCategoriesLoading.value()) << "a switch shows the placeholder";
    EXPECT_TRUE(editor.hasUnsavedChanges.value()) << "a switch marks the editor changed";
    // Returns to the readable tree and clears the mark that the two switches set.
    editor.selectBusinessType(0);
    editor.hasUnsavedChanges.set(false);

    // A sub-category is found through its parent's id and then its own.
    editor.updateSubCategoryField(QStringLiteral("C1"), QStringLiteral("S1"), QStringLiteral("name"), boost::json::value("Tikka Boti"));
    // The new category is blank, so the first save is stopped before anything is sent, although
    // the edit to the sub-category alone would be valid.
    editor.addCategory();
    ASSERT_TRUE(finish(editor.saveConfig()));
    EXPECT_EQ(writes(), 0u);
    EXPECT_EQ(toastTexts().back(), QStringLiteral("Restaurants: Main Category #2: Name is required"));
    const QString added = QString::fromUtf8(editor.currentCategories()[1].at("id").as_string().c_str());
    editor.updateCategoryField(added, QStringLiteral("name"), boost::json::value(" Grill "));
    editor.updateCategoryField(added, QStringLiteral("key"), boost::json::value("textGrill"));
    // Gives the new category the same order as "BBQ", so their sequence in the body depends on a
    // stable sort.
    editor.updateCategoryField(added, QStringLiteral("showOrder"), boost::json::value("0"));
    ASSERT_TRUE(finish(editor.saveConfig()));

    const auto body = sentBody();
    ASSERT_TRUE(body.contains("productCategories")) << boost::json::serialize(body);
    const auto& trees = body.at("productCategories").as_object();
    const auto& restaurant = trees.at("RESTAURANT").as_object();
    // The stored time is the lower bound: the changed tree must carry a later one, whatever the
    // clock says when the test runs.
    EXPECT_GT(restaurant.at("lastUpdated").as_int64(), 1700000000000);
    const auto& categories = restaurant.at("categories").as_array();
    EXPECT_EQ(categories[0].at("name"), "BBQ") << "equal show orders keep their place";
    // Unlike a unit's id, a category's name keeps the spaces around it.
    EXPECT_EQ(categories[1].at("name"), " Grill ") << "names are written as typed";
    const auto& sub = categories[0].at("subCategories").at(0).as_object();
    EXPECT_EQ(sub.at("name"), "Tikka Boti");
    EXPECT_EQ(sub.at("emoji"), "🍢");
    EXPECT_EQ(sub.at("source"), "platform");
    EXPECT_EQ(sub.at("orderIndex").as_int64(), 4);
    // Comparing the serialized text proves that no member was added, not even a time stamp.
    EXPECT_EQ(boost::json::serialize(trees.at("FOOD")), R"({"businessType":"FOOD","categories":"not a list"})")
        << "the unreadable tree travels back as stored";
    EXPECT_TRUE(trees.contains("BAKERY")) << "a business type this program does not list is kept";
    EXPECT_FALSE(trees.at("BAKERY").as_object().contains("lastUpdated")) << "an untouched tree is not stamped";
}

// A category's picture: the file the administrator picks (or none), uploaded into the platform's
// folder; the stored address lands on the category at once and is what the save sends.
struct PickedFile final : ImagePickerSource {
    // Without a value the pick counts as cancelled.
    std::optional<QString> path;
    // A cancelled pick leaves neither a toast nor a redraw, so this count is the sign a test can
    // wait for.
    int asked = 0;
    QCoro::Task<std::optional<QString>> pickImage(ImageSourceKind) override
    {
        ++asked;
        co_return path;
    }
};

// Adds to the loaded editor what picking needs: a scripted picker, the desktop platform flags and
// a root navigator with a page open. The flags and the root are shared by the whole program, so
// TearDown has to put them back.
class CategoryImages : public ManageAppConfig {
protected:
    void SetUp() override
    {
        ManageAppConfig::SetUp();
        // The old flags are saved before the next line overwrites both.
        desktop = {AppPlateform::isWebOrDesktopPlateform, AppPlateform::isDesktopPlateform};
        AppPlateform::isWebOrDesktopPlateform = AppPlateform::isDesktopPlateform = true;
        serveSync(200, kStoredLists);
        backend.on("PUT", "/api/v1/app-configs/app_configs", ScriptedReply::json(200, kSaved));
        ASSERT_TRUE(finish(editor.loadConfig()));
        nav.routes().add({.path = "/admin", .page = [](const fw::RouteContext&) { return new QLabel("admin"); }});
        fw::Navigator::setRoot(&nav);
        // Picking needs a window, and opening a page gives the navigator one.
        nav.toNamed("/admin");
    }
    void TearDown() override
    {
        // The root points at a member of this fixture, so it is cleared before that member is
        // destroyed.
        fw::Navigator::setRoot(nullptr);
        AppPlateform::isWebOrDesktopPlateform = desktop.first;
        AppPlateform::isDesktopPlateform = desktop.second;
        ManageAppConfig::TearDown();
    }
    QString imageOf(const char* id)
    {
        for (const auto& v : editor.currentCategories())
            if (v.at("id") == id)
                return QString::fromUtf8(v.at("imageUrl").as_string().c_str());
        return QStringLiteral("<none>");
    }
    // Writes either a small real picture or plain text, and returns the path. The caller may give
    // both a picture's name, so that only the content tells them apart.
    QString writeFile(const char* name, bool image)
    {
        const QString path = files.path() + QLatin1Char('/') + QString::fromUtf8(name);
        if (image) {
            QImage picture(QSize(8, 6), QImage::Format_RGB32);
            picture.fill(QColor(200, 80, 40));
            EXPECT_TRUE(picture.save(path, "PNG"));
        } else {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("a text file named as a picture");
        }
        return path;
    }

    // The platform flags as they were before the test, in the order web or desktop, then desktop.
    std::pair<bool, bool> desktop;
    QTemporaryDir files;
    fw::Navigator nav;
    std::shared_ptr<PickedFile> picker = std::make_shared<PickedFile>();
    // Declared after the picker it is built with, because members are initialised in the order of
    // declaration.
    ManageAppConfigController editor{dialogs, QString(), picker};
};

// Each row picks once for the same category and checks the picture, the toast, the redraws and the
// uploads together. The rows build on each other: the fourth sets a picture, and the fifth shows
// that a failure keeps it.
TEST_F(CategoryImages, APickedPictureLandsOnItsCategoryAtOnceAndAnythingElseKeepsTheOldOne)
{
    const char* kFailedUpload = "Failed to upload image. Please try again.";
    const char* kFailedProcess = "Failed to process image. Please try again.";
    struct Row {
        const char* name;
        std::optional<QString> file; // none: the pick is cancelled
        int uploadStatus;
        bool newPicture;
        const char* toast; // null: none
        // The uploads this row adds. A file that is no picture adds none, because it fails before
        // anything is sent.
        size_t uploads;
    };
    const QString png = writeFile("grill.png", true);
    const QString text = writeFile("notes.png", false);
    const Row rows[] = {
        {"cancelled", std::nullopt, 201, false, nullptr, 0},
        {"upload refused", png, 403, false, kFailedUpload, 1},
        {"not a picture", text, 201, false, kFailedProcess, 0},
        {"picked", png, 201, true, nullptr, 1},
        {"a later pick that fails keeps the picture", png, 500, false, kFailedUpload, 1},
    };
    // The address the back end serves the stored key at.
    const QString stored = QStringLiteral("/static-images/platform/systemCategories/g.png");
    int redrawn = 0;
    // Listens for the redraw of this one category's row and stays in scope for all rows. The
    // counter is set back at the start of each.
    fw::Subscription region = editor.onUpdate(nullptr, [&redrawn] { ++redrawn; }, {QStringLiteral("category_C1")});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        toasts.clear();
        redrawn = 0;
        backend.on("POST", "/api/v1/uploads/image",
                   ScriptedReply::json(row.uploadStatus,
                                       row.uploadStatus == 201
                                           ? R"({"data":{"objectKey":"platform/systemCategories/g.png","bucket":"local","mimeType":"image/png"}})"
                                           : R"({"success":false,"error":{"code":"FORBIDDEN","message":"no"}})"));
        // Uploads add up over the rows, so the count is taken before the pick and compared with
        // the row's own number.
        const size_t before = backend.requestsTo("POST", "/api/v1/uploads/image").size();
        const QString imageBefore = imageOf("C1");
        picker->path = row.file;
        picker->asked = 0;
        editor.pickCategoryImage(QStringLiteral("C1"));
        // The pick gives the test no task to wait for, so each row waits for its own sign: a
        // redraw for a new picture, a toast for a failure, and the question alone for a cancelled
        // pick.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            return row.newPicture ? redrawn > 0 : (row.toast ? !toasts.empty() : picker->asked == 1);
        }));
        EXPECT_EQ(picker->asked, 1);
        if (row.newPicture) {
            // The back end returned only a key; the category must hold a full address ending in
            // it. The part between is left open, as it depends on where the back end is.
            EXPECT_TRUE(imageOf("C1").startsWith(QStringLiteral("http")) && imageOf("C1").endsWith(stored)) << imageOf("C1").toStdString();
        } else {
            EXPECT_EQ(imageOf("C1"), imageBefore);
        }
        EXPECT_EQ(toastTexts(), row.toast ? QStringList{QString::fromUtf8(row.toast)} : QStringList());
        EXPECT_EQ(redrawn > 0, row.newPicture) << "only a new picture redraws the category's row";
        const auto sent = backend.requestsTo("POST", "/api/v1/uploads/image");
        ASSERT_EQ(sent.size(), before + row.uploads);
        if (row.uploads) {
            // The first part of the form names the folder, which matches the start of the stored
            // key.
            EXPECT_EQ(sent.back().formParts.front().content, "platform/systemCategories");
        }
    }
    const QString picture = imageOf("C1");

    // An id not in the tree, or no window to pick in: nothing is asked.
    picker->asked = 0;
    editor.pickCategoryImage(QStringLiteral("NOPE"));
    // With no root there is no window, so even a category that exists must not bring up the
    // picker.
    fw::Navigator::setRoot(nullptr);
    editor.pickCategoryImage(QStringLiteral("C1"));
    EXPECT_EQ(picker->asked, 0);

    ASSERT_TRUE(finish(editor.saveConfig()));
    const auto sent = backend.requestsTo("PUT", "/api/v1/app-configs/app_configs");
    // Picking a picture only changed the record in the editor, so this save is the first update
    // sent.
    ASSERT_EQ(sent.size(), 1u);
    const auto body = boost::json::parse(sent.back().body).as_object();
    const auto& category = body.at("productCategories").at("RESTAURANT").at("categories").at(0).as_object();
    EXPECT_EQ(category.at("id"), "C1");
    // The address is the one from the fourth row, carried unchanged through the failed pick after
    // it and the two that asked nothing.
    EXPECT_EQ(category.at("imageUrl"), boost::json::value(picture.toStdString()));
    EXPECT_EQ(category.at("name"), "BBQ");
}

} // namespace manage_app_config_test
