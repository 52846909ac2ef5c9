#pragma once

// The demo municipality's accounting journal in the court's layout (CONDIA_TCE): a debit and a
// credit line for every receipt, budget alteration, commitment and its annulment, liquidation and
// its annulment, payment order and transfer, each tied to its source row the way the files that
// write those rows find their lines; a monthly
// adjustment that no file writes; and the additions to fixed assets of the event family "5.R.006".

namespace sicom {

namespace fb {
class Transaction;
}

// Runs after every movement of the demo exists. With faulty: an account of the chart without court
// code used by one entry of the city hall's March, and a transfer in March between two sources of
// one account, the second with a source code too short.
void FillJournal(fb::Transaction& transaction, bool faulty);

// Runs once the cash book is final: the journal's cash, bank and investment accounts open with the
// cash book's openings and move by its movements, day by day, against the accumulated surplus.
void TieJournalToCashBook(fb::Transaction& transaction);

// Runs last, once every line of the year is in the journal: the year's closing on 31 December.
// The unpaid commitments are inscribed as restos a pagar (kind 36: not processed, those still to
// be liquidated; processed, those liquidated), the budget's accounts of the year (classes 5.2 and
// 6.2) are closed against each other (kind 36) and the result accounts (classes 3 and 4) into the
// accumulated surplus (kind 35), each by the balance of the year's own lines. Trial balances leave
// kinds 30 and up out.
void CloseJournalYear(fb::Transaction& transaction);

} // namespace sicom
