/*
 * Extends AnexosFixture with one small budget year whose sums can be worked out by hand. SetUp
 * runs the base setup first and stops if that failed fatally. It then empties the listed tables
 * and inserts rows in dependency order: units, categories and actions first, then budget lines,
 * their alterations, the reservation, commitments and liquidations, then revenue, application
 * codes, bank accounts and cash movements. Soma, Valor and Total let tests compare report rows
 * with sums read straight from the tables. TextosDoRelatorio lays a report out at a fixed moment,
 * so printed dates and times stay the same from run to run.
 */
#pragma once

// The annex fixture with a small budget: lines of entities 1, 3 and 5 in two units, with
// alterations, a reservation, commitments (one drawn on the reservation, one 'RD'),
// liquidations, payments, receipts and cash movements, for the budget and application reports.

#include "AnexosFixture.h"
#include "ReportTestSupport.h"

#include "core/data/BaseDados.h"
#include "reports/RelatoriosAplicacao.h"
#include "reports/ReportEngine.h"
#include "reports/ReportRenderer.h"

#include <gtest/gtest.h>

namespace sicom::test {

class OrcamentoFixture : public AnexosFixture
{
protected:
    void SetUp() override
    {
        AnexosFixture::SetUp();
        // A fatal failure in the base setup would leave the seeding to run against a database that
        // was only half built.
        if (HasFatalFailure())
            return;
        // Emptying these tables makes every sum a test takes run over the rows inserted below and
        // no others.
        Esvaziar({ "DESSUB", "DESPES", "RESERVA", "DESALD", "DESDIS", "TABUNIDADE", "TABCATEC", "TABPROJATIV",
            "RECEIT", "RECDIS", "RECTAB", "ORDCAI", "DESCON", "BANCOS", "VINCODIGO", "VINGRUPO",
            "PARAMORC" });
        banco->Execute(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES "
                                      "('1', '01', '01', '0101', 'SECRETARIA DE SAUDE')"));
        banco->Execute(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES "
                                      "('1', '02', '01', '0201', 'SECRETARIA DE EDUCACAO')"));
        banco->Execute(
            QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('339030', 'MATERIAL DE CONSUMO')"));
        banco->Execute(QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('319011', 'VENCIMENTOS')"));
        banco->Execute(
            QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2001', 'MANUTENCAO')"));
        // Placeholders in order: FICHA, EMPRESA, ORGAO, CATEC, DOTAC, EXTRA, FUNCAO, VINGRUPO,
        // VINCODIGO. PODER, UNIDADE and PROJATIV are fixed.
        const QString ficha
            = QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, PROJATIV, "
                             "CATEC, DOTAC, EXTRA, FUNCAO, VINGRUPO, VINCODIGO) "
                             "VALUES (?, ?, '1', ?, '01', '2001', ?, ?, ?, ?, ?, ?)");
        banco->Execute(ficha, { 101, 1, "01", "339030", 1000.0, "N", "10", "001", "002" });
        banco->Execute(ficha, { 102, 3, "01", "319011", 500.0, "N", "10", "001", "003" });
        banco->Execute(ficha, { 103, 5, "02", "339030", 300.0, "N", "12", "002", "001" });
        banco->Execute(ficha, { 104, 1, "01", "339030", 0.0, "S", "10", "001", "002" });
        const QString alteracao
            = QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, VALOR, DTLAN) VALUES (?, ?, ?, ?)");
        banco->Execute(alteracao, { 1, 101, 200.0, QDate(2017, 1, 10) });
        banco->Execute(alteracao, { 2, 101, -50.0, QDate(2017, 3, 5) });
        banco->Execute(alteracao, { 3, 102, 100.0, QDate(2017, 2, 1) });
        banco->Execute(QStringLiteral("INSERT INTO RESERVA (ID, FICHA, DATA, VALOR) VALUES (1, 101, ?, 80)"),
            { QDate(2017, 1, 15) });
        const QString empenho = QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, "
                                               "RESERVA) VALUES (?, ?, ?, ?, ?, ?, ?)");
        banco->Execute(empenho, { 1, 1, "OR", 101, QDate(2017, 1, 20), 100.0, 1 });
        banco->Execute(empenho, { 2, 2, "RD", 101, QDate(2017, 2, 2), 40.0, QVariant() });
        banco->Execute(empenho, { 3, 3, "GL", 102, QDate(2017, 3, 10), 60.0, QVariant() });
        const QString liquidacao = QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, FICHA, DATAE, VADEM, "
                                                  "VAPAG, DTPAG) VALUES (?, 1, ?, ?, ?, ?, ?)");
        // Commitment 1 is liquidated at 70 and paid 50, leaving 20 liquidated but unpaid.
        // Commitment 3 is liquidated and paid whole at 60. The 'RD' commitment has no liquidation.
        banco->Execute(liquidacao, { 1, 101, QDate(2017, 1, 25), 70.0, 50.0, QDate(2017, 2, 5) });
        banco->Execute(liquidacao, { 3, 102, QDate(2017, 3, 12), 60.0, 60.0, QDate(2017, 3, 20) });

        const QString rubrica = QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES (?, ?)");
        banco->Execute(rubrica, { "1112020000", "IPTU" });
        banco->Execute(rubrica, { "1724010000", "TRANSFERENCIAS DO FUNDEB" });
        const QString receita = QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, VINGRUPO, "
                                               "VINCODIGO) VALUES (?, ?, ?, 'N', ?, ?)");
        banco->Execute(receita, { 201, "1112020000", 1, "001", "002" });
        banco->Execute(receita, { 202, "1724010000", 3, "002", "001" });
        const QString recebimento
            = QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (?, ?, ?, ?)");
        banco->Execute(recebimento, { 1, 201, QDate(2017, 1, 10), 100.0 });
        banco->Execute(recebimento, { 2, 201, QDate(2017, 3, 10), 200.0 });
        banco->Execute(recebimento, { 3, 202, QDate(2017, 2, 10), 50.0 });

        const QString grupoVinculo
            = QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES (?, ?)");
        banco->Execute(grupoVinculo, { "001", "SAUDE" });
        banco->Execute(grupoVinculo, { "002", "EDUCACAO" });
        banco->Execute(grupoVinculo, { "003", "SEM MOVIMENTO" });
        const QString codigoVinculo
            = QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (?, ?, ?)");
        banco->Execute(codigoVinculo, { "001", "002", "ASPS" });
        banco->Execute(codigoVinculo, { "001", "003", "OUTROS DA SAUDE" });
        banco->Execute(codigoVinculo, { "002", "001", "MDE" });
        banco->Execute(codigoVinculo, { "003", "001", "NADA" });
        banco->Execute(QStringLiteral("INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')"));
        const QString conta
            = QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BANCO, FONGRUPO, FONCODIGO, "
                             "VINGRUPO, VINCODIGO) VALUES (?, ?, ?, ?, '1', '01', ?, ?)");
        // C1 is entity 1's account at bank 001. C2 is entity 3's account with a null bank.
        banco->Execute(conta, { "C1", 1, "311200", "001", "002", "001" });
        banco->Execute(conta, { "C2", 3, "311100", QVariant(), "001", "002" });
        const QString movimento
            = QStringLiteral("INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, DEBIT, CREDI) VALUES (?, ?, ?, ?, ?)");
        // Up to March, C1 holds 500 - 120 = 380 and C2 holds 30, a cash balance of 410.
        banco->Execute(movimento, { 1, "C1", QDate(2017, 1, 5), 0.0, 500.0 });
        banco->Execute(movimento, { 2, "C1", QDate(2017, 2, 1), 120.0, 0.0 });
        banco->Execute(movimento, { 3, "C2", QDate(2017, 3, 1), 0.0, 30.0 });
        banco->Execute(movimento, { 4, "C2", QDate(2017, 4, 1), 0.0, 1000.0 }); // after March
    }

    void TearDown() override
    {
        // Cleared before the base tear-down runs, so the next test does not find a value set here.
        ImpressoraAnexos = nullptr;
        AnexosFixture::TearDown();
    }

    // The statement becomes a scalar subquery over the one-row RDB$DATABASE, and COALESCE turns an
    // empty or null sum into 0.
    static double Soma(const QString& sql, const QVariantList& valores = {})
    {
        SqlDataSet consulta(DM->Conexao, QStringLiteral("CdsTeste"));
        consulta.Open(
            QStringLiteral("SELECT COALESCE((%1), 0) AS TOTAL FROM RDB$DATABASE").arg(sql), valores);
        return consulta.FieldByName(QStringLiteral("TOTAL")).AsFloat();
    }

    // Returns the first row whose column 0 matches the line. A missing line records a non-fatal
    // failure and returns an invalid QVariant.
    static QVariant Valor(const TableRowSource& linhas, int ficha, const QString& campo)
    {
        for (int r = 0; r < linhas.RowCount(); ++r) {
            if (linhas.Value(r, 0).toInt() == ficha)
                return linhas.Value(r, linhas.ColumnIndex(campo));
        }
        ADD_FAILURE() << "ficha " << ficha << " ausente";
        return QVariant();
    }

    // Adds the named column over every row of the source.
    static double Total(const TableRowSource& linhas, const QString& campo)
    {
        double total = 0;
        for (int r = 0; r < linhas.RowCount(); ++r)
            total += linhas.Value(r, linhas.ColumnIndex(campo)).toDouble();
        return total;
    }
};

// The page texts of a report laid out at a fixed time; with SICOM_PDF_DIR set, also its PDF there
// (to look at the pages).
inline QStringList TextosDoRelatorio(const Report& report, const QString& nome)
{
    // A fixed moment, 1 April 2017 at 09:00, so dated texts on the page match fixed expectations.
    const ReportDocument documento = ReportEngine::Layout(report, QDateTime(QDate(2017, 4, 1), QTime(9, 0)));
    sicom::testing::WritePdfToLookAt(documento, nome);
    return sicom::testing::AllTexts(documento);
}

} // namespace sicom::test
