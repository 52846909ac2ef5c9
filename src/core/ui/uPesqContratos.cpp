/*
 * Runs the contract search window. Pesquisar checks and normalises the filters, MontarConsulta
 * turns the filled ones into a parameterised query, and cdsContratos opens it. FiltrarOrigem then
 * hides contracts of the other kind for the calling window, and the grid shows the result. A
 * listener on cdsContratos calls AoMoverRegistro, which refreshes the footer amounts and loads the
 * full object through cdsObjeto. EscolherCodigo runs the window modally and returns the current
 * row's CODIGO. FORM_ORIGEM, Licitacao and Fornecedor must be set before the window is shown,
 * because showEvent reads them.
 */
#include "core/ui/uPesqContratos.h"

#include "core/base/Funcoes.h"
#include "core/data/DataSetModel.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/GradeCampos.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/PesquisaComum.h"
#include "core/ui/uAppException.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace sicom {

// Holds a date as "dd.MM.yyyy" for the program's run. MontarConsulta overwrites it from edAtivo
// when that field has a date, and otherwise reuses the value left by an earlier search. So once it
// is valid, the "active on" condition is applied even if edAtivo is later empty.
QString DATA_EMPENHO;
// The destructor clears this only when it points at the window being destroyed.
TfrmPesqContratos* frmPesqContratos = nullptr;

namespace {

// Every field named in kColunas, kValoresDespesa and kValoresReceita, and TIPO_CONTRATO, must be
// selected here. DTADITAMENTO is the latest closing date among the contract's amendments. The
// trailing space lets "Where " follow directly.
const QString kSelectContratos = QStringLiteral(
    "SELECT ADITADO, EMPENHADOANT,EMPENHADO,LIQUIDADOANT,LIQUIDADO,SALDOEMPENHAR,SALDOLIQUIDAR, "
    "TIPO_CONTRATO, "
    "SALDOARRECADADO, SALDOARRECADADOANT, SALDOARRECADAR, CONTRATOS.CODIGO,CONTRATOS.CODIF,"
    "CONTRATOS.CONTRATONUM,DESFOR.NOME, DTASSI,VIGENF, (select MAX(CONTRATOSADITAMENTO.DATAENCERRAMENTO) "
    "from "
    "CONTRATOSADITAMENTO where contrato=CONTRATOS.CODIGO)DTADITAMENTO, OBJETO, VALCON,DTPUBL "
    ",CONTRATOS.modali, "
    "CONTRATOS.numlic, CONTRATOS.PROCLIC, CONTRATOS.numlicmod, Contratos.Ano, Contratos.TIPOCO from "
    "CONTRATOS "
    "LEFT JOIN DESFOR ON DESFOR.CODIF=CONTRATOS.CODIF ");
// Newest year first, then by the first four characters of the code, descending. The leading space
// keeps it apart from the last condition.
const QString kOrdem
    = QStringLiteral(" order by Contratos.Ano desc, substring(Contratos.Codigo from 1 for 4) desc ");
// The pattern of a typed text "anywhere" in a LIKE with the escape character "\".
const QString kContem = QStringLiteral("CAST(? AS VARCHAR(1024)) ESCAPE '\\'");

// The empty first entry is the combo's starting value and means no modality condition is added.
const QStringList kModalidadesContrato = QStringList { QString() } + NomesModalidades();

// Uses the same format that MontarConsulta parses back; for example 5 March 2021 becomes
// "05.03.2021".
QString dataBanco(const QDate& data)
{
    return data.toString(QStringLiteral("dd.MM.yyyy"));
}

// Each entry gives a selected field, its grid heading and its width for MostrarResultados.
const ColunaResultado kColunas[] = {
    { "CODIGO", "Código", 60 },
    { "CONTRATONUM", "Nº Detalhado Contrato", 130 },
    { "PROCLIC", "Nº Licitação", 80 },
    { "NUMLICMOD", "Nº Mod. Lic.", 80 },
    { "CODIF", "Fornec.", 55 },
    { "NOME", "Fornecedor", 220 },
    { "VIGENF", "Vigência Final", 90 },
    { "DTADITAMENTO", "Aditamento", 80 },
    { "DTASSI", "Assinatura", 80 },
    { "OBJETO", "Objeto", 300 },
    { "VALCON", "Valor", 100 },
    { "DTPUBL", "Publicação", 80 },
    { "MODALI", "Modalidade", 160 },
    { "TIPOCO", "Tipo do Contrato", 100 },
};

// The field name is also the object name of the footer label that shows it, which is how
// AoMoverRegistro finds that label.
struct Valor
{
    const char* campo;
    const char* rotulo;
};

// Rows of the page shown when TIPO_CONTRATO is "P".
const Valor kValoresDespesa[] = {
    { "EMPENHADOANT", "Empenhado em exercícios anteriores:" },
    { "EMPENHADO", "Empenhado no exercício:" },
    { "LIQUIDADOANT", "Liquidado em exercícios anteriores:" },
    { "LIQUIDADO", "Liquidado no exercício:" },
    { "SALDOEMPENHAR", "Saldo a empenhar:" },
    { "SALDOLIQUIDAR", "Saldo a liquidar:" },
};

// Rows of the page shown when TIPO_CONTRATO is "R".
const Valor kValoresReceita[] = {
    { "SALDOARRECADADOANT", "Arrecadado em exercícios anteriores:" },
    { "SALDOARRECADADO", "Arrecadado no exercício:" },
    { "SALDOARRECADAR", "Saldo a arrecadar:" },
};

} // namespace

// cdsObjeto reads one contract's full object by the parameter :CODIGO; AoMoverRegistro sets that
// parameter on each row change.
TfrmPesqContratos::TfrmPesqContratos(QWidget* parent)
    : TFormBasePesq(parent)
    , cdsContratos(DM->Conexao, QStringLiteral("cdsContratos"))
    , cdsObjeto(DM->Conexao, QStringLiteral("cdsObjeto"),
          QStringLiteral("SELECT C.CODIGO, C.OBJETO_COMPLETO FROM CONTRATOS C WHERE C.CODIGO = :CODIGO"))
{
    setObjectName(QStringLiteral("frmPesqContratos"));
    setWindowTitle(QStringLiteral("Localizar Contratos"));
    PnTitulo->SetTexto(QStringLiteral("   PESQUISA DE CONTRATOS"));
    resize(1000, 680);
    // The new button and the look-up buttons of the filters have no action here.
    BtnNovo->hide();
    BtnAlterar->hide();

    // The filters must exist before LigarFiltros, which only reaches the children present when it
    // runs.
    QGroupBox* filtros = MontarFiltros();
    DBGrid1 = NovaGradeResultados();
    QWidget* rodape = MontarRodape();

    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(4, 4, 4, 4);
    corpo->setSpacing(4);
    corpo->addWidget(filtros);
    corpo->addWidget(DBGrid1, 1);
    corpo->addWidget(rodape);

    LigarFiltros(filtros);
    // The footer labels must exist before the listener is added, since AoMoverRegistro writes to
    // them.
    NavegarEm(cdsContratos);
    // The handle is kept so the destructor can remove this listener.
    m_ouvinte = cdsContratos.AddListener([this] { AoMoverRegistro(); });
    MostrarPosicao(cdsContratos);
}

// The widths 4, 6 and 5 of the contract, procurement and amendment-term codes must match the
// widths used in LigarFiltros, Pesquisar and MontarConsulta.
QGroupBox* TfrmPesqContratos::MontarFiltros()
{
    auto* filtros = new QGroupBox(Corpo);
    filtros->setObjectName(QStringLiteral("PnFiltros"));
    edtCodigo = NovoCampo(filtros, "edtCodigo", CampoCodigoAno(QStringLiteral("Contrato"), 4));
    edtDtAss = NovoCampo(filtros, "edtDtAss", CampoDeData(QStringLiteral("Assinatura")));
    edtDtPub = NovoCampo(filtros, "edtDtPub", CampoDeData(QStringLiteral("Publicação")));
    edtObjeto = NovoCampo(filtros, "edtObjeto", CampoTexto(QStringLiteral("Objeto"), 0));
    Defor = NovoCampo(filtros, "Defor", CampoDigitos(QStringLiteral("Fornecedor"), 9));
    ednome = NovoCampo(filtros, "ednome", CampoTexto(QStringLiteral("Nome do Fornecedor"), 0));
    contratonum = NovoCampo(filtros, "contratonum", CampoTexto(QStringLiteral("Nº Detalhado Contrato"), 0));
    EdProcLic = NovoCampo(filtros, "EdProcLic", CampoTexto(QStringLiteral("Processo Administrativo"), 0));
    cboModalidade = new QComboBox(filtros);
    cboModalidade->setObjectName(QStringLiteral("cboModalidade"));
    cboModalidade->addItems(kModalidadesContrato);
    edtlicitacao = NovoCampo(filtros, "edtlicitacao", CampoCodigoAno(QStringLiteral("Proc. Licitatório"), 6));
    edModalidade = NovoCampo(filtros, "edModalidade", CampoTexto(QStringLiteral("Nº Modalidade"), 0));
    edtermo = NovoCampo(filtros, "edtermo", CampoCodigoAno(QStringLiteral("Termo Aditivo"), 5));
    checkvigencia = new QCheckBox(QStringLiteral("Mostrar todos independente da vigência"), filtros);
    checkvigencia->setObjectName(QStringLiteral("checkvigencia"));
    edAtivo = NovoCampo(filtros, "edAtivo", CampoDeData(QStringLiteral("Contrato ativo em")));
    PnVigencia = new QGroupBox(QStringLiteral("Vigência Final Entre Datas"), filtros);
    PnVigencia->setObjectName(QStringLiteral("PnVigencia"));
    edFimDe = NovoCampo(PnVigencia, "edFimDe", CampoDeData(QStringLiteral("Vigência Final de")));
    edFimAte = NovoCampo(PnVigencia, "edFimAte", CampoDeData(QStringLiteral("Vigência Final até")));
    auto* vigencia = new QHBoxLayout(PnVigencia);
    vigencia->addWidget(edFimDe);
    vigencia->addWidget(new QLabel(QStringLiteral("até"), PnVigencia));
    vigencia->addWidget(edFimAte);
    // Checking "show all" hides the date-range panel. MontarConsulta also skips every validity
    // condition while the box is checked, so hidden dates have no effect.
    connect(checkvigencia, &QCheckBox::toggled, PnVigencia, &QWidget::setHidden);
    BtnPesquisar = NovoBotaoPesquisar(filtros, [this] { Pesquisar(); });

    // Columns 4 and 5 take the extra width; the search button sits at the bottom right of the last
    // row.
    auto* grade = new QGridLayout(filtros);
    grade->setContentsMargins(6, 6, 6, 6);
    grade->setHorizontalSpacing(8);
    grade->setVerticalSpacing(3);
    RotuloAcima(grade, 0, 0, QStringLiteral("Contrato"), edtCodigo);
    RotuloAcima(grade, 0, 1, QStringLiteral("Assinatura"), edtDtAss);
    RotuloAcima(grade, 0, 2, QStringLiteral("Publicação"), edtDtPub);
    RotuloAcima(grade, 0, 3, QStringLiteral("Nº Detalhado Contrato"), contratonum);
    RotuloAcima(grade, 0, 4, QStringLiteral("Objeto"), edtObjeto, 2);
    RotuloAcima(grade, 2, 0, QStringLiteral("Fornecedor"), Defor);
    RotuloAcima(grade, 2, 1, QStringLiteral("Nome do Fornecedor"), ednome, 3);
    RotuloAcima(grade, 2, 4, QStringLiteral("Processo Administrativo"), EdProcLic);
    RotuloAcima(grade, 4, 0, QStringLiteral("Modalidade"), cboModalidade, 2);
    RotuloAcima(grade, 4, 2, QStringLiteral("Proc. Licitatório"), edtlicitacao);
    RotuloAcima(grade, 4, 3, QStringLiteral("Nº Modalidade"), edModalidade);
    RotuloAcima(grade, 4, 4, QStringLiteral("Termo Aditivo"), edtermo);
    grade->addWidget(checkvigencia, 6, 0, 1, 2);
    RotuloAoLado(grade, 6, 2, QStringLiteral("Contrato ativo em"), edAtivo);
    grade->addWidget(PnVigencia, 7, 0, 1, 4);
    grade->addWidget(BtnPesquisar, 7, 5, Qt::AlignRight | Qt::AlignBottom);
    grade->setColumnStretch(4, 1);
    grade->setColumnStretch(5, 1);
    return filtros;
}

// The chosen contract's amounts, by the kind of contract, and its whole object.
QWidget* TfrmPesqContratos::MontarRodape()
{
    // Pages are stacked as expense, revenue and undefined. MostrarValores selects them by widget,
    // not by index.
    auto* rodape = new QWidget(Corpo);
    lblValor = valor(rodape, QStringLiteral("lblValor"));
    lblAditado = valor(rodape, QStringLiteral("lblAditado"));
    PageValores = new QStackedWidget(rodape);
    PageValores->setObjectName(QStringLiteral("PageValores"));
    // A generic lambda, so it takes either array. Each row's value label is named after its field,
    // while the caption label made by addRow has no name.
    const auto pagina = [this](const char* nome, const auto& valores) {
        auto* p = new QWidget(PageValores);
        p->setObjectName(QLatin1String(nome));
        auto* form = new QFormLayout(p);
        form->setContentsMargins(4, 2, 4, 2);
        form->setVerticalSpacing(1);
        for (const Valor& v : valores)
            form->addRow(QString::fromUtf8(v.rotulo), valor(p, QLatin1String(v.campo)));
        PageValores->addWidget(p);
        return p;
    };
    TabDespesa = pagina("TabDespesa", kValoresDespesa);
    TabReceita = pagina("TabReceita", kValoresReceita);
    // The undefined page's label gets no object name, so the clearing loop in AoMoverRegistro
    // leaves its text in place.
    TabIndefinido = new QWidget(PageValores);
    TabIndefinido->setObjectName(QStringLiteral("TabIndefinido"));
    auto* indefinido = new QVBoxLayout(TabIndefinido);
    auto* textoIndefinido = new QLabel(QStringLiteral("Tipo de Contrato Indefinido"), TabIndefinido);
    textoIndefinido->setAlignment(Qt::AlignCenter);
    QFont negrito = textoIndefinido->font();
    negrito.setBold(true);
    textoIndefinido->setFont(negrito);
    indefinido->addWidget(textoIndefinido);
    PageValores->addWidget(TabIndefinido);
    MemoObjeto = new QPlainTextEdit(rodape);
    MemoObjeto->setObjectName(QStringLiteral("MemoObjeto"));
    MemoObjeto->setReadOnly(true);

    auto* totais = new QFormLayout;
    totais->addRow(QStringLiteral("Valor do contrato:"), lblValor);
    totais->addRow(QStringLiteral("Valor aditado:"), lblAditado);
    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(totais);
    esquerda->addWidget(PageValores);
    auto* objeto = new QVBoxLayout;
    objeto->addWidget(new QLabel(QStringLiteral("Objeto completo"), rodape));
    objeto->addWidget(MemoObjeto, 1);
    auto* linhaRodape = new QHBoxLayout(rodape);
    linhaRodape->setContentsMargins(6, 2, 6, 2);
    linhaRodape->addLayout(esquerda);
    linhaRodape->addLayout(objeto, 1);
    // The fixed height keeps the grid as the only part that grows with the window.
    rodape->setFixedHeight(150);
    return rodape;
}

// The event filter is only installed on line edits, check boxes and combo boxes, so buttons inside
// the group keep their normal keys.
void TfrmPesqContratos::LigarFiltros(QGroupBox* filtros)
{
    // Moving through the filters with Enter and the arrows; the panel's default is the search.
    for (QWidget* w : filtros->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w))
            w->installEventFilter(this);
    connect(edtCodigo, &QLineEdit::editingFinished, this, [this] { NormalizarCampoCodigo(edtCodigo, 4); });
    connect(edtermo, &QLineEdit::editingFinished, this, [this] { NormalizarCampoCodigo(edtermo, 5); });
    // The procurement code is completed with AnoDoBanco. The call runs under ExecutarProtegido, so
    // an error goes to the global handler instead of leaving the signal.
    connect(edtlicitacao, &QLineEdit::editingFinished, this, [this] {
        ExecutarProtegido([this] {
            NormalizarCampoCodigo(edtlicitacao, 6, AnoDoBanco());
            return true;
        });
    });
}

TfrmPesqContratos::~TfrmPesqContratos()
{
    // Removes the listener before the members are destroyed.
    cdsContratos.RemoveListener(m_ouvinte);
    if (frmPesqContratos == this)
        frmPesqContratos = nullptr;
}

// Value labels are right-aligned, at least 110 wide, and named so they can be found and cleared by
// name.
QLabel* TfrmPesqContratos::valor(QWidget* pai, const QString& nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(nome);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    return l;
}

// This runs on every showing, not only the first. It reapplies the origin filter in case
// FORM_ORIGEM changed after a search. It picks the page from the origin: RECEITAS gives revenue,
// EMPENHOS gives expense, and any other origin gives undefined. A given procurement or supplier is
// written into its filter and disabled, which locks every search to it.
void TfrmPesqContratos::showEvent(QShowEvent* event)
{
    TFormBasePesq::showEvent(event);
    MostrarPosicao(cdsContratos);
    FiltrarOrigem();
    MostrarValores(FORM_ORIGEM == QLatin1String("RECEITAS") ? QStringLiteral("R")
            : FORM_ORIGEM == QLatin1String("EMPENHOS")      ? QStringLiteral("P")
                                                            : QString());
    if (!Empty(Licitacao)) {
        edtlicitacao->setText(Licitacao);
        edtlicitacao->setEnabled(false);
    }
    if (!Empty(Fornecedor)) {
        Defor->setText(Fornecedor);
        Defor->setEnabled(false);
    }
}

// Each filled filter appends one condition and its values through adicionar, so params holds the
// values in the same order as the "?" marks in the final text. An empty filter adds nothing, and
// with no filters the query has no Where clause.
QString TfrmPesqContratos::MontarConsulta(QVariantList& params)
{
    QStringList condicoes;
    const auto texto = [](const QLineEdit* e) { return e->text(); };
    const auto adicionar = [&](const QString& condicao, const QVariantList& valores) {
        condicoes << condicao;
        params << valores;
    };

    const QString codigo = NormalizaCodigoAno(texto(edtCodigo), 4);
    const QString anoCodigo = AnoDoCodigo(texto(edtCodigo));
    // The normalised code is matched anywhere in CODIGO, with LIKE wildcards in it escaped, so a
    // normalised code X is sent as "%X%".
    if (!codigo.isEmpty())
        adicionar(QStringLiteral("CODIGO like ") + kContem + u' ', { u'%' + EscapaLike(codigo) + u'%' });
    else if (!anoCodigo.isEmpty()) // only the year typed ("/17"): that year's contracts
        adicionar(QStringLiteral("CODIGO like ") + kContem + u' ',
            { QStringLiteral("%/") + EscapaLike(anoCodigo) + u'%' });
    // A date condition is added only when DataDigitada yields a date; the date itself is bound,
    // not text.
    if (const auto data = DataDigitada(edtDtAss))
        adicionar(QStringLiteral("DTASSI = ?"), { *data });
    if (const auto data = DataDigitada(edtDtPub))
        adicionar(QStringLiteral("DTPUBL = ?"), { *data });
    if (!Empty(edtObjeto->text())) {
        const FiltroPesquisa filtro = PESQUISA(QStringLiteral("OBJETO"), edtObjeto->text());
        adicionar(filtro.condition, filtro.params);
    }
    if (!Empty(EdProcLic->text()))
        adicionar(QStringLiteral("CONTRATOS.NProLi = ? "), { EdProcLic->text() });
    // The supplier field holds digits only and is compared as a number.
    if (!Empty(Defor->text()))
        adicionar(QStringLiteral("CONTRATOS.CODIF = ?"), { StrToInt(Defor->text()) });
    if (!Empty(contratonum->text()))
        adicionar(QStringLiteral("CONTRATOS.contratonum = ? "), { contratonum->text() });
    if (!Empty(ednome->text())) {
        const FiltroPesquisa filtro = PESQUISA(QStringLiteral("DESFOR.NOME"), ednome->text());
        adicionar(filtro.condition, filtro.params);
    }
    if (!cboModalidade->currentText().isEmpty())
        adicionar(QStringLiteral("contratos.modali = ? "), { cboModalidade->currentText() });
    // Uses the same year as the normalisation done on editingFinished and in Pesquisar, so a short
    // typed code is completed the same way.
    const QString processo = NormalizaCodigoAno(texto(edtlicitacao), 6, AnoDoBanco());
    if (!processo.isEmpty())
        adicionar(QStringLiteral("contratos.PROCLIC = ? "), { processo });
    if (!Empty(edModalidade->text()))
        adicionar(QStringLiteral("contratos.numlicmod like ") + kContem + QStringLiteral("  "),
            { u'%' + EscapaLike(edModalidade->text()) + u'%' });
    // Keeps the contracts that have an amendment with this term number.
    const QString termo = NormalizaCodigoAno(texto(edtermo), 5);
    if (!termo.isEmpty())
        adicionar(QStringLiteral(
                      "CONTRATOS.CODIGO in (select contratosaditamento.contrato from contratosaditamento "
                      "where contratosaditamento.termo = ?)  "),
            { termo });

    // When not checked, one validity condition is added. An "active on" date takes priority over
    // the range: a contract passes if its final validity or any amendment's closing date is on or
    // after that date.
    if (!checkvigencia->isChecked()) {
        if (const auto ativo = DataDigitada(edAtivo))
            DATA_EMPENHO = dataBanco(*ativo);
        const QDate empenho = QDate::fromString(DATA_EMPENHO, QStringLiteral("dd.MM.yyyy"));
        if (empenho.isValid()) {
            adicionar(
                QStringLiteral("(VIGENF>=? or CODIGO IN (SELECT CONTRATO FROM CONTRATOSADITAMENTO WHERE "
                               "DATAENCERRAMENTO>=?))"),
                { empenho, empenho });
        } else {
            const auto inicio = DataDigitada(edFimDe);
            const auto fim = DataDigitada(edFimAte);
            if (inicio || fim) {
                // With both dates, p is " ( Contratos.VIGENF >= ? AND  Contratos.VIGENF <= ?) "
                // and the values are [inicio, fim, inicio, fim]. With only fim, p has no
                // parentheses and the values are [fim, fim]. The contract's values come before the
                // amendment's, matching the order of the marks in the text.
                QString p, f;
                QVariantList valoresP, valoresF;
                if (inicio) {
                    p += fim ? QStringLiteral(" (") : QString();
                    p += QStringLiteral(" Contratos.VIGENF >= ?");
                    f += QStringLiteral(" AND Z.dataencerramento >= ?");
                    valoresP << *inicio;
                    valoresF << *inicio;
                }
                if (fim) {
                    p += inicio ? QStringLiteral(" AND ") : QString();
                    p += QStringLiteral(" Contratos.VIGENF <= ?");
                    p += inicio ? QStringLiteral(") ") : QString();
                    f += QStringLiteral(" AND Z.dataencerramento <= ?");
                    valoresP << *fim;
                    valoresF << *fim;
                }
                adicionar(QStringLiteral(" (") + p
                        + QStringLiteral(" OR EXISTS  (SELECT 'X' FROM contratosaditamento Z   WHERE   "
                                         "Z.contrato = Contratos.codigo ")
                        + f + QStringLiteral(" ))"),
                    valoresP + valoresF);
            }
        }
    }

    // The first condition is joined with "Where " and the rest with "  and "; kSelectContratos
    // already ends in a space.
    QString sql = kSelectContratos;
    for (int i = 0; i < condicoes.size(); ++i)
        sql += (i == 0 ? QStringLiteral("Where ") : QStringLiteral("  and ")) + condicoes[i];
    return sql;
}

// Nothing happens if ConferirCamposDe rejects the fields. The code fields are normalised so the
// text the user sees matches what is searched. A disabled procurement field is left as the caller
// wrote it.
void TfrmPesqContratos::Pesquisar()
{
    if (!ConferirCamposDe(this))
        return;
    NormalizarCampoCodigo(edtCodigo, 4);
    NormalizarCampoCodigo(edtermo, 5);
    if (edtlicitacao->isEnabled())
        NormalizarCampoCodigo(edtlicitacao, 6, AnoDoBanco());
    QVariantList params;
    const QString sql = MontarConsulta(params) + kOrdem;
    // The grid is detached before the dataset closes and reopens. Resetting m_registroMostrado
    // makes AoMoverRegistro refresh the footer even if the new current row has the same id as
    // before.
    DBGrid1->setModel(nullptr);
    cdsContratos.Close();
    m_registroMostrado = -1;
    cdsContratos.Open(sql, params);
    // The origin filter needs an open dataset to find TIPO_CONTRATO, so it comes after Open.
    FiltrarOrigem();
    MostrarResultados(DBGrid1, cdsContratos, kColunas);
    AoMoverRegistro();
    // With results, OK becomes the default button and the grid gets the focus, so Enter picks the
    // current row.
    if (!cdsContratos.IsEmpty()) {
        BtnOk->setDefault(true);
        DBGrid1->setFocus();
    }
}

// Does nothing while the dataset is closed. Any origin other than RECEITAS or EMPENHOS removes the
// filter.
void TfrmPesqContratos::FiltrarOrigem()
{
    if (!cdsContratos.Active())
        return;
    QString tipo;
    if (FORM_ORIGEM == QLatin1String("RECEITAS"))
        tipo = QStringLiteral("R");
    else if (FORM_ORIGEM == QLatin1String("EMPENHOS"))
        tipo = QStringLiteral("P");
    if (tipo.isEmpty()) {
        cdsContratos.SetFiltered(false);
        return;
    }
    // The column index is found once and captured, so each row is tested by position. With origin
    // RECEITAS, a row of kind "P" is hidden and a row of no kind stays.
    const int campo = cdsContratos.FieldIndex(QStringLiteral("TIPO_CONTRATO"));
    // A contract of no kind suits every caller.
    cdsContratos.SetFilterFunction([campo, tipo](const ClientDataSet&, const ClientDataSet::Row& row) {
        const QString valor = row.at(campo).toString();
        return valor == tipo || valor.isEmpty();
    });
    cdsContratos.SetFiltered(true);
}

// This runs after a search and whenever the dataset calls its listener.
void TfrmPesqContratos::AoMoverRegistro()
{
    MostrarPosicao(cdsContratos);
    const bool comLinha = cdsContratos.Active() && !cdsContratos.IsEmpty();
    // RecNo is 1-based, so the current visible row is RecNo minus 1, mapped to its underlying row
    // id; -1 stands for no row. An unchanged id returns early, so a notification that did not move
    // the row does not query the object again.
    const int registro = comLinha ? cdsContratos.VisibleRowId(cdsContratos.RecNo() - 1) : -1;
    if (registro == m_registroMostrado)
        return;
    m_registroMostrado = registro;
    if (!comLinha) {
        lblValor->clear();
        lblAditado->clear();
        MemoObjeto->clear();
        // Only named labels are cleared, which are the value labels. Row captions and the
        // undefined page's text keep their text.
        for (QLabel* l : PageValores->findChildren<QLabel*>())
            if (!l->objectName().isEmpty())
                l->clear();
        return;
    }
    // Values are formatted from the field definition the same way DataSetModel formats them, so
    // the footer matches the grid's display.
    const auto texto = [this](const QString& campo) {
        const int i = cdsContratos.FieldIndex(campo);
        return DataSetModel::displayText(cdsContratos.FieldDefs()[i], cdsContratos.Fields(i).Value());
    };
    lblValor->setText(texto(QStringLiteral("VALCON")));
    lblAditado->setText(texto(QStringLiteral("ADITADO")));
    // Both pages are filled whatever the contract's kind; MostrarValores then picks the visible
    // one.
    for (const Valor& v : kValoresDespesa)
        PageValores->findChild<QLabel*>(QLatin1String(v.campo))->setText(texto(QLatin1String(v.campo)));
    for (const Valor& v : kValoresReceita)
        PageValores->findChild<QLabel*>(QLatin1String(v.campo))->setText(texto(QLatin1String(v.campo)));
    MostrarValores(cdsContratos.FieldByName(QStringLiteral("TIPO_CONTRATO")).AsString());
    // The full object comes from a second query per row. It runs under ExecutarProtegido, so a
    // failure reaches the global handler and the amounts already shown stay.
    ExecutarProtegido([this] {
        cdsObjeto.Close();
        cdsObjeto.ParamByName(QStringLiteral("CODIGO"))
            .SetAsString(cdsContratos.FieldByName(QStringLiteral("CODIGO")).AsString());
        cdsObjeto.Open();
        MemoObjeto->setPlainText(cdsObjeto.IsEmpty()
                ? QString()
                : cdsObjeto.FieldByName(QStringLiteral("OBJETO_COMPLETO")).AsString());
        cdsObjeto.Close();
        return true;
    });
}

// Any kind other than "P" or "R", including empty, shows the undefined page.
void TfrmPesqContratos::MostrarValores(const QString& tipoContrato)
{
    if (tipoContrato == QLatin1String("P"))
        PageValores->setCurrentWidget(TabDespesa);
    else if (tipoContrato == QLatin1String("R"))
        PageValores->setCurrentWidget(TabReceita);
    else
        PageValores->setCurrentWidget(TabIndefinido);
}

// When a filter gains focus, the search button becomes the default again, undoing the switch to OK
// made by Pesquisar. Return, Enter and Down move to the next control and Up to the previous one;
// these keys are consumed so they do not reach the widget. In combo boxes the arrows are left
// alone, so they still change the item.
bool TfrmPesqContratos::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        BtnPesquisar->setDefault(true);
    } else if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        const bool lista = qobject_cast<QComboBox*>(watched) != nullptr;
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || (tecla == Qt::Key_Down && !lista)) {
            focusNextChild();
            return true;
        }
        if (tecla == Qt::Key_Up && !lista) {
            focusPreviousChild();
            return true;
        }
    }
    return TFormBasePesq::eventFilter(watched, event);
}

// The window lives on the stack and is gone when this returns. The result is empty when the user
// cancels, when no search was run, or when the filtered result has no rows; otherwise it is the
// CODIGO of the row under the cursor. FORM_ORIGEM is set before exec so the first showEvent
// applies it.
std::optional<QString> TfrmPesqContratos::EscolherCodigo(const QString& formOrigem, QWidget* parent)
{
    TfrmPesqContratos janela(parent);
    janela.FORM_ORIGEM = formOrigem;
    if (janela.exec() != QDialog::Accepted || !janela.cdsContratos.Active() || janela.cdsContratos.IsEmpty())
        return std::nullopt;
    return janela.cdsContratos.FieldByName(QStringLiteral("CODIGO")).AsString();
}

} // namespace sicom
