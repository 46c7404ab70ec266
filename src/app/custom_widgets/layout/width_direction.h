// A row that becomes a column on a narrow host: the layout runs left to right while its host is
// at least a given width, top to bottom below it, set now and again at each resize of the host.
#pragma once

#include <functional>

class QBoxLayout;
class QWidget;

namespace kit {

// `layout` (inside `host`) as a row from `rowFrom` pixels of the host's width, else as a column.
// A host follows one layout: following again (a page built anew) replaces the layout followed; a
// deleted layout is no longer touched. `changed` hears each setting (true: a row), for the parts
// that only one of the two shapes shows.
void followWidth(QWidget* host, QBoxLayout* layout, int rowFrom, std::function<void(bool row)> changed = {});

} // namespace kit
