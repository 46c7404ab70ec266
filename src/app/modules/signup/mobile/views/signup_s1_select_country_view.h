// The sign-up country screen: the intro background over the whole page, the country-screen logo
// above the country picture in the middle, and at the bottom a read-only, fully rounded country
// field (the field component's country picker, showing only the name, with a forward arrow) and
// "Continue", which opens the intro onboarding on top. The field's text and form key come from the
// shared form-field registry under "SignupS1SelectCountryView" + "phoneNumberField", so each
// opening finds the same field state.
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

class FormFieldKey;
class SignupS1SelectCountryController;
class TextEditingController;

class SignupS1SelectCountryView final : public fw::ControllerView<SignupS1SelectCountryController> {
public:
    static inline const QString kFieldName = QStringLiteral("SignupS1SelectCountryView") + QStringLiteral("phoneNumberField");

    explicit SignupS1SelectCountryView(std::shared_ptr<SignupS1SelectCountryController> controller, QWidget* parent = nullptr);
    ~SignupS1SelectCountryView() override;
    // The page of the route "/signup/select-country".
    static QWidget* page(const fw::RouteContext& ctx);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::shared_ptr<TextEditingController> m_text;
    std::shared_ptr<FormFieldKey> m_key;
    QWidget* m_background = nullptr;
};
