// A member's own profile over the fake back end: what the screen shows from the record it reads,
// what a save sends (the profile's own fields only, the phone only when changed), and when it
// sends nothing.
#include "app/core/utils/url_utils.h"
#include "app/modules/hr/employee_self_service/shared/controllers/employee_self_service_mob_controller.h"
#include "hr/hr_area_fixture.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/answering_dialogs.h"
#include "support/async.h"
#include "framework/route_context.h"
#include "support/program_probes.h"

#include <gtest/gtest.h>

#include <QtCore/QUrl>

#include <algorithm>

namespace employee_self_service_test {

// The back end answers both the profile read and an accepted save with this record. A test gets
// its controller from opened(), which has already awaited the read, then edits fields, awaits the
// save, and looks at the PUT bodies, the toasts and what was handed to the close port. The record
// also holds a role, a status and businesses, so a save that sent back all it had read would show
// in the body's keys.
const char* kRecord = R"({"id":"usr-hr","name":"Hina Khan","email":"hina@demo.invalid","phoneNo":"+923001110005",
 "address":"House 4","emergencyContact":"Sana 0300","role":"CASHIER","status":"01","imageUrl":"https://img.example.com/h.png",
 "allowedBusinessIds":["biz-1"],"documents":["https://files.example.com/cnic.png"]})";

// Stands in for the platform's launcher, notes each link and reports success. Since canOpen agrees
// to everything, a link that is not opened was stopped before it got here. The web view goes
// through open, so both ways land in one list.
class OpenedLinks final : public UrlLauncher {
public:
    QStringList opened;
    bool canOpen(const QUrl&) override { return true; }
    bool open(const QUrl& url) override
    {
        opened << url.toString();
        return true;
    }
    bool openInWebView(const QUrl& url) override { return open(url); }
};

class SelfService : public hrtest::HrAreaTest {
protected:
    void SetUp() override
    {
        HrAreaTest::SetUp();
        // The program's own English texts, as the screen shows them.
        fw::Translations::instance().clear();
        // The table is emptied first, so no texts of an earlier test mix with the program's own;
        // the expected toasts below rely on these.
        l10n::installTranslations();
        // This signs in usr-hr, the id in the scripted paths, with a role but no name or address,
        // so such texts seen later come from the read or from an edit.
        signInAs("CASHIER");
        backend.on("PUT", "/api/v1/users/usr-hr", testsupport::ScriptedReply::json(200, areatest::envelope(kRecord)));
        UrlUtilsProbe::setLauncher(links);
    }
    void TearDown() override
    {
        // The launcher and the texts are reached through static calls and outlast the fixture, so
        // they are put back here before the base closes down.
        UrlUtilsProbe::setLauncher(nullptr);
        fw::Translations::instance().clear();
        HrAreaTest::TearDown();
    }
    // The read is scripted anew on each call, so one test can have a load that works and then one
    // that fails with a 503.
    std::shared_ptr<EmployeeSelfServiceMobController> opened(bool loads = true)
    {
        backend.on("GET", "/api/v1/users/usr-hr",
                   loads ? testsupport::ScriptedReply::json(200, areatest::envelope(kRecord))
                         : testsupport::ScriptedReply::json(503, areatest::refusal("SERVICE_UNAVAILABLE", "Try again later.")));
        User me = Session::getLoggedInUser();
        // The user handed to the controller carries a name the back end does not have, so a field
        // filled from this copy instead of the record would be noticed.
        me.name = QStringLiteral("Someone typed this before");
        EmployeeSelfServicePorts ports;
        ports.dialogs = dialogs;
        // Nothing is really closed: the result is kept, so a test can tell whether, how often and
        // with what the screen was closed.
        ports.close = [this](std::any result) { closedWith.push_back(std::move(result)); };
        auto c = std::make_shared<EmployeeSelfServiceMobController>(me, ports);
        testsupport::await(c->loadUserData());
        return c;
    }
    std::shared_ptr<testsupport::AnsweringDialogs> dialogs = std::make_shared<testsupport::AnsweringDialogs>();
    std::shared_ptr<OpenedLinks> links = std::make_shared<OpenedLinks>();
    std::vector<std::any> closedWith;
};

TEST_F(SelfService, TheFieldsComeFromTheRecordReadAndSaveWaitsForIt)
{
    auto c = opened();
    EXPECT_EQ(c->nameField.text.value(), QStringLiteral("Hina Khan"));
    EXPECT_EQ(c->emailField.text.value(), QStringLiteral("hina@demo.invalid"));
    EXPECT_EQ(c->phoneField.text.value(), QStringLiteral("+923001110005"));
    EXPECT_EQ(c->addressField.text.value(), QStringLiteral("House 4"));
    EXPECT_EQ(c->emergencyContactField.text.value(), QStringLiteral("Sana 0300"));
    EXPECT_EQ(c->profileImageUrl.value(), QStringLiteral("https://img.example.com/h.png"));
    ASSERT_EQ(c->employeeDocuments.value().size(), 1u);
    EXPECT_EQ(c->employeeDocuments.value()[0].documentUrl, QStringLiteral("https://files.example.com/cnic.png"));
    EXPECT_TRUE(c->isSaveEnabled->value());

    backend.clearRequests();
    toasts.clear();
    auto failed = opened(false);
    EXPECT_TRUE(failed->nameField.text.value().isEmpty()) << "no text of an earlier person or copy";
    EXPECT_FALSE(failed->isSaveEnabled->value());
    // A 503's code has a text of its own in the table, and it wins over the server's words.
    EXPECT_EQ(toastTexts(), QStringLiteral("Location search is temporarily unavailable. Please try again later."));
    // The save is called directly although its button is off, so the method itself has to hold
    // back, not just the screen.
    testsupport::await(failed->saveProfile());
    EXPECT_TRUE(sent("PUT").empty()) << "nothing is written over a record that was never read";
}

TEST_F(SelfService, ASaveSendsOnlyTheProfileAndThePhoneOnlyWhenChanged)
{
    struct Row {
        const char* name;
        // Runs after the load and before the save, as a person's typing would, so a change is
        // measured against the record read.
        std::function<void(EmployeeSelfServiceMobController&)> edit;
        std::vector<std::string> keys;
    };
    // Four keys go out even when nothing was edited; phoneNo, imageUrl and documents join only
    // when their own value differs from the record. The text "not mail" changes no key and is sent
    // as typed.
    const Row rows[] = {
        {"nothing changed", [](EmployeeSelfServiceMobController&) {}, {"address", "email", "emergencyContact", "name"}},
        {"an e-mail that is no address", [](EmployeeSelfServiceMobController& c) { c.emailField.text.set(QStringLiteral("not mail")); },
         {"address", "email", "emergencyContact", "name"}},
        {"a new phone", [](EmployeeSelfServiceMobController& c) { c.phoneField.text.set(QStringLiteral("+923009998877")); },
         {"address", "email", "emergencyContact", "name", "phoneNo"}},
        {"a new picture", [](EmployeeSelfServiceMobController& c) { c.profileImageUrl.set(QStringLiteral("https://img.example.com/n.png")); },
         {"address", "email", "emergencyContact", "imageUrl", "name"}},
        {"a document added", [](EmployeeSelfServiceMobController& c) {
             EmployeeDocument d;
             d.documentUrl = QStringLiteral("https://files.example.com/2.png");
             // The record has one document already, so the list grows from one to two and counts
             // as changed.
             c.employeeDocuments.append(d);
         },
         {"address", "documents", "email", "emergencyContact", "name"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        backend.clearRequests();
        closedWith.clear();
        auto c = opened();
        r.edit(*c);
        testsupport::await(c->saveProfile());
        const std::vector<boost::json::object> puts = sent("PUT");
        ASSERT_EQ(puts.size(), 1u) << toastTexts().toStdString();
        std::vector<std::string> keys;
        for (const auto& kv : puts[0])
            keys.emplace_back(kv.key());
        // Sorting makes the order within the body irrelevant; the expected lists above must
        // therefore stay in alphabetical order.
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, r.keys) << "never the role, status, businesses or PIN";
        EXPECT_EQ(puts[0].at("email").as_string(), c->emailField.text.value().toStdString());
        ASSERT_EQ(closedWith.size(), 1u) << "Continue closes the screen";
        // The pointer form gives null when the screen closed with another type, so the next check
        // fails cleanly instead of an exception ending the test.
        const auto* result = std::any_cast<fw::ArgMap>(&closedWith[0]);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(fw::argValue<bool>(std::any(*result), QStringLiteral("result")), std::optional<bool>(true));
    }
    auto c = opened();
    c->nameField.text.set(QStringLiteral("Hina K."));
    c->addressField.text.set(QStringLiteral("Flat 2"));
    testsupport::await(c->saveProfile());
    // The scripted reply to the PUT still says "Hina Khan" and "House 4", so these values can only
    // come from the edited fields.
    EXPECT_EQ(Session::getLoggedInUser().name, QStringLiteral("Hina K.")) << "the signed-in record follows the save";
    EXPECT_EQ(Session::getLoggedInUser().address, QStringLiteral("Flat 2"));
}

TEST_F(SelfService, ARequiredFieldLeftBlankOrARefusalKeepsTheScreen)
{
    struct Row {
        const char* name;
        const char* field;
        bool refused;
        int puts;
        const char* toast;
    };
    // An empty text and one made of spaces count alike as blank and stop the save before any
    // request. In the last row the fields are in order, so the request goes out and it is the
    // reply that keeps the screen open.
    const Row rows[] = {
        {"no name", "name", false, 0, "Please input and then proceed"},
        {"a blank e-mail", "email", false, 0, "Please input and then proceed"},
        {"a phone of spaces", "phone", false, 0, "Please input and then proceed"},
        {"the back end refuses", "", true, 1, "Verify this phone number with the code sent to it first."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        backend.clearRequests();
        toasts.clear();
        closedWith.clear();
        // The blank rows are given a reply that would succeed, so a save wrongly let through would
        // send a PUT and close the screen, failing the checks below.
        backend.on("PUT", "/api/v1/users/usr-hr",
                   r.refused ? testsupport::ScriptedReply::json(403, areatest::refusal("PHONE_NOT_VERIFIED",
                                                                                       "Verify this phone number with the code sent to it first."))
                             : testsupport::ScriptedReply::json(200, areatest::envelope(kRecord)));
        auto c = opened();
        // As a std::string the comparisons below are by text; two char pointers would be compared
        // by address.
        const std::string field = r.field;
        if (field == "name")
            c->nameField.text.set(QString());
        else if (field == "email")
            c->emailField.text.set(QStringLiteral("  "));
        else if (field == "phone")
            c->phoneField.text.set(QStringLiteral("   "));
        testsupport::await(c->saveProfile());
        EXPECT_EQ(int(sent("PUT").size()), r.puts);
        EXPECT_EQ(toastTexts().toStdString(), r.toast);
        EXPECT_TRUE(closedWith.empty());
        // This holds after a refused request as well as after a blank field, so the person can
        // correct the form and save again.
        EXPECT_TRUE(c->isSaveEnabled->value()) << "the button takes presses again";
    }
}

TEST_F(SelfService, ADocumentOpensOnlyByATrustedLink)
{
    auto c = opened();
    struct Row {
        const char* url;
        const char* toast;
        bool opens;
    };
    // The http link differs from the accepted one in its scheme alone, so the host is not enough.
    // An empty link has a message of its own, while the other refused ones share the general
    // failure text.
    const Row rows[] = {
        {"", "Document URL is empty", false},
        {"https://files.example.com/cnic.png", "Opening document...", true},
        {"file:///etc/passwd", "Failed to open document. Please try again.", false},
        {"javascript:alert(1)", "Failed to open document. Please try again.", false},
        {"http://files.example.com/cnic.png", "Failed to open document. Please try again.", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.url);
        toasts.clear();
        // The launcher and the controller serve all the rows, so links and toasts are emptied
        // before each one; the document goes in as an argument and need not be in the profile's
        // list.
        links->opened.clear();
        EmployeeDocument d;
        d.documentUrl = QString::fromLatin1(r.url);
        // There is nothing to await here: the toast and the launch must both have happened when
        // the call returns.
        c->downloadDocument(d);
        EXPECT_EQ(toastTexts().toStdString(), r.toast);
        EXPECT_EQ(links->opened.size(), r.opens ? 1 : 0);
    }
}

} // namespace employee_self_service_test
