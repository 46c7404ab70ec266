// The country dial-code picker of phone fields: a button showing the chosen country's flag and
// dial code (or only its name), that opens the country list as a dialog of the root navigator.
// The countries are a compact built-in table; a pick is reported through `onPicked`.
#pragma once

#include "framework/subscription.h"

#include <QtCore/QString>
#include <QtWidgets/QToolButton>

#include <functional>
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
    // Starts on `initialIso` (the first country of the table when it is not held).
    CountryCodePicker(const QString& initialIso, bool showOnlyCountryName, QWidget* parent = nullptr);

    const DialCountry& country() const { return *m_country; }
    // Shows `isoCode` (ignored when the table does not hold it), without reporting a pick.
    void setCountry(const QString& isoCode);
    // Reports each country the user picks in the list.
    void setOnPicked(std::function<void(const DialCountry&)> onPicked) { m_onPicked = std::move(onPicked); }
    // Opens the country list (the click does this); its rows are named "<picker name>List".
    void openList();

private:
    void pick(const DialCountry& country);
    void refresh();

    const DialCountry* m_country = nullptr;
    bool m_onlyName = false;
    std::function<void(const DialCountry&)> m_onPicked;
    fw::Subscription m_theme;
};

} // namespace kit
