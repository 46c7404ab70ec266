// The program's toast: the kit card on the overlay host's toast route. One toast at a time, up for
// two seconds on the virtual clock from the latest request, closed at once by its button, above
// dialogs and across navigation, at its one place at the top whatever lies there (top right on a
// large-screen build, top centre on a phone one); long texts are cut to one title line and two
// message lines.
#include "app/core/utils/app_plateform.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "framework/animation.h"
#include "framework/feedback.h"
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
    Toasts() : m_wasLarge(std::exchange(AppPlateform::isWebOrDesktopPlateform, true))
    {
        installToastCard(host(), [] { return AppPlateform::isWebOrDesktopPlateform; });
        showPage([] { return new QLabel(QStringLiteral("Orders")); });
    }
    ~Toasts() override { AppPlateform::isWebOrDesktopPlateform = m_wasLarge; }
    ToastCardView* card() { return dynamic_cast<ToastCardView*>(fw::OverlayHostProbe::toastWidget(host())); }
    bool shown() { return fw::OverlayHostProbe::toastVisible(host()); }
    void advance(int ms) { settle(std::chrono::milliseconds(ms)); }

    // The card itself in the host, without the room its shadow takes around it.
    QRect placedCard() { return card()->cardRect().toRect().translated(card()->pos()); }
    // Where the card stands on a large-screen build: 16 design units in from the top and the
    // right, at most 360 wide.
    QRect topRight()
    {
        const int inset = qRound(16 * 0.86);
        const int width = std::min(qRound(360 * 0.86), std::max(120, host().width() - inset));
        return {host().width() - inset - width, inset, width, placedCard().height()};
    }
    // The toast stands at its place, whatever the page shows there.
    void expectAtItsPlace()
    {
        ASSERT_TRUE(shown());
        EXPECT_EQ(placedCard(), topRight());
    }

private:
    bool m_wasLarge;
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
        // The plain snackbar: dark grey, and its empty title stays empty.
        {[&] { fw::snackbar(QString(), message); }, fw::ToastKind::Plain, 0xFF323232, ""},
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
        if (rows[i].kind == fw::ToastKind::Plain)
            screenshot(QStringLiteral("toast_plain_snackbar"));
    }
}

// Every toast stays two seconds from its request, whatever its kind and however long its text.
TEST_F(Toasts, EveryToastStaysTwoSecondsWhateverItSays)
{
    struct Row {
        const char* what;
        std::function<void()> raise;
    };
    const QString refusal = QStringLiteral("Please start the business day first to use this feature.");
    const QString longMessage =
        QStringLiteral("The order could not be sent to the kitchen printer because the printer did not answer. "
                       "Check that it is switched on and connected, then try to send the order again.");
    const Row rows[] = {
        {"a one-word success", [] { SnackBarHelper::success(QStringLiteral("Saved")); }},
        {"an information with its own title",
         [] { SnackBarHelper::info(QStringLiteral("Press back again to exit"), QStringLiteral("Confirmation")); }},
        {"a refusal as an error", [&] { SnackBarHelper::error(refusal); }},
        {"a warning", [] { SnackBarHelper::warning(QStringLiteral("Your role may not receive stock.")); }},
        {"a text far too long to read in the time", [&] { SnackBarHelper::error(longMessage); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        host().hideToast();
        row.raise();
        ASSERT_TRUE(shown());
        advance(2000 - 1);
        EXPECT_TRUE(shown()) << "gone before its two seconds";
        advance(1);
        EXPECT_FALSE(shown()) << "still up after two seconds";
    }
}

TEST_F(Toasts, ALongErrorIsGoneAfterTwoSecondsLikeAnyOther)
{
    SnackBarHelper::error(QStringLiteral("Could not reach the server. Check your internet connection."));
    advance(1999);
    ASSERT_TRUE(shown());
    EXPECT_EQ(card()->titleLine(), QStringLiteral("Error"));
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
    advance(2000 - 1 - 16);
    EXPECT_TRUE(shown()) << "the first toast's timer does not end the second";
    advance(1);
    EXPECT_FALSE(shown());
    advance(3000);
    EXPECT_FALSE(shown()) << "nothing was queued behind it";
}

TEST_F(Toasts, TheCloseButtonHidesAtOnceAndItsTimerIsGone)
{
    SnackBarHelper::warning(QStringLiteral("Low stock"));
    advance(500);
    click(QStringLiteral("toastCloseButton"));
    EXPECT_FALSE(shown());
    advance(500); // 1 s after the first request
    SnackBarHelper::success(QStringLiteral("Stock received and saved"));
    advance(1500); // past the closed toast's two seconds
    EXPECT_TRUE(shown());
    advance(499);
    EXPECT_TRUE(shown());
    advance(1);
    EXPECT_FALSE(shown());
}

// The title keeps to one line and the message to two, the last drawn line ending with an
// ellipsis when the text goes on; the card keeps the whole message for whoever reads it.
TEST_F(Toasts, ATitleKeepsToOneLineAndTheMessageToTwo)
{
    const QString longTitle = QStringLiteral("A title far too long to fit on the single line of a toast card");
    const QString longMessage =
        QStringLiteral("The order could not be sent to the kitchen printer because the printer did not answer. "
                       "Check that it is switched on and connected, then try to send the order again.");
    struct Row {
        const char* what;
        QString title, message;
        int lines;
        bool titleCut, messageCut;
    };
    const Row rows[] = {
        {"a short message", QStringLiteral("Error"), QStringLiteral("Order saved"), 1, false, false},
        {"a message of two lines", QStringLiteral("Error"),
         QStringLiteral("Could not reach the server. Check your internet connection."), 2, false, false},
        {"a long message", QStringLiteral("Error"), longMessage, 2, false, true},
        {"three lines of their own", QStringLiteral("Warning"), QStringLiteral("First line\nSecond line\nThird line"), 2,
         false, true},
        {"a long title", longTitle, QStringLiteral("Order saved"), 1, true, false},
        {"an empty title", QString(), QStringLiteral("Order saved"), 1, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SnackBarHelper::info(row.message, row.title);
        settle();
        ASSERT_TRUE(shown());
        EXPECT_EQ(card()->title(), row.title);
        EXPECT_EQ(card()->message(), row.message);
        EXPECT_EQ(card()->titleLine().endsWith(QChar(0x2026)), row.titleCut) << card()->titleLine().toStdString();
        if (!row.titleCut) {
            EXPECT_EQ(card()->titleLine(), row.title);
        }
        ASSERT_EQ(card()->messageLines().size(), row.lines) << card()->messageLines().join(u'|').toStdString();
        EXPECT_EQ(card()->messageLines().last().endsWith(QChar(0x2026)), row.messageCut);
        EXPECT_TRUE(row.message.startsWith(card()->messageLines().first()));
        if (!row.messageCut) {
            EXPECT_EQ(card()->messageLines().join(u' '), row.message);
        }
        EXPECT_LE(placedCard().width(), qRound(360 * 0.86)) << "at most 360 design units wide on the desktop";
        EXPECT_GE(placedCard().height(), qRound(68 * 0.86)) << "at least 68 design units high";
        if (QByteArray(row.what) == "a long message")
            screenshot(QStringLiteral("ui_kit_toast_long_text"));
    }
    // An outside text of any length keeps the card to its two lines.
    SnackBarHelper::error(longMessage);
    settle();
    const int twoLines = card()->height();
    SnackBarHelper::error(longMessage.repeated(20));
    settle();
    EXPECT_EQ(card()->messageLines().size(), 2);
    EXPECT_EQ(card()->height(), twoLines);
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
    expectAtItsPlace();
    screenshot(QStringLiteral("ui_kit_toast_over_dialog"));

    dialog.close();
    showPage([] { return new QLabel(QStringLiteral("Tables")); }); // 32 ms since the toast, with the settles above
    advance(1000);
    EXPECT_TRUE(shown()) << "the toast outlives the route change";
    advance(2000 - 1000 - 32);
    EXPECT_FALSE(shown());
}

// On a phone-wide page the app bar's Refresh stands where a toast does: the toast keeps its place
// over it for its two seconds, the window's width changing nothing on a large-screen build.
TEST_F(Toasts, AToastKeepsItsPlaceOverTheAppBarsActions)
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
        ASSERT_NE(find(QStringLiteral("toastPageRefresh")), nullptr);
        expectAtItsPlace();
        screenshot(QStringLiteral("ui_kit_toast_over_app_bar_%1").arg(width));
        host().hideToast();
    }
}

// A listing page's own actions (the document manager's Upload and Refresh at the top right, a
// phone's row of them under the title) and its three-dot menu do not move the toast: it keeps its
// place at the window's top right.
TEST_F(Toasts, AToastKeepsItsPlaceOverAListingPagesActionsAndMenu)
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
        for (const char* name : {"toastListingUpload", "toastListingRefresh", "toastListingMenu"}) {
            SCOPED_TRACE(name);
            QWidget* control = find(QString::fromLatin1(name));
            ASSERT_NE(control, nullptr);
            ASSERT_TRUE(control->isVisible());
        }
        expectAtItsPlace();
        EXPECT_LE(fw::OverlayHostProbe::toastWidget(host())->geometry().bottom(), host().height()) << "inside the window";
        screenshot(QStringLiteral("ui_kit_toast_over_listing_actions_%1%2").arg(row.width).arg(row.actionsRow ? "_row" : ""));
        host().hideToast();
    }
}

// The answer to a press (a refused save) stands at the toast's place even over the control that
// was pressed; which control was pressed, or the page's background, changes nothing.
TEST_F(Toasts, AToastKeepsItsPlaceWhicheverControlWasPressed)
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
    QWidget* save = find(QStringLiteral("toastPressSave"));
    ASSERT_NE(save, nullptr);
    const QRect saveArea(save->mapTo(&host(), QPoint()), save->size());
    click(QStringLiteral("toastPressSave"));
    expectAtItsPlace();
    EXPECT_TRUE(fw::OverlayHostProbe::toastWidget(host())->geometry().intersects(saveArea)) << "nothing moved it";
    screenshot(QStringLiteral("ui_kit_toast_over_pressed_button"));

    host().hideToast();
    click(QStringLiteral("toastPressBack"));
    expectAtItsPlace();

    // Nor does a press on the page's own background.
    host().hideToast();
    QWidget* page = find(QStringLiteral("toastPressPage"));
    QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, QPoint(640, 400));
    SnackBarHelper::success(QStringLiteral("Saved"));
    settle();
    expectAtItsPlace();
}

// A toast raised on one part of a screen (a form's "Campaign scheduled") that is still showing
// when the screen turns to its list, on the same route, stays where it first stood.
TEST_F(Toasts, AToastStillShowingStaysWhereItStoodWhenAnotherPartComesUnderIt)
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
    for (const char* name : {"toastGroupsSettings", "toastGroupsNew"}) {
        ASSERT_NE(find(QString::fromLatin1(name)), nullptr) << name;
    }
    EXPECT_EQ(fw::OverlayHostProbe::toastWidget(host())->geometry(), before) << "moved from where it first stood";
    expectAtItsPlace();
    screenshot(QStringLiteral("ui_kit_toast_over_new_part_actions"));
}

// A phone build puts the toast at the top centre, 16 in from the top and from both sides; a
// large-screen build keeps it top right even in a phone-narrow window. The build decides, not
// the width.
TEST_F(Toasts, ThePlaceFollowsTheBuildNotTheWindowsWidth)
{
    // In the card's own design units: 0.86 on the large-screen build, the phone's scaler on a
    // phone build (1 on the test window's phone layout).
    struct Row {
        bool largeScreen;
        int windowWidth;
        bool centred;
    };
    const Row rows[] = {
        {true, 1280, false}, {true, 300, false}, {false, 1280, true}, {false, 412, true}, {false, 390, true}, {false, 300, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.largeScreen ? "large screen " : "phone ") << row.windowWidth);
        AppPlateform::isWebOrDesktopPlateform = row.largeScreen;
        window()->setFixedSize(row.windowWidth, 800);
        SnackBarHelper::error(QStringLiteral("Could not reach the server. Check your internet connection."));
        settle();
        ASSERT_TRUE(shown());
        const qreal k = row.largeScreen ? 0.86 : customSizeScaler(1.0);
        EXPECT_DOUBLE_EQ(card()->scale(), k) << "the card's lengths and its place scale alike";
        const int inset = qRound(16 * k);
        const int room = row.windowWidth - inset - (row.centred ? inset : 0);
        const int width = std::min(qRound(360 * k), room);
        const QRect placed = placedCard();
        EXPECT_EQ(placed.top(), inset);
        EXPECT_EQ(placed.width(), width);
        if (row.centred)
            EXPECT_LE(std::abs(placed.left() - (row.windowWidth - 1 - placed.right())), 1) << "top centre";
        else
            EXPECT_EQ(placed.right(), row.windowWidth - 1 - inset) << "top right";
        screenshot(QStringLiteral("ui_kit_toast_%1_%2").arg(row.largeScreen ? "large_screen" : "phone").arg(row.windowWidth));
        host().hideToast();
    }
}

// The content row has no padding of its own: a 4-wide gap, then the icon; a one-line toast is
// the card's least height, a longer one only as high as its texts.
TEST_F(Toasts, TheContentRowStartsFourInAndTheCardIsAsHighAsItsTexts)
{
    struct Row {
        const char* name;
        const char* message;
        int lines;
    };
    for (const Row& row : {Row{"one line", "Saved", 1}, Row{"two lines", "Could not reach the server in time. Check your internet connection and try once more.", 2}}) {
        SCOPED_TRACE(row.name);
        SnackBarHelper::error(QString::fromLatin1(row.message));
        settle(std::chrono::milliseconds(400));
        ASSERT_TRUE(shown());
        ASSERT_EQ(card()->messageLines().size(), row.lines);
        const QRect placed = placedCard();
        const QImage shot = card()->grab().toImage();
        // The first white column of the icon, from the card's left edge.
        const QRect inCard = card()->cardRect().toRect();
        int firstWhite = -1;
        for (int x = inCard.left(); x < inCard.left() + 60 && firstWhite < 0; ++x)
            for (int y = inCard.top(); y <= inCard.bottom(); ++y)
                if (qGray(shot.pixel(x, y)) > 230) {
                    firstWhite = x - inCard.left();
                    break;
                }
        EXPECT_GE(firstWhite, 0);
        EXPECT_LE(firstWhite, qRound(4 * 0.86) + 3) << "the icon stands " << firstWhite << " in";
        const QFont title = TextStyle{Qt::white, 600, 18 * 0.86}.font();
        const QFont message = TextStyle{Qt::white, 500, 13 * 0.86}.font();
        const int texts = QFontMetrics(title).height() + qRound(2 * 0.86) + row.lines * QFontMetrics(message).height();
        EXPECT_EQ(placed.height(), std::max(qRound(68 * 0.86), texts));
        host().hideToast();
    }
}

TEST_F(Toasts, TheEntranceFadesInOverItsScaledLengthOnTheClock)
{
    fw::setAnimationsEnabled(true);
    SnackBarHelper::success(QStringLiteral("Saved"));
    QCoreApplication::processEvents();
    EXPECT_EQ(card()->entrance(), 0.0);
    EXPECT_EQ(card()->entranceDuration().count(), 189) << "220 design units at the desktop's 0.86";
    clock().advance(std::chrono::milliseconds(48));
    const double t = 48.0 / 189.0;
    EXPECT_NEAR(card()->entrance(), 1 - std::pow(1 - t, 3), 1e-6) << "ease-out cubic";
    clock().advance(card()->entranceDuration());
    EXPECT_EQ(card()->entrance(), 1.0);
    // A phone build scales by its screen instead.
    AppPlateform::isWebOrDesktopPlateform = false;
    EXPECT_EQ(card()->entranceDuration().count(), qRound(customSizeScaler(220)));
    AppPlateform::isWebOrDesktopPlateform = true;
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
