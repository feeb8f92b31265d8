/*
 * Presents the program's table handles to form templates. The constructor wraps each handle whose
 * name contains "Table" in a View. find returns the last open view whose file name matches. A View
 * forwards reads to its handle and, for a food-line table, adds the field "Nahrungsmittel". That
 * field is read through foodName by the food's number, so the food handle does not move.
 */
#include "templatetables.h"
#include "foodlookup.h"
#include "tables.h"

namespace torval::store {

namespace {

const QString kFoodNumber = QStringLiteral("NM_Nr");
const QString kFoodName = QStringLiteral("Nahrungsmittel");

} // namespace

class HandleTemplateTables::View final : public TemplateTable
{
public:
    explicit View(Table &table)
        : m_table(table), m_foodLookup(table.hasField(kFoodNumber) && !table.hasField(kFoodName))
    {}
    Table &table() const { return m_table; }

    bool hasField(const QString &field) const override { return m_table.hasField(field) || isFoodName(field); }
    TemplateFieldKind kind(const QString &field) const override
    {
        // The lookup field has no column definition, so it is reported as Other before the
        // definition is consulted.
        if (isFoodName(field))
            return TemplateFieldKind::Other;
        // Only logical and float columns get their own kind; every other type is read as text.
        switch (m_table.def().fields.at(m_table.def().fieldIndex(field)).type) {
        case FieldType::Logical:
            return TemplateFieldKind::Boolean;
        case FieldType::Float:
            return TemplateFieldKind::Float;
        default:
            return TemplateFieldKind::Other;
        }
    }
    bool boolean(const QString &field) const override
    {
        // No record or a null value reads as false.
        return m_table.hasRecord() && !m_table.isNull(field) && m_table.asBoolean(field);
    }
    std::optional<double> number(const QString &field) const override
    {
        // Returning nullopt lets a template tell a missing value from 0.
        if (!m_table.hasRecord() || m_table.isNull(field))
            return std::nullopt;
        return m_table.asFloat(field);
    }
    QString text(const QString &field) const override
    {
        if (!m_table.hasRecord())
            return QString();
        return isFoodName(field) ? foodName() : m_table.asString(field);
    }
    void first() override { m_table.first(); }
    // An empty table counts as at its end even before first is called.
    bool atEnd() const override { return m_table.isEmpty() || m_table.eof(); }
    void next() override { m_table.next(); }

private:
    // A table of food lines (a recipe's, a saved day's) names each food by
    // its number only. Its lines read the food's name as the lookup field
    // "Nahrungsmittel", taken straight from the food table, so that the
    // food handle and the food the pages show stay where they are.
    bool isFoodName(const QString &field) const
    {
        // The comparison ignores case, so "nahrungsmittel" also selects the lookup.
        return m_foodLookup && field.compare(kFoodName, Qt::CaseInsensitive) == 0;
    }
    QString foodName() const
    {
        if (m_table.isNull(kFoodNumber))
            return QString();
        // A food that no longer exists reads as empty text.
        return store::foodName(m_table.database(), m_table.value(kFoodNumber).toLongLong()).value_or(QString());
    }

    Table &m_table;
    bool m_foodLookup;
};

HandleTemplateTables::HandleTemplateTables(const Tables &tables)
{
    for (const auto &[name, table] : tables.handles())
        if (name.contains(QLatin1String("Table")) && table)
            m_views.push_back(std::make_unique<View>(*table));
}

HandleTemplateTables::~HandleTemplateTables() = default;

TemplateTable *HandleTemplateTables::find(const QString &fileName)
{
    // The loop does not stop at the first match, so the last open handle with that file name wins.
    TemplateTable *found = nullptr;
    for (const auto &v : m_views)
        if (v->table().isOpen() && v->table().fileName().compare(fileName, Qt::CaseInsensitive) == 0)
            found = v.get();
    return found;
}

} // namespace torval::store
