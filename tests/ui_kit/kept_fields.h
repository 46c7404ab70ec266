// Form fields a test's pages borrow. A fixture lists KeptFields before testsupport::ScreenTest
// among its bases, so the fields go only after the screen fixture closed every page: a page left
// open under the next one (a loop over rows, a theme switch) never reaches a field that is gone.
#pragma once

#include "framework/form_field.h"

#include <deque>

namespace kittest {

class KeptFields {
protected:
    fw::FormField& keepField(const QString& initial = {}) { return m_keptFields.emplace_back(initial); }

private:
    std::deque<fw::FormField> m_keptFields;
};

} // namespace kittest
