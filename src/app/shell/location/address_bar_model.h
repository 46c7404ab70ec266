// AddressBarModel: the state and the steps of the address autocomplete bar, apart from its
// widgets, so they are tested without a window. The bar (address_bar.h) shows what it holds.
//
// Suggestions: every edit of the user asks the provider at once for the text as typed. Each
// request carries a sequence number; an answer is applied only while its number is the latest
// and the field still holds the text it was asked for, so a slow answer for an older text never
// replaces the list of a newer one (nor reopens a list closed by a selection).
//
// The address the bar ends with ("own selection") is the caller's current address at first, a
// text-only result once the user types, and a result with coordinates after a suggestion's place
// details or locate-me succeeded; "Find Food" submits only a result with both coordinates.
#pragma once

#include "app/core/services/place_pick.h"
#include "app/shell/location/search_provider.h"
#include "framework/clock.h"
#include "framework/form_field.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"
#include "framework/signal.h"

#include <QtCore/QRect>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace kit {

struct AddressBarCallbacks {
    std::function<void(const AddressResult&)> onSelected; // each address the bar resolves
    std::function<void(const AddressResult&)> onSubmit;   // the action on the chosen address
};

class AddressBarModel {
public:
    // `text` is the caller's field and must outlive the model; the model limits it to 100
    // characters of typed input.
    AddressBarModel(fw::FormField& text, std::optional<AddressResult> currentAddress, AddressBarCallbacks callbacks,
                    bool submitOnSelection);
    ~AddressBarModel();
    AddressBarModel(const AddressBarModel&) = delete;
    AddressBarModel& operator=(const AddressBarModel&) = delete;

    fw::RxList<PlacePrediction> suggestions;
    fw::Rx<bool> loadingSuggestions{false};
    fw::Rx<bool> searching{false};
    fw::Rx<bool> locating{false};
    fw::Rx<bool> fetchingDetails{false};
    fw::Rx<bool> buttonEnabled{true}; // none of the three busy flags is set
    // Set by a selection or locate-me: the list stays closed until the user types again.
    fw::Rx<bool> listSuppressed{false};

    // Asks the bar to close its floating list / to take the focus off the field.
    fw::Signal<> listClosed;
    fw::Signal<> focusReleased;
    // An answer was applied (the bar shows the list after this frame when it may).
    fw::Signal<> suggestionsArrived;

    const std::optional<AddressResult>& ownSelection() const { return m_ownSelection; }
    bool applyingSelection() const { return m_applyingSelection; }
    bool submitOnSelection() const { return m_submitOnSelection; }
    const std::shared_ptr<SearchProvider>& provider() const { return m_provider; }

    // The user edited the field; `text` is what the field now holds.
    void textEdited(const QString& text);
    // A row of the floating list was tapped.
    QCoro::Task<void> selectFromList(PlacePrediction prediction);
    // A row of the search sheet was tapped (the field keeps its focus; no edit guard).
    QCoro::Task<void> selectFromSheet(PlacePrediction prediction);
    // Locates the device (its prompts shown over `context`) and shows the address found there.
    // Never submits.
    QCoro::Task<void> locateMe(QWidget* context);
    // "Find Food": submits a result with coordinates, else an error toast; ignored while
    // suggestions are being fetched.
    void findFood();
    // The field lost its focus for good: the list goes and its suggestions with it.
    void dropSuggestions();

private:
    QCoro::Task<void> fetchSuggestionsFor(QString text, uint64_t sequence);
    // After this frame the field shows `description` again if it changed; 100 ms later typing
    // counts again.
    void releaseEditGuardLater(const QString& description);
    // Place details for a prediction; false when the model went away while waiting.
    QCoro::Task<bool> resolve(PlacePrediction prediction);
    // resolve(), with a failure logged; true while the model still lives.
    QCoro::Task<bool> resolveLogged(PlacePrediction prediction, std::weak_ptr<bool> token);
    void stopSuggestions();
    void updateButton();
    bool alive(const std::weak_ptr<bool>& token) const { return !token.expired(); }

    fw::FormField& m_text;
    std::optional<AddressResult> m_currentAddress;
    std::optional<AddressResult> m_ownSelection;
    AddressBarCallbacks m_callbacks;
    bool m_submitOnSelection = false;
    bool m_applyingSelection = false;
    uint64_t m_sequence = 0;
    fw::Timer m_editGuardTimer;
    std::shared_ptr<SearchProvider> m_provider = std::make_shared<SearchProvider>();
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    fw::SubscriptionBag m_subscriptions;
};

// Where the floating suggestion list goes, in the window's coordinates.
struct FloatingListPlacement {
    QRect bar;              // the bar's rectangle
    int listWidth = 0;      // the width argument, else the bar's width
    int offsetBelowTop = 0; // the height argument, else the bar's height
    int screenWidth = 0;
    int screenHeight = 0;
    int keyboardInset = 0;   // bottom inset of the screen (0 on the desktop)
    int maxListHeight = 230; // design lengths, scaled by the caller
    int keyboardGap = 10;
    int rightRoom = 16;
};
// The list's top-left corner and its maximum width: kept 8 from the right edge (never left of 0),
// and, with the keyboard up and no room under the bar, moved up but never above the bar's top.
struct FloatingListGeometry {
    QPoint topLeft;
    int maxWidth = 0;
};
FloatingListGeometry placeFloatingList(const FloatingListPlacement& in);

} // namespace kit
