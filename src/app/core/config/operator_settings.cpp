/*
 * Collects the operator's settings from environment variables and at most one JSON file, checks
 * each by its kind, and lays the accepted ones over the environment map. One table of keys drives
 * the work: load reports file keys that are not in it, then walks it row by row, taking the
 * environment value first and the file's otherwise. A reader object writes accepted values and
 * problems into the result being built. A bad value never stops the load; it is left out and gets
 * a line in the problems list.
 */
#include "app/core/config/operator_settings.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "data/remote/api_root_policy.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>

using namespace jsonio;

namespace {

// The kind selects the check in operatorRefusalOf. Handles is the exception: its value is an
// object, which acceptHandles checks entry by entry.
enum class OperatorValueKind { RestRoot, SocketRoot, HttpsAddress, Email, Phone, Handles };

struct OperatorKey {
    const char* key; // in the settings file and the environment map
    const char* env; // nullptr: settings file only
    OperatorValueKind kind;
};

// A new text setting of an existing kind needs just a row here, since both the unknown-key check
// and the reading loop in load go through this table.
constexpr OperatorKey kOperatorKeys[] = {
    {"apiBaseUrl", "MORVESSA_API_ROOT", OperatorValueKind::RestRoot},
    {"socketBaseUrl", "MORVESSA_SOCKET_ROOT", OperatorValueKind::SocketRoot},
    {"desktopUpdateManifestUrl", "MORVESSA_UPDATE_MANIFEST_URL", OperatorValueKind::HttpsAddress},
    {"desktopUpdateUrl", "MORVESSA_UPDATE_URL", OperatorValueKind::HttpsAddress},
    {"supportEmail", "MORVESSA_SUPPORT_EMAIL", OperatorValueKind::Email},
    {"supportWhatsapp", "MORVESSA_SUPPORT_WHATSAPP", OperatorValueKind::Phone},
    {"supportChatUrl", "MORVESSA_SUPPORT_CHAT_URL", OperatorValueKind::HttpsAddress},
    {"socialHandles", nullptr, OperatorValueKind::Handles},
};

// Other names inside "socialHandles" are reported and dropped.
constexpr const char* kOperatorHandleKeys[] = {"linkedIn", "youtube", "instagram", "tiktok", "facebook"};

const QString kOperatorLoopbackOnly =
    QStringLiteral("plain HTTP is allowed only to this machine (127.0.0.1, ::1 or localhost); use https://");

// Why `text` is refused for a key of `kind`; empty when it is accepted.
QString operatorRefusalOf(OperatorValueKind kind, const QString& text)
{
    switch (kind) {
    case OperatorValueKind::RestRoot:
        switch (remote::checkApiRoot(text, false)) {
        case remote::RootRefusal::None: return {};
        case remote::RootRefusal::InvalidAddress: return QStringLiteral("not a web address");
        case remote::RootRefusal::PlainHttpToAnotherHost: return kOperatorLoopbackOnly;
        case remote::RootRefusal::NotHttps:
            return QStringLiteral("only https:// is accepted (plain http:// only to this machine)");
        }
        return QStringLiteral("not a web address");
    case OperatorValueKind::SocketRoot: {
        // Strict mode makes QUrl reject malformed text instead of repairing it. The host test is
        // separate because an address can parse without having a host.
        const QUrl url(text, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty())
            return QStringLiteral("not a web address");
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("https") || scheme == QLatin1String("wss"))
            return {};
        if (scheme == QLatin1String("http") || scheme == QLatin1String("ws"))
            return remote::isLoopbackHost(url.host()) ? QString() : kOperatorLoopbackOnly;
        return QStringLiteral("only https:// or wss:// is accepted");
    }
    case OperatorValueKind::HttpsAddress: {
        const QUrl url(text, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty() || url.scheme().toLower() != QLatin1String("https"))
            return QStringLiteral("only an https:// address is accepted");
        return {};
    }
    case OperatorValueKind::Email: {
        const int at = text.indexOf(u'@');
        // There must be exactly one @ with text on both sides. In "a@b" it is at 1 of 3 characters
        // and passes; "@b" has it at 0, "a@" has it at the last position, and in "a@b@c" the first
        // (1) and last (3) differ.
        if (at <= 0 || at != text.lastIndexOf(u'@') || at == text.size() - 1 || text.contains(u' '))
            return QStringLiteral("not an e-mail address");
        return {};
    }
    case OperatorValueKind::Phone: {
        // The digits must follow the plus without separators: "+123456" passes with six, while
        // "+12 3456" fails on the blank.
        static const QRegularExpression phone(QStringLiteral("^\\+[0-9]{6,15}$"));
        return phone.match(text).hasMatch() ? QString() : QStringLiteral("not an international phone number (+ and digits)");
    }
    case OperatorValueKind::Handles: break;
    }
    return {};
}

// Holds a reference to the result being filled, so that result must outlive the reader, and its
// `values` must be set before either accept method runs, as both dereference it.
struct OperatorReader {
    OperatorSettings& out;

    void refuse(const QString& where, const QString& what, const QString& why)
    {
        // The three texts are filled in by one call, so a "%1" inside the operator's own value is
        // not taken for a placeholder.
        out.problems.append(QStringLiteral("%1: %2 refused: %3").arg(where, what, why));
    }

    // Accepts one text value, or records why not.
    void acceptText(const OperatorKey& k, const QString& where, const QString& raw)
    {
        // The trimmed text is what gets checked, quoted in a problem and stored, so blanks around
        // a value do no harm.
        const QString text = raw.trimmed();
        const QString why = operatorRefusalOf(k.kind, text);
        if (!why.isEmpty()) {
            refuse(where, QStringLiteral("\"%1\"").arg(text), why);
            return;
        }
        (*out.values)[k.key] = toJsonString(text);
    }

    void acceptHandles(const QString& where, const Value& value)
    {
        if (!value.is_object()) {
            refuse(where, QStringLiteral("the value"), QStringLiteral("expected an object of texts"));
            return;
        }
        Object handles;
        // Handles are judged one at a time: a bad one is reported and skipped, and the others are
        // still kept.
        for (const auto& entry : value.as_object()) {
            const QString name = toQString(entry.key());
            const bool known = std::any_of(std::begin(kOperatorHandleKeys), std::end(kOperatorHandleKeys),
                                           [&](const char* h) { return entry.key() == h; });
            if (!known) {
                out.problems.append(QStringLiteral("%1: \"%2\" is not a known handle; ignored").arg(where, name));
                continue;
            }
            // A blank handle is reported here, unlike a blank top-level text in the file, which
            // load passes over silently.
            if (!entry.value().is_string() || readTrimmedText(&entry.value()).isEmpty()) {
                refuse(QStringLiteral("%1.%2").arg(where, name), QStringLiteral("the value"), QStringLiteral("expected a text"));
                continue;
            }
            handles[entry.key()] = toJsonString(readTrimmedText(&entry.value()));
        }
        // When no handle was accepted the key is not stored at all, so applyTo leaves the map's
        // own "socialHandles" as it was.
        if (!handles.empty())
            (*out.values)["socialHandles"] = std::move(handles);
    }

    // Reads the settings file; returns its top-level object, or nothing with a problem recorded.
    std::optional<Object> readFile(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            out.problems.append(QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString()));
            return std::nullopt;
        }
        // At most 1,048,576 bytes are read, which bounds the memory used when a wrong, very large
        // file is named.
        const auto parsed = parseText(file.read(1024 * 1024));
        if (!parsed || !parsed->is_object()) {
            out.problems.append(QStringLiteral("%1: not a JSON object").arg(path));
            return std::nullopt;
        }
        return parsed->as_object();
    }
};

} // namespace

bool OperatorSettings::backEndConfigured() const
{
    // A refused root is never stored, so it counts as not configured. The null test covers a
    // default-constructed object that load did not fill.
    return values && values->contains("apiBaseUrl");
}

QString OperatorSettings::whereToConfigure(const QStringList& candidateFiles)
{
    QString text = QStringLiteral("Set the environment variable MORVESSA_API_ROOT to the back end's REST root "
                                  "(an https:// address), or write it as \"apiBaseUrl\" in a settings file");
    // With two candidates the sentence continues ": first or second"; with none it goes straight
    // on to MORVESSA_CONFIG.
    if (!candidateFiles.isEmpty())
        text += QStringLiteral(": ") + candidateFiles.join(QStringLiteral(" or "));
    text += QStringLiteral(" (or the file named by MORVESSA_CONFIG).");
    return text;
}

namespace operator_settings {

QString userFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Qt gives an empty folder when it cannot determine the location; passing the emptiness on
    // avoids a path in the root folder.
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/morvessa.json");
}

QString systemFilePath()
{
    return QStringLiteral("/etc/morvessa/morvessa.json");
}

Sources defaultSources()
{
    Sources s;
    s.environment = QProcessEnvironment::systemEnvironment();
    // The user's file goes in before the system one because load stops at the first candidate that
    // exists.
    if (const QString user = userFilePath(); !user.isEmpty())
        s.candidateFiles.append(user);
    s.candidateFiles.append(systemFilePath());
    return s;
}

OperatorSettings load(const Sources& sources)
{
    OperatorSettings out;
    // Created before the reader is used, since the reader writes through this pointer. It
    // therefore exists, possibly empty, in every loaded result.
    out.values = std::make_shared<Object>();
    OperatorReader reader{out};

    std::optional<Object> fileValues;
    const QString named = sources.environment.value(QStringLiteral("MORVESSA_CONFIG")).trimmed();
    if (!named.isEmpty()) {
        // Recorded before the read, so `file` names the file even if it turns out to be unreadable
        // or not a JSON object.
        out.file = named;
        fileValues = reader.readFile(named);
    } else {
        for (const QString& candidate : sources.candidateFiles) {
            // Existence alone decides. If the user's file exists but cannot be parsed, the system
            // file is not tried, and the settings then come from the environment alone.
            if (QFileInfo::exists(candidate)) {
                out.file = candidate;
                fileValues = reader.readFile(candidate);
                break;
            }
        }
    }

    if (fileValues) {
        for (const auto& entry : *fileValues) {
            const bool known = std::any_of(std::begin(kOperatorKeys), std::end(kOperatorKeys),
                                           [&](const OperatorKey& k) { return entry.key() == k.key; });
            if (!known)
                out.problems.append(QStringLiteral("%1: unknown key \"%2\" ignored").arg(out.file, toQString(entry.key())));
        }
    }

    for (const OperatorKey& k : kOperatorKeys) {
        const QString envName = k.env ? QString::fromLatin1(k.env) : QString();
        // A variable that is unset or holds just blanks counts as not given, so the file's value
        // is used. A row without a variable name also ends up here with an empty text.
        const QString envValue = envName.isEmpty() ? QString() : sources.environment.value(envName).trimmed();
        if (!envValue.isEmpty()) {
            // The environment wins; a refused value is not replaced by the file's.
            reader.acceptText(k, envName, envValue);
            continue;
        }
        if (!fileValues)
            continue;
        const Value* v = find(*fileValues, k.key);
        if (!isSet(v))
            continue;
        const QString where = QStringLiteral("%1: \"%2\"").arg(out.file, QString::fromLatin1(k.key));
        // A blank text matches none of these branches: it is neither stored nor reported, and the
        // map keeps its own value.
        if (k.kind == OperatorValueKind::Handles) {
            reader.acceptHandles(where, *v);
        } else if (!v->is_string()) {
            reader.refuse(where, QStringLiteral("the value"), QStringLiteral("expected a text"));
        } else if (!readTrimmedText(v).isEmpty()) {
            reader.acceptText(k, where, toQString(v->get_string()));
        }
    }
    return out;
}

void applyTo(Object& map, const OperatorSettings& settings)
{
    if (!settings.values)
        return;
    // Each value replaces the map's value whole. If the map has two social handles and the
    // settings give one, just that one remains; keys the settings do not have are left alone.
    for (const auto& entry : *settings.values)
        map[entry.key()] = entry.value();
}

} // namespace operator_settings
