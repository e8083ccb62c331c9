#pragma once

#include "Connection.h"

#include <memory>

// Writes that belong together: everything saved through the connection's views between the start and
// commit() lands together or not at all. A transaction that ends without commit() (an early return, a
// failed save) is rolled back, and the views that saved rows inside it re-read what is really stored.
// Opened inside another one it becomes a savepoint of it.
class Transaction
{
public:
    explicit Transaction(std::shared_ptr<Connection> db = Connection::main());
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool active() const { return m_active; }
    // False when the commit failed: the message has been shown and nothing of the group is stored.
    bool commit();
    void rollback();

private:
    std::shared_ptr<Connection> m_db;
    bool m_active = false;
    bool m_nested = false;
};
