/*
 * Shows the connection state in two widgets, a thin strip and an overlay covering its parent, both
 * driven by the controller's bannerType. Each constructor builds its children, runs a local apply
 * function for the present value and then subscribes the same function to later changes, so the
 * children it touches have to exist by then. The overlay keeps to its parent's size through an
 * event filter. Its button starts a coroutine that reads the connection again; the overlay itself
 * goes away when bannerType changes, not when that reading succeeds.
 */
#include "app/custom_widgets/connectivity/connectivity_banner_view.h"

#include "app/core/services/connectivity_banner_controller.h"
#include "app/core/services/connectivity_flag.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/feedback.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace connectivity_banner_view_detail {

// A Wi-Fi sign crossed out, drawn so it follows the palette.
class WifiOffIcon : public QWidget {
public:
    explicit WifiOffIcon(QWidget* parent) : QWidget(parent) { setFixedSize(72, 72); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = AppColors::instance().shade600;
        p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
        const QPointF base(width() / 2.0, height() * 0.78);
        // Quarter arcs centred on straight up, with radii 14, 28 and 42 around the dot. In the 72
        // pixel square the dot is at (36, 56.16), so the widest arc peaks at about 14 and spans
        // about 6 to 66 sideways.
        for (int i = 1; i <= 3; ++i) {
            const double r = 14.0 * i;
            p.drawArc(QRectF(base.x() - r, base.y() - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
        }
        p.setBrush(ink);
        p.drawEllipse(base, 3, 3);
        // The slash is drawn twice on the same line: first 9 wide in the page colour, then 5 wide
        // in ink. That leaves a gap of 2 on either side which separates it from the arcs, and it
        // works because the overlay is filled with the same page colour.
        p.setPen(QPen(AppColors::instance().pageBackground, 9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 8), QPointF(62, 66));
        p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 8), QPointF(62, 66));
    }
};

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Text is shown as written, so anything that looks like markup is not interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace connectivity_banner_view_detail

using connectivity_banner_view_detail::plainLabel;

ConnectionStrip::ConnectionStrip(std::shared_ptr<ConnectivityBannerController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("connectionStrip"));
    setFixedHeight(25);
    // Without this the Window colour that apply puts in the palette would not be painted behind a
    // child widget.
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_text = plainLabel(QString(), this);
    m_text->setObjectName(QStringLiteral("connectionStripText"));
    layout->addWidget(m_text);
    // Every type other than backOnline and slow leaves the text empty and hides the strip, offline
    // included, which the overlay covers. Hiding returns early, so the last text and colours stay
    // in place unseen.
    auto apply = [this](const ConnectivityBannerType& type) {
        QColor fill;
        QString text;
        if (type == ConnectivityBannerType::backOnline) {
            fill = QColor::fromRgba(0xFF1B5E20);
            text = QStringLiteral("Back online");
        } else if (type == ConnectivityBannerType::slow) {
            fill = QColor::fromRgba(0xFFE65100);
            text = QStringLiteral("Slow connection");
        }
        setVisible(!text.isEmpty());
        if (text.isEmpty())
            return;
        QPalette pal = palette();
        pal.setColor(QPalette::Window, fill);
        pal.setColor(QPalette::WindowText, Qt::white);
        setPalette(pal);
        m_text->setPalette(pal);
        m_text->setText(text);
    };
    // Sets the first state directly, without counting on the subscription to report it. Hiding
    // here is explicit, so showing the parent later does not bring the strip up with it.
    apply(m_controller->bannerType.value());
    m_state = m_controller->bannerType.subscribe(apply);
}

OfflineOverlay::OfflineOverlay(std::shared_ptr<ConnectivityBannerController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("offlineOverlay"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 0, 24, 0);
    layout->addStretch(1);
    auto* icon = new connectivity_banner_view_detail::WifiOffIcon(this);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    auto* title = plainLabel(QStringLiteral("No Internet Connection"), this);
    title->setObjectName(QStringLiteral("offlineTitle"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    auto* text =
        plainLabel(QStringLiteral("Please check your connection. This screen will disappear when you're back online."), this);
    // The width is fixed because the minimum height below is computed for exactly 440; at a
    // narrower width the text could wrap into more lines than it has room for.
    text->setFixedWidth(440);
    text->setMinimumHeight(text->heightForWidth(440)); // a wrapped label in a centring layout asks too little
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    m_check = new QPushButton(QStringLiteral("Check Connection"), this);
    m_check->setObjectName(QStringLiteral("checkConnectionButton"));
    m_check->setMinimumHeight(40);
    m_check->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:8px;padding:0 24px;}")
                               .arg(AppColors::primary().name()));
    connect(m_check, &QPushButton::clicked, this, [this] { checkConnection(); });
    layout->addWidget(m_check, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    auto* strip = plainLabel(QStringLiteral("No connection"), this);
    strip->setObjectName(QStringLiteral("offlineStrip"));
    strip->setFixedHeight(25);
    strip->setAutoFillBackground(true);
    QPalette stripPal = strip->palette();
    stripPal.setColor(QPalette::Window, AppColors::instance().shade800);
    stripPal.setColor(QPalette::WindowText, Qt::white);
    strip->setPalette(stripPal);
    layout->addWidget(strip);
    layout->setSpacing(8);
    layout->setContentsMargins(0, 0, 0, 0);

    if (parent) {
        // The overlay is not placed by a layout of the parent, so it follows the parent's resizes
        // itself. The filter reports later changes only, hence the geometry set at once below.
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    auto apply = [this](const ConnectivityBannerType& type) {
        const bool offline = type == ConnectivityBannerType::offline;
        setVisible(offline);
        // Siblings created after the overlay would otherwise lie on top of it. Repeated on each
        // change to offline, since the stacking may have changed meanwhile.
        if (offline)
            raise();
    };
    apply(m_controller->bannerType.value());
    m_state = m_controller->bannerType.subscribe(apply);
}

bool OfflineOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The parent is merely observed: its event goes on to it as usual.
    return QWidget::eventFilter(watched, event);
}

void OfflineOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Fills the whole area so that the page underneath does not show through.
    p.fillRect(rect(), AppColors::instance().pageBackground);
}

namespace connectivity_banner_view_detail {
// Runs apart from the overlay, which may be destroyed while the reading is awaited. The button is
// therefore held by a QPointer and tested afterwards. The toast does not depend on the button, so
// a failed reading is reported even when it has gone; a successful one is silent.
QCoro::Task<void> recheck(QPointer<QPushButton> button)
{
    auto reading = checkConnectionNow();
    const bool connected = co_await std::move(reading);
    if (button)
        button->setEnabled(true);
    if (!connected)
        fw::toastError(QStringLiteral("No connection. Please try again."));
}
} // namespace connectivity_banner_view_detail

void OfflineOverlay::checkConnection()
{
    // Stays disabled until recheck resumes, so a second click cannot start another reading
    // alongside the first.
    m_check->setEnabled(false);
    fw::spawn(connectivity_banner_view_detail::recheck(QPointer<QPushButton>(m_check)), QStringLiteral("connectivity.check"));
}
