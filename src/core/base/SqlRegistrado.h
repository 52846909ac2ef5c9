#pragma once

#include <QString>
#include <QVector>

namespace sicom {

// A fixed statement of the program. Declared this way (as a constant of the source that runs
// it), every statement is listed where a test can prepare each one against the schema: the
// list is the code's own text, so it cannot drift from what runs.
class SqlRegistrado
{
public:
    SqlRegistrado(const char* origem, const QString& texto);
    SqlRegistrado(const SqlRegistrado&) = delete;
    SqlRegistrado& operator=(const SqlRegistrado&) = delete;

    operator const QString&() const { return m_texto; }
    const QString& Texto() const { return m_texto; }
    // Where it is declared (the source file), for the test's message.
    QString Origem() const { return QString::fromLatin1(m_origem); }

private:
    const char* m_origem;
    QString m_texto;
};

// Every statement declared so far (those of the object files linked into the program).
const QVector<const SqlRegistrado*>& SqlsRegistrados();

} // namespace sicom

// SICOM_SQL(Nome, "SELECT ...") declares a registered statement named Nome.
#define SICOM_SQL(nome, texto) const ::sicom::SqlRegistrado nome(__FILE__, QStringLiteral(texto))
