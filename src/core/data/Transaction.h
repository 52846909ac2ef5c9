#pragma once

// A transaction of the Firebird layer (FbClient.cpp) and how it sees the database.

#include "core/data/Connection.h"

#include <memory>

namespace sicom::fb {

// How a transaction sees the database.
enum class Isolation {
    ReadCommitted, // read committed, record version, wait, read-write: saves and adjustments
    ReadOnlySnapshot, // one consistent picture from the start, read-only: reading a whole remittance
};

// A transaction (read committed, record version, wait unless told otherwise). Rolls back in its
// destructor when still active (an exception or an early return never leaves a transaction
// open). lockTimeoutSeconds > 0 limits the wait on a locked row (tests of lock conflicts); 0
// waits without limit.
class Transaction
{
public:
    explicit Transaction(Connection& connection, bool start = true, int lockTimeoutSeconds = 0,
        Isolation isolation = Isolation::ReadCommitted);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Start(); // raises when already active
    void Commit();
    void CommitRetaining();
    void Rollback(); // nothing when not active
    bool Active() const;
    Connection& GetConnection() const { return m_connection; }
    Isolation Kind() const { return m_isolation; }

    void* Raw() const; // Firebird::ITransaction*, for Statement

private:
    Connection& m_connection;
    std::shared_ptr<AttachmentHandle> m_attachment;
    void* m_transaction = nullptr;
    int m_lockTimeout = 0;
    Isolation m_isolation = Isolation::ReadCommitted;
};

} // namespace sicom::fb
