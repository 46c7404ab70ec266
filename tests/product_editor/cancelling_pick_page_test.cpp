// A product-form page that is one pick: closed without a choice it cancels its controller; a
// choice leaves the controller to its own rules; a controller already gone is not touched.
#include "app/modules/product_editor/web/views/cancelling_pick_page.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QListView>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace cancelling_pick_page_test {

// Stands in for a controller with the one method that the page calls, and counts the calls so that
// a second cancel would show.
struct Picking {
    int cancels = 0;
    void cancel() { ++cancels; }
};

kit::PickSetup twoRows()
{
    kit::PickSetup setup;
    setup.title = QStringLiteral("Select Item");
    setup.name = QStringLiteral("twoRowsPicker");
    // The lambda captures nothing, so its coroutine does not depend on the setup object staying
    // alive.
    setup.load = [](QString, QString) -> QCoro::Task<kit::PickLoad> {
        kit::PickLoad out;
        out.rows.push_back({.key = QStringLiteral("r1"), .title = QStringLiteral("Row 1")});
        out.rows.push_back({.key = QStringLiteral("r2"), .title = QStringLiteral("Row 2")});
        co_return out;
    };
    return setup;
}

class CancellingPickPage : public testsupport::ScreenTest {};

TEST_F(CancellingPickPage, CancelsTheControllerOnlyWhenClosedWithoutAChoice)
{
    const struct {
        const char* press;
        bool controllerGone;
        int cancels;
    } rows[] = {{"pickCancel", false, 1}, {"pickSelect", false, 0}, {"pickCancel", true, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.press + std::string(row.controllerGone ? " (controller gone)" : ""));
        auto controller = std::make_shared<Picking>();
        // Lets the test read the count without keeping the controller alive itself.
        std::weak_ptr<Picking> watched = controller;
        QWidget* page = showPage([&] {
            auto* holder = new QWidget;
            product_editor::fillWithCancellingPick(holder, controller, twoRows());
            return holder;
        });
        ASSERT_NE(page, nullptr);
        // The rows come from a coroutine, so the list may not be filled when the page first shows.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            auto* list = find<QListView>(QStringLiteral("pickList"));
            return list && list->model() && list->model()->rowCount() == 2;
        }));
        auto* list = find<QListView>(QStringLiteral("pickList"));
        // A row is clicked in every case, also before pickCancel: marking a row is not yet a
        // choice, only pickSelect makes it one.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        settle();
        int cancelsSeen = 0;
        if (row.controllerGone)
            controller.reset();
        click(QString::fromLatin1(row.press));
        settle();
        if (auto alive = watched.lock())
            cancelsSeen = alive->cancels;
        EXPECT_EQ(cancelsSeen, row.cancels);
        // After the reset above the controller must really be gone, which proves that the page
        // holds no owning reference to it. In the other two cases it must still be alive.
        EXPECT_EQ(watched.expired(), row.controllerGone);
    }
}

} // namespace cancelling_pick_page_test
