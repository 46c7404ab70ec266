/*
 * Collects what the listed features need and start, and derives screen names from C++ type names
 * or from controller names and tags. typeNameInSignature cuts a type out of a compiler's function
 * signature, and screenNameOfType reduces such a type to its bare class name. A helper at the end
 * fills in a route row for a console page.
 */
#include "app/shell/feature.h"
#include "app/shell/screen_row.h"

#include <algorithm>

// The linear search keeps the order of first mention: features naming A, B and then B, C give A,
// B, C.
std::vector<fw::Port> requiredPortsOf(const std::vector<Feature>& features)
{
    std::vector<fw::Port> ports;
    for (const Feature& feature : features)
        for (const fw::Port& port : feature.ports)
            if (std::find(ports.begin(), ports.end(), port) == ports.end())
                ports.push_back(port);
    return ports;
}

void wireFeatureServices(const std::vector<Feature>& features)
{
    for (const Feature& feature : features)
        if (feature.services)
            feature.services();
}

namespace AppPages {

QString screenNameOfType(const QString& typeName)
{
    QString name = typeName;
    // MSVC writes the kind before the name.
    for (const QLatin1String kind : {QLatin1String("class "), QLatin1String("struct ")})
        if (name.startsWith(kind))
            name.remove(0, kind.size());
    // Template arguments go before the scope is cut. Otherwise the last "::" could be one inside
    // them, and "ui::Page<data::Item>" would end as "Item>" instead of "Page".
    if (const qsizetype arguments = name.indexOf(QLatin1Char('<')); arguments >= 0)
        name.truncate(arguments);
    if (const qsizetype scope = name.lastIndexOf(QLatin1String("::")); scope >= 0)
        name.remove(0, scope + 2);
    return name.trimmed();
}

QString typeNameInSignature(const QString& signature)
{
    // GCC and Clang: "QString AppPages::writtenTypeName() [with T = Name]" ("[T = Name]").
    if (const qsizetype at = signature.indexOf(QLatin1String("T = ")); at >= 0) {
        const qsizetype from = at + 4;
        // GCC can list further names after a semicolon, so the type ends there if there is one,
        // else at the closing bracket.
        qsizetype to = signature.indexOf(QLatin1Char(';'), from);
        if (to < 0)
            to = signature.lastIndexOf(QLatin1Char(']'));
        return signature.mid(from, to - from).trimmed();
    }
    // MSVC: "class QString __cdecl AppPages::writtenTypeName<struct Name>(void)".
    const qsizetype from = signature.indexOf(QLatin1Char('<')) + 1;
    const qsizetype to = signature.lastIndexOf(QLatin1String(">("));
    return from > 0 && to > from ? signature.mid(from, to - from).trimmed() : signature;
}

// A tag wins over the controller name. One ending at most is replaced: "OrdersController" gives
// "OrdersView", "HomeScreenController" gives "HomeScreenView", and "Dashboard" stays as it is.
QString screenNameOfParts(const QString& controllerName, const QString& tagName)
{
    QString name = tagName.isEmpty() ? controllerName : tagName;
    for (const QLatin1String word : {QLatin1String("Controller"), QLatin1String("Screen")})
        if (name.endsWith(word))
            return name.chopped(word.size()) + QLatin1String("View");
    return name;
}

} // namespace AppPages

// Access is set to signedIn because a row's default also asks for a business profile. The wrap and
// the guard flags keep the defaults of PageRow.
AppPages::PageRow platformConsoleRow(const QString& path, const QString& title, const QString& screenName, fw::PageFactory page,
                                     fw::Binding binding)
{
    return {.path = path,
            .title = title,
            .screenName = screenName,
            .access = AppPages::Access::signedIn,
            .shell = WebShellKind::console,
            .page = std::move(page),
            .bindings = {std::move(binding)}};
}
