/*
 * Builds the dialog that picks a range of contracts and one of two report options. Each code field
 * takes a four-digit code with a year and is reshaped by NormalizarCampoCodigo when editing ends.
 * Each search button calls PesquisarContrato with its own field, which passes the Pesquisa
 * function and that field to EscolherNoCampo. Pesquisa defaults to the contract search opened with
 * the origin "SELECAOCONTRATO". The buttons read Pesquisa only when clicked, so a test can replace
 * it after the dialog is built.
 */
#include "core/ui/USelecaoContrato.h"

#include "core/ui/DeclaracaoCampo.h"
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
    // The default search captures nothing, so it outlives the constructor and needs no instance
    // state.
    Pesquisa = [](QWidget* pai) {
        return TfrmPesqContratos::EscolherCodigo(QStringLiteral("SELECAOCONTRATO"), pai);
    };

    // The width 4 goes both to the field's declaration and to its normalisation, so the two agree.
    // The handler captures e by value because the local pointer goes out of scope when the lambda
    // returns.
    const auto codigo = [this](const char* nome, const QString& rotulo) {
        QLineEdit* e = NovoCampo(this, nome, CampoCodigoAno(rotulo, 4));
        connect(e, &QLineEdit::editingFinished, this, [e] { NormalizarCampoCodigo(e, 4); });
        return e;
    };
    // Both search buttons share the same tooltip and differ only in object name.
    const auto pesquisa = [this](const char* nome) {
        return NovoBotaoReticencias(this, nome, QStringLiteral("Pesquisar contratos"));
    };
    EdContratoDe = codigo("EdContratoDe", QStringLiteral("Contrato de"));
    EdContratoAte = codigo("EdContratoAte", QStringLiteral("Contrato até"));
    BtnPesqContratoDe = pesquisa("BtnPesqContratoDe");
    BtnPesqContratoAte = pesquisa("BtnPesqContratoAte");
    // The field is bound into each handler, so each button fills only its own row.
    connect(BtnPesqContratoDe, &QPushButton::clicked, this, [this] { PesquisarContrato(EdContratoDe); });
    connect(BtnPesqContratoAte, &QPushButton::clicked, this, [this] { PesquisarContrato(EdContratoAte); });
    RdNormativa = new QRadioButton(QStringLiteral("Normativa 35/2011"), this);
    RdNormativa->setObjectName(QStringLiteral("RdNormativa"));
    // Both radio buttons share this dialog as parent and are exclusive by default, so checking
    // this one makes exactly one option chosen from the start.
    RdNormativa->setChecked(true);
    RdVigencia = new QRadioButton(QStringLiteral("Com Vigência Ultrapassando o Exercício Financeiro"), this);
    RdVigencia->setObjectName(QStringLiteral("RdVigencia"));
    const RodapeConfirmarFechar rodape = NovoRodapeConfirmarFechar(this);
    BtnConfirmar = rodape.confirmar;
    BtnFechar = rodape.fechar;

    // Grid rows are label, code field and search button; the stretch below pushes the footer to
    // the bottom.
    auto* grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("Contrato de"), this), 0, 0);
    grade->addWidget(EdContratoDe, 0, 1);
    grade->addWidget(BtnPesqContratoDe, 0, 2);
    grade->addWidget(new QLabel(QStringLiteral("até"), this), 1, 0);
    grade->addWidget(EdContratoAte, 1, 1);
    grade->addWidget(BtnPesqContratoAte, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addWidget(RdNormativa);
    layout->addWidget(RdVigencia);
    layout->addStretch();
    layout->addLayout(rodape.linha);
}

// The search is looked up at call time, so whatever function Pesquisa holds when the button is
// clicked is the one used.
void TFSelecaoContrato::PesquisarContrato(QLineEdit* campo)
{
    EscolherNoCampo(this, Pesquisa, campo);
}

} // namespace sicom
