// What a board's screen does for its controller beyond the order screens' port: leave, open the
// tab settings, open an order on a screen of its own. The program's boards hand one over the
// navigator; tests hand a recording one.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/order.h"

#include <optional>

#include <qcoro/qcorotask.h>

class OrderWorkflowBoardPort {
public:
    virtual ~OrderWorkflowBoardPort() = default;
    // One route back.
    virtual void goBack() = 0;
    // Whether there is a screen to go back to (a board opened in place of the stack has none).
    virtual bool canGoBack() const { return true; }
    // The signed-in user's dashboard in place of the screen stack.
    virtual QCoro::Task<void> moveToDashboard() = 0;
    // The status tab settings; true when they were saved.
    virtual QCoro::Task<bool> openTabSettings() = 0;
    // The order's own detail screen; what it closed with (none when it closed without a value).
    virtual QCoro::Task<std::optional<jsonio::JsonMap>> openOrderScreen(Order order) = 0;
};
