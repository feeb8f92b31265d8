/*
 * Resolves icons by name from the icon theme, switching once to the Tango theme when no real theme
 * is set.
 */
#include "themeicon.h"

#include <QStandardPaths>
#include <QStringList>

namespace torval::gui {

QIcon themeIcon(const char *name)
{
    // The static initializer runs once per process; it acts only when the theme is empty or just
    // hicolor, appends every data-directory "icons" folder not yet searched, then selects Tango.
    static const bool themeChosen = [] {
        if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
            QStringList paths = QIcon::themeSearchPaths();
            for (const QString &dir : QStandardPaths::locateAll(
                     QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory))
                if (!paths.contains(dir))
                    paths << dir;
            QIcon::setThemeSearchPaths(paths);
            QIcon::setThemeName(QStringLiteral("Tango"));
        }
        return true;
    }();
    Q_UNUSED(themeChosen);
    return QIcon::fromTheme(QString::fromLatin1(name));
}

} // namespace torval::gui
