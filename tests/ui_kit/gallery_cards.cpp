#include "app/base/json/json_read.h"
#include "app/core/constants/app_enums.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/app_config_sync.h"
#include "app/custom_widgets/cards/expansion_custom_radio_button.h"
#include "app/custom_widgets/cards/inventory_cards.h"
#include "app/custom_widgets/cards/order_activity_card.h"
#include "app/custom_widgets/emoji/category_emoji_picker_field.h"
#include "app/custom_widgets/emoji/pakistani_food_emoji_picker_dialog.h"
#include "app/models/inventory.h"
#include "framework/route_context.h"
#include "l10n/english.h"
#include "ui_kit/gallery/gallery.h"

#include <boost/json.hpp>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace gallery_cards {

// The synced configuration's units while a section lives, as after a configuration sync.
struct ScopedGalleryUnits {
    // A copy of the configuration in force before the constructor body runs. As a member
    // initialiser it is taken ahead of adopt; taken later, it would hold the gallery's units and
    // the destructor would restore those.
    AppConfig saved = AppConfigStore::current();
    ScopedGalleryUnits()
    {
        // adopt replaces the whole configuration, not just the units: whatever the JSON leaves out
        // comes from fromMap, until the saved copy returns.
        jsonio::ReadStatus status;
        AppConfigSync::adopt(AppConfig::fromMap(boost::json::parse(R"json({"appUnits": [
            {"id": "UNIT_WEIGHT", "name": "Weight", "showOrder": 1, "subUnits": [
                {"id": "UNIT_GRAM", "name": "Gram", "showOrder": 0}, {"id": "UNIT_KG", "name": "Kilogram", "showOrder": 1}]},
            {"id": "UNIT_COUNT", "name": "Count", "showOrder": 2, "subUnits": [
                {"id": "UNIT_PIECE", "name": "Piece", "showOrder": 0}]}]})json")
                                                    .as_object(),
                                                status));
    }
    ~ScopedGalleryUnits() { AppConfigSync::adopt(saved); }
};

// The program's texts while a section lives (the gallery itself installs none).
struct ScopedGalleryTexts {
    // True when this guard is the one to install the texts, tested before the body does so. If
    // textStock is already known, the guard neither installs nor clears, so texts that were there
    // before it stay after it.
    bool installed = !fw::Translations::instance().has(QStringLiteral("textStock"));
    ScopedGalleryTexts()
    {
        if (installed)
            l10n::installTranslations();
    }
    ~ScopedGalleryTexts()
    {
        if (installed)
            fw::Translations::instance().clear();
    }
};

// Reads a record the way stored data is read. The text must be a valid JSON object, as parse
// throws on malformed input; what fromMap notes in status is dropped, so a misspelt field would
// show only in the picture.
template <typename Record>
Record galleryRecord(const char* json)
{
    jsonio::ReadStatus status;
    return Record::fromMap(boost::json::parse(json).as_object(), status);
}

// One entry, for the key "sales" with three roles. Another key, such as the "stock" used by the
// side menu group, has no roles listed. An empty toggle keeps the map as it is.
struct GalleryAllocations final : RoleAllocations {
    fw::Rx<QHash<QString, QStringList>> map{{{QStringLiteral("sales"), {"SUPER_ADMIN", "CASHIER", "STORE_MANAGER"}}}};
    const fw::Rx<QHash<QString, QStringList>>& allocationMap() const override { return map; }
    void toggleAllocation(const QString&, const QString&) override {}
};
// Has no state to report; it is there because the tab settings group needs a receiver for its
// toggles.
struct GalleryTabs final : SecondLevelTabToggles {
    void toggleTab(const QString&, const QString&, const QString&) override {}
};
struct GallerySelection final : DefaultBusinessSelection {
    void handleBusinessSelection(const Business&) override {}
};

} // namespace gallery_cards

KIT_GALLERY_SECTION(inventory_cards, "Inventory cards")
{
    using namespace gallery_cards;
    auto* box = new QWidget;
    // Both guards come before the first card, so a card that looks up a unit or a text while being
    // built finds it. keep constructs them in place and never copies them, so each constructor and
    // destructor runs once.
    kitgallery::keep<ScopedGalleryUnits>(box);
    kitgallery::keep<ScopedGalleryTexts>(box);
    auto* grid = new QHBoxLayout(box);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    left->addWidget(customInventoryIngredientButton(
        galleryRecord<InventoryHistory>(
            R"({"productName":"Basmati rice","vendorInfo":{"name":"Karachi Grains Traders"},"quantity":12,
            "productUnitCode":"UNIT_KG","productType":"RM","createdDate":"2024-03-05T10:30:00Z"})"),
        5));
    // The second entry is counted in grams, 2500 of them, against 12 in kilograms above, so both
    // weight units from the guard's configuration are used.
    left->addWidget(customInventoryIngredientButton(
        galleryRecord<InventoryHistory>(
            R"({"productName":"Chicken boneless","vendorInfo":{"name":"Fresh Poultry Co"},"quantity":2500,
            "productUnitCode":"UNIT_GRAM","productType":"RM","createdDate":"2024-03-04T07:15:00Z"})"),
        5));
    left->addStretch(1);
    // The three items cover the stock levels: 24 against an alert at 10 is above it, 4 against 10
    // is below, and 0 against 5 is none left.
    right->addWidget(customInventoryItemButton(galleryRecord<InventoryInfoData>(
        R"({"productName":"Chicken karahi","totalQuantity":24,"lowInventoryAlert":10,"productUnitCode":"UNIT_PIECE","productType":"G"})")));
    right->addWidget(customInventoryItemButton(galleryRecord<InventoryInfoData>(
        R"({"productName":"Mint raita","totalQuantity":4,"lowInventoryAlert":10,"productUnitCode":"UNIT_PIECE","productType":"CP"})")));
    right->addWidget(customInventoryItemButton(galleryRecord<InventoryInfoData>(
        R"({"productName":"Garlic naan","totalQuantity":0,"lowInventoryAlert":5,"productUnitCode":"UNIT_PIECE","productType":"G"})")));
    right->addStretch(1);
    // The cards in left and right were made without a parent. Joining the box's layout here gives
    // them the box as parent, so it owns them. Equal stretch factors share the width between the
    // columns.
    grid->addLayout(left, 1);
    grid->addLayout(right, 1);
    return box;
}

KIT_GALLERY_SECTION(order_activity, "Order activity card")
{
    using namespace gallery_cards;
    // Three steps of one order, each with a special case or a plain one: the first is plain, the
    // second has an empty user name and is marked as modified, the third carries a note.
    std::vector<OrderStatusLog> logs;
    for (const char* json :
         {R"({"userName":"Ayesha Khan","orderStatus":"ACCEPTED","orderStatusModifiedDate":"2024-03-05T09:00:00Z"})",
          R"({"userName":"","orderStatus":"PREPARING","orderStatusModifiedDate":"2024-03-05T09:10:00Z","isOrderModified":true})",
          R"({"userName":"Bilal Ahmed","orderStatus":"DELIVERED","orderStatusModifiedDate":"2024-03-05T10:45:00Z",
              "notes":"Handed to the guard at the gate"})"})
        logs.push_back(galleryRecord<OrderStatusLog>(json));
    // Captures nothing, so it can be passed to each card and used after the builder has returned.
    const auto lookup = [](const QString& status) { return AppEnums::getStatusConfigByCurrentState(status); };
    auto* box = new QWidget;
    kitgallery::keep<ScopedGalleryTexts>(box);
    auto* row = new QHBoxLayout(box);
    // The same log is shown to a store manager and to a customer, so a difference between the
    // first two cards comes from the role. The third card has no log at all.
    row->addWidget(new OrderActivityCard(logs, QStringLiteral("STORE_MANAGER"), lookup, 5), 1, Qt::AlignTop);
    row->addWidget(new OrderActivityCard(logs, QStringLiteral("CUSTOMER"), lookup, 5), 1, Qt::AlignTop);
    row->addWidget(new OrderActivityCard({}, QStringLiteral("CASHIER"), lookup, 5), 1, Qt::AlignTop);
    return box;
}

KIT_GALLERY_SECTION(option_groups, "Expandable option groups")
{
    using namespace gallery_cards;
    auto* box = new QWidget;
    auto* grid = new QHBoxLayout(box);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    // One allocation map serves both menu groups below, as it would for menus managed together.
    auto allocations = std::make_shared<GalleryAllocations>();
    // The id "sales" is a key of the allocation map, so this group has three roles to show as
    // allocated.
    auto* menu = ExpansionCustomRadioButton::dashboardMenuAllocation({QStringLiteral("sales"), QStringLiteral("Sales overview")},
                                                                     allocations);
    // Opened by hand so that the contents get into the picture; the side menu group after it is
    // left as built.
    menu->tile()->setExpanded(true);
    left->addWidget(menu);
    left->addWidget(
        ExpansionCustomRadioButton::sideMenuAllocation({QStringLiteral("stock"), QStringLiteral("Inventory")}, allocations));
    // Two of the four tabs are switched on and two off, so both looks of a toggle appear in one
    // group.
    auto* tabs = ExpansionCustomRadioButton::orderTabSettings(QStringLiteral("Point of sale orders"), QStringLiteral("pos"),
                                                              QStringLiteral("OFFLINE"),
                                                              {{QStringLiteral("new"), QStringLiteral("New"), true},
                                                               {QStringLiteral("preparing"), QStringLiteral("Preparing"), true},
                                                               {QStringLiteral("ready"), QStringLiteral("Ready to serve"), false},
                                                               {QStringLiteral("done"), QStringLiteral("Completed"), false}},
                                                              std::make_shared<GalleryTabs>());
    tabs->tile()->setExpanded(true);
    left->addWidget(tabs);
    left->addStretch(1);

    // Two answer paragraphs under a long question, to show how the group spaces and wraps them.
    auto* faq = ExpansionCustomRadioButton::faqEntry(
        {QStringLiteral("How do I close the day's shift and print the summary for the owner?"),
         {QStringLiteral("Open Shifts from the side menu and press End shift."),
          QStringLiteral("The summary prints on the receipt printer set for this counter.")}});
    faq->tile()->setExpanded(true);
    right->addWidget(faq);
    // Starts from the built-in defaults, so fields not set below still hold usable values.
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = QStringLiteral("b1");
    business.name = QStringLiteral("Karachi Biryani House");
    business.addressInfo.address = QStringLiteral("Plot 12, Tariq Road");
    business.addressInfo.cityName = QStringLiteral("Karachi");
    business.phoneNo = QStringLiteral("021 3456 7890");
    auto* choice = ExpansionCustomRadioButton::defaultBusinessChoice(business, std::make_shared<GallerySelection>());
    choice->tile()->setExpanded(true);
    right->addWidget(choice);
    right->addStretch(1);
    grid->addLayout(left, 1);
    grid->addLayout(right, 1);
    return box;
}

KIT_GALLERY_SECTION(emoji_picker, "Category emoji picker")
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    auto* fields = new QVBoxLayout;
    // Kept on the box because the picker field borrows its form field; a local would be gone when
    // the builder returns.
    fw::FormField& filled = kitgallery::keep<fw::FormField>(box, QString::fromUtf8("🍕"));
    fields->addWidget(new CategoryEmojiPickerField(filled, {.name = QStringLiteral("filledEmoji")}));
    fw::FormField& empty = kitgallery::keep<fw::FormField>(box);
    fields->addWidget(new CategoryEmojiPickerField(empty, {.name = QStringLiteral("emptyEmoji")}));
    fields->addStretch(1);
    row->addLayout(fields);
    // build is called directly with a default handle and its widget goes into the row like any
    // other, so no dialog is opened. The fixed size takes the place of the one a dialog would give
    // it, and the row's layout makes the box its parent.
    QWidget* dialog = PakistaniFoodEmojiPickerDialog::build(fw::DialogHandle(), QString::fromUtf8("🍕"));
    dialog->setFixedSize(446, 600);
    row->addWidget(dialog, 0, Qt::AlignTop);
    row->addStretch(1);
    return box;
}
