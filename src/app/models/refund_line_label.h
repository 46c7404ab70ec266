// The label of a refund's line: its name completed with the variation its variant key names,
// unless the name already carries it ("Mutton Karahi" and "Portion(Half)" read "Mutton Karahi -
// Half"; "Pizza - Large" and "Large" read "Pizza - Large"). One rule for the refund desk, the
// refund records and the refund report, so a sized line is named once wherever it is read.
#pragma once

#include <QtCore/QString>

namespace refund_labels {

QString lineLabel(const QString& name, const QString& variantKey);

} // namespace refund_labels
