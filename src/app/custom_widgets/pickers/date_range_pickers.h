// The shared from-to date dialog and the pieces around it:
//   pickAppDateRange            opens DateRangePickerDialog on the current period (its ends in
//                               either order) and gives the chosen range, or none when dismissed;
//   centeredDateRangeDialogArea the dialog's size in a window: 48 less than the window each way,
//                               at most 520 × 620 and never below 0; the dialog sits centred;
//   openListDateRangePicker     the action behind a filter pop-up's tile: opens the dialog on the
//                               pop-up's two observables and, on a choice, stores the normalised
//                               ends and has the pop-up redraw once;
//   DateRangeListFilterPickTile the tile that shows the period inside a filter pop-up.
//
// One time base, as in the date field: the dialog shows and returns calendar days of the
// business (UTC plus its hour offset); a returned range holds the UTC start of each end's day,
// and the tile shows each end as its business day.
#pragma once

#include "app/custom_widgets/controls/pointer_states.h"
#include "app/custom_widgets/pickers/date_picker_dialogs.h"
#include "framework/rx.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace fw {
class Navigator;
}

namespace kit {

inline const QString kDateRangeDefaultTitle = QStringLiteral("Select from and to date");

// A null navigator is the root one. `first` and `last` bound the selectable days; the days are
// those of a business `offsetHours` from UTC.
QCoro::Task<std::optional<DateRange>> pickAppDateRange(fw::Navigator* navigator, int offsetHours, QDateTime first, QDateTime last,
                                                       QDateTime currentEnd, QDateTime currentStart, QString helpText = {});

using DateNormaliser = std::function<QDateTime(const QDateTime&)>;
// The enclosing pop-up's redraw: takes the change to make before it redraws.
using RebuildFunction = std::function<void(std::function<void()>)>;

// Nothing happens after the dialog when `owner` (if given) is gone by then.
QCoro::Task<> openListDateRangePicker(fw::Navigator* navigator, int offsetHours, std::shared_ptr<fw::Rx<QDateTime>> toDate,
                                      QDateTime first, QDateTime last, DateNormaliser endNormaliser,
                                      DateNormaliser startNormaliser, RebuildFunction rebuild,
                                      std::shared_ptr<fw::Rx<QDateTime>> fromDate, QPointer<QObject> owner = {});

// "Select from and to date" over "01-01-2025 — 31-01-2025", with a date-range icon before and a
// chevron after; a tap runs the action. Object name "dateRangeTile" unless given. The ends show
// as days of a business `offsetHours` from UTC.
class DateRangeListFilterPickTile : public KeyActivated<Hoverable<QWidget>> {
public:
    DateRangeListFilterPickTile(QDateTime fromDate, QDateTime toDate, int offsetHours, std::function<void()> onTap,
                                QWidget* parent = nullptr);
    ~DateRangeListFilterPickTile() override;

    void setPeriod(QDateTime fromDate, QDateTime toDate);
    static QString caption() { return kDateRangeDefaultTitle; }
    QString periodText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Leaving also lets go of a press under way.
    void hoverChanged(bool on) override;

private:
    QDateTime m_from;
    QDateTime m_to;
    int m_offsetHours;
    std::function<void()> m_onTap;
    bool m_pressed = false;
    fw::Subscription m_themeSubscription;
};

// The period tile of a filter pop-up over the pop-up's two observables: a tap opens the from-to
// dialog between the days `bounds` gives at that moment, a choice is stored through the two
// normalisers (each end as picked when none) and shown on the tile. `task` names the dialog's
// run in the logs. Nothing happens after the dialog once the tile is gone.
struct DateRangeFilterTileSetup {
    std::shared_ptr<fw::Rx<QDateTime>> from;
    std::shared_ptr<fw::Rx<QDateTime>> to;
    int offsetHours = 0;
    std::function<std::pair<QDateTime, QDateTime>()> bounds;
    QString objectName;
    QString task;
    DateNormaliser startNormaliser;
    DateNormaliser endNormaliser;
    fw::Navigator* navigator = nullptr; // none: the root one
};
DateRangeListFilterPickTile* dateRangeFilterTile(DateRangeFilterTileSetup setup, QWidget* parent);

} // namespace kit
