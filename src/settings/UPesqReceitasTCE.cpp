/*
 * A non-modal search over the court's revenue table, which Abrir loads into CdsPesqRec from the
 * local "TD" path. Typing in the edit refilters the rows through Localizar and Encontra. Enter on
 * the grid or a double click runs PegaCodigo, which refuses summary rows and hands the canonical
 * code to the owning TFrmConfigReceita before closing. PintarCelula colours summary rows and the
 * code cell of analytic rows. Localizar and PegaCodigo do nothing until Abrir has activated the
 * data set.
 */
#include "settings/UPesqReceitasTCE.h"

#include "core/base/Caminhos.h"
#include "core/base/CodigosTce.h"
#include "core/base/Dialogs.h"
#include "core/base/Funcoes.h"
#include "core/data/DataSetModel.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/uAppException.h"
#include "generation/Ret.h"
#include "generation/TabelaReceitasTce.h"
#include "settings/MontagemJanela.h"
#include "settings/UConfigReceita.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace sicom {

namespace {

const QString kCodigo = QStringLiteral("CODIGO");
const QString kEspecificacao = QStringLiteral("ESPECIFICACAO");
const QString kTipo = QStringLiteral("TIPO");
const QString kSintetica = QStringLiteral("Sintética");

const QColor kFundoSintetica(0x00, 0x80, 0x80); // teal
const QColor kTextoSintetica(0xF7, 0xDE, 0x9C); // $009CDEF7
const QColor kFundoCodigoAnalitica(0xFF, 0x80, 0x80); // $008080FF

// Summary codes of the court's table that its TIPO does not mark as such.
bool ContaSinteticaReservada(const QString& codigo)
{
    // Both sides go through CodigoTceCanonico, so a stored code matches however its separators are
    // written.
    const QString canonico = CodigoTceCanonico(codigo);
    return canonico == CodigoTceCanonico(QStringLiteral("90000.00.00"))
        || canonico == CodigoTceCanonico(QStringLiteral("91722.01.00"));
}

} // namespace

TFrmPesqReceitasTCE::TFrmPesqReceitasTCE(TFrmConfigReceita* destino)
    : QWidget(destino, Qt::Window)
    , CdsPesqRec(QStringLiteral("CdsPesqRec"))
    , m_destino(destino)
{
    PrepararJanela(this, "FrmPesqReceitasTCE", QStringLiteral("Pesquisar Receitas TCE"), 820, 520);

    auto* rotulo = new QLabel(QStringLiteral("Localizar pelo código ou descrição da Rúbrica"), this);
    rotulo->setObjectName(QStringLiteral("LblLocalizar"));
    EdtLocalizar = NovoCampo(this, "EdtLocalizar", CampoTexto(QStringLiteral("Localizar"), 0));
    EdtLocalizar->installEventFilter(this);
    // Every text change refilters, including the one setText makes in Abrir.
    connect(
        EdtLocalizar, &QLineEdit::textChanged, this, Protegido([this] { Localizar(EdtLocalizar->text()); }));

    DBGrid1 = new TGORVDBGridConsulta(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid's model reads CdsPesqRec, so filtering the data set changes the rows shown; only
    // these three columns appear, in this order.
    DataSetModel* modelo = DBGrid1->SetDataSet(&CdsPesqRec);
    modelo->setColumns({ kCodigo, kEspecificacao, kTipo });
    modelo->setColumnTitle(kCodigo, QStringLiteral("Rúbrica da Receita"));
    modelo->setColumnTitle(kEspecificacao, QStringLiteral("Descrição da Receita"));
    modelo->setColumnTitle(kTipo, QStringLiteral("Tipo"));
    DBGrid1->installEventFilter(this);
    DBGrid1->SetOnDrawColumnCell(
        [this](QPainter* p, QStyleOptionViewItem& o, const QModelIndex& i) { PintarCelula(p, o, i); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, Protegido([this] { PegaCodigo(); }));

    LblDica = new QLabel(
        QStringLiteral("Selecione a grade e tecle: ESC - Sair / ENTER ou DUPLO CLICK - Transferir."), this);
    LblDica->setObjectName(QStringLiteral("LblDica"));
    QFont negrito = LblDica->font();
    negrito.setBold(true);
    LblDica->setFont(negrito);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(rotulo);
    layout->addWidget(EdtLocalizar);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(LblDica);
}

void TFrmPesqReceitasTCE::Abrir(const QString& rubrica)
{
    // The reload starts unfiltered; the current search is applied again at the end.
    CdsPesqRec.SetFiltered(false);
    TabelaReceitasTce::Carregar(CdsPesqRec, CaminhoDBLocal(QStringLiteral("TD")));
    CdsPesqRec.SetIndexFieldNames(kCodigo);
    DBGrid1->setColumnWidth(0, 130);
    DBGrid1->setColumnWidth(1, 540);
    DBGrid1->setColumnWidth(2, 90);
    const QString digitos = OnlyDigit(rubrica);
    // setText with an unchanged text emits no textChanged, so in that case Localizar is called
    // directly.
    if (EdtLocalizar->text() == digitos)
        Localizar(digitos); // the table was reloaded: filter it again
    else
        EdtLocalizar->setText(digitos);
}

bool TFrmPesqReceitasTCE::Encontra(const QString& codigo, const QString& especificacao, const QString& texto)
{
    // The first test is a case-insensitive substring match on either column.
    if (codigo.contains(texto, Qt::CaseInsensitive) || especificacao.contains(texto, Qt::CaseInsensitive))
        return true;
    // A typed code, with or without the court's separators, against the code in any form.
    const QString digitos = CodigoTceCanonico(texto);
    // Any letter or other sign leaves only the test above. An empty canonical form is rejected
    // because an empty string is contained in every code.
    const bool soCodigo = !digitos.isEmpty() && std::all_of(texto.cbegin(), texto.cend(), [](QChar c) {
        return c.isDigit() || c == u'.' || c == u' ';
    });
    return soCodigo && CodigoTceCanonico(codigo).contains(digitos);
}

void TFrmPesqReceitasTCE::Localizar(const QString& texto)
{
    if (!CdsPesqRec.Active())
        return;
    if (texto.isEmpty()) {
        CdsPesqRec.SetFilterFunction({});
        CdsPesqRec.SetFiltered(false);
    } else {
        // Column indexes and the text are captured by value, so the filter stays valid after this
        // call returns.
        const int codigo = CdsPesqRec.FieldIndex(kCodigo);
        const int especificacao = CdsPesqRec.FieldIndex(kEspecificacao);
        CdsPesqRec.SetFilterFunction([=](const ClientDataSet&, const ClientDataSet::Row& linha) {
            return Encontra(linha.value(codigo).toString(), linha.value(especificacao).toString(), texto);
        });
        CdsPesqRec.SetFiltered(true);
    }
    // Makes the first row that passes the filter the current one.
    CdsPesqRec.First();
}

void TFrmPesqReceitasTCE::PegaCodigo()
{
    if (!CdsPesqRec.Active() || CdsPesqRec.IsEmpty())
        return;
    // Summary rows are refused by TIPO; the two reserved codes checked next are not flagged there.
    // On any refusal the window stays open so another row can be picked.
    if (TrimControle(CdsPesqRec.FieldByName(kTipo).AsString()) == kSintetica) {
        dialogs().Warning(QStringLiteral("Somente Selecione Contas Analíticas. Processo Cancelado!"));
        return;
    }
    const QString codigo = CdsPesqRec.FieldByName(kCodigo).AsString().trimmed();
    if (ContaSinteticaReservada(codigo)) {
        dialogs().Message(QStringLiteral("ATENÇÃO"),
            QStringLiteral("A Conta de Receita ") + codigo
                + QStringLiteral(" é uma conta sintética e não pode ser utilizada."),
            MessageIcon::Information);
        return;
    }
    m_destino->GravarCodigoEscolhido(CodigoTceCanonico(codigo));
    close();
}

bool TFrmPesqReceitasTCE::eventFilter(QObject* objeto, QEvent* evento)
{
    // Enter on the grid picks the current row, and returning true keeps the grid from handling the
    // key. Other keys and objects go to the default handler.
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Protegido([this] { PegaCodigo(); })();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void TFrmPesqReceitasTCE::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void TFrmPesqReceitasTCE::PintarCelula(
    QPainter* painter, QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    // VisibleValue reads the filtered row at the painted index. A summary row gets teal with light
    // text in every cell; an analytic row colours only column 0. Its other cells return without
    // being drawn here.
    const int tipo = CdsPesqRec.FieldIndex(kTipo);
    const bool sintetica = TrimControle(CdsPesqRec.VisibleValue(indice.row(), tipo).toString()) == kSintetica;
    if (sintetica) {
        opcao.backgroundBrush = kFundoSintetica;
        opcao.palette.setColor(QPalette::Text, kTextoSintetica);
    } else if (indice.column() == 0) {
        opcao.backgroundBrush = kFundoCodigoAnalitica;
    } else {
        return;
    }
    DBGrid1->DefaultDrawColumnCell(painter, opcao, indice);
}

} // namespace sicom
