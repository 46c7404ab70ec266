/*
 * Builds a page in the brand colour with a logo, two white texts and two large cards, and connects
 * each card to a controller coroutine. The cards know nothing of the controller: a left click or a
 * key press runs the callback they were given, and that callback starts the coroutine. The page
 * and both callbacks share ownership of the controller, so it stays alive while any of them
 * exists.
 */
#include "app/modules/option_selection/mobile/views/option_selection_mob_view.h"

#include "app/core/constants/assets_constants.h"
#include "app/custom_widgets/images/intro_picture.h"
#include "app/theme/material_icon.h"
#include "app/modules/option_selection/shared/controllers/option_selection_mob_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <functional>

namespace {

int units(int n)
{
    return customSizeScaler(n);
}

// The page itself: the brand colour edge to edge, in both themes.
class OptionSelectionPage final : public QWidget {
public:
    explicit OptionSelectionPage(std::shared_ptr<OptionSelectionMobController> controller) : m_controller(std::move(controller))
    {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), AppColors::primary());
    }

private:
    std::shared_ptr<OptionSelectionMobController> m_controller; // lives as long as the page
};

// One large choice: an icon on a translucent tile, a bold title and a line under it, the whole
// card tappable (and pressed with Enter or Space once it has the focus).
class OptionActionCard final : public QWidget {
public:
    OptionActionCard(MaterialIcon icon, QString title, QString subtitle, QColor colour, std::function<void()> onTap,
                     QWidget* parent)
        : QWidget(parent),
          m_icon(icon),
          m_title(std::move(title)),
          m_subtitle(std::move(subtitle)),
          m_colour(std::move(colour)),
          m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        // A plain QWidget takes no focus, so without this keyPressEvent would never be reached by
        // Tab or click.
        setFocusPolicy(Qt::StrongFocus);
        // The title is painted rather than held in a child label, so assistive tools can learn it
        // only from here.
        setAccessibleName(m_title);
        setFixedHeight(units(84));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    const QString& title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(box, units(theme::radius::card + 4), units(theme::radius::card + 4));
        p.fillPath(shape, m_colour);
        // QWidget repaints itself when such a widget gains or loses focus, so the ring comes and
        // goes without a handler here.
        if (hasFocus()) {
            p.setPen(QPen(colourAtOpacity(AppColors::whiteStatic(), 0.8), 2));
            p.drawPath(shape);
        }
        const int pad = units(theme::space::xxl);
        const int tile = units(48);
        // Centred in the height: at scale 1 a 48 tile in the 84 card starts at 18, and the 28
        // glyph sits 10 inside the tile.
        const QRectF tileBox(pad, (height() - tile) / 2.0, tile, tile);
        QPainterPath tileShape;
        tileShape.addRoundedRect(tileBox, units(theme::radius::card), units(theme::radius::card));
        p.fillPath(tileShape, colourAtOpacity(AppColors::whiteStatic(), 0.2));
        const int glyph = units(28);
        p.drawPixmap(QPointF(tileBox.center().x() - glyph / 2.0, tileBox.center().y() - glyph / 2.0),
                     materialicons::pixmap(m_icon, glyph, AppColors::whiteStatic(), devicePixelRatioF()));

        const int textLeft = int(tileBox.right()) + units(theme::space::xl);
        // The room between the tile and the right padding; both lines are elided to it, so long
        // texts never run past the padding.
        const int textWidth = width() - textLeft - pad;
        QFont titleFont = font();
        titleFont.setPixelSize(units(17));
        titleFont.setWeight(QFont::Bold);
        QFont lineFont = font();
        lineFont.setPixelSize(units(13));
        const int titleHeight = QFontMetrics(titleFont).height();
        const int lineHeight = QFontMetrics(lineFont).height();
        // Title, gap and second line are centred as one block. With heights of 20 and 16 and a gap
        // of 2, for example, an 84 card starts the title at (84 - 38) / 2 = 23.
        const int top = (height() - titleHeight - units(theme::space::xxs) - lineHeight) / 2;
        p.setPen(AppColors::whiteStatic());
        p.setFont(titleFont);
        p.drawText(QRect(textLeft, top, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(titleFont).elidedText(m_title, Qt::ElideRight, textWidth));
        p.setPen(colourAtOpacity(AppColors::whiteStatic(), 0.85));
        p.setFont(lineFont);
        p.drawText(QRect(textLeft, top + titleHeight + units(theme::space::xxs), textWidth, lineHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(lineFont).elidedText(m_subtitle, Qt::ElideRight, textWidth));
    }
    // Qt sends the release to the widget that took the press even if the pointer has since left
    // it, so the rect test lets a user cancel by sliding off the card.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Key_Enter is the keypad's key, separate from Key_Return. The early return keeps a
        // handled key from the base class, which would ignore it and let it travel on to the
        // parent.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_onTap) {
            m_onTap();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    MaterialIcon m_icon;
    QString m_title;
    QString m_subtitle;
    QColor m_colour;
    std::function<void()> m_onTap;
};

QLabel* whiteText(const QString& name, const QString& text, int size, QFont::Weight weight, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // With the default automatic format, a text that looks like HTML would be rendered as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(units(size));
    font.setWeight(weight);
    label->setFont(font);
    QPalette palette = label->palette();
    // WindowText is the palette role a QLabel draws its text with.
    palette.setColor(QPalette::WindowText, AppColors::whiteStatic());
    label->setPalette(palette);
    auto* shadow = new QGraphicsDropShadowEffect(label);
    shadow->setBlurRadius(units(8));
    shadow->setOffset(0, 1);
    shadow->setColor(colourAtOpacity(AppColors::blackStatic(), 0.3));
    // The label takes ownership of the effect and can carry only one; setting another deletes this
    // one.
    label->setGraphicsEffect(shadow);
    return label;
}

} // namespace

namespace option_selection_view {

// Layout order is screen order, from top to bottom. The returned page has no parent yet, so the
// caller must take it over; the widgets created here are its children and are deleted with it.
QWidget* page(const fw::RouteContext& ctx)
{
    auto c = ctx.find<OptionSelectionMobController>();
    auto* page = new OptionSelectionPage(c);
    page->setObjectName(QStringLiteral("optionSelectionMobView"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(units(20), units(24), units(20), units(24));
    column->setSpacing(0);
    // This stretch and the equal one after the subtitle split the spare height, which centres the
    // logo and texts above the cards and keeps the cards at the bottom.
    column->addStretch(1);
    auto* logo = new IntroPicture(AssetsConstants::ic_dashboard_logo, page);
    logo->setObjectName(QStringLiteral("optionSelectionLogo"));
    logo->setFixedSize(units(96), units(96));
    // The alignment keeps the logo centred at its fixed size; the texts are added without one, so
    // they span the column and wrap at its width.
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addSpacing(units(20));
    column->addWidget(
        whiteText(QStringLiteral("optionSelectionTitle"), QStringLiteral("Food delivered fast"), 28, QFont::Bold, page));
    column->addSpacing(units(8));
    column->addWidget(whiteText(QStringLiteral("optionSelectionSubtitle"),
                                QStringLiteral("Fresh meals and new opportunities, right at your fingertips."), 15, QFont::Normal,
                                page));
    column->addStretch(1);

    // Capturing c by value gives the callback its own share of the controller, so the pointer
    // cannot dangle while the card exists.
    auto* orderFood = new OptionActionCard(
        MaterialIcon::restaurantMenu, QStringLiteral("Order Food"), QStringLiteral("Explore restaurants near you"),
        AppColors::primaryDark(),
        [c] { fw::spawnHeld(c, &OptionSelectionMobController::onOrderFoodClick, QStringLiteral("optionSelection.orderFood")); },
        page);
    orderFood->setObjectName(QStringLiteral("optionOrderFood"));
    column->addWidget(orderFood);
    column->addSpacing(units(theme::space::xl));
    auto* partner = new OptionActionCard(
        MaterialIcon::storefront, QStringLiteral("Partner with Us"), QStringLiteral("Grow your business with us"),
        AppColors::slateStatic(),
        [c] { fw::spawnHeld(c, &OptionSelectionMobController::onPartnerWithUsClick, QStringLiteral("optionSelection.partner")); },
        page);
    partner->setObjectName(QStringLiteral("optionPartnerWithUs"));
    column->addWidget(partner);
    return page;
}

} // namespace option_selection_view
