#pragma once

// Runs isql-style SQL scripts (schema, fixtures) through the Firebird layer.

#include "core/data/Connection.h"
#include <QString>
#include <QStringList>

namespace sicom::fb {

struct ScriptStatement
{
    QString sql; // without the terminator
    int line = 0; // 1-based line where the statement starts
};

// Splits a script into statements: the terminator is ';' or the one set by "SET TERM x ;",
// honouring string literals, quoted identifiers and -- and /* */ comments. isql commands
// (SET TERM, SET SQL DIALECT, SET NAMES, SET AUTODDL, ..., CONNECT, CREATE DATABASE, INPUT)
// are dropped; COMMIT and ROLLBACK are kept. SET GENERATOR and SET STATISTICS are SQL and kept.
QList<ScriptStatement> SplitScript(const QString& script);

struct ScriptResult
{
    int statements = 0; // executed
};

// Executes the statements in order: each DDL statement is committed as it goes (isql's
// autoddl); DML runs in a transaction committed at COMMIT and at the end of the script.
// A failing statement raises FbError naming the script and the statement's line; DML not
// yet committed is rolled back.
ScriptResult RunScript(Connection& connection, const QString& script, const QString& scriptName = QString());
// The same for a file (UTF-8 text); raises FbError when it cannot be read.
ScriptResult RunScriptFile(Connection& connection, const QString& path);

// Gives every user all rights on the user tables and views, EXECUTE on the procedures and
// USAGE on the generators: a
// database created here by its owner must be usable by the login the program connects with.
// Returns the number of grants made.
int GrantAllToPublic(Connection& connection);

// Recomputes the selectivity of every user index (SET STATISTICS INDEX), as a database in use has
// it: indexes created on empty tables keep a selectivity of 0, and after a bulk load the optimizer
// would then scan whole tables. Returns the number of indexes.
int RecomputeIndexStatistics(Connection& connection);

} // namespace sicom::fb
