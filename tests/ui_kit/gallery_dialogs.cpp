#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/dialogs/loader_overlay.h"
#include "app/custom_widgets/dialogs/modern_compact_dialog.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/theme/app_colors.h"
#include "ui_kit/gallery/gallery.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QEnterEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace gallery_dialogs {

// A dialog frame as it shows on screen, drawn in place (no route, so its buttons close nothing).
QWidget* frameOf(PopDialogBodyContent body, std::optional<PopDialogVariant> accent)
{
    body.primaryAction = [] {};
    return new PopDialogFrame(new PopDialogBody(std::move(body), {}), accent);
}

PopDialogBodyContent body(PopDialogVariant variant, const char* title, const char* message, const char* primary,
                          const char* secondary, bool destructive = false)
{
    PopDialogBodyContent body;
    body.variant = variant;
    body.title = QString::fromUtf8(title);
    body.message = QString::fromUtf8(message);
    body.primaryText = QString::fromUtf8(primary);
    body.secondaryText = QString::fromUtf8(secondary);
    body.showSecondary = secondary[0] != '\0';
    body.secondaryAction = [] {};
    body.destructive = destructive;
    return body;
}

void hover(QWidget* widget)
{
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(widget, &enter);
}

} // namespace gallery_dialogs

KIT_GALLERY_SECTION(dialogs_named, "Dialogs: confirmation, success, error")
{
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->addWidget(
        gallery_dialogs::frameOf(gallery_dialogs::body(PopDialogVariant::Confirmation, "Close table 12?",
                                                       "The bill of table 12 is paid. Closing it frees the table for new guests.",
                                                       "Close table", "Cancel"),
                                 PopDialogVariant::Confirmation),
        0, 0, Qt::AlignTop);
    grid->addWidget(gallery_dialogs::frameOf(gallery_dialogs::body(PopDialogVariant::Confirmation, "Delete product?",
                                                                   "This removes the dish and its photos from every menu.",
                                                                   "Delete product", "Cancel", true),
                                             PopDialogVariant::Error),
                    0, 1, Qt::AlignTop);
    grid->addWidget(gallery_dialogs::frameOf(gallery_dialogs::body(PopDialogVariant::Success, "Payment received",
                                                                   "Order #1042 is paid in full.", "Print receipt", "Close"),
                                             PopDialogVariant::Success),
                    1, 0, Qt::AlignTop);
    grid->addWidget(
        gallery_dialogs::frameOf(
            gallery_dialogs::body(PopDialogVariant::Error, "Error",
                                  "The kitchen printer did not answer. Check that it is switched on and try again.", "Retry", ""),
            PopDialogVariant::Error),
        1, 1, Qt::AlignTop);
    return box;
}

KIT_GALLERY_SECTION(dialogs_more, "Dialogs: information, logout, error details, buttons")
{
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->addWidget(
        gallery_dialogs::frameOf(gallery_dialogs::body(PopDialogVariant::Info, "Information",
                                                       "A new version of the menu is available. Open it to see what changed.",
                                                       "Open menu", "OK"),
                                 PopDialogVariant::Info),
        0, 0, Qt::AlignTop);
    grid->addWidget(gallery_dialogs::frameOf(gallery_dialogs::body(PopDialogVariant::Logout, "Logout",
                                                                   "Sign out of this till? Open orders stay saved.",
                                                                   "Yes, Logout", "Cancel", true),
                                             PopDialogVariant::Logout),
                    0, 1, Qt::AlignTop);
    auto* details = new ExpandableErrorBody(
        QStringLiteral("Sync failed"), QStringLiteral("Three orders could not be sent. They stay on this till."),
        {QStringLiteral("Order 1041: the price of one item changed"),
         QStringLiteral("Order 1042: the table was closed on another till"), QStringLiteral("Order 1043: no connection")},
        QStringLiteral("OK"), [] {}, {});
    details->setExpanded(true);
    grid->addWidget(new PopDialogFrame(details, PopDialogVariant::Error), 1, 0, Qt::AlignTop);

    // The buttons at rest and under the pointer.
    auto* buttons = new QWidget;
    auto* column = new QVBoxLayout(buttons);
    for (const bool hovered : {false, true}) {
        auto* row = new QHBoxLayout;
        auto* secondary =
            new pop_dialog::ActionButton(QStringLiteral("Cancel"), pop_dialog::ActionButton::Kind::Secondary, false);
        auto* primary = new pop_dialog::ActionButton(QStringLiteral("Save"), pop_dialog::ActionButton::Kind::Primary, false);
        auto* destructive = new pop_dialog::ActionButton(QStringLiteral("Delete"), pop_dialog::ActionButton::Kind::Primary, true);
        auto* close = new pop_dialog::CloseButton;
        for (QWidget* button : std::initializer_list<QWidget*>{secondary, primary, destructive, close}) {
            row->addWidget(button);
            if (hovered)
                gallery_dialogs::hover(button);
        }
        row->addStretch(1);
        column->addLayout(row);
    }
    column->addStretch(1);
    grid->addWidget(buttons, 1, 1, Qt::AlignTop);
    return box;
}

KIT_GALLERY_SECTION(dialogs_compact, "Compact dialog and loader")
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    auto* card = ModernCompactDialog::card({
        ModernCompactDialog::hero(MaterialIcon::storefront, QColor(0xFF, 0xE4, 0xD6), AppColors::primary(),
                                  QStringLiteral("Orders stop at once"), QStringLiteral("Set the business inactive?")),
        ModernCompactDialog::messageBox(QStringLiteral("Customers will not see the menu until it is active again.")),
        ModernCompactDialog::actionRow(
            QStringLiteral("Keep active"), QStringLiteral("Set inactive"), [] {}, [] {}),
    });
    card->setFixedWidth(412);
    row->addWidget(card, 0, Qt::AlignTop);
    auto* notice = ModernCompactDialog::card({
        ModernCompactDialog::hero(MaterialIcon::logout, QColor(0xDB, 0xEA, 0xFE), QColor(0x1D, 0x4E, 0xD8), QStringLiteral("  "),
                                  QStringLiteral("Use the desktop console")),
        ModernCompactDialog::primaryButton(
            QStringLiteral("Sign out"), [] {}, MaterialIcon::logout),
        ModernCompactDialog::secondaryButton(QStringLiteral("Stay"), [] {}),
    });
    notice->setFixedWidth(360);
    row->addWidget(notice, 0, Qt::AlignTop);
    auto* loader = buildLoadingTwo();
    loader->setFixedSize(loader->sizeHint());
    row->addWidget(loader, 0, Qt::AlignTop);
    row->addStretch(1);
    return box;
}
