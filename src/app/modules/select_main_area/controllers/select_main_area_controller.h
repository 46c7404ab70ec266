// The main area selection: a city, a main area (how far from the customer a restaurant may be)
// and a sub area of delivery, kept in the encrypted settings box for the next start, then the
// customer dashboard. The choices kept are read back into the fields when the screen opens.
#pragma once

#include "app/models/drop_down.h"
#include "app/modules/base/base_controller.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/rx.h"

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

// What the City and Sub Area fields offer; `error` says why they could not be read.
struct MainAreaOptions {
    std::vector<DropDown> options;
    QString error;
};

class MainAreaSource {
public:
    virtual ~MainAreaSource() = default;
    virtual QCoro::Task<MainAreaOptions> cities() = 0;
    // The sub areas of a city.
    virtual QCoro::Task<MainAreaOptions> subAreas(DropDown city) = 0;
};

// The back end's geography lists: every country's cities, and a city's areas.
std::shared_ptr<MainAreaSource> makeGeographyMainAreaSource();

class SelectMainAreaController : public BaseController {
public:
    static inline const QString kSelectedCityKey = QStringLiteral("selectedCity");
    static inline const QString kSelectedMainAreaKey = QStringLiteral("selectedMainArea");
    static inline const QString kSelectedSubAreaKey = QStringLiteral("selectedSubArea");

    // `showBackButton`: the screen may be left without choosing.
    SelectMainAreaController(std::shared_ptr<MainAreaSource> source, bool showBackButton);

    fw::FormField cityField;
    fw::FormField mainAreaField;
    fw::FormField subAreaField;
    fw::Rx<std::vector<DropDown>> cityOptions;
    fw::Rx<std::vector<DropDown>> mainAreaOptions;
    fw::Rx<std::vector<DropDown>> subAreaOptions;
    fw::Rx<bool> showBackButton{false};
    // Why the cities or sub areas could not be read; empty when they were.
    fw::Rx<QString> optionsError;

    const DropDown& selectedCity() const { return m_city; }
    const DropDown& selectedMainArea() const { return m_mainArea; }
    const DropDown& selectedSubArea() const { return m_subArea; }

    // A choice kept under `key`; the empty choice when none is, or it cannot be read.
    static DropDown storedChoice(const QString& key);

    void handleCitySelection(const DropDown& city);
    void handleMainAreaSelection(const DropDown& mainArea);
    void handleSubAreaSelection(const DropDown& subArea);
    // Continue: all three chosen are kept, and the customer dashboard opens in place of every route.
    QCoro::Task<void> handleNextClick();
    // Back: with the back button it goes back; without it a missing choice is said and then it
    // goes back, else it goes on as Continue does.
    QCoro::Task<void> handleBackClicked(std::any result = {}) override;
    void clearPreviousData();

    // Opens the customer dashboard; the program's own unless a test gives another.
    std::function<void()> openCustomerDashboard;

protected:
    void onReady() override;

private:
    QCoro::Task<void> loadCities();
    QCoro::Task<void> loadSubAreas(DropDown city);

    std::shared_ptr<MainAreaSource> m_source;
    fw::FormGroup m_fields;
    DropDown m_city;
    DropDown m_mainArea;
    DropDown m_subArea;
    int m_subAreaRequest = 0;
};
