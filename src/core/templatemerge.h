#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace torval {

// Form templates (".FVL"): lines of a text file holding declarations between
// "<<" and ">>" that are replaced by the current values of the program's
// tables:
//   <<Date>>                          today's date
//   <<"Table.adt"."Field">>           a field of the table's current record
//   <<"Table.adt"."Field,6">>         the same, cut or padded to 6 characters
//   <<REPEAT "Table.adt">>            the rest of the line once per record
// The merge works on the raw text of the file, line by line.
//
// A value goes into a plain-text template as it is. Into an RTF template it
// goes as RTF text (rtfText), so that it reads as it is stored: a memo's line
// breaks stay line breaks, a tab a tab, the characters RTF reserves ("\",
// "{", "}") are escaped. The declared width counts the stored characters.

// How a field's value is formed.
enum class TemplateFieldKind { Boolean, Float, Other };

// One table a template can name. Its rows are walked only by a REPEAT.
class TemplateTable
{
public:
    virtual ~TemplateTable() = default;
    // Whether the table has a field of that name (letter case ignored).
    virtual bool hasField(const QString &field) const = 0;
    virtual TemplateFieldKind kind(const QString &field) const = 0;
    // The field of the current record: for Boolean whether it is true, for
    // Float the number (empty when the field is empty), for Other the text
    // as the table shows it.
    virtual bool boolean(const QString &field) const = 0;
    virtual std::optional<double> number(const QString &field) const = 0;
    virtual QString text(const QString &field) const = 0;
    virtual void first() = 0;
    virtual bool atEnd() const = 0; // past the last record (or no record)
    virtual void next() = 0;
};

// The tables of the program, found by their file names (letter case
// ignored); nullptr for a name that reaches none.
class TemplateTables
{
public:
    virtual ~TemplateTables() = default;
    virtual TemplateTable *find(const QString &fileName) = 0;
};

// The merge's amount format: two decimals, points between groups of three
// digits ("1234,5" gives "1.234,50"). Throws ConversionError for a text that
// is not a number.
QString formatAmount(const QString &numberText);

// How many declarations one line may replace before the merge stops
// re-scanning it: a value that holds its own declaration would otherwise be
// merged without end.
constexpr int kMaxReplacementsPerLine = 1000;

// How values go into the template's lines.
enum class TemplateText { Plain, Rtf };

// An RTF template is one whose first line that is not blank starts with
// "{\rtf".
TemplateText templateTextOf(const QStringList &lines);

// The result of a merge.
struct MergeResult
{
    QStringList lines;    // the produced lines
    QStringList messages; // to show, in order (an unclosed "<<" once per line)
};

// Replaces every declaration of one line and appends the line to out (or
// only a message when a "<<" is not closed). Throws Error with the table
// layer's message for an unknown field ("Das Feld 'X' wurde nicht
// gefunden") and ConversionError for a width that is not a whole number.
void mergeLine(const QString &line, TemplateTables &tables, const QDate &today, MergeResult &out,
               TemplateText text = TemplateText::Plain);

// The whole template, REPEAT lines walked over their tables' records; values
// go in as the template's kind of text asks.
MergeResult runFormTemplate(const QStringList &lines, TemplateTables &tables, const QDate &today);

// The message for a "<<" without its ">>".
QString unclosedDeclarationMessage();

} // namespace torval
