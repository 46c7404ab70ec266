// The large status card a customer sees at the top of one of their orders: the status in the
// customer's words and colours, a gently pulsing icon for the state and one sentence on what the
// state means for them. Icon and sentence follow the order's own status code exactly as stored.
#pragma once

#include "app/core/constants/app_enums.h"

#include <QtGui/QFont>
#include <QtWidgets/QWidget>

struct Order;

class OrderStatusDetailCard : public QWidget {
public:
    // The card of `order`: label and colours from the customer wording of its status (a refunded
    // order always reads "Refunded"), icon and sentence from its status code.
    static OrderStatusDetailCard* forOrder(const Order& order, QWidget* parent = nullptr);
    // The customer sentence of a status code, in the current language.
    static QString getDescriptionForState(const QString& code);
    // The Material Icons glyph of a status code.
    static char16_t iconForState(const QString& code);

    OrderStatusDetailCard(StatusConfig config, QString code, QWidget* parent = nullptr);
    const QString& statusLabel() const { return m_config.currentState; }
    const QString& description() const { return m_description; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // Where the sentence is drawn in a card of `size`; heightForWidth gives the height whose box
    // holds every line of it, descenders included.
    QRectF descriptionBox(const QSize& size) const;
    QFont descriptionFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StatusConfig m_config;
    QString m_code;
    QString m_description;
};
