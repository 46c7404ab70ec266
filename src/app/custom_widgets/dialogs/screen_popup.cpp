#include "app/custom_widgets/dialogs/screen_popup.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/dialogs/dialog_observers.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "app/theme/theme_state.h"

#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGraphicsEffect>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace screen_popup {

int plen(qreal length)
{
    return int(std::lround(customSizeScaler(length)));
}

constexpr qreal kPanelShare = 0.30;  // of the window, on a large screen
constexpr qreal kNarrowShare = 0.92; // of the window, on a large-screen build shown small
constexpr qreal kPhoneSideRoom = 24; // the phone's card is this much narrower than the window
constexpr qreal kPhoneHeightShare = 0.90;
constexpr qreal kMargin = 10;
constexpr auto kPanelDuration = fw::Millis(250);
constexpr auto kCardDuration = fw::Millis(300);

// Draws a page that fills its card to the edges inside the card's rounded shape, with smooth
// (antialiased) corners; a widget mask would cut them pixel by pixel.
class PopupPageCornerClip : public QGraphicsEffect {
public:
    PopupPageCornerClip(QObject* parent, qreal radius) : QGraphicsEffect(parent), m_radius(radius) {}

protected:
    void draw(QPainter* painter) override
    {
        QPoint offset;
        const QPixmap page = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        if (page.isNull())
            return;
        QImage clipped(page.size(), QImage::Format_ARGB32_Premultiplied);
        clipped.setDevicePixelRatio(page.devicePixelRatio());
        clipped.fill(Qt::transparent);
        {
            // The rounded shape first, then the page kept only where the shape covers.
            QPainter p(&clipped);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            const qreal radius = customSizeScaler(m_radius);
            p.drawRoundedRect(QRectF(QPointF(0, 0), page.deviceIndependentSize()), radius, radius);
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.drawPixmap(0, 0, page);
        }
        painter->drawImage(offset, clipped);
    }

private:
    qreal m_radius;
};

// The card the page sits on (or, bare, only the page's bounds).
class Card : public QWidget {
public:
    Card(QWidget* page, bool bare, bool padded, qreal radius) : m_bare(bare), m_radius(radius)
    {
        setObjectName(QStringLiteral("screenPopupCard"));
        setAttribute(Qt::WA_TranslucentBackground);
        m_layout = new QVBoxLayout(this);
        if (!bare && padded)
            m_layout->setContentsMargins(plen(10), plen(20), plen(10), plen(10));
        else
            m_layout->setContentsMargins(0, 0, 0, 0);
        if (page) {
            m_layout->addWidget(page);
            if (!bare && !padded) // a padded page stays clear of the rounded corners
                page->setGraphicsEffect(new PopupPageCornerClip(page, radius));
        }
        m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
    }

    // The height the page asks for at `width`, with the card's insets.
    int heightFor(int width) const
    {
        return m_layout->hasHeightForWidth() ? m_layout->totalHeightForWidth(width) : m_layout->totalSizeHint().height();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_bare)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(dialog_parts::themed(0xFFF8FAFC, 0xFF0F172A));
        p.drawRoundedRect(QRectF(rect()), customSizeScaler(m_radius), customSizeScaler(m_radius));
    }

private:
    bool m_bare;
    qreal m_radius;
    QVBoxLayout* m_layout = nullptr;
    fw::Subscription m_theme;
};

// Fills the window over the barrier and places the card; a press outside the card acts as a
// tap on the barrier.
class Surface : public QWidget {
public:
    Surface(const fw::RouteContext& ctx, QWidget* page, ScreenPopupOptions options)
        : m_navigator(ctx.navigator()),
          m_id(ctx.id),
          m_dialog(ctx.dialog()),
          m_options(std::move(options))
    {
        setObjectName(QStringLiteral("screenPopup"));
        setAttribute(Qt::WA_TranslucentBackground);
        m_card = new Card(page, m_options.bareContent, m_options.addPadding, m_options.cornerRadius);
        m_card->setParent(this);
        if (m_options.elevation > 0)
            m_card->installEventFilter(this);
    }

    QWidget* card() const { return m_card; }

protected:
    // The shadow follows the card as its entrance moves it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_card && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            update();
        return QWidget::eventFilter(watched, event);
    }
    bool event(QEvent* event) override
    {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::LayoutRequest)
            place();
        return handled;
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        place();
    }
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        place();
        if (!m_entered) {
            m_entered = true;
            const ScreenPopupGeometry g = screenPopupGeometry(size(), m_options);
            dialog_parts::playEntrance(m_card, entranceOf(g), g.duration, QEasingCurve::Linear);
        }
    }
    // Closing slides the card back out the way it came (at once with disableAnimation).
    void hideEvent(QHideEvent* event) override
    {
        if (m_entered && !m_left && !m_dialog.isOpen()) {
            m_left = true;
            const ScreenPopupGeometry g = screenPopupGeometry(size(), m_options);
            dialog_parts::playExit(m_card, entranceOf(g), g.duration, QEasingCurve::Linear);
        }
        QWidget::hideEvent(event);
    }
    // The card's shadow: rings of falling strength around it, deepest a little below it, as a
    // raised sheet throws one.
    void paintEvent(QPaintEvent*) override
    {
        if (m_options.bareContent || m_options.elevation <= 0)
            return;
        const qreal depth = customSizeScaler(m_options.elevation);
        const int rings = std::max(1, int(std::lround(depth / 2)));
        const qreal radius = customSizeScaler(m_options.cornerRadius);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF card(m_card->geometry());
        for (int i = rings; i >= 1; --i) {
            const qreal spread = depth * i / rings / 2;
            p.setBrush(QColor(0, 0, 0, std::max(1, 60 / rings)));
            p.drawRoundedRect(card.adjusted(-spread, -spread + depth / 4, spread, spread + depth / 4), radius + spread,
                              radius + spread);
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        if (m_card->geometry().contains(event->position().toPoint()))
            return;
        if (m_options.barrierDismissible && m_navigator)
            fw::spawn(m_navigator->requestClose(m_id), QStringLiteral("popup.close"));
    }

private:
    static dialog_parts::Entrance entranceOf(const ScreenPopupGeometry& g)
    {
        return g.sidePanel ? dialog_parts::Entrance::SlideFromRight : dialog_parts::Entrance::SlideFromBottom;
    }

    void place()
    {
        const ScreenPopupGeometry g = screenPopupGeometry(size(), m_options);
        const int margin = m_options.edgeMargin ? plen(*m_options.edgeMargin) : m_options.bareContent ? 0 : plen(kMargin);
        const int width = int(std::lround(dialog_parts::clampedLength(g.width, 0, this->width() - 2 * margin)));
        const qreal tallest = std::min<qreal>(g.maxHeight.value_or(height()), height() - 2 * margin);
        const int cardHeight = int(std::lround(dialog_parts::clampedLength(g.fillsHeight ? tallest : m_card->heightFor(width), 0, tallest)));
        QRect geometry(0, 0, width, cardHeight);
        if (g.sidePanel)
            geometry.moveTo(this->width() - margin - width, (height() - cardHeight) / 2);
        else if (g.bottomCentre)
            geometry.moveTo((this->width() - width) / 2, height() - margin - cardHeight);
        else
            geometry.moveCenter(rect().center());
        if (geometry != m_card->geometry()) {
            m_card->setGeometry(geometry);
            update();
        }
    }

    QPointer<fw::Navigator> m_navigator;
    fw::RouteId m_id;
    fw::DialogHandle m_dialog;
    ScreenPopupOptions m_options;
    Card* m_card = nullptr;
    bool m_entered = false;
    bool m_left = false;
};

} // namespace screen_popup

ScreenPopupGeometry screenPopupGeometry(const QSizeF& window, const ScreenPopupOptions& options, const ScreenClass& screen)
{
    // The screen class comes from the platform flags, never the window's width: the desktop build
    // counts every screen as wide, a side panel unless showCenter is set. A build without the
    // large-screen flag (the phone layout here) shows a phone's screens.
    const bool mobile = screen.mobileBuild || !screen.largeScreenPlatform;
    const bool narrow = !mobile && !screen.large;
    const bool wide = !mobile && screen.large;
    ScreenPopupGeometry g;
    g.sidePanel = wide && !options.showCenter;
    g.bottomCentre = mobile || narrow;
    if (mobile)
        g.width = std::max<qreal>(0, window.width() - customSizeScaler(screen_popup::kPhoneSideRoom));
    else
        g.width = window.width() * (screen.large ? screen_popup::kPanelShare : screen_popup::kNarrowShare);
    if (mobile || narrow)
        g.maxHeight = window.height() * screen_popup::kPhoneHeightShare;
    if (wide && options.desktopWebPopupWidthFraction)
        g.width = window.width() * *options.desktopWebPopupWidthFraction;
    if (wide && options.desktopWebPopupMaxHeightFraction) {
        g.maxHeight = window.height() * *options.desktopWebPopupMaxHeightFraction;
        g.fillsHeight = options.fillsMaxHeight;
    }
    // A picker drawn to its measure on a wide screen; elsewhere the class's own card.
    if (wide && options.fixedSize) {
        g.sidePanel = false;
        g.width = customSizeScaler(options.fixedSize->width());
        if (options.fixedSize->height() > 0) {
            g.maxHeight = customSizeScaler(options.fixedSize->height());
            g.fillsHeight = true;
        }
    }
    // A sheet keeps its margin on every side at every width, the phone's included.
    if (options.edgeMargin) {
        const qreal margin = customSizeScaler(*options.edgeMargin);
        g.sidePanel = false;
        g.bottomCentre = false;
        g.width = std::max<qreal>(0, window.width() - 2 * margin);
        g.maxHeight = std::max<qreal>(0, window.height() - 2 * margin);
        g.fillsHeight = true;
    }
    g.duration = options.disableAnimation ? fw::Millis(0)
        : options.entrance                ? *options.entrance
        : g.sidePanel                     ? screen_popup::kPanelDuration
                                          : screen_popup::kCardDuration;
    return g;
}

fw::DialogHandle showScreenDesignInPopup(fw::PageFactory page, ScreenPopupOptions options)
{
    fw::PopupOptions popup;
    popup.kind = fw::RouteKind::Dialog;
    popup.placement = fw::Placement::Fill;
    popup.barrierDismissible = options.barrierDismissible;
    popup.barrierColor = DialogObserver::barrierColor();
    popup.name = options.name.isEmpty() ? QStringLiteral("/popup") : options.name;
    return dialog_parts::openRootDialog(
        [page = std::move(page), options](const fw::RouteContext& ctx) -> QWidget* {
            return new screen_popup::Surface(ctx, page ? page(ctx) : nullptr, options);
        },
        std::move(popup));
}
