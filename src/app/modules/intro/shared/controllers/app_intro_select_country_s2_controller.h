// The intro's country selection: which country the user says they are in. The choice lives only
// in this controller and ends with the route; the screen shows it and the picker changes it.
#pragma once

#include "framework/controller.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <vector>

namespace fw {
class Navigator;
}

struct IntroCountry {
    QString isoCode; // "DE"
    QString name;    // "Germany"
    QString flag;    // the flag emoji
    friend bool operator==(const IntroCountry&, const IntroCountry&) = default;
};

class AppIntroSelectCountryS2Controller : public fw::Controller {
public:
    explicit AppIntroSelectCountryS2Controller(fw::Navigator* navigator);

    // Pakistan until the user picks another country.
    fw::Rx<QString> countryName;
    fw::Rx<QString> countryFlag;

    void selectCountry(const IntroCountry& country);
    // "Continue": the onboarding opens on top of the country selection.
    void continueToOnboarding();

    // The countries of the world (ISO 3166 two-letter territories), sorted by name.
    static const std::vector<IntroCountry>& worldCountries();
    // The countries whose name contains `query` (case and accents ignored, surrounding space
    // dropped); all of them for an empty query.
    static std::vector<IntroCountry> searchCountries(const QString& query);

private:
    fw::Navigator* m_navigator;
};
