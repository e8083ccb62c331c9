/*
 * Runs one write group on the connection. The constructor starts it, as BEGIN IMMEDIATE or, inside
 * an open transaction, as the savepoint "grupo", and commit() or rollback() ends it; m_active lets
 * it end only once. beginGroup() marks the start on the connection, and endGroup() marks the end
 * and whether the group was stored.
 */
#include "Transaction.h"

#include <sqlite3.h>

Transaction::Transaction(std::shared_ptr<Connection> db) : m_db(std::move(db))
{
    if (!m_db)
        return;
    m_nested = m_db->inTransaction();
    const int rc = m_db->exec(m_nested ? "SAVEPOINT grupo" : "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) {
        Connection::report(QStringLiteral("Não foi possível gravar: %1\n\nO que você digitou não foi perdido.")
                               .arg(m_db->failureText(rc)));
        return;
    }
    m_active = true;
    m_db->beginGroup();
}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    const int rc = m_db->exec(m_nested ? "RELEASE grupo" : "COMMIT");
    if (rc != SQLITE_OK) {
        Connection::report(QStringLiteral("Não foi possível gravar: %1\n\nO que você digitou não foi perdido.")
                               .arg(m_db->failureText(rc)));
        rollback();
        return false;
    }
    m_active = false;
    m_db->endGroup(true);
    return true;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    if (m_nested) {
        m_db->exec("ROLLBACK TO grupo");
        // ROLLBACK TO leaves the savepoint open, so RELEASE drops it and the outer transaction
        // goes on as it was.
        m_db->exec("RELEASE grupo");
    } else {
        m_db->exec("ROLLBACK");
    }
    m_db->endGroup(false);
}
