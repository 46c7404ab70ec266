// The side menu while the business day is closed, in the program's own window against the local
// back end. The owner signs in on a closed day: the entries bound to the day (Leave Management,
// Orders, Reservations) are listed in their flyout by their titles alone, as on an open day, and
// a press on one says that the day must be started first and opens nothing. The owner starts the
// day from the dashboard's banner, and the same entries then open their screens.
#include "app/core/constants/routes.h"
#include "app/shell/frame/side_menu_column_parts.h"
#include "app/shell/frame/top_bar_quick_options.h"
#include "e2e/second_till.h"
#include "e2e/program_journey.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

#include <map>

namespace closed_day_menus_journey {

const QString kStartTheDay = QStringLiteral("Please start the business day first to use this feature.");

class ClosedDayMenusJourney : public journey::ProgramJourney {
protected:
    // The flyout entry of that id, shown now; null when none.
    static sidebar_columns::SideMenuFlyoutEntry* flyoutEntry(const QString& id)
    {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QStringLiteral("sidebarFlyoutEntry_") + id && w->isVisible())
                if (auto* e = dynamic_cast<sidebar_columns::SideMenuFlyoutEntry*>(w))
                    return e;
        return nullptr;
    }
    // The flyout of the side-menu group that holds the entry, opened from its row on the window
    // (the groups are tried in their order, as a person looks for an entry).
    void openGroupOf(const QString& entryId)
    {
        QStringList groups;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName().startsWith(QLatin1String("sidebarRow_ID_BD_PARENT_")) && w->isVisible())
                groups << w->objectName();
        // The rows that act at once rather than open a group.
        for (const char* own : {"DASHBOARD", "SETTINGS", "LOGOUT"})
            groups.removeAll(QStringLiteral("sidebarRow_ID_BD_PARENT_") + QLatin1String(own));
        for (const QString& group : groups) {
            if (flyoutEntry(entryId))
                return;
            QWidget* row = shown(group);
            // Rows scrolled below the list's end are not where a person can press them.
            if (!row || !m_window->rect().contains(row->mapTo(m_window.get(), row->rect().center())))
                continue;
            // A flyout still open takes the first press to close.
            for (int press = 0; press < 2 && !flyoutEntry(entryId) && !openFlyoutOf(row); ++press) {
                clickThroughWindow(row);
                settle(std::chrono::milliseconds(100));
            }
        }
        ASSERT_NE(flyoutEntry(entryId), nullptr) << "no " << entryId.toStdString() << " in " << groups.join(u' ').toStdString();
    }
    // The pill of that menu in the top bar, pressed while the day is closed: it looks as any pill
    // does, and its press goes to the side menu's click, which refuses it with the day's toast and
    // opens nothing.
    void pressPillOnAClosedDay(const QString& menuId)
    {
        QuickOptionButton* pill = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            pill = dynamic_cast<QuickOptionButton*>(shown(QStringLiteral("quickOption_") + menuId));
            return pill != nullptr;
        })) << menuId.toStdString();
        EXPECT_TRUE(pill->toolTip().isEmpty());
        const QString before = route();
        m_window->overlayHost().hideToast(); // the day's close says so in one
        clickThroughWindow(pill);
        ASSERT_TRUE(settleUntil([&] { return toastText() == kStartTheDay; })) << toastText().toStdString();
        settle(std::chrono::milliseconds(300));
        EXPECT_EQ(route(), before) << "nothing opens on a closed day";
    }
    // Whether the flyout now open belongs to that row.
    static bool openFlyoutOf(QWidget* row)
    {
        const QString id = row->objectName().mid(QStringLiteral("sidebarRow_").size());
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = dynamic_cast<sidebar_columns::SideMenuFlyout*>(w); f && f->isVisible() && f->menuId() == id)
                return true;
        return false;
    }
};

TEST_F(ClosedDayMenusJourney, EntriesBoundToAClosedDaySayWhyWhenPressedAndOpenOnceTheDayIsStarted)
{
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::BUSINESS_DASHBOARD_WEB && shown(QStringLiteral("sidebarRow_ID_BD_PARENT_HUMAN_RESOURCES"));
    })) << route().toStdString();

    // The top bar's Orders is refused as the side menu's entry is.
    ASSERT_NO_FATAL_FAILURE(pressPillOnAClosedDay(QStringLiteral("ID_BD_ORDERS")));

    std::map<QString, int> closedDayHeight; // of each entry's flyout row
    for (const char* entryId : {"ID_BD_HR_LEAVE_MANAGEMENT", "ID_BD_ORDERS", "ID_BD_RESERVATIONS"}) {
        SCOPED_TRACE(entryId);
        const QString id = QString::fromLatin1(entryId);
        ASSERT_NO_FATAL_FAILURE(openGroupOf(id));
        sidebar_columns::SideMenuFlyoutEntry* entry = flyoutEntry(id);
        ASSERT_NE(entry, nullptr);
        closedDayHeight[id] = entry->height();
        EXPECT_EQ(flyoutEntry(QStringLiteral("ID_BD_START_OF_DAY")), nullptr) << "the flyout holds its group's entries only";
        screenshot(QStringLiteral("journey_closed_day_menu_") + id.toLower());
        const QString before = route();
        m_window->overlayHost().hideToast();
        clickThroughWindow(entry);
        ASSERT_TRUE(settleUntil([&] { return toastText() == kStartTheDay; })) << toastText().toStdString();
        settle(std::chrono::milliseconds(300));
        EXPECT_EQ(route(), before) << "nothing opens on a closed day";
        EXPECT_EQ(flyoutEntry(id), nullptr) << "the press closes the flyout";
    }

    // The day is started from the dashboard's banner.
    QAbstractButton* toStart = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        toStart = qobject_cast<QAbstractButton*>(find(QStringLiteral("businessDayBannerPrimary")));
        return toStart && toStart->isVisible() && toStart->text() == QStringLiteral("Start of day");
    })) << route().toStdString();
    clickThroughWindow(toStart);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::START_OF_DAY_WEB && find(QStringLiteral("startDayButton")); }))
        << route().toStdString() << " / " << toastText().toStdString();
    typeInto(QStringLiteral("openingBalanceField"), QStringLiteral("500"));
    clickThroughWindow(find(QStringLiteral("startDayButton")));
    ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("daySummary")) != nullptr; })) << toastText().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ POST /api/v1/business-days/open 200")));

    // The same entries, drawn as on the closed day, now open their screens.
    ASSERT_NO_FATAL_FAILURE(openGroupOf(QStringLiteral("ID_BD_HR_LEAVE_MANAGEMENT")));
    EXPECT_EQ(flyoutEntry(QStringLiteral("ID_BD_HR_LEAVE_MANAGEMENT"))->height(), closedDayHeight[QStringLiteral("ID_BD_HR_LEAVE_MANAGEMENT")]);
    clickThroughWindow(flyoutEntry(QStringLiteral("ID_BD_HR_LEAVE_MANAGEMENT")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("LeaveManagementWebView")) != nullptr; }))
        << route().toStdString() << " / " << toastText().toStdString();
    const struct {
        const char* id;
        QString route;
    } opened[] = {{"ID_BD_ORDERS", Routes::ORDER_WORKFLOW_WEB},
                  {"ID_BD_RESERVATIONS", Routes::BUSINESS_RESERVABLE_PRODUCTS_LIST_WEB}};
    for (const auto& o : opened) {
        SCOPED_TRACE(o.id);
        ASSERT_NO_FATAL_FAILURE(openGroupOf(QString::fromLatin1(o.id)));
        EXPECT_EQ(flyoutEntry(QString::fromLatin1(o.id))->height(), closedDayHeight[QString::fromLatin1(o.id)]);
        clickThroughWindow(flyoutEntry(QString::fromLatin1(o.id)));
        ASSERT_TRUE(settleUntil([&] { return route() == o.route; }))
            << route().toStdString() << " / " << toastText().toStdString();
    }
}

// After End Day, while the day's summary shows, the top bar's Point of Sale and Orders pills are
// refused with the day's toast, as their side-menu entries are, and the summary stays.
TEST_F(ClosedDayMenusJourney, AfterEndDayThePillsOfTheTopBarAreRefusedWithTheDaysToast)
{
    ASSERT_TRUE(e2e::openDemoDay(m_backend.apiRoot()));
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    QAbstractButton* toEnd = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        toEnd = qobject_cast<QAbstractButton*>(find(QStringLiteral("businessDayBannerPrimary")));
        return toEnd && toEnd->isVisible() && toEnd->text() == QStringLiteral("End of day");
    })) << route().toStdString();
    auto* pos = dynamic_cast<QuickOptionButton*>(shown(QStringLiteral("quickOption_ID_BD_POS")));
    ASSERT_NE(pos, nullptr);

    clickThroughWindow(toEnd);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::END_OF_DAY_WEB && find(QStringLiteral("closingBalanceField")); }))
        << route().toStdString();
    typeInto(QStringLiteral("closingBalanceField"), QStringLiteral("500.00"));
    click(QStringLiteral("endDayButton"));
    ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("eodReportView")) != nullptr; })) << toastText().toStdString();
    EXPECT_FALSE(m_backend.lines()
                     .filter(QStringLiteral("REQ POST /api/v1/business-days/"))
                     .filter(QStringLiteral("/close 200"))
                     .isEmpty())
        << "the back end closed the day";
    const QString summary = route();

    for (const char* menuId : {"ID_BD_POS", "ID_BD_ORDERS"}) {
        SCOPED_TRACE(menuId);
        ASSERT_NO_FATAL_FAILURE(pressPillOnAClosedDay(QString::fromLatin1(menuId)));
        EXPECT_EQ(route(), summary);
        EXPECT_NE(find(QStringLiteral("eodReportView")), nullptr) << "the day's summary stays";
        screenshot(QStringLiteral("journey_closed_day_pill_") + QString::fromLatin1(menuId).toLower());
    }
}

} // namespace closed_day_menus_journey
