/*
 * Builds two editing forms in code and keeps each in step with its controller. The reservation
 * form lays out its inputs once and binds them to the controller's form fields; its two check
 * boxes also decide which groups of inputs are shown. The time-deal form keeps a fixed frame of
 * range button and weekday chips, and rebuilds the cards below it from the controller's state
 * whenever its revision or the theme changes. Picker results go to the controller rather than to
 * the widgets. Both constructors end by applying the current state themselves, so the first
 * display does not wait for a change.
 */
#include "app/modules/product_editor/web/views/reservation_rules_view.h"
#include "app/base/date_pattern.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/product_editor/web/views/editor_label.h"

#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/custom_widgets/pickers/custom_date_picker.h"
#include "app/custom_widgets/pickers/date_range_pickers.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/product_editor/shared/controllers/reservation_rules_controller.h"
#include "app/modules/product_editor/shared/controllers/time_deal_schedule_controller.h"
#include "app/modules/product_editor/shared/widgets/picker_grid_view.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/clock.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

using product_editor_ui::plainLabel;

// A titled box of the editors; its body layout is returned.
QVBoxLayout* rulesBox(QVBoxLayout* into, QWidget* parent, const QString& title, const QString& caption = {})
{
    // The box belongs to `parent` and the returned layout to the box, so callers only add to it
    // and delete nothing. An empty title or caption adds no label, which is how the first
    // reservation box starts straight with its own heading.
    auto* box = new pickerparts::OutlinedBox(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    if (!title.isEmpty())
        column->addWidget(plainLabel(title, box, 0, true));
    if (!caption.isEmpty()) {
        auto* c = plainLabel(caption, box);
        c->setForegroundRole(QPalette::PlaceholderText);
        column->addWidget(c);
    }
    into->addWidget(box);
    return column;
}

// A field's heading with the mark of a required field after it.
QString required(const QString& heading)
{
    return heading + QStringLiteral(" *");
}

// The colour comes from the palette's placeholder role, not from a style sheet, so captions need
// no restyling when the theme changes the palette.
QLabel* rulesCaption(const QString& text, QWidget* parent)
{
    auto* c = plainLabel(text, parent);
    c->setForegroundRole(QPalette::PlaceholderText);
    return c;
}

// The editors' outlined buttons and chips, in the text colour of the theme in force (a style sheet
// does not follow a theme change by itself).
QString timeDealButtonStyle(const QString& shape, bool dark)
{
    // `shape` is pasted directly before `color:`, so it must be empty or end with a semicolon. For
    // example, "padding:0 12px;" in dark mode gives "QPushButton{padding:0
    // 12px;color:#E5E7EB;background:transparent;}". The checked rule shows only on the weekday
    // chips, as the range and time buttons are not checkable.
    const QString text = dark ? QStringLiteral("#E5E7EB") : QStringLiteral("#111827");
    return QStringLiteral("QPushButton{%1color:%2;background:transparent;}"
                          "QPushButton:checked{background:#1F6FEB;color:white;border-color:#1F6FEB;}")
        .arg(shape, text);
}

// A picked time of day from the program's time picker, started at the current time.
QCoro::Task<std::optional<QTime>> rulesPickTime()
{
    // Only hour and minute are passed on, so at 14:35:48 the picker starts at 14:35:00. The result
    // stays optional, and each caller decides what to do when no time was picked.
    const QTime now = BusinessDateTime::currentTime();
    auto picking = BaseController::showThemedTimePicker(QTime(now.hour(), now.minute()));
    co_return co_await std::move(picking);
}

} // namespace

ReservationRulesView::ReservationRulesView(std::shared_ptr<ReservationRulesController> controller, fw::Navigator* navigator,
                                           QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("reservationRulesView"), parent)
{
    // The handlers below capture `c` instead of `this`, so a time pick that ends after the form
    // has closed touches none of its widgets.
    auto c = m_controller;
    auto* column = kit::flatLayout<QVBoxLayout>(this, 10);
    column->addWidget(rulesCaption(
        QStringLiteral("ⓘ Product category, title, description, and fixed items will be used for this reservation deal."), this));
    column->addWidget(plainLabel(QStringLiteral("📅 Reservation Rules"), this, 13, true));

    auto* booking = rulesBox(column, this, {});
    booking->addWidget(plainLabel(required(QStringLiteral("Reservation Date")), this, 0, true));
    booking->addWidget(rulesCaption(QStringLiteral("Valid from this date (today or future only; no past dates)"), this));
    // The limits are computed once, while the form is built. With today at 2025-03-10, the picker
    // runs from that day to 2035-12-31, the end of the tenth year ahead.
    const QDate today = BusinessDateTime::today();
    kit::DatePickerOptions dateOptions;
    dateOptions.name = QStringLiteral("reservationDate");
    dateOptions.label = QStringLiteral("Select date");
    dateOptions.firstDate = today;
    dateOptions.lastDate = QDate(today.year() + 10, 12, 31);
    dateOptions.navigator = navigator;
    booking->addWidget(new kit::CustomDatePicker(c->reservationDateField, dateOptions, this));
    booking->addWidget(plainLabel(required(QStringLiteral("Maximum Guests (total capacity)")), this, 0, true));
    booking->addWidget(rulesCaption(QStringLiteral("Total capacity; accepted bookings reduce available seats"), this));
    booking->addWidget(new kit::TextInputField(
        c->maxGuestsField,
        {.name = QStringLiteral("reservationGuests"), .hintText = QStringLiteral("Guests"), .showLabel = false}, this));
    auto* hours = new QHBoxLayout();
    // Builds both time cells; `opening` only selects the setter that receives the result. The
    // input is read-only, so typing cannot bring in a malformed time and the value comes through
    // the picker.
    auto timeField = [this, c](fw::FormField& field, const QString& name, const QString& label, bool opening) {
        auto* cell = new QVBoxLayout();
        cell->addWidget(plainLabel(label, this, 0, true));
        cell->addWidget(new kit::TextInputField(field,
                                                {.name = name,
                                                 .hintText = QStringLiteral("Tap to select time"),
                                                 .showLabel = false,
                                                 .readOnly = true,
                                                 .onClick =
                                                     [c, opening] {
                                                         // The click handler is an ordinary callback and
                                                         // cannot await, so the pick runs as a coroutine of
                                                         // its own and the click returns at once.
                                                         fw::spawn(
                                                             [c, opening]() -> QCoro::Task<void> {
                                                                 auto picking = rulesPickTime();
                                                                 const std::optional<QTime> t = co_await std::move(picking);
                                                                 // The optional is handed over as it is, so the
                                                                 // setter is called even when no time was picked. The
                                                                 // day cards of the time-deal form differ here: they
                                                                 // stop on an empty result.
                                                                 if (opening)
                                                                     c->setOpeningTime(t);
                                                                 else
                                                                     c->setClosingTime(t);
                                                             },
                                                             QStringLiteral("reservation.time"));
                                                     }},
                                                this));
        return cell;
    };
    hours->addLayout(
        timeField(c->openingTimeField, QStringLiteral("reservationOpening"), required(QStringLiteral("Opening Time")), true));
    hours->addLayout(
        timeField(c->closingTimeField, QStringLiteral("reservationClosing"), required(QStringLiteral("Closing Time")), false));
    booking->addLayout(hours);

    auto* pricing = rulesBox(column, this, QStringLiteral("Reservation Pricing"),
                             QStringLiteral("Adult price is required. Enable Allow Children to set child prices."));
    pricing->addWidget(plainLabel(QStringLiteral("Adult price (over 18 years) *"), this, 0, true));
    pricing->addWidget(new kit::TextInputField(c->adultPriceField,
                                               {.name = QStringLiteral("reservationAdultPrice"),
                                                .hintText = QStringLiteral("Amount"),
                                                .showLabel = false},
                                               this));
    auto* children = new QCheckBox(QStringLiteral("Allow Children"), this);
    children->setObjectName(QStringLiteral("reservationAllowChildren"));
    children->setChecked(c->cbAllowChildren.value());
    pricing->addWidget(children);
    // The two child prices share one container, so a single visibility call hides or shows the
    // whole row with its labels.
    auto* childBox = new QWidget(this);
    auto* childRow = new QHBoxLayout(childBox);
    childRow->setContentsMargins(0, 0, 0, 0);
    // The tuples carry pointers to the controller's fields, so each input is bound to the field
    // itself and not to a copy whose edits the controller would not see.
    for (const auto& [field, name, label] :
         {std::tuple{&c->childPrice10To18Field, "reservationChild10To18", "Child price (10-18 yrs) *"},
          std::tuple{&c->childPriceBelow10Field, "reservationChildBelow10", "Child price (below 10 yrs) *"}}) {
        auto* cell = new QWidget(childBox);
        cell->setFixedWidth(200);
        auto* cellColumn = new QVBoxLayout(cell);
        cellColumn->setContentsMargins(0, 0, 0, 0);
        cellColumn->addWidget(plainLabel(QString::fromUtf8(label), cell, 0, true));
        cellColumn->addWidget(new kit::TextInputField(
            *field, {.name = QString::fromLatin1(name), .hintText = QStringLiteral("Amount"), .showLabel = false}, cell));
        childRow->addWidget(cell);
    }
    // The stretch takes the remaining width, which keeps the two 200-pixel cells together on the
    // left.
    childRow->addStretch();
    pricing->addWidget(childBox);

    auto* advanced = new QCheckBox(QStringLiteral("Configure Advanced Options"), this);
    advanced->setObjectName(QStringLiteral("reservationAdvanced"));
    advanced->setChecked(c->cbConfigureAdvancedOptions.value());
    column->addWidget(advanced);
    // A container of its own again, so that one call hides the titled box and both of its rows.
    auto* advancedBox = new QWidget(this);
    auto* advancedColumn = new QVBoxLayout(advancedBox);
    advancedColumn->setContentsMargins(0, 0, 0, 0);
    auto* optional = rulesBox(advancedColumn, advancedBox, QStringLiteral("⚙ Optional Fields"));
    for (const auto& [field, name, title, caption, hint] :
         {std::tuple{&c->advanceBookingDaysField, "reservationAdvanceDays", "Advance Booking Days",
                     "Maximum days customers can book in advance", "Days"},
          std::tuple{&c->minAdvanceHoursField, "reservationMinAdvanceHours", "Minimum Advance Hours",
                     "Minimum hours before reservation time", "Hours"}}) {
        auto* row = new QHBoxLayout();
        auto* texts = new QVBoxLayout();
        texts->addWidget(plainLabel(QString::fromLatin1(title), advancedBox, 0, true));
        texts->addWidget(rulesCaption(QString::fromLatin1(caption), advancedBox));
        // The texts take all spare width while the input keeps a fixed 160 pixels, so the inputs
        // of both rows line up at the right edge.
        row->addLayout(texts, 1);
        auto* input = new kit::TextInputField(
            *field, {.name = QString::fromLatin1(name), .hintText = QString::fromLatin1(hint), .showLabel = false}, advancedBox);
        input->setFixedWidth(160);
        row->addWidget(input);
        optional->addLayout(row);
    }
    column->addWidget(advancedBox);

    // Connected only after the initial setChecked calls above, so filling in the starting state is
    // not reported to the controller as a user's change.
    QObject::connect(children, &QCheckBox::toggled, this, [c](bool on) { c->setAllowChildren(on); });
    QObject::connect(advanced, &QCheckBox::toggled, this, [c](bool on) { c->cbConfigureAdvancedOptions.set(on); });
    // This is the way back from the controller to the box, and it does not loop: ticking sends
    // toggled(true), the controller's value changes, and setChecked(true) then finds the box
    // already ticked and emits nothing. A change made elsewhere in the program moves the box in
    // the same way.
    m_bindings += c->cbAllowChildren.subscribe([children, childBox](bool on) {
        children->setChecked(on);
        childBox->setVisible(on);
    });
    m_bindings += c->cbConfigureAdvancedOptions.subscribe([advanced, advancedBox](bool on) {
        advanced->setChecked(on);
        advancedBox->setVisible(on);
    });
    // Both containers need their starting visibility set here, because the subscriptions are meant
    // for later changes and a new child widget would otherwise appear together with its parent.
    childBox->setVisible(c->cbAllowChildren.value());
    advancedBox->setVisible(c->cbConfigureAdvancedOptions.value());
}

ReservationRulesView::~ReservationRulesView() = default;

// Holds what redraw needs after the constructor has returned. The layout is owned by its container
// widget through Qt, so this is a plain pointer that must not be deleted here.
struct TimeDealScheduleView::Parts {
    QVBoxLayout* cards = nullptr;
};

TimeDealScheduleView::TimeDealScheduleView(std::shared_ptr<TimeDealScheduleController> controller, fw::Navigator* navigator,
                                           QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("timeDealScheduleView"), parent),
      m_parts(std::make_unique<Parts>())
{
    auto& p = *m_parts;
    auto c = m_controller;
    auto* column = kit::flatLayout<QVBoxLayout>(this, 10);
    auto* info = rulesCaption(QStringLiteral("ⓘ Set the deal date range, pick which weekdays it runs, and configure visibility "
                                             "hours for each selected day. Overnight windows (e.g. 21:00–01:00) are supported."),
                              this);
    column->addWidget(info);
    column->addWidget(plainLabel(QStringLiteral("Deal Date Range *"), this, 0, true));
    auto* range = new QPushButton(this);
    range->setObjectName(QStringLiteral("timeDealRange"));
    range->setMinimumHeight(54);
    // Kept apart from the button because every theme change composes the full style sheet anew
    // from this shape and the text colour.
    const QString rangeShape =
        QStringLiteral("text-align:left;padding:6px 14px;border:1px solid rgba(128,128,128,120);border-radius:10px;");
    column->addWidget(range);

    column->addWidget(plainLabel(QStringLiteral("Active Days"), this, 0, true));
    auto* chips = new QHBoxLayout();
    // The buttons are stored in the order of kDays. Redraw relies on this: it uses the same index
    // for the button and for the day.
    std::vector<QPushButton*> chipButtons;
    for (const QString& day : TimeDealScheduleController::kDays) {
        auto* chip = new QPushButton(TimeDealSchedule::dayLabel(day), this);
        chip->setObjectName(QStringLiteral("timeDealDay_") + day);
        chip->setCheckable(true);
        chip->setMinimumHeight(32);

        chips->addWidget(chip);
        chipButtons.push_back(chip);
        // `clicked` is used and not `toggled`, because redraw calls setChecked on these chips.
        // That emits `toggled` but not `clicked`, so showing the controller's state never calls
        // toggleDay again.
        QObject::connect(chip, &QPushButton::clicked, this, [c, day](bool on) { c->toggleDay(day, on); });
    }
    chips->addStretch();
    column->addLayout(chips);
    // The cards get a container and layout to themselves, so clearing them on each redraw leaves
    // the range button and the chips alone.
    auto* cardsBox = new QWidget(this);
    p.cards = new QVBoxLayout(cardsBox);
    p.cards->setContentsMargins(0, 0, 0, 0);
    column->addWidget(cardsBox);

    QObject::connect(range, &QPushButton::clicked, this, [c, navigator] {
        fw::spawn(
            [c, navigator]() -> QCoro::Task<void> {
                // Read at the click, so the earliest day offered is the current one even if the
                // form has been open for a while. The last is 31 December five years ahead.
                const QDate today = BusinessDateTime::today();
                const QDateTime first(today, QTime(0, 0), Qt::UTC);
                const QDateTime last(QDate(today.year() + 5, 12, 31), QTime(0, 0), Qt::UTC);
                QDate from = c->rangeStartDisplay();
                QDate to = c->rangeEndDisplay();
                // Puts a reversed pair in order before it is shown: 10 June to 1 June becomes 1
                // June to 10 June. Only these local copies are swapped; the controller keeps its
                // dates until a range is picked.
                if (from > to)
                    std::swap(from, to);
                // Days travel as midnight UTC and are turned back with toUTC().date(). Both
                // directions must use the same zone: 5 March at 00:00 UTC read in a zone behind
                // UTC would become 4 March.
                auto picking =
                    kit::pickAppDateRange(navigator, 0, first, last, QDateTime(to, QTime(0, 0), Qt::UTC),
                                          QDateTime(from, QTime(0, 0), Qt::UTC), QStringLiteral("Select deal date range"));
                const std::optional<kit::DateRange> picked = co_await std::move(picking);
                // Without a picked range the controller is not called, and the earlier dates stay.
                if (picked)
                    c->setDateRange(picked->start.toUTC().date(), picked->end.toUTC().date());
            },
            QStringLiteral("timeDeal.range"));
    });

    // Shows the controller's whole state from scratch instead of tracking what changed, so it can
    // be called at any time and any number of times. It reads only from the controller and never
    // writes to it.
    auto redraw = [this, c, range, chipButtons] {
        auto& parts = *m_parts;
        range->setText(c->hasDateRange() ? QStringLiteral("📅  Select from and to date\n%1 — %2")
                                               .arg(date_pattern::qt(c->rangeStartDisplay(), QStringLiteral("dd-MM-yyyy")),
                                                    date_pattern::qt(c->rangeEndDisplay(), QStringLiteral("dd-MM-yyyy")))
                                         : QStringLiteral("📅  Select from and to date\nTap to choose deal date range"));
        const QStringList enabled = c->enabledDays.value();
        for (size_t i = 0; i < chipButtons.size(); ++i)
            chipButtons[i]->setChecked(enabled.contains(TimeDealScheduleController::kDays[qsizetype(i)]));
        // Clearing comes before the check for an empty list. When the last day is switched off,
        // its card must go before the hint is placed, and an older hint must go when a day is
        // switched on.
        kit_layout::clearLayout(parts.cards);
        if (enabled.isEmpty()) {
            parts.cards->addWidget(rulesCaption(QStringLiteral("Enable at least one day to configure deal hours."), this));
            return;
        }
        // The cards follow the order of the enabled list, not that of the chips.
        for (const QString& day : enabled) {
            const TimeDealDayWindow window = c->schedule().dayWindow(day);
            auto* card = new pickerparts::OutlinedBox(this);
            card->setObjectName(QStringLiteral("timeDealCard_") + day);
            auto* row = new QHBoxLayout(card);
            row->setContentsMargins(14, 10, 14, 10);
            auto* name = plainLabel(TimeDealSchedule::dayLabel(day), card, 0, true);
            name->setMinimumWidth(110);
            row->addWidget(name);
            for (const auto& [label, value, from] :
                 {std::tuple{"From", window.fromTime, true}, std::tuple{"To", window.toTime, false}}) {
                auto* field = new QPushButton(
                    QStringLiteral("🕒  %1\n%2").arg(QString::fromLatin1(label), TimeDealDayWindow::formatTimeForDisplay(value)),
                    card);
                field->setObjectName(QStringLiteral("timeDeal%1_%2").arg(QString::fromLatin1(label), day));
                field->setMinimumHeight(48);
                // The cards are styled as they are made, since restyle knows only the range button
                // and the chips. This is why a theme change must also redraw.
                field->setStyleSheet(timeDealButtonStyle(QStringLiteral("text-align:left;padding:4px 12px;border:1px solid "
                                                                        "rgba(128,128,128,120);border-radius:8px;"),
                                                         ThemeState::instance().isDark().value()));
                const bool isFrom = from; // a copy: clang cannot capture a structured binding
                // The card is the connection's context, so the handler goes away with it at the
                // next redraw. `day` is copied because both the list it comes from and the card
                // may be gone by the time the picker returns.
                QObject::connect(field, &QPushButton::clicked, card, [c, day, isFrom] {
                    fw::spawn(
                        [c, day, isFrom]() -> QCoro::Task<void> {
                            auto picking = rulesPickTime();
                            const std::optional<QTime> t = co_await std::move(picking);
                            // No picked time leaves this end of the window unchanged; only a real
                            // time is turned into text and stored.
                            if (!t)
                                co_return;
                            if (isFrom)
                                c->setDayFromTime(day, TimeDealScheduleController::timeText(t));
                            else
                                c->setDayToTime(day, TimeDealScheduleController::timeText(t));
                        },
                        QStringLiteral("timeDeal.time"));
                });
                row->addWidget(field, 1);
            }
            parts.cards->addWidget(card);
        }
    };
    // Holds copies of the button pointers and the shape, as the constructor's local variables are
    // gone when a later theme change calls it.
    auto restyle = [range, chipButtons, rangeShape](bool dark) {
        range->setStyleSheet(timeDealButtonStyle(rangeShape, dark));
        for (QPushButton* chip : chipButtons)
            chip->setStyleSheet(
                timeDealButtonStyle(QStringLiteral("border:1px solid #C9CED6;border-radius:16px;padding:0 12px;"), dark));
    };
    // The number itself is ignored; a new revision is just the signal that something in the
    // schedule may have changed.
    m_bindings += c->revision.subscribe([redraw](int) { redraw(); });
    m_bindings += ThemeState::instance().isDark().subscribe([restyle, redraw](bool dark) {
        restyle(dark);
        redraw();
    });
    // The first pass uses the same two functions as later updates, so a new form and a refreshed
    // one cannot look different.
    restyle(ThemeState::instance().isDark().value());
    redraw();
}

// Defined here, where Parts is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
TimeDealScheduleView::~TimeDealScheduleView() = default;
