#include "templatetables.h"
#include "tables.h"

namespace torval::store {

class HandleTemplateTables::View final : public TemplateTable
{
public:
    explicit View(Table &table) : m_table(table) {}
    Table &table() const { return m_table; }

    bool hasField(const QString &field) const override { return m_table.hasField(field); }
    TemplateFieldKind kind(const QString &field) const override
    {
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
        return m_table.hasRecord() && !m_table.isNull(field) && m_table.asBoolean(field);
    }
    std::optional<double> number(const QString &field) const override
    {
        if (!m_table.hasRecord() || m_table.isNull(field))
            return std::nullopt;
        return m_table.asFloat(field);
    }
    QString text(const QString &field) const override
    {
        return m_table.hasRecord() ? m_table.asString(field) : QString();
    }
    void first() override { m_table.first(); }
    bool atEnd() const override { return m_table.isEmpty() || m_table.eof(); }
    void next() override { m_table.next(); }

private:
    Table &m_table;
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
    TemplateTable *found = nullptr;
    for (const auto &v : m_views)
        if (v->table().isOpen() && v->table().fileName().compare(fileName, Qt::CaseInsensitive) == 0)
            found = v.get();
    return found;
}

} // namespace torval::store
