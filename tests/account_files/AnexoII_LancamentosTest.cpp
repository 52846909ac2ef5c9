#include "account_files/ContasFixture.h"

#include "account_files/AnexoII_Lancamentos.h"
#include "account_files/AnexoII_Transferencias.h"
#include "core/base/ArquivosAuxiliares.h"
#include "generation/ChaveLnc.h"

#include <functional>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::EntradaLog;

namespace {

class AnexoIILancamentos : public test::ContasFixture
{
protected:
    void SetUp() override
    {
        ContasFixture::SetUp();
        if (!banco)
            return;
        banco->Execute(QStringLiteral("DELETE FROM CONDIA_TCE"));
        for (const char* item :
            { "LNC   – ARQUIVO DOS LANÇAMENTOS CONTÁBEIS", "TRB   – ARQUIVO DAS TRANSFERÊNCIAS BANCÁRIAS" })
            estado.CheckTXT.append({ QString::fromUtf8(item), true, true });
        estado.vbCheckGerarPlanoConta = true;
        Mes(3);
        // BALCO, court code, sending month, surplus indicator.
        const auto conta
            = [&](const char* balco, const QVariant& codigo, const char* enviado, const QVariant& indicador) {
                  banco->Execute(
                      QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, CODIGO_TCE, ENVIADO_TCE, "
                                     "IDENTIFICADOR_SUP_FINAN) VALUES (?, ?, 'A', ?, ?, ?)"),
                      { QLatin1String(balco), QStringLiteral("CONTA ") + QLatin1String(balco), codigo,
                          QLatin1String(enviado), indicador });
              };
        conta("111111900", "111111900", "01", "F");
        conta("621200000", "621200000", "01", QVariant());
        conta("218810101", "218810101", "01", "P");
        conta("113819900", QVariant(), "01", QVariant()); // never given its court code
        conta("114110100", "114110100", "04", "F"); // sent from April on

        // January's opening, without key and event.
        Linha(1, 1, QDate(2017, 1, 1), "111111900", 100, 0, {}, {}, {}, QStringLiteral("SALDO DE ABERTURA"));
        Linha(1, 2, QDate(2017, 1, 1), "621200000", 0, 100, {}, {}, {}, QStringLiteral("SALDO DE ABERTURA"));
        Linha(1, 60, QDate(2017, 3, 5), "111111900", 3, 0, {}, {}, {}, QStringLiteral("SEM CHAVE"));
        // A receipt of IE 2.
        Linha(1, 10, QDate(2017, 3, 15), "111111900", 50, 0, "REC.10", "4.R.001", "2",
            QStringLiteral("RECEITA D'ÁGUA"));
        Linha(1, 11, QDate(2017, 3, 15), "621200000", 0, 50, "REC.10", "4.R.001", "2",
            QStringLiteral("RECEITA"));
        // A payment of IE 4 with a line of no amount, and its second part of IE 7 five days later.
        Linha(1, 20, QDate(2017, 3, 15), "218810101", 30, 0, "OPS.5", "3.R.040", "4",
            QStringLiteral("PAGAMENTO"));
        Linha(1, 21, QDate(2017, 3, 15), "111111900", 0, 30, "OPS.5", "3.R.040", "4", QString());
        Linha(1, 22, QDate(2017, 3, 15), "111111900", 0, 0, "OPS.5", "3.R.040", "4", QString());
        Linha(1, 24, QDate(2017, 3, 20), "111111900", 0, 5, "OPS.5", "3.R.040", "7", QString());
        Linha(1, 23, QDate(2017, 3, 20), "218810101", 5, 0, "OPS.5", "3.R.040", "7",
            QStringLiteral("COMPLEMENTO"));
        // An adjustment on an account without court code; its key holds a quote.
        Linha(1, 30, QDate(2017, 3, 18), "113819900", 7, 0, "AJ'1", "5.R.001", "0", QStringLiteral("AJUSTE"));
        Linha(1, 31, QDate(2017, 3, 18), "111111900", 0, 7, "AJ'1", "5.R.001", "0", QString());
        // Two additions to fixed assets on one day, by asset code.
        Linha(1, 40, QDate(2017, 3, 8), "111111900", 900, 0, "INC.3", "5.R.006.1", "0",
            QStringLiteral("BEM 1"), "PAT-1");
        Linha(1, 41, QDate(2017, 3, 8), "111111900", 400, 0, "INC.3", "5.R.006.1", "0",
            QStringLiteral("BEM 2"), "PAT-2");
        Linha(1, 42, QDate(2017, 3, 8), "621200000", 0, 400, "INC.3", "5.R.006.1", "0", QString(), "PAT-2");
        // Not entries of the city hall's March: an account sent later, another entity.
        Linha(1, 50, QDate(2017, 3, 10), "114110100", 9, 0, "LATE", "3.R.001", "1", QString());
        Linha(2, 51, QDate(2017, 3, 10), "111111900", 9, 0, "CAM", "3.R.001", "1", QString());
    }

    void Linha(int ug, int sequencia, const QDate& data, const char* balco, double debito, double credito,
        const QVariant& chave, const QVariant& evento, const QVariant& ie, const QString& historico,
        const QVariant& patrimonio = QVariant())
    {
        banco->Execute(
            QStringLiteral("INSERT INTO CONDIA_TCE (ID, UG, DATAE, BALCO, DEBIT, CREDI, SEQUENCIA, CHAVE, "
                           "EVENTO, IE, DISCRI, CODIGO_PAT) VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { ug, data, QLatin1String(balco), debito, credito, sequencia, chave, evento, ie,
                historico.isEmpty() ? QVariant() : QVariant(historico), patrimonio });
    }

    // Registers the journal lines of these sequences under a file's code and line.
    void Registrar(const QList<int>& sequencias, const QString& codigo, const QString& linha)
    {
        diario.ClearFields();
        diario.AddField(QStringLiteral("SEQUENCIA"), FieldType::Integer);
        diario.AddField(QStringLiteral("ORDPGSEQ"), FieldType::Integer);
        diario.CreateDataSet();
        for (int s : sequencias)
            diario.AppendRecord({ s, 1 });
        gera->DefinirCdsGerarLnc(&diario);
        estado.VsLinha = linha;
        gera->GravaLNC(CriterioLnc::OrdemPagamento(QStringLiteral("1")), codigo, linha.size());
    }

    QList<QByteArray> Gerar()
    {
        ANEXO_II_LNC(Contexto(QStringLiteral("1"), QStringLiteral("1")));
        const QList<QByteArray> linhas
            = Linhas(QStringLiteral("LNC") + estado.MesAno + QStringLiteral(".TXT"));
        for (const QByteArray& linha : linhas)
            EXPECT_EQ(linha.size(), 1042) << linha.left(60).toStdString();
        EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);
        return linhas;
    }

    static QByteArray Seq13(int sequencia) { return QByteArray::number(sequencia).rightJustified(13, '0'); }
    static QByteArray Num6(int n) { return QByteArray::number(n).rightJustified(6, '0'); }

    static QByteArray R10(int sequencia, const char* data, char tipo, const QString& historico, int linha,
        const char* mes = "03")
    {
        return "1001" + Seq13(sequencia) + mes + data + tipo + data
            + historico.toLatin1().leftJustified(1000, ' ') + Num6(linha);
    }

    static QByteArray R11(int sequencia, const char* balco, char atributo, char natureza, const char* valor,
        const QByteArray& codigo, const QByteArray& chave, int linha)
    {
        return "1101" + Seq13(sequencia) + QByteArray(balco).leftJustified(30, '0') + atributo + natureza
            + QByteArray(valor).rightJustified(13, '0') + codigo
            + (codigo == "00" ? QByteArray(150, '0') : chave.leftJustified(150, ' ')) + QByteArray(822, ' ')
            + Num6(linha);
    }

    ClientDataSet diario;
};

// March: the entries by key and event in order of date and first line, each with the lines of its
// date only; the linked keys of the first lines; the asset additions by asset code; the dates of
// IE 2 (first of the month), 4 and 7 (their own); a line with both amounts zero, logged.
TEST_F(AnexoIILancamentos, MarcoEntradasPorChaveEPatrimonio)
{
    Registrar({ 10 }, QStringLiteral("01"), QStringLiteral("10010317REC0001"));
    Registrar({ 20 }, QStringLiteral("10"), QStringLiteral("10OPS-LINHA"));
    // A later registration of the same line does not replace the first.
    Registrar({ 20 }, QStringLiteral("06"), QStringLiteral("10LQD-LINHA"));

    const QList<QByteArray> esperado {
        R10(10, "01032017", '1', QStringLiteral("RECEITA D'ÁGUA"), 1),
        R11(10, "111111900", '1', 'D', "50,00", "01", "10010317REC0001", 2),
        R11(10, "621200000", '0', 'C', "50,00", "01", "10010317REC0001", 3),
        // The line of no amount is logged, not sent with a blank nature.
        R10(20, "15032017", '2', QStringLiteral("PAGAMENTO"), 4),
        R11(20, "111111900", '1', 'C', "30,00", "10", "10OPS-LINHA", 5),
        R11(20, "218810101", '2', 'D', "30,00", "10", "10OPS-LINHA", 6),
        R10(30, "01032017", '1', QStringLiteral("AJUSTE"), 7),
        R11(30, "111111900", '1', 'C', "7,00", "00", "", 8),
        R11(30, "113819900", '0', 'D', "7,00", "00", "", 9),
        R10(23, "20032017", '3', QStringLiteral("COMPLEMENTO"), 10),
        R11(23, "111111900", '1', 'C', "5,00", "00", "", 11),
        R11(23, "218810101", '2', 'D', "5,00", "00", "", 12),
        R10(40, "01032017", '1', QStringLiteral("BEM 1"), 13),
        R11(40, "111111900", '1', 'D', "900,00", "00", "", 14),
        R10(41, "01032017", '1', QStringLiteral("BEM 2"), 15),
        R11(41, "111111900", '1', 'D', "400,00", "00", "", 16),
        R11(41, "621200000", '0', 'C', "400,00", "00", "", 17),
        "99" + QByteArray(1034, ' ') + "000018",
    };
    const QList<QByteArray> linhas = Gerar();
    ASSERT_EQ(linhas.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(linhas[i], esperado[i]) << "linha " << i + 1;
    // The account without court code is named once, with the key as typed (a quote included), on
    // the line of the entry's first record 11.
    const QList<EntradaLog> log {
        { "LNC", QStringLiteral("natLancamento"),
            QStringLiteral(
                "Balco: 111111900 - Linha do Diário sem valor a Débito nem a Crédito, não enviada. "
                "Sequência: 22 - Chave: OPS.5"),
            QStringLiteral("Corrigir ou excluir o lançamento no Diário da Contabilidade"), 5 },
        { "LNC", QStringLiteral("codConta"),
            QStringLiteral("Balco: 113819900 - Não relacionado ao Plano do TCEMS. Chave: AJ'1"),
            QStringLiteral("Relacionar dado em SICOM > Cadastros > PCASP"), 8 },
        // The first asset's entry has no credit of its own.
        { "LNC", QStringLiteral("ValorLancto"),
            QStringLiteral(
                "Lançamento com Débitos de 900,00 e Créditos de 0,00 no arquivo. Sequência: 40 - "
                "Chave: INC.3 - Linhas enviadas (conta, débito, crédito): 111111900 D 900,00 C 0,00"),
            QStringLiteral("Corrigir o lançamento no Diário da Contabilidade"), 14 },
    };
    EXPECT_EQ(Log(), log);
    // The key store is closed and saved.
    EXPECT_FALSE(gera->CdsChaveLnc.Active());
    EXPECT_TRUE(QFile::exists(CaminhoArquivoAuxiliar(TGeraSicom::NomeChaveLnc)));
}

// A reversal keeps its sign on its own column: the negative debit stays a debit and the negative
// credit a credit. It was written as a debit of 0,00 with a blank nature and a credit with a blank
// nature, and the entry no longer balanced.
// A value the court cannot take names the row it came from and the window where it is corrected:
// an entry's history the journal's entry, an account's code the chart's correspondence.
TEST_F(AnexoIILancamentos, CampoNomeiaALinhaEAJanela)
{
    struct Caso
    {
        const char* nome;
        QStringList alteracoes;
        QString campo;
        QStringList esperadas;
    };
    const QString diario = QStringLiteral("lançamento de sequência 10 chave REC.10");
    const QString conta = QStringLiteral("conta 21881O101");
    const QString pcasp = QStringLiteral("SICOM > Cadastros > PCASP");
    const Caso casos[] = {
        // "ç" kept as its two UTF-8 bytes, each taken for a character.
        { "histórico",
            { QStringLiteral("UPDATE CONDIA_TCE SET DISCRI = 'SERVI\u00C3\u00A7O' WHERE SEQUENCIA = 10") },
            QStringLiteral("vsHistorico"),
            { QStringLiteral(
                "O texto \"SERVI\u00C3\u00A7O\" do campo \"vsHistorico\" está gravado na base de dados "
                "em UTF-8 (\"SERVI\u00E7O\") e o TCE o lerá como está, na linha 1. Origem: %1. | Corrigir "
                "em Contas > Diário da Contabilidade (%1): regravar o texto com a acentuação correta.")
                    .arg(diario) } },
        { "conta",
            { QStringLiteral("UPDATE CONPLA_TCE SET BALCO = '21881O101' WHERE BALCO = '218810101'"),
                QStringLiteral("UPDATE CONDIA_TCE SET BALCO = '21881O101' WHERE BALCO = '218810101'") },
            QStringLiteral("codConta"),
            // One entry for the account's two records 11; the account without court code as ever.
            { test::EntradaNaoNumerica("21881O101" + QString(21, u'0'), "codConta", conta, pcasp),
                QStringLiteral(
                    "Balco: 113819900 - Não relacionado ao Plano do TCEMS. Chave: AJ'1 | Relacionar "
                    "dado em SICOM > Cadastros > PCASP") } },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        for (const QString& alteracao : caso.alteracoes)
            banco->Execute(alteracao);
        NovoLog();
        Gerar();
        EXPECT_EQ(EntradasDoCampo(caso.campo), test::Entradas(caso.esperadas));
    }
}

TEST_F(AnexoIILancamentos, EstornoComSinalNaSuaColuna)
{
    banco->Execute(QStringLiteral("DELETE FROM CONDIA_TCE"));
    Linha(1, 80, QDate(2017, 3, 21), "218810101", -1943, 0, "OPS.107", "3.R.041", "4",
        QStringLiteral("ESTORNO DO PAGAMENTO"));
    Linha(1, 81, QDate(2017, 3, 21), "111111900", 0, -1943, "OPS.107", "3.R.041", "4", QString());
    const QList<QByteArray> esperado {
        R10(80, "21032017", '2', QStringLiteral("ESTORNO DO PAGAMENTO"), 1),
        R11(80, "111111900", '1', 'C', "-000001943,00", "00", "", 2),
        R11(80, "218810101", '2', 'D', "-000001943,00", "00", "", 3),
        "99" + QByteArray(1034, ' ') + "000004",
    };
    EXPECT_EQ(Gerar(), esperado);
    EXPECT_EQ(Log(), QList<EntradaLog>());
    // The file's debits and credits of the entry against the journal's own sums.
    qint64 debitos = 0, creditos = 0;
    for (const QByteArray& linha : esperado)
        if (linha.startsWith("11"))
            (linha.at(48) == 'D' ? debitos : creditos) += linha.mid(49, 13).replace(",", "").toLongLong();
    const auto soma = [&](const char* coluna) {
        return banco
            ->Scalar(
                QStringLiteral("SELECT CAST(SUM(%1) * 100 AS BIGINT) FROM CONDIA_TCE WHERE CHAVE = 'OPS.107'")
                    .arg(QLatin1String(coluna)))
            .toLongLong();
    };
    EXPECT_EQ(debitos, soma("DEBIT"));
    EXPECT_EQ(creditos, soma("CREDI"));
    EXPECT_EQ(debitos, creditos);
}

// A date's lines in journal order whatever order the database keeps them in: by sequence, then by
// key. The entry's first line (its history) is the one of the lower key among equal sequences.
TEST_F(AnexoIILancamentos, LinhasDoDiaNaOrdemDoDiario)
{
    banco->Execute(QStringLiteral("DELETE FROM CONDIA_TCE"));
    const auto linha = [&](int id, int sequencia, const char* balco, double debito, double credito,
                           const char* historico) {
        banco->Execute(
            QStringLiteral("INSERT INTO CONDIA_TCE (ID, UG, DATAE, BALCO, DEBIT, CREDI, SEQUENCIA, "
                           "CHAVE, EVENTO, IE, DISCRI) VALUES (?, 1, '2017-03-09', ?, ?, ?, ?, "
                           "'REC.70', '4.R.001', '1', ?)"),
            { id, QLatin1String(balco), debito, credito, sequencia, QLatin1String(historico) });
    };
    linha(9000, 71, "111111900", 8, 0, "SEGUNDA");
    linha(8000, 70, "621200000", 0, 8, "TERCEIRA");
    linha(7000, 71, "621200000", 0, 0, "PRIMEIRA");
    const QList<QByteArray> linhas = Gerar();
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(linhas[0], R10(70, "01032017", '1', QStringLiteral("TERCEIRA"), 1));
    banco->Execute(QStringLiteral("UPDATE CONDIA_TCE SET SEQUENCIA = 71 WHERE ID = 8000"));
    const QList<QByteArray> depois = Gerar();
    ASSERT_FALSE(depois.isEmpty());
    EXPECT_EQ(depois[0], R10(71, "01032017", '1', QStringLiteral("PRIMEIRA"), 1));
}

// An account is found in the chart as the database compares texts, without trailing blanks: a
// chart account kept with one and a journal line whose account has one are both in the chart, and
// the account is written as a code, without the blanks. The lines that reach no account are named.
TEST_F(AnexoIILancamentos, ContaNoPlanoSemBrancosFinais)
{
    banco->Execute(QStringLiteral("DELETE FROM CONDIA_TCE"));
    banco->Execute(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, CODIGO_TCE, ENVIADO_TCE, "
                                  "IDENTIFICADOR_SUP_FINAN) VALUES ('777000000 ', 'CONTA', 'A', '777000000', "
                                  "'01', 'P')"));
    Linha(1, 90, QDate(2017, 3, 22), "777000000", 25, 0, "REC.90", "4.R.001", "1", QStringLiteral("RECEITA"));
    Linha(1, 91, QDate(2017, 3, 22), "621200000  ", 0, 25, "REC.90", "4.R.001", "1", QString());
    // Not in the chart: another account, and a line without one.
    Linha(1, 92, QDate(2017, 3, 22), "999999999", 0, 4, "REC.90", "4.R.001", "1", QString());
    banco->Execute(
        QStringLiteral("INSERT INTO CONDIA_TCE (ID, UG, DATAE, DEBIT, CREDI, SEQUENCIA, CHAVE, "
                       "EVENTO, IE) VALUES (0, 1, '2017-03-22', 4, 0, 93, 'REC.90', '4.R.001', '1')"));
    EXPECT_EQ(Gerar(),
        QList<QByteArray>({
            R10(90, "01032017", '1', QStringLiteral("RECEITA"), 1),
            R11(90, "621200000", '0', 'C', "25,00", "00", "", 2),
            R11(90, "777000000", '2', 'D', "25,00", "00", "", 3),
            "99" + QByteArray(1034, ' ') + "000004",
        }));
    const QString pcasp = QStringLiteral("Relacionar dado em SICOM > Cadastros > PCASP");
    const QString diario = QStringLiteral("Corrigir ou excluir o lançamento no Diário da Contabilidade");
    EXPECT_EQ(Log(),
        QList<EntradaLog>({
            { "LNC", QStringLiteral("codConta"),
                QStringLiteral("Balco: 999999999 - Linha do Diário de conta fora do Plano do TCEMS, não "
                               "enviada. Sequência: 92 - Chave: REC.90"),
                pcasp, 2 },
            { "LNC", QStringLiteral("codConta"),
                QStringLiteral(
                    "Balco:  - Linha do Diário sem conta, não enviada. Sequência: 93 - Chave: REC.90"),
                diario, 2 },
        }));
}

// Every row of an entry reaches the file or the log: a line whose account is not in the chart, a
// line with nothing but its key, an amount no field holds; and an entry that goes out with more on
// one side than on the other is named with its lines. Each entry is an error, so the file (and the
// run) does not end as a plain success.
TEST_F(AnexoIILancamentos, LinhasForaDoArquivoELancamentoDesbalanceado)
{
    struct Caso
    {
        const char* nome;
        std::function<void()> linhas; // besides the entry's first line, 361,50 debited on 111111900
        int registros11;
        QList<EntradaLog> log;
    };
    const QString chave = QStringLiteral("Sequência: 91 - Chave: REC.90");
    const QString pcasp = QStringLiteral("Relacionar dado em SICOM > Cadastros > PCASP");
    const QString diario = QStringLiteral("Corrigir ou excluir o lançamento no Diário da Contabilidade");
    const QString desbalanceado = QStringLiteral(
        "Lançamento com Débitos de %1 e Créditos de %2 no arquivo. Sequência: 90 - Chave: REC.90 - Linhas "
        "enviadas (conta, débito, crédito): %3");
    const QString corrigir = QStringLiteral("Corrigir o lançamento no Diário da Contabilidade");
    const auto linha = [&](int sequencia, const char* balco, double debito, double credito) {
        Linha(1, sequencia, QDate(2017, 3, 22), balco, debito, credito, "REC.90", "4.R.001", "1", QString());
    };
    const QList<Caso> casos {
        { "contrapartida fora do plano", [&] { linha(91, "999999999", 0, 361.50); }, 1,
            { { "LNC", QStringLiteral("codConta"),
                  QStringLiteral("Balco: 999999999 - Linha do Diário de conta fora do Plano do TCEMS, não "
                                 "enviada. ")
                      + chave,
                  pcasp, 2 },
                { "LNC", QStringLiteral("ValorLancto"),
                    desbalanceado.arg(QStringLiteral("361,50"), QStringLiteral("0,00"),
                        QStringLiteral("111111900 D 361,50 C 0,00")),
                    corrigir, 2 } } },
        { "contrapartida nula a nao ser a chave",
            [&] {
                banco->Execute(QStringLiteral(
                    "INSERT INTO CONDIA_TCE (ID, UG, DATAE, SEQUENCIA, CHAVE, EVENTO, IE) VALUES (0, 1, "
                    "'2017-03-22', 91, 'REC.90', '4.R.001', '1')"));
            },
            1,
            { { "LNC", QStringLiteral("codConta"),
                  QStringLiteral("Balco:  - Linha do Diário sem conta, não enviada. ") + chave, diario, 2 },
                { "LNC", QStringLiteral("ValorLancto"),
                    desbalanceado.arg(QStringLiteral("361,50"), QStringLiteral("0,00"),
                        QStringLiteral("111111900 D 361,50 C 0,00")),
                    corrigir, 2 } } },
        { "contrapartida sem evento",
            [&] {
                Linha(
                    1, 91, QDate(2017, 3, 22), "621200000", 0, 361.50, "REC.90", QVariant(), "1", QString());
            },
            1,
            { { "LNC", QStringLiteral("Evento"),
                  QStringLiteral("Balco: 621200000 - Linha do Diário com Chave e sem Evento, não enviada. ")
                      + chave,
                  diario, 1 },
                { "LNC", QStringLiteral("ValorLancto"),
                    desbalanceado.arg(QStringLiteral("361,50"), QStringLiteral("0,00"),
                        QStringLiteral("111111900 D 361,50 C 0,00")),
                    corrigir, 2 } } },
        { "contrapartida menor", [&] { linha(91, "621200000", 0, 316.50); }, 2,
            { { "LNC", QStringLiteral("ValorLancto"),
                desbalanceado.arg(QStringLiteral("361,50"), QStringLiteral("316,50"),
                    QStringLiteral("111111900 D 361,50 C 0,00; 621200000 D 0,00 C 316,50")),
                corrigir, 2 } } },
        { "contrapartida equilibrada com a conta com branco", [&] { linha(91, "621200000 ", 0, 361.50); }, 2,
            {} },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        banco->Execute(QStringLiteral("DELETE FROM CONDIA_TCE"));
        linha(90, "111111900", 361.50, 0);
        caso.linhas();
        NovoLog();
        const QList<QByteArray> linhas = Gerar();
        int registros11 = 0;
        for (const QByteArray& l : linhas)
            registros11 += l.startsWith("11") ? 1 : 0;
        EXPECT_EQ(registros11, caso.registros11);
        EXPECT_EQ(Log(), caso.log);
        EXPECT_EQ(estado.QtdErros, caso.log.size());
    }
}

// An amount of 1e300 on a journal line is no amount a field holds: the field is written empty and
// the entry names the stored value, not the figure its rounding to cents overflows to.
TEST_F(AnexoIILancamentos, ValorImpossivelCitadoComoGuardado)
{
    banco->Execute(QStringLiteral("DELETE FROM CONDIA_TCE"));
    Linha(1, 90, QDate(2017, 3, 22), "111111900", 1e300, 0, "REC.90", "4.R.001", "1",
        QStringLiteral("RECEITA"));
    Linha(1, 91, QDate(2017, 3, 22), "621200000", 0, 1e300, "REC.90", "4.R.001", "1", QString());
    const QList<QByteArray> linhas = Gerar();
    ASSERT_EQ(linhas.size(), 4);
    const QList<EntradaLog> log = Log();
    ASSERT_EQ(log.size(), 2);
    for (const EntradaLog& entrada : log) {
        EXPECT_EQ(entrada.campo, QStringLiteral("ValorLancto"));
        EXPECT_TRUE(
            entrada.descricao.startsWith(QStringLiteral("O valor \"1e+300\" do campo \"ValorLancto\"")))
            << entrada.descricao.toStdString();
    }
    // Both records 11 keep their width with the value's empty form.
    EXPECT_EQ(linhas[1].mid(49, 13), QByteArray("0000000000,00"));
}

// January: the opening entry dated 1 January sums every line without key and event, whatever
// its date; from February on those lines give no entry.
TEST_F(AnexoIILancamentos, JaneiroAbertura)
{
    Mes(1);
    const QList<QByteArray> esperado {
        R10(1, "01012017", '1', QStringLiteral("SALDO DE ABERTURA"), 1, "01"),
        R11(1, "111111900", '1', 'D', "103,00", "00", "", 2),
        R11(1, "621200000", '0', 'C', "100,00", "00", "", 3),
        "99" + QByteArray(1034, ' ') + "000004",
    };
    EXPECT_EQ(Gerar(), esperado);

    Mes(2);
    EXPECT_EQ(Gerar(), QList<QByteArray>({ "99" + QByteArray(1034, ' ') + "000001" }));
}

// With the chart-of-accounts option off: the trailer only, and the key store is neither closed
// nor saved.
TEST_F(AnexoIILancamentos, OpcaoDesligadaSoTrailer)
{
    estado.vbCheckGerarPlanoConta = false;
    QFile::remove(CaminhoArquivoAuxiliar(TGeraSicom::NomeChaveLnc));
    EXPECT_EQ(Gerar(), QList<QByteArray>({ "99" + QByteArray(1034, ' ') + "000001" }));
    EXPECT_TRUE(gera->CdsChaveLnc.Active());
    EXPECT_FALSE(QFile::exists(CaminhoArquivoAuxiliar(TGeraSicom::NomeChaveLnc)));
    EXPECT_EQ(Log(), QList<EntradaLog>());
}

// The file not ticked: nothing written, but the key store is still closed and saved.
TEST_F(AnexoIILancamentos, NaoMarcadoSalvaAsChaves)
{
    QFile::remove(CaminhoArquivoAuxiliar(TGeraSicom::NomeChaveLnc));
    Marcar(QStringLiteral("LNC"), false);
    ANEXO_II_LNC(Contexto(QStringLiteral("1"), QStringLiteral("1")));
    EXPECT_FALSE(Existe(QStringLiteral("LNC0317.TXT")));
    EXPECT_FALSE(gera->CdsChaveLnc.Active());
    EXPECT_TRUE(QFile::exists(CaminhoArquivoAuxiliar(TGeraSicom::NomeChaveLnc)));
}

// A transfer's journal lines carry the key that TRB registered: code 15 and the first 58
// characters of the record 11 that names the account.
TEST_F(AnexoIILancamentos, LinhaRegistradaPelaTransferencia)
{
    banco->Execute(QStringLiteral("DELETE FROM CONDIA_TCE"));
    Conta(QStringLiteral("102340"), 1, QStringLiteral("1"), QStringLiteral("001"), QStringLiteral("0789"));
    Conta(QStringLiteral("708125"), 1, QStringLiteral("2"), QStringLiteral("001"), QStringLiteral("0789"));
    Detalhe(2, QStringLiteral("102340"), QStringLiteral("1.00.000"));
    Detalhe(7, QStringLiteral("708125"), QStringLiteral("1.00.000"));
    Transferencia(QStringLiteral("102340"), 2, QStringLiteral("708125"), 7, QDate(2017, 3, 10), 100.0);
    Linha(1, 70, QDate(2017, 3, 10), "111111900", 100, 0, "TRB.1", "3.R.058", "7", QStringLiteral("TRANSF"));
    Linha(1, 71, QDate(2017, 3, 10), "111111900", 0, 100, "TRB.1", "3.R.058", "7", QString());
    diario.AddField(QStringLiteral("EVENTO"), FieldType::String, 12);
    diario.AddField(QStringLiteral("SEQUENCIA"), FieldType::Integer);
    diario.AddField(QStringLiteral("CONTA"), FieldType::String, 12);
    diario.CreateDataSet();
    diario.AppendRecord({ "3.R.058", 70, "708125" });
    diario.AppendRecord({ "3.R.058", 71, "102340" });
    gera->DefinirCdsGerarLnc(&diario);

    ANEXO_II_TRB(Contexto(QStringLiteral("1"), QStringLiteral("1")));
    const QByteArray registro11 = Linhas(QStringLiteral("TRB0317.TXT")).value(1);
    const QList<QByteArray> linhas = Gerar();
    ASSERT_EQ(linhas.size(), 4);
    const QByteArray chave = "15" + registro11.left(58);
    EXPECT_EQ(linhas[1], R11(70, "111111900", '1', 'C', "100,00", "15", chave.mid(2), 2));
    EXPECT_EQ(linhas[2], R11(70, "111111900", '1', 'D', "100,00", "15", chave.mid(2), 3));
}

} // namespace

} // namespace SICOM_UNITY_ID
