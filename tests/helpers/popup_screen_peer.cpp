// A program of the pop-up tests, started on an X display of the test's own:
//   popup_screen_peer <folder> [--dark]
// It shows (in the dark look with --dark) a page of kit pieces that open pop-up windows (a form's choice list, a date field's
// calendar, the filter drop-down's menu) and the phone layout's menu button on its header band, opens each in turn
// (the phone menu as a press on its button opens it) and writes to <folder>:
//   <name>-behind.png  the screen where the pop-up goes, before it opens;
//   <name>-screen.png  the same part of the screen while the pop-up is open (grabbed from the root
//                      window, so it is what the X server shows, not what the program painted);
//   <name>-own.png     the pop-up's own drawing, transparent where its window is cut away;
//   report.txt         "translucentAllowed 0|1", then per pop-up
//                      "popup <name> translucent <0|1> masked <0|1>".
// It exits 0 once every pop-up was written, 1 (with the reason on stderr) otherwise.
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/windows/popup_windows.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/shell/frame/custom_header.h"
#include "app/shell/frame/phone_menu_button.h"
#include "app/core/storage/hive_service.h"
#include "app/core/storage/legacy_preferences.h"
#include "framework/animation.h"
#include "framework/application.h"
#include "framework/form_field.h"
#include "support/file_secure_store.h"
#include "support/installed_theme.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cstdio>
#include <functional>
#include <string_view>

namespace {

QImage screenAt(const QRect& area)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

// The pop-up's drawing as its window holds it: what its mask cuts away is transparent.
QImage ownDrawing(QWidget* popup)
{
    QImage own = popup->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRegion mask = popup->mask();
    if (mask.isEmpty())
        return own;
    QImage cut(own.size(), QImage::Format_ARGB32_Premultiplied);
    cut.fill(Qt::transparent);
    QPainter p(&cut);
    p.setClipRegion(mask);
    p.drawImage(0, 0, own);
    return cut;
}

class NoLegacyPreferences final : public storage::LegacyPreferences {
public:
    QStringList keys() override { return {}; }
    QVariant value(const QString&) override { return {}; }
    void remove(const QString&) override {}
    bool sync() override { return true; }
};

struct Peer {
    QDir folder;
    QString report;

    // Runs `open`, waits for the window it returns to be shown and drawn, writes its pictures and
    // closes it with `close`.
    bool capture(const QString& name, const QRect& where, const std::function<QWidget*()>& open,
                 const std::function<void(QWidget*)>& close)
    {
        const QImage behind = screenAt(where);
        return record(name, where, behind, open(), close);
    }

    // The same for a pop-up already opened over `behind`.
    bool record(const QString& name, const QRect& where, const QImage& behind, QWidget* opened,
                const std::function<void(QWidget*)>& close)
    {
        QPointer<QWidget> popup = opened;
        if (!popup || !popup->isWindow()) {
            std::fprintf(stderr, "%s: no pop-up window was opened\n", qPrintable(name));
            return false;
        }
        if (!QTest::qWaitForWindowExposed(popup.data()) || !popup) {
            std::fprintf(stderr, "%s: the pop-up window was not shown\n", qPrintable(name));
            return false;
        }
        // The frame the pop-up was exposed in has been flushed to the X server on the same
        // connection the screen is read through, so the read below comes after it.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QRect area = popup->frameGeometry();
        if (!where.contains(area)) {
            std::fprintf(stderr, "%s: the pop-up opened outside the part of the screen read before it\n", qPrintable(name));
            return false;
        }
        const QImage shown = screenAt(where);
        QImage own(where.size(), QImage::Format_ARGB32_Premultiplied);
        own.fill(Qt::transparent);
        {
            QPainter p(&own);
            p.drawImage(area.topLeft() - where.topLeft(), ownDrawing(popup));
        }
        report += QStringLiteral("popup %1 translucent %2 masked %3\n")
                      .arg(name)
                      .arg(popup->testAttribute(Qt::WA_TranslucentBackground) ? 1 : 0)
                      .arg(popup->mask().isEmpty() ? 0 : 1);
        close(popup);
        // A pop-up opened while another is still closing is closed with it.
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; })) {
            std::fprintf(stderr, "%s: the pop-up did not close\n", qPrintable(name));
            return false;
        }
        return behind.save(folder.filePath(name + QStringLiteral("-behind.png")))
            && shown.save(folder.filePath(name + QStringLiteral("-screen.png")))
            && own.save(folder.filePath(name + QStringLiteral("-own.png")));
    }
};

} // namespace

int main(int argc, char** argv)
{
    const bool dark = argc == 3 && std::string_view(argv[2]) == "--dark";
    if (argc != 2 && !dark) {
        std::fprintf(stderr, "usage: popup_screen_peer <folder> [--dark]\n");
        return 2;
    }
    fw::Application application(argc, argv);
    fw::setAnimationsEnabled(false);
    installed_theme::apply(dark);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "runs on an X display only, not on %s\n", qPrintable(QGuiApplication::platformName()));
        return 1;
    }

    // The phone menu keeps the menus' state in the local box, as the program does.
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("box/keys"))) {
        std::fprintf(stderr, "no room for the local box\n");
        return 1;
    }
    testsupport::FileSecureStore keys(out.filePath(QStringLiteral("box/keys")));
    NoLegacyPreferences legacy;
    HiveService::InitOptions box;
    box.secureStore = &keys;
    box.folder = out.filePath(QStringLiteral("box"));
    box.legacy = &legacy;
    if (const HiveService::InitResult opened = QCoro::waitFor(HiveService::init(box)); !opened.ok) {
        std::fprintf(stderr, "the local box did not open: %s\n", qPrintable(opened.error));
        return 1;
    }

    fw::FormField kind;
    kind.setChoices({{QStringLiteral("rent"), QStringLiteral("Rent")},
                     {QStringLiteral("salaries"), QStringLiteral("Salaries")},
                     {QStringLiteral("fuel"), QStringLiteral("Fuel")}});
    fw::FormField day;
    day.input(QStringLiteral("2026-12-30"));

    QWidget page;
    page.setWindowTitle(QStringLiteral("Pop-ups"));
    auto* column = new QVBoxLayout(&page);
    column->addWidget(
        kit::formRowWidget(kit::choiceRow(kind, QStringLiteral("expenseType"), QStringLiteral("Expense Type")), &page));
    kit::FormRow dateRow = kit::dateRow(day, QStringLiteral("pendingDate"), QStringLiteral("Pending Date"));
    dateRow.today = [] { return QDate(2026, 12, 30); };
    column->addWidget(kit::formRowWidget(dateRow, &page));
    kit::FilterDropdownOptions period;
    period.options = {{QStringLiteral("TODAY"), QStringLiteral("Today"), std::nullopt},
                      {QStringLiteral("WEEK"), QStringLiteral("1 Week"), std::nullopt},
                      {QStringLiteral("MONTH"), QStringLiteral("1 Month"), std::nullopt}};
    period.selectedKey = QStringLiteral("MONTH");
    auto* dropdown = new kit::ProfessionalFilterDropdown(std::move(period), &page);
    column->addWidget(dropdown);
    auto* band = new PhoneHeaderBand(&page);
    auto* bandRow = new QHBoxLayout(band);
    auto* phoneButton = new PhoneMenuButton(band);
    bandRow->addWidget(phoneButton);
    bandRow->addStretch(1);
    column->addWidget(band);
    column->addStretch(1);
    page.setGeometry(40, 40, 420, 640);
    page.show();
    if (!QTest::qWaitForWindowExposed(&page)) {
        std::fprintf(stderr, "the page was not shown\n");
        return 1;
    }

    Peer peer{QDir(QString::fromLocal8Bit(argv[1])), {}};
    peer.report = QStringLiteral("translucentAllowed %1\n").arg(kit::translucentWindowsAllowed() ? 1 : 0);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();

    auto* combo = page.findChild<QComboBox*>(QStringLiteral("expenseType"));
    auto* calendarButton = page.findChild<QToolButton*>(QStringLiteral("pendingDateCalendarButton"));
    if (!combo || !calendarButton) {
        std::fprintf(stderr, "the page lacks its choice box or its calendar button\n");
        return 1;
    }
    const bool written = peer.capture(
                             QStringLiteral("comboList"), screen,
                             [combo]() -> QWidget* {
                                 combo->showPopup();
                                 return combo->view()->window();
                             },
                             [combo](QWidget*) { combo->hidePopup(); })
        && peer.capture(
            QStringLiteral("calendar"), screen,
            [&page, calendarButton]() -> QWidget* {
                calendarButton->click();
                auto* calendar = page.findChild<QCalendarWidget*>(QStringLiteral("pendingDateCalendar"));
                return calendar ? calendar->window() : nullptr;
            },
            [](QWidget* popup) { popup->close(); })
        && peer.capture(
            QStringLiteral("filterMenu"), screen,
            [dropdown]() -> QWidget* {
                dropdown->showMenu();
                return dropdown->openMenu();
            },
            [](QWidget* popup) { popup->close(); });
    if (!written)
        return 1;
    // The phone layout's menu, opened as a press on its button opens it: the button runs the
    // menu's own event loop until it closes, so it is read from inside that loop.
    const auto menus = primarySecondaryMenusWebController();
    if (!QTest::qWaitFor([&menus] { return menus->menusLoaded.value() && !menus->menusResolving.value(); })) {
        std::fprintf(stderr, "the phone menu's entries were not resolved\n");
        return 1;
    }
    DashboardMenuItemParent orders;
    orders.id = QStringLiteral("orders");
    orders.title = QStringLiteral("Orders");
    DashboardMenuItemParent stock;
    stock.id = QStringLiteral("inventory");
    stock.title = QStringLiteral("Inventory");
    stock.items = {DashboardMenuItem{QStringLiteral("Stock In"), {}, QStringLiteral("stockIn"), {}, {}, 0, {}, false}};
    DashboardMenuItemParent expenses;
    expenses.id = QStringLiteral("expenses");
    expenses.title = QStringLiteral("Expenses");
    menus->topMenus.set({orders, stock, expenses});
    const QImage behindMenu = screenAt(screen);
    QMenu* phoneMenu = phoneButton->entries();
    bool phoneWritten = false;
    const QMetaObject::Connection opened = QObject::connect(phoneMenu, &QMenu::aboutToShow, phoneMenu, [&] {
        QTimer::singleShot(0, phoneMenu, [&] {
            phoneWritten =
                peer.record(QStringLiteral("phoneMenu"), screen, behindMenu, phoneMenu, [](QWidget* popup) { popup->close(); });
        });
    });
    phoneButton->showMenu();
    QObject::disconnect(opened);
    if (!phoneWritten)
        return 1;
    QFile report(peer.folder.filePath(QStringLiteral("report.txt")));
    if (!report.open(QIODevice::WriteOnly) || report.write(peer.report.toUtf8()) < 0) {
        std::fprintf(stderr, "the report could not be written\n");
        return 1;
    }
    return 0;
}
