// The place search box of the address forms: a one-line field ("Find a place ..."), a search
// 500 ms after the last change, a "Searching..." row while the back end's geo proxy is asked,
// then the suggestions under the field. A chosen suggestion empties the field and is resolved to
// the place's details (street, city, point), which go to the form through `onPicked`.
//
// Object names, after the box's own name N: "NBox" (the box), "N" (its field), "NInput",
// "NClear", "NSearching", "NSuggestions", "NMessage".
#pragma once

#include "app/core/services/place_pick.h"
#include "app/shell/location/search_provider.h"
#include "framework/async.h"
#include "framework/form_field.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;

namespace kit {

class AddressSuggestionList;
class TextInputField;

// What a picked place gives an address form, each part "" when the place does not say it. The
// street is the street number and the road; the point is in its shortest decimal text.
struct PlaceFill {
    QString address;
    QString street;
    QString area;
    QString city;
    QString country;
    QString latitude;
    QString longitude;
    bool operator==(const PlaceFill&) const = default;
};
PlaceFill placeFillOf(const PickResult& place);

// The box's state, apart from its widgets (tested on its own).
class PlaceSearchState {
public:
    using OnPicked = std::function<void(PickResult)>;
    static constexpr fw::Millis kDebounce{500};

    PlaceSearchState(std::shared_ptr<SearchProvider> provider, OnPicked onPicked);
    ~PlaceSearchState();
    PlaceSearchState(const PlaceSearchState&) = delete;
    PlaceSearchState& operator=(const PlaceSearchState&) = delete;

    fw::RxList<PlacePrediction> suggestions;
    fw::Rx<bool> searching{false};
    fw::Rx<bool> resolving{false};
    // The failure to read a chosen place; "" otherwise. A failed search keeps `searching` set
    // instead.
    fw::Rx<QString> message;
    fw::Rx<QString> term;
    // A search was started and its answer has not come yet (a failed one still shows
    // `searching` once answered).
    bool awaitingAnswer() const { return m_answered != m_sequence; }

    // Every change of the field's text. A blank or already searched text, or one ending in a
    // space, drops the pending search and starts none; otherwise a search of the trimmed text
    // starts once the text has rested for kDebounce.
    void textChanged(const QString& text);
    // The field lost the keyboard: a pending search is dropped.
    void focusLost();
    // The place of a suggestion, asked of the proxy; `onPicked` gets it unless the box has gone.
    QCoro::Task<void> choose(PlacePrediction prediction);

    const QString& lastSearchedTerm() const { return m_lastSearched; }

private:
    void searchPlace(const QString& text);
    QCoro::Task<void> search(QString text, uint64_t sequence);

    std::shared_ptr<SearchProvider> m_provider;
    OnPicked m_onPicked;
    fw::Debouncer m_debounce{kDebounce};
    QString m_lastSearched;
    uint64_t m_sequence = 0;
    uint64_t m_answered = 0; // the sequence of the last search whose answer came
    uint64_t m_choice = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class PlaceSearchBox final : public QWidget {
public:
    PlaceSearchBox(QString name, std::shared_ptr<SearchProvider> provider, PlaceSearchState::OnPicked onPicked,
                   QWidget* parent = nullptr);
    ~PlaceSearchBox() override;

    PlaceSearchState& state() { return *m_state; }
    AddressSuggestionList* suggestionList() const { return m_list; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showState();

    std::unique_ptr<PlaceSearchState> m_state;
    fw::FormField m_query;
    TextInputField* m_field = nullptr;
    QLineEdit* m_input = nullptr;
    QToolButton* m_clear = nullptr;
    QWidget* m_searching = nullptr;
    QLabel* m_message = nullptr;
    AddressSuggestionList* m_list = nullptr;
    fw::SubscriptionBag m_subscriptions;
};

} // namespace kit
