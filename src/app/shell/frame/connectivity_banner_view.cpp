/*
 * Shows the state of the shared banner controller in two widgets: a thin strip for the back-online
 * and slow states, and a cover over the page for offline. Both take their controller from
 * connectivityBannerController, so they react to the same bannerType value and are not up
 * together. Each builds its child widgets first, applies the current value by hand, then
 * subscribes the same lambda for later changes. The cover's button starts a detached check whose
 * only direct result is an error toast; the cover itself goes away when bannerType leaves offline.
 */
#include "app/shell/frame/connectivity_banner_view.h"

#include "app/custom_widgets/layout/flat_layout.h"
#include "app/theme/custom_font_style.h"
#include "app/core/services/connectivity_banner_controller.h"
#include "app/core/services/connectivity_service.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/registry.h"
#include "app/theme/theme_state.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace connectivity_banner_view_detail {

int scaled(qreal length)
{
    return int(std::lround(customSizeScaler(length)));
}

// Called afresh on each use and never stored, so the result fits the theme at that moment. The
// cover's title and its background pass one pair of colours to resolveColor in opposite order,
// which keeps them in contrast in either theme.
QColor mutedText()
{
    return resolveColor(QColor::fromRgb(0x94A3B8), QColor::fromRgb(0x64748B));
}

// The Wi-Fi-off sign of the icon font, in the muted grey of the moment.
class WifiOffIcon : public QWidget {
public:
    explicit WifiOffIcon(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("wifiOffIcon"));
        setFixedSize(scaled(72), scaled(72));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        // The glyph is sized from the widget's width and the pen colour is read here, so a repaint
        // is enough to follow a theme change.
        p.setFont(materialicons::font(width()));
        p.setPen(mutedText());
        p.drawText(rect(), Qt::AlignCenter, QString(QChar(static_cast<char16_t>(MaterialIcon::wifiOff))));
    }
};

// Takes only the font from the style; the colours come from setColours through the palette. Plain
// text format shows markup characters as they are, and word wrap is what makes heightForWidth
// usable for the cover's explanation.
QLabel* plainLabel(const QString& text, const TextStyle& style, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(style.font());
    return label;
}

// Changes two roles on a copy of the palette and leaves the others alone. The fill is drawn just
// for widgets with autoFillBackground on, such as the two strips; on the cover's title and text it
// is transparent and the cover's own paint shows through.
void setColours(QWidget* widget, const QColor& fill, const QColor& text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, fill);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

// The service is taken by value so that the coroutine holds its own reference while it is
// suspended; a reference parameter could dangle by then. Nothing of the overlay is used here, so
// the overlay may be gone when the answer arrives.
QCoro::Task<void> recheck(std::shared_ptr<ConnectivityService> service)
{
    auto reading = service->checkNow();
    const bool connected = co_await std::move(reading);
    if (!connected)
        SnackBarHelper::error(QStringLiteral("No connection. Please try again."));
}

} // namespace connectivity_banner_view_detail

namespace cbv = connectivity_banner_view_detail;

// Looks up before it creates, so a controller registered earlier is kept and later callers share
// the one put here. The service is looked up once, at creation; checkConnection copes with a
// controller that has none.
std::shared_ptr<ConnectivityBannerController> connectivityBannerController()
{
    auto& registry = fw::Registry::instance();
    if (auto found = registry.find<ConnectivityBannerController>())
        return found;
    fw::Registry::PutOptions options;
    options.permanent = true;
    return registry.put<ConnectivityBannerController>(
        std::make_shared<ConnectivityBannerController>(registry.find<ConnectivityService>()), options);
}

ConnectivityBanner::ConnectivityBanner(QWidget* parent) : ConnectivityBanner(connectivityBannerController(), parent) {}

ConnectivityBanner::ConnectivityBanner(std::shared_ptr<ConnectivityBannerController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("connectionStrip"));
    // Unscaled, and the same 25 that sizeHint reports; change both together.
    setFixedHeight(25);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_text = cbv::plainLabel(QString(), TextStyle{Qt::white, 500, 12}, this);
    m_text->setObjectName(QStringLiteral("connectionStripText"));
    layout->addWidget(m_text);
    // The text doubles as the visibility flag: a type that matches neither branch leaves it empty,
    // which hides the strip and skips the recolouring. It uses m_text, so the label must exist
    // before the first call below.
    auto apply = [this](const ConnectivityBannerType& type) {
        QColor fill;
        QString text;
        if (type == ConnectivityBannerType::backOnline) {
            fill = QColor::fromRgb(0x1B5E20);
            text = QStringLiteral("Back online");
        } else if (type == ConnectivityBannerType::slow) {
            fill = QColor::fromRgb(0xE65100);
            text = QStringLiteral("Slow connection");
        }
        setVisible(!text.isEmpty());
        if (text.isEmpty())
            return;
        cbv::setColours(this, fill, Qt::white);
        cbv::setColours(m_text, fill, Qt::white);
        m_text->setText(text);
    };
    apply(m_controller->bannerType.value());
    m_state = m_controller->bannerType.subscribe(apply);
}

QSize ConnectivityBanner::sizeHint() const
{
    return {0, 25};
}

NoInternetOverlay::NoInternetOverlay(QWidget* parent) : NoInternetOverlay(connectivityBannerController(), parent) {}

NoInternetOverlay::NoInternetOverlay(std::shared_ptr<ConnectivityBannerController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("offlineOverlay"));
    auto* layout = kit::flatLayout<QVBoxLayout>(this, 0);
    layout->addStretch(1);
    layout->addWidget(new cbv::WifiOffIcon(this), 0, Qt::AlignHCenter);
    layout->addSpacing(cbv::scaled(16));
    m_title = cbv::plainLabel(QStringLiteral("No Internet Connection"), TextStyle{{}, 700, 18}, this);
    m_title->setObjectName(QStringLiteral("offlineTitle"));
    layout->addWidget(m_title);
    layout->addSpacing(cbv::scaled(8));
    m_text = cbv::plainLabel(QStringLiteral("Please check your connection. This screen will disappear when you're back online."),
                             TextStyle{{}, 500, 14}, this);
    m_text->setObjectName(QStringLiteral("offlineText"));
    m_text->setFixedWidth(cbv::scaled(440));
    // Has to follow both the font and the fixed width, since the wrapped height is computed from
    // them.
    m_text->setMinimumHeight(m_text->heightForWidth(m_text->width())); // a wrapped label in a centring layout asks too little
    layout->addWidget(m_text, 0, Qt::AlignHCenter);
    layout->addSpacing(cbv::scaled(24));
    m_check = new QPushButton(QStringLiteral("Check Connection"), this);
    m_check->setObjectName(QStringLiteral("checkConnectionButton"));
    m_check->setFixedSize(cbv::scaled(200), cbv::scaled(44));
    m_check->setCursor(Qt::PointingHandCursor);
    m_check->setFont(TextStyle{Qt::white, 600, customSizeScaler(14)}.font());
    m_check->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:%2px;}"
                                          "QPushButton:focus{outline:none;}")
                               .arg(AppColors::primary().name())
                               .arg(cbv::scaled(8)));
    connect(m_check, &QPushButton::clicked, this, [this] { checkConnection(); });
    layout->addWidget(m_check, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    m_strip = cbv::plainLabel(QStringLiteral("No connection"), TextStyle{{}, 500, 12}, this);
    m_strip->setObjectName(QStringLiteral("offlineStrip"));
    m_strip->setFixedHeight(cbv::scaled(25));
    m_strip->setAutoFillBackground(true);
    layout->addWidget(m_strip);

    // The cover is in no layout of its parent, so it takes the parent's rectangle here and follows
    // later resizes through the event filter.
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    applyColours();
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { applyColours(); });
    auto apply = [this](const ConnectivityBannerType& type) {
        const bool offline = type == ConnectivityBannerType::offline;
        setVisible(offline);
        // Widgets stacked above the cover since it was built would otherwise hide it. The focus
        // goes to the button because keys the button does not use travel up to the cover's
        // keyPressEvent.
        if (offline) {
            raise();
            m_check->setFocus(Qt::OtherFocusReason);
        }
    };
    apply(m_controller->bannerType.value());
    m_state = m_controller->bannerType.subscribe(apply);
}

void NoInternetOverlay::applyColours()
{
    const QColor strong = resolveColor(QColor::fromRgb(0xF8FAFC), QColor::fromRgb(0x0F172A));
    cbv::setColours(m_title, Qt::transparent, strong);
    cbv::setColours(m_text, Qt::transparent, cbv::mutedText());
    // The bar is black in the light theme and white in the dark one, its text the opposite.
    const bool dark = ThemeState::instance().isDark().value();
    cbv::setColours(m_strip, dark ? Qt::white : Qt::black, dark ? Qt::black : Qt::white);
    update();
}

// Only listens: the parent's rectangle is already the new one when the resize event arrives.
// Returning true for it would keep the event from the parent itself.
bool NoInternetOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void NoInternetOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), resolveColor(QColor::fromRgb(0x0F172A), QColor::fromRgb(0xF8FAFC)));
}

void NoInternetOverlay::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        event->accept(); // no going back while the connection is down
        return;
    }
    QWidget::keyPressEvent(event);
}

// Qt hands a Tab pressed on the button up to this parent. Returning true reports the focus as
// placed; false would mean that no widget took it.
bool NoInternetOverlay::focusNextPrevChild(bool)
{
    m_check->setFocus(Qt::TabFocusReason); // Tab stays on the cover
    return true;
}

// Without a service the click does nothing. A successful check shows nothing from here either.
void NoInternetOverlay::checkConnection()
{
    std::shared_ptr<ConnectivityService> service = m_controller ? m_controller->connectivity() : nullptr;
    if (!service)
        return;
    fw::spawn(cbv::recheck(std::move(service)), QStringLiteral("connectivity.check"));
}
