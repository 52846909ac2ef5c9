#pragma once

#include "core/data/Transaction.h"

namespace sicom::fb {

// Starts a transaction and rolls it back on destruction unless Commit() was called.
class TransactionGuard
{
public:
    explicit TransactionGuard(Connection& connection)
        : m_transaction(connection)
    {
    }
    Transaction& Get() { return m_transaction; }
    operator Transaction&() { return m_transaction; }
    void Commit() { m_transaction.Commit(); }

private:
    Transaction m_transaction;
};

} // namespace sicom::fb
