// The team screens on screen against the fake back end: the large-screen list and form (an edit
// keeps the stored phone and sends a cleared contact and document list; a new member's password
// and PIN reach only the request; the reset dialog opens empty from the form), the phone list,
// form and detail, and the permission and allocation screens (the role opened for, "all roles"
// turned into the eight roles at the first change). Screenshots in both looks.
#include "app/base/json/json_read.h"
#include "app/core/constants/form_field_constants.h"
#include "app/core/constants/routes.h"
#include "app/core/session/session.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/pickers/drop_down_bottom_sheet.h"
#include "app/custom_widgets/pickers/selector_box.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/cards/business_allocation_item.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/team/mobile/controllers/create_update_team_controller.h"
#include "app/modules/team/mobile/controllers/detail_team_controller.h"
#include "app/modules/team/mobile/views/team_mob_views.h"
#include "app/modules/team/shared/controllers/feature_tasks_permission_assignment_controller.h"
#include "app/modules/team/shared/controllers/manage_team_controller.h"
#include "app/modules/team/shared/controllers/access_allocation_rules.h"
#include "app/modules/team/shared/controllers/menu_allocations_controller.h"
#include "app/modules/team/shared/views/team_access_views.h"
#include "app/modules/team/shared/controllers/team_credentials_reset.h"
#include "app/modules/team/shared/widgets/team_widgets.h"
#include "app/modules/team/web/controllers/manage_roles_web_controller.h"
#include "app/modules/team/web/views/manage_roles_web_view.h"
#include "app/custom_widgets/visuals/shimmer_card_grid.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include <QtWidgets/QToolButton>
#include "framework/async.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "remote/remote_fixture.h"
#include "support/answering_dialogs.h"
#include "support/fake_session_view.h"
#include "support/installed_theme.h"
#include "support/registered.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"

#include <boost/json.hpp>

#include <QtCore/QUrlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace team_screens_test {

using testsupport::ScriptedReply;

// Agrees to whatever the controllers ask. The coroutines finish at once with true and put nothing
// on screen, so a test using it goes straight past a confirmation or a success message.
struct YesDialogs final : ControllerDialogs {
    QCoro::Task<bool> confirm(QString, QString, QString) override { co_return true; }
    QCoro::Task<bool> success(QString, QString, QString) override { co_return true; }
};

// Every message logged while it lives.
class TeamLogCapture {
public:
    // qInstallMessageHandler returns the handler it replaces, and the destructor needs that value
    // to put it back. The list is static, so it is emptied here: otherwise lines caught by an
    // earlier capture would count for this one. For the same reason two captures must not live at
    // once.
    TeamLogCapture() : m_previous(qInstallMessageHandler(&TeamLogCapture::handle)) { s_lines.clear(); }
    // Ends the capture but leaves the caught lines in the static list until the next capture is
    // constructed.
    ~TeamLogCapture() { qInstallMessageHandler(m_previous); }
    static QString all() { return s_lines.join(u'\n'); }

private:
    // Static because Qt takes a plain function pointer with no object behind it, which is also why
    // the lines are kept in a static list. Messages are stored and not passed on to the previous
    // handler, so they don't reach the usual log output while a capture lives.
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message) { s_lines << message; }
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

// The list every test starts with. Tests count on its order: table row 0 is m1 and row 1 is m2. It
// has one page and no next one, and it leaves out the emergency contact and the documents, so a
// form that shows those must have read the single member.
const char* kMembers = R"({"data":[
 {"id":"m1","name":"Ayesha Till","userId":"ayesha","role":"CASHIER","status":"01","shiftCode":"01","phoneNo":"+441234567890"},
 {"id":"m2","name":"Bilal Rider","userId":"","role":"DELIVERY_PERSON","status":"02","shiftCode":"03","phoneNo":"+923001112233"},
 {"id":"m3","name":"Night Shift Cashier","userId":"night.c","role":"CASHIER","status":"01","shiftCode":"03","phoneNo":"+923004445566"}],
 "meta":{"pagination":{"page":1,"limit":100,"total":3,"totalPages":1,"hasNext":false}}})";

// The whole record of m1, as the single-member routes answer it. Its phone number has a +44 prefix
// and its emergency contact a +92 one, so a test can tell a number sent back untouched from one
// that was rewritten on the way.
const char* kFullAyesha = R"({"data":{"role":{"id":"m1","name":"Ayesha Till","userId":"ayesha","role":"CASHIER",
 "status":"01","shiftCode":"01","phoneNo":"+441234567890","emergencyContact":"+923001234567",
 "documents":["https://cdn.example/docs/id-card.png"]}}})";

// Joins the fake back end with a window to show pages in, and signs a SUPER_ADMIN in to business
// b1 before each test. A test registers the replies it needs, opens a controller with its view
// through open(), acts by widget names, and then checks the controller, the widgets or the
// recorded requests.
class TeamScreens : public remotetest::RemoteFixture, public testsupport::ScreenFixture {
protected:
    void SetUp() override
    {
        // GoogleTest calls just the most derived SetUp, so the base's has to be called by hand,
        // ahead of the lines that use the back end and the store.
        RemoteFixture::SetUp();
        // Emptied before the English texts go in, so no entry from an earlier test remains. The
        // tests compare shown words literally and need these texts installed.
        fw::Translations::instance().clear();
        l10n::installTranslations();
        // A fatal failure in SetUp makes GoogleTest skip the test's body, so no test runs without
        // its storage. TearDown still runs then.
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        // The session is process-wide. It is reset before it is installed, so that a user stored
        // by the test before doesn't carry over.
        Session::resetForTests();
        Session::install();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        // The same user goes into the fake session view and into the stored session. A test that
        // changes the role has to change both, as signInAs does further down.
        User me;
        me.id = QStringLiteral("me");
        me.name = QStringLiteral("Owner");
        me.role = QStringLiteral("SUPER_ADMIN");
        session->user = me;
        Session::storeLoggedInUser(me);
        // Carries the id and no menus or permissions. A screen that needs those must read
        // /businesses/b1 or be handed accessBusiness().
        Business business;
        business.id = QStringLiteral("b1");
        session->business = business;
        session->profileState = QStringLiteral("business");
        // The default member list. A test that wants other members registers its own reply for the
        // same method and path before it opens the screen.
        RemoteFixture::backend.on("GET", "/api/v1/roles", ScriptedReply::json(200, kMembers));
        // The allocation screens ask their confirmations through the dialogs the program provides.
        registry().put<ControllerDialogs>(std::make_shared<testsupport::AnsweringDialogs>());
    }
    // The look, the theme mode, the colours and the translations are shared by the whole process,
    // so they are put back for the test that runs next. The base is torn down last, the reverse of
    // SetUp.
    void TearDown() override
    {
        installed_theme::apply(false);
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
        fw::Translations::instance().clear();
        RemoteFixture::TearDown();
    }

    // Shows a new V for the controller and returns it. The view is built inside the callback,
    // which is where showPage asks for the page, and it is attached to the controller before it is
    // handed over, so the controller already knows its view when the page comes up. The pointer
    // returned is for looking only: the page belongs to the window's navigation, so don't delete
    // it.
    template <typename C, typename V>
    V* open(std::shared_ptr<C> controller)
    {
        V* view = nullptr;
        showPage([&] {
            view = new V(controller);
            controller->attachView(view);
            return view;
        });
        return view;
    }
    // The desktop team screen with its first page of members read.
    std::shared_ptr<ManageRolesWebController> openRolesScreen()
    {
        // Built without a reset dialog, so a test that needs the reset button must create its
        // controller itself and pass teamResetDialog().
        auto c = std::make_shared<ManageRolesWebController>(dialogs, &navigator());
        open<ManageRolesWebController, ManageRolesWebView>(c);
        // EXPECT and not ASSERT, because GoogleTest's fatal checks return without a value and
        // can't stand in a function that returns one.
        EXPECT_TRUE(settleUntil([&] { return !c->loading.value(); }));
        return c;
    }
    // The visible widget of that name in the window (pop-ups included), or null; no test failure.
    QWidget* shownWidget(const QString& name)
    {
        // Several widgets may carry the same name, for instance when a page lies hidden under the
        // current one, so the first visible one is taken. As null is a plain answer here, the call
        // can be polled inside settleUntil, both for a widget to appear and for it to go.
        for (QWidget* w : window()->findChildren<QWidget*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    // The line edit a form row of that name types into.
    QLineEdit* rowEdit(const QString& name)
    {
        // The name may belong to the line edit itself or to a row around it. In the second case
        // the first line edit inside the row is taken. The result is null as long as the row isn't
        // shown.
        QWidget* row = shownWidget(name);
        if (auto* edit = qobject_cast<QLineEdit*>(row))
            return edit;
        return row ? row->findChild<QLineEdit*>() : nullptr;
    }
    // Calls settle() ahead of every check, so queued events and replies are handled between two
    // looks at the condition. The condition may run many times, so it should be cheap and harmless
    // to repeat. Callers must check the result, since false means that the state was never
    // reached.
    bool settleUntil(const std::function<bool()>& done)
    {
        return testsupport::waitUntil([&] {
            settle();
            return done();
        });
    }
    // Types into the line edit named after the field plus "Input": "nameField" means
    // "nameFieldInput". Keys are sent in place of setText so that the field's own handling of
    // typed input runs, such as dropping letters from a PIN.
    void typeText(const QString& field, const QString& text)
    {
        auto* edit = find<QLineEdit>(field + QStringLiteral("Input"));
        // Being in a helper, a fatal check here leaves just the helper. The test is marked as
        // failed but goes on with its next line.
        ASSERT_NE(edit, nullptr) << field.toStdString();
        edit->setFocus();
        // Selecting all and deleting makes the new text replace the old one. It also means that an
        // empty text clears the field, since no key follows the Backspace.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        settle();
    }
    void choose(const QString& box, const QString& code)
    {
        auto* combo = find<QComboBox>(box);
        ASSERT_NE(combo, nullptr);
        // As a person's pick: the box's own "activated", which is what a choice writes back on.
        const int index = combo->findData(code);
        // Setting the index from code makes the box show the entry but doesn't emit activated(),
        // hence the signal by hand on the next line. For a code the box doesn't offer, findData
        // gives -1 and the box ends with no choice.
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
        settle();
    }
    // Clicks a row of the page now shown, not of the whole list: with ten rows a page, row 1 on
    // the second page is the twelfth member.
    void clickTableRow(int row)
    {
        auto* table = find<QTableView>(QString());
        // Takes the last visible table in the window, so a table left on a hidden page isn't
        // clicked by mistake.
        for (auto* t : window()->findChildren<QTableView*>())
            if (t->isVisible())
                table = t;
        ASSERT_NE(table, nullptr);
        // visualRect answers in the coordinates of the viewport, so the click must go to the
        // viewport too. Sent to the table itself it would be off by the header's height.
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        settle();
    }
    // Takes the light picture under the given name and the dark one with "_dark" added, as in
    // team_permissions and team_permissions_dark. It expects the light look on entry and leaves it
    // on. The settle() calls let the restyled widgets repaint before the next picture.
    void bothLooks(const QString& name)
    {
        screenshot(name);
        installed_theme::apply(true);
        settle();
        screenshot(name + QStringLiteral("_dark"));
        installed_theme::apply(false);
        settle();
    }
    boost::json::object lastBody(const char* method, const char* path)
    {
        // With no such request the failure is noted here and an empty object returned, so a later
        // at() on it throws and ends the test as well. To avoid that, wait for the request with
        // settleUntil before calling this.
        const auto sent = RemoteFixture::backend.requestsTo(method, path);
        EXPECT_FALSE(sent.empty()) << method << ' ' << path;
        return sent.empty() ? boost::json::object() : boost::json::parse(sent.back().body).as_object();
    }

    // Must stay above signedIn, which is initialised from it: members are built in the order they
    // are declared. They are destroyed in reverse, so the registration goes before this reference
    // to the session does.
    std::shared_ptr<testsupport::FakeSessionView> session = std::make_shared<testsupport::FakeSessionView>();
    testsupport::Registered<SessionView, testsupport::FakeSessionView> signedIn{session};
    std::shared_ptr<YesDialogs> dialogs = std::make_shared<YesDialogs>();
};

TEST_F(TeamScreens, AnEditKeepsTheStoredPhoneAndSendsTheClearedContactAndDocuments)
{
    // Clicking a table row reads the whole member through this route. The list has neither the
    // emergency contact nor the document that the test clears later.
    RemoteFixture::backend.on("GET", "/api/v1/roles/m1", ScriptedReply::json(200, kFullAyesha));
    RemoteFixture::backend.on("PUT", "/api/v1/roles/m1", ScriptedReply::json(200, kFullAyesha));
    // The program's own reset dialog, as the team feature hands it to the screen.
    auto c = std::make_shared<ManageRolesWebController>(dialogs, &navigator(), teamResetDialog());
    open<ManageRolesWebController, ManageRolesWebView>(c);
    // Not loading isn't enough by itself; the three members also have to be there, as the row
    // click below needs row 0 filled.
    ASSERT_TRUE(settleUntil([&] { return !c->loading.value() && c->shownMembers.size() == 3; }));
    bothLooks(QStringLiteral("team_desktop_list"));
    {
        auto* refresh = find<QToolButton>(QStringLiteral("refreshButton"));
        ASSERT_NE(refresh, nullptr);
        EXPECT_EQ(refresh->text(), QStringLiteral("Refresh"));
        EXPECT_FALSE(refresh->icon().isNull()) << "the refresh icon leads the word";
    }
    // The display switch names the mode shown and leads with its mark: a list, then a grid.
    auto* mode = find<QToolButton>(QStringLiteral("displayModeButton"));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->text(), QStringLiteral("List"));
    ASSERT_FALSE(mode->icon().isNull());
    // Icons can't be compared directly, so the drawn picture is kept and compared. The same button
    // object serves both modes, and its text and icon are changed in place.
    const QImage listMark = mode->icon().pixmap(18).toImage();
    click(QStringLiteral("displayModeButton"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("teamGrid"))->isVisible());
    EXPECT_EQ(mode->text(), QStringLiteral("Grid"));
    ASSERT_FALSE(mode->icon().isNull());
    EXPECT_NE(mode->icon().pixmap(18).toImage(), listMark) << "the grid's mark in place of the list's";
    screenshot(QStringLiteral("team_desktop_grid"));
    {
        // While the members load the grid stands as a page of placeholder cards, no words.
        c->loading.set(true);
        settle();
        // The loading flag is set by hand, which holds the screen in a state that otherwise passes
        // too quickly to look at. The members stay loaded, so the grid can come back as soon as
        // the flag is cleared.
        auto* cards = dynamic_cast<ShimmerCardGrid*>(find<QWidget>(QStringLiteral("teamGridSkeleton")));
        ASSERT_NE(cards, nullptr);
        EXPECT_TRUE(cards->isVisible());
        EXPECT_FALSE(find<QWidget>(QStringLiteral("teamGrid"))->isVisible());
        EXPECT_FALSE(find<QLabel>(QStringLiteral("teamMessage"))->isVisible());
        // The skeleton is asked for the cards it would lay out at its present width. There must be
        // as many as the page has rows, so the placeholders fill the same page as the real cards.
        EXPECT_EQ(cards->cards(cards->width(), window()->width()).size(), size_t(c->rowsPerPage.value()));
        screenshot(QStringLiteral("team_desktop_grid_loading"));
        c->loading.set(false);
        settle();
        EXPECT_TRUE(find<QWidget>(QStringLiteral("teamGrid"))->isVisible());
    }
    click(QStringLiteral("displayModeButton"));
    // Back in list mode the button has to draw the very picture it started with.
    EXPECT_EQ(mode->icon().pixmap(18).toImage(), listMark);

    // Row 0 is m1. The form leaves create mode once the member has been taken in, so that is what
    // the wait looks for.
    clickTableRow(0);
    ASSERT_TRUE(settleUntil([&] { return !c->form.createMode.value(); }));
    // The stored contact is +923001234567 and the field shows it without +92. The list never
    // carried a contact, so this value can only come from the single-member reply.
    EXPECT_EQ(c->form.emergency.text.value(), QStringLiteral("3001234567"));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("pinCodeField"))->isVisible()) << "editing asks for no PIN";
    // A read-only phone field means that +441234567890 can't be retyped here, and the save further
    // down must send it back character for character.
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("phoneFieldInput"))->isReadOnly());
    bothLooks(QStringLiteral("team_desktop_member_edit"));

    // The reset sheet is reached from the form and opens empty.
    click(QStringLiteral("resetCredentialsButton"));
    // Set inside the wait's condition, so when the wait succeeds it already points at the visible
    // sheet.
    QWidget* sheet = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (sheet = shownWidget(QStringLiteral("roleResetSheet"))) != nullptr; }));
    for (auto* edit : sheet->findChildren<QLineEdit*>())
        EXPECT_TRUE(edit->text().isEmpty());
    // The sheet's second button leaves without a reset. The wait for the sheet to go matters,
    // since an open sheet would lie over the form that is used next.
    click(QStringLiteral("roleResetSheetSecondary"));
    ASSERT_TRUE(settleUntil([&] { return shownWidget(QStringLiteral("roleResetSheet")) == nullptr; }));

    // Typing an empty text just deletes what was there, leaving the contact empty. The next click
    // removes the one document, number 0.
    typeText(QStringLiteral("emergencyContactField"), QString());
    click(QStringLiteral("removeDocument_0"));
    click(QStringLiteral("teamSaveButton"));
    // The save runs asynchronously. The body may be read only after the back end has recorded the
    // PUT.
    ASSERT_TRUE(settleUntil([&] { return !RemoteFixture::backend.requestsTo("PUT", "/api/v1/roles/m1").empty(); }));
    const auto body = lastBody("PUT", "/api/v1/roles/m1");
    EXPECT_EQ(body.at("phoneNo"), "+441234567890") << "the stored number, not re-read under this country's rule";
    EXPECT_FALSE(body.contains("emergencyContact")) << "an emptied text is left out; the server clears it";
    EXPECT_FALSE(body.contains("documents")) << "no documents left: the list is left out; the server clears it";
    EXPECT_EQ(body.at("userId"), "ayesha") << "the texts still set are sent";
    // This form offers no PIN while editing, and the request must not carry an empty PIN or
    // password either, which could be taken for a change of it.
    EXPECT_FALSE(body.contains("pinCode") || body.contains("password"));
    ASSERT_TRUE(settleUntil([&] { return c->form.createMode.value(); })) << "back to adding after the save";
}

TEST_F(TeamScreens, ANewMembersPasswordAndPinGoOnlyIntoTheRequest)
{
    // The reply names just the id, the name and the role, which is enough for the form to treat
    // the member as saved.
    RemoteFixture::backend.on("POST", "/api/v1/roles",
                              ScriptedReply::json(200, R"({"data":{"role":{"id":"m9","name":"Sana Till","role":"CASHIER"}}})"));
    auto c = std::make_shared<ManageRolesWebController>(dialogs, &navigator());
    open<ManageRolesWebController, ManageRolesWebView>(c);
    ASSERT_TRUE(settleUntil([&] { return !c->loading.value(); }));
    // Installed before the first secret is typed, so it covers the typing, the validation, the
    // request and the wiping. It lives to the end of the test, past the check that reads it.
    TeamLogCapture log;
    typeText(QStringLiteral("nameField"), QStringLiteral("Sana Till"));
    typeText(QStringLiteral("phoneField"), QStringLiteral("3001234567"));
    typeText(QStringLiteral("userIdField"), QStringLiteral("sana.t"));
    typeText(QStringLiteral("passwordField"), QStringLiteral("long enough"));
    // The letter is dropped as it is typed: "13a5790" leaves the six digits 135790.
    typeText(QStringLiteral("pinCodeField"), QStringLiteral("13a5790"));
    EXPECT_EQ(c->form.pin.text.value(), QStringLiteral("135790")) << "digits only";
    choose(QStringLiteral("roleTypeField"), QStringLiteral("CASHIER"));
    choose(QStringLiteral("statusTypeField"), QStringLiteral("01"));
    choose(QStringLiteral("shiftTypeField"), QStringLiteral("02"));
    bothLooks(QStringLiteral("team_desktop_member_new"));
    click(QStringLiteral("teamSaveButton"));
    // Waits for the POST itself. The screen's other request to this path is the GET for the list,
    // which requestsTo keeps apart by method.
    ASSERT_TRUE(settleUntil([&] { return !RemoteFixture::backend.requestsTo("POST", "/api/v1/roles").empty(); }));
    const auto body = lastBody("POST", "/api/v1/roles");
    EXPECT_EQ(body.at("pinCode"), "135790");
    EXPECT_EQ(body.at("password"), "long enough");
    EXPECT_EQ(body.at("role"), "CASHIER");
    // Typed as 3001234567 and sent with the country prefix, +923001234567. Compare the edit test,
    // where the stored number goes back unchanged.
    EXPECT_EQ(body.at("phoneNo"), "+923001234567");
    // Create mode was on from the start, so the emptied name is what shows that the save has
    // finished. The two secrets are checked after that point.
    ASSERT_TRUE(settleUntil([&] { return c->form.createMode.value() && c->form.name.text.value().isEmpty(); }));
    EXPECT_TRUE(c->form.pin.text.value().isEmpty() && c->form.password.text.value().isEmpty()) << "wiped once sent";
    // Everything logged since the capture began, in one text. If a secret is found, the whole log
    // is printed with the failure to show which message held it.
    const QString logged = TeamLogCapture::all();
    EXPECT_FALSE(logged.contains(QStringLiteral("135790")) || logged.contains(QStringLiteral("long enough")))
        << logged.toStdString();
}

// Clear after a refused Save: a new member's form, every field empty and none with a message,
// and nothing sent.
TEST_F(TeamScreens, ClearEmptiesTheMemberFormAndItsMessages)
{
    auto c = openRolesScreen();
    typeText(QStringLiteral("nameField"), QStringLiteral("Sana Till"));
    typeText(QStringLiteral("passwordField"), QStringLiteral("long enough"));
    // The user ID, the role and other fields are still empty, so the form refuses the save and
    // marks what is missing. The test needs those messages in place before it clears them.
    click(QStringLiteral("teamSaveButton"));
    ASSERT_TRUE(settleUntil([&] { return !c->form.userId.error.value().isEmpty(); }));
    EXPECT_FALSE(c->form.roleCode.error.value().isEmpty());
    click(QStringLiteral("clearFormButton"));
    // A longer settle than usual, so that a message arriving late, after the clearing, would still
    // be caught by the loop below.
    settle(std::chrono::milliseconds(100));
    TeamMemberForm& f = c->form;
    // Goes through the nine fields by address and checks text and message of each. A field added
    // to the form has to be added here too, or clearing it goes unchecked.
    for (fw::FormField* field : {&f.name, &f.phone, &f.userId, &f.password, &f.pin, &f.emergency, &f.roleCode, &f.statusCode,
                                 &f.shiftCode}) {
        EXPECT_TRUE(field->text.value().isEmpty()) << field->text.value().toStdString();
        EXPECT_TRUE(field->error.value().isEmpty()) << field->error.value().toStdString();
    }
    EXPECT_TRUE(f.createMode.value());
    // The loop looked at the controller's fields; these lines check that the widgets followed,
    // both the typed text and the message under a field.
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("nameFieldInput"))->text().isEmpty());
    EXPECT_TRUE(find<QLabel>(QStringLiteral("userIdFieldError"))->text().isEmpty());
    screenshot(QStringLiteral("team_desktop_member_cleared"));
    // Neither the refused save nor the clearing may create a member.
    EXPECT_TRUE(RemoteFixture::backend.requestsTo("POST", "/api/v1/roles").empty());
}

// The member form's fields are the form-field registry's, named after the screen and its
// controller's identity: what is typed on screen is the registered text, a second screen keeps
// apart, and a closed screen leaves no field (and so no typed password) behind.
TEST_F(TeamScreens, TheMemberFormsFieldsAreRegisteredUnderTheScreensIdentityAndGoWithIt)
{
    auto c = std::make_shared<ManageRolesWebController>(dialogs, &navigator());
    open<ManageRolesWebController, ManageRolesWebView>(c);
    ASSERT_TRUE(settleUntil([&] { return !c->loading.value(); }));
    typeText(QStringLiteral("nameField"), QStringLiteral("Sana Till"));
    typeText(QStringLiteral("passwordField"), QStringLiteral("long enough"));
    // A single registry for the whole process. Fields of screens open at the same time stand side
    // by side in it and are told apart by their names alone.
    auto& registry = FormFieldConstants::instance();
    // The name contains the controller's address as a number: at address 4096 the name field would
    // be ManageRolesWebView_4096_nameField. The cast to the base class matters, because a base
    // part may lie at another address than the whole object, and the names use the base's.
    const QString prefix = QStringLiteral("ManageRolesWebView_%1_")
                               .arg(quintptr(static_cast<RoleManagementBaseController*>(c.get())));
    // Comparing the lists checks the order as well as the nine names, so adding, renaming or
    // reordering a field shows up here.
    EXPECT_EQ(registry.getAllControllerKeys().filter(prefix),
              (QStringList{prefix + "nameField", prefix + "phoneField", prefix + "userIdField", prefix + "passwordField",
                           prefix + "pinCodeField", prefix + "emergencyContactField", prefix + "roleField",
                           prefix + "statusField", prefix + "shiftField"}));
    EXPECT_EQ(registry.getController(prefix + "nameField")->text(), QStringLiteral("Sana Till"));
    // Compares addresses: the registry must lead to the form's own field, not to a copy that would
    // drift apart from it.
    EXPECT_EQ(&registry.getController(prefix + "passwordField")->field(), &c->form.password);

    // This second controller gets no view. Its fields are registered all the same, so registration
    // comes from the controller and doesn't wait for a page.
    auto other = std::make_shared<ManageRolesWebController>(dialogs, &navigator());
    EXPECT_NE(other->form.nameOf(QStringLiteral("nameField")), prefix + "nameField");
    EXPECT_TRUE(other->form.name.text.value().isEmpty()) << "a second screen starts empty";
    other->form.password.input(QStringLiteral("another secret"));
    // Asking for the name of an empty field gives the bare prefix. It has to be taken now, because
    // the form that computes it is gone after the reset below.
    const QString otherPrefix = other->form.nameOf(QString());
    // This handle outlives the controller, which makes it possible to see afterwards that the
    // field was disposed and its text wiped, and not merely taken off the list.
    auto otherPassword = registry.getController(other->form.nameOf(QStringLiteral("passwordField")));
    // Drops the test's reference, and with it the controller. The removal of its fields is part of
    // that destruction, with no closing call needed before it.
    other.reset();
    EXPECT_TRUE(registry.getAllControllerKeys().filter(otherPrefix).isEmpty()) << "a closed screen leaves no field";
    EXPECT_TRUE(registry.getAllFormKeyNames().filter(otherPrefix).isEmpty());
    EXPECT_TRUE(otherPassword->isDisposed());
    EXPECT_TRUE(otherPassword->text().isEmpty()) << "nor its typed password";
    EXPECT_EQ(c->form.password.text.value(), QStringLiteral("long enough")) << "the open screen keeps its own";
}

TEST_F(TeamScreens, ThePhoneListOpensTheDetailAndTheDetailNamesTheRole)
{
    auto c = std::make_shared<ManageTeamController>(dialogs, &navigator());
    open<ManageTeamController, ManageTeamMobView>(c);
    ASSERT_TRUE(settleUntil([&] { return !c->loading.value() && c->shownMembers.size() == 3; }));
    // A phone's size, set once the list is in. The test ends by restoring kWindowSize.
    window()->setFixedSize(420, 800);
    settle();
    {
        // While the list loads: fifteen shimmering member rows in the list's place, no words.
        c->loading.set(true);
        settle();
        QWidget* skeleton = find<QWidget>(QStringLiteral("teamSkeleton"));
        ASSERT_NE(skeleton, nullptr);
        EXPECT_TRUE(skeleton->isVisible());
        EXPECT_EQ(skeleton->findChildren<QWidget*>(QStringLiteral("teamSkeletonRow")).size(), 15);
        EXPECT_FALSE(find<QWidget>(QStringLiteral("teamList"))->isVisible());
        EXPECT_FALSE(find<QLabel>(QStringLiteral("teamMessage"))->isVisible());
        // Clearing the flag is enough to bring the list back, since the members were loaded all
        // along and no new request is made for them.
        c->loading.set(false);
        settle();
        EXPECT_TRUE(find<QWidget>(QStringLiteral("teamList"))->isVisible());
    }
    {
        auto* add = find<QToolButton>(QStringLiteral("addNewMemberButton"));
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add->text(), QStringLiteral("Add New"));
        EXPECT_FALSE(add->icon().isNull()) << "the plus icon leads the words";
        EXPECT_EQ(add->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    }
    bothLooks(QStringLiteral("team_mobile_list"));
    // Shows that the search ignores both blanks and case: "Night Shift Cashier" without blanks
    // reads "nightshiftcashier", which contains "ftca" across the word boundary. The other two
    // names don't contain it.
    type(QStringLiteral("teamSearchField"), QStringLiteral("ftca"));
    ASSERT_EQ(c->shownMembers.size(), 1u);
    EXPECT_EQ(c->shownMembers.at(0).id, QStringLiteral("m3"));

    User rider;
    rider.id = QStringLiteral("m2");
    rider.name = QStringLiteral("Bilal Rider");
    rider.role = QStringLiteral("DELIVERY_PERSON");
    rider.shiftCode = QStringLiteral("03");
    rider.phoneNo = QStringLiteral("+923001112233");
    // The member arrives in the argument map under "user", the way a route hands it over, so the
    // detail has its facts at once.
    auto detail = std::make_shared<DetailTeamController>(dialogs, &navigator(), fw::ArgMap{{QStringLiteral("user"), rider}});
    open<DetailTeamController, DetailTeamMobView>(detail);
    // The program's bar titled with the member's name, its delete icon before its edit icon; the
    // edit icon reads the whole member before opening the form.
    {
        auto* title = dynamic_cast<CustomText*>(find<QWidget>(QStringLiteral("appBarTitle")));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->shownText(), QStringLiteral("Bilal Rider"));
        auto* remove = dynamic_cast<AppBarIconButton*>(find<QWidget>(QStringLiteral("deleteMemberButton")));
        auto* edit = dynamic_cast<AppBarIconButton*>(find<QWidget>(QStringLiteral("editMemberButton")));
        ASSERT_NE(remove, nullptr);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(remove->icon(), MaterialIcon::deleteOutline);
        EXPECT_EQ(edit->icon(), MaterialIcon::edit);
        QWidget* strip = find<QWidget>(QStringLiteral("appBarActions"));
        ASSERT_NE(strip, nullptr);
        EXPECT_TRUE(strip->isAncestorOf(remove) && strip->isAncestorOf(edit));
        // The icons and the title have different parents, so their positions are only comparable
        // as global ones.
        EXPECT_LT(remove->mapToGlobal(QPoint()).x(), edit->mapToGlobal(QPoint()).x()) << "delete stands before edit";
        EXPECT_GT(remove->mapToGlobal(QPoint()).x(), title->mapToGlobal(QPoint()).x()) << "the icons stand after the title";
        // The read is answered with a failure, so no form opens over the detail and the checks
        // below still find it on screen.
        RemoteFixture::backend.on("GET", "/api/v1/roles/m2", ScriptedReply::json(500, R"({"success":false})"));
        // The count is taken just before the click, so that exactly one further read is asked for,
        // whatever was read earlier.
        const auto before = RemoteFixture::backend.requestsTo("GET", "/api/v1/roles/m2").size();
        click(QStringLiteral("editMemberButton"));
        EXPECT_TRUE(settleUntil([&] { return RemoteFixture::backend.requestsTo("GET", "/api/v1/roles/m2").size() == before + 1; }));
    }
    // Codes become words here: DELIVERY_PERSON reads "Delivery Person" and shift 03 reads "Night".
    EXPECT_EQ(find<QLabel>(QStringLiteral("detailRoleValue"))->text(), QStringLiteral("Delivery Person"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("detailShiftValue"))->text(), QStringLiteral("Night"));
    // Each fact leads with its icon in a well, left of its label and value.
    for (const char* card : {"detailPhone", "detailRole", "detailShift"}) {
        SCOPED_TRACE(card);
        auto* well = find<QLabel>(QString::fromLatin1(card) + QStringLiteral("Icon"));
        ASSERT_NE(well, nullptr);
        EXPECT_FALSE(well->pixmap().isNull());
        EXPECT_LT(well->mapToGlobal(QPoint()).x(), find<QWidget>(QString::fromLatin1(card) + QStringLiteral("Value"))->mapToGlobal(QPoint()).x());
    }
    EXPECT_NE(find<QWidget>(QStringLiteral("roleReportCard")), nullptr);
    // The cards that lead on lie on a light tint of the primary colour, not on the plain surface.
    for (const char* name : {"activityAllocationCard", "permissionCard", "roleReportCard"}) {
        SCOPED_TRACE(name);
        const QImage shot = find<QWidget>(QString::fromLatin1(name))->grab().toImage();
        // One pixel, 40 in from the right edge and at half the height, stands for the card's
        // ground. If a card ever draws something at that spot, this has to move.
        const QColor ground = shot.pixelColor(shot.width() - 40, shot.height() / 2);
        const QColor surface = AppColors::instance().cardSurface;
        const QColor primary = AppColors::primary();
        // The sum of the differences of red, green and blue. From (250, 250, 250) to (240, 245,
        // 250) it is 10 + 5 + 0 = 15.
        const auto distance = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        // Asks just that the ground lies nearer to the primary colour than the plain surface does,
        // so the exact strength of the tint may change without breaking the test.
        EXPECT_LT(distance(ground, primary), distance(surface, primary)) << ground.name().toStdString();
    }
    screenshot(QStringLiteral("team_mobile_detail"));
    // Its cards open the permission screen of the member's role and the allocation screen.
    {
        std::vector<std::pair<QString, QString>> opened; // the route, the role handed to it
        // Puts a stub page behind each route that notes the route and the role it was given. The
        // stubs hold a reference to the local list, so these routes may only be opened while this
        // block runs. The path is captured by value because the loop variable changes.
        for (const QString& path : {Routes::FEATURE_TASKS_PERMISSION_ASSIGNMENT, Routes::FEATURE_TASKS_PERMISSION_ASSIGNMENT_MOB,
                                    Routes::BUSINESS_DASHBOARD_MENU_ALLOCATIONS_MAIN})
            navigator().routes().add({.path = path, .page = [&opened, path](const fw::RouteContext& ctx) {
                                          // A route opened without a role is noted as "-", which
                                          // tells "no role was handed over" apart from an empty
                                          // role.
                                          opened.push_back({path, fw::argValue<QString>(ctx.arguments, QStringLiteral("role"))
                                                                      .value_or(QStringLiteral("-"))});
                                          return new QLabel(path);
                                      }});
        struct Tap {
            const char* card;
            QStringList routes; // either form of the route
            const char* role;
        };
        const Tap taps[] = {
            {"permissionCard",
             {Routes::FEATURE_TASKS_PERMISSION_ASSIGNMENT, Routes::FEATURE_TASKS_PERMISSION_ASSIGNMENT_MOB},
             "DELIVERY_PERSON"},
            {"activityAllocationCard", {Routes::BUSINESS_DASHBOARD_MENU_ALLOCATIONS_MAIN}, "-"},
        };
        // The detail is opened afresh for each card and the list emptied first, so the first entry
        // belongs to this tap. Going back at the end takes the stub page off again.
        for (const Tap& t : taps) {
            SCOPED_TRACE(t.card);
            opened.clear();
            open<DetailTeamController, DetailTeamMobView>(detail);
            click(QString::fromLatin1(t.card));
            ASSERT_TRUE(settleUntil([&] { return !opened.empty(); }));
            // The permission screen has a large and a phone route, and either one is right here.
            // The allocation card has a single route.
            EXPECT_TRUE(t.routes.contains(opened.front().first)) << opened.front().first.toStdString();
            EXPECT_EQ(opened.front().second, QString::fromLatin1(t.role));
            navigator().back();
            settle();
        }
    }

    auto form =
        std::make_shared<CreateUpdateTeamController>(dialogs, &navigator(), fw::ArgMap{{QStringLiteral("isCreate"), true}});
    open<CreateUpdateTeamController, CreateUpdateTeamMobView>(form);
    // Adding asks for a PIN, the opposite of the edit form checked in the first test.
    EXPECT_TRUE(find<QWidget>(QStringLiteral("pinCodeField"))->isVisible());
    bothLooks(QStringLiteral("team_mobile_member_form"));
    window()->setFixedSize(kWindowSize);
}

TEST_F(TeamScreens, TheMemberFormIsTitledAddEmployeeWhetherItAddsOrEdits)
{
    User cashier;
    cashier.id = QStringLiteral("m3");
    cashier.name = QStringLiteral("Demo Cashier");
    cashier.role = QStringLiteral("CASHIER");
    cashier.phoneNo = QStringLiteral("+923001112233");
    // One way of opening the form, with the title and the mode expected of it.
    struct Row {
        const char* name;
        fw::ArgMap arguments;
        const char* title;
        bool adds; // the form's mode: a new member, or the one passed
    };
    const Row rows[] = {
        {"a new member", fw::ArgMap{{QStringLiteral("isCreate"), true}}, "Add Employee", true},
        {"no arguments at all", fw::ArgMap{}, "Add Employee", true},
        {"a member passed", fw::ArgMap{{QStringLiteral("isCreate"), false}, {QStringLiteral("user"), cashier}}, "Add Employee", false},
        {"a member passed without the flag", fw::ArgMap{{QStringLiteral("user"), cashier}}, "Add Employee", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto form = std::make_shared<CreateUpdateTeamController>(dialogs, &navigator(), r.arguments);
        open<CreateUpdateTeamController, CreateUpdateTeamMobView>(form);
        auto* title = dynamic_cast<CustomText*>(find<QWidget>(QStringLiteral("appBarTitle")));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->shownText().toStdString(), r.title);
        // The mode follows the member passed, not just the flag: no arguments at all means adding,
        // and a member without the flag means editing. The title stays the same in all four rows.
        EXPECT_EQ(form->form.createMode.value(), r.adds);
    }
}

// The phone form takes input by the task right alone, adding or editing, whoever the member is:
// a cashier with the right to update edits the owner's record, and the back end's refusal of
// that change is what the save shows. The owner's role is not one a cashier may give, so the
// role stays empty until an allowed one is picked.
TEST_F(TeamScreens, ThePhoneFormTakesInputByTheRightAloneAndShowsTheBackEndsRefusal)
{
    // Changes the role in the fake session view and in the stored session together, so that code
    // reading either one sees the same user. It must run before the controller is created for the
    // role to count from the start.
    const auto signInAs = [&](const char* role) {
        User me = session->user.value_or(User());
        me.role = QString::fromLatin1(role);
        session->user = me;
        Session::storeLoggedInUser(me);
    };
    User owner;
    owner.id = QStringLiteral("o1");
    owner.name = QStringLiteral("Demo Owner");
    owner.userId = QStringLiteral("owner");
    owner.role = QStringLiteral("SUPER_ADMIN");
    owner.status = QStringLiteral("01");
    owner.shiftCode = QStringLiteral("01");
    owner.phoneNo = QStringLiteral("+441234567890");
    // Differs from the owner only in its id, "me", which is that of the signed-in user. That is
    // what makes it one's own account.
    User self = owner;
    self.id = QStringLiteral("me");
    // Also a copy of the owner, so the name stays "Demo Owner" while the id and the role become a
    // cashier's. The replies registered below repeat this.
    User cashier = owner;
    cashier.id = QStringLiteral("m1");
    cashier.role = QStringLiteral("CASHIER");
    const char* fullOwner = R"({"data":{"role":{"id":"o1","name":"Demo Owner","userId":"owner","role":"SUPER_ADMIN",
 "status":"01","shiftCode":"01","phoneNo":"+441234567890"}}})";
    RemoteFixture::backend.on("GET", "/api/v1/roles/o1", ScriptedReply::json(200, fullOwner));
    // Each form of the table reads its member too; an unanswered read would toast over the refusal.
    RemoteFixture::backend.on("GET", "/api/v1/roles/me",
                              ScriptedReply::json(200, R"({"data":{"role":{"id":"me","name":"Demo Owner","role":"SUPER_ADMIN","status":"01"}}})"));
    RemoteFixture::backend.on("GET", "/api/v1/roles/m1",
                              ScriptedReply::json(200, R"({"data":{"role":{"id":"m1","name":"Demo Owner","role":"CASHIER","status":"01"}}})"));
    RemoteFixture::backend.on(
        "PUT", "/api/v1/roles/o1",
        ScriptedReply::json(403, R"({"success":false,"error":{"code":"PERMISSION_DENIED","message":"Your role cannot manage this staff account."}})"));
    struct Row {
        const char* name;
        const char* role;
        // Held by value, so each row has its own member. An empty optional stands for adding.
        std::optional<User> member; // none: adding
        bool takesInput;
    };
    const Row rows[] = {
        {"a cashier on the owner", "CASHIER", owner, true},
        {"the owner on their own account", "SUPER_ADMIN", self, true},
        {"a cashier adding", "CASHIER", std::nullopt, true},
        {"a cook on a cashier", "ORDER_PREPARATION", cashier, false},
        {"a cook adding", "ORDER_PREPARATION", std::nullopt, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        signInAs(r.role);
        // isCreate is true exactly when the row has no member, and in that case "user" is left out
        // of the map altogether.
        fw::ArgMap arguments{{QStringLiteral("isCreate"), !r.member}};
        if (r.member)
            arguments.emplace(QStringLiteral("user"), *r.member);
        auto form = std::make_shared<CreateUpdateTeamController>(dialogs, &navigator(), arguments);
        open<CreateUpdateTeamController, CreateUpdateTeamMobView>(form);
        // The cook's role fails whether it edits or adds, and the cashier's passes even on the
        // owner's record. The answer thus depends on the signed-in role and not on whose record it
        // is.
        EXPECT_EQ(form->editAllowed.value(), r.takesInput);
        auto* name = find<QLineEdit>(QStringLiteral("nameFieldInput"));
        ASSERT_NE(name, nullptr);
        // Fields that take no input are made transparent to the mouse and are not disabled, so
        // look for this attribute and not for isEnabled().
        EXPECT_EQ(name->testAttribute(Qt::WA_TransparentForMouseEvents), !r.takesInput);
        // The save button stays clickable in every row, also where the fields are locked.
        EXPECT_FALSE(find<QWidget>(QStringLiteral("teamSaveButton"))->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    // The cashier saves a change to the owner: the role must be one a cashier may give, then the
    // change is sent and the back end's refusal is shown; the form stays with what was typed.
    signInAs("CASHIER");
    auto form = std::make_shared<CreateUpdateTeamController>(
        dialogs, &navigator(), fw::ArgMap{{QStringLiteral("isCreate"), false}, {QStringLiteral("user"), owner}});
    open<CreateUpdateTeamController, CreateUpdateTeamMobView>(form);
    // Waits until the owner's data stands in the form. Typing earlier could be overwritten when
    // the data arrives.
    ASSERT_TRUE(settleUntil([&] { return form->form.name.text.value() == QStringLiteral("Demo Owner"); }));
    EXPECT_TRUE(form->form.roleCode.text.value().isEmpty()) << "the owner's role is no choice of a cashier's";
    typeText(QStringLiteral("nameField"), QStringLiteral("Taken Over"));
    // Cleared before each save, so the last toast is that save's answer and not one left over from
    // the forms above.
    toasts.clear();
    click(QStringLiteral("teamSaveButton"));
    ASSERT_TRUE(settleUntil([&] { return !toasts.empty(); }));
    EXPECT_EQ(toasts.back().message, QStringLiteral("Please input and then proceed"));
    // The missing role stops the save in the form itself, so nothing may have reached the back end
    // yet.
    EXPECT_TRUE(RemoteFixture::backend.requestsTo("PUT", "/api/v1/roles/o1").empty());
    choose(QStringLiteral("roleTypeField"), QStringLiteral("ORDER_TAKER"));
    toasts.clear();
    click(QStringLiteral("teamSaveButton"));
    ASSERT_TRUE(settleUntil([&] { return !toasts.empty(); }));
    // A refusal of rights reads in its code's own words, whatever the server said.
    EXPECT_EQ(toasts.back().message, QStringLiteral("You do not have permission to perform this action."));
    // The server's sentence about the staff account is not the one shown: the code
    // PERMISSION_DENIED picks the text, and the toast is an error.
    EXPECT_EQ(toasts.back().kind, fw::ToastKind::Error);
    const auto body = lastBody("PUT", "/api/v1/roles/o1");
    EXPECT_EQ(body.at("name"), "Taken Over");
    EXPECT_EQ(body.at("role"), "ORDER_TAKER");
    // After the refusal the form is still editing and still holds the typed name, so the user can
    // try again. A successful save would have returned it to adding.
    EXPECT_FALSE(form->form.createMode.value());
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("nameFieldInput"))->text(), QStringLiteral("Taken Over"));
    screenshot(QStringLiteral("team_mobile_member_refused"));
}

// A business with one section, one feature and two tasks. ROLES_VIEW is granted to SUPER_ADMIN and
// CASHIER, ROLES_CREATE to SUPER_ADMIN alone, so for a cashier one box is checked and the other
// isn't. Two tests replace the one-role list by searching for its text, so that text must occur
// just once.
const char* kAccess = R"({"data":{"business":{"id":"b1","name":"Cafe","dashboardSideMenus":{},"businessDashboardAccess":{
 "employeeAndRoleManagement":{"id":"ID_BD_PARENT_EMPLOYEES","title":"Employees","showOrder":7,"isActionable":false,
  "allocation":["ALL_ROLES"],"items":[{"id":"ID_BD_MANAGE_ROLES","title":"Manage Team","showOrder":1,
  "allocation":["ALL_ROLES"],"featureName":"Team","featureDescription":"Staff accounts.","permissions":[
   {"optionId":"ROLES_VIEW","optionName":"View team","description":"See the staff list.",
    "errorMessage":"You are not allowed to view roles or team.","permissionsByRoles":["SUPER_ADMIN","CASHIER"]},
   {"optionId":"ROLES_CREATE","optionName":"Add member","description":"Add staff.",
    "errorMessage":"You are not allowed to create role or member.","permissionsByRoles":["SUPER_ADMIN"]}]}]}}}}})";

// The business of kAccess, as the session or a route hands it to an allocation screen.
Business accessBusiness()
{
    // Takes in what the reader reports about the document. The helper doesn't check it, so
    // mistakes in kAccess show up in the tests that use the business. The parsed document is a
    // local and must stay alive until fromMap returns.
    jsonio::ReadStatus status;
    const auto doc = boost::json::parse(kAccess);
    return Business::fromMap(doc.at("data").at("business").as_object(), status, BusinessConfigDefaults::builtIn());
}

TEST_F(TeamScreens, ThePermissionScreenStartsOnTheRoleItWasOpenedForAndAnAllocationChipAddsItsOwnRole)
{
    RemoteFixture::backend.on("GET", "/api/v1/businesses/b1", ScriptedReply::json(200, kAccess));
    // The role passed here is the one the screen starts on. Without it the check for "Cashier"
    // below would test nothing.
    auto permissions = std::make_shared<FeatureTasksPermissionAssignmentController>(QStringLiteral("CASHIER"));
    showPage([&] { return new FeatureTasksPermissionView(permissions, &navigator(), false); });
    // Polls with findChild, which just gives null until the document has been read and the task
    // rows have been built.
    ASSERT_TRUE(settleUntil([&] { return window()->findChild<QCheckBox*>(QStringLiteral("task_ROLES_VIEW")) != nullptr; }));
    auto* role = dynamic_cast<kit::SelectorBox*>(find<QWidget>(QStringLiteral("roleSelector")));
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->text(), QStringLiteral("Cashier"));
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("task_ROLES_VIEW"))->isChecked());
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("task_ROLES_CREATE"))->isChecked());
    bothLooks(QStringLiteral("team_permissions"));

    // This controller is handed the business and has no read to wait for, unlike the permission
    // screen above.
    auto allocations = std::make_shared<MenuAllocationsController>(MenuAllocationsController::Kind::primary,
                                                                   std::make_shared<testsupport::AnsweringDialogs>(),
                                                                   accessBusiness());
    showPage([&] { return new MenuAllocationsView(allocations, false); });
    const QString chip = QStringLiteral("chip_ID_BD_MANAGE_ROLES_");
    ASSERT_TRUE(settleUntil([&] { return window()->findChild<QAbstractButton*>(chip + QStringLiteral("CASHIER")) != nullptr; }));
    // Each row starts closed; opened, it shows the eight chips.
    EXPECT_FALSE(find<QAbstractButton>(chip + QStringLiteral("CASHIER"))->isVisible());
    click(QStringLiteral("allocation_ID_BD_MANAGE_ROLESTileHeader"));
    settle();
    // No chip is checked although the allocation holds ALL_ROLES: a chip stands for the role of
    // its own name, and ALL_ROLES isn't one of these.
    for (const QString& role : access_rules::assignableRoles()) {
        EXPECT_TRUE(find<QAbstractButton>(chip + role)->isVisible()) << role.toStdString();
        EXPECT_FALSE(find<QAbstractButton>(chip + role)->isChecked()) << "\"ALL_ROLES\" has no chip of its own";
    }
    click(chip + QStringLiteral("CASHIER"));
    settle();
    EXPECT_TRUE(find<QAbstractButton>(chip + QStringLiteral("CASHIER"))->isChecked());
    // Choosing one role leaves the other chips as they were.
    EXPECT_FALSE(find<QAbstractButton>(chip + QStringLiteral("STORE_MANAGER"))->isChecked());
    // The list grows at its end: from ALL_ROLES to ALL_ROLES, CASHIER. The comparison covers the
    // order too.
    EXPECT_EQ(allocations->selectedAllocations().at(QStringLiteral("ID_BD_MANAGE_ROLES")),
              (QStringList{QStringLiteral("ALL_ROLES"), QStringLiteral("CASHIER")}))
        << "the chip adds its own role; what the list held stays";
    screenshot(QStringLiteral("team_allocations"));
}

// The large screen's bar has no back arrow and carries the two actions; the role's box opens a menu
// under it, one row per role (a code without a label reads with blanks), the current one checked.
// A row makes it the role and the tasks show its rights; a menu closed without a pick changes nothing.
TEST_F(TeamScreens, TheLargeScreenChoosesTheRoleFromAMenuUnderItsBox)
{
    // A copy, so that the shared document stays as it is for the other tests.
    std::string access = kAccess;
    // The closing bracket right after SUPER_ADMIN makes this match the list of ROLES_CREATE and
    // not the longer one of ROLES_VIEW. If the text weren't there, replace() would throw on the
    // position not found.
    const std::string only = R"("permissionsByRoles":["SUPER_ADMIN"])";
    access.replace(access.find(only), only.size(), R"("permissionsByRoles":["SUPER_ADMIN","NIGHT_SHIFT_LEAD"])");
    RemoteFixture::backend.on("GET", "/api/v1/businesses/b1", ScriptedReply::json(200, access));
    // The added NIGHT_SHIFT_LEAD has no label of its own. It must still turn up as a choice,
    // because roles named in the document are offered as well.
    auto permissions = std::make_shared<FeatureTasksPermissionAssignmentController>(QStringLiteral("CASHIER"));
    showPage([&] { return new FeatureTasksPermissionView(permissions, &navigator(), false); });
    ASSERT_TRUE(settleUntil([&] { return window()->findChild<QCheckBox*>(QStringLiteral("task_ROLES_VIEW")) != nullptr; }));

    // The large screen's actions stand in its bar, which has no back arrow; the phone's bar goes
    // back and its actions stand on the row under it.
    const auto checkBar = [&](bool phone) {
        SCOPED_TRACE(phone ? "phone" : "large screen");
        CustomAppBarCustom* bar = nullptr;
        // The phone's page is shown later in this test while the large one may still exist under
        // it, so only a visible bar counts. The save button is picked the same way.
        for (QWidget* w : window()->findChildren<QWidget*>(QStringLiteral("permissionAppBar")))
            if (w->isVisible())
                bar = dynamic_cast<CustomAppBarCustom*>(w);
        // A failure here leaves only this lambda, and the test goes on after the call.
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->titleText()->shownText(), QStringLiteral("Feature & Task Permissions"));
        EXPECT_EQ(bar->backButton() != nullptr, phone) << "only the phone's bar goes back";
        QWidget* save = nullptr;
        for (QWidget* w : window()->findChildren<QWidget*>(QStringLiteral("savePermissionsButton")))
            if (w->isVisible())
                save = w;
        ASSERT_NE(save, nullptr);
        // One check for both forms: on the large screen the button lies inside the bar, on the
        // phone outside it.
        EXPECT_EQ(bar->isAncestorOf(save), !phone);
    };
    checkBar(false);
    click(QStringLiteral("permSection_employeeAndRoleManagementHeader"));
    click(QStringLiteral("permFeature_ID_BD_MANAGE_ROLESHeader"));
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("task_ROLES_CREATE"))->isChecked());

    // A menu is a window of its own and not a child of the test window, so it is looked for among
    // the application's top-level widgets.
    auto shownMenu = [&]() -> QMenu* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->objectName() == QLatin1String("roleMenu") && m->isVisible())
                return m;
        return nullptr;
    };
    auto* box = find<QWidget>(QStringLiteral("roleSelector"));
    // Closing comes first because it must leave the role alone. The second round then starts from
    // CASHIER again, which the check for the marked row relies on.
    for (const bool pick : {false, true}) {
        SCOPED_TRACE(pick ? "a row picked" : "closed");
        click(QStringLiteral("roleSelector"));
        ASSERT_TRUE(settleUntil([&] { return shownMenu() != nullptr; }));
        QMenu* menu = shownMenu();
        EXPECT_EQ(menu->pos(), box->mapToGlobal(QPoint(0, box->height()))) << "under the box, its left edges lined up";
        QStringList rows, checked;
        for (QAction* a : menu->actions()) {
            // Each row's text begins with two characters for the mark, so mid(2) turns "✓ Cashier"
            // into "Cashier". The marked texts are kept whole, which is why the tick appears in
            // the comparison below.
            rows << a->text().mid(2).trimmed();
            if (a->isChecked())
                checked << a->text();
        }
        // One row for every role the controller knows, including the one that only the document
        // names.
        EXPECT_EQ(rows.size(), permissions->roleCodes().size());
        EXPECT_EQ(rows.value(0), QStringLiteral("Super Admin"));
        EXPECT_TRUE(rows.contains(QStringLiteral("NIGHT SHIFT LEAD"))) << rows.join(u',').toStdString();
        EXPECT_EQ(checked, QStringList{QStringLiteral("✓ Cashier")});
        if (!pick) {
            screenshot(QStringLiteral("team_permissions_role_menu"));
            menu->close();
            settle();
            EXPECT_EQ(permissions->selectedRole, QStringLiteral("CASHIER"));
            continue;
        }
        // Triggers the row's action directly, with no mouse click, so it doesn't matter where the
        // row lies in the menu.
        menu->findChild<QAction*>(QStringLiteral("roleMenu_SUPER_ADMIN"))->trigger();
        settle();
        EXPECT_EQ(permissions->selectedRole, QStringLiteral("SUPER_ADMIN"));
        EXPECT_EQ(dynamic_cast<kit::SelectorBox*>(box)->text(), QStringLiteral("Super Admin"));
        // SUPER_ADMIN has ROLES_CREATE and CASHIER hasn't, so this box changes only if the tasks
        // were filled again for the new role.
        EXPECT_TRUE(find<QCheckBox>(QStringLiteral("task_ROLES_CREATE"))->isChecked()) << "the new role's rights";
    }

    window()->setFixedSize(420, 800);
    // The same controller under the phone's form of the view. The wait also asks for the phone
    // view by name, since the large page's boxes alone could satisfy it.
    showPage([&] { return new FeatureTasksPermissionView(permissions, &navigator(), true); });
    ASSERT_TRUE(settleUntil([&] {
        auto* box = window()->findChild<QCheckBox*>(QStringLiteral("task_ROLES_VIEW"));
        return box && window()->findChild<QWidget*>(QStringLiteral("FeatureTasksPermissionAssignmentMobView"));
    }));
    checkBar(true);
    window()->setFixedSize(kWindowSize);
}

TEST_F(TeamScreens, ThePermissionScreenOpensItsSectionsOnDemandSearchesAndOffersTheSideMenus)
{
    RemoteFixture::backend.on("GET", "/api/v1/businesses/b1", ScriptedReply::json(200, kAccess));
    auto permissions = std::make_shared<FeatureTasksPermissionAssignmentController>(QStringLiteral("CASHIER"));
    showPage([&] { return new FeatureTasksPermissionView(permissions, &navigator(), false); });
    const QString section = QStringLiteral("permSection_employeeAndRoleManagement");
    ASSERT_TRUE(settleUntil([&] { return window()->findChild<QWidget*>(section) != nullptr; }));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("permissionInfoLine"))->isVisible());
    EXPECT_EQ(find<QLabel>(QStringLiteral("permissionInfoLineText"))->text(),
              QStringLiteral("Expand a section to configure menu access & task permissions. Save to apply."));
    EXPECT_FALSE(find<QLabel>(QStringLiteral("permissionInfoLineMark"))->pixmap().isNull()) << "the band leads with its info mark";
    int cards = 0;
    // Counts the feature cards by the start of their names, inside this section only, to compare
    // with the number on the badge.
    for (QWidget* w : find<QWidget>(section)->findChildren<QWidget*>())
        cards += w->objectName().startsWith(QStringLiteral("feature_")) ? 1 : 0;
    // Keeps the next check meaningful: with no card found, a badge of 0 would pass.
    EXPECT_GT(cards, 0);
    EXPECT_EQ(find<QLabel>(QStringLiteral("sectionCount_employeeAndRoleManagement"))->text(), QString::number(cards))
        << "the badge counts the section's features";
    EXPECT_FALSE(find<QWidget>(QStringLiteral("menu_ID_BD_MANAGE_ROLES"))->isVisible()) << "sections start closed";

    // Opened by hand: the feature's main-menu row is the controller's allocation, and a flip changes it.
    click(section + QStringLiteral("Header"));
    auto* mainMenu = dynamic_cast<SwitchTile*>(find<QWidget>(QStringLiteral("menu_ID_BD_MANAGE_ROLES")));
    ASSERT_TRUE(mainMenu && mainMenu->isVisible());
    // On for the cashier because the feature's allocation is ALL_ROLES, which covers every role.
    EXPECT_TRUE(mainMenu->value());
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("task_ROLES_VIEW"))->isVisible()) << "a feature starts closed";
    click(QStringLiteral("menu_ID_BD_MANAGE_ROLES"));
    // The flip reaches the controller's allocation for the selected role at once, with no save in
    // between.
    EXPECT_FALSE(permissions->isFeatureMenuAllocatedForSelectedRole(QStringLiteral("ID_BD_MANAGE_ROLES")));
    EXPECT_FALSE(mainMenu->value());
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("task_ROLES_VIEW"))->isVisible()) << "the switch does not open the card";
    // The card opens by its header. The switch lies on the same card but is a separate target.
    click(QStringLiteral("permFeature_ID_BD_MANAGE_ROLESHeader"));
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("task_ROLES_VIEW"))->isVisible());

    // A search that finds nothing keeps the bar and says so; one that finds the team opens its
    // section, and the section the user opened stays open through the search.
    EXPECT_TRUE(dynamic_cast<kit::CustomSearchField*>(find<QWidget>(QStringLiteral("permissionSearchField"))));
    EXPECT_EQ(dynamic_cast<kit::CustomSearchField*>(find<QWidget>(QStringLiteral("permissionSearchField")))->hintText(),
              QStringLiteral("Search..."));
    type(QStringLiteral("permissionSearchFieldInput"), QStringLiteral("no such words anywhere"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("permissionEmpty"))->text(), QStringLiteral("No features match your search."));
    // The role box and the info line must stay when nothing is found, since the user needs the
    // search bar's surroundings to get back.
    EXPECT_TRUE(find<QWidget>(QStringLiteral("roleSelector"))->isVisible());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("permissionInfoLine"))->isVisible());
    click(QStringLiteral("permissionSearchFieldClear"));
    EXPECT_TRUE(permissions->searchText().isEmpty()) << "the clear button empties the search";
    // The words stand in the error message of ROLES_CREATE, "not allowed to create role or
    // member", in other letter case. The task's visible name is "Add member", so the search reads
    // more than names.
    type(QStringLiteral("permissionSearchFieldInput"), QStringLiteral("Create ROLE"));
    settle();
    // The "nothing found" label is gone from the window, not merely hidden, which is why findChild
    // is used and null expected.
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("permissionEmpty")), nullptr);
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("task_ROLES_CREATE"))->isVisible());
    bothLooks(QStringLiteral("team_permissions_sections"));

    // The bar's two actions name what they do, each led by its icon.
    for (const auto& [name, words] : {std::pair{"sideMenuOptionsButton", "Side Menu Options"}, std::pair{"savePermissionsButton", "Save"}}) {
        SCOPED_TRACE(name);
        auto* button = dynamic_cast<CustomButtonNew*>(find<QWidget>(QString::fromLatin1(name)));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->label(), QString::fromLatin1(words));
        EXPECT_TRUE(button->isEnabled()) << "offered once the document is read";
    }
    // "Side Menu Options" shows the side-menu allocation over the screen.
    click(QStringLiteral("sideMenuOptionsButton"));
    // The side menus come up as a pop-up inside the same window. It is polled for, since it opens
    // asynchronously.
    ASSERT_TRUE(settleUntil([&] {
        QWidget* popup = window()->findChild<QWidget*>(QStringLiteral("DashboardSideMenuAllocationView"));
        return popup && popup->isVisible();
    }));
    screenshot(QStringLiteral("team_permissions_side_menu"));
}

} // namespace team_screens_test

namespace team_screens_test {

// Builds a list reply with members m0 to m(count-1), the first three ORDER_TAKER and the others
// CASHIER. It claims to be the single page of a limit of 100, so the count should stay at or under
// that. For 25 members there are 3 order takers and 22 cashiers.
std::string teamManyMembers(int count)
{
    boost::json::array members;
    for (int i = 0; i < count; ++i)
        members.push_back({{"id", "m" + std::to_string(i)},
                           {"name", "Member " + std::to_string(i)},
                           {"userId", "member" + std::to_string(i)},
                           {"role", i < 3 ? "ORDER_TAKER" : "CASHIER"},
                           {"status", "01"},
                           {"shiftCode", "01"},
                           {"phoneNo", "+923001234567"}});
    // Boost.JSON turns a braced list of pairs that each start with a string into an object; that
    // is what gives the nested braces here and above their meaning.
    boost::json::object body{
        {"data", members},
        {"meta", {{"pagination", {{"page", 1}, {"limit", 100}, {"total", count}, {"totalPages", 1}, {"hasNext", false}}}}}};
    return boost::json::serialize(body);
}

TEST_F(TeamScreens, AShorterTabNeverLeavesThePagePastItsEndAndANarrowWindowShowsOnePanel)
{
    RemoteFixture::backend.on("GET", "/api/v1/roles", ScriptedReply::json(200, teamManyMembers(25)));
    RemoteFixture::backend.on("GET", "/api/v1/roles/m11",
                              ScriptedReply::json(200, R"({"data":{"role":{"id":"m11","name":"Member 11","userId":"member11",
                                 "role":"CASHIER","status":"01","shiftCode":"01","phoneNo":"+923001234567"}}})"));
    auto c = std::make_shared<ManageRolesWebController>(dialogs, &navigator());
    open<ManageRolesWebController, ManageRolesWebView>(c);
    ASSERT_TRUE(settleUntil([&] { return !c->loading.value() && c->shownMembers.size() == 25; }));
    // 25 members at ten to a page make pages of 10, 10 and 5.
    EXPECT_EQ(c->pageCount(), 3);
    // Pages count from zero, so this is the second one, m10 to m19.
    c->page.set(1);
    settle();
    // The second row of the second page is the twelfth member.
    clickTableRow(1);
    ASSERT_TRUE(settleUntil([&] { return c->form.member().id == QStringLiteral("m11"); }));
    // Takes the opened member out of the form before the tabs are tried.
    c->clearUserData();
    // The third page exists for all 25 members but not for the three order takers, so changing the
    // tab must bring the page number back. Otherwise the slice would start past the end and the
    // table would stay empty.
    c->page.set(2);
    click(QStringLiteral("teamTab_ORDER_TAKER"));
    EXPECT_EQ(c->shownMembers.size(), 3u);
    EXPECT_EQ(c->page.value(), 0) << "the tab's one page, not the third";
    EXPECT_EQ(c->pageSlice().size(), 3u);

    // 640 is under the width of 720 at which list and form stand side by side.
    window()->setFixedSize(640, 800);
    settle();
    EXPECT_TRUE(find<QWidget>(QStringLiteral("teamTable"))->isVisible());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("teamMemberForm"))->isVisible()) << "the list alone under 720";
    // Back to a list long enough for a second page; the order takers' tab has just one. Row 1 of
    // that page is m11 again, whose reply is registered above.
    click(QStringLiteral("teamTab_00"));
    c->page.set(1);
    settle();
    clickTableRow(1);
    // In the narrow window a chosen member turns the display over to the form, and this flag is
    // what does it.
    ASSERT_TRUE(settleUntil([&] { return c->panelSelected.value(); }));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("teamMemberForm"))->isVisible());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("teamTable"))->isVisible());
    screenshot(QStringLiteral("team_desktop_narrow_form"));
    // Back does two things: it shows the list again and empties the form, so the member just left
    // can't be saved by accident later.
    click(QStringLiteral("webSplitBackButton"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("teamTable"))->isVisible());
    EXPECT_TRUE(c->form.createMode.value() && c->form.name.text.value().isEmpty()) << "Back clears the form";
    window()->setFixedSize(kWindowSize);
}

TEST_F(TeamScreens, ThePhonePermissionScreenListsTheTasksInOneColumn)
{
    RemoteFixture::backend.on("GET", "/api/v1/businesses/b1", ScriptedReply::json(200, kAccess));
    auto permissions = std::make_shared<FeatureTasksPermissionAssignmentController>(QStringLiteral("CASHIER"));
    window()->setFixedSize(420, 800);
    showPage([&] { return new FeatureTasksPermissionView(permissions, &navigator(), true); });
    // Waits for the task box to exist. It still lies in a closed section and a closed feature,
    // which are opened next so that it can be clicked.
    ASSERT_TRUE(settleUntil([&] { return window()->findChild<QCheckBox*>(QStringLiteral("task_ROLES_CREATE")) != nullptr; }));
    click(QStringLiteral("permSection_employeeAndRoleManagementHeader"));
    click(QStringLiteral("permFeature_ID_BD_MANAGE_ROLESHeader"));
    click(QStringLiteral("task_ROLES_CREATE"));
    // The cashier starts without ROLES_CREATE, so one click has to turn it on for the role the
    // screen was opened for.
    EXPECT_TRUE(permissions->isTaskSelected(QStringLiteral("ROLES_CREATE")));
    bothLooks(QStringLiteral("team_permissions_mobile"));
    window()->setFixedSize(kWindowSize);
}

// The phone chooses the role from a "Select role" sheet, not a drop-down: one row per role with
// its label (a code without one reads with blanks for its underscores), the current role checked,
// the rows within half the window. A row makes it the role and the tasks show that role's rights;
// the close button changes nothing.
TEST_F(TeamScreens, ThePhoneChoosesTheRoleInTheSelectRoleSheet)
{
    // As in the test of the large screen's menu, the document gets one more role, one that has no
    // label.
    std::string access = kAccess;
    const std::string only = R"("permissionsByRoles":["SUPER_ADMIN"])";
    access.replace(access.find(only), only.size(), R"("permissionsByRoles":["SUPER_ADMIN","NIGHT_SHIFT_LEAD"])");
    RemoteFixture::backend.on("GET", "/api/v1/businesses/b1", ScriptedReply::json(200, access));
    auto permissions = std::make_shared<FeatureTasksPermissionAssignmentController>(QStringLiteral("CASHIER"));
    window()->setFixedSize(420, 800);
    showPage([&] { return new FeatureTasksPermissionView(permissions, &navigator(), true); });
    ASSERT_TRUE(settleUntil([&] { return window()->findChild<QCheckBox*>(QStringLiteral("task_ROLES_VIEW")) != nullptr; }));
    auto* selector = dynamic_cast<kit::SelectorBox*>(find<QWidget>(QStringLiteral("roleSelector")));
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(selector->isVisible());
    EXPECT_EQ(selector->text(), QStringLiteral("Cashier"));
    click(QStringLiteral("permSection_employeeAndRoleManagementHeader"));
    click(QStringLiteral("permFeature_ID_BD_MANAGE_ROLESHeader"));
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("task_ROLES_VIEW"))->isChecked());

    // Unlike the large screen's menu, the sheet is a widget inside the window, so it is found
    // among the window's children. Null means that no sheet is visible, and both opening and
    // closing are waited for that way.
    auto sheet = [&]() -> kit::OptionSheetPanel* {
        for (auto* w : window()->findChildren<QWidget*>(QStringLiteral("optionSheet")))
            if (w->isVisible())
                return dynamic_cast<kit::OptionSheetPanel*>(w);
        return nullptr;
    };
    // Closing comes first, since it must leave CASHIER in place for the second round's check of
    // the marked row.
    for (const bool choose : {false, true}) {
        SCOPED_TRACE(choose ? "a row chosen" : "closed");
        click(QStringLiteral("roleSelector"));
        ASSERT_TRUE(settleUntil([&] { return sheet() != nullptr; }));
        // Belongs to this opening only; the pointer must not be used once the sheet has closed.
        kit::OptionSheetPanel* panel = sheet();
        EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("optionSheetTitle"))->text(), QStringLiteral("Select role"));
        QStringList labels;
        // Stays -1 when no row reads "Manager". That is checked before the click, so a missing
        // label fails with a clear message.
        int manager = -1;
        for (int row = 0; row < panel->list()->model()->rowCount(); ++row) {
            labels << panel->list()->model()->index(row, 0).data().toString();
            manager = labels.last() == QStringLiteral("Manager") ? row : manager;
        }
        EXPECT_EQ(labels.size(), permissions->roleCodes().size());
        EXPECT_EQ(labels.value(0), QStringLiteral("Super Admin"));
        EXPECT_TRUE(labels.contains(QStringLiteral("NIGHT SHIFT LEAD"))) << labels.join(u',').toStdString();
        // Makes sure that a row is marked at all before its label is compared.
        ASSERT_GE(panel->chosenRow(), 0);
        EXPECT_EQ(labels.value(panel->chosenRow()), QStringLiteral("Cashier")) << "the current role is checked";
        // In a window 800 high the list may take up to 400, so a long list has to scroll.
        EXPECT_LE(panel->list()->height(), window()->height() / 2);
        if (!choose) {
            screenshot(QStringLiteral("team_permissions_role_sheet"));
            click(QStringLiteral("optionSheetClose"));
            ASSERT_TRUE(settleUntil([&] { return sheet() == nullptr; }));
            EXPECT_EQ(permissions->selectedRole, QStringLiteral("CASHIER"));
            continue;
        }
        ASSERT_GE(manager, 0);
        QListView* list = panel->list();
        // Clicks the middle of the row. visualRect gives viewport coordinates, so the viewport is
        // what receives the click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(manager, 0)).center());
        ASSERT_TRUE(settleUntil([&] { return sheet() == nullptr; }));
    }
    // The label "Manager" belongs to the code STORE_MANAGER, so this checks the way from the shown
    // words back to the code.
    EXPECT_EQ(permissions->selectedRole, QStringLiteral("STORE_MANAGER"));
    EXPECT_EQ(selector->text(), QStringLiteral("Manager"));
    // The manager isn't among the roles of ROLES_VIEW, while the cashier was, so the box must lose
    // its check. It is looked up anew on every try, in case the rows are built again for the new
    // role.
    ASSERT_TRUE(settleUntil([&] {
        auto* view = window()->findChild<QCheckBox*>(QStringLiteral("task_ROLES_VIEW"));
        return view && !view->isChecked();
    })) << "the manager's rights are shown";
    window()->setFixedSize(kWindowSize);
}

} // namespace team_screens_test

namespace team_screens_test {

TEST_F(TeamScreens, AListStoppedAtItsCapSaysSoOnScreen)
{
    // How many staff the back end claims to have, and whether the notice that the list was cut
    // short must show.
    struct Row {
        int staff;
        bool noticeShown;
    };
    for (const Row row : {Row{12, false}, Row{5200, true}}) {
        // The reply is computed for each request, as the loading asks for page after page. The row
        // is captured by value because the handler stays registered after this turn of the loop.
        RemoteFixture::backend.onRequest("GET", "/api/v1/roles", [row](const testsupport::RecordedRequest& request) {
            // The recorded target is just a path with its query. A made-up host is put before it
            // so that QUrl can take it apart.
            const QUrlQuery query(QUrl(QString::fromStdString("http://x" + request.target)).query());
            const int page = query.queryItemValue(QStringLiteral("page")).toInt();
            const int limit = query.queryItemValue(QStringLiteral("limit")).toInt();
            boost::json::array members;
            // Pages count from one here: with a limit of 100, page 2 gives the members 100 to 199.
            // The minimum cuts the last page short, so 12 staff give twelve entries on page 1.
            for (int i = (page - 1) * limit; i < std::min(row.staff, page * limit); ++i)
                members.push_back({{"id", "u" + std::to_string(i)}, {"name", "Staff"}, {"role", "CASHIER"}, {"status", "01"}});
            // Division rounded up, so the query must carry a limit above zero. With a limit of
            // 100, 12 staff give 111 / 100 = 1 page and 5200 give 5299 / 100 = 52.
            const int pages = (row.staff + limit - 1) / limit;
            boost::json::object body{
                {"data", members},
                {"meta",
                 {{"pagination",
                   {{"page", page}, {"limit", limit}, {"total", row.staff}, {"totalPages", pages}, {"hasNext", page < pages}}}}}};
            return ScriptedReply::json(200, boost::json::serialize(body));
        });
        auto c = std::make_shared<ManageRolesWebController>(dialogs, &navigator());
        open<ManageRolesWebController, ManageRolesWebView>(c);
        // The long list takes many requests, so the end of loading is waited for. The notice can
        // only be judged after that.
        ASSERT_TRUE(settleUntil([&] { return !c->loading.value() && !c->shownMembers.empty(); })) << row.staff;
        EXPECT_EQ(find<QWidget>(QStringLiteral("teamCapNotice"))->isVisible(), row.noticeShown) << row.staff;
    }
}

} // namespace team_screens_test

namespace team_screens_test {

TEST_F(TeamScreens, TheSideMenusAllocationEntryOpensTheHubAndItsScreensAsPopUps)
{
    // The pop-ups work on the session's business, with no read of their own.
    session->business = accessBusiness();
    // An empty page as the bottom of the stack for the pop-ups to lie on. It is the first of the
    // three entries counted below.
    showPage([] { return new QWidget; });
    // Holds just the id and no menus. The chips can therefore appear only if the pop-up takes the
    // session's business.
    Business business;
    business.id = QStringLiteral("b1");
    // Started and not awaited: the test has to go on clicking while the pop-up's task is still
    // running.
    fw::spawn(showMenuAllocationsPopup(business), QStringLiteral("test.allocationPopup"));
    ASSERT_TRUE(settleUntil([&] { return window()->findChild<QWidget*>(QStringLiteral("primaryAllocationOption")) != nullptr; }));
    click(QStringLiteral("primaryAllocationOption"));
    const QString chip = QStringLiteral("chip_ID_BD_MANAGE_ROLES_CASHIER");
    ASSERT_TRUE(settleUntil([&] { return window()->findChild<QAbstractButton*>(chip) != nullptr; }));
    click(QStringLiteral("allocation_ID_BD_MANAGE_ROLESTileHeader"));
    settle();
    EXPECT_TRUE(find<QAbstractButton>(chip)->isVisible());
    EXPECT_EQ(navigator().stack().size(), 3u) << "the page, the hub and the allocation screen";
    // Stricter than asking for a single path: no request of any kind may have gone out.
    EXPECT_TRUE(RemoteFixture::backend.requests().empty());
    screenshot(QStringLiteral("team_allocations_popup"));
}

// Each order-handling role's member leads to that role's work report, named for it; a cashier has
// no such card.
TEST_F(TeamScreens, TheMemberDetailNamesTheReportOfTheMembersRole)
{
    struct Row {
        const char* role;
        const char* card; // empty: no report card
    };
    // The expected text is the card's title and its description joined by a line break, the same
    // way the labels are joined below.
    const Row rows[] = {
        {"ORDER_TAKER", "Sales History\nView sales history"},
        {"ORDER_PREPARATION", "Preparing Report\nView preparing report"},
        {"ORDER_PACKAGING", "Packaging Report\nView packaging report"},
        {"DELIVERY_PERSON", "Rider Report\nView rider report"},
        {"CASHIER", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.role);
        User member;
        member.id = QStringLiteral("m9");
        member.name = QStringLiteral("Sana");
        member.role = QString::fromLatin1(row.role);
        auto detail = std::make_shared<DetailTeamController>(dialogs, &navigator(), fw::ArgMap{{QStringLiteral("user"), member}});
        auto* view = open<DetailTeamController, DetailTeamMobView>(detail);
        ASSERT_NE(view, nullptr);
        // Searched inside the view just opened and not in the whole window, where the page of an
        // earlier row might still hold a card of the same name.
        auto* card = view->findChild<QPushButton*>(QStringLiteral("roleReportCard"));
        // A role without a report must have no card at all, not one that is hidden or empty.
        if (QString::fromUtf8(row.card).isEmpty()) {
            EXPECT_EQ(card, nullptr);
            continue;
        }
        ASSERT_NE(card, nullptr);
        QStringList lines;
        // Leaves out the arrow and the picture, which are labels too, so that only the title and
        // the description remain. Their order is the one in which the card holds them.
        for (QLabel* label : card->findChildren<QLabel*>())
            if (label->text() != QStringLiteral("›") && label->text() != QStringLiteral("🧾"))
                lines << label->text();
        EXPECT_EQ(lines.join(u'\n'), QString::fromUtf8(row.card));
    }
}

// The hub names its two kinds of allocation as the owner reads them, and the side-menu screen's
// one button says that it leaves the screen after saving.
TEST_F(TeamScreens, TheAllocationHubAndTheSideMenuScreenSayWhatTheyOffer)
{
    showPage([] { return new QWidget; });
    Business business;
    business.id = QStringLiteral("b1");
    // The task keeps running while the hub and the screen above it are opened and closed below.
    fw::spawn(showMenuAllocationsPopup(business), QStringLiteral("test.allocationPopup"));
    ASSERT_TRUE(settleUntil([&] { return window()->findChild<QWidget*>(QStringLiteral("primaryAllocationOption")) != nullptr; }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("allocationsHeadline"))->text(),
              QStringLiteral("Manage access with streamlined allocations"));
    // Each option is a tile of its title over what it allocates, with no picture.
    for (const auto& [name, title, description] :
         {std::tuple{"primaryAllocationOption", "Primary Options Allocation", "Click to allocate primary options to specific role"},
          std::tuple{"secondaryAllocationOption", "Secondary Options Allocation", "Click to allocate secondary options"}}) {
        SCOPED_TRACE(name);
        auto* tile = dynamic_cast<BusinessAllocationItem*>(find<QWidget>(QString::fromLatin1(name)));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->titleText()->text(), QString::fromLatin1(title));
        EXPECT_EQ(tile->descriptionText()->text(), QString::fromLatin1(description));
        // The icon widget exists in the tile but is explicitly hidden. isHidden() tells that apart
        // from a widget that is merely out of sight because its parent isn't shown.
        EXPECT_TRUE(tile->findChild<QWidget*>(QStringLiteral("allocationItemIcon"))->isHidden());
    }
    screenshot(QStringLiteral("team_allocation_hub"));
    // Opens the second screen above the hub. Both are then up, and the steps at the end close them
    // from the top down.
    click(QStringLiteral("secondaryAllocationOption"));
    ASSERT_TRUE(settleUntil([&] { return window()->findChild<QWidget*>(QStringLiteral("allocationsTitle")) != nullptr; }));
    EXPECT_EQ(dynamic_cast<CustomButtonNew*>(find<QWidget>(QStringLiteral("saveAllocationsButton")))->label(),
              QStringLiteral("Save and Go Back"));
    // Each screen stands under the program's bar, titled, whose back arrow closes that screen only.
    const auto shownBar = [&](const char* name) -> CustomAppBarCustom* {
        // The hub's bar stays in the window under the other screen, so existence alone says
        // nothing and visibility decides.
        for (QWidget* w : window()->findChildren<QWidget*>(QString::fromLatin1(name)))
            if (w->isVisible())
                return dynamic_cast<CustomAppBarCustom*>(w);
        return nullptr;
    };
    struct Step {
        const char* bar;
        const char* title;
        const char* stays; // still shown once the arrow closed the screen, or none
    };
    // The order is that of the stack: first the side-menu screen on top, after which the hub must
    // still be there, then the hub itself with nothing of its own left under it.
    for (const Step& step : {Step{"allocationsTitle", "Secondary Options Allocation", "allocationsHubBar"},
                             Step{"allocationsHubBar", "Activity Allocation", nullptr}}) {
        SCOPED_TRACE(step.bar);
        CustomAppBarCustom* bar = shownBar(step.bar);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->titleText()->shownText(), QString::fromLatin1(step.title));
        ASSERT_NE(bar->backButton(), nullptr);
        // The arrow is clicked directly on the bar that was found, since two bars with an arrow
        // each can be open here.
        QTest::mouseClick(bar->backButton(), Qt::LeftButton);
        ASSERT_TRUE(settleUntil([&] { return shownBar(step.bar) == nullptr; })) << "the arrow closes its screen";
        if (step.stays) {
            EXPECT_NE(shownBar(step.stays), nullptr) << "the screen under it stays";
        }
    }
    EXPECT_EQ(shownBar("allocationsHubBar"), nullptr);
}

} // namespace team_screens_test

namespace team_screens_test {

// Answers the reset dialog for the person: records whom it was opened for and answers as told.
struct ScriptedReset final : TeamCredentialsReset {
    explicit ScriptedReset(bool answer) : answer(answer) {}
    // The member is taken by value, so the coroutine keeps its own copy. It finishes at once, with
    // no dialog on screen.
    QCoro::Task<bool> reset(std::shared_ptr<RoleManagementBaseController> controller, User member) override
    {
        openedFor.push_back(member.id);
        // Notes that a controller came along with the call. It isn't compared with a particular
        // one.
        sameController = controller != nullptr;
        co_return answer;
    }
    // What the screen is told: true for a reset that was done, false for a dialog that was closed.
    bool answer;
    bool sameController = false;
    // One entry per opening, so that a second opening by the same click would show up as well as a
    // wrong member.
    QStringList openedFor;
};

TEST_F(TeamScreens, TheResetIsOfferedOnlyWhereADialogIsGivenAndAResetThroughItIsTold)
{
    RemoteFixture::backend.on("GET", "/api/v1/roles/m1", ScriptedReply::json(200, kFullAyesha));
    struct Row {
        const char* name;
        std::shared_ptr<ScriptedReset> reset; // none: the screen was given no reset dialog
        bool toldReset;
    };
    // Every row has its own scripted dialog, so what one row records doesn't mix with the next.
    const Row rows[] = {
        {"no reset dialog", nullptr, false},
        {"reset done", std::make_shared<ScriptedReset>(true), true},
        {"dialog closed", std::make_shared<ScriptedReset>(false), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The success message of the second row must not count for the third, which expects none.
        toasts.clear();
        auto c = std::make_shared<ManageRolesWebController>(dialogs, &navigator(), row.reset);
        open<ManageRolesWebController, ManageRolesWebView>(c);
        ASSERT_TRUE(settleUntil([&] { return !c->loading.value() && c->shownMembers.size() == 3; }));
        clickTableRow(0);
        ASSERT_TRUE(settleUntil([&] { return !c->form.createMode.value(); }));
        auto* button = find<QWidget>(QStringLiteral("resetCredentialsButton"));
        // The button may be missing or just hidden; the row accepts both. There is nothing further
        // to click, so the row ends here.
        if (!row.reset) {
            EXPECT_TRUE(button == nullptr || !button->isVisible()) << "no dialog to open: no button";
            continue;
        }
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
        click(QStringLiteral("resetCredentialsButton"));
        // The dialog is noted as opened before it has answered. The extra settle() after this lets
        // the screen take the answer and show its message, if there is one.
        ASSERT_TRUE(settleUntil([&] { return !row.reset->openedFor.isEmpty(); }));
        settle();
        // Exactly one opening, and for the member whose row was clicked.
        EXPECT_EQ(row.reset->openedFor, QStringList{QStringLiteral("m1")});
        EXPECT_TRUE(row.reset->sameController);
        // Looks through all toasts and not just the last, so another message alongside doesn't
        // hide this one.
        const bool told = std::any_of(toasts.begin(), toasts.end(), [](const auto& t) {
            return t.message == QStringLiteral("Password / PIN reset successfully.");
        });
        EXPECT_EQ(told, row.toldReset);
    }
}

// Gives the answer chosen by the test and keeps the text of each question, so that a test can
// count how often it was asked. Success messages are simply accepted.
struct AnsweringDialogs final : ControllerDialogs {
    explicit AnsweringDialogs(bool yes) : answer(yes) {}
    QCoro::Task<bool> confirm(QString, QString text, QString) override
    {
        asked << text;
        co_return answer;
    }
    QCoro::Task<bool> success(QString, QString, QString) override { co_return true; }
    bool answer;
    QStringList asked;
};

// The row's menu reaches the member of its own row: Delete asks once (the controller's question)
// and removes only on a yes, then loads the list again.
TEST_F(TeamScreens, TheRowMenusDeleteAsksOnceAndRemovesThatRowsMemberOnlyOnAYes)
{
    for (const bool yes : {false, true}) {
        // Both rounds use the same back end. Without this the counts of the second round would
        // include the requests of the first.
        RemoteFixture::backend.clearRequests();
        RemoteFixture::backend.on("DELETE", "/api/v1/roles/m2", ScriptedReply::json(200, R"({"success":true,"data":{}})"));
        auto answering = std::make_shared<AnsweringDialogs>(yes);
        auto c = std::make_shared<ManageRolesWebController>(answering, &navigator());
        open<ManageRolesWebController, ManageRolesWebView>(c);
        ASSERT_TRUE(settleUntil([&] { return !c->loading.value() && c->shownMembers.size() == 3; }));
        // Taken after the first load, so that the reload following a removal shows as an increase.
        const size_t loadsBefore = RemoteFixture::backend.requestsTo("GET", "/api/v1/roles").size();
        auto* area = dynamic_cast<grid::DataTableArea*>(find<QWidget>(QStringLiteral("teamTable")));
        ASSERT_NE(area, nullptr);
        QTableView* table = area->table();
        // The actions stand in the last column. Row 1 is m2, neither the first row nor the last,
        // so a menu bound to the wrong row would show.
        const QModelIndex actions = table->model()->index(1, table->model()->columnCount() - 1);
        const auto cell = grid::gridCellAt(actions);
        ASSERT_TRUE(cell && std::holds_alternative<grid::ActionsCell>(cell->content));
        // The three-dot button is painted by the cell's delegate and is no widget that could be
        // found by name. The delegate is asked where it draws the button, and the click goes
        // there.
        const auto rects =
            area->cellDelegate()->actionRects(table->visualRect(actions), std::get<grid::ActionsCell>(cell->content));
        ASSERT_EQ(rects.size(), 1u) << "one three-dot button";
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rects.front().center());
        settle();
        auto* menu = find<QMenu>(QStringLiteral("gridCellActionsMenu"));
        ASSERT_NE(menu, nullptr);
        // Triggering the action from code doesn't close the menu as a click on it would, so it is
        // closed by hand afterwards.
        menu->findChild<QAction*>(QStringLiteral("gridCellAction_delete"))->trigger();
        menu->close();
        ASSERT_TRUE(settleUntil([&] { return !answering->asked.isEmpty(); }));
        // Gives a second question, or a request sent without a yes, the chance to turn up before
        // the checks.
        settle();
        EXPECT_EQ(answering->asked.size(), 1) << "asked once";
        EXPECT_TRUE(c->form.createMode.value()) << "the menu opens no member in the form";
        if (yes) {
            // The reload follows the removal, so once a further list request is seen, the DELETE
            // has been recorded as well.
            ASSERT_TRUE(settleUntil([&] {
                return RemoteFixture::backend.requestsTo("GET", "/api/v1/roles").size() > loadsBefore;
            })) << "the list loads again";
            EXPECT_EQ(RemoteFixture::backend.requestsTo("DELETE", "/api/v1/roles/m2").size(), 1u) << "Bilal, the second row";
        }
        // In both rounds the other two members must be left alone.
        EXPECT_TRUE(RemoteFixture::backend.requestsTo("DELETE", "/api/v1/roles/m1").empty());
        EXPECT_TRUE(RemoteFixture::backend.requestsTo("DELETE", "/api/v1/roles/m3").empty());
        if (!yes) {
            EXPECT_TRUE(RemoteFixture::backend.requestsTo("DELETE", "/api/v1/roles/m2").empty()) << "a no removes nothing";
        }
    }
}

} // namespace team_screens_test

namespace team_screens_test {

// The reset sheet on screen, reached from a member's form: it takes only digits (and a dot) and
// six characters for the PIN, shows the rule's message under the failing field and sends nothing,
// opens empty again, and closes once the back end took the new PIN.
TEST_F(TeamScreens, TheResetSheetChecksThePinOpensEmptyAndClosesOnceTheResetIsSent)
{
    RemoteFixture::backend.on("GET", "/api/v1/roles/m1", ScriptedReply::json(200, kFullAyesha));
    // The reset goes out as a PATCH, while saving the form is a PUT, so the two can't be confused
    // in the recorded requests.
    RemoteFixture::backend.on("PATCH", "/api/v1/roles/m1", ScriptedReply::json(200, kFullAyesha));
    auto c = std::make_shared<ManageRolesWebController>(dialogs, &navigator(), teamResetDialog());
    open<ManageRolesWebController, ManageRolesWebView>(c);
    ASSERT_TRUE(settleUntil([&] { return !c->loading.value() && c->shownMembers.size() == 3; }));
    clickTableRow(0);
    ASSERT_TRUE(settleUntil([&] { return !c->form.createMode.value(); }));

    click(QStringLiteral("resetCredentialsButton"));
    ASSERT_TRUE(settleUntil([&] { return rowEdit(QStringLiteral("roleResetPinField")) != nullptr; }));
    QLineEdit* pin = rowEdit(QStringLiteral("roleResetPinField"));
    pin->setFocus();
    // The letter is dropped and the length limit stops the rest: from "12a.3456789" the six
    // characters "12.345" remain.
    QTest::keyClicks(pin, QStringLiteral("12a.3456789"));
    settle();
    EXPECT_EQ(pin->text(), QStringLiteral("12.345")) << "digits and the dot only, six at most";
    // The secrets live in the form-field registry under the dialog's names while it is open.
    auto& registry = FormFieldConstants::instance();
    // Reads the registry again at each call, because the names come and go with the dialog.
    const auto resetNames = [&] { return registry.getAllControllerKeys().filter(QStringLiteral("RoleResetCredentialsDialog")); };
    EXPECT_EQ(resetNames(),
              (QStringList{QStringLiteral("RoleResetCredentialsDialogpasswordField"),
                           QStringLiteral("RoleResetCredentialsDialogpinCodeField")}));
    EXPECT_EQ(registry.getController(QStringLiteral("RoleResetCredentialsDialogpinCodeField"))->text(), QStringLiteral("12.345"));
    // "12.345" has the right length but isn't a PIN, so this press is refused in the sheet and no
    // request goes out.
    click(QStringLiteral("roleResetSheetPrimary"));
    ASSERT_TRUE(settleUntil([&] { return shownWidget(QStringLiteral("roleResetPinFieldError")) != nullptr; }));
    screenshot(QStringLiteral("team_reset_dialog_pin_error"));
    EXPECT_NE(shownWidget(QStringLiteral("roleResetSheet")), nullptr) << "a refused PIN keeps the sheet open";
    EXPECT_TRUE(RemoteFixture::backend.requestsTo("PATCH", "/api/v1/roles/m1").empty());
    // The sheet has no close icon: Cancel is the way out without a reset.
    EXPECT_EQ(shownWidget(QStringLiteral("roleResetSheetClose")), nullptr);
    click(QStringLiteral("roleResetSheetSecondary"));
    ASSERT_TRUE(settleUntil([&] { return shownWidget(QStringLiteral("roleResetSheet")) == nullptr; }));
    // Cancelling has to take both fields out of the registry, the wrong PIN included.
    EXPECT_TRUE(resetNames().isEmpty()) << "a closed dialog leaves no secret in the registry";

    click(QStringLiteral("resetCredentialsButton"));
    ASSERT_TRUE(settleUntil([&] { return rowEdit(QStringLiteral("roleResetPinField")) != nullptr; }));
    // Fetched again: the earlier pointer belongs to the sheet that was closed and must not be used
    // any more.
    pin = rowEdit(QStringLiteral("roleResetPinField"));
    ASSERT_NE(rowEdit(QStringLiteral("roleResetPasswordField")), nullptr);
    EXPECT_TRUE(pin->text().isEmpty()) << "a new opening starts empty";
    EXPECT_TRUE(rowEdit(QStringLiteral("roleResetPasswordField"))->text().isEmpty());
    screenshot(QStringLiteral("team_reset_dialog_empty"));
    pin->setFocus();
    QTest::keyClicks(pin, QStringLiteral("246810"));
    settle();
    // Guards against a field left from the first opening still holding the name, in which case the
    // typed PIN would go elsewhere than the registry's text.
    EXPECT_EQ(registry.getController(QStringLiteral("RoleResetCredentialsDialogpinCodeField"))->text(), QStringLiteral("246810"))
        << "the second opening's field is the registered one";
    click(QStringLiteral("roleResetSheetPrimary"));
    // The sheet closes after the back end has accepted the PIN, so from here on the request can be
    // read.
    ASSERT_TRUE(settleUntil([&] { return shownWidget(QStringLiteral("roleResetSheet")) == nullptr; }));
    settle();
    EXPECT_TRUE(resetNames().isEmpty());
    const auto sent = RemoteFixture::backend.requestsTo("PATCH", "/api/v1/roles/m1");
    // One request in the whole test: the refused attempt and the cancelled sheet sent none.
    ASSERT_EQ(sent.size(), 1u);
    const auto body = boost::json::parse(sent.front().body).as_object();
    EXPECT_EQ(body.at("pinCode"), "246810");
    EXPECT_FALSE(body.contains("password")) << "only what was typed is reset";
    // The message comes after the sheet has closed, so it is waited for separately.
    ASSERT_TRUE(settleUntil([&] {
        return std::any_of(toasts.begin(), toasts.end(),
                           [](const auto& t) { return t.message == QStringLiteral("Password / PIN reset successfully."); });
    }));
}

// The pager stays under the list in both displays, and each shows the page it chose.
TEST_F(TeamScreens, TheGridAndTheTableShowThePageChosenInThePagerUnderThem)
{
    RemoteFixture::backend.on("GET", "/api/v1/roles", ScriptedReply::json(200, teamManyMembers(25)));
    auto c = std::make_shared<ManageRolesWebController>(dialogs, &navigator());
    open<ManageRolesWebController, ManageRolesWebView>(c);
    ASSERT_TRUE(settleUntil([&] { return !c->loading.value() && c->shownMembers.size() == 25; }));
    click(QStringLiteral("displayModeButton"));
    auto* cards = find<QListView>(QStringLiteral("teamGrid"));
    ASSERT_TRUE(cards && cards->isVisible());
    auto* pages = find<QWidget>(QStringLiteral("teamPages"));
    ASSERT_TRUE(pages && pages->isVisible()) << "the grid has its pager";
    // The pager's buttons count from one and the controller's page from zero, so button 2 leads to
    // page 1.
    QWidget* second = pages->findChild<QWidget*>(QStringLiteral("paginationPage_2"));
    ASSERT_NE(second, nullptr);
    QTest::mouseClick(second, Qt::LeftButton);
    settle();
    EXPECT_EQ(c->page.value(), 1);
    // The second of the pages of 10, 10 and 5 is full. It begins with member 1 * 10 + 0, which is
    // "Member 10".
    ASSERT_EQ(cards->model()->rowCount(), 10);
    EXPECT_EQ(cards->model()->index(0, 0).data().toString(), QStringLiteral("Member 10"));

    click(QStringLiteral("displayModeButton"));
    auto* area = dynamic_cast<grid::DataTableArea*>(find<QWidget>(QStringLiteral("teamTable")));
    ASSERT_TRUE(area && area->isVisible());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("teamPages"))->isVisible());
    // Changing the display must keep the chosen page: the table begins with the same member as the
    // grid did, without a new click in the pager.
    EXPECT_EQ(area->table()->model()->index(0, 0).data().toString(), QStringLiteral("Member 10"));
}

} // namespace team_screens_test
