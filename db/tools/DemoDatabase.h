#pragma once

// Builds the demo municipality: a year database created from the schema script and filled
// with a plausible city hall, chamber and health fund of MS for 2017, the court's reference
// files the generation reads, the organ-type file and a GORV.INI that points at it all.
// Used by the sicom_demo_db tool, by the benchmarks and by tests.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <stdexcept>

namespace sicom {

namespace fb {
class Transaction;
}

// Raised when the demo cannot be built; the message is Portuguese and names the cause.
class DemoDatabaseError : public std::runtime_error
{
public:
    explicit DemoDatabaseError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

struct DemoDatabaseOptions
{
    QString outputFolder; // base folder: gets ARQ2017/GORV2017.FDB and VELMOR/
    QString iniPath; // GORV.INI to write (its other keys are kept)
    QString schemaPath; // db/schema.sql
    int scale = 1; // multiplies the number of movements (commitments, receipts)
    bool force = false; // replace an existing database
    // Adds rows that each file's checks must report (an entity without CNPJ, a person without
    // CPF, a CEP with letters, a name with a TAB), to show the run logs them and still writes
    // records of the right width. Every new file routine adds its own rows here.
    bool faulty = false;
    // Adds rows that the inconsistency analysis before a monthly run reports (see DemoAnalise.h).
    // Apart from the faulty rows: one of its checks looks at every entity and stops every run.
    bool inconsistencies = false;
    QString clientLibrary; // configured client library name; empty: the platform's own
};

struct DemoDatabaseResult
{
    QString databasePath;
    QString dataFolder; // ARQ2017, ending with '/'
    QString referenceFolder; // VELMOR, ending with '/'
    bool created = false; // false when an existing database was kept
    int entities = 0;
    int commitments = 0;
    int liquidations = 0;
    int paymentOrders = 0;
    int receipts = 0;
    int cashBulletinRows = 0; // bank rows booked only to close a day's gap in the cash analysis
};

class DemoDatabase
{
public:
    static constexpr int Year = 2017;
    static constexpr int SchemaScriptNumber = 9085;
    static constexpr int MunicipalityCode = 142;
    // The whole year is closed in the journal (its lock is 31 December) and closed in it: the result
    // accounts into equity, the budget's accounts against each other and the unpaid commitments
    // inscribed as restos a pagar.
    static constexpr int ClosedMonths = 12;
    // January to March hold every particular case of the demo (annulments, retentions, the restos of
    // earlier years paid, the faulty and inconsistent rows, in March); the months after hold the
    // everyday movements at a lighter pace, so that a large demo still builds in reasonable time:
    // receipts, commitments and their payments, budget alterations, the chamber's share, transfers
    // and the extra-budget lines. The benchmark and most tests run March.
    static constexpr int DetailedMonths = 3;

    // Creates (or keeps) the database, writes the reference files, the organ-type file and
    // GORV.INI. Raises DemoDatabaseError, or fb::FbError for a database failure.
    static DemoDatabaseResult Generate(const DemoDatabaseOptions& options);

    // The first candidate that exists as a file; empty when none does.
    static QString FindSchemaScript(const QStringList& candidates);

    // Where the suite looks for the court's reference files under a base folder: the part of
    // the base up to and including "GORV_8" (any case, written back in upper case) when it
    // holds one, else the base itself, followed by "VELMOR/".
    static QString ReferenceFolderFor(const QString& baseFolder);
};

// Brazilian tax-number check digits (the published rules), used to make valid demo numbers.
QString CompleteCpf(const QString& nineDigits); // 11 digits
QString CompleteCnpj(const QString& twelveDigits); // 14 digits
QString FormatCpf(const QString& digits); // 000.000.000-00
QString FormatCnpj(const QString& digits); // 00.000.000/0000-00

// Runs one of the fillers' statements. While a demo is being built each statement text is
// prepared once and then re-executed: the fillers run the same inserts tens of thousands of times.
void ExecuteDemoSql(fb::Transaction& tx, const char* sql, const QVariantList& values = {});

} // namespace sicom
