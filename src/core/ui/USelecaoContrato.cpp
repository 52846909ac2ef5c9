#include "core/ui/USelecaoContrato.h"

#include "core/ui/PesquisaComum.h"
#include "core/ui/uPesqContratos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sicom {

TFSelecaoContrato::TFSelecaoContrato(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FSelecaoContrato"));
    setWindowTitle(QStringLiteral("Definições de Contratos para os Relatórios"));
    Pesquisa = [](QWidget* pai) {
        return TfrmPesqContratos::EscolherCodigo(QStringLiteral("SELECAOCONTRATO"), pai);
    };

    const auto codigo = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setInputMask(MascaraCodigoAno(4));
        return e;
    };
    const auto pesquisa = [this](const char* nome) {
        auto* b = new QPushButton(QStringLiteral("..."), this);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(QStringLiteral("Pesquisar contratos"));
        b->setFixedWidth(30);
        return b;
    };
    EdContratoDe = codigo("EdContratoDe");
    EdContratoAte = codigo("EdContratoAte");
    BtnPesqContratoDe = pesquisa("BtnPesqContratoDe");
    BtnPesqContratoAte = pesquisa("BtnPesqContratoAte");
    connect(BtnPesqContratoDe, &QPushButton::clicked, this, [this] { PesquisarContrato(EdContratoDe); });
    connect(BtnPesqContratoAte, &QPushButton::clicked, this, [this] { PesquisarContrato(EdContratoAte); });
    RdNormativa = new QRadioButton(QStringLiteral("Normativa 35/2011"), this);
    RdNormativa->setObjectName(QStringLiteral("RdNormativa"));
    RdNormativa->setChecked(true);
    RdVigencia = new QRadioButton(QStringLiteral("Com Vigência Ultrapassando o Exercício Financeiro"), this);
    RdVigencia->setObjectName(QStringLiteral("RdVigencia"));
    BtnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    BtnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    connect(BtnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("Contrato de"), this), 0, 0);
    grade->addWidget(EdContratoDe, 0, 1);
    grade->addWidget(BtnPesqContratoDe, 0, 2);
    grade->addWidget(new QLabel(QStringLiteral("até"), this), 1, 0);
    grade->addWidget(EdContratoAte, 1, 1);
    grade->addWidget(BtnPesqContratoAte, 1, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnConfirmar);
    botoes->addWidget(BtnFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addWidget(RdNormativa);
    layout->addWidget(RdVigencia);
    layout->addStretch();
    layout->addLayout(botoes);
}

void TFSelecaoContrato::PesquisarContrato(QLineEdit* campo)
{
    if (const std::optional<QString> codigo = Pesquisa(this))
        campo->setText(*codigo);
    campo->setFocus();
}

} // namespace sicom
