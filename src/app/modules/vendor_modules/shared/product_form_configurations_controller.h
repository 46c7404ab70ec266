// Which fields of the product form the product editor offers ("isAvailable") and requires
// ("isRequired"), for the whole platform: the "productFormFields" table of the app configuration's
// form field settings, edited here and sent to the back end on Save.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/modules/base/base_controller.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <memory>
#include <utility>
#include <vector>

class ControllerDialogs;

class ProductFormConfigurationsController : public BaseController {
public:
    struct Field {
        QString id;
        jsonio::Object settings;
        friend bool operator==(const Field&, const Field&) = default;
    };

    explicit ProductFormConfigurationsController(std::shared_ptr<ControllerDialogs> dialogs);
    ~ProductFormConfigurationsController() override;

    // The fields in their "showOrder" (absent: after all numbered ones).
    fw::Rx<std::vector<Field>> formFields;

    // The table ordered for the screen.
    static std::vector<Field> ordered(const jsonio::Object& table);
    // Whether the field's flag may be switched here, and whether it is on.
    static bool canToggle(const Field& field, const QString& flag);
    static bool isOn(const Field& field, const QString& flag);
    static QString labelOf(const Field& field);

    // Flips "isAvailable" or "isRequired" of the field; nothing for an unmodifiable field.
    void toggleFieldValue(const QString& fieldId, const QString& flag);
    // Asks, then sends the table; the success dialog leads to the dashboard.
    QCoro::Task<void> sendUpdateRequest();
    // The table as sent.
    jsonio::Object table() const;

protected:
    void onReady() override;

private:
    std::shared_ptr<ControllerDialogs> m_dialogs;
    bool m_saving = false;
};
