/*
 * Lets the user type the court's document number and series for the liquidations of one entity and
 * month, or for nullified invoices, and save them back. Buscar checks the filters and opens either
 * CdsLiq (VIEWLIQ rows for the documents the chosen counter numbers) or CdsNot (NOTA rows whose
 * liquidation has a negative amount), closing the other. Mostrar binds the open set to the grid,
 * leaving only the number and series editable and putting a digits-only cell on the number column.
 * Salvar checks every pending number before saving any, then rereads the list; ListaAtual tells
 * which set is being shown.
 */
#include "settings/UControleDocumento.h"

#include "core/base/Dialogs.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/DataSetModel.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/uAppException.h"
#include "generation/AjustesBase.h"
#include "settings/CelulaDigitos.h"
#include "settings/ConsultasJanela.h"
#include "settings/GravacaoPendentes.h"
#include "settings/MontagemJanela.h"
#include "settings/UControleTce.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace sicom {

namespace {

// Feeds ComboTipoDoc. The UNION ALL branch adds NF ANULADA to the choices, and BtnBuscarClick
// sends that choice to the nullified-invoice list.
SICOM_SQL(SqlTiposDeControle,
    "SELECT DISTINCT TIPO_CONTROLE FROM TCE_CONTROLE UNION ALL SELECT 'NF ANULADA' FROM CADCLI");

// Each item starts with its two-digit month, which BtnBuscarClick reads with left(2).
const QStringList kMeses { QStringLiteral("01-Janeiro"), QStringLiteral("02-Fevereiro"),
    QStringLiteral("03-Março"), QStringLiteral("04-Abril"), QStringLiteral("05-Maio"),
    QStringLiteral("06-Junho"), QStringLiteral("07-Julho"), QStringLiteral("08-Agosto"),
    QStringLiteral("09-Setembro"), QStringLiteral("10-Outubro"), QStringLiteral("11-Novembro"),
    QStringLiteral("12-Dezembro") };

// The commitment number comes with each list's own query (one round trip, whatever its size).
const QString kLiquidacoes = QStringLiteral(
    "SELECT A.PKEMP, A.NUMSUB, A.DATAE, A.DOC, A.NUMERODOC, A.SERIEDOC, B.NEMPG "
    "FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
    "WHERE C.EMPRESA = ? AND C.EXTRA = 'N' AND A.DOC IN (%1) AND EXTRACT(MONTH FROM A.DATAE) = ? "
    "AND EXTRACT(YEAR FROM A.DATAE) = (SELECT MEXER FROM CADCLI) AND CAST(A.VADEM AS NUMERIC(14,2)) > 0 "
    "ORDER BY A.DATAE, B.NEMPG");

// Parameters are entity, then month, and the year is CADCLI.MEXER. Only NOTA FISCAL liquidations
// with a negative VADEM are listed, ordered by date, commitment and note.
SICOM_SQL(kNotasAnuladas,
    "SELECT N.ID, N.PKEMP, N.NUMSUB, N.NOTA, N.SERIE, N.DTLAN, N.NUMERODOC_TCE, N.SERIEDOC_TCE, B.NEMPG "
    "FROM NOTA N INNER JOIN VIEWLIQ A ON A.PKEMP = N.PKEMP AND A.NUMSUB = N.NUMSUB "
    "INNER JOIN DESPES B ON B.PKEMP = N.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
    "WHERE C.EMPRESA = ? AND EXTRACT(MONTH FROM A.DATAE) = ? "
    "AND EXTRACT(YEAR FROM A.DATAE) = (SELECT MEXER FROM CADCLI) AND CAST(A.VADEM AS NUMERIC(14,2)) < 0 "
    "AND A.DOC = 'NOTA FISCAL' ORDER BY A.DATAE, B.NEMPG, N.NOTA");

} // namespace

// The liquidation file's document number field holds ten digits.
constexpr int kDigitosDocumento = 10;

const QString TFrmControleDocumento::kNfAnulada = QStringLiteral("NF ANULADA");

TFrmControleDocumento::TFrmControleDocumento(QWidget* parent)
    : TJanelaAbertura(parent)
    , CdsLiq(DM->Conexao, QStringLiteral("CdsLiq"))
    , CdsNot(DM->Conexao, QStringLiteral("CdsNot"))
{
    setObjectName(QStringLiteral("FrmControleDocumento"));
    setWindowTitle(QStringLiteral("Controle de Documentos da Liquidação"));
    resize(860, 540);
    // The view has no key of its own: a liquidation is its commitment and its number. The
    // numbers as they were read locate the row too, so a save never puts back over a number
    // that another workstation (or a run) wrote since: that row is refused as changed.
    CdsLiq.SetUpdateTable(QStringLiteral("VIEWLIQ"));
    CdsLiq.SetKeyFields({ QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"), QStringLiteral("NUMERODOC"),
        QStringLiteral("SERIEDOC") });
    // Notes are located by ID together with the numbers as read, by the same rule as the
    // liquidations.
    CdsNot.SetUpdateTable(QStringLiteral("NOTA"));
    CdsNot.SetKeyFields(
        { QStringLiteral("ID"), QStringLiteral("NUMERODOC_TCE"), QStringLiteral("SERIEDOC_TCE") });

    PnTitulo = TPainelTitulo::Novo(this, windowTitle());

    ComboEntidade = new QComboBox(this);
    ComboEntidade->setObjectName(QStringLiteral("ComboEntidade"));
    ComboEntidade->setMinimumWidth(320);
    ComboTipoDoc = new QComboBox(this);
    ComboTipoDoc->setObjectName(QStringLiteral("ComboTipoDoc"));
    ComboTipoDoc->setMinimumWidth(130);
    ComboMes = new QComboBox(this);
    ComboMes->setObjectName(QStringLiteral("ComboMes"));
    ComboMes->addItems(kMeses);
    // No month is chosen at first, so Buscar asks for one.
    ComboMes->setCurrentIndex(-1);
    ComboMes->setMinimumWidth(130);
    BtnBuscar = new QPushButton(QStringLiteral("Buscar"), this);
    BtnBuscar->setObjectName(QStringLiteral("BtnBuscar"));
    // With autoDefault off, Enter in the dialog does not start a search.
    BtnBuscar->setAutoDefault(false);

    auto* filtros = new QGridLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Entidade:"), this), 0, 0);
    filtros->addWidget(ComboEntidade, 1, 0);
    filtros->addWidget(new QLabel(QStringLiteral("Tipo de Documento:"), this), 0, 1);
    filtros->addWidget(ComboTipoDoc, 1, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Mês:"), this), 0, 2);
    filtros->addWidget(ComboMes, 1, 2);
    filtros->addWidget(BtnBuscar, 1, 3);
    filtros->setColumnStretch(4, 1);

    DBGrid1 = new TGORVDBGridConsulta(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetPrimeiraLinhaAoOrdenar(true);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    // The court's document numbers are whole numbers as wide as the liquidation file's field.
    for (const char* campo : { "NUMERODOC", "NUMERODOC_TCE" })
        DBGrid1->SetFormaCelula(QLatin1String(campo),
            TGORVDBGridConsulta::FormaCelula { TGORVDBGridConsulta::TipoCelula::Digitos, kDigitosDocumento });
    LabRegistros = new QLabel(this);
    LabRegistros->setObjectName(QStringLiteral("LabRegistros"));

    QFrame* barraBotoes = NovaBarraBotoes(this);
    QHBoxLayout* botoes = LayoutBarra(barraBotoes);
    BtnControle = NovoBotao(botoes, barraBotoes, "BtnControle", QStringLiteral("Controle"), 8);
    botoes->addStretch(1);
    BtnSalvar = NovoBotao(botoes, barraBotoes, "BtnSalvar", QStringLiteral("Salvar"), 0);
    BtnFechar = NovoBotao(botoes, barraBotoes, "BtnFechar", QStringLiteral("Fechar"), 2);

    connect(BtnBuscar, &QPushButton::clicked, this, Protegido([this] { BtnBuscarClick(); }));
    connect(BtnSalvar, &QPushButton::clicked, this, Protegido([this] { BtnSalvarClick(); }));
    connect(BtnControle, &QPushButton::clicked, this, Protegido([this] { BtnControleClick(); }));
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Both lists are registered, and BtnSalvarClick saves whichever one is shown.
    GuardarPendentes({ &CdsLiq, &CdsNot }, [this] { return BtnSalvarClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PnTitulo);
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 4, 8, 8);
    corpo->addLayout(filtros);
    corpo->addWidget(DBGrid1, 1);
    corpo->addWidget(LabRegistros);
    layout->addLayout(corpo, 1);
    layout->addWidget(barraBotoes);
}

void TFrmControleDocumento::FormShow()
{
    // The entity and type combos are refilled on each FormShow.
    PreencherEntidades(ComboEntidade);
    ComboTipoDoc->clear();
    // Uses the shared DM->CdsAux2 with its filter off and closes it afterwards; each type is added
    // trimmed, so BtnBuscarClick compares like with like.
    SqlDataSet& aux = DM->CdsAux2;
    aux.SetFiltered(false);
    aux.Close();
    aux.Open(SqlTiposDeControle);
    for (aux.First(); !aux.Eof(); aux.Next())
        ComboTipoDoc->addItem(aux.Fields(0).AsString().trimmed());
    aux.Close();
    // No type is preselected; an empty type makes AbrirLiquidacoes list the documents of every
    // counter.
    ComboTipoDoc->setCurrentIndex(-1);
}

SqlDataSet* TFrmControleDocumento::ListaAtual()
{
    // The grid's data set decides which list is current; anything else, such as no list shown yet,
    // gives nullptr.
    ClientDataSet* mostrada = DBGrid1->DataSet();
    if (mostrada == &CdsLiq)
        return &CdsLiq;
    if (mostrada == &CdsNot)
        return &CdsNot;
    return nullptr;
}

void TFrmControleDocumento::BtnBuscarClick()
{
    // Another list replaces the one typed into.
    if (!PodeDeixarPendentes())
        return;
    const std::optional<int> entidade = EntidadeEscolhida(ComboEntidade);
    if (!entidade) {
        dialogs().Warning(QStringLiteral("Escolher uma Entidade !"));
        ComboEntidade->setFocus();
        return;
    }
    if (ComboMes->currentIndex() < 0) {
        dialogs().Warning(QStringLiteral("Escolher um período !"));
        ComboMes->setFocus();
        return;
    }
    // Example: "03-Março" gives month 3.
    const int mes = ComboMes->currentText().left(2).toInt();
    const QString tipo = ComboTipoDoc->currentText().trimmed();
    if (tipo == kNfAnulada)
        AbrirNotasAnuladas(*entidade, mes);
    else
        AbrirLiquidacoes(*entidade, mes, tipo);
    // Both openers bind the grid through Mostrar, so ListaAtual returns the set just opened.
    if (ListaAtual()->IsEmpty())
        dialogs().Information(QStringLiteral("Nada a listar!"));
}

void TFrmControleDocumento::AbrirLiquidacoes(int entidade, int mes, const QString& tipo)
{
    // Each counter lists the documents it numbers; without a known kind, every numbered one.
    QStringList documentos = AjustesBase::DocumentosDoContador(tipo);
    // Example: with a type that numbers no documents, the documents of every counter from
    // TiposDeContador are gathered.
    if (documentos.isEmpty())
        for (const QString& contador : AjustesBase::TiposDeContador())
            documentos << AjustesBase::DocumentosDoContador(contador);
    // The parameter order follows the placeholders: entity, one per document, then month.
    QVariantList parametros { entidade };
    for (const QString& documento : std::as_const(documentos))
        parametros << documento;
    parametros << mes;
    // The grid drops its model before either set closes. The other list is closed so only one set
    // is open.
    DBGrid1->setModel(nullptr);
    CdsNot.Close();
    CdsLiq.Close();
    // Example: with documents A and B, %1 becomes "?,?" and the parameters are entity, A, B,
    // month.
    CdsLiq.Open(kLiquidacoes.arg(QStringList(documentos.size(), QStringLiteral("?")).join(u',')), parametros);
    Mostrar(CdsLiq);
}

void TFrmControleDocumento::AbrirNotasAnuladas(int entidade, int mes)
{
    DBGrid1->setModel(nullptr);
    CdsLiq.Close();
    CdsNot.Close();
    CdsNot.Open(kNotasAnuladas, { entidade, mes });
    Mostrar(CdsNot);
}

// Any set other than CdsLiq is shown with the note columns.
void TFrmControleDocumento::Mostrar(SqlDataSet& lista)
{
    DataSetModel* modelo = nullptr;
    if (&lista == &CdsLiq) {
        modelo = MostrarNaGrade(DBGrid1, &CdsLiq,
            { { QStringLiteral("NEMPG"), QStringLiteral("Empenho") },
                { QStringLiteral("PKEMP"), QStringLiteral("Lançto.") },
                { QStringLiteral("NUMSUB"), QStringLiteral("Sub") },
                { QStringLiteral("DATAE"), QStringLiteral("Data") },
                { QStringLiteral("DOC"), QStringLiteral("Documento") },
                { QStringLiteral("NUMERODOC"), QStringLiteral("Nº Documento TCE") },
                { QStringLiteral("SERIEDOC"), QStringLiteral("Série") } });
        modelo->setEditableFields({ QStringLiteral("NUMERODOC"), QStringLiteral("SERIEDOC") });
        DigitosSo(modelo->columnOfField(QStringLiteral("NUMERODOC")));
    } else {
        modelo = MostrarNaGrade(DBGrid1, &CdsNot,
            { { QStringLiteral("NEMPG"), QStringLiteral("Empenho") },
                { QStringLiteral("PKEMP"), QStringLiteral("Lançto.") },
                { QStringLiteral("NUMSUB"), QStringLiteral("Sub") },
                { QStringLiteral("NOTA"), QStringLiteral("Nota Fiscal") },
                { QStringLiteral("SERIE"), QStringLiteral("Série") },
                { QStringLiteral("DTLAN"), QStringLiteral("Data") },
                { QStringLiteral("NUMERODOC_TCE"), QStringLiteral("Nº Documento TCE") },
                { QStringLiteral("SERIEDOC_TCE"), QStringLiteral("Série TCE") } });
        modelo->setEditableFields({ QStringLiteral("NUMERODOC_TCE"), QStringLiteral("SERIEDOC_TCE") });
        DigitosSo(modelo->columnOfField(QStringLiteral("NUMERODOC_TCE")));
    }
    modelo->setReadOnly(false);
    AjustarColunas(DBGrid1, 130);
    // The label counts the rows of the set as opened.
    LabRegistros->setText(QStringLiteral(".: %1 Registros encontrados.").arg(lista.RecordCount()));
}

// One TCelulaDigitos is made on first use, wrapping the grid's default delegate, and then moved
// between columns.
void TFrmControleDocumento::DigitosSo(int coluna)
{
    // The court's document number is a number: a text with letters is refused, never stored
    // as its digits.
    if (!m_celulaNumero)
        m_celulaNumero = new TCelulaDigitos(
            DBGrid1->itemDelegate(), kDigitosDocumento, QStringLiteral("EditorNumeroDoc"), DBGrid1);
    // Removed from every column that holds it first, because that column index may now be a
    // different field of the other list.
    for (int i = 0; i < DBGrid1->model()->columnCount(); ++i)
        if (DBGrid1->itemDelegateForColumn(i) == m_celulaNumero)
            DBGrid1->setItemDelegateForColumn(i, nullptr);
    DBGrid1->setItemDelegateForColumn(coluna, m_celulaNumero);
}

bool TFrmControleDocumento::BtnSalvarClick()
{
    // No list, or a closed one, means nothing to save; returning true lets the pending guard let
    // the window go.
    SqlDataSet* lista = ListaAtual();
    if (!lista || !lista->Active())
        return true;
    const bool notas = lista == &CdsNot;
    // The cell still open is checked with the others (GravarPendentes would post it after them).
    if (!PostarEditorAberto(this))
        return false;
    // A number that reached a row otherwise than through the cell's editor (a paste) is still
    // the court's number: digits only.
    if (lista->State() != DataSetState::Browse)
        lista->Post();
    // The number field is read by its index from each pending change.
    const int numero
        = lista->FieldIndex(notas ? QStringLiteral("NUMERODOC_TCE") : QStringLiteral("NUMERODOC"));
    // An empty text matches as well, so a number may be cleared.
    static const QRegularExpression digitos(QStringLiteral("^\\d*$"));
    // One row refused keeps every row from being saved: the message says so.
    const QString nadaGravado
        = QStringLiteral("\nNenhuma linha foi gravada: corrija esta para gravar as demais.");
    // Every pending change is checked before anything is written, and deleted rows are skipped.
    // Example: "12A" fails the first test, and "12345678901" (eleven digits) fails the second.
    for (const ClientDataSet::Change& mudanca : lista->PendingChanges()) {
        const QString texto = mudanca.newValues.value(numero).toString().trimmed();
        if (mudanca.status != RowStatus::Deleted && !digitos.match(texto).hasMatch()) {
            dialogs().Warning(
                QStringLiteral("O Nº Documento TCE deve ter somente dígitos: \"%1\".").arg(texto)
                + nadaGravado);
            return false;
        }
        if (mudanca.status != RowStatus::Deleted && texto.size() > kDigitosDocumento) {
            dialogs().Warning(QStringLiteral("O Nº Documento TCE aceita no máximo %1 dígitos: \"%2\".")
                                  .arg(kDigitosDocumento)
                                  .arg(texto)
                + nadaGravado);
            return false;
        }
    }
    // Passes failure and success texts worded for the kind of list being saved.
    const bool gravou = GravarPendentes(this, *lista,
        notas ? QStringLiteral("Erro ao Gravar o Registro da NF !")
              : QStringLiteral("Erro ao Gravar o Registro!"),
        notas ? QStringLiteral("Registro NF Gravado com Sucesso!!!")
              : QStringLiteral("Registro Gravado com Sucesso!!!"));
    if (gravou) {
        // The model is dropped before Refresh, then Mostrar rebuilds it along with the row count
        // label and the digits cell.
        DBGrid1->setModel(nullptr);
        lista->Refresh();
        Mostrar(*lista);
    }
    return gravou;
}

void TFrmControleDocumento::BtnControleClick()
{
    // Runs modally for the chosen entity, which is empty when none is picked.
    TFrmControleTce controle(this, EntidadeEscolhida(ComboEntidade));
    controle.exec();
}

} // namespace sicom
