// The owner at the till, on the real program against the local back end, opens the customer
// picker from the customer's pencil: the pop-up with the list beside the form stands as high as
// its cap lets it (nine tenths of the window asked, 88 % given), whatever the window's height, and
// keeps the list's Select and the form's Save in sight.
#include "app/core/constants/routes.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/program_journey.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

namespace customer_picker_height_journey {

using PosScreen = PointOfSaleSelectItemsListingWebController;

class CustomerPickerHeightJourney : public journey::ProgramJourney {};

TEST_F(CustomerPickerHeightJourney, ThePickerBesideItsFormStandsAsHighAsItsCap)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    m_window->resize(1280, 800);
    std::shared_ptr<PosScreen> till;
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS"), [&] {
        till = navigator().registry().find<PosScreen>();
        return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB && till && !till->isLoading.value()
            && !till->tabRows.empty() && !till->selectedCustomer.value().id.isEmpty();
    }));
    const struct {
        int width, height;
    } windows[] = {{1280, 800}, {1280, 1000}, {1440, 700}};
    e2e::SettleHands hands{[this] { settle(); }};
    for (const auto& k : windows) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(k.width).arg(k.height).toStdString());
        m_window->resize(k.width, k.height);
        settle();
        click(QStringLiteral("customerEditButton"));
        ASSERT_TRUE(settleUntil([&] {
            const auto* field = e2e::inPicker<QLineEdit>(QStringLiteral("customerPicker"), QStringLiteral("customerNameInput"));
            return field && !field->text().isEmpty();
        })) << "the walk-in customer in the form beside the list";
        QWidget* picker = shown(QStringLiteral("customerPicker"));
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(settleUntil([&] { return std::abs(picker->height() - int(std::lround(k.height * 0.88))) <= 2; }))
            << picker->height() << " of " << m_window->height();
        // The list's Select and the form's Save stand inside the window.
        for (const char* name : {"pickSelect", "customerSave"}) {
            QWidget* button = e2e::inPicker<QWidget>(QStringLiteral("customerPicker"), QString::fromLatin1(name));
            ASSERT_NE(button, nullptr) << name;
            const QRect inWindow(button->mapTo(m_window.get(), QPoint()), button->size());
            EXPECT_TRUE(m_window->rect().contains(inWindow)) << name;
        }
        screenshot(QStringLiteral("journey_customer_picker_%1x%2").arg(k.width).arg(k.height));
        // The bar closes by its Cancel text button at the end, after Refresh; no back arrow.
        auto* cancel = e2e::inPicker<QPushButton>(QStringLiteral("customerPicker"), QStringLiteral("pickCancel"));
        auto* refresh = e2e::inPicker<QPushButton>(QStringLiteral("customerPicker"), QStringLiteral("pickRefresh"));
        ASSERT_TRUE(cancel && refresh);
        EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
        EXPECT_GT(cancel->mapTo(picker, QPoint()).x(), refresh->mapTo(picker, QPoint()).x());
        ASSERT_TRUE(e2e::clickInPicker(hands, QStringLiteral("customerPicker"), QStringLiteral("pickCancel")));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerPicker")) == nullptr; }));
    }
}

} // namespace customer_picker_height_journey
