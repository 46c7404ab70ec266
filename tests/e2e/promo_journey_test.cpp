// Promo codes through the program's window against the local back end: the owner opens Promo
// Codes from the Marketing menu, is refused a percentage above 100, creates a lunch deal limited
// to two products picked in the product picker, opens a stored code from the table and changes
// its discount, and reads a code's usage figures; the back end holds exactly what was entered,
// its days in the business's own zone, and refuses a cashier. Taken in the light and dark look.
// At the till, a code missing from the promo picker is added through its "Add New Promo" and
// chosen there at once.
#include "app/core/constants/routes.h"
#include "app/models/offline_order_util.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/custom_widgets/tables/data_grid_model.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTableView>

namespace promo_journey_test {

class PromoJourney : public journey::ProgramJourney {
public:
    using journey::ProgramJourney::settle; // the picker clicks settle the program between steps

protected:
    void typeAnyInto(const QString& name, const QString& text)
    {
        if (auto* plain = find<QPlainTextEdit>(name)) {
            plain->setFocus(Qt::OtherFocusReason);
            plain->selectAll();
            QTest::keyClick(plain, Qt::Key_Backspace);
            QTest::keyClicks(plain, text);
            settle();
            return;
        }
        typeInto(name, text);
    }
    QAbstractItemView* promoTable()
    {
        QWidget* area = shown(QStringLiteral("promoTable"));
        if (!area)
            return nullptr;
        auto* table = qobject_cast<QAbstractItemView*>(area);
        return table ? table : area->findChild<QAbstractItemView*>();
    }
    // The table row whose first cell reads `code`; -1 when none.
    int rowOfCode(const QString& code)
    {
        QAbstractItemView* table = promoTable();
        for (int r = 0; table && table->model() && r < table->model()->rowCount(); ++r)
            if (table->model()->index(r, 0).data().toString() == code)
                return r;
        return -1;
    }
    boost::json::object storedCode(e2e::SecondTill& office, const QString& code)
    {
        const auto [status, reply] = office.call("GET", QStringLiteral("promo-codes?businessId=%1&search=%2&page=1&limit=10").arg(kDemoBusiness, code));
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        for (const auto& p : reply.at("data").at("PromoCodes").as_array())
            if (p.at("code") == boost::json::value(code.toStdString()))
                return p.as_object();
        return {};
    }
};

TEST_F(PromoJourney, ACodeCreatedAndChangedAtTheDeskIsWhatTheBackEndHolds)
{
    m_backend.expectRefusal({"POST", "promo-codes", 403, "a cashier asks directly"});

    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_MARKETING_AND_PROMOTION"), QStringLiteral("ID_BD_PROMO_CODE"),
                     [&] { return shown(QStringLiteral("promoSave")) != nullptr && rowOfCode(QStringLiteral("WELCOME10")) >= 0; });
    EXPECT_EQ(route(), Routes::MANAGE_PROMO_CODE_DESKTOP);
    {
        // All nine columns stand in the table in their order, none folded away: beside the form
        // the table scrolls sideways instead.
        auto* area = dynamic_cast<grid::DataTableArea*>(shown(QStringLiteral("promoTable")));
        ASSERT_NE(area, nullptr);
        QTableView* t = area->table();
        QStringList headers;
        for (int col = 0; col < t->model()->columnCount(); ++col)
            if (!t->isColumnHidden(col) && t->columnWidth(col) > 0)
                headers << t->model()->headerData(col, Qt::Horizontal).toString();
        EXPECT_EQ(headers, (QStringList{QStringLiteral("Code"), QStringLiteral("Discount"), QStringLiteral("Start Date"),
                                        QStringLiteral("Expiry Date"), QStringLiteral("Total Orders Using Promo"),
                                        QStringLiteral("Min Order Amount"), QStringLiteral("Max Orders/User"),
                                        QStringLiteral("Status"), QStringLiteral("Usage")}));
    }
    {
        // "Clear" stands at the end of the form's title bar; "Save" alone is the footer's.
        QWidget* bar = shown(QStringLiteral("promoFormAppBar"));
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(shown(QStringLiteral("promoClear")), nullptr);
        EXPECT_TRUE(bar->isAncestorOf(shown(QStringLiteral("promoClear"))));
        EXPECT_FALSE(bar->isAncestorOf(shown(QStringLiteral("promoSave"))));
    }
    {
        // The tabs' row sits in the middle of the list panel's strip, not at its start.
        QWidget* strip = shown(QStringLiteral("promosTabStrip"));
        ASSERT_NE(strip, nullptr);
        int left = strip->width(), right = 0, count = 0;
        for (QPushButton* tab : strip->findChildren<QPushButton*>())
            if (tab->isVisible() && tab->objectName().startsWith(QStringLiteral("promosTab_"))) {
                const QRect box(tab->mapTo(strip, QPoint(0, 0)), tab->size());
                left = std::min(left, box.left());
                right = std::max(right, box.right() + 1);
                ++count;
            }
        EXPECT_EQ(count, 4);
        EXPECT_GT(left, 0);
        EXPECT_NEAR((left + right) / 2.0, strip->width() / 2.0, 2.0) << left << ".." << right << " of " << strip->width();
    }
    screenshot(QStringLiteral("journey_promo_desk"));

    typeInto(QStringLiteral("promoTitleInput"), QStringLiteral("Lunch deal"));
    typeAnyInto(QStringLiteral("promoDescriptionInput"), QStringLiteral("15% off burgers at lunch"));
    typeInto(QStringLiteral("promoCodeInput"), QStringLiteral("LUNCH15"));
    typeInto(QStringLiteral("promoMaxOrdersInput"), QStringLiteral("50"));
    typeInto(QStringLiteral("promoMaxPerUserInput"), QStringLiteral("2"));
    choose(QStringLiteral("promoDiscountType"), QStringLiteral("02"));
    // A percentage above 100 is refused before anything is sent.
    typeInto(QStringLiteral("promoDiscountInput"), QStringLiteral("150"));
    click(QStringLiteral("promoSave"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Please input")); })) << toastText().toStdString();
    EXPECT_FALSE(backendSaw(QStringLiteral("POST /api/v1/promo-codes")));
    typeInto(QStringLiteral("promoDiscountInput"), QStringLiteral("15"));

    // Limited to two burgers, picked in the product picker: ticked the second first, they are
    // answered in the order they are listed.
    click(QStringLiteral("promoOnProducts"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("promoSelectProducts")) != nullptr; }));
    click(QStringLiteral("promoSelectProducts"));
    ASSERT_TRUE(e2e::clickPickerRow(*this, QStringLiteral("promoProductsPicker"), QStringLiteral("prd-002")));
    ASSERT_TRUE(e2e::clickPickerRow(*this, QStringLiteral("promoProductsPicker"), QStringLiteral("prd-001")));
    ASSERT_TRUE(e2e::clickInPicker(*this, QStringLiteral("promoProductsPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("promoProduct1")) != nullptr; }));
    // The form scrolled down to the products and their own discounts.
    for (QWidget* w = shown(QStringLiteral("promoProduct1")); w; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
            scroll->ensureWidgetVisible(shown(QStringLiteral("promoProduct1")));
            break;
        }
    for (const bool dark : {false, true}) {
        setDarkLook(dark);
        settle();
        screenshot(dark ? QStringLiteral("journey_promo_form_dark") : QStringLiteral("journey_promo_form_light"));
    }
    setDarkLook(false);
    click(QStringLiteral("promoSave"));
    QWidget* proceed = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (proceed = shownAnywhere(QStringLiteral("dialogPrimaryButton"))) != nullptr; }))
        << toastText().toStdString();
    click(proceed);
    ASSERT_TRUE(settleUntil([&] { return rowOfCode(QStringLiteral("LUNCH15")) >= 0; })) << toastText().toStdString();
    // The form is empty again for the next code, its type on "Fixed" rather than blank.
    auto* type = qobject_cast<QComboBox*>(shown(QStringLiteral("promoDiscountType")));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->currentData().toString(), QStringLiteral("01"));
    EXPECT_EQ(type->currentText(), QStringLiteral("Fixed"));
    scrollIntoView(type);
    settle();
    screenshot(QStringLiteral("journey_promo_desk_after_save"));
    EXPECT_TRUE(qobject_cast<QLineEdit*>(shown(QStringLiteral("promoCodeInput")))->text().isEmpty());

    e2e::SecondTill office(m_backend.apiRoot());
    ASSERT_TRUE(office.signIn(QStringLiteral("owner")));
    const boost::json::object saved = storedCode(office, QStringLiteral("LUNCH15"));
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.at("title"), "Lunch deal");
    EXPECT_EQ(saved.at("discountTypeCode"), "02");
    EXPECT_EQ(saved.at("discount").as_int64(), 15);
    EXPECT_EQ(saved.at("totalOrderUsingPromo").as_int64(), 50);
    EXPECT_EQ(saved.at("minOrderAmount").as_int64(), -1);
    EXPECT_EQ(saved.at("maxOrderCountForSameUser").as_int64(), 2);
    EXPECT_EQ(saved.at("izPromoAppliedOnProducts"), true);
    const auto& products = saved.at("promoProducts").as_array();
    ASSERT_EQ(products.size(), 2u) << boost::json::serialize(saved);
    EXPECT_EQ(products[0].at("id"), "prd-001");
    EXPECT_EQ(products[0].at("name"), "Classic Beef Burger");
    EXPECT_EQ(products[0].at("discount").as_int64(), 15);
    EXPECT_EQ(products[0].at("discountTypeCode"), "02");
    EXPECT_EQ(products[1].at("id"), "prd-002");
    // Today in Karachi, from its midnight to its last millisecond.
    const QDateTime start = QDateTime::fromString(QString::fromStdString(std::string(saved.at("startedDate").as_string())), Qt::ISODateWithMs);
    const QDateTime end = QDateTime::fromString(QString::fromStdString(std::string(saved.at("endDate").as_string())), Qt::ISODateWithMs);
    const QTimeZone karachi("Asia/Karachi");
    EXPECT_EQ(start.toTimeZone(karachi).time(), QTime(0, 0));
    EXPECT_EQ(end.toTimeZone(karachi).time(), QTime(23, 59, 59, 999));
    EXPECT_EQ(start.toTimeZone(karachi).date(), end.toTimeZone(karachi).date());

    // A stored code opened from the table shows its record; its discount is changed.
    const int row = rowOfCode(QStringLiteral("SAVE200"));
    ASSERT_GE(row, 0);
    QAbstractItemView* table = promoTable();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(row, 0)).center());
    ASSERT_TRUE(settleUntil([&] {
        auto* code = qobject_cast<QLineEdit*>(shown(QStringLiteral("promoCodeInput")));
        return code && code->text() == QStringLiteral("SAVE200");
    })) << toastText().toStdString();
    auto* discount = qobject_cast<QLineEdit*>(shown(QStringLiteral("promoDiscountInput")));
    ASSERT_NE(discount, nullptr);
    EXPECT_EQ(discount->text(), QStringLiteral("200"));
    typeInto(QStringLiteral("promoDiscountInput"), QStringLiteral("250"));
    // The stored code had no limit of uses; the form asks for one.
    typeInto(QStringLiteral("promoMaxOrdersInput"), QStringLiteral("100"));
    click(QStringLiteral("promoSave"));
    proceed = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (proceed = shownAnywhere(QStringLiteral("dialogPrimaryButton"))) != nullptr; }))
        << toastText().toStdString();
    click(proceed);
    ASSERT_TRUE(settleUntil([&] { return storedCode(office, QStringLiteral("SAVE200")).at("discount").as_int64() == 250; }));
    const boost::json::object changed = storedCode(office, QStringLiteral("SAVE200"));
    EXPECT_EQ(changed.at("discountTypeCode"), "01");
    EXPECT_EQ(changed.at("minOrderAmount").as_int64(), 1500);
    EXPECT_EQ(changed.at("totalOrderUsingPromo").as_int64(), 100);

    // A code's usage figures open from its row's own "View".
    ASSERT_TRUE(settleUntil([&] { return rowOfCode(QStringLiteral("WELCOME10")) >= 0; }));
    QWidget* view = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        auto* area = dynamic_cast<grid::DataTableArea*>(shown(QStringLiteral("promoTable")));
        const int r = rowOfCode(QStringLiteral("WELCOME10"));
        if (!area || r < 0)
            return false;
        QTableView* t = area->table();
        const QModelIndex last = t->model()->index(r, t->model()->columnCount() - 1);
        // The table keeps its columns' widths and scrolls sideways to its usage column.
        t->scrollTo(last);
        settle();
        const std::optional<grid::GridCell> cell = grid::gridCellAt(last);
        const auto* actions = cell ? std::get_if<grid::ActionsCell>(&cell->content) : nullptr;
        const std::vector<QRect> rects = actions ? area->cellDelegate()->actionRects(t->visualRect(last), *actions) : std::vector<QRect>{};
        if (rects.empty())
            return false;
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, rects.front().center());
        return settleUntil([&] { return (view = shownAnywhere(QStringLiteral("promoStatsOrdersValue"))) != nullptr; }, std::chrono::seconds(3));
    })) << toastText().toStdString();
    EXPECT_EQ(qobject_cast<QLabel*>(view)->text(), QStringLiteral("0"));
    // Six cards, each with its icon and twice as wide as high; one outlined "Close".
    for (const char* card : {"promoStatsCustomers", "promoStatsOrders", "promoStatsSavings", "promoStatsAvgDiscount",
                             "promoStatsRevenue", "promoStatsAvgOrder"}) {
        SCOPED_TRACE(card);
        QWidget* box = shownAnywhere(QString::fromLatin1(card));
        ASSERT_NE(box, nullptr);
        EXPECT_NE(shownAnywhere(QString::fromLatin1(card) + QStringLiteral("Icon")), nullptr);
        ASSERT_GT(box->height(), 0);
        EXPECT_NEAR(double(box->width()) / box->height(), 2.0, 0.25) << box->width() << "x" << box->height();
    }
    EXPECT_EQ(shownAnywhere(QStringLiteral("promoUsageStatsPrimary")), nullptr);
    screenshot(QStringLiteral("journey_promo_usage"));
    click(shownAnywhere(QStringLiteral("promoUsageStatsSecondary")));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("promoStatsOrdersValue")) == nullptr; }));

    // A cashier has no promo right: refused by the back end itself.
    e2e::SecondTill till(m_backend.apiRoot());
    ASSERT_TRUE(till.signIn(QStringLiteral("cashier")));
    boost::json::object body = saved;
    body.erase("id");
    body["code"] = "MINE";
    const boost::json::value sent = body;
    EXPECT_EQ(till.call("POST", QStringLiteral("promo-codes"), &sent).first, 403);
    EXPECT_TRUE(storedCode(office, QStringLiteral("MINE")).empty());
}

// The cashier's promo picker at the till lacks the code the customer names: "Add New Promo" opens
// the promo form, the code saved there is listed when the picker comes back, and chosen, it takes
// its discount off the sale. The back end holds the code as typed.
TEST_F(PromoJourney, ACodeAddedFromTheTillsPickerIsListedAndApplied)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    std::shared_ptr<PointOfSaleSelectItemsListingWebController> till;
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS"), [&] {
        till = navigator().registry().find<PointOfSaleSelectItemsListingWebController>();
        return till && !till->isLoading.value() && !till->tabRows.empty() && !till->selectedCustomer.value().id.isEmpty();
    }));
    ASSERT_NO_FATAL_FAILURE(addFromTile(*till, QStringLiteral("mint"), QStringLiteral("prd-021")));
    click(QStringLiteral("discountOption4"));
    click(QStringLiteral("selectPromoFromList"));
    QWidget* add = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (add = e2e::inPicker(QStringLiteral("promoPicker"), QStringLiteral("pickAddNew"))) != nullptr; }))
        << toastText().toStdString();
    auto* addButton = qobject_cast<QAbstractButton*>(add);
    EXPECT_TRUE(addButton && addButton->text().contains(QStringLiteral("Add New Promo")));
    click(add);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CREATE_UPDATE_PROMO_CODE_S2 && shown(QStringLiteral("promoSave")); }))
        << route().toStdString() << " " << toastText().toStdString();
    typeInto(QStringLiteral("promoTitleInput"), QStringLiteral("Walk-in"));
    typeAnyInto(QStringLiteral("promoDescriptionInput"), QStringLiteral("Fifty off at the counter"));
    typeInto(QStringLiteral("promoCodeInput"), QStringLiteral("WALKIN50"));
    typeInto(QStringLiteral("promoMaxOrdersInput"), QStringLiteral("20"));
    choose(QStringLiteral("promoDiscountType"), QStringLiteral("01"));
    typeInto(QStringLiteral("promoDiscountInput"), QStringLiteral("50"));
    screenshot(QStringLiteral("journey_promo_from_till_form"));
    click(QStringLiteral("promoSave"));
    ASSERT_TRUE(settleUntil([&] {
        if (QWidget* proceed = shownAnywhere(QStringLiteral("dialogPrimaryButton")))
            click(proceed);
        return route() != Routes::CREATE_UPDATE_PROMO_CODE_S2;
    })) << toastText().toStdString();

    e2e::SecondTill office(m_backend.apiRoot());
    ASSERT_TRUE(office.signIn(QStringLiteral("owner")));
    const boost::json::object saved = storedCode(office, QStringLiteral("WALKIN50"));
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.at("discountTypeCode"), "01");
    EXPECT_EQ(saved.at("discount").as_int64(), 50);
    EXPECT_EQ(saved.at("totalOrderUsingPromo").as_int64(), 20);
    const QString id = QString::fromStdString(std::string(saved.at("id").as_string()));
    const QString picker = QStringLiteral("promoPicker");
    ASSERT_TRUE(settleUntil([&] { return e2e::shownPickerTitles(picker).contains(QStringLiteral("WALKIN50")); }))
        << "the new code is listed on its tab";
    // Typed, the search narrows the codes by code alone; Refresh asks the back end for it, which
    // also finds a code by its title, and its answer is shown as it came.
    ASSERT_TRUE(e2e::typeInPicker(*this, picker, QStringLiteral("pickSearch"), QStringLiteral(" Walk-in ")));
    EXPECT_FALSE(e2e::shownPickerTitles(picker).contains(QStringLiteral("WALKIN50")));
    ASSERT_TRUE(e2e::clickInPicker(*this, picker, QStringLiteral("pickRefresh")));
    EXPECT_TRUE(settleUntil([&] { return e2e::shownPickerTitles(picker) == QStringList{QStringLiteral("WALKIN50")}; }))
        << e2e::shownPickerTitles(picker).join(QLatin1Char(',')).toStdString();
    ASSERT_TRUE(e2e::clickPickerRow(*this, picker, id)) << "the code found by the back end's search";
    screenshot(QStringLiteral("journey_promo_from_till_listed"));
    ASSERT_TRUE(e2e::clickInPicker(*this, QStringLiteral("promoPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] {
        const Cart cart = OfflineOrderUtilTest::getInstance()->currentOrder.value().cart;
        return cart.discountType == QLatin1String("PROMO_CODE") && cart.discount == 50;
    })) << toastText().toStdString();
}

// With nothing in the sale, the first press on "Select promo from list" says why no list opens,
// rather than only taking the focus and asking for a second press.
TEST_F(PromoJourney, ThePromoListOnAnEmptySaleSaysWhyAtTheFirstPress)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    std::shared_ptr<PointOfSaleSelectItemsListingWebController> till;
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS"), [&] {
        till = navigator().registry().find<PointOfSaleSelectItemsListingWebController>();
        return till && !till->isLoading.value() && !till->tabRows.empty() && !till->selectedCustomer.value().id.isEmpty();
    }));
    click(QStringLiteral("discountOption4"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("selectPromoFromList")) != nullptr; }));
    click(QStringLiteral("selectPromoFromList"));
    EXPECT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Please select products and then proceed")); }))
        << toastText().toStdString();
    EXPECT_EQ(e2e::inPicker(QStringLiteral("promoPicker"), QStringLiteral("pickList")), nullptr);
}

} // namespace
