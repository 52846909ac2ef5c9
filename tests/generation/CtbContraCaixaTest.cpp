// The bank file (CTB) against the cash book, month after month of the demo's year: each account's
// closing balance in the file equals the cash book's balance at the month's end, taken by a query
// of its own, except for the rows the check before the run names (a deduction without the
// deduction's receipt), which move no money and which the file leaves out.

#include "account_files/AnexoII_ContasBancarias.h"
#include "account_files/LeituraCtb.h"
#include "common/BaseDemo.h"
#include "common/TestDatabase.h"
#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/base/Zip.h"
#include "core/data/BaseDados.h"
#include "generation/ExecucaoGeracao.h"
#include "generation/LeituraCodigos.h"
#include "generation/RegistroComoOPrograma.h"
#include "generation/RemessaSemJanela.h"

#include <QDate>
#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

constexpr int Entidade = 1;
constexpr int Ano = 2017;

// An account as the file names it.
QString NomeDaConta(const QString& banco, const QString& agencia, const QString& conta, const QString& digito,
    const QString& tipo)
{
    return banco + u'/' + agencia + u'/' + conta + u'-' + digito + u'/' + tipo;
}

qint64 Centavos(double valor)
{
    return std::llround(valor * 100.0);
}

// The balance per account at the month's end by the file's records 11 (one per source).
QMap<QString, qint64> SaldosDoArquivo(const QByteArray& texto)
{
    QMap<QString, qint64> saldos;
    for (const SaldoArquivoCtb& s : LerSaldosCtb(QString::fromLatin1(texto)))
        saldos[NomeDaConta(s.Banco, s.Agencia, s.ContaCorrente, s.DigVerif, s.TipoConta)]
            += Centavos(s.SaldoFinal);
    return saldos;
}

// The cash book's balance per account at the day's end, every row of the entity's accounts open
// on the month's first day, less the rows given; accounts named as the file names them.
QMap<QString, qint64> SaldosDoCaixa(const QDate& primeiro, const QDate& ultimo, const QSet<QString>& fora)
{
    SqlDataSet municipio(DM->Conexao, QStringLiteral("CdsMunicipio"));
    municipio.Open(QStringLiteral("SELECT FIRST 1 CONTATCE FROM CADCLI"));
    const bool contaTce
        = !municipio.IsEmpty() && FlagLigada(municipio.FieldByName(QStringLiteral("CONTATCE")).AsString());
    SqlDataSet linhas(DM->Conexao, QStringLiteral("CdsCaixa"));
    linhas.Open(
        QStringLiteral(
            "SELECT O.NLANC, CAST(COALESCE(O.CREDI, 0) AS NUMERIC(14, 2)) - "
            "CAST(COALESCE(O.DEBIT, 0) AS NUMERIC(14, 2)) AS VALOR, D.CONTA, D.AGENCIA, D.BANCO, "
            "D.AGENCIA_XML, D.CONTA_XML, D.DV_CONTA_XML, D.CLASSPI FROM ORDCAI O "
            "JOIN DESCON_DETALHE L ON L.CONTAD = O.CONTAD JOIN DESCON D ON D.CONTA = L.CONTA "
            "WHERE D.EMPRESA = ? AND O.DTLAN <= ? AND (D.DATA_ENCERRA IS NULL OR D.DATA_ENCERRA >= ?)"),
        { Entidade, ultimo, primeiro });
    const auto campo = [&linhas](const char* nome) { return linhas.FieldByName(QLatin1String(nome)); };
    QMap<QString, qint64> saldos;
    for (; !linhas.Eof(); linhas.Next()) {
        const IdentificacaoConta id = IdentificarConta(
            { campo("CONTA").AsString(), campo("AGENCIA").AsString(), campo("BANCO").AsString(),
                campo("AGENCIA_XML").AsString(), campo("CONTA_XML").AsString(),
                campo("DV_CONTA_XML").AsString(), campo("CLASSPI").AsString() },
            contaTce);
        qint64& saldo = saldos[NomeDaConta(id.Banco.left(3), id.Agencia.left(4), id.ContaCorrente.left(12),
            id.DigVerif.left(1), id.TipoConta.left(2))];
        if (!fora.contains(campo("NLANC").AsString().trimmed()))
            saldo += Centavos(campo("VALOR").AsFloat());
    }
    return saldos;
}

class CtbContraCaixa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::EsquemaDisponivel());
        QDir().mkpath(m_pasta.filePath(QStringLiteral("aux")));
        DefinirPastaArquivosAuxiliares(m_pasta.filePath(QStringLiteral("aux")));
        test::RegistrarComoOPrograma();
    }
    void TearDown() override
    {
        test::DesfazerRegistroDoPrograma();
        DefinirPastaArquivosAuxiliares(QString());
        DefinirPastaExecutavel(QString());
    }

    QTemporaryDir m_pasta;
};

TEST_F(CtbContraCaixa, DozeMesesDoDemo)
{
    test::BaseDemo demo;
    DefinirPastaExecutavel(demo.Caminho(QStringLiteral("bin")));
    // A March payment's cash-book row marked as a deduction of its own, in lower case after a
    // blank and with no receipt beside it, as the demo's own deductions of January to March are.
    SqlDataSet pagamento(DM->Conexao, QStringLiteral("CdsPagamento"));
    pagamento.Open(
        QStringLiteral("SELECT FIRST 1 O.NLANC FROM ORDCAI O JOIN DESCON_DETALHE L ON L.CONTAD = O.CONTAD "
                       "JOIN DESCON D ON D.CONTA = L.CONTA WHERE D.EMPRESA = ? AND O.DEBIT > 0 "
                       "AND O.CHEQN IS NOT NULL AND UPPER(TRIM(O.CHEQN)) <> 'DESCON' "
                       "AND O.DTLAN BETWEEN '2017-03-01' AND '2017-03-31' ORDER BY O.NLANC"),
        { Entidade });
    ASSERT_FALSE(pagamento.IsEmpty());
    const QString propria = pagamento.FieldByName(QStringLiteral("NLANC")).AsString().trimmed();
    pagamento.Close();
    ASSERT_EQ(DM->Conexao.ExecuteDirect(
                  QStringLiteral("UPDATE ORDCAI SET CHEQN = ' descon' WHERE NLANC = ?"), { propria.toInt() }),
        1);

    const QRegularExpression nomeada(QStringLiteral("^CTB: O lançamento \"(\\d+)\" do Boletim de Caixa de "));
    QSet<QString> nomeadas; // by every month's check so far
    for (int mes = 1; mes <= 12; ++mes) {
        SCOPED_TRACE(mes);
        const QString saida = m_pasta.filePath(QStringLiteral("saida/%1").arg(mes));
        QDir().mkpath(saida);
        QStringList log, avisos;
        TExecucaoGeracao::Resultado fim = TExecucaoGeracao::Resultado::Parada;
        {
            ScopedScriptedDialogs dialogos;
            TExecucaoGeracao execucao;
            MarcarTodosArquivos(execucao, Anexo::II);
            for (ItemListaArquivos& item : execucao.Estado().CheckTXT)
                item.Marcado = item.Marcado && item.Texto.left(3) == QLatin1String("CTB");
            fim = execucao.BtnConfirmaClick(EscolhasSemJanela(Anexo::II, saida, Entidade, mes));
            avisos = dialogos->Texts();
            ClientDataSet& cds = execucao.Gera().CdsLog();
            for (cds.First(); !cds.Eof(); cds.Next())
                log << cds.FieldByName(QStringLiteral("TIPOARQUIVO")).AsString() + QStringLiteral(": ")
                        + cds.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        }
        ASSERT_EQ(fim, TExecucaoGeracao::Resultado::Concluida) << (log + avisos).join(u'\n').toStdString();
        // The check's entries name the deductions of the month; nothing else is logged on the
        // demo (the file's reconciliation with the month's cash book names no row).
        QSet<QString> doMes;
        for (const QString& linha : log) {
            const QRegularExpressionMatch m = nomeada.match(linha);
            EXPECT_TRUE(m.hasMatch()) << linha.toStdString();
            if (m.hasMatch())
                doMes << m.captured(1);
        }
        const QDate primeiro(Ano, mes, 1);
        const QDate ultimo = primeiro.addMonths(1).addDays(-1);
        SqlDataSet descontos(DM->Conexao, QStringLiteral("CdsDescontos"));
        for (const QString& chave : doMes) {
            descontos.Open(
                QStringLiteral("SELECT DTLAN, UPPER(TRIM(CHEQN)) AS CHEQN FROM ORDCAI WHERE NLANC = ?"),
                { chave.toInt() });
            ASSERT_FALSE(descontos.IsEmpty()) << chave.toStdString();
            EXPECT_EQ(descontos.FieldByName(QStringLiteral("CHEQN")).AsString(), QStringLiteral("DESCON"));
            const QDate dia = descontos.FieldByName(QStringLiteral("DTLAN")).AsDate();
            EXPECT_TRUE(dia >= primeiro && dia <= ultimo) << chave.toStdString();
            descontos.Close();
        }
        nomeadas += doMes;

        const QString zip
            = saida + QStringLiteral("/BALANCETE/BALANCETE_%1.zip").arg(mes, 2, 10, QLatin1Char('0'));
        const QString nome = QStringLiteral("CTB%1%2.TXT").arg(mes, 2, 10, QLatin1Char('0')).arg(Ano % 100);
        const QMap<QString, qint64> arquivo = SaldosDoArquivo(LerEntradaZip(zip, nome));
        ASSERT_FALSE(arquivo.isEmpty()) << nome.toStdString();
        const QMap<QString, qint64> caixa = SaldosDoCaixa(primeiro, ultimo, nomeadas);
        EXPECT_EQ(arquivo.keys(), caixa.keys());
        for (auto conta = caixa.cbegin(); conta != caixa.cend(); ++conta)
            EXPECT_EQ(arquivo.value(conta.key()), conta.value()) << conta.key().toStdString();
    }
    // The demo's own deductions (January to March) and the one added were named.
    EXPECT_TRUE(nomeadas.contains(propria)) << propria.toStdString();
    EXPECT_GE(nomeadas.size(), 4);
}

} // namespace

} // namespace SICOM_UNITY_ID
