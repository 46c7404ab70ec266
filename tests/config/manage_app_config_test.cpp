// The app-configuration editor's controller against the fake back end: what a load leaves to
// save over, the JSON sections' apply and format, what a save sends, and the console task rights.
#include "app/core/session/session.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/web/admin/manage_app_config/controllers/manage_app_config_controller.h"
#include "remote/remote_fixture.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/test_box.h"

#include <boost/json.hpp>

namespace manage_app_config_test {

using testsupport::ScriptedReply;

struct AnsweringDialogs final : ControllerDialogs {
    bool answer = true;
    QStringList successes;
    int asked = 0;
    QCoro::Task<bool> confirm(QString, QString, QString) override
    {
        ++asked;
        co_return answer;
    }
    QCoro::Task<bool> success(QString, QString message, QString) override
    {
        successes << message;
        co_return true;
    }
};

const char* kStored = R"({"data":{"upToDate":false,"configRevision":5,"forceLogout":false,"config":{
  "id":"app_configs","configRevision":5,"appVersion":"2.1.0","myOrderStatusMap":{"SUPER_ADMIN":[{"key":"PENDING","label":"Pending"}]},
  "appTranslations":{"en":{"textHello":"Hello"}}}}})";
const char* kNotInitialised =
    R"({"success":false,"error":{"code":"APP_CONFIG_NOT_INITIALIZED","message":"Application configuration is not initialized"}})";
const char* kSaved = R"({"data":{"id":"app_configs","configRevision":6,"appVersion":"2.1.0",
  "myOrderStatusMap":{"SUPER_ADMIN":[{"key":"PENDING","label":"Received"}]},"appTranslations":{"en":{"textHello":"Hello"}}}})";

class ManageAppConfig : public remotetest::RemoteFixture {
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
    void signInAs(const QString& role)
    {
        User me;
        me.id = QStringLiteral("me");
        me.role = role;
        session->user = me;
        Session::storeLoggedInUser(me);
    }
    void serveSync(int status, const char* body) { backend.on("GET", "/api/v1/app-configs/sync", ScriptedReply::json(status, body)); }
    bool finish(QCoro::Task<void> task) { return testsupport::await(std::move(task)); }
    size_t writes() const
    {
        return backend.requestsTo("PUT", "/api/v1/app-configs/app_configs").size()
               + backend.requestsTo("POST", "/api/v1/app-configs").size();
    }
    QStringList toastTexts() const
    {
        QStringList texts;
        for (const auto& t : toasts)
            texts << t.message;
        return texts;
    }

    std::shared_ptr<testsupport::FakeSessionView> session = std::make_shared<testsupport::FakeSessionView>();
    testsupport::Registered<SessionView, testsupport::FakeSessionView> signedIn{session};
    std::shared_ptr<AnsweringDialogs> dialogs = std::make_shared<AnsweringDialogs>();
};

TEST_F(ManageAppConfig, ALoadGivesSomethingToSaveOverOnlyWhenTheBackEndAnsweredWithARecordOrWithNone)
{
    struct Case {
        const char* name;
        int status;
        const char* body;
        bool canSave;
        bool exists;
        int64_t revision;
    };
    const Case cases[] = {
        {"a stored record", 200, kStored, true, true, 5},
        {"no record yet", 404, kNotInitialised, true, false, 1},
        {"a server failure", 500, R"({"success":false,"error":{"code":"INTERNAL","message":"boom"}})", false, false, 1},
    };
    backend.on("PUT", "/api/v1/app-configs/app_configs", ScriptedReply::json(200, kSaved));
    backend.on("POST", "/api/v1/app-configs", ScriptedReply::json(201, kSaved));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        serveSync(k.status, k.body);
        ManageAppConfigController c(dialogs);
        ASSERT_TRUE(finish(c.loadConfig()));
        EXPECT_EQ(c.canSave.value(), k.canSave);
        EXPECT_EQ(c.configExists, k.exists);
        EXPECT_EQ(c.config.configRevision, k.revision);
        EXPECT_FALSE(c.isLoading.value());
        EXPECT_FALSE(c.hasUnsavedChanges.value());
        const size_t before = writes();
        ASSERT_TRUE(finish(c.saveConfig()));
        EXPECT_EQ(writes() - before, k.canSave ? 1u : 0u) << "a failed load leaves nothing to save over the record";
    }
}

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
    EXPECT_FALSE(toasts.empty());
}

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
        const char* errorStart;
    };
    const Case cases[] = {
        {"blank", "   ", false, "JSON cannot be empty"},
        {"not JSON", "{\"NEW\":", false, "Invalid JSON: "},
        {"a list where a map belongs", "[1,2]", false, "Invalid JSON: "},
        {"a map of maps where lists belong", R"({"SUPER_ADMIN":{"key":"PENDING"}})", false, "Invalid JSON: "},
        {"a map of lists", R"({"SUPER_ADMIN":[{"key":"PENDING","label":"Received"}]})", true, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const jsonio::Object before = c.config.toMap();
        c.setJsonText(key, QString::fromUtf8(k.text));
        EXPECT_TRUE(c.hasUnsavedChanges.value()) << "typing marks the configuration as changed";
        EXPECT_EQ(c.applyJsonSection(key), k.applied);
        const auto errors = c.jsonErrors.value();
        if (k.applied) {
            EXPECT_FALSE(errors.contains(key));
            EXPECT_EQ(c.config.toMap().at("myOrderStatusMap").at("SUPER_ADMIN").at(0).at("label"), "Received");
        } else {
            ASSERT_TRUE(errors.contains(key));
            EXPECT_TRUE(errors.at(key).startsWith(QString::fromUtf8(k.errorStart))) << errors.at(key).toStdString();
            EXPECT_EQ(c.config.toMap(), before) << "a refused text leaves the record as it was";
        }
    }
    c.setJsonText(key, QStringLiteral(R"({"A":[{"key":"X"}]})"));
    c.formatJsonSection(key);
    EXPECT_EQ(c.jsonText(key).toStdString(), QStringLiteral("{\n  \"A\": [\n    {\n      \"key\": \"X\"\n    }\n  ]\n}").toStdString());
}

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
    QStringList keys;
    for (const auto& kv : body)
        keys << QString::fromUtf8(kv.key().data(), int(kv.key().size()));
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"forceLogoutOnConfigSync", "myOrderStatusMap"}))
        << "the section left as loaded is not written back";
    EXPECT_TRUE(body.at("forceLogoutOnConfigSync").as_bool());
    EXPECT_EQ(body.at("myOrderStatusMap").at("SUPER_ADMIN").at(0).at("label"), "Received");
    EXPECT_FALSE(c.hasUnsavedChanges.value());
    EXPECT_EQ(c.config.configRevision, 6);
    EXPECT_EQ(dialogs->successes, QStringList{QStringLiteral("Application configuration has been updated successfully.")});
}

TEST_F(ManageAppConfig, TheFirstSaveCreatesTheRecordAndABrokenSectionStopsAnySave)
{
    serveSync(404, kNotInitialised);
    backend.on("POST", "/api/v1/app-configs", ScriptedReply::json(201, kSaved));
    ManageAppConfigController c(dialogs);
    ASSERT_TRUE(finish(c.loadConfig()));
    c.selectSectionByKey(QStringLiteral("appTranslations"));
    c.setJsonText(QStringLiteral("appTranslations"), QStringLiteral("{oops"));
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
    EXPECT_TRUE(body.contains("appTranslations") && body.contains("myOrderStatusMap")) << "a create writes every section";
    EXPECT_FALSE(body.contains("configRevision"));
    EXPECT_TRUE(c.configExists);
    EXPECT_EQ(dialogs->successes, QStringList{QStringLiteral("Application configuration has been created in the database.")});
}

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
        signInAs(QString::fromUtf8(k.role));
        toasts.clear();
        const size_t syncsBefore = backend.requestsTo("GET", "/api/v1/app-configs/sync").size();
        const size_t writesBefore = writes();
        ManageAppConfigController c(dialogs);
        ASSERT_TRUE(finish(c.loadConfig()));
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/app-configs/sync").size() - syncsBefore, k.loads ? 1u : 0u);
        c.setForceLogout(true);
        ASSERT_TRUE(finish(c.saveConfig()));
        EXPECT_EQ(writes() - writesBefore, k.saves ? 1u : 0u);
        if (!k.loads || !k.saves) {
            EXPECT_TRUE(toastTexts().contains(QStringLiteral("You do not have permission for this action.")))
                << toastTexts().join(u'|').toStdString();
        }
    }
}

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
    EXPECT_FALSE(c.forceLogoutEnabled.value());
    EXPECT_FALSE(c.hasUnsavedChanges.value());
}

} // namespace manage_app_config_test
