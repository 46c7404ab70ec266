/*
 * Builds the tappable pieces of the checkouts and ties each one to an action. Tiles show the
 * values they were given at construction and nothing here subscribes to the sale, so a newly
 * chosen table or payment method appears only when the caller builds the tiles again. The builders
 * for tables and payment methods read the sale's current values, append to the caller's box and
 * return each tile with the same action its click runs, so another input can trigger it too. Those
 * actions share ownership of the controller and keep it alive while they exist.
 */
#include "app/modules/pos/shared/widgets/pos_checkout_tiles.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/session/session_view.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/visuals/focus_ring.h"
#include "app/models/business.h"
#include "app/models/shipping_address.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/controllers/pos_order_panel_rules.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "l10n/app_translation.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

// ---- PosCheckoutSelectTile --------------------------------------------------------------------

PosCheckoutSelectTile::PosCheckoutSelectTile(QWidget* leading, QWidget* content, std::function<void()> onTap, QWidget* parent)
    : kitcards::ThemedCard({1, pos_ui::kBorder, customSizeScaler(8), pos_ui::kSurface}, parent),
      m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("posCheckoutSelectTile"));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    pos_ui::padLayout(row, 10, 10);
    // Either slot may be null. A widget that is given usually arrives without a parent, and making
    // the tile its parent means it is deleted with the tile.
    if (leading) {
        leading->setParent(this);
        row->addWidget(leading);
    }
    if (content) {
        content->setParent(this);
        // The content takes all the width between icon and arrow; without content the stretch
        // below does the same, so the arrow stays at the right edge.
        row->addWidget(content, 1, Qt::AlignVCenter);
    } else {
        row->addStretch(1);
    }
    // The arrow has to remain the last item of the row, because AddLocation places its pencil at
    // count() - 1.
    row->addWidget(new kitcards::GlyphIcon(MaterialIcon::chevronRight, 22, pos_ui::kMutedText, this));
}

// ---- AddLocation -------------------------------------------------------------------------------

namespace {

// One filled part is enough: a contact number alone counts as an address.
bool hasAddress(const ShippingAddress& address)
{
    return !address.fullName.isEmpty() || !address.address.isEmpty() || !address.contactNo.isEmpty();
}

// Returns a widget without a parent, since the tile that will own it is built afterwards and takes
// it over in its constructor.
QWidget* addressLines(const ShippingAddress& address)
{
    auto* content = new QWidget;
    auto* lines = new QVBoxLayout(content);
    lines->setContentsMargins(0, 0, 0, 0);
    if (!hasAddress(address)) {
        lines->addWidget(new kitcards::CardText(TranslationKeys::textAddAddress(), 13, 500, pos_ui::kMutedText));
        return content;
    }
    // The position decides the emphasis, not the first line shown: with an empty name, the street
    // still gets weight 400 and no line is bold.
    const QString parts[] = {address.fullName, address.address, address.contactNo};
    for (int i = 0; i < 3; ++i)
        if (!parts[i].trimmed().isEmpty())
            lines->addWidget(new kitcards::CardText(parts[i], 13, i == 0 ? 600 : 400, pos_ui::kStrongText));
    return content;
}

} // namespace

// Delegates so that the content widget has a name: the private constructor passes it to the base
// and then needs it again to read its lines and set its alignment.
AddLocation::AddLocation(const ShippingAddress& address, std::function<void()> onEdit, QWidget* parent)
    : AddLocation(address, std::move(onEdit), addressLines(address), parent)
{}

// The action is copied into the base rather than moved, because the pencil is connected to it
// further down.
AddLocation::AddLocation(const ShippingAddress& address, std::function<void()> onEdit, QWidget* content, QWidget* parent)
    : PosCheckoutSelectTile(PosCheckoutSelectTile::leadingIcon(MaterialIcon::locationOn), content, onEdit, parent)
{
    setObjectName(QStringLiteral("deliveryAddressBlock"));
    // The texts are read back from the labels just built, so shownLines() follows what the card
    // holds, "Add Address" included. The labels are found in the order they were added, which is
    // top to bottom.
    for (const auto* line : content->findChildren<kitcards::CardText*>())
        m_lines << line->text();
    auto* pencil = new QToolButton(this);
    pencil->setObjectName(QStringLiteral("deliveryAddressEdit"));
    pencil->setAccessibleName(TranslationKeys::textAddAddress());
    pencil->setToolTip(TranslationKeys::textAddAddress());
    pencil->setAutoRaise(true);
    pencil->setCursor(Qt::PointingHandCursor);
    const int size = int(customSizeScaler(20));
    pencil->setIcon(QIcon(materialicons::pixmap(MaterialIcon::edit, size, AppColors::primary(), 2.0)));
    pencil->setIconSize(QSize(size, size));
    // The button is twice the size of its 20 unit glyph, which leaves a larger area to tap.
    pencil->setMinimumSize(int(customSizeScaler(40)), int(customSizeScaler(40)));
    // The button handles its own clicks, so a tap on the pencil runs the action once and does not
    // also reach the card's release handler.
    QObject::connect(pencil, &QToolButton::clicked, pencil, onEdit);
    if (auto* row = qobject_cast<QBoxLayout*>(layout())) {
        // An address reads from the top beside the icon; the one-line "Add Address" sits centred.
        row->setAlignment(content, hasAddress(address) ? Qt::AlignTop : Qt::AlignVCenter);
        // The pencil before the tile's own arrow.
        row->insertWidget(row->count() - 1, pencil, 0, Qt::AlignVCenter);
    }
}

QWidget* PosCheckoutSelectTile::leadingIcon(MaterialIcon icon, QWidget* parent)
{
    return new pos_ui::IconWell(icon, 44, 22, pos_ui::primary(), pos_ui::primaryAt(0.10), 10, parent);
}

// The one colour stands in both places of the icon's pair, so the icon looks the same whichever is
// in use; only the backing differs, at 10 or 18 percent opacity.
QWidget* PosCheckoutSelectTile::leadingIconWell(MaterialIcon icon, const QColor& color, QWidget* parent)
{
    return new pos_ui::IconWell(icon, 44, 22, {color, color}, {colourAtOpacity(color, 0.10), colourAtOpacity(color, 0.18)}, 10,
                                parent);
}

// The ring goes on after the card has painted itself, or the card would cover it. Its radius of 8
// repeats the corner radius given to the card in the constructor and must change with it.
void PosCheckoutSelectTile::paintEvent(QPaintEvent* event)
{
    kitcards::ThemedCard::paintEvent(event);
    QPainter painter(this);
    kit::paintFocusRingIfFocused(painter, this, customSizeScaler(8));
}

// Qt delivers the release to the widget that took the press even when the pointer has left it, so
// the rect test is what lets a user slide off to cancel. An empty action makes the tap do nothing.
void PosCheckoutSelectTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

// ---- OrderTypeButton --------------------------------------------------------------------------

OrderTypeButton::OrderTypeButton(const QString& label, MaterialIcon icon, bool selected, std::function<void()> onTap,
                                 QWidget* parent)
    : QWidget(parent),
      m_label(l10n::translate(label)),
      m_icon(icon),
      m_selected(selected),
      m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("orderTypeButton"));
    // The label is painted and not held by a child widget, so assistive tools can learn it only
    // from this name.
    setAccessibleName(m_label);
    setCursor(Qt::PointingHandCursor);
    // The buttons of a row grow to the tallest of them (a label on two lines), never further.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMaximumHeight(heightFor(2));
}

namespace {

// Shared by measuring and painting; the measuring code passes true whatever the button's state.
QFont orderTypeFont(bool selected)
{
    return kitcards::cardFont(13, selected ? 600 : 400);
}

} // namespace

// Leaves 6 units free on either side: at a scale of 1, a button 120 wide has 108 for its text.
// paintEvent draws in this same width, so wrapping and drawing agree.
qreal OrderTypeButton::textWidth() const
{
    return width() - 2 * customSizeScaler(6);
}

// Fills the first line word by word and puts the rest on a second, so the result has at most two
// lines, which is what the maximum height allows for. With room for 60, words 40, 30 and 50 wide
// give the first word alone, then the other two joined and cut to fit.
QStringList OrderTypeButton::linesFor(qreal width) const
{
    // Measured in the bolder face, so choosing a button never moves its label to another line.
    const QFontMetricsF metrics(orderTypeFont(true));
    if (metrics.horizontalAdvance(m_label) <= width)
        return {m_label};
    const QStringList words = m_label.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString first;
    qsizetype taken = 0;
    for (; taken < words.size(); ++taken) {
        const QString longer = first.isEmpty() ? words[taken] : first + QLatin1Char(' ') + words[taken];
        // The first word is taken even when it is too wide, so the loop moves on and the first
        // line is not left empty; the eliding below then shortens it.
        if (!first.isEmpty() && metrics.horizontalAdvance(longer) > width)
            break;
        first = longer;
    }
    QStringList lines{metrics.elidedText(first, Qt::ElideRight, width)};
    // All remaining words share this line, however many there are, and are cut with an ellipsis if
    // they do not fit.
    if (taken < words.size())
        lines << metrics.elidedText(words.mid(taken).join(QLatin1Char(' ')), Qt::ElideRight, width);
    return lines;
}

QStringList OrderTypeButton::shownLines() const
{
    return linesFor(textWidth());
}

int OrderTypeButton::heightFor(int lines) const
{
    const QFontMetricsF metrics(orderTypeFont(true));
    return int(std::ceil(customSizeScaler(24) + lines * metrics.height() + customSizeScaler(30)));
}

QSize OrderTypeButton::sizeHint() const
{
    // The width asks for the whole label on one line; the height follows the line count last found
    // by resizeEvent, which starts at 1.
    const QFontMetricsF metrics(orderTypeFont(true));
    return {int(std::ceil(metrics.horizontalAdvance(m_label) + customSizeScaler(24))), heightFor(m_lines)};
}

void OrderTypeButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // How many lines the label takes is known only once the width is. The layout is asked again
    // just when the count changes, and as the count depends on width alone, the new height cannot
    // set off another change.
    const int lines = int(shownLines().size());
    if (lines != m_lines) {
        m_lines = lines;
        updateGeometry();
    }
}

void OrderTypeButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor border = m_selected ? AppColors::primary() : pos_ui::kBorder.now();
    const qreal radius = customSizeScaler(8);
    const QRectF box(rect());
    QPainterPath outer;
    outer.addRoundedRect(box, radius, radius);
    // The border is the outer shape less the inner one: 4 units on top, 1 on the other edges.
    QPainterPath inner;
    // A box of 100 by 80 gives an inner shape from (1, 4) to (99, 79). The radius is held at 0 or
    // above for very small scales.
    inner.addRoundedRect(box.adjusted(1, 4, -1, -1), std::max<qreal>(0, radius - 1), std::max<qreal>(0, radius - 1));
    // An unselected button gets no fill, so its background shows through.
    if (m_selected)
        painter.fillPath(inner, colourAtOpacity(AppColors::primary(), 0.06));
    painter.fillPath(outer.subtracted(inner), border);

    const int glyph = int(std::round(customSizeScaler(24)));
    const QFont font = orderTypeFont(m_selected);
    const QFontMetricsF metrics(font);
    const QStringList lines = shownLines();
    const qreal total = glyph + customSizeScaler(6) + lines.size() * metrics.height();
    // Centres glyph and text as one block, starting from 2 because of the thicker top border. With
    // a height of 86 and a total of 24 + 6 + 32 = 62, top is 2 + 22 / 2 = 13, one below the exact
    // centre of 12.
    const qreal top = 2 + (height() - 2 - total) / 2;
    const QColor iconColor = m_selected ? AppColors::primary() : pos_ui::kMutedText.now();
    painter.drawPixmap(QPointF((width() - glyph) / 2.0, top),
                       materialicons::pixmap(m_icon, glyph, iconColor, devicePixelRatioF()));
    painter.setFont(font);
    painter.setPen(m_selected ? pos_ui::kStrongText.now() : pos_ui::kMutedText.now());
    qreal y = top + glyph + customSizeScaler(6);
    for (const QString& line : lines) {
        painter.drawText(QRectF(customSizeScaler(6), y, textWidth(), metrics.height()), Qt::AlignCenter | Qt::TextSingleLine,
                         line);
        y += metrics.height();
    }
    kit::paintFocusRingIfFocused(painter, this, radius);
}

void OrderTypeButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Same rule as the selection tile: left button, released inside, with an action set.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

// ---- PosHoldOrderButton -----------------------------------------------------------------------

CustomButtonNew* posHoldOrderButton(std::function<void()> onPressed, QWidget* parent)
{
    CustomButtonOptions options;
    options.buttonColor = colourAtOpacity(AppColors::primaryLite(), 0.22);
    options.borderColor = AppColors::primary();
    // No widget exists yet to ask for its pixel ratio, so the icon is drawn at a fixed 2.
    options.icon = QIcon(materialicons::pixmap(MaterialIcon::pause, 18, AppColors::primary(), 2.0));
    options.iconSize = int(customSizeScaler(18));
    options.iconPadding = QMargins(0, 0, 6, 0);
    options.textStyle = TextStyle{AppColors::primary(), 600, customSizeScaler(14)};
    options.buttonPadding = QMargins(14, 10, 14, 10);
    options.expandWidth = false;
    auto* button = new CustomButtonNew(TranslationKeys::textHoldOrder(), std::move(onPressed), options, parent);
    button->setObjectName(QStringLiteral("posHoldOrderButton"));
    return button;
}

// Callers may adjust the returned copy: the discount fields set their own radius, and the promo
// field replaces the hint as well.
kit::TextInputOptions posCheckoutFieldOptions(const QString& name, const QString& hint)
{
    kit::TextInputOptions options;
    options.name = name;
    options.showLabel = false;
    options.isTopMarginRequired = false;
    options.inputFieldStyle = QStringLiteral("outlined");
    options.radius = 10;
    options.hintText = hint;
    return options;
}

QString posOrderTypeLabel(const QString& code)
{
    if (code == pos_order_panel::kInStore) {
        // Without a default business the label is looked up with an empty business type.
        const Business* business = session_view::defaultBusiness();
        return l10n::inStoreOrderTypeLabel(business ? business->businessType : QString());
    }
    // Any code that is neither in-store nor take-away reads as delivery, an empty one included.
    return code == pos_order_panel::kTakeAway ? TranslationKeys::textTakeAway() : TranslationKeys::textDelivery();
}

namespace {

kitcards::CardText* posCheckoutText(const QString& value, qreal size, int weight,
                                    const kitcards::ModeColor& color = pos_ui::kStrongText,
                                    kitcards::CardText::Lines lines = kitcards::CardText::Lines::Wrap)
{
    return new kitcards::CardText(value, size, weight, color, lines);
}

} // namespace

std::optional<PosCheckoutTap> posAddTableTile(QVBoxLayout* box, std::shared_ptr<PointOfSaleSelectItemsListingWebController> sale,
                                              const QString& spawnTag, bool phoneLines)
{
    // Checked before anything is added, so an empty result means the box is untouched.
    if (sale->checkout().selectedOrderType.value() != pos_order_panel::kInStore || !sale->checkout().showPosDineInOption())
        return std::nullopt;
    box->addSpacing(int(customSizeScaler(10)));
    box->addWidget(posCheckoutText(TranslationKeys::textPosDineInTable(), 13, 600, pos_ui::kMutedText));
    const RestaurantTable& table = sale->selectedTable.value();
    // The id decides, not the name; an id of spaces counts as no table.
    const bool chosen = !table.id.trimmed().isEmpty();
    auto* content = new QWidget;
    auto* lines = new QVBoxLayout(content);
    lines->setContentsMargins(0, 0, 0, 0);
    if (chosen) {
        auto* title = posCheckoutText(pos_order_panel::tableTitle(table), 14, 600, pos_ui::kStrongText,
                                      kitcards::CardText::Lines::OneLineElided);
        title->setObjectName(QStringLiteral("tableTitle"));
        lines->addWidget(title);
        auto* details = posCheckoutText(phoneLines ? pos_order_panel::phoneTableDetails(table) : pos_order_panel::tableDetails(table), 12, 400, pos_ui::kMutedText);
        details->setObjectName(QStringLiteral("tableDetails"));
        // Holds the details to two lines plus 2 pixels of slack: a line spacing of 15 gives 32.
        details->setMaximumHeight(QFontMetrics(details->font()).lineSpacing() * 2 + 2);
        lines->addWidget(details);
    } else {
        lines->addWidget(posCheckoutText(TranslationKeys::textSelectTable(), 14, 500));
    }
    PosCheckoutTap added;
    // The tap starts the selection as a task under the caller's tag and does not use its result,
    // so this tile keeps its old text. It captures the sale, not the table reference, which is
    // needed only while building.
    added.tap = [sale, spawnTag] { fw::spawn(sale->selectRestaurantTable(), spawnTag); };
    auto* tile = new PosCheckoutSelectTile(
        chosen ? PosCheckoutSelectTile::leadingIcon(MaterialIcon::tableRestaurant)
               : PosCheckoutSelectTile::leadingIconWell(MaterialIcon::tableRestaurant, pos_ui::kMutedText.now()),
        content, added.tap);
    tile->setObjectName(QStringLiteral("dineInTableTile"));
    box->addWidget(tile);
    added.tile = tile;
    return added;
}

// The stored method is compared with each code, so a value matching none of them leaves all the
// tiles unmarked. The result keeps the order shown, left to right.
std::vector<PosCheckoutTap>
posAddPaymentMethods(QVBoxLayout* box, std::shared_ptr<PointOfSaleSelectItemsListingWebController> sale, int minimumHeight)
{
    const QString selected = sale->selectedPaymentMethod.value();
    auto* row = new QHBoxLayout;
    row->setSpacing(int(customSizeScaler(10)));
    const std::tuple<QString, QString, MaterialIcon> methods[] = {
        {QStringLiteral("CASH"), TranslationKeys::textPaymentDelivery(), MaterialIcon::payments},
        {QStringLiteral("CREDIT_CARD"), TranslationKeys::textPaymentCreditCard(), MaterialIcon::payment},
        {QStringLiteral("BANK_TRANSFER"), TranslationKeys::textPaymentBankTransfer(), MaterialIcon::accountBalanceWallet}};
    std::vector<PosCheckoutTap> added;
    for (const auto& [code, label, icon] : methods) {
        // A structured binding cannot be captured by a lambda before C++20, and this one refers to
        // an array that ends with the function; the copy gives the tap its own code.
        const QString method = code;
        PosCheckoutTap tile;
        tile.tap = [sale, method] { sale->choosePaymentMethod(method); };
        auto* button = new OrderTypeButton(label, icon, method == selected, tile.tap);
        button->setObjectName(QStringLiteral("paymentMethod_") + method);
        if (minimumHeight > 0)
            button->setMinimumHeight(minimumHeight);
        // Equal stretch shares the row's width evenly, whatever the length of the labels.
        row->addWidget(button, 1);
        tile.tile = button;
        added.push_back(std::move(tile));
    }
    box->addLayout(row);
    return added;
}

void posAddSummaryHeading(QVBoxLayout* box, PointOfSaleSelectItemsListingWebController& sale)
{
    auto* row = new QHBoxLayout;
    row->addWidget(posCheckoutText(TranslationKeys::textOrderSummary(), 15, 600));
    row->addStretch(1);
    // The number is read once into plain text, so a later change needs the heading built again. No
    // action is kept here, which is why a reference to the sale is enough.
    auto* number = posCheckoutText(QStringLiteral("Order #: ") + sale.checkout().orderNumberDisplay.value(), 13, 600);
    number->setObjectName(QStringLiteral("orderNumberText"));
    row->addWidget(number);
    box->addLayout(row);
}
