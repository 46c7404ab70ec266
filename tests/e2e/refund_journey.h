// The refund journeys' common ground: a delivered sale made at the back end's own till, and what
// the back end recorded of it (the order, its refund, the stock, the refund requests it took), read
// with that till's sign-in; the texts the refund screens and their dialogs show.
#pragma once

#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "e2e/customers_journey.h"
#include "e2e/second_till.h"

#include <QtWidgets/QLabel>

#include <boost/json.hpp>

#include <memory>

namespace journey {

class RefundJourneyBase : public CustomersJourney {
protected:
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

    // Two burgers sold at the second till and delivered; the sale's id and number.
    std::pair<QString, int64_t> deliveredSale()
    {
        const int64_t number = till().sell();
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

    int64_t burgersInStock() { return get(QStringLiteral("products/prd-001")).at("stock").to_number<int64_t>(); }

    int refundPosts(const QString& orderId)
    {
        return int(m_backend.lines()
                       .filter(QStringLiteral("REQ POST /api/v1/pos/orders/") + orderId + QStringLiteral("/refund 200"))
                       .size());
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
