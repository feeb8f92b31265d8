// Template lines of any content over a small table whose text field may hold
// declarations itself: the merge never crashes and never runs without end,
// and every line gives at most one output line per record.
#include "fuzz.h"
#include "core/error.h"
#include "core/templatemerge.h"

#include <QDate>
#include <cstdlib>

namespace {

class FuzzTable final : public torval::TemplateTable
{
public:
    QString value;
    int rows = 2;
    int row = 0;
    bool hasField(const QString &f) const override
    {
        return f.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0
               || f.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0
               || f.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
    }
    torval::TemplateFieldKind kind(const QString &f) const override
    {
        if (f.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0)
            return torval::TemplateFieldKind::Float;
        if (f.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0)
            return torval::TemplateFieldKind::Boolean;
        return torval::TemplateFieldKind::Other;
    }
    bool boolean(const QString &) const override { return row % 2 == 0; }
    std::optional<double> number(const QString &) const override
    {
        return row == 0 ? std::optional<double>(1234567.891) : std::optional<double>(-0.00005);
    }
    QString text(const QString &) const override { return value; }
    void first() override { row = 0; }
    bool atEnd() const override { return row >= rows; }
    void next() override { ++row; }
};

class FuzzTables final : public torval::TemplateTables
{
public:
    FuzzTable table;
    torval::TemplateTable *find(const QString &name) override
    {
        return name.compare(QLatin1String("T.adt"), Qt::CaseInsensitive) == 0 ? &table : nullptr;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    // The first line is the field's value, the rest the template.
    const qsizetype cut = text.indexOf(u'\n');
    FuzzTables tables;
    tables.table.value = cut < 0 ? QString() : text.left(cut);
    const QStringList lines = (cut < 0 ? text : text.mid(cut + 1)).split(u'\n');
    try {
        const torval::MergeResult r = torval::runFormTemplate(lines, tables, QDate(2026, 12, 11));
        if (r.lines.size() > lines.size() * tables.table.rows)
            std::abort();
    } catch (const torval::Error &) {
    }
    return 0;
}
