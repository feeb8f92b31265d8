/*
 * Keeps the back and forward list and the address box's list in step with the addresses the
 * browser reports; report is the only method that changes them, and startBoxNavigation only marks
 * the next report.
 */
#include "browserhistory.h"

namespace torval {

namespace {

qsizetype indexIgnoringCase(const QStringList &list, const QString &address)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.at(i).compare(address, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

std::optional<QString> BrowserHistory::backAddress() const
{
    if (m_position > 0 && m_position <= m_entries.size())
        return m_entries.at(m_position - 1);
    return std::nullopt;
}

std::optional<QString> BrowserHistory::forwardAddress() const
{
    if (m_position + 1 < m_entries.size())
        return m_entries.at(m_position + 1);
    return std::nullopt;
}

void BrowserHistory::report(const QString &address)
{
    // A known address only moves the position and later entries stay: with a, b, c and c current,
    // reporting "B" makes b current and c is still the forward entry.
    if (const qsizetype i = indexIgnoringCase(m_entries, address); i >= 0) {
        m_position = int(i);
    } else {
        if (m_position + 1 < m_entries.size())
            m_entries.erase(m_entries.begin() + m_position + 1, m_entries.end());
        m_entries.append(address);
        m_position = int(m_entries.size() - 1);
    }
    if (m_boxNavigation) {
        m_boxNavigation = false;
        if (const qsizetype i = indexIgnoringCase(m_boxList, address); i >= 0)
            m_boxList.move(i, 0);
        else
            m_boxList.prepend(address);
    }
}

} // namespace torval
