// A part of a form or a page that a Region draws from the screen's state: the content is laid out
// by the owner's `fill` and laid out again whenever one of the observables `watch` names changes
// (a list of cards that follows its rows, a total under a list). The same part as a form row:
// regionRow, named like any row.
#pragma once

#include "app/custom_widgets/forms/kit_form.h"

#include <QtCore/QString>

#include <functional>

class QVBoxLayout;
class QWidget;
namespace fw {
class Region;
}

namespace kit {

// `fill` gets the region's layout and the widget its parts are made under (the one the part is
// built for); `watch` names what the region follows (region.watch(a).watch(b)).
using RegionFill = std::function<void(QVBoxLayout* into, QWidget* holder)>;
using RegionWatch = std::function<void(fw::Region& region)>;

std::function<QWidget*(QWidget* parent)> regionPart(RegionFill fill, RegionWatch watch);
FormRow regionRow(QString name, RegionFill fill, RegionWatch watch);

} // namespace kit
