/*
 * Writes the commitment files of the Annex II monthly remittance: COB (works register), EMP
 * (commitments of the month), ANL (their annulments) and EOC (which reads nothing). Each routine
 * opens an ArquivoEmGeracao and returns at once when Gerar() is false. Otherwise it walks one
 * ordered query row by row, logs data problems against the screen where they are fixed, and writes
 * fixed-width records through Registro's chained fields, calling Progresso per row and Fechar at
 * the end. EMP and ANL run their body inside ComValoresDoMes, so an amount overflow stops the run
 * with the amounts named. Each of their rows gives records 10 and 11, sharing the identification
 * built by identificacao, plus a record 12 when a works is tied to it.
 */
#include "execution_files/AnexoII_Empenho.h"

#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/base/TabelaCodigos.h"
#include "execution_files/AnexoII_Cabecalho.h"
#include "execution_files/AnexoII_Comum.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/ChaveLnc.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/GeraSicom.h"
#include "generation/RegrasCredor.h"
#include "generation/Ret.h"
#include "generation/VerificaClassificacao.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>

namespace sicom {

namespace {

using enum TipoCampo;

// The start of a contract-screen hint: the field's label is appended, as in "campo Modalidade da
// Licitação ".
const QString ResolverContratos = QStringLiteral("campo ");

// A works of the entity, where the works register keeps it.
OrigemCampos ObraOrigem(const ArquivoEmGeracao& arquivo, const QString& codObra)
{
    // The entity comes from the run's state, so a works code is reported together with the entity
    // it belongs to.
    return { QStringLiteral("obra ") + codObra.trimmed() + QStringLiteral(" da ")
            + EntidadeOrigem(arquivo.Estado().CodENTIDADE),
        OndeObras };
}

// A commitment of the entity by its number.
OrigemCampos EmpenhoOrigem(const ArquivoEmGeracao& arquivo, const QString& numero, const QString& onde)
{
    return { QStringLiteral("empenho ") + numero.trimmed() + QStringLiteral(" da ")
            + EntidadeOrigem(arquivo.Estado().CodENTIDADE),
        onde };
}

QString entreAspas(const QString& texto)
{
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

// An entity code that is no integer (an empty one, for instance) becomes a null parameter.
// "EMPRESA = ?" then matches no row, instead of silently reading entity 0. For example, " 3 "
// gives 3.
QVariant inteiroOuNulo(const QString& texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? QVariant(valor) : QVariant();
}

// First and last day of the run's month, and the first day of its year: movement tables are
// read by date range, which their date index serves.
struct PeriodoMes
{
    QDate inicioAno, inicio, fim;
};

PeriodoMes periodoDe(const EstadoGeracao& estado)
{
    // Mes is clamped to 1..12 so the first day is a real date. The month's last day is the day
    // before the next month's first: for month 2, that is the 28th or 29th, as the year decides.
    const int ano = estado.Exerc.toInt();
    const int mes = estado.Mes.toInt();
    const QDate inicio(ano, qBound(1, mes, 12), 1);
    return { QDate(ano, 1, 1), inicio, inicio.addMonths(1).addDays(-1) };
}

// ------------------------------------------------------------------------- COB

// One ordered query: each works with its inspectors, the lowest inspector code first, so the
// name and the CPF written are always those of one and the same person.
SICOM_SQL(SqlObras,
    "SELECT O.SEQUENCIAL, O.ANO, O.DESCRICAO, O.LAT_INICIAL, O.LONG_INICIAL, O.UNIDADE, O.QUANT, "
    "O.LOCALIZACAO, O.BAIRRO, FI.NOME AS NOMEFISCAL, FI.CPF AS CPFFISCAL "
    "FROM CADOBRA O INNER JOIN TABEMPRESA E ON E.EMPRESA = O.EMPRESA "
    "LEFT JOIN CADOBRAFISCAL L ON L.NUMOBRA = O.SEQUENCIAL "
    "LEFT JOIN CADFISCAL FI ON FI.CODIGO = L.NUMFISCAL "
    "WHERE O.EMPRESA = ? ORDER BY O.SEQUENCIAL, FI.CODIGO NULLS LAST");

// The unit-of-measure codes the works record accepts, compared as two zero-filled digits.
const QStringList UnidadesMedida = QStringLiteral(
    "01,02,03,04,05,06,07,11,12,13,14,15,16,17,21,22,23,24,31,32,33,41,42,51,52,53,54,61,62,99")
                                       .split(QLatin1Char(','));

// A coordinate as the court takes it (GGMMSSSS, digits only). The whole state lies south and
// west of the origin, so a sign carries nothing the layout can hold: it is logged and the
// digits after it are written, never a "-" inside a numeric field.
QString coordenada(
    ArquivoEmGeracao& arquivo, const QString& valor, const QString& nome, const QString& codObra)
{
    // Without a sign, the coordinate goes as entered, cut to the 8 positions of GGMMSSSS. With a
    // sign, it is logged, and OnlyDigit drops the "-" (and any other non-digit). For example,
    // "-1234567" writes "1234567".
    const QString texto = TrimControle(valor);
    if (!texto.startsWith(QLatin1Char('-')))
        return texto.left(8);
    arquivo.Log(nome + QStringLiteral(" da Obra"),
        QStringLiteral("A ") + nome
            + QStringLiteral(" da Obra não pode ser negativa: informe-a sem sinal, no formato GGMMSSSS "
                             "(GG: Graus, MM: Minutos, SSSS: Segundos). Obra: ")
            + codObra,
        ObraOrigem(arquivo, codObra));
    return OnlyDigit(texto).left(8);
}

// A works code of five or more digits, cut to four, would name another works: it is logged and
// the record carries "0000".
bool codigoObraLongo(ArquivoEmGeracao& arquivo, const QString& codObra, const QString& nroEmpenho)
{
    // The length counted is that of the text as given. Callers pass the trimmed code, so blanks do
    // not make a code count as long.
    if (codObra.size() < 5)
        return false;
    arquivo.Log(QStringLiteral("Código da Obra"),
        QStringLiteral("O Código da Obra não pode conter mais que 4 Digitos. Empenho: ")
            + entreAspas(nroEmpenho) + QStringLiteral(" - Obra: ") + codObra,
        ObraOrigem(arquivo, codObra));
    return true;
}

void verificarFiscal(
    ArquivoEmGeracao& arquivo, const QString& nome, const QString& cpf, const QString& codObra)
{
    const QString resolverObra
        = QStringLiteral("Edite a Obra > Botão ") + entreAspas(QStringLiteral("Fiscais")) + QLatin1Char(' ');
    const OrigemCampos daObra = ObraOrigem(arquivo, codObra);
    const OrigemCampos doFiscal { QStringLiteral("fiscal da ") + daObra.linha,
        Onde(Tela::ContasFiscaisObra) };
    // Only the first matching case is logged. A missing name or a missing person is fixed on the
    // works (the Fiscais button), while CPF problems point at the inspector's own record.
    const bool semNome = Empty(nome);
    const bool semCpf = OnlyDigit(cpf).isEmpty();
    if (semNome && semCpf)
        arquivo.Log(QStringLiteral("Fiscal de Obra"),
            QStringLiteral("O Fiscal de Obra precisa ser cadastrado para a Obra: ") + codObra, daObra,
            resolverObra);
    else if (semNome)
        arquivo.Log(QStringLiteral("Nome do Fiscal de Obra"),
            QStringLiteral("O Nome do Fiscal de Obra não pode ser vazio. Obra: ") + codObra, daObra,
            resolverObra);
    else if (semCpf)
        arquivo.Log(QStringLiteral("CPF do Fiscal de Obra"),
            QStringLiteral("O CPF do Fiscal de Obra não pode ser vazio. Obra: ") + codObra, doFiscal);
    else if (!CpfValido(cpf))
        arquivo.Log(QStringLiteral("CPF do Fiscal de Obra"),
            QStringLiteral("O CPF do Fiscal de Obra é inválido. Obra: ") + codObra, doFiscal);
}

// ------------------------------------------------------------------------- EMP and ANL

// The sum of the reinforcements of a commitment (PKEMPA, through its index) dated in a range.
// A grouped table joined instead is summed again for every commitment: quadratic in the month.
// "+ 0" keeps the date index out: combined with it, every row walked the whole range.
#define SICOM_REFORCOS(pkemp)                                                                                \
    "COALESCE((SELECT SUM(CAST(COALESCE(X.VADEM, 0) AS NUMERIC(14,2))) FROM DESPES X WHERE X.PKEMPA "        \
    "= " pkemp " AND X.REFORCO = 'S' AND X.DATAE + 0 BETWEEN ? AND ?), 0)"

// The commitments of the month with everything their three records need. Every join but the
// budget line's meets at most one row (keys of CONTRATOS, TABAUTORIZADOR, CADOBRA and DESFOR),
// so each commitment gives one row. A commitment without a creditor is not sent; it comes with
// the rows only to be named in the log. Parameters: the month's first and last day
// (reinforcements), the entity, the month's first and last day (commitments).
// clang-format off
SICOM_SQL(SqlEmpenhos,
    "SELECT D.PKEMP, D.NEMPG, D.DATAE, D.DESDOBRO, D.CODOBRA, D.LICIT, D.PROC, D.PROCLIC, D.PRODU, "
    "ABS(CAST(COALESCE(D.VADEM, 0) AS NUMERIC(14,2)) + " SICOM_REFORCOS("D.PKEMP") ") AS VLBRUTO, "
    "F.FICHA, F.PROGRAMA, F.FUNCAO, F.SUBFUNCAO, F.PROJATIV, F.CATEGORIA, F.GRUPO, F.MODALIDADE, F.ELEMENTO, "
    "F.FONGRUPO, F.FONCODIGO, F.VINGRUPO, E.NOME AS NOMEUNIDADE, "
    "C.CODIGO AS CODCONTRATO, C.MODALIDADE_LIC, C.FUNDAMENTACAOLEGAL, C.JUSTIFICATIVA, C.RAZAOESCOLHA, "
    "C.NUM_INSTRCONTRATO, C.TIPOCO, C.NPROLI, C.PROCLIC AS PROCLICCONTRATO, "
    "CR.NOME AS NOMECREDOR, CR.CODTIP, CR.INSMF, CR.TIPO_EMPRESA, D.CODIF, CR.CODIF AS CREDOR, "
    "A.CPF AS CPFAUTORIZADOR, A.NOME AS NOMEAUTORIZADOR, "
    "O.SEQUENCIAL AS OBRA, O.ANO AS ANOOBRA, EO.COD_UNID AS UNIDADEOBRA "
    "FROM DESPES D "
    "INNER JOIN DESDIS F ON F.FICHA = D.FICHA "
    "INNER JOIN TABEMPRESA E ON E.EMPRESA = F.EMPRESA "
    "LEFT JOIN DESFOR CR ON CR.CODIF = D.CODIF "
    "LEFT JOIN CONTRATOS C ON C.CODIGO = D.CONTRATO "
    "LEFT JOIN TABAUTORIZADOR A ON A.PODER = F.PODER AND A.ORGAO = F.ORGAO AND A.UNIDADE = F.UNIDADE "
    "LEFT JOIN CADOBRA O ON O.SEQUENCIAL = D.CODOBRA AND O.EMPRESA = F.EMPRESA "
    "LEFT JOIN TABEMPRESA EO ON EO.EMPRESA = O.EMPRESA "
    "WHERE F.EXTRA = 'N' AND (D.REFORCO = 'N' OR D.REFORCO IS NULL) "
    "AND CAST(COALESCE(D.VADEM, 0) AS NUMERIC(14,2)) > 0 AND F.EMPRESA = ? AND D.DATAE BETWEEN ? AND ? "
    "ORDER BY D.NEMPG, D.PKEMP");
// clang-format on

// The annulments of the month, one row each, with the annulled commitment, its value with the
// reinforcements of the year up to the month, the annulment's funding source and its works (an
// annulment without a creditor, or that annuls no commitment, only to be named in the log, as in
// EMP: its liquidation and payment still go out).
// Parameters: the year's first day and the month's last day (reinforcements), the entity, the
// month's first and last day (annulments).
// clang-format off
SICOM_SQL(SqlAnulacoes,
    "SELECT A.PKEMP, A.PKEMPA, A.DATAE AS VDATA, A.DESDOBRO, A.CODOBRA, A.PRODU, "
    "-CAST(COALESCE(A.VADEM, 0) AS NUMERIC(14,2)) AS VLANULACAO, "
    "CAST(COALESCE(DES.VADEM, 0) AS NUMERIC(14,2)) AS VLEMPFONTE, "
    "CAST(COALESCE(DES.VADEM, 0) AS NUMERIC(14,2)) + " SICOM_REFORCOS("A.PKEMPA") " AS VLORIGINAL, "
    "DES.NEMPG, DES.DATAE AS DTEMPENHO, DES.PKEMP AS ANULADO, A.NEMPG AS NEMPGANULACAO, "
    "F.FICHA, F.PROGRAMA, F.FUNCAO, F.SUBFUNCAO, F.PROJATIV, F.CATEGORIA, F.GRUPO, F.MODALIDADE, F.ELEMENTO, "
    "F.FONGRUPO, F.FONCODIGO, F.VINGRUPO, "
    "CR.NOME AS NOMECREDOR, CR.CODTIP, CR.INSMF, A.CODIF, CR.CODIF AS CREDOR, "
    "O.SEQUENCIAL AS OBRA, O.ANO AS ANOOBRA "
    "FROM DESPES A "
    "INNER JOIN DESDIS F ON F.FICHA = A.FICHA "
    "INNER JOIN TABEMPRESA E ON E.EMPRESA = F.EMPRESA "
    "LEFT JOIN DESPES DES ON DES.PKEMP = A.PKEMPA "
    "LEFT JOIN DESFOR CR ON CR.CODIF = A.CODIF "
    "LEFT JOIN CADOBRA O ON O.SEQUENCIAL = A.CODOBRA AND O.EMPRESA = F.EMPRESA "
    "WHERE F.EXTRA = 'N' AND CAST(COALESCE(A.VADEM, 0) AS NUMERIC(14,2)) < 0 AND F.EMPRESA = ? "
    "AND A.DATAE BETWEEN ? AND ? "
    "ORDER BY F.PROGRAMA, F.FUNCAO, F.SUBFUNCAO, F.PROJATIV, F.CATEGORIA, F.GRUPO, F.MODALIDADE, F.ELEMENTO, "
    "A.DESDOBRO, DES.NEMPG, A.PKEMP");
// clang-format on

#undef SICOM_REFORCOS

// The columns of the budget line and the movement that open every EMP and ANL record.
struct ColunasIdentificacao
{
    // Each Field is bound to its column once. The loops read the current row through it after
    // every Proxima.
    explicit ColunasIdentificacao(Consulta& c)
        : Ficha(c.Coluna(QStringLiteral("FICHA")))
        , Programa(c.Coluna(QStringLiteral("PROGRAMA")))
        , Funcao(c.Coluna(QStringLiteral("FUNCAO")))
        , SubFuncao(c.Coluna(QStringLiteral("SUBFUNCAO")))
        , ProjAtiv(c.Coluna(QStringLiteral("PROJATIV")))
        , Categoria(c.Coluna(QStringLiteral("CATEGORIA")))
        , Grupo(c.Coluna(QStringLiteral("GRUPO")))
        , Modalidade(c.Coluna(QStringLiteral("MODALIDADE")))
        , Elemento(c.Coluna(QStringLiteral("ELEMENTO")))
        , Desdobro(c.Coluna(QStringLiteral("DESDOBRO")))
        , NumEmpenho(c.Coluna(QStringLiteral("NEMPG")))
        , FonGrupo(c.Coluna(QStringLiteral("FONGRUPO")))
        , FonCodigo(c.Coluna(QStringLiteral("FONCODIGO")))
        , VinGrupo(c.Coluna(QStringLiteral("VINGRUPO")))
    {
    }

    // The six-character source code is group + code + link group. For example, "2", "50" and "000"
    // give "250000", whose characters 4 to 6 ("000") verificarDetalhamento looks up.
    QString FonteRecurso() const
    {
        return TrimControle(FonGrupo.AsString()) + TrimControle(FonCodigo.AsString())
            + TrimControle(VinGrupo.AsString());
    }

    Field Ficha, Programa, Funcao, SubFuncao, ProjAtiv, Categoria, Grupo, Modalidade, Elemento, Desdobro,
        NumEmpenho, FonGrupo, FonCodigo, VinGrupo;
};

// Positions 2 to 11: program, the window's organ and unit, function, sub-function, action,
// element, sub-element and commitment number (33 characters with the record type).
Registro identificacao(ArquivoEmGeracao& arquivo, const char* tipo, const ColunasIdentificacao& c,
    const ContextoRotina& contexto)
{
    // The project/activity code is split: its first character is the nature of the action, and the
    // next three are its number ("1023" gives "1" and "023").
    const QString projAtiv = TrimControle(c.ProjAtiv.AsString());
    Registro registro = arquivo.Novo(QLatin1String(tipo));
    const QString empenho = QStringLiteral("empenho ") + TrimControle(c.NumEmpenho.AsString());
    // The classification is the budget line's, the number and sub-element the commitment's.
    registro
        .Origem(
            { QStringLiteral("ficha ") + TrimControle(c.Ficha.AsString()) + QStringLiteral(" do ") + empenho,
                OndeFichaDespesa })
        .Campo(N, TrimControle(c.Programa.AsString()), 4, QStringLiteral("Código do Programa"))
        .Campo(N, TrimControle(contexto.Escolhas().Orgao), 2, QStringLiteral("Código do Órgão"))
        .Campo(N, TrimControle(contexto.Escolhas().Unidade), 2, QStringLiteral("Código da Unidade"))
        .Campo(N, TrimControle(c.Funcao.AsString()), 2, QStringLiteral("Código Função"))
        .Campo(N, TrimControle(c.SubFuncao.AsString()), 3, QStringLiteral("Código Sub Função"))
        .Campo(N, projAtiv.left(1), 1, QStringLiteral("Natureza da Ação"))
        .Campo(N, projAtiv.mid(1, 3), 3, QStringLiteral("Número do Projeto/Atividade"))
        .Codigo({ c.Categoria, c.Grupo, c.Modalidade, c.Elemento }, 6, QStringLiteral("Elemento da Despesa"))
        .Origem({ empenho, OndeEmpenho })
        .Campo(N, TrimControle(c.Desdobro.AsString()), 2, QStringLiteral("Subelemento"))
        .Campo(N, TrimControle(c.NumEmpenho.AsString()), 6, QStringLiteral("Número do Empenho"));
    // The record is handed back open, so each caller appends its own fields after position 33.
    return registro;
}

// Function and sub-function against the court's tables (the code quoted as selected).
void verificarClassificacao(ArquivoEmGeracao& arquivo, const ColunasIdentificacao& c)
{
    // The raw column texts are passed; VerificarFuncaoESubfuncao does the comparison against the
    // court's tables.
    VerificarFuncaoESubfuncao(arquivo, c.Funcao.AsString(), c.SubFuncao.AsString(),
        { QStringLiteral("ficha da despesa ") + TrimControle(c.Ficha.AsString())
                + QStringLiteral(" do empenho ") + TrimControle(c.NumEmpenho.AsString())
                + QStringLiteral(" da ") + EntidadeOrigem(arquivo.Estado().CodENTIDADE),
            OndeFichaDespesa });
}

// Modalities 10 and 11. Only these carry a legal basis, justification and reason in record 10.
const QStringList DispensaOuInexigibilidade { QStringLiteral("10"), QStringLiteral("11") };
// Legal bases for which a dispensation (10) needs no justification or supplier-choice reason.
const QStringList FundamentoSemJustificativa { QStringLiteral("01"), QStringLiteral("02") };

// What a commitment's record 10 takes from its contract or, without one, from its own columns.
struct Contratacao
{
    QString modalidade, fundamento, justificativa, razao;
    QString nroProcesso, anoProcesso, processoAdm, instrumento, assunto;
};

struct ColunasEmpenho
{
    explicit ColunasEmpenho(Consulta& c)
        : id(c)
        , PkEmp(c.Coluna(QStringLiteral("PKEMP")))
        , Data(c.Coluna(QStringLiteral("DATAE")))
        , CodObra(c.Coluna(QStringLiteral("CODOBRA")))
        , Licit(c.Coluna(QStringLiteral("LICIT")))
        , Proc(c.Coluna(QStringLiteral("PROC")))
        , ProcLic(c.Coluna(QStringLiteral("PROCLIC")))
        , Produ(c.Coluna(QStringLiteral("PRODU")))
        , VlBruto(c.Coluna(QStringLiteral("VLBRUTO")))
        , NomeUnidade(c.Coluna(QStringLiteral("NOMEUNIDADE")))
        , Contrato(c.Coluna(QStringLiteral("CODCONTRATO")))
        , ModalidadeLic(c.Coluna(QStringLiteral("MODALIDADE_LIC")))
        , Fundamento(c.Coluna(QStringLiteral("FUNDAMENTACAOLEGAL")))
        , Justificativa(c.Coluna(QStringLiteral("JUSTIFICATIVA")))
        , Razao(c.Coluna(QStringLiteral("RAZAOESCOLHA")))
        , Instrumento(c.Coluna(QStringLiteral("NUM_INSTRCONTRATO")))
        , TipoCo(c.Coluna(QStringLiteral("TIPOCO")))
        , NProLi(c.Coluna(QStringLiteral("NPROLI")))
        , ProcLicContrato(c.Coluna(QStringLiteral("PROCLICCONTRATO")))
        , NomeCredor(c.Coluna(QStringLiteral("NOMECREDOR")))
        , CodTip(c.Coluna(QStringLiteral("CODTIP")))
        , InsMF(c.Coluna(QStringLiteral("INSMF")))
        , TipoEmpresa(c.Coluna(QStringLiteral("TIPO_EMPRESA")))
        , CodIf(c.Coluna(QStringLiteral("CODIF")))
        , Credor(c.Coluna(QStringLiteral("CREDOR")))
        , CpfAutorizador(c.Coluna(QStringLiteral("CPFAUTORIZADOR")))
        , NomeAutorizador(c.Coluna(QStringLiteral("NOMEAUTORIZADOR")))
        , Obra(c.Coluna(QStringLiteral("OBRA")))
        , AnoObra(c.Coluna(QStringLiteral("ANOOBRA")))
        , UnidadeObra(c.Coluna(QStringLiteral("UNIDADEOBRA")))
    {
    }

    // A contract column, or its default when there is no contract or the column is null.
    static QString ouPadrao(const Field& campo, const char* padrao)
    {
        // Only a null turns into the default. A contract column stored empty stays empty, which is
        // why the instrument is checked again after this call.
        return campo.IsNull() ? QLatin1String(padrao) : campo.AsString();
    }

    Contratacao DaLinha() const
    {
        Contratacao r;
        const bool temContrato = !Contrato.IsNull();
        const bool temObra = !Empty(CodObra.AsString());
        // The contract's modality wins only when there is a contract and its column is not null.
        // Otherwise ModalidadeLicitacao maps the commitment's LICIT text.
        r.modalidade = ModalidadeLicitacao(temContrato && !ModalidadeLic.IsNull()
                ? std::optional<QString>(ModalidadeLic.AsString())
                : std::nullopt,
            Licit.AsString(), temObra);
        // Other modalities leave the basis, justification and reason empty, so the record writes
        // zeros or blanks for them.
        if (CodigoEntre(r.modalidade, DispensaOuInexigibilidade)) {
            r.fundamento = ouPadrao(Fundamento, "01");
            r.justificativa = ouPadrao(Justificativa, "NAO INFORMADO");
            r.razao = ouPadrao(Razao, "NAO INFORMADO");
        }
        // The commitment's own process number is preferred; the contract's is used only when the
        // commitment's is null.
        const QString processo
            = TrimControle(ProcLic.IsNull() ? ProcLicContrato.AsString() : ProcLic.AsString());
        if (!Empty(processo)) {
            // The number is the first six characters. The year is "20" followed by the text's last
            // two characters, so a process text must end in the year's two digits.
            r.nroProcesso = processo.left(6);
            r.anoProcesso = QStringLiteral("20") + Right(processo, 2);
        }
        // Only a contract without the column (null) takes the commitment's process number.
        r.processoAdm = NProLi.IsNull() ? Proc.AsString() : NProLi.AsString();
        // A missing or empty instrument becomes "001", and a shorter one is zero-filled, so "7" is
        // written as "007".
        const QString instrumento = ouPadrao(Instrumento, "001");
        r.instrumento = Empty(instrumento) ? QStringLiteral("001") : StrZero(instrumento, 3);
        // A contract without a subject, or no contract at all, gives subject "99".
        r.assunto = ouPadrao(TipoCo, "99");
        return r;
    }

    ColunasIdentificacao id;
    Field PkEmp, Data, CodObra, Licit, Proc, ProcLic, Produ, VlBruto, NomeUnidade, Contrato, ModalidadeLic,
        Fundamento, Justificativa, Razao, Instrumento, TipoCo, NProLi, ProcLicContrato, NomeCredor, CodTip,
        InsMF, TipoEmpresa, CodIf, Credor, CpfAutorizador, NomeAutorizador, Obra, AnoObra, UnidadeObra;
};

// A commitment (or annulment) whose creditor is not in the register cannot be sent: the court
// refuses a commitment without its creditor. It is named, by its row's key (pkEmp), instead of
// being left out in silence, and the reconciliation does not name it again.
bool semCredor(ArquivoEmGeracao& arquivo, const Field& pkEmp, const Field& codif, const Field& credor,
    const QString& descricao)
{
    // CREDOR is the register's key from a left join. It is null whenever no register row matches
    // the commitment's CODIF, including when CODIF itself is null.
    if (!credor.IsNull())
        return false;
    const EntradaCredorAusente entrada
        = DescreverCredorAusente(codif, descricao, QStringLiteral("não foi enviado"), OndeEmpenho);
    // The line is logged as not sent under the row's key. The caller then skips every record of
    // that row.
    arquivo.Gera().LogLinhaNaoEnviada(pkEmp.AsString(), arquivo.Estado().Arq,
        QStringLiteral("Credor do Empenho"), entrada.Descricao, entrada.Resolver, arquivo.Linha());
    return true;
}

void verificarContratacao(ArquivoEmGeracao& arquivo, const Contratacao& c, const QString& nroEmpenho)
{
    // EmpenhoOrigem is called here only for its text line; the screen named is the contracts one.
    const OrigemCampos daContratacao { QStringLiteral("contratação do ")
            + EmpenhoOrigem(arquivo, nroEmpenho, QString()).linha,
        Onde(Tela::ContasContratos) };
    // An empty modality can only come from a contract whose column holds an empty text, since the
    // LICIT mapping always returns a code.
    if (Empty(c.modalidade))
        arquivo.Log(QStringLiteral("Modalidade da Licitação"),
            QStringLiteral("A Modalidade da Licitação é Obrigatório"), daContratacao,
            ResolverContratos + QStringLiteral("Modalidade da Licitação "));
    const bool dispensa = CodigoEntre(c.modalidade, { QStringLiteral("10") });
    const bool inexigibilidade = CodigoEntre(c.modalidade, { QStringLiteral("11") });
    // DaLinha gives these modalities the basis "01" when the column is null, so this fires only
    // for a contract whose basis is stored empty.
    if ((dispensa || inexigibilidade) && Empty(c.fundamento))
        arquivo.Log(QStringLiteral("Fundamento Legal"), QStringLiteral("O Fundamento Legal é Obrigatório"),
            daContratacao, ResolverContratos + QStringLiteral("Fundam. Legal "));
    // Only inexigibility requires the process number; a dispensation may go without one.
    if (inexigibilidade && Empty(c.nroProcesso))
        arquivo.Log(QStringLiteral("Numero e Ano da Licitação"),
            QStringLiteral("Número do Procedimento Licitatório do Empenho: ") + entreAspas(nroEmpenho)
                + QStringLiteral("  não foi informado para esta modalidade. (Modalidade: ")
                + entreAspas(QStringLiteral("11 - Inexigibilidade de Licitação")) + QStringLiteral(") "),
            daContratacao, ResolverContratos + QStringLiteral("Nº Proc. Licitatório "));
    // A dispensation based on "01" or "02" needs neither text. For example, modality "10" with
    // basis "03" checks both the justification and the reason, while "10" with the default "01"
    // checks neither.
    if (inexigibilidade || (dispensa && !CodigoEntre(c.fundamento, FundamentoSemJustificativa))) {
        if (Empty(c.justificativa))
            arquivo.Log(QStringLiteral("Justificativa para Contratação"),
                QStringLiteral("A Justificativa para Contratação é Obrigatório"), daContratacao,
                ResolverContratos + QStringLiteral("Justificativa para Contratação "));
        if (Empty(c.razao))
            arquivo.Log(QStringLiteral("Razão da Escolha do Fornecedor"),
                QStringLiteral("A Razão da Escolha do Fornecedor é Obrigatório"), daContratacao,
                ResolverContratos + QStringLiteral("Razão da Escolha do Fornecedor "));
    }
}

// The detailing of the funding source (its characters 4 to 6); a budget line without a complete
// source has no detailing the court could know.
void verificarDetalhamento(ArquivoEmGeracao& arquivo, const QString& fonte, const QString& nroEmpenho)
{
    // mid(3, 3) is characters 4 to 6. A source shorter than six characters yields fewer than
    // three, which is logged without asking the table.
    const QString detalhamento = fonte.mid(3, 3);
    if (detalhamento.size() == 3 && TGeraSicom::ValidarDetalhamentoFR(detalhamento))
        return;
    arquivo.Log(QStringLiteral("Código de Detalhamento das Fontes/Destinação de Recursos"),
        QStringLiteral("O código de Detalhamento da Fonte de Recursos  ")
            + entreAspas(fonte + QStringLiteral(" - (") + detalhamento + QLatin1Char(')'))
            + QStringLiteral(" não existe na tabela oficial do TCE"),
        OrigemCampos {
            QStringLiteral("ficha da despesa do ") + EmpenhoOrigem(arquivo, nroEmpenho, QString()).linha,
            OndeFichaDespesa },
        QStringLiteral(
            "Analise as Despesas Orçamentárias e seus Cód. de Fontes de Recursos. Precisam ser válidos "
            "conforme ")
            + entreAspas(QStringLiteral("SUBANEXO V - FONTES/DESTINAÇÃO DE RECURSOS"))
            + QStringLiteral(" do Layout."));
}

// Accounting entries of the month that a record 10 of EMP or ANL claims (the commitment key).
void registrarChave(ArquivoEmGeracao& arquivo, const QString& pkEmp)
{
    // Entries are claimed only when the run also produces the accounts plan. Otherwise nothing is
    // recorded for the reconciliation.
    if (arquivo.Estado().vbCheckGerarPlanoConta)
        arquivo.Gera().GravaLNC(CriterioLnc::Empenho(pkEmp));
}

} // namespace

// ------------------------------------------------------------------------- public helpers

QString ModalidadeLicitacao(
    const std::optional<QString>& modalidadeContrato, const QString& licit, bool temObra)
{
    // A contract's modality is returned as stored, even an empty one, and is not checked against
    // the map.
    if (modalidadeContrato)
        return *modalidadeContrato;
    static const CodigoDoTexto mapa[] = {
        { "DISPENSA", "10" },
        { "DISPENSA (ART. 24)", "10" },
        { "INEXIGIBILIDADE", "11" },
        { "INEXIGIBILIDADE (ART. 25)", "11" },
        { "LICITAÇÃO", "13" },
        { "MAT / SERV - CONVITE", "03" },
        { "MAT / SERV - TOMADA", "05" },
        { "OBRA CONVITE", "04" },
        { "OBRA TOMADA", "06" },
        { "OUTRO NÃO APLICÁVEL", "00" },
        { "PREGÃO ELETRÔNICO", "13" },
        { "PREGÃO PRESENCIAL", "13" },
    };
    // The database compares texts without their trailing blanks.
    QString texto = licit;
    // Only trailing blanks are dropped, to match the database's comparison. A leading blank still
    // makes the text unknown, and it gets "99".
    while (texto.endsWith(QLatin1Char(' ')))
        texto.chop(1);
    // The same text splits by works: a commitment tied to a works gets "08", any other gets "07".
    if (texto == QLatin1String("MAT / SERV - CONCORRENCIA"))
        return temObra ? QStringLiteral("08") : QStringLiteral("07");
    if (const char* modalidade = ProcurarCodigo(mapa, texto))
        return QLatin1String(modalidade);
    // Any text not in the map, including an empty LICIT, gives "99".
    return QStringLiteral("99");
}

bool UnidadeMedidaObraValida(const QString& unidade)
{
    // Zero-filling keeps digits only: "M2" would pass as "02" and reach the court as letters.
    const QString duas = TrimControle(TrimControle(unidade).left(2));
    // For example, "2" is zero-filled to "02" and passes, while "M2" fails because its digits-only
    // form "2" differs from the text.
    return !duas.isEmpty() && OnlyDigit(duas) == duas && UnidadesMedida.contains(StrZero(duas, 2));
}

std::optional<QString> QuantidadeObra(const QString& quantidade)
{
    // Only the first five characters are read, as the field has five positions: "123456" is read
    // as "12345". An empty quantity is no error and writes an empty field.
    const QString texto = TrimControle(TrimControle(quantidade).left(5));
    if (texto.isEmpty())
        return QString();
    // Digits with an optional "." or "," decimal part. A sign, a blank inside the number, or an
    // exponent fails the match and gives nullopt.
    static const QRegularExpression numero(QStringLiteral("^([0-9]+)(?:[.,]([0-9]*))?$"));
    const QRegularExpressionMatch partes = numero.match(texto);
    if (!partes.hasMatch())
        return std::nullopt;
    qint64 inteiro = partes.captured(1).toLongLong();
    const QString decimais = partes.captured(2);
    // Rounds half up on the first decimal alone: "12,5" gives "13", and "12.49" gives "12".
    if (!decimais.isEmpty() && decimais.at(0) >= QLatin1Char('5'))
        ++inteiro;
    return QString::number(inteiro);
}

// ------------------------------------------------------------------------- routines

void ANEXO_II_COB(ContextoRotina& contexto)
{
    // The file is named "COB" plus the run's month-year code.
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("COB") + contexto.Estado().MesAno);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 – Cadastro de Obras em Andamento"));

    Consulta obras(contexto, SqlObras);
    const Field sequencial = obras.Coluna(QStringLiteral("SEQUENCIAL"));
    const Field ano = obras.Coluna(QStringLiteral("ANO"));
    const Field descricao = obras.Coluna(QStringLiteral("DESCRICAO"));
    const Field latitude = obras.Coluna(QStringLiteral("LAT_INICIAL"));
    const Field longitude = obras.Coluna(QStringLiteral("LONG_INICIAL"));
    const Field unidade = obras.Coluna(QStringLiteral("UNIDADE"));
    const Field quantidade = obras.Coluna(QStringLiteral("QUANT"));
    const Field localizacao = obras.Coluna(QStringLiteral("LOCALIZACAO"));
    const Field bairro = obras.Coluna(QStringLiteral("BAIRRO"));
    const Field nomeFiscal = obras.Coluna(QStringLiteral("NOMEFISCAL"));
    const Field cpfFiscal = obras.Coluna(QStringLiteral("CPFFISCAL"));
    const auto chaveBase = arquivo.ChaveBase(sequencial);
    // The works are read for the run's entity only; the organ and unit written come from the
    // window's choices.
    obras.Abrir({ inteiroOuNulo(contexto.Estado().CodENTIDADE) });
    // The total counts every row, including a works' extra inspector rows, which is why skipped
    // rows still call Progresso.
    arquivo.DefinirTotal(obras.Quantidade());

    // Holding the previous code is enough to detect repeats, because the query orders rows by
    // SEQUENCIAL.
    QString anterior;
    for (; !obras.Fim(); obras.Proxima()) {
        const QString codObra = sequencial.AsString();
        // Further rows of a works are its other inspectors: the first one is written.
        if (codObra == anterior) {
            arquivo.Progresso();
            continue;
        }
        anterior = codObra;

        const QString codigo = TrimControle(codObra);
        // The length is checked here instead of through codigoObraLongo, whose message names a
        // commitment that COB does not have.
        const bool codigoLongo = codigo.size() > 4;
        if (codigoLongo)
            arquivo.Log(QStringLiteral("Código da Obra"),
                QStringLiteral("O Código da Obra não pode conter mais que 4 Digitos. Obra: ") + codObra,
                ObraOrigem(arquivo, codObra));
        // The address and the neighbourhood are cut to their widths before trimming, so the
        // emptiness checks see what will be written.
        const QString endereco = TrimControle(localizacao.AsString().left(100));
        if (Empty(endereco))
            arquivo.Log(QStringLiteral("Endereço da Obra"),
                QStringLiteral("O Endereço da Obra não pode ser vazio. Obra: ") + codObra,
                ObraOrigem(arquivo, codObra));
        const QString nomeBairro = TrimControle(bairro.AsString().left(20));
        if (Empty(nomeBairro))
            arquivo.Log(QStringLiteral("Bairro da Obra"),
                QStringLiteral("O Bairro da Obra não pode ser vazio. Obra: ") + codObra,
                ObraOrigem(arquivo, codObra));
        // Only the first row of each works reaches this point, so the inspector checked is the one
        // with the lowest code, the same one whose name and CPF are written.
        verificarFiscal(arquivo, nomeFiscal.AsString(), cpfFiscal.AsString(), codObra);
        // The unit is trimmed, then cut to two characters. UnidadeMedidaObraValida then rejects
        // letters and codes outside the list.
        const QString unidadeMedida = TrimControle(unidade.AsString()).left(2);
        if (Empty(unidadeMedida))
            arquivo.Log(QStringLiteral("Unidade de Medida"),
                QStringLiteral("A Unidade de Medida da Obra não pode ser vazio. Obra: ") + codObra,
                ObraOrigem(arquivo, codObra));
        else if (!UnidadeMedidaObraValida(unidadeMedida))
            arquivo.Log(QStringLiteral("Unidade de Medida"),
                QStringLiteral("A Unidade de Medida da Obra é Inválida. Obra: ") + codObra,
                ObraOrigem(arquivo, codObra));
        // An unreadable quantity is logged and written as an empty field (value_or), and the
        // record still goes out.
        const std::optional<QString> quant = QuantidadeObra(quantidade.AsString());
        if (!quant)
            arquivo.Log(QStringLiteral("Quantidade da Obra"),
                QStringLiteral("A Quantidade da Obra (") + entreAspas(TrimControle(quantidade.AsString()))
                    + QStringLiteral(") não é um número inteiro positivo. Obra: ") + codObra,
                ObraOrigem(arquivo, codObra));
        // Each coordinate is checked on its own, so a works with both signs negative logs two
        // lines.
        const QString lat = coordenada(arquivo, latitude.AsString(), QStringLiteral("Latitude"), codObra);
        const QString lon = coordenada(arquivo, longitude.AsString(), QStringLiteral("Longitude"), codObra);

        arquivo.Gravar(
            arquivo.Novo(QStringLiteral("10"))
                .Origem({ QStringLiteral("obra ") + codObra, OndeObras })
                .Campo(N, TrimControle(contexto.Escolhas().Orgao), 2, QStringLiteral("Código do Órgão"))
                .Campo(N, TrimControle(contexto.Escolhas().Unidade), 2, QStringLiteral("Código da Unidade"))
                // A longer code is logged above; cutting it would name another works.
                .Campo(N, codigoLongo ? QString() : codigo, 4, QStringLiteral("Código da Obra"))
                .Campo(N, TrimControle(ano.AsString()), 4, QStringLiteral("Ano da Obra"))
                .Campo(S, TrimControle(descricao.AsString()), 100)
                .Campo(N, lat, 8, QStringLiteral("Latitude da Obra"))
                .Campo(N, lon, 8, QStringLiteral("Longitude da Obra"))
                .Campo(S, unidadeMedida, 2)
                .Campo(N, quant.value_or(QString()), 5, QStringLiteral("Quantidade da Obra"))
                .Campo(S, endereco, 100)
                .Campo(S, nomeBairro, 20)
                .Campo(S, TrimControle(nomeFiscal.AsString()).left(50), 50,
                    QStringLiteral("Nome do Fiscal de Obra"))
                .Campo(CPFSemPontos, cpfFiscal.AsString(), 11, QStringLiteral("CPF do Fiscal de Obra")));
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

namespace {
// Declared ahead so ANEXO_II_EMP and ANEXO_II_ANL can hand them to ComValoresDoMes. They stay
// inside this file's unnamed namespace.
void escreverEmpenhos(
    ArquivoEmGeracao& arquivo, ContextoRotina& contexto, const PeriodoMes& periodo, const QVariant& empresa);
void escreverAnulacoes(
    ArquivoEmGeracao& arquivo, ContextoRotina& contexto, const PeriodoMes& periodo, const QVariant& empresa);
} // namespace

void ANEXO_II_EMP(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("EMP") + contexto.Estado().MesAno);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 - Detalhamento dos Empenhos do Mês"));
    const PeriodoMes periodo = periodoDe(contexto.Estado());
    const QVariant empresa = inteiroOuNulo(contexto.Estado().CodENTIDADE);
    // The two-argument ValoresDoArquivo sends both the commitment and the liquidation amounts to
    // record 10's gross value. The lambda captures by reference, which holds because
    // ComValoresDoMes calls it before returning.
    ComValoresDoMes(arquivo, empresa, periodo.fim,
        { QStringLiteral("10"), QStringLiteral("Valor Bruto do Empenho") },
        [&] { escreverEmpenhos(arquivo, contexto, periodo, empresa); });
}

namespace {

void escreverEmpenhos(
    ArquivoEmGeracao& arquivo, ContextoRotina& contexto, const PeriodoMes& periodo, const QVariant& empresa)
{
    Consulta empenhos(contexto, SqlEmpenhos);
    const ColunasEmpenho e(empenhos);
    const auto chaveBase = arquivo.ChaveBase(e.PkEmp);
    // The placeholder order is: the month's range for the reinforcements, the entity, then the
    // month's range for the commitments. EMP adds only the reinforcements dated in the month.
    empenhos.Abrir({ periodo.inicio, periodo.fim, empresa, periodo.inicio, periodo.fim });
    arquivo.DefinirTotal(empenhos.Quantidade());

    // The rows come by number: a number the month gives twice follows itself. The court keys
    // the commitment by its number, so both are named; both still go out, as LQD and OPS send both.
    QString numeroAnterior, anterior;
    for (; !empenhos.Fim(); empenhos.Proxima()) {
        const QString nroEmpenho = e.id.NumEmpenho.AsString();
        const QString este
            = e.Data.AsString() + QStringLiteral(" (Valor Bruto ") + e.VlBruto.AsString() + u')';
        // Only neighbouring rows are compared; the query's NEMPG order makes repeats adjacent. A
        // creditor-less commitment still takes part, since the check comes before semCredor.
        if (!numeroAnterior.isEmpty() && TrimControle(nroEmpenho) == numeroAnterior)
            arquivo.Log(QStringLiteral("Número do Empenho"),
                QStringLiteral("Os Empenhos de ") + anterior + QStringLiteral(" e de ") + este
                    + QStringLiteral(" têm o mesmo número ") + entreAspas(numeroAnterior)
                    + QStringLiteral(" no mês."),
                EmpenhoOrigem(arquivo, nroEmpenho, OndeEmpenho));
        numeroAnterior = TrimControle(nroEmpenho);
        anterior = este;
        if (semCredor(arquivo, e.PkEmp, e.CodIf, e.Credor,
                QStringLiteral("O Empenho ") + entreAspas(nroEmpenho) + QStringLiteral(" de ")
                    + e.Data.AsString())) {
            arquivo.Progresso();
            continue;
        }
        const QString nomeUnidade = e.NomeUnidade.AsString();
        // The contract data is worked out before any check, so verificarContratacao judges the
        // same defaults that record 10 writes.
        const Contratacao c = e.DaLinha();
        const QString fonte = e.id.FonteRecurso();

        verificarClassificacao(arquivo, e.id);
        verificarContratacao(arquivo, c, nroEmpenho);
        const QString nomeResp = e.NomeAutorizador.AsString();
        const QString cpfResp = e.CpfAutorizador.AsString();
        // The responsible person is the authoriser of the budget line's power, organ and unit. The
        // join leaves both columns null when none is registered, and each missing value is logged
        // on its own.
        if (Empty(nomeResp))
            arquivo.Log(QStringLiteral("Nome do Responsável pelo Empenho"),
                QStringLiteral("O Nome do Responsável pelo Empenho ") + nroEmpenho
                    + QStringLiteral(" é Obrigatório. Unidade: ") + nomeUnidade,
                OrigemCampos {
                    QStringLiteral("autorizador da unidade ") + TrimControle(nomeUnidade), OndeAutorizador });
        if (Empty(cpfResp))
            arquivo.Log(QStringLiteral("CPF do Responsável pelo Empenho"),
                QStringLiteral("O CPF do Responsável pelo Empenho ") + nroEmpenho
                    + QStringLiteral(" é Obrigatório. Unidade: ") + nomeUnidade,
                OrigemCampos {
                    QStringLiteral("autorizador da unidade ") + TrimControle(nomeUnidade), OndeAutorizador });
        verificarDetalhamento(arquivo, fonte, nroEmpenho);

        const QString tipoCredor = TipoCredor(e.CodTip.AsString());
        const QString porte = PorteEmpresa(tipoCredor, e.TipoEmpresa.AsString());
        // Already positive: the query takes the absolute value of the commitment plus its
        // reinforcements of the month.
        const QString vlBruto = e.VlBruto.AsString();

        // The step is set again on every row, because records 11 and 12 change it.
        arquivo.Etapa(QStringLiteral("10 - Detalhamento dos Empenhos do Mês"));
        Registro r10 = identificacao(arquivo, "10", e.id, contexto);
        // The legal basis and the process go only with the modalities that have them (zeros
        // otherwise); verificarContratacao names them where the modality requires them.
        r10.Campo(N, c.modalidade, 2, QStringLiteral("Modalidade da Licitação"))
            .NumeroOuZero(c.fundamento, 2, QStringLiteral("Fundamento Legal"))
            .Campo(S, c.justificativa, 213)
            .Campo(S, c.razao, 282)
            .NumeroOuZero(c.nroProcesso, 8, QStringLiteral("Número do Processo Licitatório"))
            .NumeroOuZero(c.anoProcesso, 4, QStringLiteral("Ano do Processo Licitatório"))
            .NumeroOuZero(c.processoAdm, 20, QStringLiteral("Número do Processo Administrativo"))
            .Campo(N, c.instrumento, 3, QStringLiteral("Número do Instrumento do Contrato"))
            .Campo(N, c.assunto, 2, QStringLiteral("Assunto do Contrato"))
            .Campo(N, QStringLiteral("01"), 2)
            .Campo(DSBarra, e.Data.AsString(), 8, QStringLiteral("Data do Empenho"))
            .Campo(V, vlBruto, 13, QStringLiteral("Valor Bruto do Empenho"))
            .Base(e.PkEmp.AsString(), ValorEscrito(vlBruto))
            .Origem({ QStringLiteral("credor ") + TrimControle(e.CodIf.AsString())
                    + QStringLiteral(" do empenho ") + nroEmpenho,
                OndeFornecedores })
            .Campo(S, e.NomeCredor.AsString().left(50), 50, QStringLiteral("Nome do Credor"))
            .Codigo(tipoCredor, 1, QLatin1String(kRotuloTipoCredor), QLatin1String(kColunaTipoCredor))
            .Campo(CPFSemPontos, e.InsMF.IsNull() ? QStringLiteral("0") : e.InsMF.AsString(), 14,
                QStringLiteral("CPF/CNPJ do Credor"))
            .Campo(S, porte, 1)
            .Origem({ QStringLiteral("empenho ") + nroEmpenho, OndeEmpenho })
            .Campo(
                S, TiraEnter(e.Produ.AsString().left(200)), 254, QStringLiteral("Especificação do Empenho"))
            .Campo(CPFSemPontos, cpfResp, 11, QStringLiteral("CPF do Responsável pelo Empenho"))
            .Campo(S, nomeResp.left(50), 50, QStringLiteral("Nome do Responsável pelo Empenho"));
        arquivo.Gravar(r10);
        // Claimed after record 10 is written, with the commitment key; record 11 claims nothing
        // further.
        registrarChave(arquivo, e.PkEmp.AsString());

        arquivo.Etapa(QStringLiteral("11 - Detalhamento dos Empenhos do mês por Fonte de Recurso"));
        Registro r11 = identificacao(arquivo, "11", e.id, contexto);
        // Record 11 repeats the gross value under the budget line's funding source, padded with
        // blanks to the record's length.
        r11.Campo(N, fonte, 6, QStringLiteral("Código da Fonte de Recursos"))
            .Campo(V, vlBruto, 13, QStringLiteral("Valor Bruto do Empenho"))
            .Brancos(921);
        arquivo.Gravar(r11);

        const QString codObra = TrimControle(e.CodObra.AsString());
        // Record 12 exists only for a commitment with a works code, known or not.
        if (!Empty(codObra)) {
            QString unidadeObra, codigoObra;
            bool obraConhecida = false;
            // A works is known only when its code has four characters or fewer and CADOBRA has it
            // for the same entity. Its code goes as the last four characters of SEQUENCIAL, and
            // its unit is that of the works' entity.
            if (!codigoObraLongo(arquivo, codObra, nroEmpenho)) {
                if (e.Obra.IsNull())
                    arquivo.Log(QStringLiteral("Código da Obra"),
                        QStringLiteral("O Código da Obra não existe no Cadastro de Obras. Empenho: ")
                            + entreAspas(nroEmpenho) + QStringLiteral(" - Obra: ") + codObra,
                        ObraOrigem(arquivo, codObra));
                else {
                    obraConhecida = true;
                    unidadeObra = e.UnidadeObra.AsString();
                    codigoObra = Right(e.Obra.AsString(), 4);
                }
            }
            arquivo.Etapa(QStringLiteral("12 - Detalhamento das Obras relacionados aos Empenhos do mês"));
            Registro r12 = identificacao(arquivo, "12", e.id, contexto);
            if (obraConhecida)
                r12.Campo(N, unidadeObra, 2, QStringLiteral("Código da Unidade da Obra"))
                    .Campo(N, codigoObra, 4, QStringLiteral("Código da Obra"))
                    .Campo(N, e.AnoObra.AsString(), 4, QStringLiteral("Ano da Obra"));
            else // named above: the works' references go as zeros
                r12.NumeroOuZero(QString(), 2, QStringLiteral("Código da Unidade da Obra"))
                    .NumeroOuZero(QString(), 4, QStringLiteral("Código da Obra"))
                    .NumeroOuZero(e.AnoObra.AsString(), 4, QStringLiteral("Ano da Obra"));
            // Every record 12 ends with the gross value, whether or not the works was found.
            r12.Campo(V, vlBruto, 13, QStringLiteral("Valor Bruto do Empenho")).Brancos(917);
            arquivo.Gravar(r12);
        }
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

} // namespace

void ANEXO_II_ANL(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("ANL") + contexto.Estado().MesAno);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 - Detalhamento dos Empenhos Anulados no mês"));
    const PeriodoMes periodo = periodoDe(contexto.Estado());
    const QVariant empresa = inteiroOuNulo(contexto.Estado().CodENTIDADE);
    // The annulment value is named as record 10's field for both the commitment and the
    // liquidation kinds of overflow.
    ComValoresDoMes(arquivo, empresa, periodo.fim,
        { QStringLiteral("10"), QStringLiteral("Valor da Anulação") },
        [&] { escreverAnulacoes(arquivo, contexto, periodo, empresa); });
}

namespace {

void escreverAnulacoes(
    ArquivoEmGeracao& arquivo, ContextoRotina& contexto, const PeriodoMes& periodo, const QVariant& empresa)
{
    Consulta anulacoes(contexto, SqlAnulacoes);
    const ColunasIdentificacao id(anulacoes);
    const Field pkEmp = anulacoes.Coluna(QStringLiteral("PKEMP"));
    const Field pkEmpA = anulacoes.Coluna(QStringLiteral("PKEMPA"));
    const Field vData = anulacoes.Coluna(QStringLiteral("VDATA"));
    const Field codObra = anulacoes.Coluna(QStringLiteral("CODOBRA"));
    const Field produ = anulacoes.Coluna(QStringLiteral("PRODU"));
    const Field vlAnulacao = anulacoes.Coluna(QStringLiteral("VLANULACAO"));
    const Field vlEmpFonte = anulacoes.Coluna(QStringLiteral("VLEMPFONTE"));
    const Field vlOriginal = anulacoes.Coluna(QStringLiteral("VLORIGINAL"));
    const Field dtEmpenho = anulacoes.Coluna(QStringLiteral("DTEMPENHO"));
    const Field nomeCredor = anulacoes.Coluna(QStringLiteral("NOMECREDOR"));
    const Field codTip = anulacoes.Coluna(QStringLiteral("CODTIP"));
    const Field insMF = anulacoes.Coluna(QStringLiteral("INSMF"));
    const Field obra = anulacoes.Coluna(QStringLiteral("OBRA"));
    const Field anoObra = anulacoes.Coluna(QStringLiteral("ANOOBRA"));
    const Field codIf = anulacoes.Coluna(QStringLiteral("CODIF"));
    const Field credor = anulacoes.Coluna(QStringLiteral("CREDOR"));
    const Field anulado = anulacoes.Coluna(QStringLiteral("ANULADO"));
    const Field nroAnulacao = anulacoes.Coluna(QStringLiteral("NEMPGANULACAO"));
    const auto chaveBase = arquivo.ChaveBase(pkEmp);
    // The reinforcements are summed from the year's first day to the month's end, so the original
    // value includes those added in earlier months. The annulments themselves are those dated in
    // the month.
    anulacoes.Abrir({ periodo.inicioAno, periodo.fim, empresa, periodo.inicio, periodo.fim });
    arquivo.DefinirTotal(anulacoes.Quantidade());

    // The court tells two annulments of one commitment on one day apart by this number, so it
    // counts per commitment and date, whatever rows lie between them.
    QHash<QString, int> anulacoesDoDia;

    for (; !anulacoes.Fim(); anulacoes.Proxima()) {
        const QString data = vData.AsString();
        // A null ANULADO covers both a PKEMPA that is null and one pointing to no commitment. The
        // message tells the two apart by PKEMPA.
        if (anulado.IsNull()) {
            // Without the commitment it annuls, ANL has no number, date or value to send.
            arquivo.Gera().LogLinhaNaoEnviada(pkEmp.AsString(), arquivo.Estado().Arq,
                QStringLiteral("Empenho Anulado"),
                QStringLiteral("O Empenho ") + entreAspas(nroAnulacao.AsString()) + QStringLiteral(" de ")
                    + data + QStringLiteral(", de valor negativo,")
                    + (pkEmpA.IsNull() ? QStringLiteral(" não informa o empenho que anula")
                                       : QStringLiteral(" anula o empenho de chave ") + pkEmpA.AsString()
                                + QStringLiteral(", que não existe"))
                    + QStringLiteral(", e não foi enviado em EMP nem em ANL."),
                EmpenhoOrigem(arquivo, nroAnulacao.AsString(), OndeEmpenho), QString(), arquivo.Linha());
            arquivo.Progresso();
            continue;
        }
        if (semCredor(arquivo, pkEmp, codIf, credor,
                QStringLiteral("A Anulação de ") + data + QStringLiteral(" do Empenho ")
                    + entreAspas(id.NumEmpenho.AsString()))) {
            arquivo.Progresso();
            continue;
        }
        // The count runs per annulled commitment and date. For example, two annulments of one
        // commitment on one day get 1 and 2, and a third on another day starts again at 1. Rows
        // skipped above take no number.
        const int nrAnulacao = ++anulacoesDoDia[pkEmpA.AsString() + QLatin1Char('|') + data];
        // Positive, because the query negates the stored negative amount.
        const QString valor = vlAnulacao.AsString();

        verificarClassificacao(arquivo, id);

        // Positions 2 to 13, shared by the three records.
        const auto inicio = [&](const char* tipo) {
            Registro registro = identificacao(arquivo, tipo, id, contexto);
            registro.Campo(DSBarra, data, 8, QStringLiteral("Data da Anulação"))
                .Campo(N, QString::number(nrAnulacao), 3, QStringLiteral("Número da Anulação"));
            return registro;
        };

        arquivo.Etapa(QStringLiteral("10 - Detalhamento dos Empenhos Anulados no mês"));
        Registro r10 = inicio("10");
        // The annulled commitment's date and value come from its own row, not from the
        // annulment's.
        r10.Campo(DSBarra, dtEmpenho.AsString(), 8, QStringLiteral("Data do Empenho"))
            .Campo(V, vlOriginal.AsString(), 13, QStringLiteral("Valor Original do Empenho"))
            .Campo(V, valor, 13, QStringLiteral("Valor da Anulação"))
            .Base(pkEmp.AsString(), ValorEscrito(valor))
            .Campo(S, nomeCredor.AsString(), 50, QStringLiteral("Nome do Credor"))
            .Codigo(TipoCredor(codTip.AsString()), 1, QLatin1String(kRotuloTipoCredor),
                QLatin1String(kColunaTipoCredor))
            .Campo(CPFSemPontos, insMF.IsNull() ? QStringLiteral("0") : insMF.AsString(), 14,
                QStringLiteral("CPF/CNPJ do Credor"))
            .Campo(S, TiraEnter(produ.AsString().left(200)), 200);
        arquivo.Gravar(r10);
        registrarChave(arquivo, pkEmp.AsString());

        arquivo.Etapa(QStringLiteral("11 - Detalhamento dos Empenhos Anulados no mês por Fonte de Recurso"));
        Registro r11 = inicio("11");
        // The source value is the annulled commitment's amount without reinforcements, while
        // record 10 sends the value with them.
        r11.Campo(N, id.FonteRecurso(), 6, QStringLiteral("Código da Fonte de Recursos"))
            .Campo(V, vlEmpFonte.AsString(), 13, QStringLiteral("Valor do Empenho na Fonte"))
            .Campo(V, valor, 13, QStringLiteral("Valor da Anulação na Fonte"))
            .Brancos(267);
        arquivo.Gravar(r11);

        // Only an annulment whose works is one of the entity's has a record 12.
        if (!obra.IsNull()) {
            arquivo.Etapa(
                QStringLiteral("12 - Detalhamento dos Empenhos Anulados no mês referentes às Obras"));
            const QString codigoObra = TrimControle(codObra.AsString());
            const bool longo = codigoObraLongo(arquivo, codigoObra, id.NumEmpenho.AsString());
            Registro r12 = inicio("12");
            // Unlike EMP's record 12, the unit is the window's choice, not the works' entity.
            r12.Campo(N, TrimControle(contexto.Escolhas().Unidade), 2, QStringLiteral("Código da Unidade"))
                .Campo(N, longo ? QString() : codigoObra, 4, QStringLiteral("Código da Obra"))
                .Campo(N, anoObra.AsString(), 4, QStringLiteral("Ano da Obra"))
                .Campo(V, valor, 13, QStringLiteral("Valor da Anulação da Obra"))
                .Brancos(276);
            arquivo.Gravar(r12);
        }
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

} // namespace

void ANEXO_II_EOC(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("EOC") + contexto.Estado().MesAno);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 - Detalhamento dos Empenhos com Vínculo com Obra e/ou Contrato"));
    // The file reads nothing; the SQL page still shows that it ran.
    contexto.Gera().EcoConsulta(QString(), {});
    // Closed right after the step: this routine writes no record into the file.
    arquivo.Fechar();
}

} // namespace sicom
