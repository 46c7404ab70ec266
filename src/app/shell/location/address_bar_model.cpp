/*
 * Turns typing, a picked suggestion or the device position into one address result, kept in
 * m_ownSelection, which findFood submits. Edits start a numbered suggestion request, selections
 * fetch place details, and locateMe asks for a position and then a name for it. These steps are
 * coroutines on the UI state, so after each wait they check a weak token before touching the model
 * again. Busy flags drive the button, and signals tell the widgets when to close the list or
 * release the focus.
 */
#include "app/shell/location/address_bar_model.h"

#include "app/core/services/location_service.h"
#include "app/shell/location/address_geocoding.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <boost/json.hpp>

#include <algorithm>

namespace kit {

namespace {
constexpr int kAddressMaxLength = 100;
}

// m_ownSelection copies the member m_currentAddress, not the parameter, which has been moved from
// by then; this relies on m_currentAddress being declared first in the class.
AddressBarModel::AddressBarModel(fw::FormField& text, std::optional<AddressResult> currentAddress, AddressBarCallbacks callbacks,
                                 bool submitOnSelection)
    : m_text(text),
      m_currentAddress(std::move(currentAddress)),
      m_ownSelection(m_currentAddress),
      m_callbacks(std::move(callbacks)),
      m_submitOnSelection(submitOnSelection)
{
    m_text.addFormatter(fw::formatters::maxLength(kAddressMaxLength));
    // Each flag's change recomputes the button from all three, so one operation ending does not
    // enable it while another still runs.
    for (fw::Rx<bool>* busy : {&loadingSuggestions, &locating, &fetchingDetails})
        m_subscriptions += busy->subscribe([this](const bool&) { updateButton(); });
    // The caller writing its current address back into the field makes it the choice again.
    m_subscriptions += m_text.text.subscribe([this](const QString& value) {
        // The whole stored result comes back, coordinates included, so the address can be
        // submitted without another place lookup. An empty text never counts as a match.
        if (!value.isEmpty() && m_currentAddress && m_currentAddress->address && value == *m_currentAddress->address)
            m_ownSelection = m_currentAddress;
    });
}

// Waiting coroutines and timers hold only weak pointers to m_alive, and alive() tests whether they
// have expired. Keeping a strong copy anywhere would make a destroyed model look alive.
AddressBarModel::~AddressBarModel()
{
    *m_alive = false;
    m_editGuardTimer.cancel();
}

void AddressBarModel::updateButton()
{
    buttonEnabled.set(!(locating.value() || fetchingDetails.value() || loadingSuggestions.value()));
}

void AddressBarModel::stopSuggestions()
{
    ++m_sequence; // an answer still on its way is for a text that is no longer current
    // The flags are cleared here because the overtaken request returns before it reaches its own
    // clearing.
    loadingSuggestions.set(false);
    searching.set(false);
}

void AddressBarModel::textEdited(const QString& text)
{
    // While a selection is being applied, a text change is the bar's own write. Handling it as
    // typing would strip the coordinates and start a new request.
    if (m_applyingSelection)
        return;
    // Typing drops any coordinates, so even a complete address typed by hand is refused by
    // findFood until a suggestion or locate-me supplies them.
    m_ownSelection = AddressResult{text, std::nullopt, std::nullopt, std::nullopt};
    if (text.isEmpty()) {
        // Comes before the list is cleared, so that an answer still under way cannot fill it
        // again.
        stopSuggestions();
        suggestions.clear();
        listSuppressed.set(false);
        listClosed.emit();
        return;
    }
    loadingSuggestions.set(true);
    searching.set(true);
    listSuppressed.set(false);
    // Typing "Ma" and then "Mai" gives requests 1 and 2; if answer 1 comes in last, 1 no longer
    // equals m_sequence and it is dropped.
    fw::spawn(fetchSuggestionsFor(text, ++m_sequence), QStringLiteral("addressBar.suggestions"));
}

QCoro::Task<void> AddressBarModel::fetchSuggestionsFor(QString text, uint64_t sequence)
{
    const std::weak_ptr<bool> token = m_alive;
    // The local copy keeps the provider alive through the wait even if the model is destroyed
    // meanwhile.
    const std::shared_ptr<SearchProvider> provider = m_provider;
    auto fetching = provider->fetchSuggestions(text);
    std::vector<PlacePrediction> answer = co_await std::move(fetching);
    if (!alive(token) || sequence != m_sequence)
        co_return; // gone, or a newer text was typed since
    // Cleared before the text is compared, so an answer that is thrown away for its text still
    // ends the busy state. An outdated answer leaves the flags alone, since they then belong to a
    // newer request.
    loadingSuggestions.set(false);
    searching.set(false);
    if (m_text.text.value() != text)
        co_return; // the field was rewritten meanwhile: the list would not match it
    suggestions.set(std::move(answer));
    suggestionsArrived.emit();
}

void AddressBarModel::dropSuggestions()
{
    suggestions.clear();
    listClosed.emit();
}

// A prediction without a place id resolves to its text alone, with no request. Missing details
// also count as resolved: onSelected then gets a result without coordinates, so its receiver must
// check for them.
QCoro::Task<bool> AddressBarModel::resolve(PlacePrediction prediction)
{
    const std::weak_ptr<bool> token = m_alive;
    AddressResult result{prediction.description, std::nullopt, std::nullopt, std::nullopt};
    const QString placeId = prediction.placeId.value_or(QString());
    if (!placeId.isEmpty()) {
        const std::shared_ptr<SearchProvider> provider = m_provider;
        auto fetching = provider->fetchPlaceDetails(placeId);
        const std::optional<boost::json::object> details = co_await std::move(fetching);
        if (!alive(token))
            co_return false;
        result.placeId = placeId;
        if (details) {
            const PlaceLatLng at = placeLatLngOf(*details);
            result.latitude = at.latitude;
            result.longitude = at.longitude;
        } else {
            qCDebug(lcLocation).noquote() << "Error fetching address details: no details for the chosen place";
        }
    }
    m_ownSelection = result;
    if (m_callbacks.onSelected)
        m_callbacks.onSelected(result);
    co_return true;
}

void AddressBarModel::releaseEditGuardLater(const QString& description)
{
    // Plain callbacks rather than a waiting coroutine: a timer the model cancels when it goes
    // leaves nothing behind, while a coroutine parked on a clock that never fires again would.
    const std::weak_ptr<bool> token = m_alive;
    fw::afterFrame(nullptr, [this, token, description] {
        if (!alive(token))
            return;
        if (m_text.text.value() != description)
            m_text.text.set(description);
        // Only one release may be pending: the timer of an earlier selection would otherwise end
        // the guard of a later one too soon.
        m_editGuardTimer.cancel();
        m_editGuardTimer = fw::Clock::instance().singleShot(fw::Millis(100), nullptr, [this, token] {
            if (alive(token))
                m_applyingSelection = false;
        });
    });
}

QCoro::Task<void> AddressBarModel::selectFromList(PlacePrediction prediction)
{
    const std::weak_ptr<bool> token = m_alive;
    const QString description = prediction.description.value_or(QString());
    // Raised before the text is written, so that textEdited ignores the change this causes.
    m_applyingSelection = true;
    m_text.text.set(description);
    releaseEditGuardLater(description);
    stopSuggestions();
    suggestions.clear();
    listSuppressed.set(true);
    fetchingDetails.set(true);
    listClosed.emit();
    auto resolving = resolveLogged(std::move(prediction), token);
    // False means the model is gone, so no member may be touched from here on.
    if (!co_await std::move(resolving))
        co_return;
    // The guard ends with the details or with the timer, whichever is first: details that arrive
    // before the timer runs out lift it early, slower ones find it already lifted.
    m_applyingSelection = false;
    fetchingDetails.set(false);
    focusReleased.emit();
    if (m_submitOnSelection && m_ownSelection && m_ownSelection->latitude && m_ownSelection->longitude && m_callbacks.onSubmit)
        m_callbacks.onSubmit(*m_ownSelection);
}

QCoro::Task<bool> AddressBarModel::resolveLogged(PlacePrediction prediction, std::weak_ptr<bool> token)
{
    bool stillHere = false;
    try {
        auto resolving = resolve(std::move(prediction));
        stillHere = co_await std::move(resolving);
    } catch (const std::exception& e) {
        qCDebug(lcLocation).noquote() << QStringLiteral("Error fetching address details: ") + QString::fromUtf8(e.what());
        // A failed lookup still reports a living model, so the callers go on to clear
        // fetchingDetails and the button does not stay disabled.
        stillHere = alive(token);
    }
    co_return stillHere;
}

QCoro::Task<void> AddressBarModel::selectFromSheet(PlacePrediction prediction)
{
    const std::weak_ptr<bool> token = m_alive;
    m_text.text.set(prediction.description.value_or(QString()));
    stopSuggestions();
    suggestions.clear();
    listSuppressed.set(true);
    fetchingDetails.set(true);
    auto resolving = resolveLogged(std::move(prediction), token);
    if (!co_await std::move(resolving))
        co_return;
    fetchingDetails.set(false);
    if (m_submitOnSelection && m_ownSelection && m_ownSelection->latitude && m_ownSelection->longitude && m_callbacks.onSubmit)
        m_callbacks.onSubmit(*m_ownSelection);
}

QCoro::Task<void> AddressBarModel::locateMe(QWidget* context)
{
    const std::weak_ptr<bool> token = m_alive;
    locating.set(true);
    try {
        LocationService service;
        auto locating_ = service.getCurrentLocation(context);
        const std::optional<GeoCoordinates> position = co_await std::move(locating_);
        if (!alive(token))
            co_return;
        // Without a position the text, the selection and the list stay as they were; only the busy
        // flag is reset.
        if (!position) {
            locating.set(false);
            co_return;
        }
        auto naming = addressFromLatLng(position->latitude, position->longitude);
        const QString address = co_await std::move(naming);
        if (!alive(token))
            co_return;
        m_text.text.set(address);
        // Assigned after the text is written, because the text subscription may put the caller's
        // current address back; the device's coordinates have to win. The address may itself be a
        // coordinates text when no name was found.
        m_ownSelection = AddressResult{address, std::nullopt, position->latitude, position->longitude};
        if (m_callbacks.onSelected)
            m_callbacks.onSelected(*m_ownSelection);
        focusReleased.emit();
        stopSuggestions();
        suggestions.clear();
        listSuppressed.set(true);
        locating.set(false);
        listClosed.emit();
    } catch (const std::exception& e) {
        qCDebug(lcLocation).noquote() << QStringLiteral("Locate me failed: ") + QString::fromUtf8(e.what());
        if (alive(token))
            locating.set(false);
    }
}

void AddressBarModel::findFood()
{
    if (loadingSuggestions.value() || searching.value())
        return;
    // Tests that both coordinates are present, not their values, so 0.0 is accepted.
    if (!m_ownSelection || !m_ownSelection->latitude || !m_ownSelection->longitude) {
        fw::toastError(QStringLiteral("Please select a valid address from the list or use Locate me"));
        return;
    }
    if (m_callbacks.onSubmit)
        m_callbacks.onSubmit(*m_ownSelection);
}

FloatingListGeometry placeFloatingList(const FloatingListPlacement& in)
{
    int left = in.bar.left();
    // A bar at 700 with a list 400 wide on a screen of 1000 would end at 1100, so left becomes
    // 1000 - 400 - 8 = 592. A list as wide as the screen starts at 0.
    if (left + in.listWidth > in.screenWidth)
        left = std::max(0, in.screenWidth - in.listWidth - 8);
    int top = in.bar.top() + in.offsetBelowTop;
    if (in.keyboardInset > 0 && top + in.maxListHeight > in.screenHeight - in.keyboardInset) {
        // With screen height 800, keyboard 300, list 230 and gap 10, raised is 260 and the list
        // ends 10 above the keyboard. A bar whose top is at 200 accepts that; with its top at 270
        // the list stays under the bar.
        const int raised = in.screenHeight - in.keyboardInset - in.maxListHeight - in.keyboardGap;
        if (raised >= in.bar.top())
            top = raised;
    }
    return {QPoint(left, top), in.screenWidth - left - in.rightRoom};
}

} // namespace kit
