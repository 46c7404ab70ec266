#include "app/modules/signup/mobile/widgets/common_signup_layout.h"

#include "app/core/constants/assets_constants.h"
#include "app/core/constants/custom_font_style.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/modules/signup/mobile/widgets/signup_mob_art.h"
#include "app/shell/theme/app_colors.h"
#include "framework/theme.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace signup_layout {

int px(qreal size)
{
    return int(std::lround(customSizeScaler(size)));
}

// The banner: a dark translucent panel with rounded lower corners and a soft brand glow.
class SignupHeaderBanner final : public QWidget {
public:
    explicit SignupHeaderBanner(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("signupHeader")); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        const qreal radius = customSizeScaler(28);
        QPainterPath shape;
        shape.moveTo(r.topLeft());
        shape.lineTo(r.topRight());
        shape.lineTo(r.right(), r.bottom() - radius);
        shape.quadTo(r.bottomRight(), QPointF(r.right() - radius, r.bottom()));
        shape.lineTo(r.left() + radius, r.bottom());
        shape.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - radius));
        shape.closeSubpath();
        p.setClipPath(shape);
        QLinearGradient base(r.topLeft(), r.bottomRight());
        base.setColorAt(0, AppColors::primaryDark());
        base.setColorAt(1, AppColors::primary());
        p.fillRect(r, base);
        // The dark veil that makes the white texts readable.
        p.fillRect(r, QColor(15, 23, 42, 200));
        QRadialGradient glow(QPointF(r.right() - r.width() * 0.15, r.top() + r.height() * 0.35), r.width() * 0.55);
        glow.setColorAt(0, colourAtOpacity(AppColors::primary(), 0.35));
        glow.setColorAt(1, colourAtOpacity(AppColors::primary(), 0));
        p.fillRect(r, glow);
    }
};

// The round back button over the banner: a translucent white disc with a white arrow.
class SignupBackButton final : public QAbstractButton {
public:
    explicit SignupBackButton(QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("signupBackButton"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAccessibleName(QStringLiteral("Back"));
        const int side = px(40);
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 255, 70), 1));
        p.setBrush(QColor(255, 255, 255, underMouse() || isDown() ? 60 : 36));
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        const qreal inset = width() * 0.26;
        paintSignupArt(p, SignupArt::toolbarBack, QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }
    void enterEvent(QEnterEvent* event) override
    {
        QAbstractButton::enterEvent(event);
        update();
    }
    void leaveEvent(QEvent* event) override
    {
        QAbstractButton::leaveEvent(event);
        update();
    }
};

QLabel* logoLabel(QWidget* parent)
{
    auto* logo = new QLabel(parent);
    logo->setObjectName(QStringLiteral("signupLogo"));
    const int height = px(30);
    const QPixmap picture(AssetsConstants::resourcePath(AssetsConstants::ic_dashboard_logo));
    if (!picture.isNull()) {
        const qreal dpr = parent ? parent->devicePixelRatioF() : 1.0;
        QPixmap scaled = picture.scaledToHeight(int(height * dpr), Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(dpr);
        logo->setPixmap(scaled);
    }
    logo->setFixedHeight(height);
    logo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return logo;
}

} // namespace signup_layout

CommonSignupLayout::CommonSignupLayout(const QString& title, const QString& description, QWidget* content,
                                       std::function<void()> onBack, const fw::Rx<bool>* showBackButton, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("commonSignupLayout"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    // The banner: room for the back button, then the logo, title and description beside the
    // side picture.
    m_header = new signup_layout::SignupHeaderBanner(this);
    auto* banner = new QHBoxLayout(m_header);
    banner->setContentsMargins(signup_layout::px(20), signup_layout::px(68), signup_layout::px(14), signup_layout::px(26));
    banner->setSpacing(signup_layout::px(10));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(signup_layout::px(8));
    texts->addWidget(signup_layout::logoLabel(m_header));
    texts->addSpacing(signup_layout::px(4));

    CustomTextOptions titleOptions;
    titleOptions.style = TextStyle{AppColors::whiteStatic(), 700, customSizeScaler(28)};
    titleOptions.maxLines = 2;
    titleOptions.overflow = TextOverflow::Ellipsis;
    auto* titleText = new CustomText(title, titleOptions, m_header);
    titleText->setObjectName(QStringLiteral("signupTitle"));
    texts->addWidget(titleText);

    CustomTextOptions descriptionOptions;
    descriptionOptions.style = TextStyle{colourAtOpacity(AppColors::whiteStatic(), 0.88), 400, customSizeScaler(14)};
    descriptionOptions.maxLines = 3;
    descriptionOptions.overflow = TextOverflow::Ellipsis;
    auto* descriptionText = new CustomText(description, descriptionOptions, m_header);
    descriptionText->setObjectName(QStringLiteral("signupDescription"));
    texts->addWidget(descriptionText);
    banner->addLayout(texts, 1);

    auto* side = new SignupArtWidget(SignupArt::loginScreenSide, QSize(signup_layout::px(104), signup_layout::px(104)), m_header);
    side->setObjectName(QStringLiteral("signupSidePicture"));
    banner->addWidget(side, 0, Qt::AlignBottom);
    page->addWidget(m_header);

    // The screen's content scrolls on its own below the banner.
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("signupContentScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page paints the background (in the palette of the theme in force at each paint).
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, #signupContentHolder { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("signupContentHolder"));
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(signup_layout::px(20), signup_layout::px(24), signup_layout::px(20), signup_layout::px(24));
    holderColumn->setSpacing(0);
    if (content)
        holderColumn->addWidget(content);
    holderColumn->addStretch(1);
    m_scroll->setWidget(holder);
    page->addWidget(m_scroll, 1);

    // The back button floats over the banner.
    m_back = new signup_layout::SignupBackButton(this);
    QObject::connect(m_back, &QAbstractButton::clicked, this, [onBack = std::move(onBack)] {
        if (onBack)
            onBack();
    });
    if (showBackButton) {
        m_back->setVisible(showBackButton->value());
        m_bindings += showBackButton->subscribe([back = m_back](const bool& shown) { back->setVisible(shown); });
    }
    placeBackButton();

    m_bindings += fw::Theme::instance().isDark().subscribe([this](const bool&) { update(); });
}

void CommonSignupLayout::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeBackButton();
}

void CommonSignupLayout::placeBackButton()
{
    m_back->move(signup_layout::px(16), signup_layout::px(18));
    m_back->raise();
}

void CommonSignupLayout::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::instance().pageBackground);
}
