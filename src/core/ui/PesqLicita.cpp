/*
 * The tender search window: a filter group sits above a results grid on the purchasing search
 * base. Each search builds one SELECT over CADLICITACAO left-joined to CADLIC, with a placeholder
 * and a parameter for every filled filter, then reopens Query1 and shows it with fixed columns.
 * The first showing runs a search by itself. Rows are coloured by the SITUACAO text that the query
 * derives from B.COMP, and EscolherProcesso runs the window modally and returns the PROCLIC of the
 * current row.
 */
#include "core/ui/PesqLicita.h"

#include "core/base/Funcoes.h"
#include "core/data/DataSetModel.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/GradeCampos.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/PesquisaComum.h"
#include "core/ui/uAppException.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace sicom {

TFrmPesqLicita* FrmPesqLicita = nullptr;

namespace {

// The MODALIDADE column is built from the Modalidades() list, so its codes and names come from
// that list. A code not in the list gives an empty text.
QString casoModalidade()
{
    // Trimmed: a CASE of texts is as wide as its longest one.
    QString caso = QStringLiteral("CAST(TRIM(CASE A.MODLIC");
    for (const Modalidade& m : Modalidades())
        caso += QStringLiteral(" WHEN '%1' THEN '%2'").arg(m.codigo, m.nome);
    return caso + QStringLiteral(" ELSE '' END) AS VARCHAR(25)) AS MODALIDADE, ");
}

// ANO and NUMERO are cut from PROCLIC at characters 8–9 and 1–6, so ORDER BY 1, 2 sorts by the
// two-character year and then the number. The SITUACAO CASE sends an unlisted or null B.COMP, as
// with no CADLIC row, to ENCERRADA.
const QString kSelect = QStringLiteral("SELECT SUBSTRING(A.PROCLIC FROM 8 FOR 2) AS ANO, SUBSTRING(A.PROCLIC "
                                       "FROM 1 FOR 6) AS NUMERO, A.NLICITACAO, "
                                       "A.EMPRESA, A.PROCLIC, A.MODLIC, A.LICITACAO, ")
    + casoModalidade()
    + QStringLiteral(
        "A.NUMLIC, B.PROCESSO, B.EMPRESA AS EMPRESALIC, B.PROCLIC AS NUMLIC_INTEG, "
        "CAST(SUBSTRING(A.OBS FROM 1 FOR 50) AS VARCHAR(50)) AS OBS, "
        "CAST(TRIM(CASE B.COMP WHEN '0' THEN 'INICIADA' WHEN '1' THEN 'ABERTA' WHEN '2' THEN 'CLASSIFICADA' "
        "WHEN '3' THEN 'ENCERRADA' WHEN '4' THEN 'ANULADA' WHEN '5' THEN 'DESERTA' WHEN '6' THEN "
        "'FRACASSADA' "
        "WHEN '7' THEN 'REVOGADA' ELSE 'ENCERRADA' END) AS VARCHAR(12)) AS SITUACAO "
        "FROM CADLICITACAO A LEFT JOIN CADLIC B ON B.NUMLIC = A.NUMLIC WHERE (A.NLICITACAO IS NOT NULL) ");

// The last entry, an empty text, is the default chosen in the constructor. It adds no condition,
// because condicaoSituacao has no key for it.
const QStringList kSituacoes { QStringLiteral("ABERTA"), QStringLiteral("CLASSIFICADA"),
    QStringLiteral("ENCERRADA"), QStringLiteral("ANULADA"), QStringLiteral("DESERTA"),
    QStringLiteral("FRACASSADA"), QStringLiteral("REVOGADA"), QString() };

QString condicaoSituacao(const QString& situacao)
{
    // ENCERRADA also takes a null B.COMP, matching the SELECT's ELSE. ABERTA takes both '0' and
    // '1', although the column shows '0' as INICIADA.
    static const QHash<QString, QString> condicoes {
        { QStringLiteral("ABERTA"), QStringLiteral("AND ((B.COMP = '0') OR (B.COMP = '1')) ") },
        { QStringLiteral("CLASSIFICADA"), QStringLiteral("AND (B.COMP = '2') ") },
        { QStringLiteral("ENCERRADA"), QStringLiteral("AND (COALESCE(B.COMP, '3') = '3') ") },
        { QStringLiteral("ANULADA"), QStringLiteral("AND (B.COMP = '4') ") },
        { QStringLiteral("DESERTA"), QStringLiteral("AND (B.COMP = '5') ") },
        { QStringLiteral("FRACASSADA"), QStringLiteral("AND (B.COMP = '6') ") },
        { QStringLiteral("REVOGADA"), QStringLiteral("AND (B.COMP = '7') ") },
    };
    // Any text not in the table, the empty one included, gives an empty condition.
    return condicoes.value(situacao);
}

// Each entry gives a result field, its caption and its width in pixels, in display order.
const ColunaResultado kColunas[] = {
    { "PROCLIC", "Proc. Licitatório", 100 },
    { "EMPRESA", "UG", 40 },
    { "MODALIDADE", "Modalidade", 170 },
    { "LICITACAO", "Nº", 70 },
    { "OBS", "Objeto", 330 },
    { "PROCESSO", "Proc. Adm. Integrado", 130 },
    { "NUMLIC_INTEG", "Proc. Lic. Integrado", 120 },
    { "SITUACAO", "Situação", 95 },
};

} // namespace

TFrmPesqLicita::TFrmPesqLicita(QWidget* parent)
    : TFormBasePesqCompras(parent)
    , Query1(DM->Conexao, QStringLiteral("Query1"))
{
    setObjectName(QStringLiteral("FrmPesqLicita"));
    setWindowTitle(QStringLiteral(" Pesquisa de Licitações (Integrada / Avulsa)"));
    resize(960, 560);
    BtnNovo->hide();
    BtnAlterar->hide();
    PnExcluir->hide();

    auto* filtros = new QGroupBox(Corpo);
    filtros->setObjectName(QStringLiteral("PnFiltros"));
    edtlicitacao = NovoCampo(filtros, "edtlicitacao", CampoCodigoAno(QStringLiteral("Proc. Licitatório"), 6));
    edAno = NovoCampo(filtros, "edAno", CampoDigitos(QStringLiteral("Ano"), 4));
    cboModalidade = new QComboBox(filtros);
    cboModalidade->setObjectName(QStringLiteral("cboModalidade"));
    cboModalidade->setEditable(true); // left blank for any modality
    DeclararCampo(cboModalidade, CampoTexto(QStringLiteral("Modalidade"), 0, CaixaCampo::Maiusculas));
    cboModalidade->addItems(NomesModalidades());
    // Index -1 leaves the box blank, so the first search has no modality filter.
    cboModalidade->setCurrentIndex(-1);
    edModalidade = NovoCampo(filtros, "edModalidade", CampoTexto(QStringLiteral("Nº Modalidade"), 0));
    edDesc = NovoCampo(filtros, "edDesc", CampoTexto(QStringLiteral("Objeto"), 0));
    cboSituacao = new QComboBox(filtros);
    cboSituacao->setObjectName(QStringLiteral("cboSituacao"));
    cboSituacao->addItems(kSituacoes);
    cboSituacao->setCurrentIndex(kSituacoes.size() - 1);
    editempresa = NovoCampo(filtros, "editempresa", CampoDigitos(QStringLiteral("UG"), 6));
    edProcAdm = NovoCampo(filtros, "edProcAdm", CampoTexto(QStringLiteral("Proc. Adm. Integrado"), 0));
    BtnPesquisar = NovoBotaoPesquisar(filtros, [this] { Pesquisar(); });
    // The process number is normalised when the field is left. MontarConsulta normalises it again,
    // so a search started while the field still has focus also sees the normalised text.
    connect(edtlicitacao, &QLineEdit::editingFinished, this, [this] {
        ExecutarProtegido([this] {
            NormalizarCampoCodigo(edtlicitacao, 6, AnoDoBanco());
            return true;
        });
    });

    auto* grade = new QGridLayout(filtros);
    grade->setContentsMargins(6, 6, 6, 6);
    grade->setVerticalSpacing(3);
    RotuloAcima(grade, 0, 0, QStringLiteral("Proc. Licitatório"), edtlicitacao);
    RotuloAcima(grade, 0, 1, QStringLiteral("Ano"), edAno);
    RotuloAcima(grade, 0, 2, QStringLiteral("Modalidade"), cboModalidade);
    RotuloAcima(grade, 0, 3, QStringLiteral("Nº Modalidade"), edModalidade);
    RotuloAcima(grade, 0, 4, QStringLiteral("Situação"), cboSituacao);
    RotuloAcima(grade, 2, 0, QStringLiteral("Objeto"), edDesc, 3);
    RotuloAcima(grade, 2, 3, QStringLiteral("UG"), editempresa);
    RotuloAcima(grade, 2, 4, QStringLiteral("Proc. Adm. Integrado"), edProcAdm);
    grade->addWidget(BtnPesquisar, 3, 5);
    grade->setColumnStretch(2, 1);

    DBGrid1 = NovaGradeResultados();
    // The row's text tells its situation: running black, closed navy, anything else red.
    DBGrid1->SetOnDrawColumnCell(
        [this](QPainter* painter, QStyleOptionViewItem& option, const QModelIndex& index) {
            // Cells outside an open query's rows keep the grid's default drawing.
            if (!Query1.Active() || index.row() >= Query1.RecordCount())
                return;
            const QColor cor = CorSituacao(
                Query1.VisibleValue(index.row(), Query1.FieldIndex(QStringLiteral("SITUACAO"))).toString());
            // Black rows return without further drawing and keep the grid's own painting. Other
            // colours redraw the cell with only the text colour changed.
            if (cor == QColor(Qt::black))
                return;
            option.palette.setColor(QPalette::Text, cor);
            DBGrid1->DefaultDrawColumnCell(painter, option, index);
        });

    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);
    corpo->addWidget(filtros);
    corpo->addWidget(DBGrid1, 1);

    // The listener keeps the position display current as Query1 moves. The destructor removes it
    // by handle before the Query1 member is destroyed.
    NavegarEm(Query1);
    m_ouvinte = Query1.AddListener([this] { MostrarPosicao(Query1); });
    MostrarPosicao(Query1);
}

TFrmPesqLicita::~TFrmPesqLicita()
{
    Query1.RemoveListener(m_ouvinte);
    if (FrmPesqLicita == this)
        FrmPesqLicita = nullptr;
}

QColor TFrmPesqLicita::CorSituacao(const QString& situacao)
{
    if (situacao == QLatin1String("INICIADA") || situacao == QLatin1String("ABERTA")
        || situacao == QLatin1String("CLASSIFICADA"))
        return Qt::black;
    if (situacao == QLatin1String("ENCERRADA"))
        return QColor(0, 0, 128); // navy
    return Qt::red;
}

void TFrmPesqLicita::showEvent(QShowEvent* event)
{
    TFormBasePesqCompras::showEvent(event);
    // Only the first showing searches; a window shown again keeps its last filters and results.
    if (m_pesquisou)
        return;
    m_pesquisou = true;
    ExecutarProtegido([this] {
        Pesquisar();
        return true;
    });
}

QString TFrmPesqLicita::MontarConsulta(QVariantList& params)
{
    const QString anoBanco = AnoDoBanco();
    NormalizarCampoCodigo(edtlicitacao, 6, anoBanco);

    QString sql = kSelect;
    // Each condition ends in a placeholder and its value is appended in the same order, which
    // keeps the ? marks and params aligned.
    const auto adicionar = [&](const QString& condicao, const QVariant& valor) {
        sql += condicao + QStringLiteral("? ");
        params << valor;
    };
    const QString processo = NormalizaCodigoAno(edtlicitacao->text(), 6, anoBanco);
    if (!processo.isEmpty())
        adicionar(QStringLiteral(" AND A.PROCLIC = "), processo);
    if (!Empty(edAno->text()))
        adicionar(
            QStringLiteral(" AND SUBSTRING(A.PROCLIC FROM 8 FOR 2) = "), Right(edAno->text().trimmed(), 2));
    // The picked or typed name is turned into a code, and an empty code adds no condition.
    const QString modalidade = CodigoModalidade(cboModalidade->currentText());
    if (!modalidade.isEmpty())
        adicionar(QStringLiteral(" AND A.MODLIC = "), modalidade);
    if (!Empty(edModalidade->text()))
        adicionar(QStringLiteral(" AND A.LICITACAO = "), edModalidade->text());
    if (!Empty(editempresa->text()))
        adicionar(QStringLiteral(" AND A.EMPRESA = "), StrToInt(editempresa->text()));
    if (!Empty(edProcAdm->text()))
        adicionar(QStringLiteral(" AND B.PROCESSO = "), edProcAdm->text());
    if (!Empty(edDesc->text())) {
        // The Objeto text goes through EscapaLike, is matched with backslash as the LIKE escape,
        // and is wrapped in % so it can match anywhere in OBS. The CAST gives the parameter a
        // fixed type.
        sql += QStringLiteral(" AND A.OBS LIKE CAST(? AS VARCHAR(1024)) ESCAPE '\\' ");
        params << u'%' + EscapaLike(edDesc->text()) + u'%';
    }
    // The situation clause brings its own leading AND and takes no parameter.
    sql += condicaoSituacao(cboSituacao->currentText());
    return sql + QStringLiteral(" ORDER BY 1, 2");
}

void TFrmPesqLicita::Pesquisar()
{
    // A field that fails its check stops the search before any query is built.
    if (!ConferirCamposDe(this))
        return;
    QVariantList params;
    const QString sql = MontarConsulta(params);
    // The grid's model is detached before Query1 closes and reopens, and MostrarResultados then
    // lays out the fixed columns on the new result.
    DBGrid1->setModel(nullptr);
    Query1.Close();
    Query1.Open(sql, params);
    MostrarResultados(DBGrid1, Query1, kColunas);
    MostrarPosicao(Query1);
    DBGrid1->setFocus();
}

std::optional<QString> TFrmPesqLicita::EscolherProcesso(QWidget* parent)
{
    TFrmPesqLicita janela(parent);
    // A cancel, a closed query or a query with no rows gives no process.
    if (janela.exec() != QDialog::Accepted || !janela.Query1.Active() || janela.Query1.IsEmpty())
        return std::nullopt;
    return janela.Query1.FieldByName(QStringLiteral("PROCLIC")).AsString();
}

} // namespace sicom
