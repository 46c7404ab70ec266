// LocationPopupMenu: the delivery-location chip of the storefront header. It shows the
// customer's location text (empty while there is none); a tap opens a floating card under it (with the profile menu's arrow)
// holding the address search bar. Confirming an address there ("Find Food") closes the card and
// hands the address to the header 100 ms later, if the chip is still there.
//
// The card closes on a tap outside (which presses nothing beneath), a tap on the chip, a
// confirmed address and the chip's end; Escape does not close it. The typed text and the chosen
// address survive closing and reopening while the chip lives.
#pragma once

#include "app/core/services/place_pick.h"
#include "framework/form_field.h"
#include "framework/subscription.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

class LocationPopupMenu : public QWidget {
public:
    LocationPopupMenu(const std::optional<QString>& locationText, std::function<void(const AddressResult&)> onLocationSelected,
                      QWidget* parent = nullptr);
    ~LocationPopupMenu() override;

    bool isOpen() const { return m_entry != nullptr; }
    QWidget* entry() const { return m_entry; }
    fw::FormField& locationField() { return m_field; }
    const std::optional<AddressResult>& chosenAddress() const { return m_chosen; }

    // The text the chip shows, for a location that changed after it was built. The address field
    // takes it too while it still holds the chip's earlier text; what the user typed is kept.
    const QString& locationText() const { return m_text; }
    void setLocationText(const QString& text);
    // What the chip reads: the location text, empty while there is none.
    QString shownText() const;

    void showMenu();
    void closeMenu();
    // Closes the card, then reports the address after 100 ms while the chip lives.
    void handleLocationSelected(const AddressResult& address);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_text;
    std::function<void(const AddressResult&)> m_onSelected;
    fw::FormField m_field;
    std::optional<AddressResult> m_chosen;
    QPointer<QWidget> m_entry;
    bool m_pressedHere = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
