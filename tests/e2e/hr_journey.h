// What the HR journeys share: a shown label's text and a screenshot in both looks.
#pragma once

#include "e2e/program_journey.h"

#include <QtWidgets/QLabel>

namespace journey {

class HrJourney : public ProgramJourney {
protected:
    QString labelText(const QString& name)
    {
        auto* l = shown<QLabel>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }
    void bothThemes(const QString& name)
    {
        screenshot(name + QStringLiteral("_light"));
        setDarkLook(true);
        settle(std::chrono::milliseconds(100));
        screenshot(name + QStringLiteral("_dark"));
        setDarkLook(false);
        settle(std::chrono::milliseconds(100));
    }
};

} // namespace journey
