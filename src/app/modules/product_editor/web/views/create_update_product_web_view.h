// The product form's screen: app bar with Save, the type header and structure selector, the
// basic details, the product configuration (fixed items, variation cards, ingredients, option
// groups) and the settings switches. Everything shown comes from the controller.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class CreateUpdateProductWebController;

class CreateUpdateProductWebView : public QWidget {
public:
    CreateUpdateProductWebView(std::shared_ptr<CreateUpdateProductWebController> controller, bool standalone,
                               QWidget* parent = nullptr);
    ~CreateUpdateProductWebView() override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
