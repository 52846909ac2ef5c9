/*
 * Builds a dialog with a combo of three description modes and six check boxes, and ties it to the
 * client configuration row. On every show it reopens DM->CdsCliConfMunic and sets each control
 * from its TCEMS_ column. Ok writes all seven values back to CADCLI in one UPDATE under a
 * transaction guard, commits, closes the dataset and accepts. Exceptions from showing and from Ok
 * go to TratarExcecao instead of leaving the Qt handler.
 */
#include "generation/ui/UOpcoes.h"

#include "core/data/BaseDados.h"
#include "core/ui/uAppException.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sicom {

namespace {

// The descriptor of the options' own transaction.
const TTransactionDesc kTransacaoOpcoes { 3 };

// Each box is parented to the dialog, named for lookup by name and appended to the vertical
// layout, so the order of the calls below is the order on screen.
QCheckBox* caixa(const char* nome, const QString& legenda, QWidget* pai, QVBoxLayout* layout)
{
    auto* check = new QCheckBox(legenda, pai);
    check->setObjectName(QLatin1String(nome));
    layout->addWidget(check);
    return check;
}

// Writes the same "1"/"0" text that FormShow compares against when it reads the switches back.
QString marca(const QCheckBox* check)
{
    return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

TFrmOpcoes::TFrmOpcoes(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmOpcoes"));
    setWindowTitle(QStringLiteral("Opções"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Descrição das Fichas Extras"), this));
    CbTCEMS_EXTRA = new QComboBox(this);
    CbTCEMS_EXTRA->setObjectName(QStringLiteral("CbTCEMS_EXTRA"));
    // The item index is the value stored in TCEMS_EXTRA (0 subtype, 1 history, 2 description), so
    // FormShow and BtnOkClick both depend on this order.
    CbTCEMS_EXTRA->addItems({ QStringLiteral("PELO DESDOBRAMENTO DO SUBTIPO"),
        QStringLiteral("PELO HISTORICO (FORMA ANTIGA)"), QStringLiteral("PELA DESCRIÇÃO") });
    layout->addWidget(CbTCEMS_EXTRA);
    CkTCEMS_ZIPAR = caixa("CkTCEMS_ZIPAR", QStringLiteral("Zipar Arquivos Gerados "), this, layout);
    CkTCEMS_PLANOCONTA
        = caixa("CkTCEMS_PLANOCONTA", QStringLiteral("Gerar Arquivos do Plano de Contas"), this, layout);
    CkTCEMS_DOTACAO = caixa("CkTCEMS_DOTACAO", QStringLiteral("Preservar Dotação Antiga"), this, layout);
    CkTCEMS_REGAOC = caixa("CkTCEMS_REGAOC",
        QStringLiteral("Faz Registro 93 da AOC (Marcar somente p/ Prefeitura)"), this, layout);
    CkTCEMS_LICITACAO
        = caixa("CkTCEMS_LICITACAO", QStringLiteral("Gerar Arquivos da Licitação"), this, layout);
    CkTCEMS_FORNCONTRATO = caixa(
        "CkTCEMS_FORNCONTRATO", QStringLiteral("Validar Códigos dos Fornecedores no Contrato"), this, layout);

    auto* botoes = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("BtnOk"));
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("BtnCancel"));
    botoes->addStretch(1);
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    layout->addLayout(botoes);
    // If the update throws, accept() is never reached, so the dialog stays open after
    // TratarExcecao reports the error.
    connect(ok, &QPushButton::clicked, this, [this] {
        try {
            BtnOkClick();
        } catch (const std::exception& erro) {
            TratarExcecao(erro);
        }
    });
    connect(cancelar, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
    // Taken after every widget is added, so the fixed size fits the whole layout.
    setFixedSize(sizeHint());
}

void TFrmOpcoes::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    try {
        FormShow();
    } catch (const std::exception& erro) {
        TratarExcecao(erro);
    }
}

void TFrmOpcoes::FormShow()
{
    SqlDataSet& config = DM->CdsCliConfMunic;
    // Closing before opening re-reads the row, so values saved by an earlier Ok are shown.
    config.Close();
    config.Open();
    auto valor = [&config](const char* coluna) {
        // With no row in the dataset, every column reads as an empty string, so the combo falls to
        // 0 and every box is unchecked.
        return config.IsEmpty() ? QString() : config.FieldByName(QLatin1String(coluna)).AsString();
    };
    const QString extra = valor("TCEMS_Extra").trimmed();
    // Non-numeric text gives 0 through toInt; "2" selects PELA DESCRIÇÃO, while "5" or "-1" fall
    // back to index 0.
    const int linha = extra.isEmpty() ? 0 : extra.toInt();
    CbTCEMS_EXTRA->setCurrentIndex(linha >= 0 && linha <= 2 ? linha : 0);
    // Only the exact text "1" checks a box; "0", an empty value or any other text leave it
    // unchecked.
    CkTCEMS_ZIPAR->setChecked(valor("TCEMS_Zipar") == QLatin1String("1"));
    CkTCEMS_PLANOCONTA->setChecked(valor("TCEMS_PlanoConta") == QLatin1String("1"));
    CkTCEMS_DOTACAO->setChecked(valor("TCEMS_Dotacao") == QLatin1String("1"));
    CkTCEMS_REGAOC->setChecked(valor("TCEMS_RegAoc") == QLatin1String("1"));
    CkTCEMS_LICITACAO->setChecked(valor("TCEMS_Licitacao") == QLatin1String("1"));
    CkTCEMS_FORNCONTRATO->setChecked(valor("TCEMS_FornContrato") == QLatin1String("1"));
}

void TFrmOpcoes::BtnOkClick()
{
    // CADCLI holds a single row and has no key to locate it by, so the switches are written by
    // one statement on the whole table, inside a transaction of their own, and any failure
    // reaches the error handling instead of being ignored.
    GuardaTransacao guarda(DM->Conexao, kTransacaoOpcoes);
    DM->Conexao.ExecuteDirect(
        QStringLiteral("UPDATE CADCLI SET TCEMS_EXTRA = ?, TCEMS_ZIPAR = ?, TCEMS_PLANOCONTA = "
                       "?, TCEMS_DOTACAO = ?, TCEMS_REGAOC = ?, TCEMS_LICITACAO = ?, "
                       "TCEMS_FORNCONTRATO = ?"),
        { QString::number(qMax(0, CbTCEMS_EXTRA->currentIndex())), marca(CkTCEMS_ZIPAR),
            marca(CkTCEMS_PLANOCONTA), marca(CkTCEMS_DOTACAO), marca(CkTCEMS_REGAOC),
            marca(CkTCEMS_LICITACAO), marca(CkTCEMS_FORNCONTRATO) });
    guarda.Commit();
    // Closed after the commit, so the next FormShow reopens the dataset and reads the committed
    // values.
    DM->CdsCliConfMunic.Close();
    accept();
}

void TFrmOpcoes::BtnCancelClick()
{
    reject();
}

} // namespace sicom
