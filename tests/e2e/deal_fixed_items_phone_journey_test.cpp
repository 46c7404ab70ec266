// A deal's fixed items chosen on their own page in the phone layout of the whole program over the
// local back end: the owner starts a new product from Manage Products, marks it a deal and adds
// its fixed items; the page lists the catalogue with a continue bar, the chosen lines open on a
// page of their own whose arrow returns to the catalogue with every line kept, and Select brings
// the form back holding the items at the quantities chosen. Leaving the page by Cancel changes
// nothing.
#include "app/core/constants/routes.h"
#include "app/modules/product_editor/shared/controllers/create_update_product_web_controller.h"
#include "e2e/customers_journey.h"
#include "app/custom_widgets/pickers/kit_pick_cards.h"
#include "framework/list_model.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QListView>
#include <QtWidgets/QToolButton>

namespace deal_fixed_items_phone_journey {

class DealFixedItemsPhoneJourney : public journey::CustomersJourney {
protected:
    DealFixedItemsPhoneJourney() { m_phoneLayout = true; }

    // The shown list `name`, or null while there is none.
    QListView* list(const QString& name) { return shown<QListView>(name); }
    // Taps the catalogue card of `key` as a person taps it; false when it never shows.
    bool tapCard(const QString& key)
    {
        QModelIndex index;
        QListView* grid = nullptr;
        const bool found = settleUntil([&] {
            grid = list(QStringLiteral("pickCardsGrid"));
            const auto* cards = grid ? dynamic_cast<const fw::RowSource<kit::PickCard>*>(grid->model()) : nullptr;
            for (int r = 0; cards && r < grid->model()->rowCount(); ++r)
                if (const kit::PickCard* card = cards->rowAt(r); card && card->key == key)
                    index = grid->model()->index(r, 0);
            return index.isValid();
        });
        if (!found)
            return false;
        grid->scrollTo(index);
        settle();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        settle();
        return true;
    }
    QString continueText()
    {
        auto* button = shown<QPushButton>(QStringLiteral("pickCardsContinue"));
        return button ? button->text() : QString();
    }
    qsizetype catalogueReads() { return m_backend.lines().filter(QStringLiteral("REQ GET /api/v1/products ")).size(); }
};

TEST_F(DealFixedItemsPhoneJourney, TheFixedItemsChosenOnTheirPageComeBackToTheDeal)
{
    openDay();
    m_window->usePhoneFrame();
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_MANAGE_PRODUCTS")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_PRODUCT && shown(QStringLiteral("addProductChip")); }))
        << route().toStdString() << " " << toastText().toStdString();
    click(QStringLiteral("addProductChip"));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CREATE_UPDATE_PRODUCT_WEB && shown(QStringLiteral("fixedItemsSwitch"));
    })) << route().toStdString()
        << " " << toastText().toStdString();
    click(QStringLiteral("fixedItemsSwitch"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("selectFixedItemsButton")) != nullptr; }));
    auto form = navigator().registry().find<CreateUpdateProductWebController>();
    ASSERT_NE(form, nullptr);

    // Cancel: no items.
    click(QStringLiteral("selectFixedItemsButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("pickCardsContinue")) != nullptr; })) << toastText().toStdString();
    click(shown(QStringLiteral("pickCardsCancel")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("pickCardsContinue")) == nullptr; }));
    EXPECT_EQ(route(), Routes::CREATE_UPDATE_PRODUCT_WEB);
    EXPECT_TRUE(form->fixedItems.empty());

    const qsizetype readsBefore = catalogueReads();
    click(QStringLiteral("selectFixedItemsButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("pickCardsContinue")) != nullptr; })) << toastText().toStdString();
    EXPECT_EQ(continueText(), QStringLiteral("Continue"));
    // The catalogue read (the header's refresh is a spinner until then).
    ASSERT_TRUE(settleUntil([&] {
        QListView* grid = list(QStringLiteral("pickCardsGrid"));
        return grid && grid->model()->rowCount() > 0;
    })) << toastText().toStdString();
    // Nothing chosen: the page says so and stays.
    click(shown(QStringLiteral("pickCardsContinue")));
    EXPECT_EQ(toastText(), QStringLiteral("Please select product and then proceed"));
    EXPECT_NE(shown(QStringLiteral("pickCardsGrid")), nullptr);
    // The page's header refreshes by its icon button, as every page header of the program does.
    auto* refresh = shown<QToolButton>(QStringLiteral("pickCardsRefresh"));
    ASSERT_NE(refresh, nullptr);
    EXPECT_TRUE(refresh->text().isEmpty());
    EXPECT_FALSE(refresh->icon().isNull());
    EXPECT_EQ(refresh->accessibleName(), QStringLiteral("Refresh"));
    ASSERT_TRUE(tapCard(QStringLiteral("prd-021")));
    // Choosing a line does not take the refusal down: a toast keeps its own time.
    EXPECT_EQ(toastText(), QStringLiteral("Please select product and then proceed"));
    ASSERT_TRUE(tapCard(QStringLiteral("prd-021")));
    ASSERT_TRUE(tapCard(QStringLiteral("prd-022")));
    EXPECT_EQ(continueText(), QStringLiteral("Continue (2)")) << "the lines, not the pieces";
    screenshot(QStringLiteral("journey_phone_deal_fixed_items"));
    EXPECT_GT(catalogueReads(), readsBefore) << "the page reads the catalogue from the back end";
    // The chosen lines on their own page; its arrow goes back with the lines kept.
    click(shown(QStringLiteral("pickCardsContinue")));
    ASSERT_TRUE(settleUntil([&] { return list(QStringLiteral("pickCardsLines")) != nullptr; }));
    EXPECT_EQ(list(QStringLiteral("pickCardsLines"))->model()->rowCount(), 2);
    EXPECT_EQ(shown(QStringLiteral("pickCardsGrid")), nullptr);
    screenshot(QStringLiteral("journey_phone_deal_fixed_items_lines"));
    click(shown(QStringLiteral("pickCardsLinesBack")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("pickCardsGrid")) != nullptr; }));
    EXPECT_EQ(continueText(), QStringLiteral("Continue (2)"));
    click(shown(QStringLiteral("pickCardsContinue")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("pickCardsSelect")) != nullptr; }));
    click(shown(QStringLiteral("pickCardsSelect")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CREATE_UPDATE_PRODUCT_WEB && form->fixedItems.size() == 2; }))
        << route().toStdString() << " " << toastText().toStdString();
    const struct {
        const char* id;
        int64_t quantity;
    } expected[] = {{"prd-021", 2}, {"prd-022", 1}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].id);
        const Product& item = form->fixedItems.at(i);
        EXPECT_EQ(item.id, QString::fromLatin1(expected[i].id));
        EXPECT_EQ(item.selectedQuantity.value(), expected[i].quantity);
    }
}

} // namespace deal_fixed_items_phone_journey
