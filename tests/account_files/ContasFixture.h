#pragma once

// The municipality of tests/generation with the bank accounts, movements and chart of accounts
// that the account files read: each test fills only the rows its case needs.

#include "common/ArquivoGerado.h"
#include "generation/MunicipioTeste.h"

#include <QDate>
#include <QStringList>

#include <string>

namespace sicom::test {

// Entries as one text, a line each, which a failed comparison shows readably.
inline std::string Entradas(const QStringList& entradas)
{
    return entradas.join(u'\n').toStdString();
}

// The entry of a numeric field whose value has other characters than digits (written as it is),
// with the row it came from and the window where it is corrected: "description | hint".
inline QString EntradaNaoNumerica(const QString& valor, const QString& campo, const QString& linha,
    const QString& onde, const QString& gravado = QString())
{
    return QStringLiteral("O valor \"%1\" do campo numérico \"%2\" tem caracteres que não são dígitos e foi "
                          "gravado como \"%3\". Origem: %4. | Corrigir em %5 (%4): o leiaute do TCE admite "
                          "somente números neste campo.")
        .arg(valor, campo, gravado.isEmpty() ? valor : gravado, linha, onde);
}

// The entry of a value wider than its field (written empty on line `na` of the file).
inline QString EntradaLarga(const QString& valor, const QString& campo, int largura, int na,
    const QString& linha, const QString& onde)
{
    return QStringLiteral(
        "O valor \"%1\" do campo \"%2\" excede a largura do campo (%3 posições) e o campo foi "
        "gravado vazio na linha %4. Origem: %5. | Corrigir em %6 (%5): o leiaute do TCE "
        "admite no máximo %3 posições neste campo.")
        .arg(valor, campo)
        .arg(largura)
        .arg(na)
        .arg(linha, onde);
}

class ContasFixture : public MunicipioFixture
{
protected:
    void SetUp() override
    {
        Preparar(Anexo::II);
        if (!banco)
            return;
        for (const char* tabela : { "ORDCAI", "TRANSFERENCIA", "DESCSUB", "SUBORD", "ORDPAG", "DESPES",
                 "RECDIS", "DESCON_DETALHE", "DESCON", "CONPLA_TCE" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        for (const char* item :
            { "CTB   - ARQUIVO DAS CONTAS BANCÁRIAS E CAIXA", "PCT   – ARQUIVO DO PLANO DE CONTAS" })
            estado.CheckTXT.append({ QString::fromUtf8(item), true, true });
        gera->CriarARQ_FR_Comparativo();
    }

    // The month of the run (1 to 12) with its dates, as the run sets them.
    void Mes(int mes)
    {
        const QDate inicio(2017, mes, 1);
        estado.Mes = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
        estado.MesAno = estado.Mes + QStringLiteral("17");
        estado.DataINI = inicio.toString(QStringLiteral("dd/MM/yyyy"));
        estado.DataFIM = inicio.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
        estado.VarDataINI = inicio.toString(QStringLiteral("dd.MM.yyyy"));
        estado.VarDataFIM = inicio.addMonths(1).addDays(-1).toString(QStringLiteral("dd.MM.yyyy"));
    }

    // An account of the register with no court bank data (ContaTce "N" reads AGENCIA and CONTA).
    void Conta(const QString& conta, int empresa, const QString& classe, const QVariant& banco_ = QVariant(),
        const QVariant& agencia = QVariant(), const QVariant& contaXml = QVariant(),
        const QVariant& encerrada = QVariant())
    {
        banco->Execute(
            QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, NOME, BANCO, AGENCIA, CLASSPI, CONTA_XML, "
                           "DATA_ENCERRA) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            { conta, empresa, QStringLiteral("CONTA ") + conta, banco_, agencia, classe, contaXml,
                encerrada });
    }

    // A funding-source detail of an account: source "1.18.000" as grupo, especificação, detalhamento.
    void Detalhe(int contad, const QString& conta, const QString& fonte)
    {
        const QStringList partes = fonte.split(QLatin1Char('.'));
        banco->Execute(
            QStringLiteral("INSERT INTO DESCON_DETALHE (CONTAD, CONTA, FONGRUPO, FONCODIGO, VINGRUPO) "
                           "VALUES (?, ?, ?, ?, ?)"),
            { contad, conta, partes.value(0), partes.value(1), partes.value(2) });
    }

    // A movement of an account detail; credit enters the account, debit leaves it.
    void Movimento(const QString& conta, int contad, const QDate& dia, double credito, double debito,
        const QVariant& nome = QVariant(), const QVariant& cheque = QVariant())
    {
        banco->Execute(
            QStringLiteral("INSERT INTO ORDCAI (NLANC, CONTA, CONTAD, DTLAN, CREDI, DEBIT, NOME, CHEQN) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            { ++lancamento, conta, contad, dia, credito, debito, nome, cheque });
    }

    // A transfer between two account details, with its two movements.
    void Transferencia(const QString& origem, int contadOrigem, const QString& destino, int contadDestino,
        const QDate& dia, double valor)
    {
        banco->Execute(
            QStringLiteral("INSERT INTO TRANSFERENCIA (NTRANSF, EMPRESA, CONTAORIGEM, CONTADESTINO, "
                           "CONTADORIGEM, CONTADDESTINO, VALOR, DTLAN) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            { ++transferencia, 1, origem, destino, contadOrigem, contadDestino, valor, dia });
        Movimento(origem, contadOrigem, dia, 0.0, valor);
        Movimento(destino, contadDestino, dia, valor, 0.0);
    }

    QList<QByteArray> Linhas(const QString& nome) { return LinhasDoArquivo(Conteudo(nome)); }

    // The log's entries of one field, each as "description | hint", a line each (see Entradas).
    std::string EntradasDoCampo(const QString& campo)
    {
        QStringList textos;
        for (const EntradaLog& entrada : Log())
            if (entrada.campo == campo)
                textos << entrada.descricao + QStringLiteral(" | ") + entrada.resolver;
        return Entradas(textos);
    }

    int lancamento = 0;
    int transferencia = 0;
};

} // namespace sicom::test
