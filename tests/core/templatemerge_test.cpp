/*
 * Tests runFormTemplate, which fills template lines from record tables, together with formatAmount
 * and templateTextOf. A fixture supplies two fake tables through FakeTables, keyed by upper-case
 * file name and lower-case field names, so names in templates match in any letter case. The cases
 * cover date and field declarations with widths, and REPEAT lines that give one copy per record.
 * They also cover unclosed declarations that are reported and dropped, errors that end the run, a
 * value holding its own declaration, and RTF escaping in templates that start with {\rtf.
 */
#include "core/error.h"
#include "core/templatemerge.h"

#include <QHash>
#include <QVariant>
#include <gtest/gtest.h>

using namespace torval;

namespace {

// A table of a few records; each field has one kind.
class FakeTable final : public TemplateTable
{
public:
    // Keys are lower-case field names; hasField and kind lower the asked name, so any case in a
    // template finds them.
    QHash<QString, TemplateFieldKind> kinds;
    QList<QHash<QString, QVariant>> rows;
    int current = 0;

    bool hasField(const QString &field) const override { return kinds.contains(field.toLower()); }
    TemplateFieldKind kind(const QString &field) const override { return kinds.value(field.toLower()); }
    // Gives an invalid QVariant once current is past the rows, so reading after the end yields
    // empty text, false and no number.
    QVariant cell(const QString &field) const
    {
        return current < rows.size() ? rows.at(current).value(field.toLower()) : QVariant();
    }
    bool boolean(const QString &field) const override { return cell(field).toBool(); }
    // An invalid cell yields nullopt, which keeps a missing value apart from zero.
    std::optional<double> number(const QString &field) const override
    {
        const QVariant v = cell(field);
        return v.isValid() ? std::optional<double>(v.toDouble()) : std::nullopt;
    }
    QString text(const QString &field) const override { return cell(field).toString(); }
    void first() override { current = 0; }
    // first, atEnd and next form the cursor that REPEAT walks; next does no bounds check, only
    // atEnd does.
    bool atEnd() const override { return current >= rows.size(); }
    void next() override { ++current; }
};

class FakeTables final : public TemplateTables
{
public:
    // Keys must be upper case, since find upper-cases the asked name; an unknown name gives null,
    // and the cases show such a table yields empty output.
    QHash<QString, FakeTable *> byName;
    TemplateTable *find(const QString &fileName) override { return byName.value(fileName.toUpper()); }
};

class Merge : public ::testing::Test
{
protected:
    FakeTable recipes;
    FakeTable lines;
    FakeTable foods;
    FakeTables tables;
    // Fixed date, so every date declaration expands to 11.12.2026.
    const QDate today{2026, 12, 11};

    void SetUp() override
    {
        // menge 1234.5 exercises amount formatting; fertig holds an invalid QVariant, which
        // boolean() turns into false and the merge prints as nein.
        recipes.kinds = {{QStringLiteral("bezeichnung"), TemplateFieldKind::Other},
                         {QStringLiteral("menge"), TemplateFieldKind::Float},
                         {QStringLiteral("fertig"), TemplateFieldKind::Boolean}};
        recipes.rows = {{{QStringLiteral("bezeichnung"), QStringLiteral("Brot")},
                         {QStringLiteral("menge"), 1234.5},
                         {QStringLiteral("fertig"), QVariant()}}};
        lines.kinds = {{QStringLiteral("menge"), TemplateFieldKind::Float}};
        for (double g : {100.0, 7.5, 250.0})
            lines.rows.append({{QStringLiteral("menge"), g}});
        tables.byName = {{QStringLiteral("REZEPTE.ADT"), &recipes}, {QStringLiteral("REZEPT_LINK.ADT"), &lines}};
    }
    MergeResult run(const QStringList &lines) { return runFormTemplate(lines, tables, today); }
    // Runs a one-line template and takes its first output line, or an empty string when the line
    // was dropped.
    QString one(const QString &line) { return run({line}).lines.value(0); }
};

} // namespace

TEST(FormatAmount, TheEightExamples)
{
    // 0,125 gives 0,12 while 0,135 gives 0,14, so these exact inputs fix the rounding behaviour.
    const std::pair<const char *, const char *> cases[] = {
        {"0", "0,00"},           {"3", "3,00"},         {"1234,5", "1.234,50"},      {"1234567,891", "1.234.567,89"},
        {"-123", "-123,00"},     {"-123456", "-123.456,00"}, {"0,125", "0,12"},     {"0,135", "0,14"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(formatAmount(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    // Text that is no number throws ConversionError instead of giving a default.
    EXPECT_THROW(formatAmount(QStringLiteral("viel")), ConversionError);
}

TEST_F(Merge, DeclarationsAndTheirValues)
{
    struct Case
    {
        const char16_t *line;
        const char16_t *out;
    };
    // A width after a comma inside the field quotes pads or cuts. Text is left-aligned and cut, so
    // Brot,6 gives "Brot  " and ,2 gives "Br". An amount is right-aligned, so Menge,10 gives "
    // 1.234,50", and at width 5 it is cut to "1.234". Width 0 means no width, and a negative width
    // gives nothing. An unregistered table, a missing dot or an empty field name each vanish
    // without error.
    const Case cases[] = {
        {u"Datum: <<date>>", u"Datum: 11.12.2026"},
        {u"<<DATE>> und <<Date>>", u"11.12.2026 und 11.12.2026"},
        {u"<<\"Rezepte.adt\".\"Bezeichnung\">>", u"Brot"},
        {u"<<\"REZEPTE.ADT\".\"Bezeichnung\">>!", u"Brot!"},
        {u"<<\"Artikel.adt\".\"Artikel\">>weg", u"weg"},
        {u"[<<\"Rezepte.adt\".\"Menge,10\">>]", u"[  1.234,50]"},
        {u"[<<\"Rezepte.adt\".\"Menge,5\">>]", u"[1.234]"},
        {u"[<<\"Rezepte.adt\".\"Bezeichnung,6\">>]", u"[Brot  ]"},
        {u"[<<\"Rezepte.adt\".\"Bezeichnung,2\">>]", u"[Br]"},
        {u"[<<\"Rezepte.adt\".\"Bezeichnung, 0\">>]", u"[Brot]"},
        {u"[<<\"Rezepte.adt\".\"Bezeichnung,-3\">>]", u"[]"},
        {u"<<\"Rezepte.adt\".\"Fertig\">>", u"nein"},
        // The width after the closing quote is no width.
        {u"<<\"Rezepte.adt\".\"Bezeichnung\",8>>", u"Brot"},
        {u"<<ohne Punkt>>x", u"x"},
        {u"<<\"Rezepte.adt\".\"\">>x", u"x"},
        {u"kein Feld", u"kein Feld"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(one(QString::fromUtf16(c.line)), QString::fromUtf16(c.out)) << QString::fromUtf16(c.line).toStdString();
}

// Text before REPEAT becomes a prefix on each record's line while the REPEAT declaration itself
// disappears; Menge,6 right-aligns 7,50 as "  7,50".
TEST_F(Merge, RepeatGivesOneLinePerRecordWithThePrefix)
{
    const MergeResult r = run({QStringLiteral("Zutaten:"),
                               QStringLiteral("- <<REPEAT \"Rezept_Link.adt\">><<\"Rezept_Link.adt\".\"Menge,6\">> g"),
                               QStringLiteral("Ende")});
    EXPECT_EQ(r.lines, (QStringList{QStringLiteral("Zutaten:"), QStringLiteral("- 100,00 g"),
                                    QStringLiteral("-   7,50 g"), QStringLiteral("- 250,00 g"), QStringLiteral("Ende")}));
    EXPECT_TRUE(lines.atEnd()); // the table is left behind its last record
    // With no rows left, the repeated line gives no output at all, not an empty line.
    lines.rows.clear();
    EXPECT_EQ(run({QStringLiteral("<<repeat \"Rezept_Link.adt\">>x")}).lines, QStringList());
    // A repeat over no table is removed and the line is output once.
    EXPECT_EQ(run({QStringLiteral("a<<REPEAT \"Fehlt.adt\">>b")}).lines, QStringList{QStringLiteral("ab")});
}

// Each of the three lines with an unbalanced << is dropped and adds one
// unclosedDeclarationMessage; the last line shows that one complete declaration does not save a
// line that also holds an open one.
TEST_F(Merge, UnclosedDeclarationsAreReportedAndTheirLinesDropped)
{
    const MergeResult r = run({QStringLiteral("a << b"), QStringLiteral("<<REPEAT \"Rezept_Link.adt\" x"),
                               QStringLiteral("gut"), QStringLiteral("<<x>> << <<")});
    EXPECT_EQ(r.lines, QStringList{QStringLiteral("gut")});
    EXPECT_EQ(r.messages, QStringList(3, unclosedDeclarationMessage()));
}

// An unknown field or a non-integer width throws out of runFormTemplate, so no result comes back;
// FAIL catches the case where nothing was thrown.
TEST_F(Merge, UnknownFieldsAndBadWidthsStopTheRun)
{
    try {
        run({QStringLiteral("<<\"Rezepte.adt\".\"Preis\">>")});
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Das Feld 'Preis' wurde nicht gefunden"));
    }
    try {
        run({QStringLiteral("<<\"Rezepte.adt\".\"Bezeichnung,x\">>")});
        FAIL();
    } catch (const ConversionError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'x' ist kein gültiger Integerwert"));
    }
}

// A value containing the declaration that produced it does not end the run: two lines still come
// out, one message names the own declaration, and the next line merges normally.
TEST_F(Merge, AValueHoldingItsOwnDeclarationStops)
{
    recipes.rows[0][QStringLiteral("bezeichnung")] = QStringLiteral("<<\"Rezepte.adt\".\"Bezeichnung\">>");
    const MergeResult r = run({QStringLiteral("<<\"Rezepte.adt\".\"Bezeichnung\">>"), QStringLiteral("weiter")});
    ASSERT_EQ(r.lines.size(), 2);
    EXPECT_EQ(r.lines.at(1), QStringLiteral("weiter"));
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_TRUE(r.messages.first().contains(QStringLiteral("eigene Deklaration")));
}

TEST_F(Merge, ATemplateWithoutDeclarationsIsCopied)
{
    const QStringList text = {QStringLiteral("{\\rtf1\\ansi"), QStringLiteral("Hallo \\b Welt\\b0\\par"),
                              QString(), QStringLiteral("}")};
    // Braces, backslashes and empty lines pass through unchanged when no declaration occurs.
    EXPECT_EQ(run(text).lines, text);
}

// The first line with non-blank text decides, after skipping empty lines, leading spaces and a
// byte order mark. Only a start of {\rtf makes the template RTF, so text before it or a plain
// group like {\b keeps it plain. An empty template is plain.
TEST(TemplateTextOf, ATemplateIsRtfWhenItsFirstTextStartsSo)
{
    EXPECT_EQ(templateTextOf({QStringLiteral("{\\rtf1\\ansi x}")}), TemplateText::Rtf);
    EXPECT_EQ(templateTextOf({QString(), QStringLiteral("  \uFEFF{\\rtf1"), QStringLiteral("}")}), TemplateText::Rtf);
    EXPECT_EQ(templateTextOf({QStringLiteral("Text {\\rtf1")}), TemplateText::Plain);
    EXPECT_EQ(templateTextOf({QStringLiteral("{\\b fett}")}), TemplateText::Plain);
    EXPECT_EQ(templateTextOf({}), TemplateText::Plain);
}

// In RTF templates, values are escaped: braces and backslashes get a backslash, a line break
// becomes \line and ö becomes \'f6. Widths act on the raw value: Bezeichnung,14 pads the 13
// characters of "Brot\Brötchen" with one space. Text,9 cuts to "Teig {kal" before the brace is
// escaped, and amounts are unchanged.
TEST_F(Merge, AnRtfTemplateTakesValuesAsRtfText)
{
    recipes.kinds.insert(QStringLiteral("text"), TemplateFieldKind::Other);
    recipes.rows[0][QStringLiteral("text")] = QStringLiteral("Teig {kalt} kneten.\r\nBacken.");
    recipes.rows[0][QStringLiteral("bezeichnung")] = QStringLiteral("Brot\\Brötchen");
    const QStringList rtf = {QStringLiteral("{\\rtf1\\ansi"), QStringLiteral("<<\"Rezepte.adt\".\"Text\">>\\par"),
                             QStringLiteral("[<<\"Rezepte.adt\".\"Bezeichnung,14\">>]\\par"),
                             QStringLiteral("[<<\"Rezepte.adt\".\"Text,9\">>]"),
                             QStringLiteral("[<<\"Rezepte.adt\".\"Menge,10\">>]}")};
    EXPECT_EQ(run(rtf).lines, (QStringList{QStringLiteral("{\\rtf1\\ansi"),
                                           QStringLiteral("Teig \\{kalt\\} kneten.\\line Backen.\\par"),
                                           // The width counts the stored characters.
                                           QStringLiteral("[Brot\\\\Br\\'f6tchen ]\\par"),
                                           QStringLiteral("[Teig \\{kal]"), QStringLiteral("[  1.234,50]}")}));
    // A plain-text template takes the same values as they are.
    EXPECT_EQ(run({QStringLiteral("<<\"Rezepte.adt\".\"Text\">>|")}).lines,
              QStringList{QStringLiteral("Teig {kalt} kneten.\r\nBacken.|")});
    // A repeated line too.
    lines.kinds.insert(QStringLiteral("name"), TemplateFieldKind::Other);
    // Names with braces in the repeated table check that REPEAT output is escaped as well.
    for (auto &row : lines.rows)
        row[QStringLiteral("name")] = QStringLiteral("A{1}");
    EXPECT_EQ(run({QStringLiteral("{\\rtf1"),
                   QStringLiteral("<<REPEAT \"Rezept_Link.adt\">><<\"Rezept_Link.adt\".\"Name\">>\\par"),
                   QStringLiteral("}")})
                  .lines,
              (QStringList{QStringLiteral("{\\rtf1"), QStringLiteral("A\\{1\\}\\par"), QStringLiteral("A\\{1\\}\\par"),
                           QStringLiteral("A\\{1\\}\\par"), QStringLiteral("}")}));
}
