#include "app/modules/business_onboarding/shared/widgets/business_onboarding_widgets.h"

#include "app/base/json/json_map.h"
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/cards/expansion_tile.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/selection_controls.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/shell/theme/app_colors.h"
#include "app/shell/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/form_field.h"
#include "framework/navigator.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "app/shell/theme/status_colors.h"

#include <boost/json.hpp>

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace onboardingui {

using kitcards::CardText;
using kitcards::ModeColor;

namespace {

int onbPx(qreal design)
{
    return int(std::lround(customSizeScaler(design)));
}

ModeColor onbPrimary()
{
    return {AppColors::primary(), AppColors::primary()};
}

CardText* onbText(const QString& text, qreal size, int weight, ModeColor color, QWidget* parent = nullptr)
{
    return new CardText(text, size, weight, color, CardText::Lines::Wrap, parent);
}

kitcards::GlyphIcon* onbIcon(char16_t code, qreal size, ModeColor color)
{
    return new kitcards::GlyphIcon(static_cast<MaterialIcon>(code), size, color);
}

QWidget* onbSwitch(const QString& name, const QString& title, const QString& subtitle, const fw::Rx<bool>& value,
                   std::function<void(bool)> onChanged, bool compact = false)
{
    auto* tile = new SwitchTile(title, subtitle, value.value(), std::move(onChanged));
    tile->setObjectName(name);
    tile->setCompact(compact);
    tile->setBoxed(true);
    auto subscription = std::make_shared<fw::Subscription>(value.subscribe([tile](bool v) { tile->setValue(v); }));
    // The subscription lives as long as the tile.
    struct Holder : QObject {
        std::shared_ptr<fw::Subscription> keep;
    };
    auto* holder = new Holder;
    holder->keep = subscription;
    holder->setParent(tile);
    return tile;
}

// A radio group in a rounded box, as wide as its options.
QWidget* onbRadioGroup(const QString& name, const QStringList& labels, int selected, int gap, std::function<void(int)> onPick)
{
    auto* box = new kitcards::ThemedCard({.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(12)});
    box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(onbPx(12), onbPx(8), onbPx(12), onbPx(8));
    row->setSpacing(onbPx(gap));
    for (int i = 0; i < labels.size(); ++i) {
        auto* option = new CustomText(labels[i], CustomTextOptions{.onTap = [onPick, i] { onPick(i); }});
        auto* mark = new CustomRadioSelection(i == selected);
        auto* cell = new QWidget;
        cell->setObjectName(name + QString::number(i));
        auto* cellRow = new QHBoxLayout(cell);
        cellRow->setContentsMargins(0, 0, 0, 0);
        cellRow->setSpacing(onbPx(6));
        cellRow->addWidget(mark, 0, Qt::AlignVCenter);
        cellRow->addWidget(option, 0, Qt::AlignVCenter);
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        struct Tap : QObject {
            std::function<void()> tap;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::MouseButtonRelease) {
                    tap();
                    return true;
                }
                return false;
            }
        };
        auto* tap = new Tap;
        tap->tap = [onPick, i] { onPick(i); };
        tap->setParent(cell);
        cell->installEventFilter(tap);
        cell->setCursor(Qt::PointingHandCursor);
        row->addWidget(cell);
    }
    auto* wrap = new QWidget;
    auto* wrapRow = new QHBoxLayout(wrap);
    wrapRow->setContentsMargins(0, 0, 0, 0);
    wrapRow->addWidget(box);
    wrapRow->addStretch(1);
    return wrap;
}

QVBoxLayout* onbColumn(QWidget* host, int spacing)
{
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(onbPx(spacing));
    return column;
}

// One field of the form as a kit form row: the text field drawn from the field's options, the
// chosen drop-down option kept on the field. A field without a label of its own takes `caption`.
kit::FormRow onbFieldRow(const BusinessFieldPtr& field, std::function<void(const DropDown&)> onChosen = {},
                         const QString& caption = {})
{
    const BusinessFieldOptions& o = field->options;
    kit::TextInputOptions options;
    options.name = o.name;
    // A field whose caption the section draws has no label of its own.
    options.labelText = o.showLabel ? o.label : caption;
    options.showLabel = o.showLabel || !caption.isEmpty();
    options.hintText = o.hint;
    options.isTopMarginRequired = o.topMargin;
    options.prefixText = o.prefixText;
    options.prefixCode = o.prefixCode;
    options.maxLength = o.maxLength;
    options.maxLines = o.lines;
    options.minLines = o.lines;
    options.readOnly = o.readOnly;
    options.isDropDown = o.dropDown;
    options.items = o.items;
    options.dropDownType = o.dropDownType;
    options.showListItemsInPopUp = o.listInPopUp;
    std::weak_ptr<BusinessFormField> weak = field;
    options.onItemSelected = [weak, onChosen](const DropDown& choice) {
        if (auto alive = weak.lock())
            alive->selected = choice;
        if (onChosen)
            onChosen(choice);
    };
    // The row keeps the field's model alive as long as its widget.
    return kit::inputRow(field->model(), std::move(options), field);
}

// A row alone, for the parts a region rebuilds.
QWidget* onbField(const BusinessFieldPtr& field, std::function<void(const DropDown&)> onChosen = {}, const QString& caption = {})
{
    return kit::formRowWidget(onbFieldRow(field, std::move(onChosen), caption));
}

kit::FormRow onbCapped(kit::FormRow row, int width)
{
    row.maxWidth = width;
    return row;
}

// Two rows side by side from `breakpoint` wide, else stacked.
kit::FormRow onbPair(kit::FormRow left, kit::FormRow right, int breakpoint = 520)
{
    kit::FormRow pair = kit::pairRow(std::move(left), std::move(right));
    pair.stackBelow = breakpoint;
    return pair;
}

// A part the section holds as it is built (a region, a group of switches).
kit::FormRow onbPart(QWidget* part)
{
    return kit::customRow(QString(), [part](QWidget*) { return part; });
}

kit::FormSection onbSection(const QString& name, char16_t icon, const QString& title, const QString& subtitle,
                            std::vector<kit::FormRow> rows)
{
    kit::FormSection section;
    section.name = name;
    section.icon = icon;
    section.title = title;
    section.subtitle = subtitle;
    section.rows = std::move(rows);
    return section;
}

// A tab of the form: its section cards one under the other.
QWidget* onbTab(const QString& names, std::vector<kit::FormSection> sections)
{
    kit::FormSetup setup;
    setup.names = names;
    setup.look = kit::FormLook::SheetBody;
    setup.sections = std::move(sections);
    return kit::form(std::move(setup));
}

} // namespace

// ---- cards ----------------------------------------------------------------------------------------

QWidget* featureCard(const QString& name, char16_t icon, const QString& title, const QString& subtitle, const fw::Rx<bool>& value,
                     std::function<void(bool)> onChanged)
{
    auto* card = new kitcards::ThemedCard(
        {.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(12), .fill = kit::formSurface()});
    card->setObjectName(name);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(onbPx(14), onbPx(12), onbPx(14), onbPx(12));
    row->setSpacing(onbPx(12));
    row->addWidget(kit::iconWell(icon, 36, 18), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(onbPx(2));
    texts->addWidget(onbText(title, 15, 600, kit::formInk()));
    texts->addWidget(onbText(subtitle, 12, 400, kit::formMutedInk()));
    row->addLayout(texts, 1);
    auto* toggle = onbSwitch(name + QStringLiteral("Switch"), QString(), QString(), value, std::move(onChanged), true);
    static_cast<SwitchTile*>(toggle)->setBoxed(false);
    row->addWidget(toggle, 0, Qt::AlignVCenter);
    return card;
}

QWidget* orgLocaSummary(const QString& title, const QString& orga, const QString& loca, const QString& note,
                        std::function<void()> onChange)
{
    auto* box = new kitcards::ThemedCard(
        {.borderWidth = 1,
         .border = ModeColor{colourAtOpacity(AppColors::primary(), 0.18), colourAtOpacity(AppColors::primary(), 0.18)},
         .radius = customSizeScaler(12),
         .fill = ModeColor{colourAtOpacity(AppColors::primary(), 0.08), colourAtOpacity(AppColors::primary(), 0.08)}});
    box->setObjectName(QStringLiteral("orgLocaSummary"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(onbPx(14), onbPx(12), onbPx(14), onbPx(12));
    column->setSpacing(onbPx(6));
    auto* header = new QHBoxLayout;
    header->addWidget(onbText(title.isEmpty() ? QStringLiteral("Business identity") : title, 15, 700, kit::formInk()), 1);
    if (onChange) {
        CustomButtonOptions outlined;
        outlined.buttonColor = QColor(Qt::transparent);
        outlined.borderColor = AppColors::primary();
        outlined.textStyle = TextStyle{AppColors::primary(), 600, customSizeScaler(13)};
        outlined.expandWidth = false;
        outlined.buttonPadding = QMargins(onbPx(14), onbPx(6), onbPx(14), onbPx(6));
        auto* change = new CustomButtonNew(QStringLiteral("Change"), std::move(onChange), outlined);
        change->setObjectName(QStringLiteral("orgLocaChangeButton"));
        header->addWidget(change);
    }
    column->addLayout(header);
    if (!note.trimmed().isEmpty())
        column->addWidget(onbText(note, 12, 400, kit::formMutedInk()));
    for (const auto& [label, value] :
         {std::pair{QStringLiteral("Organization Code"), orga}, std::pair{QStringLiteral("Location Code"), loca}}) {
        auto* row = new QHBoxLayout;
        auto* name = onbText(label, 13, 500, kit::formMutedInk());
        name->setFixedWidth(onbPx(142));
        row->addWidget(name);
        row->addWidget(onbText(value.trimmed().isEmpty() ? QStringLiteral("—") : value.trimmed(), 13, 700, kit::formInk()), 1);
        column->addLayout(row);
    }
    return box;
}

// ---- General ----------------------------------------------------------------------------------------

namespace {

constexpr char16_t kIconStorefront = 0xea12, kIconMap = 0xe55b, kIconImage = 0xe3f4, kIconCategory = 0xe574,
                   kIconShipping = 0xe558, kIconSchedule = 0xe8b5, kIconVisibility = 0xe8f4, kIconPercent = 0xeb58,
                   kIconInventory = 0xe179, kIconMenu = 0xe561, kIconPos = 0xf17e, kIconCheck = 0xe86c, kIconLoyalty = 0xe89a,
                   kIconBook = 0xe865, kIconAdd = 0xe145, kIconDelete = 0xe872, kIconEdit = 0xe3c9, kIconReceipt = 0xef6e,
                   kIconTune = 0xe429, kIconBolt = 0xea0b, kIconAdmin = 0xef3d;

QWidget* onbImageTile(const QString& name, const QString& label, std::function<void()> onTap)
{
    auto* tile = new kitcards::ThemedCard({.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(10)});
    tile->setObjectName(name);
    tile->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(onbPx(12), onbPx(10), onbPx(12), onbPx(10));
    row->setSpacing(onbPx(12));
    row->addWidget(kit::iconWell(0xe43e, 45, 24));
    auto* texts = new QVBoxLayout;
    texts->addWidget(onbText(TranslationKeys::textaddProductUpload(), 14, 600, onbPrimary()));
    texts->addWidget(onbText(label, 12, 400, kit::formMutedInk()));
    row->addLayout(texts, 1);
    struct Tap : QObject {
        std::function<void()> tap;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonRelease) {
                tap();
                return true;
            }
            return false;
        }
    };
    auto* tap = new Tap;
    tap->tap = std::move(onTap);
    tap->setParent(tile);
    tile->installEventFilter(tap);
    return tile;
}

QWidget* onbImagePreview(const QString& name, const QString& address, int height, bool square)
{
    // The kit's picture only shows https and inline images; anything else shows its error view.
    CachedNetworkImageCustomer::Options options;
    options.source = address;
    options.height = onbPx(height);
    if (square)
        options.width = onbPx(height);
    options.radius = CornerRadii::all(customSizeScaler(10));
    auto* preview = new CachedNetworkImageCustomer(options);
    preview->setObjectName(name);
    return preview;
}

} // namespace

QWidget* generalTab(const std::shared_ptr<Controller>& c)
{
    std::weak_ptr<Controller> weak = c;

    // The system administrator's identity and geography, over the business's own fields.
    std::vector<kit::FormRow> detailRows;
    if (c->isSystemAdminManagedCreate()) {
        auto* summary = new fw::Region([weak](QVBoxLayout* layout) {
            auto ctl = weak.lock();
            if (!ctl)
                return;
            layout->addWidget(
                orgLocaSummary(ctl->businessCreateModeLabel(), ctl->displayOrgaCode(), ctl->displayLocaCode(), {}, [weak] {
                    if (auto alive = weak.lock())
                        fw::spawnHeld(alive, &Controller::editSystemAdminOrgaLocaCodes, QStringLiteral("codes dialog"));
                }));
        });
        summary->watch(c->orgaLocaRevision);
        detailRows.push_back(onbPart(summary));
        auto* geography = new fw::Region([weak](QVBoxLayout* layout) {
            auto ctl = weak.lock();
            if (!ctl || !ctl->geographyReady.value())
                return;
            layout->setSpacing(onbPx(10));
            layout->addWidget(onbField(ctl->businessCountryField, [weak](const DropDown& choice) {
                if (auto alive = weak.lock())
                    fw::spawnHeld(alive, &Controller::onGeographyCountrySelected, QStringLiteral("country"),
                                  std::optional<DropDown>(choice));
            }));
            if (ctl->geoHasSubdivisions.value())
                layout->addWidget(onbField(ctl->businessStateField, [weak](const DropDown& choice) {
                    if (auto alive = weak.lock())
                        fw::spawnHeld(alive, &Controller::onGeographyStateSelected, QStringLiteral("state"),
                                      std::optional<DropDown>(choice));
                }));
            layout->addWidget(onbField(ctl->businessCityGeoField, [weak](const DropDown& choice) {
                if (auto alive = weak.lock())
                    alive->onGeographyCitySelected(choice);
            }));
        });
        geography->watch(c->geographyReady);
        geography->watch(c->geoHasSubdivisions);
        detailRows.push_back(onbPart(geography));
    } else if (c->isSystemAdminManagedEdit()) {
        detailRows.push_back(onbPart(
            orgLocaSummary({}, c->displayOrgaCode(), c->displayLocaCode(),
                           QStringLiteral("Orga, loca, and geography cannot be changed after the business is created."), {})));
    }
    detailRows.push_back(onbFieldRow(c->businessTypeField, [weak](const DropDown& choice) {
        if (auto alive = weak.lock())
            alive->onBusinessTypeDropDownSelected(choice);
    }));
    detailRows.push_back(onbPair(onbFieldRow(c->businessNameField), onbFieldRow(c->businessPhoneField)));
    detailRows.push_back(onbFieldRow(c->businessDescField));
    std::vector<kit::FormSection> sections;
    sections.push_back(onbSection(QStringLiteral("businessDetailsCard"), kIconStorefront, QStringLiteral("Business details"),
                                  QStringLiteral("Type, name, description, and phone - customers see this on your listing."),
                                  std::move(detailRows)));
    sections.push_back(onbSection(QStringLiteral("addressCard"), kIconMap, QStringLiteral("Address & coordinates"),
                                  QStringLiteral("Full address plus lat/long for maps and delivery."),
                                  {onbFieldRow(c->businessAddressField),
                                   onbPair(onbFieldRow(c->businessLatitudeField), onbFieldRow(c->businessLongitudeField))}));

    auto* images = new fw::Region([weak](QVBoxLayout* layout) {
        auto ctl = weak.lock();
        if (!ctl)
            return;
        layout->setSpacing(onbPx(10));
        layout->addWidget(onbImageTile(QStringLiteral("businessLogoTile"), TranslationKeys::textBusinessImage(), [weak] {
            if (auto alive = weak.lock())
                fw::spawnHeld(alive, &Controller::handleImageCapture, QStringLiteral("logo"));
        }));
        if (!ctl->businessLogoUrl.value().isEmpty())
            layout->addWidget(onbImagePreview(QStringLiteral("businessLogoPreview"), ctl->businessLogoUrl.value(), 200, true));
        layout->addWidget(onbImageTile(QStringLiteral("businessCoverTile"), TranslationKeys::textBusinessCoverImage(), [weak] {
            if (auto alive = weak.lock())
                fw::spawnHeld(alive, &Controller::handleImageCaptureBusinessCover, QStringLiteral("cover"));
        }));
        if (!ctl->businessCoverUrl.value().isEmpty())
            layout->addWidget(onbImagePreview(QStringLiteral("businessCoverPreview"), ctl->businessCoverUrl.value(), 200, false));
    });
    images->watch(c->businessLogoUrl);
    images->watch(c->businessCoverUrl);
    sections.push_back(onbSection(QStringLiteral("brandImagesCard"), kIconImage, QStringLiteral("Brand images"),
                                  QStringLiteral("Logo and cover shown on your storefront."), {onbPart(images)}));
    return onbTab(QStringLiteral("onboardingGeneral"), std::move(sections));
}

// ---- Categories ---------------------------------------------------------------------------------------

QWidget* categoriesTab(const std::shared_ptr<Controller>& c)
{
    std::weak_ptr<Controller> weak = c;
    auto* body = new QWidget;
    auto* column = onbColumn(body, 12);
    kit::SearchFieldOptions search;
    search.name = QStringLiteral("categorySearch");
    search.hintText = TranslationKeys::textSearch();
    search.onChanged = [weak](const QString& text) {
        if (auto alive = weak.lock())
            alive->filterCategories(text);
    };
    column->addWidget(new kit::CustomSearchField(&c->categorySearchController.controller(), search));
    auto memory = std::make_shared<kitcards::ExpansionMemory>();
    auto* list = new fw::Region([weak, memory](QVBoxLayout* layout) {
        auto ctl = weak.lock();
        if (!ctl)
            return;
        layout->setSpacing(onbPx(10));
        if (ctl->categories.empty()) {
            layout->addWidget(new NoRecordBody(QStringLiteral("No Record Found"),
                                               QStringLiteral("We couldn't find any activity at this moment")));
            return;
        }
        for (const Category& category : ctl->categories.value()) {
            const bool selected = ctl->selectedCategoryIds.value().contains(category.id);
            auto* check = new CustomCheckboxSelection(selected);
            check->setObjectName(QStringLiteral("categoryCheck_") + category.id);
            check->setCursor(Qt::PointingHandCursor);
            struct Tap : QObject {
                std::function<void()> tap;
                bool eventFilter(QObject*, QEvent* e) override
                {
                    if (e->type() == QEvent::MouseButtonPress)
                        return true;
                    if (e->type() == QEvent::MouseButtonRelease) {
                        tap();
                        return true;
                    }
                    return false;
                }
            };
            auto* tap = new Tap;
            const QString id = category.id;
            tap->tap = [weak, id] {
                if (auto alive = weak.lock())
                    alive->toggleSelectedItem(id);
            };
            tap->setParent(check);
            check->installEventFilter(tap);
            auto* subs = new QWidget;
            auto* grid = new QGridLayout(subs);
            grid->setSpacing(onbPx(10));
            int index = 0;
            for (const SubCategory& sub : category.subCategories) {
                auto* entry = new QWidget;
                auto* row = new QHBoxLayout(entry);
                row->setContentsMargins(0, 0, 0, 0);
                row->setSpacing(onbPx(5));
                row->addWidget(onbIcon(0xe061, 10, onbPrimary()));
                row->addWidget(new CardText(sub.name, 13, 400, kit::formInk(), CardText::Lines::OneLineElided), 1);
                grid->addWidget(entry, index / 2, index % 2);
                ++index;
            }
            auto* title = new CardText(category.name, 14, 600, kit::formInk(), CardText::Lines::OneLineElided);
            auto* frame =
                new kitcards::ThemedCard({.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(10)});
            auto* frameColumn = new QVBoxLayout(frame);
            frameColumn->setContentsMargins(0, 0, 0, 0);
            frameColumn->addWidget(
                new kitcards::CustomExpansionTile(title, subs,
                                                  {.name = QStringLiteral("category_") + category.id,
                                                   .childrenPadding = QMargins(onbPx(16), 0, onbPx(16), onbPx(12)),
                                                   .expandedArrowColor = kit::formMutedInk(),
                                                   .collapsedArrowColor = kit::formMutedInk(),
                                                   .trailing = check,
                                                   .memory = memory,
                                                   .memoryKey = category.id}));
            layout->addWidget(frame);
        }
    });
    list->watch(c->categories);
    list->watch(c->selectedCategoryIds);
    column->addWidget(list);
    return onbTab(QStringLiteral("onboardingCategories"),
                  {onbSection(QStringLiteral("categoriesCard"), kIconCategory, QStringLiteral("Product categories"),
                              QStringLiteral("Search and pick categories — tap section headers to expand."), {onbPart(body)})});
}

// ---- Delivery -----------------------------------------------------------------------------------------

namespace {

// The delivery time editor of one row: the unit choice, the duration of that unit and Save.
QWidget* onbDeliveryTimeEditor(const std::shared_ptr<Controller>& c, int index, fw::DialogHandle handle)
{
    std::weak_ptr<Controller> weak = c;
    auto* panel = new kitcards::ThemedCard({.borderWidth = 0, .radius = customSizeScaler(12), .fill = kit::formSurface()});
    panel->setObjectName(QStringLiteral("deliveryTimeEditor"));
    panel->setMinimumWidth(onbPx(380));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(onbPx(20), onbPx(18), onbPx(20), onbPx(18));
    column->setSpacing(onbPx(14));
    auto* header = new QHBoxLayout;
    header->addWidget(onbText(TranslationKeys::textDeliveryTime(), 17, 700, kit::formInk()), 1);
    auto* close = new CustomText(QStringLiteral("✕"), CustomTextOptions{.onTap = [handle] { handle.close(); }});
    close->setObjectName(QStringLiteral("deliveryTimeClose"));
    header->addWidget(close);
    column->addLayout(header);
    const AreaWidgetPtr row = c->deliveryAreas.at(size_t(index));
    auto* body = new fw::Region([weak, row, index](QVBoxLayout* layout) {
        auto ctl = weak.lock();
        if (!ctl)
            return;
        layout->setSpacing(onbPx(12));
        const QStringList units{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
        const int selected = int(units.indexOf(row->deliveryTimeType.value()));
        layout->addWidget(
            onbRadioGroup(QStringLiteral("deliveryTimeUnit"),
                          {TranslationKeys::textDays(), TranslationKeys::textHours(), TranslationKeys::textMinutes()}, selected,
                          10, [weak, index, units](int pick) {
                              if (auto alive = weak.lock())
                                  alive->selectDeliveryTimeUnit(index, units.at(pick));
                          }));
        if (selected >= 0)
            layout->addWidget(onbField(row->durationFieldOfUnit()));
    });
    body->watch(row->deliveryTimeType);
    column->addWidget(body);
    CustomButtonOptions saveLook;
    saveLook.buttonHeight = onbPx(46);
    auto* save = new CustomButtonNew(
        TranslationKeys::textSaveButton(),
        [weak, index, handle] {
            if (auto alive = weak.lock())
                if (alive->saveDeliveryTime(index))
                    handle.close();
        },
        saveLook);
    save->setObjectName(QStringLiteral("deliveryTimeSave"));
    column->addWidget(save);
    column->addStretch(1);
    return panel;
}

void onbOpenDeliveryTimeEditor(const std::shared_ptr<Controller>& c, int index)
{
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator || index < 0 || index >= int(c->deliveryAreas.size()))
        return;
    fw::PopupOptions options;
    options.placement = fw::Placement::Right;
    options.name = QStringLiteral("/business/onboarding/delivery-time");
    navigator->openDialog(
        [c, index](const fw::RouteContext& ctx) -> QWidget* { return onbDeliveryTimeEditor(c, index, ctx.dialog()); }, options);
}

QWidget* onbDeliveryAreaCard(const std::shared_ptr<Controller>& c, int index, const AreaWidgetPtr& area, bool showTitle,
                             bool showDelete, bool standardMode)
{
    std::weak_ptr<Controller> weak = c;
    auto* card = new kitcards::ThemedCard({.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(12)});
    card->setObjectName(QStringLiteral("deliveryArea%1").arg(index));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(onbPx(14), onbPx(12), onbPx(14), onbPx(12));
    column->setSpacing(onbPx(10));
    if (showTitle || showDelete) {
        auto* header = new QHBoxLayout;
        if (showTitle)
            header->addWidget(onbText(QStringLiteral("Area Range ") + QString::number(index + 1), 14, 700, kit::formInk()));
        header->addStretch(1);
        if (showDelete) {
            auto* remove = new CustomText(QString(QChar(kIconDelete)), CustomTextOptions{.onTap = [weak, index] {
                                              if (auto alive = weak.lock())
                                                  fw::spawnHeld(alive, &Controller::deleteDeliveryArea,
                                                                QStringLiteral("delete area"), index);
                                          }});
            remove->setFont(materialicons::font(onbPx(20)));
            remove->setObjectName(QStringLiteral("deliveryAreaDelete%1").arg(index));
            header->addWidget(remove);
        }
        column->addLayout(header);
    }
    column->addWidget(onbField(area->deliveryChargesField));
    if (!standardMode)
        column->addWidget(onbField(area->deliveryAreaField));
    auto* time = onbField(area->estimatedDeliveryTimeField);
    struct Tap : QObject {
        std::function<void()> tap;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonRelease)
                tap();
            return false;
        }
    };
    auto* tap = new Tap;
    tap->tap = [weak, index] {
        if (auto alive = weak.lock())
            onbOpenDeliveryTimeEditor(alive, index);
    };
    tap->setParent(time);
    for (QWidget* child : time->findChildren<QWidget*>())
        child->installEventFilter(tap);
    column->addWidget(time);
    return card;
}

} // namespace

QWidget* deliveryTab(const std::shared_ptr<Controller>& c)
{
    std::weak_ptr<Controller> weak = c;
    auto* body = new QWidget;
    auto* column = onbColumn(body, 0);
    column->addWidget(onbSwitch(QStringLiteral("standardDeliverySwitch"), QStringLiteral("Standard delivery charges"),
                                QStringLiteral("One flat fee for all delivery orders — no map or distance bands."),
                                c->useStandardDeliveryCharges, [weak](bool value) {
                                    if (auto alive = weak.lock())
                                        fw::spawnHeld(alive, &Controller::onStandardDeliveryModeChanged,
                                                      QStringLiteral("delivery mode"), value);
                                }));
    column->addSpacing(onbPx(10));
    column->addWidget(onbField(c->freeDeliveryAboveField));
    column->addSpacing(onbPx(16));
    auto* areas = new fw::Region([weak](QVBoxLayout* layout) {
        auto ctl = weak.lock();
        if (!ctl)
            return;
        const bool standard = ctl->useStandardDeliveryCharges.value();
        layout->setSpacing(onbPx(12));
        layout->addWidget(
            onbText(standard ? QStringLiteral("Standard delivery charges") : TranslationKeys::textAddDeliveryChargesByKM(), 15,
                    700, kit::formInk()));
        layout->addWidget(onbText(standard ? QStringLiteral("One flat delivery fee and estimated time — no distance bands or map "
                                                            "coordinates on delivery orders.")
                                           : TranslationKeys::textDeliveryChargesByCity02(),
                                  12, 400, kit::formMutedInk()));
        const auto& rows = ctl->deliveryAreas.value();
        for (size_t i = 0; i < rows.size(); ++i)
            layout->addWidget(
                onbDeliveryAreaCard(ctl, int(i), rows[i], !standard && rows.size() > 1, !standard && rows.size() > 1, standard));
        if (!standard) {
            CustomButtonOptions add;
            add.buttonColor = colourAtOpacity(AppColors::primary(), 0.08);
            add.borderColor = colourAtOpacity(AppColors::primary(), 0.22);
            add.textStyle = TextStyle{AppColors::primary(), 600, customSizeScaler(14)};
            add.borderRadius = customSizeScaler(12);
            add.buttonHeight = onbPx(44);
            auto* button = new CustomButtonNew(
                QStringLiteral("+  Add New Area"),
                [weak] {
                    if (auto alive = weak.lock())
                        alive->addAreaOption();
                },
                add);
            button->setObjectName(QStringLiteral("addDeliveryAreaButton"));
            layout->addWidget(button);
        }
    });
    areas->watch(c->useStandardDeliveryCharges);
    areas->watch(c->deliveryAreas);
    column->addWidget(areas);
    return onbTab(QStringLiteral("onboardingDelivery"),
                  {onbSection(QStringLiteral("deliveryCard"), kIconShipping, QStringLiteral("Delivery zones"),
                              QStringLiteral("Free delivery threshold + charges per distance band."), {onbPart(body)})});
}

// ---- Hours ------------------------------------------------------------------------------------------

QWidget* hoursTab(const std::shared_ptr<Controller>& c)
{
    std::weak_ptr<Controller> weak = c;
    auto* table = new fw::Region([weak](QVBoxLayout* layout) {
        auto ctl = weak.lock();
        if (!ctl)
            return;
        layout->addWidget(onbText(TranslationKeys::textBusinessTimingDetails(), 15, 700, kit::formInk()));
        layout->addSpacing(onbPx(10));
        auto* frame = new kitcards::ThemedCard({.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(12)});
        auto* grid = new QGridLayout(frame);
        grid->setContentsMargins(1, 1, 1, 1);
        grid->setSpacing(0);
        const QStringList heads{TranslationKeys::textDayName(), TranslationKeys::textOpeningTime(),
                                TranslationKeys::textClosingTime(), TranslationKeys::textOpenClose()};
        const auto cell = [](QWidget* content, bool shaded) {
            auto* box = new kitcards::ThemedCard(
                {.borderWidth = 0,
                 .fill = shaded ? std::optional<ModeColor>(ModeColor{QColor(0xF3F4F6), QColor(0x111827)}) : std::nullopt});
            box->setFixedHeight(onbPx(50));
            auto* row = new QHBoxLayout(box);
            row->setContentsMargins(onbPx(12), 0, onbPx(12), 0);
            row->addWidget(content, 1);
            return box;
        };
        for (int col = 0; col < heads.size(); ++col) {
            grid->addWidget(cell(onbText(heads[col], 14, 700, kit::formInk()), true), 0, col);
            grid->setColumnStretch(col, 1);
        }
        const auto& days = ctl->businessTimings.value();
        for (size_t i = 0; i < days.size(); ++i) {
            const int r = int(i) + 1;
            const bool shaded = (i % 2) == 1;
            grid->addWidget(cell(onbText(days[i].dayName, 14, 500, kit::formInk()), shaded), r, 0);
            for (int which = 0; which < 2; ++which) {
                const bool opening = which == 0;
                auto* time = new CustomText((opening ? days[i].openingTime : days[i].closingTime) + QStringLiteral("  ✎"),
                                            CustomTextOptions{.onTap = [weak, opening, i] {
                                                if (auto alive = weak.lock())
                                                    fw::spawnHeld(alive, &Controller::selectTime, QStringLiteral("business time"),
                                                                  opening, int(i));
                                            }});
                time->setObjectName(
                    QStringLiteral("%1Time%2").arg(opening ? QStringLiteral("opening") : QStringLiteral("closing")).arg(i));
                grid->addWidget(cell(time, shaded), r, 1 + which);
            }
            auto* open = new SwitchTile(QString(), QString(), days[i].isOpen, [weak, i](bool value) {
                if (auto alive = weak.lock())
                    alive->updateBusinessTimingOpenStatus(int(i), value);
            });
            open->setObjectName(QStringLiteral("openSwitch%1").arg(i));
            open->setCompact(true);
            grid->addWidget(cell(open, shaded), r, 3);
        }
        layout->addWidget(frame);
    });
    table->watch(c->businessTimings);
    return onbTab(QStringLiteral("onboardingHours"),
                  {onbSection(QStringLiteral("hoursCard"), kIconSchedule, QStringLiteral("Opening hours"),
                              QStringLiteral("When customers can order or visit - tap times to edit."), {onbPart(table)})});
}

// ---- Other: tax, inventory, point of sale, service charge, visibility ---------------------------------

namespace {

QWidget* onbTaxRates(const std::shared_ptr<Controller>& c)
{
    std::weak_ptr<Controller> weak = c;
    auto* box = new QWidget;
    auto* column = onbColumn(box, 8);
    column->addWidget(kit::formCaption(QStringLiteral("Tax type")));
    auto* kinds = new fw::Region([weak](QVBoxLayout* layout) {
        auto ctl = weak.lock();
        if (!ctl)
            return;
        layout->addWidget(onbRadioGroup(QStringLiteral("taxType"),
                                        {TranslationKeys::textLabelSaleTax(), TranslationKeys::textLabelSaleVat()},
                                        ctl->selectedSalesTypeIndex.value(), 28, [weak](int index) {
                                            if (auto alive = weak.lock())
                                                alive->onChangeTaxType(index);
                                        }));
    });
    kinds->watch(c->selectedSalesTypeIndex);
    column->addWidget(kinds);
    column->addWidget(
        kit::formRowWidget(onbCapped(onbPair(onbFieldRow(c->taxOnCashField), onbFieldRow(c->taxOnBankField), 560), 660)));
    return box;
}

QWidget* onbServiceCharge(const std::shared_ptr<Controller>& c, bool hideHeading)
{
    std::weak_ptr<Controller> weak = c;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("serviceChargeSection"));
    auto* column = onbColumn(box, 8);
    if (!hideHeading)
        column->addWidget(onbText(QStringLiteral("Service Charge (POS)"), 15, 700, kit::formInk()));
    column->addWidget(onbSwitch(QStringLiteral("serviceChargeSwitch"), QStringLiteral("Enable service charge"),
                                QStringLiteral("Automatically add a charge to POS orders."), c->scEnabled, [weak](bool value) {
                                    if (auto alive = weak.lock())
                                        alive->onScEnabledChanged(!value);
                                }));
    // Kept built while hidden, so typed texts survive switching off and on.
    auto* details = new QWidget;
    details->setObjectName(QStringLiteral("serviceChargeDetails"));
    auto* dc = onbColumn(details, 6);
    dc->addWidget(
        kit::formRowWidget(onbCapped(onbFieldRow(c->scNameField, {}, QStringLiteral("Display name on POS receipt")), 360)));
    dc->addWidget(kit::formCaption(QStringLiteral("Charge type")));
    auto* types = new fw::Region([weak](QVBoxLayout* layout) {
        auto ctl = weak.lock();
        if (!ctl)
            return;
        QStringList labels{QStringLiteral("% Percentage"), QStringLiteral("Fixed PKR")};
        // A charge stored per person keeps its own choice until another is picked.
        if (ctl->scTypeIndex.value() == 2)
            labels << QStringLiteral("Per person PKR");
        layout->addWidget(
            onbRadioGroup(QStringLiteral("serviceChargeType"), labels, ctl->scTypeIndex.value(), 16, [weak](int index) {
                if (auto alive = weak.lock())
                    alive->onScTypeChanged(index);
            }));
    });
    types->watch(c->scTypeIndex);
    dc->addWidget(types);
    dc->addWidget(kit::formRowWidget(
        onbCapped(onbFieldRow(c->scRateField, {}, QStringLiteral("Rate (% for percentage, PKR for fixed)")), 300)));
    dc->addWidget(kit::formCaption(QStringLiteral("Applies to")));
    auto* applies = new fw::Region([weak](QVBoxLayout* layout) {
        auto ctl = weak.lock();
        if (!ctl)
            return;
        layout->addWidget(
            onbRadioGroup(QStringLiteral("serviceChargeAppliesTo"),
                          {QStringLiteral("All orders"), QStringLiteral("Dine-in only"), QStringLiteral("Takeaway only")},
                          ctl->scAppliesToIndex.value(), 16, [weak](int index) {
                              if (auto alive = weak.lock())
                                  alive->onScAppliesToChanged(index);
                          }));
    });
    applies->watch(c->scAppliesToIndex);
    dc->addWidget(applies);
    dc->addWidget(onbSwitch(QStringLiteral("serviceChargeWaivable"), QStringLiteral("Allow cashier to waive"),
                            QStringLiteral("Cashiers can remove service charge on individual orders."), c->scIsWaivable,
                            [weak](bool value) {
                                if (auto alive = weak.lock())
                                    alive->onScIsWaivableChanged(!value);
                            }));
    details->setVisible(c->scEnabled.value());
    struct Keep : QObject {
        fw::Subscription sub;
    };
    auto* keep = new Keep;
    keep->sub = c->scEnabled.subscribe([details](bool on) { details->setVisible(on); });
    keep->setParent(details);
    column->addWidget(details);
    return box;
}

QWidget* onbPosSettings(const std::shared_ptr<Controller>& c)
{
    std::weak_ptr<Controller> weak = c;
    auto* box = new QWidget;
    auto* column = onbColumn(box, 8);
    column->addWidget(kit::formCaption(QStringLiteral("Which order types appear at the point of sale?")));
    // A change that would leave no order type is refused before it reaches the form.
    const auto guarded = [weak](int which, bool value) {
        auto alive = weak.lock();
        if (!alive)
            return;
        bool flags[3] = {alive->posDineIn.value(), alive->posTakeAway.value(), alive->posDelivery.value()};
        flags[which] = value;
        if (!flags[0] && !flags[1] && !flags[2]) {
            SnackBarHelper::error(QStringLiteral("At least one POS order type must stay enabled."));
            return;
        }
        if (which == 0)
            alive->onPosDineInChanged(value);
        else if (which == 1)
            alive->onPosTakeAwayChanged(value);
        else
            alive->onPosDeliveryChanged(value);
    };
    column->addWidget(onbSwitch(QStringLiteral("posDineIn"), QStringLiteral("Dine in"),
                                QStringLiteral("In-store / table service orders at POS."), c->posDineIn,
                                [guarded](bool v) { guarded(0, v); }));
    column->addWidget(onbSwitch(QStringLiteral("posTakeAway"), QStringLiteral("Take away"),
                                QStringLiteral("Customer picks up the order from the store."), c->posTakeAway,
                                [guarded](bool v) { guarded(1, v); }));
    column->addWidget(onbSwitch(QStringLiteral("posDelivery"), QStringLiteral("Delivery"),
                                QStringLiteral("Home delivery orders with shipping address at POS."), c->posDelivery,
                                [guarded](bool v) { guarded(2, v); }));
    auto* table = onbSwitch(QStringLiteral("posTableMandatory"), QStringLiteral("Table selection is mandatory"),
                            QStringLiteral("Cashiers must pick a table before checkout for dine-in orders."),
                            c->posTableSelectionMandatory, [weak](bool v) {
                                if (auto alive = weak.lock())
                                    alive->onPosTableSelectionMandatoryChanged(v);
                            });
    table->setVisible(c->posDineIn.value());
    struct Keep : QObject {
        fw::Subscription sub;
    };
    auto* keep = new Keep;
    keep->sub = c->posDineIn.subscribe([table](bool on) { table->setVisible(on); });
    keep->setParent(table);
    column->addWidget(table);
    return box;
}

const QStringList& onbProfileLabels()
{
    static const QStringList labels{QStringLiteral("Off"), QStringLiteral("Basic"), QStringLiteral("Standard"),
                                    QStringLiteral("Professional"), QStringLiteral("Enterprise")};
    return labels;
}
const QStringList& onbProfileDescriptions()
{
    static const QStringList texts{QStringLiteral("Inventory tracking disabled."),
                                   QStringLiteral("Qty, purchase cost, supplier — ideal for small restaurants."),
                                   QStringLiteral("Basic + expiry, invoice #, wastage, and staff tracking."),
                                   QStringLiteral("Standard + batch/lot, stock take, approvals."),
                                   QStringLiteral("Full purchase control: PO, transfers, audit trail.")};
    return texts;
}

QWidget* onbInventory(const std::shared_ptr<Controller>& c)
{
    std::weak_ptr<Controller> weak = c;
    auto* box = new fw::Region([weak](QVBoxLayout* layout) {
        auto ctl = weak.lock();
        if (!ctl)
            return;
        layout->setSpacing(onbPx(8));
        const int index = std::clamp(ctl->inventoryProfileIndex.value(), 0, 4);
        const bool on = index != 0;
        layout->addWidget(onbSwitch(QStringLiteral("inventorySwitch"), QStringLiteral("Enable stock tracking"),
                                    on ? onbProfileLabels().at(index) + QStringLiteral(" — ") + onbProfileDescriptions().at(index)
                                       : QStringLiteral("Stock tracking disabled."),
                                    ctl->inventoryEnabled, [weak, index](bool value) {
                                        if (auto alive = weak.lock())
                                            alive->onInventoryProfileChanged(value ? (index != 0 ? index : 1) : 0);
                                    }));
        if (!on)
            return;
        layout->addWidget(kit::formCaption(QStringLiteral("Inventory level")));
        layout->addWidget(
            onbRadioGroup(QStringLiteral("inventoryLevel"), onbProfileLabels().mid(1), index - 1, 16, [weak](int tab) {
                if (auto alive = weak.lock())
                    alive->onInventoryProfileChanged(tab + 1);
            }));
        layout->addWidget(onbText(onbProfileDescriptions().at(index), 12, 400, kit::formMutedInk()));
        layout->addWidget(
            onbSwitch(QStringLiteral("lowStockAlerts"), QStringLiteral("Low stock dashboard alerts"),
                      QStringLiteral("Show low and out-of-stock warnings on admin, manager, and cashier dashboards."),
                      ctl->lowInventoryStockMessage, [weak](bool value) {
                          if (auto alive = weak.lock())
                              alive->onChangeLowInventoryStockMessage(value);
                      }));
    });
    box->watch(c->inventoryProfileIndex);
    return box;
}

// Cards flow two to a row from 640 wide, else one under the other.
class OnboardingFeatureGrid : public QWidget {
public:
    explicit OnboardingFeatureGrid(std::vector<QWidget*> cards) : m_cards(std::move(cards))
    {
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setSpacing(onbPx(12));
        place(2);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        place(width() >= 640 ? std::clamp<int>(int(m_cards.size()), 1, 2) : 1);
    }

private:
    void place(int columns)
    {
        if (columns == m_columns)
            return;
        m_columns = columns;
        for (QWidget* card : m_cards)
            m_grid->removeWidget(card);
        for (size_t i = 0; i < m_cards.size(); ++i)
            m_grid->addWidget(m_cards[i], int(i) / columns, int(i) % columns);
        for (int col = 0; col < 2; ++col)
            m_grid->setColumnStretch(col, col < columns ? 1 : 0);
    }
    std::vector<QWidget*> m_cards;
    QGridLayout* m_grid;
    int m_columns = 0;
};

} // namespace

QWidget* otherTab(const std::shared_ptr<Controller>& c)
{
    std::weak_ptr<Controller> weak = c;
    std::vector<QWidget*> features{featureCard(QStringLiteral("featureActive"), kIconCheck, QStringLiteral("Active"),
                                               QStringLiteral("Business is live for staff and linked accounts."), c->isActive,
                                               [weak](bool v) {
                                                   if (auto alive = weak.lock())
                                                       alive->setActive(v);
                                               }),
                                   featureCard(QStringLiteral("featureLoyalty"), kIconLoyalty, QStringLiteral("Loyalty program"),
                                               QStringLiteral("Reward repeat customers with points or perks."),
                                               c->loyaltyProgramEnabled, [weak](bool v) {
                                                   if (auto alive = weak.lock())
                                                       alive->setLoyaltyProgramEnabled(v);
                                               })};
    if (c->canEditBooleanSettings())
        features.push_back(featureCard(QStringLiteral("featureCreditBook"), kIconBook, QStringLiteral("Credit book"),
                                       QStringLiteral("Track partial POS payments and customer balances."), c->creditBookEnabled,
                                       [weak](bool v) {
                                           if (auto alive = weak.lock())
                                               alive->setCreditBookEnabled(v);
                                       }));
    std::vector<kit::FormSection> sections;
    sections.push_back(onbSection(QStringLiteral("visibilityCard"), kIconVisibility, QStringLiteral("Visibility & sales"),
                                  QStringLiteral("Control how this business appears and sells across channels."),
                                  {onbPart(new OnboardingFeatureGrid(features))}));
    sections.push_back(onbSection(QStringLiteral("taxCard"), kIconPercent, QStringLiteral("Tax configuration"),
                                  QStringLiteral("Sales tax or VAT rates for cash and card payments."),
                                  {onbPart(onbTaxRates(c))}));
    sections.push_back(onbSection(QStringLiteral("inventoryCard"), kIconInventory, QStringLiteral("Inventory system"),
                                  QStringLiteral("Track stock levels and choose how purchase orders are managed."),
                                  {onbPart(onbInventory(c))}));
    sections.push_back(onbSection(QStringLiteral("posCard"), kIconMenu, QStringLiteral("POS order types"),
                                  QStringLiteral("Choose which order types cashiers see at the point of sale."),
                                  {onbPart(onbPosSettings(c))}));
    sections.push_back(onbSection(QStringLiteral("serviceChargeCard"), kIconPos, QStringLiteral("Service charge (POS)"),
                                  QStringLiteral("Optional charge added automatically at the point of sale."),
                                  {onbPart(onbServiceCharge(c, true))}));
    return onbTab(QStringLiteral("onboardingOther"), std::move(sections));
}

namespace {

int64_t onbWhole(const jsonio::Object* map, const char* key, int64_t fallback)
{
    const auto* value = map ? map->if_contains(key) : nullptr;
    if (!value)
        return fallback;
    if (value->is_int64())
        return value->get_int64();
    if (value->is_uint64())
        return int64_t(value->get_uint64());
    if (value->is_double())
        return int64_t(value->get_double());
    return fallback;
}

bool onbFlag(const jsonio::Object* map, const char* key)
{
    const auto* value = map ? map->if_contains(key) : nullptr;
    return value && value->is_bool() && value->get_bool();
}

const jsonio::Object* onbChild(const jsonio::Object& map, const char* key)
{
    const auto* value = map.if_contains(key);
    return value ? value->if_object() : nullptr;
}

QWidget* onbChip(const QString& name, const QString& label, bool on, QColor accent)
{
    const QColor colour = on ? accent : QColor(0x9CA3AF);
    auto* chip = new kitcards::ThemedCard({.borderWidth = 1,
                                           .border = {colourAtOpacity(colour, 0.35), colourAtOpacity(colour, 0.35)},
                                           .radius = customSizeScaler(10),
                                           .fill = ModeColor{colourAtOpacity(colour, 0.12), colourAtOpacity(colour, 0.12)}});
    chip->setObjectName(name);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(onbPx(8), onbPx(3), onbPx(8), onbPx(3));
    auto* text = new CardText(label, 12, 700, {colour, colour}, CardText::Lines::OneLineElided);
    text->setMinimumWidth(QFontMetrics(kitcards::cardFont(12, 700)).horizontalAdvance(label) + 2);
    row->addWidget(text);
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

QWidget* onbDetailTile(const QString& label, const QString& value, const QString& note = {})
{
    auto* tile = new QWidget;
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(0, onbPx(2), 0, onbPx(2));
    row->addWidget(onbText(label, 13, 400, kit::formMutedInk()), 5);
    auto* right = new QVBoxLayout;
    auto* shown = onbText(value, 13, 700, kit::formInk());
    shown->setAlignment(Qt::AlignRight);
    right->addWidget(shown);
    if (!note.isEmpty()) {
        auto* small = onbText(note, 11, 400, kit::formMutedInk());
        small->setAlignment(Qt::AlignRight);
        right->addWidget(small);
    }
    row->addLayout(right, 4);
    return tile;
}

QWidget* onbDetailGroup(const QString& title, char16_t icon, const std::vector<QWidget*>& tiles)
{
    auto* box = new kitcards::ThemedCard({.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(10)});
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(onbPx(12), onbPx(10), onbPx(12), onbPx(10));
    column->setSpacing(onbPx(6));
    auto* header = new QHBoxLayout;
    header->addWidget(onbIcon(icon, 16, onbPrimary()));
    header->addWidget(onbText(title, 13, 700, kit::formInk()), 1);
    column->addLayout(header);
    std::vector<QWidget*> cells(tiles);
    auto* grid = new QWidget;
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setHorizontalSpacing(onbPx(8));
    gridLayout->setVerticalSpacing(onbPx(6));
    for (size_t i = 0; i < cells.size(); ++i)
        gridLayout->addWidget(cells[i], int(i / 2), int(i % 2));
    column->addWidget(grid);
    return box;
}

// The business's loyalty rules, shown and not edited here.
QWidget* onbLoyaltyRulesPanel(bool programOn, bool loading, const QString& error, const std::optional<jsonio::JsonMap>& settings)
{
    auto* panel = new kitcards::ThemedCard({.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(12)});
    panel->setObjectName(QStringLiteral("loyaltyRulesPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(onbPx(14), onbPx(12), onbPx(14), onbPx(12));
    column->setSpacing(onbPx(8));
    const QColor pink(0xEC4899);
    auto* header = new QHBoxLayout;
    header->addWidget(onbIcon(0xe88e, 18, kit::formMutedInk()));
    header->addWidget(onbText(QStringLiteral("Loyalty rules (read-only)"), 14, 700, kit::formInk()), 1);
    header->addWidget(onbChip(QStringLiteral("loyaltyBusinessChip"),
                              programOn ? QStringLiteral("Business ON") : QStringLiteral("Business OFF"), programOn, pink));
    column->addLayout(header);
    column->addWidget(onbText(QStringLiteral("Rates and rules below are managed from Loyalty Settings. Use the switch above to "
                                             "turn the program on or off for this business."),
                              12, 400, kit::formMutedInk()));
    if (loading) {
        column->addWidget(onbText(QStringLiteral("Loading…"), 12, 400, kit::formMutedInk()));
        return panel;
    }
    if (!error.trimmed().isEmpty()) {
        auto* shown = onbText(error, 13, 500, {QColor(0xDC2626), QColor(0xF87171)});
        shown->setObjectName(QStringLiteral("loyaltyRulesError"));
        column->addWidget(shown);
        return panel;
    }
    if (!settings) {
        auto* none = onbText(QStringLiteral("Loyalty rules are not available yet."), 13, 400, kit::formMutedInk());
        none->setObjectName(QStringLiteral("loyaltyRulesMissing"));
        column->addWidget(none);
        return panel;
    }
    const jsonio::Object& map = settings->get();
    const bool rulesOn = onbFlag(&map, "enabled");
    auto* status = new QHBoxLayout;
    status->addWidget(onbChip(QStringLiteral("loyaltyRulesChip"),
                              rulesOn ? QStringLiteral("Rules active") : QStringLiteral("Rules paused"), rulesOn,
                              AppColors::primary()));
    if (!programOn && rulesOn)
        status->addWidget(onbText(QStringLiteral("Rules exist but business program is off."), 12, 500, kit::formMutedInk()), 1);
    else
        status->addStretch(1);
    column->addLayout(status);
    const jsonio::Object* earn = onbChild(map, "earnRate");
    const jsonio::Object* redeem = onbChild(map, "redeemRate");
    const auto number = [](int64_t v) { return QString::number(v); };
    column->addWidget(onbDetailGroup(
        QStringLiteral("Earn points"), 0xe8d0,
        {onbDetailTile(QStringLiteral("Spend per point"), QStringLiteral("Rs. ") + number(onbWhole(earn, "spendPerPoint", 100)),
                       QStringLiteral("spent = 1 pt")),
         onbDetailTile(QStringLiteral("Min order to earn"),
                       QStringLiteral("Rs. ") + number(onbWhole(earn, "minOrderAmount", 0)))}));
    const int64_t expiry = onbWhole(&map, "expiryDays", 0);
    column->addWidget(
        onbDetailGroup(QStringLiteral("Redeem points"), 0xe8b1,
                       {onbDetailTile(QStringLiteral("Points per Rs. 1 off"),
                                      number(onbWhole(redeem, "pointsPerRupee", 10)) + QStringLiteral(" pts")),
                        onbDetailTile(QStringLiteral("Min points to redeem"),
                                      number(onbWhole(redeem, "minPointsToRedeem", 10)) + QStringLiteral(" pts")),
                        onbDetailTile(QStringLiteral("Max points / order"),
                                      number(onbWhole(redeem, "maxRedeemPerOrder", 500)) + QStringLiteral(" pts")),
                        onbDetailTile(QStringLiteral("Max discount / order"),
                                      number(onbWhole(redeem, "maxRedeemPctOfSubtotal", 50)) + QStringLiteral("%")),
                        onbDetailTile(QStringLiteral("Points validity"),
                                      expiry > 0 ? number(expiry) + QStringLiteral(" days") : QStringLiteral("No expiry"))}));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(onbPx(6));
    for (const auto& [key, label] :
         {std::pair{"excludeDeliveryFee", "Exclude delivery fee"}, std::pair{"excludeWhenCouponApplied", "Block with promo"},
          std::pair{"excludeDiscountedAmount", "Exclude discounted amt"}})
        chips->addWidget(onbChip(QStringLiteral("loyaltyRule_") + QString::fromLatin1(key), QString::fromLatin1(label),
                                 onbFlag(&map, key), status_colors::goodStrong()));
    chips->addStretch(1);
    column->addWidget(onbText(QStringLiteral("Earning rules"), 13, 700, kit::formInk()));
    column->addLayout(chips);
    return panel;
}

} // namespace

QWidget* superAdminSettingsPanel(const std::shared_ptr<Controller>& c)
{
    std::weak_ptr<Controller> weak = c;
    std::vector<kit::FormSection> sections;
    auto* tax = new QWidget;
    auto* tc = onbColumn(tax, 12);
    tc->addWidget(onbTaxRates(c));
    tc->addWidget(onbServiceCharge(c, false));
    sections.push_back(onbSection(QStringLiteral("superAdminTaxCard"), kIconReceipt, QStringLiteral("Tax & minimum order"),
                                  QStringLiteral("Operational fields you can update anytime"), {onbPart(tax)}));
    auto* loyalty = new QWidget;
    auto* lc = onbColumn(loyalty, 14);
    lc->addWidget(onbSwitch(
        QStringLiteral("loyaltyProgramSwitch"), QStringLiteral("Enable loyalty program"), QString(), c->loyaltyProgramEnabled,
        [weak](bool v) {
            if (auto alive = weak.lock())
                alive->setLoyaltyProgramEnabled(v);
        },
        true));
    auto* rules = new fw::Region([weak](QVBoxLayout* layout) {
        auto ctl = weak.lock();
        if (!ctl)
            return;
        layout->addWidget(onbLoyaltyRulesPanel(ctl->loyaltyProgramEnabled.value(), ctl->loyaltyLoading.value(),
                                               ctl->loyaltyError.value(), ctl->loyaltySettings.value()));
    });
    rules->watch(c->loyaltyLoading);
    rules->watch(c->loyaltyError);
    rules->watch(c->loyaltySettings);
    rules->watch(c->loyaltyProgramEnabled);
    lc->addWidget(rules);
    sections.push_back(onbSection(QStringLiteral("superAdminLoyaltyCard"), kIconLoyalty, QStringLiteral("Loyalty program"),
                                  QStringLiteral("Turn the program on or off for this business"), {onbPart(loyalty)}));
    sections.push_back(onbSection(QStringLiteral("superAdminPosCard"), kIconMenu, QStringLiteral("POS order types"),
                                  QStringLiteral("Dine in, take away, home delivery, and table rules at POS."),
                                  {onbPart(onbPosSettings(c))}));
    auto* note = onbText(QStringLiteral("System-managed settings: visibility and inventory below are configured by the system "
                                        "administrator."),
                         13, 500, kit::formMutedInk());
    const auto pill = [](const QString& name, const QString& label, bool on) {
        auto* row = new kitcards::ThemedCard({.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(10)});
        row->setObjectName(name);
        auto* r = new QHBoxLayout(row);
        r->setContentsMargins(onbPx(12), onbPx(8), onbPx(12), onbPx(8));
        r->addWidget(onbText(label, 14, 600, on ? ModeColor{QColor(0x16A34A), QColor(0x4ADE80)} : kit::formMutedInk()), 1);
        r->addWidget(onbText(on ? QStringLiteral("ON") : QStringLiteral("OFF"), 12, 700, kit::formInk()));
        return row;
    };
    sections.push_back(onbSection(
        QStringLiteral("superAdminConfigCard"), kIconTune, QStringLiteral("Your configuration"),
        QStringLiteral("Visibility and inventory — set by system admin"),
        {onbPart(note),
         onbPair(onbPart(pill(QStringLiteral("configActive"), QStringLiteral("Active"), c->isActive.value())),
                 onbPart(pill(QStringLiteral("configInventory"), QStringLiteral("Inventory"), c->inventoryEnabled.value())),
                 560)}));
    return onbTab(QStringLiteral("onboardingSuperAdmin"), std::move(sections));
}

} // namespace onboardingui
