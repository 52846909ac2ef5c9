/*
 * Writes the planning files for the plan law (LPP), its programs (PRO), its actions and targets
 * (AMP), the budget-guidelines law (LDO) and the budget law's parameters (LOC). Each function
 * opens an ArquivoEmGeracao, returns early when the file is not wanted, binds its query columns
 * before opening, and writes fixed-width records through Registro while logging problems without
 * stopping. LPP and LDO share LeisDoArquivo and TextosLei for their law records 10 and 11. AMP
 * rewrites the saved action list in the data folder and sets FezAMP, which the DSP file of the
 * same run reads. LDO also attaches the law documents to the run and compares the bimonthly
 * targets with the total revenue target.
 */
#include "planning_files/AnexoI_PlanoLeis.h"

#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Funcoes.h"
#include "core/base/Relogio.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/FuncoesBanco.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/ExecucaoGeracao.h"
#include "generation/GeraSicom.h"
#include "generation/Ret.h"
#include "generation/VerificaClassificacao.h"
#include "planning_files/AcoesPlano.h"
#include "planning_files/OndePlanejamento.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <optional>

namespace sicom {

namespace {

using enum TipoCampo;

// Resolution prefix; the field to look at is appended, giving, for example, "campo Descrição".
const QString ResolverAcao = QStringLiteral("campo ");
// Resolution hint for function and sub-function codes that fail the classification check in AMP.
const QString ResolverFuncao
    = QStringLiteral("Altere para um código válido conforme PORTARIA Nº 42, DE 14 DE ABRIL DE 1999.");
// Resolution hint shared by the duplicate-target and bimonthly-sum logs.
const QString ResolverMetas = QStringLiteral("aba Metas Fiscais e Bimestrais");
// Written as the publication-medium code in every record 11 and 21, in a two-position numeric
// field.
const QString MeioPublicacao = QStringLiteral("4");

// The plan's law ('PPA', 'NV').
SICOM_SQL(SqlLpp,
    "SELECT CAST('1' AS VARCHAR(1)) AS ORDEM, "
    "CAST(SUBSTRING(A.LEI FROM 1 FOR 6) AS VARCHAR(6)) AS NROLEIPPA, A.DTLEI AS DATALEIPPA, "
    "A.VEICPUBL AS DESCMEIOPPA, A.DTPUBL AS DATAPUBLEIPPA, A.CODLEI "
    "FROM PPA_CADASTRO A WHERE A.TIPO_LANC = ? AND A.MODULO = ? ORDER BY 1, A.CODLEI");

// The latest alteration of the plan in force on 1 January of the year.
SICOM_SQL(SqlLppAlteracao,
    "SELECT FIRST 1 A.LEI, A.DTLEI, A.VEICPUBL, A.DTPUBL FROM PPA_CADASTRO A "
    "WHERE A.MODULO = ? AND A.TIPO_LANC = ? AND A.VIGINI = ? ORDER BY A.LEI DESC");

// The plan's programs. The objective is cut before its line breaks are taken out, as the
// court's field has always received it.
SICOM_SQL(SqlPro,
    "SELECT A.PROGRAMA AS CODPROGRAMA, "
    "CAST(SUBSTRING(A.NOMEPROGRAMA FROM 1 FOR 50) AS VARCHAR(50)) AS NOMEPROGRAMA, "
    "CAST(SUBSTRING(G.OBJETIVO FROM 1 FOR 230) AS VARCHAR(230)) AS OBJETIVO, "
    "SUM(COALESCE(A.ANO1_FINAL, 0)) AS TOTRECURSOS1ANO, "
    "SUM(COALESCE(A.ANO2_FINAL, 0)) AS TOTRECURSOS2ANO, "
    "SUM(COALESCE(A.ANO3_FINAL, 0)) AS TOTRECURSOS3ANO, "
    "SUM(COALESCE(A.ANO4_FINAL, 0)) AS TOTRECURSOS4ANO, "
    "LIST(DISTINCT COALESCE(TRIM(A.PROGRAMA), '') || '/' || COALESCE(CAST(A.EMPRESA AS VARCHAR(12)), "
    "'') "
    "|| '/' || COALESCE(TRIM(A.FUNCAO), '') || '/' || COALESCE(TRIM(A.SUBFUNCAO), '') || '/' "
    "|| COALESCE(TRIM(A.PROJATIV), ''), ';') AS CHAVES "
    "FROM PPA_LISTA_ACOES(?, ?) A "
    "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
    "INNER JOIN TABPROJATIV P ON P.PROJATIV = A.PROJATIV "
    "LEFT JOIN CADUNIMEDIDA U ON U.SIGLA = P.UNIDADE "
    "LEFT JOIN TABPROGRAMA G ON G.PROGRAMA = A.PROGRAMA "
    "GROUP BY 1, 2, 3 ORDER BY 1, 2, 3");

// The plan's actions. The action number is taken whole (not cast to its three positions): a
// longer code is cut and logged by the writer instead of failing the statement and the run.
SICOM_SQL(SqlAmp,
    "SELECT A.PROGRAMA AS CODPROGRAMA, B.CODAUDESP AS CODORGAO, B.COD_UNID AS CODUNIDADE, "
    "A.FUNCAO AS CODFUNCAO, A.SUBFUNCAO AS CODSUBFUNCAO, "
    "CAST(SUBSTRING(A.PROJATIV FROM 1 FOR 1) AS VARCHAR(1)) AS NATUREZAACAO, "
    "SUBSTRING(A.PROJATIV FROM 2) AS NROPROJATIV, "
    "CAST(CASE WHEN A.FUNCAO IN ('08', '09', '10', '77') THEN '2' ELSE '1' END AS VARCHAR(1)) "
    "AS ESFERAORCAMENTARIA, "
    "A.NOMEPROJATIV AS DESCACAODETALHADA, "
    "CAST(SUBSTRING(P.INDICADOR FROM 1 FOR 30) AS VARCHAR(30)) AS DESCACAOREDUZIDA, "
    "CAST(SUBSTRING(U.TCEMT_COD FROM 1 FOR 2) AS VARCHAR(2)) AS UNIDADEMEDIDA, "
    "SUM(COALESCE(A.META1_FINAL, 0)) AS METAS1ANO, SUM(COALESCE(A.META2_FINAL, 0)) AS METAS2ANO, "
    "SUM(COALESCE(A.META3_FINAL, 0)) AS METAS3ANO, SUM(COALESCE(A.META4_FINAL, 0)) AS METAS4ANO, "
    "SUM(COALESCE(A.ANO1_FINAL, 0)) AS RECURSOS1ANO, SUM(COALESCE(A.ANO2_FINAL, 0)) AS RECURSOS2ANO, "
    "SUM(COALESCE(A.ANO3_FINAL, 0)) AS RECURSOS3ANO, SUM(COALESCE(A.ANO4_FINAL, 0)) AS RECURSOS4ANO, "
    "LIST(DISTINCT COALESCE(TRIM(A.PROGRAMA), '') || '/' || COALESCE(CAST(A.EMPRESA AS VARCHAR(12)), "
    "'') "
    "|| '/' || COALESCE(TRIM(A.FUNCAO), '') || '/' || COALESCE(TRIM(A.SUBFUNCAO), '') || '/' "
    "|| COALESCE(TRIM(A.PROJATIV), ''), ';') AS CHAVES "
    "FROM PPA_LISTA_ACOES(?, ?) A "
    "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
    "INNER JOIN TABPROJATIV P ON P.PROJATIV = A.PROJATIV "
    "LEFT JOIN CADUNIMEDIDA U ON U.SIGLA = P.UNIDADE "
    "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 ORDER BY 1, 2, 3, 4, 5, 6, 7");

// Every law of one module and entry type. LDO passes MODULO "LDO" and TIPO_LANC "NV". Each row
// gives records 10 and 11.
SICOM_SQL(SqlLdo,
    "SELECT CAST(SUBSTRING(A.LEI FROM 1 FOR 6) AS VARCHAR(6)) AS NROLDO, A.DTLEI AS DATALDO, "
    "A.VEICPUBL AS DESCMEIOLDO, A.DTPUBL AS DATAPUBLEILDO, A.CODLEI "
    "FROM PPA_CADASTRO A WHERE A.MODULO = ? AND A.TIPO_LANC = ? ORDER BY A.CODLEI");

// Fiscal targets in entry order. When a target is typed twice, the later row's value is the one
// kept.
SICOM_SQL(SqlLdoMetas, "SELECT ESP, COALESCE(VCRRA, 0) AS VCRRA FROM LDO_META ORDER BY ID");

// The six bimonthly revenue targets of one year, the year being the only parameter.
SICOM_SQL(
    SqlLdoMetasBimestrais, "SELECT BIM01, BIM02, BIM03, BIM04, BIM05, BIM06 FROM LDO_METASBIM WHERE ANO = ?");

// Budget-law parameters, with no filter. LOC writes only the first row.
SICOM_SQL(SqlLoc,
    "SELECT O.LEI AS NLOA, O.DTLEI AS DATALOA, O.LOCAL_PUBLICACAO AS DESCMEIOLOA, "
    "O.DTPUBLICACAO AS DATAPUBLOA, COALESCE(O.PERCE, 0) AS PERC FROM PARAMORC O");

// The fiscal targets of record 20, in the order of its fields.
const std::array<QString, 5> MetasFiscais { QStringLiteral("Receita Total"), QStringLiteral("Despesa Total"),
    QStringLiteral("Resultado Primário ( I - II )"), QStringLiteral("Resultado Nominal"),
    QStringLiteral("Dívida Consolidada Líquida") };

// The budget year's first day, for example "2024" gives 1 January 2024. The query parameters use
// it to pick the plan, actions and alterations in force.
QDate primeiroDeJaneiro(const EstadoGeracao& estado)
{
    return QDate(estado.Exerc.toInt(), 1, 1);
}

// An amount for a "V" field: four decimals, so that the writer does the rounding.
QString valor(double numero)
{
    // Four decimals with a point, so 1234.5 becomes "1234.5000".
    return QString::number(numero, 'f', 4);
}

// A number in the general format of a Brazilian workstation: no thousands separator, decimal
// comma, only the decimals needed ("600", "600,5").
QString textoGeral(double numero)
{
    // Fifteen significant digits also hide binary noise: 0.1 + 0.2, stored as 0.30000000000000004,
    // prints as "0,3". LDO relies on this when it compares two amounts as text.
    return QString::number(numero, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString semQuebras(const QString& texto)
{
    // Applied to free-text columns before they fill "S" fields.
    return TrimControle(TiraEnter(texto));
}

// Every date field of the planning files: DDMMYYYY, and eight zeros (not blanks) when empty.
Registro& campoData(Registro& registro, const QDate& data, const QString& rotulo)
{
    // An invalid date, as given for an empty column, goes out through NumeroOuZero with empty
    // text.
    if (!data.isValid())
        return registro.NumeroOuZero(QString(), 8, rotulo);
    // The text handed over carries slashes, for example "05/03/2024". The DSBarra field type is
    // what yields the eight-position form.
    return registro.Campo(DSBarra, data.toString(QStringLiteral("dd/MM/yyyy")), 8, rotulo);
}

bool depoisDeAgora(const QDate& data)
{
    // True only for a valid date whose start of day is later than Agora(). A date of today
    // therefore passes and tomorrow's does not.
    return data.isValid() && data.startOfDay() > Agora();
}

// Records 10 and 11 of a law (LPP and LDO alike) with their checks; lei names the law in a
// field check ("lei do PPA"), onde where it is kept.
struct TextosLei
{
    // Rotulo texts label the field in checks, descricao texts are the log messages, lei names the
    // law kind and onde is the screen where it is kept.
    QString rotuloNumero, descricaoNumero, rotuloData, descricaoData, rotuloPublicacao, descricaoPublicacao,
        lei, onde;
};

// The laws a file reports, read by one statement whose columns (the file's own names) give the
// number, date, publication medium and publication date.
struct LeisDoArquivo
{
    // The members are initialised in declaration order. consulta is declared before the Fields, so
    // it exists when the constructor binds them; the four columns are taken in the order number,
    // date, medium, publication.
    LeisDoArquivo(ContextoRotina& contexto, const QString& sql, const std::array<const char*, 4>& colunas)
        : consulta(contexto, sql)
        , Numero(consulta.Coluna(QLatin1String(colunas[0])))
        , Data(consulta.Coluna(QLatin1String(colunas[1])))
        , Meio(consulta.Coluna(QLatin1String(colunas[2])))
        , Publicacao(consulta.Coluna(QLatin1String(colunas[3])))
    {
    }

    // Records 10 and 11 of the current law, with their checks.
    void Gravar(ArquivoEmGeracao& arquivo, const TextosLei& textos) const;

    Consulta consulta;
    const Field Numero, Data, Meio, Publicacao;
};

// Writes from the query's current row, so the caller moves the query and calls this once per law.
void LeisDoArquivo::Gravar(ArquivoEmGeracao& arquivo, const TextosLei& textos) const
{
    const QString numero = Numero.AsString();
    const QDate data = Data.AsDate();
    QDate publicacao = Publicacao.AsDate();
    // A law without its number is named by its kind alone (no dangling space before the period).
    const OrigemCampos daLei { Empty(numero) ? textos.lei : textos.lei + u' ' + numero.trimmed(),
        textos.onde };
    // Both checks only log. The law's records are written even with an empty number or date.
    if (Empty(numero))
        arquivo.Log(textos.rotuloNumero, textos.descricaoNumero, daLei, QStringLiteral("campo Lei"));
    if (!data.isValid())
        arquivo.Log(textos.rotuloData, textos.descricaoData, daLei, QStringLiteral("campo Data da Lei"));
    // Record 10: the law number, its date (eight zeros when invalid), then 296 blanks.
    Registro registro10
        = arquivo.Novo(QStringLiteral("10")).Origem(daLei).Campo(N, numero, 6, textos.rotuloNumero);
    arquivo.Gravar(campoData(registro10, data, textos.rotuloData).Brancos(296));

    // A missing or future publication date is logged and cleared, so the field goes out as eight
    // zeros instead of a date after today.
    if (!publicacao.isValid() || depoisDeAgora(publicacao)) {
        arquivo.Log(textos.rotuloPublicacao, textos.descricaoPublicacao, daLei,
            QStringLiteral("campo Data de Publicação"));
        publicacao = QDate();
    }
    // Record 11: the fixed medium code, the medium's description in 300 positions, then the
    // publication date.
    Registro registro11 = arquivo.Novo(QStringLiteral("11"))
                              .Origem(daLei)
                              .Campo(N, MeioPublicacao, 2)
                              .Campo(S, Meio.AsString(), 300);
    arquivo.Gravar(campoData(registro11, publicacao, textos.rotuloPublicacao));
}

// Label of the resource of plan year ano: 3 gives "Valor Recursos do 3º Ano".
QString rotuloAno(int ano)
{
    return QStringLiteral("Valor Recursos do %1º Ano").arg(ano);
}

} // namespace

// Law kind, municipality code padded to three digits, and the year's last two digits, for example
// "LDO", "42" and "2024" give "LDO04224.doc".
QString NomeDocumentoLei(const QString& lei, const QString& codMunicipio, const QString& exercicio)
{
    return lei + StrZero(codMunicipio, 3) + Right(exercicio, 2) + QStringLiteral(".doc");
}

// Writes records 10 and 11 per plan law and, after each law, records 20 and 21 for the plan's
// latest alteration when one exists.
void ANEXO_I_LPP(ContextoRotina& contexto)
{
    const EstadoGeracao& estado = contexto.Estado();
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("LPP") + estado.Exerc);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 – Identificação da Lei do Plano Plurianual - PPA"));
    LeisDoArquivo leis(contexto, SqlLpp, { "NROLEIPPA", "DATALEIPPA", "DESCMEIOPPA", "DATAPUBLEIPPA" });
    // Bound before the query opens, like the other columns, so each law's records can be tied to
    // its CODLEI.
    const auto chaveBase = arquivo.ChaveBase(leis.consulta.Coluna(QStringLiteral("CODLEI")));
    // The parameters follow the placeholders: TIPO_LANC "NV" and MODULO "PPA".
    if (!arquivo.AbrirLinhas(leis.consulta, { QStringLiteral("NV"), QStringLiteral("PPA") }))
        return;

    // The same alteration goes with every plan law; read once.
    Consulta alteracao(contexto, SqlLppAlteracao);
    const Field leiAlteracao = alteracao.Coluna(QStringLiteral("LEI"));
    const Field dataAlteracao = alteracao.Coluna(QStringLiteral("DTLEI"));
    const Field meioAlteracao = alteracao.Coluna(QStringLiteral("VEICPUBL"));
    const Field publicacaoAlteracao = alteracao.Coluna(QStringLiteral("DTPUBL"));
    // MODULO "ALT", TIPO_LANC "AL", in force from 1 January. FIRST 1 with ORDER BY LEI DESC keeps
    // the highest law number of that day.
    alteracao.Abrir({ QStringLiteral("ALT"), QStringLiteral("AL"), primeiroDeJaneiro(estado) });

    const TextosLei textos { QStringLiteral("Número Lei PPA"),
        QStringLiteral("O número da Lei do PPA não pode ser vazio"), QStringLiteral("Data Lei PPA"),
        QStringLiteral("A data da Lei do PPA não pode ser vazio"), QStringLiteral("Data Lei Publicação PPA"),
        QStringLiteral("A data de publicação da Lei do PPA não pode ser maior que a data atual ou vazia"),
        QStringLiteral("lei do PPA"), OndeLeiPpa };
    // One pass over the plan laws. The same alteration row is written again after each of them.
    for (; !leis.consulta.Fim(); leis.consulta.Proxima()) {
        leis.Gravar(arquivo, textos);
        // No alteration in force means no records 20 and 21.
        if (!alteracao.Vazia()) {
            arquivo.Etapa(QStringLiteral("20 e 21 – Alterações da Lei do PPA"));
            const QString lei = leiAlteracao.AsString();
            const OrigemCampos daAlteracao { QStringLiteral("lei de alteração do PPA ") + lei, OndeLeiPpa };
            // Record 20 has the same layout as record 10: number, date and 296 blanks.
            Registro registro20 = arquivo.Novo(QStringLiteral("20"))
                                      .Origem(daAlteracao)
                                      .Campo(N, lei, 6, QStringLiteral("Número Lei Alteração PPA"));
            arquivo.Gravar(
                campoData(registro20, dataAlteracao.AsDate(), QStringLiteral("Data Lei Alteração PPA"))
                    .Brancos(296));
            // Record 21 has the same layout as record 11, taking its medium and date from the
            // alteration.
            Registro registro21 = arquivo.Novo(QStringLiteral("21"))
                                      .Origem(daAlteracao)
                                      .Campo(N, MeioPublicacao, 2)
                                      .Campo(S, meioAlteracao.AsString(), 300);
            arquivo.Gravar(campoData(
                registro21, publicacaoAlteracao.AsDate(), QStringLiteral("Data Publicação Alteração PPA")));
        }
        // Progress counts plan laws, not records.
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

// Writes record 10 per program: code, a constant "1", name, objective and the four yearly totals
// of its actions.
void ANEXO_I_PRO(ContextoRotina& contexto)
{
    const EstadoGeracao& estado = contexto.Estado();
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("PRO") + estado.Exerc);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 – Identificação do Arquivo dos Programas do PPA"));
    Consulta programas(contexto, SqlPro);
    const Field codigo = programas.Coluna(QStringLiteral("CODPROGRAMA"));
    const Field nome = programas.Coluna(QStringLiteral("NOMEPROGRAMA"));
    const Field objetivo = programas.Coluna(QStringLiteral("OBJETIVO"));
    std::array<Field, 4> recursos { programas.Coluna(QStringLiteral("TOTRECURSOS1ANO")),
        programas.Coluna(QStringLiteral("TOTRECURSOS2ANO")),
        programas.Coluna(QStringLiteral("TOTRECURSOS3ANO")),
        programas.Coluna(QStringLiteral("TOTRECURSOS4ANO")) };
    const Field chavesBase = programas.Coluna(QStringLiteral("CHAVES"));
    // The same parameters AMP passes ("A" and 1 January), so both files list the same actions. The
    // query is opened directly, with the total set by hand, and an empty result still reaches
    // Fechar.
    programas.Abrir({ QStringLiteral("A"), primeiroDeJaneiro(estado) });
    arquivo.DefinirTotal(programas.Quantidade());
    for (; !programas.Fim(); programas.Proxima()) {
        // The name and objective are already cut by the query to 50 and 230 characters; semQuebras
        // is applied after that cut.
        Registro registro = arquivo.Novo(QStringLiteral("10"))
                                .Origem({ QStringLiteral("programa ") + codigo.AsString(), OndeProgramasPpa })
                                .Campo(N, codigo.AsString(), 4, QStringLiteral("Código do Programa"))
                                .Campo(S, QStringLiteral("1"), 1)
                                .Campo(S, semQuebras(nome.AsString()), 50)
                                .Campo(S, semQuebras(objetivo.AsString()), 300);
        // The four year totals are appended in year order after the text fields.
        for (const Field& recurso : recursos)
            registro.Campo(V, valor(recurso.AsFloat()), 15);
        // A program adds up its actions: it sends each of them.
        arquivo.Gravar(registro.Base(chavesBase.AsString().split(u';', Qt::SkipEmptyParts)));
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

// Writes record 10 per action of the plan and saves the actions with their four yearly resources
// in the data folder for this run's DSP check.
void ANEXO_I_AMP(ContextoRotina& contexto)
{
    EstadoGeracao& estado = contexto.Estado();
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("AMP") + estado.Exerc);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 – Identificação do Arquivo das Ações e Metas do PPA"));
    // Logged once, before any row is read.
    if (VerificaOrgaoDuplicado())
        arquivo.Log(QStringLiteral("Código do Órgão"),
            QStringLiteral("Existe código de órgão Duplicado entre as Entidades."), OrigemDoOrgaoDuplicado(),
            QStringLiteral("campo Órgão"));

    Consulta acoes(contexto, SqlAmp);
    const Field programa = acoes.Coluna(QStringLiteral("CODPROGRAMA"));
    const Field orgao = acoes.Coluna(QStringLiteral("CODORGAO"));
    const Field unidade = acoes.Coluna(QStringLiteral("CODUNIDADE"));
    const Field funcao = acoes.Coluna(QStringLiteral("CODFUNCAO"));
    const Field subFuncao = acoes.Coluna(QStringLiteral("CODSUBFUNCAO"));
    const Field natureza = acoes.Coluna(QStringLiteral("NATUREZAACAO"));
    const Field numeroAcao = acoes.Coluna(QStringLiteral("NROPROJATIV"));
    const Field esfera = acoes.Coluna(QStringLiteral("ESFERAORCAMENTARIA"));
    const Field detalhada = acoes.Coluna(QStringLiteral("DESCACAODETALHADA"));
    const Field reduzida = acoes.Coluna(QStringLiteral("DESCACAOREDUZIDA"));
    const Field unidadeMedida = acoes.Coluna(QStringLiteral("UNIDADEMEDIDA"));
    std::array<Field, 4> metas { acoes.Coluna(QStringLiteral("METAS1ANO")),
        acoes.Coluna(QStringLiteral("METAS2ANO")), acoes.Coluna(QStringLiteral("METAS3ANO")),
        acoes.Coluna(QStringLiteral("METAS4ANO")) };
    std::array<Field, 4> recursos { acoes.Coluna(QStringLiteral("RECURSOS1ANO")),
        acoes.Coluna(QStringLiteral("RECURSOS2ANO")), acoes.Coluna(QStringLiteral("RECURSOS3ANO")),
        acoes.Coluna(QStringLiteral("RECURSOS4ANO")) };
    const Field chavesBase = acoes.Coluna(QStringLiteral("CHAVES"));
    // With no action the list of an earlier run stays; this run's DSP will not use it (FezAMP
    // stays false).
    if (!arquivo.AbrirLinhas(acoes, { QStringLiteral("A"), primeiroDeJaneiro(estado) }))
        return;
    // The saved list of an earlier run is deleted only once AbrirLinhas has succeeded. The new
    // list is started empty.
    AcoesPlano lista;
    AcoesPlano::Apagar(estado.PastaDados);
    lista.Iniciar();

    for (; !acoes.Fim(); acoes.Proxima()) {
        const QString codPrograma = programa.AsString();
        const QString codOrgao = orgao.AsString();
        const QString codFuncao = funcao.AsString();
        const QString codSubFuncao = subFuncao.AsString();
        // Nature and number joined with a point, for example "1" and "001" give "1.001". This is
        // used only in messages and origins; the record writes both parts apart.
        const QString acao = natureza.AsString() + QLatin1Char('.') + numeroAcao.AsString();
        const QString descricaoDetalhada = semQuebras(detalhada.AsString());
        const QString descricaoReduzida = semQuebras(reduzida.AsString());
        const QString medida = unidadeMedida.AsString();
        const QString programaAcao
            = QStringLiteral("  Programa: ") + codPrograma + QStringLiteral(" Ação: ") + acao;
        const QString linhaDaAcao
            = QStringLiteral("ação ") + acao + QStringLiteral(" do programa ") + codPrograma;

        // These checks only log. Every action is written and added to the list either way.
        if (Empty(codOrgao))
            arquivo.Log(QStringLiteral("Código do Órgão"),
                QStringLiteral("O código do órgão não pode ser vazio. Programa: ") + codPrograma,
                OrigemCampos { linhaDaAcao, OndeAcoesPpa }, QStringLiteral("órgão da ação"));
        if (Empty(descricaoDetalhada))
            arquivo.Log(QStringLiteral("Descrição Ação Detalhada"),
                QStringLiteral("A descrição da Ação Detalhada não pode ser vazio.") + programaAcao,
                OrigemCampos { linhaDaAcao, OndeProjetosAtividades },
                ResolverAcao + QStringLiteral("Descrição"));
        if (Empty(descricaoReduzida))
            arquivo.Log(QStringLiteral("Descrição Ação Reduzida"),
                QStringLiteral("A descrição da ação reduzida não pode ser vazio.") + programaAcao,
                OrigemCampos { linhaDaAcao, OndeProjetosAtividades },
                ResolverAcao + QStringLiteral("Indicador"));
        // An empty medida means the project's unit has no court code, or no row in the unit table.
        if (Empty(medida))
            arquivo.Log(QStringLiteral("Unidade Medida"),
                QStringLiteral("Referência inválida à Tabela de Unidade de Medida do TCE. Programa: ")
                    + codPrograma + QStringLiteral(" Ação: ") + acao,
                OrigemCampos { linhaDaAcao, Onde(Tela::ContasProdutos) },
                QStringLiteral("Unidade de Medida de Produtos"));
        VerificarFuncaoESubfuncao(arquivo, codFuncao, codSubFuncao,
            OrigemCampos { linhaDaAcao, OndeAcoesPpa }, SemFuncao::EmBranco,
            QStringLiteral(". Programa: ") + codPrograma, ResolverFuncao);

        // The four yearly resources are read once and used for the saved list, the negative check
        // and the record.
        std::array<double, 4> valores {};
        for (int i = 0; i < 4; ++i)
            valores[i] = recursos[i].AsFloat();
        // The seven key parts in the same order DSP builds in acaoDaLinha. The two must stay
        // aligned for DSP's lookup to find the action.
        lista.Acrescentar({ codPrograma, codOrgao, unidade.AsString(), codFuncao, codSubFuncao,
                              natureza.AsString(), numeroAcao.AsString() },
            valores);
        // Each negative year is logged separately and still written as read.
        for (int i = 0; i < 4; ++i)
            if (valores[i] < 0)
                arquivo.Log(rotuloAno(i + 1),
                    QStringLiteral("O Valor do Recursos esta NEGATIVO (Valor: ")
                        + AllTrim(Formatar(valores[i], QStringLiteral("###.###.###.##0,00")))
                        + QStringLiteral("). Programa: ") + codPrograma,
                    OrigemCampos { linhaDaAcao, OndeAcoesPpa });

        // The action's codes and figures are the plan's; its organ and unit its entity's; its
        // descriptions and unit of measure the project or activity's.
        const OrigemCampos daAcao {
            QStringLiteral("ação ") + acao + QStringLiteral(" do programa ") + codPrograma, OndeAcoesPpa
        };
        // Record layout: program, organ and unit, function, sub-function, nature, number and
        // sphere, the detailed description, two blank blocks of 100, the reduced description and
        // the unit, then the numbers appended below.
        Registro registro
            = arquivo.Novo(QStringLiteral("10"))
                  .Origem(daAcao)
                  .Campo(N, codPrograma, 4, QStringLiteral("Código do Programa"))
                  .Origem({ QStringLiteral("entidade do órgão ") + codOrgao + QStringLiteral(" e unidade ")
                          + unidade.AsString(),
                      OndeEntidade })
                  .Campo(N, codOrgao, 2, QStringLiteral("Código do Órgão"))
                  .Campo(N, unidade.AsString(), 2, QStringLiteral("Código da Unidade"))
                  .Origem(daAcao)
                  .Campo(N, codFuncao, 2, QStringLiteral("Código Função"))
                  .Campo(N, codSubFuncao, 3, QStringLiteral("Código Sub Função"))
                  .Campo(N, natureza.AsString(), 1, QStringLiteral("Natureza da Ação"))
                  .Campo(N, numeroAcao.AsString(), 3, QStringLiteral("Número do Projeto/Atividade"))
                  .Campo(N, esfera.AsString(), 1)
                  .Origem({ QStringLiteral("projeto/atividade ") + acao, OndeProjetosAtividades })
                  .Campo(S, descricaoDetalhada, 200)
                  .Brancos(100)
                  .Brancos(100)
                  .Campo(S, descricaoReduzida, 60)
                  .Campo(N, medida, 2, QStringLiteral("Unidade Medida"))
                  .Origem(daAcao);
        // Four targets, then the four resources, each fifteen positions.
        for (const Field& meta : metas)
            registro.Campo(V, valor(meta.AsFloat()), 15);
        for (double recurso : valores)
            registro.Campo(V, valor(recurso), 15);
        arquivo.Gravar(registro.Base(chavesBase.AsString().split(u';', Qt::SkipEmptyParts)));
        // Set only after an action is written, so an AMP that returned early leaves DSP's check
        // off.
        estado.FezAMP = true;
        arquivo.Progresso();
    }
    // Saved after the last action, so the list holds every action written to this file.
    lista.Salvar(estado.PastaDados);
    arquivo.Fechar();
}

// Writes records 10 and 11 per guidelines law, record 20 with the five fiscal targets and record
// 21 per row of bimonthly targets. It also attaches the three law documents found beside the text
// files.
void ANEXO_I_LDO(ContextoRotina& contexto)
{
    EstadoGeracao& estado = contexto.Estado();
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("LDO") + estado.Exerc);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral("10 – Identificação do Arquivo da Lei de Diretrizes Orçamentárias - LDO"));
    LeisDoArquivo leis(contexto, SqlLdo, { "NROLDO", "DATALDO", "DESCMEIOLDO", "DATAPUBLEILDO" });
    const auto chaveBase = arquivo.ChaveBase(leis.consulta.Coluna(QStringLiteral("CODLEI")));
    // MODULO "LDO" and TIPO_LANC "NV", in placeholder order.
    if (!arquivo.AbrirLinhas(leis.consulta, { QStringLiteral("LDO"), QStringLiteral("NV") }))
        return;

    // The law texts the user places beside the text files; the archive takes those found. Their
    // names are matched without case (a document saved as "ldo14217.DOC" is the same one).
    for (const char* lei : { "LDO", "LOA", "PPA" }) {
        // Each document is searched in the text-files folder without regard to case.
        const QString nome = NomeDocumentoLei(QLatin1String(lei), estado.CodMunic, estado.Exerc);
        QString caminho = LocalizarArquivoSemCaixa(estado.PathTXT, nome);
        // In debug mode a missing document is replaced by a small file containing "Teste". That
        // file is registered with the run as provisional.
        if (!QFileInfo::exists(caminho) && TExecucaoGeracao::ModoDepuracao()) {
            caminho = QDir(estado.PathTXT).filePath(nome);
            QFile provisorio(caminho);
            if (provisorio.open(QIODevice::WriteOnly)) {
                provisorio.write("Teste");
                provisorio.close();
                if (contexto.Execucao())
                    contexto.Execucao()->RegistrarDocumentoProvisorio(caminho);
            }
        }
        // Any document found, or created just above, is attached to the run when a run exists.
        if (QFileInfo::exists(caminho) && contexto.Execucao())
            contexto.Execucao()->AnexarDocumento(caminho);
        // Missing documents give a warning rather than a log, and the file is still written.
        if (!QFileInfo::exists(caminho))
            arquivo.Advertencia(QStringLiteral("Arquivo \"") + QFileInfo(nome).completeBaseName()
                    + QStringLiteral(".DOC\" da ") + QLatin1String(lei),
                QStringLiteral("Deve-se apresentar juntamente com estes arquivos os textos das leis que "
                               "traduzam a Lei do ")
                    + QLatin1String(lei) + QLatin1Char('.'),
                OrigemCampos { QStringLiteral("documento ") + QFileInfo(nome).completeBaseName()
                        + QStringLiteral(".DOC da pasta PPA_LDO_LOA"),
                    Onde(Tela::GerarTxt) },
                QStringLiteral("O Vinculo deste arquivo deve ser feito manualmente pelo usuário."));
    }

    const TextosLei textos { QStringLiteral("Número Lei LDO"),
        QStringLiteral("O número da Lei da LDO não pode ser vazio"), QStringLiteral("Data Lei LDO"),
        QStringLiteral("A data da Lei do LDO não pode ser vazio"), QStringLiteral("Data Lei Publicação LDO"),
        QStringLiteral("A data de publicação da Lei do LDO não pode ser maior que a data atual ou vazia"),
        QStringLiteral("lei da LDO"), OndeLeiLdo };
    // Records 10 and 11 per guidelines law, through the same LeisDoArquivo code LPP uses.
    for (; !leis.consulta.Fim(); leis.consulta.Proxima()) {
        leis.Gravar(arquivo, textos);
        arquivo.Progresso();
    }

    Consulta metas(contexto, SqlLdoMetas);
    const Field especificacao = metas.Coluna(QStringLiteral("ESP"));
    const Field vcrra = metas.Coluna(QStringLiteral("VCRRA"));
    metas.Abrir();
    // One slot per entry of MetasFiscais, in the same order. A slot stays empty when its target
    // has no row.
    std::array<std::optional<double>, 5> valoresMetas;
    for (; !metas.Fim(); metas.Proxima()) {
        // Rows are matched on the text with trailing spaces cut. A row naming none of the five
        // targets is skipped.
        const auto meta
            = std::find(MetasFiscais.cbegin(), MetasFiscais.cend(), RTrim(especificacao.AsString()));
        if (meta == MetasFiscais.cend())
            continue;
        std::optional<double>& guardado = valoresMetas[std::size_t(meta - MetasFiscais.cbegin())];
        // The court expects one row per target; a second one would silently change the file.
        if (guardado)
            arquivo.Log(QStringLiteral("Metas Fiscais da LDO"),
                QStringLiteral("A meta \"") + *meta
                    + QStringLiteral("\" foi digitada mais de uma vez nas Metas Fiscais da LDO (")
                    + textoGeral(*guardado) + QStringLiteral(" e ") + textoGeral(vcrra.AsFloat())
                    + QStringLiteral("); foi usado o último valor."),
                OrigemCampos {
                    QStringLiteral("meta \"") + *meta + QStringLiteral("\" das metas fiscais da LDO"),
                    OndeLeiLdo },
                ResolverMetas);
        // The later row wins, as the log above says.
        guardado = vcrra.AsFloat();
    }
    // Record 20 is written when the targets table has any rows, even if none matched. A target
    // without a value writes an empty field.
    if (!metas.Vazia()) {
        Registro registro = arquivo.Novo(QStringLiteral("20"))
                                .Origem({ QStringLiteral("metas fiscais da LDO"), OndeLeiLdo });
        for (const std::optional<double>& meta : valoresMetas)
            registro.Campo(V, meta ? valor(*meta) : QString(), 15);
        arquivo.Gravar(registro.Brancos(235));
    }
    // Kept in the same text form as the bimonthly sums below. It stays empty when there is no
    // "Receita Total" row.
    const QString receitaTotal = valoresMetas[0] ? textoGeral(*valoresMetas[0]) : QString();

    arquivo.Etapa(QStringLiteral("21 – Meta Bimestral de Arrecadação da Receita (LRF, art 13)"));
    Consulta bimestres(contexto, SqlLdoMetasBimestrais);
    std::array<Field, 6> bimestre { bimestres.Coluna(QStringLiteral("BIM01")),
        bimestres.Coluna(QStringLiteral("BIM02")), bimestres.Coluna(QStringLiteral("BIM03")),
        bimestres.Coluna(QStringLiteral("BIM04")), bimestres.Coluna(QStringLiteral("BIM05")),
        bimestres.Coluna(QStringLiteral("BIM06")) };
    // The year is passed as a number.
    bimestres.Abrir({ estado.Exerc.toInt() });
    // With no row for the year, only the log results and no record 21 is written.
    if (bimestres.Vazia())
        arquivo.Log(QStringLiteral("Metas Bimestrais da LDO"),
            QStringLiteral("As Metas Bimestrais não foram digitadas na LDO"),
            OrigemCampos { QStringLiteral("metas bimestrais da LDO de ") + estado.Exerc, OndeLeiLdo },
            QStringLiteral("aba Metas Bimestrais"));
    const QString mascara = QStringLiteral("###########0,00");
    // The six bimonthly values are summed and compared as text with the total revenue. For
    // example, six targets of 200000 give "1200000", which matches a total of 1200000. When
    // receitaTotal is empty, every row is logged.
    for (; !bimestres.Fim(); bimestres.Proxima()) {
        double soma = 0;
        for (const Field& campo : bimestre)
            soma += campo.AsFloat();
        if (textoGeral(soma) != receitaTotal)
            arquivo.Log(QStringLiteral("Soma das Metas Bimestrais da LDO"),
                QStringLiteral("A Soma das Metas Bimestrais: ") + AllTrim(Formatar(soma, mascara))
                    + QStringLiteral(
                        " está diferente do Resultado da Receita que foi digitada na LDO Metas: ")
                    + receitaTotal,
                OrigemCampos { QStringLiteral("metas bimestrais da LDO de ") + estado.Exerc, OndeLeiLdo },
                ResolverMetas);
        // Record 21: six bimonthly values formatted with the mask, then 220 blanks.
        Registro registro
            = arquivo.Novo(QStringLiteral("21"))
                  .Origem({ QStringLiteral("metas bimestrais da LDO de ") + estado.Exerc, OndeLeiLdo });
        for (const Field& campo : bimestre)
            registro.Campo(V, AllTrim(Formatar(campo.AsFloat(), mascara)), 15);
        arquivo.Gravar(registro.Brancos(220));
    }
    arquivo.Fechar();
}

// Writes records 10 and 11 from the first row of the budget parameters: law number, date,
// percentage and publication.
void ANEXO_I_LOC(ContextoRotina& contexto)
{
    const EstadoGeracao& estado = contexto.Estado();
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("LOC") + estado.Exerc);
    if (!arquivo.Gerar())
        return;
    arquivo.Etapa(QStringLiteral(
        "10 – Identificação do Arquivo da Lei Orçamentária da LOA e 11 - Meio de Publicação da Lei da LOA"));
    Consulta parametros(contexto, SqlLoc);
    const Field lei = parametros.Coluna(QStringLiteral("NLOA"));
    const Field data = parametros.Coluna(QStringLiteral("DATALOA"));
    const Field meio = parametros.Coluna(QStringLiteral("DESCMEIOLOA"));
    const Field publicacao = parametros.Coluna(QStringLiteral("DATAPUBLOA"));
    const Field percentual = parametros.Coluna(QStringLiteral("PERC"));
    // Opened directly with no parameters; the total is set from the row count.
    parametros.Abrir();
    arquivo.DefinirTotal(parametros.Quantidade());
    // This check runs before the empty-result test.
    if (Empty(lei.AsString()))
        arquivo.Log(QStringLiteral("Número LOA"), QStringLiteral("O número da LOA não pode ser vazio"),
            OrigemCampos {
                QStringLiteral("lei do orçamento (LOA) de ") + estado.Exerc, OndeParametrosOrcamento });
    // There is no loop, so only the current row, the first, is written.
    if (!parametros.Vazia()) {
        const OrigemCampos daLei { QStringLiteral("lei do orçamento (LOA) ") + lei.AsString(),
            OndeParametrosOrcamento };
        Registro registro10 = arquivo.Novo(QStringLiteral("10"))
                                  .Origem(daLei)
                                  .Campo(N, lei.AsString(), 6, QStringLiteral("Número LOA"));
        // The law number, trimmed, ties record 10 to its source.
        registro10.Base(lei.AsString().trimmed());
        // After the date come the percentage (six positions), two "0" fields of six and 278
        // blanks.
        campoData(registro10, data.AsDate(), QStringLiteral("Data LOA"))
            .Campo(V, valor(percentual.AsFloat()), 6, QStringLiteral("Percentual"))
            .Campo(V, QStringLiteral("0"), 6)
            .Campo(V, QStringLiteral("0"), 6)
            .Brancos(278);
        arquivo.Gravar(registro10);
        // The medium text loses only its leading spaces before it fills the 300 positions.
        Registro registro11 = arquivo.Novo(QStringLiteral("11"))
                                  .Origem(daLei)
                                  .Campo(N, MeioPublicacao, 2)
                                  .Campo(S, LTrim(meio.AsString()), 300);
        // The publication date goes out as given, with no check against the current date.
        arquivo.Gravar(campoData(registro11, publicacao.AsDate(), QStringLiteral("Data Publicação LOA")));
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

} // namespace sicom
