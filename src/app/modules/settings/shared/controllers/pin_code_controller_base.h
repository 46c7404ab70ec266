// What the PIN create and PIN change screens share: the new PIN and its confirmation, the checks
// on them and the save. The save sends only {"pinCode"} for the signed-in user; once the back end
// accepts it the PIN is kept on this device as a hash only (PinVault), the success dialog shows,
// and its button closes the screen with {"result": true}. Nothing changes locally on a failure.
#pragma once

#include "app/modules/base/base_controller.h"
#include "framework/form_field.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <memory>

class ControllerDialogs;

class PinCodeControllerBase : public BaseController {
public:
    static constexpr int kPinLength = 6;
    static inline const QString kInvalidNewPin = QStringLiteral("Please enter valid pin code");
    static inline const QString kInvalidConfirmPin = QStringLiteral("Please enter valid confirm pin code");
    static inline const QString kPinsDiffer = QStringLiteral("New and Confirm pin codes dit not match");
    static inline const QString kRequestFailed = QStringLiteral("Error While requesting");
    static inline const QString kSuccessTitle = QStringLiteral("Success");

    explicit PinCodeControllerBase(std::shared_ptr<ControllerDialogs> dialogs);

    fw::FormField newPin;     // digits only, at most 6
    fw::FormField confirmPin; // digits only, at most 6
    // Checks the inputs in order (the first refusal is an error toast) and saves the new PIN.
    virtual QCoro::Task<void> validatePinAndNavigate() = 0;

protected:
    // Digits only, at most 6: the shaping every PIN field of these screens applies.
    static void shapeAsPin(fw::FormField& field);
    QCoro::Task<void> saveNewPin(QString pin, QString successMessage, QString failureLogPrefix);
    // The first thing wrong with the new PIN and its confirmation, in the order the person reads
    // them (an empty one asks for the input; `invalidNewPin` is the screen's own words), or empty
    // when both are right and the same.
    static QString newPinRefusal(const QString& pin, const QString& confirmation, const QString& invalidNewPin);
    // The refusal, if there is one, said in an error toast; true when there was none.
    static bool passes(const QString& refusal);

private:
    std::shared_ptr<ControllerDialogs> m_dialogs;
};
