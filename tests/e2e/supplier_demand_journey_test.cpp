// A supplier demand through the program's window against the local back end: the owner opens
// Supplier Demands from the side menu, starts a new demand, picks the supplier, finds the empty
// raw material ticked among the restock suggestions, orders 25 and saves; the desk shows the
// demand submitted. The delivery is then received against it on the Add Stock screen (the demand
// chosen there fills the lines and the supplier) and the desk shows it fulfilled; the back end
// holds the demand, its received quantity and the stock, and the line's supplier and demand.
// Suppliers are added from the Suppliers screen of the same menu.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/text/custom_text.h"
#include "e2e/program_journey.h"
#include "e2e/stock_in_saved_steps.h"
#include "e2e/supplier_table_steps.h"
#include "support/caught_toasts.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>

namespace {

class SupplierDemandJourney : public journey::SupplierTableSteps<journey::StockInSavedSteps<journey::ProgramJourney>> {
protected:
    // A stored supplier is told in the success dialog (its words are pinned by the desk's own
    // tests); Continue closes it.
    void continueAfterSupplierSaved(const QString& shot = QString())
    {
        QAbstractButton* proceed = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (proceed = buttonWithText(QStringLiteral("Continue"))) != nullptr; }))
            << toastText().toStdString();
        if (!shot.isEmpty())
            screenshot(shot);
        click(proceed);
        EXPECT_TRUE(settleUntil([&] { return buttonWithText(QStringLiteral("Continue")) == nullptr; }));
    }
    QString shownText(const QString& name)
    {
        auto* label = qobject_cast<QLabel*>(shown(name));
        return label ? label->text() : QString();
    }
    // The number the open demand's bar shows; empty while none is open.
    QString shownDemandNumber()
    {
        auto* bar = dynamic_cast<CustomAppBarCustom*>(shown(QStringLiteral("demandDetailBar")));
        return bar && bar->titleText() ? bar->titleText()->shownText() : QString();
    }
    void SetUp() override
    {
        // The demand's PDF goes to a Downloads folder of the test's own.
        QStandardPaths::setTestModeEnabled(true);
        journey::ProgramJourney::SetUp();
    }
    void TearDown() override
    {
        journey::ProgramJourney::TearDown();
        QStandardPaths::setTestModeEnabled(false);
    }
    QWidget* shown(const QString& name)
    {
        QWidget* w = find(name);
        return w && w->isVisible() ? w : nullptr;
    }
    // The notes for the supplier are a box of several lines.
    void typeNotes(const QString& text)
    {
        auto* notes = find<QPlainTextEdit>(QStringLiteral("demandNotesInput"));
        ASSERT_NE(notes, nullptr);
        notes->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(notes, text);
        settle();
    }
    bool enabled(const QString& name)
    {
        QWidget* w = shown(name);
        return w && w->isEnabled();
    }
};

// The business's supplier named `name` as the back end lists it; null when there is none.
boost::json::value storedSupplier(e2e::SecondTill& office, const QString& name)
{
    const auto [status, reply] =
        office.call("GET", QStringLiteral("vendors?businessId=%1&page=1&limit=100").arg(QStringLiteral("biz-demo-001")));
    if (status != 200 || !reply.at("data").is_array())
        return nullptr;
    for (const auto& v : reply.at("data").as_array())
        if (v.is_object() && v.as_object().contains("name") && v.at("name").as_string() == name.toStdString())
            return v;
    return nullptr;
}

std::string field(const boost::json::value& v, const char* key)
{
    return v.is_object() && v.as_object().contains(key) && v.at(key).is_string() ? std::string(v.at(key).as_string())
                                                                                 : std::string();
}

// Manage Suppliers: a supplier added in the form beside the list is stored as typed and listed;
// the list shown as cards, the new supplier's card opens it in the same form, and its changed
// phone is stored on that supplier; Clear empties the form for the next one.
TEST_F(SupplierDemandJourney, ASupplierIsAddedAndChangedInTheFormBesideTheListShownAsRowsOrCards)
{
    e2e::SecondTill office(m_backend.apiRoot());
    ASSERT_TRUE(office.signIn(QStringLiteral("owner")));
    openDay(); // the supplier screens are of an open business day
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_SUPPLIERS"), QStringLiteral("ID_BD_MANAGE_VENDORS"),
                                             [&] { return shown(QStringLiteral("vendorNameInput")) != nullptr; }));
    ASSERT_TRUE(settleUntil([&] { return supplierRow(QStringLiteral("Fresh Farms Supply")) >= 0; })) << toastText().toStdString();
    typeInto(QStringLiteral("vendorNameInput"), QStringLiteral("Side Panel Dairy"));
    typeInto(QStringLiteral("vendorContactInput"), QStringLiteral("Bilal"));
    typeInto(QStringLiteral("vendorPhoneInput"), QStringLiteral("3005557788"));
    typeInto(QStringLiteral("vendorEmailInput"), QStringLiteral("orders@dairy.example"));
    screenshot(QStringLiteral("journey_supplier_form_beside_list"));
    click(QStringLiteral("vendorSave"));
    ASSERT_NO_FATAL_FAILURE(continueAfterSupplierSaved(QStringLiteral("journey_supplier_saved_dialog")));
    ASSERT_TRUE(settleUntil([&] { return !storedSupplier(office, QStringLiteral("Side Panel Dairy")).is_null(); }))
        << toastText().toStdString();
    const boost::json::value made = storedSupplier(office, QStringLiteral("Side Panel Dairy"));
    EXPECT_EQ(field(made, "contactPersonName"), "Bilal");
    EXPECT_EQ(field(made, "phoneNo"), "+923005557788");
    EXPECT_EQ(field(made, "email"), "orders@dairy.example");
    EXPECT_EQ(field(made, "businessId"), kDemoBusiness.toStdString());
    const QString id = QString::fromStdString(field(made, "id"));
    ASSERT_FALSE(id.isEmpty());
    // A stored supplier empties the form for the next one and shows in the list.
    ASSERT_TRUE(settleUntil([&] {
        return supplierRow(QStringLiteral("Side Panel Dairy")) >= 0 && find<QLineEdit>(QStringLiteral("vendorNameInput"))
            && find<QLineEdit>(QStringLiteral("vendorNameInput"))->text().isEmpty();
    })) << toastText().toStdString();

    // As cards: the switch names the mode shown; the card opens the supplier in the form.
    click(QStringLiteral("vendorsDisplayMode"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("vendorCard_") + id) != nullptr; }));
    EXPECT_EQ(supplierTable(), nullptr) << "the table gives way to the cards";
    auto* mode = find<QAbstractButton>(QStringLiteral("vendorsDisplayMode"));
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(mode->text().contains(QStringLiteral("Grid"))) << mode->text().toStdString();
    click(QStringLiteral("vendorCard_") + id);
    ASSERT_TRUE(settleUntil([&] {
        auto* name = find<QLineEdit>(QStringLiteral("vendorNameInput"));
        return name && name->text() == QStringLiteral("Side Panel Dairy");
    }));
    screenshot(QStringLiteral("journey_supplier_cards_editing"));
    typeInto(QStringLiteral("vendorPhoneInput"), QStringLiteral("3005550000"));
    click(QStringLiteral("vendorSave"));
    ASSERT_NO_FATAL_FAILURE(continueAfterSupplierSaved());
    ASSERT_TRUE(settleUntil([&] {
        return field(storedSupplier(office, QStringLiteral("Side Panel Dairy")), "phoneNo") == "+923005550000";
    })) << toastText().toStdString();
    EXPECT_EQ(field(storedSupplier(office, QStringLiteral("Side Panel Dairy")), "id"), id.toStdString())
        << "the same supplier changed, not a second one";
    click(QStringLiteral("vendorsDisplayMode"));
    ASSERT_TRUE(settleUntil([&] { return supplierRow(QStringLiteral("Side Panel Dairy")) >= 0; })) << "back to the table";
}

// Manage Suppliers at 1280×800 with the side menu open: the list is a table with the image, the
// supplier's name, contact, phone, email and address, and a row menu with View Details and Delete
// over the rows-per-page pager. A search typed, then a click on the supplier's row: the search box
// empties, the form holds the supplier read whole (its address and notes), and the changed contact
// and address are stored on that supplier.
TEST_F(SupplierDemandJourney, ASupplierIsOpenedFromItsTableRowAndChangedBesideTheTable)
{
    e2e::SecondTill office(m_backend.apiRoot());
    ASSERT_TRUE(office.signIn(QStringLiteral("owner")));
    const boost::json::value made{{"businessId", kDemoBusiness.toStdString()},
                                  {"name", "Harbour Spices"},
                                  {"contactPersonName", "Nadia"},
                                  {"phoneNo", "+923001112233"},
                                  {"email", "sales@spices.example"},
                                  {"address", "Shop 7, Saddar"},
                                  {"notes", "Calls before noon"}};
    const auto [status, reply] = office.call("POST", QStringLiteral("vendors"), &made);
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    const std::string id = field(reply.at("data"), "id");
    ASSERT_FALSE(id.empty());
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    m_window->resize(1280, 800);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_SUPPLIERS"), QStringLiteral("ID_BD_MANAGE_VENDORS"),
                                             [&] { return shown(QStringLiteral("vendorNameInput")) != nullptr; }));
    ASSERT_TRUE(settleUntil([&] { return supplierRow(QStringLiteral("Harbour Spices")) >= 0; })) << toastText().toStdString();
    grid::DataTableView* t = supplierTable();
    QStringList headers;
    for (int col = 0; col < t->model()->columnCount(); ++col)
        headers << t->model()->headerData(col, Qt::Horizontal).toString();
    EXPECT_EQ(headers,
              (QStringList{QStringLiteral("Image"), QStringLiteral("Supplier Name"), QStringLiteral("Contact Person Name"),
                           QStringLiteral("Phone Number"), QStringLiteral("Email"), QStringLiteral("Address"), QString()}));
    const int row = supplierRow(QStringLiteral("Harbour Spices"));
    const struct {
        int column;
        const char* text;
    } cells[] = {{2, "Nadia"}, {3, "+923001112233"}, {4, "sales@spices.example"}, {5, "Shop 7, Saddar"}};
    for (const auto& c : cells)
        EXPECT_EQ(t->model()->index(row, c.column).data().toString(), QString::fromUtf8(c.text)) << c.column;
    // Beside the form, who the supplier is and how to reach them read whole; the address and the
    // e-mail give way first and show on hover over the row.
    const struct {
        const char* supplier;
        int column;
        const char* shows;
    } fit[] = {{"Fresh Farms Supply", 1, "whole"}, {"Fresh Farms Supply", 2, "whole"}, {"Fresh Farms Supply", 3, "whole"},
               {"Harbour Spices", 1, "whole"},     {"Harbour Spices", 2, "whole"},     {"Harbour Spices", 3, "whole"}};
    for (const auto& f : fit)
        EXPECT_EQ(supplierCellShows(QString::fromUtf8(f.supplier), f.column), QString::fromUtf8(f.shows))
            << f.supplier << " column " << f.column;
    for (const int column : {4, 5}) {
        const QString shows = supplierCellShows(QStringLiteral("Harbour Spices"), column);
        if (shows == QLatin1String("folded")) {
            EXPECT_TRUE(t->tooltipFor(t->model()->index(row, 1)).contains(t->model()->index(row, column).data().toString()))
                << "a folded column's value on hover, column " << column;
        }
    }
    EXPECT_NE(shown(QStringLiteral("vendorsPages")), nullptr) << "the rows-per-page pager under the table";
    EXPECT_EQ(supplierRowMenu(QStringLiteral("Harbour Spices")),
              (QStringList{QStringLiteral("View Details"), QStringLiteral("Delete")}));
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("vendorNameInput"))->text().isEmpty()) << "the menu opens no supplier";

    typeInto(QStringLiteral("vendorsSearchField"), QStringLiteral("Harbour"));
    // The search is answered by the back end: on a busy machine its reply may come after the
    // typing has settled.
    ASSERT_TRUE(settleUntil([&] { return supplierRow(QStringLiteral("Harbour Spices")) >= 0; }));
    ASSERT_NO_FATAL_FAILURE(clickSupplierRow(QStringLiteral("Harbour Spices")));
    ASSERT_TRUE(settleUntil([&] {
        auto* notes = find<QPlainTextEdit>(QStringLiteral("vendorNotesInput"));
        return notes && notes->toPlainText() == QStringLiteral("Calls before noon");
    })) << "the supplier read whole in the form";
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("vendorNameInput"))->text(), QStringLiteral("Harbour Spices"));
    auto* search = find<QLineEdit>(QStringLiteral("vendorsSearchField"));
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->text().isEmpty()) << "the search box is emptied";
    screenshot(QStringLiteral("journey_supplier_table_row_opened"));

    typeInto(QStringLiteral("vendorContactInput"), QStringLiteral("Nadia Rauf"));
    auto* address = find<QPlainTextEdit>(QStringLiteral("vendorAddressInput"));
    ASSERT_NE(address, nullptr);
    address->selectAll();
    address->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(address, QStringLiteral("Shop 9, Saddar"));
    settle();
    click(QStringLiteral("vendorSave"));
    ASSERT_NO_FATAL_FAILURE(continueAfterSupplierSaved());
    ASSERT_TRUE(settleUntil([&] {
        return field(storedSupplier(office, QStringLiteral("Harbour Spices")), "contactPersonName") == "Nadia Rauf";
    })) << toastText().toStdString();
    const boost::json::value stored = storedSupplier(office, QStringLiteral("Harbour Spices"));
    EXPECT_EQ(field(stored, "id"), id) << "the same supplier changed";
    EXPECT_EQ(field(stored, "address"), "Shop 9, Saddar");
    EXPECT_EQ(field(stored, "notes"), "Calls before noon") << "what the list did not carry is kept";
    EXPECT_EQ(field(stored, "phoneNo"), "+923001112233");
    // The save empties the form and loads every supplier again.
    ASSERT_TRUE(settleUntil([&] { return supplierRow(QStringLiteral("Fresh Farms Supply")) >= 0; }));
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("vendorNameInput"))->text().isEmpty());
}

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
                     [&] { return shown(QStringLiteral("vendorNameInput")) != nullptr; });
    typeInto(QStringLiteral("vendorNameInput"), QStringLiteral("Journey Mills"));
    typeInto(QStringLiteral("vendorContactInput"), QStringLiteral("Ayesha"));
    typeInto(QStringLiteral("vendorPhoneInput"), QStringLiteral("3005551234"));
    screenshot(QStringLiteral("journey_supplier_form"));
    click(QStringLiteral("vendorSave"));
    ASSERT_NO_FATAL_FAILURE(continueAfterSupplierSaved());
    ASSERT_TRUE(settleUntil([&] { return supplierRow(QStringLiteral("Journey Mills")) >= 0; })) << toastText().toStdString();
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
    typeNotes(QStringLiteral("Before Friday"));
    screenshot(QStringLiteral("journey_supplier_demand_compose"));
    click(QStringLiteral("demandSave"));
    ASSERT_TRUE(settleUntil([&] { return !shownDemandNumber().isEmpty() && route() == Routes::SUPPLIER_DEMANDS_WEB; }))
        << toastText().toStdString();
    const QString number = shownDemandNumber();
    // The open demand's detail: its supplier, the figures and the summary, inside the panel.
    EXPECT_EQ(shownText(QStringLiteral("demandDetailSupplier")), QStringLiteral("Fresh Farms Supply"));
    EXPECT_EQ(shownText(QStringLiteral("demandDetailItemsValue")), QStringLiteral("1"));
    EXPECT_EQ(shownText(QStringLiteral("demandDetailTotalQtyValue")), QStringLiteral("25"));
    EXPECT_EQ(shownText(QStringLiteral("demandDetailTotals")), QStringLiteral("1 items · Qty 25"));
    QWidget* summary = shown(QStringLiteral("demandDetailSummary"));
    ASSERT_NE(summary, nullptr);
    EXPECT_LE(summary->mapTo(m_window.get(), QPoint(summary->width(), 0)).x(), m_window->width()) << "not past the window's edge";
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
    ASSERT_NO_FATAL_FAILURE(continueAfterStockIn(Routes::ADD_NEW_INVENTORY_ADD_SUPPLIER_DESKTOP));

    openFromSideMenu(QStringLiteral("ID_BD_PARENT_SUPPLIERS"), QStringLiteral("ID_BD_SUPPLIER_DEMANDS"),
                     [&] { return shown(QStringLiteral("demandsRefresh")) != nullptr; });
    click(QStringLiteral("demandsRefresh"));
    // The refreshed list is drawn again when its reply comes; the row is clicked once it is back.
    // The demand's row of the table, found by its number, is clicked once it is back.
    grid::DataTableView* demands = nullptr;
    int row = -1;
    ASSERT_TRUE(settleUntil([&] {
        QWidget* area = shown(QStringLiteral("demandsTable"));
        demands = area ? area->findChild<grid::DataTableView*>() : nullptr;
        row = -1;
        for (int r = 0; demands && r < demands->model()->rowCount(); ++r)
            if (demands->model()->index(r, 0).data().toString() == number)
                row = r;
        return row >= 0;
    })) << toastText().toStdString();
    QTest::mouseClick(demands->viewport(), Qt::LeftButton, {}, demands->visualRect(demands->model()->index(row, 0)).center());
    settle();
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

// A draft demand the back end holds: the desk lists ten demands a page to start; the owner opens
// the draft and presses Cancel, which is sent as pressed, with no question first. The back end
// holds it cancelled, the panel shows it so and offers neither Submit nor Cancel any more.
TEST_F(SupplierDemandJourney, ADraftIsCancelledAsCancelIsPressed)
{
    openDay();
    e2e::SecondTill office(m_backend.apiRoot());
    ASSERT_TRUE(office.signIn(QStringLiteral("owner")));
    const boost::json::value draft{{"businessId", kDemoBusiness.toStdString()},
                                   {"vendorId", "ven-001"},
                                   {"status", "draft"},
                                   {"source", "manual"},
                                   {"notes", "Morning delivery"},
                                   {"lines", boost::json::array{{{"productId", "prd-001"},
                                                                 {"productName", "Classic Beef Burger"},
                                                                 {"requestedQty", 4},
                                                                 {"estimatedUnitCostMinor", 25000}}}}};
    const auto [made, madeReply] = office.call("POST", QStringLiteral("supplier-demands"), &draft);
    ASSERT_EQ(made, 200) << boost::json::serialize(madeReply);
    const std::string demandId(madeReply.at("data").at("id").as_string());
    const QString number = QString::fromStdString(std::string(madeReply.at("data").at("demandNumber").as_string()));

    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_SUPPLIERS"), QStringLiteral("ID_BD_SUPPLIER_DEMANDS"),
                     [&] { return shown(QStringLiteral("demandsTable")) != nullptr; });
    {
        auto* rowsPerPage = qobject_cast<QAbstractButton*>(shown(QStringLiteral("paginationRowsPerPage")));
        ASSERT_NE(rowsPerPage, nullptr);
        EXPECT_TRUE(rowsPerPage->text().contains(QStringLiteral("10"))) << "ten demands a page to start: "
                                                                        << rowsPerPage->text().toStdString();
    }
    grid::DataTableView* demands = nullptr;
    int row = -1;
    ASSERT_TRUE(settleUntil([&] {
        QWidget* area = shown(QStringLiteral("demandsTable"));
        demands = area ? area->findChild<grid::DataTableView*>() : nullptr;
        row = -1;
        for (int r = 0; demands && r < demands->model()->rowCount(); ++r)
            if (demands->model()->index(r, 0).data().toString() == number)
                row = r;
        return row >= 0;
    })) << toastText().toStdString();
    QTest::mouseClick(demands->viewport(), Qt::LeftButton, {}, demands->visualRect(demands->model()->index(row, 0)).center());
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("demandCancel")) != nullptr; })) << toastText().toStdString();
    screenshot(QStringLiteral("journey_supplier_demand_draft"));
    testsupport::CaughtToasts toasts(testsupport::CaughtToasts::Kinds::All);
    click(QStringLiteral("demandCancel"));
    ASSERT_TRUE(settleUntil([&] {
        auto* pill = find<QLabel>(QStringLiteral("demandStatus_") + QString::fromStdString(demandId));
        return pill && pill->isVisible() && pill->text() == QStringLiteral("Cancelled");
    })) << toastText().toStdString();
    EXPECT_EQ(buttonWithText(QStringLiteral("Cancel Demand")), nullptr) << "no question before the cancel";
    EXPECT_TRUE(toasts.caught.contains(QStringLiteral("Demand cancelled"))) << toasts.said();
    EXPECT_EQ(shown(QStringLiteral("demandCancel")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("demandSubmit")), nullptr);
    const auto stored = office.call("GET", QStringLiteral("supplier-demands/") + QString::fromStdString(demandId));
    ASSERT_EQ(stored.first, 200);
    EXPECT_EQ(stored.second.at("data").at("status"), "cancelled");
    screenshot(QStringLiteral("journey_supplier_demand_cancelled"));
}

// A demand of a product the kitchen has plenty of: the owner opens the supplier's suggestions,
// finds there what was bought from that supplier before, unticked; with nothing ticked neither
// save is offered. The owner ticks it, orders 12 and saves with the PDF: the back end holds the
// submitted demand of that one line, and the PDF is in the Downloads folder under its number.
TEST_F(SupplierDemandJourney, AProductBoughtBeforeIsChosenByHandAndSavedWithItsPdf)
{
    openDay();
    e2e::SecondTill office(m_backend.apiRoot());
    ASSERT_TRUE(office.signIn(QStringLiteral("owner")));
    // 30 burgers bought from the demo supplier at Rs. 250: the stock stays far above any alert.
    const boost::json::value stockIn{{"businessId", kDemoBusiness.toStdString()},
                                     {"historyLines",
                                      boost::json::array{{{"id", "000000000000000000000000000000d1"},
                                                          {"productId", "prd-001"},
                                                          {"quantity", 30},
                                                          {"purchaseUnitCostMinor", 25000},
                                                          {"lineTotalCostMinor", 750000}}}},
                                     {"documentMeta", {{"supplierId", "ven-001"}}}};
    const auto [bought, boughtReply] = office.call("POST", QStringLiteral("inventory-writes/stock-in"), &stockIn);
    ASSERT_EQ(bought, 200) << boost::json::serialize(boughtReply);
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    const QStringList filesBefore = QDir(downloads).entryList(QDir::Files);

    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_SUPPLIERS"), QStringLiteral("ID_BD_SUPPLIER_DEMANDS"),
                     [&] { return shown(QStringLiteral("demandsNew")) != nullptr; });
    click(QStringLiteral("demandsNew"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("demandSupplier_ven-001")) != nullptr; }));
    EXPECT_EQ(shown(QStringLiteral("demandSave")), nullptr) << "no save before a supplier is chosen";
    click(QStringLiteral("demandSupplier_ven-001"));
    const QString tickName = QStringLiteral("suggestionTick_prd-001");
    ASSERT_TRUE(settleUntil([&] { return shown(tickName) != nullptr; })) << toastText().toStdString();
    auto* tick = find<QCheckBox>(tickName);
    EXPECT_FALSE(tick->isChecked()) << "a product in stock starts unticked";
    EXPECT_FALSE(enabled(QStringLiteral("demandSave"))) << "nothing chosen, nothing to save";
    EXPECT_FALSE(enabled(QStringLiteral("demandSaveExport")));
    screenshot(QStringLiteral("journey_supplier_demand_nothing_chosen"));

    click(tickName);
    const QString qtyName = QStringLiteral("suggestionQty_prd-001Input");
    ASSERT_TRUE(settleUntil([&] { return enabled(qtyName) && enabled(QStringLiteral("demandSaveExport")); }));
    typeInto(qtyName, QStringLiteral("12"));
    ASSERT_TRUE(settleUntil([&] {
        auto* count = find<QLabel>(QStringLiteral("demandCartCount"));
        return count && count->text() == QStringLiteral("1 products selected · Qty 12");
    }));
    ASSERT_NE(shown(QStringLiteral("demandCartLine_prd-001")), nullptr);
    // The card's close button unticks the product on the left too; ticked again, it comes back
    // with the quantity typed.
    click(QStringLiteral("demandCartRemove_prd-001"));
    ASSERT_TRUE(settleUntil([&] { return !find<QCheckBox>(tickName)->isChecked(); }));
    EXPECT_EQ(shown(QStringLiteral("demandCartLine_prd-001")), nullptr);
    EXPECT_FALSE(enabled(QStringLiteral("demandSave")));
    EXPECT_FALSE(enabled(qtyName)) << "an unticked quantity cannot be edited";
    click(tickName);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("demandCartLine_prd-001")) != nullptr; }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("demandCartCount"))->text(), QStringLiteral("1 products selected · Qty 12"));
    typeNotes(QStringLiteral("With the Friday delivery"));
    screenshot(QStringLiteral("journey_supplier_demand_hand_picked"));
    testsupport::CaughtToasts toasts(testsupport::CaughtToasts::Kinds::All);
    click(QStringLiteral("demandSaveExport"));
    ASSERT_TRUE(settleUntil([&] { return !shownDemandNumber().isEmpty() && route() == Routes::SUPPLIER_DEMANDS_WEB; }))
        << toastText().toStdString();
    const QString number = shownDemandNumber();
    EXPECT_TRUE(toasts.caught.contains(QStringLiteral("Demand %1 saved and PDF exported").arg(number))) << toasts.said();

    const auto [listed, listReply] =
        office.call("GET", QStringLiteral("supplier-demands?businessId=%1&search=%2").arg(kDemoBusiness, number));
    ASSERT_EQ(listed, 200);
    ASSERT_EQ(listReply.at("data").as_array().size(), 1u) << boost::json::serialize(listReply);
    const std::string demandId(listReply.at("data").as_array()[0].at("id").as_string());
    const auto demand =
        office.call("GET", QStringLiteral("supplier-demands/") + QString::fromStdString(demandId)).second.at("data");
    EXPECT_EQ(demand.at("status"), "submitted");
    EXPECT_EQ(demand.at("source"), "ai_suggested");
    EXPECT_EQ(demand.at("notes"), "With the Friday delivery");
    ASSERT_EQ(demand.at("lines").as_array().size(), 1u) << boost::json::serialize(demand);
    const auto& line = demand.at("lines").as_array()[0];
    EXPECT_EQ(line.at("productId"), "prd-001");
    EXPECT_EQ(line.at("requestedQty").to_number<int64_t>(), 12);
    EXPECT_EQ(line.at("lineTotalCostMinor").to_number<int64_t>(), 300000) << "12 at the Rs. 250 last paid";

    QStringList written = QDir(downloads).entryList({number + QStringLiteral("*.pdf")}, QDir::Files);
    for (const QString& before : filesBefore)
        written.removeAll(before);
    ASSERT_EQ(written.size(), 1) << downloads.toStdString();
    QFile pdf(QDir(downloads).filePath(written.first()));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
}

} // namespace
