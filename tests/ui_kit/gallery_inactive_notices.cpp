// The inactive-business panel, with and without its switch button, as the notice and the block
// page show it.
#include "app/shell/frame/inactive_business_dialogs.h"
#include "app/custom_widgets/dialogs/inactive_panel.h"
#include "ui_kit/gallery/gallery.h"

#include <QtWidgets/QHBoxLayout>

KIT_GALLERY_SECTION(inactive_notices, "Inactive business notice and block page")
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0); // the panel and the page are as tall as the picture allows
    InactivePanelContent content;
    content.title = QStringLiteral("Business marked inactive");
    content.businessName = QStringLiteral("Corner Cafe");
    content.reason = QStringLiteral("The subscription invoice of March is unpaid.");
    content.markedAt = QDateTime(QDate(2026, 3, 4), QTime(14, 5));
    content.note = QStringLiteral("Your session will end automatically in 4 seconds.");
    content.primaryLabel = QStringLiteral("Yes, Logout");
    content.secondaryLabel = QStringLiteral("Switch Profile");
    content.switchAllowed = true;
    content.secondaryAction = [] {};
    auto* panel = new InactivePanel(content);
    // Its own width: narrower, its texts wrap to more lines and it outgrows the picture.
    panel->setFixedSize(panel->sizeHint());
    row->addWidget(panel, 0, Qt::AlignTop);

    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.name = QStringLiteral("Harbour Grill");
    auto* page = BusinessInactiveDialogs::buildLoginBlockScaffold(business, [] {});
    page->setFixedSize(560, 760);
    row->addWidget(page, 0, Qt::AlignTop);
    row->addStretch(1);
    return box;
}
