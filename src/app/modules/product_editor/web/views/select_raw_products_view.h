// The ingredient picker of the narrow layouts as a full page: the kit's picker over the raw
// materials, by sub-category tab, a quantity box on each row, and "Select".
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class SelectRawProductsController;

class SelectRawProductsView : public QWidget {
public:
    explicit SelectRawProductsView(std::shared_ptr<SelectRawProductsController> controller, QWidget* parent = nullptr);
    ~SelectRawProductsView() override;

private:
    std::shared_ptr<SelectRawProductsController> m_controller;
};
