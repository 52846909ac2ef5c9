/*
 * Keeps the register of responsible persons (RESPONSAVEIS), where each row is keyed by entity and
 * code, in a two-tab window. The Cadastro tab shows one person from CdsResponsavel through the
 * column bindings in m_campos, and the Visualizar tab lists the persons from CdsLista, filtered by
 * the search box. The window switches between a browse mode (ModoConsulta) and an edit mode
 * (ModoEdicao), and BtnOk being enabled is what marks editing. On opening, FormShow fills an empty
 * table from the per-entity person columns of TABEMPRESA, then opens the list and shows its first
 * row. The Importar button copies the previous year's register into the current one inside a
 * single transaction.
 */
#include "settings/UCadResponsavel.h"
#include "core/ui/SaidaJanela.h"

#include "core/base/Dialogs.h"
#include "core/base/DocumentoPessoa.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseAnterior.h"
#include "core/data/DataSetModel.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/FuncoesJanelas.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/GradeCampos.h"
#include "core/ui/NavegacaoCampos.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/UFormBase.h"
#include "core/ui/ULocEmpresa.h"
#include "core/ui/uAppException.h"
#include "settings/ConsultasJanela.h"
#include "settings/GravacaoPendentes.h"
#include "settings/MontagemJanela.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace sicom {

namespace {

// CdsResponsavel reopens this with { empresa, codigo } each time a person is loaded, so it holds
// at most the one row with that key pair.
SICOM_SQL(SqlResponsavel, "SELECT * FROM RESPONSAVEIS WHERE EMPRESA = ? AND CODIGO = ?");
// Codes are numbered across the whole table, not per entity: a new person gets one above the
// highest code of any entity.
SICOM_SQL(SqlMaiorCodigoResponsavel, "SELECT MAX(CODIGO) AS CODIGO FROM RESPONSAVEIS");
SICOM_SQL(SqlQuantosResponsaveis, "SELECT COUNT(*) AS N FROM RESPONSAVEIS");
SICOM_SQL(SqlEntidades, "SELECT * FROM TABEMPRESA ORDER BY EMPRESA");
// The three NULL literals fill MATRICULA, COMPLEMENTO and ATIVO. That leaves 22 placeholders, and
// the value list in FazImportacaoTabEmpresa must supply exactly 22 values in this column order.
SICOM_SQL(SqlIncluiResponsavel,
    "INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, MATRICULA, CARGO, TIPO_RELAT, RG, ORGAO_EXP, CPF, "
    "ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, MUNICIPIO, ESTADO, CEP, DDDFONE, FONE, FILIACAO, "
    "DATA_INICIO, "
    "DATA_FIM, EMAIL, CRC, UF_CRC, ATIVO) "
    "VALUES (?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL)");
// TIPO_RELAT is aliased to CARGO, so the list's CARGO column shows the role type. No WHERE or
// ORDER BY is here; FazSQLResponsavel appends both.
SICOM_SQL(SqlListaResponsaveis, "SELECT EMPRESA, CODIGO, CPF, NOME, TIPO_RELAT AS CARGO FROM RESPONSAVEIS");
SICOM_SQL(SqlNomeDaEntidade, "SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = ?");
// Run on the previous year's connection, ordered by key.
SICOM_SQL(SqlResponsaveisDaBaseAnterior, "SELECT * FROM RESPONSAVEIS ORDER BY EMPRESA, CODIGO");
// Runs only when "Excluir dados anteriores" is ticked, and inside the import's transaction.
SICOM_SQL(SqlApagaResponsaveis, "DELETE FROM RESPONSAVEIS");
// Gives the keys the current year already holds, which the import skips.
SICOM_SQL(SqlChavesResponsaveis, "SELECT EMPRESA, CODIGO FROM RESPONSAVEIS");

const QString kAtencao = QStringLiteral("Atenção");

// One block of the older per-entity columns: its column suffix, the job-title column, the role
// it stands for and the suffix of its term columns.
struct BlocoAntigo
{
    // Appended to NOME_, END_, FONE_, RG_ and the other per-person column prefixes.
    const char* sufixo;
    // The full name of the entity column holding this role's job title, read into CARGO.
    const char* cargo;
    // Written to TIPO_RELAT. Each value is one of TiposCargo, so a seeded person selects an item
    // of CbTIPO_RELAT.
    const char* papel;
    // Appended to INIMANDATO_ and FIMMANDATO_. It differs from papel only for FINANCAS, which has
    // no cedilla in the column name.
    const char* mandato;
};

// Six roles, so each entity row can yield up to six persons.
const BlocoAntigo kBlocos[] = {
    { "CONT", "CARGO_CONTADOR", "CONTADOR", "CONTADOR" },
    { "TESOU", "CARGO_TESOU", "TESOUREIRO", "TESOUREIRO" },
    { "ORDENA", "CARGO_ORDENA", "ORDENADOR", "ORDENADOR" },
    { "FINAN", "CARGO_FINAN", "FINANÇAS", "FINANCAS" },
    { "AUTORID", "CARGO_AUTORID", "AUTORIDADE", "AUTORIDADE" },
    { "GESTOR", "CARGO_GESTOR", "GESTOR", "GESTOR" },
};

// The columns copied from the previous year's register (terms are set by the import itself).
const QStringList& ColunasImportadas()
{
    // These 21 columns are read by name from the previous year's table and written after EMPRESA,
    // CODIGO, DATA_INICIO and DATA_FIM. PROVIMENTO and the outsourced-company columns are not
    // among them, so they are not copied.
    static const QStringList colunas { QStringLiteral("NOME"), QStringLiteral("MATRICULA"),
        QStringLiteral("CARGO"), QStringLiteral("TIPO_RELAT"), QStringLiteral("RG"),
        QStringLiteral("ORGAO_EXP"), QStringLiteral("CPF"), QStringLiteral("ENDERECO"),
        QStringLiteral("NUMERO"), QStringLiteral("COMPLEMENTO"), QStringLiteral("BAIRRO"),
        QStringLiteral("MUNICIPIO"), QStringLiteral("ESTADO"), QStringLiteral("CEP"),
        QStringLiteral("DDDFONE"), QStringLiteral("FONE"), QStringLiteral("FILIACAO"),
        QStringLiteral("EMAIL"), QStringLiteral("CRC"), QStringLiteral("UF_CRC"), QStringLiteral("ATIVO") };
    return colunas;
}

// Items of CbUF_CRC, the 27 federative unit codes.
const QStringList kUfs { QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"),
    QStringLiteral("AM"), QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"),
    QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MT"),
    QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
    QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"),
    QStringLiteral("RN"), QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"),
    QStringLiteral("SC"), QStringLiteral("SP"), QStringLiteral("SE"), QStringLiteral("TO") };

// A text column's value, cut to the register's width; null when blank.
QVariant Texto(const QString& valor, int largura)
{
    // Trimming before the cut keeps blanks from taking width. For example, "  Ana Maria " with
    // width 3 becomes "Ana", and a text of only spaces becomes null instead of an empty string.
    const QString limpo = valor.trimmed();
    return limpo.isEmpty() ? QVariant() : QVariant(limpo.left(largura));
}

} // namespace

const QStringList& TFrmCadResponsavel::TiposCargo()
{
    // Each item's text is also its data, so the text is exactly what TIPO_RELAT stores.
    static const QStringList tipos { QStringLiteral("AUTORIDADE"), QStringLiteral("CONTADOR"),
        QStringLiteral("FINANÇAS"), QStringLiteral("GESTOR"), QStringLiteral("ORDENADOR"),
        QStringLiteral("TESOUREIRO"), QStringLiteral("CONTROLE INTERNO"), QStringLiteral("SETOR JURIDICO") };
    return tipos;
}

const QStringList& TFrmCadResponsavel::SituacoesCargo()
{
    // Items of CbPROVIMENTO, stored as written in PROVIMENTO.
    static const QStringList situacoes { QStringLiteral("CARGO EFETIVO"), QStringLiteral("CARGO COMISSÃO"),
        QStringLiteral("TERC. PESSOA FISICA"), QStringLiteral("TERC.PESSOA JURIDICA") };
    return situacoes;
}

// CdsLista gets no query here; FazSQLResponsavel opens it. The build order makes Cadastro tab 0
// and Visualizar tab 1, and the handlers test those indexes. LigarSinais must come after the
// widgets it connects.
TFrmCadResponsavel::TFrmCadResponsavel(QWidget* parent)
    : TJanelaAbertura(parent)
    , CdsResponsavel(DM->Conexao, QStringLiteral("CdsResponsavel"), SqlResponsavel)
    , CdsLista(DM->Conexao, QStringLiteral("CdsLista"))
{
    PrepararJanela(this, "FrmCadResponsavel", QStringLiteral("Cadastro de Responsáveis"), 980, 640);
    // EMPRESA and CODIGO are the same pair SqlResponsavel selects by.
    CdsResponsavel.SetKeyFields({ QStringLiteral("EMPRESA"), QStringLiteral("CODIGO") });

    PnTitulo = TPainelTitulo::Novo(this, windowTitle());

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    MontarCadastro();
    MontarVisualizar();
    QFrame* barraBotoes = MontarBotoes();
    LigarSinais();

    auto* margem = new QVBoxLayout();
    margem->setContentsMargins(8, 8, 8, 8);
    margem->addWidget(PageControl1);
    DisporJanela(this, PnTitulo, margem, barraBotoes);
}

void TFrmCadResponsavel::MontarCadastro()
{
    auto* cadastro = new QWidget(PageControl1);
    cadastro->setObjectName(QStringLiteral("TabCadastro"));
    PageControl1->addTab(cadastro, QStringLiteral(" Cadastro "));
    auto* grade = new QGridLayout(cadastro);
    grade->setContentsMargins(8, 8, 8, 8);
    // One keyboard navigator, owned by the window, is shared by every line edit and date field of
    // the tab.
    CriarCamposCadastro(cadastro, new NavegacaoTeclado(this));
    DisporCadastro(grade);
}

// The register's fields, each bound to its column; Enter moves between them.
void TFrmCadResponsavel::CriarCamposCadastro(QWidget* cadastro, NavegacaoTeclado* navegacao)
{
    // A text bounded by its column, unless declared otherwise.
    auto edit = [&](const char* nome, const QString& campo, const DeclaracaoCampo& declaracao = {}) {
        QLineEdit* e = NovoCampo(cadastro, nome, declaracao);
        m_campos.Vincular(e, campo);
        navegacao->Instalar(e);
        return e;
    };
    auto data = [&](const char* nome, const QString& campo, const QString& rotulo) {
        auto* d = new TCampoData(rotulo, cadastro);
        d->setObjectName(QLatin1String(nome));
        m_campos.Vincular(d, campo);
        navegacao->Instalar(d);
        return d;
    };
    // Combos are bound to their column but not added to the Enter navigation.
    auto combo = [&](QWidget* pai, const char* nome, const QStringList& itens, const QString& campo) {
        auto* c = new QComboBox(pai);
        c->setObjectName(QLatin1String(nome));
        for (const QString& item : itens)
            c->addItem(item, item);
        m_campos.Vincular(c, campo);
        return c;
    };
    // The frame wraps the combo so ModoConsulta can disable the panel as a whole. The new combo is
    // returned through alvo.
    auto painel = [&](const char* nome, QComboBox*& alvo, const char* nomeCombo, const QStringList& itens,
                      const QString& campo) {
        auto* p = new QFrame(cadastro);
        p->setObjectName(QLatin1String(nome));
        auto* l = new QHBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        alvo = combo(p, nomeCombo, itens, campo);
        l->addWidget(alvo);
        return p;
    };

    EdtEMPRESA = edit("EdtEMPRESA", QStringLiteral("EMPRESA"), CampoEntidade(QStringLiteral("Entidade")));
    // Lets eventFilter catch focus leaving this field, to show the entity's name.
    EdtEMPRESA->installEventFilter(this);
    BtnLocEmpresa = new QToolButton(cadastro);
    BtnLocEmpresa->setObjectName(QStringLiteral("BtnLocEmpresa"));
    BtnLocEmpresa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    BtnLocEmpresa->setProperty(kDataFieldProperty, QStringLiteral("EMPRESA"));
    LABELEMPRESA = new QLabel(cadastro);
    LABELEMPRESA->setObjectName(QStringLiteral("LABELEMPRESA"));
    EdtCODIGO = edit("EdtCODIGO", QStringLiteral("CODIGO"), CampoDigitos(QStringLiteral("Código"), 9));
    // The code is never typed: BtnInserirClick sets it from AchaProxRegistro.
    EdtCODIGO->setReadOnly(true);
    EdtNOME = edit("EdtNOME", QStringLiteral("NOME"), CampoTexto(QString(), 0, CaixaCampo::Maiusculas));
    EdtCARGO = edit("EdtCARGO", QStringLiteral("CARGO"));
    PnTipoCargo
        = painel("PnTipoCargo", CbTIPO_RELAT, "CbTIPO_RELAT", TiposCargo(), QStringLiteral("TIPO_RELAT"));
    PnProvimento = painel(
        "PnProvimento", CbPROVIMENTO, "CbPROVIMENTO", SituacoesCargo(), QStringLiteral("PROVIMENTO"));
    DeclaracaoCampo cpf = CampoCnpjCpf(QStringLiteral("CPF"));
    // The width is set after the CPF/CNPJ declaration, which narrows it to the 11 CPF digits.
    cpf.largura = 11;
    EdtCPF = edit("EdtCPF", QStringLiteral("CPF"), cpf);
    // Lets eventFilter mask the CPF when focus leaves.
    EdtCPF->installEventFilter(this);
    EdtRG = edit("EdtRG", QStringLiteral("RG"));
    EdtORGAO_EXP = edit("EdtORGAO_EXP", QStringLiteral("ORGAO_EXP"));
    EdtMATRICULA = edit("EdtMATRICULA", QStringLiteral("MATRICULA"));
    EdtENDERECO = edit("EdtENDERECO", QStringLiteral("ENDERECO"));
    EdtNUMERO = edit("EdtNUMERO", QStringLiteral("NUMERO"));
    EdtCOMPLEMENTO = edit("EdtCOMPLEMENTO", QStringLiteral("COMPLEMENTO"));
    EdtBAIRRO = edit("EdtBAIRRO", QStringLiteral("BAIRRO"));
    EdtMUNICIPIO = edit("EdtMUNICIPIO", QStringLiteral("MUNICIPIO"));
    EdtESTADO = edit("EdtESTADO", QStringLiteral("ESTADO"));
    EdtCEP = edit("EdtCEP", QStringLiteral("CEP"), CampoDigitos(QStringLiteral("Cep"), 8));
    EdtDDDFONE = edit("EdtDDDFONE", QStringLiteral("DDDFONE"), CampoDigitos(QStringLiteral("DDD"), 2));
    EdtFONE = edit("EdtFONE", QStringLiteral("FONE"));
    EdtEMAIL = edit("EdtEMAIL", QStringLiteral("EMAIL"), CampoTexto(QString(), 0, CaixaCampo::Minusculas));
    EdtFILIACAO = edit("EdtFILIACAO", QStringLiteral("FILIACAO"));
    EdtDATA_INICIO
        = data("EdtDATA_INICIO", QStringLiteral("DATA_INICIO"), QStringLiteral("Inicio do Mandato"));
    EdtDATA_FIM = data("EdtDATA_FIM", QStringLiteral("DATA_FIM"), QStringLiteral("Fim do Mandato"));
    EdtCRC = edit("EdtCRC", QStringLiteral("CRC"));
    CbUF_CRC = combo(cadastro, "CbUF_CRC", kUfs, QStringLiteral("UF_CRC"));
    EdtRAZAO_EMPRESA_TERC = edit("EdtRAZAO_EMPRESA_TERC", QStringLiteral("RAZAO_EMPRESA_TERC"));
    EdtCNPJ_EMPRESA_TERC = edit("EdtCNPJ_EMPRESA_TERC", QStringLiteral("CNPJ_EMPRESA_TERC"));
}

void TFrmCadResponsavel::DisporCadastro(QGridLayout* grade)
{
    auto* linhaEmpresa = new QHBoxLayout();
    EdtEMPRESA->setMaximumWidth(90);
    EdtCODIGO->setMaximumWidth(90);
    linhaEmpresa->addWidget(EdtEMPRESA);
    linhaEmpresa->addWidget(BtnLocEmpresa);
    linhaEmpresa->addWidget(LABELEMPRESA, 1);
    int linha = 0;
    RotuloAoLado(grade, linha, 0, QStringLiteral("Entidade:"), linhaEmpresa, 3);
    // The post-increment keeps Código on the Entidade row (row 0) and moves on only after it.
    RotuloAoLado(grade, linha++, 4, QStringLiteral("Código:"), EdtCODIGO);
    // Adds a label with its field on the current row, at the given column and column span.
    auto par = [&](const QString& texto, QWidget* campo, int coluna, int largura = 1) {
        RotuloAoLado(grade, linha, coluna, texto, campo, largura);
    };
    par(QStringLiteral("Nome do Responsável:"), EdtNOME, 0, 5);
    ++linha;
    par(QStringLiteral("Cargo do Responsável:"), EdtCARGO, 0, 3);
    par(QStringLiteral("Tipo de Cargo:"), PnTipoCargo, 4);
    ++linha;
    par(QStringLiteral("Situação do Cargo:"), PnProvimento, 0);
    par(QStringLiteral("CPF:"), EdtCPF, 2);
    par(QStringLiteral("Nº da Matricula:"), EdtMATRICULA, 4);
    ++linha;
    par(QStringLiteral("RG:"), EdtRG, 0);
    par(QStringLiteral("Órgão Exped.:"), EdtORGAO_EXP, 2);
    par(QStringLiteral("Filiação:"), EdtFILIACAO, 4);
    ++linha;
    par(QStringLiteral("Endereço:"), EdtENDERECO, 0, 3);
    par(QStringLiteral("Numero:"), EdtNUMERO, 4);
    ++linha;
    par(QStringLiteral("Complemento:"), EdtCOMPLEMENTO, 0, 3);
    par(QStringLiteral("Bairro:"), EdtBAIRRO, 4);
    ++linha;
    par(QStringLiteral("Cidade:"), EdtMUNICIPIO, 0);
    par(QStringLiteral("Estado:"), EdtESTADO, 2);
    par(QStringLiteral("Cep:"), EdtCEP, 4);
    ++linha;
    par(QStringLiteral("DDD:"), EdtDDDFONE, 0);
    par(QStringLiteral("Telefone:"), EdtFONE, 2);
    par(QStringLiteral("E-Mail:"), EdtEMAIL, 4);
    ++linha;
    par(QStringLiteral("Inicio do Mandato:"), EdtDATA_INICIO, 0);
    par(QStringLiteral("Fim do Mandato:"), EdtDATA_FIM, 2);
    ++linha;
    par(QStringLiteral("CRC/OAB"), EdtCRC, 0);
    par(QStringLiteral("UF CRC/OAB"), CbUF_CRC, 2);
    ++linha;
    // The label-above pair is followed by a jump of two rows.
    RotuloAcima(grade, linha, 0,
        QStringLiteral("Razão Social da Empresa Terceirizada (Cont. e S. Juridico):"), EdtRAZAO_EMPRESA_TERC,
        6);
    linha += 2;
    par(QStringLiteral("CNPJ da Empresa Terceirizada: (Cont. Jur.)"), EdtCNPJ_EMPRESA_TERC, 0, 2);
    // An empty stretching row below the last field keeps the fields packed at the top.
    grade->setRowStretch(++linha, 1);
    // Columns 1, 3 and 5 take the extra width; columns 0, 2 and 4 get the labels.
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);
    grade->setColumnStretch(5, 1);
}

void TFrmCadResponsavel::MontarVisualizar()
{
    auto* visualizar = new QWidget(PageControl1);
    visualizar->setObjectName(QStringLiteral("TabVisualizar"));
    PageControl1->addTab(visualizar, QStringLiteral(" Visualizar "));
    auto* lista = new QVBoxLayout(visualizar);
    auto* busca = new QHBoxLayout();
    EdtPesquisa = NovoCampo(visualizar, "EdtPesquisa", CampoTexto(QStringLiteral("Pesquisa"), 100));
    EdtPesquisa->setPlaceholderText(QStringLiteral("Digite para Pesquisar"));
    CbCampo = new QComboBox(visualizar);
    CbCampo->setObjectName(QStringLiteral("CbCampo"));
    // These names must match the fixed list in FazSQLResponsavel; a name missing there gives an
    // unfiltered list.
    CbCampo->addItems({ QStringLiteral("EMPRESA"), QStringLiteral("CODIGO"), QStringLiteral("CPF"),
        QStringLiteral("NOME"), QStringLiteral("CARGO") });
    CbCampo->setCurrentText(QStringLiteral("NOME"));
    BtnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), visualizar);
    BtnPesquisar->setObjectName(QStringLiteral("BtnPesquisar"));
    // Keeps the button from becoming the dialog's default.
    BtnPesquisar->setAutoDefault(false);
    busca->addWidget(EdtPesquisa, 1);
    busca->addWidget(new QLabel(QStringLiteral("Campo para Pesquisa:"), visualizar));
    busca->addWidget(CbCampo);
    busca->addWidget(BtnPesquisar);
    lista->addLayout(busca);
    auto* rodapeLista = new QHBoxLayout();
    rodapeLista->addWidget(
        new QLabel(QStringLiteral("Clique no título da coluna para ordenar"), visualizar), 1);
    LblRegistros = new QLabel(visualizar);
    LblRegistros->setObjectName(QStringLiteral("LblRegistros"));
    rodapeLista->addWidget(LblRegistros);
    DBGrid1 = new TGORVDBGridConsulta(visualizar);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetCorImpar(QColor(0xDA, 0xDA, 0xC5));
    DBGrid1->SetCorPar(QColor(0xF9, 0xF9, 0xF7));
    DBGrid1->SetCorFoco(QColor(0xFF, 0xB6, 0x6C));
    DBGrid1->SetCorLinha(QColor(0xFF, 0xB6, 0x6C));
    DBGrid1->SetPrimeiraLinhaAoOrdenar(true);
    // The grid shows CdsLista's current row, which CarregarSelecionado and NavegaRegistros read.
    DataSetModel* modelo = DBGrid1->SetDataSet(&CdsLista);
    modelo->setColumns({ QStringLiteral("EMPRESA"), QStringLiteral("CODIGO"), QStringLiteral("CPF"),
        QStringLiteral("NOME"), QStringLiteral("CARGO") });
    modelo->setColumnTitle(QStringLiteral("EMPRESA"), QStringLiteral("EMP."));
    modelo->setColumnTitle(QStringLiteral("CODIGO"), QStringLiteral("COD."));
    lista->addWidget(DBGrid1, 1);
    lista->addLayout(rodapeLista);
}

QFrame* TFrmCadResponsavel::MontarBotoes()
{
    QFrame* barraBotoes = NovaBarraBotoes(this);
    QHBoxLayout* botoes = LayoutBarra(barraBotoes);
    BtnInserir = NovoBotao(botoes, barraBotoes, "BtnInserir", QStringLiteral("&Inserir"), 4);
    BtnAlterar = NovoBotao(botoes, barraBotoes, "BtnAlterar", QStringLiteral("&Alterar"), 8);
    BtnExcluir = NovoBotao(botoes, barraBotoes, "BtnExcluir", QStringLiteral("&Excluir"), 6);
    BtnImportar = NovoBotao(botoes, barraBotoes, "BtnImportar", QStringLiteral("Im&portar"), 4);
    ChkExcluirAnteriores = new QCheckBox(QStringLiteral("Excluir dados anteriores"), barraBotoes);
    ChkExcluirAnteriores->setObjectName(QStringLiteral("ChkExcluirAnteriores"));
    botoes->addWidget(ChkExcluirAnteriores);
    botoes->addStretch(1);
    // Icon-only buttons that move through the list; they are not auto-default, so Enter never
    // triggers them.
    auto navegar = [&](const char* nome, QStyle::StandardPixmap figura) {
        auto* b = new QPushButton(style()->standardIcon(figura), QString(), barraBotoes);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    BtnPrimeiro = navegar("BtnPrimeiro", QStyle::SP_MediaSkipBackward);
    BtnAnterior = navegar("BtnAnterior", QStyle::SP_MediaSeekBackward);
    BtnProximo = navegar("BtnProximo", QStyle::SP_MediaSeekForward);
    BtnUltimo = navegar("BtnUltimo", QStyle::SP_MediaSkipForward);
    botoes->addStretch(1);
    BtnOk = NovoBotao(botoes, barraBotoes, "BtnOk", QStringLiteral("&Ok"), 0);
    BtnCancelar = NovoBotao(botoes, barraBotoes, "BtnCancelar", QStringLiteral("&Cancelar"), 2);
    BtnVoltar = NovoBotao(botoes, barraBotoes, "BtnVoltar", QStringLiteral("&Voltar"), 2);
    return barraBotoes;
}

void TFrmCadResponsavel::LigarSinais()
{
    connect(BtnInserir, &QPushButton::clicked, this, Protegido([this] { BtnInserirClick(); }));
    connect(BtnAlterar, &QPushButton::clicked, this, Protegido([this] { BtnAlterarClick(); }));
    connect(BtnExcluir, &QPushButton::clicked, this, Protegido([this] { BtnExcluirClick(); }));
    connect(BtnImportar, &QPushButton::clicked, this, Protegido([this] { BtnImportarClick(); }));
    connect(BtnOk, &QPushButton::clicked, this, Protegido([this] { BtnOkClick(); }));
    connect(BtnCancelar, &QPushButton::clicked, this, Protegido([this] { BtnCancelarClick(); }));
    // reject is virtual, so the window's own close handling runs.
    connect(BtnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnLocEmpresa, &QToolButton::clicked, this, Protegido([this] { BtnLocEmpresaClick(); }));
    connect(
        BtnPrimeiro, &QPushButton::clicked, this, Protegido([this] { NavegaRegistros(Direcao::Primeiro); }));
    connect(
        BtnAnterior, &QPushButton::clicked, this, Protegido([this] { NavegaRegistros(Direcao::Anterior); }));
    connect(
        BtnProximo, &QPushButton::clicked, this, Protegido([this] { NavegaRegistros(Direcao::Proximo); }));
    connect(BtnUltimo, &QPushButton::clicked, this, Protegido([this] { NavegaRegistros(Direcao::Ultimo); }));
    connect(BtnPesquisar, &QPushButton::clicked, this, Protegido([this] { FazSQLResponsavel(true); }));
    // The list is queried again on each keystroke in the search box.
    connect(EdtPesquisa, &QLineEdit::textChanged, this, Protegido([this] { FazSQLResponsavel(true); }));
    // Clicking either tab turns the search controls back on and sets the field to search back to
    // NOME.
    connect(PageControl1, &QTabWidget::tabBarClicked, this, [this] {
        EdtPesquisa->setEnabled(true);
        CbCampo->setEnabled(true);
        BtnPesquisar->setEnabled(true);
        CbCampo->setCurrentText(QStringLiteral("NOME"));
    });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, Protegido([this] {
        // While a person is being typed, a double click is ignored so the typed values are not
        // replaced.
        if (Editando())
            return;
        CarregarSelecionado();
        PageControl1->setCurrentIndex(0);
    }));
}

TFrmCadResponsavel::~TFrmCadResponsavel()
{
    // Drops any edit or posted but unapplied change left in CdsResponsavel when the window is
    // destroyed.
    DescartarPendentes({ &CdsResponsavel });
}

void TFrmCadResponsavel::keyPressEvent(QKeyEvent* event)
{
    // Enter moves between the fields; it never presses a button of the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    // Every other key, Escape included, keeps QDialog's handling.
    QDialog::keyPressEvent(event);
}

bool TFrmCadResponsavel::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only while editing, and only when focus moves to another field, as SaidaParaOutroCampo
    // judges from the focus reason.
    if (evento->type() == QEvent::FocusOut && Editando()
        && SaidaParaOutroCampo(static_cast<QFocusEvent*>(evento)->reason())) {
        if (objeto == EdtEMPRESA)
            ExecutarProtegido([this] {
                EdtEMPRESAExit();
                return true;
            });
        else if (objeto == EdtCPF)
            EdtCPFExit();
    }
    // The event is passed on, so the field still loses focus normally.
    return QDialog::eventFilter(objeto, evento);
}

bool TFrmCadResponsavel::Editando() const
{
    // ModoEdicao enables BtnOk and ModoConsulta disables it, so this flag follows the mode.
    return BtnOk->isEnabled();
}

bool TFrmCadResponsavel::PessoaMostrada() const
{
    // True when a person row is loaded; the insert set opened with keys -1 stays empty until
    // Append.
    return CdsResponsavel.Active() && !CdsResponsavel.IsEmpty();
}

void TFrmCadResponsavel::ModoConsulta()
{
    // The whole window is disabled first, then only the browse controls are enabled again; the
    // later setEnabled calls override Desabilita.
    Desabilita(this);
    for (QWidget* w : std::initializer_list<QWidget*> { BtnInserir, BtnAlterar, BtnExcluir, BtnImportar,
             ChkExcluirAnteriores, BtnPrimeiro, BtnAnterior, BtnProximo, BtnUltimo, BtnVoltar, EdtPesquisa,
             CbCampo, BtnPesquisar, DBGrid1 })
        w->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*> { BtnOk, BtnCancelar, PnTipoCargo, PnProvimento })
        w->setEnabled(false); // The browse rules leave combos without a bound field unselected; the search is
                              // by name then.
    if (CbCampo->currentIndex() < 0)
        CbCampo->setCurrentText(QStringLiteral("NOME"));
}

void TFrmCadResponsavel::ModoEdicao()
{
    // Everything is enabled first. Then the list and move buttons are disabled, so a typed person
    // can only be left through Ok, Cancelar or closing, and closing goes through PodeSair.
    Abilita(this);
    for (QWidget* w : std::initializer_list<QWidget*> {
             BtnOk, BtnCancelar, PnTipoCargo, PnProvimento, CbTIPO_RELAT, CbPROVIMENTO, BtnLocEmpresa })
        w->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*> { BtnInserir, BtnAlterar, BtnExcluir, BtnImportar,
             BtnPrimeiro, BtnAnterior, BtnProximo, BtnUltimo, BtnVoltar, EdtCODIGO })
        w->setEnabled(false);
    // The import option stays enabled in both modes.
    ChkExcluirAnteriores->setEnabled(true);
}

void TFrmCadResponsavel::DesfazerPendentes()
{
    // Nothing to undo before any person was loaded.
    if (!CdsResponsavel.Active())
        return;
    // Cancel ends an open insert or edit. CancelUpdates then drops rows posted but not applied, as
    // a failed save leaves them.
    if (CdsResponsavel.State() != DataSetState::Browse)
        CdsResponsavel.Cancel();
    CdsResponsavel.CancelUpdates();
}

void TFrmCadResponsavel::FormShow()
{
    PageControl1->setCurrentIndex(0);
    // The seeding runs before the list opens, so persons brought from the entities appear in it.
    FazImportacaoTabEmpresa();
    FazSQLResponsavel(false);
    m_campos.Mostrar(CdsResponsavel);
    ModoConsulta();
    // The first person of the list is shown, not a page of empty fields.
    NavegaRegistros(Direcao::Primeiro);
}

int TFrmCadResponsavel::AchaProxRegistro()
{
    // DM->CdsAux3 is shared with other code, so it is unfiltered and closed before use and closed
    // after.
    SqlDataSet& aux = DM->CdsAux3;
    aux.SetFiltered(false);
    aux.Close();
    aux.Open(SqlMaiorCodigoResponsavel);
    // For example, a highest CODIGO of 41 gives 42.
    const int proximo = aux.FieldByName(QStringLiteral("CODIGO")).AsInteger() + 1;
    aux.Close();
    return proximo;
}

void TFrmCadResponsavel::FazImportacaoTabEmpresa()
{
    SqlDataSet& aux = DM->CdsAux3;
    aux.SetFiltered(false);
    aux.Close();
    aux.Open(SqlQuantosResponsaveis);
    // Seeding happens only when RESPONSAVEIS has no rows at all, so it runs once on a new
    // database.
    const bool vazio = aux.FieldByName(QStringLiteral("N")).AsInteger() == 0;
    aux.Close();
    if (!vazio)
        return;
    SqlDataSet& empresas = DM->CdsAux2;
    empresas.SetFiltered(false);
    empresas.Close();
    empresas.Open(SqlEntidades);
    // The codes start at 1 and run across all entities and roles. For example, entity 1 with CONT
    // and GESTOR filled and entity 2 with TESOU filled gives codes 1, 2 and 3.
    const QString inserir = SqlIncluiResponsavel;
    // Every person in one transaction: a refused row leaves the register empty, so the next
    // opening tries again, instead of half the persons and no word about the others.
    int codigo = 1;
    // Names the person whose insert is running, for the error message.
    QString pessoa;
    try {
        GuardaTransacao guarda(DM->Conexao, TD, GuardaTransacao::Inicio::AdotarAtiva);
        for (empresas.First(); !empresas.Eof(); empresas.Next()) {
            auto coluna = [&](const QString& nome) { return empresas.FieldByName(nome).AsString(); };
            auto data = [&](const QString& nome) { return empresas.FieldByName(nome).Value(); };
            for (const BlocoAntigo& bloco : kBlocos) {
                const QString s = QLatin1String(bloco.sufixo);
                const QString nome = coluna(QStringLiteral("NOME_") + s);
                // A role whose name is blank yields no person.
                if (nome.trimmed().isEmpty())
                    continue;
                pessoa = QStringLiteral("%1 (entidade %2)")
                             .arg(nome.trimmed(), coluna(QStringLiteral("EMPRESA")));
                const QString endereco = coluna(QStringLiteral("END_") + s);
                // For example, "(31) 3333-4444" gives "3133334444": DDD is the first two digits,
                // "31", and FONE is the last eight of the rest, "33334444".
                const QString fone = OnlyDigit(coluna(QStringLiteral("FONE_") + s));
                // Only the accountant block carries CRC and UF_CRC; the other roles get null
                // there.
                const bool contador = s == QLatin1String("CONT");
                // NUMERO is taken from the address: the last four of its digits. For example, "Rua
                // 7, 1234" has the digits "71234", giving "1234". The term dates go in as stored
                // on the entity. The e-mail is lowercased before the cut.
                DM->Conexao.ExecuteDirect(inserir,
                    { empresas.FieldByName(QStringLiteral("EMPRESA")).AsInteger(), codigo, Texto(nome, 60),
                        Texto(coluna(QLatin1String(bloco.cargo)), 50), QString::fromUtf8(bloco.papel),
                        Texto(coluna(QStringLiteral("RG_") + s), 14),
                        Texto(coluna(QStringLiteral("RG_EMISSOR_") + s), 10),
                        Texto(coluna(QStringLiteral("CPF_") + s), 14), Texto(endereco, 50),
                        Texto(Right(OnlyDigit(endereco), 4), 4),
                        Texto(coluna(QStringLiteral("BAIRRO_") + s), 30),
                        Texto(coluna(QStringLiteral("CIDADE_") + s), 60),
                        Texto(coluna(QStringLiteral("UF_") + s), 2),
                        Texto(OnlyDigit(coluna(QStringLiteral("CEP_") + s)), 8), Texto(fone.left(2), 2),
                        Texto(fone.mid(2).right(8), 8), Texto(coluna(QStringLiteral("FILIACAO_") + s), 40),
                        data(QStringLiteral("INIMANDATO_") + QLatin1String(bloco.mandato)),
                        data(QStringLiteral("FIMMANDATO_") + QLatin1String(bloco.mandato)),
                        Texto(coluna(QStringLiteral("EMAIL_") + s).toLower(), 50),
                        contador ? Texto(coluna(QStringLiteral("CRC_CONT")), 20) : QVariant(),
                        contador ? Texto(coluna(QStringLiteral("UF_CRC_CONT")), 2) : QVariant() });
                ++codigo;
            }
        }
        // The commit comes only after every entity and block has been inserted.
        guarda.Commit();
    } catch (const std::exception& erro) {
        empresas.Close();
        dialogs().Message(kAtencao,
            QStringLiteral(
                "Não foi possível trazer para o Cadastro de Responsáveis os responsáveis gravados nas "
                "Entidades; nenhum foi trazido.\nResponsável: %1\nErro: %2\n\nCorrija o dado indicado em "
                "Configurações > Entidades e abra esta janela novamente.")
                .arg(pessoa, QString::fromUtf8(erro.what())),
            MessageIcon::Error);
        return;
    }
    empresas.Close();
}

void TFrmCadResponsavel::FazSQLResponsavel(bool pesquisar)
{
    static const QStringList campos { QStringLiteral("EMPRESA"), QStringLiteral("CODIGO"),
        QStringLiteral("CPF"), QStringLiteral("NOME"), QStringLiteral("CARGO") };
    // The single space keeps the appended ORDER BY apart from the query's last word when no filter
    // applies.
    QString filtro = QStringLiteral(" ");
    QVariantList valores;
    const QString texto = EdtPesquisa->text().trimmed();
    // The filter applies only to a search with text in it and a field from the fixed list;
    // otherwise every person is listed.
    if (pesquisar && !texto.isEmpty() && campos.contains(CbCampo->currentText())) {
        // The field name comes from the fixed list; the typed text travels as a bound value.
        filtro = QStringLiteral(" WHERE UPPER(CAST(%1 AS VARCHAR(60))) LIKE ? ").arg(CbCampo->currentText());
        // For example, "silva" becomes "%SILVA%", compared against the uppercased column.
        valores << (u'%' + texto.toUpper() + u'%');
    }
    CdsLista.Close();
    // The list is ordered by position: entity, code, CPF, name, then the role type.
    CdsLista.Open(SqlListaResponsaveis + filtro + QStringLiteral("ORDER BY 1, 2, 3, 4, 5"), valores);
    AjustarColunas(DBGrid1);
    LblRegistros->setText(QStringLiteral(".: %1 Registros encontrados.").arg(CdsLista.RecordCount()));
}

void TFrmCadResponsavel::MostrarNomeEntidade(const QString& empresa)
{
    SqlDataSet& aux = DM->CdsAux3;
    aux.SetFiltered(false);
    aux.Close();
    // A non-numeric text converts to 0. If no entity matches, the label is left blank, which
    // EdtEMPRESAExit takes as an unknown entity.
    aux.Open(SqlNomeDaEntidade, { empresa.toLongLong() });
    LABELEMPRESA->setText(aux.IsEmpty() ? QString() : aux.FieldByName(QStringLiteral("NOME")).AsString());
    aux.Close();
}

void TFrmCadResponsavel::CarregarResponsavel(int empresa, int codigo)
{
    // Any pending change of the previous person is dropped before the dataset is reopened on the
    // new key.
    DesfazerPendentes();
    CdsResponsavel.Close();
    CdsResponsavel.Open(CdsResponsavel.CommandText, { empresa, codigo });
    m_campos.Mostrar(CdsResponsavel);
    MostrarNomeEntidade(QString::number(empresa));
}

void TFrmCadResponsavel::CarregarSelecionado()
{
    if (!CdsLista.Active() || CdsLista.IsEmpty())
        return;
    // Loads the person under the list's current row.
    CarregarResponsavel(CdsLista.FieldByName(QStringLiteral("EMPRESA")).AsInteger(),
        CdsLista.FieldByName(QStringLiteral("CODIGO")).AsInteger());
}

void TFrmCadResponsavel::NavegaRegistros(Direcao direcao)
{
    try {
        if (!CdsLista.Active() || CdsLista.IsEmpty())
            return;
        // The list is first put on the shown person's code, so Anterior and Proximo move from that
        // person, not from wherever a search left the cursor.
        if (PessoaMostrada())
            CdsLista.Locate(
                QStringLiteral("CODIGO"), CdsResponsavel.FieldByName(QStringLiteral("CODIGO")).Value());
        switch (direcao) {
        case Direcao::Primeiro:
            CdsLista.First();
            break;
        case Direcao::Anterior:
            CdsLista.Prior();
            break;
        case Direcao::Proximo:
            CdsLista.Next();
            break;
        case Direcao::Ultimo:
            CdsLista.Last();
            break;
        }
        CarregarSelecionado();
        // Browse mode follows every move, since loading drops any edit in progress.
        ModoConsulta();
    } catch (const std::exception&) {
        // Any failure while moving or loading ends here with a generic message.
        dialogs().Error(QStringLiteral("Erro ao Abrir o Registro!"), QStringLiteral("Erro"));
    }
}

void TFrmCadResponsavel::BtnInserirClick()
{
    PageControl1->setCurrentIndex(0);
    DesfazerPendentes();
    CdsResponsavel.Close();
    // Keys -1, -1 open the dataset to receive the Append.
    CdsResponsavel.Open(CdsResponsavel.CommandText, { -1, -1 });
    // Edit mode comes before Append, so BtnOk is enabled and Editando is true while the new row is
    // being typed.
    ModoEdicao();
    CdsResponsavel.Append();
    CdsResponsavel.FieldByName(QStringLiteral("CODIGO")).SetValue(AchaProxRegistro());
    m_campos.Mostrar(CdsResponsavel);
    LABELEMPRESA->clear();
    // A snapshot of the blank form, so PodeSair can tell whether anything was typed.
    m_lidos = TextosDigitados();
    EdtEMPRESA->setFocus();
}

void TFrmCadResponsavel::BtnAlterarClick()
{
    // On the list tab, the person under the list's cursor is edited, not the one shown before.
    if (PageControl1->currentIndex() == 1)
        CarregarSelecionado();
    if (!PessoaMostrada())
        return;
    PageControl1->setCurrentIndex(0);
    ModoEdicao();
    CdsResponsavel.Edit();
    // A snapshot of the loaded values, so closing without a change cancels without asking.
    m_lidos = TextosDigitados();
    EdtNOME->setFocus();
}

QStringList TFrmCadResponsavel::TextosDigitados() const
{
    // The two combo texts are added to the bound fields' texts, and the whole is compared with
    // m_lidos.
    return m_campos.Textos() << CbTIPO_RELAT->currentText() << CbPROVIMENTO->currentText();
}

// The title bar's and the program's close ask about a person being typed, as the buttons' way
// does (TJanelaAbertura::reject): Sim saves (a refused value keeps the window), Não cancels,
// Cancelar stays.
bool TFrmCadResponsavel::PodeSair()
{
    // An editor that refuses to post its value keeps the window open.
    if (!PostarEditorAberto(this))
        return false;
    if (!Editando())
        return true;
    // Nothing changed since Inserir or Alterar, so the edit is cancelled without asking.
    if (TextosDigitados() == m_lidos) {
        BtnCancelarClick();
        return true;
    }
    switch (PerguntarGravar()) {
    case RespostaGravar::Sim:
        ExecutarProtegido([this] {
            BtnOkClick();
            return true;
        });
        // A refused save leaves edit mode on, and the window stays open.
        return !Editando();
    case RespostaGravar::Nao:
        BtnCancelarClick();
        return true;
    default:
        return false;
    }
}

void TFrmCadResponsavel::EdtEMPRESAExit()
{
    const QString texto = EdtEMPRESA->text().trimmed();
    // A blank entity is left for the save check to report.
    if (texto.isEmpty())
        return;
    MostrarNomeEntidade(texto);
    // An entity code with no name opens the entity search.
    if (LABELEMPRESA->text().isEmpty())
        BtnLocEmpresaClick();
}

void TFrmCadResponsavel::EdtCPFExit()
{
    // A text the field refuses stays as typed, for the save to name: masking it would drop its
    // letters.
    if (!EdtCPF->text().trimmed().isEmpty() && RecusaDoCampo(EdtCPF).isEmpty())
        EdtCPF->setText(MascaraCnpjCpfCei(EdtCPF->text()));
}

void TFrmCadResponsavel::BtnLocEmpresaClick()
{
    const std::optional<TFrmLocEmpresa::Escolha> escolha = TFrmLocEmpresa::Escolher(this);
    // Closing the search leaves the typed code as it is.
    if (!escolha)
        return;
    EdtEMPRESA->setText(QString::number(escolha->empresa));
    LABELEMPRESA->setText(escolha->nome);
}

void TFrmCadResponsavel::BtnOkClick()
{
    auto recusar = [](const QString& texto, QWidget* foco) {
        dialogs().Warning(texto);
        foco->setFocus();
    };
    // The checks run in order, and the first failure warns and puts focus on its field, so at most
    // one problem is reported per press.
    if (EdtEMPRESA->text().trimmed().isEmpty()) {
        recusar(QStringLiteral("Código da Empresa do Responsável precisa ser Informado!"), EdtEMPRESA);
        return;
    }
    // A CPF with no digits passes; only a CPF that has digits must be valid.
    if (!OnlyDigit(EdtCPF->text()).isEmpty() && !CpfValido(EdtCPF->text())) {
        recusar(QStringLiteral("CPF do Responsável Inválido!"), EdtCPF);
        return;
    }
    // Index -1 means no role type was chosen; Situação do Cargo is not required.
    if (CbTIPO_RELAT->currentIndex() < 0) {
        recusar(QStringLiteral("Tipo de Cargo necessário informar!"), CbTIPO_RELAT);
        return;
    }
    // Dates that do not exist and characters the database cannot store, named by their fields.
    if (!m_campos.ConferirValores(&CdsResponsavel))
        return;
    // The organ record sends both ends of the term: one before the other is no term.
    if (!ConferirOrdemDatas(EdtDATA_INICIO, EdtDATA_FIM))
        return;
    if (CdsResponsavel.State() == DataSetState::Browse)
        CdsResponsavel.Edit(); // a save that failed left the row posted and pending
    // The widgets' values are written into the row, which is then posted and applied in one
    // transaction.
    m_campos.Gravar(CdsResponsavel);
    CdsResponsavel.Post();
    const QString erro = AplicarEmTransacao(CdsResponsavel).join(u'\n');
    if (!erro.isEmpty()) {
        // After a failed apply the row is put back in edit, so the user can correct it and press
        // Ok again; the posted change stays pending until then.
        CdsResponsavel.Edit();
        dialogs().Message(kAtencao, QStringLiteral("ERRO ao Salvar o Registro: ") + erro, MessageIcon::Error);
        return;
    }
    ModoConsulta();
    m_campos.Mostrar(CdsResponsavel);
    // The list is queried again so a new or renamed person shows up in it.
    FazSQLResponsavel(false);
}

void TFrmCadResponsavel::BtnExcluirClick()
{
    // On the list tab, the person under the cursor is the one deleted.
    if (PageControl1->currentIndex() == 1)
        CarregarSelecionado();
    if (!PessoaMostrada()) {
        dialogs().Warning(QStringLiteral("Escolha na lista o Responsável a excluir."));
        return;
    }
    const QString nome = CdsResponsavel.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
    if (!dialogs().Question(kAtencao, QStringLiteral("Deseja realmente Excluir o Responsável %1?").arg(nome)))
        return;
    CdsResponsavel.Delete();
    const QString erro = AplicarEmTransacao(CdsResponsavel).join(u'\n');
    if (!erro.isEmpty()) {
        // A failed delete is undone, and the fields show the person again.
        CdsResponsavel.CancelUpdates();
        m_campos.Mostrar(CdsResponsavel);
        dialogs().Message(
            kAtencao, QStringLiteral("ERRO ao Excluir o Registro: ") + erro, MessageIcon::Error);
        return;
    }
    LABELEMPRESA->clear();
    m_campos.Mostrar(CdsResponsavel);
    dialogs().Information(QStringLiteral("Responsável excluido com Sucesso!"));
    ModoConsulta();
    FazSQLResponsavel(false);
}

void TFrmCadResponsavel::BtnCancelarClick()
{
    // False when a new person was being typed, or when nothing was loaded.
    const bool tinhaPessoa = CdsResponsavel.Active() && CdsResponsavel.State() != DataSetState::Insert;
    DescartarPendentes({ &CdsResponsavel });
    ModoConsulta();
    // After discarding an insert, the empty dataset is closed, so the fields show no person.
    if (!tinhaPessoa)
        CdsResponsavel.Close();
    m_campos.Mostrar(CdsResponsavel);
    LABELEMPRESA->clear();
}

void TFrmCadResponsavel::BtnImportarClick()
{
    const QString ano = DM->ExercicioAtual;
    // The import runs only when NoExercicioDoBanco allows it; otherwise nothing is asked or
    // changed.
    if (!NoExercicioDoBanco(this))
        return;
    // A connection to the previous year's database; if it does not open, its message is shown and
    // nothing is imported.
    BaseAnterior anterior(DM->Conexao);
    if (!anterior.Aberta()) {
        dialogs().Error(anterior.Mensagem(), kAtencao);
        return;
    }
    const bool excluir = ChkExcluirAnteriores->isChecked();
    QString pergunta = QStringLiteral("Confirma importação dos dados do exercício anterior ?");
    if (excluir)
        pergunta
            += QStringLiteral("\n\nOs responsáveis já cadastrados em %1 serão excluídos antes.").arg(ano);
    else
        pergunta
            += QStringLiteral("\n\nOs responsáveis que já existem em %1 (mesma entidade e código) ficam como "
                              "estão; os que faltam entram com o mandato de todo o exercício.")
                   .arg(ano);
    if (!dialogs().Question(QStringLiteral("Importação"), pergunta))
        return;

    SqlDataSet origem(anterior.Conexao(), QStringLiteral("CdsRes2"));
    origem.Open(SqlResponsaveisDaBaseAnterior);
    const QStringList& colunas = ColunasImportadas();
    // One placeholder per imported column, 21 in all, after the four fixed ones.
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    const QString inserir
        = QStringLiteral("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, DATA_INICIO, DATA_FIM, %1) "
                         "VALUES (?, ?, ?, ?, %2)")
              .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    // Missing persons get a term covering the whole current exercise: for an exercise N, from 1
    // January N to 31 December N.
    const int exercicio = ano.toInt();
    int incluidos = 0, mantidos = 0;
    try {
        GuardaTransacao guarda(DM->Conexao, TD, GuardaTransacao::Inicio::AdotarAtiva);
        if (excluir)
            DM->Conexao.ExecuteDirect(SqlApagaResponsaveis);
        // CODIGO numbers the whole table, not a person: a key the year holds already may be
        // another person (or one corrected this year), so it is never overwritten.
        QSet<QPair<qint64, qint64>> existentes;
        SqlDataSet chaves(DM->Conexao, QStringLiteral("CdsRes1"));
        chaves.Open(SqlChavesResponsaveis);
        for (chaves.First(); !chaves.Eof(); chaves.Next())
            existentes.insert({ chaves.Fields(0).AsLargeInt(), chaves.Fields(1).AsLargeInt() });
        chaves.Close();
        // Each column of ColunasImportadas is read by name, so each must also exist in the
        // previous year's table.
        for (origem.First(); !origem.Eof(); origem.Next()) {
            QVariantList valores;
            for (const QString& coluna : colunas)
                valores << origem.FieldByName(coluna).Value();
            const QVariant empresa = origem.FieldByName(QStringLiteral("EMPRESA")).Value();
            const QVariant codigo = origem.FieldByName(QStringLiteral("CODIGO")).Value();
            // A key already present counts as kept and is skipped; its row is left as it is.
            if (existentes.contains({ empresa.toLongLong(), codigo.toLongLong() })) {
                ++mantidos;
                continue;
            }
            DM->Conexao.ExecuteDirect(inserir,
                QVariantList { empresa, codigo, QDate(exercicio, 1, 1), QDate(exercicio, 12, 31) } + valores);
            ++incluidos;
        }
        // The delete and all the inserts are committed together.
        guarda.Commit();
    } catch (const std::exception& erro) {
        dialogs().Message(kAtencao,
            QStringLiteral(
                "A importação do exercício anterior foi desfeita; nenhum responsável foi alterado.\nErro: ")
                + QString::fromUtf8(erro.what()),
            MessageIcon::Error);
        return;
    }
    dialogs().Information(
        QStringLiteral("Importação realizada com sucesso !\n\nIncluídos: %1. Já existentes, mantidos: %2.")
            .arg(incluidos)
            .arg(mantidos));
    // The zero-delay timer closes the window once control returns to the event loop, after the
    // message.
    QTimer::singleShot(0, this, &QDialog::accept);
}

} // namespace sicom
