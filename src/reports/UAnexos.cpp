/*
 * Builds a window that lists accounting reports in three tabs (annexes, monthly balances and LRF
 * data entry) and prints the highlighted one for a chosen scope and month or bimester. The three
 * static entry tables drive both the list rows and the dispatch, so row i of a list is always
 * entry i of its table. Imprimir runs BtnImprimirClick, which calls DefinirEscopo, then
 * DefinirPeriodo, then checks the signatures, then calls Despachar. Despachar shows a note, runs a
 * contract or procurement selection, or calls the registered report function with a PedidoAnexo
 * that carries this window. The scope codes, period fields, signature date and signatures are
 * refilled on each print, before the report function receives the window.
 */
#include "reports/UAnexos.h"

#include "core/base/Dialogs.h"
#include "core/base/Funcoes.h"
#include "core/base/Relogio.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "core/ui/LocalizaVinculo.h"
#include "core/ui/NavegacaoCampos.h"
#include "core/ui/RegistroJanelas.h"
#include "core/ui/UAguardeVista.h"
#include "core/ui/UPesquisar.h"
#include "core/ui/USelecaoContrato.h"
#include "core/ui/USelecaoLicitacao.h"
#include "core/ui/uAppException.h"
#include "reports/AssinaturaRelatorio.h"
#include "reports/CamposEscopo.h"
#include "reports/Mensal_Anexo_I.h"
#include "reports/MolduraRelatorio.h"
#include "reports/RegistroAnexos.h"
#include "reports/UDefineAssina.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace sicom {

// Set by Criar and cleared by the destructor only while it still points at the window being
// destroyed.
TFrmAnexos* FrmAnexos = nullptr;

namespace {

// Name lookups by one code parameter, used when a code field is left.
SICOM_SQL(SqlEmpresa, "SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = ?");
SICOM_SQL(SqlGrupo, "SELECT GRUPO, DESCRICAO FROM TABEMPGRUPO WHERE GRUPO = ?");
// Full tables ordered by code, fed to the search dialog opened by the search buttons.
SICOM_SQL(SqlPesquisaEmpresa, "SELECT   EMPRESA,   NOME FROM   TABEMPRESA ORDER BY EMPRESA ");
SICOM_SQL(SqlPesquisaGrupo, "SELECT   GRUPO,   DESCRICAO FROM   TABEMPGRUPO ORDER BY GRUPO ");

// The title of every warning and information dialog raised here.
const QString kAtencao = QStringLiteral("Atenção");

// What "Imprimir" does for an entry.
enum class Acao {
    Relatorio, // the registered report of the class
    SelecaoContrato, // the contract range first, then the report
    SelecaoLicitacao, // the procurement range first, then the report
    MensagemA, // kept by the payroll system
    MensagemB, // kept by the fiscal-responsibility module
    MensagemC, // kept by the accounts module
};

// One list row: texto is the row's UTF-8 caption, and classe is the Latin-1 key given to
// RelatorioAnexo and listed by ClassesDosRelatorios. In these tables classe is null exactly in the
// entries whose action is one of the three message actions.
struct Entrada
{
    const char* texto;
    const char* classe;
    Acao acao = Acao::Relatorio;
    const char* digitacao = nullptr; // its data-entry window
    // Despachar reads this only on the Balancetes tab, where it keeps the tag at 0; on the annexes
    // tab the tag is 0 anyway.
    bool semTag = false; // the report takes no month
};

// Each kMensagem pairs with the kRotulo of the same letter: the first is the dialog Despachar
// shows when Imprimir is pressed, the second is the footer text ListaClick shows while the entry
// is highlighted.
const QString kMensagemA = QStringLiteral("Este Relatório esta disponivel no TESKO!\rImpressão Cancelada!");
const QString kRotuloA = QStringLiteral("Este Relatório esta disponivel Somente no TESKO!");
const QString kMensagemB = QStringLiteral("Este Relatório esta disponivel no Módulo LC 101.\r"
                                          "Acesse modulo LC 101 > S.T.N. >> RREO 407 >>> Anexo I\r"
                                          "Impressão Cancelada!");
const QString kRotuloB = QStringLiteral(
    "Este Relatório esta disponivel no Módulo LC 101. Acesse modulo LC 101 > S.T.N. >> RREO 407 >>> Anexo I");
const QString kMensagemC
    = QStringLiteral("Para imprimir a Conciliação Bancária acesse o módulo CONTAS >> Conta "
                     "Corrente >> Conciliação Bancária.\rImpressão Cancelada!");
const QString kRotuloC = QStringLiteral(
    "Para imprimir a Conciliação Bancária acesse o módulo CONTAS >> Conta Corrente >> Conciliação Bancária");

// Built once on first call as a function-local static, so the returned reference stays valid. The
// order here is the row order of CheckAnexosINS and must not be changed separately from it.
const std::vector<Entrada>& EntradasAnexos()
{
    static const std::vector<Entrada> entradas {
        { "ANEXO I - Cadastro dos Responsáveis", "TFrmPrest_Anexo_I" },
        { "ANEXO II - Balancete de Verificação do Sistema Financeiro", "TFrmPrest_Anexo_II" },
        { "ANEXO III - Balancete de Verificação do Sistema Orçamentário", "TFrmPrest_Anexo_III" },
        { "ANEXO IV - Demonstrativo das Ocorrências Mensais relativas aos repasses Concedidos",
            "TFrmPrest_Anexo_IV" },
        { "ANEXO V - Demonstrativo Analítico dos Repasses Recebidos", "TFrmPrest_Anexo_V" },
        { "ANEXO VI - Demonstrativo Analítico das ocorrências Mensais Relativas às Receitas e Despesas "
          "Extraorçamentárias",
            "TFrmPrest_Anexo_VI" },
        { "ANEXO VII - Demonstrativo Analítico das Ocorrências Mensais Relativas às Contrib. Previd. ao "
          "Regime "
          "Próprio de Previd. Social (RPPS)",
            "TFrmPrest_Anexo_VII", Acao::Relatorio, "TFrmDigVII" },
        { "ANEXO VIII - Demonstrativo Analítico das Ocorrências Mensais Relat. às Contrib. Previd. ao Reg. "
          "Geral "
          "de Previd. Social (RGPS – INSS)",
            "TFrmPrest_Anexo_VIII", Acao::Relatorio, "TFrmDigVIII" },
        { "ANEXO IX - Demonstrativo Analítico das Ocorrências Mensais Relativas a Adiantamentos Concedidos",
            "TFrmPrest_Anexo_IX" },
        { "ANEXO X - Demonstrativo Analítico das Ocorrências Mensais Relativas a Diárias Concedidas",
            "TFrmPrest_Anexo_X" },
        { "ANEXO XI - Demonstrativo Analítico do Lotacionograma (Sistema TESKO)", nullptr, Acao::MensagemA },
        { "ANEXO XII - Demonstrativo Analítico das Ocorrências Mensais Relativas ao Pessoal Admitido "
          "(Sistema "
          "TESKO)",
            nullptr, Acao::MensagemA },
        { "ANEXO XIII - Demonstrativo Analítico das Ocorrências Mensais Relativas ao Pessoal "
          "Exonerado/Demitido "
          "(Sistema TESKO)",
            nullptr, Acao::MensagemA },
        { "ANEXO XV - Demonstrativo Analítico das Ocorrências Mensais Relativas aos Concursos Públicos para "
          "Admissão de Pessoal (Sistema TESKO)",
            nullptr, Acao::MensagemA },
        { "ANEXO XVI - Demonstrativo/Planilha dos Contratos com Vigência Ultrapassando o Exercício "
          "Financeiro",
            "TFrmPrest_Anexo_XVI", Acao::SelecaoContrato },
        { "ANEXO XVII - Demonstrativo/Contrato/Instrumentos Hábeis/Provenientes de Processo Licitatório",
            "TFrmPrest_Anexo_XVII", Acao::SelecaoLicitacao },
        { "ANEXO XVIII - Demonstrativo/Contratos/Termos Aditivos", "TFrmPrest_Anexo_XVIII" },
        { "ANEXO XIX - Demonstrativo Analítico das Ocorrências Mensais Relativas a Alterações Contratuais",
            "TFrmPrest_Anexo_XIX" },
        { "ANEXO XX - Demonstrativo Analítico das Ocorrências Mensais Relativas a Convênios",
            "TFrmPrest_Anexo_XX" },
        { "ANEXO XXI - Demonstrativo Analítico das Ocorrências Mensais Relativas a Alterações de Convênios",
            "TFrmPrest_Anexo_XXI" },
        { "ANEXO XXII - Demonstrativo Analítico das Ocorrências Mensais Relativas a Transferências de "
          "Convênios "
          "Recebidas e Concedidas",
            "TFrmPrest_Anexo_XXII" },
        { "ANEXO XXIV - Demonstrativo Analítico das Ocorrências Mensais Relativas a Benefícios Fiscais "
          "Concedidos",
            "TFrmPrest_Anexo_XXIV", Acao::Relatorio, "TFrmDigXXIV" },
        { "ANEXO XXV - Demonstrativo Analítico do Cadastro de Beneficiários de Benefícios Fiscais",
            "TFrmPrest_Anexo_XXV", Acao::Relatorio, "TFrmDigXXV" },
        { "ANEXO XXVI - Demonstrativo Analítico das Ocorrências Mensais Relativas a Bens Móveis e Imóveis "
          "Adquiridos",
            "TFrmPrest_Anexo_XXVI" },
        { "ANEXO XXVII - Demonstrativo Analítico das Ocorrências Mensais Relativas a bens Móveis e Imóveis "
          "Baixados",
            "TFrmPrest_Anexo_XXVII" },
        { "ANEXO XXVIII - Demonstrativo Analítico das Contas Bancárias", "TFrmPrest_Anexo_XXVIII" },
        { "ANEXO XXIX - Demonstrativo dos Processos de Tomadas de Contas Especiais Iniciados no mês",
            "TFrmPrest_Anexo_XXIX", Acao::Relatorio, "TFrmDigXXIX" },
        { "ANEXO XXX - Demonstrativo dos Processos de Tomadas de Contas Especiais Concluídos no mês",
            "TFrmPrest_Anexo_XXX", Acao::Relatorio, "TFrmDigXXX" },
        { "ANEXO XXXI - Demonstrativo Analítico das Ocorrências Mensais Relativas às Origens dos Recursos "
          "Previdenciários",
            "TFrmPrest_Anexo_XXXI", Acao::Relatorio, "TFrmDigXXXI" },
        { "ANEXO XXXII - Demonstrativo Analítico da Utilização dos recursos", "TFrmPrest_Anexo_XXXII",
            Acao::Relatorio, "TFrmDigXXXII" },
        { "ANEXO XXXIII - Demonstrativo do Valor Total da Remuneração Utilizada como base de Cálculo da "
          "Contribuição Previdenciária",
            "TFrmPrest_Anexo_XXXIII", Acao::Relatorio, "TFrmDigXXXIII" },
        { "ANEXO XXXIV - Demonstrativo das Alíquotas de Contribuição ao RPPS", "TFrmPrest_Anexo_XXXIV",
            Acao::Relatorio, "TFrmDigXXXIV" },
        { "ANEXO XXXV - Demonstrativo dos Benefícios Previd. Custeados pelo RPPS (Termo da Avaliação "
          "Atuarial e "
          "da Lei da Previdência) (Sistema TESKO)",
            nullptr, Acao::MensagemA },
        { "ANEXO XXXVI - Demonstrativo Analítico dos Aposentados e Pensionistas do RPPS (Sistema TESKO)",
            nullptr, Acao::MensagemA },
        { "ANEXO XXXVII - Demonstrativo dos Processos de Concessão de Benefícios pelo RPPS, cujos Benef. com "
          "Tempo de Serv. Certif. pelo RGPS (Sistema TESKO)",
            nullptr, Acao::MensagemA },
        { "ANEXO XXXVIII - Demonstrativo Analítico dos Beneficiários do Salário família e Auxílio Reclusão "
          "pelo "
          "RPPS (Sistema TESKO)",
            nullptr, Acao::MensagemA },
        { "ANEXO XXXIX - Demonstrativo Analítico dos Servidores Vinculados ao RPPS: Cedidos, Licenciados e "
          "Afastados (Sistema TESKO)",
            nullptr, Acao::MensagemA },
        { "ANEXO XL - Demonstrativo da Remuneração, Proventos e Pensões dos Segurados Vinculados ao RPPS no "
          "Exercício Anterior (Sistema TESKO)",
            nullptr, Acao::MensagemA },
        { "ANEXO XII (LEI 4320/64) - Balancete Orçamentário (Sistema LC 101)", nullptr, Acao::MensagemB },
        { "Comparativo da Receita Orçada e a Receita Arrecadada - Por Bimestre", "TFrmAnexo10" },
    };
    return entradas;
}

// Rows of CheckAnexosBAL; most of these reports receive the selected month as their tag, except
// the three flagged semTag.
const std::vector<Entrada>& EntradasBalancetes()
{
    static const std::vector<Entrada> entradas {
        { "ANEXO I - Balancete Financeiro", "TFrmMen_Anexo_I" },
        { "ANEXO II - Conciliação Bancária (Sistema CONTAS)", nullptr, Acao::MensagemC },
        { "ANEXO III - Comparativo da Receita Orçada com a Arrecadada", "TFrmMen_Anexo_III" },
        { "ANEXO IV - Comparativo da Despesa Autorizada com a Realizada", "TFrmMen_Anexo_IV" },
        { "ANEXO V - Relação de Empenhos Emitidos", "TFrmMen_Anexo_V" },
        { "ANEXO VI - Relação dos Empenhos Pagos", "TFrmMen_Anexo_VI" },
        { "ANEXO VII - Relação dos Empenhos a Pagar no Ano", "TFrmMen_Anexo_VII" },
        { "ANEXO VIII - Alterações Orçamentárias", "TFrmMen_Anexo_VIII" },
        { "QUADRO - Rendas Locais", "TFrmMen_Anexo_rendas_Locais" },
        { "TERMO - Termo de Conferência de Caixa", "TFrmMen_Termo" },
        { "SAÚDE - Aplicação dos Recursos na Saúde E.C.29", "TFrmMen_Saude_I" },
        { "ENSINO - Aplicação na Manutenção do Ensino Art. 212 C.F.", "TFrm_Ensino_212" },
        { "FUNDEF/FUNDEB - Aplicação do FUNDEF/FUNDEB - Lei 11.494/97", "TFrm_Ensino_FUNDEF" },
        { "ORÇAMENTO - Análise da Execução para o Exercício Seguinte", "TFrmAnexo_I" },
        { "OUTROS - Balancete Analítico", "TFrmMediaFicha", Acao::Relatorio, nullptr, true },
        { "OUTROS - Despesa por Elemento", "TFRM_Mensal_DespElem" },
        { "OUTROS - Disponibilidade por Codigo de Aplicação", "TFRMDISPONIVEL" },
        { "OUTROS - Balancete Financeiro GORV", "TFrmFinanceiro", Acao::Relatorio, nullptr, true },
        { "OUTROS - Acompanhamento Orçamentário", "TFrmAcompOrc", Acao::Relatorio, nullptr, true },
    };
    return entradas;
}

// Rows of CheckAnexosLRF; their reports receive the bimester number (1 to 6) as the tag.
const std::vector<Entrada>& EntradasLrf()
{
    static const std::vector<Entrada> entradas {
        { "Dados para Digitação Receita", "TLrfSimplesReceita" },
        { "Dados pra Digitação Despesa", "TLrfSimplesDespesa" },
    };
    return entradas;
}

// Maps a tab index to its table; any other index, -1 included when there is no current tab, falls
// back to the annexes table. The tab order built in MontarListas has to agree with these
// constants.
const std::vector<Entrada>& EntradasDaAba(int aba)
{
    switch (aba) {
    case TFrmAnexos::AbaBalancetes:
        return EntradasBalancetes();
    case TFrmAnexos::AbaLrf:
        return EntradasLrf();
    default:
        return EntradasAnexos();
    }
}

// Captions in table order, as shown in the lists.
QStringList Textos(const std::vector<Entrada>& entradas)
{
    QStringList textos;
    for (const Entrada& entrada : entradas)
        textos << QString::fromUtf8(entrada.texto);
    return textos;
}

// True for the entries printed elsewhere, which get a grey, uncheckable row and only a note on
// Imprimir.
bool Informativa(const Entrada& entrada)
{
    return entrada.acao == Acao::MensagemA || entrada.acao == Acao::MensagemB
        || entrada.acao == Acao::MensagemC;
}

// Empty for printable entries, so setting it on LabMensagem clears any earlier note.
QString RotuloDe(const Entrada& entrada)
{
    switch (entrada.acao) {
    case Acao::MensagemA:
        return kRotuloA;
    case Acao::MensagemB:
        return kRotuloB;
    case Acao::MensagemC:
        return kRotuloC;
    default:
        return QString();
    }
}

// One item per entry in table order, which keeps currentRow usable as an index into the same
// table.
QListWidget* NovaLista(QWidget* pai, const char* nome, const std::vector<Entrada>& entradas)
{
    auto* lista = new QListWidget(pai);
    lista->setObjectName(QLatin1String(nome));
    lista->setWordWrap(true);
    for (const Entrada& entrada : entradas) {
        auto* item = new QListWidgetItem(QString::fromUtf8(entrada.texto), lista);
        // Entries printed by other systems can be highlighted (their note shows) but not checked.
        if (Informativa(entrada)) {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setForeground(QColor(128, 128, 128));
        } else {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    return lista;
}

// A scope line: caption, code field, its search button and the name found ("???" until then).
QWidget* LinhaCodigo(QWidget* pai, const char* nomePainel, const QString& rotulo, const char* nomeCampo,
    QLineEdit** campo, const char* nomeBotao, const QString& dica, QToolButton** botao,
    const char* nomeRotulo, QLabel** nome)
{
    // The caller receives the field, button and name label through the out-parameters; all three
    // are children of the returned panel.
    auto* painel = new QWidget(pai);
    painel->setObjectName(QLatin1String(nomePainel));
    *campo = NovoCampoCodigo(painel, nomeCampo, rotulo, 9, 80);
    *botao = NovoBotaoPesquisa(painel, nomeBotao, dica);
    *nome = new QLabel(QStringLiteral("???"), painel);
    (*nome)->setObjectName(QLatin1String(nomeRotulo));
    DisporLinhaCodigo(painel, rotulo, *campo, *botao, *nome);
    return painel;
}

} // namespace

// The Montar* calls must create every widget before LigarSinais connects to them and before the
// layouts place them. The month combo is filled afterwards with 12 rows, which PageControlChange
// later reads as "months present".
TFrmAnexos::TFrmAnexos(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmAnexos"));
    setWindowTitle(QStringLiteral("Anexos"));
    // Closing the window deletes it, and the destructor then clears FrmAnexos.
    setAttribute(Qt::WA_DeleteOnClose);

    QButtonGroup* escopos = MontarEscopo();
    MontarMes();
    MontarVinculo();
    QVBoxLayout* colunaBotoes = MontarBotoesLaterais();
    auto* topo = new QHBoxLayout();
    // Stretch factors 3, 2 and 2 split the top row among scope, month and filter boxes, leaving
    // the button column at its natural width.
    topo->addWidget(RgEntidade, 3);
    topo->addWidget(GbMes, 2);
    topo->addWidget(GbVinculo, 2);
    topo->addLayout(colunaBotoes);
    MontarListas();
    QHBoxLayout* rodape = MontarRodape();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(topo);
    layout->addWidget(PageControl, 1);
    layout->addLayout(rodape);

    LigarSinais(escopos);
    EdtMes->addItems(LinhasMeses());
    RgEntidadeClick();
}

// Consolidated, one entity or a group, with the code lines of the last two.
QButtonGroup* TFrmAnexos::MontarEscopo()
{
    RgEntidade = new QGroupBox(QStringLiteral("  Entidade  "), this);
    RgEntidade->setObjectName(QStringLiteral("RgEntidade"));
    RbConsolidado = new QRadioButton(QStringLiteral("Consolidado"), RgEntidade);
    RbConsolidado->setObjectName(QStringLiteral("RbConsolidado"));
    RbEntidade = new QRadioButton(QStringLiteral("Entidade"), RgEntidade);
    RbEntidade->setObjectName(QStringLiteral("RbEntidade"));
    RbGrupo = new QRadioButton(QStringLiteral("Grupo"), RgEntidade);
    RbGrupo->setObjectName(QStringLiteral("RbGrupo"));
    RbConsolidado->setChecked(true);
    // The group ids are the scope constants that EscopoEscolhido also returns; a click on any of
    // the three buttons re-runs RgEntidadeClick.
    auto* escopos = new QButtonGroup(RgEntidade);
    escopos->addButton(RbConsolidado, Consolidado);
    escopos->addButton(RbEntidade, Entidade);
    escopos->addButton(RbGrupo, Grupo);
    PnEmpresa = LinhaCodigo(RgEntidade, "PnEmpresa", QStringLiteral("Entidade:"), "EdtEmpresa", &EdtEmpresa,
        "spEntidade", QStringLiteral("Consulta tabela de Entidades"), &spEntidade, "NomeEmpresa",
        &NomeEmpresa);
    PnGrupo = LinhaCodigo(RgEntidade, "PnGrupo", QStringLiteral("Grupo:"), "EdtGrupo", &EdtGrupo, "spGrupo",
        QStringLiteral("Consulta tabela de Grupo de Entidades"), &spGrupo, "NomeGrupo", &NomeGrupo);
    auto* gradeEscopo = new QGridLayout(RgEntidade);
    gradeEscopo->addWidget(RbConsolidado, 0, 0);
    gradeEscopo->addWidget(RbEntidade, 0, 1);
    gradeEscopo->addWidget(RbGrupo, 0, 2);
    gradeEscopo->addWidget(PnEmpresa, 1, 0, 1, 3);
    gradeEscopo->addWidget(PnGrupo, 2, 0, 1, 3);
    // An empty stretching row below the panels keeps them packed at the top when one or both are
    // hidden.
    gradeEscopo->setRowStretch(3, 1);
    return escopos;
}

// The month and the date options.
void TFrmAnexos::MontarMes()
{
    GbMes = new QGroupBox(QStringLiteral("  Mês de Referência  "), this);
    GbMes->setObjectName(QStringLiteral("GbMes"));
    EdtMes = new QComboBox(GbMes);
    EdtMes->setObjectName(QStringLiteral("EdtMes"));
    // Twelve visible items show the whole month list without scrolling; the six bimesters fit as
    // well.
    EdtMes->setMaxVisibleItems(12);
    CheckData = new QCheckBox(QStringLiteral("Exibir data de Impressão nos Relatórios "), GbMes);
    CheckData->setObjectName(QStringLiteral("CheckData"));
    CheckUltimaData = new QCheckBox(QStringLiteral("Exibir data de Assinatura do Mês de Referência"), GbMes);
    CheckUltimaData->setObjectName(QStringLiteral("CheckUltimaData"));
    // Checked by default, so DefinirPeriodo dates the signatures on the last day of the chosen
    // month rather than today.
    CheckUltimaData->setChecked(true);
    auto* colunaMes = new QVBoxLayout(GbMes);
    colunaMes->addWidget(EdtMes);
    colunaMes->addWidget(CheckData);
    colunaMes->addWidget(CheckUltimaData);
    colunaMes->addStretch(1);
}

// The application-code filter of the monthly balances.
void TFrmAnexos::MontarVinculo()
{
    // The two codes here feed RETORNA_FILTRO. The box is only visible on the Balancetes tab, and
    // LGRUPO and LCODIGO are filled by the vinculo helpers through Vinculo().
    GbVinculo = new QGroupBox(QStringLiteral("  Vinculo Receita/Despesa  "), this);
    GbVinculo->setObjectName(QStringLiteral("GbVinculo"));
    EdVingrupo = NovoCampoCodigo(GbVinculo, "EdVingrupo", QStringLiteral("Grupo"), 3, 50);
    EdVinCodigo = NovoCampoCodigo(GbVinculo, "EdVinCodigo", QStringLiteral("Código"), 3, 50);
    BtnConsultaPre
        = NovoBotaoPesquisa(GbVinculo, "BtnConsultaPre", QStringLiteral("Consulta códigos de aplicação"));
    LGRUPO = new QLabel(GbVinculo);
    LGRUPO->setObjectName(QStringLiteral("LGRUPO"));
    LCODIGO = new QLabel(GbVinculo);
    LCODIGO->setObjectName(QStringLiteral("LCODIGO"));
    auto* gradeVinculo = new QGridLayout(GbVinculo);
    gradeVinculo->addWidget(new QLabel(QStringLiteral("Grupo:"), GbVinculo), 0, 0);
    gradeVinculo->addWidget(EdVingrupo, 0, 1);
    // A single search button serves both fields; it sits on the group row.
    gradeVinculo->addWidget(BtnConsultaPre, 0, 2);
    gradeVinculo->addWidget(LGRUPO, 0, 3);
    gradeVinculo->addWidget(new QLabel(QStringLiteral("Código:"), GbVinculo), 1, 0);
    gradeVinculo->addWidget(EdVinCodigo, 1, 1);
    gradeVinculo->addWidget(LCODIGO, 1, 3);
    gradeVinculo->setColumnStretch(3, 1);
    gradeVinculo->setRowStretch(2, 1);
}

// BtnDigita starts visible but is hidden by PageControlChange and ListaClick until an entry with a
// data-entry window is highlighted.
QVBoxLayout* TFrmAnexos::MontarBotoesLaterais()
{
    BtnDigita = new QPushButton(QStringLiteral("Digitação"), this);
    BtnDigita->setObjectName(QStringLiteral("BtnDigita"));
    btnAssinaturas = new QPushButton(QStringLiteral("Assinaturas"), this);
    btnAssinaturas->setObjectName(QStringLiteral("btnAssinaturas"));
    auto* colunaBotoes = new QVBoxLayout();
    colunaBotoes->addWidget(BtnDigita);
    colunaBotoes->addWidget(btnAssinaturas);
    colunaBotoes->addStretch(1);
    return colunaBotoes;
}

// The three lists.
void TFrmAnexos::MontarListas()
{
    // Tabs are added as annexes, balances, then LRF, which must match AbaAnexos, AbaBalancetes and
    // AbaLrf as used by ListaAtiva and EntradasDaAba. Only the annexes tab wraps its list with a
    // bold title.
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto* abaAnexos = new QWidget(PageControl);
    abaAnexos->setObjectName(QStringLiteral("TabAnexos"));
    auto* titulo
        = new QLabel(QStringLiteral("Prestação de Contas Mensal - Instrução Normativa 035/2011"), abaAnexos);
    titulo->setObjectName(QStringLiteral("LabTituloINS"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    CheckAnexosINS = NovaLista(abaAnexos, "CheckAnexosINS", EntradasAnexos());
    auto* colunaAnexos = new QVBoxLayout(abaAnexos);
    colunaAnexos->addWidget(titulo);
    colunaAnexos->addWidget(CheckAnexosINS, 1);
    PageControl->addTab(abaAnexos, QStringLiteral("Anexos (I.N. 35/2011)"));
    // The balances and LRF lists are the tab pages themselves.
    CheckAnexosBAL = NovaLista(PageControl, "CheckAnexosBAL", EntradasBalancetes());
    PageControl->addTab(CheckAnexosBAL, QStringLiteral("Balancetes Mensais"));
    CheckAnexosLRF = NovaLista(PageControl, "CheckAnexosLRF", EntradasLrf());
    PageControl->addTab(CheckAnexosLRF, QStringLiteral("LRF - Simples"));
}

QHBoxLayout* TFrmAnexos::MontarRodape()
{
    // Holds the RotuloDe note of the highlighted entry, in bold dark red.
    LabMensagem = new QLabel(this);
    LabMensagem->setObjectName(QStringLiteral("LabMensagem"));
    LabMensagem->setWordWrap(true);
    LabMensagem->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    BtnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    BtnImprimir->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    BtnFechar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    auto* rodape = new QHBoxLayout();
    rodape->addWidget(LabMensagem, 1);
    rodape->addWidget(BtnImprimir);
    rodape->addWidget(BtnFechar);
    return rodape;
}

void TFrmAnexos::LigarSinais(QButtonGroup* escopos)
{
    // Each handler is wrapped by Protegido or ExecutarProtegido instead of being connected
    // directly.
    connect(escopos, &QButtonGroup::idClicked, this, Protegido([this] { RgEntidadeClick(); }));
    connect(PageControl, &QTabWidget::currentChanged, this, Protegido([this] { PageControlChange(); }));
    // currentRowChanged fires on mouse and keyboard moves alike, so the check marks follow the
    // highlight either way.
    for (QListWidget* lista : { CheckAnexosINS, CheckAnexosBAL, CheckAnexosLRF }) {
        connect(
            lista, &QListWidget::currentRowChanged, this, Protegido([this, lista] { ListaClick(lista); }));
        // A click on an entry's box chooses the entry, as a click on its text does: the marks
        // then follow the highlighted entry again (the others unticked, this one ticked).
        connect(lista, &QListWidget::itemChanged, this, [this, lista](QListWidgetItem* item) {
            ExecutarProtegido([this, lista, item] {
                // setCurrentItem emits currentRowChanged, which already calls ListaClick. When the
                // item is already current, no signal would follow, so ListaClick is called here
                // instead. ListaClick blocks the list's signals while it sets marks, so this
                // handler is not re-entered.
                if (lista->currentItem() != item)
                    lista->setCurrentItem(item);
                else
                    ListaClick(lista);
                return true;
            });
        });
    }
    connect(spEntidade, &QToolButton::clicked, this, Protegido([this] { spEntidadeClick(); }));
    connect(spGrupo, &QToolButton::clicked, this, Protegido([this] { spGrupoClick(); }));
    connect(BtnConsultaPre, &QToolButton::clicked, this, Protegido([this] { BtnConsultaPreClick(); }));
    connect(btnAssinaturas, &QPushButton::clicked, this, Protegido([this] { btnAssinaturasClick(); }));
    connect(BtnDigita, &QPushButton::clicked, this, Protegido([this] { BtnDigitaClick(); }));
    connect(BtnImprimir, &QPushButton::clicked, this, Protegido([this] { BtnImprimirClick(); }));
    // close() deletes the window because of WA_DeleteOnClose.
    connect(BtnFechar, &QPushButton::clicked, this, &QWidget::close);
    auto* navegacao = new NavegacaoTeclado(this);
    // The filter runs the field's exit handler on focus-out; the navigation object, a child of
    // this window, is installed on the same four fields.
    for (QLineEdit* campo : { EdtEmpresa, EdtGrupo, EdVingrupo, EdVinCodigo }) {
        campo->installEventFilter(this);
        navegacao->Instalar(campo);
    }
}

TFrmAnexos::~TFrmAnexos()
{
    // A newer catalogue may already be in the global while this one is being destroyed.
    if (FrmAnexos == this)
        FrmAnexos = nullptr;
}

// Replaces the global without touching any earlier window; the older window's destructor then
// leaves the new pointer in place.
TFrmAnexos* TFrmAnexos::Criar()
{
    FrmAnexos = new TFrmAnexos;
    return FrmAnexos;
}

// Every non-null report class from the three tables in table order. Message entries are left out
// because their classe is null.
QStringList TFrmAnexos::ClassesDosRelatorios()
{
    QStringList classes;
    for (const auto* entradas : { &EntradasAnexos(), &EntradasBalancetes(), &EntradasLrf() })
        for (const Entrada& entrada : *entradas)
            if (entrada.classe)
                classes << QString::fromLatin1(entrada.classe);
    return classes;
}

// Captions in the same order as the list rows, so an index into this list is also a row.
QStringList TFrmAnexos::ItensAnexos()
{
    return Textos(EntradasAnexos());
}

QStringList TFrmAnexos::ItensBalancetes()
{
    return Textos(EntradasBalancetes());
}

QStringList TFrmAnexos::ItensLrf()
{
    return Textos(EntradasLrf());
}

// A signature stays visible only if both its own flag and the matching region flag are true. For
// example, visivel true with RegiaoCEN false hides the middle one. BtnImprimirClick sets the
// regions from these same flags, so the result differs only if the regions are changed afterwards.
// Indexes 0 to 2 are assumed to exist.
Assinaturas TFrmAnexos::AssinaturasDaImpressao() const
{
    Assinaturas assinaturas = AssinaturasImpressao;
    const bool regioes[] = { RegiaoESQ, RegiaoCEN, RegiaoDIR };
    for (int i = 0; i < 3; ++i)
        assinaturas[i].visivel = assinaturas[i].visivel && regioes[i];
    return assinaturas;
}

// mes 1..12 picks the matching row, so 3 gives "03 - MARÇO". Any other value makes value() return
// an empty string, which is what PeriodoBalancete then receives.
QString TFrmAnexos::PeriodoMesAno(int mes, int ano)
{
    return PeriodoBalancete(LinhasMeses().value(mes - 1), ano);
}

// The "NN - NAME" form matters: DefinirPeriodo takes the first two characters as MesATU.
QStringList TFrmAnexos::LinhasMeses()
{
    return { QStringLiteral("01 - JANEIRO"), QStringLiteral("02 - FEVEREIRO"), QStringLiteral("03 - MARÇO"),
        QStringLiteral("04 - ABRIL"), QStringLiteral("05 - MAIO"), QStringLiteral("06 - JUNHO"),
        QStringLiteral("07 - JULHO"), QStringLiteral("08 - AGOSTO"), QStringLiteral("09 - SETEMBRO"),
        QStringLiteral("10 - OUTUBRO"), QStringLiteral("11 - NOVEMBRO"), QStringLiteral("12 - DEZEMBRO") };
}

// The day is not padded, the month name comes from MesExtenso given the month number as text, and
// the year is zero-padded to four digits.
QString TFrmAnexos::DataPorExtenso(const QDate& data)
{
    return QStringLiteral("%1 de %2 de %3")
        .arg(data.day())
        .arg(MesExtenso(QString::number(data.month())))
        .arg(data.year(), 4, 10, QChar(u'0'));
}

// Adds one " AND alias.FIELD = ?" per non-empty field and binds the untrimmed text, so
// placeholders and values stay in the same order. With alias "D" and both fields filled, sql is "
// AND D.VINGRUPO = ? AND D.VINCODIGO = ?" with two values; with both fields empty, sql and values
// are both empty.
TFrmAnexos::FiltroSql TFrmAnexos::RETORNA_FILTRO(const QString& alias) const
{
    FiltroSql filtro;
    if (!EdVingrupo->text().trimmed().isEmpty()) {
        filtro.sql += QStringLiteral(" AND ") + alias + QStringLiteral(".VINGRUPO = ?");
        filtro.valores << EdVingrupo->text();
    }
    if (!EdVinCodigo->text().trimmed().isEmpty()) {
        filtro.sql += QStringLiteral(" AND ") + alias + QStringLiteral(".VINCODIGO = ?");
        filtro.valores << EdVinCodigo->text();
    }
    return filtro;
}

// Entidade uses CodEMP as normalised by DefinirEscopo, so it is only meaningful after a print has
// started. Grupo parses the typed group, where non-numeric text gives 0. Consolidado passes entity
// 0.
QString TFrmAnexos::EscopoNoNomeDoArquivo() const
{
    switch (EscopoEscolhido()) {
    case Entidade:
        return ReportDocument::EntityPart(CodEMP.toInt());
    case Grupo:
        return ReportDocument::EntityPart(0, EdtGrupo->text().trimmed().toInt());
    default:
        return ReportDocument::EntityPart(0);
    }
}

// MesATU is empty only after an LRF print, so the file name then carries the year and the bimester
// caption, for example the year followed by " - 3º Bimestre". Otherwise it carries the year and
// the month number.
QString TFrmAnexos::PeriodoNoNomeDoArquivo() const
{
    if (MesATU.isEmpty()) // bimesters
        return QString::number(AnoDosRelatorios()) + QStringLiteral(" - ") + EdtMes->currentText();
    return ReportDocument::PeriodPart(AnoDosRelatorios(), MesATU.toInt());
}

int TFrmAnexos::EscopoEscolhido() const
{
    // Consolidado is the fallback when neither of the other two buttons is checked.
    return RbEntidade->isChecked() ? Entidade : RbGrupo->isChecked() ? Grupo : Consolidado;
}

void TFrmAnexos::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // FormShow must run only on the first show; later shows, such as restoring a minimised window,
    // keep the user's choices.
    if (m_mostrada)
        return;
    m_mostrada = true;
    ExecutarProtegido([this] {
        FormShow();
        return true;
    });
}

void TFrmAnexos::FormShow()
{
    // setCurrentIndex emits nothing when the index is already current, so PageControlChange is
    // called explicitly.
    PageControl->setCurrentIndex(AbaAnexos);
    PageControlChange();
    // With no row highlighted yet, this clears all marks and stops before reading an entry.
    ListaClick(CheckAnexosINS);
}

QListWidget* TFrmAnexos::ListaAtiva() const
{
    switch (PageControl->currentIndex()) {
    case AbaBalancetes:
        return CheckAnexosBAL;
    case AbaLrf:
        return CheckAnexosLRF;
    default:
        return CheckAnexosINS;
    }
}

// Codes of scopes not chosen are cleared. DefinirEscopo and AbrirAssinaturas then never see an
// entity or group code left over from another scope.
void TFrmAnexos::RgEntidadeClick()
{
    const int escopo = EscopoEscolhido();
    PnEmpresa->setVisible(escopo == Entidade);
    PnGrupo->setVisible(escopo == Grupo);
    if (escopo != Entidade) {
        EdtEmpresa->clear();
        NomeEmpresa->setText(QStringLiteral("???"));
    }
    if (escopo != Grupo) {
        EdtGrupo->clear();
        NomeGrupo->setText(QStringLiteral("???"));
    }
}

void TFrmAnexos::PageControlChange()
{
    const int aba = PageControl->currentIndex();
    GbMes->setVisible(true);
    RgEntidade->setVisible(true);
    BtnDigita->setVisible(false);
    GbVinculo->setVisible(aba == AbaBalancetes);
    LabMensagem->clear();
    // The month chosen stays when the list holds months before and after; only bimesters
    // and months take each other's place from the first row.
    const bool bimestres = aba == AbaLrf;
    // Twelve rows means the combo holds months and six means bimesters. Only a change between the
    // LRF tab and the others rebuilds it: moving from annexes to balances returns here and keeps
    // the month, while moving to LRF rebuilds the list with six bimesters.
    const bool tinhaMeses = EdtMes->count() == 12;
    if (bimestres != tinhaMeses)
        return;
    EdtMes->clear();
    if (bimestres) {
        for (int bimestre = 1; bimestre <= 6; ++bimestre)
            EdtMes->addItem(QStringLiteral("%1º Bimestre").arg(bimestre));
    } else {
        EdtMes->addItems(LinhasMeses());
    }
    // After a rebuild, selection restarts at the first month or bimester.
    EdtMes->setCurrentIndex(0);
}

void TFrmAnexos::ListaClick(QListWidget* lista)
{
    // currentRowChanged also fires for lists on hidden tabs, for example when items are first
    // added; only the visible list may change the footer and buttons.
    if (lista != ListaAtiva())
        return;
    const int aba = PageControl->currentIndex();
    GbMes->setVisible(true);
    RgEntidade->setVisible(true);
    GbVinculo->setVisible(aba == AbaBalancetes);
    BtnDigita->setVisible(false);
    LabMensagem->clear();
    const int linha = lista->currentRow();
    // The check marks only mirror the highlighted entry.
    const QSignalBlocker espelhando(lista);
    // Rows without ItemIsUserCheckable (the informative ones) are skipped and never get a mark.
    for (int i = 0; i < lista->count(); ++i) {
        QListWidgetItem* item = lista->item(i);
        if (item->flags() & Qt::ItemIsUserCheckable)
            item->setCheckState(i == linha ? Qt::Checked : Qt::Unchecked);
    }
    const std::vector<Entrada>& entradas = EntradasDaAba(aba);
    // A row of -1, meaning nothing is highlighted, leaves every mark cleared, the note empty and
    // BtnDigita hidden.
    if (linha < 0 || linha >= static_cast<int>(entradas.size()))
        return;
    const Entrada& entrada = entradas.at(linha);
    // LRF entries have no note, so the label is left cleared there.
    if (aba != AbaLrf)
        LabMensagem->setText(RotuloDe(entrada));
    BtnDigita->setVisible(entrada.digitacao != nullptr);
}

bool TFrmAnexos::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* campo = qobject_cast<QLineEdit*>(objeto);
    // Leaving a field for another of this window's fields, not for the search it opens itself.
    if (campo && evento->type() == QEvent::FocusOut && !m_saindo
        && SaidaParaOutroCampo(static_cast<QFocusEvent*>(evento)->reason())) {
        // The exit handlers can open search dialogs, which take focus away from another filtered
        // field. The flag blocks that nested focus-out from starting a second exit handler, and
        // the rollback resets it when this block ends. The event is passed on, not consumed.
        const QScopedValueRollback<bool> saindo(m_saindo, true);
        ExecutarProtegido([this, campo] {
            if (campo == EdtEmpresa)
                EdtEmpresaExit();
            else if (campo == EdtGrupo)
                EdtGrupoExit();
            else if (campo == EdVingrupo)
                EdVingrupoExit();
            else if (campo == EdVinCodigo)
                EdVinCodigoExit();
            return true;
        });
    }
    return QWidget::eventFilter(objeto, evento);
}

// The name of a typed code, or the search when the code is not found.
void TFrmAnexos::EdtEmpresaExit()
{
    if (!MostrarNomeDoCodigo(EdtEmpresa, NomeEmpresa, SqlEmpresa, QStringLiteral("NOME")))
        spEntidadeClick();
}

void TFrmAnexos::EdtGrupoExit()
{
    // On an unknown group the search opens; a choice made there runs this method again through
    // PesquisarCodigo.
    if (!MostrarNomeDoCodigo(EdtGrupo, NomeGrupo, SqlGrupo, QStringLiteral("DESCRICAO")))
        spGrupoClick();
}

// The search of a code field: the chosen code goes to the field, whose name is then looked up.
void TFrmAnexos::PesquisarCodigo(const QString& titulo, const QString& sql, const QString& coluna,
    QLineEdit* campo, void (TFrmAnexos::*saida)())
{
    // A cancelled search changes nothing. Otherwise the exit handler looks up the new code's name,
    // and if that still fails the exit handler opens the search again. Focus only returns to the
    // field when it can take it.
    if (!PesquisarCodigoNoCampo(this, titulo, sql, coluna, campo))
        return;
    (this->*saida)();
    if (campo->isEnabled() && campo->isVisible())
        campo->setFocus();
}

void TFrmAnexos::spEntidadeClick()
{
    // EdtEmpresaExit is passed so that a chosen entity gets its name looked up as if the field had
    // been left.
    PesquisarCodigo(QStringLiteral("Pesquisar Entidade"), SqlPesquisaEmpresa, QStringLiteral("EMPRESA"),
        EdtEmpresa, &TFrmAnexos::EdtEmpresaExit);
}

void TFrmAnexos::spGrupoClick()
{
    PesquisarCodigo(QStringLiteral("Pesquisar Grupo de Entidade"), SqlPesquisaGrupo, QStringLiteral("GRUPO"),
        EdtGrupo, &TFrmAnexos::EdtGrupoExit);
}

void TFrmAnexos::EdVingrupoExit()
{
    // The code belongs to a group, so an empty group clears the code and both labels without any
    // lookup.
    const QString grupo = EdVingrupo->text();
    if (grupo.trimmed().isEmpty()) {
        EdVinCodigo->clear();
        LGRUPO->clear();
        LCODIGO->clear();
        return;
    }
    if (!ConferirGrupoVinculo(Vinculo(), kAtencao))
        BtnConsultaPreClick();
}

void TFrmAnexos::EdVinCodigoExit()
{
    // Unlike the group field, an empty code still goes through the check.
    if (!ConferirCodigoVinculo(Vinculo(), kAtencao))
        BtnConsultaPreClick();
}

void TFrmAnexos::BtnConsultaPreClick()
{
    // After a choice, focus goes back to the group field.
    if (EscolherVinculo(this, Vinculo()))
        EdVingrupo->setFocus();
}

CamposVinculo TFrmAnexos::Vinculo() const
{
    // Bundles the two filter fields and their labels for the vinculo helper functions.
    return { EdVingrupo, EdVinCodigo, LGRUPO, LCODIGO };
}

bool TFrmAnexos::AbrirAssinaturas()
{
    // A QPointer is used because the dialog may be destroyed while exec runs. In that case salvou
    // is false and deleting a null pointer does nothing. The dialog receives the codes exactly as
    // typed, which RgEntidadeClick has already cleared for the scopes not chosen.
    QPointer<TFDefineAssina> janela = new TFDefineAssina(this);
    janela->VarCodEMP = EdtEmpresa->text();
    janela->VarGrupo = EdtGrupo->text();
    janela->exec();
    const bool salvou = janela && janela->Salvou();
    delete janela.data();
    return salvou;
}

void TFrmAnexos::btnAssinaturasClick()
{
    AbrirAssinaturas();
}

void TFrmAnexos::BtnDigitaClick()
{
    // The same row-to-entry lookup as in Despachar, guarded against no highlight and against
    // entries without a data-entry window.
    const int linha = ListaAtiva()->currentRow();
    const std::vector<Entrada>& entradas = EntradasDaAba(PageControl->currentIndex());
    if (linha < 0 || linha >= static_cast<int>(entradas.size()) || !entradas.at(linha).digitacao)
        return;
    // The window is found by the registered class name. A missing registration only produces an
    // information message.
    const FabricaJanelaModal fabrica = FabricaModal(QString::fromLatin1(entradas.at(linha).digitacao));
    if (!fabrica) {
        dialogs().Message(kAtencao,
            QStringLiteral("A digitação deste anexo ainda não está disponível nesta versão do programa."),
            MessageIcon::Information);
        return;
    }
    QPointer<QDialog> janela = fabrica(this);
    janela->exec();
    delete janela.data();
}

bool TFrmAnexos::DefinirEscopo()
{
    // Reset on every call, so a consolidated print carries CodEMP "0" and empty group lists rather
    // than values from an earlier print.
    CodEMP = QStringLiteral("0");
    CodEMPRESAS.clear();
    MembrosGrupo.clear();
    const int escopo = EscopoEscolhido();
    if (escopo == Entidade) {
        if (EdtEmpresa->text().trimmed().isEmpty()) {
            dialogs().Warning(QStringLiteral("Empresa deve ser informada!"), kAtencao);
            return false;
        }
        // CodEMP receives the normalised number, not the typed text, and that number is also what
        // the signature key and file name use.
        const int entidade = NormalizarCodigoEntidade(EdtEmpresa->text());
        if (!EntidadeExiste(entidade)) {
            dialogs().Warning(
                QStringLiteral("A entidade \"%1\" não está cadastrada. Informe uma entidade existente.")
                    .arg(entidade),
                kAtencao);
            return false;
        }
        CodEMP = QString::number(entidade);
    } else if (escopo == Grupo) {
        if (EdtGrupo->text().trimmed().isEmpty()) {
            dialogs().Warning(QStringLiteral("Grupo deve ser informado!"), kAtencao);
            return false;
        }
        // The sicom:: prefix is needed because the member of the same name hides the free function
        // inside this class.
        MembrosGrupo = sicom::MembrosGrupo(EdtGrupo->text());
        if (MembrosGrupo.isEmpty()) {
            dialogs().Message(kAtencao, QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo!"),
                MessageIcon::Information);
            return false;
        }
        // CodEMPRESAS receives ListaIn of the member list; an empty group never gets this far.
        CodEMPRESAS = ListaIn(MembrosGrupo);
    }
    return true;
}

void TFrmAnexos::DefinirPeriodo()
{
    const int ano = AnoDosRelatorios();
    if (PageControl->currentIndex() == AbaLrf) {
        MesATU.clear();
        DataIni.clear();
        DataFim.clear();
    } else {
        // For months, the combo index gives the month number. For example, index 1 gives month 2,
        // MesATU "02", DataIni the 1st, and DataFim the 28th or 29th as daysInMonth decides.
        const int mes = EdtMes->currentIndex() + 1;
        const QDate inicio(ano, mes, 1);
        MesATU = EdtMes->currentText().left(2);
        DataIni = inicio.toString(QStringLiteral("dd.MM.yyyy"));
        DataFim = QDate(ano, mes, inicio.daysInMonth()).toString(QStringLiteral("dd.MM.yyyy"));
    }
    // Unchecked means the signatures are dated today in words, whatever period was chosen.
    if (!CheckUltimaData->isChecked()) {
        vsDataAssinatura = DataPorExtenso(Hoje());
        return;
    }
    int mesAssinatura = EdtMes->currentIndex() + 1;
    if (PageControl->currentIndex() == AbaLrf) {
        // Bimester captions start with their digit, so bimester b signs on the last day of month
        // 2b; "3º Bimestre" gives the last day of June. Anything outside 1 to 5 falls back to
        // December.
        const int bimestre = EdtMes->currentText().left(1).toInt();
        mesAssinatura = bimestre >= 1 && bimestre <= 5 ? bimestre * 2 : 12;
    }
    const QDate primeiro(ano, mesAssinatura, 1);
    vsDataAssinatura = DataPorExtenso(QDate(ano, mesAssinatura, primeiro.daysInMonth()));
}

void TFrmAnexos::BtnImprimirClick()
{
    // The scope must be resolved first, because the signature key below is built from the CodEMP
    // or group it validates.
    if (!DefinirEscopo())
        return;
    DefinirPeriodo();

    // A group print uses the group's key. Entity and consolidated prints use CodEMP, which is "0"
    // for consolidated.
    const QString chave = EscopoEscolhido() == Grupo
        ? ChaveAssinaturaGrupo(EdtGrupo->text().trimmed().toInt())
        : ChaveAssinatura(CodEMP.toInt());
    // VerificaAssinatura fills AssinaturasImpressao when it succeeds. If it fails, the signature
    // dialog opens and the check is repeated, and the print stops if the dialog is not saved or
    // the check still fails.
    if (!VerificaAssinatura(chave, &AssinaturasImpressao)) {
        // The report follows once the signatures are saved.
        if (!AbrirAssinaturas() || !VerificaAssinatura(chave, &AssinaturasImpressao))
            return;
    }
    RegiaoESQ = AssinaturasImpressao[0].visivel;
    RegiaoCEN = AssinaturasImpressao[1].visivel;
    RegiaoDIR = AssinaturasImpressao[2].visivel;

    // The wait window lives until this method returns, so it stays up for the whole of Despachar,
    // including selection dialogs and message entries.
    const std::unique_ptr<TfrmAguardeVista> aguarde = std::make_unique<TfrmAguardeVista>();
    aguarde->MostrarAgora();
    Despachar();
}

void TFrmAnexos::Despachar()
{
    QListWidget* lista = ListaAtiva();
    const int aba = PageControl->currentIndex();
    const std::vector<Entrada>& entradas = EntradasDaAba(aba);
    const int linha = lista->currentRow();
    // The row is read again here, so the highlight at the moment of printing decides which entry
    // runs.
    if (linha < 0 || linha >= static_cast<int>(entradas.size()))
        return;
    const Entrada& entrada = entradas.at(linha);
    switch (entrada.acao) {
    case Acao::MensagemA:
        dialogs().Message(kAtencao, kMensagemA, MessageIcon::Information);
        return;
    case Acao::MensagemB:
        dialogs().Message(kAtencao, kMensagemB, MessageIcon::Information);
        return;
    case Acao::MensagemC:
        dialogs().Message(kAtencao, kMensagemC, MessageIcon::Information);
        return;
    default:
        break;
    }
    // The report function is looked up by class name; an unregistered class only yields an
    // information message naming the entry.
    const ImpressaoAnexo impressao = RelatorioAnexo(QString::fromLatin1(entrada.classe));
    if (!impressao) {
        dialogs().Message(kAtencao,
            QStringLiteral("O relatório \"%1\" ainda não está disponível nesta versão do programa.")
                .arg(QString::fromUtf8(entrada.texto)),
            MessageIcon::Information);
        return;
    }
    int tag = 0;
    // The LRF tab passes the bimester (1 to 6), and the balances tab passes the month (1 to 12)
    // unless the entry is semTag; annexes always pass 0. For example, "ANEXO V - Relação de
    // Empenhos Emitidos" printed for March gets 3, while "OUTROS - Balancete Analítico" gets 0.
    if (aba == AbaLrf || (aba == AbaBalancetes && !entrada.semTag))
        tag = EdtMes->currentIndex() + 1;
    if (entrada.acao == Acao::SelecaoContrato || entrada.acao == Acao::SelecaoLicitacao) {
        std::unique_ptr<QDialog> selecao;
        if (entrada.acao == Acao::SelecaoContrato)
            selecao = std::make_unique<TFSelecaoContrato>(this);
        else
            selecao = std::make_unique<TFSelecaoLicitacao>(this);
        // A cancelled selection prints nothing. An accepted one is passed to the report while it
        // still exists, because the unique_ptr only destroys it when this branch returns.
        if (selecao->exec() != QDialog::Accepted)
            return;
        impressao(PedidoAnexo { *this, tag, selecao.get() });
        return;
    }
    impressao(PedidoAnexo { *this, tag, nullptr });
}

} // namespace sicom
