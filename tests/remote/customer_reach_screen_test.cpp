// The customer-reach screen's group list, group editor and customer picker on screen against the
// fake back end: what the list shows with and without groups (the channel banner over groups
// only), the header's two icon buttons, the card's three-dot menu and what each entry does, the
// editor's parts for any right, and the picker's empty lines, its Enter and its quiet typing.
#include "app/modules/customer_reach/shared/controllers/customer_reach_controller.h"
#include "app/modules/customer_reach/shared/views/customer_reach_screen.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "remote/remote_fixture.h"
#include "support/answering_dialogs.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <boost/json.hpp>

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace customer_reach_screen_test {

using testsupport::ScriptedReply;

// SMS and email are on and WhatsApp is not connected. The banner's wording and the smsEnabled wait
// in openScreen both rest on these values.
const char* kBoot = R"({"data":{"capabilities":{"sms":{"enabled":true},"email":{"enabled":true}},"whatsappStatus":{"connected":false}}})";
const char* kTwoGroups = R"({"data":{"records":[{"id":"g1","name":"Regulars","memberCount":1},
                                                {"id":"g2","name":"Office","description":"Lunch crowd","memberCount":12}]}})";
const char* kNoGroups = R"({"data":{"records":[]}})";
const char* kNoCustomers = R"({"data":[],"meta":{"page":1,"limit":100,"total":0,"totalPages":1,"hasNext":false}})";

// Joins the scripted back end with a real window. Tests change the rights or add replies first,
// then call openScreen, and afterwards find widgets by object name.
class CustomerReachScreenTest : public remotetest::RemoteFixture, public testsupport::ScreenFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        business.id = QStringLiteral("b1");
        // Scripted here because each opening of the screen waits for the channels this reply turns
        // on.
        RemoteFixture::backend.on("GET", "/api/v1/customer-reach/bootstrap", ScriptedReply::json(200, kBoot));
    }
    void TearDown() override
    {
        // A test can end before openScreen has made a controller, hence the check. close() comes
        // before reset(), which only drops the fixture's own reference, and both come before the
        // back end is taken down.
        if (controller)
            controller->close();
        controller.reset();
        RemoteFixture::TearDown();
    }
    // The screen on the groups page once the groups and the channels have come.
    void openScreen(const char* groups)
    {
        // The reply has to be in place before start(), which sets off the loading.
        RemoteFixture::backend.on("GET", "/api/v1/customer-reach/groups", ScriptedReply::json(200, groups));
        // Both lambdas capture the fixture and read business and rights at the moment they are
        // asked, so a change to the rights set reaches a controller that already exists.
        CustomerReachScope scope{[this] { return business; }, [this](const QString& task) { return rights.contains(task); }};
        controller = std::make_shared<CustomerReachController>(dialogs, nullptr, nullptr, scope);
        controller->start();
        showPage([this] { return new CustomerReachScreen(controller, {}); });
        // Three things must hold: one groups request was made, loading has ended, and the channels
        // have arrived. Because the count must be exactly 1, a test that opens the screen twice
        // has to clear the recorded requests in between.
        ASSERT_TRUE(settleUntil([&] {
            return RemoteFixture::backend.requestsTo("GET", "/api/v1/customer-reach/groups").size() == 1 && !controller->isLoading.value()
                && controller->capabilities.value().smsEnabled;
        }));
    }
    // settle() runs before every check, so the condition is judged on a screen that has had the
    // chance to take in the latest replies.
    bool settleUntil(const std::function<bool()>& done)
    {
        return testsupport::waitUntil([&] {
            settle();
            return done();
        });
    }
    // Hidden widgets with the same name are passed over, so null means either absent or not
    // visible. Tests use that null as proof that something is not on offer.
    QWidget* shownWidget(const QString& name)
    {
        for (QWidget* w : window()->findChildren<QWidget*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    QString labelText(const QString& name)
    {
        auto* label = qobject_cast<QLabel*>(shownWidget(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
    // The entries of a group card's menu, in their order, as text and object name.
    QStringList menuOf(int index)
    {
        // The index is the card's position in the list, counted from 0, and is part of the
        // button's object name.
        auto* more = qobject_cast<QToolButton*>(shownWidget(QStringLiteral("customerReachGroupMore_%1").arg(index)));
        if (!more)
            return {QStringLiteral("<no menu button>")};
        QStringList out;
        // The entries are read from the menu without opening it. Each becomes "text=objectName",
        // so one list comparison covers wording, names and order.
        for (QAction* a : more->findChild<QMenu*>()->actions())
            out << a->text() + QLatin1Char('=') + a->objectName();
        return out;
    }
    // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore wrap
    // it in ASSERT_NO_FATAL_FAILURE, as they do for openScreen and openPicker.
    void choose(int index, const QString& entry)
    {
        auto* more = qobject_cast<QToolButton*>(shownWidget(QStringLiteral("customerReachGroupMore_%1").arg(index)));
        ASSERT_NE(more, nullptr);
        QTest::mouseClick(more, Qt::LeftButton);
        settle();
        auto* menu = more->findChild<QMenu*>();
        ASSERT_TRUE(menu->isVisible()) << "the menu opens on a tap";
        QAction* action = menu->findChild<QAction*>(entry);
        ASSERT_NE(action, nullptr) << entry.toStdString();
        // The popup is closed first and the action is then triggered directly, so its handler runs
        // with no menu open over the page.
        menu->close();
        action->trigger();
        settle();
    }
    // The picker opened from a new group's editor, its first (empty) load answered.
    void openPicker()
    {
        // Scripted before the click, since opening the picker loads customers straight away.
        RemoteFixture::backend.on("GET", "/api/v1/customers", ScriptedReply::json(200, kNoCustomers));
        click(QStringLiteral("customerReachNewGroup"));
        ASSERT_NE(shownWidget(QStringLiteral("customerReachAddCustomers")), nullptr);
        click(QStringLiteral("customerReachAddCustomers"));
        // The empty line is the sign that the first load has been answered, so a search made after
        // this cannot be confused with it.
        ASSERT_TRUE(settleUntil([&] { return shownWidget(QStringLiteral("pickEmptyLine")) != nullptr; }));
    }
    QLineEdit* pickerSearch() { return qobject_cast<QLineEdit*>(shownWidget(QStringLiteral("pickSearch"))); }

    Business business;
    // Both rights are held by default. A test takes CUSTOMER_REACH_MANAGE out to act as a user who
    // may only view.
    QSet<QString> rights{QStringLiteral("CUSTOMER_REACH_VIEW"), QStringLiteral("CUSTOMER_REACH_MANAGE")};
    std::shared_ptr<testsupport::AnsweringDialogs> dialogs = std::make_shared<testsupport::AnsweringDialogs>();
    std::shared_ptr<CustomerReachController> controller;
};

// With and without groups, and with or without the right to change them: what the page offers.
TEST_F(CustomerReachScreenTest, TheGroupListShowsTheBannerOverGroupsOnlyAndOffersEveryActionToAnyRight)
{
    // Each pair of rows differs only in the manage flag while banner and empty stay the same,
    // which is how the test shows that the right changes nothing on the page.
    const struct {
        const char* name;
        const char* groups;
        bool manage;
        bool banner;
        bool empty;
    } rows[] = {
        {"no groups", kNoGroups, true, false, true},
        {"no groups, view right only", kNoGroups, false, false, true},
        {"two groups", kTwoGroups, true, true, false},
        {"two groups, view right only", kTwoGroups, false, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The set outlives the row, so the right is put back as well as taken away; without the
        // insert, the third row would still run without it.
        if (!row.manage)
            rights.remove(QStringLiteral("CUSTOMER_REACH_MANAGE"));
        else
            rights.insert(QStringLiteral("CUSTOMER_REACH_MANAGE"));
        // From the second row on, the previous row's controller is still there and is closed
        // before openScreen replaces it.
        if (controller)
            controller->close();
        // openScreen waits for exactly one groups request. With the last row's request still
        // recorded the count would reach 2 and the wait would fail.
        RemoteFixture::backend.clearRequests();
        RemoteFixture::backend.on("GET", "/api/v1/customer-reach/bootstrap", ScriptedReply::json(200, kBoot));
        ASSERT_NO_FATAL_FAILURE(openScreen(row.groups));
        // Comparing two booleans checks both directions: the banner must be there when expected
        // and must be missing otherwise.
        EXPECT_EQ(shownWidget(QStringLiteral("customerReachChannelBanner")) != nullptr, row.banner);
        if (row.banner) {
            EXPECT_EQ(labelText(QStringLiteral("customerReachChannelBannerText")),
                      QStringLiteral("Auto bulk: SMS · Email · WhatsApp Manual always available"));
        }
        EXPECT_EQ(labelText(QStringLiteral("customerReachNoGroups")), row.empty ? QStringLiteral("No customer groups yet") : QStringLiteral("<none>"));
        EXPECT_EQ(shownWidget(QStringLiteral("customerReachCreateGroup")) != nullptr, row.empty);
        // The header's two actions are icons, the settings one named by its tip.
        for (const char* name : {"customerReachWhatsappSettings", "customerReachNewGroup"}) {
            auto* b = qobject_cast<QToolButton*>(shownWidget(QString::fromLatin1(name)));
            // Stops here on a missing button, because the checks that follow, here and after the
            // loop, use the pointer.
            ASSERT_NE(b, nullptr) << name;
            EXPECT_TRUE(b->text().isEmpty()) << name << " reads " << b->text().toStdString();
            EXPECT_FALSE(b->icon().isNull()) << name;
        }
        EXPECT_EQ(shownWidget(QStringLiteral("customerReachWhatsappSettings"))->toolTip(), QStringLiteral("WhatsApp Business"));
        EXPECT_EQ(shownWidget(QStringLiteral("customerReachNewGroup"))->toolTip(), QString()) << "the add icon has no tip";
        if (!row.empty) {
            EXPECT_EQ(labelText(QStringLiteral("customerReachGroupName_0")), QStringLiteral("Regulars"));
            // The count is followed by "members" even for one, and a record without a description
            // reads "No description".
            EXPECT_EQ(labelText(QStringLiteral("customerReachGroupSummary_0")), QStringLiteral("1 members · No description"));
            EXPECT_EQ(labelText(QStringLiteral("customerReachGroupSummary_1")), QStringLiteral("12 members · Lunch crowd"));
            // The order of the entries is part of the check, and each name must end in its own
            // card's index, since choose() finds entries by that name.
            for (int i : {0, 1})
                EXPECT_EQ(menuOf(i), (QStringList{QStringLiteral("Edit / Members=customerReachGroupEdit_%1").arg(i),
                                                  QStringLiteral("New campaign=customerReachGroupCampaign_%1").arg(i),
                                                  QStringLiteral("Delete=customerReachGroupDelete_%1").arg(i)}));
            // No action of the card stands outside its menu.
            EXPECT_EQ(shownWidget(QStringLiteral("customerReachGroupEdit_0")), nullptr);
        }
        // Only the rows with the manage right take a picture, so each of the two names is used
        // once.
        if (row.manage && !row.empty)
            screenshot(QStringLiteral("customer_reach_groups_with_banner"));
        if (row.manage && row.empty)
            screenshot(QStringLiteral("customer_reach_groups_empty"));
    }
}

// The second group is used throughout: an entry that always acted on the first card would open,
// pick or delete g1 and be caught.
TEST_F(CustomerReachScreenTest, EachMenuEntryRunsOnItsOwnGroup)
{
    // The list's record has only a member count. The members shown in the editor come from this
    // reply for the single group.
    RemoteFixture::backend.on("GET", "/api/v1/customer-reach/groups/g2",
                              ScriptedReply::json(200, R"({"data":{"id":"g2","name":"Office","members":[{"id":"k1","name":"Ayesha","phoneNo":"+92300"}]}})"));
    RemoteFixture::backend.on("DELETE", "/api/v1/customer-reach/groups/g2", ScriptedReply::json(200, R"({"data":{}})"));
    ASSERT_NO_FATAL_FAILURE(openScreen(kTwoGroups));

    ASSERT_NO_FATAL_FAILURE(choose(1, QStringLiteral("customerReachGroupEdit_1")));
    // The member row appears only after the group's own reply has come, so the wait has to precede
    // the checks on the page and the name.
    ASSERT_TRUE(settleUntil([&] { return shownWidget(QStringLiteral("customerReachMember_0")) != nullptr; }));
    EXPECT_EQ(controller->currentPage.value(), CustomerReachPage::groupEdit);
    EXPECT_EQ(controller->groupNameInput.text.value(), QStringLiteral("Office"));
    // Each member is taken out by its red minus button; the editor adds no line of its own.
    auto* remove = qobject_cast<QToolButton*>(shownWidget(QStringLiteral("customerReachRemoveMember_0")));
    ASSERT_NE(remove, nullptr);
    // A tool button may hold a text and still not show it, so either no text or the icon-only
    // style is accepted.
    EXPECT_TRUE(remove->text().isEmpty() || remove->toolButtonStyle() == Qt::ToolButtonIconOnly);
    EXPECT_FALSE(remove->icon().isNull());
    EXPECT_EQ(remove->toolTip(), QString()) << "the minus says it alone";
    // The wait above has already shown that this row is visible, so a null cast here means that
    // the widget is not a QFrame, not that it is missing.
    EXPECT_EQ(qobject_cast<QFrame*>(shownWidget(QStringLiteral("customerReachMember_0"))), nullptr) << "a member is a plain row, not a framed card";
    screenshot(QStringLiteral("customer_reach_group_edit"));
    // The card menus are on the groups page, so the test returns there before each further
    // choose().
    controller->openGroups();
    settle();

    ASSERT_NO_FATAL_FAILURE(choose(1, QStringLiteral("customerReachGroupCampaign_1")));
    EXPECT_EQ(controller->currentPage.value(), CustomerReachPage::campaignCompose);
    // The selection is optional, so it is checked before the next line reads its id.
    ASSERT_TRUE(controller->selectedGroup.value());
    EXPECT_EQ(controller->selectedGroup.value()->id, QStringLiteral("g2"));
    controller->openGroups();
    settle();

    ASSERT_NO_FATAL_FAILURE(choose(1, QStringLiteral("customerReachGroupDelete_1")));
    // The request is waited for rather than expected at once. Only after it has arrived does the
    // check that g1 was left alone mean anything.
    ASSERT_TRUE(settleUntil([&] { return RemoteFixture::backend.requestsTo("DELETE", "/api/v1/customer-reach/groups/g2").size() == 1; }));
    EXPECT_TRUE(RemoteFixture::backend.requestsTo("DELETE", "/api/v1/customer-reach/groups/g1").empty());
}

// A new group's editor offers Add customers and Save group to any right; the right is asked for
// when they act.
TEST_F(CustomerReachScreenTest, TheEditorOffersItsActionsWithoutTheManageRightAndRefusesThemThen)
{
    // Taken away before the screen opens, so the list and the editor are both built without the
    // right.
    rights.remove(QStringLiteral("CUSTOMER_REACH_MANAGE"));
    ASSERT_NO_FATAL_FAILURE(openScreen(kNoGroups));
    click(QStringLiteral("customerReachCreateGroup"));
    ASSERT_EQ(controller->currentPage.value(), CustomerReachPage::groupEdit);
    for (const char* name : {"customerReachAddCustomers", "customerReachSaveGroup", "customerReachGroupNameInput"})
        EXPECT_NE(shownWidget(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(shownWidget(QStringLiteral("customerReachNoMembers")), nullptr);
    // A name is filled in so that the refusal can be put down to the missing right and not to an
    // empty name.
    controller->groupNameInput.text.set(QStringLiteral("Family"));
    click(QStringLiteral("customerReachSaveGroup"));
    // The whole list is compared: exactly one error toast with the controller's own refusal text.
    // The next check shows that the save stopped before any request.
    EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{CustomerReachController::kManageRefusal});
    EXPECT_TRUE(RemoteFixture::backend.requestsTo("POST", "/api/v1/customer-reach/groups").empty());
}

// The picker's empty list names the search that found nothing, or how to get customers; Enter
// searches at once (and is no Select); typing that fails says nothing, an asked search says why.
TEST_F(CustomerReachScreenTest, ThePickersEmptyLineFollowsTheSearchAndEnterSearchesAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(openScreen(kNoGroups));
    ASSERT_NO_FATAL_FAILURE(openPicker());
    EXPECT_EQ(labelText(QStringLiteral("pickEmptyLine")),
              QStringLiteral("No customers found for this business.\nAdd customers from Manage Customers first."));
    EXPECT_EQ(shownWidget(QStringLiteral("pickRefresh")), nullptr);
    EXPECT_EQ(qobject_cast<QPushButton*>(shownWidget(QStringLiteral("pickSelect")))->text(), QStringLiteral("Add selected"));
    // The search and the list in a 420 by 420 box; Cancel, a text button, just before Add selected,
    // and no way back in the bar.
    {
        QWidget* content = shownWidget(QStringLiteral("pickContent"));
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->size(), QSize(420, 420));
        auto* cancel = qobject_cast<QPushButton*>(shownWidget(QStringLiteral("pickCancel")));
        ASSERT_NE(cancel, nullptr) << "Cancel is a text button";
        EXPECT_TRUE(cancel->isFlat());
        QWidget* select = shownWidget(QStringLiteral("pickSelect"));
        // Both buttons and the content box are mapped to window coordinates, because positions
        // relative to different parents could not be compared.
        const QRect c(cancel->mapTo(window(), QPoint(0, 0)), cancel->size());
        const QRect a(select->mapTo(window(), QPoint(0, 0)), select->size());
        EXPECT_LT(c.right(), a.left());
        // Up to 2 pixels between the centres are allowed, so a small difference in height does not
        // fail the check.
        EXPECT_NEAR(c.center().y(), a.center().y(), 2) << "beside Add selected";
        // The mapped point is the first row below the content box. If that is y = 520, the
        // button's top must be greater than 519, so touching the box is accepted and overlapping
        // it is not.
        EXPECT_GT(c.top(), content->mapTo(window(), QPoint(0, content->height())).y() - 1) << "under the list";
    }
    // The cast does more than find the widget: it proves the box is the shared search field, whose
    // hintText() is read next.
    auto* box = dynamic_cast<kit::CustomSearchField*>(shownWidget(QStringLiteral("pickSearchBox")));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->hintText(), QStringLiteral("Search by name, phone, or email"));
    QLineEdit* search = pickerSearch();
    ASSERT_NE(search, nullptr);
    // Only the text and its hint in the box: its search is the button at its end, and it has no
    // glyph of its own nor a clear button, even with text in it.
    search->setText(QStringLiteral("x"));
    settle();
    EXPECT_EQ(shownWidget(QStringLiteral("pickSearchBoxClear")), nullptr);
    EXPECT_LT(search->mapTo(box, QPoint(0, 0)).x(), 24) << "the text starts near the box's edge, with no glyph before it";
    // Emptied again so that the typing below starts from nothing and the "x" does not become part
    // of the search.
    search->clear();
    settle();

    // The picker has already loaded once, and the text set above may have asked again, so the test
    // compares with a count taken now instead of a fixed number.
    const size_t before = RemoteFixture::backend.requestsTo("GET", "/api/v1/customers").size();
    search->setFocus();
    // The spaces around "zz" are deliberate: both the empty line and the request must carry the
    // trimmed word.
    QTest::keyClicks(search, QStringLiteral("  zz "));
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("pickEmptyLine")) == QStringLiteral("No customers match \"zz\"."); }));
    const auto asked = RemoteFixture::backend.requestsTo("GET", "/api/v1/customers");
    ASSERT_GT(asked.size(), before) << "Enter asks the back end at once";
    // The newest request is the one examined, as earlier ones belong to the first load or to other
    // text.
    EXPECT_NE(asked.back().target.find("search=zz"), std::string::npos) << asked.back().target;
    EXPECT_TRUE(toastTexts(fw::ToastKind::Error).isEmpty()) << "Enter is no Select with nothing chosen";
    EXPECT_NE(shownWidget(QStringLiteral("customerReachPicker")), nullptr) << "Enter leaves the picker open";
    screenshot(QStringLiteral("customer_reach_picker_no_match"));

    // A failing back end: typing says nothing, the search button says the back end's message.
    RemoteFixture::backend.on("GET", "/api/v1/customers",
                              ScriptedReply::json(400, R"({"success":false,"error":{"code":"BOOM","message":"Customers are resting"}})"));
    // Counted again after the failing reply is in place, so only a request that will fail can
    // satisfy the wait below.
    const size_t typedBefore = RemoteFixture::backend.requestsTo("GET", "/api/v1/customers").size();
    // The field still holds "  zz ", so this key makes it "  zz a". Trimming leaves "zz a", with
    // the inner space kept.
    QTest::keyClick(search, Qt::Key_A);
    // No Enter is pressed; the pause gives the typed search time to go out by itself.
    settle(std::chrono::milliseconds(400));
    ASSERT_TRUE(settleUntil([&] { return RemoteFixture::backend.requestsTo("GET", "/api/v1/customers").size() > typedBefore; }));
    // The failed typed search empties the list and says nothing.
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("pickEmptyLine")) == QStringLiteral("No customers match \"zz a\"."); }));
    // Checked only after the empty line names "zz a", when the failed search has been dealt with.
    // Checked earlier, the absence of a toast would prove nothing.
    EXPECT_TRUE(toastTexts(fw::ToastKind::Error).isEmpty()) << toastTexts(fw::ToastKind::Error).join(QLatin1Char('|')).toStdString();
    click(QStringLiteral("pickSearchGo"));
    ASSERT_TRUE(settleUntil([&] { return !toastTexts(fw::ToastKind::Error).isEmpty(); }));
    // One toast in all: the asked search reports its failure once and the typed one has added
    // none.
    EXPECT_EQ(toastTexts(fw::ToastKind::Error).size(), 1);
}

// The pages but the group list go back to the groups; the wizard's way back is a cross, the
// others' an arrow.
TEST_F(CustomerReachScreenTest, EachPageButTheGroupsGoesBackToThemTheWizardByItsCross)
{
    ASSERT_NO_FATAL_FAILURE(openScreen(kTwoGroups));
    const struct {
        CustomerReachPage page;
        const char* back;
        // A reference to the shared icon string, so the row compares with the very picture the app
        // bar code defines.
        const QString& picture;
    } rows[] = {
        {CustomerReachPage::groupEdit, "customerReachGroupFormBackButton", appbaricons::backPicture},
        {CustomerReachPage::campaignCompose, "customerReachComposeBackButton", appbaricons::backPicture},
        {CustomerReachPage::sendWizard, "customerReachWizardBackButton", appbaricons::closePicture},
        {CustomerReachPage::whatsappSettings, "customerReachWhatsappBackButton", appbaricons::backPicture},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.back);
        // The page is set directly, without the controller's own openers, so only the page value
        // decides which view and back button appear. Each click returns to the groups, where the
        // next row starts.
        controller->currentPage.set(row.page);
        settle();
        auto* back = dynamic_cast<AppBarIconButton*>(shownWidget(QString::fromLatin1(row.back)));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->picture(), row.picture);
        click(QString::fromLatin1(row.back));
        EXPECT_EQ(controller->currentPage.value(), CustomerReachPage::groups);
    }
}

// The editor's two inputs and the connection page's five stand under their labels with no
// placeholder of their own; "Save group" closes the editor's scrolling column under the members;
// the token is typed hidden and stays in its field after the page shows the connected state and
// the form again.
TEST_F(CustomerReachScreenTest, InputsCarryNoPlaceholderSaveGroupEndsTheColumnAndTheTokenStaysHidden)
{
    ASSERT_NO_FATAL_FAILURE(openScreen(kTwoGroups));
    // Covers one-line and multi-line inputs alike. A missing input yields a marker text instead of
    // an empty string; otherwise an absent field would pass as one without a placeholder.
    const auto placeholderOf = [this](const QString& name) -> QString {
        QWidget* w = shownWidget(name);
        if (auto* line = qobject_cast<QLineEdit*>(w))
            return line->placeholderText();
        if (auto* box = qobject_cast<QPlainTextEdit*>(w))
            return box->placeholderText();
        return QStringLiteral("<no input %1>").arg(name);
    };
    click(QStringLiteral("customerReachNewGroup"));
    ASSERT_EQ(controller->currentPage.value(), CustomerReachPage::groupEdit);
    settle();
    for (const char* name : {"customerReachGroupNameInput", "customerReachGroupDescriptionInput"})
        EXPECT_EQ(placeholderOf(QString::fromLatin1(name)), QString()) << name;
    QWidget* save = shownWidget(QStringLiteral("customerReachSaveGroup"));
    QWidget* column = shownWidget(QStringLiteral("customerReachGroupFormColumn"));
    QWidget* members = shownWidget(QStringLiteral("customerReachMemberRows"));
    ASSERT_NE(save, nullptr);
    ASSERT_NE(column, nullptr);
    ASSERT_NE(members, nullptr);
    EXPECT_TRUE(column->isAncestorOf(save)) << "in the scrolling column";
    // Both positions are taken relative to the column, so the comparison does not depend on how
    // far it is scrolled. A new group has no members, yet their container must still be visible
    // for this.
    EXPECT_GT(save->mapTo(column, QPoint()).y(), members->mapTo(column, QPoint()).y()) << "under the members";
    EXPECT_EQ(shownWidget(QStringLiteral("customerReachGroupFormFooter")), nullptr) << "no fixed footer";

    controller->openWhatsappSettings();
    settle();
    for (const char* name : {"customerReachWaPhoneNumberIdInput", "customerReachWaWabaIdInput", "customerReachWaTokenInput",
                             "customerReachWaDisplayPhoneInput", "customerReachWaTemplateInput"})
        EXPECT_EQ(placeholderOf(QString::fromLatin1(name)), QString()) << name;
    auto* token = qobject_cast<QLineEdit*>(shownWidget(QStringLiteral("customerReachWaTokenInput")));
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->echoMode(), QLineEdit::Password);
    QTest::keyClicks(token, QStringLiteral("EAAG-typed"));
    // "EAAG-typed" has 10 characters, so 10 bullets (U+2022) are expected. displayText() gives
    // what is drawn, while text() would give the token itself.
    EXPECT_EQ(token->displayText(), QString(10, QChar(0x2022))) << "a dot for each character typed";
    // The status is put straight into the controller without a request. It carries only the phone
    // number id, and that is what the connected page must show.
    WhatsAppBusinessStatus connected;
    connected.connected = true;
    connected.phoneNumberId = QStringLiteral("10987");
    controller->whatsappStatus.set(connected);
    settle();
    EXPECT_EQ(labelText(QStringLiteral("customerReachWhatsappPhone")), QStringLiteral("10987"));
    controller->whatsappStatus.set(WhatsAppBusinessStatus::disconnected());
    settle();
    // Looked up again because the form has been away in between: the earlier pointer may belong to
    // a hidden or replaced widget.
    token = qobject_cast<QLineEdit*>(shownWidget(QStringLiteral("customerReachWaTokenInput")));
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->text(), QStringLiteral("EAAG-typed")) << "what was typed this visit";
    // The hidden mode is checked a second time, since a form shown again could bring back the text
    // but not the way it is masked.
    EXPECT_EQ(token->echoMode(), QLineEdit::Password) << "never shown in the clear";
}

} // namespace customer_reach_screen_test
