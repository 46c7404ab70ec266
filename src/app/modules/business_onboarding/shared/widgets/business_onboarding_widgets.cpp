// The business form's cards and its first two tabs: General (the business's name, contacts,
// address and pictures) and Categories. The other tabs have files of their own beside this one.
#include "app/modules/business_onboarding/shared/widgets/business_onboarding_widgets.h"
#include "app/modules/business_onboarding/shared/widgets/business_onboarding_widgets_parts.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/cards/expansion_tile.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/selection_controls.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace onboardingui {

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
    tile->installEventFilter(onbTapFilter(tile, std::move(onTap)));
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
                                  onPhone(*c) ? QStringLiteral("Type, name, description, and phone \u2014 customers see this on "
                                                               "your listing.")
                                              : QStringLiteral("Type, name, description, and phone - customers see this on "
                                                               "your listing."),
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
            const QString id = category.id;
            // The press is eaten too, so it never reaches the widgets around the box.
            check->installEventFilter(onbTapFilter(
                check,
                [weak, id] {
                    if (auto alive = weak.lock())
                        alive->toggleSelectedItem(id);
                },
                TapEats::PressAndRelease));
            auto* subs = new QWidget;
            auto* grid = new QGridLayout(subs);
            grid->setSpacing(onbPx(10));
            int index = 0;
            for (const SubCategory& sub : category.subCategories) {
                auto* entry = new QWidget;
                auto* row = kit::flatLayout<QHBoxLayout>(entry, onbPx(5));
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
                              onPhone(*c) ? QStringLiteral("Search and pick categories \u2014 tap \u2b50 sections to expand.")
                                          : QStringLiteral("Search and pick categories \u2014 tap section headers to expand."),
                              {onbPart(body)})});
}

} // namespace onboardingui
