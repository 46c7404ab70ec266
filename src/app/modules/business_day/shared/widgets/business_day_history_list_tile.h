// One day of the business-day history as a card: date, status, times, who opened and closed it,
// the headline figures and the cash drawer; a closed day with a report action opens its report
// on a tap anywhere on the card.
#pragma once

#include "app/models/business_day.h"

#include <QtWidgets/QFrame>

#include <functional>

class BusinessDayHistoryListTile : public QFrame {
public:
    BusinessDayHistoryListTile(BusinessDay day, bool isSelected, std::function<void()> onViewReport, bool compact,
                               QWidget* parent = nullptr);

    bool isTappable() const;
    // "Fri, 31 Jan 2025" from a year-month-day business date; any other text as stored.
    static QString formatBusinessDate(const BusinessDay& day);
    // The status chip's text: "OPEN", "CLOSING" or "CLOSED".
    static QString statusLabel(const BusinessDay& day);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    BusinessDay m_day;
    std::function<void()> m_onViewReport;
};
