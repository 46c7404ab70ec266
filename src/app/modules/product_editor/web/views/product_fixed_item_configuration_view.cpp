/*
 * Builds and runs the dialog that configures one product. FixedItemConfiguration holds the choices
 * and the widgets only show them: a click changes the state, then rebuild() throws away the
 * variation rows and option cards and makes them anew from it. The head, product card and footer
 * are made once in the constructor and stay. Clicks inside the rebuilt area queue the rebuild,
 * while the footer's buttons, which lie outside it, rebuild at once. Close, Cancel and Select all
 * end in one close callback, which openFixedItemConfigurationDialog turns into the result its
 * caller awaits.
 */
#include "app/base/number_format.h"
#include "app/modules/product_editor/web/views/product_fixed_item_configuration_view.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/product_editor/web/views/editor_label.h"

#include "app/custom_widgets/layout/titles_with_close.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/visuals/catalog_pills.h"
#include "app/custom_widgets/visuals/app_icon_well.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/modules/product_editor/shared/controllers/fixed_item_configuration.h"
#include "app/modules/product_editor/shared/widgets/picker_grid_view.h"
#include "framework/animation.h"
#include "framework/clock.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <algorithm>
#include <cmath>

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {

using product_editor_ui::plainLabel;

// A bold title over a muted line. The box belongs to `parent`, but the caller still has to put it
// into a layout.
QWidget* fcHeading(const QString& title, const QString& line, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 8, 0, 2);
    column->setSpacing(0);
    column->addWidget(plainLabel(title, box, 12, true));
    auto* sub = plainLabel(line, box);
    sub->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(sub);
    return box;
}

// A row that is ticked by a tap anywhere on it; ticked rows are tinted.
QWidget* fcChoiceRow(QAbstractButton* mark, const QString& trailing, bool ticked, QWidget* parent)
{
    // The tint comes from `ticked`, which the caller reads from the state, so a row changes its
    // look when rebuild() makes it again and not at the click itself.
    auto* row = new pickerparts::OutlinedBox(parent);
    row->setObjectName(QStringLiteral("fcChoiceRow"));
    row->setHighlighted(ticked);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(10, 6, 10, 6);
    // The mark arrives without a parent; from here on the row owns it and deletes it.
    mark->setParent(row);
    // setChecked emits toggled but not clicked, so filling in the state never runs the click
    // handlers that rebuild() connects.
    mark->setChecked(ticked);
    line->addWidget(mark, 1);
    if (!trailing.isEmpty())
        line->addWidget(plainLabel(trailing, row, 0, true));
    return row;
}

// A variation's row: a radio row whose chosen look (a thicker border in the primary colour and a
// soft shadow) comes and goes over 180 ms of the program's clock.
class VariationRow final : public QWidget {
public:
    // `from` and `to` are degrees of the chosen look, 0 to 1. The radio mark shows the new choice
    // at once; only the border, tint and shadow move gradually.
    VariationRow(QAbstractButton* mark, const QString& trailing, double from, double to, QWidget* parent)
        : QWidget(parent),
          m_from(from),
          m_to(to)
    {
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(12, 8, 12, 8);
        mark->setParent(this);
        mark->setChecked(to >= 1.0);
        line->addWidget(mark, 1);
        if (!trailing.isEmpty())
            line->addWidget(plainLabel(trailing, this, 0, true));
        const fw::Millis length = fw::animationDuration(kFixedItemVariationChange);
        // A row whose look does not change, or a change with no length, is drawn in its end state
        // and never starts a timer.
        if (from == to || length.count() == 0) {
            show(to);
            return;
        }
        show(from);
        // Progress is measured from this moment and not by counting ticks, so a late tick jumps to
        // the right place and the change still ends on time.
        m_start = fw::Clock::instance().elapsed();
        m_frames = fw::Clock::instance().every(fw::Millis(16), this, [this] {
            const fw::Millis gone = fw::Clock::instance().elapsed() - m_start;
            // A newly chosen row (0 to 1) is at 0.5 after 90 ms.
            show(fixedItemVariationEmphasis(m_from, m_to, gone));
            // The value is clamped, so the tick that stops the timer has already shown exactly
            // `to`.
            if (gone >= kFixedItemVariationChange)
                m_frames.cancel();
        });
    }
    // rebuild() can delete a row in the middle of its change; the tick uses `this`, so it must
    // stop with the row.
    ~VariationRow() override { m_frames.cancel(); }

protected:
    // Paints from the back to the front: shadow rings, base fill, tint, border. All of it scales
    // with m_emphasis, so at 0 just the plain box with its soft border remains.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor brand = AppColors::primary();
        const auto tint = [&brand](int alpha) {
            QColor c = brand;
            c.setAlpha(alpha);
            return c;
        };
        // The inset leaves room for the shadow inside the widget. The widest ring reaches 3 px
        // past the sides, 1 px above and 5 px below the box, which uses up the whole bottom inset.
        const QRectF box = QRectF(rect()).adjusted(4, 3, -4, -5);
        // The shadow: a few widening rings, fading out, under the chosen row.
        for (int ring = 3; ring >= 1; --ring) {
            QPainterPath halo;
            halo.addRoundedRect(box.adjusted(-ring, -ring + 2, ring, ring + 2), 9 + ring, 9 + ring);
            // At full emphasis the alphas are 5, 7 and 14 from the outer ring to the inner one.
            // The rings overlap, so the shadow is darkest next to the box.
            painter.fillPath(halo, tint(int(std::lround(m_emphasis * 14 / ring))));
        }
        QPainterPath path;
        path.addRoundedRect(box, 9, 9);
        // The base colour covers the rings within the box, so the shadow shows around its edge and
        // does not muddy the tint added next.
        painter.fillPath(path, palette().color(QPalette::Base));
        painter.fillPath(path, tint(int(std::lround(m_emphasis * 30))));
        const QColor rest = AppColors::instance().borderSoft;
        // Blends one channel linearly: from 200 to 100 at emphasis 0.5 gives 150. The alpha is
        // blended too, so a translucent resting border becomes opaque as the row is chosen.
        const auto mix = [this](int a, int b) { return int(std::lround(a + (b - a) * m_emphasis)); };
        const QColor ink(mix(rest.red(), brand.red()), mix(rest.green(), brand.green()), mix(rest.blue(), brand.blue()),
                         mix(rest.alpha(), 255));
        // The border grows from 1 px at rest to 2 px when chosen.
        painter.setPen(QPen(ink, 1.0 + m_emphasis));
        painter.drawPath(path);
    }

private:
    void show(double emphasis)
    {
        // The one place where the emphasis changes. It is also published as a dynamic property, so
        // code that holds just a QWidget can read it.
        m_emphasis = emphasis;
        setProperty("emphasis", emphasis);
        update();
    }

    double m_from, m_to;
    double m_emphasis = 0;
    fw::Millis m_start{0};
    fw::Timer m_frames;
};

} // namespace

// Linear in time. Giving up the look, from 1 to 0, stands at 0.75 after 45 of the 180 ms.
double fixedItemVariationEmphasis(double from, double to, fw::Millis elapsed)
{
    // Both counts are turned into doubles first, since whole-number division would stay at 0 until
    // the change is over. The clamp holds the end value for a late tick.
    const double done = std::clamp(double(elapsed.count()) / double(kFixedItemVariationChange.count()), 0.0, 1.0);
    return from + (to - from) * done;
}

// What the dialog keeps between rebuilds. The widget and layout pointers do not own anything: Qt's
// parent tree deletes those objects.
struct ProductFixedItemConfigurationView::Parts {
    std::unique_ptr<FixedItemConfiguration> state;
    std::function<void(std::optional<Product>)> close;
    // The layout that rebuild() empties and fills; nothing lasting may be put in it.
    QVBoxLayout* body = nullptr;
    QLabel* quantity = nullptr;
    QPushButton* minus = nullptr;
    // The variation chosen when the rows were last built: its row hands the chosen look over.
    std::optional<int> shownVariation;
};

// Makes the fixed frame around the changing part, connects the buttons, and leaves everything that
// depends on the choices to the closing rebuild().
ProductFixedItemConfigurationView::ProductFixedItemConfigurationView(Product product, std::optional<Product> existingItem,
                                                                     int64_t initialQuantity,
                                                                     std::function<void(std::optional<Product>)> close,
                                                                     QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("productFixedItemConfigurationView"));


    auto& p = *m_parts;
    // `product` and `existingItem` are moved away here, so the code below reads the product from
    // the state.
    p.state = std::make_unique<FixedItemConfiguration>(std::move(product), std::move(existingItem), initialQuantity);
    p.close = std::move(close);
    const Product& shown = p.state->product();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 12);
    auto* strip = new QFrame(this);
    strip->setFixedHeight(5);
    strip->setStyleSheet(QStringLiteral("background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #1F6FEB,stop:1 #8AB4F8);"
                                        "border-top-left-radius:14px;border-top-right-radius:14px;"));
    outer->addWidget(strip);
    // The head: a tile with the tuning icon, the caption over the product's name on one line, and
    // the close button at the right.
    auto* header = new QHBoxLayout();
    header->setContentsMargins(18, 8, 18, 0);
    header->setSpacing(10);
    auto* mark = new AppIconWell(MaterialIcon::tune, 36, 20, true, false, std::nullopt, this);
    mark->setObjectName(QStringLiteral("fixedItemConfigMark"));
    header->addWidget(mark, 0, Qt::AlignVCenter);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(2);
    auto* caption = plainLabel(QStringLiteral("Customize item"), this, 14, true);
    caption->setObjectName(QStringLiteral("fixedItemConfigCaption"));
    titles->addWidget(caption);
    auto* name = new CustomText(shown.productName, {.maxLines = 1, .overflow = TextOverflow::Ellipsis}, this);
    name->setObjectName(QStringLiteral("fixedItemConfigName"));
    titles->addWidget(name);
    QPushButton* closeButton = kit::titlesWithClose(header, titles, QStringLiteral("fixedItemConfigClose"), this);
    outer->addLayout(header);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(18, 8, 18, 8);
    // The product card.
    auto* card = new pickerparts::OutlinedBox(content);
    card->setObjectName(QStringLiteral("fixedItemConfigProduct"));
    auto* cardRow = new QHBoxLayout(card);
    // The product's picture; its first letter when it has none or the picture cannot be shown.
    const QString initial = shown.productName.left(1).toUpper();
    // Used at once when there is no picture, and kept by the picture's error builder for later. It
    // therefore holds the letter by value and takes the parent widget as an argument. An empty
    // name gives an empty tile.
    auto letter = [initial](QWidget* into) -> QWidget* {
        auto* l = plainLabel(initial, into, 20, true);
        l->setObjectName(QStringLiteral("fixedItemConfigInitial"));
        l->setAlignment(Qt::AlignCenter);
        l->setFixedSize(64, 64);
        l->setStyleSheet(QStringLiteral("background:rgba(128,128,128,40);color:rgba(128,128,128,230);border-radius:8px;"));
        return l;
    };
    // A source of nothing but spaces counts as no picture.
    if (shown.firstImage().trimmed().isEmpty()) {
        cardRow->addWidget(letter(card));
    } else {
        CachedNetworkImageCustomer::Options picture;
        picture.source = shown.firstImage();
        picture.width = 64;
        picture.height = 64;
        picture.radius = CornerRadii::all(8);
        picture.errorBuilder = [letter](const QString&, const QString&, QWidget* into) { return letter(into); };
        auto* image = new CachedNetworkImageCustomer(picture, card);
        image->setObjectName(QStringLiteral("fixedItemConfigPicture"));
        cardRow->addWidget(image);
    }
    auto* cardText = new QVBoxLayout();
    // No label and an empty label are treated alike: no pill is added, so the text column has no
    // gap.
    if (const auto pill = shown.posCatalogTypePillLabel(BusinessDateTime::defaultBusinessZone()); pill && !pill->isEmpty()) {
        auto* pillLabel = new PosCatalogTypePill(*pill, card);
        pillLabel->setObjectName(QStringLiteral("fixedItemConfigTypePill"));
        cardText->addWidget(pillLabel, 0, Qt::AlignLeft);
    }
    // The name and the description each on at most two lines.
    auto* cardName = new CustomText(shown.productName, {.fontWeight = 600, .maxLines = 2, .overflow = TextOverflow::Ellipsis}, card);
    cardName->setObjectName(QStringLiteral("fixedItemConfigProductName"));
    cardText->addWidget(cardName);
    if (!shown.description.trimmed().isEmpty()) {
        auto* description =
            new CustomText(shown.description.trimmed(), {.maxLines = 2, .overflow = TextOverflow::Ellipsis}, card);
        description->setObjectName(QStringLiteral("fixedItemConfigDescription"));
        cardText->addWidget(description);
    }
    cardRow->addLayout(cardText, 1);
    column->addWidget(card);
    // The variations and options get a widget of their own, so clearing them leaves the product
    // card above in place. The stretch below keeps short content at the top.
    auto* dynamic = new QWidget(content);
    p.body = new QVBoxLayout(dynamic);
    p.body->setContentsMargins(0, 0, 0, 0);
    column->addWidget(dynamic);
    column->addStretch();
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    auto* footer = new QHBoxLayout();
    footer->setContentsMargins(18, 0, 18, 0);
    footer->addWidget(plainLabel(QStringLiteral("Quantity"), this, 0, true));
    p.minus = new QPushButton(QStringLiteral("−"), this);
    p.minus->setObjectName(QStringLiteral("fixedItemConfigMinus"));
    // Made empty; rebuild() writes the number, here and after each change.
    p.quantity = plainLabel({}, this, 12, true);
    p.quantity->setObjectName(QStringLiteral("fixedItemConfigQuantity"));
    p.quantity->setAlignment(Qt::AlignCenter);
    p.quantity->setMinimumWidth(36);
    auto* plus = new QPushButton(QStringLiteral("+"), this);
    plus->setObjectName(QStringLiteral("fixedItemConfigPlus"));
    for (auto* b : {p.minus, plus})
        b->setFixedSize(34, 34);
    footer->addWidget(p.minus);
    footer->addWidget(p.quantity);
    footer->addWidget(plus);
    footer->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("fixedItemConfigCancel"));
    cancel->setFlat(true);
    footer->addWidget(cancel);
    auto* select = new CustomButtonNew(QStringLiteral("Select"),
                                       [this] {
                                           // confirm() gives either a product or an error. On an
                                           // error the dialog stays open with the message shown
                                           // and the rows made again from the state; on success
                                           // the product goes to the close callback.
                                           auto outcome = m_parts->state->confirm();
                                           if (!outcome.product) {
                                               SnackBarHelper::error(outcome.error);
                                               rebuild();
                                               return;
                                           }
                                           m_parts->close(std::move(outcome.product));
                                       },
                                       {.expandWidth = false});
    select->setObjectName(QStringLiteral("fixedItemConfigSelect"));
    select->setMinimumWidth(120);
    footer->addWidget(select);
    outer->addLayout(footer);

    // An empty optional means cancelled, for the close button and Cancel alike.
    QObject::connect(closeButton, &QPushButton::clicked, this, [this] { m_parts->close(std::nullopt); });
    QObject::connect(cancel, &QPushButton::clicked, this, [this] { m_parts->close(std::nullopt); });
    // The buttons only ask the state to change; the number shown afterwards is whatever the state
    // settled on.
    QObject::connect(p.minus, &QPushButton::clicked, this, [this] {
        m_parts->state->decrement();
        rebuild();
    });
    QObject::connect(plus, &QPushButton::clicked, this, [this] {
        m_parts->state->increment();
        rebuild();
    });
    // Has to come last, as it uses the body, the quantity label and the minus button made above.
    rebuild();
}

// Defined here because unique_ptr needs the complete Parts to delete it, and the header only
// declares that type.
ProductFixedItemConfigurationView::~ProductFixedItemConfigurationView() = default;

// With a scale of 1, a 1280 by 800 window gives 760 by 720: the width meets its cap, the height is
// 800 less 40 at each end. A window 100 wide would give -44, which becomes 0.
QSize fixedItemConfigurationSize(QSize window)
{
    const int width = std::min(qRound(customSizeScaler(760)), window.width() - 2 * qRound(customSizeScaler(72)));
    const int height = std::min(qRound(customSizeScaler(780)), window.height() - 2 * qRound(customSizeScaler(40)));
    return {std::max(0, width), std::max(0, height)};
}

QSize ProductFixedItemConfigurationView::sizeHint() const
{
    // Without a parent there is no window to measure, so a 1280 by 800 one is assumed.
    return fixedItemConfigurationSize(parentWidget() ? parentWidget()->size() : QSize(1280, 800));
}

void ProductFixedItemConfigurationView::paintEvent(QPaintEvent*)
{
    pickerparts::paintRoundedPanel(this);
}

// Brings the footer and the body in line with the state. It deletes the present rows and their
// buttons, so a handler of one of those buttons must queue this call and not make it directly.
void ProductFixedItemConfigurationView::rebuild()
{
    auto& p = *m_parts;
    FixedItemConfiguration& s = *p.state;
    p.quantity->setText(QString::number(s.quantity));
    // Minus works from 2 upwards, so the button cannot take the quantity below 1.
    p.minus->setEnabled(s.quantity >= 2);
    kit_layout::clearLayout(p.body);
    QWidget* host = p.body->parentWidget();
    const auto& variants = s.product().variations.combinedVariants;
    if (s.hasVariation()) {
        p.body->addWidget(fcHeading(QStringLiteral("Select variation"), QStringLiteral("Choose one option"), host));
        for (size_t i = 0; i < variants.size(); ++i) {
            auto* mark = new QRadioButton(variants[i].combinedTitle);
            mark->setObjectName(QStringLiteral("fixedItemVariation%1").arg(i));
            // Which radio is on comes from the state at each rebuild, so Qt's own exclusion
            // between sibling radios is turned off.
            mark->setAutoExclusive(false);
            // A price of 0 or less gives an empty text, and the row then has no price label.
            const QString price = variants[i].price > 0 ? number_format::withCurrency(QString::number(variants[i].price)) : QString();
            const double to = int(i) == s.selectedVariationIndex ? 1.0 : 0.0;
            // Compares with the choice of the previous build. Going from variation 0 to 2, row 0
            // runs from 1 to 0, row 2 from 0 to 1, and the others stand still. On the first build
            // there is no previous choice, so nothing moves.
            const double from = p.shownVariation ? (int(i) == *p.shownVariation ? 1.0 : 0.0) : to;
            auto* row = new VariationRow(mark, price, from, to, host);
            row->setObjectName(QStringLiteral("fixedItemVariationRow%1").arg(i));
            p.body->addWidget(row);
            const int index = int(i);
            QObject::connect(mark, &QAbstractButton::clicked, this, [this, index] {
                m_parts->state->selectVariation(index);
                // Queued because rebuild() deletes the radio button whose click is still being
                // handled. With `this` as the context, Qt drops the call if the dialog is gone by
                // then.
                QMetaObject::invokeMethod(
                    this, [this] { rebuild(); }, Qt::QueuedConnection);
            });
        }
    }
    // Recorded after the rows are made, since they need the old value. A later rebuild for an
    // option or the quantity then finds `from` equal to `to` and does not replay the change.
    if (s.hasVariation())
        p.shownVariation = s.selectedVariationIndex;
    if (!s.workingGroups.empty())
        p.body->addWidget(fcHeading(QStringLiteral("Customize options"), QStringLiteral("Select add-ons and preferences"), host));
    for (const OptionGroup& g : s.workingGroups) {
        auto* card = new pickerparts::OutlinedBox(host);
        card->setObjectName(QStringLiteral("optionGroupCard"));
        auto* column = new QVBoxLayout(card);
        auto* top = new QHBoxLayout();
        top->addWidget(plainLabel(g.title, card, 0, true), 1);
        if (g.isRequired) {
            auto* badge = plainLabel(QStringLiteral("Required"), card);
            badge->setStyleSheet(QStringLiteral("background:#DC2626;color:white;border-radius:8px;padding:1px 8px;"));
            top->addWidget(badge);
        }
        column->addLayout(top);
        // Any type other than "single" is shown as multiple select, with check boxes.
        const bool single = g.selectionType == QLatin1String("single");
        auto* rule = plainLabel(single ? QStringLiteral("Single select") : QStringLiteral("Multiple select"), card);
        rule->setForegroundRole(QPalette::PlaceholderText);
        column->addWidget(rule);
        // A group without an entry gives an empty list, so none of its options is ticked.
        const QStringList ticked = s.selectedOptionIds.value(g.id);
        for (const OptionItem& o : g.options) {
            // Unavailable options get no row, though the group's card still appears if all of them
            // are left out.
            if (!o.isAvailable)
                continue;
            QAbstractButton* mark = single ? static_cast<QAbstractButton*>(new QRadioButton(o.displayTitle()))
                                           : static_cast<QAbstractButton*>(new QCheckBox(o.displayTitle()));
            // Both ids go into the name, so an option id that occurs in two groups still gives two
            // different names.
            mark->setObjectName(QStringLiteral("fixedItemOption_%1_%2").arg(g.id, o.id));
            if (auto* radio = qobject_cast<QRadioButton*>(mark))
                radio->setAutoExclusive(false);
            // The price covers the option's whole quantity: 50 with quantity 3 shows 150. A
            // quantity of 0 or less counts as 1, and a free option shows "Free" whatever its
            // price.
            const QString price =
                o.isFree ? QStringLiteral("Free") : number_format::withCurrency(QString::number(o.price * (o.quantity > 0 ? o.quantity : 1)));
            column->addWidget(fcChoiceRow(mark, price, ticked.contains(o.id), card));
            // The handler runs long after this loop, so it keeps copies of the ids and not
            // references into the groups.
            const QString groupId = g.id;
            const QString optionId = o.id;
            QObject::connect(mark, &QAbstractButton::clicked, this, [this, groupId, optionId] {
                // A refusal comes back as the text to show. The rebuild follows either way,
                // because the click has already flipped the button and a refused one must return
                // to what the state says.
                if (auto refused = m_parts->state->toggleOption(groupId, optionId))
                    SnackBarHelper::error(*refused);
                // Rebuilt after the click is handled: the tapped button goes with the old rows.
                QMetaObject::invokeMethod(
                    this, [this] { rebuild(); }, Qt::QueuedConnection);
            });
        }
        p.body->addWidget(card);
    }
}

// The parameters are taken by value because the coroutine is suspended while the dialog is open
// and must not depend on the caller's objects.
QCoro::Task<std::optional<Product>> openFixedItemConfigurationDialog(fw::Navigator& navigator, Product product,
                                                                     std::optional<Product> existingItem, int64_t initialQuantity)
{
    fw::PopupOptions options;
    // A tap beside the dialog does not close it, so choices are not lost by accident.
    options.barrierDismissible = false;
    options.name = QStringLiteral("/fixed-item-configuration");
    auto opened = navigator.openDialog<Product>(
        [product = std::move(product), existingItem = std::move(existingItem),
         initialQuantity](const fw::RouteContext& ctx) -> QWidget* {
            // The captures are const inside this lambda, so the view receives copies of the
            // products.
            return new ProductFixedItemConfigurationView(product, existingItem, initialQuantity,
                                                         [handle = ctx.dialog()](std::optional<Product> result) {
                                                             // Closing without a value is how a cancel travels
                                                             // through the route.
                                                             if (result)
                                                                 handle.close(std::move(*result));
                                                             else
                                                                 handle.close();
                                                         });
        },
        std::move(options));
    // Waits here until the dialog is closed; the value is empty after a cancel.
    auto outcome = co_await opened;
    co_return outcome.value;
}
