/*
 * Loads the places a customer can choose from, holds the three choices and stores them before the
 * dashboard opens. Each choice feeds the next: the city brings the distance ranges, and the
 * distance starts the load of that city's sub areas. Replies arrive later than the taps that asked
 * for them, so a request number and the city's id decide whether a sub area reply still counts.
 * Stored choices run through the same handlers as taps when the screen opens.
 */
#include "app/modules/select_main_area/controllers/select_main_area_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/delivery_area_range.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "data/remote/v1/geography/geography_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"

#include <algorithm>
#include <iterator>

namespace select_main_area_detail {

// Both lists report a failed call through `error` in the result, so the caller has to look at
// `error` before it uses `options`.
class GeographyMainAreaSource final : public MainAreaSource {
public:
    QCoro::Task<MainAreaOptions> cities() override
    {
        MainAreaOptions out;
        auto listing = GeographyApi::listCountries();
        const auto countries = co_await std::move(listing);
        if (countries.isFailure()) {
            out.error = countries.error()->userMessage();
            co_return out;
        }
        // The countries are asked one after another, each reply awaited before the next call: 10
        // countries mean 11 calls in sequence, counting the country list.
        for (const GeoCountry& country : *countries.data()) {
            auto citiesOf = GeographyApi::listCities(country.iso2);
            const auto reply = co_await std::move(citiesOf);
            // One failing country ends the whole read. If the third fails, the cities of the first
            // two go back together with the error, and loadCities then leaves its options as they
            // were.
            if (reply.isFailure()) {
                out.error = reply.error()->userMessage();
                co_return out;
            }
            for (const GeoCity& city : *reply.data())
                out.options.emplace_back(city.code, city.name, country.name);
        }
        co_return out;
    }

    QCoro::Task<MainAreaOptions> subAreas(DropDown city) override
    {
        MainAreaOptions out;
        // `city.id` can be passed as the city code because cities() put the code there.
        auto listing = GeographyApi::listAreas(city.id);
        const auto reply = co_await std::move(listing);
        if (reply.isFailure()) {
            out.error = reply.error()->userMessage();
            co_return out;
        }
        for (const GeoSubdivision& area : *reply.data())
            out.options.emplace_back(area.code, area.name);
        co_return out;
    }
};

// The ranges come from a local list and do not depend on the city, so handleCitySelection can
// offer them at once, without a request.
std::vector<DropDown> distanceRanges()
{
    std::vector<DropDown> out;
    for (const CodeChoice& range : DeliveryAreaRange().getDeliveryAreaRanges())
        out.emplace_back(range.id, range.label, range.description);
    return out;
}

} // namespace select_main_area_detail

std::shared_ptr<MainAreaSource> makeGeographyMainAreaSource()
{
    return std::make_shared<select_main_area_detail::GeographyMainAreaSource>();
}

SelectMainAreaController::SelectMainAreaController(std::shared_ptr<MainAreaSource> source, bool back)
    : m_source(std::move(source))
{
    showBackButton.set(back);
    // All three fields join one group, which lets handleNextClick check them with a single call.
    for (fw::FormField* field : {&cityField, &mainAreaField, &subAreaField}) {
        field->setRequired(true, QStringLiteral("This field is required"));
        m_fields.add(*field);
    }
    openCustomerDashboard = [] { fw::spawn(NavHandlingUtils::goToCustomerDashboard(true), QStringLiteral("mainArea.dashboard")); };
}

DropDown SelectMainAreaController::storedChoice(const QString& key)
{
    auto read = app_prefs::getObject(key, [](const boost::json::object& map) {
        jsonio::ReadStatus status;
        return DropDown::fromMap(map, status);
    });
    return read ? *read : DropDown{};
}

void SelectMainAreaController::onReady()
{
    BaseController::onReady();
    const DropDown city = storedChoice(kSelectedCityKey);
    const DropDown mainArea = storedChoice(kSelectedMainAreaKey);
    const DropDown subArea = storedChoice(kSelectedSubAreaKey);
    // The order matters: choosing a main area needs the city already set to load its sub areas,
    // and it blanks the sub area text, so the stored sub area has to come last.
    if (!city.id.isEmpty())
        handleCitySelection(city);
    if (!mainArea.id.isEmpty())
        handleMainAreaSelection(mainArea);
    if (!subArea.id.isEmpty())
        handleSubAreaSelection(subArea);
    cityField.text.set(m_city.label);
    mainAreaField.text.set(m_mainArea.label);
    subAreaField.text.set(m_subArea.label);
    fw::spawn(loadCities(), QStringLiteral("mainArea.cities"));
}

QCoro::Task<void> SelectMainAreaController::loadCities()
{
    auto reading = m_source->cities();
    // The wait is tied to the controller's life token, because the members below are touched after
    // the reply.
    MainAreaOptions read = co_await fw::guarded(lifeToken(), std::move(reading));
    optionsError.set(read.error);
    if (read.error.isEmpty())
        cityOptions.set(std::move(read.options));
}

QCoro::Task<void> SelectMainAreaController::loadSubAreas(DropDown city)
{
    // Only the sub areas of the city chosen last are offered.
    const int request = ++m_subAreaRequest;
    auto reading = m_source->subAreas(city);
    MainAreaOptions read = co_await fw::guarded(lifeToken(), std::move(reading));
    // Choosing a distance twice makes requests 1 and 2; when reply 1 arrives it finds the counter
    // at 2 and is dropped. The id test covers clearPreviousData, which empties the city without
    // raising the counter.
    if (request != m_subAreaRequest || city.id != m_city.id)
        co_return;
    optionsError.set(read.error);
    if (read.error.isEmpty())
        subAreaOptions.set(std::move(read.options));
}

void SelectMainAreaController::handleCitySelection(const DropDown& city)
{
    // Compared before `m_city` is overwritten. A first choice, such as the stored city at opening,
    // or the same city again keeps the lower fields; only a different city blanks them and their
    // lists.
    if (!m_city.id.isEmpty() && m_city.id != city.id) {
        mainAreaField.text.set(QString());
        mainAreaOptions.set({});
        subAreaField.text.set(QString());
        subAreaOptions.set({});
        ++m_subAreaRequest; // the sub areas of the other city no longer apply
    }
    m_city = city;
    cityField.text.set(city.label);
    mainAreaOptions.set(select_main_area_detail::distanceRanges());
}

void SelectMainAreaController::handleMainAreaSelection(const DropDown& mainArea)
{
    m_mainArea = mainArea;
    mainAreaField.text.set(mainArea.label);
    subAreaField.text.set(QString());
    // The old list is emptied before the new load starts, so it cannot be picked from while the
    // reply is on its way.
    subAreaOptions.set({});
    // The sub areas are the chosen city's, offered again once the distance is chosen.
    if (!m_city.id.isEmpty())
        fw::spawn(loadSubAreas(m_city), QStringLiteral("mainArea.subAreas"));
}

void SelectMainAreaController::handleSubAreaSelection(const DropDown& subArea)
{
    m_subArea = subArea;
    subAreaField.text.set(subArea.label);
}

QCoro::Task<void> SelectMainAreaController::handleNextClick()
{
    if (!m_fields.validateAll()) {
        fw::toastError(TranslationKeys::input_and_then_proceed());
        co_return;
    }
    // The counterpart of DropDown::fromMap in storedChoice: what is written here has to stay
    // readable there.
    const auto toMap = [](const DropDown& choice) { return choice.toMap(); };
    app_prefs::putObject(kSelectedCityKey, m_city, toMap);
    app_prefs::putObject(kSelectedMainAreaKey, m_mainArea, toMap);
    app_prefs::putObject(kSelectedSubAreaKey, m_subArea, toMap);
    // Has to follow the three writes, since it empties the very members they store.
    clearPreviousData();
    openCustomerDashboard();
}

QCoro::Task<void> SelectMainAreaController::handleBackClicked(std::any)
{
    if (!showBackButton.value()) {
        // Without a way back a missing choice is said; with all three the choices are kept and
        // the dashboard opens alone, with no route left under it to go back to.
        const DropDown* const choices[] = {&m_city, &m_mainArea, &m_subArea};
        // Judged by the ids of the choices held, while handleNextClick validates the fields once
        // more before anything is stored.
        const bool missing =
            std::any_of(std::begin(choices), std::end(choices), [](const DropDown* choice) { return choice->id.isEmpty(); });
        if (!missing) {
            co_await fw::guarded(lifeToken(), handleNextClick());
            co_return;
        }
        fw::toastError(QStringLiteral("Please select areas and then proceed"));
    }
    // When this is the only route left, canPop is false and the screen stays.
    if (auto* navigator = fw::Navigator::root(); navigator && navigator->canPop())
        navigator->back();
}

// Empties the fields and the choices held in memory; the stored choices and the option lists stay
// as they are.
void SelectMainAreaController::clearPreviousData()
{
    cityField.text.set(QString());
    mainAreaField.text.set(QString());
    subAreaField.text.set(QString());
    m_city = DropDown{};
    m_mainArea = DropDown{};
    m_subArea = DropDown{};
}
