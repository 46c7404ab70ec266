// The refund journeys' common ground: a delivered sale made at the back end's own till, and what
// the back end recorded of it (the order, its refund, the stock, the refund requests it took), read
// with that till's sign-in; the texts the refund screens and their dialogs show.
#pragma once

#include "app/core/constants/routes.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "e2e/customers_journey.h"
#include "e2e/second_till.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUuid>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

#include <boost/json.hpp>

#include <memory>

namespace journey {

class RefundJourneyBase : public CustomersJourney {
public:
    static inline const QString kRefundEntryParent = QStringLiteral("ID_BD_PARENT_ORDERS_AND_FULFILMENT");
    static inline const QString kRefundEntry = QStringLiteral("ID_BD_REFUND");

protected:
    using CustomersJourney::CustomersJourney;

    // The desk from the side menu, loaded: its table, or its empty view when the tab lists nothing.
    void openDesk()
    {
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(kRefundEntryParent, kRefundEntry, [&] {
            return route() == Routes::REFUND_WEB
                && (shown(QStringLiteral("refundOrdersTable")) || shown(QStringLiteral("refundDeskNoRecord")));
        }));
    }

    grid::DataTableView* ordersTable()
    {
        QWidget* holder = shown(QStringLiteral("refundOrdersTable"));
        if (!holder)
            return nullptr;
        for (QWidget* w : holder->findChildren<QWidget*>())
            if (auto* t = dynamic_cast<grid::DataTableView*>(w); t && t->isVisible())
                return t;
        return dynamic_cast<grid::DataTableView*>(holder);
    }

    // Clicks the row of the order numbered `number` in the desk's table.
    void pickOrder(int64_t number)
    {
        const QString label = AppUtils::formatOrderNumberWithHash(number);
        int found = -1;
        grid::DataTableView* table = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            table = ordersTable();
            if (!table)
                return false;
            for (int r = 0; r < table->model()->rowCount() && found < 0; ++r)
                if (table->model()->data(table->model()->index(r, 0)).toString() == label)
                    found = r;
            return found >= 0;
        })) << "no row "
            << label.toStdString();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(found, 0)).center());
        settle();
    }

    void chooseReason(const QString& reason)
    {
        ASSERT_NE(shown<QComboBox>(QStringLiteral("refundReason")), nullptr);
        ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("refundReason"), reason));
    }

    // The phone's refund home from the phone's menu, with the tab of `deliveryType` open.
    void openRefundHome(const QString& deliveryType)
    {
        ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(kRefundEntry));
        // The strip is shown before its tabs: they are laid out again when the orders come in.
        const QString tab = QStringLiteral("refundHomeTab_") + deliveryType;
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::REFUND_MANAGE_HOME_S1 && shown(tab); }))
            << route().toStdString() << " " << toastText().toStdString();
        click(shown(tab));
        settle();
    }
    static QString refundHomeCard(int64_t number) { return QStringLiteral("refundHomeOrder_") + QString::number(number); }

    // The back end's own till, signed in as the owner, with the day open.
    e2e::SecondTill& till()
    {
        if (!m_till) {
            m_till = std::make_unique<e2e::SecondTill>(m_backend.apiRoot());
            EXPECT_TRUE(m_till->signIn(QStringLiteral("owner")));
            EXPECT_TRUE(m_till->openDay());
        }
        return *m_till;
    }

    boost::json::value get(const QString& path)
    {
        const auto [status, reply] = till().call("GET", path);
        EXPECT_EQ(status, 200) << path.toStdString() << " " << boost::json::serialize(reply);
        boost::system::error_code missing;
        const auto* data = reply.find_pointer("/data", missing);
        return data ? *data : boost::json::value();
    }

    // Two burgers (or two of what `sale` names) sold at the second till and delivered; the sale's
    // id and number.
    std::pair<QString, int64_t> deliveredSale(const e2e::TillSale& sale = {})
    {
        const int64_t number = till().sell(sale);
        EXPECT_GT(number, 0);
        QString id;
        const boost::json::value orders = get(QStringLiteral("pos/orders?businessId=biz-demo-001&limit=100"));
        for (const auto& o : orders.as_array())
            if (o.at("orderNo").to_number<int64_t>() == number)
                id = QString::fromStdString(std::string(o.at("id").as_string()));
        const boost::json::value step{
            {"businessId", "biz-demo-001"}, {"workflowState", "DELIVERED"}, {"payment", {{"method", "CASH"}}}};
        const auto [status, reply] = till().call("PATCH", QStringLiteral("pos/orders/") + id, &step);
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        return {id, number};
    }

    // An online order of the demo customer, two burgers (1,300, with 208 of tax) delivered 1 km away (150), paid in
    // cash on delivery; the owner delivers it and, `withCopy`, writes its copy for the till as the
    // delivered step does, the copy naming the order as its source. The order's id and number.
    // With `lines` (and their `linesTotal`), those lines instead of the burgers; `taxed` whether
    // their products carry the business's tax, `taxedBase` what the storefront taxes of them (the
    // whole `linesTotal` when left at -1: the taxed lines with their options).
    std::pair<QString, int64_t> deliveredOnlineOrder(bool withCopy = true, const char* lines = nullptr, int64_t linesTotal = 0,
                                                     bool taxed = true, int64_t taxedBase = -1)
    {
        const auto [id, number] = placedOnlineOrder(lines, linesTotal, taxed, taxedBase);
        return id.isEmpty() ? std::pair<QString, int64_t>{} : delivered(id, number, withCopy);
    }

    // The same order placed by the demo customer and left as it came in (pending); its id and number.
    std::pair<QString, int64_t> placedOnlineOrder(const char* lines = nullptr, int64_t linesTotal = 0, bool taxed = true,
                                                  int64_t taxedBase = -1)
    {
        till(); // the owner's till, with the day open: online orders are taken only then
        e2e::SecondTill customer(m_backend.apiRoot());
        EXPECT_TRUE(customer.signIn(QStringLiteral("customer")));
        boost::json::value order = boost::json::parse(R"({
          "businessId": "biz-demo-001",
          "order": {
            "deliveryType": "HOME_DELIVERY", "paymentMethod": "CASH",
            "shippingAddress": {"id": "a1", "fullName": "Demo Customer", "contactNo": "+923001110004", "address": "House 12",
                                "latitude": "33.7296", "longitude": "73.0553"},
            "cart": {
              "productsList": [{"id": "prd-001", "productName": "Classic Beef Burger", "selectedQuantity": 2, "sellingPrice": 650}],
              "dealsList": [], "productsTotalAmount": 1300, "taxCalculatedAmount": 208, "deliveryCharges": 150, "discount": 0,
              "cartGrandTotalAmount": 1658},
            "settlementAmount": 1658}})");
        if (lines) {
            boost::json::object& cart = order.at("order").at("cart").as_object();
            cart["productsList"] = boost::json::parse(lines);
            // The demo's dishes are taxed online, 16 % in cash of their prices with their options,
            // the fraction cut.
            const int64_t tax = taxed ? (taxedBase < 0 ? linesTotal : taxedBase) * 16 / 100 : 0;
            cart["productsTotalAmount"] = linesTotal;
            cart["taxCalculatedAmount"] = tax;
            cart["cartGrandTotalAmount"] = linesTotal + tax + 150;
            order.at("order").as_object()["settlementAmount"] = linesTotal + tax + 150;
        }
        const QByteArray key = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
        const auto [placed, reply] = customer.call("POST", QStringLiteral("storefront/orders"), &order, key);
        EXPECT_EQ(placed, 200) << boost::json::serialize(reply);
        if (placed != 200)
            return {};
        return {QString::fromStdString(std::string(reply.at("data").at("id").as_string())),
                reply.at("data").at("serialNo").to_number<int64_t>()};
    }

    // A guest's order through table T1's link, without signing in: two mint margaritas (2 × 180),
    // delivered by the owner with its copy for the till. The order's id and number.
    std::pair<QString, int64_t> deliveredGuestOrder()
    {
        till();
        e2e::SecondTill guest(m_backend.apiRoot());
        const boost::json::value body = boost::json::parse(
            R"({"lines":[{"productId":"prd-021","qty":2,"sellingPrice":180,"lineTotal":360,"name":"Mint Margarita"}]})");
        const QByteArray key = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
        const auto [placed, reply] = guest.call("POST", QStringLiteral("public/table-qr/demo-table-t1/orders"), &body, key);
        EXPECT_EQ(placed, 200) << boost::json::serialize(reply);
        if (placed != 200)
            return {};
        const QString id = QString::fromStdString(std::string(reply.at("data").at("orderId").as_string()));
        return delivered(id, reply.at("data").at("orderNo").to_number<int64_t>(), true);
    }

    // The online order `id` delivered by the owner and, `withCopy`, its copy for the till written
    // as the delivered step does, the copy naming the order as its source.
    std::pair<QString, int64_t> delivered(const QString& id, int64_t number, bool withCopy)
    {
        const boost::json::value step{{"businessId", "biz-demo-001"}, {"newStatus", "DELIVERED"}};
        const auto [moved, answer] =
            till().call("PUT", QStringLiteral("workflow/orders/") + id + QStringLiteral("/status"), &step);
        EXPECT_EQ(moved, 200) << boost::json::serialize(answer);
        if (!withCopy || moved != 200)
            return {id, number};
        boost::json::object document = answer.at("data").at("Order").as_object();
        document["copyEnabledAtPOS"] = true;
        boost::json::object copy = document;
        copy["id"] = "copy-of-" + id.toStdString();
        copy["isCopyOrder"] = true;
        copy["sourceOrderId"] = id.toStdString();
        copy["orderDataMode"] = "copy";
        const std::string collection = "businesses/biz-demo-001/orders";
        const boost::json::value batch{
            {"operations",
             {{{"type", "set"}, {"collection", collection}, {"documentId", id.toStdString()}, {"data", document}},
              {{"type", "set"}, {"collection", collection}, {"documentId", copy.at("id")}, {"data", copy}}}}};
        const auto [written, note] = till().callUnderRoot("POST", QStringLiteral("batch"), &batch);
        EXPECT_EQ(written, 200) << boost::json::serialize(note);
        return {id, number};
    }

    // The online order as the back end holds it.
    boost::json::value onlineOrder(const QString& id)
    {
        return get(QStringLiteral("workflow/orders/") + id + QStringLiteral("?businessId=biz-demo-001")).at("Order");
    }

    int64_t burgersInStock() { return get(QStringLiteral("products/prd-001")).at("stock").to_number<int64_t>(); }

    int refundPosts(const QString& orderId)
    {
        return int(m_backend.lines()
                       .filter(QStringLiteral("REQ POST /api/v1/pos/orders/") + orderId + QStringLiteral("/refund 200"))
                       .size());
    }

    // The phone's Confirm refund (or the desk's Process refund) pressed twice in a row; the answer's
    // dialog, "Refund processed", closed with Continue.
    void confirmPressedTwice(const QString& button = QStringLiteral("refundConfirmButton"))
    {
        QWidget* confirm = shown(button);
        ASSERT_NE(confirm, nullptr);
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTest::mouseClick(confirm, Qt::LeftButton);
        QAbstractButton* proceed = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (proceed = buttonWithText(QStringLiteral("Continue"))) != nullptr; }))
            << toastText().toStdString() << " " << dialogText().toStdString();
        EXPECT_EQ(dialogText(), QStringLiteral("Refund processed"));
        click(proceed);
    }

    // Runs the event loop a turn at a time only until the back end has answered the refund of
    // `orderId`, so the program can be killed while the answer is on its way; whether the program
    // has shown the answer by then.
    bool runUntilRefundAnswered(const QString& orderId)
    {
        using namespace std::chrono_literals;
        const QString taken = QStringLiteral("REQ POST /api/v1/pos/orders/") + orderId + QStringLiteral("/refund 200");
        for (int turn = 0; turn < 2000 && m_backend.lines().filter(taken).isEmpty(); ++turn) {
            QCoreApplication::processEvents();
            (void)m_backend.waitForLines(taken, 1, 1ms);
        }
        return buttonWithText(QStringLiteral("Continue")) != nullptr;
    }

    // After a restart, with the home's or the desk's orders loaded: it says what became of the
    // refund of order `number` the killed program closed on, as it must when the program was
    // killed before it showed the answer. On a loaded machine the program can read the back end's
    // answer before the test sees the back end log it, and show "Refund processed" before the
    // kill: the cashier was told, the refund had landed, and the notice may be gone (its removal
    // reached the disk) or still say that the refund was taken.
    void expectToldOfInterruptedRefund(const QString& notice, int64_t number, bool landed, bool answerShown)
    {
        if (answerShown) {
            settle();
            ASSERT_TRUE(landed) << "the answer was shown, but the back end holds no refund";
        } else {
            ASSERT_TRUE(settleUntil([&] { return shown(notice) != nullptr; }))
                << "nothing said of the refund the program closed on (landed " << landed << "); refund requests "
                << m_backend.lines().filter(QStringLiteral("/refund")).join(u'|').toStdString();
        }
        if (const QString told = shownLabelText(notice); !told.isEmpty() || !answerShown) {
            EXPECT_EQ(told, interruptedText(number, landed));
        }
    }

    // What the refund home and the desk say, after a restart, of the refund of order `number` the
    // program closed on: taken by the back end (`landed`) or not.
    static QString interruptedText(int64_t number, bool landed)
    {
        const QString n = AppUtils::formatOrderNumberWithHash(number);
        return landed ? QStringLiteral("The refund of order %1 was taken before the program closed. It is refunded once; "
                                       "there is nothing more to do.")
                            .arg(n)
                      : QStringLiteral("The refund of order %1 did not reach the server before the program closed. Nothing "
                                       "was refunded; it can be done again now.")
                            .arg(n);
    }

    QString shownLabelText(const QString& objectName)
    {
        auto* label = shown<QLabel>(objectName);
        return label ? label->text() : QString();
    }

    // The message of the dialog on screen.
    QString dialogText()
    {
        for (QWidget* w : m_window->findChildren<QWidget*>(QStringLiteral("dialogMessage")))
            if (auto* block = dynamic_cast<dialog_parts::TextBlock*>(w); block && block->isVisible())
                return block->text();
        return {};
    }

    std::unique_ptr<e2e::SecondTill> m_till;
};

} // namespace journey
