// The split bill block of the checkout panel: the summary of the split and the buttons that set it
// up and, for an order the back end already holds, collect its parts. It keeps no state: it follows
// the checkout's configured flag and summary as they change.
#pragma once

#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <functional>

class QVBoxLayout;

struct PosSplitBillCheckoutInputs {
    bool visible = false;
    const fw::Rx<bool>* configured = nullptr;
    const fw::Rx<QString>* summary = nullptr;
    std::function<void()> configure;
    bool canCollect = false;
    std::function<void()> collect;
};

class PosSplitBillCheckoutSection : public QWidget {
public:
    explicit PosSplitBillCheckoutSection(PosSplitBillCheckoutInputs inputs, QWidget* parent = nullptr);
    ~PosSplitBillCheckoutSection() override;

private:
    void redraw();

    PosSplitBillCheckoutInputs m_inputs;
    fw::SubscriptionBag m_bindings;
    QVBoxLayout* m_box = nullptr;
};
