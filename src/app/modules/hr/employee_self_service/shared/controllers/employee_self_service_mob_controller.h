// A staff member's own profile on the phone: name, e-mail, phone, address and emergency contact,
// a profile picture and the documents they keep with the business. Only the signed-in person's
// record is read and written, and of it only those fields: their role, status and businesses are
// never sent, so the screen cannot change them even with a stale or altered copy.
//
// The fields start empty and fill from the record the back end returns; Save is offered only
// after that load, so a failed load never writes what another person typed on this device or
// what an old copy held. The phone number signs the person in: it is sent only when it was
// changed, and the back end then asks for the number to be verified first.
//
// A picture or a document is stored when it is picked, but belongs to the profile only once
// "Save Profile" succeeds; the toasts say so.
#pragma once

#include "app/models/payroll.h"
#include "app/models/user.h"
#include "app/modules/base/base_controller.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QString>

#include <any>
#include <functional>
#include <memory>

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

class ControllerDialogs;

struct EmployeeSelfServicePorts {
    std::shared_ptr<ControllerDialogs> dialogs;
    // Closes the screen with the result the screen below reads.
    std::function<void(std::any result)> close;
    std::shared_ptr<ImagePickerSource> imagePicker; // none: the program's own image chooser
};

class EmployeeSelfServiceMobController : public BaseController {
public:
    EmployeeSelfServiceMobController(User signedIn, EmployeeSelfServicePorts ports);

    fw::FormField nameField;
    fw::FormField emailField;
    fw::FormField phoneField;
    fw::FormField addressField;
    fw::FormField emergencyContactField;
    fw::FormGroup form;

    fw::RxList<EmployeeDocument> employeeDocuments;
    fw::Rx<bool> isLoadingDocuments{false};
    fw::Rx<QString> profileImageUrl;
    fw::Rx<bool> isUploadingImage{false};
    // Save takes presses only after the record loaded, and not while a save runs.
    std::shared_ptr<fw::Rx<bool>> isSaveEnabled = std::make_shared<fw::Rx<bool>>(false);

    const User& profileUser() const { return m_profile; }

    QCoro::Task<void> loadUserData();
    void setValues();
    QCoro::Task<void> uploadProfileImage();
    QCoro::Task<void> uploadDocument();
    void downloadDocument(const EmployeeDocument& document);
    // The required fields filled; copies the inputs into the record.
    bool validate();
    QCoro::Task<void> saveProfile();

    // The body of the save: the profile's own fields of `edited`, the phone only when it differs
    // from `loaded`.
    static boost::json::object saveBody(const User& edited, const User& loaded);

protected:
    void onReady() override;

private:
    void documentsFromRecord();

    User m_profile; // the record as shown and edited
    User m_loaded;  // the record as the back end last returned it
    EmployeeSelfServicePorts m_ports;
};
