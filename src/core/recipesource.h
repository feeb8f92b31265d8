#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace torval {

// One food line of a shipped recipe: the food's number in the food table,
// the grams for the whole recipe and the food's name as a check.
struct SourceRecipeLine
{
    qint64 food = 0;
    double grams = 0;
    QString foodName;
};

// A shipped recipe as its text file in data/rezepte/ holds it: the header
// lines "Bezeichnung:", "Kategorie:", "Datum:", "Autor:", "Info:", then
// "Zutaten:" with one "NM_Nr;Gramm;Nahrungsmittel" per line, then "Text:"
// and the recipe text up to the end of the file.
struct SourceRecipe
{
    QString name;
    QString category;
    QDate date;
    QString author;
    QString info;
    QList<SourceRecipeLine> lines;
    QString text; // lines joined with "\n"
};

// Throws Error naming the source (a file name) and the line at fault.
SourceRecipe parseRecipeSource(const QString &text, const QString &source = QString());

// Every *.txt of the folder, in file name order. Throws Error.
QList<SourceRecipe> readRecipeSources(const QString &dir);

} // namespace torval
