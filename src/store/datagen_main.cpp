// Builds the data directory beside the program from the shipped sources,
// or (--derive) computes the dishes of the sources' formulations.
#include "core/dishes.h"
#include "core/error.h"
#include "core/sourcedata.h"
#include "databuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Computes the dishes of SRC/gerichte against SRC/tables/Nahrung.adt.csv
// and writes SRC/tables/Nahrung.berechnet.csv; says what looks wrong.
int derive(const QString &sourceDir)
{
    using namespace torval;
    QTextStream err(stderr);
    const QDir src(sourceDir);
    // The base table serves two purposes: its rows fill the number-to-name map, and the whole
    // table is passed to deriveDishes.
    const SourceTable base = readSourceTable(src.filePath(QStringLiteral("tables/Nahrung.adt.csv")));
    const int nameColumn = base.column(QStringLiteral("Nahrungsmittel"));
    const int numberColumn = base.column(QStringLiteral("NM_Nr"));
    // Dish entries are inserted after the base rows, so a dish whose number matches a base food
    // replaces that food's name in the map.
    QHash<qint64, QString> nameOf;
    for (const QStringList &row : base.rows)
        nameOf.insert(row.value(numberColumn).toLongLong(), row.value(nameColumn));
    const QList<DishSource> dishes = readDishSources(src.filePath(QStringLiteral("gerichte")));
    for (const DishSource &d : dishes)
        nameOf.insert(d.number, d.name);
    const QList<DerivedDish> derived = deriveDishes(dishes, base);
    int warnings = 0;
    for (const DerivedDish &d : derived) {
        for (const DishIngredient &i : d.source.ingredients)
            if (!i.name.isEmpty() && i.name != nameOf.value(i.food)) {
                err << d.source.file << ", Zeile " << i.line << ": Nr. " << i.food << " heißt " << nameOf.value(i.food)
                    << ", nicht " << i.name << '\n';
                ++warnings;
            }
        // An empty result from implausibility means the values look plausible. Any other text is
        // printed as the reason.
        if (const QString off = implausibility(d.values); !off.isEmpty()) {
            err << d.source.file << ", Zeile " << d.source.line << ": " << d.source.name << ": " << off << '\n';
            ++warnings;
        }
    }
    // QSaveFile replaces the target only on commit, so a failed write leaves the previous
    // Nahrung.berechnet.csv untouched.
    QSaveFile out(src.filePath(QStringLiteral("tables/Nahrung.berechnet.csv")));
    if (!out.open(QIODevice::WriteOnly) || out.write(dishTableText(base.header, derived).toUtf8()) < 0 || !out.commit())
        throw Error(QStringLiteral("Die Datei ") + out.fileName() + QStringLiteral(" kann nicht geschrieben werden"));
    // Warnings are only reported and do not change the exit status of 0.
    QTextStream(stdout) << derived.size() << " berechnete Lebensmittel in " << out.fileName() << ", " << warnings
                        << " Hinweise\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        // "--derive" is tested first because the usage check below rejects any first argument
        // starting with "--".
        if (args.size() == 3 && args.at(1) == u"--derive")
            return derive(args.at(2));
        if (args.size() != 3 || args.at(1).startsWith(u"--")) {
            QTextStream(stderr) << "Aufruf: torval-datagen QUELLVERZEICHNIS DATENVERZEICHNIS\n"
                                   "        torval-datagen --derive QUELLVERZEICHNIS\n";
            // Exit status 2 means wrong usage, 1 means an Error was thrown, and 0 means success.
            return 2;
        }
        torval::store::buildDataDirectory(args.at(1), args.at(2));
    } catch (const torval::Error &e) {
        QTextStream(stderr) << e.message() << '\n';
        return 1;
    }
    return 0;
}
