/*
 * Turns the geo proxy's JSON answers into plain place values, treating the fields it reads as
 * possibly missing or of the wrong type. The small readers at the top answer none for such a field
 * instead of throwing, and the prediction and coordinate readers are built from them. Each fetch
 * is a coroutine that builds an address, awaits the payload, checks the answer and hands it to
 * those readers; an exception on the way is logged and becomes an empty or absent result. No state
 * is kept between calls, so nothing here puts overlapping replies in order.
 */
#include "app/shell/location/search_provider.h"

#include "app/base/json/json_read.h"
#include "app/core/utils/maps_integration_client.h"
#include "framework/log.h"

#include <boost/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>

namespace kit {

namespace {

// The comparison is exact: a missing status, one that is not a string, or any other word counts as
// not OK.
bool searchProviderStatusOk(const boost::json::object& payload)
{
    const auto* status = payload.if_contains("status");
    return status && status->is_string() && status->get_string() == "OK";
}

std::optional<QString> searchProviderText(const boost::json::object& map, std::string_view key)
{
    const auto* v = map.if_contains(key);
    if (!v || !v->is_string())
        return std::nullopt;
    return jsonio::toQString(v->get_string());
}

// Accepts a null map, so placeLatLngOf can pass on the result of a failed lookup without checking
// it first.
std::optional<double> searchProviderNumber(const boost::json::object* map, std::string_view key)
{
    const auto* v = map ? map->if_contains(key) : nullptr;
    if (!v || !v->is_number())
        return std::nullopt;
    // Integers are converted too, so a coordinate written as 31 is read as 31.0.
    const double d = v->to_number<double>();
    return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// Reads a non-negative integer that fits an int. 12 is accepted; -1, 3000000000 and 12.0 (stored
// as a double) give none, so no value is narrowed or rounded.
std::optional<int> searchProviderWhole(const boost::json::object& map, std::string_view key)
{
    const auto* v = map.if_contains(key);
    if (!v)
        return std::nullopt;
    if (v->is_int64() && v->get_int64() >= 0 && v->get_int64() <= INT_MAX)
        return int(v->get_int64());
    if (v->is_uint64() && v->get_uint64() <= INT_MAX)
        return int(v->get_uint64());
    return std::nullopt;
}

// Looks at the first entry alone: when that one is malformed the answer is none, even if a later
// entry is sound.
std::optional<PlaceMatch> searchProviderFirstMatch(const boost::json::object& prediction)
{
    const auto* matches = prediction.if_contains("matched_substrings");
    if (!matches || !matches->is_array() || matches->get_array().empty() || !matches->get_array().front().is_object())
        return std::nullopt;
    const boost::json::object& first = matches->get_array().front().get_object();
    const std::optional<int> offset = searchProviderWhole(first, "offset");
    const std::optional<int> length = searchProviderWhole(first, "length");
    if (!offset || !length)
        return std::nullopt;
    return PlaceMatch{*offset, *length};
}

// Unlike searchProviderFirstMatch, a malformed entry is skipped and the sound ones after it are
// still kept, in their order.
std::vector<PlaceMatch> searchProviderMatches(const boost::json::value* list)
{
    std::vector<PlaceMatch> out;
    if (!list || !list->is_array())
        return out;
    for (const boost::json::value& m : list->get_array()) {
        if (!m.is_object())
            continue;
        const std::optional<int> offset = searchProviderWhole(m.get_object(), "offset");
        const std::optional<int> length = searchProviderWhole(m.get_object(), "length");
        if (offset && length)
            out.push_back(PlaceMatch{*offset, *length});
    }
    return out;
}

// The parts of a suggestion that are carried along unread.
void searchProviderCarried(const boost::json::object& p, PlacePrediction& prediction)
{
    if (const auto* f = p.if_contains("structured_formatting"); f && f->is_object()) {
        PlaceStructuredFormatting formatting;
        formatting.mainText = searchProviderText(f->get_object(), "main_text").value_or(QString());
        formatting.mainTextMatchedSubstrings =
            searchProviderMatches(f->get_object().if_contains("main_text_matched_substrings"));
        formatting.secondaryText = searchProviderText(f->get_object(), "secondary_text").value_or(QString());
        prediction.structuredFormatting = std::move(formatting);
    }
    // A term with a missing offset or value stays in the list with 0 or an empty text; only
    // entries that are not objects are dropped. An empty array gives an empty list, which differs
    // from the field being absent.
    if (const auto* terms = p.if_contains("terms"); terms && terms->is_array()) {
        std::vector<PlaceTerm> out;
        for (const boost::json::value& t : terms->get_array()) {
            if (!t.is_object())
                continue;
            out.push_back(PlaceTerm{searchProviderWhole(t.get_object(), "offset").value_or(0),
                                    searchProviderText(t.get_object(), "value").value_or(QString())});
        }
        prediction.terms = std::move(out);
    }
    if (const auto* types = p.if_contains("types"); types && types->is_array()) {
        QStringList out;
        for (const boost::json::value& t : types->get_array())
            if (t.is_string())
                out << jsonio::toQString(t.get_string());
        prediction.types = std::move(out);
    }
    prediction.id = searchProviderText(p, "id");
    prediction.reference = searchProviderText(p, "reference");
    prediction.distanceMeters = searchProviderWhole(p, "distance_meters");
}

} // namespace

// The runs are in order, do not overlap and together cover the whole description. For "Main
// Boulevard" (14 characters) with a match at 5 of length 4 they are 0+5 at 300, 5+4 at 500 and 9+5
// at 300. An empty description gives no runs, with or without a match.
std::vector<TextRun> titleRuns(const PlacePrediction& prediction)
{
    const int size = int(prediction.description.value_or(QString()).size());
    std::vector<TextRun> runs;
    if (!prediction.firstMatch) {
        if (size > 0)
            runs.push_back({0, size, 300});
        return runs;
    }
    const int from = std::clamp(prediction.firstMatch->offset, 0, size);
    // The sum is made in 64 bits because offset plus a length near INT_MAX would overflow an int
    // before the clamp could cut it. With size 14, offset 12 and length 10, the end becomes 14.
    const int to = int(std::clamp<qint64>(qint64(from) + std::max(0, prediction.firstMatch->length), from, size));
    if (from > 0)
        runs.push_back({0, from, 300});
    // A match of length 0, or one starting at or past the end, gets no emphasised run; the text
    // around it is still emitted at 300.
    if (to > from)
        runs.push_back({from, to - from, 500});
    if (to < size)
        runs.push_back({to, size - to, 300});
    return runs;
}

QString PlacePrediction::mainLine() const
{
    const QString text = description.value_or(QString()).trimmed();
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    // Trimmed a second time because cutting at the comma can leave a space before it. Without a
    // comma the whole text is the main line and secondLine is empty.
    return (comma < 0 ? text : text.left(comma)).trimmed();
}

QString PlacePrediction::secondLine() const
{
    const QString text = description.value_or(QString()).trimmed();
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    return comma < 0 ? QString() : text.mid(comma + 1).trimmed();
}

// Each level is checked before the next is opened, and a break anywhere leaves point null, so both
// coordinates come out as none. They are read separately, so one can be present without the other.
PlaceLatLng placeLatLngOf(const jsonio::Object& details)
{
    const auto* geometry = details.if_contains("geometry");
    const auto* location = geometry && geometry->is_object() ? geometry->get_object().if_contains("location") : nullptr;
    const boost::json::object* point = location && location->is_object() ? &location->get_object() : nullptr;
    return {searchProviderNumber(point, "lat"), searchProviderNumber(point, "lng")};
}

namespace {
// An entry that is not an object still adds a prediction with no fields set, so the result has as
// many items as the array and the positions match.
std::vector<PlacePrediction> predictionsOf(const boost::json::object& payload)
{
    std::vector<PlacePrediction> out;
    const auto* predictions = payload.if_contains("predictions");
    if (!predictions || !predictions->is_array())
        return out;
    for (const boost::json::value& p : predictions->get_array()) {
        PlacePrediction prediction;
        if (p.is_object()) {
            prediction.description = searchProviderText(p.get_object(), "description");
            prediction.placeId = searchProviderText(p.get_object(), "place_id");
            prediction.firstMatch = searchProviderFirstMatch(p.get_object());
            searchProviderCarried(p.get_object(), prediction);
        }
        out.push_back(std::move(prediction));
    }
    return out;
}
} // namespace

// The text is taken by value, so the coroutine has its own copy while it is suspended. A failed
// request, a status other than "OK" and a search without results all look the same to the caller:
// an empty list.
QCoro::Task<std::vector<PlacePrediction>> SearchProvider::fetchSuggestions(QString text)
{
    std::vector<PlacePrediction> out;
    if (text.trimmed().isEmpty())
        co_return out;
    try {
        const QString uri = BackendGeoHttp::autocompleteUri(text);
        auto fetching = BackendGeoHttp::getGooglePayload(uri);
        const std::optional<boost::json::object> payload = co_await std::move(fetching);
        if (!payload || !searchProviderStatusOk(*payload))
            co_return out;
        out = predictionsOf(*payload);
    } catch (const std::exception& e) {
        qCDebug(lcLocation).noquote() << QStringLiteral("error: ") + QString::fromUtf8(e.what());
        out.clear();
    }
    co_return out;
}

// Does not require the status "OK": apart from an error message or "REQUEST_DENIED", a payload
// goes to predictionsOf whatever its status, and one without predictions gives an empty list
// rather than none.
QCoro::Task<std::optional<std::vector<PlacePrediction>>> SearchProvider::fetchSuggestionsOrFailure(QString text)
{
    if (text.trimmed().isEmpty())
        co_return std::vector<PlacePrediction>{};
    try {
        const QString uri = BackendGeoHttp::autocompleteUri(text);
        auto fetching = BackendGeoHttp::getGooglePayload(uri);
        const std::optional<boost::json::object> payload = co_await std::move(fetching);
        if (!payload)
            co_return std::nullopt;
        const std::optional<QString> error = searchProviderText(*payload, "error_message");
        const std::optional<QString> status = searchProviderText(*payload, "status");
        // An empty error message does not count as a failure. An absent status compares unequal to
        // the literal, so it is not taken for a refusal either.
        if ((error && !error->isEmpty()) || status == QStringLiteral("REQUEST_DENIED")) {
            qCDebug(lcLocation).noquote() << QStringLiteral("place search refused: ") + status.value_or(QString());
            co_return std::nullopt;
        }
        co_return predictionsOf(*payload);
    } catch (const std::exception& e) {
        qCDebug(lcLocation).noquote() << QStringLiteral("error: ") + QString::fromUtf8(e.what());
    }
    // Reached only after an exception, which is thereby reported as a failure and not as an empty
    // list.
    co_return std::nullopt;
}

QCoro::Task<std::optional<jsonio::Object>> SearchProvider::fetchPlaceDetails(QString placeId)
{
    std::optional<boost::json::object> out;
    try {
        const QString uri = BackendGeoHttp::placeDetailsUri(placeId);
        auto fetching = BackendGeoHttp::getGooglePayload(uri);
        const std::optional<boost::json::object> payload = co_await std::move(fetching);
        if (payload && searchProviderStatusOk(*payload)) {
            const auto* result = payload->if_contains("result");
            // The payload is const and ends with this block, so the result object is copied out of
            // it.
            if (result && result->is_object())
                out = result->get_object();
        }
    } catch (const std::exception& e) {
        qCDebug(lcLocation).noquote() << QStringLiteral("***************>> ") + QString::fromUtf8(e.what());
        out.reset();
    }
    co_return out;
}

} // namespace kit
