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
//                      "popup <name> translucent <0|1> masked <0|1>", and for the storefront's
//                      product pop-up (a size chosen in it) "popup addToCart fill <percent> label <0|1>
//                      whole <0|1>": how much of its main button the screen shows in the button's
//                      colour, whether its white label is there, and whether the button is wide
//                      enough for its whole label with the amount;
//   addToCart-screen.png, addToCart-own.png  that button on the screen and as it draws itself.
// It exits 0 once every pop-up was written, 1 (with the reason on stderr) otherwise.
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/windows/popup_windows.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/shell/frame/custom_header.h"
#include "app/shell/frame/phone_menu_button.h"
#include "app/core/storage/hive_service.h"
#include "app/core/storage/legacy_preferences.h"
#include <boost/json.hpp>

#include "app/modules/storefront/shared/controllers/sfr_items_listing_web_controller.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"
#include "framework/application.h"
#include "framework/async.h"
#include "framework/form_field.h"
#include "framework/navigator.h"
#include "framework/overlay_host.h"
#include "framework/registry.h"
#include "storefront/storefront_test_records.h"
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
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>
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

// A pizza sold in two sizes: its page opens with no size chosen.
std::vector<Product> sizedPizza()
{
    Product pizza = sftest::onSale("prd-008", "Margherita", 900, "cat-pizza");
    for (const auto& [id, title, price] : {std::tuple{"prd-008-S", "Size(Small)", 900}, std::tuple{"prd-008-M", "Size(Medium)", 1400}}) {
        CombinedVariant v = CombinedVariant::empty();
        v.id = QString::fromLatin1(id);
        v.combinedTitle = QString::fromLatin1(title);
        v.price = price;
        v.originalPrice = price;
        pizza.variations.combinedVariants.push_back(v);
    }
    return Product::listingGroupOf(pizza);
}

// The storefront's product pop-up over a window with the program's navigator and overlay host,
// as the large storefront opens it; a size chosen, its main button is read back from the screen.
bool storefrontProductPopup(Peer& peer)
{
    fw::Registry registry;
    fw::Navigator navigator(&registry);
    fw::Navigator* before = fw::Navigator::root();
    fw::Navigator::setRoot(&navigator);
    bool written = false;
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Storefront"));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new fw::OverlayHost(&navigator, &window));
        navigator.routes().add({.path = QStringLiteral("/storefront"),
                                .title = QStringLiteral("/storefront"),
                                .page = [](const fw::RouteInfo&) { return new QWidget; }});
        window.setGeometry(10, 10, 1000, 740);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            std::fprintf(stderr, "the storefront window was not shown\n");
        } else {
            navigator.toNamed(QStringLiteral("/storefront"));
            auto popups = SfrRestaurantsItemsListingWebView::programPopups();
            fw::spawn(popups->productChoice(sizedPizza(), std::nullopt), QStringLiteral("peer.product"));
            QPushButton* add = nullptr;
            QList<QAbstractButton*> sizes;
            (void)QTest::qWaitFor([&] {
                add = window.findChild<QPushButton*>(QStringLiteral("addToCartButton"));
                sizes = window.findChildren<QAbstractButton*>(QStringLiteral("variationButton"));
                return add && add->isVisible() && sizes.size() == 2;
            });
            if (!add || sizes.size() != 2) {
                std::fprintf(stderr, "the product pop-up did not open\n");
            } else {
                QTest::qWait(300);
                QTest::mouseClick(sizes[0], Qt::LeftButton);
                QTest::qWait(300);
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
                const QRect at(add->mapToGlobal(QPoint(0, 0)), add->size());
                const QImage shown = screenAt(at).convertToFormat(QImage::Format_RGB32);
                const QImage own = add->grab().toImage().convertToFormat(QImage::Format_RGB32);
                const QRgb fill = QColor(AppColors::primaryHex()).rgb();
                const auto near = [](QRgb a, QRgb b, int by) {
                    return std::abs(qRed(a) - qRed(b)) <= by && std::abs(qGreen(a) - qGreen(b)) <= by
                        && std::abs(qBlue(a) - qBlue(b)) <= by;
                };
                int filled = 0;
                bool label = false;
                for (int y = 0; y < shown.height(); ++y)
                    for (int x = 0; x < shown.width(); ++x) {
                        filled += near(shown.pixel(x, y), fill, 6) ? 1 : 0;
                        label = label || near(shown.pixel(x, y), qRgb(255, 255, 255), 8);
                    }
                const int percent = shown.isNull() ? 0 : filled * 100 / std::max(1, shown.width() * shown.height());
                // Whole: the button is as wide as its label and padding ask, so nothing of
                // "Add to cart" is cut at either end.
                const bool whole = add->width() >= add->sizeHint().width()
                    && add->text() == QStringLiteral("Add to cart");
                peer.report += QStringLiteral("popup addToCart fill %1 label %2 whole %3\n")
                                   .arg(percent)
                                   .arg(label ? 1 : 0)
                                   .arg(whole ? 1 : 0);
                written = shown.save(peer.folder.filePath(QStringLiteral("addToCart-screen.png")))
                    && own.save(peer.folder.filePath(QStringLiteral("addToCart-own.png")));
                add->click();
                QTest::qWait(100);
            }
        }
    }
    fw::Navigator::setRoot(before);
    return written;
}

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
    if (!phoneWritten || !storefrontProductPopup(peer))
        return 1;
    QFile report(peer.folder.filePath(QStringLiteral("report.txt")));
    if (!report.open(QIODevice::WriteOnly) || report.write(peer.report.toUtf8()) < 0) {
        std::fprintf(stderr, "the report could not be written\n");
        return 1;
    }
    return 0;
}
