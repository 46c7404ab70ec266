// The phone layout's point of sale in the program's own phone-sized window against the local back
// end, and the hands on it: sign-in and sign-out on the phone, the phone menu, the catalogue's
// cards tapped, Proceed to checkout, the checkout read as the cashier reads it, the status
// dialog's Save, and the back end's record of the newest sale. The phone's sale journeys share it.
#pragma once

#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/models/offline_order_util.h"
#include "app/modules/pos/mobile/controllers/pos_items_listing_mob_controller.h"
#include "app/modules/pos/mobile/widgets/pos_mob_catalogue_list.h"
#include "e2e/journey_recorded.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/till_cart.h"
#include "e2e/program_journey.h"
#include "support/widget_probes.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace phone_till {

using namespace std::chrono_literals;

// The whole number a money text shows ("Rs. 1234", "58 (16%)": the first number); -1 for none.
inline int64_t amountIn(const QString& text)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("-?\\d+")).match(text);
    return m.hasMatch() ? m.captured(0).toLongLong() : -1;
}

// What the phone's checkout shows of the sale.
struct ShownSale {
    std::vector<std::string> lines; // "2 × Fresh Lime = 460", as the checkout lists them
    int64_t subTotal = -1;
    int64_t discount = -1;
    int64_t tax = -1;
    int64_t total = -1;
};

class PhoneTillJourney : public journey::ProgramJourney {
protected:
    PhoneTillJourney() { m_phoneLayout = true; }
    // A phone journey on seed data of its own.
    explicit PhoneTillJourney(testsupport::LocalBackend::Options options) : journey::ProgramJourney(std::move(options))
    {
        m_phoneLayout = true;
    }

    // What the picker clicks settle the events with.
    struct Hands {
        PhoneTillJourney* journey;
        void settle() { journey->settle(); }
    };
    Hands m_hands{this};

    std::shared_ptr<PosItemsListingMobController> till() { return navigator().registry().find<PosItemsListingMobController>(); }

    static int64_t quantityOf(const QString& productId) { return journey::cartQuantityOf(productId); }

    // The sign-in page with the demo PIN; the phone's shell shows its menu button then.
    void signInOnThePhone(const QString& loginId)
    {
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("loginIdFieldInput")) != nullptr; })) << route().toStdString();
        settle(600ms);
        typeInto(QStringLiteral("loginIdFieldInput"), loginId);
        click(QStringLiteral("usePinSegment"));
        typeInto(QStringLiteral("otpFieldInput"), testsupport::LocalBackend::demoPin(loginId));
        click(QStringLiteral("logInButton"));
        ASSERT_TRUE(settleUntil([&] { return menusShown(); })) << route().toStdString() << " " << toastText().toStdString();
    }
    // The phone's shell with its menu button, or a member of staff's role shell with its drawer's.
    bool menusShown() { return shown(QStringLiteral("phoneMenuButton")) || shown(QStringLiteral("roleShellMenuButton")); }

    // The phone menu's button pressed, the group `groupId` opened in it and its entry `entryId`
    // clicked, as a finger does it. The menu runs its own loop while it is open: the clicks in it
    // are made from inside that loop.
    void openFromPhoneMenu(const QString& groupId, const QString& entryId)
    {
        // The phone's dashboards have the menu's drawer in their top bar; a screen opened from it
        // leads back to the dashboard.
        if (!shown(QStringLiteral("phoneMenuButton")) && !shown(QStringLiteral("roleShellMenuButton"))) {
            ASSERT_NO_FATAL_FAILURE(backToThePhoneDashboard());
        }
        if (!shown(QStringLiteral("phoneMenuButton")) && shown(QStringLiteral("roleShellMenuButton"))) {
            openFromRoleShellDrawer(groupId, entryId);
            return;
        }
        bool clicked = false;
        const auto shownMenu = [](const QString& name) -> QMenu* {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible() && menu->objectName() == name)
                    return menu;
            return nullptr;
        };
        const auto clickAction = [](QMenu* menu, const QString& actionName) {
            for (QAction* action : menu->actions())
                if (action->objectName() == actionName || (action->menu() && action->menu()->objectName() == actionName)) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    return true;
                }
            return false;
        };
        QStringList seen;
        // The group's menu opens from the pointer's click on its row; the entry is clicked once it
        // shows. Whatever is not found, the menus close, so the journey goes on to say so.
        std::function<void(int)> inGroup = [&](int triesLeft) {
            if (QMenu* group = shownMenu(groupId)) {
                clicked = clickAction(group, entryId);
            } else if (triesLeft > 0) {
                QTimer::singleShot(20, m_window.get(), [&inGroup, triesLeft] { inGroup(triesLeft - 1); });
                return;
            }
            if (!clicked)
                while (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
        };
        QTimer::singleShot(0, m_window.get(), [&] {
            QMenu* top = shownMenu(QStringLiteral("phoneMenu"));
            for (QAction* action : top ? top->actions() : QList<QAction*>())
                seen << action->objectName() + (action->menu() ? QLatin1Char('/') + action->menu()->objectName() : QString());
            if (top && clickAction(top, groupId)) {
                // An entry of the menu itself closes it as it is clicked.
                if (entryId.isEmpty()) {
                    clicked = true;
                    return;
                }
                inGroup(100);
                return;
            }
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        });
        click(QStringLiteral("phoneMenuButton"));
        ASSERT_TRUE(clicked) << "no " << entryId.toStdString() << " under " << groupId.toStdString()
                             << " in the phone menu: " << seen.join(u' ').toStdString();
    }

    // Back from the catalogue by its app bar's arrow, to the shell and its menu; then the phone
    // menu's Logout, confirmed; the sign-in page again.
    void signOutOnThePhone()
    {
        QWidget* catalogue = shown(QStringLiteral("posMobCatalogue"));
        ASSERT_NE(catalogue, nullptr);
        auto* bar = catalogue->findChild<CustomAppBarCustom*>();
        ASSERT_NE(bar, nullptr);
        click(bar->backButton());
        ASSERT_TRUE(settleUntil([&] { return menusShown(); })) << route().toStdString();
        ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_PARENT_LOGOUT"), {}));
        QAbstractButton* confirm = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (confirm = buttonWithText(QStringLiteral("Yes, Logout"))) != nullptr; }));
        // The question reads whole across the phone, not a letter or two per line.
        auto* question = dynamic_cast<dialog_parts::TextBlock*>(shown(QStringLiteral("dialogMessage")));
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->shownLines().join(u' ').simplified(), question->text().simplified());
        EXPECT_LE(question->shownLines().size(), 2) << question->shownLines().join(u'|').toStdString();
        screenshot(QStringLiteral("phone_logout_confirmation"));
        click(confirm);
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("loginIdFieldInput")) != nullptr; })) << route().toStdString();
    }

    // The catalogue from the phone menu, loaded, in its list mode.
    // The day opened and the cashier's phone on the till, with `reader` signed in as the owner to
    // read what reached the back end.
    void openTheTillAsCashier(e2e::SecondTill& reader)
    {
        ASSERT_NO_FATAL_FAILURE(openDay());
        ASSERT_NO_FATAL_FAILURE(signInOnThePhone(QStringLiteral("cashier")));
        ASSERT_NO_FATAL_FAILURE(openTheTill());
        ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    }
    void openTheTill()
    {
        ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS")));
        ASSERT_TRUE(settleUntil(
            [&] {
                auto sale = till();
                return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING && sale && !sale->isLoading.value()
                    && !sale->tabRows.empty() && shown(QStringLiteral("posMobProductList")) != nullptr;
            },
            60s))
            << route().toStdString() << " " << toastText().toStdString();
        if (till()->displayMode.value() != PosItemsListingMobController::kList)
            click(QStringLiteral("posMobDisplayList"));
    }

    // The card of `productId` found by `query`: its add control, or its pill's plus once the
    // product is in the sale. The pop-up of a product with choices opens instead of an add.
    bool tapCard(const QString& query, const QString& productId)
    {
        if (shown(QStringLiteral("posMobProductSearchClear")))
            click(QStringLiteral("posMobProductSearchClear"));
        typeInto(QStringLiteral("posMobProductSearchInput"), query);
        if (!settleUntil([&] { return till()->localSearchesRunning() == 0; }))
            return false;
        auto* list = shown<PosMobCatalogueListView>(QStringLiteral("posMobProductList"));
        for (int row = 0; list && row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            const PosCatalogueRowPtr shownRow = list->rowOf(index);
            if (!shownRow || shownRow->front().id != productId)
                continue;
            if (PosCatalogueViewProbe::controlAt(*list, index).first.shown == pos_catalogue::QuantityShown::circle) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  PosCatalogueViewProbe::controlAt(*list, index).second.whole.center().toPoint());
                settle();
            }
            const auto [control, parts] = PosCatalogueViewProbe::controlAt(*list, index);
            const QRectF target = parts.plus.isEmpty() ? parts.whole : parts.plus;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, target.center().toPoint());
            settle();
            return true;
        }
        return false;
    }
    bool addFromCard(const QString& query, const QString& productId, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            const int64_t before = quantityOf(productId);
            if (!tapCard(query, productId) || !settleUntil([&] { return quantityOf(productId) == before + 1; }))
                return false;
        }
        return true;
    }

    // From the catalogue to checkout by its bottom bar's Proceed.
    void proceedToCheckout()
    {
        click(QStringLiteral("posMobProceed"));
        ASSERT_TRUE(settleUntil([&] {
            return route() == Routes::POS_POS_S3 && shown(QStringLiteral("orderType_TAKE_AWAY")) != nullptr;
        })) << route().toStdString()
            << " " << toastText().toStdString();
    }

    // The checkout's lines and money rows as the cashier reads them.
    ShownSale shownSale()
    {
        ShownSale out;
        for (QWidget* line : m_window->findChildren<QWidget*>()) {
            if (!line->objectName().startsWith(QLatin1String("orderLine_")) || !line->isVisible())
                continue;
            const auto label = [line](const char* name) {
                auto* l = line->findChild<QLabel*>(QLatin1String(name));
                return l ? l->text() : QString();
            };
            // The row shows the quantity ("Qty: 3") and the price of one unit with its options.
            const int64_t quantity = amountIn(label("lineQuantity"));
            out.lines.push_back(std::to_string(quantity) + " × " + label("lineName").toStdString() + " = "
                                + std::to_string(quantity * amountIn(label("lineUnitPrice"))));
        }
        const auto money = [this](const char* name) {
            auto* l = shown<QLabel>(QLatin1String(name));
            return l ? amountIn(l->text()) : -1;
        };
        out.subTotal = money("subTotalText");
        out.discount = money("discountText");
        out.tax = money("taxAmountText");
        out.total = money("totalText");
        return out;
    }

    // Checkout, the status dialog's option `status` and Save; then the phone is back on an empty
    // catalogue.
    void checkoutAs(const QString& status)
    {
        click(QStringLiteral("posMobCheckoutButton"));
        ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("posChangeStatusSave")) != nullptr; }))
            << toastText().toStdString();
        click(shownAnywhere(QStringLiteral("posStatusOption_") + status));
        screenshot(QStringLiteral("phone_sale_status_dialog"));
        click(shownAnywhere(QStringLiteral("posChangeStatusSave")));
        ASSERT_TRUE(settleUntil(
            [&] {
                auto sale = till();
                return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING && sale && !sale->isLoading.value()
                    && OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
            },
            60s))
            << route().toStdString() << " " << toastText().toStdString();
    }

    // The screen at the phone's size in the light and the dark look, switched as the program's
    // own theme switch does it.
    void screenshotsLightAndDark(const QString& name)
    {
        screenshot(name + QStringLiteral("_light"));
        AppSettings::changeTheme();
        settle();
        screenshot(name + QStringLiteral("_dark"));
        AppSettings::changeTheme();
        settle();
    }

    int salesCount(e2e::SecondTill& reader)
    {
        const auto [status, reply] = reader.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&limit=100&page=1"));
        return status == 200 ? int(reply.at("data").as_array().size()) : -1;
    }

    // One more sale than before, recorded with what the phone showed, paid in cash and placed
    // under `status`.
    journey::Recorded expectPlacedOnceAsShown(e2e::SecondTill& reader, int salesBefore, const ShownSale& shown,
                                              const std::vector<std::string>& recordedLines, const char* status)
    {
        EXPECT_EQ(salesCount(reader), salesBefore + 1) << "placed exactly once";
        journey::Recorded recorded = journey::newestRecordedSale(reader, kDemoBusiness);
        EXPECT_TRUE(recorded.found());
        EXPECT_EQ(recorded.lines(), recordedLines) << boost::json::serialize(recorded.order);
        EXPECT_EQ(recorded.whole("/totals/items"), shown.subTotal);
        EXPECT_EQ(recorded.whole("/totals/discount"), shown.discount);
        EXPECT_EQ(recorded.whole("/totals/tax"), shown.tax);
        EXPECT_EQ(recorded.whole("/totals/total"), shown.total);
        EXPECT_EQ(recorded.text("/payment/method"), "CASH");
        EXPECT_EQ(recorded.statusTrail(), std::vector<std::string>{status});
        return recorded;
    }
};

} // namespace phone_till
