/*
 * Opens a sheet as a route whose widget fills the window and moves a rounded panel about inside
 * itself. The slide, the keyboard's height and the drag distance are kept as separate numbers, and
 * placePanel combines them into the panel's geometry, so a change to one of them has to end in
 * that call. A tap beside the panel or a long enough pull goes through dismiss, which slides an
 * attached sheet out and then asks the navigator to close the route. If that is refused,
 * settleBack restores the resting state and allows dismissing again.
 */
#include "app/custom_widgets/controls/bottom_sheet.h"

#include "app/custom_widgets/controls/hover_card.h"
#include "app/custom_widgets/controls/kit_motion.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"
#include "framework/async.h"
#include "framework/route_context.h"
#include "app/theme/theme_state.h"

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QInputMethod>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRegion>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace bottom_sheet_detail {

constexpr int kFloatingInset = 40;
constexpr fw::Millis kSlide{150};
constexpr fw::Millis kKeyboardFollow{200};

// The sheet's surface: the caller's content on a rounded panel of the sheet's colour.
class RoundedSheetPanel : public QWidget {
public:
    RoundedSheetPanel(QWidget* content, const RoundedSheetOptions& options, bool floating, QWidget* parent)
        : QWidget(parent),
          m_options(options),
          m_floating(floating)
    {
        setObjectName(QStringLiteral("roundedSheetPanel"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        if (content)
            column->addWidget(content);
        m_themeSub = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
    }

    // A colour given by the caller wins in both themes. Otherwise the page colour is read at each
    // paint, which is why the theme subscription just repaints.
    QColor fill() const { return m_options.backgroundColor ? *m_options.backgroundColor : AppColors::instance().pageBackground; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(shape(), fill());
    }

    // A content that paints its own background is kept inside the rounded corners too.
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The mask is in the panel's own coordinates, so it has to be rebuilt for every new size.
        // It clips child widgets as well, which painting the shape does not.
        setMask(QRegion(shape().toFillPolygon().toPolygon()));
    }

private:
    QPainterPath shape() const
    {
        const qreal r = m_options.radius;
        // A floating panel is rounded at all four corners, an attached one at two, since its lower
        // edge meets the edge of the window.
        const CardCorners corners = m_floating ? CardCorners::all(r) : CardCorners{r, r, 0, 0};
        return cardPath(QRectF(rect()), corners);
    }

    RoundedSheetOptions m_options;
    bool m_floating;
    fw::Subscription m_themeSub;
};

// Fills the window over the barrier: places the panel, takes taps beside it as dismissals and
// drags on it downwards as dismissals too.
class RoundedSheetFrame : public QWidget {
public:
    // An attached sheet starts with the slide at 1, out of view, and a floating one at 0, already
    // in place. The motions' callbacks use m_panel, so they may be started only after the panel is
    // created in the body.
    RoundedSheetFrame(const fw::RouteContext& ctx, QWidget* content, RoundedSheetOptions options, bool floating)
        : m_handle(ctx.dialog()),
          m_navigator(ctx.navigator()),
          m_options(options),
          m_floating(floating),
          m_slide(floating ? 0 : 1, [this](qreal) { placePanel(); }),
          m_keyboard(0, [this](qreal) { placePanel(); })
    {
        setObjectName(QStringLiteral("roundedSheet"));
        setAttribute(Qt::WA_TranslucentBackground);
        m_panel = new RoundedSheetPanel(content, m_options, floating, this);
        // The filter sees the panel's layout requests and the mouse events that reach the panel. A
        // press accepted by a child, such as a button, does not get here, so it does not begin a
        // drag.
        m_panel->installEventFilter(this);
        if (!floating) {
            // Lifted by the on-screen keyboard where the platform has one.
            QInputMethod* input = QGuiApplication::inputMethod();
            QObject::connect(input, &QInputMethod::keyboardRectangleChanged, this, [this, input] {
                // Follows the keyboard in both directions: an empty rectangle has height 0 and
                // lets the sheet down again.
                m_keyboard.animateTo(input->keyboardRectangle().height(), kKeyboardFollow, QEasingCurve::OutCubic);
            });
            m_slide.animateTo(0, kSlide, QEasingCurve::OutCubic);
        }
    }

    bool floating() const { return m_floating; }
    QWidget* panel() const { return m_panel; }

    // The panel's resting place for the frame's size.
    QRect panelRect() const
    {
        const QRect area = rect();
        const QSize hint = m_panel->sizeHint().expandedTo(m_panel->minimumSizeHint());
        if (m_floating) {
            // In a window of 1000 by 700 the inside is 920 by 620. Content 300 high is placed at y
            // 360, ending at 660; content taller than 620 is held to that. The lower bound of 0
            // keeps the clamp's limits in order when the window is less than 80 high.
            const QRect inside = area.adjusted(kFloatingInset, kFloatingInset, -kFloatingInset, -kFloatingInset);
            const int height = std::clamp(hint.height(), 0, std::max(0, inside.height()));
            // QRect::bottom() is the last row inside the rectangle, hence the + 1 before taking
            // off the height.
            return {inside.left(), inside.bottom() + 1 - height, inside.width(), height};
        }
        // The attached sheet's height comes from the factor, not from its content. In a window 800
        // high with a keyboard of 300 and a factor of 0.9, 500 is available, so the sheet is 450
        // high with its top at 50 and its lower edge on the keyboard.
        const int available = std::max(0, area.height() - int(std::round(m_keyboard.value())));
        const int height = int(std::round(available * std::clamp(m_options.maxHeightFactor, 0.0, 1.0)));
        return {0, available - height, area.width(), height};
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        placePanel();
    }

    void paintEvent(QPaintEvent*) override
    {
        // An attached sheet goes without a shadow.
        if (!m_floating)
            return;
        // The floating panel is a raised surface: its shadow falls on the barrier around it.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintCardShadow(painter, QRectF(m_panel->geometry()), CardCorners::all(m_options.radius),
                        {QColor(0, 0, 0, 70), QPointF(0, 8), 16, 0});
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // Beside the panel: the barrier.
        if (event->button() == Qt::LeftButton && !m_panel->geometry().contains(event->position().toPoint()))
            dismiss();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_panel)
            return QWidget::eventFilter(watched, event);
        switch (event->type()) {
        // The content's size hint may have changed, and the height of a floating panel follows it.
        // The event is still passed on to the panel.
        case QEvent::LayoutRequest: placePanel(); break;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                // Global coordinates are needed because the panel moves with the drag: a position
                // relative to it would shift along and the distance would come out wrong.
                m_dragFrom = mouse->globalPosition().y();
                m_dragging = true;
                return true;
            }
            break;
        }
        case QEvent::MouseMove:
            if (m_dragging) {
                // Pulling up past the starting point counts as 0, so the panel cannot be lifted
                // above its resting place.
                m_drag = std::max<qreal>(0, static_cast<QMouseEvent*>(event)->globalPosition().y() - m_dragFrom);
                placePanel();
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_dragging) {
                m_dragging = false;
                // Pulled down past a third of its height: gone; else it settles back.
                if (m_drag > m_panel->height() / 3.0) {
                    // m_drag keeps its value, so an attached sheet slides out from where it was
                    // let go. With a panel 450 high the limit is 150: a pull of 160 closes, one of
                    // exactly 150 settles back.
                    dismiss();
                } else {
                    m_drag = 0;
                    placePanel();
                }
                return true;
            }
            break;
        default: break;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    void placePanel()
    {
        // The slide is a share of the way from the resting top to the frame's lower edge. With a
        // height of 800 and a top at 50, a value of 1 adds 750 and puts the panel just out of
        // view, and 0.5 adds 375. The drag comes on top of that.
        QRect place = panelRect();
        // The slide runs from 1 (below the bottom edge) to 0 (in place).
        const int below = int(std::round(m_slide.value() * (height() - place.top())));
        place.translate(0, below + int(std::round(m_drag)));
        m_panel->setGeometry(place);
    }

    void dismiss()
    {
        // Further taps while the sheet is sliding out or waiting for an answer are ignored;
        // settleBack clears the flag.
        if (m_leaving)
            return;
        m_leaving = true;
        if (m_floating || !fw::animationsEnabled()) {
            requestClose();
            return;
        }
        // The request waits for the slide to end, so the sheet is already out of view when the
        // route is closed.
        m_slide.animateTo(1, kSlide, QEasingCurve::InCubic, [this] { requestClose(); });
    }

    void requestClose()
    {
        // The sheet's back guard, if any, has its say, as for a barrier tap; a refusal brings the
        // sheet back up.
        QPointer<fw::Navigator> navigator = m_navigator;
        // The frame and the navigator may both be destroyed while the answer is awaited, so the
        // coroutine holds guarded pointers and a copy of the route's id and does not touch this.
        QPointer<RoundedSheetFrame> self(this);
        const fw::RouteId id = m_handle.id();
        fw::spawn(
            [navigator, self, id]() -> QCoro::Task<> {
                // Stays false when the navigator has gone, so a frame that still exists comes back
                // instead of staying out of view and refusing further taps.
                bool closed = false;
                if (navigator)
                    closed = co_await navigator->requestClose(id);
                if (!closed && self)
                    self->settleBack();
            },
            QStringLiteral("sheet.dismiss"));
    }

    // Undoes a refused dismissal. The explicit placePanel applies the cleared drag at once, which
    // matters for a floating panel, whose slide already rests at 0.
    void settleBack()
    {
        m_leaving = false;
        m_drag = 0;
        m_slide.animateTo(0, kSlide, QEasingCurve::OutCubic);
        placePanel();
    }

    fw::DialogHandle m_handle;
    QPointer<fw::Navigator> m_navigator;
    RoundedSheetOptions m_options;
    bool m_floating;
    RoundedSheetPanel* m_panel = nullptr;
    KitMotion m_slide;
    KitMotion m_keyboard;
    qreal m_dragFrom = 0;
    qreal m_drag = 0;
    bool m_dragging = false;
    bool m_leaving = false;
};

} // namespace bottom_sheet_detail

using namespace bottom_sheet_detail;

namespace BottomSheetUtils {

fw::DialogHandle openRoundedBottomSheetRoute(fw::Navigator* navigator, fw::PageFactory content, RoundedSheetOptions options)
{
    // Without a navigator from the caller the root one is used; if there is none either, nothing
    // opens and the handle returned is a default one.
    if (!navigator)
        navigator = fw::Navigator::root();
    if (!navigator)
        return {};
    fw::PopupOptions popup;
    popup.kind = fw::RouteKind::Sheet;
    popup.name = QStringLiteral("/sheet");
    // The frame needs the whole window, because it works out the panel's place itself and catches
    // the taps beside it.
    popup.placement = fw::Placement::Fill;
    popup.barrierDismissible = true;
    popup.barrierColor = QColor(0, 0, 0, qRound(255 * 0.54));
    const bool floating = options.floating;
    // The factory is moved into the closure, so it does not depend on the caller's copy. An empty
    // factory gives a panel without content.
    return navigator->openSheet(
        [content = std::move(content), options, floating](const fw::RouteContext& ctx) -> QWidget* {
            return new RoundedSheetFrame(ctx, content ? content(ctx) : nullptr, options, floating);
        },
        std::move(popup));
}

} // namespace BottomSheetUtils
