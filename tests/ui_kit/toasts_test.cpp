// The program's toast: the kit card on the overlay host's toast route. One toast at a time, up for
// as long as its text takes to read on the virtual clock from the latest request, closed at once
// by its button, above dialogs and across navigation, clear of the control that was pressed; long
// texts are cut to one title line and two message lines.
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "framework/animation.h"
#include "framework/region.h"
#include "framework/rx.h"
#include "support/screen_fixture.h"
#include "support/overlay_host_probe.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <stdexcept>

namespace toasts_test {

class Toasts : public testsupport::ScreenTest {
protected:
    Toasts()
    {
        installToastCard(host());
        showPage([] { return new QLabel(QStringLiteral("Orders")); });
    }
    ToastCardView* card() { return dynamic_cast<ToastCardView*>(fw::OverlayHostProbe::toastWidget(host())); }
    bool shown() { return fw::OverlayHostProbe::toastVisible(host()); }
    void advance(int ms) { settle(std::chrono::milliseconds(ms)); }
};

TEST_F(Toasts, EachKindShowsItsColourTitleAndMessage)
{
    struct Row {
        std::function<void()> raise;
        fw::ToastKind kind;
        QRgb fill;
        const char* title;
    };
    const QString message = QStringLiteral("Order saved");
    const Row rows[] = {
        {[&] { SnackBarHelper::error(message); }, fw::ToastKind::Error, 0xFFF44336, "Error"},
        {[&] { SnackBarHelper::success(message); }, fw::ToastKind::Success, 0xFF4CAF50, "Success"},
        {[&] { SnackBarHelper::warning(message); }, fw::ToastKind::Warning, 0xFFFF9800, "Warning"},
        {[&] { SnackBarHelper::info(message, QStringLiteral("Confirmation")); }, fw::ToastKind::Info, 0xFF2196F3, "Confirmation"},
        {[&] { SnackBarHelper::info(message, QString()); }, fw::ToastKind::Info, 0xFF2196F3, ""},
        {[&] { Toasty::error(message); }, fw::ToastKind::Error, 0xFFF44336, "Error"},
        {[&] { Toasty::info(message); }, fw::ToastKind::Info, 0xFF2196F3, "Info"},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        rows[i].raise();
        settle();
        ASSERT_TRUE(shown());
        ASSERT_NE(card(), nullptr) << "the kit card is the host's toast";
        EXPECT_EQ(card()->kind(), rows[i].kind);
        EXPECT_EQ(ToastCardView::colourOf(card()->kind()).rgba(), rows[i].fill);
        EXPECT_EQ(card()->titleLine(), QString::fromUtf8(rows[i].title));
        EXPECT_EQ(card()->messageLines(), QStringList{message});
    }
}

// Each toast stays for its own text's time: what it takes to notice and read it, an error or a
// warning a second more than a success, never past nine seconds.
TEST_F(Toasts, AToastStaysAsLongAsItsTextTakesToRead)
{
    struct Row {
        const char* what;
        std::function<void()> raise;
        int lifeMs;
    };
    const QString refusal = QStringLiteral("Please start the business day first to use this feature.");
    const QString longMessage =
        QStringLiteral("The order could not be sent to the kitchen printer because the printer did not answer. "
                       "Check that it is switched on and connected, then try to send the order again.");
    const Row rows[] = {
        {"a one-word success: two seconds and its twelve characters", [] { SnackBarHelper::success(QStringLiteral("Saved")); },
         2720},
        {"blanks around the text are not read", [] { SnackBarHelper::success(QStringLiteral("  Saved \n")); }, 2720},
        {"an information with its own title",
         [] { SnackBarHelper::info(QStringLiteral("Press back again to exit"), QStringLiteral("Confirmation")); }, 4160},
        {"a refusal as an error", [&] { SnackBarHelper::error(refusal); }, 6660},
        {"the same text as a success is shorter", [&] { SnackBarHelper::success(refusal); }, 5780},
        {"a warning", [] { SnackBarHelper::warning(QStringLiteral("Your role may not receive stock.")); }, 5340},
        {"a text too long to read whole stops at nine seconds", [&] { SnackBarHelper::error(longMessage); }, 9000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        host().hideToast();
        row.raise();
        ASSERT_TRUE(shown());
        advance(row.lifeMs - 1);
        EXPECT_TRUE(shown()) << "gone before its text could be read";
        advance(1);
        EXPECT_FALSE(shown()) << "still up after its time";
    }
}

TEST_F(Toasts, ALongErrorIsStillShownAfterTwoSecondsAndGoneAfterItsTime)
{
    SnackBarHelper::error(QStringLiteral("Could not reach the server. Check your internet connection."));
    advance(2000);
    ASSERT_TRUE(shown());
    EXPECT_EQ(card()->titleLine(), QStringLiteral("Error"));
    advance(6840 - 2000 - 1);
    EXPECT_TRUE(shown());
    advance(1);
    EXPECT_FALSE(shown());
}

TEST_F(Toasts, ANewToastReplacesTheOldWithItsOwnFullTime)
{
    SnackBarHelper::error(QStringLiteral("first"));
    advance(1500);
    SnackBarHelper::error(QStringLiteral("second"));
    settle();
    EXPECT_EQ(card()->messageLines(), QStringList{QStringLiteral("second")});
    advance(3660 - 1 - 16);
    EXPECT_TRUE(shown()) << "the first toast's timer does not end the second";
    advance(1);
    EXPECT_FALSE(shown());
    advance(3000);
    EXPECT_FALSE(shown()) << "nothing was queued behind it";
}

TEST_F(Toasts, TheCloseButtonHidesAtOnceAndItsTimerIsGone)
{
    SnackBarHelper::warning(QStringLiteral("Low stock")); // up for 3960 ms
    advance(500);
    click(QStringLiteral("toastCloseButton"));
    EXPECT_FALSE(shown());
    advance(500); // 1 s after the first request
    SnackBarHelper::success(QStringLiteral("Stock received and saved")); // up for 3860 ms
    advance(3000);                                                       // past the closed toast's time
    EXPECT_TRUE(shown());
    advance(860);
    EXPECT_FALSE(shown());
}

TEST_F(Toasts, ATitleKeepsToOneLineAndTheMessageShowsWhole)
{
    const QString longTitle = QStringLiteral("A title far too long to fit on the single line of a toast card");
    const QString longMessage =
        QStringLiteral("The order could not be sent to the kitchen printer because the printer did not answer. "
                       "Check that it is switched on and connected, then try to send the order again.");
    SnackBarHelper::info(longMessage, longTitle);
    settle();
    ASSERT_TRUE(shown());
    EXPECT_TRUE(card()->titleLine().endsWith(QChar(0x2026)));
    EXPECT_LT(card()->titleLine().size(), longTitle.size());
    // Every word of the message, in order, over as many lines as it takes.
    EXPECT_GT(card()->messageLines().size(), 2);
    EXPECT_EQ(card()->messageLines().join(u' ').simplified(), longMessage.simplified());
    EXPECT_LE(card()->width(), qRound(360 * 0.86)) << "at most 360 design units wide on the desktop";
    screenshot(QStringLiteral("ui_kit_toast_long_text"));

    // An outside text beyond any message of ours stops at the line limit, with an ellipsis.
    SnackBarHelper::error(longMessage.repeated(20));
    settle();
    ASSERT_EQ(card()->messageLines().size(), fw::ToastCardBase::kMessageLineLimit);
    EXPECT_TRUE(card()->messageLines().back().endsWith(QChar(0x2026)));
    EXPECT_LE(card()->height(), window()->height()) << "the card stays inside the window";
}

TEST_F(Toasts, AToastStaysAboveADialogAndAcrossNavigation)
{
    auto dialog = navigator().openDialog([](const fw::RouteInfo&) {
        auto* box = new QLabel(QStringLiteral("Delete this order?"));
        box->setMinimumSize(420, 260);
        box->setAutoFillBackground(true);
        return box;
    });
    settle();
    SnackBarHelper::error(QStringLiteral("Could not reach the server. Check your internet connection."));
    settle();
    QWidget* toast = fw::OverlayHostProbe::toastWidget(host());
    const QPoint middle = toast->geometry().center();
    QWidget* top = host().childAt(middle);
    EXPECT_TRUE(top == toast || toast->isAncestorOf(top)) << "drawn over the dialog's barrier";
    EXPECT_GE(toast->geometry().right(), host().width() - 20) << "top right";
    EXPECT_LE(toast->geometry().top(), 20);
    screenshot(QStringLiteral("ui_kit_toast_over_dialog"));

    dialog.close();
    showPage([] { return new QLabel(QStringLiteral("Tables")); });
    advance(3000);
    EXPECT_TRUE(shown()) << "the toast outlives the route change";
    advance(3840);
    EXPECT_FALSE(shown());
}

// On a phone-wide page the app bar's Refresh stands where a toast would: a failed load's error
// goes below the bar's actions, so Refresh can still be pressed while it shows.
TEST_F(Toasts, AToastGoesBelowTheAppBarsActions)
{
    for (const int width : {390, 1280}) {
        SCOPED_TRACE(width);
        window()->setFixedSize(width, 800);
        showPage([] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(0, 0, 0, 0);
            column->addWidget(kit::refreshAppBar(QStringLiteral("Addresses"), QStringLiteral("toastPage"), [] {}, [] {}, page));
            column->addStretch(1);
            return page;
        });
        SnackBarHelper::error(QStringLiteral("Could not reach the server. Check your internet connection."));
        settle();
        ASSERT_TRUE(shown());
        QWidget* refresh = find(QStringLiteral("toastPageRefresh"));
        ASSERT_NE(refresh, nullptr);
        const QRect placed(refresh->mapTo(&host(), QPoint()), refresh->size());
        EXPECT_FALSE(fw::OverlayHostProbe::toastWidget(host())->geometry().intersects(placed));
        EXPECT_GE(fw::OverlayHostProbe::toastWidget(host())->geometry().right(), host().width() - 20) << "still at the right";
        screenshot(QStringLiteral("ui_kit_toast_below_app_bar_%1").arg(width));
        host().hideToast();
    }
}

// A listing page's own actions (the document manager's Upload and Refresh at the top right, a
// phone's row of them under the title) and its three-dot menu stay pressable while a toast shows:
// the toast goes below them, still at the window's right.
TEST_F(Toasts, AToastGoesBelowAListingPagesActionsAndMenu)
{
    struct Row {
        int width;
        bool actionsRow;
    };
    for (const Row row : {Row{1280, false}, Row{390, false}, Row{390, true}, Row{1280, true}}) {
        SCOPED_TRACE(testing::Message() << row.width << (row.actionsRow ? " actions in their own row" : " actions in the bar"));
        window()->setFixedSize(row.width, 800);
        showPage([actionsRow = row.actionsRow] {
            kit::ListingPageOptions o;
            o.objectName = QStringLiteral("toastListing");
            o.names = QStringLiteral("toastListing");
            o.title = QStringLiteral("Document Manager");
            o.actions = {{QStringLiteral("Upload"), QStringLiteral("toastListingUpload"), [] {}, true},
                         {QStringLiteral("⟳ Refresh"), QStringLiteral("toastListingRefresh"), [] {}}};
            o.menu = {{QString(), QStringLiteral("Export"), QStringLiteral("export"), [] {}}};
            o.actionsRow = actionsRow;
            o.isEmpty = [] { return true; };
            return kit::listingPage(std::move(o), nullptr);
        });
        SnackBarHelper::error(QStringLiteral("The file could not be stored. Check your internet connection."));
        settle();
        ASSERT_TRUE(shown());
        const QRect toast = fw::OverlayHostProbe::toastWidget(host())->geometry();
        for (const char* name : {"toastListingUpload", "toastListingRefresh", "toastListingMenu"}) {
            SCOPED_TRACE(name);
            QWidget* control = find(QString::fromLatin1(name));
            ASSERT_NE(control, nullptr);
            ASSERT_TRUE(control->isVisible());
            const QRect placed(control->mapTo(&host(), QPoint()), control->size());
            EXPECT_FALSE(toast.intersects(placed)) << "the toast covers the page's action";
        }
        EXPECT_GE(toast.right(), host().width() - 20) << "still at the right";
        EXPECT_LE(toast.bottom(), host().height()) << "still inside the window";
        screenshot(QStringLiteral("ui_kit_toast_below_listing_actions_%1%2").arg(row.width).arg(row.actionsRow ? "_row" : ""));
        host().hideToast();
    }
}

// The answer to a press (a refused save) is read beside the control that was pressed, never over
// it, so it can be pressed again at once; a press on the page itself moves nothing.
TEST_F(Toasts, AToastLiesClearOfTheControlThatWasPressed)
{
    window()->setFixedSize(1280, 800);
    showPage([] {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("toastPressPage"));
        auto* save = new QPushButton(QStringLiteral("Save All"), page);
        save->setObjectName(QStringLiteral("toastPressSave"));
        save->setGeometry(1280 - 180, 8, 160, 36); // where a toast stands at the top right
        QObject::connect(save, &QPushButton::clicked,
                         [] { SnackBarHelper::error(QStringLiteral("Fix JSON errors before saving")); });
        auto* left = new QPushButton(QStringLiteral("Back"), page);
        left->setObjectName(QStringLiteral("toastPressBack"));
        left->setGeometry(16, 8, 100, 36);
        QObject::connect(left, &QPushButton::clicked, [] { SnackBarHelper::error(QStringLiteral("Nothing to go back to")); });
        return page;
    });
    click(QStringLiteral("toastPressSave"));
    ASSERT_TRUE(shown());
    QWidget* save = find(QStringLiteral("toastPressSave"));
    const QRect saveArea(save->mapTo(&host(), QPoint()), save->size());
    const QRect below = fw::OverlayHostProbe::toastWidget(host())->geometry();
    EXPECT_FALSE(below.intersects(saveArea)) << "the toast covers the button just pressed";
    EXPECT_GE(below.right(), host().width() - 20) << "still at the right";
    screenshot(QStringLiteral("ui_kit_toast_clear_of_pressed_button"));

    click(QStringLiteral("toastPressSave"));
    EXPECT_TRUE(shown()) << "pressed again through the free space, the same answer comes again";
    EXPECT_EQ(fw::OverlayHostProbe::toastWidget(host())->geometry(), below);

    // A control far from the toast's place leaves it at the top.
    click(QStringLiteral("toastPressBack"));
    ASSERT_TRUE(shown());
    EXPECT_LE(fw::OverlayHostProbe::toastWidget(host())->geometry().top(), 20);
    EXPECT_TRUE(fw::OverlayHostProbe::toastWidget(host())->geometry().intersects(saveArea)) << "nothing else moved it";

    // Nor does a press on the page's own background.
    host().hideToast();
    QWidget* page = find(QStringLiteral("toastPressPage"));
    QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, QPoint(640, 400));
    SnackBarHelper::success(QStringLiteral("Saved"));
    settle();
    EXPECT_LE(fw::OverlayHostProbe::toastWidget(host())->geometry().top(), 20);
}

// A toast raised on one part of a screen (a form's "Campaign scheduled") that is still showing
// when the screen turns to its list, on the same route, lies below the list's actions, not where
// it first stood.
TEST_F(Toasts, AToastStillShowingMovesBelowTheActionsOfThePartThatComesUnderIt)
{
    window()->setFixedSize(1280, 800);
    fw::Rx<bool> listed{false};
    showPage([&listed] {
        auto* region = new fw::Region([&listed](QVBoxLayout* into) {
            if (!listed.value()) {
                into->addWidget(new QLabel(QStringLiteral("Campaign")));
                return;
            }
            kit::ListingPageOptions o;
            o.objectName = QStringLiteral("toastGroups");
            o.names = QStringLiteral("toastGroups");
            o.title = QStringLiteral("Customer Reach");
            o.actions = {{QStringLiteral("WhatsApp Business"), QStringLiteral("toastGroupsSettings"), [] {}},
                         {QStringLiteral("+ New group"), QStringLiteral("toastGroupsNew"), [] {}, true}};
            o.searchField = false;
            o.isEmpty = [] { return true; };
            into->addWidget(kit::listingPage(std::move(o), nullptr));
        });
        region->watch(listed);
        return region;
    });
    SnackBarHelper::success(QStringLiteral("Campaign scheduled"));
    settle();
    ASSERT_TRUE(shown());
    const QRect before = fw::OverlayHostProbe::toastWidget(host())->geometry();
    listed.set(true);
    settle();
    settle();
    ASSERT_TRUE(shown()) << "the same toast, still within its time";
    const QRect toast = fw::OverlayHostProbe::toastWidget(host())->geometry();
    for (const char* name : {"toastGroupsSettings", "toastGroupsNew"}) {
        QWidget* control = find(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        const QRect placed(control->mapTo(&host(), QPoint()), control->size());
        EXPECT_FALSE(toast.intersects(placed)) << name << " is under the toast";
    }
    EXPECT_GT(toast.top(), before.top()) << "moved down from where it first stood";
    screenshot(QStringLiteral("ui_kit_toast_moves_below_new_part_actions"));
}

TEST_F(Toasts, TheEntranceFadesInOverItsScaledLengthOnTheClock)
{
    fw::setAnimationsEnabled(true);
    SnackBarHelper::success(QStringLiteral("Saved"));
    QCoreApplication::processEvents();
    EXPECT_EQ(card()->entrance(), 0.0);
    EXPECT_EQ(ToastCardView::entranceDuration().count(), qRound(customSizeScaler(220)));
    clock().advance(std::chrono::milliseconds(48));
    const double t = 48.0 / double(ToastCardView::entranceDuration().count());
    EXPECT_NEAR(card()->entrance(), 1 - std::pow(1 - t, 3), 1e-6) << "ease-out cubic";
    clock().advance(ToastCardView::entranceDuration());
    EXPECT_EQ(card()->entrance(), 1.0);
    fw::setAnimationsEnabled(false);
}

// A card that fails while it is put up: the failure is logged with its prefix and nobody else
// hears of it.
class FailingCard : public fw::ToastCardBase {
public:
    void setContent(fw::ToastKind, const QString&, const QString&) override { throw std::runtime_error("no room"); }
    int layoutFor(int) override { return 10; }
};

QStringList& toastLogLines()
{
    static QStringList lines;
    return lines;
}

void captureToastLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.startsWith(QStringLiteral("ToastOverlay")))
        toastLogLines() << message;
}

TEST_F(Toasts, AFailingCardIsLoggedAndShowsNothing)
{
    host().setToastCard(new FailingCard);
    toastLogLines().clear();
    const auto previous = qInstallMessageHandler(captureToastLog);
    SnackBarHelper::error(QStringLiteral("lost"));
    qInstallMessageHandler(previous);
    EXPECT_FALSE(shown());
    EXPECT_EQ(toastLogLines(), QStringList{QStringLiteral("ToastOverlay insert error: no room")});
    EXPECT_EQ(clock().pendingTimers(), 0u) << "no timer for a toast that was never shown";
}

} // namespace toasts_test
