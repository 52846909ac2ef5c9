/*
 * Builds the catalogue entries for the annexes whose data the user types in, each a DefinicaoAnexo
 * with its title, columns, no-data text and a `linhas` callback that runs a registered query for
 * the chosen month or date range and reshapes the result. Previdencia and FormularioSomas build
 * families of entries: the first spreads one row of 32 sums into four insured-group lines of eight
 * amounts, the second turns one row of sums into caption and value lines. The other entries read
 * their rows directly, add a computed "law - date" column, or unfold each record into several
 * labelled lines that the report groups per record or per entity.
 */
#include "reports/Prest_Anexo.h"

#include "core/base/SqlRegistrado.h"
#include "reports/MolduraRelatorio.h"
#include "reports/ReportFormat.h"

// The annexes of the tables the user types in through "Digitação": social-security
// contributions, tax benefits, special account-taking processes and the social-security fund's
// resources.

namespace sicom {

namespace {

// The 32 amounts of the contribution tables (VII and VIII), each summed over the month's rows of
// the scope.
#define SOMA_VALOR(P, N) "CAST(SUM(" P "_VALOR" N ") AS NUMERIC(18,2)) AS " P "_VALOR" N
// Eight sum columns for one prefix, joined by literal concatenation: with P = "ED" and N = "1",
// SOMA_VALOR gives "CAST(SUM(ED_VALOR1) AS NUMERIC(18,2)) AS ED_VALOR1", and so on up to
// ED_VALOR8; the alias keeps the column name, which Previdencia rebuilds as prefix + "VALOR" + i.
#define SOMA_VALORES(P)                                                                                      \
    SOMA_VALOR(P, "1")                                                                                       \
    ", " SOMA_VALOR(P, "2") ", " SOMA_VALOR(P, "3") ", " SOMA_VALOR(P, "4") ", " SOMA_VALOR(                 \
        P, "5") ", " SOMA_VALOR(P, "6") ", " SOMA_VALOR(P, "7") ", " SOMA_VALOR(P, "8")
// Four prefixes of eight give the 32 columns; the placeholders come as MES, then ANO, then
// whatever the scope clause adds, so the bound values must follow that order.
#define SQL_CONTRIBUICOES(TABELA)                                                                            \
    "SELECT " SOMA_VALORES("ED") ", " SOMA_VALORES("SA") ", " SOMA_VALORES("FU") ", " SOMA_VALORES(          \
        "DE") " FROM " TABELA " WHERE MES = ? AND ANO = ? AND" SICOM_ESCOPO_ANEXO("ENTIDADE")

// VII and VIII share one column layout, so the same macro serves both tables.
SICOM_SQL(SqlAnexoVII, SQL_CONTRIBUICOES("TCEMT_ANX_VII"));
SICOM_SQL(SqlAnexoVIII, SQL_CONTRIBUICOES("TCEMT_ANX_VIII"));

// BETWEEN takes the range with both ends included; CODIGO last gives rows with the same date and
// law a fixed order.
SICOM_SQL(SqlAnexoXXIV,
    "SELECT CODIGO, ENTIDADE, DATA, LEI, SEGMENTO, VIGENCIA, VALOR, TIPOBENEFICIO, FINALIDADE "
    "FROM TCEMT_ANX_XXIV WHERE DATA BETWEEN ? AND ? AND" SICOM_ESCOPO_ANEXO(
        "ENTIDADE") "ORDER BY DATA, LEI, CODIGO");
SICOM_SQL(SqlAnexoXXV,
    "SELECT CODIGO, ENTIDADE, DATA, LEI, EMPRESA, VIGENCIA "
    "FROM TCEMT_ANX_XXV WHERE DATA BETWEEN ? AND ? AND" SICOM_ESCOPO_ANEXO(
        "ENTIDADE") "ORDER BY DATA, LEI, CODIGO");
SICOM_SQL(SqlAnexoXXIX,
    "SELECT CODIGO, ENTIDADE, DATA, PROCESSO, MOTIVO, RESPONSAVEL "
    "FROM TCEMT_ANX_XXIX WHERE DATA BETWEEN ? AND ? AND" SICOM_ESCOPO_ANEXO(
        "ENTIDADE") "ORDER BY DATA, PROCESSO, CODIGO");
// Unlike XXIX, the concluded processes are picked by month and year, not by date, and come ordered
// per entity.
SICOM_SQL(SqlAnexoXXX,
    "SELECT CODIGO, ENTIDADE, PROCESSO, PERIODO, MOTIVO, RESPONSAVEL, CPF, ENDRESP, CONCLUSAO, VALOR, "
    "PROCESSO_TCE FROM TCEMT_ANX_XXX WHERE MES = ? AND ANO = ? AND" SICOM_ESCOPO_ANEXO(
        "ENTIDADE") "ORDER BY ENTIDADE, PROCESSO, CODIGO");
// One row of twelve sums; when no row matches, SQL's SUM yields NULL in every column, which
// TodasSomasVazias reads as no data.
SICOM_SQL(SqlAnexoXXXI,
    "SELECT CAST(SUM(VALOR_SERV_PRF) AS NUMERIC(18,2)) AS VALOR_SERV_PRF, "
    "CAST(SUM(VALOR_SERV_CAM) AS NUMERIC(18,2)) AS VALOR_SERV_CAM, "
    "CAST(SUM(VALOR_SERV_ADM) AS NUMERIC(18,2)) AS VALOR_SERV_ADM, "
    "CAST(SUM(VALOR_PATR_PRF) AS NUMERIC(18,2)) AS VALOR_PATR_PRF, "
    "CAST(SUM(VALOR_PATR_CAM) AS NUMERIC(18,2)) AS VALOR_PATR_CAM, "
    "CAST(SUM(VALOR_PATR_ADM) AS NUMERIC(18,2)) AS VALOR_PATR_ADM, "
    "CAST(SUM(VALOR_INAT_PEN) AS NUMERIC(18,2)) AS VALOR_INAT_PEN, "
    "CAST(SUM(VALOR_APLC_FIN) AS NUMERIC(18,2)) AS VALOR_APLC_FIN, "
    "CAST(SUM(VALOR_COMP_FIN) AS NUMERIC(18,2)) AS VALOR_COMP_FIN, "
    "CAST(SUM(VALOR_MULT_JUR) AS NUMERIC(18,2)) AS VALOR_MULT_JUR, "
    "CAST(SUM(VALOR_OUTR_REC) AS NUMERIC(18,2)) AS VALOR_OUTR_REC, "
    "CAST(SUM(VALOR_TOTAL) AS NUMERIC(18,2)) AS VALOR_TOTAL "
    "FROM TCEMS_ANX_XXXI WHERE MES = ? AND ANO = ? AND" SICOM_ESCOPO_ANEXO("ENTIDADE"));
SICOM_SQL(SqlAnexoXXXII,
    "SELECT CAST(SUM(VL_PROV) AS NUMERIC(18,2)) AS VL_PROV, CAST(SUM(VL_OUTR) AS NUMERIC(18,2)) AS VL_OUTR, "
    "CAST(SUM(VL_DADM) AS NUMERIC(18,2)) AS VL_DADM, CAST(SUM(VL_DAPL) AS NUMERIC(18,2)) AS VL_DAPL "
    "FROM TCEMT_ANX_XXXII WHERE MES = ? AND ANO = ? AND" SICOM_ESCOPO_ANEXO("ENTIDADE"));
SICOM_SQL(SqlAnexoXXXIII,
    "SELECT CAST(SUM(VL_PREF) AS NUMERIC(18,2)) AS VL_PREF, CAST(SUM(VL_CAMA) AS NUMERIC(18,2)) AS VL_CAMA, "
    "CAST(SUM(VL_ADMI) AS NUMERIC(18,2)) AS VL_ADMI, CAST(SUM(VL_INAT) AS NUMERIC(18,2)) AS VL_INAT "
    "FROM TCEMT_ANX_XXXIII WHERE MES = ? AND ANO = ? AND" SICOM_ESCOPO_ANEXO("ENTIDADE"));
// The LEFT JOIN keeps an alíquota row even when its entity has no TABEMPRESA record, leaving NOME
// null; ordering by entity keeps each entity's rows together for the grouping on ENTIDADE.
SICOM_SQL(SqlAnexoXXXIV,
    "SELECT A.CODIGO, A.ENTIDADE, E.NOME, A.AL_PATRONAL, A.FU_PATRONAL, A.AL_SERVIDOR, A.FU_SERVIDOR, "
    "A.AL_INATIVOS, A.FU_INATIVOS, A.AL_PENSIONI, A.FU_PENSIONI "
    "FROM TCEMT_ANX_XXXIV A LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.ENTIDADE "
    "WHERE A.MES = ? AND A.ANO = ? AND" SICOM_ESCOPO_ANEXO("A.ENTIDADE") "ORDER BY A.ENTIDADE, A.CODIGO");

// A one-row form is empty when every sum of its row is.
bool TodasSomasVazias(const TableRowSource& linhas)
{
    // Zero rows also count as empty. A sum of 0 is not null, so a month typed with zeros still
    // prints while a month with nothing typed does not.
    for (int linha = 0; linha < linhas.RowCount(); ++linha) {
        for (int coluna = 0; coluna < linhas.ColumnCount(); ++coluna) {
            if (!linhas.Value(linha, coluna).isNull())
                return false;
        }
    }
    return true;
}

// The one row of sums laid out as a form: a line per (caption, field).
std::shared_ptr<TableRowSource> Formulario(
    const TableRowSource& somas, const std::vector<std::pair<QString, QString>>& linhas)
{
    // Reads row 0 only; callers reach this after TodasSomasVazias returned false, so that row
    // exists. A null sum prints as 0.0 so each caption keeps its line.
    auto form = std::make_shared<TableRowSource>(QStringList { "ROTULO", "VALOR" });
    for (const auto& [rotulo, campo] : linhas) {
        const QVariant valor = somas.Value(0, somas.ColumnIndex(campo));
        form->AddRow({ rotulo, valor.isNull() ? QVariant(0.0) : valor });
    }
    return form;
}

// Used as ComColuna's callback for XXIV and XXV, building the "Nº Lei - Data" text from the LEI
// and DATA columns of one row.
QString LeiData(const TableRowSource& linhas, int linha)
{
    const QVariant lei = linhas.Value(linha, linhas.ColumnIndex(QStringLiteral("LEI")));
    // The law is typed as text: a plain number is zero-filled, anything else ("12/2017") prints as typed.
    bool numerico = false;
    // Trimmed once and tried as a number: "12" converts and goes through kMascaraNumeroAnexo,
    // while "12/2017" fails to convert and prints as typed, giving "12/2017 - " followed by the
    // formatted date. A null law leaves only " - " and the date.
    const double valor = lei.toString().trimmed().toDouble(&numerico);
    const QString numero = lei.isNull() ? QString()
        : numerico                      ? FormatarNumero(valor, kMascaraNumeroAnexo)
                                        : lei.toString().trimmed();
    return numero + QStringLiteral(" - ")
        + FormatarData(linhas.Value(linha, linhas.ColumnIndex(QStringLiteral("DATA"))).toDate());
}

// The rows with one more column computed from each row.
std::shared_ptr<TableRowSource> ComColuna(const TableRowSource& origem, const QString& nome,
    const std::function<QVariant(const TableRowSource&, int)>& valor)
{
    // Copies every column name and value in order, then appends the computed value as the last
    // column; the source table is left as it is and the row count stays the same.
    QStringList colunas;
    for (int coluna = 0; coluna < origem.ColumnCount(); ++coluna)
        colunas << origem.ColumnName(coluna);
    auto linhas = std::make_shared<TableRowSource>(colunas + QStringList { nome });
    for (int linha = 0; linha < origem.RowCount(); ++linha) {
        QVariantList valores;
        for (int coluna = 0; coluna < origem.ColumnCount(); ++coluna)
            valores << origem.Value(linha, coluna);
        valores << valor(origem, linha);
        linhas->AddRow(valores);
    }
    return linhas;
}

// Builds VII and VIII: a SEGURADO column, then one VALORi column per caption. The bands assume
// eight captions, column 0 for the insured group, 1 to 4 patronal, 5 to 8 servants, and the
// callback always fills VALOR1 to VALOR8, so both callers pass eight.
DefinicaoAnexo Previdencia(const QString& numeral, const QString& titulo, const QString& titulo2,
    const SqlRegistrado& sql, const QStringList& colunas)
{
    DefinicaoAnexo anexo;
    anexo.classe = QStringLiteral("TFrmPrest_Anexo_") + numeral;
    anexo.titulo = titulo;
    anexo.titulo2 = titulo2;
    anexo.sombra = DefinicaoAnexo::Sombra::Nenhuma;
    anexo.rotuloTotal.clear();
    anexo.semDados = kSemInformacaoDigitacao;
    anexo.colunas.push_back({ QString(), QStringLiteral("SEGURADO"), 37, QString(), false, false });
    for (int i = 0; i < colunas.size(); ++i) {
        anexo.colunas.push_back({ colunas.at(i), QStringLiteral("VALOR%1").arg(i + 1), 30, kMascaraDinheiro,
            false, false, kDireitaAnexo });
    }
    anexo.faixas = { { QStringLiteral("SEGURADOS"), 0, 0 }, { QStringLiteral("PATRONAL"), 1, 4 },
        { QStringLiteral("SERVIDORES"), 5, 8 } };
    // The text is copied into the callback, so it does not depend on the reference parameter once
    // this call returns.
    const QString texto = sql.Texto();
    anexo.linhas = [texto](const ParametrosAnexo& parametros) {
        const std::shared_ptr<TableRowSource> somas = LerLinhas(texto, parametros.ValoresMes());
        // With nothing typed, a table with no columns and no rows is returned instead of four
        // lines of zeros.
        if (TodasSomasVazias(*somas))
            return std::make_shared<TableRowSource>(QStringList {});
        QStringList campos { QStringLiteral("SEGURADO") };
        for (int i = 1; i <= 8; ++i)
            campos << QStringLiteral("VALOR%1").arg(i);
        auto linhas = std::make_shared<TableRowSource>(campos);
        // Each group's prefix plus "VALORi" names a sum column, e.g. "SA_" + "VALOR3" gives
        // SA_VALOR3; a null sum becomes 0.0, so a group with nothing typed prints zeros whenever
        // another group has data.
        const std::pair<const char*, const char*> segurados[] = { { "Educação", "ED_" }, { "Saúde", "SA_" },
            { "Fundeb 60%", "FU_" }, { "Demais Segurados", "DE_" } };
        for (const auto& [nome, prefixo] : segurados) {
            QVariantList valores { QString::fromUtf8(nome) };
            for (int i = 1; i <= 8; ++i) {
                const QVariant valor = somas->Value(
                    0, somas->ColumnIndex(QString::fromLatin1(prefixo) + QStringLiteral("VALOR%1").arg(i)));
                valores << (valor.isNull() ? QVariant(0.0) : valor);
            }
            linhas->AddRow(valores);
        }
        return linhas;
    };
    return anexo;
}

// Builds XXXI to XXXIII: a wide ROTULO column under the given heading and a money VALOR column;
// linhasForm is copied into the callback, so the captions fix both the lines and their order.
DefinicaoAnexo FormularioSomas(const QString& numeral, const QString& titulo, const QString& cabecalho,
    const SqlRegistrado& sql, std::vector<std::pair<QString, QString>> linhasForm)
{
    DefinicaoAnexo anexo;
    anexo.classe = QStringLiteral("TFrmPrest_Anexo_") + numeral;
    anexo.titulo = titulo;
    anexo.sombra = DefinicaoAnexo::Sombra::Nenhuma;
    anexo.rotuloTotal.clear();
    anexo.semDados = kSemInformacaoDigitacao;
    anexo.colunas = { { cabecalho, QStringLiteral("ROTULO"), 217, QString(), false, true },
        { QStringLiteral("VALOR R$"), QStringLiteral("VALOR"), 60, kMascaraDinheiro, false, false,
            kDireitaAnexo } };
    const QString texto = sql.Texto();
    // The same empty check as Previdencia: a month with no typed row yields no form at all, not a
    // column of zeros.
    anexo.linhas = [texto, linhasForm](const ParametrosAnexo& parametros) {
        const std::shared_ptr<TableRowSource> somas = LerLinhas(texto, parametros.ValoresMes());
        if (TodasSomasVazias(*somas))
            return std::make_shared<TableRowSource>(QStringList {});
        return Formulario(*somas, linhasForm);
    };
    return anexo;
}

} // namespace

// The entries come in the order VII, VIII, XXIV, XXV, XXIX, XXX, XXXI, XXXII, XXXIII, XXXIV, each
// with classe "TFrmPrest_Anexo_" plus its numeral.
std::vector<DefinicaoAnexo> AnexosDigitados()
{
    std::vector<DefinicaoAnexo> anexos;
    anexos.push_back(Previdencia(QStringLiteral("VII"),
        QStringLiteral("TCE-MS - SUBANEXO VII - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS RELATIVAS ÀS "
                       "CONTRIBUIÇÕES PREVIDENCIARIAS"),
        QStringLiteral("AO REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL (RPPS)"), SqlAnexoVII,
        { QStringLiteral("Saldo Anterior não Transferido"), QStringLiteral("Liquidado no Mês R$"),
            QStringLiteral("Transferido no Mês R$"), QStringLiteral("Saldo Devedor p/ o Mês Seguinte"),
            QStringLiteral("Saldo Anterior não recolhido"), QStringLiteral("Retido no Mês R$"),
            QStringLiteral("Recolhido no Mês R$"), QStringLiteral("Saldo Devedor p/ o Mês Seguinte") }));
    anexos.push_back(Previdencia(QStringLiteral("VIII"),
        QStringLiteral(
            "TCE MS - SUBANEXO VIII - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS RELATIVAS ÀS "
            "CONTRIBUIÇÕES PREVIDENCIARIAS"),
        QStringLiteral("AO REGIME GERAL DE PREVIDÊNCIA SOCIAL (RGPS - INSS)"), SqlAnexoVIII,
        { QStringLiteral("Saldo Anterior não Pago"), QStringLiteral("Liquidado no Mês R$"),
            QStringLiteral("Pago no Mês R$"), QStringLiteral("Saldo Devedor p/ o Mês Seguinte"),
            QStringLiteral("Saldo Anterior não recolhido"), QStringLiteral("Retido R$"),
            QStringLiteral("Recolhido R$"), QStringLiteral("Saldo Devedor p/ o Mês Seguinte") }));

    {
        DefinicaoAnexo anexo;
        anexo.classe = QStringLiteral("TFrmPrest_Anexo_XXIV");
        anexo.titulo
            = QStringLiteral("TCE MS - SUBANEXO XXIV - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS "
                             "RELATIVAS A BENEFÍCIOS FISCAIS CONCEDIDOS");
        anexo.semDados = kSemInformacaoDigitacao;
        anexo.colunas = { { QStringLiteral("Nº Lei - Data"), QStringLiteral("LEI_DATA"), 32 },
            { QStringLiteral("Segmento"), QStringLiteral("SEGMENTO"), 45, QString(), false, true },
            { QStringLiteral("Vigência da Concessão"), QStringLiteral("VIGENCIA"), 35, QString(), false,
                true },
            { QStringLiteral("Valor Estimado da Renúncia R$"), QStringLiteral("VALOR"), 35, kMascaraDinheiro,
                true, false, kDireitaAnexo },
            { QStringLiteral("Tipo Benefício Fiscal"), QStringLiteral("TIPOBENEFICIO"), 50, QString(), false,
                true },
            { QStringLiteral("Finalidade"), QStringLiteral("FINALIDADE"), 80, QString(), false, true } };
        // Date-range parameters feed the BETWEEN; the LEI_DATA column the layout shows is added
        // after the query, since it is not a column of the table.
        anexo.linhas = [](const ParametrosAnexo& parametros) {
            return ComColuna(
                *LerLinhas(SqlAnexoXXIV, parametros.ValoresDatas()), QStringLiteral("LEI_DATA"), LeiData);
        };
        anexos.push_back(std::move(anexo));
    }
    {
        DefinicaoAnexo anexo;
        anexo.classe = QStringLiteral("TFrmPrest_Anexo_XXV");
        anexo.titulo = QStringLiteral("TCE MS - SUBANEXO XXV - DEMONSTRATIVO ANALÍTICO DO CADASTRO DE "
                                      "BENEFICIÁRIOS DE BENEFÍCIOS FISCAIS");
        anexo.semDados = kSemInformacaoDigitacao;
        anexo.rotuloTotal.clear();
        anexo.colunas = { { QStringLiteral("N.º Lei/Data"), QStringLiteral("LEI_DATA"), 50 },
            { QStringLiteral("Empresa Cadastrada"), QStringLiteral("EMPRESA"), 147, QString(), false, true },
            { QStringLiteral("Vigência da Concessão"), QStringLiteral("VIGENCIA"), 80, QString(), false,
                true } };
        // Same pattern as XXIV: the XXV rows with LEI_DATA appended.
        anexo.linhas = [](const ParametrosAnexo& parametros) {
            return ComColuna(
                *LerLinhas(SqlAnexoXXV, parametros.ValoresDatas()), QStringLiteral("LEI_DATA"), LeiData);
        };
        anexos.push_back(std::move(anexo));
    }
    {
        DefinicaoAnexo anexo;
        anexo.classe = QStringLiteral("TFrmPrest_Anexo_XXIX");
        anexo.titulo
            = QStringLiteral("TCE MS - SUBANEXO XXIX - DEMONSTRATIVO DOS PROCESSOS DE TOMADAS DE CONTAS "
                             "ESPECIAIS INICIADOS NO MÊS");
        anexo.semDados = kSemInformacaoDigitacao;
        anexo.sombra = DefinicaoAnexo::Sombra::VerdePrimeiro;
        anexo.rotuloTotal.clear();
        anexo.colunas = { { QStringLiteral("Data de Abertura do Processo"), QStringLiteral("DATA"), 35,
                              QString(), false, false, kCentroAnexo },
            { QStringLiteral("N.º Processo na UG"), QStringLiteral("PROCESSO"), 40 },
            { QStringLiteral("Motivo"), QStringLiteral("MOTIVO"), 132, QString(), false, true },
            { QStringLiteral("Responsável pela Tomada de Contas"), QStringLiteral("RESPONSAVEL"), 70,
                QString(), false, true } };
        // Rows go out as the query gives them; the layout's DATA, PROCESSO, MOTIVO and RESPONSAVEL
        // columns are read directly from them.
        anexo.linhas = [](const ParametrosAnexo& parametros) {
            return LerLinhas(SqlAnexoXXIX, parametros.ValoresDatas());
        };
        anexos.push_back(std::move(anexo));
    }
    {
        DefinicaoAnexo anexo;
        anexo.classe = QStringLiteral("TFrmPrest_Anexo_XXX");
        anexo.titulo
            = QStringLiteral("TCE MS - SUBANEXO XXX - DEMONSTRATIVO DOS PROCESSOS DE TOMADAS DE CONTAS "
                             "ESPECIAIS CONCLUÍDOS NO MÊS");
        anexo.semDados = kSemInformacaoDigitacao;
        anexo.sombra = DefinicaoAnexo::Sombra::Nenhuma;
        anexo.rotuloTotal.clear();
        // Both columns have blank headings because each process prints as its own two-column form
        // of captions and values.
        anexo.colunas = { { QString(), QStringLiteral("ROTULO"), 110, QString(), false, true },
            { QString(), QStringLiteral("VALOR"), 167, QString(), false, true } };
        // Grouping on FORMULARIO, which carries the process's CODIGO, keeps each process's nine
        // lines together as one form.
        anexo.campoGrupo = QStringLiteral("FORMULARIO");
        anexo.rotuloTotalGrupo.clear();
        anexo.linhas = [](const ParametrosAnexo& parametros) {
            const std::shared_ptr<TableRowSource> processos = LerLinhas(SqlAnexoXXX, parametros.ValoresMes());
            auto linhas = std::make_shared<TableRowSource>(QStringList { "FORMULARIO", "ROTULO", "VALOR" });
            const std::pair<const char*, const char*> campos[] = {
                { "N.º PROCESSO NA UNIDADE GESTORA", "PROCESSO" },
                { "PERÍODO DA TOMADAS DE CONTAS", "PERIODO" },
                { "MOTIVO DA TOMADA DE CONTAS", "MOTIVO" },
                { "RESPONSÁVEL PELAS-TOMADAS DE CONTAS", "RESPONSAVEL" },
                { "CPF DO RESPONSÁVEL PELAS TOMADAS DE CONTAS", "CPF" },
                { "ENDEREÇO DO RESPONSÁVEL PELAS TOMADAS DE CONTAS", "ENDRESP" },
                { "CONCLUSÃO\n(relatar as providências determinadas, bem como, se foram atendidas ou não)",
                    "CONCLUSAO" },
                { "VALOR R$ DO DANO AO ERÁRIO", "VALOR" },
                { "N.º PROCESSO DO TCE\n(Nos casos de dano ao erário)", "PROCESSO_TCE" },
            };
            // Each process gives nine lines in the fixed order of the captions, all tagged with
            // the same CODIGO; every value goes out as text, since the VALOR column has no mask.
            for (int linha = 0; linha < processos->RowCount(); ++linha) {
                const QVariant codigo
                    = processos->Value(linha, processos->ColumnIndex(QStringLiteral("CODIGO")));
                for (const auto& [rotulo, campo] : campos) {
                    QVariant valor
                        = processos->Value(linha, processos->ColumnIndex(QString::fromLatin1(campo)));
                    if (QLatin1String(campo) == QLatin1String("VALOR"))
                        valor = FormatarNumero(valor.toDouble(), kMascaraDinheiro);
                    linhas->AddRow({ codigo, QString::fromUtf8(rotulo), valor.toString() });
                }
            }
            return linhas;
        };
        anexos.push_back(std::move(anexo));
    }
    // The TOTAL line shows the sum of the typed VALOR_TOTAL column; it is not added up from the
    // lines above it.
    anexos.push_back(FormularioSomas(QStringLiteral("XXXI"),
        QStringLiteral(
            "TCE MS - SUBANEXO XXXI - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS RELATIVAS ÀS "
            "ORIGENS DOS RECURSOS PREVIDENCIÁRIOS"),
        QStringLiteral("ORIGEM"), SqlAnexoXXXI,
        { { QStringLiteral("CONTRIBUIÇÃO DE SERVIDORES DA PREFEITURA"), QStringLiteral("VALOR_SERV_PRF") },
            { QStringLiteral("CONTRIBUIÇÃO DE SERVIDORES DA CÂMARA"), QStringLiteral("VALOR_SERV_CAM") },
            { QStringLiteral("CONTRIBUIÇÃO DE SERVIDORES DA ADM. INDIRETA (IDENTIFICAR)"),
                QStringLiteral("VALOR_SERV_ADM") },
            { QStringLiteral("CONTRIBUIÇÃO PATRONAL DA PREFEITURA"), QStringLiteral("VALOR_PATR_PRF") },
            { QStringLiteral("CONTRIBUIÇÃO PATRONAL DA CÂMARA"), QStringLiteral("VALOR_PATR_CAM") },
            { QStringLiteral("CONTRIBUIÇÃO PATRONAL DA ADM. INDIRETA (IDENTIFICAR)"),
                QStringLiteral("VALOR_PATR_ADM") },
            { QStringLiteral("CONTRIBUIÇÃO DE INATIVOS E PENSIONISTAS"), QStringLiteral("VALOR_INAT_PEN") },
            { QStringLiteral("RESULTADO DE APLICAÇÕES FINANCEIRAS (receitas brutas do Mês)"),
                QStringLiteral("VALOR_APLC_FIN") },
            { QStringLiteral("RECEBIMENTOS DE COMPENSAÇÃO FINANCEIRA"), QStringLiteral("VALOR_COMP_FIN") },
            { QStringLiteral("RECEBIMENTO DE MULTAS E JUROS DE MORA"), QStringLiteral("VALOR_MULT_JUR") },
            { QStringLiteral("OUTRAS RECEITAS"), QStringLiteral("VALOR_OUTR_REC") },
            { QStringLiteral("TOTAL"), QStringLiteral("VALOR_TOTAL") } }));
    anexos.push_back(FormularioSomas(QStringLiteral("XXXII"),
        QStringLiteral("TCE MS - SUBANEXO XXXII - DEMONSTRATIVO ANALÍTICO DA UTILIZAÇÃO DOS RECURSOS"),
        QStringLiteral("DESTINAÇÃO"), SqlAnexoXXXII,
        { { QStringLiteral("PROVENTOS E PENSÕES"), QStringLiteral("VL_PROV") },
            { QStringLiteral("OUTROS BENEFÍCIOS PREVIDENCIÁRIOS"), QStringLiteral("VL_OUTR") },
            { QStringLiteral("DESPESAS ADMINISTRATIVAS (art. 15, Portaria MPS n° 402/2008)"),
                QStringLiteral("VL_DADM") },
            { QStringLiteral("DESPESAS COM APLICAÇÕES FINANCEIRAS (art. 15 II, Portaria MPS n° 402/2008)"),
                QStringLiteral("VL_DAPL") } }));
    anexos.push_back(FormularioSomas(QStringLiteral("XXXIII"),
        QStringLiteral(
            "TCE MS - SUBANEXO XXXIII - DEMONSTRATIVO DO VALOR TOTAL DA REMUNERAÇÃO UTILIZADA COMO BASE "
            "DE CÁLCULO DA CONTRIBUIÇÃO PREVIDENCIÁRIA"),
        QStringLiteral("REMUNERAÇÃO"), SqlAnexoXXXIII,
        { { QStringLiteral("SERVIDORES DA PREFEITURA"), QStringLiteral("VL_PREF") },
            { QStringLiteral("SERVIDORES DA CÂMARA"), QStringLiteral("VL_CAMA") },
            { QStringLiteral("SERVIDORES DA ADMINISTRAÇÃO INDIRETA"), QStringLiteral("VL_ADMI") },
            { QStringLiteral("INATIVOS E PENSIONISTAS ACIMA DO LIMITE DO RGPS"),
                QStringLiteral("VL_INAT") } }));
    {
        DefinicaoAnexo anexo;
        anexo.classe = QStringLiteral("TFrmPrest_Anexo_XXXIV");
        anexo.titulo
            = QStringLiteral("TCE MS - SUBANEXO XXXIV - DEMONSTRATIVO DAS ALÍQUOTAS DE CONTRIBUIÇÃO AO RPPS");
        anexo.semDados = kSemInformacaoDigitacao;
        anexo.sombra = DefinicaoAnexo::Sombra::Nenhuma;
        anexo.rotuloTotal.clear();
        anexo.colunas = { { QStringLiteral("IDENTIFICAÇÃO"), QStringLiteral("IDENTIFICACAO"), 80 },
            { QStringLiteral("ALÍQUOTA"), QStringLiteral("ALIQUOTA"), 40, kMascaraDinheiro, false, false,
                kDireitaAnexo },
            { QStringLiteral("FUNDAMENTO LEGAL"), QStringLiteral("FUNDAMENTO"), 157, QString(), false,
                true } };
        anexo.campoGrupo = QStringLiteral("ENTIDADE");
        // The group heading reads ENTIDADE and NOME from the current row, the name coming from the
        // joined TABEMPRESA record.
        anexo.cabecalhoGrupo = [](const ReportContext& context) {
            return QStringLiteral("Entidade: ") + context.Text(QStringLiteral("ENTIDADE"))
                + QStringLiteral(" - ") + context.Text(QStringLiteral("NOME"));
        };
        // Each alíquota record is unfolded into four lines, one per contribution kind, in the
        // fixed order below; the suffix picks the pair of columns, e.g. "PATRONAL" reads
        // AL_PATRONAL as the rate and FU_PATRONAL as the legal ground.
        anexo.linhas = [](const ParametrosAnexo& parametros) {
            const std::shared_ptr<TableRowSource> aliquotas
                = LerLinhas(SqlAnexoXXXIV, parametros.ValoresMes());
            auto linhas = std::make_shared<TableRowSource>(
                QStringList { "ENTIDADE", "NOME", "CODIGO", "IDENTIFICACAO", "ALIQUOTA", "FUNDAMENTO" });
            const std::pair<const char*, const char*> contribuicoes[]
                = { { "Contribuição  Patronal", "PATRONAL" }, { "Contribuição Servidores", "SERVIDOR" },
                      { "Contribuição Inativos", "INATIVOS" }, { "Contribuição Pensionistas", "PENSIONI" } };
            // Captures the query result by reference; it is only used inside this callback, while
            // that result is alive.
            auto valor = [&](int linha, const QString& campo) {
                return aliquotas->Value(linha, aliquotas->ColumnIndex(campo));
            };
            for (int linha = 0; linha < aliquotas->RowCount(); ++linha) {
                for (const auto& [rotulo, sufixo] : contribuicoes) {
                    const QString nome = QString::fromLatin1(sufixo);
                    // ENTIDADE, NOME and CODIGO are repeated on each of the four lines so the
                    // grouping and its heading see them on every row.
                    linhas->AddRow({ valor(linha, QStringLiteral("ENTIDADE")),
                        valor(linha, QStringLiteral("NOME")), valor(linha, QStringLiteral("CODIGO")),
                        QString::fromUtf8(rotulo), valor(linha, QStringLiteral("AL_") + nome),
                        valor(linha, QStringLiteral("FU_") + nome) });
                }
            }
            return linhas;
        };
        anexos.push_back(std::move(anexo));
    }
    // The entries are returned as built here; any callback runs only when its report asks for
    // rows.
    return anexos;
}

} // namespace sicom
