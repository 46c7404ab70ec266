// The owner records waste of a dessert on the phone: "Manage Waste" from the phone's menu opens
// the waste history, "Add Waste" the recording screen; two bowls of kheer, Continue, a
// reason, and the back end's stock and entries show exactly that. Light and dark screenshots.
#include "app/core/constants/routes.h"
#include "app/modules/waste/mobile/views/create_waste_mob_view.h"
#include "app/modules/waste/shared/waste_history_controller.h"
#include "app/modules/waste/shared/waste_recording_controller.h"
#include "app/modules/waste/shared/waste_history_views.h"
#include "e2e/customers_journey.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/waste_reason_steps.h"
#include "e2e/second_till.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QLineEdit>

#include <boost/json.hpp>

namespace {

const QString kKheer = QStringLiteral("prd-028");

class WastePhoneJourney : public journey::CustomersJourney {
protected:
    // The picker clicks settle the program through this.
    struct Hands {
        WastePhoneJourney* journey;
        void settle() { journey->settle(); }
    };
    Hands hands() { return Hands{this}; }
    WastePhoneJourney() { m_phoneLayout = true; }

    boost::json::value ask(const QString& path)
    {
        e2e::SecondTill owner(m_backend.apiRoot());
        EXPECT_TRUE(owner.signIn(QStringLiteral("owner")));
        const auto [status, body] = owner.call("GET", path);
        EXPECT_EQ(status, 200) << path.toStdString();
        return body;
    }
    int64_t onHand(const QString& id)
    {
        const auto body = ask(QStringLiteral("inventory-reads/info?businessId=biz-demo-001&productIds=") + id);
        return body.at("data").at("InventoryInfo").at(id.toStdString()).at("totalQuantity").as_int64();
    }
    QString shownText(const QString& name)
    {
        auto* label = shown<QLabel>(name);
        return label ? label->text() : QString();
    }
};

TEST_F(WastePhoneJourney, TheOwnerWastesKheerFromThePhoneMenuAndTheStockFallsByExactlyThat)
{
    openDay();
    m_window->usePhoneFrame();
    signInAsDemo(QStringLiteral("owner"));
    const int64_t before = onHand(kKheer);

    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_MANAGE_WASTE")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::MANAGE_WASTE_MOB && shown(QStringLiteral("wasteAddButton")) != nullptr;
    })) << route().toStdString()
        << " " << toastText().toStdString();
    screenshot(QStringLiteral("waste_history_phone_empty_light"));
    click(shown(QStringLiteral("wasteAddButton")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CREATE_UPDATE_WASTE_MOB && shown(QStringLiteral("wasteMobSearchField"));
    })) << route().toStdString()
        << " " << toastText().toStdString();
    // The catalogue's arrival empties the search, as a tab choice does: the search follows it.
    ASSERT_TRUE(settleUntil([&] {
        auto* recording = shown<CreateWasteMobView>(QStringLiteral("CreateWasteMobView"));
        return recording && !recording->controller()->isLoading.value();
    }));
    typeInto(QStringLiteral("wasteMobSearchField"), QStringLiteral("kheer"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("wastePlus_") + kKheer) != nullptr; }))
        << toastText().toStdString();
    click(shown(QStringLiteral("wastePlus_") + kKheer));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("wastePlus_") + kKheer) != nullptr; }));
    click(shown(QStringLiteral("wastePlus_") + kKheer));
    const auto box = [&] { return shown<QLineEdit>(QStringLiteral("wasteQty_") + kKheer); };
    ASSERT_TRUE(settleUntil([&] { return box() && box()->text() == QStringLiteral("2"); }));
    EXPECT_EQ(shownText(QStringLiteral("wasteSelectedTitle")), QStringLiteral("Selected for waste (2 qty)"));
    EXPECT_EQ(box()->placeholderText(), QStringLiteral("0"));
    // Typed into the box: a letter is refused, and each key after the first lands in the box the
    // list built again for the one before (the focus stays on it), at the end of what it shows.
    box()->setFocus();
    settle();
    QTest::keyClick(box(), Qt::Key_End);
    QTest::keyClick(box(), Qt::Key_A);
    settle();
    EXPECT_EQ(box()->text(), QStringLiteral("2"));
    EXPECT_EQ(shownText(QStringLiteral("wasteSelectedTitle")), QStringLiteral("Selected for waste (2 qty)"));
    const struct {
        Qt::Key key;
        const char* shows;
    } keys[] = {{Qt::Key_1, "21"}, {Qt::Key_3, "213"}, {Qt::Key_Backspace, "21"}, {Qt::Key_Backspace, "2"}};
    for (const auto& k : keys) {
        auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(focused, nullptr) << k.shows;
        EXPECT_EQ(focused->objectName(), QStringLiteral("wasteQty_") + kKheer) << k.shows;
        QTest::keyClick(focused, k.key);
        ASSERT_TRUE(settleUntil([&] {
            return box() && box()->text() == QString::fromUtf8(k.shows)
                && shownText(QStringLiteral("wasteSelectedTitle"))
                == QStringLiteral("Selected for waste (%1 qty)").arg(QString::fromUtf8(k.shows));
        })) << k.shows << " " << shownText(QStringLiteral("wasteSelectedTitle")).toStdString();
    }
    // The round minus and plus either side of the box count down and up again.
    for (const auto& [button, shows] : {std::pair{"wasteMinus_", "1"}, std::pair{"wastePlus_", "2"}}) {
        ASSERT_TRUE(settleUntil([&] { return shown(QString::fromUtf8(button) + kKheer) != nullptr; })) << button;
        click(shown(QString::fromUtf8(button) + kKheer));
        ASSERT_TRUE(settleUntil([&] { return box() && box()->text() == QString::fromUtf8(shows); })) << button;
    }
    screenshot(QStringLiteral("waste_recording_phone_light"));
    setDark(true);
    screenshot(QStringLiteral("waste_recording_phone_dark"));
    setDark(false);

    auto h = hands();
    click(shown(QStringLiteral("wasteContinueButton")));
    ASSERT_TRUE(e2e::chooseWasteReason(h, QStringLiteral("005")));
    QAbstractButton* ok = nullptr;
    // The success dialog's Continue, not the bar's.
    const auto dialogContinue = [&]() -> QAbstractButton* {
        for (QAbstractButton* b : m_window->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == QStringLiteral("Continue") && b->objectName() != QStringLiteral("wasteContinueButton"))
                return b;
        return nullptr;
    };
    ASSERT_TRUE(settleUntil([&] { return (ok = dialogContinue()) != nullptr; })) << toastText().toStdString();
    click(ok);
    // Continue leaves the recording for the list, which loads again.
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_WASTE_MOB; })) << route().toStdString();

    EXPECT_EQ(onHand(kKheer), before - 2);
    const auto recorded = ask(QStringLiteral("wastes?businessId=biz-demo-001&limit=100"));
    const auto& entries = recorded.at("data").at("Wastes").as_array();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].at("productId").as_string(), "prd-028");
    EXPECT_EQ(entries[0].at("wasteQuantity").as_int64(), 2);
    EXPECT_EQ(entries[0].at("wasteAmount").as_int64(), 350);
    EXPECT_EQ(entries[0].at("reasonCode").as_string(), "005");
    EXPECT_EQ(entries[0].at("sourceKind").as_string(), "general");

    // Back on the history, the entry is listed without a tap.
    EXPECT_EQ(shown(QStringLiteral("wasteHistoryRefresh")), nullptr) << "the phone's bar has Filter and Add Waste";
    ASSERT_TRUE(settleUntil([&] { return shownText(QStringLiteral("wasteHistoryFigure0")) == QStringLiteral("1"); }))
        << toastText().toStdString();
    // Listed as its save: the kheer wasted as itself, one card that does not open.
    const QString batch = QString::fromStdString(std::string(entries[0].at("wasteBatchId").as_string()));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("wasteBatch_") + batch + QStringLiteral("::prd-028")) != nullptr; }));
    EXPECT_EQ(qobject_cast<QAbstractButton*>(shown(QStringLiteral("wasteBatch_") + batch + QStringLiteral("::prd-028"))), nullptr);
    screenshot(QStringLiteral("waste_history_phone_light"));
    setDark(true);
    screenshot(QStringLiteral("waste_history_phone_dark"));
    setDark(false);

    // The period through the filter sheet: the day before holds nothing, as the back end is asked
    // for that day alone; the chips stay on the desktop.
    EXPECT_EQ(shown(QStringLiteral("wastePeriod_custom")), nullptr);
    auto* view = dynamic_cast<WasteHistoryView*>(shown(QStringLiteral("WasteHistoryMobView")));
    ASSERT_NE(view, nullptr);
    const QDate today = view->controller()->today();
    const auto pickThroughFilter = [&](QDate day) {
        click(shown(QStringLiteral("wasteHistoryFilter")));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("wasteFilterPeriod")) != nullptr; }));
        EXPECT_EQ(shownText(QStringLiteral("wasteFilterTitle")), QStringLiteral("Apply filters"));
        click(shown(QStringLiteral("wasteFilterPeriod")));
        QCalendarWidget* calendar = nullptr;
        ASSERT_TRUE(
            settleUntil([&] { return (calendar = shown<QCalendarWidget>(QStringLiteral("dateRangeCalendar"))) != nullptr; }));
        for (int tap = 0; tap < 2; ++tap) {
            calendar->setSelectedDate(day);
            QTest::keyClick(calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")), Qt::Key_Return);
            settle();
        }
        click(shown(QStringLiteral("dateRangeSave")));
        ASSERT_TRUE(settleUntil([&] { return shown<QCalendarWidget>(QStringLiteral("dateRangeCalendar")) == nullptr; }));
        screenshot(QStringLiteral("waste_history_phone_filter_light"));
        click(shown(QStringLiteral("wasteFilterPrimary")));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("wasteFilterPeriod")) == nullptr; }));
    };
    // The back end's request lines carry no query: what it was asked shows in what it answered
    // for the day alone (nothing the day before, the kheer today) and in the period the list holds.
    const QDate yesterday = today.addDays(-1);
    ASSERT_NO_FATAL_FAILURE(pickThroughFilter(yesterday));
    ASSERT_TRUE(settleUntil([&] { return shownText(QStringLiteral("wasteHistoryFigure0")) == QStringLiteral("0"); }))
        << toastText().toStdString();
    EXPECT_EQ(view->controller()->from.value(), yesterday);
    EXPECT_EQ(view->controller()->to.value(), yesterday);
    EXPECT_EQ(shown(QStringLiteral("wasteBatch_") + batch + QStringLiteral("::prd-028")), nullptr);
    screenshot(QStringLiteral("waste_history_phone_filtered_light"));
    ASSERT_NO_FATAL_FAILURE(pickThroughFilter(today));
    ASSERT_TRUE(settleUntil([&] { return shownText(QStringLiteral("wasteHistoryFigure0")) == QStringLiteral("1"); }));
    EXPECT_EQ(view->controller()->from.value(), today);
    EXPECT_EQ(view->controller()->to.value(), today);
    // The figures and the rows come in replies of their own: the card once the rows have come.
    EXPECT_TRUE(settleUntil([&] { return shown(QStringLiteral("wasteBatch_") + batch + QStringLiteral("::prd-028")) != nullptr; }));
}

} // namespace
