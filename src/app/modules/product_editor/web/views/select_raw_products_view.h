// The ingredient picker of the narrow layouts as a full page: search, sub-category tabs, one row
// per raw material with its picture and a quantity box, and "Select".
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class SelectRawProductsController;

class SelectRawProductsView : public QWidget {
public:
    explicit SelectRawProductsView(std::shared_ptr<SelectRawProductsController> controller, QWidget* parent = nullptr);
    ~SelectRawProductsView() override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
