#include "account_files/ContratosFixture.h"

#include "account_files/AnexoII_Contratos.h"

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::EntradaLog;
using sicom::test::nulo;

namespace {

QByteArray texto(const QByteArray& valor, int largura)
{
    return valor + QByteArray(largura - valor.size(), ' ');
}

QByteArray zeros(const QByteArray& valor, int largura)
{
    return QByteArray(largura - valor.size(), '0') + valor;
}

QByteArray seq(int n)
{
    return zeros(QByteArray::number(n), 6);
}

// The six fields that open every record: organ 01, unit 02, the contract's number and year.
QByteArray abre(const char* tipo, const QByteArray& numero, const QByteArray& ano = "2017")
{
    return QByteArray(tipo) + "0102" + zeros(numero, 20) + ano + "1";
}

QByteArray trailer(int n)
{
    return "99" + QByteArray(931, ' ') + seq(n);
}

const QDate Marco(2017, 3, 10);

class AnexoIIContratos : public test::ContratosFixture
{
protected:
    QList<QByteArray> Gerar(const QString& orgao = QStringLiteral("1"))
    {
        ANEXO_II_CON(Contexto(orgao, QStringLiteral("2")));
        const QList<QByteArray> linhas
            = Linhas(QStringLiteral("CON") + estado.MesAno + QStringLiteral(".TXT"));
        for (const QByteArray& linha : linhas)
            EXPECT_EQ(linha.size(), 939) << linha.toStdString();
        EXPECT_EQ(gera->LinhasForaDoLeiaute(), 0);
        return linhas;
    }

    // The records of a type, without their sequence numbers.
    QList<QByteArray> Registros(const QList<QByteArray>& linhas, const char* tipo)
    {
        QList<QByteArray> r;
        for (const QByteArray& linha : linhas)
            if (linha.startsWith(tipo))
                r << linha.left(933);
        return r;
    }

    static QByteArray Registro22(const QByteArray& termo, const QByteArray& dia, const QByteArray& acrescimo,
        const QByteArray& decrescimo, const QByteArray& novo, const QByteArray& numero = "12")
    {
        return abre("22", numero) + termo + dia + acrescimo + decrescimo + novo + QByteArray(851, ' ');
    }

    static QByteArray Registro23(const QByteArray& termo, const QByteArray& dia, const QByteArray& contratual,
        const QByteArray& cancelado)
    {
        return abre("23", "12") + termo + dia + dia + contratual + cancelado + QByteArray(856, ' ');
    }
};

// Record 10 of a contract of a company of the smallest size, field by field.
TEST_F(AnexoIIContratos, Registro10Completo)
{
    Contrato(QStringLiteral("0012/17"));
    Empenho(QStringLiteral("0012/17"), Marco);
    const QList<QByteArray> esperado {
        abre("10", "12") + "11222333000181" + "02012017" + "05012017" + "02012017" + "31122017" + "1"
            + texto("FORNECIMENTO DE MATERIAL DE EXPEDIENTE", 255) + "0000010000,00"
            + texto("PAPELARIA CENTRAL LTDA", 50) + "2" + "13" + "00" + QByteArray(249, ' ')
            + QByteArray(245, ' ') + "00000010" + "2017" + zeros("2017000123", 20) + "001" + "02" + "3"
            + seq(1),
        trailer(2),
    };
    EXPECT_EQ(Gerar(), esperado);
    EXPECT_EQ(Log(), QList<EntradaLog>());
}

// Only positive commitments of the month, of the run's entity, on ordinary budget lines bring a
// contract in; its addenda and rescission alone do not.
TEST_F(AnexoIIContratos, SelecaoDosContratos)
{
    struct Caso
    {
        const char* nome;
        QDate dia;
        double valor;
        int ficha;
        int empresaContrato;
        bool escrito;
    };
    const Caso casos[] = {
        { "empenho do mês", Marco, 1000.0, 1, 1, true },
        { "empenho de fevereiro", QDate(2017, 2, 28), 1000.0, 1, 1, false },
        { "empenho de abril", QDate(2017, 4, 1), 1000.0, 1, 1, false },
        { "anulação do mês", Marco, -100.0, 1, 1, false },
        { "valor zero", Marco, 0.0, 1, 1, false },
        { "ficha extra-orçamentária", Marco, 1000.0, 9, 1, false },
        { "contrato de outra entidade", Marco, 1000.0, 3, 3, false },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        banco->Execute(QStringLiteral("DELETE FROM DESPES"));
        banco->Execute(QStringLiteral("DELETE FROM CONTRATOSADITAMENTO"));
        banco->Execute(QStringLiteral("DELETE FROM CONTRATOS"));
        Contrato(QStringLiteral("0012/17"), 10000.0, caso.empresaContrato);
        Alterar(QStringLiteral("0012/17"), QStringLiteral("DTANULA = ?"), { Marco });
        Aditamento(QStringLiteral("0012/17"), QStringLiteral("00001/17"), Marco, 500.0);
        Empenho(QStringLiteral("0012/17"), caso.dia, caso.valor, caso.ficha);
        const QList<QByteArray> linhas = Gerar();
        EXPECT_EQ(linhas.size(), caso.escrito ? 4 : 1); // 10, 22, 23 and the trailer
        EXPECT_EQ(linhas.last(), trailer(int(linhas.size())));
    }
}

// Modalities 10 and 11 carry their legal basis and reasons and are checked; a dispensation by
// value (basis 01 or 02) needs no reasons; any other modality writes them blank.
TEST_F(AnexoIIContratos, ModalidadeFundamentoEJustificativas)
{
    const QString resolver = QStringLiteral("Contas > Cadastros Auxiliares > Contratos > Campo ");
    const EntradaLog semFundamento { "CON0317.TXT", QStringLiteral("Fundamento Legal"),
        QStringLiteral("O Fundamento Legal é Obrigatório. Contrato: \"0012/17\" "),
        resolver + QStringLiteral("Fundam. Legal "), 1 };
    const EntradaLog semJustificativa { "CON0317.TXT", QStringLiteral("Justificativa para Contratação"),
        QStringLiteral("A Justificativa para Contratação é Obrigatório. Contrato: \"0012/17\" "),
        resolver + QStringLiteral("Justificativa para Contratação "), 1 };
    const EntradaLog semRazao { "CON0317.TXT", QStringLiteral("Razão da Escolha do Fornecedor"),
        QStringLiteral("A Razão da Escolha do Fornecedor é Obrigatório. Contrato: \"0012/17\" "),
        resolver + QStringLiteral("Razão da Escolha do Fornecedor "), 1 };
    const EntradaLog semModalidade { "CON0317.TXT", QStringLiteral("Modalidade da Licitação"),
        QStringLiteral("A Modalidade da Licitação é Obrigatório"),
        resolver + QStringLiteral("Modalidade da Licitação "), 1 };
    const EntradaLog semProcesso { "CON0317.TXT", QStringLiteral("Numero/Ano da Licitação do Contrato"),
        QStringLiteral(
            "Numero/Ano da Licitação do Contrato é Obrigatório quando a modalidade da licitação for "
            "10,11 ou 99. Contrato: \"0012/17\" "),
        QStringLiteral("Contas > Cadastro Auxiliares > Contratos > Campo Nº Proc. Licit."), 1 };
    struct Caso
    {
        const char* modalidade;
        QVariant fundamento, justificativa, razao, processo;
        QByteArray campos; // modality, basis, then the first character of the reasons and the process
        QList<EntradaLog> log;
    };
    const QVariant nada;
    const QVariant porque = QStringLiteral("J");
    const Caso casos[] = {
        { "10", "01", nada, nada, "000010/17", "1001  00000010", {} },
        { "10", "02", nada, " ", "000010/17", "1002  00000010", {} },
        { "10", "03", porque, nada, "000010/17", "1003J 00000010", { semRazao } },
        { "10", "03", nada, porque, "000010/17", "1003 J00000010", { semJustificativa } },
        { "10", nada, nada, nada, "000010/17", "1000  00000010",
            { semFundamento, semJustificativa, semRazao } },
        { "11", "01", nada, nada, "000010/17", "1101  00000010", { semJustificativa, semRazao } },
        { "11", "02", porque, porque, "000010/17", "1102JJ00000010", {} },
        { "05", "03", porque, porque, "000010/17", "0500  00000010", {} },
        { "1", "03", porque, porque, "000010/17", "0100  00000010", {} },
        { "", nada, nada, nada, "000010/17", "0000  00000010", { semModalidade } },
        { "99", nada, nada, nada, nada, "9900  00000000", { semProcesso } },
        { "11", "01", porque, porque, nada, "1101JJ00000000", { semProcesso } },
        { "13", nada, nada, nada, nada, "1300  00000000", {} },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.modalidade) + " / " + caso.fundamento.toString().toStdString());
        banco->Execute(QStringLiteral("DELETE FROM DESPES"));
        banco->Execute(QStringLiteral("DELETE FROM CONTRATOS"));
        NovoLog();
        Contrato(QStringLiteral("0012/17"));
        Alterar(QStringLiteral("0012/17"),
            QStringLiteral("MODALIDADE_LIC = ?, FUNDAMENTACAOLEGAL = ?, JUSTIFICATIVA = ?, RAZAOESCOLHA = ?, "
                           "PROCLIC = ?"),
            { QLatin1String(caso.modalidade), caso.fundamento, caso.justificativa, caso.razao,
                caso.processo });
        Empenho(QStringLiteral("0012/17"), Marco);
        const QList<QByteArray> linhas = Gerar();
        ASSERT_EQ(linhas.size(), 2);
        const QByteArray& r = linhas[0];
        // Modality and basis from position 398, the reasons from 402 and 651, the process from 896.
        EXPECT_EQ(r.mid(397, 4) + r.mid(401, 1) + r.mid(650, 1) + r.mid(895, 8), caso.campos);
        EXPECT_EQ(r.mid(402, 248).trimmed() + r.mid(651, 244).trimmed(), QByteArray());
        EXPECT_EQ(Log(), caso.log);
    }
}

// The creditor's kind and size: a company (CODTIP 1) by its TIPO_EMPRESA, anyone else size 0.
TEST_F(AnexoIIContratos, TipoEPorteDoCredor)
{
    struct Caso
    {
        QVariant codTip, tipoEmpresa;
        QByteArray tipoEPorte;
    };
    const Caso casos[] = {
        { "1", "MEI", "23" },
        { "1", "ME", "24" },
        { "1", "EPP", "25" },
        { "1", nulo(), "28" },
        { "01", "LTD", "28" },
        { "2", "MEI", "10" },
        { nulo(), "ME", "10" },
    };
    Contrato(QStringLiteral("0012/17"));
    Empenho(QStringLiteral("0012/17"), Marco);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codTip.toString().toStdString() + " " + caso.tipoEmpresa.toString().toStdString());
        banco->Execute(QStringLiteral("UPDATE DESFOR SET CODTIP = ?, TIPO_EMPRESA = ?"),
            { caso.codTip, caso.tipoEmpresa });
        const QList<QByteArray> linhas = Gerar();
        ASSERT_EQ(linhas.size(), 2);
        EXPECT_EQ(linhas[0].mid(396, 1) + linhas[0].mid(932, 1), caso.tipoEPorte);
    }
}

// Two increases of the month raise the running value in turn; a decrease lowers it and carries its
// size in its own field. Written before with 0,00 in that field, a decrease gave no record at all
// and the court never learnt of it.
TEST_F(AnexoIIContratos, AcrescimosEDecrescimos)
{
    Contrato(QStringLiteral("0012/17"));
    Empenho(QStringLiteral("0012/17"), Marco);
    Aditamento(QStringLiteral("0012/17"), QStringLiteral("00001/17"), QDate(2017, 3, 5), 1000.0);
    Aditamento(QStringLiteral("0012/17"), QStringLiteral("00002/17"), QDate(2017, 3, 12), 500.0);
    Aditamento(QStringLiteral("0012/17"), QStringLiteral("00003/17"), QDate(2017, 3, 20), -300.0);
    Aditamento(QStringLiteral("0012/17"), QStringLiteral("00004/17"), QDate(2017, 3, 25), 0.0); // term only
    Aditamento(QStringLiteral("0012/17"), QStringLiteral("00005/17"), QDate(2017, 2, 25), 700.0); // February
    Aditamento(QStringLiteral("0012/17"), QStringLiteral("00006/17"), QDate(2017, 3, 28), nulo());
    const QList<QByteArray> linhas = Gerar();
    const QList<QByteArray> esperado {
        Registro22("0001", "05032017", "0000001000,00", "0000000000,00", "0000011000,00"),
        Registro22("0002", "12032017", "0000000500,00", "0000000000,00", "0000011500,00"),
        Registro22("0003", "20032017", "0000000000,00", "0000000300,00", "0000011200,00"),
    };
    EXPECT_EQ(Registros(linhas, "22"), esperado);
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_EQ(linhas[0].mid(77, 1), "2"); // a contract with addenda
    EXPECT_EQ(Log(), QList<EntradaLog>());
}

// Rescinded in the month: one record 23 per addendum, whatever its month, with the value it
// reached and the value cancelled; a rescinded contract without addenda gives none.
TEST_F(AnexoIIContratos, Rescisao)
{
    Contrato(QStringLiteral("0012/17"));
    Alterar(QStringLiteral("0012/17"), QStringLiteral("DTANULA = ?"), { QDate(2017, 3, 22) });
    Empenho(QStringLiteral("0012/17"), Marco);
    Aditamento(QStringLiteral("0012/17"), QStringLiteral("00001/17"), QDate(2017, 1, 20), 500.0);
    Aditamento(QStringLiteral("0012/17"), QStringLiteral("00002/17"), QDate(2017, 2, 20), nulo());
    const QList<QByteArray> esperado {
        Registro23("0001", "22032017", "0000010500,00", "-000000500,00"),
        Registro23("0002", "22032017", "0000010000,00", "0000000000,00"),
    };
    EXPECT_EQ(Registros(Gerar(), "23"), esperado);

    banco->Execute(QStringLiteral("DELETE FROM CONTRATOSADITAMENTO"));
    const QList<QByteArray> semAditivos = Gerar();
    EXPECT_EQ(semAditivos.size(), 2);
    EXPECT_EQ(semAditivos[0].mid(77, 1), "1");

    // Rescinded in another month: nothing of it.
    Aditamento(QStringLiteral("0012/17"), QStringLiteral("00001/17"), QDate(2017, 1, 20), 500.0);
    Alterar(QStringLiteral("0012/17"), QStringLiteral("DTANULA = ?"), { QDate(2017, 4, 1) });
    EXPECT_EQ(Registros(Gerar(), "23"), QList<QByteArray>());
}

// The works of a contract (record 11) and the month's addenda of a works contract (record 21) with
// the works' term; a sub-subject 99 describes the works by the contract's object.
TEST_F(AnexoIIContratos, ObrasEProrrogacoes)
{
    Obra(7, 2016, 180);
    Contrato(QStringLiteral("0012/17"));
    Alterar(QStringLiteral("0012/17"), QStringLiteral("NUMOBRA = ?, TIPOCOOBRA = ?"), { 7, "99" });
    Empenho(QStringLiteral("0012/17"), Marco);
    Empenho(QStringLiteral("0012/17"), QDate(2017, 3, 11)); // a second commitment: still one works
    Aditamento(QStringLiteral("0012/17"), QStringLiteral("00001/17"), QDate(2017, 3, 5), 0.0);
    Aditamento(QStringLiteral("0012/17"), QStringLiteral("00002/17"), QDate(2017, 1, 5), 0.0);
    const QList<QByteArray> linhas = Gerar();
    const QList<QByteArray> esperado {
        abre("10", "12").left(31),
        abre("11", "12") + "99" + "0007" + "2016" + texto("FORNECIMENTO DE MATERIAL DE EXPEDIENTE", 200)
            + QByteArray(692, ' ') + seq(2),
        abre("21", "12") + "0001" + "05032017" + "0180" + QByteArray(886, ' ') + seq(3),
        trailer(4),
    };
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0].left(31), esperado[0]);
    EXPECT_EQ(linhas.mid(1), esperado.mid(1));
    EXPECT_EQ(Log(), QList<EntradaLog>());

    // Another sub-subject leaves the description blank; none at all is logged.
    Alterar(QStringLiteral("0012/17"), QStringLiteral("TIPOCOOBRA = ?"), { "01" });
    EXPECT_EQ(Gerar()[1].mid(31, 210), "01" + QByteArray("00072016") + QByteArray(200, ' '));
    Alterar(QStringLiteral("0012/17"), QStringLiteral("TIPOCOOBRA = NULL"), {});
    NovoLog();
    EXPECT_EQ(Gerar()[1].mid(31, 2), "00");
    const QList<EntradaLog> log { { "CON0317.TXT", QStringLiteral("Sub Assunto do Contrato"),
        QStringLiteral(
            "O código do Sub Assunto do contrato não pode ficar em branco. Contrato: \"0012/17\" "),
        QStringLiteral("Módulo Contas > Contratos > campo Tipo Contrato Obra"), 2 } };
    EXPECT_EQ(Log(), log);

    // A commitment with an annulled amount takes the extensions away, not the works.
    banco->Execute(QStringLiteral("UPDATE DESPES SET ANULA = 100"));
    const QList<QByteArray> anulado = Gerar();
    EXPECT_EQ(Registros(anulado, "11").size(), 1);
    EXPECT_EQ(Registros(anulado, "21"), QList<QByteArray>());
}

// A contract without works has no extension records, whatever its addenda.
TEST_F(AnexoIIContratos, SemObraSemProrrogacao)
{
    Contrato(QStringLiteral("0012/17"));
    Empenho(QStringLiteral("0012/17"), Marco);
    Aditamento(QStringLiteral("0012/17"), QStringLiteral("00001/17"), Marco, 0.0);
    const QList<QByteArray> linhas = Gerar();
    EXPECT_EQ(linhas.size(), 2);
    EXPECT_EQ(Registros(linhas, "11") + Registros(linhas, "21"), QList<QByteArray>());
}

// The term's number as digits. Five characters of TERMO ("0001/") used to reach the four-digit
// field of the rescission as they were, widening the line and shifting every later field; a
// number too long for the field is now cut by the writer and logged.
TEST_F(AnexoIIContratos, NumeroDoTermo)
{
    struct Caso
    {
        const char* termo;
        QString numero;
    };
    const Caso casos[] = {
        { "00001/17", "1" },
        { "00120/17", "120" },
        { "1/17", "1" },
        { "0012", "12" },
        { "TA 003/2017", "3" },
        { "12345/17", "12345" },
        { "", "" },
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(NumeroTermoAditivo(QLatin1String(caso.termo)), caso.numero) << caso.termo;

    Obra(7, 2017, 90);
    Contrato(QStringLiteral("0012/17"));
    Alterar(QStringLiteral("0012/17"), QStringLiteral("NUMOBRA = ?, TIPOCOOBRA = ?, DTANULA = ?"),
        { 7, "01", Marco });
    Empenho(QStringLiteral("0012/17"), Marco);
    Aditamento(QStringLiteral("0012/17"), QStringLiteral("00001/17"), Marco, 100.0);
    const QList<QByteArray> linhas = Gerar();
    ASSERT_EQ(linhas.size(), 6); // 10, 11, 21, 22, 23 and the trailer
    for (int i = 2; i <= 4; ++i)
        EXPECT_EQ(linhas[i].mid(31, 4), "0001") << i;
    EXPECT_EQ(Log(), QList<EntradaLog>());

    banco->Execute(QStringLiteral("UPDATE CONTRATOSADITAMENTO SET TERMO = '12345/17'"));
    const QList<QByteArray> longo = Gerar();
    ASSERT_EQ(longo.size(), 6);
    for (int i = 2; i <= 4; ++i)
        EXPECT_EQ(longo[i].mid(31, 4), "0000") << i; // never cut to another term's number
    // Records 21, 22 and 23 each carry the term: each emptied field has its own entry.
    QList<EntradaLog> esperado;
    for (int linha = 3; linha <= 5; ++linha)
        esperado << EntradaLog { "CON0317.TXT", QStringLiteral("Número do Termo Aditivo"),
            QStringLiteral("O valor \"12345\" do campo \"Número do Termo Aditivo\" excede a largura do campo "
                           "(4 posições) e o campo foi gravado vazio na linha %1. Origem: termo aditivo "
                           "12345/17 do contrato 0012/17.")
                .arg(linha),
            QStringLiteral("Corrigir em Contas > Cadastros Auxiliares > Contratos (termo aditivo 12345/17 do "
                           "contrato 0012/17): o leiaute do TCE admite no máximo 4 posições neste campo."),
            linha };
    EXPECT_EQ(Log(), esperado);
}

// A value the court cannot read names the row it came from and the window where it is corrected:
// the contract's fields the contract, the creditor's the supplier register, the work's the works.
TEST_F(AnexoIIContratos, CampoNomeiaALinhaEAJanela)
{
    struct Caso
    {
        const char* nome;
        QString atribuicao; // of the contract
        QVariant valor;
        QString credor; // the creditor's document
        QString campo;
        QStringList esperadas;
    };
    const QString contrato = QStringLiteral("contrato 0012/17");
    const QString contratos = QStringLiteral("Contas > Cadastros Auxiliares > Contratos");
    const Caso casos[] = {
        { "assunto", QStringLiteral("TIPOCO = ?"), QStringLiteral("O2"), QStringLiteral("11.222.333/0001-81"),
            QStringLiteral("Assunto"), { test::EntradaNaoNumerica("O2", "Assunto", contrato, contratos) } },
        { "credor", QStringLiteral("TIPOCO = ?"), QStringLiteral("02"), QStringLiteral("11.222.333/0001-8l"),
            QStringLiteral("CPF/CNPJ do Credor"),
            { test::EntradaNaoNumerica("11.222.333/0001-8l", "CPF/CNPJ do Credor", "credor 2",
                QStringLiteral("Contas > Cadastros Auxiliares > Fornecedores"), "1122233300018l") } },
        { "sub assunto da obra", QStringLiteral("TIPOCOOBRA = ?"), QStringLiteral("0l"),
            QStringLiteral("11.222.333/0001-81"), QStringLiteral("Sub Assunto do Contrato"),
            { test::EntradaNaoNumerica("0l", "Sub Assunto do Contrato", contrato, contratos) } },
    };
    Obra(7, 2017, 12345);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        banco->Execute(QStringLiteral("DELETE FROM CONTRATOSADITAMENTO"));
        banco->Execute(QStringLiteral("DELETE FROM DESPES"));
        banco->Execute(QStringLiteral("DELETE FROM CONTRATOS"));
        banco->Execute(QStringLiteral("UPDATE DESFOR SET INSMF = ? WHERE CODIF = 2"), { caso.credor });
        Contrato(QStringLiteral("0012/17"));
        Alterar(QStringLiteral("0012/17"), QStringLiteral("NUMOBRA = 7, TIPOCOOBRA = '01'"), {});
        Alterar(QStringLiteral("0012/17"), caso.atribuicao, { caso.valor });
        Empenho(QStringLiteral("0012/17"), Marco);
        Aditamento(QStringLiteral("0012/17"), QStringLiteral("00001/17"), Marco, 100.0);
        NovoLog();
        ASSERT_EQ(Gerar().size(), 5); // 10, 11, 21, 22 and the trailer
        EXPECT_EQ(EntradasDoCampo(caso.campo), test::Entradas(caso.esperadas));
        // The work's term is the works register's.
        EXPECT_EQ(EntradasDoCampo(QStringLiteral("Prazo da Obra")),
            test::Entradas(
                { test::EntradaLarga("12345", "Prazo da Obra", 4, 3, QStringLiteral("obra do ") + contrato,
                    QStringLiteral("Contas > Cadastros Auxiliares > 15 - Cadastro de Obras")) }));
    }
}

// Codes that share their first four characters are still two contracts: each has only its own
// addenda, works and rescission. They used to be matched by those four characters, so a
// contract of another year took the other's records.
TEST_F(AnexoIIContratos, ContratosComOMesmoInicioDeCodigo)
{
    Obra(7, 2017, 90);
    Contrato(QStringLiteral("0012/17"));
    Contrato(QStringLiteral("0012/16"), 20000.0);
    Alterar(QStringLiteral("0012/16"), QStringLiteral("ANO = ?, NUMOBRA = ?, TIPOCOOBRA = ?, DTANULA = ?"),
        { 2016, 7, "01", Marco });
    Empenho(QStringLiteral("0012/17"), Marco);
    Empenho(QStringLiteral("0012/16"), QDate(2017, 2, 10)); // committed, but not in the month
    Aditamento(QStringLiteral("0012/16"), QStringLiteral("00001/17"), Marco, 1000.0);
    const QList<QByteArray> sozinho = Gerar();
    ASSERT_EQ(sozinho.size(), 2);
    EXPECT_TRUE(sozinho[0].startsWith(abre("10", "12", "2017")));

    // Both committed in the month: each with its own records, in code order.
    Empenho(QStringLiteral("0012/16"), Marco);
    Aditamento(QStringLiteral("0012/17"), QStringLiteral("00001/17"), Marco, 300.0);
    const QList<QByteArray> linhas = Gerar();
    QList<QByteArray> tipos;
    for (const QByteArray& linha : linhas)
        tipos << linha.left(2) + linha.mid(26, 4);
    EXPECT_EQ(tipos,
        QList<QByteArray>({ "102016", "112016", "212016", "222016", "232016", "102017", "222017",
            "99" + QByteArray(4, ' ') }));
    EXPECT_EQ(Registros(linhas, "22").value(1).mid(69, 13), "0000010300,00");
}

// Checks of the identification: the organ typed on the window and the contract's year.
TEST_F(AnexoIIContratos, OrgaoEAnoDoContrato)
{
    Contrato(QStringLiteral("0012/17"));
    Alterar(QStringLiteral("0012/17"), QStringLiteral("ANO = ?"), { 17 });
    Empenho(QStringLiteral("0012/17"), Marco);
    const QList<QByteArray> linhas = Gerar(QString());
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].left(31), "100002" + zeros("12", 20) + "0017" + "1");
    const QList<EntradaLog> esperado {
        { "CON0317.TXT", QStringLiteral("Código do Órgão"),
            QStringLiteral("O código do órgão não pode ser vazio"),
            QStringLiteral("SICOM > Configurações > Entidade > Campo Órgão "), 1 },
        { "CON0317.TXT", QStringLiteral("Ano do Contrato"),
            QStringLiteral("O Ano do Contrato está Incorreto. Contrato: \"0012/17\" "),
            QStringLiteral("Contas > Cadastro Auxiliares > Contratos > Campo Ano."), 1 },
    };
    EXPECT_EQ(Log(), esperado);
}

// Empty values of record 10: no creditor tax number, dates, amount or instrument.
TEST_F(AnexoIIContratos, ValoresVazios)
{
    Contrato(QStringLiteral("0012/17"));
    Alterar(QStringLiteral("0012/17"),
        QStringLiteral(
            "VALCON = NULL, DTASSI = NULL, DTPUBL = NULL, NUM_INSTRCONTRATO = NULL, NPROLI = NULL"),
        {});
    banco->Execute(QStringLiteral("UPDATE DESFOR SET INSMF = NULL"));
    Empenho(QStringLiteral("0012/17"), Marco);
    const QList<QByteArray> linhas = Gerar();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].mid(31, 30), QByteArray(14, '0') + QByteArray(16, ' '));
    EXPECT_EQ(linhas[0].mid(333, 13), "0000000000,00");
    EXPECT_EQ(linhas[0].mid(907, 23), QByteArray(23, '0'));
    EXPECT_EQ(Log(), QList<EntradaLog>());
}

// An amount no field holds is written in the field's empty form and logged; the entry quotes the
// stored value, not the figure its rounding to cents overflows to ("-92233720368547758.08").
TEST_F(AnexoIIContratos, ValorImpossivelCitadoComoGuardado)
{
    struct Caso
    {
        const char* nome;
        double valor;
        QStringList citados; // the contract's value, the addendum's and the value it reaches
    };
    const QList<Caso> casos {
        { "1e300", 1e300, { QStringLiteral("1e+300"), QStringLiteral("1e+300"), QStringLiteral("2e+300") } },
        { "cento e vinte quatrilhoes", 1.2e17,
            { QStringLiteral("120000000000000000.00"), QStringLiteral("120000000000000000.00"),
                QStringLiteral("240000000000000000.00") } },
    };
    const QStringList campos { QStringLiteral("Valor do Contrato"), QStringLiteral("Valor do Acréscimo"),
        QStringLiteral("Novo Valor Contratual") };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        for (const char* tabela : { "CONTRATOSADITAMENTO", "DESPES", "CONTRATOS" })
            banco->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        Contrato(QStringLiteral("0012/17"), caso.valor);
        Empenho(QStringLiteral("0012/17"), Marco);
        Aditamento(QStringLiteral("0012/17"), QStringLiteral("00001/17"), QDate(2017, 3, 5), caso.valor);
        NovoLog();
        const QList<QByteArray> linhas = Gerar();
        ASSERT_EQ(linhas.size(), 3);
        const QList<EntradaLog> log = Log();
        ASSERT_EQ(log.size(), campos.size());
        for (int i = 0; i < campos.size(); ++i) {
            EXPECT_EQ(log[i].campo, campos[i]);
            EXPECT_TRUE(log[i].descricao.startsWith(
                QStringLiteral("O valor \"%1\" do campo \"%2\"").arg(caso.citados[i], campos[i])))
                << log[i].descricao.toStdString();
        }
    }
}

TEST_F(AnexoIIContratos, NaoMarcadoNaoGera)
{
    Marcar(QStringLiteral("CON"), false);
    Contrato(QStringLiteral("0012/17"));
    Empenho(QStringLiteral("0012/17"), Marco);
    ANEXO_II_CON(Contexto(QStringLiteral("1"), QStringLiteral("2")));
    EXPECT_FALSE(Existe(QStringLiteral("CON0317.TXT")));
}

} // namespace

namespace {

// A placeholder date of the register (01/01/0001, 31/12/9999) went into CON without a word: a
// real date to the court. It is still sent as it stands, and named with its contract.
TEST_F(AnexoIIContratos, DataImpossivelRegistrada)
{
    struct Caso
    {
        const char* coluna;
        QDate dia;
        int posicao; // of the date in record 10
        QString campo; // empty: no entry
    };
    const QList<Caso> casos {
        { "DTASSI", QDate(1, 1, 1), 31 + 14, QStringLiteral("Data da Firmatura do Contrato") },
        { "DTPUBL", QDate(1899, 12, 31), 31 + 22, QStringLiteral("Data da Publicação") },
        { "VIGENI", QDate(9999, 12, 31), 31 + 30, QStringLiteral("Data de Início da Vigência") },
        { "VIGENF", QDate(9999, 12, 31), 31 + 38, QStringLiteral("Data Final da Vigência") },
        { "DTASSI", QDate(1900, 1, 1), 31 + 14, QString() },
        { "VIGENF", QDate(2100, 12, 31), 31 + 38, QString() },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.coluna) + " " + caso.dia.toString(Qt::ISODate).toStdString());
        banco->Execute(QStringLiteral("DELETE FROM DESPES"));
        banco->Execute(QStringLiteral("DELETE FROM CONTRATOS"));
        NovoLog();
        Contrato(QStringLiteral("0012/17"));
        Alterar(QStringLiteral("0012/17"), QStringLiteral("%1 = ?").arg(QLatin1String(caso.coluna)),
            { caso.dia });
        Empenho(QStringLiteral("0012/17"), Marco);
        const QList<QByteArray> linhas = Gerar();
        ASSERT_EQ(linhas.size(), 2);
        const QString data = caso.dia.toString(QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(linhas[0].mid(caso.posicao, 8), QString(data).remove(u'/').toLatin1());
        QList<EntradaLog> esperado;
        if (!caso.campo.isEmpty())
            esperado << EntradaLog { QStringLiteral("CON0317.TXT"), caso.campo,
                QStringLiteral(
                    "A %1 \"%2\" não é uma data real (fora dos anos de 1900 a 2100). Contrato: \"0012/17\" ")
                    .arg(caso.campo, data),
                QStringLiteral("Contas > Cadastros Auxiliares > Contratos > Campo ") + caso.campo + u' ', 1 };
        EXPECT_EQ(Log(), esperado);
    }
}

} // namespace

} // namespace SICOM_UNITY_ID
