// The till in the program's own window beside the open side menu, at the 1280 x 720 a display
// without a window manager opens and at 1280 x 800: the discount amount's hint stands in the order
// panel at its narrowest in the field's own hint style, for a percentage and for a fixed discount;
// where the field is narrower than the hint, the hint is cut as every field's is, never redrawn
// smaller.
#include "app/custom_widgets/fields/field_base.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "e2e/program_journey.h"
#include "support/layout_check.h"

#include <QtWidgets/QLineEdit>

namespace till_discount_hint_journey {

using PosScreen = PointOfSaleSelectItemsListingWebController;
using TillDiscountHintJourney = journey::ProgramJourney;

TEST_F(TillDiscountHintJourney, TheDiscountAmountHintKeepsTheHintStyleBesideTheOpenSideMenu)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    std::shared_ptr<PosScreen> till;
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS"), [&] {
        till = navigator().registry().find<PosScreen>();
        return till && !till->isLoading.value() && !till->tabRows.empty();
    }));
    for (const int height : {720, 800}) {
        SCOPED_TRACE(height);
        m_window->resize(1280, height);
        for (const char* option : {"discountOption2", "discountOption3"}) {
            SCOPED_TRACE(option);
            click(QString::fromLatin1(option));
            QLineEdit* input = nullptr;
            ASSERT_TRUE(settleUntil([&] {
                input = nullptr;
                for (auto* edit : m_window->findChildren<QLineEdit*>())
                    if (edit->isVisible() && edit->placeholderText() == QStringLiteral("Enter your discount amount"))
                        input = edit;
                return input != nullptr;
            })) << "no discount amount field shown";
            ASSERT_NE(shown(QStringLiteral("sidebarRow_ID_BD_PARENT_SALES_AND_SERVICE")), nullptr) << "the side menu stands open";
            EXPECT_EQ(input->font(), kit::FieldTextStyles::current().hint.font()) << "the hint at its own size";
            QWidget* panel = shown(QStringLiteral("posOrderPanel"));
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(testsupport::layoutFaults(input->parentWidget(), m_window.get()).join(u'\n').toStdString(), "");
        }
        EXPECT_EQ(m_window->size(), QSize(1280, height));
        screenshot(QStringLiteral("journey_till_discount_hint_1280x%1").arg(height));
    }
}

} // namespace till_discount_hint_journey
