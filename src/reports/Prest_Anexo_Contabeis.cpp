#include "reports/Prest_Anexo.h"

#include "core/base/SqlRegistrado.h"
#include "reports/ReportFormat.h"

// The annexes read from the accounting tables: responsible persons, transfers granted and
// received, the extra-budget ledger, advances, per diems, contract amendments, agreements and the
// bank accounts.

namespace sicom {

namespace {

// Binds only the scope's values, with no dates. Ordered by name, so each person's forms print
// together and in alphabetical order.
SICOM_SQL(SqlAnexoI,
    "SELECT EMPRESA, CODIGO, NOME, CARGO, RG, ORGAO_EXP, CPF, ENDERECO, NUMERO, BAIRRO, MUNICIPIO, ESTADO, "
    "FONE, FILIACAO, DATA_INICIO, DATA_FIM, EMAIL FROM RESPONSAVEIS WHERE" SICOM_ESCOPO_ANEXO(
        "EMPRESA") "ORDER BY NOME, EMPRESA, CODIGO");
// Payments of the month on budget lines of transfers granted (ledger 3237, marked extra).
SICOM_SQL(SqlAnexoIV,
    "SELECT P.DTPAG, F.NOME AS CREDOR, P.VAPAG, C.TITCO, SUBSTRING(E.PRODU FROM 1 FOR 255) AS PRODU "
    "FROM VIEWVAPAG P JOIN DESPES E ON E.PKEMP = P.PKEMP JOIN DESDIS B ON B.FICHA = E.FICHA "
    "LEFT JOIN DESFOR F ON F.CODIF = E.CODIF LEFT JOIN CONPLA C ON C.BALCO = B.BALCO "
    "WHERE B.BALCO STARTING WITH '3237' AND B.EXTRA = 'S' AND P.DTPAG BETWEEN ? AND ? AND" SICOM_ESCOPO_ANEXO(
        "B.EMPRESA") "ORDER BY P.DTPAG, E.NEMPG, P.PKEMP");
// Receipts are summed per date, origin, account and history, so several receipts sharing all four
// print as one row. The month's two dates are bound before the scope.
SICOM_SQL(SqlAnexoV,
    "SELECT R.DTLAN, O.NOME AS ORIGEM, C.TITCO, R.HISTO, SUM(R.VAREC) AS VALOR "
    "FROM RECEIT R JOIN RECDIS B ON B.FICHA = R.FICHA "
    "JOIN TRANSFENTIDADE T ON T.TRANSFENTIDADE = R.TRANSFENTIDADE "
    "LEFT JOIN TABEMPRESA O ON O.EMPRESA = T.ENTIDADEORIGEM LEFT JOIN CONPLA C ON C.BALCO = B.BALCO "
    "WHERE B.BALCO STARTING WITH '3237' AND B.EXTRA = 'S' AND R.DTLAN BETWEEN ? AND ? AND" SICOM_ESCOPO_ANEXO(
        "B.EMPRESA") "GROUP BY R.DTLAN, O.NOME, C.TITCO, R.HISTO ORDER BY 1, 2, 3, 4");
// Advances paid in the month (the month of this year: a payment of another year's same month is
// not the month's).
SICOM_SQL(SqlAnexoIX,
    "SELECT E.PKEMP, E.NEMPG, E.DATAE, F.NOME AS CREDOR, COALESCE(E.CATEC, C.CATEC) AS CATEC, P.VAPAG, "
    "P.DTPAG "
    "FROM DESPES E JOIN DESPESAD D ON D.PKEMP = E.PKEMP JOIN VIEWVAPAG P ON P.PKEMP = E.PKEMP "
    "JOIN DESDIS C ON C.FICHA = E.FICHA LEFT JOIN DESFOR F ON F.CODIF = E.CODIF "
    "WHERE E.TPEM = 'AD' AND D.TIPO = 'M' AND P.DTPAG BETWEEN ? AND ? AND" SICOM_ESCOPO_ANEXO(
        "C.EMPRESA") "ORDER BY E.NEMPG, P.DTPAG, E.PKEMP");
// Selected by the commitment's date, not the payment's. Ordered by entity first, so each entity's
// per diems are contiguous for the annex's EMPRESA grouping.
SICOM_SQL(SqlAnexoX,
    "SELECT B.EMPRESA, T.NOME AS NOME_EMPRESA, E.NEMPG, E.DATAE, D.NOME, D.VLR_TOTAL, D.CIDADE, D.ESTADO, "
    "D.MOTIVO, D.QTD, D.DT_SAIDA, D.DT_CHEGADA "
    "FROM DESPES E JOIN DESDIS B ON B.FICHA = E.FICHA JOIN TCMCE_DIARIA D ON D.PKEMP = E.PKEMP "
    "LEFT JOIN TABEMPRESA T ON T.EMPRESA = B.EMPRESA "
    "WHERE E.DATAE BETWEEN ? AND ? AND E.CATEC CONTAINING '3.3.90.14' AND" SICOM_ESCOPO_ANEXO(
        "B.EMPRESA") "ORDER BY B.EMPRESA, E.NEMPG, E.DATAE, E.PKEMP");
// The commitment of a contract that the amendment names: its lowest number, so that the same
// data always print the same one.
SICOM_SQL(SqlAnexoXIX,
    "SELECT A.ID, A.TERMO, A.CONTRATO, SUBSTRING(A.DESCRICAO FROM 1 FOR 255) AS DESCRICAO, B.VIGENI, "
    "COALESCE(A.DATAENCERRAMENTO, B.VIGENF) AS VIGENCIA_FIM, A.VALOR, "
    "(SELECT MIN(E.NEMPG) FROM DESPES E WHERE E.CONTRATO = A.CONTRATO) AS NEMPG "
    "FROM CONTRATOSADITAMENTO A JOIN CONTRATOS B ON B.CODIGO = A.CONTRATO "
    "WHERE A.DTLAN BETWEEN ? AND ? AND" SICOM_ESCOPO_ANEXO("B.EMPRESA") "ORDER BY A.DTLAN, A.CONTRATO, A.ID");

// Agreements whose grantee and grantor are both registered creditors.
SICOM_SQL(SqlAnexoXX,
    "SELECT A.NUMCONV, A.DATA, F.NOME AS CONVENENTE, C.NOME AS CONCEDENTE, A.ESPECIF, A.NOME, A.VALOR, "
    "SUBSTRING(A.TIPOPRES FROM 5 FOR 20) AS PRAZO FROM CADCONV A JOIN DESFOR F ON F.CODIF = A.CODIF "
    "JOIN DESFOR C ON C.CODIF = A.CODIF_CONC WHERE A.DATA BETWEEN ? AND ? AND" SICOM_ESCOPO_ANEXO(
        "A.EMPRESA") "ORDER BY A.DATA, A.NUMCONV, A.ID");
// The agreement's commitment the amendment names: its lowest number, as for contracts.
SICOM_SQL(SqlAnexoXXI,
    "SELECT B.ID, B.TERMO, A.NUMCONV, A.NOME, SUBSTRING(B.DESCRICAO FROM 1 FOR 255) AS DESCRICAO, B.DATA, "
    "B.VALOR, (SELECT MIN(E.NEMPG) FROM DESPES E WHERE E.CONVENIO = A.NUMCONV) AS NEMPG "
    "FROM CADCONVADITAMENTO B JOIN CADCONV A ON A.NUMCONV = B.CONVENIO "
    "WHERE B.DATA BETWEEN ? AND ? AND" SICOM_ESCOPO_ANEXO("A.EMPRESA") "ORDER BY B.DATA, A.NUMCONV, B.ID");
// What the agreements granted (commitments) and received (receipts) in the month, per day.
SICOM_SQL(SqlAnexoXXII,
    "SELECT A.NUMCONV, A.NOME, E.DATAE AS DATA, CAST(SUM(E.VADEM) AS DOUBLE PRECISION) AS CONCEDIDO, "
    "CAST(0 AS DOUBLE PRECISION) AS RECEBIDO FROM DESPES E JOIN CADCONV A ON A.NUMCONV = E.CONVENIO "
    "WHERE E.DATAE BETWEEN ? AND ? AND" SICOM_ESCOPO_ANEXO(
        "A.EMPRESA") "GROUP BY A.NUMCONV, A.NOME, E.DATAE "
                     "UNION ALL SELECT A.NUMCONV, A.NOME, R.DTLAN, CAST(0 AS DOUBLE PRECISION), "
                     "CAST(SUM(R.VAREC) AS DOUBLE PRECISION) FROM RECEIT R JOIN CADCONV A ON A.NUMCONV = "
                     "R.CONVENIO "
                     "WHERE R.DTLAN BETWEEN ? AND ? AND" SICOM_ESCOPO_ANEXO(
                         "A.EMPRESA") "GROUP BY A.NUMCONV, A.NOME, R.DTLAN "
                                      "ORDER BY 1, 3, 4");

// The extra-budget ledger of the month, per account: the old chart's transfer and deposit accounts
// (323) and the court chart's restitutable amounts (2188: withholdings, guarantees received).
SICOM_SQL(SqlAnexoVI,
    "SELECT A.EXTRA, CAST(A.EXTRA AS VARCHAR(12)) || ' - ' || COALESCE(TRIM(A.TITCO), '') AS IDENTIFICACAO, "
    "SUM(COALESCE(A.SALDO_INICIAL, 0)) AS SALDO_INICIAL, SUM(COALESCE(A.CREDI, 0)) AS CREDI, "
    "SUM(COALESCE(A.DEBIT, 0)) AS DEBIT, "
    "SUM(COALESCE(A.SALDO_INICIAL, 0) + COALESCE(A.CREDI, 0) - COALESCE(A.DEBIT, 0)) AS SALDO_FINAL "
    "FROM (SELECT * FROM RAZAO_EXTRA(NULL, '323%', ?, ?) UNION ALL "
    "SELECT * FROM RAZAO_EXTRA(NULL, '2188%', ?, ?)) A WHERE" SICOM_ESCOPO_ANEXO(
        "A.EMPRESA") "GROUP BY A.EXTRA, A.TITCO ORDER BY A.EXTRA, 2");
// The bank accounts reconciled on the month's last day: the cash book's balance split into
// available and invested (old chart 3114, court chart 1.1.1.1.1.50 and 1.1.4.1), and the
// statement's balance. Cash accounts (3111, 1.1.1.1.1.01) are not bank accounts.
SICOM_SQL(SqlAnexoXXVIII,
    "SELECT T.CONTA, T.BANCO, T.AGENCIA, T.CONTA_CORRENTE, T.RECUR, "
    "CASE WHEN T.APLICACAO = 1 THEN 0 ELSE T.SALDO END AS DISPONIVEL, "
    "CASE WHEN T.APLICACAO = 1 THEN T.SALDO ELSE 0 END AS APLICACAO, T.CONCILIADO FROM ("
    "SELECT C.CONTA, LPAD(TRIM(COALESCE(C.BANCO, '')), 3, '0') AS BANCO, "
    "COALESCE(NULLIF(TRIM(C.AGENCIA), ''), '00000') AS AGENCIA, "
    "COALESCE(NULLIF(TRIM(C.CONTAC), ''), C.CONTA) AS CONTA_CORRENTE, C.RECUR, "
    "CASE WHEN C.BALCO STARTING WITH '3114' OR C.BALCO STARTING WITH '1111150' "
    "OR C.BALCO STARTING WITH '1141' THEN 1 ELSE 0 END AS APLICACAO, "
    "(SELECT CAST(COALESCE(SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)), 0) AS DOUBLE PRECISION) "
    "FROM ORDCAI O WHERE O.CONTA = C.CONTA AND O.DTLAN <= ?) AS SALDO, K.CONCILIADO "
    "FROM DESCON C JOIN (SELECT B.CONTA, CAST(SUM(B.SALDOBANCO) AS DOUBLE PRECISION) AS CONCILIADO "
    "FROM CONCILIA(?) B WHERE B.GRUPO = 5 GROUP BY B.CONTA) K ON K.CONTA = C.CONTA "
    "WHERE NOT (COALESCE(C.BALCO, '') STARTING WITH '3111' OR COALESCE(C.BALCO, '') STARTING WITH '1111101') "
    "AND" SICOM_ESCOPO_ANEXO("C.EMPRESA") ") T ORDER BY T.BANCO, T.AGENCIA, T.CONTA_CORRENTE, T.CONTA");

// Reads the fields of one row by name.
class Linha
{
public:
    // Keeps a reference to the table, so the table must outlive the Linha. The callers here use it
    // only inside their row loops.
    Linha(const TableRowSource& linhas, int linha)
        : m_linhas(linhas)
        , m_linha(linha)
    {
    }
    QVariant Valor(const char* campo) const
    {
        // Looks the column up by name on every call.
        return m_linhas.Value(m_linha, m_linhas.ColumnIndex(QString::fromLatin1(campo)));
    }
    // Trimmed text, so padded fields compare empty when blank.
    QString Texto(const char* campo) const { return Valor(campo).toString().trimmed(); }
    QString Data(const char* campo) const { return FormatarData(Valor(campo).toDate()); }

private:
    const TableRowSource& m_linhas;
    int m_linha;
};

// The rows with more columns computed from each row.
std::shared_ptr<TableRowSource> ComColunas(const TableRowSource& origem, const QStringList& nomes,
    const std::function<QVariantList(const Linha&)>& valores)
{
    // The output keeps the source's columns in order and then appends nomes. valores must return
    // one value per name, in the same order.
    QStringList colunas;
    for (int coluna = 0; coluna < origem.ColumnCount(); ++coluna)
        colunas << origem.ColumnName(coluna);
    auto linhas = std::make_shared<TableRowSource>(colunas + nomes);
    for (int linha = 0; linha < origem.RowCount(); ++linha) {
        QVariantList todos;
        for (int coluna = 0; coluna < origem.ColumnCount(); ++coluna)
            todos << origem.Value(linha, coluna);
        // Computed values go after the copied ones, matching the order of colunas + nomes.
        todos << valores(Linha(origem, linha));
        linhas->AddRow(todos);
    }
    return linhas;
}

// Empty when the first part is empty, so a missing RG or street drops the whole composed text
// rather than printing lone separators. RG "123" with issuer "SSP" gives "123-SSP"; an empty RG
// gives "".
QString Juntar(const QString& primeiro, const QString& restante)
{
    return primeiro.isEmpty() ? QString() : primeiro + restante;
}

std::shared_ptr<TableRowSource> Responsaveis(const ParametrosAnexo& parametros)
{
    const std::shared_ptr<TableRowSource> pessoas = LerLinhas(SqlAnexoI, parametros.ValoresEscopo());
    auto linhas = std::make_shared<TableRowSource>(QStringList { "FORMULARIO", "ROTULO", "VALOR" });
    for (int i = 0; i < pessoas->RowCount(); ++i) {
        const Linha p(*pessoas, i);
        // Entity and code together, so two people with the same code in different entities fall
        // into separate groups.
        const QString chave = p.Texto("EMPRESA") + u'/' + p.Texto("CODIGO");
        const QString rg = Juntar(p.Texto("RG"), u'-' + p.Texto("ORGAO_EXP"));
        const QString endereco = Juntar(p.Texto("ENDERECO"),
            QStringLiteral(", ") + p.Texto("NUMERO") + QStringLiteral(" - Bairro: ") + p.Texto("BAIRRO")
                + QStringLiteral(" - Cidade/UF: ") + p.Texto("MUNICIPIO") + u'/' + p.Texto("ESTADO"));
        // No start date leaves the whole mandate text empty.
        const QString mandato = p.Data("DATA_INICIO").isEmpty()
            ? QString()
            : QStringLiteral("De ") + p.Data("DATA_INICIO") + QStringLiteral(" até ") + p.Data("DATA_FIM");
        const std::pair<QString, QString> campos[]
            = { { QStringLiteral("NOME:"), p.Texto("NOME") }, { QStringLiteral("CARGO:"), p.Texto("CARGO") },
                  { QStringLiteral("RG:"), rg }, { QStringLiteral("CPF:"), p.Texto("CPF") },
                  { QStringLiteral("ENDEREÇO:"), endereco }, { QStringLiteral("TELEFONE:"), p.Texto("FONE") },
                  { QStringLiteral("FILIAÇÃO:"), p.Texto("FILIACAO") },
                  { QStringLiteral("PERÍODO CARGO / MANDATO:"), mandato },
                  { QStringLiteral("E-MAIL:"), p.Texto("EMAIL") } };
        // The nine rows always come in this fixed order, one row per label, even when the value is
        // empty.
        for (const auto& [rotulo, valor] : campos)
            linhas->AddRow({ chave, rotulo, valor });
    }
    return linhas;
}

// Sets only the class name and title. Everything else keeps the defaults: white-first shading and
// a "Total:" summary line.
DefinicaoAnexo Anexo(const char* numeral, const QString& titulo)
{
    DefinicaoAnexo anexo;
    anexo.classe = QStringLiteral("TFrmPrest_Anexo_") + QLatin1String(numeral);
    anexo.titulo = titulo;
    return anexo;
}

} // namespace

std::vector<DefinicaoAnexo> AnexosContabeis()
{
    std::vector<DefinicaoAnexo> anexos;
    {
        // No shading and no totals line. The two caption-less columns, 60+217 = 277 mm, leave the
        // caption band empty, and the memo value column lets long addresses wrap.
        DefinicaoAnexo anexo = Anexo("I", QStringLiteral("TCE MS - SUBANEXO I - CADASTRO DOS RESPONSÁVEIS"));
        anexo.sombra = DefinicaoAnexo::Sombra::Nenhuma;
        anexo.rotuloTotal.clear();
        // With no responsible persons, MontarAnexo shows this message instead of a report.
        anexo.semDados = kSemInformacaoDigitacao;
        anexo.colunas = { { QString(), QStringLiteral("ROTULO"), 60 },
            { QString(), QStringLiteral("VALOR"), 217, QString(), false, true } };
        // One group per person. Without a group header or group totals, each group is kept
        // together.
        anexo.campoGrupo = QStringLiteral("FORMULARIO");
        anexo.linhas = Responsaveis;
        anexos.push_back(std::move(anexo));
    }
    {
        // Widths 22+60+30+65+100 = 277 mm. The totals caption sits in the 81 mm before Valor.
        DefinicaoAnexo anexo = Anexo("IV",
            QStringLiteral(
                "TCE MS - SUBANEXO IV - DEMONSTRATIVO DAS OCORRÊNCIAS MENSAIS RELATIVAS AOS REPASSES "
                "CONCEDIDOS"));
        anexo.colunas = { { QStringLiteral("Data"), QStringLiteral("DTPAG"), 22, QString(), false, false,
                              kCentroAnexo },
            { QStringLiteral("Entidade Beneficiária"), QStringLiteral("CREDOR"), 60, QString(), false, true },
            { QStringLiteral("Valor"), QStringLiteral("VAPAG"), 30, kMascaraDinheiro, true, false,
                kDireitaAnexo },
            { QStringLiteral("Finalidade"), QStringLiteral("TITCO"), 65, QString(), false, true },
            { QStringLiteral("Fundamento Legal"), QStringLiteral("PRODU"), 100, QString(), false, true } };
        // Binds the month's first and last days, then the scope's values, matching the statement's
        // placeholders.
        anexo.linhas = [](const ParametrosAnexo& parametros) {
            return LerLinhas(SqlAnexoIV, parametros.ValoresDatas());
        };
        anexos.push_back(std::move(anexo));
    }
    {
        DefinicaoAnexo anexo = Anexo(
            "V", QStringLiteral("TCE MS - SUBANEXO V - DEMONSTRATIVO ANALÍTICO DOS REPASSES RECEBIDOS"));
        anexo.colunas = { { QStringLiteral("Data"), QStringLiteral("DTLAN"), 22, QString(), false, false,
                              kCentroAnexo },
            { QStringLiteral("Entidade Repassadora"), QStringLiteral("ORIGEM"), 60, QString(), false, true },
            { QStringLiteral("Valor"), QStringLiteral("VALOR"), 30, kMascaraDinheiro, true, false,
                kDireitaAnexo },
            { QStringLiteral("Finalidade"), QStringLiteral("TITCO"), 65, QString(), false, true },
            { QStringLiteral("Fundamento Legal"), QStringLiteral("HISTO"), 100, QString(), false, true } };
        anexo.linhas = [](const ParametrosAnexo& parametros) {
            return LerLinhas(SqlAnexoV, parametros.ValoresDatas());
        };
        anexos.push_back(std::move(anexo));
    }
    {
        DefinicaoAnexo anexo = Anexo("VI",
            QStringLiteral(
                "TCE-MS - SUBANEXO VI - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS RELATIVAS ÀS "
                "RECEITAS E DESPESAS EXTRAORÇAMENTÁRIAS"));
        // Widths 117+4×40 = 277 mm. All four money columns are summed, so the totals caption fills
        // the identification column.
        anexo.sombra = DefinicaoAnexo::Sombra::VerdePrimeiro;
        anexo.colunas = { { QStringLiteral("Identificação Individualizada"), QStringLiteral("IDENTIFICACAO"),
                              117, QString(), false, true },
            { QStringLiteral("Saldo Mês Anterior (R$)"), QStringLiteral("SALDO_INICIAL"), 40,
                kMascaraDinheiro, true, false, kDireitaAnexo },
            { QStringLiteral("Retenções no Mês (R$)"), QStringLiteral("CREDI"), 40, kMascaraDinheiro, true,
                false, kDireitaAnexo },
            { QStringLiteral("Recolhimento no Mês (R$)"), QStringLiteral("DEBIT"), 40, kMascaraDinheiro, true,
                false, kDireitaAnexo },
            { QStringLiteral("Saldo até o Mês (R$)"), QStringLiteral("SALDO_FINAL"), 40, kMascaraDinheiro,
                true, false, kDireitaAnexo } };
        // The statement calls the extra-budget ledger twice, each call taking the period's two
        // dates. The dates are therefore bound twice, before the scope's values.
        anexo.linhas = [](const ParametrosAnexo& parametros) {
            const QVariantList periodo { parametros.Inicio(), parametros.Fim() };
            return LerLinhas(SqlAnexoVI, periodo + periodo + parametros.ValoresEscopo());
        };
        anexos.push_back(std::move(anexo));
    }
    {
        DefinicaoAnexo anexo = Anexo("IX",
            QStringLiteral(
                "TCE MS - SUBANEXO IX - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS RELATIVAS A "
                "ADIANTAMENTOS CONCEDIDOS"));
        anexo.sombra = DefinicaoAnexo::Sombra::VerdePrimeiro;
        // Widths 22+22+95+30+32+36+40 = 277 mm. Only the paid value is summed.
        anexo.colunas = { { QStringLiteral("Nº Empenho"), QStringLiteral("NEMPG"), 22, kMascaraNumeroAnexo,
                              false, false, kCentroAnexo },
            { QStringLiteral("Data"), QStringLiteral("DATAE"), 22, QString(), false, false, kCentroAnexo },
            { QStringLiteral("Beneficiário"), QStringLiteral("CREDOR"), 95, QString(), false, true },
            { QStringLiteral("Elemento Despesa"), QStringLiteral("CATEC"), 30, QString(), false, false,
                kCentroAnexo },
            { QStringLiteral("Valor R$"), QStringLiteral("VAPAG"), 32, kMascaraDinheiro, true, false,
                kDireitaAnexo },
            { QStringLiteral("Data Recebimento"), QStringLiteral("DTPAG"), 36, QString(), false, false,
                kCentroAnexo },
            { QStringLiteral("Prazo Prestação de Contas"), QStringLiteral("PRAZO"), 40, QString(), false,
                false, kCentroAnexo } };
        anexo.linhas = [](const ParametrosAnexo& parametros) {
            // The deadline column prints the same text on every row: the month's last day as
            // dd.MM.yyyy, for example 31.03.2017 for March 2017.
            const QString prazo = parametros.Fim().toString(QStringLiteral("dd.MM.yyyy"));
            return ComColunas(*LerLinhas(SqlAnexoIX, parametros.ValoresDatas()), { QStringLiteral("PRAZO") },
                [prazo](const Linha&) { return QVariantList { prazo }; });
        };
        anexos.push_back(std::move(anexo));
    }
    {
        DefinicaoAnexo anexo = Anexo("X",
            QStringLiteral(
                "TCE MS - SUBANEXO X - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS RELATIVAS A "
                "DIÁRIAS CONCEDIDAS"));
        // The per-diem message explains where the data is typed in, and it replaces an empty
        // report. The report-wide totals line is dropped, so only the per-entity totals print.
        anexo.semDados = kSemInformacaoDiarias;
        anexo.rotuloTotal.clear();
        // Widths 20+20+27+55+40+60+40+15 = 277 mm. DESTINO and PERIODO are computed below, not
        // read from the statement.
        anexo.colunas = { { QStringLiteral("Nº Empenho"), QStringLiteral("NEMPG"), 20, kMascaraNumeroAnexo,
                              false, false, kCentroAnexo },
            { QStringLiteral("Data"), QStringLiteral("DATAE"), 20, QString(), false, false, kCentroAnexo },
            { QStringLiteral("Valor R$"), QStringLiteral("VLR_TOTAL"), 27, kMascaraDinheiro, true, false,
                kDireitaAnexo },
            { QStringLiteral("Beneficiário"), QStringLiteral("NOME"), 55, QString(), false, true },
            { QStringLiteral("Localidade/Destino"), QStringLiteral("DESTINO"), 40, QString(), false, true },
            { QStringLiteral("Motivo Viagem"), QStringLiteral("MOTIVO"), 60, QString(), false, true },
            { QStringLiteral("Período Viagem"), QStringLiteral("PERIODO"), 40, QString(), false, false,
                kCentroAnexo },
            { QStringLiteral("Qtde. Diárias"), QStringLiteral("QTD"), 15, QStringLiteral("#,0.0"), false,
                false, kDireitaAnexo } };
        anexo.campoGrupo = QStringLiteral("EMPRESA");
        // Each entity's group opens with its code and name, taken from the group's row.
        anexo.cabecalhoGrupo = [](const ReportContext& context) {
            return QStringLiteral("Entidade: ") + context.Text(QStringLiteral("EMPRESA"))
                + QStringLiteral(" - ") + context.Text(QStringLiteral("NOME_EMPRESA"));
        };
        // The group total sums VLR_TOTAL, the first summed column, so its caption fills the 40 mm
        // before it.
        anexo.rotuloTotalGrupo = QStringLiteral("Valor Total:");
        anexo.linhas = [](const ParametrosAnexo& parametros) {
            return ComColunas(*LerLinhas(SqlAnexoX, parametros.ValoresDatas()),
                { QStringLiteral("DESTINO"), QStringLiteral("PERIODO") }, [](const Linha& l) {
                    // City and state joined by " - ", and departure and arrival dates joined by "
                    // à ". Missing parts still keep their separators.
                    return QVariantList { l.Texto("CIDADE") + QStringLiteral(" - ") + l.Texto("ESTADO"),
                        l.Data("DT_SAIDA") + QStringLiteral(" à ") + l.Data("DT_CHEGADA") };
                });
        };
        anexos.push_back(std::move(anexo));
    }
    {
        DefinicaoAnexo anexo = Anexo("XIX",
            QStringLiteral(
                "TCE MS - SUBANEXO XIX - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS RELATIVAS A "
                "ALTERAÇÕES CONTRATUAIS"));
        anexo.sombra = DefinicaoAnexo::Sombra::VerdePrimeiro;
        // Widths 40+30+103+44+32+28 = 277 mm. TIPO and VIGENCIA are computed from each amendment
        // row.
        anexo.colunas = { { QStringLiteral("Tipo Alteração/N.º"), QStringLiteral("TIPO"), 40 },
            { QStringLiteral("Nº Contrato Original"), QStringLiteral("CONTRATO"), 30, QString(), false, false,
                kCentroAnexo },
            { QStringLiteral("Motivo da Alteração"), QStringLiteral("DESCRICAO"), 103, QString(), false,
                true },
            { QStringLiteral("Vigência (Se for o Caso)"), QStringLiteral("VIGENCIA"), 44, QString(), false,
                false, kCentroAnexo },
            { QStringLiteral("Valor R$ (Se for o Caso)"), QStringLiteral("VALOR"), 32, kMascaraDinheiro, true,
                false, kDireitaAnexo },
            { QStringLiteral("N.º NE (Se for o Caso)"), QStringLiteral("NEMPG"), 28, kMascaraNumeroAnexo,
                false, false, kCentroAnexo } };
        anexo.linhas = [](const ParametrosAnexo& parametros) {
            return ComColunas(*LerLinhas(SqlAnexoXIX, parametros.ValoresDatas()),
                { QStringLiteral("TIPO"), QStringLiteral("VIGENCIA") }, [](const Linha& l) {
                    // The type reads "Aditamento n.º" plus the term. The validity joins the
                    // contract's start with the amendment's closing date, or the contract's end
                    // when no closing date is set, and is cut to 25 characters.
                    return QVariantList { QStringLiteral("Aditamento n.º ") + l.Texto("TERMO"),
                        (l.Data("VIGENI") + QStringLiteral(" a ") + l.Data("VIGENCIA_FIM")).left(25) };
                });
        };
        anexos.push_back(std::move(anexo));
    }
    {
        DefinicaoAnexo anexo = Anexo("XX",
            QStringLiteral(
                "TCE MS - SUBANEXO XX - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS RELATIVAS A "
                "CONVÊNIOS"));
        anexo.sombra = DefinicaoAnexo::Sombra::VerdePrimeiro;
        // Widths 22+20+40+40+55+30+28+20+22 = 277 mm. PRAZO comes from the statement's substring
        // of TIPOPRES.
        anexo.colunas = { { QStringLiteral("Nº Convênio"), QStringLiteral("NUMCONV"), 22, QString(), false,
                              false, kCentroAnexo },
            { QStringLiteral("Data"), QStringLiteral("DATA"), 20, QString(), false, false, kCentroAnexo },
            { QStringLiteral("Convenente"), QStringLiteral("CONVENENTE"), 40, QString(), false, true },
            { QStringLiteral("Concedente"), QStringLiteral("CONCEDENTE"), 40, QString(), false, true },
            { QStringLiteral("Objeto"), QStringLiteral("ESPECIF"), 55, QString(), false, true },
            { QStringLiteral("Área de Aplicação"), QStringLiteral("NOME"), 30, QString(), false, true },
            { QStringLiteral("Valor Total R$"), QStringLiteral("VALOR"), 28, kMascaraDinheiro, true, false,
                kDireitaAnexo },
            { QStringLiteral("Dt. Vigência"), QStringLiteral("VIGENCIA"), 20, QString(), false, false,
                kCentroAnexo },
            { QStringLiteral("Prazo Prestação Contas"), QStringLiteral("PRAZO"), 22, QString(), false,
                true } };
        // The validity column repeats the agreement's DATA value for each row.
        anexo.linhas = [](const ParametrosAnexo& parametros) {
            return ComColunas(*LerLinhas(SqlAnexoXX, parametros.ValoresDatas()),
                { QStringLiteral("VIGENCIA") },
                [](const Linha& l) { return QVariantList { l.Valor("DATA") }; });
        };
        anexos.push_back(std::move(anexo));
    }
    {
        DefinicaoAnexo anexo = Anexo("XXI",
            QStringLiteral(
                "TCE MS - SUBANEXO XXI - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS RELATIVAS A "
                "ALTERAÇÕES DE CONVÊNIOS"));
        // Widths 35+25+55+77+25+32+28 = 277 mm. The column captioned as validity shows the
        // amendment's DATA.
        anexo.colunas = { { QStringLiteral("Tipo Alteração/N.º"), QStringLiteral("TIPO"), 35 },
            { QStringLiteral("Nº Convênio Original"), QStringLiteral("NUMCONV"), 25, QString(), false, false,
                kCentroAnexo },
            { QStringLiteral("Identificação do Convênio"), QStringLiteral("NOME"), 55, QString(), false,
                true },
            { QStringLiteral("Motivo"), QStringLiteral("DESCRICAO"), 77, QString(), false, true },
            { QStringLiteral("Vigência (Se for o Caso)"), QStringLiteral("DATA"), 25, QString(), false, false,
                kCentroAnexo },
            { QStringLiteral("Valor R$ (Se for o Caso)"), QStringLiteral("VALOR"), 32, kMascaraDinheiro, true,
                false, kDireitaAnexo },
            { QStringLiteral("N.º NE (Se for o Caso)"), QStringLiteral("NEMPG"), 28, kMascaraNumeroAnexo,
                false, false, kCentroAnexo } };
        anexo.linhas = [](const ParametrosAnexo& parametros) {
            return ComColunas(*LerLinhas(SqlAnexoXXI, parametros.ValoresDatas()), { QStringLiteral("TIPO") },
                [](const Linha& l) {
                    return QVariantList { QStringLiteral("Aditamento n.º ") + l.Texto("TERMO") };
                });
        };
        anexos.push_back(std::move(anexo));
    }
    {
        DefinicaoAnexo anexo = Anexo("XXII",
            QStringLiteral(
                "TCE MS - SUBANEXO XXII - DEMONSTRATIVO ANALÍTICO DAS OCORRÊNCIAS MENSAIS RELATIVAS A "
                "TRANSFERÊNCIAS DE CONVÊNIOS"));
        // The second title adds a 5 mm line, making the page header 28 mm tall.
        anexo.titulo2 = QStringLiteral("RECEBIDAS E CONCEDIDAS");
        // Widths 30+122+45+45+35 = 277 mm. Granted and received amounts come on separate rows with
        // the other side at zero, so both totals sum correctly.
        anexo.colunas = { { QStringLiteral("N.º Convênio"), QStringLiteral("NUMCONV"), 30, QString(), false,
                              false, kCentroAnexo },
            { QStringLiteral("Identificação do Convênio"), QStringLiteral("NOME"), 122, QString(), false,
                true },
            { QStringLiteral("Valor Transferência Concedida R$"), QStringLiteral("CONCEDIDO"), 45,
                kMascaraDinheiro, true, false, kDireitaAnexo },
            { QStringLiteral("Valor Transferência Recebido R$"), QStringLiteral("RECEBIDO"), 45,
                kMascaraDinheiro, true, false, kDireitaAnexo },
            { QStringLiteral("Data"), QStringLiteral("DATA"), 35, QString(), false, false, kCentroAnexo } };
        anexo.linhas = [](const ParametrosAnexo& parametros) {
            // Each half of the union has its own date range and scope condition, so
            // dates-then-scope is bound twice in a row.
            const QVariantList periodo = parametros.ValoresDatas();
            return LerLinhas(SqlAnexoXXII, periodo + periodo);
        };
        anexos.push_back(std::move(anexo));
    }
    {
        DefinicaoAnexo anexo = Anexo("XXVIII",
            QStringLiteral("TCE MS - SUBANEXO XXVIII - DEMONSTRATIVO ANALÍTICO DAS CONTAS BANCÁRIAS"));
        anexo.sombra = DefinicaoAnexo::Sombra::VerdePrimeiro;
        // Overrides the default "Total:" caption. It sits in the 156 mm before Disponível, the
        // first summed column.
        anexo.rotuloTotal = QStringLiteral("Saldo Total: ");
        // Widths 18+25+35+79+40+40+40 = 277 mm. Columns 4 to 6 are the three summed balances.
        anexo.colunas = { { QStringLiteral("Banco"), QStringLiteral("BANCO"), 18, QString(), false, false,
                              kCentroAnexo },
            { QStringLiteral("Agência"), QStringLiteral("AGENCIA"), 25, QString(), false, false,
                kCentroAnexo },
            { QStringLiteral("Conta Corrente"), QStringLiteral("CONTA_CORRENTE"), 35, QString(), false, false,
                kCentroAnexo },
            { QStringLiteral("Denominação"), QStringLiteral("RECUR"), 79, QString(), false, true },
            { QStringLiteral("Disponível"), QStringLiteral("DISPONIVEL"), 40, kMascaraDinheiro, true, false,
                kDireitaAnexo },
            { QStringLiteral("Aplicação Financeira"), QStringLiteral("APLICACAO"), 40, kMascaraDinheiro, true,
                false, kDireitaAnexo },
            { QStringLiteral("Conciliado"), QStringLiteral("CONCILIADO"), 40, kMascaraDinheiro, true, false,
                kDireitaAnexo } };
        // The level-0 heading spans columns 4 to 6 and the level-1 heading spans 4 and 5. The
        // caption band is 2×5+10 = 20 mm: captions of columns 4 and 5 start at 10 mm, column 6 at
        // 5 mm, and columns 0 to 3 at the top.
        anexo.faixas = { { QStringLiteral("Saldo Final R$"), 4, 6, 0 },
            { QStringLiteral("Em Conta Corrente"), 4, 5, 1 } };
        anexo.linhas = [](const ParametrosAnexo& parametros) {
            // Both date placeholders take the month's last day: the cash book's balance up to it
            // and the reconciliation as of it. The scope's values follow.
            const QDate fim = parametros.Fim();
            return LerLinhas(SqlAnexoXXVIII, QVariantList { fim, fim } + parametros.ValoresEscopo());
        };
        anexos.push_back(std::move(anexo));
    }
    // Returned in the order they were built; the shared table indexes them by class name.
    return anexos;
}

} // namespace sicom
