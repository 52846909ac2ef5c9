/*
 * Builds and prints the budget follow-up report for a reference date. LinhasAcompanhamento first
 * reads per-FICHA sums of alterations, reservations and commitment status into one hash keyed by
 * FICHA. It then walks the budget lines of the chosen scope and unit, appends those sums and three
 * balances worked out in exact ten-thousandths, and hands the rows to RelatorioAcompanhamento,
 * which groups them by unit (CODLO) and by unit plus action. TFrmAcompOrc gathers the scope, date
 * and unit, and names typed entity or group codes on focus-out through its event filter.
 * BtnImprimirClick validates the input, refuses an empty result and then prints.
 */
#include "reports/AcompOrcamentario.h"

#include "core/base/Dialogs.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "core/ui/CampoData.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/LocalizaEmpGrupo.h"
#include "core/ui/NavegacaoCampos.h"
#include "core/ui/ULocEmpresa.h"
#include "core/ui/uAppException.h"
#include "reports/CamposEscopo.h"
#include "reports/LocalizaDespesa.h"
#include "reports/MolduraRelatorio.h"
#include "reports/RegistroAnexos.h"
#include "reports/RelatoriosAplicacao.h"
#include "reports/UAnexos.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace sicom {

namespace {

// The parameters come in pairs: entity, group and unit code, each given twice. The first copy of
// each pair switches its filter off (0 or ''), and the second is the value compared. A line's
// blank CODLO falls back to its unit's CODLO, and ORDER BY 6 sorts by that effective code. This
// keeps each unit's rows together, which the report's CODLO group needs. Lines with EXTRA other
// than 'N' are left out.
SICOM_SQL(SqlFichas,
    "SELECT D.FICHA, D.PROJATIV, TRIM(COALESCE(D.PROJATIV, '') || ' ' || COALESCE(P.NOME, '')) AS NOMEACAO, "
    "C.NOME, D.DOTAC, COALESCE(NULLIF(TRIM(D.CODLO), ''), U.CODLO) AS CODLO, U.NOME AS UNIDADE FROM DESDIS D "
    "LEFT JOIN TABCATEC C ON C.CATEC = D.CATEC "
    "LEFT JOIN TABUNIDADE U ON U.PODER = D.PODER AND U.ORGAO = D.ORGAO AND U.UNIDADE = D.UNIDADE "
    "LEFT JOIN TABPROJATIV P ON P.PROJATIV = D.PROJATIV "
    "WHERE D.FICHA IS NOT NULL AND COALESCE(D.EXTRA, 'N') = 'N' "
    "AND (CAST(? AS INTEGER) = 0 OR D.EMPRESA = ?) "
    "AND (CAST(? AS INTEGER) = 0 OR D.EMPRESA IN (SELECT R.EMPRESA FROM TABEMPREL R WHERE R.GRUPO = ?)) "
    "AND (CAST(? AS VARCHAR(10)) = '' OR COALESCE(NULLIF(TRIM(D.CODLO), ''), U.CODLO) = ?) "
    "ORDER BY 6, D.CFPRO, D.FICHA, D.CATEC");
// Splits each FICHA's alterations up to the date into a positive sum and a negative sum. A FICHA
// with no positive alteration gets NULL ALTERMAIS rather than 0, and LerSomas then skips it.
SICOM_SQL(SqlAlteracoes,
    "SELECT FICHA, SUM(CASE WHEN VALOR > 0 THEN VALOR END) AS ALTERMAIS, "
    "SUM(CASE WHEN VALOR < 0 THEN VALOR END) AS ALTERMENOS FROM DESALD WHERE DTLAN <= ? GROUP BY FICHA");
// Reservations per FICHA dated on or before the reference date.
SICOM_SQL(SqlReservas, "SELECT FICHA, SUM(VALOR) AS RESERVA FROM RESERVA WHERE DATA <= ? GROUP BY FICHA");
// RESERVAEMP sums commitments whose DESPES row carries a reservation, and EMPENHORD sums those of
// type 'RD'. EMPENHO, LIQUIDADO and PAGO sum every other type, where a null type counts as not
// 'RD'.
SICOM_SQL(SqlSituacao,
    "SELECT S.FICHA, SUM(CASE WHEN E.RESERVA IS NOT NULL THEN S.VADEM END) AS RESERVAEMP, "
    "SUM(CASE WHEN S.TPEM = 'RD' THEN S.VADEM END) AS EMPENHORD, "
    "SUM(CASE WHEN COALESCE(S.TPEM, '') <> 'RD' THEN S.VADEM END) AS EMPENHO, "
    "SUM(CASE WHEN COALESCE(S.TPEM, '') <> 'RD' THEN S.VALIQ END) AS LIQUIDADO, "
    "SUM(CASE WHEN COALESCE(S.TPEM, '') <> 'RD' THEN S.VAPAG END) AS PAGO "
    "FROM CALCULA_SITUACAO(?) S JOIN DESPES E ON E.PKEMP = S.PKEMP GROUP BY S.FICHA");
SICOM_SQL(SqlEmpresa, "SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?");
SICOM_SQL(SqlGrupo, "SELECT DESCRICAO FROM TABEMPGRUPO WHERE GRUPO = ?");
// The longest trimmed unit code in the register; NULL when the table is empty.
SICOM_SQL(SqlTamanhoUnidade, "SELECT MAX(CHAR_LENGTH(TRIM(CODLO))) AS TAMANHO FROM TABUNIDADE");
// Organ code length from the first PARAMORC row only.
SICOM_SQL(SqlTamanhoOrgao, "SELECT FIRST 1 TAMORGAO FROM PARAMORC");

const QString kAtencao = QStringLiteral("Atenção");
const QString kMascaraDetalhe = QStringLiteral("#,##0.00");
// The total mask has an explicit negative section, so negative unit totals print with a leading
// minus.
const QString kMascaraTotal = QStringLiteral("#,0.00;-#,0.00");

// This order is the order of the eight amount columns, both in the column list and in every row,
// so the two loops that use it must stay in step.
const char* const kValores[]
    = { "ALTERMAIS", "ALTERMENOS", "RESERVA", "RESERVAEMP", "EMPENHORD", "EMPENHO", "LIQUIDADO", "PAGO" };

// Currency arithmetic: four decimal places, exact.
qint64 Moeda(const QVariant& valor)
{
    // Missing sums arrive as null QVariants and convert to 0 here. Example: 12.3456 becomes
    // 123456, so adding many amounts never accumulates float error.
    return std::llround(valor.toDouble() * 10000.0);
}

double Reais(qint64 moeda)
{
    // Back to currency: 123456 becomes 12.3456.
    return static_cast<double>(moeda) / 10000.0;
}

using Somas = QHash<int, QHash<QString, QVariant>>;

// Merges one query's columns into the shared map. Called once per query, it fills different
// columns of the same FICHA's inner hash.
void LerSomas(Somas& somas, const QString& sql, const QDate& data, const QStringList& campos)
{
    SqlDataSet consulta(DM->Conexao, QStringLiteral("CdsPorFicha"));
    consulta.Open(sql, { data });
    for (consulta.First(); !consulta.Eof(); consulta.Next()) {
        // operator[] creates the FICHA entry even when every column is null, leaving it an empty
        // inner hash.
        QHash<QString, QVariant>& linha = somas[consulta.FieldByName(QStringLiteral("FICHA")).AsInteger()];
        for (const QString& campo : campos) {
            const Field valor = consulta.FieldByName(campo);
            // Null sums are not stored, so a later lookup of that column yields an invalid
            // QVariant, which shows as an empty cell and counts as 0 in Moeda.
            if (!valor.IsNull())
                linha.insert(campo, valor.AsFloat());
        }
    }
}

// Returns nullopt when the code has no row; otherwise the named column of the first row.
std::optional<QString> NomeDoCodigo(const QString& sql, const QString& coluna, int codigo)
{
    SqlDataSet consulta(DM->Conexao, QStringLiteral("CdsNome"));
    consulta.Open(sql, { codigo });
    if (consulta.IsEmpty())
        return std::nullopt;
    return consulta.FieldByName(coluna).AsString();
}

// A code typed by the user: digits only (blanks around are ignored).
std::optional<int> CodigoDigitado(const QString& texto)
{
    // Example: " 0042 " gives 42. Ten or more characters are refused, so toInt never overflows:
    // nine digits top out at 999,999,999.
    const QString codigo = texto.trimmed();
    if (codigo.isEmpty() || codigo.size() > 9)
        return std::nullopt;
    for (const QChar c : codigo) {
        if (!c.isDigit())
            return std::nullopt;
    }
    return codigo.toInt();
}

// The entity or group typed for the print with its name in the register; a warning (falta when the
// field is empty, desconhecido with the typed text otherwise) and nothing when there is none.
struct CodigoComNome
{
    int codigo;
    QString nome;
};
// Empty field: shows the "falta" warning. Non-digits or an unregistered code: shows "desconhecido"
// with %1 replaced by the trimmed text. Both cases return nullopt, so the caller only needs to
// stop.
std::optional<CodigoComNome> CodigoCadastrado(const QLineEdit* campo, const QString& sql,
    const QString& coluna, const QString& falta, const QString& desconhecido)
{
    if (campo->text().trimmed().isEmpty()) {
        dialogs().Warning(falta, kAtencao);
        return std::nullopt;
    }
    const std::optional<int> codigo = CodigoDigitado(campo->text());
    // A non-numeric entry skips the database lookup and falls straight into the unknown-code
    // warning.
    const std::optional<QString> nome = codigo ? NomeDoCodigo(sql, coluna, *codigo) : std::nullopt;
    if (!nome) {
        dialogs().Warning(desconhecido.arg(campo->text().trimmed()), kAtencao);
        return std::nullopt;
    }
    return CodigoComNome { *codigo, *nome };
}

// Leaving a scope code: its name beside it, or (a code not in the register) the look-up, whose
// choice (code and name) fills both; the field keeps the focus.
void ConferirCodigo(QLineEdit* campo, QLabel* rotulo, const QString& sql, const QString& coluna,
    const std::function<std::optional<std::pair<QString, QString>>()>& escolher)
{
    // The label is cleared first so that a previous name never stays beside a changed code. Empty
    // or non-numeric text simply leaves it blank.
    const std::optional<int> codigo = CodigoDigitado(campo->text());
    rotulo->clear();
    if (!codigo)
        return;
    if (const auto nome = NomeDoCodigo(sql, coluna, *codigo)) {
        rotulo->setText(*nome);
        return;
    }
    // Only an unregistered code reaches the look-up. If the user cancels it, the typed code stays
    // and the label stays empty.
    if (const auto escolha = escolher()) {
        campo->setText(escolha->first);
        rotulo->setText(escolha->second);
    }
    // Focus returns to the field only on the unregistered-code path, whether or not a choice was
    // made.
    if (campo->isEnabled() && campo->isVisible())
        campo->setFocus();
}

} // namespace

// All three per-FICHA sum queries run before the budget lines are read, so each line can find its
// amounts by FICHA in memory.
std::shared_ptr<TableRowSource> LinhasAcompanhamento(const FiltroAcompanhamento& filtro)
{
    Somas somas;
    LerSomas(
        somas, SqlAlteracoes, filtro.data, { QStringLiteral("ALTERMAIS"), QStringLiteral("ALTERMENOS") });
    LerSomas(somas, SqlReservas, filtro.data, { QStringLiteral("RESERVA") });
    LerSomas(somas, SqlSituacao, filtro.data,
        { QStringLiteral("RESERVAEMP"), QStringLiteral("EMPENHORD"), QStringLiteral("EMPENHO"),
            QStringLiteral("LIQUIDADO"), QStringLiteral("PAGO") });

    // Codes of scopes not chosen are sent as 0, so a leftover entity or group never narrows
    // another scope.
    const int entidade = filtro.escopo == FiltroAcompanhamento::Entidade ? filtro.entidade : 0;
    const int grupo = filtro.escopo == FiltroAcompanhamento::Grupo ? filtro.grupo : 0;
    const QString unidade = filtro.unidade.trimmed();
    SqlDataSet fichas(DM->Conexao, QStringLiteral("cdsFichas"));
    // Each value is repeated to fill both slots of its SqlFichas pair.
    fichas.Open(SqlFichas, { entidade, entidade, grupo, grupo, unidade, unidade });

    // Column order must match the order values are appended to each row below: seven line fields,
    // eight amounts, then three balances.
    QStringList colunas { "FICHA", "NOMEACAO", "PROJATIV", "NOME", "DOTAC", "CODLO", "UNIDADE" };
    for (const char* valor : kValores)
        colunas << QString::fromLatin1(valor);
    colunas << QStringList { "SALDODOT", "TOTRESERVA", "SALDO" };
    auto linhas = std::make_shared<TableRowSource>(colunas);
    for (fichas.First(); !fichas.Eof(); fichas.Next()) {
        const int ficha = fichas.FieldByName(QStringLiteral("FICHA")).AsInteger();
        // A FICHA with no movement gets an empty hash. Its eight amounts are then null and its
        // balances reduce to the appropriation.
        const QHash<QString, QVariant> doLinha = somas.value(ficha);
        QVariantList linha { ficha, fichas.FieldByName(QStringLiteral("NOMEACAO")).AsString(),
            fichas.FieldByName(QStringLiteral("PROJATIV")).AsString(),
            fichas.FieldByName(QStringLiteral("NOME")).AsString(),
            fichas.FieldByName(QStringLiteral("DOTAC")).AsFloat(),
            fichas.FieldByName(QStringLiteral("CODLO")).AsString(),
            fichas.FieldByName(QStringLiteral("UNIDADE")).AsString() };
        for (const char* valor : kValores)
            linha << doLinha.value(QString::fromLatin1(valor));
        auto m = [&](const char* campo) { return Moeda(doLinha.value(QLatin1String(campo))); };
        // linha.at(4) is DOTAC; ALTERMENOS is already negative. Example: 1000 + 200 + (-50) gives
        // SALDODOT 1150.
        const qint64 saldoDot = Moeda(linha.at(4)) + m("ALTERMAIS") + m("ALTERMENOS");
        // Reservations not yet committed, plus 'RD' commitments. Example: 300 - 100 + 40 gives
        // TOTRESERVA 240.
        const qint64 totReserva = m("RESERVA") - m("RESERVAEMP") + m("EMPENHORD");
        // Continuing the example: 1150 - 240 - EMPENHO 500 gives SALDO 410.
        const qint64 saldo = saldoDot - totReserva - m("EMPENHO");
        linha << Reais(saldoDot) << Reais(totReserva) << Reais(saldo);
        linhas->AddRow(linha);
    }
    return linhas;
}

// Builds the layout only; the rows are passed in ready. The page is A4 landscape with 8 mm
// margins.
std::unique_ptr<Report> RelatorioAcompanhamento(const FiltroAcompanhamento& filtro,
    const CabecalhoAcompanhamento& cabecalho, std::shared_ptr<const ReportRowSource> linhas)
{
    auto report = std::make_unique<Report>();
    report->title = QStringLiteral("Acompanhamento Orçamentário");
    report->page.size = QPageSize::A4;
    report->page.orientation = QPageLayout::Landscape;
    report->page.margins = QMarginsF(8, 8, 8, 8);
    // Body width, used for the full-width lines and the unit-name field.
    const double w = report->page.BodyWidth();
    report->rows = std::move(linhas);

    const QString exercicio = QString::number(AnoDosRelatorios(filtro.data));
    MontarCabecalhoAnexo(report->pageHeader, w, cabecalho.cliente,
        QStringLiteral("ACOMPANHAMENTO ORÇAMENTÁRIO"), cabecalho.escopo,
        QStringLiteral("Exercício: ") + exercicio);

    // Column boxes: FICHA, ELEMENTO DE DESPESA, then the nine amounts.
    constexpr double kFicha = 12, kNome = 62, kValor = 22.3;
    // campos and titulos are parallel: index i names the field and the heading of the same column.
    const QString campos[]
        = { QStringLiteral("DOTAC"), QStringLiteral("ALTERMAIS"), QStringLiteral("ALTERMENOS"),
              QStringLiteral("SALDODOT"), QStringLiteral("TOTRESERVA"), QStringLiteral("EMPENHO"),
              QStringLiteral("SALDO"), QStringLiteral("LIQUIDADO"), QStringLiteral("PAGO") };
    const QString titulos[]
        = { QStringLiteral("DOTAÇÃO\nINICIAL"), QStringLiteral("ALTER (+)"), QStringLiteral("ALTER (-)"),
              QStringLiteral("SALDO\nDOTAÇÃO"), QStringLiteral("RESERVA"), QStringLiteral("EMPENHO"),
              QStringLiteral("SALDO\nDA DOTAÇÃO"), QStringLiteral("LIQUIDADO"), QStringLiteral("PAGO") };
    // Left edge of amount column i. Example: x(0) = 74 mm and x(8) = 252.4 mm, so the last column
    // ends at 274.7 mm.
    auto x = [&](int i) { return kFicha + kNome + i * kValor; };

    // The unit group's header carries both the unit and the column titles, so the report has no
    // separate column-header band.
    ReportGroup& unidade = report->AddGroup(QStringLiteral("CODLO"));
    unidade.reprintHeader = true;
    // 21 mm fits the two title lines plus the rules at 11.5 mm and 20.5 mm.
    unidade.header.height = 21;
    unidade.header.AddLabel(QRectF(0, 1, 40, 5), QStringLiteral("Data de Referência:")).Bold();
    unidade.header.AddLabel(QRectF(40, 1, 30, 5), filtro.data.toString(QStringLiteral("dd/MM/yyyy")))
        .Named(QStringLiteral("ppLbData"));
    unidade.header.AddLabel(QRectF(0, 6, 45, 5), QStringLiteral("Unidade Orçamentária:")).Bold();
    unidade.header.AddField(QRectF(45, 6, 25, 5), QStringLiteral("CODLO"))
        .Named(QStringLiteral("DbCodlo"))
        .Bold();
    unidade.header.AddField(QRectF(70, 6, w - 70, 5), QStringLiteral("UNIDADE"))
        .Named(QStringLiteral("DbUnidade"))
        .Bold();
    unidade.header.AddLine(QPointF(0, 11.5), QPointF(w, 11.5));
    unidade.header.AddLabel(QRectF(0, 12, kFicha, 4.5), QStringLiteral("FICHA")).Font(7, true);
    unidade.header.AddLabel(QRectF(kFicha, 12, kNome, 4.5), QStringLiteral("ELEMENTO DE DESPESA"))
        .Font(7, true);
    unidade.header.AddLabel(QRectF(kFicha, 16, kNome, 4.5), QStringLiteral("PROJETO / ATIVIDADE"))
        .Font(7, true);
    for (int i = 0; i < 9; ++i)
        unidade.header.AddLabel(QRectF(x(i), 12, kValor, 8), titulos[i])
            .Font(7, true)
            .Wrap()
            .Align(Qt::AlignRight | Qt::AlignVCenter);
    unidade.header.AddLine(QPointF(0, 20.5), QPointF(w, 20.5));
    unidade.footer.height = 7;
    // The total rule spans only the amount columns, from x(0) to the right edge.
    unidade.footer.AddLine(QPointF(x(0), 0.5), QPointF(w, 0.5));
    unidade.footer.AddLabel(QRectF(0, 1, kFicha + kNome, 5), QStringLiteral("TOTAL DA UNIDADE"))
        .Font(7.5, true);
    for (int i = 0; i < 9; ++i)
        unidade.footer.AddSum(QRectF(x(i), 1, kValor, 5), SomaDe(campos[i], 0), kMascaraTotal)
            .Named(QStringLiteral("Total_") + campos[i])
            .Font(7, true)
            .Align(Qt::AlignRight | Qt::AlignVCenter);

    ReportGroup& acao = report->AddGroup(QStringLiteral("PROJATIV"));
    // The key joins CODLO and PROJATIV, for example "0201|2001". The same action in another unit
    // therefore opens a new group, and a unit change always breaks the action group.
    acao.key = [](const ReportContext& c) {
        return QVariant(c.Text(QStringLiteral("CODLO")) + u'|' + c.Text(QStringLiteral("PROJATIV")));
    };
    acao.header.height = 5;
    acao.header.AddField(QRectF(kFicha, 0, w - kFicha, 5), QStringLiteral("NOMEACAO"))
        .Named(QStringLiteral("DbNomeAcao"))
        .Font(7.5, true);

    report->detail.height = 4.5;
    report->detail.AddField(QRectF(0, 0, kFicha, 4.5), QStringLiteral("FICHA"))
        .Named(QStringLiteral("DbFicha"))
        .Font(7);
    // A long element name breaks into lines and the row grows.
    report->detail.AddField(QRectF(kFicha, 0, kNome - 1, 4.5), QStringLiteral("NOME"))
        .Named(QStringLiteral("DbNome"))
        .Font(7)
        .Memo();
    for (int i = 0; i < 9; ++i)
        report->detail.AddField(QRectF(x(i), 0, kValor, 4.5), campos[i], kMascaraDetalhe)
            .Named(QStringLiteral("Db") + campos[i])
            .Font(7)
            .Align(Qt::AlignRight | Qt::AlignVCenter);

    // The signature block starts 1 mm into the page footer, and the footer grows to fit it plus 2
    // mm.
    double altura = AdicionarBlocoAssinaturas(
        report->pageFooter, 1, w, cabecalho.dataAssinatura, cabecalho.assinaturas);
    report->pageFooter.height = std::max(report->pageFooter.height, altura + 2);

    report->list.sheetName = report->title;
    report->list.AddColumn(QStringLiteral("Unidade"), QStringLiteral("CODLO"));
    report->list.AddColumn(QStringLiteral("Projeto / Atividade"), QStringLiteral("NOMEACAO"));
    report->list.AddColumn(QStringLiteral("Ficha"), QStringLiteral("FICHA"));
    report->list.AddColumn(QStringLiteral("Elemento de Despesa"), QStringLiteral("NOME"));
    // Sheet headings flatten line breaks: "SALDO\nDOTAÇÃO" becomes "SALDO DOTAÇÃO".
    for (int i = 0; i < 9; ++i)
        report->list.AddColumn(QString(titulos[i]).replace(u'\n', u' '), campos[i], kMascaraTotal);
    return report;
}

// One dataset is reopened for both queries. An empty register or a NULL maximum reads as 0 and
// falls through to the organ length. Examples: TAMORGAO 2 gives 6, 3 or more gives 7, and a
// missing PARAMORC gives 6.
int DigitosUnidade()
{
    SqlDataSet consulta(DM->Conexao, QStringLiteral("CdsTamanho"));
    consulta.Open(SqlTamanhoUnidade);
    const int tamanho = consulta.IsEmpty() ? 0 : consulta.FieldByName(QStringLiteral("TAMANHO")).AsInteger();
    if (tamanho > 0)
        return tamanho;
    consulta.Open(SqlTamanhoOrgao);
    const int orgao = consulta.IsEmpty() ? 0 : consulta.FieldByName(QStringLiteral("TAMORGAO")).AsInteger();
    return orgao < 3 ? 6 : 7;
}

// ---- the dialog

TFrmAcompOrc::TFrmAcompOrc(const QString& dataAssinatura, const Assinaturas& assinaturas, QWidget* parent)
    : QDialog(parent)
    , m_dataAssinatura(dataAssinatura)
    , m_assinaturas(assinaturas)
{
    setObjectName(QStringLiteral("FrmAcompOrc"));
    setWindowTitle(QStringLiteral("Acompanhamento Orçamentário"));

    auto* REntidade = new QGroupBox(QStringLiteral("  Escolha o Tipo de Filtro para Entidade   "), this);
    REntidade->setObjectName(QStringLiteral("REntidade"));
    RbConsolidado = new QRadioButton(QStringLiteral("Consolidado"), REntidade);
    RbEntidade = new QRadioButton(QStringLiteral("Entidade"), REntidade);
    RbGrupo = new QRadioButton(QStringLiteral("Grupo"), REntidade);
    RbConsolidado->setChecked(true);
    // Button ids equal the FiltroAcompanhamento scope values; Consolidado is checked by default.
    auto* escopos = new QButtonGroup(REntidade);
    escopos->addButton(RbConsolidado, FiltroAcompanhamento::Consolidado);
    escopos->addButton(RbEntidade, FiltroAcompanhamento::Entidade);
    escopos->addButton(RbGrupo, FiltroAcompanhamento::Grupo);
    auto* linhaEscopo = new QHBoxLayout;
    linhaEscopo->addWidget(RbConsolidado);
    linhaEscopo->addWidget(RbEntidade);
    linhaEscopo->addWidget(RbGrupo);

    // Every code field gets this dialog's event filter, so its focus-out reaches eventFilter.
    auto novoCodigo = [this](QWidget* pai, const char* nome, const QString& rotulo, int digitos) {
        QLineEdit* campo = NovoCampoCodigo(pai, nome, rotulo, digitos, 90);
        campo->installEventFilter(this);
        return campo;
    };
    PnEmpresa = new QWidget(REntidade);
    editempresa = novoCodigo(PnEmpresa, "editempresa", QStringLiteral("Entidade"), 4);
    spEmpresa = NovoBotaoPesquisa(PnEmpresa, "spEmpresa");
    LABELEMPRESA = new QLabel(PnEmpresa);
    LABELEMPRESA->setObjectName(QStringLiteral("LABELEMPRESA"));
    DisporLinhaCodigo(PnEmpresa, QStringLiteral("Entidade:"), editempresa, spEmpresa, LABELEMPRESA);
    PnGrupo = new QWidget(REntidade);
    edgrupo = novoCodigo(PnGrupo, "edgrupo", QStringLiteral("Grupo"), 4);
    spGrupo = NovoBotaoPesquisa(PnGrupo, "spGrupo");
    LBLGRUPO = new QLabel(PnGrupo);
    LBLGRUPO->setObjectName(QStringLiteral("LBLGRUPO"));
    DisporLinhaCodigo(PnGrupo, QStringLiteral("Grupo:"), edgrupo, spGrupo, LBLGRUPO);
    auto* caixaEscopo = new QVBoxLayout(REntidade);
    caixaEscopo->addLayout(linhaEscopo);
    caixaEscopo->addWidget(PnEmpresa);
    caixaEscopo->addWidget(PnGrupo);

    dataref = NovoCampo(this, "dataref", CampoDeData(QStringLiteral("Data de Referência")));
    dataref->setMaximumWidth(110);
    // dataref is filtered too, but eventFilter acts only on the entity and group fields, so its
    // events just pass on.
    dataref->installEventFilter(this);
    // The unit field's width in digits comes from a database query run while the dialog is built.
    Editlocal = novoCodigo(this, "Editlocal", QStringLiteral("Unidade"), DigitosUnidade());
    btnpesqsubuni = NovoBotaoPesquisa(this, "btnpesqsubuni");
    auto* linhaData = new QHBoxLayout;
    linhaData->addWidget(new QLabel(QStringLiteral("Data de Referência"), this));
    linhaData->addWidget(dataref);
    linhaData->addSpacing(20);
    linhaData->addWidget(new QLabel(QStringLiteral("Unidade"), this));
    linhaData->addWidget(Editlocal);
    linhaData->addWidget(btnpesqsubuni);
    linhaData->addStretch();

    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    BtnCancela = new QPushButton(QStringLiteral("&Cancela"), this);
    BtnCancela->setObjectName(QStringLiteral("BtnCancela"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(BtnCancela);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(REntidade);
    layout->addLayout(linhaData);
    layout->addLayout(botoes);

    auto* navegacao = new NavegacaoTeclado(this);
    for (QWidget* campo : { static_cast<QWidget*>(editempresa), static_cast<QWidget*>(edgrupo),
             static_cast<QWidget*>(Editlocal) })
        navegacao->Instalar(campo);

    // Any scope click re-evaluates which code panel is shown.
    connect(escopos, &QButtonGroup::idClicked, this, [this] { REntidadeClick(); });
    connect(spEmpresa, &QToolButton::clicked, this, [this] {
        ExecutarProtegido([this] {
            if (const auto escolha = TFrmLocEmpresa::Escolher(this)) {
                editempresa->setText(QString::number(escolha->empresa));
                LABELEMPRESA->setText(escolha->nome);
            }
            return true;
        });
    });
    connect(spGrupo, &QToolButton::clicked, this, [this] {
        ExecutarProtegido([this] {
            if (const auto escolha = TFLocalizaEmpGrupo::Escolher(this)) {
                edgrupo->setText(escolha->grupo.toString());
                LBLGRUPO->setText(escolha->descricao);
            }
            return true;
        });
    });
    connect(btnpesqsubuni, &QToolButton::clicked, this, [this] {
        ExecutarProtegido([this] {
            btnpesqsubuniClick();
            return true;
        });
    });
    connect(BtnImprimir, &QPushButton::clicked, this,
        [this] { ExecutarProtegido([this] { return BtnImprimirClick(); }); });
    connect(BtnCancela, &QPushButton::clicked, this, &QDialog::reject);
    // Run once here so the default Consolidado state starts with both code panels hidden.
    REntidadeClick();
}

// Builds the dialog on the stack with the catalogue as parent and runs it modally; printing can
// repeat until it closes.
void TFrmAcompOrc::Abrir(const PedidoAnexo& pedido)
{
    TFrmAcompOrc janela(
        pedido.catalogo.vsDataAssinatura, pedido.catalogo.AssinaturasImpressao, &pedido.catalogo);
    janela.DataInicial(pedido.catalogo.DataFim);
    janela.exec();
}

void TFrmAcompOrc::DataInicial(const QString& dataFim)
{
    // Converts the catalogue's "dd.MM.yyyy" into the field's "dd/MM/yyyy". An unparseable text
    // leaves the field as it is.
    const QDate data = QDate::fromString(dataFim, QStringLiteral("dd.MM.yyyy"));
    if (data.isValid())
        dataref->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
}

void TFrmAcompOrc::REntidadeClick()
{
    // Consolidado checks neither button, so both panels hide.
    PnEmpresa->setVisible(RbEntidade->isChecked());
    PnGrupo->setVisible(RbGrupo->isChecked());
}

bool TFrmAcompOrc::eventFilter(QObject* objeto, QEvent* evento)
{
    // Leaving the entity or group edit for another field names what it typed.
    if (evento->type() == QEvent::FocusOut && !m_saindo
        && SaidaParaOutroCampo(static_cast<QFocusEvent*>(evento)->reason())
        && (objeto == editempresa || objeto == edgrupo)) {
        // The exit handlers can open a modal look-up, whose focus change would raise another
        // FocusOut on the same field. The flag blocks that re-entry and is restored when the scope
        // ends, even on an exception.
        const QScopedValueRollback<bool> saindo(m_saindo, true);
        ExecutarProtegido([this, objeto] {
            if (objeto == editempresa)
                editempresaExit();
            else
                edgrupoExit();
            return true;
        });
    }
    // The event always continues to the base filter; nothing is consumed here.
    return QDialog::eventFilter(objeto, evento);
}

void TFrmAcompOrc::editempresaExit()
{
    ConferirCodigo(editempresa, LABELEMPRESA, SqlEmpresa, QStringLiteral("NOME"),
        [this]() -> std::optional<std::pair<QString, QString>> {
            if (const auto escolha = TFrmLocEmpresa::Escolher(this))
                return std::pair { QString::number(escolha->empresa), escolha->nome };
            return std::nullopt;
        });
}

void TFrmAcompOrc::edgrupoExit()
{
    ConferirCodigo(edgrupo, LBLGRUPO, SqlGrupo, QStringLiteral("DESCRICAO"),
        [this]() -> std::optional<std::pair<QString, QString>> {
            if (const auto escolha = TFLocalizaEmpGrupo::Escolher(this))
                return std::pair { escolha->grupo.toString(), escolha->descricao };
            return std::nullopt;
        });
}

void TFrmAcompOrc::btnpesqsubuniClick()
{
    // The chooser gets the current unit code length; its choice is trimmed before going into the
    // field.
    if (const auto unidade = TFrmLocalizadespesa::Escolher(DigitosUnidade(), this))
        Editlocal->setText(unidade->codlo.trimmed());
}

bool TFrmAcompOrc::BtnImprimirClick()
{
    // Stops before any scope check when the dialog's declared fields are refused.
    if (!ConferirCamposDe(this))
        return false;
    FiltroAcompanhamento filtro;
    CabecalhoAcompanhamento cabecalho;
    cabecalho.dataAssinatura = m_dataAssinatura;
    cabecalho.assinaturas = m_assinaturas;
    if (RbEntidade->isChecked()) {
        const std::optional<CodigoComNome> entidade = CodigoCadastrado(editempresa, SqlEmpresa,
            QStringLiteral("NOME"), QStringLiteral("Empresa deve ser informada!"),
            QStringLiteral("A entidade \"%1\" não está cadastrada. Informe o código (somente números) de uma "
                           "entidade existente."));
        if (!entidade)
            return false;
        filtro.escopo = FiltroAcompanhamento::Entidade;
        filtro.entidade = entidade->codigo;
        cabecalho.escopo = QStringLiteral("Entidade: %1 - %2").arg(entidade->codigo).arg(entidade->nome);
    } else if (RbGrupo->isChecked()) {
        const std::optional<CodigoComNome> grupo = CodigoCadastrado(edgrupo, SqlGrupo,
            QStringLiteral("DESCRICAO"), QStringLiteral("Grupo deve ser informado!"),
            QStringLiteral(
                "O grupo \"%1\" não está cadastrado. Informe o código (somente números) de um grupo "
                "existente."));
        if (!grupo)
            return false;
        // A group with no member entities is refused here, before any report query runs.
        if (MembrosGrupo(QString::number(grupo->codigo)).isEmpty()) {
            dialogs().Message(kAtencao,
                QStringLiteral(
                    "Nenhuma Empresa foi Encontrada Nesse Grupo! Nada foi impresso: inclua entidades no "
                    "grupo ou escolha outro filtro."),
                MessageIcon::Information);
            return false;
        }
        filtro.escopo = FiltroAcompanhamento::Grupo;
        filtro.grupo = grupo->codigo;
        cabecalho.escopo = QStringLiteral("Grupo: %1 - %2").arg(grupo->codigo).arg(grupo->nome);
    } else {
        // Consolidado leaves the filter at its defaults: scope Consolidado and both codes 0.
        cabecalho.escopo = QStringLiteral("Consolidado");
    }

    const QString textoData = dataref->text();
    // Text made only of slashes and blanks counts as no date.
    if (QString(textoData).remove(u'/').trimmed().isEmpty()) {
        dialogs().Message(
            kAtencao, QStringLiteral("Informe a data de Referência!!!"), MessageIcon::Information);
        dataref->setFocus();
        return false;
    }
    filtro.data = TCampoData::LerData(textoData); // a day: its declaration refused anything else
    filtro.unidade = Editlocal->text().trimmed(); // digits only: its declaration refuses the rest

    const std::shared_ptr<TableRowSource> linhas = LinhasAcompanhamento(filtro);
    // An empty result shows a message and returns false, so nothing is printed.
    if (linhas->RowCount() == 0) {
        dialogs().Message(kAtencao, QStringLiteral("Nada a imprimir!"), MessageIcon::Information);
        return false;
    }
    cabecalho.cliente
        = Retorna_Entidade(filtro.escopo == FiltroAcompanhamento::Entidade ? filtro.entidade : 0);
    const std::unique_ptr<Report> report = RelatorioAcompanhamento(filtro, cabecalho, linhas);
    // Passes the entity and group codes, each 0 unless its scope was chosen.
    report->entity
        = ReportDocument::EntityPart(filtro.escopo == FiltroAcompanhamento::Entidade ? filtro.entidade : 0,
            filtro.escopo == FiltroAcompanhamento::Grupo ? filtro.grupo : 0);
    // ISO date, for example "2024-12-31" style.
    report->period = filtro.data.toString(QStringLiteral("yyyy-MM-dd"));
    // A registered print hook replaces the default print call when set.
    if (ImpressoraAnexos)
        ImpressoraAnexos(*report);
    else
        RBPrint(*report, this);
    return true;
}

} // namespace sicom
