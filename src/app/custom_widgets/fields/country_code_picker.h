// The country dial-code picker of phone fields: a button showing the chosen country's flag and
// dial code (or only its name), that opens the country list as a dialog of the root navigator.
// The list holds every country by name; a pick is reported through `onPicked`.
#pragma once

#include "app/theme/custom_font_style.h"
#include "framework/subscription.h"

#include <QtCore/QString>
#include <QtWidgets/QToolButton>

#include <functional>
#include <optional>
#include <span>

namespace kit {

struct DialCountry {
    const char* isoCode;  // "PK"
    const char* name;     // "Pakistan"
    const char* dialCode; // "+92"
};

std::span<const DialCountry> dialCountries();
// The country of an ISO code (any case), or null when the table does not hold it.
const DialCountry* findDialCountry(const QString& isoCode);
// The flag emoji of a two-letter ISO code (its regional indicator pair); empty for another text.
QString flagEmoji(const QString& isoCode);

class CountryCodePicker : public QToolButton {
public:
    // Starts on `initialIso` (Pakistan when the table does not hold it). Its text is drawn in
    // `style` (the field's value style when none) with a line height of 1.3, 8 in from each side,
    // a name too long for its room ending with an ellipsis.
    CountryCodePicker(const QString& initialIso, bool showOnlyCountryName, QWidget* parent = nullptr,
                      std::optional<TextStyle> style = std::nullopt);

    const DialCountry& country() const { return *m_country; }
    // Shows `isoCode` (ignored when the table does not hold it), without reporting a pick.
    void setCountry(const QString& isoCode);
    // Reports each country the user picks in the list.
    void setOnPicked(std::function<void(const DialCountry&)> onPicked) { m_onPicked = std::move(onPicked); }
    // Opens the country list (the click does this); its rows are named "<picker name>List".
    void openList();
    // The text as drawn now (cut with an ellipsis when its room is short).
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextStyle textStyle() const;
    int padding() const;

    void pick(const DialCountry& country);
    void refresh();

    const DialCountry* m_country = nullptr;
    bool m_onlyName = false;
    std::optional<TextStyle> m_style;
    std::function<void(const DialCountry&)> m_onPicked;
    fw::Subscription m_theme;
};

} // namespace kit
