/*
 * Builds the dialog that picks ranges of procurement processes and of contracts. Four plain text
 * fields each have a search button in one grid row. Procurement buttons pass PesquisaLicitacao to
 * Escolher, and contract buttons pass PesquisaContrato; Escolher hands the chosen function and the
 * field to EscolherNoCampo. The defaults are the procurement process search and the contract
 * search with the origin "SELECAOCONTRATO". The handlers read the member functions only when
 * clicked, so a test can replace them after construction. Unlike the contract dialog, no field
 * here is normalised when editing ends.
 */
#include "core/ui/USelecaoLicitacao.h"

#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/PesqLicita.h"
#include "core/ui/PesquisaComum.h"
#include "core/ui/uPesqContratos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sicom {

TFSelecaoLicitacao::TFSelecaoLicitacao(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FSelecaoLicitacao"));
    setWindowTitle(QStringLiteral("Definições de Licitações para os Relatórios"));
    // Both defaults capture nothing, so they stay valid for the dialog's whole life.
    PesquisaLicitacao = [](QWidget* pai) { return TFrmPesqLicita::EscolherProcesso(pai); };
    PesquisaContrato = [](QWidget* pai) {
        return TfrmPesqContratos::EscolherCodigo(QStringLiteral("SELECAOCONTRATO"), pai);
    };

    const auto edit = [this](const char* nome) {
        // Every field is declared with an empty label and 0, and no editingFinished handler is
        // attached, so the text stays exactly as typed.
        QLineEdit* e = NovoCampo(this, nome, CampoTexto(QString(), 0));
        return e;
    };
    const auto botao
        = [this](const char* nome, const QString& dica) { return NovoBotaoReticencias(this, nome, dica); };
    EdLicitacaoDe = edit("EdLicitacaoDe");
    EdLicitacaoAte = edit("EdLicitacaoAte");
    EdContratoDe = edit("EdContratoDe");
    EdContratoAte = edit("EdContratoAte");
    BtnPesqLicitacaoDe = botao("BtnPesqLicitacaoDe", QStringLiteral("Pesquisar licitações"));
    BtnPesqLicitacaoAte = botao("BtnPesqLicitacaoAte", QStringLiteral("Pesquisar licitações"));
    BtnPesqContratoDe = botao("BtnPesqContratoDe", QStringLiteral("Pesquisar contratos"));
    BtnPesqContratoAte = botao("BtnPesqContratoAte", QStringLiteral("Pesquisar contratos"));
    // The handler passes the member function by reference, so a replacement made before the click
    // is the one that runs.
    connect(BtnPesqLicitacaoDe, &QPushButton::clicked, this,
        [this] { Escolher(PesquisaLicitacao, EdLicitacaoDe); });
    connect(BtnPesqLicitacaoAte, &QPushButton::clicked, this,
        [this] { Escolher(PesquisaLicitacao, EdLicitacaoAte); });
    connect(
        BtnPesqContratoDe, &QPushButton::clicked, this, [this] { Escolher(PesquisaContrato, EdContratoDe); });
    connect(BtnPesqContratoAte, &QPushButton::clicked, this,
        [this] { Escolher(PesquisaContrato, EdContratoAte); });
    const RodapeConfirmarFechar rodape = NovoRodapeConfirmarFechar(this);
    BtnConfirmar = rodape.confirmar;
    BtnFechar = rodape.fechar;

    auto* grade = new QGridLayout;
    // The helper captures grade and this by reference and is only called here, while both are
    // alive. Each call fills one row with the caption in column 0, the field in column 1 and the
    // button in column 2.
    const auto linha = [&](int r, const QString& rotulo, QLineEdit* e, QPushButton* b) {
        grade->addWidget(new QLabel(rotulo, this), r, 0);
        grade->addWidget(e, r, 1);
        grade->addWidget(b, r, 2);
    };
    linha(0, QStringLiteral("Licitação de"), EdLicitacaoDe, BtnPesqLicitacaoDe);
    linha(1, QStringLiteral("até"), EdLicitacaoAte, BtnPesqLicitacaoAte);
    linha(2, QStringLiteral("Contrato de"), EdContratoDe, BtnPesqContratoDe);
    linha(3, QStringLiteral("até"), EdContratoAte, BtnPesqContratoAte);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addStretch();
    layout->addLayout(rodape.linha);
}

// One helper serves all four buttons; the pairing of search and field is fixed in the connections
// above.
void TFSelecaoLicitacao::Escolher(
    const std::function<std::optional<QString>(QWidget*)>& pesquisa, QLineEdit* campo)
{
    EscolherNoCampo(this, pesquisa, campo);
}

} // namespace sicom
