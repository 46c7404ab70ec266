// AutoCompleteAddressBar: the street-address search bar of the storefront and of address
// picking. The user types and picks one of the back end's place suggestions from a floating
// list, or asks to be located; the bar turns the choice into an AddressResult with coordinates
// and hands it to its caller. With "Find Food" shown, the button submits the chosen address;
// with submit-on-selection, every resolved suggestion is submitted at once.
//
// In the large-screen layout on windows narrower than 900 the bar does not type in place: a tap
// target opens the address search sheet (address_search_sheet.h) as a bottom sheet.
//
// The card is static white with the light filled field and black texts, so the bar keeps its
// light look in dark mode; the tap target's border and the floating list follow the palette.
//
// Object names: "addressField" (the kit text field; its line edit "addressFieldInput"),
// "addressLocateMe", "addressFindFood", "addressTapTarget", "addressSuggestionCard" with the
// list "addressSuggestionList".
#pragma once

#include "app/shell/location/address_bar_model.h"
#include "framework/clock.h"

#include <QtCore/QMargins>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

class QLineEdit;
class QStackedLayout;

namespace kit {

class AddressSuggestionList;
class TextInputField;

struct AddressBarOptions {
    std::optional<int> width;        // the bar's and the list's width (design length)
    std::optional<int> height;       // the bar's height; the list starts this far below its top
    std::optional<QMargins> padding; // inner space of the card (design lengths); 20 × 15 when absent
    std::optional<AddressResult> currentAddress;
    AddressBarCallbacks callbacks;
    bool showLocateMe = false;
    bool submitOnSelection = false;
};

// The narrow layout's stand-in for the field: the typed text (or the hint) in an outlined box;
// a tap runs `onTap` (the bar opens the search sheet).
class AddressTapTarget final : public QWidget {
public:
    AddressTapTarget(fw::FormField& text, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static QFont valueFont();

    fw::FormField& m_text;
    std::function<void()> m_onTap;
    fw::SubscriptionBag m_subscriptions;
};

class AutoCompleteAddressBar final : public QWidget {
public:
    // `text` is the caller's field; it must outlive the bar.
    AutoCompleteAddressBar(fw::FormField& text, AddressBarOptions options, QWidget* parent = nullptr);
    ~AutoCompleteAddressBar() override;

    AddressBarModel& model() { return *m_model; }
    // Whether the tap target stands in for the inline field.
    bool isCompact() const { return m_compact; }
    // The floating list's card while shown, else null.
    QWidget* floatingList() const;
    QLineEdit* input() const;
    // Whether the address search sheet the tap target opened is still up.
    bool sheetOpen() const { return !m_sheet.isNull(); }

    // The width below which the large-screen layout shows the tap target.
    static constexpr int kCompactBelowWidth = 900;
    static bool compactFor(bool largeScreen, int windowWidth) { return largeScreen && windowWidth < kCompactBelowWidth; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void restyleInput();
    void updateCompact();
    void showList();
    void hideList();
    void openSheet();

    fw::FormField& m_text;
    AddressBarOptions m_options;
    std::shared_ptr<AddressBarModel> m_model;
    std::shared_ptr<fw::Rx<bool>> m_buttonEnabled = std::make_shared<fw::Rx<bool>>(true);
    TextInputField* m_field = nullptr;
    QWidget* m_tapTarget = nullptr;
    QWidget* m_locate = nullptr;
    QStackedLayout* m_entry = nullptr;
    QPointer<QWidget> m_card;
    QPointer<QWidget> m_sheet;
    AddressSuggestionList* m_list = nullptr;
    QPointer<QWidget> m_watchedWindow;
    bool m_compact = false;
    fw::Timer m_focusLossTimer;
    fw::SubscriptionBag m_subscriptions;
};

} // namespace kit
