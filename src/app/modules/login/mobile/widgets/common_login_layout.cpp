#include "app/modules/login/mobile/widgets/common_login_layout.h"

#include "app/core/constants/assets_constants.h"
#include "app/core/constants/custom_font_style.h"
#include "app/custom_widgets/visuals/material_icon.h"
#include "app/shell/theme/app_colors.h"
#include "framework/theme.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace common_login_layout {

qreal s(qreal size)
{
    return customSizeScaler(size);
}

// The header's picture: our own drawing of a phone with a shield on its screen (no picture of
// the kind is bundled).
class SidePicture final : public QWidget {
public:
    explicit SidePicture(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("commonLoginSidePicture"));
        setFixedSize(int(s(120)), int(s(150)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF area = QRectF(rect()).adjusted(s(18), s(6), -s(18), -s(6));
        const QColor primary = AppColors::primary();
        // A soft disc behind the phone.
        p.setPen(Qt::NoPen);
        p.setBrush(colourAtOpacity(primary, 0.22));
        const qreal radius = std::min(width(), height()) * 0.45;
        p.drawEllipse(QRectF(rect()).center(), radius, radius);
        // The phone.
        p.setBrush(QColor(0x1E293B));
        p.setPen(QPen(colourAtOpacity(Qt::white, 0.7), s(2)));
        p.drawRoundedRect(area, s(12), s(12));
        p.setPen(Qt::NoPen);
        p.setBrush(colourAtOpacity(Qt::white, 0.08));
        p.drawRoundedRect(area.adjusted(s(6), s(12), -s(6), -s(12)), s(6), s(6));
        // A shield with a tick.
        const QPointF c = area.center();
        const qreal w = area.width() * 0.48, h = area.width() * 0.56;
        QPainterPath shield;
        shield.moveTo(c.x(), c.y() - h / 2);
        shield.lineTo(c.x() + w / 2, c.y() - h / 2 + h * 0.18);
        shield.cubicTo(c.x() + w / 2, c.y() + h * 0.2, c.x() + w * 0.2, c.y() + h * 0.42, c.x(), c.y() + h / 2);
        shield.cubicTo(c.x() - w * 0.2, c.y() + h * 0.42, c.x() - w / 2, c.y() + h * 0.2, c.x() - w / 2,
                       c.y() - h / 2 + h * 0.18);
        shield.closeSubpath();
        p.setBrush(primary);
        p.drawPath(shield);
        QPainterPath tick;
        tick.moveTo(c.x() - w * 0.2, c.y());
        tick.lineTo(c.x() - w * 0.04, c.y() + h * 0.15);
        tick.lineTo(c.x() + w * 0.22, c.y() - h * 0.14);
        p.setPen(QPen(Qt::white, s(3), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
};

// The round back button over the header: a white disc with a dark arrow, drawn by us.
class BackButton final : public QWidget {
public:
    BackButton(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("commonLoginBackButton"));
        setAccessibleName(QStringLiteral("Back"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(int(s(42)), int(s(42)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawEllipse(QRectF(rect()).adjusted(1, 2, -1, 0));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        const int glyph = int(s(22));
        p.drawPixmap(QPointF((width() - glyph) / 2.0, (height() - glyph) / 2.0),
                     materialicons::pixmap(MaterialIcon::arrowBack, glyph, QColor(0x0F172A), devicePixelRatioF()));
        if (hasFocus()) {
            p.setPen(QPen(AppColors::primary(), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_onTap) {
            m_onTap();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

} // namespace common_login_layout

namespace cll = common_login_layout;

CommonLoginLayout::CommonLoginLayout(const QString& title, const QString& subtitle, QWidget* body, std::function<void()> onBack,
                                     QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("commonLoginLayout"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("commonLoginHeader"));
    m_header->setFixedHeight(int(cll::s(kHeaderHeight)));
    auto* column = new QVBoxLayout(m_header);
    const int side = int(cll::s(22));
    // Room at the top for the back button that floats over the header.
    column->setContentsMargins(side, int(cll::s(66)), side, int(cll::s(28)));
    column->setSpacing(int(cll::s(16)));

    auto* logo = new QLabel(m_header);
    logo->setObjectName(QStringLiteral("commonLoginLogo"));
    const int logoHeight = int(cll::s(48));
    const QPixmap picture(AssetsConstants::resourcePath(AssetsConstants::ic_dashboard_logo));
    if (!picture.isNull()) {
        const qreal dpr = devicePixelRatioF();
        QPixmap scaled = picture.scaledToHeight(int(logoHeight * dpr), Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(dpr);
        logo->setPixmap(scaled);
    }
    logo->setFixedHeight(logoHeight);
    column->addWidget(logo, 0, Qt::AlignLeft);
    column->addStretch(1);

    auto* row = new QHBoxLayout;
    row->setSpacing(int(cll::s(12)));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(int(cll::s(8)));
    m_title = new QLabel(title, m_header);
    m_title->setObjectName(QStringLiteral("commonLoginTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setFont(TextStyle{QColor(), QFont::Bold, cll::s(26)}.font());
    texts->addWidget(m_title);
    m_subtitle = new QLabel(subtitle, m_header);
    m_subtitle->setObjectName(QStringLiteral("commonLoginSubtitle"));
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setWordWrap(true); // wraps, never elided
    m_subtitle->setFont(TextStyle{QColor(), QFont::Normal, cll::s(14)}.font());
    m_subtitle->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    row->addWidget(new cll::SidePicture(m_header), 0, Qt::AlignBottom);
    column->addLayout(row);
    page->addWidget(m_header);

    m_body = new QScrollArea(this);
    m_body->setObjectName(QStringLiteral("commonLoginBody"));
    m_body->setFrameShape(QFrame::NoFrame);
    m_body->setWidgetResizable(true);
    m_body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_body->viewport()->setAutoFillBackground(false);
    m_body->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    if (body) {
        m_body->setWidget(body);
        body->setAutoFillBackground(false); // setWidget turns it on; the page paints the background
    }
    page->addWidget(m_body, 1);

    // Over the header, at its top left.
    auto* back = new cll::BackButton(std::move(onBack), this);
    back->move(int(cll::s(16)), int(cll::s(14)));
    back->raise();

    m_theme = fw::Theme::instance().isDark().subscribe([this](const bool&) { restyle(); });
    restyle();
}

void CommonLoginLayout::restyle()
{
    // The header stays dark in both modes; its texts are white.
    m_title->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
    m_subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(colourAtOpacity(Qt::white, 0.78).name(QColor::HexArgb)));
    update();
}

void CommonLoginLayout::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), AppColors::instance().pageBackground);
    // The dark translucent panel, rounded at the bottom, over a touch of the brand colour.
    const QRectF panel = QRectF(m_header->geometry());
    const qreal r = cll::s(28);
    QPainterPath shape;
    shape.moveTo(panel.topLeft());
    shape.lineTo(panel.topRight());
    shape.lineTo(panel.right(), panel.bottom() - r);
    shape.arcTo(QRectF(panel.right() - 2 * r, panel.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
    shape.lineTo(panel.left() + r, panel.bottom());
    shape.arcTo(QRectF(panel.left(), panel.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
    shape.closeSubpath();
    QLinearGradient tint(panel.topLeft(), panel.bottomRight());
    tint.setColorAt(0, AppColors::primary());
    tint.setColorAt(1, AppColors::primaryDark());
    p.fillPath(shape, tint);
    p.fillPath(shape, colourAtOpacity(QColor(0x0F172A), 0.86));
}
