// The print buttons of the point of sale ("Guest", "Kitchen", "Packaging") and the checkout's
// separate-copy switch. The buttons follow the print mixin's enable flags; the host tells them
// when the sale's quantities changed.
#pragma once

#include "app/custom_widgets/cards/card_parts.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

class PosThermalPrintMixin;

class PosThermalPrintAppBarActions : public QWidget {
public:
    // `onSaleChanged` subscribes a listener to every change of a selected quantity of the sale.
    using SaleWatch = std::function<fw::Subscription(std::function<void()>)>;
    // `compact`: narrower buttons, for a phone's app bar where they stand beside the title.
    PosThermalPrintAppBarActions(PosThermalPrintMixin& print, SaleWatch onSaleChanged, QWidget* parent = nullptr,
                                 bool compact = false);
    ~PosThermalPrintAppBarActions() override;
    // Reads the enable flags again.
    void refresh();

private:
    PosThermalPrintMixin& m_print;
    std::shared_ptr<fw::Rx<bool>> m_guest, m_kitchen, m_packaging;
    std::vector<fw::Subscription> m_watch;
};

class PosCreateSeparateCopySwitch : public kitcards::ThemedCard {
public:
    explicit PosCreateSeparateCopySwitch(fw::Rx<bool>& createSeparateCopy, QWidget* parent = nullptr);
    ~PosCreateSeparateCopySwitch() override;

private:
    fw::Subscription m_watch;
};
