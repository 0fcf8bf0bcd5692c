/*
 * Fills the combo from a query's rows and keeps a parallel list of key texts, one per item. It
 * mirrors the chosen index onto the query's current record, which counts from 1, so index 2 is
 * record 3. It reloads whenever the query opens or closes, keeping the previous key's item when
 * that key is still there.
 */
#include "LookupCombo.h"

#include "platform/db/Query.h"

#include <QSignalBlocker>

namespace platform::ui {

LookupCombo::LookupCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::activated, this, &LookupCombo::userChose);
}

void LookupCombo::setListSource(platform::db::Query *query, const QString &keyField, const QString &listField)
{
    // Only this combo's connections to the old query are dropped, so it stops reloading from a
    // source it no longer shows.
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
    m_query = query;
    m_keyField = keyField;
    m_listField = listField;
    connect(query, &platform::db::Query::opened, this, &LookupCombo::reload);
    connect(query, &platform::db::Query::closed, this, &LookupCombo::reload);
    reload();
}

void LookupCombo::reload()
{
    // The key is read before clearing so a reopen keeps the same choice, and signals are blocked
    // so the refill reports no change.
    const QString key = keyValue();
    const QSignalBlocker block(this);
    clear();
    m_keys.clear();
    if (!m_query || !m_query->isOpen())
        return;
    const int keyCol = m_query->fieldByName(m_keyField).index();
    const int listCol = m_query->fieldByName(m_listField).index();
    for (int row = 0; row < m_query->recordCount(); ++row) {
        m_keys << m_query->cellText(row, keyCol);
        addItem(m_query->cellText(row, listCol));
    }
    // A key that has gone gives -1, which leaves no item chosen and the query's row where it was.
    setCurrentIndex(int(m_keys.indexOf(key)));
    if (currentIndex() >= 0)
        m_query->setRecNo(currentIndex() + 1);
}

QString LookupCombo::keyValue() const
{
    const int i = currentIndex();
    return i >= 0 && i < m_keys.size() ? m_keys[i] : QString();
}

void LookupCombo::setKeyValue(const QString &key)
{
    const QSignalBlocker block(this);
    const int i = int(m_keys.indexOf(key));
    setCurrentIndex(i);
    if (i >= 0 && m_query)
        m_query->setRecNo(i + 1);
}

void LookupCombo::userChose(int index)
{
    if (m_query && index >= 0)
        m_query->setRecNo(index + 1);
    // Sent after the query has moved, so a listener that reads the query sees the choice.
    Q_EMIT clicked();
}

} // namespace platform::ui
