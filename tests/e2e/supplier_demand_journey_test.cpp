// A supplier demand through the program's window against the local back end: the owner opens
// Supplier Demands from the side menu, starts a new demand, picks the supplier, finds the empty
// raw material ticked among the restock suggestions, orders 25 and saves; the desk shows the
// demand submitted. The delivery is then received against it on the Add Stock screen (the demand
// chosen there fills the lines and the supplier) and the desk shows it fulfilled; the back end
// holds the demand, its received quantity and the stock, and the line's supplier and demand.
// Suppliers are added from the Suppliers screen of the same menu.
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "e2e/program_journey.h"

#include <QtWidgets/QLabel>

namespace {

class SupplierDemandJourney : public journey::ProgramJourney {
protected:
    QWidget* shown(const QString& name)
    {
        QWidget* w = find(name);
        return w && w->isVisible() ? w : nullptr;
    }
};

TEST_F(SupplierDemandJourney, ADemandIsRaisedReceivedByAStockInAndClosed)
{
    // A raw material the kitchen has none of, with its low-stock alert at 10.
    e2e::SecondTill office(m_backend.apiRoot());
    ASSERT_TRUE(office.signIn(QStringLiteral("owner")));
    const boost::json::value flour{{"businessId", kDemoBusiness.toStdString()},
                                   {"productName", "Journey Flour"},
                                   {"productType", "RM"},
                                   {"unitCode", "kg"},
                                   {"sellingPrice", 120},
                                   {"lowInventoryAlert", 10}};
    const auto [made, madeReply] = office.call("POST", QStringLiteral("products"), &flour);
    ASSERT_EQ(made, 200) << boost::json::serialize(madeReply);
    const std::string flourId(madeReply.at("data").at("id").as_string());

    openDay();
    signInAsDemo(QStringLiteral("owner"));

    // A supplier added on the Suppliers screen.
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_SUPPLIERS"), QStringLiteral("ID_BD_MANAGE_VENDORS"),
                     [&] { return shown(QStringLiteral("vendorsAdd")) != nullptr; });
    click(QStringLiteral("vendorsAdd"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("vendorNameInput")) != nullptr; }));
    typeInto(QStringLiteral("vendorNameInput"), QStringLiteral("Journey Mills"));
    typeInto(QStringLiteral("vendorContactInput"), QStringLiteral("Ayesha"));
    typeInto(QStringLiteral("vendorPhoneInput"), QStringLiteral("+923005551234"));
    screenshot(QStringLiteral("journey_supplier_form"));
    click(QStringLiteral("vendorSheetPrimary"));
    ASSERT_TRUE(settleUntil([&] {
        for (QLabel* l : m_window->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == QStringLiteral("Journey Mills"))
                return true;
        return false;
    })) << toastText().toStdString();
    screenshot(QStringLiteral("journey_supplier_list"));

    openFromSideMenu(QStringLiteral("ID_BD_PARENT_SUPPLIERS"), QStringLiteral("ID_BD_SUPPLIER_DEMANDS"),
                     [&] { return shown(QStringLiteral("demandsNew")) != nullptr; });
    click(QStringLiteral("demandsNew"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("demandSupplier_ven-001")) != nullptr; }));
    click(QStringLiteral("demandSupplier_ven-001"));
    const QString key = QString::fromStdString(flourId);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("suggestionQty_") + key + QStringLiteral("Input")) != nullptr; }))
        << toastText().toStdString();
    auto* tick = find<QCheckBox>(QStringLiteral("suggestionTick_") + key);
    ASSERT_NE(tick, nullptr);
    EXPECT_TRUE(tick->isChecked()) << "an empty stock starts ticked";
    typeInto(QStringLiteral("suggestionQty_") + key + QStringLiteral("Input"), QStringLiteral("25"));
    typeInto(QStringLiteral("demandNotesInput"), QStringLiteral("Before Friday"));
    screenshot(QStringLiteral("journey_supplier_demand_compose"));
    click(QStringLiteral("demandSave"));
    ASSERT_TRUE(settleUntil([&] {
        auto* title = find<QLabel>(QStringLiteral("demandDetailTitle"));
        return title && title->isVisible() && route() == Routes::SUPPLIER_DEMANDS_WEB;
    })) << toastText().toStdString();
    const QString number = find<QLabel>(QStringLiteral("demandDetailTitle"))->text().section(u' ', 1);
    screenshot(QStringLiteral("journey_supplier_demand_submitted"));

    // What the back end recorded: one submitted demand to that supplier, 25 of the flour.
    const auto [listed, listReply] =
        office.call("GET", QStringLiteral("supplier-demands?businessId=%1&search=%2").arg(kDemoBusiness, number));
    ASSERT_EQ(listed, 200);
    ASSERT_EQ(listReply.at("data").as_array().size(), 1u) << number.toStdString() << " " << boost::json::serialize(listReply);
    const std::string demandId(listReply.at("data").as_array()[0].at("id").as_string());
    auto readDemand = [&office, &demandId] {
        return office.call("GET", QStringLiteral("supplier-demands/") + QString::fromStdString(demandId)).second.at("data");
    };
    boost::json::value demand = readDemand();
    EXPECT_EQ(demand.at("status"), "submitted");
    EXPECT_EQ(demand.at("vendorInfo").at("id"), "ven-001");
    EXPECT_EQ(demand.at("notes"), "Before Friday");
    ASSERT_EQ(demand.at("lines").as_array().size(), 1u) << boost::json::serialize(demand);
    EXPECT_EQ(demand.at("lines").as_array()[0].at("productId"), flourId.c_str());
    EXPECT_EQ(demand.at("lines").as_array()[0].at("requestedQty").to_number<int64_t>(), 25);

    // The delivery, received against the demand on the Add Stock screen: the open demand chosen
    // in its picker fills the grid with what is still to come and its supplier, then Preview and
    // Save, Confirm & Save.
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"), QStringLiteral("ID_BD_INVENTORY"),
                     [&] { return shown(QStringLiteral("addStockButton")) != nullptr; });
    click(QStringLiteral("addStockButton"));
    // The grid's products loaded first: the demand fills their rows.
    ASSERT_TRUE(settleUntil([&] {
        auto* area = dynamic_cast<grid::DataTableArea*>(shown(QStringLiteral("stockInGrid")));
        return area && area->table()->model()->rowCount() > 0 && shown(QStringLiteral("selectDemandButton"));
    })) << toastText().toStdString();
    click(QStringLiteral("selectDemandButton"));
    const QString card = QStringLiteral("demandCard_") + QString::fromStdString(demandId);
    QWidget* cardShown = nullptr;
    const bool cardListed = settleUntil([&] { return (cardShown = shownAnywhere(card)) != nullptr; });
    screenshot(QStringLiteral("journey_supplier_demand_stock_in_picker"));
    ASSERT_TRUE(cardListed) << toastText().toStdString();
    click(cardShown);
    ASSERT_TRUE(settleUntil([&] {
        auto* linked = find<QLabel>(QStringLiteral("demandLinkText"));
        return linked && linked->isVisible() && linked->text().contains(number);
    })) << toastText().toStdString();
    screenshot(QStringLiteral("journey_supplier_demand_stock_in"));
    click(QStringLiteral("previewAndSaveButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("fulfillingDemandBanner")) != nullptr; }))
        << toastText().toStdString();
    screenshot(QStringLiteral("journey_supplier_demand_stock_in_review"));
    click(QStringLiteral("confirmStockInButton"));
    ASSERT_TRUE(settleUntil([&] {
        return backendSaw(QStringLiteral("REQ POST /api/v1/inventory-writes/stock-in 200"))
            && shown(QStringLiteral("StockInPreviewDialog")) == nullptr;
    })) << toastText().toStdString();

    openFromSideMenu(QStringLiteral("ID_BD_PARENT_SUPPLIERS"), QStringLiteral("ID_BD_SUPPLIER_DEMANDS"),
                     [&] { return shown(QStringLiteral("demandsRefresh")) != nullptr; });
    click(QStringLiteral("demandsRefresh"));
    // The refreshed list is drawn again when its reply comes; the row is clicked once it is back.
    const QString row = QStringLiteral("demand_") + QString::fromStdString(demandId);
    ASSERT_TRUE(settleUntil([&] { return shown(row) != nullptr; })) << toastText().toStdString();
    click(row);
    ASSERT_TRUE(settleUntil([&] {
        auto* pill = find<QLabel>(QStringLiteral("demandStatus_") + QString::fromStdString(demandId));
        return pill && pill->isVisible() && pill->text() == QStringLiteral("Fulfilled");
    }));
    screenshot(QStringLiteral("journey_supplier_demand_fulfilled"));
    demand = readDemand();
    EXPECT_EQ(demand.at("status"), "fulfilled");
    EXPECT_EQ(demand.at("lines").as_array()[0].at("fulfilledQty").to_number<int64_t>(), 25);
    const auto [stockStatus, product] = office.call("GET", QStringLiteral("products/") + QString::fromStdString(flourId));
    ASSERT_EQ(stockStatus, 200);
    EXPECT_EQ(product.at("data").at("stock").to_number<int64_t>(), 25);
    // The line the screen sent: the demand's quantity from the demand's supplier.
    const auto [historyStatus, history] =
        office.call("GET",
                    QStringLiteral("inventory-reads/history-in-range?businessId=%1&productId=%2"
                                   "&startDate=2000-01-01T00:00:00Z&endDate=2100-01-01T00:00:00Z")
                        .arg(kDemoBusiness, key));
    ASSERT_EQ(historyStatus, 200);
    const auto& received = history.at("data").at("InventoryHistory").as_array();
    ASSERT_EQ(received.size(), 1u) << boost::json::serialize(history);
    EXPECT_EQ(received[0].at("quantity").to_number<int64_t>(), 25);
    EXPECT_EQ(received[0].at("vendorInfo").at("id"), "ven-001");
    EXPECT_EQ(find(QStringLiteral("demandSubmit")), nullptr) << "a closed demand offers no submit";
}

} // namespace
