#include "app/custom_widgets/cards/expansion_custom_radio_button.h"

#include "app/core/constants/shared_enums.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/cards/flow_layout.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/images/product_cached_network_image.h"
#include "framework/animation.h"
#include "framework/clock.h"
#include "app/theme/app_colors.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace option_groups_detail {

using kitcards::CardText;
using kitcards::ModeColor;

const ModeColor kStrongest{QColor(0x020617), QColor(0xFFFFFF)};
const ModeColor kForeground{QColor(Qt::black), QColor(0xFFFFFF)};
const ModeColor kBorder{QColor(0xCBD5E1), QColor(0x475569)};
const ModeColor kMuted{QColor(0x94A3B8), QColor(0x64748B)};

int scaled(qreal length)
{
    return int(std::lround(customSizeScaler(length)));
}

QMargins scaledMargins(int left, int top, int right, int bottom)
{
    return {scaled(left), scaled(top), scaled(right), scaled(bottom)};
}

// One pair of the default-business details: label and value side by side, split by a short
// vertical rule, with a horizontal rule under the row.
QWidget* detailRow(const ItemDetails& pair, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(scaled(5));
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    auto* label = new CardText(pair.option, 14, 500, kForeground, CardText::Lines::Wrap, box);
    label->setObjectName(QStringLiteral("detailLabel_") + pair.option);
    row->addWidget(label, 1, Qt::AlignTop);
    auto* rule = new kitcards::ThemedCard({0, {}, 0, kMuted}, box);
    rule->setFixedSize(1, scaled(30));
    row->addWidget(rule, 0, Qt::AlignTop);
    auto* value = new CardText(pair.value, 14, 400, kForeground, CardText::Lines::Wrap, box);
    value->setObjectName(QStringLiteral("detailValue_") + pair.option);
    row->addWidget(value, 1, Qt::AlignTop);
    column->addLayout(row);
    auto* under = new kitcards::ThemedCard({0, {}, 0, kMuted}, box);
    under->setFixedHeight(1);
    auto* underRow = new QHBoxLayout;
    underRow->setContentsMargins(scaled(10), 0, scaled(10), 0);
    underRow->addWidget(under);
    column->addLayout(underRow);
    return box;
}

// A bullet of the FAQ answers: an 8 by 8 disc level with the first line of the text.
class AnswerBullet : public QWidget {
public:
    AnswerBullet(int lineHeight, QWidget* parent) : QWidget(parent), m_lineHeight(lineHeight)
    {
        setFixedSize(scaled(8), std::max(lineHeight, scaled(8)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::primary());
        const qreal side = customSizeScaler(8);
        painter.drawEllipse(QRectF(0, (m_lineHeight - side) / 2.0, side, side));
    }

private:
    int m_lineHeight;
};

// The spinner shown while the business picture loads: a turning ring segment in the primary
// colour. It turns only while shown, so a list of closed groups keeps no timers running.
class ImageSpinner : public QWidget {
public:
    explicit ImageSpinner(QWidget* parent) : QWidget(parent) {}
    ~ImageSpinner() override { m_turn.cancel(); }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        if (fw::animationsEnabled() && !m_turn.active())
            m_turn = fw::Clock::instance().every(fw::Millis(16), this, [this] {
                m_angle = (m_angle + 12) % 360;
                update();
            });
    }
    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        m_turn.cancel();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal side = customSizeScaler(25);
        const QRectF ring((width() - side) / 2 + 1.5, (height() - side) / 2 + 1.5, side - 3, side - 3);
        painter.setPen(QPen(AppColors::primary(), 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, (90 - m_angle) * 16, -270 * 16);
    }

private:
    fw::Timer m_turn;
    int m_angle = 0;
};

QWidget* businessImage(const Business& business, QWidget* parent)
{
    const int side = scaled(50);
    ProductCachedNetworkImage::Options options;
    options.imageUrl = business.imageUrl;
    options.width = side;
    options.height = side;
    options.fit = ImageFit::cover;
    options.imageBuilder = [side](const QImage& image, QWidget* host) -> QWidget* {
        auto* view = new QWidget(host);
        view->setFixedSize(side, side);
        // Drawn to cover, with rounded corners.
        struct Rounded : QWidget {
            QImage picture;
            using QWidget::QWidget;
            void paintEvent(QPaintEvent*) override
            {
                QPainter painter(this);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                QPainterPath clip;
                const qreal radius = customSizeScaler(10);
                clip.addRoundedRect(QRectF(rect()), radius, radius);
                painter.setClipPath(clip);
                const QSizeF scaledSize = QSizeF(picture.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
                const QRectF target((width() - scaledSize.width()) / 2, (height() - scaledSize.height()) / 2, scaledSize.width(),
                                    scaledSize.height());
                painter.drawImage(target, picture);
            }
        };
        auto* rounded = new Rounded(view);
        rounded->picture = image;
        rounded->setFixedSize(side, side);
        return view;
    };
    options.placeholderBuilder = [](QWidget* host) -> QWidget* {
        auto* spinner = new ImageSpinner(host);
        spinner->setObjectName(QStringLiteral("businessImageSpinner"));
        return spinner;
    };
    // A picture that did not load, or a business without one, shows the error icon.
    options.errorBuilder = [](QWidget* host) -> QWidget* {
        auto* box = new QWidget(host);
        auto* centre = new QHBoxLayout(box);
        centre->setContentsMargins(0, 0, 0, 0);
        auto* glyph = new kitcards::GlyphIcon(static_cast<MaterialIcon>(0xe000), 25, kForeground, box);
        glyph->setObjectName(QStringLiteral("businessImageError"));
        centre->addWidget(glyph, 0, Qt::AlignCenter);
        return box;
    };
    auto* image = new ProductCachedNetworkImage(std::move(options), parent);
    image->setObjectName(QStringLiteral("businessImage"));
    image->setFixedSize(side, side);
    return image;
}

} // namespace option_groups_detail

// ---- OptionChip -------------------------------------------------------------------------------

OptionChip::OptionChip(OptionChipState state, QMargins designPadding, std::function<void()> onTap, QWidget* parent)
    : kit::Tappable<QWidget>(parent),
      m_state(std::move(state)),
      m_padding(option_groups_detail::scaledMargins(designPadding.left(), designPadding.top(), designPadding.right(),
                                                    designPadding.bottom()))
{
    setTapHandler(std::move(onTap));
    setFont(kitcards::cardFont(14, 500));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(m_state.label);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void OptionChip::setOn(bool on)
{
    if (m_state.on == on)
        return;
    m_state.on = on;
    update();
}

QColor OptionChip::fillNow() const
{
    return m_state.on ? AppColors::primary() : option_groups_detail::kMuted.now();
}

QColor OptionChip::labelColorNow() const
{
    return m_state.on ? AppColors::whiteStatic() : AppColors::blackStatic();
}

QSize OptionChip::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Two pixels under the body for the raised look.
    return {metrics.horizontalAdvance(m_state.label) + m_padding.left() + m_padding.right() + 1,
            metrics.height() + m_padding.top() + m_padding.bottom() + 2};
}

QSize OptionChip::minimumSizeHint() const
{
    return {m_padding.left() + m_padding.right() + fontMetrics().averageCharWidth() * 3, sizeHint().height()};
}

void OptionChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = customSizeScaler(10);
    const QRectF body = QRectF(rect()).adjusted(0, 0, 0, -2);
    QPainterPath shadow;
    shadow.addRoundedRect(body.translated(0, 1.5), radius, radius);
    painter.fillPath(shadow, QColor(0, 0, 0, pressed() ? 20 : 45));
    QPainterPath path;
    path.addRoundedRect(body, radius, radius);
    painter.fillPath(path, fillNow());
    painter.setPen(labelColorNow());
    painter.setFont(font());
    const QRectF text = body.marginsRemoved(QMarginsF(m_padding));
    painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(m_state.label, Qt::ElideRight, int(text.width())));
}

// ---- ExpansionCustomRadioButton ---------------------------------------------------------------

const std::vector<std::pair<QString, QString>>& ExpansionCustomRadioButton::businessRoles()
{
    return businessRoleLabels();
}

std::vector<OptionChipState> ExpansionCustomRadioButton::roleChips(const QHash<QString, QStringList>& allocations,
                                                                   const QString& menuId)
{
    const auto found = allocations.constFind(menuId);
    std::vector<OptionChipState> chips;
    for (const auto& [code, label] : businessRoles()) {
        if (code == u"CUSTOMER")
            continue;
        chips.push_back({code, label, found != allocations.constEnd() && found->contains(code)});
    }
    return chips;
}

std::vector<OptionChipState> ExpansionCustomRadioButton::tabChips(const std::vector<SecondLevelTabItem>& tabs)
{
    std::vector<OptionChipState> chips;
    chips.reserve(tabs.size());
    for (const SecondLevelTabItem& tab : tabs)
        chips.push_back({tab.id, tab.title, tab.isSelected});
    return chips;
}

std::vector<ItemDetails> ExpansionCustomRadioButton::getDetails(const Business& business)
{
    return {{QStringLiteral("Name"), business.name},
            {QStringLiteral("Description"), business.description},
            {QStringLiteral("Address"), business.addressInfo.address},
            {QStringLiteral("City"), business.addressInfo.cityName},
            {QStringLiteral("Phone No"), business.phoneNo}};
}

ExpansionCustomRadioButton::ExpansionCustomRadioButton(Variant variant, qreal borderWidth, QWidget* parent)
    : kitcards::ThemedCard({customSizeScaler(borderWidth), option_groups_detail::kBorder, customSizeScaler(10), std::nullopt},
                           parent),
      m_variant(variant)
{}

void ExpansionCustomRadioButton::setContent(QWidget* title, QWidget* body, const QString& memoryKey,
                                            std::shared_ptr<kitcards::ExpansionMemory> memory)
{
    using namespace option_groups_detail;
    auto* column = new QVBoxLayout(this);
    const int border = int(std::ceil(look().borderWidth));
    column->setContentsMargins(border, border, border, border);
    column->setSpacing(0);
    kitcards::ExpansionTileOptions options;
    options.name = objectName();
    options.childrenPadding = scaledMargins(10, 10, 10, 10);
    options.expandedArrowColor = kForeground;
    options.collapsedArrowColor = kForeground;
    options.memory = std::move(memory);
    options.memoryKey = memoryKey;
    m_tile = new kitcards::CustomExpansionTile(title, body, std::move(options), this);
    m_tile->setObjectName(objectName() + QStringLiteral("Tile"));
    column->addWidget(m_tile);
}

std::vector<OptionChip*> ExpansionCustomRadioButton::chips() const
{
    return kitcards::childrenOfType<OptionChip>(this);
}

ExpansionCustomRadioButton* ExpansionCustomRadioButton::allocation(Variant variant, const AllocationMenuItem& item,
                                                                   std::shared_ptr<RoleAllocations> controller,
                                                                   std::shared_ptr<kitcards::ExpansionMemory> memory,
                                                                   QWidget* parent)
{
    using namespace option_groups_detail;
    auto* group = new ExpansionCustomRadioButton(variant, 2, parent);
    const bool dashboard = variant == Variant::dashboardMenuAllocation;
    group->setObjectName((dashboard ? QStringLiteral("dashboardMenu_") : QStringLiteral("sideMenu_")) + item.id);
    auto* title = new CardText(item.title, dashboard ? 15 : 16, 500, kStrongest, CardText::Lines::OneLineElided);
    title->setObjectName(group->objectName() + QStringLiteral("Title"));

    auto* body = new QWidget;
    auto* flow = new kitcards::FlowLayout(scaled(8), scaled(8), body);
    std::vector<OptionChip*> chips;
    RoleAllocations* source = controller.get();
    const QString menuId = item.id;
    for (const OptionChipState& state : roleChips(source->allocationMap().value(), menuId)) {
        const QString code = state.code;
        auto* chip = new OptionChip(
            state, QMargins(10, 5, 10, 5), [source, menuId, code] { source->toggleAllocation(menuId, code); }, body);
        chip->setObjectName(QStringLiteral("roleChip_") + code);
        flow->addWidget(chip);
        chips.push_back(chip);
    }
    // The chips follow the controller's map; a tap alone changes nothing.
    group->m_allocationSub = source->allocationMap().subscribe([chips, menuId](const QHash<QString, QStringList>& map) {
        const std::vector<OptionChipState> states = roleChips(map, menuId);
        for (size_t i = 0; i < chips.size() && i < states.size(); ++i)
            chips[i]->setOn(states[i].on);
    });
    group->m_controller = std::move(controller);
    group->setContent(title, body, group->objectName(), std::move(memory));
    return group;
}

ExpansionCustomRadioButton* ExpansionCustomRadioButton::dashboardMenuAllocation(const AllocationMenuItem& item,
                                                                                std::shared_ptr<RoleAllocations> controller,
                                                                                std::shared_ptr<kitcards::ExpansionMemory> memory,
                                                                                QWidget* parent)
{
    return allocation(Variant::dashboardMenuAllocation, item, std::move(controller), std::move(memory), parent);
}

ExpansionCustomRadioButton* ExpansionCustomRadioButton::sideMenuAllocation(const AllocationMenuItem& item,
                                                                           std::shared_ptr<RoleAllocations> controller,
                                                                           std::shared_ptr<kitcards::ExpansionMemory> memory,
                                                                           QWidget* parent)
{
    return allocation(Variant::sideMenuAllocation, item, std::move(controller), std::move(memory), parent);
}

ExpansionCustomRadioButton* ExpansionCustomRadioButton::orderTabSettings(
    const QString& title, const QString& firstLevelTabId, const QString& groupKey, const std::vector<SecondLevelTabItem>& tabs,
    std::shared_ptr<SecondLevelTabToggles> controller, std::shared_ptr<kitcards::ExpansionMemory> memory, QWidget* parent)
{
    using namespace option_groups_detail;
    auto* group = new ExpansionCustomRadioButton(Variant::orderTabSettings, 1, parent);
    group->setObjectName(QStringLiteral("orderTab_") + groupKey + u'_' + firstLevelTabId);
    auto* heading = new CardText(title, 16, 500, kStrongest, CardText::Lines::Wrap);
    heading->setObjectName(group->objectName() + QStringLiteral("Title"));
    auto* body = new QWidget;
    auto* flow = new kitcards::FlowLayout(scaled(8), scaled(8), body);
    SecondLevelTabToggles* source = controller.get();
    for (const OptionChipState& state : tabChips(tabs)) {
        const QString tabId = state.code;
        // The screen rebuilds the groups when the controller refreshes its tabs.
        auto* chip = new OptionChip(
            state, QMargins(16, 8, 16, 8),
            [source, groupKey, firstLevelTabId, tabId] { source->toggleTab(groupKey, firstLevelTabId, tabId); }, body);
        chip->setObjectName(QStringLiteral("tabChip_") + tabId);
        flow->addWidget(chip);
    }
    group->m_controller = std::move(controller);
    group->setContent(heading, body, group->objectName(), std::move(memory));
    return group;
}

ExpansionCustomRadioButton*
ExpansionCustomRadioButton::faqEntry(const FaqInfo& faq, std::shared_ptr<kitcards::ExpansionMemory> memory, QWidget* parent)
{
    using namespace option_groups_detail;
    auto* group = new ExpansionCustomRadioButton(Variant::faqEntry, 1, parent);
    group->setObjectName(QStringLiteral("faq"));
    auto* question = new CardText(faq.question, 16, 600, kForeground, CardText::Lines::Wrap);
    question->setObjectName(QStringLiteral("faqQuestion"));
    auto* body = new QWidget;
    auto* answers = new QVBoxLayout(body);
    answers->setContentsMargins(0, 0, 0, 0);
    answers->setSpacing(scaled(10));
    for (int i = 0; i < faq.answers.size(); ++i) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        auto* text = new CardText(faq.answers[i], 12, 500, kForeground, CardText::Lines::Wrap, body);
        text->setObjectName(QStringLiteral("faqAnswer%1").arg(i));
        row->addWidget(new AnswerBullet(text->fontMetrics().height(), body), 0, Qt::AlignTop);
        row->addWidget(text, 1);
        answers->addLayout(row);
    }
    group->setContent(question, body, faq.question, std::move(memory));
    return group;
}

ExpansionCustomRadioButton*
ExpansionCustomRadioButton::defaultBusinessChoice(const Business& business, std::shared_ptr<DefaultBusinessSelection> controller,
                                                  std::shared_ptr<kitcards::ExpansionMemory> memory, QWidget* parent)
{
    using namespace option_groups_detail;
    auto* group = new ExpansionCustomRadioButton(Variant::defaultBusinessChoice, 2, parent);
    group->setObjectName(QStringLiteral("business_") + business.id);
    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(0);
    headerRow->addWidget(businessImage(business, header));
    auto* name = new CardText(business.name, 16, 500, kStrongest, CardText::Lines::OneLineElided, header);
    name->setObjectName(QStringLiteral("businessName"));
    headerRow->addWidget(name, 1);

    auto* body = new QWidget;
    auto* details = new QVBoxLayout(body);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(scaled(10));
    for (const ItemDetails& pair : getDetails(business))
        details->addWidget(detailRow(pair, body));
    DefaultBusinessSelection* source = controller.get();
    CustomButtonOptions look;
    look.icon = QIcon(materialicons::pixmap(static_cast<MaterialIcon>(0xe896), 40, Qt::white, 2.0));
    look.iconSize = scaled(20);
    auto* select = new CustomButtonNew(
        QStringLiteral("Select"), [source, business] { source->handleBusinessSelection(business); }, look, body);
    select->setObjectName(QStringLiteral("businessSelectButton"));
    // At the button's own width rule it spans the body.
    details->addWidget(select);
    group->m_controller = std::move(controller);
    group->setContent(header, body, business.id, std::move(memory));
    return group;
}
