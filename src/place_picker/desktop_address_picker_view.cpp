/*
 * Lets the user choose a place by search or current position, previews it on a map and returns it
 * from a dialog. The state object runs the lookups as coroutines and writes what they find into
 * observables; the view subscribes to these and redraws. Each request takes a ticket from one
 * shared guard, and a lookup resumed with a stale ticket stops, so a slow old answer cannot
 * replace a newer choice. Place lookup, position and map link are reached through replaceable
 * ports. Confirm hands the current result to a callback that closes the dialog with it.
 */
#include "place_picker/desktop_address_picker_view.h"

#include "app/core/services/address_selection_service.h"
#include "app/core/services/location_service.h"
#include "app/core/utils/maps_integration_client.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/material_icon.h"
#include "app/shell/location/address_bar.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <exception>

// ---- the state ----

DesktopAddressPickerPorts DesktopAddressPickerPorts::program()
{
    DesktopAddressPickerPorts ports;
    ports.pickResultFromAddressResult = [](AddressResult result) {
        return AddressSelectionService::instance().pickResultFromAddressResult(std::move(result));
    };
    ports.currentLocation = [](QWidget* context) -> QCoro::Task<std::optional<GeoCoordinates>> {
        // The service is a local of this coroutine, so it stays alive in the coroutine's frame
        // until the awaited position has arrived.
        LocationService location;
        auto locating = location.getCurrentLocation(context);
        co_return co_await std::move(locating);
    };
    ports.staticMapUrl = [](double latitude, double longitude) {
        return MapsIntegrationClient::staticMapUrl(latitude, longitude, latitude, longitude,
                                                   DesktopAddressPickerState::kPreviewZoom);
    };
    return ports;
}

DesktopAddressPickerState::DesktopAddressPickerState(GeoCoordinates startAt, OnConfirm onConfirm, DesktopAddressPickerPorts ports)
    : start(startAt),
      m_onConfirm(std::move(onConfirm)),
      m_ports(std::move(ports))
{}

// Clears the previous place before a new lookup. The flag goes up first: showPreview then already
// shows the spinner when the link is emptied, where the reverse order would pass through the
// fallback view. With currentResult empty, Confirm cannot hand over the old place in the meantime.
void DesktopAddressPickerState::beginResolving()
{
    resolving.set(true);
    currentResult.set(std::nullopt);
    previewLink.set(std::nullopt);
}

QCoro::Task<void> DesktopAddressPickerState::loadInitialPreview()
{
    auto resolving = applyCoordinates(start.latitude, start.longitude);
    co_await std::move(resolving);
}

QCoro::Task<void> DesktopAddressPickerState::applyCoordinates(double latitude, double longitude)
{
    // Taking a new ticket here makes this the newest request, so lookups started earlier drop
    // their answers.
    auto resolving = resolvePoint(latitude, longitude, m_guard.next());
    co_await std::move(resolving);
}

QCoro::Task<std::optional<PickResult>> DesktopAddressPickerState::lookUp(AddressResult result)
{
    // A lookup that failed on a broken answer leaves the picker as a lookup that found nothing.
    std::optional<PickResult> pick;
    try {
        auto asking = m_ports.pickResultFromAddressResult(std::move(result));
        pick = co_await std::move(asking);
    } catch (const std::exception& e) {
        qCDebug(lcLocation).noquote() << QStringLiteral("Desktop address picker: the place lookup failed: ")
                + QString::fromUtf8(e.what());
        pick.reset();
    }
    co_return pick;
}

// Works under the caller's ticket instead of taking one, because useCurrentLocation takes its
// ticket at the press, before the position is known. A fresh ticket here would let a late position
// win over a place chosen during the wait.
QCoro::Task<void> DesktopAddressPickerState::resolvePoint(double latitude, double longitude, fw::RequestGuard::Ticket ticket)
{
    beginResolving();
    AddressResult point;
    point.latitude = latitude;
    point.longitude = longitude;
    auto asking = lookUp(std::move(point));
    std::optional<PickResult> pick = co_await std::move(asking);
    if (!ticket.isCurrent())
        co_return;
    // A point for which nothing is found ends quietly: the link is already empty, so clearing the
    // flag brings up the fallback view. A place picked in the search gets an error message
    // instead, in applyAddressResult.
    if (!pick) {
        resolving.set(false);
        co_return;
    }
    auto applying = applyPickResult(std::move(*pick), ticket);
    co_await std::move(applying);
}

QCoro::Task<void> DesktopAddressPickerState::applyAddressResult(AddressResult result)
{
    const fw::RequestGuard::Ticket ticket = m_guard.next();
    beginResolving();
    auto asking = lookUp(std::move(result));
    std::optional<PickResult> pick = co_await std::move(asking);
    if (!ticket.isCurrent())
        co_return;
    if (!pick || !pick->location) {
        resolving.set(false);
        fw::toastError(kCannotResolve);
        co_return;
    }
    auto applying = applyPickResult(std::move(*pick), ticket);
    co_await std::move(applying);
}

QCoro::Task<void> DesktopAddressPickerState::applyPickResult(PickResult pick, fw::RequestGuard::Ticket ticket)
{
    const GeoCoordinates at = pick.location.value_or(GeoCoordinates{});
    auto asking = m_ports.staticMapUrl(at.latitude, at.longitude);
    std::optional<QString> link = co_await std::move(asking);
    // Fetching the map link was a second wait, so a newer request may have started since the
    // caller's own check.
    if (!ticket.isCurrent())
        co_return;
    // Copied out now, since the next line moves pick away.
    const QString address = pick.formattedAddress;
    // The flag is cleared last. While it is still set, the new link does not change what
    // showPreview displays, so the spinner is replaced once, by the finished preview. Clearing it
    // before the link is set would show the fallback view in between.
    currentResult.set(std::move(pick));
    previewLink.set(std::move(link));
    resolving.set(false);
    if (!address.trimmed().isEmpty())
        searchText.text.set(address);
}

QCoro::Task<void> DesktopAddressPickerState::useCurrentLocation(QWidget* context)
{
    if (locating.value())
        co_return;
    // The press itself is the newest request: a place chosen while the fix is awaited wins.
    const fw::RequestGuard::Ticket ticket = m_guard.next();
    // The click handler holds the state only while it runs, so the dialog can close and destroy
    // the state during the wait. After each wait the token is asked before any member is touched.
    const fw::LifeToken life = lifeToken();
    locating.set(true);
    auto asking = m_ports.currentLocation(context);
    const std::optional<GeoCoordinates> position = co_await std::move(asking);
    if (!life.alive())
        co_return;
    if (!position) {
        fw::toastError(kNoPosition);
    } else if (ticket.isCurrent()) {
        auto resolving = resolvePoint(position->latitude, position->longitude, ticket);
        co_await std::move(resolving);
        if (!life.alive())
            co_return;
    }
    // Also reached when the ticket is stale: only the position is discarded then. Without this
    // reset the button would stay disabled and further presses would be ignored.
    locating.set(false);
}

// Passes on the current place only if it has a location. Since beginResolving empties
// currentResult, a press during a lookup also ends in the message and leaves the picker open.
void DesktopAddressPickerState::confirmSelection()
{
    const std::optional<PickResult>& result = currentResult.value();
    if (!result || !result->location) {
        fw::toastError(kNothingChosen);
        return;
    }
    if (m_onConfirm)
        m_onConfirm(*result);
}

// ---- the view ----

namespace desktop_address_picker_detail {

QLabel* plainLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Addresses come from outside, so any markup in them is shown as characters and not
    // interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The preview's rounded neutral ground, under whatever it shows.
class PreviewArea final : public QWidget {
public:
    explicit PreviewArea(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("desktopPickerPreview"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::instance().shade100);
        const qreal r = customSizeScaler(12);
        p.drawRoundedRect(QRectF(rect()), r, r);
    }
};

// The outlined pin above the invitation to search.
QWidget* fallbackView(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("desktopPickerFallback"));
    auto* column = new QVBoxLayout(box);
    column->setAlignment(Qt::AlignCenter);
    auto* pin = new QLabel(box);
    const int size = int(std::lround(customSizeScaler(48)));
    pin->setPixmap(materialicons::pixmap(MaterialIcon::place, size, AppColors::primary(), box->devicePixelRatioF()));
    pin->setAlignment(Qt::AlignCenter);
    column->addWidget(pin, 0, Qt::AlignHCenter);
    auto* text = plainLabel(DesktopAddressPickerState::kFallbackText, QStringLiteral("desktopPickerFallbackText"), box);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    return box;
}

QWidget* spinnerView(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("desktopPickerPreviewSpinner"));
    auto* column = new QVBoxLayout(box);
    column->setAlignment(Qt::AlignCenter);
    column->addWidget(new KitSpinner(customSizeScaler(28), 3, AppColors::primary(), box), 0, Qt::AlignCenter);
    return box;
}

} // namespace desktop_address_picker_detail

DesktopAddressPickerView::DesktopAddressPickerView(std::shared_ptr<DesktopAddressPickerState> state, QWidget* parent)
    : QWidget(parent),
      m_state(std::move(state))
{
    using namespace desktop_address_picker_detail;
    setObjectName(QStringLiteral("desktopAddressPicker"));
    DesktopAddressPickerState* s = m_state.get();
    const int side = int(std::lround(customSizeScaler(15)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(side, 0, side, 0);
    column->setSpacing(int(std::lround(customSizeScaler(10))));

    kit::AddressBarOptions bar;
    bar.showLocateMe = false;
    bar.submitOnSelection = true;
    // The view shares ownership of the state, while its child widgets hold these callbacks. Child
    // widgets are destroyed after the view's own members, so a callback must be able to find the
    // state gone; a weak pointer also keeps the callbacks from prolonging its life.
    const std::weak_ptr<DesktopAddressPickerState> weak = m_state;
    bar.callbacks.onSubmit = [weak](const AddressResult& chosen) {
        // Only a suggestion whose details gave a point reaches here.
        if (const auto st = weak.lock())
            fw::spawn(st->applyAddressResult(chosen), QStringLiteral("desktopPicker.address"));
    };
    // The bar works on the state's own searchText, which is how applyPickResult can put the
    // resolved address into the field.
    auto* search = new kit::AutoCompleteAddressBar(s->searchText, std::move(bar), this);
    search->setObjectName(QStringLiteral("desktopPickerSearch"));
    column->addWidget(search);

    // "Use current location": the icon gives way to a small spinner while the position is read.
    auto* locationRow = new QWidget(this);
    auto* row = new QHBoxLayout(locationRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(std::lround(customSizeScaler(6))));
    auto* icon = new QLabel(locationRow);
    const int iconSize = int(std::lround(customSizeScaler(18)));
    icon->setPixmap(materialicons::pixmap(MaterialIcon::myLocation, iconSize, AppColors::primary(), devicePixelRatioF()));
    m_locationIcon = icon;
    m_locatingRing = new KitSpinner(16, 2, AppColors::primary(), locationRow);
    m_locatingRing->setObjectName(QStringLiteral("desktopPickerLocating"));
    m_locatingRing->hide();
    auto* use = new QPushButton(QStringLiteral("Use current location"), locationRow);
    use->setObjectName(QStringLiteral("desktopPickerUseLocation"));
    use->setFlat(true);
    use->setCursor(Qt::PointingHandCursor);
    use->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;padding:4px 2px;text-align:left;}"
                                      "QPushButton:disabled{color:%2;}")
                           .arg(AppColors::primary().name(), AppColors::instance().shade400.name()));
    m_useLocation = use;
    row->addWidget(icon);
    row->addWidget(m_locatingRing);
    row->addWidget(use);
    row->addStretch(1);
    column->addWidget(locationRow);
    connect(use, &QPushButton::clicked, this, [this, weak] {
        if (const auto st = weak.lock())
            fw::spawn(st->useCurrentLocation(this), QStringLiteral("desktopPicker.location"));
    });

    m_preview = new PreviewArea(this);
    auto* previewLayout = new QStackedLayout(m_preview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_preview, 1);

    m_address = plainLabel(QString(), QStringLiteral("desktopPickerAddress"), this);
    // Room for three lines and two spare pixels: a line spacing of 18 gives 18 * 3 + 2 = 56. A
    // longer address is cut off there, so it cannot squeeze the preview.
    m_address->setMaximumHeight(m_address->fontMetrics().lineSpacing() * 3 + 2);
    column->addWidget(m_address);

    CustomButtonOptions confirmLook;
    confirmLook.buttonHeight = int(std::lround(customSizeScaler(44)));
    auto* confirm = new CustomButtonNew(
        QStringLiteral("Confirm"),
        [weak] {
            if (const auto st = weak.lock())
                st->confirmSelection();
        },
        confirmLook, this);
    confirm->setObjectName(QStringLiteral("desktopPickerConfirm"));
    column->addWidget(confirm);

    // These callbacks capture the bare view pointer, so the subscriptions are kept in the view and
    // end with it.
    m_bindings.push_back(s->resolving.subscribe([this](const bool&) { showPreview(); }));
    m_bindings.push_back(s->previewLink.subscribe([this](const auto&) { showPreview(); }));
    m_bindings.push_back(s->currentResult.subscribe([this](const auto&) { showResult(); }));
    m_bindings.push_back(s->locating.subscribe([this](const bool&) { showLocating(); }));
    // Subscriptions report changes only, so the values already present are drawn by hand once.
    showPreview();
    showResult();
    showLocating();
    s->attachView(this);
}

DesktopAddressPickerView::~DesktopAddressPickerView() = default;

void DesktopAddressPickerView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show starts the lookup of the start point. Repeating it when the widget is
    // hidden and shown again would wipe the user's choice through beginResolving.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    fw::spawn(m_state->loadInitialPreview(), QStringLiteral("desktopPicker.start"));
}

// Rebuilds the preview only when its key changes. Going from map link A to B, the raised flag
// gives "~resolving" and builds the spinner; emptying the link and then setting B give the same
// key and return early; the cleared flag gives B and builds the picture. Four changes thus cost
// two rebuilds.
void DesktopAddressPickerView::showPreview()
{
    using namespace desktop_address_picker_detail;
    const DesktopAddressPickerState* s = m_state.get();
    const QString link = s->previewLink.value().value_or(QString());
    // What the area shows, as a key: the same key keeps the view (and a picture being loaded).
    const QString want = s->resolving.value() ? QStringLiteral("~resolving") : link.isEmpty() ? QStringLiteral("~none") : link;
    if (want == m_previewFor && m_previewContent)
        return;
    m_previewFor = want;
    // The cast relies on the constructor having given m_preview a QStackedLayout; changing the
    // layout there means changing this line too.
    auto* stack = static_cast<QStackedLayout*>(m_preview->layout());
    QWidget* next = nullptr;
    if (s->resolving.value()) {
        next = spinnerView(m_preview);
    } else if (link.isEmpty()) {
        next = fallbackView(m_preview);
    } else {
        CachedNetworkImageCustomer::Options image;
        image.source = link;
        image.fit = ImageFit::cover;
        image.radius = CornerRadii::all(customSizeScaler(12));
        // The picture waits behind the same spinner as the lookup, so the two phases look like
        // one, and a failed download ends in the same view as having no link.
        image.placeholderBuilder = [](const QString&, QWidget* parent) { return spinnerView(parent); };
        image.errorBuilder = [](const QString&, const QString&, QWidget* parent) { return fallbackView(parent); };
        auto* picture = new CachedNetworkImageCustomer(std::move(image), m_preview);
        picture->setObjectName(QStringLiteral("desktopPickerImage"));
        next = picture;
    }
    // Leaving the layout does not hide a widget or end its life, so both are done here. Deletion
    // waits for the event loop, which keeps the old view valid if code of its own is still running
    // further up the stack.
    if (QWidget* old = m_previewContent) {
        stack->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    m_previewContent = next;
    stack->addWidget(next);
    stack->setCurrentWidget(next);
}

void DesktopAddressPickerView::showResult()
{
    const auto& result = m_state->currentResult.value();
    // Both no result and a blank address give an empty text, which hides the label and leaves its
    // room to the stretching preview.
    const QString text = result ? result->formattedAddress.trimmed() : QString();
    m_address->setText(text);
    m_address->setVisible(!text.isEmpty());
}

void DesktopAddressPickerView::showLocating()
{
    const bool busy = m_state->locating.value();
    m_useLocation->setEnabled(!busy);
    m_locationIcon->setVisible(!busy);
    m_locatingRing->setVisible(busy);
}

// ---- the dialog ----

namespace {
// The dialog's frame: it asks for its design size and takes less where the window is narrower
// or lower (a phone's), instead of running past the window's edge.
class PickerFrame : public QWidget {
public:
    // The size hint is only a wish; the maximum is what keeps a large window from stretching the
    // frame beyond its design size.
    explicit PickerFrame(QSize design) : m_design(design) { setMaximumSize(design); }
    QSize sizeHint() const override { return m_design; }

private:
    QSize m_design;
};
} // namespace

// Gives the confirmed place, or nullopt when there is no root navigator or the dialog ends without
// a value.
QCoro::Task<std::optional<PickResult>> openDesktopAddressPicker(GeoCoordinates start, DesktopAddressPickerPorts ports)
{
    std::optional<PickResult> none;
    QPointer<fw::Navigator> navigator(fw::Navigator::root());
    if (!navigator)
        co_return none;
    fw::PopupOptions options;
    options.name = QStringLiteral("/desktopAddressPicker");
    // In a window smaller than the frame's design size the frame keeps clear of the edges.
    options.outerMargin = int(std::lround(customSizeScaler(24)));
    const QSize size(int(std::lround(customSizeScaler(640))), int(std::lround(customSizeScaler(520))));
    auto opened = navigator->openDialog<PickResult>(
        [start, ports = std::move(ports), size](const fw::RouteContext& ctx) -> QWidget* {
            const fw::DialogHandle handle = ctx.dialog();
            // Each build of the dialog gets its own state, which the view then owns. The ports are
            // copied, not moved, so the builder keeps its set and can run again. The callback
            // closes the dialog with the pick, which becomes the outcome awaited below.
            auto state = std::make_shared<DesktopAddressPickerState>(
                start, [handle](PickResult pick) { handle.close(std::move(pick)); }, ports);
            auto* frame = new PickerFrame(size);
            frame->setObjectName(QStringLiteral("desktopAddressPickerDialog"));
            // Without this a plain child widget does not paint its palette's Window colour, and
            // the page background set below would not show.
            frame->setAutoFillBackground(true);
            QPalette pal = frame->palette();
            pal.setColor(QPalette::Window, AppColors::instance().pageBackground);
            frame->setPalette(pal);
            auto* layout = new QVBoxLayout(frame);
            const int v = int(std::lround(customSizeScaler(15)));
            // Only top and bottom margins are set here, because the view brings its own side
            // margins.
            layout->setContentsMargins(0, v, 0, v);
            layout->addWidget(new DesktopAddressPickerView(std::move(state), frame));
            return frame;
        },
        std::move(options));
    const fw::RouteOutcome<PickResult> outcome = co_await opened;
    if (!outcome.hasValue())
        co_return none;
    co_return *outcome.value;
}
