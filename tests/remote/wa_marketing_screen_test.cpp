// The WhatsApp marketing screen on screen against the fake back end: the header's mark, chip and
// Refresh icon, the side navigation's icons, the overview's figure cards, and, for a user who may
// read but not change, every tab still offering its actions and refusing them when pressed; the
// campaigns tab's "Segment" drop-down and the tabs' texts with nothing added to them.
#include "app/custom_widgets/cards/card_parts.h"
#include "app/modules/wa_marketing/shared/controllers/wa_marketing_controller.h"
#include "app/modules/options/options_feature.h"
#include "app/modules/wa_marketing/shared/views/wa_marketing_screen.h"
#include "app/routes/app_pages.h"
#include "app/theme/theme_state.h"
#include "remote/remote_fixture.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

namespace wa_marketing_screen_test {

using testsupport::ScriptedReply;

// The five counts all differ, so a card that shows a neighbour's figure fails its check. The link
// is connected but the display phone is empty, which is the case where the chip has no number to
// show.
const char* kBootstrap = R"({"data":{"whatsappStatus":{"connected":true,"phoneNumberId":"10987","displayPhone":""},
                                     "counts":{"contacts":3,"optedIn":2,"openConversations":1,"campaigns":4,"templates":5}}})";
// The ids reach the screen as part of the option rows' names: picking "s1" means clicking
// selectOptionRow_s1, after which the field reads "VIP".
const char* kSegments = R"({"data":{"records":[{"id":"s1","name":"VIP","contactCount":12},{"id":"s2","name":"All","contactCount":40}]}})";

// SetUp scripts the replies but builds no screen. A test calls openScreen itself, which leaves it
// room to change the rights first.
class WaMarketingScreenTest : public remotetest::RemoteFixture, public testsupport::ScreenFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the replies are scripted on its back end.
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        business.id = QStringLiteral("b1");
        RemoteFixture::backend.on("GET", "/api/v1/whatsapp-marketing/bootstrap", ScriptedReply::json(200, kBootstrap));
        // Today's messages come from this reply and the other five figures from the bootstrap, so
        // the overview is complete once both have arrived.
        RemoteFixture::backend.on("GET", "/api/v1/whatsapp-marketing/analytics/overview", ScriptedReply::json(200, R"({"data":{"messagesToday":9}})"));
        RemoteFixture::backend.on("GET", "/api/v1/whatsapp-marketing/segments", ScriptedReply::json(200, kSegments));
        const char* empty = R"({"data":{"records":[]}})";
        // These lists answer with no records. Segments is not among them because its two records
        // are scripted above.
        for (const char* list : {"contacts", "campaigns", "templates", "flows", "conversations"})
            RemoteFixture::backend.on("GET", std::string("/api/v1/whatsapp-marketing/") + list, ScriptedReply::json(200, empty));
    }
    void TearDown() override
    {
        // The controller is still null when a test stops before openScreen has made it.
        if (controller)
            controller->close();
        // This drops the fixture's own share after the close and before the base fixture is torn
        // down.
        controller.reset();
        RemoteFixture::TearDown();
    }
    // An ASSERT in here returns from this helper, not from the test, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop there too.
    void openScreen()
    {
        // Both lambdas read the fixture's members at the time of the call, so a right removed from
        // the set is refused from then on. They hold this, so the controller must not use them
        // after the fixture is gone.
        BusinessTaskScope scope{[this] { return business; }, [this](const QString& task) { return rights.contains(task); }};
        controller = std::make_shared<WhatsAppMarketingController>(scope, [] { return User(); });
        controller->start();
        // The segment drop-down lists its choices on the option-list screen.
        AppPages::install(navigator().routes(), {optionsFeature()});
        showPage([this] { return new WhatsAppMarketingScreen(controller); });
        // One figure is awaited from each reply, 9 from the analytics and 5 from the bootstrap.
        // Waiting for one alone could let a test read cards that are still half filled.
        ASSERT_TRUE(settleUntil([&] { return controller->analytics.value().messagesToday == 9 && controller->bootstrap.value().counts.templates == 5; }));
    }
    // The screen is settled before each check, so the condition sees widgets that have caught up
    // with the controller. Callers test the result, as the condition may not come true.
    bool settleUntil(const std::function<bool()>& done)
    {
        return testsupport::waitUntil([&] {
            settle();
            return done();
        });
    }
    // Several widgets may carry one name, some of them hidden, so the first visible one is taken
    // and null is returned if there is none. Visible is meant in Qt's sense: a widget scrolled out
    // of its view still counts.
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
    // The key is the end of the navigation entry's name, so "campaigns" clicks waNav_campaigns.
    // Pointers to widgets fetched before the call should be fetched again after it.
    void openTab(const char* key)
    {
        click(QStringLiteral("waNav_") + QString::fromLatin1(key));
        settle();
    }

    Business business;
    // Both rights are held unless a test takes one away.
    QSet<QString> rights{WhatsAppMarketingController::kViewTask, WhatsAppMarketingController::kManageTask};
    std::shared_ptr<WhatsAppMarketingController> controller;
};

TEST_F(WaMarketingScreenTest, TheHeaderNavigationAndOverviewShowIconsAndTheBackEndsFigures)
{
    ASSERT_NO_FATAL_FAILURE(openScreen());
    EXPECT_EQ(labelText(QStringLiteral("waMarketingSubtitle")), QStringLiteral("Inbox · Campaigns · Templates · Automation"));
    // The cast gives null both for a missing widget and for one that is not a GlyphIcon, so this
    // checks presence and type at once.
    EXPECT_NE(dynamic_cast<kitcards::GlyphIcon*>(shownWidget(QStringLiteral("waMarketingMark"))), nullptr);
    // Connected without a display phone: the chip reads Connected beside its mark.
    EXPECT_EQ(labelText(QStringLiteral("waConnectionChipText")), QStringLiteral("Connected"));
    auto* mark = dynamic_cast<kitcards::GlyphIcon*>(shownWidget(QStringLiteral("waConnectionChipIcon")));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->icon(), MaterialIcon::checkCircle);
    auto* refresh = qobject_cast<QToolButton*>(shownWidget(QStringLiteral("waMarketingRefresh")));
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(refresh->toolTip(), QStringLiteral("Refresh"));
    // Either the button has no text or its style hides it. The word is then left to the tool tip.
    EXPECT_TRUE(refresh->text().isEmpty() || refresh->toolButtonStyle() == Qt::ToolButtonIconOnly);
    EXPECT_FALSE(refresh->icon().isNull());

    const struct {
        const char* key;
        const char* label;
    } tabs[] = {{"overview", "Overview"}, {"inbox", "Inbox"},           {"contacts", "Contacts"}, {"campaigns", "Campaigns"},
                {"templates", "Templates"}, {"automation", "Automation"}, {"settings", "Settings"}};
    for (const auto& tab : tabs) {
        auto* entry = qobject_cast<QAbstractButton*>(shownWidget(QStringLiteral("waNav_") + QString::fromLatin1(tab.key)));
        ASSERT_NE(entry, nullptr) << tab.key;
        // The whole text is compared, so an icon drawn as a character inside the label would fail
        // here.
        EXPECT_EQ(entry->text(), QString::fromLatin1(tab.label)) << "the entry is its label beside its icon";
        EXPECT_FALSE(entry->icon().isNull()) << tab.key;
    }

    const struct {
        const char* name;
        const char* value;
    } figures[] = {{"waStatContacts", "3"},  {"waStatOptedIn", "2"},   {"waStatOpenChats", "1"},
                   {"waStatCampaigns", "4"}, {"waStatTemplates", "5"}, {"waStatMessagesToday", "9"}};
    // Each card is two widgets named after it: waStatContacts gives waStatContactsValue, which
    // must read "3", and waStatContactsIcon.
    for (const auto& f : figures) {
        const QString name = QString::fromLatin1(f.name);
        EXPECT_EQ(labelText(name + QStringLiteral("Value")), QString::fromLatin1(f.value)) << f.name;
        EXPECT_NE(dynamic_cast<kitcards::GlyphIcon*>(shownWidget(name + QStringLiteral("Icon"))), nullptr) << f.name;
    }
    screenshot(QStringLiteral("wa_marketing_overview"));
}

// A user who may read but not change still sees every tab's actions; each press is refused
// before anything is sent.
TEST_F(WaMarketingScreenTest, WithoutTheManageRightEveryTabOffersItsActionsAndRefusesThem)
{
    // The right goes before the screen is built, so the screen has been in this state from its
    // first drawing.
    rights.remove(WhatsAppMarketingController::kManageTask);
    ASSERT_NO_FATAL_FAILURE(openScreen());
    const struct {
        const char* tab;
        const char* action;
    } rows[] = {{"contacts", "waContactAdd"},      {"contacts", "waSegmentCreate"},  {"campaigns", "waCampaignSend"},
                {"templates", "waTemplateSaveDraft"}, {"automation", "waFlowCreate"}, {"settings", "waDisconnect"}};
    // Contacts comes twice because two of its actions are tried, and its tab is opened again for
    // the second.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.action);
        openTab(row.tab);
        ASSERT_NE(shownWidget(QString::fromLatin1(row.action)), nullptr);
        // Toasts and requests are cleared after the tab is opened, so what its loading caused is
        // not blamed on the press.
        toasts.clear();
        RemoteFixture::backend.clearRequests();
        click(QString::fromLatin1(row.action));
        settle();
        // The whole list is compared, so a second error toast from the same press fails as well as
        // none.
        EXPECT_EQ(toastTexts(fw::ToastKind::Error), QStringList{QStringLiteral("You are not allowed to manage WhatsApp Marketing.")});
        // A reading request set off by the press is let through. A POST fails and is named by its
        // target.
        for (const auto& r : RemoteFixture::backend.requests())
            EXPECT_NE(r.method, "POST") << r.target;
    }
}

TEST_F(WaMarketingScreenTest, TheCampaignsSegmentIsADropDownAndTheTabsAddNoLinesOfTheirOwn)
{
    ASSERT_NO_FATAL_FAILURE(openScreen());
    openTab("campaigns");
    // The choices must have arrived before the drop-down is opened, or the row clicked below might
    // not exist.
    ASSERT_TRUE(settleUntil([&] { return controller->segments.value().size() == 2; }));
    auto* segment = qobject_cast<QLineEdit*>(shownWidget(QStringLiteral("waCampaignSegmentInput")));
    ASSERT_NE(segment, nullptr);
    EXPECT_TRUE(segment->text().isEmpty()) << "no segment chosen yet";
    // Choosing takes three presses: the field opens the list, the row marks the segment and the
    // button confirms it.
    click(QStringLiteral("waCampaignSegmentInput"));
    click(QStringLiteral("selectOptionRow_s1"));
    click(QStringLiteral("selectOptionButton"));
    // The choice is checked in two places: the controller holds the id "s1", while the field shows
    // the name "VIP".
    ASSERT_TRUE(settleUntil([&] { return controller->campaignSegmentId.value() == QStringLiteral("s1"); }));
    // The field is looked up again in each round, since a redraw may have replaced the one fetched
    // earlier.
    ASSERT_TRUE(settleUntil([&] {
        auto* shown = qobject_cast<QLineEdit*>(shownWidget(QStringLiteral("waCampaignSegmentInput")));
        return shown && shown->text() == QStringLiteral("VIP");
    }));
    auto* send = qobject_cast<QPushButton*>(shownWidget(QStringLiteral("waCampaignSend")));
    ASSERT_NE(send, nullptr);
    EXPECT_FALSE(send->icon().isNull());
    // A button's text doubles a '&' so that it is shown, not taken as a shortcut: this one reads
    // "Create & send".
    EXPECT_EQ(send->text(), QStringLiteral("Create && send"));
    openTab("automation");
    auto* create = qobject_cast<QPushButton*>(shownWidget(QStringLiteral("waFlowCreate")));
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->text(), QStringLiteral("Create && activate"));
    // The tab is opened again so that the picture shows the campaigns and not the automation tab.
    openTab("campaigns");
    screenshot(QStringLiteral("wa_marketing_campaigns"));

    // No tab says more than its parts: the lines an earlier build added are gone.
    for (const char* tab : {"contacts", "campaigns", "templates", "automation", "settings"}) {
        openTab(tab);
        for (QLabel* l : window()->findChildren<QLabel*>()) {
            // Hidden labels are passed over, because the search covers the whole window and not
            // just the open tab.
            if (!l->isVisible())
                continue;
            // These are fragments looked for inside each text, so a longer sentence built around
            // one is caught too. The templates reply is empty here, so a line about having none
            // would have its occasion.
            for (const char* added : {"No segments yet", "Left empty, the first approved", "Only a template Meta has approved", "No templates yet",
                                      "Loading templates"})
                EXPECT_FALSE(l->text().contains(QString::fromLatin1(added))) << tab << ": " << l->text().toStdString();
        }
    }
}

// A narrow window: the seven tabs stand in one row that scrolls sideways rather than wrapping, a
// tap on the chosen chip loads its tab again, and the page wears WhatsApp's light grey.
TEST_F(WaMarketingScreenTest, OnANarrowWindowTheTabsAreOneScrollingRowOnTheLightGreyPage)
{
    ASSERT_NO_FATAL_FAILURE(openScreen());
    // The screen is opened first and narrowed afterwards, so the layout has to follow a change of
    // size.
    window()->setFixedSize(412, 800);
    settle();
    auto* scroll = qobject_cast<QScrollArea*>(shownWidget(QStringLiteral("waNavScroll")));
    ASSERT_NE(scroll, nullptr);
    const char* keys[] = {"overview", "inbox", "contacts", "campaigns", "templates", "automation", "settings"};
    // Here -1 means no chip has been seen yet, and the first chip sets the height for the rest.
    // The same start for left lets a first chip at x 0 pass, as 0 is greater than -1.
    int top = -1;
    int left = -1;
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        QWidget* chip = window()->findChild<QWidget*>(QStringLiteral("waNav_") + QString::fromLatin1(key));
        ASSERT_NE(chip, nullptr);
        EXPECT_TRUE(scroll->widget()->isAncestorOf(chip));
        if (top < 0)
            top = chip->y();
        // Positions are relative to the parent, so the scroll offset does not disturb the
        // comparison. A wrapped chip would have a larger y.
        EXPECT_EQ(chip->y(), top) << "one row";
        EXPECT_GT(chip->x(), left) << "in the tabs' order";
        left = chip->x();
    }
    // A scroll bar's maximum stays 0 while the content fits, so a value above it proves the row is
    // wider than its view.
    EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0) << "the row is wider than the window and scrolls";
    EXPECT_LT(scroll->height(), 80) << "one chip high";

    // Settings, then Settings again: each tap asks for its tab, so the chosen one reloads. The
    // page is drawn again after a tap, row and all.
    for (int tap = 0; tap < 2; ++tap) {
        // The row is fetched anew in each round because the last tap may have replaced it.
        scroll = qobject_cast<QScrollArea*>(shownWidget(QStringLiteral("waNavScroll")));
        ASSERT_NE(scroll, nullptr);
        // Settings is the last chip and may lie outside the view, so it is scrolled in before the
        // click.
        scroll->ensureWidgetVisible(window()->findChild<QWidget*>(QStringLiteral("waNav_settings")));
        // The requests are counted, not cleared, and one more than before is enough to show a
        // load. On the second tap the tab is already chosen, so a load skipped for an unchanged
        // tab would fail here.
        const size_t before = RemoteFixture::backend.requests().size();
        click(QStringLiteral("waNav_settings"));
        EXPECT_TRUE(settleUntil([&] { return RemoteFixture::backend.requests().size() > before; })) << "tap " << tap << " loads the tab";
        EXPECT_EQ(controller->currentTab.value(), WaMarketingTab::settings);
        settle();
        // Drawn again after the tap, the row keeps the chosen chip in view.
        auto* again = qobject_cast<QScrollArea*>(shownWidget(QStringLiteral("waNavScroll")));
        ASSERT_NE(again, nullptr);
        QWidget* chosen = window()->findChild<QWidget*>(QStringLiteral("waNav_settings"));
        ASSERT_NE(chosen, nullptr);
        // The chip's corner is mapped into the viewport and its full rectangle must lie inside. In
        // a viewport 400 wide, a chip at x 330 that is 80 wide runs to 410 and would fail, though
        // part of it shows.
        const QRect inView(chosen->mapTo(again->viewport(), QPoint()), chosen->size());
        EXPECT_TRUE(again->viewport()->rect().contains(inView)) << "tap " << tap;
    }

    QWidget* page = shownWidget(QStringLiteral("waMarketingPage"));
    ASSERT_NE(page, nullptr);
    // The colour below belongs to the light theme, so the test stops here if the dark one is on.
    ASSERT_FALSE(ThemeState::instance().isDark().value());
    // Without the automatic fill, a plain child widget does not paint its palette's window colour,
    // and the colour check alone would prove little.
    EXPECT_TRUE(page->autoFillBackground());
    EXPECT_EQ(page->palette().color(QPalette::Window), QColor(0xF7, 0xF8, 0xFA));
}

} // namespace wa_marketing_screen_test
