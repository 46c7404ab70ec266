/*
 * Lets a catalogue entry be dragged by mouse onto the order panel. The toggle, the drag source and
 * the drop target work on one PosCatalogDragDrop, whose dragDropEnabled value decides whether a
 * drag may start and whether the target takes drops. The source filters the view's mouse events,
 * starts a QDrag once the pointer has moved far enough and attaches the entry as a C++ object. The
 * target recognises that object by its type and passes its payload to dropOnOrderPanel, whose
 * answer settles whether the drop is accepted.
 */
#include "app/modules/pos/shared/widgets/pos_drag_drop_widgets.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/controls/kit_motion.h"
#include "app/theme/material_icon.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QDrag>
#include <QtGui/QFontMetricsF>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

#include <cmath>

namespace {

constexpr qreal kChipMaxWidth = 220;
constexpr fw::Millis kHoverFade{160};

} // namespace

PosCatalogDragMime::PosCatalogDragMime(PosCatalogDragPayload payload) : m_payload(std::move(payload))
{
    // The format is present but its bytes are empty: the entry travels in m_payload. A receiver
    // has to cast the mime object to this class, which works only for a drag within the same
    // process.
    setData(kFormat, QByteArray());
}

// ---- PosDragDropToggle ------------------------------------------------------------------------

PosDragDropToggle::PosDragDropToggle(PosCatalogDragDrop& dragDrop, QWidget* parent) : QWidget(parent), m_dragDrop(dragDrop)
{
    setObjectName(QStringLiteral("posDragDropToggle"));
    setToolTip(TranslationKeys::textPosDragDropHint());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(customSizeScaler(6)));
    m_icon = new QLabel(this);
    m_text = new QLabel(TranslationKeys::textPosDragDrop(), this);
    m_text->setTextFormat(Qt::PlainText);
    auto* toggle = new pos_ui::PosSwitch(this);
    toggle->setObjectName(QStringLiteral("posDragDropSwitch"));
    m_switch = toggle;
    row->addWidget(m_icon);
    row->addWidget(m_text);
    row->addWidget(toggle);
    // The switch only reports the wish; the look changes through the subscription below, so a
    // change made elsewhere shows in the same way.
    QObject::connect(toggle, &QAbstractButton::toggled, this, [this](bool on) { m_dragDrop.setDragDropEnabled(on); });
    m_watch = dragDrop.dragDropEnabled.subscribe([this](bool) { restyle(); });
    m_theme = appThemeIsDarkMode().subscribe([this](bool) { restyle(); });
    restyle();
}

PosDragDropToggle::~PosDragDropToggle() = default;

// Takes the shared value as the truth and brings switch, icon and text into line with it. The
// colours are read at each call, which is why a theme change also has to come through here.
void PosDragDropToggle::restyle()
{
    const bool on = m_dragDrop.dragDropEnabled.value();
    if (m_switch->isChecked() != on) {
        // Without the blocker, setChecked would emit toggled and call setDragDropEnabled again
        // from inside the value's own notification.
        const QSignalBlocker quiet(m_switch);
        m_switch->setChecked(on);
    }
    const int glyph = int(std::round(customSizeScaler(18)));
    m_icon->setPixmap(materialicons::pixmap(MaterialIcon::openWith, glyph, on ? AppColors::primary() : pos_ui::kMutedText.now(),
                                            devicePixelRatioF()));
    m_text->setFont(kitcards::cardFont(13, on ? 600 : 400));
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::WindowText, on ? pos_ui::kStrongText.now() : pos_ui::kMutedText.now());
    m_text->setPalette(palette);
}

// ---- PosCatalogDraggable ----------------------------------------------------------------------

PosCatalogDraggable::PosCatalogDraggable(PosCatalogDragDrop& dragDrop, QAbstractItemView* view, EntryAt entryAt)
    : QObject(view),
      m_dragDrop(dragDrop),
      m_view(view),
      m_viewport(view->viewport()),
      m_entryAt(std::move(entryAt))
{
    // An item view receives its mouse events on the viewport, so a filter on the view itself would
    // miss them.
    m_viewport->installEventFilter(this);
}

QPixmap PosCatalogDraggable::feedbackChip(const QString& label, qreal devicePixelRatio)
{
    const QFont font = kitcards::cardFont(13, 600);
    const QFontMetricsF metrics(font);
    const qreal pad = customSizeScaler(10);
    const qreal glyph = std::round(customSizeScaler(18));
    const qreal shadow = 6;
    const qreal maxWidth = customSizeScaler(kChipMaxWidth);
    // Limits the whole chip to 220 units: at a scale of 1 the text gets at most 220 - 30 - 18 =
    // 172, and a longer label is elided.
    const qreal textWidth = std::min(metrics.horizontalAdvance(label), maxWidth - 3 * pad - glyph);
    // The three pads lie before the glyph, between glyph and text, and after the text. A glyph of
    // 18 over text 16 high gives a height of 18 + 16 = 34.
    const QSizeF chip(3 * pad + glyph + textWidth, std::max(glyph, metrics.height()) + 2 * pad * 0.8);
    // The 6 extra units make room for the shadow, which is shifted 2 right and 4 down. The size is
    // in device pixels, so a chip of 220 by 34 at ratio 2 needs 452 by 80.
    QPixmap pixmap((QSizeF(chip.width() + shadow, chip.height() + shadow) * devicePixelRatio).toSize());
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = customSizeScaler(10);
    QPainterPath soft;
    soft.addRoundedRect(QRectF(QPointF(2, 4), chip), radius, radius);
    painter.fillPath(soft, QColor(0, 0, 0, 40));
    QPainterPath body;
    body.addRoundedRect(QRectF(QPointF(0, 0), chip), radius, radius);
    painter.fillPath(body, AppColors::primary());
    painter.drawPixmap(QPointF(pad, (chip.height() - glyph) / 2),
                       materialicons::pixmap(MaterialIcon::dragIndicator, int(glyph), Qt::white, devicePixelRatio));
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QRectF text(2 * pad + glyph, 0, textWidth, chip.height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     metrics.elidedText(label, Qt::ElideRight, textWidth));
    return pixmap;
}

bool PosCatalogDraggable::eventFilter(QObject* watched, QEvent* event)
{
    // Compared with the viewport kept at the start, never asked of the view: the viewport still
    // receives events while the view around it is being destroyed (its QPointer not yet cleared),
    // and a call into the half-destroyed view is undefined.
    if (!m_viewport || watched != m_viewport.data())
        return false;
    // Past here only input events, which a widget under destruction no longer receives.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        // A press only arms the drag and is passed on, so the view still handles clicks and
        // selection.
        m_armed = press->button() == Qt::LeftButton && m_dragDrop.dragDropEnabled.value();
        m_pressed = press->position().toPoint();
        return false;
    }
    case QEvent::MouseButtonRelease: m_armed = false; return false;
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        if (!m_armed || !(move->buttons() & Qt::LeftButton)
            || (move->position().toPoint() - m_pressed).manhattanLength() < QApplication::startDragDistance())
            return false;
        // Disarmed before anything else, so one press makes one attempt at most, even when no
        // entry is found.
        m_armed = false;
        // Looked up where the press began, since the pointer may already be over a neighbouring
        // entry.
        PosCatalogueRowPtr entry = m_entryAt ? m_entryAt(m_pressed) : nullptr;
        // The setting is read again because it can change between press and move.
        if (!entry || !m_dragDrop.dragDropEnabled.value())
            return false;
        if (!m_view)
            return false;
        auto* drag = new QDrag(m_viewport);
        drag->setMimeData(new PosCatalogDragMime({entry}));
        drag->setPixmap(feedbackChip(posCatalogDragLabelFor(entry), m_view->devicePixelRatioF()));
        drag->setHotSpot(QPoint(0, 0)); // the chip's top-left corner follows the pointer
        m_dragging = entry;
        m_viewport->update();
        // exec runs its own event loop, in which the view can be destroyed, and this object, its
        // child, with it. The local pointer is therefore tested before any member is touched.
        const QPointer<QWidget> viewport = m_viewport;
        drag->exec(Qt::CopyAction);
        if (viewport) {
            m_dragging.reset();
            viewport->update();
        }
        // The move is consumed, so the view does not act on it as well.
        return true;
    }
    default: return false;
    }
}

// ---- PosCatalogDropTarget ---------------------------------------------------------------------

PosCatalogDropTarget::PosCatalogDropTarget(PosCatalogDragDrop& dragDrop, QWidget* child, QWidget* parent)
    : QWidget(parent),
      m_dragDrop(dragDrop)
{
    setObjectName(QStringLiteral("posCatalogDropTarget"));
    m_motion = std::make_unique<KitMotion>(0, [this](qreal level) {
        m_hover = level;
        update();
    });
    auto* layout = new QHBoxLayout(this);
    // Keeps the child clear of the outline, which this widget paints beneath its children.
    // Rounding up covers a fractional width: 2.5 becomes 3.
    const int edge = int(std::ceil(customSizeScaler(2)));
    layout->setContentsMargins(edge, edge, edge, edge);
    if (child)
        layout->addWidget(child);
    // Switching off in the middle of a drag also fades the highlight. The call after subscribing
    // applies the current value.
    auto follow = [this](bool on) {
        setAcceptDrops(on);
        if (!on)
            animateHover(false);
    };
    m_watch = dragDrop.dragDropEnabled.subscribe(follow);
    follow(dragDrop.dragDropEnabled.value());
}

PosCatalogDropTarget::~PosCatalogDropTarget() = default;

void PosCatalogDropTarget::animateHover(bool on)
{
    m_motion->animateTo(on ? 1.0 : 0.0, kHoverFade, QEasingCurve::OutCubic);
}

void PosCatalogDropTarget::dragEnterEvent(QDragEnterEvent* event)
{
    // The type test turns away drags from other sources, such as files or text.
    if (m_dragDrop.acceptsDrop() && dynamic_cast<const PosCatalogDragMime*>(event->mimeData())) {
        event->acceptProposedAction();
        animateHover(true);
        return;
    }
    event->ignore();
}

void PosCatalogDropTarget::dragLeaveEvent(QDragLeaveEvent*)
{
    animateHover(false);
}

void PosCatalogDropTarget::dropEvent(QDropEvent* event)
{
    // Qt sends no leave event after a drop, so the highlight has to be faded here, whether or not
    // the drop is taken.
    animateHover(false);
    const auto* mime = dynamic_cast<const PosCatalogDragMime*>(event->mimeData());
    // The cast is tested first, so dropOnOrderPanel runs only with a real payload.
    if (!mime || !m_dragDrop.dropOnOrderPanel(mime->payload())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void PosCatalogDropTarget::paintEvent(QPaintEvent*)
{
    if (m_hover <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = customSizeScaler(2);
    // A stroke is centred on its path, so moving in by half its width keeps the outline inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    const qreal radius = customSizeScaler(10);
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    // Fill and outline follow the fade together: at a level of 0.5 the fill has 3 percent opacity
    // and the outline 50.
    painter.fillPath(path, colourAtOpacity(AppColors::primary(), 0.06 * m_hover));
    painter.setPen(QPen(colourAtOpacity(AppColors::primary(), m_hover), width));
    painter.drawPath(path);
}
