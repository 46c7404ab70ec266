// A deal's fixed items chosen on their own page in the phone layout, over the local back end: the
// page lists the business's catalogue, a sized product by each size under the size's own name and
// price, never the deal being edited.
#include "app/core/constants/routes.h"
#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "app/models/product.h"
#include "app/modules/product_editor/shared/controllers/select_fixed_products_controller.h"
#include "e2e/customers_journey.h"
#include "e2e/kit_picker_clicks.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>

#include <QtCore/QMap>

#include <any>

namespace fixed_items_page_journey_test {

class FixedItemsPageJourney : public journey::CustomersJourney {
public:
    using journey::CustomersJourney::settle;

protected:
    FixedItemsPageJourney() { m_phoneLayout = true; }
};

TEST_F(FixedItemsPageJourney, ASizeIsListedByItsOwnNameAndPriceAndTheDealItselfIsNot)
{
    openDay();
    m_window->usePhoneFrame();
    signInAsDemo(QStringLiteral("owner"));
    // Mutton Karahi stands for the deal being edited.
    (void)navigator().toNamed(
        Routes::PATH_PRODUCTS_SELECT_FIXED,
        fw::ArgMap{{QStringLiteral("business"), std::any(session_view::defaultBusinessOrEmpty())},
                   {QStringLiteral("excludeProductId"), std::any(QStringLiteral(" prd-016 "))}});
    const QString picker = QStringLiteral("fixedProductsPicker");
    // The rows by key: title and the line under it.
    const auto shownRows = [&picker] {
        QMap<QString, QStringList> out;
        auto* list = e2e::inPicker<QListView>(picker, QStringLiteral("pickList"));
        const auto* rows = list ? dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list->model()) : nullptr;
        for (int r = 0; rows && r < list->model()->rowCount(); ++r)
            out.insert(rows->rowAt(r)->key, {rows->rowAt(r)->title, rows->rowAt(r)->subtitle});
        return out;
    };
    ASSERT_TRUE(settleUntil([&] { return shownRows().contains(QStringLiteral("prd-015_prd-015-F")); }))
        << route().toStdString() << " " << toastText().toStdString();
    screenshot(QStringLiteral("journey_phone_fixed_items_page"));
    EXPECT_EQ(e2e::inPicker(picker, QStringLiteral("pickRefresh")), nullptr) << "the catalogue is read once";
    {
        auto* summary = e2e::inPicker<QLabel>(picker, QStringLiteral("pickSummary"));
        EXPECT_TRUE(!summary || summary->text().isEmpty()) << "the footer holds Select alone";
    }
    EXPECT_NE(e2e::inPicker(picker, QStringLiteral("pickSelect")), nullptr);
    {
        // While the catalogue loads the page shows the outline of product rows, not "Loading…".
        QWidget* outline = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == picker && w->isVisible())
                outline = w->findChild<QWidget*>(QStringLiteral("pickRowsShimmer"));
        ASSERT_NE(outline, nullptr);
        EXPECT_FALSE(outline->isVisible()) << "the rows have taken its place";
        // Each name may take two lines above its price.
        auto* list = e2e::inPicker<QListView>(picker, QStringLiteral("pickList"));
        ASSERT_NE(list, nullptr);
        const auto* listed = dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list->model());
        ASSERT_NE(listed, nullptr);
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            EXPECT_TRUE(listed->rowAt(r)->twoLineTitle) << listed->rowAt(r)->key.toStdString();
        }
    }
    const auto rows = shownRows();
    EXPECT_EQ(rows.value(QStringLiteral("prd-015_prd-015-F")), (QStringList{"Portion(Full)", "Rs. 2600"}));
    EXPECT_EQ(rows.value(QStringLiteral("prd-015_prd-015-H")), (QStringList{"Portion(Half)", "Rs. 1400"}));
    const struct {
        const char* key;
        const char* why;
    } absent[] = {{"prd-015", "a sized product is offered by its sizes alone"},
                  {"prd-016_prd-016-H", "the deal being edited is not offered"},
                  {"prd-001", "a product with options is not offered"},
                  {"prd-008_prd-008-M", "nor are the sizes of one"}};
    for (const auto& a : absent) {
        EXPECT_FALSE(rows.contains(QString::fromLatin1(a.key))) << a.why;
    }
}

} // namespace fixed_items_page_journey_test
