// kit::choiceChips: a row of selectable chips, one of them chosen (a channel, a send mode). The
// chosen chip is filled in the primary colour with white text; the others are outlined; a chip
// that cannot be chosen is drawn faded and takes no press, though it may still show as chosen.
// Object names <names>_<key>. Colours follow the light or dark look while the row is shown.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <vector>

class QWidget;

namespace kit {

struct ChipChoice {
    QString key;
    QString label;
    bool enabled = true;
};

QWidget* choiceChips(std::vector<ChipChoice> chips, QString selected, std::function<void(const QString& key)> onSelect,
                     const QString& names, QWidget* parent = nullptr);

} // namespace kit
