/*
 * Builds the catalogue definitions of the two asset annexes: XXVI lists the acquisitions of the
 * period and XXVII the write-offs. Each definition runs its query over the asset movements at
 * print time, using the values from ParametrosAnexo::ValoresDatas and the entity filter of
 * SICOM_ESCOPO_ANEXO on the destination. It then passes the rows through ComFormaERegistro, which
 * copies them into a new source and appends the printed acquisition form and the group/plate
 * register. FormaAquisicao turns the asset's origin code into that form. The column lists name the
 * fields of the resulting rows, so FORMA and REGISTRO exist only after that step.
 */
#include "reports/Prest_Anexo.h"

#include "core/base/SqlRegistrado.h"
#include "reports/ReportFormat.h"

// The asset annexes: assets acquired and written off in the month, by the destination (entity)
// of the asset's sector.

namespace sicom {

namespace {

// An asset without a commitment link is not listed; one with several gives a row per link.
SICOM_SQL(SqlAnexoXXVI,
    "SELECT M.CODIGO_MOV, UPPER(P.ORIG_PAT) AS ORIG_PAT, P.CODIGO_GRU_PAT, P.CHAPA_PAT, P.DISCR_PAT, "
    "COALESCE(S.CODIGO_SET, D.CODIGO_DES) AS LOTACAO, M.VALOR_MOV, COALESCE(P.EMPENHO_PAT, E.NEMPG) AS "
    "NEMPG, "
    "COALESCE(M.LICITACAO_MOV, P.LICITACAO_PAT) AS LICITACAO "
    "FROM PT_MOVBEM M JOIN PT_CADPAT P ON P.CODIGO_PAT = M.CODIGO_PAT_MOV "
    "JOIN PT_CADPAT_EMPEN E ON E.CODIGO_PAT = P.CODIGO_PAT "
    "LEFT JOIN PT_CADPATS S ON S.CODIGO_SET = P.CODIGO_SET_PAT LEFT JOIN PT_CADPATD D ON D.CODIGO_DES = "
    "S.CODIGO_DES_SET WHERE M.TIPO_MOV = 'A' AND M.DATA_MOV BETWEEN ? AND ? AND" SICOM_ESCOPO_ANEXO(
        "D.EMPRESA_DES") "ORDER BY M.DATA_MOV, P.CODIGO_GRU_PAT, P.CHAPA_PAT, M.CODIGO_MOV, E.NEMPG");
// Location and procurement come from the same columns as in the acquisitions.
SICOM_SQL(SqlAnexoXXVII,
    "SELECT M.CODIGO_MOV, B.DESCRICAO_BAI, P.CODIGO_GRU_PAT, P.CHAPA_PAT, P.DISCR_PAT, "
    "COALESCE(S.CODIGO_SET, D.CODIGO_DES) AS LOTACAO, COALESCE(M.LICITACAO_MOV, P.LICITACAO_PAT) AS "
    "LICITACAO, "
    "M.VALOR_MOV FROM PT_MOVBEM M JOIN PT_CADPAT P ON P.CODIGO_PAT = M.CODIGO_PAT_MOV "
    "JOIN PT_CADBAI B ON B.CODIGO_BAI = M.CODIGO_BAI_MOV "
    "LEFT JOIN PT_CADPATS S ON S.CODIGO_SET = P.CODIGO_SET_PAT LEFT JOIN PT_CADPATD D ON D.CODIGO_DES = "
    "S.CODIGO_DES_SET WHERE M.TIPO_MOV = 'B' AND M.DATA_MOV BETWEEN ? AND ? AND" SICOM_ESCOPO_ANEXO(
        "D.EMPRESA_DES") "ORDER BY M.DATA_MOV, P.CODIGO_GRU_PAT, P.CHAPA_PAT, M.CODIGO_MOV");

// The rows with the acquisition form and the register (group/plate) computed.
std::shared_ptr<TableRowSource> ComFormaERegistro(const TableRowSource& origem)
{
    // The new source keeps every query column in its original order and adds FORMA and REGISTRO at
    // the end, so the definitions can refer to either kind of column by name.
    QStringList colunas;
    for (int coluna = 0; coluna < origem.ColumnCount(); ++coluna)
        colunas << origem.ColumnName(coluna);
    auto linhas = std::make_shared<TableRowSource>(colunas + QStringList { "FORMA", "REGISTRO" });
    // A negative index means the query has no such column. XXVII selects no ORIG_PAT, so each of
    // its rows gets the form of an empty code ("COMPRA"), which its column list never prints.
    // Group and plate are not checked because both queries select them.
    const int origemPat = origem.ColumnIndex(QStringLiteral("ORIG_PAT"));
    const int grupo = origem.ColumnIndex(QStringLiteral("CODIGO_GRU_PAT"));
    const int chapa = origem.ColumnIndex(QStringLiteral("CHAPA_PAT"));
    for (int linha = 0; linha < origem.RowCount(); ++linha) {
        QVariantList valores;
        for (int coluna = 0; coluna < origem.ColumnCount(); ++coluna)
            valores << origem.Value(linha, coluna);
        // The form is computed per row from the origin code, so an unknown or empty code falls
        // back to "COMPRA" rather than leaving the cell blank.
        valores << FormaAquisicao(origemPat < 0 ? QString() : origem.Value(linha, origemPat).toString());
        // Both parts are trimmed before joining, so a group " 12 " and a plate "0045 " give
        // "12/0045".
        valores << origem.Value(linha, grupo).toString().trimmed() + u'/'
                + origem.Value(linha, chapa).toString().trimmed();
        // Each query row yields exactly one output row, in the query's ORDER BY order. An asset
        // with several commitment links therefore keeps one printed row per link.
        linhas->AddRow(valores);
    }
    return linhas;
}

} // namespace

// The code is trimmed and upper-cased first, so " d" and "D" both give "DOAÇÃO". Every code other
// than D, F, P and O, including an empty one, prints as "COMPRA".
QString FormaAquisicao(const QString& origem)
{
    const QString codigo = origem.trimmed().toUpper();
    if (codigo == QStringLiteral("D"))
        return QStringLiteral("DOAÇÃO");
    if (codigo == QStringLiteral("F"))
        return QStringLiteral("FAB. PRÓPRIA");
    if (codigo == QStringLiteral("P"))
        return QStringLiteral("PERMUTA");
    if (codigo == QStringLiteral("O"))
        return QStringLiteral("COMODATO");
    return QStringLiteral("COMPRA");
}

// The definitions come out in the order XXVI, XXVII, and each is moved into the vector once it is
// filled.
std::vector<DefinicaoAnexo> AnexosPatrimonio()
{
    std::vector<DefinicaoAnexo> anexos;
    {
        DefinicaoAnexo anexo;
        anexo.classe = QStringLiteral("TFrmPrest_Anexo_XXVI");
        anexo.titulo
            = QStringLiteral("TCE MS - SUBANEXO XXVI - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS "
                             "RELATIVAS A BENS MÓVEIS E IMÓVEIS ADQUIRIDOS");
        anexo.sombra = DefinicaoAnexo::Sombra::VerdePrimeiro;
        anexo.rotuloTotal = QStringLiteral("Valor Total:");
        // Each entry gives the heading, the row field and the width. FORMA and REGISTRO are fields
        // that only ComFormaERegistro adds to the rows.
        anexo.colunas = { { QStringLiteral("Forma de Aquisição"), QStringLiteral("FORMA"), 30 },
            { QStringLiteral("Registro Patrimonial"), QStringLiteral("REGISTRO"), 32, QString(), false, false,
                kCentroAnexo },
            { QStringLiteral("Identificação"), QStringLiteral("DISCR_PAT"), 100, QString(), false, true },
            { QStringLiteral("Lotação"), QStringLiteral("LOTACAO"), 20, QString(), false, false,
                kCentroAnexo },
            { QStringLiteral("Valor R$"), QStringLiteral("VALOR_MOV"), 30, kMascaraDinheiro, true, false,
                kDireitaAnexo },
            { QStringLiteral("Nº NE"), QStringLiteral("NEMPG"), 25, kMascaraNumeroAnexo, false, false,
                kCentroAnexo },
            { QStringLiteral("Procedimento Licitatório"), QStringLiteral("LICITACAO"), 40, QString(), false,
                false, kCentroAnexo } };
        // The query runs each time the annex is printed, not when the definition is built. The
        // source LerLinhas returns is dereferenced, so it must not be null.
        anexo.linhas = [](const ParametrosAnexo& parametros) {
            return ComFormaERegistro(*LerLinhas(SqlAnexoXXVI, parametros.ValoresDatas()));
        };
        anexos.push_back(std::move(anexo));
    }
    {
        DefinicaoAnexo anexo;
        anexo.classe = QStringLiteral("TFrmPrest_Anexo_XXVII");
        anexo.titulo
            = QStringLiteral("TCE MS - SUBANEXO XXVII - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS "
                             "RELATIVAS A BENS MÓVEIS E IMÓVEIS BAIXADOS");
        anexo.sombra = DefinicaoAnexo::Sombra::VerdePrimeiro;
        anexo.rotuloTotal = QStringLiteral("Valor Total:");
        anexo.colunas = { { QStringLiteral("Motivo Baixa"), QStringLiteral("DESCRICAO_BAI"), 55, QString(),
                              false, true },
            { QStringLiteral("Registro Patrimonial"), QStringLiteral("REGISTRO"), 32, QString(), false, false,
                kCentroAnexo },
            { QStringLiteral("Identificação"), QStringLiteral("DISCR_PAT"), 100, QString(), false, true },
            { QStringLiteral("Lotação"), QStringLiteral("LOTACAO"), 20, QString(), false, false,
                kCentroAnexo },
            { QStringLiteral("Procedimento Licitatório"), QStringLiteral("LICITACAO"), 40, QString(), false,
                false, kCentroAnexo },
            { QStringLiteral("Valor"), QStringLiteral("VALOR_MOV"), 30, kMascaraDinheiro, true, false,
                kDireitaAnexo } };
        anexo.linhas = [](const ParametrosAnexo& parametros) {
            // The write-offs reuse the same post-processing only for the REGISTRO column. Their
            // FORMA column is filled but no column of this annex shows it.
            return ComFormaERegistro(*LerLinhas(SqlAnexoXXVII, parametros.ValoresDatas()));
        };
        anexos.push_back(std::move(anexo));
    }
    return anexos;
}

} // namespace sicom
