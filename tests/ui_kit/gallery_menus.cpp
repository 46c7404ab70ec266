/*
 * Lays out one gallery section with the closed profile and location triggers in a row and, under
 * them, a menu card shown as if it were open. The card is an ordinary widget in the column, so its
 * rows can be pictured without any popup being opened. The callbacks passed in are empty.
 */
#include "app/shell/location/location_popup_menu.h"
#include "app/custom_widgets/menus/popup_menu_parts.h"
#include "app/shell/frame/profile_popup_menu.h"
#include "ui_kit/gallery/gallery.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

KIT_GALLERY_SECTION(menus, "Profile and location menus")
{
    // Built without a parent: the page that receives the returned box takes ownership when it adds
    // it to its layout.
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    auto* triggers = new QHBoxLayout;
    triggers->addWidget(new ProfilePopupMenu(false, ProfileMenuItems{}, box));
    triggers->addWidget(new ProfilePopupMenu(true, ProfileMenuItems{}, box));
    auto* chip = new LocationPopupMenu(QStringLiteral("12 Quay Street, Porto"), [](const AddressResult&) {}, box);
    chip->setFixedSize(320, 44);
    triggers->addWidget(chip);
    triggers->addStretch();
    column->addLayout(triggers);
    // The card as it opens: rows on the surface with the arrow above.
    auto* card = new popup_menus::PopupCard(20 * popup_menus::designUnit(), box);
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(10, 10, 10, 10);
    rows->addWidget(new popup_menus::ProfileMenuRow(QStringLiteral("ID_BDSM_CHANGE_PROFILE"), {}, QStringLiteral("Switch Profile"), [] {}, card));
    rows->addWidget(new popup_menus::ProfileMenuRow(QStringLiteral("ID_BDSM_MANAGE_BUSINESS"), {}, QStringLiteral("Manage businesses"), [] {}, card));
    rows->addWidget(new popup_menus::ProfileMenuRow(QStringLiteral("ID_BDSM_LOGOUT"), {}, QStringLiteral("Logout"), [] {}, card));
    // With the layout's margins of 10 on both sides, the rows get at most 260 of these 280.
    card->setFixedWidth(280);
    column->addWidget(new popup_menus::PopupArrow(box), 0, Qt::AlignLeft);
    column->addWidget(card, 0, Qt::AlignLeft);
    return box;
}
