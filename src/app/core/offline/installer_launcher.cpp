#include "app/core/offline/installer_launcher.h"

#include "app/core/utils/app_plateform.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>

namespace {
class SystemInstallerLauncher final : public InstallerLauncher {
public:
    bool supported() const override { return AppPlateform::canSelfUpdate; }

    Outcome launch(const QString& absolutePath, const QStringList& arguments) override
    {
        if (!supported())
            return Outcome::Unsupported;
        // A relative path would be looked up in the working folder or the search path.
        if (!QDir::isAbsolutePath(absolutePath))
            return Outcome::Failed;
        return QProcess::startDetached(absolutePath, arguments) ? Outcome::Started : Outcome::Failed;
    }
};
} // namespace

std::shared_ptr<InstallerLauncher> makeSystemInstallerLauncher()
{
    return std::make_shared<SystemInstallerLauncher>();
}
