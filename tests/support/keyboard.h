#pragma once

// What a keyboard user meets in a window: the controls Tab reaches, in its
// order, and the mnemonics (the underlined letters that Alt plus the letter
// reaches).

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

namespace torval::test {

// A control by its name, or its class where it has none.
inline QString controlName(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Whether Tab stops at the widget as the window stands.
inline bool tabStop(const QWidget *w)
{
    return w->isVisibleTo(w->window()) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
           && !w->focusProxy();
}

// The controls inside root that Tab reaches, in the order it reaches them.
inline QList<QWidget *> tabOrder(QWidget *root)
{
    QList<QWidget *> out;
    QSet<QWidget *> seen;
    QWidget *start = root->window();
    for (QWidget *w = start->nextInFocusChain(); w && w != start && !seen.contains(w); w = w->nextInFocusChain()) {
        seen.insert(w);
        if ((w == root || root->isAncestorOf(w)) && tabStop(w))
            out << w;
    }
    return out;
}

inline QStringList tabOrderNames(QWidget *root)
{
    QStringList out;
    for (const QWidget *w : tabOrder(root))
        out << controlName(w);
    return out;
}

// The mnemonic letter of a caption ("&Kategorie:" has "k"), empty if none.
inline QString mnemonic(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i)
        if (caption.at(i) == u'&') {
            if (caption.at(i + 1) == u'&') {
                ++i;
                continue;
            }
            return caption.at(i + 1).toLower();
        }
    return {};
}

// Every mnemonic that works inside root as the window stands (on visible
// controls), with the controls that carry it.
inline QMap<QString, QStringList> mnemonics(QWidget *root)
{
    QMap<QString, QStringList> out;
    auto note = [&](const QWidget *w, const QString &caption) {
        const QString m = mnemonic(caption);
        if (!m.isEmpty())
            out[m] << controlName(w) + QStringLiteral(" \"") + caption + u'"';
    };
    QList<QWidget *> all = root->findChildren<QWidget *>();
    all.prepend(root);
    for (const QWidget *w : std::as_const(all)) {
        if (!w->isVisibleTo(root->window()))
            continue;
        if (const auto *b = qobject_cast<const QAbstractButton *>(w))
            note(b, b->text());
        else if (const auto *l = qobject_cast<const QLabel *>(w))
            note(l, l->text());
        else if (const auto *g = qobject_cast<const QGroupBox *>(w))
            note(g, g->title());
        else if (const auto *t = qobject_cast<const QTabWidget *>(w))
            for (int i = 0; i < t->count(); ++i)
                note(t, t->tabText(i));
    }
    return out;
}

// The mnemonics that more than one control carries.
inline QStringList mnemonicClashes(QWidget *root)
{
    QStringList out;
    const QMap<QString, QStringList> all = mnemonics(root);
    for (auto it = all.begin(); it != all.end(); ++it)
        if (it.value().size() > 1)
            out << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    return out;
}

} // namespace torval::test
