// Turning a position into an address text for the address bar's locate-me: the back end's geo
// proxy is asked for reverse-geocoding candidates (from a full street address down to the
// country), each candidate is scored by how detailed it is, the best one's text is cleaned and
// shown. Locating never ends without a text: when nothing usable comes back, the coordinates
// themselves are the text.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/core/utils/app_utils.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace kit {

// Points of one candidate: street number 10, route 8, sublocality 6 (once per component, also
// when typed both "sublocality" and "sublocality_level_1"), premise 5, locality 4, first-level
// region 2, country 1; a component earns every scoring type it carries.
int addressCandidateScore(const std::vector<PlaceAddressComponent>& components);

// Index of the candidate to show: the first one with the highest score when that score is above
// 1; otherwise the first candidate with a locality or sublocality component, falling back to
// the best-scored one. Nothing for an empty list.
std::optional<size_t> chooseBestAddressCandidate(const std::vector<std::vector<PlaceAddressComponent>>& candidates);

// The same choice over the proxy's "results" list (entries that are not maps score nothing).
std::optional<size_t> selectBestResultFromJson(const jsonio::Array& results);

// "31.520400, 74.358700": both numbers with exactly six decimals.
QString coordinatesText(double latitude, double longitude);

// The cleaned address text of the best candidate the proxy returns for the position, or the
// coordinates text when the proxy fails, answers a status other than "OK" or has no results.
QCoro::Task<QString> addressFromLatLng(double latitude, double longitude);

} // namespace kit
