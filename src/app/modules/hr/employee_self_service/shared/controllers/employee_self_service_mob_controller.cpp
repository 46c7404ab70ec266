/*
 * Loads the signed-in person's record, lets the form edit it and writes it back. Two copies carry
 * the work: m_profile takes the edits, and m_loaded keeps the state last read or saved, so that
 * saveBody can tell what changed. Uploads put a file in storage at once, but its address reaches
 * the person's record only with the next save. Saving needs a successful load first, because only
 * that turns the save flag on. Work that outlasts a wait is tied to the controller's life token.
 */
#include "app/modules/hr/employee_self_service/shared/controllers/employee_self_service_mob_controller.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/session/session.h"
#include "app/core/utils/object_storage_paths.h"
#include "app/core/utils/url_utils.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/hr/shared/hr_messages.h"
#include "data/remote/v1/core/error_translator.h"
#include "data/remote/v1/users/users_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/route_context.h"

#include <boost/json.hpp>

namespace {

// The storage folder of the member's upload (`folderOf` their id); none, after the toast that
// says why, while the profile has no id (`noIdText`) or the id no folder (`failedText`).
std::optional<QString> uploadFolder(const QString& id, std::optional<QString> (*folderOf)(const QString&),
                                    const QString& noIdText, const QString& failedText)
{
    // The empty id is caught first, so `folderOf` is never asked about one and each cause gets its
    // own message.
    if (id.isEmpty()) {
        fw::toastError(noIdText);
        return std::nullopt;
    }
    std::optional<QString> folder = folderOf(id);
    if (!folder)
        fw::toastError(failedText);
    return folder;
}

} // namespace

// The base is initialised before any member, so it reads the image picker while `ports` is still
// whole; the move into m_ports comes last.
EmployeeSelfServiceMobController::EmployeeSelfServiceMobController(User signedIn, EmployeeSelfServicePorts ports)
    : BaseController(ports.imagePicker),
      m_profile(std::move(signedIn)),
      m_ports(std::move(ports))
{
    // Name, e-mail and phone must be filled in; address and emergency contact join the form but
    // may stay empty.
    const QString required = TranslationKeys::textErrorRequired();
    for (fw::FormField* f : {&nameField, &emailField, &phoneField})
        f->setRequired(true, required);
    for (fw::FormField* f : {&nameField, &emailField, &phoneField, &addressField, &emergencyContactField})
        form.add(*f);
    // Submitting from the form runs the same coroutine as the button, and saveProfile checks the
    // save flag itself, so this path can't get past a disabled button.
    form.setOnSubmit([this] { fw::spawn(saveProfile(), QStringLiteral("selfService.save")); });
}

void EmployeeSelfServiceMobController::onReady()
{
    BaseController::onReady();
    fw::spawn(loadUserData(), QStringLiteral("selfService.load"));
}

QCoro::Task<void> EmployeeSelfServiceMobController::loadUserData()
{
    const QString id = m_profile.id.trimmed();
    // Without an id there is nothing to ask for; the page then stays without a loaded record, and
    // saving is not turned on.
    if (id.isEmpty())
        co_return;
    isLoadingDocuments.set(true);
    auto fetching = UsersApi::getUserById(id);
    const UsersApi::MapResult reply = co_await fw::guarded(lifeToken(), std::move(fetching));
    // Cleared before the reply is judged, so that the failure exits below can't leave the ring
    // turning.
    isLoadingDocuments.set(false);
    const boost::json::value* users = reply.isFailure() || !reply.data() ? nullptr : reply.data()->if_contains("Users");
    // A usable reply has a "Users" array whose first entry is an object; a failed request, a
    // missing key or an empty array all end in the same message.
    if (!users || !users->is_array() || users->as_array().empty() || !users->as_array().front().is_object()) {
        // Save stays off: without the record there is nothing sound to write back.
        fw::toastError(hr_messages::failureText(reply.error()));
        co_return;
    }
    jsonio::ReadStatus status;
    User fetched = User::fromMap(users->as_array().front().as_object(), status);
    // A record that reads badly or carries another id is refused before anything is assigned,
    // since editing it could write wrong data over this person's own.
    if (!status.ok() || fetched.id.trimmed() != id) {
        qCWarning(lcBusiness) << "self-service profile reply not read for the signed-in user";
        fw::toastError(hr_messages::failureText(std::nullopt));
        co_return;
    }
    // Both copies start out equal. From here on only m_profile takes edits, until a successful
    // save brings m_loaded level again.
    m_profile = fetched;
    m_loaded = std::move(fetched);
    profileImageUrl.set(m_profile.imageUrl);
    setValues();
    documentsFromRecord();
    // Turned on last, after fields and documents hold the record, so a save can't send the form
    // before it is filled.
    isSaveEnabled->set(true);
}

void EmployeeSelfServiceMobController::setValues()
{
    nameField.text.set(m_profile.name);
    emailField.text.set(m_profile.email);
    phoneField.text.set(m_profile.phoneNo);
    addressField.text.set(m_profile.address);
    emergencyContactField.text.set(m_profile.emergencyContact);
}

void EmployeeSelfServiceMobController::documentsFromRecord()
{
    std::vector<EmployeeDocument> documents;
    // The record holds bare addresses, so each entry gets the same type text and the member's id;
    // validate() later takes only the addresses back.
    for (const QString& url : m_profile.documents) {
        EmployeeDocument d;
        d.employeeId = m_profile.id;
        d.documentUrl = url;
        d.documentType = QStringLiteral("Document");
        documents.push_back(std::move(d));
    }
    employeeDocuments.set(std::move(documents));
}

QCoro::Task<void> EmployeeSelfServiceMobController::uploadProfileImage()
{
    const std::optional<QString> folder = uploadFolder(m_profile.id.trimmed(), &ObjectStoragePaths::businessUserProfileImage,
                                                       QStringLiteral("User id is required before uploading profile image."),
                                                       QStringLiteral("Failed to upload image. Please try again."));
    if (!folder)
        co_return;
    // Set only after the folder is known, so the early return above can't leave the badge hidden
    // behind the ring.
    isUploadingImage.set(true);
    const fw::LifeToken life = lifeToken();
    // The callback may come after the page has closed, so it asks the life token before touching
    // any member.
    auto capturing = captureImage(ImageSourceKind::gallery, *folder, [this, life](const QString& address) {
        if (!life.alive())
            return;
        profileImageUrl.set(address);
        m_profile.imageUrl = address;
        fw::toastSuccess(QStringLiteral("Profile image uploaded successfully"));
    }, {});
    co_await fw::guarded(life, std::move(capturing));
    // Picked and stored, closed, or failed (the picker said why): the badge shows its icon again.
    isUploadingImage.set(false);
}

QCoro::Task<void> EmployeeSelfServiceMobController::uploadDocument()
{
    const QString id = m_profile.id.trimmed();
    const std::optional<QString> folder =
        uploadFolder(id, &ObjectStoragePaths::userDocuments, QStringLiteral("User id is required before uploading documents."),
                     QStringLiteral("Failed to upload document. Please try again."));
    if (!folder)
        co_return;
    const fw::LifeToken life = lifeToken();
    auto capturing = captureImage(ImageSourceKind::gallery, *folder, [this, life, id](const QString& address) {
        if (!life.alive())
            return;
        EmployeeDocument d;
        d.employeeId = id;
        d.documentUrl = address;
        d.documentType = QStringLiteral("Document");
        // Only the shown list grows here. If the record held [a] and b is added, the next save
        // finds [a, b] unlike [a] and sends both addresses.
        employeeDocuments.append(std::move(d));
        fw::toastSuccess(QStringLiteral("Document uploaded successfully"));
    }, {});
    co_await fw::guarded(life, std::move(capturing));
}

void EmployeeSelfServiceMobController::downloadDocument(const EmployeeDocument& document)
{
    if (document.documentUrl.trimmed().isEmpty()) {
        fw::toastError(QStringLiteral("Document URL is empty"));
        return;
    }
    // Only an https address opens: a stored record could name a local file or a script.
    const QString address = document.openableDocumentUrl();
    if (address.isEmpty() || UrlUtils::launchURLInBrowser(address)) {
        fw::toastError(QStringLiteral("Failed to open document. Please try again."));
        return;
    }
    fw::toastSuccess(QStringLiteral("Opening document..."));
}

// Besides checking, this copies the form into m_profile, but only when every field passes, so a
// refused save leaves the profile as it was. The texts are copied untrimmed; saveBody trims them.
bool EmployeeSelfServiceMobController::validate()
{
    if (!form.validateAll())
        return false;
    m_profile.name = nameField.text.value();
    m_profile.email = emailField.text.value();
    m_profile.phoneNo = phoneField.text.value();
    m_profile.address = addressField.text.value();
    m_profile.emergencyContact = emergencyContactField.text.value();
    // An empty address is passed over, so the picture address already in the profile is kept and
    // not wiped.
    if (!profileImageUrl.value().isEmpty())
        m_profile.imageUrl = profileImageUrl.value();
    QStringList documents;
    for (const EmployeeDocument& d : employeeDocuments.value())
        documents << d.documentUrl;
    m_profile.documents = documents;
    return true;
}

// Name, e-mail, address and emergency contact are always sent, so an emptied address is sent too.
// Picture, documents and phone go only when they differ from `loaded`: a phone of "555 " against
// "555" is equal after trimming and is left out.
boost::json::object EmployeeSelfServiceMobController::saveBody(const User& edited, const User& loaded)
{
    boost::json::object body;
    const auto put = [&body](const char* key, const QString& text) { body[key] = jsonio::str(text.trimmed()); };
    put("name", edited.name);
    put("email", edited.email);
    put("address", edited.address);
    put("emergencyContact", edited.emergencyContact);
    if (edited.imageUrl.trimmed() != loaded.imageUrl.trimmed())
        put("imageUrl", edited.imageUrl);
    // The lists are compared exactly, order included, and a difference sends the whole list, not
    // just the added entries.
    if (edited.documents != loaded.documents)
        body["documents"] = jsonio::textList(edited.documents);
    if (edited.phoneNo.trimmed() != loaded.phoneNo.trimmed())
        put("phoneNo", edited.phoneNo);
    return body;
}

QCoro::Task<void> EmployeeSelfServiceMobController::saveProfile()
{
    // The flag doubles as a lock: it is off before the first load and during a request, so a
    // second tap or submit returns here.
    if (!isSaveEnabled->value())
        co_return;
    if (!validate()) {
        fw::toastError(TranslationKeys::input_and_then_proceed());
        co_return;
    }
    const fw::LifeToken life = lifeToken();
    isSaveEnabled->set(false);
    try {
        auto saving = UsersApi::updateUser(saveBody(m_profile, m_loaded), m_profile.id, true);
        const UsersApi::MapResult reply = co_await fw::guarded(life, std::move(saving));
        // Released as soon as the reply is in, before it is judged, so a refused save can be tried
        // again.
        isSaveEnabled->set(true);
        if (reply.isFailure()) {
            fw::toastError(hr_messages::failureText(reply.error()));
            co_return;
        }
        // The signed-in record keeps what the back end now holds for these fields.
        User stored = Session::getLoggedInUser();
        // The session is read after the wait and may by then belong to someone else; it is changed
        // only while it still holds this member.
        if (stored.id == m_profile.id) {
            stored.name = m_profile.name.trimmed();
            stored.email = m_profile.email.trimmed();
            stored.address = m_profile.address.trimmed();
            stored.emergencyContact = m_profile.emergencyContact.trimmed();
            stored.imageUrl = m_profile.imageUrl.trimmed();
            stored.documents = m_profile.documents;
            Session::storeLoggedInUser(stored);
        }
        // The saved state becomes the new base for comparison, so a second save doesn't send the
        // same picture, documents or phone again.
        m_loaded = m_profile;
        auto shown = m_ports.dialogs->success(TranslationKeys::textSuccess(), QStringLiteral("Profile updated successfully"),
                                              TranslationKeys::textContinue());
        co_await fw::guarded(life, std::move(shown));
        // Closing is optional, as the port may be unset; the result true tells the opener that
        // something was saved.
        if (m_ports.close)
            m_ports.close(std::any(fw::ArgMap{{QStringLiteral("result"), true}}));
    } catch (const fw::OwnerGone&) {
        // The owner's end is no failed save: it is passed on before the general handler can turn
        // it into an error toast.
        throw;
    } catch (const std::exception& e) {
        // The flag is a member, so it is touched only while the controller lives; turning it on
        // again lets the person retry after the error.
        if (life.alive())
            isSaveEnabled->set(true);
        fw::toastError(remote::ApiErrorResolver::fromException(&e));
    }
}
