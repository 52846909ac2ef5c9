/*
 * Extends the account fixture with the rows the contract files read. Each SetUp first runs the
 * base setup, then clears the contract, addendum, works, creditor, budget-line and organ-change
 * tables, ticks more file items in the run's checklist, sets the run to March and seeds three
 * budget lines and creditor 2. Contrato and Empenho always write creditor 2, so they rely on the
 * row that SetUp adds. Empenho and Aditamento take their keys from counters that start at zero in
 * each fixture.
 */
#pragma once

// The municipality of tests/generation with the contracts, their addenda, works, creditors and
// commitments that CON reads, and the organ changes that AAL reads: each test adds only the rows
// its case needs.

#include "account_files/ContasFixture.h"

#include <QDate>
#include <QVariant>

namespace sicom::test {

class ContratosFixture : public ContasFixture
{
protected:
    void SetUp() override
    {
        ContasFixture::SetUp();
        // With no database from the base setup, nothing is cleared or seeded.
        if (!banco)
            return;
        for (const char* tabela :
            { "CONTRATOSADITAMENTO", "CONTRATOS", "CADOBRA", "DESFOR", "DESDIS", "TCEMS_ALT_ORGAO" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        for (const char* item : { "CON   - ARQUIVO DOS CONTRATOS",
                 "AAL   – ARQUIVO DE ALTERAÇÃO DE ÓRGÃO / UNIDADE", "CVC   - VEÍCULOS", "ECL   - ESTOQUE",
                 "DFR   - FONTE", "DIC   - DÍVIDA", "DCL   - LRF", "PAR   - ATUARIAL" })
            estado.CheckTXT.append({ QString::fromUtf8(item), true, true });
        // March 2017, so the run covers 01/03/2017 to 31/03/2017.
        Mes(3);
        // Ordinary budget lines of the city hall (1) and the fund (3); an extra-budget one (9).
        const QString ficha = QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (?, ?, ?)");
        banco->Execute(ficha, { 1, 1, "N" });
        banco->Execute(ficha, { 3, 3, "N" });
        banco->Execute(ficha, { 9, 1, "S" });
        // Code 2 is the CODIF that Contrato and Empenho write as a constant; without this row
        // their rows point at no creditor.
        Credor(2, QStringLiteral("PAPELARIA CENTRAL LTDA"), "11.222.333/0001-81", "1", "MEI");
    }

    void Credor(int codigo, const QString& nome, const QVariant& insmf, const QVariant& codTip,
        const QVariant& tipoEmpresa)
    {
        banco->Execute(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, TIPO_EMPRESA) "
                                      "VALUES (?, ?, ?, ?, ?)"),
            { codigo, nome, insmf, codTip, tipoEmpresa });
    }

    // A contract of the city hall with everything the court asks filled; a test changes what its
    // case needs with Alterar.
    void Contrato(const QString& codigo, double valor = 10000.0, int empresa = 1)
    {
        banco->Execute(
            QStringLiteral(
                "INSERT INTO CONTRATOS (CODIGO, EMPRESA, ANO, CODIF, NUM_INSTRCONTRATO, TIPOCO, OBJETO, "
                "VALCON, DTASSI, VIGENI, VIGENF, DTPUBL, PROCLIC, NPROLI, MODALIDADE_LIC) "
                "VALUES (?, ?, 2017, 2, '1', '02', ?, ?, ?, ?, ?, ?, '000010/17', '2017/000123', '13')"),
            { codigo, empresa, QStringLiteral("FORNECIMENTO DE MATERIAL DE EXPEDIENTE"), valor,
                QDate(2017, 1, 2), QDate(2017, 1, 2), QDate(2017, 12, 31), QDate(2017, 1, 5) });
    }

    void Alterar(const QString& codigo, const QString& atribuicao, const QVariantList& valores)
    {
        // atribuicao goes into the SQL as written, for example "VALCON = ?, OBJETO = ?", and
        // valores fill its placeholders in order; the contract code is appended last for the WHERE
        // placeholder.
        banco->Execute(QStringLiteral("UPDATE CONTRATOS SET %1 WHERE CODIGO = ?").arg(atribuicao),
            QVariantList(valores) << codigo);
    }

    void Empenho(
        const QString& contrato, const QDate& dia, double valor = 1000.0, int ficha = 1, double anulado = 0.0)
    {
        // Braced lists are evaluated left to right, so the pre-increment runs first and PKEMP and
        // NEMPG get the same number: the first call gives 1 for both.
        banco->Execute(
            QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODIF, CONTRATO, ANULA) "
                           "VALUES (?, ?, ?, ?, ?, 2, ?, ?)"),
            { ++empenho, empenho, ficha, dia, valor, contrato, anulado });
    }

    void Aditamento(const QString& contrato, const QString& termo, const QDate& dia, const QVariant& valor)
    {
        banco->Execute(QStringLiteral("INSERT INTO CONTRATOSADITAMENTO (ID, CONTRATO, TERMO, DTLAN, VALOR) "
                                      "VALUES (?, ?, ?, ?, ?)"),
            { ++aditamento, contrato, termo, dia, valor });
    }

    void Obra(int sequencial, int ano, const QVariant& prazo)
    {
        // NUMERO repeats the sequential, so one number identifies the work in both columns.
        banco->Execute(QStringLiteral("INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, ANO, EMPRESA, PRAZO) "
                                      "VALUES (?, ?, ?, 1, ?)"),
            { sequencial, sequencial, ano, prazo });
    }

    int empenho = 0;
    int aditamento = 0;
};

} // namespace sicom::test
