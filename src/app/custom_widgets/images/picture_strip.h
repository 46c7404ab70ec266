// A form's strip of attached pictures: a caption with an add button, then one square thumbnail
// per picture in order, each with a small round remove badge over its top-right corner. The
// owner keeps the list: the strip only shows it and reports presses, and is built again when the
// list changes.
//
// Object names, from the setup's stem: "<names>Add" (the add button), "<names>Thumb_<i>" (the
// thumbnail of picture i), "<names>Remove_<i>" (its badge).
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QWidget;

namespace kit {

struct PictureStripSetup {
    QString names;
    QString caption;
    QString addText;
    // The pictures' display references (a server's address or an inline image), in order.
    QStringList sources;
    // False: the add button is shown disabled (the list is full).
    bool canAdd = true;
    // None: the add button is shown disabled, and no picture has a remove badge.
    std::function<void()> onAdd;
    std::function<void(int index)> onRemove;
    int thumbSize = 72;
};

QWidget* pictureStrip(PictureStripSetup setup, QWidget* parent);

} // namespace kit
