/*
 * Builds the phone's profile page as a form of four sections, two of them custom rows for the
 * picture and the documents. Text fields are bound straight to the controller's form fields. The
 * custom rows draw the controller's present values once and then subscribe to later ones, with the
 * subscriptions kept in the view's bindings. Taps go back to the controller, as spawned coroutines
 * for uploads and saving, and its observables then bring the new state to the widgets. Widgets
 * reached from subscriptions are held through QPointer, since they can go before the subscription
 * does.
 */
#include "app/modules/hr/employee_self_service/mobile/views/employee_self_service_mob_view.h"

#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/page_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/nothing_card.h"
#include "app/custom_widgets/visuals/ring_avatar.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/modules/hr/employee_self_service/shared/controllers/employee_self_service_mob_controller.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/controls/icon_tool_button.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "framework/async.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace employee_self_service_view {

using theme::TextRole;
namespace card = kit::listing_card;

constexpr qreal kPictureSize = 96;

constexpr auto kCamera = static_cast<MaterialIcon>(0xe3b0); // the icon font's camera

// The round picture (or the person icon) in its primary ring, with the round camera badge at its lower right that picks a
// new one; a progress ring takes the camera's place while the picture is stored.
QWidget* picture(EmployeeSelfServiceMobController* c, QWidget* parent, fw::SubscriptionBag& watch)
{
    // The avatar's holder, the badge and the busy ring share one grid cell, so they overlap.
    // Siblings made later lie on top in Qt, which is why the holder is created before the other
    // two.
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("selfServicePicture"));
    auto* column = kit::flatLayout<QVBoxLayout>(box, 0);
    auto* stack = new QWidget(box);
    auto* cell = new QGridLayout(stack);
    cell->setContentsMargins(0, 0, 0, 0);
    column->addWidget(stack, 0, Qt::AlignHCenter);
    auto* holder = new QWidget(stack);
    auto* holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    cell->addWidget(holder, 0, 0);
    const int badgeSide = qRound(customSizeScaler(30));
    QToolButton* badge = kit::roundIconBadge(kCamera, badgeSide, QStringLiteral("selfServicePhotoBadge"), QString(),
                                             [c] { fw::spawn(c->uploadProfileImage(), QStringLiteral("selfService.photo")); }, stack);
    cell->addWidget(badge, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    // The ring is drawn at 0.7 of the badge's side, so a badge of 30 gets a ring of 21 in the same
    // corner.
    auto* busyRing = new KitSpinner(badgeSide * 0.7, 2.5, AppColors::primary(), stack);
    busyRing->setObjectName(QStringLiteral("selfServicePhotoBusy"));
    cell->addWidget(busyRing, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    QPointer<QWidget> shownHolder(holder);
    // A new address replaces the whole avatar widget. The holder stays in place, so the badge and
    // ring keep their position above it.
    const auto showPicture = [shownHolder](const QString& address) {
        if (!shownHolder)
            return;
        // Only direct children are collected, because an avatar's inner widgets go with it. The
        // deletion waits for the event loop, while the new avatar is added at once.
        for (QWidget* old : shownHolder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            old->deleteLater();
        auto* avatar = new RingAvatar(kPictureSize, address, shownHolder);
        avatar->setObjectName(QStringLiteral("selfServiceAvatar"));
        shownHolder->layout()->addWidget(avatar);
    };
    showPicture(c->profileImageUrl.value());
    watch += c->profileImageUrl.subscribe(showPicture);
    QPointer<QToolButton> shownBadge(badge);
    QPointer<KitSpinner> shownRing(busyRing);
    // Badge and ring are never shown together: one flag drives both, so the camera can't be tapped
    // again while a picture is being stored.
    const auto busy = [shownBadge, shownRing](bool uploading) {
        if (shownBadge)
            shownBadge->setVisible(!uploading);
        if (shownRing)
            shownRing->setVisible(uploading);
    };
    // The state is applied once by hand, so a page built during an upload starts with the ring,
    // and the subscription takes over from there.
    busy(c->isUploadingImage.value());
    watch += c->isUploadingImage.subscribe(busy);
    return box;
}

// Rebuilds the list from nothing for the present state, which is one of three: loading, empty or
// filled. It can be called any number of times, as it first clears what the last call left.
void fillDocuments(EmployeeSelfServiceMobController* c, QVBoxLayout* into, QWidget* holder)
{
    // takeAt hands the layout item to the caller but leaves its widget with the parent, so both
    // have to be disposed of; deleting the item alone would leave the old card on the page.
    while (QLayoutItem* item = into->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    // Loading is tested before emptiness, so a list still being fetched shows the ring and not "No
    // documents uploaded".
    if (c->isLoadingDocuments.value()) {
        auto* ring = new KitSpinner(28, 3, AppColors::primary(), holder);
        ring->setObjectName(QStringLiteral("selfServiceDocumentsLoading"));
        into->addWidget(ring, 0, Qt::AlignHCenter);
        return;
    }
    const std::vector<EmployeeDocument>& documents = c->employeeDocuments.value();
    if (documents.empty()) {
        into->addWidget(
            card::nothingCard(QStringLiteral("selfServiceNoDocuments"), QStringLiteral("No documents uploaded"), holder));
        return;
    }
    int at = 0;
    for (const EmployeeDocument& d : documents) {
        QFrame* box = card::plain(holder);
        // Names count from 0 in list order: the third card is "selfServiceDocument_2", its icon
        // "selfServiceDocument_2Icon" and its button "selfServiceDocument_2Open".
        box->setObjectName(QStringLiteral("selfServiceDocument_") + QString::number(at++));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
        QLabel* mark = card::icon(MaterialIcon::description, AppColors::primary(), qRound(customSizeScaler(24)), box);
        mark->setObjectName(box->objectName() + QStringLiteral("Icon"));
        row->addWidget(mark);
        row->addWidget(card::text(d.displayType(), TextRole::BodyStrong, box), 1);
        QToolButton* open = kit::withToolTip(kit::cardIconButton(MaterialIcon::download, AppColors::primary(),
                                                                 QStringLiteral("Download Document"),
                                                                 box->objectName() + QStringLiteral("Open"), box));
        // The document is copied into the handler, because the list that `d` refers to can be
        // replaced while the button still stands. With the button as context, the connection ends
        // when the button does.
        QObject::connect(open, &QToolButton::clicked, open, [c, d] { c->downloadDocument(d); });
        row->addWidget(open);
        into->addWidget(box);
    }
}

// Keeps the heading and upload button fixed and redraws only the inner list beneath them, through
// fillDocuments.
QWidget* documents(EmployeeSelfServiceMobController* c, QWidget* parent, fw::SubscriptionBag& watch)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("selfServiceDocuments"));
    auto* column = kit::flatLayout<QVBoxLayout>(box, theme::space::s);
    auto* head = new QHBoxLayout();
    head->addWidget(card::text(QStringLiteral("Documents"), TextRole::BodyStrong, box), 1);
    QPushButton* upload = kit::outlinedButton(QStringLiteral("Upload Document"), QStringLiteral("selfServiceUploadDocument"), box);
    upload->setIcon(QIcon(materialicons::pixmap(MaterialIcon::add, qRound(customSizeScaler(18)), AppColors::primary(), 2.0)));
    upload->setIconSize(QSize(qRound(customSizeScaler(18)), qRound(customSizeScaler(18))));
    QObject::connect(upload, &QPushButton::clicked, upload,
                     [c] { fw::spawn(c->uploadDocument(), QStringLiteral("selfService.document")); });
    head->addWidget(upload);
    column->addLayout(head);
    auto* list = new QVBoxLayout();
    list->setSpacing(theme::space::s);
    column->addLayout(list);
    // One guard covers both captures: the inner layout belongs to the box, so while the box lives
    // `list` is valid too.
    QPointer<QWidget> shown(box);
    const auto redraw = [c, list, shown] {
        if (shown)
            fillDocuments(c, list, shown);
    };
    redraw();
    // What fillDocuments shows depends on the list and on the loading flag, so a change of either
    // redraws it.
    watch += c->employeeDocuments.subscribe([redraw](const std::vector<EmployeeDocument>&) { redraw(); });
    watch += c->isLoadingDocuments.subscribe([redraw](bool) { redraw(); });
    return box;
}

} // namespace employee_self_service_view

// Describes the form and then hands it to the kit. The controller must outlive the page, since the
// rows and handlers keep a bare pointer to it.
void buildScreen(EmployeeSelfServiceMobView& view, std::function<void()> onBack)
{
    EmployeeSelfServiceMobController* c = view.controller();
    kit::FormSetup setup =
        kit::pageForm(QStringLiteral("selfService"), QStringLiteral("My Profile"), std::move(onBack), &c->form);
    kit::FormSection top;
    // The row's builder captures the view by reference, so it may run only while the view exists;
    // the view's bindings also receive the picture's subscriptions.
    top.rows = {kit::customRow(QStringLiteral("selfServicePictureRow"), [&view, c](QWidget* parent) {
        return employee_self_service_view::picture(c, parent, view.bindings());
    })};
    kit::FormSection personal;
    personal.title = QStringLiteral("Personal Information");
    personal.rows = {kit::textRow(c->nameField, QStringLiteral("selfServiceName"), QStringLiteral("Full Name")),
                     kit::textRow(c->emailField, QStringLiteral("selfServiceEmail"), QStringLiteral("Email")),
                     kit::phoneRow(c->phoneField, QStringLiteral("selfServicePhone"), QStringLiteral("Phone Number")),
                     kit::multiLineRow(c->addressField, QStringLiteral("selfServiceAddress"), QStringLiteral("Address"))};
    kit::FormSection emergency;
    emergency.title = QStringLiteral("Emergency Contact");
    emergency.rows = {kit::textRow(c->emergencyContactField, QStringLiteral("selfServiceEmergencyContact"),
                                   QStringLiteral("Emergency Contact (Name & Phone)"))};
    kit::FormSection files;
    files.rows = {kit::customRow(QStringLiteral("selfServiceDocumentsRow"), [&view, c](QWidget* parent) {
        return employee_self_service_view::documents(c, parent, view.bindings());
    })};
    // The sections are listed as picture, personal details, emergency contact and documents; the
    // locals are moved from and not to be used afterwards.
    setup.sections = {std::move(top), std::move(personal), std::move(emergency), std::move(files)};
    kit::FormAction save;
    save.text = QStringLiteral("Save Profile");
    save.name = QStringLiteral("selfServiceSave");
    save.run = [c] { fw::spawn(c->saveProfile(), QStringLiteral("selfService.save")); };
    // The button shares the controller's own flag, so it follows when saveProfile turns it off for
    // the duration of a request and when a loaded record turns it on.
    save.enabled = c->isSaveEnabled;
    setup.primary = std::move(save);
    kit::fillPage(&view, kit::form(std::move(setup), &view));
}

