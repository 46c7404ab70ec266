// The waste history on the desktop (under the period's figures, charts and value trend, a table
// of the tab's entries, saves by product or saves by order, with the exports) and on the phone
// (a card per entry or per save, and "Add Waste" for those who may record).
#pragma once

#include "framework/subscription.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QWidget>

#include <memory>

namespace waste_charts {
// A name as a chart's category: its first `keep` characters and "…" when it is longer (a character
// is what a reader sees as one, never half of it).
QString shortName(const QString& name, int keep = 10);
// "Rs. 1250" for a whole value, "Rs. 12.50" for any other.
QString moneyText(double value);
} // namespace waste_charts

namespace waste_history_texts {
// An entry's or a save's moment on the business's clock: "2026-12-21 01:30 AM".
QString when(const QDateTime& at);
// A save's day on the business's clock: "21 Dec 2026".
QString day(const QDateTime& at);
} // namespace waste_history_texts

class WasteHistoryController;

class WasteHistoryView : public QWidget {
public:
    explicit WasteHistoryView(std::shared_ptr<WasteHistoryController> controller, QWidget* parent = nullptr);
    ~WasteHistoryView() override;
    // Where a journey points the exports.
    WasteHistoryController* controller() const { return m_controller.get(); }

private:
    QWidget* listing(QWidget* parent);

    std::shared_ptr<WasteHistoryController> m_controller;
    fw::SubscriptionBag m_bindings;
};
