/*
 * Lays out the phone account page: the constructor stacks the header above the scrolling body and
 * floats the back button over both, outside the layout. Because no layout places that button, it
 * is positioned once at the end of construction and again on each resize. The header paints its
 * own gradient and glow, while the page fills the background that shows through the transparent
 * body. Subscriptions for the back button's visibility and the light or dark look are kept in one
 * bag held by the page.
 */
#include "app/custom_widgets/layout/mobile_account_page_layout.h"

#include "app/core/constants/assets_constants.h"
#include "app/custom_widgets/controls/pointer_states.h"
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/visuals/auth_marks.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace mobile_account_page {

// Rounds to the nearest whole pixel, where a plain cast would cut down: a scaled 35.6 gives 36,
// not 35.
int px(qreal size)
{
    return int(std::lround(customSizeScaler(size)));
}

// The header: a dark translucent panel with rounded lower corners over a touch of the brand
// colour, with a soft glow behind the side picture.
class HeaderPanel final : public QWidget {
public:
    using QWidget::QWidget;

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
        // The curve takes the panel's corner as its control point. With a radius of 28 on a 300 by
        // 200 panel it runs from (300, 172) to (272, 200).
        shape.quadTo(r.bottomRight(), QPointF(r.right() - radius, r.bottom()));
        shape.lineTo(r.left() + radius, r.bottom());
        shape.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - radius));
        shape.closeSubpath();
        // Set before the fills, so the gradient, the veil and the glow are all cut to the rounded
        // shape and the page shows in the two lower corners.
        p.setClipPath(shape);
        QLinearGradient base(r.topLeft(), r.bottomRight());
        base.setColorAt(0, AppColors::primaryDark());
        base.setColorAt(1, AppColors::primary());
        p.fillRect(r, base);
        // The dark veil that keeps the white texts readable.
        p.fillRect(r, QColor(15, 23, 42, 200));
        // The glow is sized by the panel: at 400 by 200 its centre is (340, 70) and its radius
        // 220. It fades to zero opacity, so the fill leaves everything beyond that radius as it
        // was.
        QRadialGradient glow(QPointF(r.right() - r.width() * 0.15, r.top() + r.height() * 0.35), r.width() * 0.55);
        glow.setColorAt(0, colourAtOpacity(AppColors::primary(), 0.35));
        glow.setColorAt(1, colourAtOpacity(AppColors::primary(), 0));
        p.fillRect(r, glow);
    }
};

// The round back button over the header: a translucent white disc with a white arrow. Space,
// Enter and Return press it as a click does.
class BackButton final : public kit::Hoverable<QAbstractButton> {
public:
    explicit BackButton(QWidget* parent) : kit::Hoverable<QAbstractButton>(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(QStringLiteral("Back"));
        setFixedSize(px(40), px(40));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(hasFocus() ? AppColors::primary() : QColor(255, 255, 255, 70), hasFocus() ? 1.5 : 1));
        p.setBrush(QColor(255, 255, 255, underMouse() || isDown() ? 60 : 36));
        // Pulled in by 0.75, half the 1.5 focus ring, so the stroke stays inside the widget and is
        // not cut at the edges.
        p.drawEllipse(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
        // 26% off each side leaves the arrow 48% of the disc: 10.4 off a width of 40 leaves 19.2.
        const qreal inset = width() * 0.26;
        paintAuthMark(p, AuthMark::backArrow, QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Space is left to the base class, which already presses the button with it. Returning
        // here without calling the base leaves the event accepted, so the key does not travel on
        // to the parent.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }
};

QLabel* logoLabel(const QString& name, QWidget* parent)
{
    auto* logo = new QLabel(parent);
    logo->setObjectName(name);
    const int height = px(36);
    const QPixmap picture(AssetsConstants::resourcePath(AssetsConstants::ic_dashboard_logo));
    // If the picture can't be loaded the label stays empty, but it still gets its fixed height
    // below, so the header keeps its arrangement.
    if (!picture.isNull()) {
        const qreal dpr = parent->devicePixelRatioF();
        // Scaled in device pixels and then marked with the ratio: a height of 36 on a screen of
        // ratio 2 is drawn from 72 rows and stays sharp.
        QPixmap scaled = picture.scaledToHeight(int(height * dpr), Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(dpr);
        logo->setPixmap(scaled);
    }
    logo->setFixedHeight(height);
    logo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return logo;
}

} // namespace mobile_account_page

MobileAccountPageLayout::MobileAccountPageLayout(QWidget* title, QWidget* description, QWidget* content,
                                                 std::function<void()> onBack, const Options& options, QWidget* parent)
    : QWidget(parent),
      m_title(title),
      m_description(description)
{
    namespace map = mobile_account_page;
    const Names& names = options.names;
    setObjectName(names.page);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    // The header: room at the top for the back button, the logo, then the texts beside the picture.
    m_header = new map::HeaderPanel(this);
    m_header->setObjectName(names.header);
    if (options.headerHeight > 0)
        m_header->setFixedHeight(map::px(options.headerHeight));
    auto* column = new QVBoxLayout(m_header);
    // The top margin of 66 clears the floating back button, which starts at 16 and is 40 tall,
    // leaving 10 before the logo (all before scaling).
    column->setContentsMargins(map::px(20), map::px(66), map::px(16), map::px(26));
    column->setSpacing(map::px(12));
    column->addWidget(map::logoLabel(names.logo, m_header));
    column->addStretch(1);
    auto* row = new QHBoxLayout;
    row->setSpacing(map::px(12));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(map::px(8));
    for (QWidget* text : {title, description}) {
        // Either text may be null; it is then skipped and its accessor returns null.
        if (!text)
            continue;
        text->setParent(m_header);
        texts->addWidget(text);
    }
    row->addLayout(texts, 1);
    auto* side = new AuthMarkWidget(AuthMark::sideDish, QSize(map::px(108), map::px(108)), m_header);
    side->setObjectName(names.sidePicture);
    row->addWidget(side, 0, Qt::AlignBottom);
    column->addLayout(row);
    page->addWidget(m_header);

    // The content scrolls on its own below the header; the page paints the background.
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(names.body);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    if (names.bodyHolder.isEmpty()) {
        m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
        if (content) {
            m_scroll->setWidget(content);
            content->setAutoFillBackground(false); // setWidget turns it on
        }
    } else {
        // The holder's name becomes a style sheet selector, so it must be usable as one. Without
        // that rule the holder could paint its own background over the page's.
        m_scroll->setStyleSheet(QStringLiteral("QScrollArea, #%1 { background: transparent; }").arg(names.bodyHolder));
        auto* holder = new QWidget;
        holder->setObjectName(names.bodyHolder);
        auto* holderColumn = new QVBoxLayout(holder);
        holderColumn->setContentsMargins(map::px(20), map::px(24), map::px(20), map::px(24));
        holderColumn->setSpacing(0);
        if (content)
            holderColumn->addWidget(content);
        // Takes up the spare height, so content shorter than the view stays at the top.
        holderColumn->addStretch(1);
        m_scroll->setWidget(holder);
    }
    page->addWidget(m_scroll, 1);

    // The back button floats over the header.
    m_back = new map::BackButton(this);
    m_back->setObjectName(names.backButton);
    // An empty back action is allowed: the click then does nothing.
    QObject::connect(m_back, &QAbstractButton::clicked, this, [onBack = std::move(onBack)] {
        if (onBack)
            onBack();
    });
    if (options.showBackButton) {
        // The flag's present value is applied first, then the subscription follows its later
        // changes.
        m_back->setVisible(options.showBackButton->value());
        m_bindings += options.showBackButton->subscribe([back = m_back](const bool& shown) { back->setVisible(shown); });
    }
    placeBackButton();

    // A repaint is enough when the look switches, since paintEvent reads the background colour
    // afresh each time.
    m_bindings += ThemeState::instance().isDark().subscribe([this](const bool&) { update(); });
}

void MobileAccountPageLayout::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeBackButton();
}

void MobileAccountPageLayout::placeBackButton()
{
    // The place is fixed from the top left whatever the page's size, and raising keeps the header
    // from covering the button.
    m_back->move(mobile_account_page::px(16), mobile_account_page::px(16));
    m_back->raise();
}

void MobileAccountPageLayout::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::instance().pageBackground);
}
