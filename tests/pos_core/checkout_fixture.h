// The checkout under test: a scripted host (the screen's fields, the status dialog, permissions)
// around the real checkout controller, whose calls go over HTTP to the fake back end on loopback.
#pragma once

#include "framework/clock.h"
#include "remote/area_test_support.h"
#include "scripted_checkout_host.h"
#include "support/async.h"
#include "support/virtual_clock.h"

#include <memory>

namespace poscheckout {

class CheckoutTest : public areatest::AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        // The virtual clock goes in before the controller is made, so the controller never starts
        // out on real time.
        fw::Clock::install(clock);
        host.order = saleOrder();
        host.user.id = QStringLiteral("u1");
        host.user.name = QStringLiteral("Cashier");
        host.user.role = QStringLiteral("CASHIER");
        backend.on("POST", "/api/v1/pos/cart/validate",
                   testsupport::ScriptedReply::json(200, areatest::envelope(R"({"ok":true})")));
        makeController();
    }
    void TearDown() override
    {
        // The controller is released while the virtual clock is still installed and the base
        // fixture is still up.
        controller.reset();
        fw::Clock::install(nullptr);
        AreaTest::TearDown();
    }
    void makeController()
    {
        // The counter is copied into the lambda, so every controller made here numbers its keys
        // from key-1 again: key-1, key-2 and so on. Calling this a second time replaces the
        // controller but leaves the host and successActions as they are.
        int made = 0;
        PosOrderPlacement placement([made]() mutable { return QStringLiteral("key-%1").arg(++made); });
        controller = std::make_shared<PosCheckoutBaseController>(host, splitSheets, std::move(placement));
        controller->onOrderPlaced = [this] { ++successActions; };
    }
    QStringList errorToasts() const
    {
        QStringList out;
        for (const auto& t : toasts)
            if (t.kind == fw::ToastKind::Error)
                out << t.message;
        return out;
    }
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper; the
    // calling test carries on.
    static void run(QCoro::Task<> task) { ASSERT_TRUE(testsupport::await(std::move(task))); }

    std::shared_ptr<fw::VirtualClock> clock =
        std::make_shared<fw::VirtualClock>(QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC));
    ScriptedCheckoutHost host;
    std::shared_ptr<RecordingSplitSheets> splitSheets = std::make_shared<RecordingSplitSheets>();
    std::shared_ptr<PosCheckoutBaseController> controller;
    int successActions = 0;
};

} // namespace poscheckout
