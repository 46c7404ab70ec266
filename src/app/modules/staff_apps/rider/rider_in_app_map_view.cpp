/*
 * Shows the rider's navigation screen: an app bar page whose body is rebuilt from the controller's
 * values. The body is a spinner while loading, an error when no destination was found, or else a
 * note with the destination card. The button to the outside maps goes through the controller,
 * which picks the link and reports failures itself. Position updates during the ride do not redraw
 * anything here, because the body neither reads nor watches the rider's position.
 */
#include "app/modules/staff_apps/rider/rider_in_app_map_view.h"

#include "app/custom_widgets/app_bars/app_bar_page.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/material_icon.h"
#include "app/modules/staff_apps/rider/rider_in_app_map_controller.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

namespace mcard = kit::listing_card;
using theme::TextRole;

QPushButton* outsideMapsButton(RiderInAppMapController* c, QWidget* parent)
{
    QPushButton* open =
        kit::outlinedButton(QStringLiteral("↗ Open in Google Maps"), QStringLiteral("riderMapOpenOutside"), parent);
    // The button is the connection's context, so the connection ends when a rebuild deletes it.
    QObject::connect(open, &QPushButton::clicked, open, [c] { c->openInExternalMaps(); });
    return open;
}

// One fact of the route: its icon, then its text (named `name`).
void addRouteFact(QHBoxLayout* row, MaterialIcon glyph, const QString& text, const QString& name, QWidget* parent)
{
    // The enum's value is used directly as a character code and cut to 16 bits, so an icon must
    // have a code no higher than 0xFFFF.
    QLabel* icon = mcard::muted(QString(QChar(char16_t(glyph))), TextRole::Label, parent);
    // The height is measured while the label still has its text font, which sizes the icon to
    // match the text beside it.
    icon->setFont(materialicons::font(icon->fontMetrics().height()));
    row->addWidget(icon);
    QLabel* fact = mcard::text(text, TextRole::Label, parent);
    fact->setObjectName(name);
    row->addWidget(fact);
}

QWidget* destinationCard(RiderInAppMapController* c, QWidget* parent)
{
    QFrame* card = mcard::plain(parent);
    card->setObjectName(QStringLiteral("riderMapCard"));
    auto* v = new QVBoxLayout(card);
    QLabel* title = mcard::text(c->destinationTitle(), TextRole::SheetTitle, card);
    title->setObjectName(QStringLiteral("riderMapTitle"));
    v->addWidget(title);
    if (!c->destinationAddress().isEmpty()) {
        QLabel* address = mcard::muted(c->destinationAddress(), TextRole::Body, card);
        address->setObjectName(QStringLiteral("riderMapAddress"));
        address->setWordWrap(true);
        // Room for two lines and two pixels more: a line spacing of 18 gives 38. A longer address
        // is cut off, not shortened with dots.
        address->setMaximumHeight(address->fontMetrics().lineSpacing() * 2 + 2);
        v->addWidget(address);
    }
    const QString duration = c->durationText.value();
    const QString distance = c->distanceText.value();
    if (!duration.isEmpty() || !distance.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        if (!duration.isEmpty())
            addRouteFact(row, MaterialIcon::schedule, QStringLiteral("ETA ") + duration, QStringLiteral("riderMapEta"), card);
        if (!distance.isEmpty()) {
            // The gap belongs between the two facts, so a distance on its own starts at the left
            // edge.
            if (!duration.isEmpty())
                row->addSpacing(16);
            addRouteFact(row, MaterialIcon::straighten, distance, QStringLiteral("riderMapDistance"), card);
        }
        row->addStretch(1);
        v->addLayout(row);
    }
    v->addWidget(outsideMapsButton(c, card));
    return card;
}

void mapBody(RiderInAppMapController* c, QVBoxLayout* into)
{
    // Made without a parent; adding it to the region's layout at the end gives it one.
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("riderMapBody"));
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(15, 15, 15, 15);
    v->setSpacing(16);
    // Loading is tested first, so a repeated load shows the spinner whatever the previous one left
    // behind.
    if (c->isLoading.value()) {
        v->addStretch(1);
        v->addWidget(new KitSpinner(36, 3, AppColors::primary(), holder), 0, Qt::AlignHCenter);
        QLabel* loading = mcard::muted(QStringLiteral("Loading map..."), TextRole::Body, holder);
        loading->setAlignment(Qt::AlignCenter);
        v->addWidget(loading);
        v->addStretch(1);
    } else if (!c->errorMessage.value().isEmpty() && !c->destinationPosition.value()) {
        v->addStretch(1);
        QLabel* icon = mcard::text(QStringLiteral("⚠"), TextRole::PageTitle, holder);
        icon->setAlignment(Qt::AlignCenter);
        v->addWidget(icon);
        QLabel* error = mcard::text(c->errorMessage.value(), TextRole::Body, holder);
        error->setObjectName(QStringLiteral("riderMapError"));
        error->setAlignment(Qt::AlignCenter);
        error->setWordWrap(true);
        v->addWidget(error);
        // Still useful after an error: when geocoding failed, the controller can build the link
        // from the address text. With no address either, it shows a message instead.
        v->addWidget(outsideMapsButton(c, holder), 0, Qt::AlignHCenter);
        v->addStretch(1);
    } else {
        // This build has no map view: the note, then the card along the bottom.
        v->addStretch(1);
        QLabel* note = mcard::note(
            QStringLiteral("In-app navigation is available on mobile and web. Use the button below to open Google Maps."),
            holder);
        note->setObjectName(QStringLiteral("riderMapNote"));
        note->setAlignment(Qt::AlignCenter);
        v->addWidget(note);
        v->addStretch(1);
        // Coming after the stretch, the card is pushed to the bottom edge.
        v->addWidget(destinationCard(c, holder));
    }
    into->addWidget(holder);
}

} // namespace

QWidget* riderInAppMapView(std::shared_ptr<RiderInAppMapController> controller, QWidget* parent)
{
    // Only this raw pointer is kept by the callbacks, so the controller must outlive the page.
    RiderInAppMapController* c = controller.get();
    kit::AppBarPage shell = kit::appBarPage(
        QStringLiteral("RiderInAppMapView"), QStringLiteral("Navigation"),
        [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("rider map back")); }, parent);
    auto* body = new fw::Region([c](QVBoxLayout* into) { mapBody(c, into); });
    // The body also reads the destination point, which needs no watch: it is set before the
    // loading flag is cleared, and clearing that flag redraws the body.
    body->watch(c->isLoading).watch(c->errorMessage).watch(c->distanceText).watch(c->durationText);
    shell.column->addWidget(body, 1);
    return shell.page;
}
