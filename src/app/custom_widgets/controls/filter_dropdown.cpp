/*
 * Draws a closed face and, when pressed, builds a menu with one custom-painted row per option. Two
 * keys are kept apart: the parent's selected key decides the face, the tint and the check, while
 * the current key decides which entry the menu starts on. Releasing the mouse on a row closes the
 * menu, stores the current key and reports the choice from the event loop; the face changes only
 * when the parent answers through setSelectedKey. Sizes in the options are unscaled and go through
 * the size scaler where they are used.
 */
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/controls/pointer_states.h"
#include "app/custom_widgets/menus/popup_menu.h"

#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QFontMetricsF>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>

#include <algorithm>

namespace kit {

namespace {

// Asked anew on each call, so a repaint after a change of mode picks up the other tint.
bool darkMode()
{
    return ThemeState::instance().isDark()();
}
// The drop-down's own tints: a soft indigo behind the chosen entry and an indigo accent for its
// text, check mark and the face's arrow, in both modes.
QColor softPrimary()
{
    return QColor::fromRgba(darkMode() ? 0xFF1E1B4B : 0xFFE9E8FF);
}
QColor accentIndigo()
{
    return QColor::fromRgba(0xFF4F46E5);
}
// Gives whole pixels for widget sizes and offsets; fonts and the face's radius take the scaler's
// result directly.
int scaled(qreal v)
{
    return qRound(customSizeScaler(v));
}

// A small pill holding the badge text, its left edge at x and centred on the row's middle;
// returns its width (0 for no badge).
qreal badgeWidth(const QString& badge)
{
    if (badge.isEmpty())
        return 0;
    // Must match the style in drawBadge, or the pill would be measured for a different font than
    // the one drawn in it.
    const TextStyle style{accentIndigo(), 600, customSizeScaler(11)};
    return QFontMetricsF(style.font()).horizontalAdvance(badge) + 2 * scaled(6);
}
void drawBadge(QPainter& p, const QString& badge, qreal x, qreal centreY)
{
    if (badge.isEmpty())
        return;
    const TextStyle style{accentIndigo(), 600, customSizeScaler(11)};
    const qreal h = scaled(18);
    const QRectF pill(x, centreY - h / 2, badgeWidth(badge), h);
    // The caller's font, pen and brush are put back afterwards, so drawing a badge does not
    // disturb what is painted next.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(softPrimary());
    p.drawRoundedRect(pill, h / 2, h / 2);
    p.setFont(style.font());
    p.setPen(style.color);
    p.drawText(pill, Qt::AlignCenter, badge);
    p.restore();
}
// The label cut to what is left beside its badge, then the badge right after the label.
void drawLabelWithBadge(QPainter& p, const QRectF& area, const QString& label, const QString& badge)
{
    const qreal gap = badge.isEmpty() ? 0 : scaled(6);
    const qreal pill = badgeWidth(badge);
    // Measured with the painter's current font, so callers set the font first. In an area 100
    // wide, a pill of 30 and a gap of 6 leave 64 for the label; the lower bound of 0 covers an
    // area narrower than its badge.
    const QString shown = p.fontMetrics().elidedText(label, Qt::ElideRight, int(std::max<qreal>(0, area.width() - pill - gap)));
    p.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, shown);
    // Placed after the text as shown, possibly cut, so the badge stays beside a short label
    // instead of moving to the far edge.
    drawBadge(p, badge, area.left() + p.fontMetrics().horizontalAdvance(shown) + gap, area.center().y());
}

// One entry of the open menu: its label on one line and, for the parent's choice, a tint and a
// check mark at its end. A press chooses it.
class FilterMenuRow final : public kit::Hoverable<QWidget> {
public:
    FilterMenuRow(QString key, QString label, QString badge, bool selected, QSize size,
                  std::function<void(const QString&)> onPick, QWidget* parent)
        : kit::Hoverable<QWidget>(parent),
          m_key(std::move(key)),
          m_label(std::move(label)),
          m_badge(std::move(badge)),
          m_selected(selected),
          m_onPick(std::move(onPick))
    {
        setObjectName(QStringLiteral("filterDropdownItem_") + m_key);
        setMouseTracking(true);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(size);
        // Read by assistive tools and tests: which entry carries the tint and the check.
        setProperty("filterSelected", m_selected);
        setProperty("filterBadge", m_badge);
        setAccessibleName(m_label);
    }
    bool selected() const { return m_selected; }
    // The chosen entry's text and check in this colour, without the tint.
    void setChosenInk(std::optional<QColor> ink) { m_chosenInk = std::move(ink); }
    const QString& label() const { return m_label; }
    const QString& badge() const { return m_badge; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset leaves 4 pixels between the tints of neighbouring rows, 2 from each.
        const QRectF box = QRectF(rect()).adjusted(4, 2, -4, -2);
        // With a chosen ink set, the selected row loses its tint and then takes the faint hover
        // fill like any other row.
        const bool tinted = m_selected && !m_chosenInk;
        if (tinted || hovered()) {
            QColor fill = tinted ? softPrimary() : AppColors::instance().shade500;
            if (!tinted)
                fill.setAlphaF(0.12);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(box, 8, 8);
        }
        const int pad = scaled(10);
        const int check = scaled(15);
        // Only the selected row gives up room for the check mark, so other labels may run further
        // before they are cut.
        QRectF text = box.adjusted(pad, 0, -pad - (m_selected ? check + 6 : 0), 0);
        // The menu's text is one scaler step smaller than the face's, as on every build.
        const QColor chosen = m_chosenInk.value_or(accentIndigo());
        const TextStyle style{m_selected ? chosen : AppColors::instance().shade600, 500,
                              customSizeScaler(customSizeScaler(16))};
        p.setFont(style.font());
        p.setPen(style.color);
        drawLabelWithBadge(p, text, m_label, m_badge);
        if (m_selected) {
            const QPixmap mark =
                materialicons::pixmap(static_cast<MaterialIcon>(0xe5ca), check, chosen, devicePixelRatioF());
            p.drawPixmap(QPointF(box.right() - pad - check, box.center().y() - check / 2.0), mark);
        }
    }
    // The choice is made on release. The callback closes the menu that holds this row, so nothing
    // here may follow the call.
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (m_onPick)
            m_onPick(m_key);
    }

private:
    QString m_key;
    QString m_label;
    QString m_badge;
    bool m_selected;
    std::optional<QColor> m_chosenInk;
    std::function<void(const QString&)> m_onPick;
};

} // namespace

// m_current is read from m_options after the argument has been moved into it, which relies on
// m_options being declared before m_current.
ProfessionalFilterDropdown::ProfessionalFilterDropdown(FilterDropdownOptions options, QWidget* parent)
    : QWidget(parent),
      m_options(std::move(options)),
      m_current(m_options.selectedKey)
{
    setObjectName(QStringLiteral("filterDropdown"));
    setCursor(Qt::PointingHandCursor);
    // Lets the control take focus by Tab as well as by click, which keyPressEvent depends on.
    setFocusPolicy(Qt::StrongFocus);
    if (m_options.fillWidth) {
        setFixedHeight(scaled(m_options.height));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedSize(scaled(m_options.width), scaled(m_options.height));
    }
    setAccessibleName(showsHint() ? m_options.hint : shownLabel());
}

ProfessionalFilterDropdown::~ProfessionalFilterDropdown() = default;

QMenu* ProfessionalFilterDropdown::openMenu() const
{
    return m_menu.data();
}

// With duplicate keys the first option wins, here as in shortOf and shownBadge.
std::optional<QString> ProfessionalFilterDropdown::labelOf(const std::vector<FilterOption>& options,
                                                           const std::optional<QString>& key)
{
    if (!key)
        return std::nullopt;
    for (const FilterOption& o : options)
        if (o.key == *key)
            return o.value;
    return std::nullopt;
}

std::optional<QString> ProfessionalFilterDropdown::shortOf(const std::vector<FilterOption>& options,
                                                           const std::optional<QString>& key)
{
    if (!key)
        return std::nullopt;
    for (const FilterOption& o : options)
        if (o.key == *key)
            return o.shortLabel;
    return std::nullopt;
}

// For the key WEEK with label "1 Week" and short label "1W", this gives "1W" when short labels are
// asked for and "1 Week" otherwise. An empty short label falls back to the full one.
QString ProfessionalFilterDropdown::closedLabel(const std::vector<FilterOption>& options, const std::optional<QString>& key,
                                                bool useShortLabel)
{
    if (useShortLabel)
        if (const auto s = shortOf(options, key); s && !s->isEmpty())
            return *s;
    return labelOf(options, key).value_or(QString());
}

QString ProfessionalFilterDropdown::shownLabel() const
{
    return closedLabel(m_options.options, selectedKey(), m_options.useShortLabel);
}

// Does not call onChanged, so a parent may call it from its own handler without a loop. The
// comparison is with the parent's last key, not the menu's: if TODAY is selected, WEEK is picked
// and the parent passes TODAY again, the call returns early and m_current stays WEEK. A menu
// already open keeps the rows it was built with.
void ProfessionalFilterDropdown::setSelectedKey(const std::optional<QString>& key)
{
    if (key == m_options.selectedKey)
        return;
    m_options.selectedKey = key;
    if (key != m_current)
        m_current = key;
    setAccessibleName(showsHint() ? m_options.hint : shownLabel());
    update();
}

QString ProfessionalFilterDropdown::shownBadge() const
{
    if (!selectedKey())
        return {};
    for (const FilterOption& o : m_options.options)
        if (o.key == *selectedKey())
            return o.badge.value_or(QString());
    return {};
}

// An option that is listed but has no label counts as well, since labelOf returns nothing for it.
bool ProfessionalFilterDropdown::showsHint() const
{
    return !labelOf(m_options.options, selectedKey()).has_value();
}

QSize ProfessionalFilterDropdown::sizeHint() const
{
    return {scaled(m_options.width), scaled(m_options.height)};
}

void ProfessionalFilterDropdown::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = customSizeScaler(m_options.radius);
    // The half-pixel inset centres the 1-pixel border on whole pixels and keeps it inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(m_options.borderColor.value_or(AppColors::instance().borderStrong), 1));
    p.setBrush(m_options.fillColor.value_or(softPrimary()));
    p.drawRoundedRect(box, radius, radius);
    const QRectF inner = QRectF(rect()).marginsRemoved(
        QMarginsF(customSizeScaler(m_options.padding.left()), customSizeScaler(m_options.padding.top()),
                  customSizeScaler(m_options.padding.right()), customSizeScaler(m_options.padding.bottom())));
    // Kept apart from inner because the leading icon moves this left edge, while the arrow is
    // placed against inner's right edge.
    QRectF content = inner;
    if (m_options.leadingIcon) {
        const int glyph = scaled(18);
        const QPixmap lead =
            materialicons::pixmap(*m_options.leadingIcon, glyph, AppColors::instance().shade500, devicePixelRatioF());
        p.drawPixmap(QPointF(content.left(), content.center().y() - glyph / 2.0), lead);
        content.setLeft(content.left() + glyph + scaled(8));
    }
    // With no hint text set, the face keeps its normal style and draws whatever shownLabel
    // returns, which may be empty.
    const bool hint = showsHint() && !m_options.hint.isEmpty();
    const TextStyle style = hint ? TextStyle{AppColors::instance().shade500, 400, customSizeScaler(14)}
                                 : TextStyle{AppColors::instance().shade950, 600, customSizeScaler(14)};
    p.setFont(style.font());
    p.setPen(style.color);
    const QString label = hint ? m_options.hint : shownLabel();
    const QString badge = hint ? QString() : shownBadge();
    // Without an arrow, a lone label is centred; a badge or leading icon switches to left
    // alignment so that the parts stay together.
    if (!m_options.showArrow) {
        if (badge.isEmpty() && !m_options.leadingIcon)
            p.drawText(content, Qt::AlignCenter, p.fontMetrics().elidedText(label, Qt::ElideRight, int(content.width())));
        else
            drawLabelWithBadge(p, content, label, badge);
        return;
    }
    const int arrow = scaled(18);
    // The label stops short of the arrow. By default, before scaling, a width of 110 less 20 of
    // padding leaves 90, and the arrow with its gap takes 26, so 64 remain.
    const QRectF text = content.adjusted(0, 0, -(arrow + scaled(8)), 0);
    drawLabelWithBadge(p, text, label, badge);
    const QPixmap down = materialicons::pixmap(MaterialIcon::expandMore, arrow, accentIndigo(), devicePixelRatioF());
    p.drawPixmap(QPointF(inner.right() - arrow, inner.center().y() - arrow / 2.0), down);
}

void ProfessionalFilterDropdown::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    showMenu();
}

// A key that opens the menu returns without reaching QWidget, whose handler would pass it on to
// the parent widget.
void ProfessionalFilterDropdown::keyPressEvent(QKeyEvent* event)
{
    if (kit::isActivationKey(event->key()) || event->key() == Qt::Key_Down) {
        showMenu();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Rows are built anew on each opening, so they reflect the options and selected key of that
// moment.
void ProfessionalFilterDropdown::showMenu()
{
    if (openMenu())
        return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("filterDropdownMenu"));
    // Closing deletes the menu, which clears m_menu and lets the next press open a new one.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A filling face 320 wide gets a menu of 320, but one 150 wide still gets the scaled
    // menuWidth, 200 by default before scaling.
    const int width = m_options.fillWidth ? std::max(this->width(), scaled(m_options.menuWidth)) : scaled(m_options.menuWidth);
    menu->setFixedWidth(width);
    menu->setMaximumHeight(scaled(320));
    // The row callback holds guarded pointers because closing the menu may have effects that
    // outlast either object; self is tested only after the close.
    QPointer<ProfessionalFilterDropdown> self(this);
    QPointer<QMenu> held(menu);
    for (const FilterOption& o : m_options.options) {
        auto* action = new QWidgetAction(menu);
        // The check follows the parent's key, not m_current, so a choice the parent has not taken
        // up is not shown as selected.
        const bool selected = m_options.selectedKey && o.key == *m_options.selectedKey;
        auto* row = new FilterMenuRow(
            o.key, o.value.value_or(o.key), o.badge.value_or(QString()), selected,
            QSize(width - 2, scaled(m_options.menuRowHeight)),
            [self, held](const QString& key) {
                if (held)
                    held->close();
                if (self)
                    self->choose(key);
            },
            menu);
        row->setChosenInk(m_options.chosenInk);
        // The action takes ownership of the row and is itself a child of the menu, so both go when
        // the menu does.
        action->setDefaultWidget(row);
        action->setObjectName(o.key);
        menu->addAction(action);
        // May be a different entry from the checked one, when the last pick was not handed back by
        // the parent.
        if (currentValue() && o.key == *currentValue())
            menu->setActiveAction(action);
    }
    // Stored before the popup is shown, so openMenu and the guard at the top of this method
    // already see it while it is up.
    m_menu = menu;
    kit::popupInWindow(menu, this, rect(), {kit::MenuEdge::Left, scaled(8)});
}

// Leaves the selected key and the face alone. Picking the entry that is already selected is
// reported too.
void ProfessionalFilterDropdown::choose(const QString& key)
{
    m_current = key;
    if (m_options.onChanged) {
        // Reported once the menu has gone, so a screen the choice rebuilds is not drawn under it.
        auto on = m_options.onChanged;
        // The timer has this object as its context, so a dropdown destroyed first reports nothing.
        // The callback is copied into the lambda, so it stays alive even if it destroys the
        // dropdown while running.
        QTimer::singleShot(0, this, [on, key] { on(key); });
    }
}

} // namespace kit
