/*
 * Links each funding source used by non-extra revenue or expense lines to a line of a chosen
 * balance annex, stored in CADVINCULO_FR_BG_MS under that balance type. Choosing a type reloads
 * the list through CarregarLista, which reads every source together with its current link for that
 * type. Only the link column is editable, and DelegadoVinculo offers the LinhasDoBalanco of the
 * type chosen at that moment. BtnGravarClick replaces all stored links of the type with the list's
 * rows in one transaction, then reloads. The grid stays empty until a type is chosen.
 */
#include "settings/UConfigVinculo.h"

#include "core/base/Dialogs.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/DataSetModel.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/uAppException.h"
#include "settings/MontagemJanela.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace sicom {

namespace {

// Saving first removes every link of the balance type, so links of sources no longer listed are
// removed too.
SICOM_SQL(SqlApagaVinculosDoBalanco, "DELETE FROM CADVINCULO_FR_BG_MS WHERE BALANCO = ?");
// One insert per listed source, even when its link is empty.
SICOM_SQL(SqlIncluiVinculoDoBalanco,
    "INSERT INTO CADVINCULO_FR_BG_MS ( BALANCO, FONGRUPO, FONCODIGO, "
    "VINCULO ) VALUES ( ?, ?, ?, ? )");

// These texts are both the combo items and the BALANCO value stored, so LinhasDoBalanco and the
// queries match on them exactly.
const QString kAnexo13 = QStringLiteral("ANEXO 13");
const QString kAnexo14C = QStringLiteral("ANEXO 14C");

// Both halves read the link for the same balance type, so the query takes two parameters and both
// receive the type text. UNION drops repeated rows, so a source used by both revenue and expense
// lines appears once. ORDER BY 1, 2 sorts by group, then by code.
SICOM_SQL(kFontes,
    "SELECT DISTINCT R.FONGRUPO, R.FONCODIGO, F.FONCODIGODESC, V.VINCULO FROM RECDIS R "
    "INNER JOIN FONCODIGO F ON F.FONCODIGO = R.FONCODIGO "
    "LEFT JOIN CADVINCULO_FR_BG_MS V ON V.FONGRUPO = R.FONGRUPO AND V.FONCODIGO = "
    "R.FONCODIGO AND V.BALANCO = ? "
    "WHERE R.EXTRA = 'N' "
    "UNION "
    "SELECT DISTINCT D.FONGRUPO, D.FONCODIGO, F.FONCODIGODESC, V.VINCULO FROM DESDIS D "
    "INNER JOIN FONCODIGO F ON F.FONCODIGO = D.FONCODIGO "
    "LEFT JOIN CADVINCULO_FR_BG_MS V ON V.FONGRUPO = D.FONGRUPO AND V.FONCODIGO = "
    "D.FONCODIGO AND V.BALANCO = ? "
    "WHERE D.EXTRA = 'N' "
    "ORDER BY 1, 2");

// The link column is chosen from the balance lines of the chosen type.
class DelegadoVinculo : public QStyledItemDelegate
{
public:
    // Keeps the type combo itself rather than its text, so each editor lists the lines of the type
    // chosen when the edit starts.
    DelegadoVinculo(QComboBox* tipo, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_tipo(tipo)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("CbVinculo"));
        // A new combo for each edit, filled from LinhasDoBalanco for the current type; a type it
        // does not know gives an empty list.
        combo->addItems(TFrmConfigVinculo::LinhasDoBalanco(m_tipo->currentText()));
        combo->setMaxVisibleItems(12);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* combo = static_cast<QComboBox*>(editor);
        // findText returns -1 for an empty link or one not in the list, which leaves the combo
        // with nothing selected.
        combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* combo = static_cast<QComboBox*>(editor);
        // With nothing selected the model keeps its old value, so opening and leaving the editor
        // does not erase a link the list does not offer.
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentText(), Qt::EditRole);
    }

private:
    QComboBox* m_tipo;
};

} // namespace

// The chosen text is stored in VINCULO exactly as listed here.
QStringList TFrmConfigVinculo::LinhasDoBalanco(const QString& balanco)
{
    if (balanco == kAnexo13)
        return { QStringLiteral("ORDINÁRIA"), QStringLiteral("Recursos do Sistema Único de Saúde - SUS"),
            QStringLiteral("Recursos do Fundo Nacional de Assistência Social - FNAS"),
            QStringLiteral("Recursos do Fundo Nacional de Desenvolvimento da Educação - FNDE"),
            QStringLiteral("Contribuição de Intervenção no Domínio Econômico - CIDE"),
            QStringLiteral("Contribuição para Serviços de Iluminação Pública"),
            QStringLiteral("Regime Próprio de Previdência dos Servidores - RPPS"),
            QStringLiteral("Recursos do Estado para Programas de Saúde"), QStringLiteral("Recursos do FIS"),
            QStringLiteral("Recursos do FUNDERSUL"), QStringLiteral("FUNDEB"),
            QStringLiteral("Convênios da União Para Sistema Único de Saúde"),
            QStringLiteral("Convênios da União para Programas de Educação"),
            QStringLiteral("Convênios da União Para Programas de Assistência Social"),
            QStringLiteral("Convênios da União Para Para Programas de Combate à Fome"),
            QStringLiteral("Convênios da União Para Programas de Saneamento Básico"),
            QStringLiteral("Outros Convênios da União"),
            QStringLiteral("Convênios do Estado Para Sistema Único de Saúde"),
            QStringLiteral("Convênios do Estado para Programas de Educação"),
            QStringLiteral("Outros Convênios do Estado"), QStringLiteral("Outros Convênios"),
            QStringLiteral("Operações de Crédito - Finalidade Específica") };
    // Entries in this list start with a number that is part of their text, and the whole text is
    // what gets stored.
    if (balanco == kAnexo14C)
        return { QStringLiteral("ORDINÁRIA"),
            QStringLiteral("11Receitas de Impostos e de Transferência de Impostos - Educação"),
            QStringLiteral("12Transferências do FUNDEB 60%"),
            QStringLiteral("13Transferências do FUNDEB 40%"),
            QStringLiteral(
                "14Transferência de Recursos do Fundo Nacional do Desenvolvimento da Educação - FNDE"),
            QStringLiteral("15Transferência de Convênios do União - Educação"),
            QStringLiteral("16Transferências de Convênios da Estado - Educação"),
            QStringLiteral("19Outros Recursos Destinados à Educação"),
            QStringLiteral("21Receitas de Impostos e de Transferência de Impostos - Saúde"),
            QStringLiteral("22Transferência de Recursos do Sistema Único de Saúde - SUS"),
            QStringLiteral("23Transferências de Convênios União - Saúde"),
            QStringLiteral("24Transferências de Convênios do Estado - Saúde"),
            QStringLiteral("29Outros Recursos Destinados à Saúde"),
            QStringLiteral("31Transferência de Recursos do Fundo Nacional de Assistência Social - FNAS"),
            QStringLiteral("32Transferências de Convênios - Assistência Social"),
            QStringLiteral("33Transferências de Convênios da União - Assistência Social"),
            QStringLiteral("34Transferências de Convênios do Estado - Assistência Social"),
            QStringLiteral("35Transferência de Recursos do Fundo de Investimentos Sociais"),
            QStringLiteral("39Outros Recursos Destinados à Assistência Social"),
            QStringLiteral("41Recursos destinados ao RPPS - Plano Previdenciário"),
            QStringLiteral("42Recursos destinados ao RPPS - Plano Financeiro"),
            QStringLiteral("60Recursos próprios dos consórcios"),
            QStringLiteral("70Recursos de Operações de Crédito"),
            QStringLiteral("71Recursos de Alienação de Bens/Ativos"),
            QStringLiteral("91Transferencias do Fundo de Desenvolvimento do Sist.Rodoviário MS - FUNDERSUL"),
            QStringLiteral("92Outros Convênios do Estado"), QStringLiteral("93Outros Convênios da União"),
            QStringLiteral("99Outras Destinações Vinculadas de Recursos") };
    // Any other text, including an empty one, gives no lines.
    return {};
}

TFrmConfigVinculo::TFrmConfigVinculo(QWidget* parent)
    : TJanelaAbertura(parent)
    , CdsFonte(DM->Conexao, QStringLiteral("CdsFonte"))
{
    PrepararJanela(this, "FrmConfigVinculo",
        QStringLiteral("Parametrizar Informação do Balanço com a Fonte de Recurso"), 980, 600);
    PnTitulo = TPainelTitulo::Novo(this, windowTitle());
    CbTipoBalanco = new QComboBox(this);
    CbTipoBalanco->setObjectName(QStringLiteral("CbTipoBalanco"));
    CbTipoBalanco->addItems({ kAnexo13, kAnexo14C });
    // No type is chosen at first: the grid stays empty and Gravar refuses to run.
    CbTipoBalanco->setCurrentIndex(-1);
    DBGrid1 = new TGORVDBGridConsulta(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Column 3 is VINCULO, the fourth column CarregarLista shows. The delegate belongs to the
    // view, so it stays in place while CarregarLista swaps models.
    DBGrid1->setItemDelegateForColumn(3, new DelegadoVinculo(CbTipoBalanco, DBGrid1));
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::SelectedClicked);

    QFrame* barra = NovaBarraBotoes(this);
    LayoutBarra(barra)->addStretch(1);
    BtnGravar = NovoBotao(LayoutBarra(barra), barra, "BtnGravar", QStringLiteral("Gravar"), 0);
    BtnFechar = NovoBotao(LayoutBarra(barra), barra, "BtnFechar", QStringLiteral("Fechar"), 2);
    connect(BtnGravar, &QPushButton::clicked, this, Protegido([this] { BtnGravarClick(); }));
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Registers CdsFonte with BtnGravarClick as its saver; the lambda hands back its success flag.
    GuardarPendentes({ &CdsFonte }, [this] { return BtnGravarClick(); });
    // Each choice of type reloads the list for that type.
    RecarregarAoEscolher(CbTipoBalanco, [this] { CarregarLista(); });

    auto* tipo = new QHBoxLayout;
    tipo->setContentsMargins(8, 8, 8, 0);
    tipo->addWidget(new QLabel(QStringLiteral("Tipo de Balanço"), this));
    tipo->addWidget(CbTipoBalanco);
    tipo->addStretch(1);
    auto* grade = new QVBoxLayout;
    grade->setContentsMargins(8, 8, 8, 8);
    grade->addWidget(DBGrid1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PnTitulo);
    layout->addLayout(tipo);
    layout->addLayout(grade, 1);
    layout->addWidget(barra);
}

void TFrmConfigVinculo::CarregarLista()
{
    // The model is detached before the set closes, so the grid never reads a closed set. With no
    // type chosen, the grid is left empty.
    DBGrid1->setModel(nullptr);
    CdsFonte.Close();
    if (CbTipoBalanco->currentIndex() < 0)
        return;
    const QString tipo = CbTipoBalanco->currentText();
    // The type fills both placeholders of kFontes, one for each half of the UNION.
    CdsFonte.Open(kFontes, { tipo, tipo });
    DataSetModel* modelo = MostrarNaGrade(DBGrid1, &CdsFonte,
        { { QStringLiteral("FONGRUPO"), QStringLiteral("Grupo") },
            { QStringLiteral("FONCODIGO"), QStringLiteral("Código") },
            { QStringLiteral("FONCODIGODESC"), QStringLiteral("Descrição") },
            { QStringLiteral("VINCULO"), QStringLiteral("Vínculo com o Balanço Geral") } });
    modelo->setReadOnly(false);
    // Only VINCULO can be typed into; group, code and description come from the budget tables.
    modelo->setEditableFields({ QStringLiteral("VINCULO") });
    AjustarColunas(DBGrid1, 360, 520);
}

bool TFrmConfigVinculo::BtnGravarClick()
{
    // Without a type or an open list there is nothing to write under, so it warns, moves focus to
    // the type and returns false.
    if (CbTipoBalanco->currentIndex() < 0 || !CdsFonte.Active()) {
        dialogs().Warning(QStringLiteral("Escolha o Tipo de Balanço antes de gravar."));
        CbTipoBalanco->setFocus();
        return false;
    }
    // An edit still open is posted so the loop below reads its value.
    if (CdsFonte.State() != DataSetState::Browse)
        CdsFonte.Post();
    const QString tipo = CbTipoBalanco->currentText();
    try {
        // The delete and every insert run under one guard and are committed only after the last
        // insert, so the type's stored links are replaced as a whole.
        GuardaTransacao guarda(DM->Conexao, TD, GuardaTransacao::Inicio::AdotarAtiva);
        DM->Conexao.ExecuteDirect(SqlApagaVinculosDoBalanco, { tipo });
        // Example: with 40 sources listed, saving runs one delete and 40 inserts, all under the
        // same BALANCO value.
        for (CdsFonte.First(); !CdsFonte.Eof(); CdsFonte.Next())
            DM->Conexao.ExecuteDirect(SqlIncluiVinculoDoBalanco,
                { tipo, CdsFonte.FieldByName(QStringLiteral("FONGRUPO")).AsString(),
                    CdsFonte.FieldByName(QStringLiteral("FONCODIGO")).AsString(),
                    CdsFonte.FieldByName(QStringLiteral("VINCULO")).AsString() });
        guarda.Commit();
    } catch (const std::exception& erro) {
        // Rolled back by the guard: the links typed stay in the list to be saved again.
        dialogs().Error(QStringLiteral("Erro ao gravar os vínculos com o Balanço Geral!\n\n")
            + QString::fromUtf8(erro.what()));
        return false;
    }
    dialogs().Message(QString(), QStringLiteral("Salvo com sucesso!"), MessageIcon::Information);
    // Reloading rereads the links just stored, reopening CdsFonte from the database.
    CarregarLista();
    return true;
}

} // namespace sicom
