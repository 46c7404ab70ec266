// A credential store that two processes of a test share: one file per entry in a private
// temporary folder, as the operating system's store is shared by every copy of the program.
#pragma once

#include "app/core/secure/secure_store.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

namespace testsupport {

class FileSecureStore : public SecureStore {
public:
    explicit FileSecureStore(QString folder) : m_folder(std::move(folder)) {}

    QCoro::Task<ReadResult> read(QString key) override
    {
        QFile file(m_folder + u'/' + key);
        ReadResult result;
        if (file.exists()) {
            if (file.open(QIODevice::ReadOnly))
                result.value = file.readAll();
            else
                result.status = Status{Error::Other, QStringLiteral("cannot read")};
        }
        co_return result;
    }
    QCoro::Task<Status> write(QString key, QByteArray value) override
    {
        QSaveFile file(m_folder + u'/' + key);
        if (!file.open(QIODevice::WriteOnly) || file.write(value) != value.size() || !file.commit())
            co_return Status{Error::Other, QStringLiteral("cannot write")};
        co_return Status{};
    }
    QCoro::Task<Status> remove(QString key) override
    {
        QFile::remove(m_folder + u'/' + key);
        co_return Status{};
    }

private:
    QString m_folder;
};

} // namespace testsupport
