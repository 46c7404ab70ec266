/*
 * Lays out a row of pill buttons, one per option, and keeps the selected and hovered keys in the
 * row rather than in the pills. Each pill asks the row for its look whenever it paints, so a
 * change of state needs only a repaint. A click reports the option's key and changes nothing by
 * itself; the selected look moves when setSelectedKey is called. The lists of pills and options
 * run in the same order, and the hover tracking matches them by index.
 */
#include "app/custom_widgets/controls/filter_toggle_buttons.h"

#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

namespace kit {

namespace {

bool toggleDark()
{
    return ThemeState::instance().isDark()();
}
QColor toggleSoftPrimary()
{
    return QColor::fromRgba(toggleDark() ? 0xFF1E1B4B : 0xFFE9E8FF);
}
QColor toggleTextStrong()
{
    return toggleDark() ? QColor(Qt::white) : QColor::fromRgba(0xFF020617);
}
QColor toggleTextMuted()
{
    return QColor::fromRgba(toggleDark() ? 0xFFCBD5E1 : 0xFF475569);
}
QColor toggleBorder()
{
    return QColor::fromRgba(toggleDark() ? 0xFF475569 : 0xFFCBD5E1);
}
// Rounds to whole pixels, so padding and spacing stay on the pixel grid at any scale.
int togglePx(qreal v)
{
    return qRound(customSizeScaler(v));
}

// One pill: its label, drawn in the look its row gives it.
class TogglePill final : public QPushButton {
public:
    // The row pointer is not owned. The pill is built as a child of that same row, so the row is
    // there whenever the pill paints.
    TogglePill(const QString& label, const FilterToggleButtons* row, QString key, QWidget* parent)
        : QPushButton(label, parent),
          m_row(row),
          m_key(std::move(key))
    {
        setCursor(Qt::PointingHandCursor);
        setFlat(true);
        // Set on the widget itself so that sizeHint and paintEvent, which both read font(),
        // measure and draw with the same font.
        QFont f = font();
        f.setPointSizeF(customSizeScaler(13));
        f.setWeight(QFont::DemiBold);
        setFont(f);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        // At a scale of 1, a label 40 wide asks for 40 + 10 + 2 = 52 pixels.
        return {fm.horizontalAdvance(text()) + 2 * togglePx(5) + 2, fm.height() + 2 * togglePx(5)};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const FilterToggleButtons::Look look = m_row->lookOf(m_key);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal radius = togglePx(5);
        // A plain pill gets no box at all, only its text.
        if (look == FilterToggleButtons::Look::selected) {
            p.setBrush(toggleSoftPrimary());
            p.setPen(QPen(toggleBorder(), 1));
            p.drawRoundedRect(box, radius, radius);
        } else if (look == FilterToggleButtons::Look::hovered) {
            QColor fill = toggleSoftPrimary();
            fill.setAlphaF(0.65);
            p.setBrush(fill);
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(box, radius, radius);
        }
        // Hovering changes the fill but not the text, which stays muted until the pill is
        // selected.
        p.setPen(look == FilterToggleButtons::Look::selected ? toggleTextStrong() : toggleTextMuted());
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    const FilterToggleButtons* m_row;
    QString m_key;
};

} // namespace

FilterToggleButtons::FilterToggleButtons(std::vector<FilterOption> options, std::function<void(const QString&)> onChanged,
                                         std::optional<QString> selectedKey, QWidget* parent)
    : QWidget(parent),
      m_options(std::move(options)),
      m_onChanged(std::move(onChanged)),
      m_selected(std::move(selectedKey))
{
    setObjectName(QStringLiteral("filterToggleButtons"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const FilterOption& o : m_options) {
        auto* pill = new TogglePill(o.value.value_or(o.key), this, o.key, this);
        pill->setObjectName(QStringLiteral("filterToggle_") + o.key);
        pill->installEventFilter(this);
        // The key is captured by copy, since the loop's option reference is gone by the time of a
        // click. Clicking the selected pill reports it again.
        connect(pill, &QPushButton::clicked, this, [this, key = o.key] {
            if (m_onChanged)
                m_onChanged(key);
        });
        // Spacing on both sides of each pill gives 4 units between neighbours and 2 at the ends of
        // the row, before scaling.
        row->addSpacing(togglePx(2));
        row->addWidget(pill);
        row->addSpacing(togglePx(2));
        m_pills.push_back(pill);
    }
}

// An empty key, or one that no option has, leaves every pill unselected. The callback is not run,
// so it may be called from within it.
void FilterToggleButtons::setSelectedKey(const std::optional<QString>& key)
{
    m_selected = key;
    restyle();
}

// Selection is tested first, so hovering over the selected pill does not change how it looks.
FilterToggleButtons::Look FilterToggleButtons::lookOf(const QString& key) const
{
    if (m_selected && *m_selected == key)
        return Look::selected;
    if (m_hovered && *m_hovered == key)
        return Look::hovered;
    return Look::plain;
}

bool FilterToggleButtons::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        for (size_t i = 0; i < m_pills.size(); ++i)
            if (m_pills[i] == watched) {
                // A leave clears the hover only if it still belongs to that pill. If WEEK is
                // entered before the leave of TODAY arrives, WEEK stays hovered.
                if (event->type() == QEvent::Enter)
                    m_hovered = m_options[i].key;
                else if (m_hovered == m_options[i].key)
                    m_hovered.reset();
                restyle();
            }
    }
    // Enter and leave events are only observed here and still go on to the pill.
    return QWidget::eventFilter(watched, event);
}

// Repaints all pills, because one change can affect two of them: the one losing a look and the one
// gaining it.
void FilterToggleButtons::restyle()
{
    for (QPushButton* pill : m_pills)
        pill->update();
}

} // namespace kit
