/*
 * Builds the rider page as an app bar shell around one region whose content is made anew from the
 * controller's values. While loading, the region holds a spinner; after that it holds a note and
 * the delivery card. Because each rebuild creates fresh widgets from the current values, nothing
 * is updated in place.
 */
#include "app/modules/my_orders/views/track_rider_map_view.h"

#include "app/custom_widgets/app_bars/app_bar_page.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/modules/my_orders/shared/track_rider_map_controller.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>

namespace {

namespace tcard = kit::listing_card;
using theme::TextRole;

// Takes a snapshot of the controller's values. An empty rider name or address leaves its label out
// altogether, so the card has no blank lines.
QWidget* deliveryCard(TrackRiderMapController* c, QWidget* parent)
{
    QFrame* card = tcard::plain(parent);
    card->setObjectName(QStringLiteral("trackRiderCard"));
    auto* v = new QVBoxLayout(card);
    auto* row = new QHBoxLayout;
    row->addWidget(tcard::well(QStringLiteral("🛵"), card));
    auto* texts = new QVBoxLayout;
    QLabel* status = tcard::text(c->isRiderLocationAvailable.value() ? QStringLiteral("Rider is on the way")
                                                                     : QStringLiteral("Waiting for rider location..."),
                                 TextRole::BodyStrong, card);
    status->setObjectName(QStringLiteral("trackRiderStatus"));
    texts->addWidget(status);
    if (!c->riderName.value().isEmpty()) {
        QLabel* name = tcard::muted(c->riderName.value(), TextRole::Label, card);
        name->setObjectName(QStringLiteral("trackRiderName"));
        texts->addWidget(name);
    }
    row->addLayout(texts, 1);
    v->addLayout(row);
    if (!c->deliveryAddress().isEmpty()) {
        QLabel* address = tcard::muted(QStringLiteral("📍 ") + c->deliveryAddress(), TextRole::Body, card);
        address->setObjectName(QStringLiteral("trackRiderAddress"));
        address->setWordWrap(true);
        // Caps the wrapped address at two lines plus two pixels: a line spacing of 18 gives 38. A
        // longer address is cut off, so it cannot push the card up the page.
        address->setMaximumHeight(address->fontMetrics().lineSpacing() * 2 + 2);
        v->addWidget(address);
    }
    return card;
}

void trackBody(TrackRiderMapController* c, QVBoxLayout* into)
{
    auto* holder = new QWidget;
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(15, 15, 15, 15);
    v->setSpacing(16);
    // Together with the stretch added later this centres the spinner vertically; once loaded, the
    // second stretch sits between note and card and keeps the card at the bottom.
    v->addStretch(1);
    if (c->isLoading.value()) {
        v->addWidget(new KitSpinner(36, 3, AppColors::primary(), holder), 0, Qt::AlignHCenter);
        QLabel* loading = tcard::muted(QStringLiteral("Loading map..."), TextRole::Body, holder);
        loading->setAlignment(Qt::AlignCenter);
        v->addWidget(loading);
        v->addStretch(1);
    } else {
        // This build has no map view: the note, the card along the bottom; the poll still runs.
        QLabel* note = tcard::note(
            QStringLiteral("Live rider tracking is available on mobile and web. Delivery details are shown below."), holder);
        note->setObjectName(QStringLiteral("trackRiderNote"));
        note->setAlignment(Qt::AlignCenter);
        v->addWidget(note);
        v->addStretch(1);
        v->addWidget(deliveryCard(c, holder));
    }
    // The holder is created without a parent and gets one here, when the region's layout takes it
    // in.
    into->addWidget(holder);
}

} // namespace

QWidget* trackRiderMapView(std::shared_ptr<TrackRiderMapController> controller, QWidget* parent)
{
    // The callbacks below capture only this raw pointer, so the controller needs an owner that
    // outlives the page.
    TrackRiderMapController* c = controller.get();
    kit::AppBarPage shell = kit::appBarPage(
        QStringLiteral("TrackRiderMapView"), QStringLiteral("Track Rider"),
        [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("track rider back")); }, parent);
    auto* body = new fw::Region([c](QVBoxLayout* into) { trackBody(c, into); });
    // The address is not a watched value; it is read again whenever one of these three changes.
    body->watch(c->isLoading).watch(c->isRiderLocationAvailable).watch(c->riderName);
    shell.column->addWidget(body, 1);
    return shell.page;
}
