#include "app/modules/vendors/mobile/views/vendor_mob_views.h"

#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/vendors/shared/controllers/vendor_mob_controllers.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

CreateUpdateVendorMobView::CreateUpdateVendorMobView(std::shared_ptr<CreateUpdateVendorMobController> controller,
                                                     std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("CreateUpdateVendorMobView"));
    CreateUpdateVendorMobController* c = m_controller.get();
    VendorFormController* f = c->form.get();
    kit::FormSetup setup;
    setup.names = QStringLiteral("vendorMobForm");
    setup.look = kit::FormLook::Page;
    setup.group = &f->form;
    setup.title = QStringLiteral("Add/Update Supplier");
    setup.back = std::move(onBack);
    kit::FormSection main;
    main.rows = {kit::textRow(f->name, QStringLiteral("vendorName"), QStringLiteral("Supplier Name")),
                 kit::textRow(f->contactPersonName, QStringLiteral("vendorContact"), QStringLiteral("Contact Person Name")),
                 kit::textRow(f->phoneNo, QStringLiteral("vendorPhone"), QStringLiteral("Phone Number"),
                              QStringLiteral("+923001234567")),
                 kit::textRow(f->email, QStringLiteral("vendorEmail"), QStringLiteral("Email"),
                              QStringLiteral("orders@supplier.example")),
                 kit::multiLineRow(f->address, QStringLiteral("vendorAddress"), QStringLiteral("Address")),
                 kit::multiLineRow(f->notes, QStringLiteral("vendorNotes"), QStringLiteral("Notes"))};
    setup.sections = {std::move(main)};
    kit::FormAction save;
    save.text = QStringLiteral("Save");
    save.name = QStringLiteral("vendorMobFormSave");
    save.run = [c] { fw::spawn(c->save(), QStringLiteral("vendors.form.save")); };
    save.busy = c->isSaving;
    setup.primary = std::move(save);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(kit::form(std::move(setup), this));
}
