#pragma once

#include <QComboBox>
#include <QPointer>

namespace platform::db {
class Query;
}

namespace platform::ui {

// A drop-down list over a query: shows one field, keeps another as the key, and keeps the
// query's current row on the chosen item, so code that reads the query reads the choice.
class LookupCombo final : public QComboBox
{
    Q_OBJECT
public:
    explicit LookupCombo(QWidget *parent = nullptr);

    void setListSource(platform::db::Query *query, const QString &keyField, const QString &listField);
    platform::db::Query *listSource() const { return m_query; }

    QString keyValue() const;
    // Chooses the item with this key (none when absent) without telling clicked().
    void setKeyValue(const QString &key);

Q_SIGNALS:
    // The user chose an item.
    void clicked();

private:
    void reload();
    void userChose(int index);

    QPointer<platform::db::Query> m_query;
    QString m_keyField;
    QString m_listField;
    QStringList m_keys;
};

} // namespace platform::ui
