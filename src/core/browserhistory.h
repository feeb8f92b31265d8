#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace torval {

// The history of the links browser for one run: the addresses in the order
// first visited (each once, letter case ignored) with the current position,
// and the address box's list, most recent first. The browser reports every
// navigation before it starts, also those a page starts itself (links,
// frames); the buttons and the address box only ask for navigations.
class BrowserHistory
{
public:
    // The address Back puts into the address box, if there is an entry
    // before the current one; the navigation follows in any case.
    std::optional<QString> backAddress() const;
    // The same for Forward and the entry after the current one.
    std::optional<QString> forwardAddress() const;

    // A navigation from the address box or a button starts: the next report
    // also puts its address at the top of the box's list.
    void startBoxNavigation() { m_boxNavigation = true; }

    // The browser reports a navigation to address: a known address becomes
    // the current entry (its first occurrence); a new one drops every entry
    // after the current one and is appended as the new current entry.
    void report(const QString &address);

    const QStringList &entries() const { return m_entries; }
    int position() const { return m_position; }
    const QStringList &boxList() const { return m_boxList; }
    bool boxNavigation() const { return m_boxNavigation; }

private:
    QStringList m_entries;
    int m_position = 0;
    QStringList m_boxList;
    bool m_boxNavigation = false;
};

} // namespace torval
