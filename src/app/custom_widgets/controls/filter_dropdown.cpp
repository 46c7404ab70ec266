#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/controls/pointer_states.h"
#include "app/custom_widgets/menus/popup_menu.h"

#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>

namespace kit {

namespace {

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
int scaled(qreal v)
{
    return qRound(customSizeScaler(v));
}

// One entry of the open menu: its label on one line and, for the parent's choice, a tint and a
// check mark at its end. A press chooses it.
class FilterMenuRow final : public kit::Hoverable<QWidget> {
public:
    FilterMenuRow(QString key, QString label, bool selected, int width, std::function<void(const QString&)> onPick,
                  QWidget* parent)
        : kit::Hoverable<QWidget>(parent),
          m_key(std::move(key)),
          m_label(std::move(label)),
          m_selected(selected),
          m_onPick(std::move(onPick))
    {
        setObjectName(QStringLiteral("filterDropdownItem_") + m_key);
        setMouseTracking(true);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(width, scaled(40));
        // Read by assistive tools and tests: which entry carries the tint and the check.
        setProperty("filterSelected", m_selected);
        setAccessibleName(m_label);
    }
    bool selected() const { return m_selected; }
    const QString& label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(4, 2, -4, -2);
        if (m_selected || hovered()) {
            QColor fill = m_selected ? softPrimary() : AppColors::instance().shade500;
            if (!m_selected)
                fill.setAlphaF(0.12);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(box, 8, 8);
        }
        const int pad = scaled(10);
        const int check = scaled(15);
        QRectF text = box.adjusted(pad, 0, -pad - (m_selected ? check + 6 : 0), 0);
        // The menu's text is one scaler step smaller than the face's, as on every build.
        const TextStyle style{m_selected ? accentIndigo() : AppColors::instance().shade600, 500,
                              customSizeScaler(customSizeScaler(16))};
        p.setFont(style.font());
        p.setPen(style.color);
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(m_label, Qt::ElideRight, int(text.width())));
        if (m_selected) {
            const QPixmap mark =
                materialicons::pixmap(static_cast<MaterialIcon>(0xe5ca), check, accentIndigo(), devicePixelRatioF());
            p.drawPixmap(QPointF(box.right() - pad - check, box.center().y() - check / 2.0), mark);
        }
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (m_onPick)
            m_onPick(m_key);
    }

private:
    QString m_key;
    QString m_label;
    bool m_selected;
    std::function<void(const QString&)> m_onPick;
};

} // namespace

ProfessionalFilterDropdown::ProfessionalFilterDropdown(FilterDropdownOptions options, QWidget* parent)
    : QWidget(parent),
      m_options(std::move(options)),
      m_current(m_options.selectedKey)
{
    setObjectName(QStringLiteral("filterDropdown"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(scaled(m_options.width), scaled(m_options.height));
    setAccessibleName(shownLabel());
}

ProfessionalFilterDropdown::~ProfessionalFilterDropdown() = default;

QMenu* ProfessionalFilterDropdown::openMenu() const
{
    return m_menu.data();
}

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

void ProfessionalFilterDropdown::setSelectedKey(const std::optional<QString>& key)
{
    if (key == m_options.selectedKey)
        return;
    m_options.selectedKey = key;
    if (key != m_current)
        m_current = key;
    setAccessibleName(shownLabel());
    update();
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
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(m_options.borderColor.value_or(AppColors::instance().borderStrong), 1));
    p.setBrush(m_options.fillColor.value_or(softPrimary()));
    p.drawRoundedRect(box, radius, radius);
    const QRectF inner = QRectF(rect()).marginsRemoved(
        QMarginsF(customSizeScaler(m_options.padding.left()), customSizeScaler(m_options.padding.top()),
                  customSizeScaler(m_options.padding.right()), customSizeScaler(m_options.padding.bottom())));
    const TextStyle style{AppColors::instance().shade950, 600, customSizeScaler(14)};
    p.setFont(style.font());
    p.setPen(style.color);
    const QString label = shownLabel();
    if (!m_options.showArrow) {
        p.drawText(inner, Qt::AlignCenter, p.fontMetrics().elidedText(label, Qt::ElideRight, int(inner.width())));
        return;
    }
    const int arrow = scaled(18);
    const QRectF text = inner.adjusted(0, 0, -(arrow + scaled(8)), 0);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, p.fontMetrics().elidedText(label, Qt::ElideRight, int(text.width())));
    const QPixmap down = materialicons::pixmap(MaterialIcon::expandMore, arrow, accentIndigo(), devicePixelRatioF());
    p.drawPixmap(QPointF(inner.right() - arrow, inner.center().y() - arrow / 2.0), down);
}

void ProfessionalFilterDropdown::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    showMenu();
}

void ProfessionalFilterDropdown::keyPressEvent(QKeyEvent* event)
{
    if (kit::isActivationKey(event->key()) || event->key() == Qt::Key_Down) {
        showMenu();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ProfessionalFilterDropdown::showMenu()
{
    if (openMenu())
        return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("filterDropdownMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const int width = scaled(m_options.menuWidth);
    menu->setFixedWidth(width);
    menu->setMaximumHeight(scaled(320));
    QPointer<ProfessionalFilterDropdown> self(this);
    QPointer<QMenu> held(menu);
    for (const FilterOption& o : m_options.options) {
        auto* action = new QWidgetAction(menu);
        const bool selected = m_options.selectedKey && o.key == *m_options.selectedKey;
        auto* row = new FilterMenuRow(
            o.key, o.value.value_or(o.key), selected, width - 2,
            [self, held](const QString& key) {
                if (held)
                    held->close();
                if (self)
                    self->choose(key);
            },
            menu);
        action->setDefaultWidget(row);
        action->setObjectName(o.key);
        menu->addAction(action);
        if (currentValue() && o.key == *currentValue())
            menu->setActiveAction(action);
    }
    m_menu = menu;
    kit::popupInWindow(menu, this, rect(), {kit::MenuEdge::Left, scaled(8)});
}

void ProfessionalFilterDropdown::choose(const QString& key)
{
    m_current = key;
    if (m_options.onChanged) {
        // Reported once the menu has gone, so a screen the choice rebuilds is not drawn under it.
        auto on = m_options.onChanged;
        QTimer::singleShot(0, this, [on, key] { on(key); });
    }
}

} // namespace kit
