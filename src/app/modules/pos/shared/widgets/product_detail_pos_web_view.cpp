/*
 * Draws the till's product pop-up: a shell with shadow and rounded frame, a shimmering placeholder
 * in it, and the details view that takes the placeholder's place. openProductDetailFrame registers
 * the controller for the route and builds the frame; showWhenReady waits for the controller's
 * content, and showContent then creates the view. Clicks in the view go to the controller, whose
 * observable values call back into rebuildOptionGroups, refreshSelection and refreshPrices, so the
 * selection is kept in the controller and not in the widgets. Those refreshes write to widgets
 * made by the build methods, so every section must be built before the first refresh runs.
 */
#include "app/modules/pos/shared/widgets/product_detail_pos_web_view.h"

#include "app/core/session/session_view.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/small_helpers.h"
#include "app/custom_widgets/controls/hover_card.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/theme/material_icon.h"
#include "app/models/business.h"
#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"
#include "app/custom_widgets/visuals/catalog_pills.h"
#include "app/custom_widgets/controls/popup_choice_tile.h"
#include "app/modules/pos/shared/widgets/pos_time_deal_info_pills.h"
#include "app/modules/pos/shared/widgets/pos_web_image_gallery.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/controls/kit_motion.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtGui/QFontMetrics>
#include <cmath>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtSvg/QSvgRenderer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

using Popup = ProductDetailPosMobController;

// A group with eight available options shows five tiles and folds three away. rebuildOptionGroups
// splits by this number and rebuildHiddenOptions cuts the tile list back to it, so both must use
// the same value.
constexpr int kVisibleOptions = 5;

QString amountText(int64_t amount)
{
    return AppUtils::getAmountWithCurrency(QString::number(amount));
}

// Takes an existing label, so a subclass such as PdpOneLine can be styled too. A later
// setStyleSheet on the label replaces this sheet as a whole, which is why callers set a colour of
// their own after this call.
QLabel* pdpStyled(QLabel* label, qreal size, int weight, const QString& name = {})
{
    label->setTextFormat(Qt::PlainText); // names and descriptions come from the catalogue
    label->setFont(dialog_parts::dialogFont(size, weight));
    // The theme's text colour, so the pop-up reads in dark mode too; muted and accent labels
    // set their own.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(dialog_parts::foreground().name(QColor::HexArgb)));
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

QLabel* pdpLabel(const QString& text, qreal size, int weight, QWidget* parent, const QString& name = {})
{
    return pdpStyled(new QLabel(text, parent), size, weight, name);
}

// The alpha is kept in the text, so a tint at 12 % stays translucent in a style sheet; the default
// name format would drop it and give the full colour.
QString pdpColour(const QColor& colour)
{
    return colour.name(QColor::HexArgb);
}

// A rounded box with a border and a fill, read from the palette when painted.
class PdpCard : public QWidget {
public:
    explicit PdpCard(QWidget* parent = nullptr) : QWidget(parent) {}
    // Called on every paint, so a card whose colours depend on the selection needs only an
    // update() to change. Left unset, the card uses the soft border and the card surface.
    std::function<std::pair<QColor, QColor>()> colours; // border, fill
    // When set, the fill runs diagonally from the fill colour (top left) to this one.
    std::function<QColor()> fillTo;
    qreal radius = 14;
    // A bar (radius 0) may draw its border on some edges only: a header's bottom, a footer's top.
    Qt::Edges edges = Qt::TopEdge | Qt::BottomEdge | Qt::LeftEdge | Qt::RightEdge;
    // Room kept around the card for its soft shadow (none at 0); the caller's margins add it.
    int shadowRoom = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppColors& palette = AppColors::instance();
        auto [border, fill] = colours ? colours() : std::pair{palette.borderSoft, palette.cardSurface};
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // With a room of 8 the box is drawn 8 pixels in at the sides, 4 at the top and 12 at the
        // bottom: the shadow is moved down by half the room, so it needs more space below than
        // above.
        const QRectF outer = QRectF(rect()).adjusted(shadowRoom, shadowRoom / 2.0, -shadowRoom, -shadowRoom * 1.5);
        if (shadowRoom > 0)
            paintCardShadow(painter, outer, CardCorners::all(radius),
                            {colourAtOpacity(AppColors::blackStatic(), 0.08), QPointF(0, shadowRoom / 2.0), shadowRoom / 1.5, 0});
        // A one pixel pen is centred on its path, so moving in by half a pixel puts the whole line
        // inside the box and keeps it sharp.
        const QRectF box = outer.adjusted(0.5, 0.5, -0.5, -0.5);
        QBrush brush(fill);
        if (fillTo) {
            QLinearGradient wash(box.topLeft(), box.bottomRight());
            wash.setColorAt(0, fill);
            wash.setColorAt(1, fillTo());
            brush = QBrush(wash);
        }
        // `edges` counts only for a card with radius 0 that leaves an edge out. A rounded card
        // gets its full outline whatever `edges` says, because single sides can't follow the
        // corners.
        if (radius > 0 || edges == (Qt::TopEdge | Qt::BottomEdge | Qt::LeftEdge | Qt::RightEdge)) {
            painter.setPen(QPen(border, 1));
            painter.setBrush(brush);
            painter.drawRoundedRect(box, radius, radius);
            return;
        }
        // The partial border has no outline to fill, so the whole widget is filled first and the
        // chosen sides are drawn on top; the other way round the fill would cover them.
        painter.fillRect(rect(), brush);
        painter.setPen(QPen(border, 1));
        if (edges & Qt::TopEdge)
            painter.drawLine(box.topLeft(), box.topRight());
        if (edges & Qt::BottomEdge)
            painter.drawLine(box.bottomLeft(), box.bottomRight());
        if (edges & Qt::LeftEdge)
            painter.drawLine(box.topLeft(), box.bottomLeft());
        if (edges & Qt::RightEdge)
            painter.drawLine(box.topRight(), box.bottomRight());
    }
};

// Holds choice tiles and draws the soft shadow under the chosen one.
class PdpTileHolder final : public QWidget {
public:
    explicit PdpTileHolder(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A parent is painted before its children and a child can't draw outside its own
        // rectangle. Drawn here, the shadow lies under the tiles and can still spread into the
        // gaps between them.
        paintChoiceTileShadows(*this, painter);
    }
};

// A line of text on one line, cut with an ellipsis when the room is short; the whole text is
// its tooltip.
class PdpOneLine final : public QLabel {
public:
    PdpOneLine(const QString& text, QWidget* parent) : QLabel(parent), m_full(text)
    {
        setTextFormat(Qt::PlainText);
        setToolTip(text);
        // With the horizontal hint ignored, a long name can't widen the header; the label takes
        // the width that is left, down to the zero given by minimumSizeHint.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        QLabel::setText(text);
    }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        // The cut is made from m_full each time, not from the text on show, so a label that grows
        // again gets its missing words back. The width doesn't depend on the text, so setting it
        // here doesn't lead to another width change.
        QLabel::setText(fontMetrics().elidedText(m_full, Qt::ElideRight, width()));
    }

private:
    QString m_full;
};

constexpr MaterialIcon kPdpRestaurantMenu = static_cast<MaterialIcon>(0xe561);
constexpr MaterialIcon kPdpSparkle = static_cast<MaterialIcon>(0xe65f); // auto_awesome
const QString kPdpCartPicture = QStringLiteral(":/assets/common/svgs/ic_cart.svg");
constexpr fw::Millis kPdpAddFade{200};
constexpr qreal kPdpDisabledOpacity = 0.45;

// A one-colour picture of `side` logical pixels in `colour`, its shape fitted inside.
QPixmap pdpTintedPicture(const QString& path, int side, const QColor& colour, qreal dpr)
{
    QSvgRenderer renderer(path);
    // The image is made in device pixels: a side of 20 on a screen with ratio 2 gives 40 by 40. A
    // picture that can't be read leaves it transparent at that same size, so the caller's layout
    // doesn't shift.
    QImage image(QSize(side, side) * dpr, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&image);
        QSizeF shape = renderer.defaultSize();
        // The shape keeps its proportions and is centred: a picture of 24 by 12 in a 40 by 40
        // image becomes 40 by 20 and is drawn 10 pixels down.
        shape.scale(image.size(), Qt::KeepAspectRatio);
        renderer.render(&painter, QRectF(QPointF((image.width() - shape.width()) / 2, (image.height() - shape.height()) / 2), shape));
        // SourceIn keeps the alpha already painted and replaces the colour, so the fill below
        // colours the shape and leaves the surroundings clear. It must come after the render.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), colour);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // Without the ratio the 40 pixel image would be drawn 40 logical pixels wide instead of 20.
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}

// The add-to-cart button: the cart picture and the label in white on a diagonal brand gradient.
// Disabled it fades to 45 % over 200 ms, takes no taps and keeps the arrow pointer; its soft
// shadow (drawn by the footer under it) fades with it.
class PdpAddButton final : public QPushButton {
public:
    // The level starts at enabled, as a new button does, and each change of it while fading
    // repaints the button and its parent through repaintAll.
    explicit PdpAddButton(QWidget* parent)
        : QPushButton(parent),
          m_level(1, [this](qreal) { repaintAll(); })
    {}
    // 1 enabled, 0 disabled, in between while the look changes.
    qreal level() const { return m_level.value(); }
    // Maps the level onto the range from 0.45 to 1: level 0 gives 0.45, 0.5 gives 0.725 and 1
    // gives 1.
    qreal shownOpacity() const { return kPdpDisabledOpacity + (1 - kPdpDisabledOpacity) * level(); }
    // The pill drawn inside the button.
    QRectF pill() const { return QRectF(rect()); }

protected:
    void changeEvent(QEvent* event) override
    {
        QPushButton::changeEvent(event);
        if (event->type() != QEvent::EnabledChange)
            return;
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // The fade runs only once the button has been painted. Before that the level jumps, so a
        // pop-up that opens with the button disabled shows it pale from its first frame instead of
        // fading it out before the user's eyes.
        if (m_drawn)
            m_level.animateTo(isEnabled() ? 1 : 0, kPdpAddFade, QEasingCurve::Linear);
        else
            m_level.jumpTo(isEnabled() ? 1 : 0);
        repaintAll();
    }
    void paintEvent(QPaintEvent*) override
    {
        m_drawn = true;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The opacity applies to everything drawn after it, so the gradient, the focus ring, the
        // picture and the label fade as one.
        painter.setOpacity(shownOpacity());
        const QRectF box = pill();
        const qreal radius = customSizeScaler(12);
        QLinearGradient fill(box.topLeft(), box.bottomRight());
        fill.setColorAt(0, AppColors::primary());
        fill.setColorAt(1, AppColors::primaryDark());
        painter.setPen(hasFocus() ? QPen(dialog_parts::foreground(), 2) : QPen(Qt::NoPen));
        painter.setBrush(fill);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius, radius);
        // The picture and the label, centred together.
        const int side = int(std::lround(customSizeScaler(20)));
        const int gap = 8;
        const QFontMetrics metrics(font());
        const int textWidth = metrics.horizontalAdvance(text());
        // The picture, the gap and the label are centred as one block: in a button 200 wide with a
        // label of 92, the block is 20 + 8 + 92 = 120 and starts at 40.
        const qreal left = box.center().x() - (side + gap + textWidth) / 2.0;
        painter.drawPixmap(QPointF(left, box.center().y() - side / 2.0),
                           pdpTintedPicture(kPdpCartPicture, side, AppColors::whiteStatic(), devicePixelRatioF()));
        painter.setPen(AppColors::whiteStatic());
        painter.setFont(font());
        painter.drawText(QRectF(left + side + gap, box.top(), textWidth + 2, box.height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // Room for the picture, the gap and 24 pixels of padding at each end: a label of 80 asks
        // for 80 + 20 + 8 + 48 = 156. buildFooter uses the same sum for the minimum width, so the
        // two must change together.
        return {metrics.horizontalAdvance(text()) + 20 + 8 + 2 * 24, std::max(minimumHeight(), metrics.height() + 16)};
    }

private:
    // The parent is repainted as well because the glow under the button is painted by the footer
    // from level(); without it the glow would stay behind while the button fades.
    void repaintAll()
    {
        update();
        if (parentWidget())
            parentWidget()->update();
    }

    KitMotion m_level;
    bool m_drawn = false;
};

// The footer's bar: a top border and a soft shadow cast upwards over the details, both inside
// its own top band, and under the add button that button's soft brand shadow while enabled.
class PdpFooter final : public QWidget {
public:
    // The band is part of the footer's own height, so whoever lays out the footer has to add it to
    // the top margin; otherwise the controls would reach up into the shadow.
    explicit PdpFooter(QWidget* parent, int band) : QWidget(parent), m_band(band) { setObjectName(QStringLiteral("popupFooter")); }
    // Set by buildFooter to a child of this footer. Until then it is null, and paintEvent leaves
    // the glow out.
    PdpAddButton* add = nullptr;
    int band() const { return m_band; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColors& palette = AppColors::instance();
        // The bar starts below the band: with a band of 6 in a footer 74 high, the surface fills
        // the lower 68 and the shadow the upper 6.
        const QRectF bar = QRectF(rect()).adjusted(0, m_band, 0, 0);
        // The upward shadow: from clear at the band's top to a light shade at the bar's edge.
        QLinearGradient rise(QPointF(0, 0), QPointF(0, m_band));
        rise.setColorAt(0, colourAtOpacity(AppColors::blackStatic(), 0));
        rise.setColorAt(1, colourAtOpacity(AppColors::blackStatic(), 0.11));
        painter.fillRect(QRectF(0, 0, width(), m_band), rise);
        painter.fillRect(bar, palette.cardSurface);
        painter.setPen(QPen(palette.borderSoft, 1));
        painter.drawLine(QPointF(0, bar.top() + 0.5), QPointF(width(), bar.top() + 0.5));
        // The glow follows the fade, from an alpha of 0.35 at full level over 0.175 half way to
        // none when the button is disabled.
        if (add && add->isVisible() && add->level() > 0) {
            QColor glow = AppColors::primary();
            glow.setAlphaF(float(0.35 * add->level()));
            // The same one pixel inset and the same corner of 12 as the pill in
            // PdpAddButton::paintEvent; if they differ, the glow no longer fits the button's
            // outline.
            const QRectF under = QRectF(add->geometry()).adjusted(1, 1, -1, -1);
            paintCardShadow(painter, under, CardCorners::all(customSizeScaler(12)), {glow, QPointF(0, 4), 8, -2});
        }
    }

private:
    int m_band;
};

// The icon that opens a header: in the primary colour, on a square of its tint `side` wide with
// corners of `radius`.
QLabel* tintedIconTile(MaterialIcon icon, int side, int iconSize, int radius, QWidget* parent)
{
    // The glyph and its tint are taken from the theme when the tile is built, unlike PdpCard,
    // which asks for its colours at each paint.
    auto* tile = new QLabel(parent);
    tile->setFixedSize(side, side);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(materialicons::pixmap(icon, iconSize, AppColors::primary()));
    tile->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                            .arg(pdpColour(colourAtOpacity(AppColors::primary(), 0.12)), QString::number(radius)));
    return tile;
}

QWidget* sectionHeader(MaterialIcon icon, const QString& title, const QString& subtitle, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(tintedIconTile(icon, 32, 18, 8, row));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(pdpLabel(title, 15, QFont::DemiBold, row));
    // An empty subtitle adds no label at all, so no blank line stays under the title; the phone's
    // options section relies on this.
    if (!subtitle.isEmpty()) {
        auto* caption = pdpLabel(subtitle, 12, QFont::Normal, row);
        caption->setStyleSheet(QStringLiteral("color: %1;").arg(pdpColour(AppColors::instance().shade500)));
        texts->addWidget(caption);
    }
    layout->addLayout(texts, 1);
    return row;
}

// A section of the pop-up named `name`: its header over a column the caller fills.
std::pair<QWidget*, QVBoxLayout*> titledSection(const QString& name, MaterialIcon icon, const QString& title,
                                                const QString& subtitle, QWidget* parent)
{
    // The section belongs to `parent` but is in no layout yet: the caller adds it to one, and
    // fills the returned column, which the section owns.
    auto* section = new QWidget(parent);
    section->setObjectName(name);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(sectionHeader(icon, title, subtitle, section));
    return {section, column};
}

// A minimum of 1 and a maximum of 3 give "Select at least 1 item (max 3)", a minimum of 2 alone
// "Select at least 2 items", a maximum of 4 alone "Select up to 4 items (optional)". With no
// minimum and a maximum of 0 or 1 there is nothing to say and the text is empty;
// rebuildOptionGroups makes no hint label in that case.
QString optionGroupHintText(const OptionGroup& group)
{
    const int64_t min = group.minSelection;
    const int64_t max = group.maxSelection;
    const QString word = min == 1 ? QStringLiteral("item") : QStringLiteral("items");
    if (min > 0 && max > 0)
        return QStringLiteral("Select at least %1 %2 (max %3)").arg(min).arg(word).arg(max);
    if (min > 0)
        return QStringLiteral("Select at least %1 %2").arg(min).arg(word);
    if (max > 1)
        return QStringLiteral("Select up to %1 items (optional)").arg(max);
    return {};
}

QString pillStyle(const QColor& text, const QColor& fill)
{
    return QStringLiteral("color: %1; background: %2; border-radius: 9px; padding: 2px 8px;")
        .arg(pdpColour(text), pdpColour(fill));
}

} // namespace

// One option group's card and the widgets that follow the selection.
struct ProductDetailPosWebView::GroupCard {
    // A copy taken when the card is built, so the card and its click handlers don't depend on the
    // controller's list staying in place. The widget pointers below are owned by Qt's widget tree,
    // not by this struct.
    OptionGroup group;
    PdpCard* card = nullptr;
    QLabel* badge = nullptr;
    QLabel* pill = nullptr;
    // Starts with the tiles of the first five options; the folded ones are appended while the
    // group is open. refreshSelection goes through this list, so it must not keep a tile that has
    // been removed.
    std::vector<PosPopupChoiceTile*> tiles; // with the option id in their "optionId" property
    // The available options beyond the first five, kept as data so that their tiles can be made
    // each time the group is opened.
    std::vector<OptionItem> hidden;
    QWidget* hiddenArea = nullptr;
    QVBoxLayout* hiddenColumn = nullptr;
};

// Builds the sections from top to bottom, then subscribes to the controller, then fills the
// widgets from its current values. On the phone's page the accent, the header and the picture
// panel are left out, and the gallery scrolls with the details instead.
ProductDetailPosWebView::ProductDetailPosWebView(std::shared_ptr<ProductDetailPosMobController> controller, QWidget* parent,
                                                 bool phonePage)
    : ControllerView(std::move(controller), QStringLiteral("productDetailPopup"), parent),
      m_phonePage(phonePage)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    if (!m_phonePage) {
        auto* accent = new QWidget(this);
        accent->setObjectName(QStringLiteral("popupAccent"));
        accent->setAttribute(Qt::WA_StyledBackground);
        // At least one pixel, so a small scale can't round the strip away.
        accent->setFixedHeight(std::max(1, int(std::lround(customSizeScaler(3)))));
        accent->setStyleSheet(QStringLiteral("#popupAccent { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                                             " stop:0 %1, stop:1 %2); }")
                                  .arg(pdpColour(AppColors::primary()), pdpColour(AppColors::primaryLite())));
        root->addWidget(accent);
        root->addWidget(buildHeader());
    }

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    // There may be no default business; the gallery then gets an empty business type.
    const Business* business = session_view::defaultBusiness();
    m_gallery = new PosWebImageGallery(m_controller, business ? business->businessType : QString(), this);
    if (!m_phonePage) {
        // The picture panel: on the page's background, a neutral line down its right side.
        auto* panel = new PdpCard(this);
        panel->setObjectName(QStringLiteral("popupImagePanel"));
        panel->radius = 0;
        panel->edges = Qt::RightEdge;
        panel->colours = [] { return std::pair{AppColors::instance().borderSoft, AppColors::instance().pageBackground}; };
        panel->setFixedWidth(static_cast<int>(customSizeScaler(340)));
        auto* holder = new QVBoxLayout(panel);
        // The gallery would cover the panel's right border, so one pixel is left free for the
        // line.
        holder->setContentsMargins(0, 0, 1, 0);
        holder->addWidget(m_gallery);
        body->addWidget(panel);
    }

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("productDetails"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // With the bar shown all the time, opening a group that makes the details overflow doesn't
    // take width from the column and re-wrap its texts.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The pop-up's own surface shows through, in either mode.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QWidget#qt_scrollarea_viewport, QWidget#productDetailsColumn"
                                           " { background: transparent; }"));
    auto* details = new QWidget(m_scroll);
    // The style sheet above picks the column by this name. Under another name the rule would miss
    // it, while tiles and cards inside keep their own backgrounds because the sheet names only the
    // scroll area, its viewport and this column.
    details->setObjectName(QStringLiteral("productDetailsColumn"));
    auto* column = new QVBoxLayout(details);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(16);
    if (m_phonePage) {
        static_cast<PosWebImageGallery*>(m_gallery)->setCarousel(true);
        column->addWidget(m_gallery);
    }
    column->addWidget(buildProductMeta());
    // Whether there is a bundle, variation or waste section is decided here once, from the
    // controller's values at this moment; later changes only refresh what was built.
    if (!m_controller->catalogFixedItemsForPopup().empty())
        column->addWidget(buildBundleSection());
    if (m_controller->hasVariations.value())
        column->addWidget(buildVariationSection());
    if (m_controller->isWasteSelectionMode())
        column->addWidget(buildWasteChoice());
    // Built in every case and then shown or hidden, because groups can appear after a variation is
    // chosen or the waste choice changes. It is visible only with at least one group, a variation
    // chosen where the product has them, and options not left out by the waste choice.
    m_groupsSection = new QWidget(details);
    auto* groups = new QVBoxLayout(m_groupsSection);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->setSpacing(12);
    groups->addWidget(sectionHeader(kPdpSparkle,
                                    m_controller->isWasteSelectionMode() ? QStringLiteral("Customize waste options")
                                                                         : QStringLiteral("Customize Your Order"),
                                    m_phonePage ? QString() : QStringLiteral("Pick your preferences"), m_groupsSection));
    m_groupsColumn = new QVBoxLayout;
    m_groupsColumn->setSpacing(12);
    groups->addLayout(m_groupsColumn);
    auto* totalCard = new PdpCard(m_groupsSection);
    totalCard->colours = [] { return std::pair{AppColors::primary(), colourAtOpacity(AppColors::primary(), 0.12)}; };
    totalCard->fillTo = [] { return colourAtOpacity(AppColors::primary(), 0.04); };
    auto* totalRow = new QHBoxLayout(totalCard);
    totalRow->setContentsMargins(14, 10, 14, 10);
    auto* receipt = new QLabel(totalCard);
    receipt->setPixmap(materialicons::pixmap(MaterialIcon::receiptLong, 20, AppColors::primary()));
    totalRow->addWidget(receipt);
    totalRow->addWidget(pdpLabel(QStringLiteral("Total Price"), 14, QFont::DemiBold, totalCard), 1);
    m_totalPrice = pdpLabel({}, 16, QFont::Bold, totalCard, QStringLiteral("totalPriceWithOptions"));
    m_totalPrice->setStyleSheet(QStringLiteral("color: %1;").arg(pdpColour(AppColors::primary())));
    totalRow->addWidget(m_totalPrice);
    groups->addWidget(totalCard);
    column->addWidget(m_groupsSection);
    column->addStretch(1);
    m_scroll->setWidget(details);
    body->addWidget(m_scroll, 1);
    root->addLayout(body, 1);
    root->addWidget(buildFooter());

    m_bindings += m_controller->shownOptionGroups.subscribe([this](const auto&) { rebuildOptionGroups(); });
    m_bindings += m_controller->wasteProductAlone.subscribe([this](bool alone) {
        // Tile 0 stands for the product alone and tile 1 for the product with options, so
        // comparing "is tile 0" with `alone` selects exactly one: for `alone` false, tile 0 gives
        // false and tile 1 gives true.
        for (size_t i = 0; i < m_wasteChoiceTiles.size(); ++i)
            m_wasteChoiceTiles[i]->setSelected((i == 0) == alone);
        // A negative index means that no variation has been chosen yet.
        const bool waiting = m_controller->hasVariations.value() && m_controller->selectedVariationIndex.value() < 0;
        m_groupsSection->setVisible(!m_controller->shownOptionGroups.value().empty() && !waiting && !alone);
    });
    // An option changes both the marks on the cards and the price, so both refreshes run.
    m_bindings += m_controller->selectedOptionIds.subscribe([this](const auto&) {
        refreshSelection();
        refreshPrices();
    });
    m_bindings += m_controller->selectedVariationIndex.subscribe([this](int) {
        refreshSelection();
        refreshPrices();
    });
    m_bindings += m_controller->popupQuantity.subscribe([this](int64_t) { refreshPrices(); });
    m_bindings += m_controller->itemDescription.subscribe([this](const QString& text) {
        m_description->setText(text);
        m_description->setVisible(!text.isEmpty());
    });
    // Every card is visited on any change, but rebuildHiddenOptions returns early for a group
    // whose open state is the same as before.
    m_bindings += m_controller->expandedOptionGroups.subscribe([this](const auto&) {
        for (auto& card : m_cards)
            rebuildHiddenOptions(*card);
    });
    // The scroll waits for a frame so that new cards have been laid out and have a position to
    // scroll to. The index is copied into the callback, since the referenced optional may have
    // changed by then; an empty or negative target is ignored.
    m_bindings += m_controller->scrollTargetGroupIndex.subscribe([this](const std::optional<int>& index) {
        if (index && *index >= 0)
            fw::afterFrame(this, [this, target = *index] { scrollToGroup(target); });
    });
    // rebuildOptionGroups ends with refreshSelection, so together these two calls fill every label
    // that was created empty above.
    rebuildOptionGroups();
    refreshPrices();
}

// Defined here, where GroupCard is a complete type: the owning pointers in m_cards need its
// definition to delete the cards.
ProductDetailPosWebView::~ProductDetailPosWebView() = default;

void ProductDetailPosWebView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The picture is nearly square on the phone, the width less the scaled 50 for margins, but
    // never under the scaled 120: at a scale of one a width of 390 gives 340, and a width of 150
    // gives 120 rather than 100.
    if (m_phonePage)
        m_gallery->setFixedHeight(std::max(int(customSizeScaler(120)), width() - int(customSizeScaler(50))));
}

QWidget* ProductDetailPosWebView::buildHeader()
{
    auto* header = new PdpCard(this);
    header->setObjectName(QStringLiteral("popupHeader"));
    header->radius = 0;
    header->edges = Qt::BottomEdge;
    header->colours = [] { return std::pair{AppColors::instance().borderSoft, AppColors::instance().cardSurface}; };
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(20, 12, 12, 12);
    row->setSpacing(12);
    row->addWidget(tintedIconTile(kPdpRestaurantMenu, 36, 20, 9, header));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* caption = pdpLabel(QStringLiteral("Customize item"), 12, QFont::Medium, header);
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(pdpColour(AppColors::instance().shade500)));
    texts->addWidget(caption);
    texts->addWidget(pdpStyled(new PdpOneLine(m_controller->popupProductName.value(), header), 16, QFont::Bold,
                               QStringLiteral("popupTitle")));
    row->addLayout(texts, 1);
    auto* close = new QToolButton(header);
    close->setObjectName(QStringLiteral("popupClose"));
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    const int closeSide = int(std::lround(customSizeScaler(36)));
    close->setFixedSize(closeSide, closeSide);
    close->setAutoRaise(true);
    close->setIcon(QIcon(materialicons::pixmap(MaterialIcon::close, 22, dialog_parts::foreground())));
    // Closing goes through the controller, not straight to the dialog: it raises closeRequested,
    // to which PosProductDetailFrame listens. The plain pointer is enough because the view holds
    // the controller and the connection ends with the view.
    connect(close, &QToolButton::clicked, this, [c = m_controller.get()] { c->handleBackClicked(); });
    row->addWidget(close);
    return header;
}

QWidget* ProductDetailPosWebView::buildProductMeta()
{
    auto* meta = new QWidget(this);
    auto* column = new QVBoxLayout(meta);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* title = pdpLabel(m_controller->popupProductName.value(), 22, QFont::Bold, meta, QStringLiteral("productTitle"));
    title->setWordWrap(true);
    column->addWidget(title);
    // Made even when there is no description, only hidden, because the text can arrive later and
    // the itemDescription subscription then fills and shows this label.
    m_description =
        pdpLabel(m_controller->itemDescription.value(), 13, QFont::Normal, meta, QStringLiteral("productDescription"));
    m_description->setWordWrap(true);
    m_description->setStyleSheet(QStringLiteral("color: %1;").arg(pdpColour(AppColors::instance().shade600)));
    m_description->setVisible(!m_controller->itemDescription.value().isEmpty());
    column->addWidget(m_description);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    // Stays empty here; refreshPrices writes the amount and decides whether the badge is shown.
    m_priceBadge = pdpLabel({}, 16, QFont::Bold, meta, QStringLiteral("priceBadge"));
    m_priceBadge->setStyleSheet(
        QStringLiteral("color: %1; background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %2, stop:1 %3); border: 1px solid %1; border-radius: 13px; padding: 4px 14px;")
            .arg(pdpColour(AppColors::primary()), pdpColour(colourAtOpacity(AppColors::primary(), 0.14)), pdpColour(colourAtOpacity(AppColors::primary(), 0.04))));
    row->addWidget(m_priceBadge);
    const std::vector<Product>& products = m_controller->popupProducts.value();
    const PosCatalogView view = m_controller->catalogView();
    // A product with variations gets no pill here, since each variation tile carries its own
    // stock. The test for an empty list has to come before front().
    if (!m_controller->hasVariations.value() && !products.empty() && products.front().posShowsStockPill(view)) {
        const Product& first = products.front();
        if (auto label = first.posStockPillLabel(view); label && !label->isEmpty())
            row->addWidget(new PosCatalogStockPill(*label, Product::posStockPillIsLowForListingItem(first, view),
                                                   Product::posStockPillIsOutForListingItem(first, view), meta));
    }
    row->addStretch(1);
    column->addLayout(row);
    if (!products.empty() && products.front().isTimeDealProduct && products.front().timeDealSchedule)
        column->addWidget(new PosTimeDealInfoPills(products.front(), meta));
    return meta;
}

QWidget* ProductDetailPosWebView::buildBundleSection()
{
    auto* card = new PdpCard(this);
    card->setObjectName(QStringLiteral("bundleSection"));
    card->shadowRoom = int(std::lround(customSizeScaler(8)));
    auto* column = new QVBoxLayout(card);
    // Adds the insets that PdpCard::paintEvent leaves for the shadow to the card's own padding.
    // With a room of 8 the margins are 24 at the sides, 18 at the top and 26 at the bottom, which
    // leaves 16 and 14 inside the drawn box.
    column->setContentsMargins(16 + card->shadowRoom, 14 + card->shadowRoom / 2, 16 + card->shadowRoom,
                               14 + card->shadowRoom * 3 / 2);
    column->setSpacing(8);
    const std::vector<Product> items = m_controller->catalogFixedItemsForPopup();
    column->addWidget(sectionHeader(MaterialIcon::redeem, QStringLiteral("This bundle includes"),
                                    QStringLiteral("%1 items").arg(items.size()), card));
    for (const Product& item : items) {
        auto* row = new QHBoxLayout;
        auto* check = new QLabel(card);
        check->setPixmap(materialicons::pixmap(MaterialIcon::checkCircle, 18, AppColors::primary()));
        row->addWidget(check);
        row->addWidget(pdpLabel(m_controller->fixedBundleDisplayLabel(item), 13, QFont::Medium, card), 1);
        column->addLayout(row);
    }
    return card;
}

QWidget* ProductDetailPosWebView::buildWasteChoice()
{
    // A blank name would give " only" as a choice, so "Product" stands in for it.
    const QString shown = m_controller->popupProductName.value().trimmed();
    const QString name = shown.isEmpty() ? QStringLiteral("Product") : shown;
    const auto [section, column] = titledSection(
        QStringLiteral("wasteChoiceSection"), MaterialIcon::tune, QStringLiteral("How do you want to waste?"),
        QStringLiteral("Choose ") + name + QStringLiteral(" alone, or waste it with Bases / options selected."), this);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    const std::pair<QString, QString> choices[] = {{name + QStringLiteral(" only"), QStringLiteral("Options stay untouched")},
                                                   {QStringLiteral("With options"), QStringLiteral("Select Bases / Extras")}};
    for (size_t i = 0; i < 2; ++i) {
        PosPopupChoiceTile::Look look;
        look.title = choices[i].first;
        look.description = choices[i].second;
        auto* tile = new PosPopupChoiceTile(look, section);
        tile->setObjectName(i == 0 ? QStringLiteral("wasteProductAlone") : QStringLiteral("wasteWithOptions"));
        // The first state is set directly; afterwards the wasteProductAlone subscription keeps the
        // two tiles opposite to each other.
        tile->setSelected((i == 0) == m_controller->wasteProductAlone.value());
        // The click writes only to the controller. The tiles and the options section follow
        // through the subscription, so a change made elsewhere looks the same as a click.
        connect(tile, &QAbstractButton::clicked, this, [c = m_controller.get(), alone = i == 0] { c->wasteProductAlone.set(alone); });
        row->addWidget(tile, 1);
        m_wasteChoiceTiles.push_back(tile);
    }
    column->addLayout(row);
    return section;
}

QWidget* ProductDetailPosWebView::buildVariationSection()
{
    const auto [section, column] = titledSection(QStringLiteral("variationSection"), MaterialIcon::tune,
                                                 QStringLiteral("Select Variation"), QStringLiteral("Choose one option"), this);
    auto* holder = new PdpTileHolder(section);
    holder->setObjectName(QStringLiteral("variationTiles"));
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, int(std::lround(customSizeScaler(6)))); // room for the chosen tile's shadow
    grid->setSpacing(int(std::lround(customSizeScaler(10))));
    const std::vector<Product>& products = m_controller->popupProducts.value();
    const int n = static_cast<int>(products.size());
    // Two to four variations sit two to a row; one, or five and more, one to a row.
    const int perRow = n >= 2 && n <= 4 ? 2 : 1;
    const PosCatalogView view = m_controller->catalogView();
    for (int i = 0; i < n; ++i) {
        const Product& p = products[static_cast<size_t>(i)];
        PosPopupChoiceTile::Look look;
        // A display name of nothing but spaces counts as missing, and the product name is shown
        // instead.
        look.title = p.displayName.trimmed().isEmpty() ? p.productName : p.displayName;
        look.description = p.description.trimmed();
        look.price = amountText(p.sellingPrice);
        look.markTrailing = true;
        look.hoverTint = 0.04;
        look.selectedBorder = customSizeScaler(2);
        look.selectedShadow = true;
        look.change = fw::Millis(200);
        look.curve = QEasingCurve::OutCubic;
        if (p.posShowsStockPill(view)) {
            look.stockLabel = p.posStockPillLabel(view);
            look.stockLow = Product::posStockPillIsLowForListingItem(p, view);
            look.stockOut = Product::posStockPillIsOutForListingItem(p, view);
        }
        auto* tile = new PosPopupChoiceTile(look, holder);
        tile->setObjectName(QStringLiteral("variation_%1").arg(i));
        // The click is ignored while the quantity is zero or less. The index is the product's
        // place in popupProducts, which is what handleVariationSelection receives.
        connect(tile, &QAbstractButton::clicked, this, [c = m_controller.get(), i] {
            if (c->popupQuantity.value() > 0)
                c->handleVariationSelection(i);
        });
        // With three variations there are two columns, so the tiles land at row 0 column 0, row 0
        // column 1 and row 1 column 0; with five there is one column and the row equals the index.
        grid->addWidget(tile, i / perRow, i % perRow);
        // Kept in product order, because refreshSelection compares a tile's place in this list
        // with the controller's chosen index.
        m_variationTiles.push_back(tile);
    }
    column->addWidget(holder);
    return section;
}

PosPopupChoiceTile* ProductDetailPosWebView::optionTile(const OptionGroup& group, const OptionItem& option, QWidget* parent)
{
    PosPopupChoiceTile::Look look;
    // A quantity of 2 gives "2 " in front of the option's title; below 1 the title stands alone.
    look.title =
        option.quantity >= 1 ? QStringLiteral("%1 %2").arg(option.quantity).arg(option.displayTitle()) : option.displayTitle();
    look.description = option.description.trimmed();
    // Single-choice groups get a round mark, as radio buttons have, so the user can tell them from
    // groups that take several options.
    look.roundMark = group.selectionType == QLatin1String("single");
    // The free mark goes before the price, so a free option with a price still reads "Free". One
    // that is not free but costs nothing gets no chip.
    if (option.isFree)
        look.chip = QStringLiteral("Free");
    else if (option.price > 0)
        look.chip = QStringLiteral("+") + amountText(option.price);
    const std::vector<Product>& products = m_controller->popupProducts.value();
    // For a product of type "CP" the options show no stock pill, whatever stock they report.
    const bool composite = !products.empty() && products.front().productType == QLatin1String("CP");
    if (!composite) {
        const PosCatalogView view = m_controller->catalogView();
        if (auto label = option.posOptionStockPillLabel(view); label && !label->isEmpty()) {
            look.stockLabel = label;
            look.stockLow = option.posOptionStockPillIsLow(view);
            look.stockOut = option.posOptionStockPillIsOut(view);
        }
    }
    auto* tile = new PosPopupChoiceTile(look, parent);
    tile->setObjectName(QStringLiteral("option_%1_%2").arg(group.id, option.id));
    // refreshSelection reads this property to ask the controller about the tile, so the tile
    // itself needs no knowledge of options.
    tile->setProperty("optionId", option.id);
    // The ids are copied into the handler because `group` and `option` are references into data
    // that may be replaced while the tile is still there.
    connect(tile, &QAbstractButton::clicked, this,
            [c = m_controller.get(), groupId = group.id, optionId = option.id] { c->toggleOptionSelection(groupId, optionId); });
    return tile;
}

// Throws away all cards and builds them again from the groups now shown, so no state may live only
// in a card: the selection and the open groups are read back from the controller.
void ProductDetailPosWebView::rebuildOptionGroups()
{
    // The cards go before their entries, because each card's colour callback points into its
    // GroupCard.
    kit_layout::clearLayout(m_groupsColumn);
    m_cards.clear();
    const std::vector<OptionGroup>& groups = m_controller->shownOptionGroups.value();
    // While a variation is still to be chosen the cards are built but the section stays hidden;
    // refreshPrices shows it once the index is no longer negative.
    const bool waitingForVariation = m_controller->hasVariations.value() && m_controller->selectedVariationIndex.value() < 0;
    dp(QStringLiteral("Option Groups UI Check (web)"),
       QStringLiteral("containVariation: %1, selectedIndex: %2, groupsCount: %3")
           .arg(m_controller->hasVariations.value() ? QStringLiteral("true") : QStringLiteral("false"))
           .arg(m_controller->selectedVariationIndex.value())
           .arg(groups.size()));
    m_groupsSection->setVisible(!groups.empty() && !waitingForVariation && !m_controller->wasteSkipsOptions());
    for (const OptionGroup& group : groups) {
        auto entry = std::make_unique<GroupCard>();
        entry->group = group;
        // Made without a parent; adding it to the groups column further down hands it to the
        // section.
        auto* card = new PdpCard;
        card->setObjectName(QStringLiteral("optionGroup_%1").arg(group.id));
        // The plain pointer stays good when the entry moves into m_cards: the move passes on the
        // owning pointer, while the struct stays where it is on the heap.
        GroupCard* raw = entry.get();
        card->colours = [c = m_controller.get(), raw] {
            // Worked out at each paint, so the red outline goes away as soon as the requirement is
            // met and refreshSelection asks the card to repaint.
            const bool unmet = raw->group.isRequired && !c->isOptionGroupRequirementMet(raw->group);
            return unmet ? std::pair{QColor(0xE5, 0x39, 0x35), AppColors::instance().dangerSurface}
                         : std::pair{AppColors::instance().borderSoft, AppColors::instance().cardSurface};
        };
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(16, 14, 16, 14);
        column->setSpacing(8);
        auto* header = new QHBoxLayout;
        auto* titles = new QVBoxLayout;
        titles->setSpacing(2);
        titles->addWidget(pdpLabel(group.title, 15, QFont::DemiBold, card));
        if (!group.description.isEmpty()) {
            auto* description = pdpLabel(group.description, 12, QFont::Normal, card);
            description->setWordWrap(true);
            titles->addWidget(description);
        }
        header->addLayout(titles, 1);
        entry->pill = pdpLabel({}, 12, QFont::DemiBold, card, QStringLiteral("progress_%1").arg(group.id));
        // Decided once per card. refreshSelection reads the visibility back and fills the pill
        // only where it is shown.
        entry->pill->setVisible(Popup::shouldShowSelectionProgressPill(group));
        header->addWidget(entry->pill, 0, Qt::AlignTop);
        entry->badge = pdpLabel({}, 12, QFont::DemiBold, card, QStringLiteral("badge_%1").arg(group.id));
        header->addWidget(entry->badge, 0, Qt::AlignTop);
        column->addLayout(header);
        if (group.selectionType == QLatin1String("multiple") && (group.minSelection > 0 || group.maxSelection > 1)) {
            auto* hint = pdpLabel(optionGroupHintText(group), 12, QFont::Normal, card, QStringLiteral("hint_%1").arg(group.id));
            hint->setStyleSheet(QStringLiteral("color: %1;").arg(pdpColour(AppColors::instance().shade600)));
            column->addWidget(hint);
        }
        // Counts available options only: of eight options with one unavailable, five get a tile
        // and two are folded.
        int shown = 0;
        for (const OptionItem& option : group.options) {
            if (!option.isAvailable)
                continue; // an unavailable option is not offered at all
            if (shown++ < kVisibleOptions) {
                auto* tile = optionTile(group, option, card);
                entry->tiles.push_back(tile);
                column->addWidget(tile);
            } else {
                entry->hidden.push_back(option);
            }
        }
        entry->hiddenArea = new QWidget(card);
        entry->hiddenColumn = new QVBoxLayout(entry->hiddenArea);
        entry->hiddenColumn->setContentsMargins(0, 0, 0, 0);
        entry->hiddenColumn->setSpacing(8);
        entry->hiddenArea->setVisible(!entry->hidden.empty());
        column->addWidget(entry->hiddenArea);
        entry->card = card;
        m_groupsColumn->addWidget(card);
        // The entry is not in m_cards yet, so a group that is already open gets its tiles here but
        // not their marks; the refreshSelection after the loop sets those.
        rebuildHiddenOptions(*entry);
        m_cards.push_back(std::move(entry));
    }
    refreshSelection();
}

// Fills the area under the first five tiles with either the "more" button or the remaining tiles,
// according to the controller's open state for the group. Does nothing for a group with no folded
// options or when the right content is already there.
void ProductDetailPosWebView::rebuildHiddenOptions(GroupCard& card)
{
    if (card.hidden.empty())
        return;
    // A group with no entry in the map counts as folded.
    const bool expanded = m_controller->expandedOptionGroups.value().value(card.group.id, false);
    const bool wasExpanded = card.hiddenArea->property("expanded").toBool();
    // The count check lets the first call through: the area is still empty then, and the unset
    // property reads as folded, just like a group that really is folded.
    if (card.hiddenColumn->count() > 0 && expanded == wasExpanded)
        return;
    // Tiles already shown keep their place in the tile list; the hidden ones join it when shown.
    card.tiles.resize(std::min(card.tiles.size(), static_cast<size_t>(kVisibleOptions)));
    // The list has to be cut before the widgets go: with five tiles and three opened ones it
    // shrinks from eight to five, and refreshSelection no longer reaches the three that are
    // removed here.
    kit_layout::clearLayout(card.hiddenColumn);
    card.hiddenArea->setProperty("expanded", expanded);
    if (!expanded) {
        const QString label = m_phonePage ? QStringLiteral("View %1 more") : QStringLiteral("Show %1 more");
        auto* more = new QPushButton(label.arg(card.hidden.size()), card.hiddenArea);
        more->setObjectName(QStringLiteral("viewmore_%1").arg(card.group.id));
        more->setFlat(true);
        more->setCursor(Qt::PointingHandCursor);
        more->setIcon(QIcon(materialicons::pixmap(MaterialIcon::chevronRight, 18, AppColors::primary())));
        more->setStyleSheet(QStringLiteral("QPushButton { color: %1; text-align: left; font-weight: 600; }")
                                .arg(pdpColour(AppColors::primary())));
        connect(more, &QPushButton::clicked, this,
                [c = m_controller.get(), id = card.group.id] { c->toggleOptionGroupExpanded(id); });
        card.hiddenColumn->addWidget(more);
        return;
    }
    // The opened tiles sit in one widget of their own, so the area holds a single item in both
    // states and is emptied the same way.
    auto* column = new QWidget(card.hiddenArea);
    column->setObjectName(QStringLiteral("expanded_%1").arg(card.group.id));
    auto* tiles = new QVBoxLayout(column);
    tiles->setContentsMargins(0, 0, 0, 0);
    tiles->setSpacing(8);
    for (const OptionItem& option : card.hidden) {
        auto* tile = optionTile(card.group, option, column);
        card.tiles.push_back(tile);
        tiles->addWidget(tile);
    }
    card.hiddenColumn->addWidget(column);
    // New tiles start without a mark, and an option may have been chosen before the group was
    // folded.
    refreshSelection();
}

// Brings tiles, badges and progress pills in line with the controller. It changes no data and
// makes no widgets, so it can be called as often as needed; prices are left to refreshPrices.
void ProductDetailPosWebView::refreshSelection()
{
    const int chosen = m_controller->selectedVariationIndex.value();
    // The cast to int matters: with no variation chosen the index is negative and matches no tile,
    // while an unsigned comparison would turn it into a huge number.
    for (size_t i = 0; i < m_variationTiles.size(); ++i)
        m_variationTiles[i]->setSelected(static_cast<int>(i) == chosen);
    const AppColors& palette = AppColors::instance();
    const QColor red(0xE5, 0x39, 0x35);
    for (auto& entry : m_cards) {
        const OptionGroup& group = entry->group;
        for (PosPopupChoiceTile* tile : entry->tiles)
            tile->setSelected(m_controller->isOptionSelected(group.id, tile->property("optionId").toString()));
        const bool met = m_controller->isOptionGroupRequirementMet(group);
        const bool unmet = group.isRequired && !met;
        // A group that isn't required reads "Optional" even when options in it are chosen; only a
        // required group moves between "Required" and "Completed".
        if (!group.isRequired) {
            entry->badge->setText(QStringLiteral("Optional"));
            entry->badge->setStyleSheet(pillStyle(palette.shade600, palette.gray200));
        } else if (met) {
            entry->badge->setText(QStringLiteral("Completed"));
            entry->badge->setStyleSheet(pillStyle(palette.shade700, palette.gray300));
        } else {
            entry->badge->setText(QStringLiteral("Required"));
            entry->badge->setStyleSheet(pillStyle(red, palette.dangerSurface));
        }
        // Asks whether the pill would show if its card did. A plain isVisible() is false while the
        // options section is hidden, and the pill would then appear later with old or empty text.
        if (entry->pill->isVisibleTo(entry->card)) {
            entry->pill->setText(QStringLiteral("%1 / %2")
                                     .arg(m_controller->selectedCountForGroup(group))
                                     .arg(Popup::selectionProgressCap(group)));
            // The red of an unmet requirement goes first, the brand tint marks a group that can
            // take no more, and grey covers the rest.
            if (unmet)
                entry->pill->setStyleSheet(pillStyle(red, palette.dangerSurface));
            else if (m_controller->isSelectionAtMax(group))
                entry->pill->setStyleSheet(pillStyle(AppColors::primary(), colourAtOpacity(AppColors::primary(), 0.12)));
            else
                entry->pill->setStyleSheet(pillStyle(palette.shade600, palette.gray200));
        }
        // The card's border and fill depend on the requirement but are worked out in its
        // paintEvent, which Qt doesn't call by itself when the selection changes.
        entry->card->update();
    }
}

// Writes all amounts, the quantity, the state of the buttons and the visibility that depends on
// them. Runs after any change of option, variation or quantity, since each of these can alter the
// total.
void ProductDetailPosWebView::refreshPrices()
{
    const bool hasVariations = m_controller->hasVariations.value();
    const bool chosen = m_controller->selectedVariationIndex.value() >= 0;
    const bool anyProduct = !m_controller->popupProducts.value().empty();
    // The price of one piece with its chosen options; the badge and the total card show it as it
    // is, and only the line total is multiplied by the quantity.
    const int64_t unit = m_controller->getTotalPriceWithOptions();
    // The phone's page prices a product with variations on its variation tiles only.
    m_priceBadge->setVisible(anyProduct && (m_phonePage ? !hasVariations : !hasVariations || chosen));
    m_priceBadge->setText(amountText(unit));
    // The same rule as in rebuildOptionGroups, needed again here because choosing a variation can
    // reveal the groups without the list of groups changing.
    m_groupsSection->setVisible(!m_controller->shownOptionGroups.value().empty() && (!hasVariations || chosen)
                                && !m_controller->wasteSkipsOptions());
    m_totalPrice->setText(amountText(unit));
    const int64_t quantity = m_controller->popupQuantity.value();
    m_quantity->setText(QString::number(quantity));
    // The lowest quantity the minus button can reach is one: at 2 it still works, at 1 it is
    // disabled. The cursor is set beside it because enabling a widget doesn't change its pointer.
    m_minus->setEnabled(quantity > 1);
    m_minus->setCursor(quantity > 1 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Three pieces at 250 give 750. A total below one hides the whole box, caption included.
    const int64_t total = unit * quantity;
    // The phone's footer holds the stepper and the add button only.
    m_lineTotalBox->setVisible(!m_phonePage && total >= 1);
    m_lineTotal->setText(amountText(total));
    const bool enabled = m_controller->isAddToCartEnabled();
    // Changing the state sends the button an EnabledChange event, and that starts its fade.
    m_add->setEnabled(enabled);
    // A new text here must also go into the list that buildFooter measures, or the button may be
    // too narrow for it.
    if (m_controller->recordsWaste())
        m_add->setText(m_controller->isEditing() ? QStringLiteral("Update waste") : QStringLiteral("Add to waste"));
    else
        m_add->setText(m_controller->isEditing() ? QStringLiteral("Update cart") : QStringLiteral("Add to cart"));
}

// Lays out the quantity stepper, the line total and the add button inside PdpFooter. The labels
// stay empty until refreshPrices fills them at the end of the constructor.
QWidget* ProductDetailPosWebView::buildFooter()
{
    const int band = std::max(1, int(std::lround(customSizeScaler(6))));
    auto* footer = new PdpFooter(this, band);
    // On a phone's width the line total, the quantity and the add button do not fit one row once
    // the total has four digits: the total then stands on a row of its own above the two.
    auto* row = new QHBoxLayout;
    // Names the row that takes the line total: the common row by default, a separate one above it
    // on the phone. The comparison further down tells the two cases apart.
    QBoxLayout* lineTotalRow = row;
    if (m_phonePage) {
        auto* rows = new QVBoxLayout(footer);
        // The band is added to the top margin, so with a band of 6 the content starts at 14, clear
        // of the shadow painted there.
        rows->setContentsMargins(16, 8 + band, 16, 10);
        rows->setSpacing(6);
        lineTotalRow = new QHBoxLayout;
        rows->addLayout(lineTotalRow);
        rows->addLayout(row);
        row->setSpacing(12);
    } else {
        footer->setLayout(row);
        row->setContentsMargins(20, 12 + band, 20, 12);
        row->setSpacing(14);
    }
    auto* stepper = new PdpCard(footer);
    stepper->radius = 10;
    auto* steps = new QHBoxLayout(stepper);
    steps->setContentsMargins(4, 4, 4, 4);
    steps->setSpacing(0);
    // A stepper button: the icon in the normal icon colour with an 8 % brand hover wash and the
    // click pointer while it can act; muted, without a wash and with the arrow pointer when not.
    auto stepButton = [stepper](MaterialIcon icon, const QString& name, const QString& label) {
        auto* button = new QToolButton(stepper);
        button->setObjectName(name);
        button->setAccessibleName(label);
        button->setToolTip(label);
        button->setAutoRaise(true);
        button->setFixedSize(36, 36);
        button->setIconSize(QSize(20, 20));
        QIcon glyph;
        glyph.addPixmap(materialicons::pixmap(icon, 20, dialog_parts::foreground()), QIcon::Normal);
        // The hover state gets the same glyph as the normal one, so only the background wash
        // changes under the pointer.
        glyph.addPixmap(materialicons::pixmap(icon, 20, dialog_parts::foreground()), QIcon::Active);
        glyph.addPixmap(materialicons::pixmap(icon, 20, AppColors::instance().gray400), QIcon::Disabled);
        button->setIcon(glyph);
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 8px; background: transparent; }"
                                             "QToolButton:hover:enabled { background: %1; }")
                                  .arg(pdpColour(colourAtOpacity(AppColors::primary(), 0.08))));
        button->setCursor(Qt::PointingHandCursor);
        return button;
    };
    m_minus = stepButton(MaterialIcon::remove, QStringLiteral("quantityMinus"), QStringLiteral("−"));
    m_plus = stepButton(MaterialIcon::add, QStringLiteral("quantityPlus"), QStringLiteral("+"));
    connect(m_minus, &QToolButton::clicked, this, [c = m_controller.get()] { c->handleMinusClick(); });
    connect(m_plus, &QToolButton::clicked, this, [c = m_controller.get()] { c->handlePlusClick(); });
    m_quantity = pdpLabel({}, 16, QFont::Bold, stepper, QStringLiteral("quantityValue"));
    m_quantity->setAlignment(Qt::AlignCenter);
    // A fixed width keeps the plus button in place when the quantity goes from 9 to 10, so
    // repeated clicks don't miss it.
    m_quantity->setFixedWidth(int(std::lround(customSizeScaler(44))));
    steps->addWidget(m_minus);
    steps->addWidget(m_quantity);
    steps->addWidget(m_plus);
    row->addWidget(stepper);

    m_lineTotalBox = new QWidget(footer);
    auto* totals = new QVBoxLayout(m_lineTotalBox);
    totals->setContentsMargins(0, 0, 0, 0);
    totals->setSpacing(0);
    auto* caption = pdpLabel(QStringLiteral("Line total"), 12, QFont::Medium, m_lineTotalBox);
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(pdpColour(AppColors::instance().shade500)));
    totals->addWidget(caption);
    m_lineTotal = pdpLabel({}, 18, QFont::Bold, m_lineTotalBox, QStringLiteral("lineTotal"));
    m_lineTotal->setStyleSheet(QStringLiteral("color: %1;").arg(pdpColour(AppColors::primary())));
    totals->addWidget(m_lineTotal);
    lineTotalRow->addWidget(m_lineTotalBox);
    // A row that holds only the total needs this stretch to keep it at the left; the common row
    // gets its stretch below.
    if (lineTotalRow != row)
        lineTotalRow->addStretch(1);
    row->addStretch(1);

    auto* add = new PdpAddButton(footer);
    // Gives the footer the button whose glow it paints; the button already belongs to the footer
    // as its child.
    footer->add = add;
    m_add = add;
    m_add->setObjectName(QStringLiteral("addToCartButton"));
    m_add->setDefault(true);
    m_add->setAutoDefault(false);
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setMinimumHeight(44);
    m_add->setFont(dialog_parts::dialogFont(15, QFont::DemiBold));
    connect(m_add, &QPushButton::clicked, this, [c = m_controller.get()] { c->handleNextClick(); });
    // The label is never cut ("Add to car"): the button keeps room for its longest text, its
    // icon and its padding however narrow the row.
    int longest = 0;
    // Measured with the button's font, so setFont has to come first.
    for (const char* label : {"Add to cart", "Update cart", "Add to waste", "Update waste"})
        longest = std::max(longest, QFontMetrics(m_add->font()).horizontalAdvance(QLatin1String(label)));
    // The sum from PdpAddButton::sizeHint plus 8 spare pixels: a longest text of 90 gives 174.
    // Because all the texts are measured, the button doesn't change its minimum when the wording
    // changes.
    m_add->setMinimumWidth(longest + 20 + 8 + 2 * 24 + 8);
    row->addWidget(m_add);
    return footer;
}

// Only the first group is considered: if it has no tile, the focus goes to the add button and not
// on to the next group.
void ProductDetailPosWebView::focusFirstChoice()
{
    // Keyboard users start on the first choice the product asks for, else on the add button.
    if (!m_variationTiles.empty())
        m_variationTiles.front()->setFocus(Qt::OtherFocusReason);
    else if (!m_cards.empty() && !m_cards.front()->tiles.empty())
        m_cards.front()->tiles.front()->setFocus(Qt::OtherFocusReason);
    else
        m_add->setFocus(Qt::OtherFocusReason);
}

// Cards are in the order of shownOptionGroups, so the controller's group index can be used
// directly. An index outside the list gives null, which callers must check.
QWidget* ProductDetailPosWebView::groupCard(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_cards.size()))
        return nullptr;
    return m_cards[static_cast<size_t>(index)]->card;
}

void ProductDetailPosWebView::scrollToGroup(int index)
{
    if (index >= static_cast<int>(m_controller->shownOptionGroups.value().size()))
        return; // beyond the list: the request stays
    if (QWidget* card = groupCard(index)) {
        // The card's top lands a tenth of the visible height below the area's top.
        const int top = card->mapTo(m_scroll->widget(), QPoint(0, 0)).y();
        // With the card's top at 600 and a visible height of 500 the bar is set to 550, so the
        // card appears 50 pixels down. The scroll bar limits the value to its range, so a card
        // near the end can sit lower.
        m_scroll->verticalScrollBar()->setValue(top - m_scroll->viewport()->height() / 10);
    }
    // Marks the request as done. The subscription ignores an empty target, so this doesn't start
    // another scroll.
    m_controller->scrollTargetGroupIndex.set(std::nullopt);
}

// ---- the shell -------------------------------------------------------------------------------

PosProductDetailShimmer::PosProductDetailShimmer(QWidget* parent)
    : ShimmerCanvas(QStringLiteral("productDetailPlaceholder"), parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

qreal PosProductDetailShimmer::panelWidth()
{
    // The same 340 design units as the picture panel in ProductDetailPosWebView; keeping them
    // equal stops the dividing line from jumping when the content replaces the placeholder.
    return customSizeScaler(340);
}

// Works out the grey blocks for a given size. At a scale of one and 900 by 650, the title bar runs
// from 20 to 44, the body from 60 to 562 and the footer from 578 to 630. Order doesn't matter, as
// the blocks don't overlap at such sizes.
std::vector<SkeletonBlock> PosProductDetailShimmer::blocks(const QSizeF& size)
{
    const qreal pad = customSizeScaler(20);
    const qreal gap = customSizeScaler(16);
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal panel = panelWidth();
    std::vector<SkeletonBlock> out;
    const qreal headerHeight = customSizeScaler(24);
    out.push_back({QRectF(pad, pad, std::min(customSizeScaler(220), std::max<qreal>(0, w - 2 * pad)), headerHeight),
                   customSizeScaler(6)});
    const qreal footerHeight = customSizeScaler(52);
    // In a very low pop-up the footer stops at the top of the body instead of sliding over the
    // title. The limits on the lengths that follow keep any rectangle from getting a negative
    // size.
    const qreal footerTop = std::max(pad + headerHeight + gap, h - pad - footerHeight);
    const qreal bodyTop = pad + headerHeight + gap;
    const qreal bodyBottom = std::max(bodyTop, footerTop - gap);
    // The picture panel: the thumbnails share its inner width, three squares with two gaps.
    const qreal inner = panel - 2 * pad;
    const qreal thumbGap = customSizeScaler(12);
    // The panel's inner width is 300 at a scale of one, which would allow (300 - 24) / 3 = 92 for
    // each square, so the limit of 64 applies.
    const qreal thumb = std::min(customSizeScaler(64), (inner - 2 * thumbGap) / 3);
    // The picture takes what the thumbnails leave: of a body 502 high, 502 - 64 - 12 = 426.
    const qreal pictureHeight = std::max<qreal>(0, bodyBottom - bodyTop - thumb - thumbGap);
    out.push_back({QRectF(pad, bodyTop, inner, pictureHeight), customSizeScaler(12)});
    for (int i = 0; i < 3; ++i)
        out.push_back({QRectF(pad + i * (thumb + thumbGap), bodyTop + pictureHeight + thumbGap, thumb, thumb),
                       customSizeScaler(8)});
    // The details: five bars down the rest of the width.
    const qreal left = panel + pad;
    const qreal barWidth = std::max<qreal>(0, w - pad - left);
    const qreal barHeight = customSizeScaler(56);
    const qreal barGap = customSizeScaler(14);
    for (int i = 0; i < 5; ++i)
        out.push_back({QRectF(left, bodyTop + i * (barHeight + barGap), barWidth, barHeight), customSizeScaler(10)});
    out.push_back({QRectF(pad, footerTop, std::max<qreal>(0, w - 2 * pad), footerHeight), customSizeScaler(10)});
    return out;
}

void PosProductDetailShimmer::paintSkeleton(QPainter& painter, double phase, const QRectF& /*dirty*/)
{
    const qreal pad = customSizeScaler(20);
    // The line starts and ends in the middle of the gaps around the body: at a scale of one and a
    // height of 650 it runs from 52 to 570, with the body between 60 and 562. These sums repeat
    // the measures in blocks(), so the two must be changed together.
    const qreal top = pad + customSizeScaler(24) + customSizeScaler(16) / 2;
    const qreal bottom = std::max(top, height() - pad - customSizeScaler(52) - customSizeScaler(16) / 2);
    painter.setPen(QPen(AppColors::instance().borderSoft, 1));
    painter.drawLine(QPointF(panelWidth() - 0.5, top), QPointF(panelWidth() - 0.5, bottom));
    shimmer::blocks(painter, blocks(size()), phase);
}

PosProductDetailFrame::PosProductDetailFrame(std::shared_ptr<ProductDetailPosMobController> controller,
                                             const fw::DialogHandle& handle, const QString& objectName, QWidget* parent)
    : ControllerView(std::move(controller), objectName, parent)
{
    // The handle is copied into the callback. Whatever made the controller ask to close, the
    // dialog ends with the result true.
    m_bindings += m_controller->closeRequested.subscribe([handle](bool close) {
        if (close)
            handle.close(true);
    });
}

// Shows the content at once when the controller has it, or else starts the loading and waits.
// showContent can run before this returns, so a subclass calls it only when the widgets that
// showContent uses exist.
void PosProductDetailFrame::showWhenReady(bool afterFrame)
{
    if (m_controller->popupContentReady.value()) {
        showContent();
        return;
    }
    // Subscribed before the loading starts, so content that is ready immediately is not missed.
    // The check of m_view keeps a second ready signal from building a second view.
    m_bindings += m_controller->popupContentReady.subscribe([this](bool ready) {
        if (ready && !m_view)
            showContent();
    });
    // The delayed call holds the controller itself, so it is still alive when the frame has been
    // drawn; the immediate one blocks the first drawing for as long as the set-up takes.
    if (afterFrame)
        fw::afterFrame(this, [c = m_controller] { c->initPopupContent(); });
    else
        m_controller->initPopupContent();
}

namespace {

constexpr qreal kShellRadius = 16;

// The shell's soft shadow: deepest a little below the frame, fading out over its blur.
CardShadow pdpShellShadow()
{
    // shadowRoom() and the shell's paintEvent both take their values from here, so the margin
    // grows with the shadow.
    return {colourAtOpacity(AppColors::blackStatic(), 0.27), QPointF(0, customSizeScaler(8)), customSizeScaler(22), 0};
}

// The pop-up's frame: the surface colour inside rounded corners that also clip what it holds.
class PdpShellFrame final : public QWidget {
public:
    explicit PdpShellFrame(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("productDetailFrame")); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The content is cut to the rounding; the border drawn over it smooths the cut edge.
        const qreal r = customSizeScaler(kShellRadius);
        // The mask depends on the size, so it is made anew at each resize. It also cuts the child
        // widgets, which painting rounded corners alone would not do.
        setMask(QRegion(cardPath(QRectF(rect()), CardCorners::all(r)).toFillPolygon().toPolygon()));
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal r = customSizeScaler(kShellRadius);
        painter.fillPath(cardPath(QRectF(rect()), CardCorners::all(r)), AppColors::instance().cardSurface);
    }
};

// The frame's thin border, over the content so the rounding reads smooth.
class PdpShellEdge final : public QWidget {
public:
    explicit PdpShellEdge(QWidget* parent) : QWidget(parent)
    {
        // The edge covers the whole frame, so without this it would take every click meant for the
        // content beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal r = customSizeScaler(kShellRadius);
        painter.setPen(QPen(AppColors::instance().borderSoft, 1));
        painter.setBrush(Qt::NoBrush);
        // The path is half a pixel further in, so its radius is half a pixel smaller, 15.5 for 16;
        // the line then runs parallel to the frame's own corner.
        painter.drawPath(cardPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CardCorners::all(r - 0.5)));
    }
};

} // namespace

int PosProductDetailPopupShell::shadowRoom()
{
    const CardShadow shadow = pdpShellShadow();
    // Blur, downward shift and spread added up: 22 + 8 + 0 = 30 at a scale of one. The same room
    // is used on all four sides, so the frame stays centred in the shell.
    return int(std::ceil(shadow.blur + std::abs(shadow.offset.y()) + shadow.spread));
}

// Puts the frame inside a margin wide enough for the shadow, with the placeholder in it and the
// edge on top. showWhenReady comes last because it may call showContent at once, which needs all
// three.
PosProductDetailPopupShell::PosProductDetailPopupShell(std::shared_ptr<ProductDetailPosMobController> controller,
                                                       fw::DialogHandle handle, QWidget* parent)
    : PosProductDetailFrame(std::move(controller), handle, QStringLiteral("productDetailShell"), parent)
{
    auto* outer = new QVBoxLayout(this);
    const int room = shadowRoom();
    outer->setContentsMargins(room, room, room, room);
    m_frame = new PdpShellFrame(this);
    outer->addWidget(m_frame);
    auto* layout = new QVBoxLayout(m_frame);
    layout->setContentsMargins(0, 0, 0, 0);
    // The placeholder keeps the pop-up's regions: header, picture panel, details and footer.
    m_placeholder = new PosProductDetailShimmer(m_frame);
    layout->addWidget(m_placeholder);
    // Not in the layout, since it has to lie over the other children and not beside them;
    // eventFilter gives it its size instead.
    m_edge = new PdpShellEdge(m_frame);
    m_frame->installEventFilter(this);
    // The content is set up once the pop-up has drawn its first frame, the placeholder in it.
    showWhenReady(true);
}

PosProductDetailPopupShell::~PosProductDetailPopupShell() = default;

bool PosProductDetailPopupShell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_frame && event->type() == QEvent::Resize) {
        m_edge->setGeometry(m_frame->rect());
        m_edge->raise();
    }
    // The resize is passed on, not consumed, so the frame still gets it and renews its mask.
    return PosProductDetailFrame::eventFilter(watched, event);
}

void PosProductDetailPopupShell::paintEvent(QPaintEvent*)
{
    // The shadow falls on the barrier around the frame, inside the shell's own margin.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCardShadow(painter, QRectF(m_frame->geometry()), CardCorners::all(customSizeScaler(kShellRadius)), pdpShellShadow());
}

void PosProductDetailPopupShell::showContent()
{
    // A hidden widget takes no room in the layout, so the view gets the whole frame.
    m_placeholder->hide();
    m_view = new ProductDetailPosWebView(m_controller, m_frame);
    m_frame->layout()->addWidget(m_view);
    m_view->show();
    // The view was created after the edge and therefore lies above it; without this the border
    // would vanish under the content.
    m_edge->raise();
    m_view->focusFirstChoice();
}

// Asks for 68 % of the parent's width and 82 % of its height, plus the shadow's room on both
// sides. For 1280 by 800 at a scale of one that is 870 + 60 by 656 + 60, so 930 by 716; the same
// area is assumed when there is no parent.
QSize PosProductDetailPopupShell::sizeHint() const
{
    const QSize area = parentWidget() ? parentWidget()->size() : QSize(1280, 800);
    const int room = 2 * shadowRoom();
    return {area.width() * 68 / 100 + room, area.height() * 82 / 100 + room};
}

// Opens the product dialog with a frame of the caller's choice. The binding creates the controller
// and puts it in the route's registry, and the builder finds it there and passes it to makeFrame
// with the dialog's handle.
fw::DialogHandle openProductDetailFrame(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> catalogue,
                                        std::vector<Product> products, std::optional<Product> editItem,
                                        ProductDetailPosMobController::Options options, fw::PopupOptions popup,
                                        MakeProductDetailFrame makeFrame)
{
    // Leaves the loading to showWhenReady, so that a frame can be on screen with its placeholder
    // first. This overrides what the caller set, as does the route name below.
    options.deferPopupContentInit = true;
    popup.name = QStringLiteral("/pos/product-detail");
    popup.bindings.push_back([catalogue, products = std::move(products), editItem = std::move(editItem),
                              options = std::move(options)](const fw::RouteContext& ctx) {
        ctx.registry().put(std::make_shared<ProductDetailPosMobController>(catalogue, editItem, products, options));
    });
    return dialog_parts::openRootDialog(
        [makeFrame](const fw::RouteContext& ctx) -> QWidget* {
            auto controller = ctx.find<ProductDetailPosMobController>();
            // A request to leave (Escape, the barrier, a system back) goes the way of the close
            // control, so every way out closes with the same result and writes nothing.
            if (fw::Navigator* navigator = ctx.navigator())
                navigator->setBackGuard(ctx.id, [weak = std::weak_ptr(controller)]() -> QCoro::Task<bool> {
                    // The guard holds only a weak pointer, so it doesn't keep the controller
                    // alive. If the controller is already gone, the request is simply allowed.
                    if (auto popup = weak.lock())
                        popup->handleBackClicked();
                    co_return true;
                });
            return makeFrame(controller, ctx.dialog());
        },
        std::move(popup));
}

// The till's pop-up: the common opening with default popup options and PosProductDetailPopupShell
// as the frame.
fw::DialogHandle openProductDetailPopup(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> catalogue,
                                        std::vector<Product> products, std::optional<Product> editItem,
                                        ProductDetailPosMobController::Options options)
{
    options.embeddedInWebPosPopup = true;
    return openProductDetailFrame(
        std::move(catalogue), std::move(products), std::move(editItem), std::move(options), {},
        [](std::shared_ptr<ProductDetailPosMobController> controller, fw::DialogHandle handle) -> PosProductDetailFrame* {
            return new PosProductDetailPopupShell(std::move(controller), handle);
        });
}
