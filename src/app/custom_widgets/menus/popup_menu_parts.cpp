#include "app/custom_widgets/menus/popup_menu_parts.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/dialogs/web_overlay_popup_coordinator.h"
#include "app/custom_widgets/menus/popup_menu_geometry.h"
#include "app/custom_widgets/visuals/app_icon_well.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace popup_menus {

qreal designUnit()
{
    return customSizeScaler(1.0);
}

namespace {
int scaledInt(qreal design)
{
    return static_cast<int>(std::lround(design * designUnit()));
}
} // namespace

// ---- PopupArrow ----

PopupArrow::PopupArrow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("popupArrow"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(scaledInt(16), scaledInt(8));
    m_theme = ThemeState::instance().isDark().subscribe([this](const bool&) { update(); });
}

void PopupArrow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(width() / 2.0, 0);
    triangle.lineTo(width(), height());
    triangle.lineTo(0, height());
    triangle.closeSubpath();
    const QColor surface = dialog_parts::themed(0xFFFFFFFF, 0xFF1E293B);
    p.fillPath(triangle, surface);
    // The halo: the outline in the shadow colour, faint and a little wider than the face, then
    // the face again on top so only the edge carries it.
    QColor halo = QColor(0, 0, 0);
    halo.setAlphaF(0.10);
    p.setPen(QPen(halo, 2));
    p.drawPath(triangle);
    p.fillPath(triangle, surface);
}

// ---- FloatingEntry ----

FloatingEntry::FloatingEntry(QWidget* window) : QWidget(window), m_window(window)
{
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

void FloatingEntry::insert()
{
    if (m_window && parentWidget() != m_window) {
        const QRect at(m_window->mapFromGlobal(mapToGlobal(QPoint(0, 0))), size());
        setParent(m_window);
        setGeometry(at);
    }
    show();
    raise();
}

void FloatingEntry::lieUnderPopupsOf(QWidget* host)
{
    if (!host || parentWidget() == host)
        return;
    const QRect at(host->mapFromGlobal(mapToGlobal(QPoint(0, 0))), size());
    setParent(host);
    setGeometry(at);
    show();
    raise();
}

// ---- OutsideTapCatcher ----

OutsideTapCatcher::OutsideTapCatcher(QWidget* window, std::function<bool(QWidget*)> inside, std::function<void()> outside,
                                     QObject* parent, Escape escape)
    : QObject(parent),
      m_window(window),
      m_inside(std::move(inside)),
      m_outside(std::move(outside)),
      m_escape(escape)
{
    qApp->installEventFilter(this);
}

OutsideTapCatcher::~OutsideTapCatcher()
{
    qApp->removeEventFilter(this);
}

bool OutsideTapCatcher::eventFilter(QObject* watched, QEvent* event)
{
    // A pop-up already closed (hidden, its deletion still queued) catches nothing more.
    if (auto* popup = qobject_cast<QWidget*>(parent()); popup && !popup->isVisible())
        return false;
    const auto type = event->type();
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) && m_escape == Escape::Closes) {
        // Escape closes the pop-up, as it closes any menu; claimed before a page's own Escape
        // shortcut (the till's, say) acts on the page beneath.
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || !widget || !m_window ||
            widget->window() != m_window.data())
            return false;
        event->accept();
        if (type == QEvent::KeyPress && m_outside)
            m_outside();
        return true;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::TouchBegin)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !m_window || widget->window() != m_window.data() || m_inside(widget))
        return false;
    // A press no widget accepts travels up through the parents to the window, and each step
    // comes past this filter: judged by that parent, a press on the pop-up's own entry looked
    // like one outside. Judge by the widget under the pointer instead.
    if (type != QEvent::TouchBegin) {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        const QPoint at = m_window->mapFromGlobal(mouse->globalPosition().toPoint());
        if (QWidget* under = m_window->childAt(at); under && m_inside(under))
            return false;
    }
    // Swallowed: the tap closes the pop-up and presses nothing beneath it.
    if (m_outside)
        m_outside();
    return true;
}

bool isWithin(const QWidget* widget, const QWidget* root)
{
    return root && widget && (widget == root || root->isAncestorOf(widget));
}

// ---- AnchoredPopup ----

AnchoredPopup* AnchoredPopup::openUnder(QWidget* anchor, qreal designWidth)
{
    QWidget* host = anchor ? anchor->window() : nullptr;
    if (!host || !anchor->isVisible() || anchor->width() <= 0)
        return nullptr;
    const qreal unit = designUnit();
    const QRectF box(anchor->mapTo(host, QPoint(0, 0)), QSizeF(anchor->size()));
    const MenuGeometry geometry = anchoredCardGeometry(box, QSizeF(host->size()), designWidth, unit);
    // Shown by the first fit(), once its owner has filled it.
    return new AnchoredPopup(host, QRectF(geometry.left, geometry.top, geometry.width, 0), geometry.maxHeight);
}

AnchoredPopup::AnchoredPopup(QWidget* window, const QRectF& card, qreal maxHeight) : FloatingEntry(window), m_maxHeight(maxHeight)
{
    setObjectName(QStringLiteral("anchoredPopupBarrier"));
    setGeometry(window->rect());
    auto* surface = new PopupCard(14 * designUnit(), this);
    surface->setObjectName(QStringLiteral("anchoredPopupCard"));
    surface->setGeometry(card.toAlignedRect());
    m_card = surface;
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(0, scaledInt(12), 0, scaledInt(12));
    column->setSpacing(0);
    m_top = new QVBoxLayout;
    m_top->setContentsMargins(scaledInt(16), 0, scaledInt(16), 0);
    m_top->setSpacing(scaledInt(8));
    column->addLayout(m_top);
    m_scroll = new QScrollArea(surface);
    m_scroll->setObjectName(QStringLiteral("anchoredPopupScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget(m_scroll);
    inner->setAutoFillBackground(false);
    m_scrolled = new QVBoxLayout(inner);
    m_scrolled->setContentsMargins(scaledInt(16), scaledInt(8), scaledInt(16), 0);
    m_scrolled->setSpacing(scaledInt(8));
    m_scroll->setWidget(inner);
    column->addWidget(m_scroll, 1);
    m_theme = ThemeState::instance().isDark().subscribe([this](const bool&) { update(); });
}

void AnchoredPopup::fit()
{
    if (!m_card)
        return;
    if (!isVisible()) {
        // Shown with everything it holds, so the first measure counts all of it.
        insert();
        measure();
        return;
    }
    // A row added to the shown card shows on the next turn of the event loop: measured after it.
    QPointer<AnchoredPopup> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self)
                self->measure();
        },
        Qt::QueuedConnection);
}

void AnchoredPopup::measure()
{
    auto* column = m_card->layout();
    column->activate();
    const QMargins margins = column->contentsMargins();
    const int content = m_top->sizeHint().height() + m_scroll->widget()->sizeHint().height() + margins.top() + margins.bottom();
    m_card->resize(m_card->width(), std::min(content, int(std::floor(m_maxHeight))));
}

void AnchoredPopup::close()
{
    QPointer<QWidget> self(this);
    WebOverlayPopupCoordinator::safeRemove(self);
}

void AnchoredPopup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QColor barrier = dialog_parts::foreground();
    barrier.setAlphaF(0.20);
    p.fillRect(rect(), barrier);
}

void AnchoredPopup::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // A press on the card that none of its rows took comes up here too: only one beside the
    // card closes it.
    if (m_card && m_card->geometry().contains(event->position().toPoint()))
        return;
    close();
}

bool AnchoredPopup::event(QEvent* event)
{
    // The barrier follows its window's size, so it keeps covering it all.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        if (parentWidget())
            setGeometry(parentWidget()->rect());
    return FloatingEntry::event(event);
}

// ---- PopupCard ----

void paintSoftShadow(QPainter& painter, const QRectF& body, qreal radius, const SoftShadow& shadow)
{
    // Rings around the moved body from half the blur inside its edge to half the blur outside:
    // where all of them lie over each other the shadow has its colour, and it fades out across
    // the edge as a blurred shadow does.
    const int steps = std::max(1, int(std::ceil(shadow.blur / 2)));
    const qreal half = shadow.blur / 2;
    const QRectF base = body.translated(shadow.offset).adjusted(half, half, -half, -half);
    painter.save();
    painter.setPen(Qt::NoPen);
    QColor ring = shadow.colour;
    ring.setAlphaF(float(shadow.colour.alphaF() / steps));
    painter.setBrush(ring);
    for (int i = 1; i <= steps; ++i) {
        const qreal grow = shadow.blur * i / steps;
        const qreal corner = std::max<qreal>(0, radius - half) + grow;
        painter.drawRoundedRect(base.adjusted(-grow, -grow, grow, grow), corner, corner);
    }
    painter.restore();
}

PopupCard::PopupCard(qreal radius, QWidget* parent, bool framed) : QWidget(parent), m_radius(radius), m_framed(framed)
{
    if (!framed) {
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setColor(QColor(0, 0, 0, 26));
        shadow->setBlurRadius(20 * designUnit());
        shadow->setOffset(0, 10 * designUnit());
        setGraphicsEffect(shadow);
    }
    m_theme = ThemeState::instance().isDark().subscribe([this](const bool&) { update(); });
}

void PopupCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(dialog_parts::themed(0xFFFFFFFF, 0xFF1E293B));
    if (m_framed) {
        p.setPen(QPen(dialog_parts::themed(0xFFE2E8F0, 0xFF334155), 1));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
        return;
    }
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

// ---- PanelEntry ----

PanelEntry::PanelEntry(QWidget* window) : FloatingEntry(window) {}

std::pair<SoftShadow, SoftShadow> PanelEntry::cardShadows()
{
    const qreal unit = designUnit();
    return {SoftShadow{QColor(0, 0, 0, 18), 28 * unit, QPointF(0, 10 * unit)},
            SoftShadow{QColor(0, 0, 0, 10), 6 * unit, QPointF(0, 2 * unit)}};
}

void PanelEntry::paintEvent(QPaintEvent*)
{
    if (!m_card)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto [wide, close] = cardShadows();
    const QRectF body(m_card->geometry());
    paintSoftShadow(p, body, m_card->radius(), wide);
    paintSoftShadow(p, body, m_card->radius(), close);
}

// ---- ProfileMenuRow ----

ProfileMenuRow::ProfileMenuRow(const QString& id, const QString& icon, const QString& title, std::function<void()> tapped,
                               QWidget* parent)
    : kit::Hoverable<QWidget>(parent),
      m_tapped(std::move(tapped)),
      m_fullTitle(title)
{
    setObjectName(QStringLiteral("profileMenuRow_") + id);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(scaledInt(18), scaledInt(11), scaledInt(18), scaledInt(11));
    row->setSpacing(scaledInt(15));
    row->addWidget(AppIconWell::forProfileMenuItem(id, icon, this));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("profileMenuRowTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(dialog_parts::dialogFont(16, 600));
    m_title->setMinimumWidth(0);
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_title->setText(title);
    row->addWidget(m_title, 1);
    auto restyle = [this] {
        QPalette pal = m_title->palette();
        // The strongest text colour of the palette.
        pal.setColor(QPalette::WindowText, dialog_parts::themed(0xFF020617, 0xFFFFFFFF));
        m_title->setPalette(pal);
        update();
    };
    restyle();
    m_theme = ThemeState::instance().isDark().subscribe([restyle](const bool&) { restyle(); });
}

QString ProfileMenuRow::title() const
{
    return m_fullTitle;
}

void ProfileMenuRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_title->setText(m_title->fontMetrics().elidedText(m_fullTitle, Qt::ElideRight, std::max(0, m_title->width())));
}

void ProfileMenuRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill =
        hovered() ? dialog_parts::withOpacity(AppColors::primary(), 0.10) : dialog_parts::themed(0xFFFFFFFF, 0xFF1E293B);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    const qreal radius = 14 * designUnit();
    p.drawRoundedRect(QRectF(rect()), radius, radius);
    // A press lays a light primary splash over the row's own fill.
    if (m_pressed) {
        p.setBrush(dialog_parts::withOpacity(AppColors::primary(), 0.08));
        p.drawRoundedRect(QRectF(rect()), radius, radius);
    }
}

void ProfileMenuRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    update();
}

void ProfileMenuRow::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    update();
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_tapped) {
        auto tapped = m_tapped; // the tap may close the menu that holds this row
        tapped();
    }
}

} // namespace popup_menus
