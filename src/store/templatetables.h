#pragma once

#include "core/templatemerge.h"

#include <memory>
#include <vector>

namespace torval::store {

class Table;
class Tables;

// The program's table handles as a form template sees them: a handle whose
// name contains "Table" (that case exactly) is found by its table's file
// name, letter case ignored, the last such handle winning. So the article
// table ("Artikeltable") and the shared query are out of reach. A table of
// food lines (recipe lines, the lines of a saved day) also offers the lookup
// field "Nahrungsmittel": the name of the line's food, read from the food
// table without moving its handle.
class HandleTemplateTables final : public TemplateTables
{
public:
    explicit HandleTemplateTables(const Tables &tables);
    ~HandleTemplateTables() override;

    TemplateTable *find(const QString &fileName) override;

private:
    class View;
    std::vector<std::unique_ptr<View>> m_views;
};

} // namespace torval::store
