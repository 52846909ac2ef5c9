/*
 * Turns isql-style script text into statements and runs them over a Connection, and also performs
 * two maintenance tasks driven by the catalogue. SplitScript walks the text one character at a
 * time, tracking line numbers, comments, quotes and the current terminator. It hands each finished
 * statement to a closure that applies SET TERM, drops other isql commands and keeps everything
 * else with its starting line. RunScript executes that list in one Transaction, restarting it
 * after each explicit COMMIT or ROLLBACK and after each DDL statement, and adds the script name
 * and line to any FbError. GrantAllToPublic and RecomputeIndexStatistics first read names from
 * system tables, destroy those reading statements, then run one generated statement per name and
 * commit once.
 */
#include "core/data/FbScript.h"
#include "core/data/FbApply.h"
#include "core/data/FbError.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"

#include <QFile>
#include <QRegularExpression>

namespace sicom::fb {

namespace {

// isql's own commands, which the engine does not know.
bool isIsqlCommand(const QString& statement)
{
    // The pattern is anchored at the start, so only the leading keywords decide, and the \b after
    // each word keeps longer words such as SHOWS or EXITS from matching. SET TERM is listed too,
    // so a SET TERM statement that setTerm's stricter pattern rejects is still dropped and never
    // reaches the engine.
    static const QRegularExpression command(
        QStringLiteral(
            "^(SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL|ECHO|LIST|STATS|PLAN|PLANONLY|COUNT|HEADING|BAIL|"
            "WARNINGS|WNG|BLOB|BLOBDISPLAY|TIME|ROWCOUNT|WIDTH|SQLDA_DISPLAY|EXEC_PATH_DISPLAY|"
            "KEEP_TRAN_PARAMS|MAXWIDTH|TERM)\\b|CONNECT\\b|CREATE\\s+(DATABASE|SCHEMA)\\b|INPUT\\b|"
            "OUTPUT\\b|SHOW\\b|QUIT\\b|EXIT\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return command.match(statement).hasMatch();
}

bool isDdl(const QString& statement)
{
    // RunScript commits right after any statement matched here. SET GENERATOR and SET STATISTICS
    // are not in isIsqlCommand's SET list, so they survive splitting and are treated as DDL here.
    static const QRegularExpression ddl(QStringLiteral("^(CREATE|ALTER|RECREATE|DROP|DECLARE|GRANT|REVOKE|"
                                                       "COMMENT|SET\\s+GENERATOR|SET\\s+STATISTICS)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return ddl.match(statement).hasMatch();
}

QRegularExpressionMatch setTerm(const QString& statement)
{
    // The pattern must match the whole statement, and the single non-space run after SET TERM
    // becomes the new terminator. The old terminator has already been cut off, so "SET TERM ^ ;"
    // arrives here as "SET TERM ^".
    static const QRegularExpression term(
        QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"), QRegularExpression::CaseInsensitiveOption);
    return term.match(statement);
}

} // namespace

QList<ScriptStatement> SplitScript(const QString& script)
{
    QList<ScriptStatement> statements;
    // The terminator starts as ";" and is replaced inside finish() when a SET TERM statement
    // completes, which affects every later statement.
    QString terminator = QStringLiteral(";");
    QString current;
    int line = 1;
    // A value of 0 means no non-space character of the current statement has been seen yet; real
    // lines count from 1, so 0 never collides with one.
    int startLine = 0;

    // The buffer and start line are reset before the early returns below, so every path leaves a
    // clean state for the next statement.
    auto finish = [&] {
        const QString text = current.trimmed();
        current.clear();
        const int at = startLine;
        startLine = 0;
        if (text.isEmpty())
            return;
        if (const auto term = setTerm(text); term.hasMatch()) {
            terminator = term.captured(1);
            return;
        }
        // Dropped isql commands are neither returned nor counted. COMMIT and ROLLBACK are not on
        // the isql list, so they reach RunScript.
        if (!isIsqlCommand(text))
            statements.append({ text, at });
    };

    int i = 0;
    const int n = script.size();
    while (i < n) {
        const QChar c = script[i];
        const QChar next = i + 1 < n ? script[i + 1] : QChar();
        // A line comment stops before its newline, so the main loop still counts that newline and
        // keeps it inside a statement.
        if (c == u'-' && next == u'-') {
            while (i < n && script[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && next == u'*') {
            const int end = script.indexOf(QLatin1String("*/"), i + 2);
            const int stop = end < 0 ? n : end + 2;
            line += QStringView(script).mid(i, stop - i).count(u'\n');
            if (startLine)
                current += u' ';
            i = stop;
            continue;
        }
        if (QStringView(script).mid(i).startsWith(terminator)) {
            finish();
            i += terminator.size();
            continue;
        }
        if (!c.isSpace() && !startLine)
            startLine = line;
        // A literal or quoted identifier is copied whole, and a doubled quote such as 'it''s' does
        // not close it. An unclosed quote runs to the end of the script, and the newlines inside
        // it still advance line.
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            while (j < n) {
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const int stop = std::min(j + 1, n);
            const QStringView quoted = QStringView(script).mid(i, stop - i);
            line += quoted.count(u'\n');
            current += quoted;
            i = stop;
            continue;
        }
        if (c == u'\n')
            ++line;
        // Whitespace before a statement's first non-space character is not collected, so leading
        // blank lines never reach the text.
        if (startLine)
            current += c;
        ++i;
    }
    // Any text after the last terminator becomes the final statement, so a script need not end
    // with a terminator.
    finish();
    return statements;
}

ScriptResult RunScript(Connection& connection, const QString& script, const QString& scriptName)
{
    ScriptResult result;
    // One transaction spans the whole script and is restarted after every commit or rollback, so
    // the next statement always has one open.
    Transaction transaction(connection);
    for (const ScriptStatement& statement : SplitScript(script)) {
        try {
            // Only the exact forms COMMIT, COMMIT WORK, ROLLBACK and ROLLBACK WORK are matched, by
            // comparing the whole uppercased text; any other form goes to ExecuteSql. Neither form
            // adds to result.statements.
            const QString upper = statement.sql.toUpper();
            if (upper == u"COMMIT" || upper == u"COMMIT WORK") {
                transaction.Commit();
                transaction.Start();
                continue;
            }
            if (upper == u"ROLLBACK" || upper == u"ROLLBACK WORK") {
                transaction.Rollback();
                transaction.Start();
                continue;
            }
            ExecuteSql(transaction, statement.sql);
            ++result.statements;
            // The commit after each DDL statement makes new objects usable by the statements that
            // follow. Any DML run since the last commit is committed with it.
            if (isDdl(statement.sql)) {
                transaction.Commit();
                transaction.Start();
            }
        } catch (const FbError& error) {
            // The original message lines, codes, SQL code and statement text are kept, and only a
            // heading is prepended. The heading names the script, or "SQL" when it has no name,
            // and gives the statement's starting line. Statements after the failing one do not
            // run.
            QStringList lines = error.Lines();
            lines.prepend(QStringLiteral("Erro no script %1, linha %2:")
                              .arg(scriptName.isEmpty() ? QStringLiteral("SQL") : scriptName)
                              .arg(statement.line));
            throw FbError(lines, error.Codes(), error.SqlCode(), statement.sql);
        }
    }
    // Commits the DML that followed the last COMMIT or DDL statement.
    transaction.Commit();
    return result;
}

int GrantAllToPublic(Connection& connection)
{
    Transaction transaction(connection);
    QStringList grants;
    {
        // The three reading statements live in this block, so they are destroyed before the GRANTs
        // run in the same transaction.
        Statement relations(transaction,
            QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                           "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
        // TRIM removes the CHAR padding of catalogue names before quoting, and ORDER BY 1 gives a
        // repeatable grant order.
        for (const ClientDataSet::Row& row : relations.FetchRows(transaction))
            grants
                << QStringLiteral("GRANT ALL ON %1 TO PUBLIC").arg(QuoteIdentifier(row.value(0).toString()));
        Statement procedures(transaction,
            QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES "
                           "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
        for (const ClientDataSet::Row& row : procedures.FetchRows(transaction))
            grants << QStringLiteral("GRANT EXECUTE ON PROCEDURE %1 TO PUBLIC")
                          .arg(QuoteIdentifier(row.value(0).toString()));
        // Key triggers draw from generators with the rights of whoever inserts.
        Statement generators(transaction,
            QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS "
                           "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
        for (const ClientDataSet::Row& row : generators.FetchRows(transaction))
            grants << QStringLiteral("GRANT USAGE ON GENERATOR %1 TO PUBLIC")
                          .arg(QuoteIdentifier(row.value(0).toString()));
    }
    // Names come from the database's own catalogue and are quoted: DDL takes no parameters.
    for (const QString& grant : grants) {
        // Each GRANT is prepared and executed on its own. The first failure throws, so the Commit
        // below is not reached.
        Statement statement(transaction, grant);
        statement.Execute(transaction);
    }
    transaction.Commit();
    // The result is the number of generated statements: tables and views, plus procedures, plus
    // generators.
    return int(grants.size());
}

int RecomputeIndexStatistics(Connection& connection)
{
    Transaction transaction(connection);
    QStringList indexes;
    {
        Statement names(transaction,
            QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
                           "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
        for (const ClientDataSet::Row& row : names.FetchRows(transaction))
            indexes << row.value(0).toString();
    }
    // All index names are collected, and the listing statement destroyed, before any SET
    // STATISTICS runs.
    for (const QString& index : indexes) {
        Statement statement(
            transaction, QStringLiteral("SET STATISTICS INDEX %1").arg(QuoteIdentifier(index)));
        statement.Execute(transaction);
    }
    transaction.Commit();
    // The result counts every index name read from the catalogue.
    return int(indexes.size());
}

ScriptResult RunScriptFile(Connection& connection, const QString& path)
{
    QFile file(path);
    // A file that cannot be opened raises FbError with the path and Qt's error text before any SQL
    // runs.
    if (!file.open(QIODevice::ReadOnly))
        throw FbError(
            QStringLiteral("Não foi possível ler o script SQL \"%1\": %2").arg(path, file.errorString()));
    // The bytes are decoded as UTF-8, and the path serves as the script name in error headings.
    return RunScript(connection, QString::fromUtf8(file.readAll()), path);
}

} // namespace sicom::fb
