// The help screens through their routes in the program's window: the FAQs, searched by their
// questions only, and the complaints and suggestions form, whose checks stop a submission with
// one message each before anything is sent; both opened from the settings hub's "Support & Help".
#include "app/core/constants/routes.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/url_utils.h"
#include "app/modules/support/complaints/complaint_and_suggestions_controller.h"
#include "app/modules/support/customer/customer_support_controller.h"
#include "framework/feedback.h"
#include "auth/account_screen_fixture.h"
#include "support/program_probes.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include <boost/json.hpp>

#include <algorithm>
#include <optional>
#include <QtTest/QTest>

namespace {

using authtest::AccountScreenTest;

class SupportScreens : public AccountScreenTest {
protected:
    // Lists the texts in the order findChildren meets them, which the tests compare with the order
    // of the questions. Hidden labels are skipped, so a question counts as filtered out whether
    // the page hides its row or removes it.
    QStringList questionsShown()
    {
        QStringList out;
        for (auto* text : window()->findChildren<kitcards::CardText*>(QStringLiteral("faqQuestion")))
            if (text->isVisible())
                out << text->text();
        return out;
    }
    // Looks through the widgets of the whole application instead of the window's children, so a
    // dialog that is a window of its own is found too. A widget inside a hidden parent counts as
    // not shown.
    static bool shownNamed(const QString& name)
    {
        const auto all = QApplication::allWidgets();
        return std::any_of(all.begin(), all.end(), [&](QWidget* w) { return w->objectName() == name && w->isVisible(); });
    }
    // Replaces the query by key strokes, so the page sees edits as a person makes them. An empty
    // query stops after the deletion, which leaves the field blank. The assertion on the input
    // ends only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void search(const QString& query)
    {
        auto* input = find<QLineEdit>(QStringLiteral("faqsSearchInput"));
        ASSERT_NE(input, nullptr);
        input->selectAll();
        QTest::keyClick(input, Qt::Key_Backspace);
        if (!query.isEmpty())
            type(QStringLiteral("faqsSearchInput"), query);
        settle();
    }
};

TEST_F(SupportScreens, FaqsAreSearchedByTheirQuestionsIgnoringCase)
{
    auto opened = openAbovePage(Routes::FAQS);
    ASSERT_EQ(navigator().currentRoute(), Routes::FAQS);
    // Has to be a fatal check: front() and back() below must not be called on an empty list.
    ASSERT_EQ(questionsShown().size(), 10);
    EXPECT_EQ(questionsShown().front(), QStringLiteral("How do I track my order?"));
    EXPECT_EQ(questionsShown().back(), QStringLiteral("How can I redeem a discount or promo code?"));
    screenshot(QStringLiteral("support_faqs"));

    // The rows run one after another on the same page, each replacing the query before it.
    // "SHIPPING" finds lower-case text, and "an order" is matched as a whole phrase: it finds
    // "cancel an order?" but not "track my order?". The empty row comes last, to show that the
    // list recovers after "refund" has emptied it.
    const struct {
        const char* query;
        QStringList questions;
    } rows[] = {
        {"SHIPPING", {"Do you offer free shipping?", "Do you offer international shipping?"}},
        {"an order", {"How do I cancel an order?", "Can I change my delivery address after placing an order?"}},
        // Refunds are named in an answer only: the answers are not searched.
        {"refund", {}},
        {"", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.query);
        ASSERT_NO_FATAL_FAILURE(search(QString::fromUtf8(row.query)));
        // Handled apart because the empty list in this row stands for no filter, while in the
        // "refund" row it stands for no match. Without the early continue, the comparison below
        // would expect no questions here.
        if (QString::fromUtf8(row.query).isEmpty()) {
            EXPECT_EQ(questionsShown().size(), 10) << "an emptied search lists every question again";
            continue;
        }
        EXPECT_EQ(questionsShown(), row.questions);
        auto* none = window()->findChild<CustomNoRecord*>(QStringLiteral("faqsEmpty"));
        // Accepts both a notice that does not exist and one that exists but is hidden, as long as
        // questions are listed.
        EXPECT_EQ(none && none->isVisible(), row.questions.isEmpty());
        // The check above does not stop the test, so the pointer is tested again before the
        // notice's text is read.
        if (row.questions.isEmpty() && none) {
            EXPECT_EQ(none->body()->subtitleLabel()->text(), QStringLiteral("No faqInfo found against selected business type"));
        }
    }
}

// The hub's help rows open their screens, and each screen's back leads to the hub again.
TEST_F(SupportScreens, TheHubsHelpRowsOpenTheirScreens)
{
    auto opened = openAbovePage(Routes::SETTING_SCREEN_OPTIONS);
    click(QStringLiteral("settingsCategory_support"));
    click(QStringLiteral("settingsFaqs"));
    ASSERT_EQ(navigator().currentRoute(), Routes::FAQS);
    EXPECT_EQ(questionsShown().size(), 10);
    click(QStringLiteral("appBarBack"));
    EXPECT_EQ(navigator().currentRoute(), Routes::SETTING_SCREEN_OPTIONS);
}

// Each refused check says its one message and sends nothing; the accepted form goes out with the
// signed-in user as its tenant, the chosen type, the number in its international form and the
// comments as typed, and "Continue" returns to the hub.
// The form's captions as the person reads them: the e-mail and phone fields are captioned, the
// comments box carries only its hint.
TEST_F(SupportScreens, TheFeedbackFormCaptionsItsFieldsBoxesItsTypesAndLeavesTheCommentsToTheirHint)
{
    auto hub = openAbovePage(Routes::SETTING_SCREEN_OPTIONS);
    click(QStringLiteral("settingsCategory_support"));
    click(QStringLiteral("settingsFeedback"));
    ASSERT_EQ(navigator().currentRoute(), Routes::COMPLAINT_AND_SUGGESTIONS);
    settle();
    // Tells a missing caption from an empty one: no visible label of that name gives nullopt,
    // while a visible label without text gives an empty string. The comments row below relies on
    // this, since it expects no caption at all.
    const auto captionOf = [](const QString& name) -> std::optional<QString> {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* label = qobject_cast<QLabel*>(w); label && label->objectName() == name && label->isVisible())
                return label->text();
        return std::nullopt;
    };
    const struct {
        const char* name;
        std::optional<QString> caption;
    } rows[] = {{"complaintEmailLabel", QStringLiteral("Email")},
                {"complaintPhoneLabel", QStringLiteral("Phone Number")},
                {"complaintCommentsLabel", std::nullopt}};
    for (const auto& row : rows)
        EXPECT_EQ(captionOf(QString::fromLatin1(row.name)), row.caption) << row.name;
    // The type chips stand in a bordered box under their heading.
    auto* types = dynamic_cast<kitcards::ThemedCard*>(find<QWidget>(QStringLiteral("complaintTypesBox")));
    ASSERT_NE(types, nullptr);
    EXPECT_GT(types->look().borderWidth, 0);
    // The ancestor check holds at any depth, so the chips may sit in layouts or wrappers of their
    // own inside the box.
    for (const char* chip : {"complaintType_SUGGESTIONS", "complaintType_COMPLAINT", "complaintType_FEEDBACK"})
        EXPECT_TRUE(types->isAncestorOf(find<QWidget>(QString::fromLatin1(chip)))) << chip;
    auto* comments = find<QWidget>(QStringLiteral("complaintCommentsInput"));
    ASSERT_NE(comments, nullptr);
    // The name may belong to the text edit itself or to a widget around it, so both are tried. The
    // form-filling helper of the next test resolves its fields in the same way.
    auto* box = qobject_cast<QPlainTextEdit*>(comments) ? qobject_cast<QPlainTextEdit*>(comments) : comments->findChild<QPlainTextEdit*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->placeholderText(), QStringLiteral("Add your comments here"));
    // Under the box, how much of its room of 250 the comments take, up to the whole of it.
    const auto counter = [this] { return dynamic_cast<kitcards::CardText*>(find<QWidget>(QStringLiteral("complaintCommentsCounter"))); };
    // The counter is looked up anew on each call instead of being kept as a pointer, so a label
    // that is rebuilt while typing is still read correctly.
    ASSERT_NE(counter(), nullptr);
    // Nothing typed reads 0, the five letters of "Tasty" read 5, and 260 letters stop at 250, so
    // the count never passes the room it is measured against.
    const struct {
        QString typed;
        QString shown;
    } counts[] = {{QString(), QStringLiteral("0/250")},
                  {QStringLiteral("Tasty"), QStringLiteral("5/250")},
                  {QString(260, QLatin1Char('a')), QStringLiteral("250/250")}};
    for (const auto& row : counts) {
        // Cleared for each row so that the counts do not add up. The first row types nothing,
        // which makes it a check of the cleared box.
        box->clear();
        box->setFocus();
        QTest::keyClicks(box, row.typed);
        settle();
        ASSERT_NE(counter(), nullptr);
        // The failure message gives the number of letters typed, which is easier to read than 260
        // of them.
        EXPECT_EQ(counter()->text(), row.shown) << row.typed.size();
    }
}

TEST_F(SupportScreens, TheFeedbackFormSendsOnlyWhatPassesItsChecks)
{
    // Scripted before the form is opened, so the answer is ready when the accepted submission
    // arrives. The refused rows must not reach it.
    backend().on("POST", "/api/v1/complaints",
                 testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"Complaint":{"id":"cmp-1"}}})"));
    auto hub = openAbovePage(Routes::SETTING_SCREEN_OPTIONS);
    click(QStringLiteral("settingsCategory_support"));
    click(QStringLiteral("settingsFeedback"));
    ASSERT_EQ(navigator().currentRoute(), Routes::COMPLAINT_AND_SUGGESTIONS);
    settle();

    // Typed as a person types into the field's own input, after clearing it.
    const auto fill = [this](const QString& name, const QString& text) {
        // Works for single-line and multi-line fields alike, and for names given to a wrapper
        // around the input. The old text is cleared first, so an empty text leaves the field
        // blank. As in the search helper, a failed assertion ends only the lambda, which is why
        // its callers check for fatal failures.
        QWidget* w = find<QWidget>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        QWidget* input = nullptr;
        if (auto* line = qobject_cast<QLineEdit*>(w) ? qobject_cast<QLineEdit*>(w) : w->findChild<QLineEdit*>()) {
            line->clear();
            input = line;
        } else if (auto* box = qobject_cast<QPlainTextEdit*>(w) ? qobject_cast<QPlainTextEdit*>(w) : w->findChild<QPlainTextEdit*>()) {
            box->clear();
            input = box;
        }
        ASSERT_NE(input, nullptr) << name.toStdString();
        input->setFocus();
        QTest::keyClicks(input, text);
        settle();
    };
    // After the first row, each row has a single fault and valid values elsewhere, so the message
    // can be tied to one check. The blank before the e-mail address is refused, which shows that
    // it is not quietly trimmed away. Three blanks count as no comment.
    const struct {
        const char* name;
        const char* email;
        const char* phone;
        const char* comments;
        const char* told;
    } refused[] = {
        {"everything empty", "", "", "", "Please input and then proceed"},
        {"an e-mail with a blank before it", " guest@example.test", "3001234567", "Tea", "Please enter valid email"},
        {"an e-mail without a domain", "guest@", "3001234567", "Tea", "Please enter valid email"},
        // The country's rules say what is wrong with the number, and nothing else is said.
        {"a number outside the country's rules", "guest@example.test", "1234567890", "Tea", "Enter a valid phone number"},
        {"comments of blanks only", "guest@example.test", "3001234567", "   ", "Please add comments and then proceed"},
    };
    // All three fields are refilled for each row, so nothing from the row before can help or
    // hinder the check under test.
    for (const auto& row : refused) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(fill(QStringLiteral("complaintEmail"), QString::fromUtf8(row.email)));
        ASSERT_NO_FATAL_FAILURE(fill(QStringLiteral("complaintPhone"), QString::fromUtf8(row.phone)));
        ASSERT_NO_FATAL_FAILURE(fill(QStringLiteral("complaintComments"), QString::fromUtf8(row.comments)));
        click(QStringLiteral("complaintSubmit"));
        settle();
        // Looks for the message within the toast's text, so other wording around it, such as a
        // title, does not matter.
        EXPECT_TRUE(toastText().contains(QString::fromUtf8(row.told))) << toastText().toStdString();
        EXPECT_EQ(navigator().currentRoute(), Routes::COMPLAINT_AND_SUGGESTIONS);
    }
    // The requests are counted over the whole test, so one look after the loop covers all five
    // refusals. It also means that the single request expected further down can only be the
    // accepted one.
    EXPECT_TRUE(backend().requestsTo("POST", "/api/v1/complaints").empty()) << "nothing refused was sent";
    screenshot(QStringLiteral("support_feedback_refused"));

    // Mixed case in the address and blanks around the comments are deliberate input: the body is
    // compared with both exactly as typed. Blanks alone were refused above, yet blanks around real
    // words are kept.
    ASSERT_NO_FATAL_FAILURE(fill(QStringLiteral("complaintEmail"), QStringLiteral("Guest@Example.test")));
    ASSERT_NO_FATAL_FAILURE(fill(QStringLiteral("complaintPhone"), QStringLiteral("3001234567")));
    ASSERT_NO_FATAL_FAILURE(fill(QStringLiteral("complaintComments"), QStringLiteral("  Bigger portions, please.  ")));
    click(QStringLiteral("complaintType_COMPLAINT"));
    click(QStringLiteral("complaintSubmit"));
    // Waits for both the dialog and the recorded request, since the body is read right after. Each
    // round settles the window first to let the page move on. If twenty seconds pass without both,
    // the failure prints the toast, which would name a check that refused the form.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            settle();
            return shownNamed(QStringLiteral("dialogPrimaryButton")) && !backend().requestsTo("POST", "/api/v1/complaints").empty();
        },
        std::chrono::seconds(20)))
        << toastText().toStdString();
    const auto sent = backend().requestsTo("POST", "/api/v1/complaints");
    // Exactly one request shows that a single click does not submit twice, and makes the front()
    // below valid.
    ASSERT_EQ(sent.size(), 1u);
    const boost::json::object body = boost::json::parse(sent.front().body).as_object();
    EXPECT_EQ(body.at("businessId").as_string(), "usr-1") << "no business stored: the signed-in user is the tenant";
    EXPECT_EQ(body.at("homeBusinessId").as_string(), "usr-1");
    EXPECT_EQ(body.at("type").as_string(), "COMPLAINT");
    EXPECT_EQ(body.at("email").as_string(), "Guest@Example.test");
    // The ten digits typed, 3001234567, go out with +92 in front, without blanks or dashes.
    EXPECT_EQ(body.at("phoneNumber").as_string(), "+923001234567");
    EXPECT_EQ(body.at("comments").as_string(), "  Bigger portions, please.  ");
    // The id comes with the scripted answer, as "cmp-1", so the request must not carry one of its
    // own.
    EXPECT_FALSE(body.contains("id"));
    screenshot(QStringLiteral("support_feedback_sent"));
    // The route is read only after this click: it is the dialog's button that leads back to the
    // hub.
    click(QStringLiteral("dialogPrimaryButton"));
    settle();
    EXPECT_EQ(navigator().currentRoute(), Routes::SETTING_SCREEN_OPTIONS);
}

// Whose feedback it is: the stored business, else the signed-in user, else the platform's global
// tenant for somebody signed in nowhere.
TEST_F(SupportScreens, FeedbackIsFiledUnderTheBusinessElseTheUserElseTheGlobalTenant)
{
    // The steps build on one another, because the resolver takes no arguments and reads what is
    // stored. First there is only a user, giving "usr-1". Then a business is stored beside that
    // user and wins, giving "biz-1".
    EXPECT_EQ(ComplaintAndSuggestionsController::resolveComplaintTenantId(), QStringLiteral("usr-1"));
    withBusinessProfile();
    EXPECT_EQ(ComplaintAndSuggestionsController::resolveComplaintTenantId(), QStringLiteral("biz-1"));
    // Nobody signed in: both stored records are empty.
    Session::storeLoggedInUser(User::empty());
    // The business has to be emptied together with the user: it ranks first, so "biz-1" left in
    // place would keep the global tenant from being reached.
    SharedPrefQuery::storeDefaultBusiness(Business::empty(BusinessConfigDefaults::builtIn()));
    EXPECT_EQ(ComplaintAndSuggestionsController::resolveComplaintTenantId(), QStringLiteral("morvessa-global-feedback"));
}

// Records what the page asked to open; answers as it is told.
class SupportLauncher final : public UrlLauncher {
public:
    // Addresses are noted before the answer is given, so refused attempts are listed as well.
    QStringList opened;
    // Governs only what open() answers. canOpen() says yes regardless, so a refusal shows up when
    // the address is opened and not in a question asked beforehand.
    bool accept = true;
    bool canOpen(const QUrl&) override { return true; }
    bool open(const QUrl& url) override
    {
        opened << url.toString();
        return accept;
    }
    // Shares the list and the answer with open(), so the tests do not depend on which of the two
    // ways the page uses.
    bool openInWebView(const QUrl& url) override { return open(url); }
};

// Puts a recording launcher and a counting toast sink in place of the program's own, and keeps a
// copy of the settings the tests change. These are shared by the whole process, so whatever SetUp
// replaces, TearDown must put back, or later tests would run with it.
class CustomerSupport : public SupportScreens {
protected:
    void SetUp() override
    {
        SupportScreens::SetUp();
        savedEnvironment = AppSettings::enviromentSetupMap;
        savedEmail = AppSettings::supportEmail;
        UrlUtilsProbe::setLauncher(launcher);
        // Every toast counted, then shown as before.
        previousSink = fw::setFeedbackSink({});
        // Setting an empty sink hands back the one in use, which is how it is obtained here. The
        // counting sink starts as a copy of it, so only the toast handler differs and other
        // feedback goes where it went before.
        fw::FeedbackSink counting = previousSink;
        // The handler holds a pointer to this fixture, so it must be out of use before the fixture
        // is destroyed; TearDown sees to that. Entries are kept as "title: message", the form the
        // tests compare with.
        counting.toast = [this](fw::ToastKind kind, const QString& title, const QString& message) {
            toasts << title + QStringLiteral(": ") + message;
            // A sink may come without a toast handler, and calling an empty one would throw.
            if (previousSink.toast)
                previousSink.toast(kind, title, message);
        };
        fw::setFeedbackSink(counting);
    }
    void TearDown() override
    {
        // This fixture's replacements are undone before the base class tears down, the reverse of
        // the order in SetUp.
        fw::setFeedbackSink(previousSink);
        UrlUtilsProbe::setLauncher(nullptr);
        AppSettings::enviromentSetupMap = savedEnvironment;
        AppSettings::supportEmail = savedEmail;
        SupportScreens::TearDown();
    }
    // Must run before the page is opened in these tests, so that the page is built from these
    // values. The handles are written in different ways on purpose: Instagram's has an "@" that
    // its address drops, and YouTube's has none although its address needs one.
    void configureEverything()
    {
        AppSettings::supportEmail = QStringLiteral("help@morvessa.example");
        AppSettings::enviromentSetupMap.insert(QStringLiteral("siteAddress"), QStringLiteral("https://morvessa.example"));
        AppSettings::enviromentSetupMap.insert(QStringLiteral("supportChatUrl"), QStringLiteral("https://chat.morvessa.example/help"));
        AppSettings::enviromentSetupMap.insert(
            QStringLiteral("socialHandles"),
            QVariantMap{{QStringLiteral("instagram"), QStringLiteral("@morvessa.eats")},
                        {QStringLiteral("facebook"), QStringLiteral("morvessa")},
                        {QStringLiteral("youtube"), QStringLiteral("MorvessaKitchen")}});
    }
    // Gives an empty string if the name is not found or belongs to another kind of widget, so a
    // comparison with expected text fails with a readable message instead of a crash.
    QString cardText(const QString& name)
    {
        auto* text = dynamic_cast<kitcards::CardText*>(find<QWidget>(name));
        return text ? text->text() : QString();
    }

    // Shared with the program through the probe, while the fixture keeps its own hold on it to
    // read the list and change the answer during a test.
    std::shared_ptr<SupportLauncher> launcher = std::make_shared<SupportLauncher>();
    fw::FeedbackSink previousSink;
    QStringList toasts;
    // The whole map is kept, not single keys, because the tests both insert and remove entries.
    QVariantMap savedEnvironment;
    QString savedEmail;
};

// Each way the installation names opens where it says; the page is reached from the hub.
TEST_F(CustomerSupport, EachConfiguredWayOpensItsAddressFromTheHub)
{
    configureEverything();
    auto opened = openAbovePage(Routes::SETTING_SCREEN_OPTIONS);
    click(QStringLiteral("settingsCategory_support"));
    click(QStringLiteral("settingsCustomerSupport"));
    ASSERT_EQ(navigator().currentRoute(), Routes::CUSTOMER_SUPPORT);
    EXPECT_EQ(cardText(QStringLiteral("supportGetInTouch")), QStringLiteral("GET IN TOUCH"));
    EXPECT_EQ(cardText(QStringLiteral("supportFindUs")), QStringLiteral("YOU CAN ALSO FIND US AT"));
    EXPECT_EQ(cardText(QStringLiteral("supportEmailValue")), QStringLiteral("help@morvessa.example"));
    EXPECT_EQ(cardText(QStringLiteral("supportLiveChatValue")), QStringLiteral("Open support chat"));
    screenshot(QStringLiteral("support_customer"));
    const struct {
        const char* tap;
        const char* address;
    } rows[] = {
        {"supportEmail", "mailto:help@morvessa.example"},
        {"supportWebsite", "https://morvessa.example"},
        {"supportLiveChat", "https://chat.morvessa.example/help"},
        {"supportInstagram", "https://www.instagram.com/morvessa.eats"},
        {"supportFacebook", "https://www.facebook.com/morvessa"},
        {"supportYoutube", "https://www.youtube.com/@MorvessaKitchen"},
    };
    for (const auto& row : rows) {
        // Emptied before each tap, so comparing with a list of one address proves that the tap
        // opened that address, once, and nothing else.
        launcher->opened.clear();
        click(QString::fromLatin1(row.tap));
        EXPECT_EQ(launcher->opened, QStringList{QString::fromLatin1(row.address)}) << row.tap;
    }
    // The launcher accepted every address, so no failure message may have been raised on the way.
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u'|').toStdString();
    click(QStringLiteral("appBarBack"));
    EXPECT_EQ(navigator().currentRoute(), Routes::SETTING_SCREEN_OPTIONS);
}

// A way that cannot be opened says so once while the word is on screen, and again after.
TEST_F(CustomerSupport, AWayThatCannotOpenSaysSoOnceWhileTheWordIsShown)
{
    configureEverything();
    // The settings stay complete, so the ways are all offered and fail only at the moment of
    // opening.
    launcher->accept = false;
    auto opened = openAbovePage(Routes::CUSTOMER_SUPPORT);
    // The chat is tapped twice and two other ways once each, to show that the message is held back
    // for the same way and for different ones.
    for (const char* tap : {"supportLiveChat", "supportLiveChat", "supportEmail", "supportWebsite"})
        click(QString::fromLatin1(tap));
    // Four taps make four attempts: only the message is held back, not the opening.
    EXPECT_EQ(launcher->opened.size(), 4);
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Could not open: Try again or check your connection.")});
    // The wait is meant to outlast the message on screen. The next failure is then told again,
    // which brings the count from one to two.
    settle(std::chrono::seconds(3));
    click(QStringLiteral("supportLiveChat"));
    EXPECT_EQ(toasts.size(), 2);
}

// Nothing configured: the page offers no way that leads nowhere and promises no reply none of
// them could bring, and still reads whole.
TEST_F(CustomerSupport, OffersNoWayTheInstallationDoesNotName)
{
    AppSettings::supportEmail.clear();
    AppSettings::enviromentSetupMap.remove(QStringLiteral("siteAddress"));
    AppSettings::enviromentSetupMap.remove(QStringLiteral("supportChatUrl"));
    // A plain-http site and a handle that is not one are not offered either.
    AppSettings::enviromentSetupMap.insert(QStringLiteral("siteAddress"), QStringLiteral("http://morvessa.example"));
    // The handle contains slashes and a question mark, so no address is made from it. It is the
    // only handle given, which leaves the social card with nothing to show, and the card is
    // expected to be gone as well.
    AppSettings::enviromentSetupMap.insert(QStringLiteral("socialHandles"),
                                           QVariantMap{{QStringLiteral("instagram"), QStringLiteral("../evil?x=1")}});
    auto opened = openAbovePage(Routes::CUSTOMER_SUPPORT);
    for (const char* name : {"supportContactCard", "supportSocialCard", "supportEmail", "supportWebsite", "supportInstagram"})
        EXPECT_FALSE(shownNamed(QString::fromLatin1(name))) << name;
    EXPECT_EQ(cardText(QStringLiteral("supportHeading")), QStringLiteral("How can we help?"));
    EXPECT_FALSE(shownNamed(QStringLiteral("supportFooter"))) << "no reply within 24 hours without a way to write";
    screenshot(QStringLiteral("support_customer_nothing_configured"));
}

// The reply within 24 hours is promised when one way to write to the team is named, whichever it
// is, and not when only the social pages are.
TEST_F(CustomerSupport, PromisesAReplyOnlyWhenAWayToWriteIsNamed)
{
    struct Row {
        const char* name;
        const char* email;
        const char* site;
        const char* chat;
        bool socials;
        bool promise;
    };
    // Each row writes all four settings, blanks included, so nothing from the row before stays
    // behind. A blank counts as not named. The first three rows name one way to write each, and
    // the last names only a social page.
    const Row rows[] = {
        {"e-mail alone", "help@morvessa.example", "", "", false, true},
        {"the site alone", "", "https://morvessa.example", "", false, true},
        {"the chat alone", "", "", "https://chat.morvessa.example/help", false, true},
        {"the social pages alone", "", "", "", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AppSettings::supportEmail = QString::fromLatin1(row.email);
        AppSettings::enviromentSetupMap.insert(QStringLiteral("siteAddress"), QString::fromLatin1(row.site));
        AppSettings::enviromentSetupMap.insert(QStringLiteral("supportChatUrl"), QString::fromLatin1(row.chat));
        AppSettings::enviromentSetupMap.insert(QStringLiteral("socialHandles"),
                                               row.socials ? QVariant(QVariantMap{{QStringLiteral("instagram"), QStringLiteral("@morvessa.eats")}})
                                                           : QVariant(QVariantMap{}));
        auto opened = openAbovePage(Routes::CUSTOMER_SUPPORT);
        // A row names either a way to write or a social page, never both, so the one flag gives
        // the expected state of both cards.
        EXPECT_EQ(shownNamed(QStringLiteral("supportContactCard")), !row.socials);
        EXPECT_EQ(shownNamed(QStringLiteral("supportSocialCard")), row.socials);
        EXPECT_EQ(shownNamed(QStringLiteral("supportFooter")), row.promise);
        if (row.promise) {
            EXPECT_EQ(cardText(QStringLiteral("supportFooter")),
                      QStringLiteral("We aim to respond within 24 hours. Thank you for choosing Morvessa."));
        }
        // Leaves the page so that the next round opens it anew with its own settings.
        navigator().back();
        settle();
    }
}

// Needs neither window nor settings, because the address is worked out from the two strings alone;
// hence a plain test without the fixture.
TEST(CustomerSupportPages, AHandleBecomesItsNetworksPageOnlyWhenItIsPlain)
{
    // "@our.kitchen" loses its "@" and " our_kitchen " its blanks, while YouTube's address carries
    // exactly one "@". A slash or a question mark rules a handle out, and "@" alone leaves no name
    // to use. The last row has a plain handle but a network that is not known.
    const struct {
        const char* network;
        const char* handle;
        const char* page; // empty: none
    } rows[] = {
        {"instagram", "@our.kitchen", "https://www.instagram.com/our.kitchen"},
        {"instagram", " our_kitchen ", "https://www.instagram.com/our_kitchen"},
        {"facebook", "our-kitchen", "https://www.facebook.com/our-kitchen"},
        {"youtube", "@OurKitchen", "https://www.youtube.com/@OurKitchen"},
        {"youtube", "our/kitchen", ""},
        {"instagram", "a?b=c", ""},
        {"instagram", "@", ""},
        {"instagram", "", ""},
        {"tiktok", "ours", ""},
    };
    for (const auto& row : rows) {
        const auto page = CustomerSupportController::socialPage(QString::fromLatin1(row.network), QString::fromLatin1(row.handle));
        // No page becomes an empty string here, which lets the table write "" for none and compare
        // all rows in the same way.
        EXPECT_EQ(page.value_or(QString()), QString::fromLatin1(row.page)) << row.network << " " << row.handle;
    }
}

} // namespace
