/*
 * Builds the phone's two supplier pages, the form that adds or changes a supplier and the list
 * that picks one. Each buildScreen fills a set-up object with rows, texts and callbacks and hands
 * it to the kit, which makes the widgets inside the view. The form's rows are bound to the fields
 * of a nested form controller, while the picker reads its controller through callbacks and names
 * the values that redraw it. Both keep raw pointers to the view's controller, so the controller
 * must outlive the widgets.
 */
#include "app/core/utils/phone_number_utils.h"
#include "app/modules/vendors/mobile/views/vendor_mob_views.h"

#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/sheet_form.h"
#include "app/custom_widgets/forms/page_form.h"
#include "app/custom_widgets/layout/entry_card.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/modules/vendors/shared/controllers/vendor_mob_controllers.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace vendor_mob_views {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

// One supplier of the picker: name, contact and phone, and its radio mark.
QWidget* pickRow(SelectVendorMobController* c, const VendorInfo& vendor, QWidget* holder)
{
    QPushButton* box = card::tappable(QStringLiteral("selectVendor_") + card::nameKey(vendor.id), holder);
    box->setCheckable(true);
    // The check and the radio mark below are both read from the controller while the row is built.
    // A changed choice therefore shows only once the rows are built again, which the watch on the
    // selection brings about.
    box->setChecked(c->isSelected(vendor));
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    h->setSpacing(theme::space::m);
    h->addWidget(card::well(QStringLiteral("👤"), box));
    auto* texts = new QVBoxLayout();
    // A name of blanks shows a dash, so that the row still has a title; any other name is shown as
    // it is stored, untrimmed.
    QLabel* name = card::text(vendor.name.trimmed().isEmpty() ? QStringLiteral("—") : vendor.name, TextRole::BodyStrong, box);
    // Ignored lets the label become narrower than its text, so a long name cannot push the radio
    // mark out of the row.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(name);
    // A contact "A" with the phone "555" reads "A · 555"; without a contact the phone stands
    // alone, with no dot before it.
    const QString sub = vendor.contactPersonName.trimmed().isEmpty()
        ? vendor.phoneNo
        : vendor.contactPersonName + QStringLiteral(" · ") + vendor.phoneNo;
    texts->addWidget(card::muted(sub, TextRole::Label, box));
    h->addLayout(texts, 1);
    h->addWidget(card::text(c->isSelected(vendor) ? QStringLiteral("◉") : QStringLiteral("○"), TextRole::BodyStrong, box));
    // The labels cover the button that has to receive the tap, so this follows once all of them
    // are in place.
    card::passClicks(box);
    // The supplier is captured by value: the reference points into the shown list, which a new
    // search replaces.
    QObject::connect(box, &QPushButton::clicked, box, [c, vendor] { c->toggleSelectedItem(vendor); });
    return box;
}

} // namespace
} // namespace vendor_mob_views

void buildScreen(CreateUpdateVendorMobView& view, std::function<void()> onBack)
{
    CreateUpdateVendorMobController* c = view.controller();
    // The fields belong to this nested controller, while the save and its busy flag come from the
    // page's own.
    VendorFormController* f = c->form.get();
    kit::FormSetup setup =
        kit::pageForm(QStringLiteral("vendorMobForm"), QStringLiteral("Add/Update Supplier"), std::move(onBack), &f->form);
    kit::FormSection main;
    // The number is typed after the country's dialling code, which the field writes before it.
    kit::FormRow phone =
        kit::phoneRow(f->phoneNo, QStringLiteral("vendorPhone"), QStringLiteral("Phone Number"), PhoneNumberUtils::getPlaceholder());
    phone.prefix = PhoneNumberUtils::phoneCodeText();
    kit::FormRow address = kit::multiLineRow(f->address, QStringLiteral("vendorAddress"), QStringLiteral("Address"));
    address.lines = 2;
    kit::FormRow notes = kit::multiLineRow(f->notes, QStringLiteral("vendorNotes"), QStringLiteral("Notes"));
    notes.lines = 3;
    // The phone, address and notes rows are moved from here, so their settings have to be complete
    // before this point.
    main.rows = {kit::textRow(f->name, QStringLiteral("vendorName"), QStringLiteral("Supplier Name")),
                 kit::textRow(f->contactPersonName, QStringLiteral("vendorContact"), QStringLiteral("Contact Person Name")),
                 std::move(phone),
                 kit::textRow(f->email, QStringLiteral("vendorEmail"), QStringLiteral("Email"),
                              QStringLiteral("orders@supplier.example")),
                 std::move(address),
                 std::move(notes)};
    setup.sections = {std::move(main)};
    kit::FormAction save;
    save.text = QStringLiteral("Save");
    save.name = QStringLiteral("vendorMobFormSave");
    save.run = [c] { fw::spawn(c->save(), QStringLiteral("vendors.form.save")); };
    save.busy = c->isSaving;
    setup.primary = std::move(save);
    kit::fillPage(&view, kit::form(std::move(setup), &view));
}

void buildScreen(SelectVendorMobView& view, std::function<void()> onBack)
{
    view.setObjectName(QStringLiteral("SelectVendorMobView"));
    SelectVendorMobController* c = view.controller();
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("selectVendor"), QStringLiteral("Select Supplier"),
                                                    std::move(onBack), QStringLiteral("selectVendorPanel"));
    // The kit's search box over the controller's search, turning while the suppliers load; the
    // controller narrows the list as its text changes.
    o.searchBinding = &c->search;
    o.searchPlaceholder = QStringLiteral("Search...");
    // Under the search, the way to a new supplier; the right to add one is asked on the tap.
    o.aboveBody = [c](QWidget* parent) -> QWidget* {
        QPushButton* add = kit::outlinedButton(QStringLiteral("+ Add New Supplier"), QStringLiteral("selectVendorAdd"), parent);
        // The button is also the connection's context, so the handler ends with it.
        QObject::connect(add, &QPushButton::clicked, add,
                         [c] { fw::spawn(c->addNewVendor(), QStringLiteral("vendors.select.add")); });
        return add;
    };
    // This and the next are callbacks rather than values, so that the state at the moment of
    // asking counts and not the one at set-up.
    o.isLoading = [c] { return c->isLoading.value(); };
    o.isEmpty = [c] { return c->shown.value().empty(); };
    // Fifteen placeholder rows while the suppliers load.
    o.skeleton = [](QWidget* parent) -> QWidget* {
        auto* holder = new QWidget(parent);
        auto* v = new QVBoxLayout(holder);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(qRound(customSizeScaler(10)));
        for (int i = 0; i < 15; ++i)
            v->addWidget(new ShimmerListRow(holder, true));
        v->addStretch(1);
        return holder;
    };
    // The three values the body depends on: the loading flag, the rows and the marks on them. One
    // left out here would change without the page following.
    o.watchBody = [c](fw::Region& body) { body.watch(c->isLoading).watch(c->shown).watch(c->selected); };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        for (const VendorInfo& vendor : c->shown.value())
            into->addWidget(vendor_mob_views::pickRow(c, vendor, holder));
    };
    // The footer passes no supplier along; the controller works from the choice that the taps on
    // the rows have left in it.
    o.footer = kit::ListingFooter{QStringLiteral("Select"),
                                  QIcon(materialicons::pixmap(MaterialIcon::checklist, 18, Qt::white, 2.0)),
                                  QStringLiteral("selectVendorChoose"), [c] { c->handleVendorSelection(); }, {}, {}};
    kit::fillPage(&view, kit::listingPage(std::move(o), &view));
}
