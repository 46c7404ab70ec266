/*
 * Builds the contents of two calendar dialogs, one for a single day and one for a range, and hands
 * the answer back by closing the DialogHandle with a value, or without one on Cancel. Both show a
 * PickerCalendar, which paints its days from the public fields bandStart, bandEnd and today. The
 * dialogs own the choice (m_chosen, or m_start and m_end), copy it into those fields and then ask
 * for a repaint. Colours come from the current theme, and each dialog restyles itself and its
 * calendar when the theme changes.
 */
#include "app/custom_widgets/pickers/date_picker_dialogs.h"

#include "app/base/date_pattern.h"
#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/pickers/picker_style.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPainter>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace kit {

namespace {

// Scales a design length and rounds it to the whole pixels that Qt's margins, sizes and font pixel
// sizes take.
int calendarPx(qreal design)
{
    return int(std::lround(customSizeScaler(design)));
}

QFont calendarFont(qreal size, QFont::Weight weight)
{
    QFont font(QStringLiteral("CustomFont"));
    font.setPixelSize(calendarPx(size));
    font.setWeight(weight);
    return font;
}

QString calendarButtonCss(const DatePickerColors& c)
{
    // Each arg() fills the lowest placeholder left, so the order of the calls must follow the
    // numbers: text colour, the two paddings, the radius, then the hover and disabled colours.
    return QStringLiteral("QPushButton { border: none; background: transparent; color: %1; padding: %2px %3px;"
                          " border-radius: %4px; }"
                          " QPushButton:hover { background: %5; }"
                          " QPushButton:disabled { color: %6; }")
        .arg(pickers::cssColor(c.buttonText))
        .arg(calendarPx(8))
        .arg(calendarPx(14))
        .arg(calendarPx(18))
        .arg(pickers::cssColor(c.secondaryContainer), pickers::cssColor(c.disabledText));
}

QString rangeEndText(const std::optional<QDate>& day, const QString& none)
{
    // In English, 5 March 2025 reads "5 Mar 2025"; an end not chosen yet shows the caller's
    // placeholder.
    return day ? date_pattern::qt(*day, QStringLiteral("d MMM yyyy")) : none;
}

} // namespace

QSize centeredDateRangeDialogArea(QSize window)
{
    // Leaves 48 pixels of the window free in each direction, up to a largest size of 520 × 620. A
    // window of 1000 × 700 gives 520 × 620, one of 400 × 600 gives 352 × 552, and one smaller than
    // 48 gives 0 rather than a negative size.
    return {std::clamp(window.width() - 48, 0, 520), std::clamp(window.height() - 48, 0, 620)};
}

DatePickerColors DatePickerColors::forMode(bool dark)
{
    DatePickerColors c;
    // The primary pair is the same in both modes; the rest depends on `dark`. secondaryContainer
    // colours both the band of a range and the hover of the buttons.
    c.primary = AppColors::primary();
    c.onPrimary = Qt::white;
    if (dark) {
        c.secondaryContainer = QColor::fromRgb(0x2C2C2C);
        c.onSecondaryContainer = Qt::white;
        c.surface = QColor::fromRgb(0x10172A);
        c.onSurface = Qt::white;
        c.outline = QColor::fromRgb(0x555555);
        c.disabledText = QColor::fromRgb(0x6B7280);
        c.buttonText = Qt::white;
    } else {
        c.secondaryContainer = QColor::fromRgb(0xECECEC);
        c.onSecondaryContainer = Qt::black;
        c.surface = Qt::white;
        c.onSurface = Qt::black;
        c.outline = QColor::fromRgb(0xBDBDBD);
        c.disabledText = QColor::fromRgb(0xA3A3A3);
        c.buttonText = QColor::fromRgb(0x0F172A);
    }
    return c;
}

DatePickerColors DatePickerColors::current()
{
    return forMode(appThemeIsDarkMode().value());
}

// Days are painted here rather than by the toolkit: the chosen day (or the two ends of a range)
// as a filled circle, the days between on a band, today ringed, days outside the bounds or the
// shown month dimmed.
class PickerCalendar : public QCalendarWidget {
public:
    PickerCalendar(QDate first, QDate last, QWidget* parent) : QCalendarWidget(parent)
    {
        // These bounds are the single copy of the limits: paintCell, typedDate and the dialogs'
        // checks read them back through minimumDate and maximumDate.
        setDateRange(first, last);
        setGridVisible(false);
        setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
        setFirstDayOfWeek(Qt::Sunday);
        setFont(calendarFont(14, QFont::Normal));
        setMinimumSize(calendarPx(300), calendarPx(280));
    }

    std::optional<QDate> bandStart, bandEnd; // a range's ends; only bandStart for one date
    // Set by the owning dialog, not read from the computer's clock, since the business's day can
    // differ from the local one. Left unset, it is a null date that matches no cell.
    QDate today;

    void restyle()
    {
        const DatePickerColors c = DatePickerColors::current();
        // The selectors go by the object names and classes of the calendar's inner widgets. The
        // toolkit's own selection is made transparent, because paintCell marks the chosen days.
        setStyleSheet(
            QStringLiteral("QCalendarWidget QWidget#qt_calendar_navigationbar { background: %1; }"
                           " QCalendarWidget QToolButton { color: %2; background: transparent; border: none;"
                           " font-weight: 600; padding: 4px; }"
                           " QCalendarWidget QToolButton:hover { background: %3; border-radius: 6px; }"
                           " QCalendarWidget QMenu { background: %1; color: %2; }"
                           " QCalendarWidget QSpinBox { background: %1; color: %2; }"
                           " QCalendarWidget QAbstractItemView { background: %1; color: %2; outline: 0;"
                           " selection-background-color: transparent; selection-color: %2; }")
                .arg(pickers::cssColor(c.surface), pickers::cssColor(c.onSurface), pickers::cssColor(c.secondaryContainer)));
        // The month arrows: our chevrons in the text colour instead of the style's icons.
        const int arrow = calendarPx(22);
        const std::pair<const char*, pickers::Glyph> arrows[] = {{"qt_calendar_prevmonth", pickers::Glyph::chevronLeft},
                                                                 {"qt_calendar_nextmonth", pickers::Glyph::chevronRight}};
        for (const auto& [name, glyph] : arrows) {
            // The buttons are found by the names Qt gives them; if one is not found, it is skipped
            // and keeps the style's icon.
            if (auto* button = findChild<QToolButton*>(QLatin1String(name))) {
                // The colour is drawn into the pixmap, so a theme change has to build the icon
                // again; the device pixel ratio keeps it sharp on dense screens.
                button->setIcon(
                    QIcon(materialicons::pixmap(MaterialIcon(char16_t(glyph)), arrow, c.onSurface, devicePixelRatioF())));
                button->setIconSize(QSize(arrow, arrow));
            }
        }
        QTextCharFormat header;
        header.setForeground(c.onSurface);
        header.setBackground(c.surface);
        header.setFontWeight(QFont::DemiBold);
        setHeaderTextFormat(header);
        QTextCharFormat weekday;
        weekday.setForeground(c.onSurface);
        // Covers all seven days, because QCalendarWidget otherwise shows the weekend in red.
        for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
            setWeekdayTextFormat(Qt::DayOfWeek(day), weekday);
        update();
    }

protected:
    void paintCell(QPainter* p, const QRect& rect, QDate date) const override
    {
        const DatePickerColors c = DatePickerColors::current();
        // The painter is shared with the other cells, so its pen, brush, font and hints are
        // restored at the end.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->fillRect(rect, c.surface);
        // The grid also shows days of the neighbouring months. They get the dimmed text but no
        // circle, ring or band, so a chosen 31 March is not marked a second time on April's page.
        const bool inMonth = date.month() == monthShown() && date.year() == yearShown();
        const bool enabled = inMonth && date >= minimumDate() && date <= maximumDate();
        // The circle fits the cell's smaller side less a margin of 4, up to 40. Before scaling, a
        // cell of 44 × 36 gives 32 and one of 60 × 50 gives 40.
        const int side = std::min(std::min(rect.width(), rect.height()) - calendarPx(4), calendarPx(40));
        QRectF circle(0, 0, side, side);
        circle.moveCenter(QRectF(rect).center());

        const bool isStart = bandStart && date == *bandStart;
        const bool isEnd = bandEnd && date == *bandEnd;
        const bool between = bandStart && bandEnd && date > *bandStart && date < *bandEnd;
        // Equal ends draw no band: refresh sets bandEnd to the start while the end is open, and
        // one day is then just a circle. For 10 to 14, the 10th is filled from its centre
        // rightwards, 11 to 13 across the whole cell and the 14th up to its centre.
        if (inMonth && bandStart && bandEnd && *bandStart != *bandEnd && (between || isStart || isEnd)) {
            // The band runs through the cell, from the centre on the range's ends.
            QRectF band(rect.left(), circle.top(), rect.width(), circle.height());
            if (isStart)
                band.setLeft(circle.center().x());
            if (isEnd)
                band.setRight(circle.center().x());
            p->fillRect(band, c.secondaryContainer);
        }
        // The base colour; the branches below may replace it. An end of the choice wins over
        // today, so a chosen today shows the filled circle and not the ring.
        QColor text = enabled ? (between ? c.onSecondaryContainer : c.onSurface) : c.disabledText;
        if (inMonth && (isStart || isEnd)) {
            p->setPen(Qt::NoPen);
            p->setBrush(c.primary);
            p->drawEllipse(circle);
            text = c.onPrimary;
        } else if (inMonth && date == today) {
            p->setPen(QPen(c.primary, 1));
            p->setBrush(Qt::NoBrush);
            p->drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
            // Outside the bounds today keeps its ring, but its number stays dimmed like other days
            // that cannot be picked.
            if (enabled)
                text = c.primary;
        }
        p->setPen(text);
        p->setFont(calendarFont(13, (isStart || isEnd) ? QFont::DemiBold : QFont::Normal));
        p->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
        p->restore();
    }
};

// -- one date ----------------------------------------------------------------------------------

DatePickerDialog::DatePickerDialog(fw::DialogHandle handle, QDate first, QDate last, std::optional<QDate> initial, QDate today,
                                   QString title, QWidget* parent)
    : QWidget(parent),
      m_handle(std::move(handle))
{
    // The style sheet in restyle selects by this name; with another one the dialog would lose its
    // background and border.
    setObjectName(QStringLiteral("datePicker"));
    // A QWidget subclass does not paint a style sheet's background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground, true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(calendarPx(20), calendarPx(18), calendarPx(20), calendarPx(12));
    column->setSpacing(calendarPx(8));

    m_title = new QLabel(title.isEmpty() ? TranslationKeys::textSelectDate() : title, this);
    m_title->setObjectName(QStringLiteral("datePickerTitle"));
    // Plain text, so a title that contains markup is shown as written.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(calendarFont(13, QFont::Medium));
    column->addWidget(m_title);
    m_headline = new QLabel(this);
    m_headline->setObjectName(QStringLiteral("datePickerHeadline"));
    m_headline->setTextFormat(Qt::PlainText);
    m_headline->setFont(calendarFont(26, QFont::Normal));
    auto* headlineRow = new QHBoxLayout;
    headlineRow->addWidget(m_headline, 1);
    m_mode = new QToolButton(this);
    m_mode->setObjectName(QStringLiteral("datePickerMode"));
    m_mode->setAutoRaise(true);
    m_mode->setCursor(Qt::PointingHandCursor);
    m_mode->setFont(materialicons::font(calendarPx(22)));
    m_mode->setText(pickers::glyphText(pickers::Glyph::edit));
    headlineRow->addWidget(m_mode);
    column->addLayout(headlineRow);

    // Typing the date instead of tapping it.
    m_entryPanel = new QWidget(this);
    auto* entryColumn = new QVBoxLayout(m_entryPanel);
    entryColumn->setContentsMargins(0, calendarPx(8), 0, 0);
    entryColumn->setSpacing(calendarPx(6));
    m_entryLabel = new QLabel(QStringLiteral("Enter Date"), m_entryPanel);
    m_entryLabel->setTextFormat(Qt::PlainText);
    m_entryLabel->setFont(calendarFont(12, QFont::Medium));
    entryColumn->addWidget(m_entryLabel);
    m_entry = new QLineEdit(m_entryPanel);
    m_entry->setObjectName(QStringLiteral("datePickerEntry"));
    m_entry->setPlaceholderText(QStringLiteral("dd-MM-yyyy"));
    // The length of dd-MM-yyyy.
    m_entry->setMaxLength(10);
    m_entry->setFont(calendarFont(16, QFont::Normal));
    m_entry->setMinimumHeight(calendarPx(48));
    entryColumn->addWidget(m_entry);
    m_entryError = new QLabel(m_entryPanel);
    m_entryError->setObjectName(QStringLiteral("datePickerEntryError"));
    m_entryError->setTextFormat(Qt::PlainText);
    m_entryError->setFont(calendarFont(12, QFont::Normal));
    entryColumn->addWidget(m_entryError);
    entryColumn->addStretch(1);
    // The entry panel and the calendar have the same stretch and setTyping shows one of them at a
    // time, so they take turns in the same space.
    m_entryPanel->hide();
    column->addWidget(m_entryPanel, 1);
    connect(m_mode, &QToolButton::clicked, this, [this] { setTyping(!m_typing); });

    m_calendar = new PickerCalendar(first, last, this);
    m_calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    m_calendar->today = today;
    // The chosen day: the value, else today (within the bounds), as the toolkit's picker does.
    m_chosen = initial ? *initial : today;
    // Both bounds count as allowed days. With bounds of 1 January 1970 and 1 January 2030, a today
    // in 2031 becomes 1 January 2030, so OK cannot return a day the grid refuses.
    if (*m_chosen < first)
        m_chosen = first;
    if (*m_chosen > last)
        m_chosen = last;
    m_calendar->bandStart = m_chosen;
    // Also turns the calendar to the chosen day's month. The signals are not connected yet, so
    // pickDay is called by hand below to fill the headline.
    m_calendar->setSelectedDate(*m_chosen);
    column->addWidget(m_calendar, 1);
    // The one place where a day becomes the chosen one: it keeps m_chosen, the painted mark and
    // the headline in step. Days outside the bounds are ignored and the earlier choice stays.
    auto pickDay = [this](QDate day) {
        if (!day.isValid() || day < m_calendar->minimumDate() || day > m_calendar->maximumDate())
            return;
        m_chosen = day;
        m_calendar->bandStart = day;
        // 5 March 2025 reads "Wed, Mar 5" in English.
        m_headline->setText(date_pattern::qt(day, QStringLiteral("ddd, MMM d")));
        m_calendar->update();
    };
    connect(m_calendar, &QCalendarWidget::clicked, this, pickDay);
    // Covers the arrow keys and the setSelectedDate call in setTyping. A click can arrive through
    // both signals, which does no harm, as the second call sets the same day again.
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this, pickDay] { pickDay(m_calendar->selectedDate()); });
    pickDay(*m_chosen);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(TranslationKeys::textCancel(), this);
    m_cancel->setObjectName(QStringLiteral("datePickerCancel"));
    m_ok = new QPushButton(TranslationKeys::textOk(), this);
    m_ok->setObjectName(QStringLiteral("datePickerOk"));
    m_ok->setDefault(true);
    for (QPushButton* button : {m_cancel, m_ok}) {
        button->setFont(calendarFont(14, QFont::DemiBold));
        button->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    // Closes without a value, which the caller sees as an outcome that holds no date.
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_handle.close(); });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // While typing, the entry's text is the answer and not m_chosen, which still holds the day
        // from the grid. A text that fails the check keeps the dialog open with its message shown.
        if (m_typing) {
            if (const auto typed = typedDate())
                m_handle.close(*typed);
            return;
        }
        if (m_chosen)
            m_handle.close(*m_chosen);
    });

    m_themeSubscription = ThemeState::instance().isDark().subscribe([this](const bool&) { restyle(); });
    // Runs after all the children are built, since it styles each of them without a null check.
    restyle();
}

DatePickerDialog::~DatePickerDialog() = default;

std::optional<QDate> DatePickerDialog::typedDate()
{
    // Reads the entry and, as a side effect, sets the message under it, or empties the message
    // when the date is good. "31-02-2025" is no real day and gives "Invalid format."; "01-01-2031"
    // with a last day of 1 January 2030 gives "Out of range."
    const QDate typed = QDate::fromString(m_entry->text().trimmed(), QStringLiteral("dd-MM-yyyy"));
    QString problem;
    if (!typed.isValid())
        problem = QStringLiteral("Invalid format.");
    else if (typed < m_calendar->minimumDate() || typed > m_calendar->maximumDate())
        problem = QStringLiteral("Out of range.");
    m_entryError->setText(problem);
    if (!problem.isEmpty())
        return std::nullopt;
    return typed;
}

void DatePickerDialog::setTyping(bool typing)
{
    // Without this, a repeated call with true would overwrite what the user has typed.
    if (typing == m_typing)
        return;
    if (typing) {
        // The entry starts from the day chosen on the grid, so switching there and back without an
        // edit changes nothing.
        m_entry->setText(m_chosen ? date_pattern::qt(*m_chosen, QStringLiteral("dd-MM-yyyy")) : QString());
        m_entryError->clear();
    } else if (const auto typed = typedDate()) {
        // Back on the grid with the typed day chosen; a text that is no date keeps the old one.
        m_calendar->setSelectedDate(*typed);
    } else {
        // typedDate has just set a message, which would belong to a text the user has left.
        m_entryError->clear();
    }
    m_typing = typing;
    m_calendar->setVisible(!typing);
    m_entryPanel->setVisible(typing);
    // The icon shows the mode a click leads to: the calendar while typing, the pencil on the grid.
    m_mode->setText(pickers::glyphText(typing ? pickers::Glyph::calendarToday : pickers::Glyph::edit));
    if (typing)
        m_entry->setFocus(Qt::OtherFocusReason);
}

QCalendarWidget* DatePickerDialog::calendar() const
{
    return m_calendar;
}

void DatePickerDialog::restyle()
{
    // In light mode the border is drawn in the surface's own colour, so it cannot be seen but
    // still takes its pixel, and the contents do not shift when the theme changes.
    const DatePickerColors c = DatePickerColors::current();
    // In dark mode the surface is close to the page, so an outline keeps the dialog's edge.
    setStyleSheet(QStringLiteral("QWidget#datePicker { background: %1; border-radius: %2px; border: 1px solid %3; }")
                      .arg(pickers::cssColor(c.surface))
                      .arg(calendarPx(24))
                      .arg(pickers::cssColor(appThemeIsDarkMode().value() ? c.outline : c.surface)));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(pickers::cssColor(c.onSurface)));
    m_headline->setStyleSheet(QStringLiteral("color: %1;").arg(pickers::cssColor(c.onSurface)));
    m_mode->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; color: %1; }").arg(pickers::cssColor(c.onSurface)));
    m_entryLabel->setStyleSheet(QStringLiteral("color: %1;").arg(pickers::cssColor(c.primary)));
    m_entry->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3; border-radius: %4px;"
                                          " padding: 0 %5px; } QLineEdit:focus { border: 2px solid %6; }")
                               .arg(pickers::cssColor(c.surface), pickers::cssColor(c.onSurface), pickers::cssColor(c.outline))
                               .arg(calendarPx(4))
                               .arg(calendarPx(12))
                               .arg(pickers::cssColor(c.primary)));
    m_entryError->setStyleSheet(
        QStringLiteral("color: %1;").arg(pickers::cssColor(appThemeIsDarkMode().value() ? QColor(0xCF6679) : QColor(Qt::red))));
    const QString css = calendarButtonCss(c);
    m_ok->setStyleSheet(css);
    m_cancel->setStyleSheet(css);
    // The calendar has a style sheet, text formats and arrow icons of its own, which the sheets
    // set here do not renew.
    m_calendar->restyle();
}

// -- a range -----------------------------------------------------------------------------------

DateRangePickerDialog::DateRangePickerDialog(fw::DialogHandle handle, QDate first, QDate last, QDate initialStart,
                                             QDate initialEnd, QString title, QDate today, QWidget* parent)
    : QWidget(parent),
      m_handle(std::move(handle))
{
    // Must match the selector in restyle, as in the one-date dialog.
    setObjectName(QStringLiteral("dateRangePicker"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(calendarPx(20), calendarPx(18), calendarPx(20), calendarPx(12));
    column->setSpacing(calendarPx(8));

    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("dateRangeTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(calendarFont(13, QFont::Medium));
    column->addWidget(m_title);
    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("dateRangeHeader"));
    m_header->setTextFormat(Qt::PlainText);
    m_header->setFont(calendarFont(22, QFont::Normal));
    column->addWidget(m_header);

    m_calendar = new PickerCalendar(first, last, this);
    m_calendar->setObjectName(QStringLiteral("dateRangeCalendar"));
    m_calendar->today = today;
    // An invalid start leaves the range empty, and the end is then ignored too. An end before the
    // start is dropped: 10 March with 5 March opens with just the 10th chosen.
    if (initialStart.isValid())
        m_start = initialStart;
    if (initialEnd.isValid() && m_start && initialEnd >= *m_start)
        m_end = initialEnd;
    if (m_start)
        m_calendar->setSelectedDate(*m_start);
    column->addWidget(m_calendar, 1);
    // A mouse tap, or Enter on the day the keyboard moved to.
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate day) { tapDay(day); });
    // selectionChanged is not connected here, so moving with the arrow keys leaves the range as it
    // is until a day is confirmed.
    connect(m_calendar, &QCalendarWidget::activated, this, [this](QDate day) { tapDay(day); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(TranslationKeys::textCancel(), this);
    m_cancel->setObjectName(QStringLiteral("dateRangeCancel"));
    m_save = new QPushButton(TranslationKeys::textOk(), this);
    m_save->setObjectName(QStringLiteral("dateRangeSave"));
    for (QPushButton* button : {m_cancel, m_save}) {
        button->setFont(calendarFont(14, QFont::DemiBold));
        button->setCursor(Qt::PointingHandCursor);
        // An auto-default button in a QDialog answers to Enter, the key that here taps the
        // calendar's current day.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_handle.close(); });
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (!m_start)
            return;
        // A start without an end is a range of one day. Both values are midnights in local time,
        // so the end is the beginning of the last day: 10 to 14 March returns the 14th at 00:00,
        // and a caller that wants that whole day must extend it.
        const QDate end = m_end.value_or(*m_start);
        m_handle.close(DateRange{QDateTime(*m_start, QTime(0, 0)), QDateTime(end, QTime(0, 0))});
    });

    m_themeSubscription = ThemeState::instance().isDark().subscribe([this](const bool&) { restyle(); });
    restyle();
    // Brings the band, the header and the OK button in line with the initial range; before this
    // the calendar has no marks and the header no text.
    refresh();
}

DateRangePickerDialog::~DateRangePickerDialog() = default;

QCalendarWidget* DateRangePickerDialog::calendar() const
{
    return m_calendar;
}

QSize DateRangePickerDialog::sizeHint() const
{
    // Follows the size of the parent, taken as the area the dialog is centred in; without a parent
    // the largest size is used.
    const QWidget* area = parentWidget();
    return area ? centeredDateRangeDialogArea(area->size()) : QSize(520, 620);
}

void DateRangePickerDialog::tapDay(QDate day)
{
    if (!day.isValid() || day < m_calendar->minimumDate() || day > m_calendar->maximumDate())
        return;
    // A tap starts a new range when there is no start, when the range is complete or when the day
    // lies before the start; otherwise it sets the end. Tapping 10, 14, 12, 8 and 8 gives 10 open,
    // 10 to 14, 12 open, 8 open and then 8 to 8. The end is therefore never before the start.
    if (!m_start || m_end || day < *m_start) {
        m_start = day;
        m_end.reset();
    } else {
        m_end = day;
    }
    refresh();
}

void DateRangePickerDialog::refresh()
{
    // The calendar's fields are plain copies, so each change of m_start or m_end must come through
    // here to be seen.
    m_calendar->bandStart = m_start;
    // An open end is painted as the start, which gives a single circle, while the header below
    // still shows its "End date" placeholder.
    m_calendar->bandEnd = m_end ? m_end : m_start;
    m_header->setText(rangeEndText(m_start, QStringLiteral("Start date")) + QStringLiteral(" \u2013 ")
                      + rangeEndText(m_end, QStringLiteral("End date")));
    // OK needs a start but no end, which matches the range of one day the button can return.
    m_save->setEnabled(m_start.has_value());
    m_calendar->update();
}

void DateRangePickerDialog::restyle()
{
    // The colours are read again at each call and not kept, so a theme change needs no more than
    // another call.
    const DatePickerColors c = DatePickerColors::current();
    // In dark mode the surface is close to the page, so an outline keeps the dialog's edge.
    setStyleSheet(QStringLiteral("QWidget#dateRangePicker { background: %1; border-radius: %2px; border: 1px solid %3; }")
                      .arg(pickers::cssColor(c.surface))
                      .arg(calendarPx(24))
                      .arg(pickers::cssColor(appThemeIsDarkMode().value() ? c.outline : c.surface)));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(pickers::cssColor(c.onSurface)));
    m_header->setStyleSheet(QStringLiteral("color: %1;").arg(pickers::cssColor(c.onSurface)));
    const QString css = calendarButtonCss(c);
    m_save->setStyleSheet(css);
    m_cancel->setStyleSheet(css);
    m_calendar->restyle();
}

} // namespace kit
