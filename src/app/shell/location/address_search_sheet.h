// The content of the address search sheet that a narrow address bar opens: its own search box
// (a search waits 400 ms after the last change), the suggestion list with its idle, busy and
// no-result texts, and the cover shown while the chosen place is being resolved. It is drawn
// white on the splash orange and reports only through its on-select action; the bar closes it.
//
// Object names: "addressSheetInput", "addressSheetClear", "addressSheetList",
// "addressSheetMessage", "addressSheetSearching", "addressSheetCover".
#pragma once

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

class AddressSearchSheet final : public QWidget {
public:
    using OnSelect = std::function<QCoro::Task<void>(PlacePrediction)>;

    AddressSearchSheet(std::shared_ptr<SearchProvider> provider, QString hint, OnSelect onSelect, QWidget* parent = nullptr);
    ~AddressSearchSheet() override;

    // What the sheet shows; the widgets follow these.
    fw::FormField query;
    fw::RxList<PlacePrediction> suggestions;
    fw::Rx<bool> searching{false};
    fw::Rx<bool> gettingDetails{false};

    // A tap on a suggestion: the cover goes up and the on-select action runs.
    void choose(const PlacePrediction& prediction);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void queryChanged(const QString& text);
    QCoro::Task<void> search(QString text, uint64_t sequence);
    void showState();

    std::shared_ptr<SearchProvider> m_provider;
    OnSelect m_onSelect;
    fw::Debouncer m_debounce;
    uint64_t m_sequence = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QLineEdit* m_input = nullptr;
    QToolButton* m_clear = nullptr;
    QWidget* m_busy = nullptr;
    QLabel* m_message = nullptr;
    AddressSuggestionList* m_list = nullptr;
    QWidget* m_cover = nullptr;
    fw::SubscriptionBag m_subscriptions;
};

// The box the sheet sits in: the splash orange with a 1-wide border in the palette's slate
// (#475569 / #CBD5E1) and its top corners rounded 20. It holds one child, filling it.
class AddressSheetFrame final : public QWidget {
public:
    explicit AddressSheetFrame(QWidget* content, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    fw::Subscription m_theme;
};

} // namespace kit
