// PakistaniFoodEmojiPickerDialog: a dialog of the labelled food emoji groups. The current emoji
// is marked in every group where it stands; a tap on a chip closes the dialog with that emoji;
// the cross, Escape or a tap outside close it with nothing. At most 520 wide and 78 % of the
// window's height; the list scrolls inside and starts at the top on each opening.
//
// Object names: "emojiPickerDialog", "emojiPickerTitle", "emojiPickerClose", "emojiPickerList",
// chips "emojiChip_<group>_<index>" (both from 0).
#pragma once

#include "app/custom_widgets/controls/pointer_states.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace fw {
class DialogHandle;
}

// One emoji chip: a rounded square with the emoji centred.
class FoodEmojiChip : public kit::Tappable<QWidget> {
public:
    FoodEmojiChip(QString emoji, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
    const QString& emoji() const { return m_emoji; }
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_emoji;
    bool m_selected;
};

class PakistaniFoodEmojiPickerDialog {
public:
    // Opens the dialog over the root navigator; completes with the chosen emoji, or nothing when
    // it was closed or dismissed.
    static QCoro::Task<std::optional<QString>> show(QWidget* context, QString currentEmoji);
    // The dialog's panel, closing `handle` with the chosen emoji (a QString).
    static QWidget* build(const fw::DialogHandle& handle, const QString& currentEmoji);
};
