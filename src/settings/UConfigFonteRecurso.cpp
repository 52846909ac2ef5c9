/*
 * Builds, shows and corrects a list of funding-source problems. Analisar reads expense and
 * bank-account lines, then revenue lines, and checks each group, especificação and detalhamento
 * against the standard rows held by TabelaPadrao. Each failing line goes into CdsFonteRecurso,
 * with its failed codes replaced by X, XX or XXX, and the grid's draw callback colours those
 * cells. F2, F3 and F4 on a grid row open a search, store the chosen code in the list and set
 * m_escolhasPendentes. Confirmar writes the chosen codes back through Reescrever and then analyses
 * again. PodeSair asks about unwritten picks before anything rebuilds the list.
 */
#include "settings/UConfigFonteRecurso.h"
#include "core/ui/SaidaJanela.h"
#include "settings/GravacaoPendentes.h"

#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "core/data/DataSetModel.h"
#include "core/ui/Aguarde.h"
#include "core/ui/CriarTabelaPadrao.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/uAppException.h"
#include "generation/TelasCorrecao.h"
#include "settings/ConsultasJanela.h"
#include "settings/MontagemJanela.h"
#include "settings/UPesqFonteRecurso.h"
#include "settings/UPesqVinculo.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace sicom {

namespace {

// Standard rows for one year and state, bound to kAno and kUf. A row with NATUREZAREC blank is the
// name row of a code; the others list the codes a revenue nature allows.
SICOM_SQL(SqlTabelaPadrao,
    "SELECT FONGRUPO, FONCODIGO, VINGRUPO, NATUREZAREC, DESCRICAO FROM FONTEREC_PADRAO "
    "WHERE ANO = ? AND UF = ?");
// Used by BtnConfirmaClick to learn whether any VINCODIGO row already carries a detalhamento
// before it inserts one.
SICOM_SQL(SqlGrupoEmUso, "SELECT FIRST 1 VINGRUPO FROM VINCODIGO WHERE VINGRUPO = ?");
// Inserts a "000" sub-detail under a detalhamento that has no VINCODIGO row yet, so the detail
// written to the source tables has a matching row.
SICOM_SQL(SqlIncluiVinculo, "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (?, ?, ?)");

// kAno and kUf select the standard rows both here and in BtnDescricaoFRClick; BtnPadraoClick
// passes kAno when it rebuilds the table.
const QString kAno = QStringLiteral("2017");
const QString kUf = QStringLiteral("MS");
// Red marks a code still waiting for a pick; the green marks a checked code column; the pale
// colour marks the identifying columns (see the grid's draw callback).
const QColor kVermelho(Qt::red);
const QColor kVerdeDinheiro(192, 220, 192); // money green $00C0DCC0
const QColor kInfo(255, 255, 225); // info-tip colour

// Expense lines (TIPO 'DESPESA', CATEC as category) and bank accounts (TIPO 'BANCO', blank
// category, CONTA in the FICHA column) share one column layout, so one loop in Analisar checks
// both. Expense lines with FICHA_EXTRA set are left out. The LEFT JOINs keep lines whose codes
// have no local name row; their description comes back empty.
SICOM_SQL(kDespesasEContas,
    "SELECT DISTINCT CAST('DESPESA' AS VARCHAR(20)) AS TIPO, CAST(D.CATEC AS VARCHAR(20)) AS CATEGORIA, "
    "D.EMPRESA, "
    "CAST(D.FICHA AS VARCHAR(20)) AS FICHA, D.FONGRUPO, D.FONCODIGO, D.VINGRUPO, D.VINCODIGO, "
    "G.FONGRUPODESC, "
    "C.FONCODIGODESC, V.VINGRUPONOME FROM DESDIS D LEFT JOIN FONGRUPO G ON G.FONGRUPO = D.FONGRUPO "
    "LEFT JOIN FONCODIGO C ON C.FONCODIGO = D.FONCODIGO LEFT JOIN VINGRUPO V ON V.VINGRUPO = D.VINGRUPO "
    "WHERE D.FICHA_EXTRA IS NULL "
    "UNION ALL "
    "SELECT DISTINCT CAST('BANCO' AS VARCHAR(20)), CAST('' AS VARCHAR(20)), B.EMPRESA, CAST(B.CONTA AS "
    "VARCHAR(20)), "
    "B.FONGRUPO, B.FONCODIGO, B.VINGRUPO, B.VINCODIGO, G.FONGRUPODESC, C.FONCODIGODESC, V.VINGRUPONOME FROM "
    "DESCON B "
    "LEFT JOIN FONGRUPO G ON G.FONGRUPO = B.FONGRUPO LEFT JOIN FONCODIGO C ON C.FONCODIGO = B.FONCODIGO "
    "LEFT JOIN VINGRUPO V ON V.VINGRUPO = B.VINGRUPO "
    "ORDER BY 1, 2, 3, 4");
// Revenue lines that are not extra. cod_ms is the source of the nature code matched against
// NATUREZAREC.
SICOM_SQL(kReceitas,
    "select ficha, empresa, codre, fongrupo, foncodigo, vingrupo, vincodigo, "
    "cod_ms as codre_origem from recdis where extra = 'N' order by ficha");

// Every code compared in this file passes through here, so stray blanks in either the database or
// the standard table never cause a mismatch.
QString Texto(SqlDataSet& dados, const char* campo)
{
    return dados.FieldByName(QLatin1String(campo)).AsString().trimmed();
}

// One row of the court's standard table, blanks trimmed.
struct LinhaPadrao
{
    // Field order matches the SELECT in SqlTabelaPadrao, which the constructor's aggregate
    // initialisation relies on. descricao is the only field kept untrimmed.
    QString grupo, especificacao, detalhamento, natureza, descricao;
};

// The standard rows of 2017/MS, read once per analysis.
class TabelaPadrao
{
public:
    // Uses the shared dataset DM->CdsAux2 and leaves it closed. Analisar therefore builds this
    // object before it opens CdsAux2 for its own loops; building it later would close that query.
    TabelaPadrao()
    {
        SqlDataSet& aux = DM->CdsAux2;
        aux.SetFiltered(false);
        aux.Close();
        // An empty result leaves m_linhas empty. Every Nome call then returns null, and every
        // revenue line is reported as having an invalid rubric.
        aux.Open(SqlTabelaPadrao, { kAno, kUf });
        for (aux.First(); !aux.Eof(); aux.Next())
            m_linhas.append({ Texto(aux, "FONGRUPO"), Texto(aux, "FONCODIGO"), Texto(aux, "VINGRUPO"),
                Texto(aux, "NATUREZAREC"), aux.FieldByName(QStringLiteral("DESCRICAO")).AsString() });
        aux.Close();
    }

    // The name row of a group, especificação or detalhamento (the other two codes blank).
    const LinhaPadrao* Nome(
        const QString& grupo, const QString& especificacao, const QString& detalhamento) const
    {
        // Linear search that returns the first match. The pointer refers into m_linhas and stays
        // valid only while this object lives.
        for (const LinhaPadrao& linha : m_linhas)
            if (linha.natureza.isEmpty() && linha.grupo == grupo && linha.especificacao == especificacao
                && linha.detalhamento == detalhamento)
                return &linha;
        return nullptr;
    }

    // Exact match on the trimmed nature code, in table order. The revenue checks in Analisar scan
    // this list three times.
    QList<const LinhaPadrao*> DaNatureza(const QString& natureza) const
    {
        QList<const LinhaPadrao*> linhas;
        for (const LinhaPadrao& linha : m_linhas)
            if (linha.natureza == natureza)
                linhas << &linha;
        return linhas;
    }

private:
    QList<LinhaPadrao> m_linhas;
};

// The court's name and ours agree when their first 25 characters do, whatever the case.
bool MesmoNome(const QString& padrao, const QString& local)
{
    // For example, two names that differ only from the 26th character on count as equal. Two empty
    // names also agree.
    return padrao.left(25).toUpper() == local.left(25).toUpper();
}

// Checks one level against its name row: the problems it adds to partes.
bool ConferirNivel(const LinhaPadrao* padrao, const QString& nomeLocal, const QString& nivel,
    const QString& descricao, QStringList& partes)
{
    bool erro = false;
    // With no name row, the court name compared next is empty. The description check therefore
    // also fails unless the local name is empty too, so a missing code usually adds both parts.
    if (!padrao) {
        partes << nivel;
        erro = true;
    }
    if (!MesmoNome(padrao ? padrao->descricao : QString(), nomeLocal)) {
        partes << descricao;
        erro = true;
    }
    return erro;
}

// An empty code counts as a wildcard in the same way as the X pattern passed in.
bool Coringa(const QString& codigo, const QString& coringa)
{
    return codigo.isEmpty() || codigo == coringa;
}

// Parts of the problem text, one after the other, then "Inválido".
QString TextoDoErro(const QStringList& partes)
{
    // For example, {"Grupo", "Descrição do Grupo"} gives "Grupo - Descrição do Grupo Inválido".
    return partes.join(QStringLiteral(" - ")) + QStringLiteral(" Inválido");
}

} // namespace

QString TFrmConfigFonteRecurso::NomeArquivo()
{
    return QStringLiteral("ERROS_FONTERECURSO.XML");
}

QString TFrmConfigFonteRecurso::CaminhoArquivo()
{
    // The working file sits in the folder that CaminhoDBLocal returns for "D".
    return QDir(CaminhoDBLocal(QStringLiteral("D"))).filePath(NomeArquivo());
}

TFrmConfigFonteRecurso::TFrmConfigFonteRecurso(QWidget* parent)
    : TJanelaFilha(parent)
    , CdsFonteRecurso(QStringLiteral("CdsFonteRecurso"))
{
    // The object name and title are passed to PrepararJanela together with the 1100×640 size.
    PrepararJanela(this, "FrmConfigFonteRecurso", QStringLiteral("Configurar Fonte de Recurso"), 1100, 640);
    LblTitulo = new QLabel(
        QStringLiteral("Listagem de Fontes de Recurso inválidas para a Categoria de Receita"), this);
    LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
    LblTitulo->setStyleSheet(QStringLiteral(
        "QLabel { background-color: rgb(51, 98, 115); color: white; font-weight: bold; padding: 6px; }"));
    CampoPesq
        = NovoCampo(this, "CampoPesq", CampoTexto(QStringLiteral("Pesquisa"), 0, CaixaCampo::Maiusculas));
    CampoPesq->setPlaceholderText(QStringLiteral("< Digite aqui para Pesquisar por Categoria >"));
    CampoPesq->setToolTip(CampoPesq->placeholderText());
    auto* legendaCor = new QFrame(this);
    legendaCor->setObjectName(QStringLiteral("ShpErro"));
    legendaCor->setFixedSize(14, 14);
    legendaCor->setStyleSheet(QStringLiteral("QFrame { background-color: red; }"));
    auto* legenda = new QLabel(QStringLiteral("Campos com Erro"), this);

    DbgFichas = new TGORVDBGridConsulta(this);
    DbgFichas->setObjectName(QStringLiteral("DbgFichas"));
    DbgFichas->SetPrimeiraLinhaAoOrdenar(true);
    // The window sees the grid's key presses so that F2 to F4 reach EscolherPara (see
    // eventFilter).
    DbgFichas->installEventFilter(this);
    DbgFichas->SetOnDrawColumnCell([this](QPainter* pintor, QStyleOptionViewItem& opcao,
                                       const QModelIndex& indice) {
        DataSetModel* modelo = DbgFichas->Model();
        // The model row is used as the dataset row index, so rows past RecordCount keep the
        // default drawing.
        if (!modelo || indice.row() >= CdsFonteRecurso.RecordCount())
            return;
        const QString campo = CdsFonteRecurso.FieldDefs().at(modelo->fieldOfColumn(indice.column())).name;
        auto valor = [&](const QString& nome) {
            return CdsFonteRecurso.VisibleValue(indice.row(), CdsFonteRecurso.FieldByName(nome).Index());
        };
        QColor fundo;
        // A revenue line with an invalid rubric flags ERRO_CATEC, and its Categoria cell turns
        // red.
        if (campo == u"Categoria" && valor(QStringLiteral("ERRO_CATEC")).toBool())
            fundo = kVermelho;
        else if ((campo == u"FonteGrupo" && valor(QStringLiteral("ERRO_GRUPO")).toBool())
            || (campo == u"FonteEspecificacao" && valor(QStringLiteral("ERRO_ESPECIF")).toBool())
            || (campo == u"FonteDetalhamento" && valor(QStringLiteral("ERRO_DETALHE")).toBool())) {
            // A flagged code still holding its placeholder is red; once a pick replaces it, the
            // cell turns green. For example, FonteGrupo "X" with ERRO_GRUPO is red, and after F2
            // picks "1" it is green.
            const QString texto = valor(campo).toString();
            fundo = texto.startsWith(u'X') ? kVermelho : kVerdeDinheiro;
        } else if (campo == u"FonteGrupo" || campo == u"FonteEspecificacao" || campo == u"FonteDetalhamento")
            fundo = kVerdeDinheiro;
        else if (campo == u"Tipo" || campo == u"Categoria" || campo == u"Empresa" || campo == u"Ficha"
            || campo == u"FonteRecurso")
            fundo = kInfo;
        // Columns outside these rules (SubDetalhamento, Erro) keep the grid's own drawing.
        if (!fundo.isValid())
            return;
        opcao.backgroundBrush = fundo;
        opcao.palette.setColor(QPalette::Text, Qt::black);
        DbgFichas->DefaultDrawColumnCell(pintor, opcao, indice);
    });

    LblPortaria = new QLabel(
        QStringLiteral("<a href=\"https://www.tce.ms.gov.br/\">Para a configuração das Fontes de "
                       "Recursos, seguir ANEXO III da PORTARIA Nº 01/2016 - TCE - MS</a>"),
        this);
    LblPortaria->setObjectName(QStringLiteral("LblPortaria"));
    LblPortaria->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The link text is handed to dialogs().OpenUrl when clicked.
    connect(LblPortaria, &QLabel::linkActivated, this, [](const QString& link) { dialogs().OpenUrl(link); });

    // On a line of its own above the buttons: beside them the window was wider than a 1366-pixel
    // screen, cutting off "Fechar".
    LblPortaria->setWordWrap(true);
    LblPortaria->setContentsMargins(8, 2, 8, 2);
    QFrame* barra = NovaBarraBotoes(this);
    QHBoxLayout* botoes = LayoutBarra(barra);
    botoes->addStretch(1);
    BtnAnalisar = NovoBotao(botoes, barra, "BtnAnalisar", QStringLiteral("Analisar"), 8);
    BtnConfirma = NovoBotao(botoes, barra, "BtnConfirma", QStringLiteral("Confirmar"), 0);
    BtnPadrao = NovoBotao(botoes, barra, "BtnPadrao", QStringLiteral("Padrão"), 4);
    BtnDescricaoFR = NovoBotao(botoes, barra, "BtnDescricaoFR", QStringLiteral("Descrição FR"), 8);
    BtnDescricaoFR->setMinimumWidth(130);
    BtnFechar = NovoBotao(botoes, barra, "BtnFechar", QStringLiteral("Fechar"), 2);
    // The button handlers run through Protegido; Fechar alone calls FecharJanela directly.
    connect(BtnAnalisar, &QPushButton::clicked, this, Protegido([this] { BtnAnalisarClick(); }));
    connect(BtnConfirma, &QPushButton::clicked, this, Protegido([this] { BtnConfirmaClick(); }));
    connect(BtnPadrao, &QPushButton::clicked, this, Protegido([this] { BtnPadraoClick(); }));
    connect(BtnDescricaoFR, &QPushButton::clicked, this, Protegido([this] { BtnDescricaoFRClick(); }));
    connect(BtnFechar, &QPushButton::clicked, this, [this] { FecharJanela(); });
    // Each keystroke re-filters the list by category.
    connect(CampoPesq, &QLineEdit::textChanged, this, Protegido([this] { CampoPesqChange(); }));

    auto* pesquisa = new QHBoxLayout;
    pesquisa->setContentsMargins(8, 6, 8, 0);
    pesquisa->addWidget(CampoPesq, 1);
    pesquisa->addSpacing(20);
    pesquisa->addWidget(legendaCor);
    pesquisa->addWidget(legenda);
    auto* grade = new QVBoxLayout;
    grade->setContentsMargins(8, 6, 8, 8);
    grade->addWidget(DbgFichas);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(LblTitulo);
    layout->addLayout(pesquisa);
    layout->addLayout(grade, 1);
    layout->addWidget(LblPortaria);
    layout->addWidget(barra);

    // The dataset needs its fields before MostrarLista binds the grid. The list stays empty until
    // the first analysis.
    CriarLista();
    MostrarLista();
}

bool TFrmConfigFonteRecurso::PodeSair()
{
    // An open cell editor is posted first; if that fails, the window stays open.
    if (!PostarEditorAberto(this))
        return false;
    if (!m_escolhasPendentes)
        return true;
    switch (PerguntarGravar()) {
    case RespostaGravar::Sim:
        // Sim runs Confirmar. Confirmar clears m_escolhasPendentes only after every row has been
        // written, so a failed write keeps the window open with the picks intact.
        ExecutarProtegido([this] {
            BtnConfirmaClick();
            return true;
        });
        return !m_escolhasPendentes;
    case RespostaGravar::Nao:
        // Nao drops the picks. Any other answer, such as cancel, keeps the window open.
        m_escolhasPendentes = false;
        return true;
    default:
        return false;
    }
}

void TFrmConfigFonteRecurso::AoFechar()
{
    // A file that cannot be written is told; the window closes all the same, as the list is
    // rebuilt by the next analysis.
    if (CdsFonteRecurso.Active() && !CdsFonteRecurso.IsEmpty())
        ExecutarProtegido([this] {
            Gravar();
            return true;
        });
}

// Field order is fixed: Analisar appends positional lists of 18 values in this order. Criterio*
// hold the comma-joined codes that the standard allows and feed the searches. The ERRO_* flags
// record which codes failed and survive picks, so Confirmar knows which columns to write.
void TFrmConfigFonteRecurso::CriarLista()
{
    ClientDataSet& d = CdsFonteRecurso;
    d.AddField(QStringLiteral("Tipo"), FieldType::String, 20);
    d.AddField(QStringLiteral("Categoria"), FieldType::String, 20);
    d.AddField(QStringLiteral("Empresa"), FieldType::Integer);
    d.AddField(QStringLiteral("Ficha"), FieldType::String, 20);
    d.AddField(QStringLiteral("FonteRecurso"), FieldType::String, 8);
    d.AddField(QStringLiteral("FonteGrupo"), FieldType::String, 1);
    d.AddField(QStringLiteral("FonteEspecificacao"), FieldType::String, 2);
    d.AddField(QStringLiteral("FonteDetalhamento"), FieldType::String, 3);
    d.AddField(QStringLiteral("FonteSubDetalhamento"), FieldType::String, 3);
    d.AddField(QStringLiteral("Erro"), FieldType::String, 100);
    d.AddField(QStringLiteral("Criterio"), FieldType::String, 500);
    d.AddField(QStringLiteral("ERRO_GRUPO"), FieldType::Boolean);
    d.AddField(QStringLiteral("ERRO_ESPECIF"), FieldType::Boolean);
    d.AddField(QStringLiteral("ERRO_DETALHE"), FieldType::Boolean);
    d.AddField(QStringLiteral("ERRO_CATEC"), FieldType::Boolean);
    d.AddField(QStringLiteral("CriterioESP"), FieldType::String, 500);
    d.AddField(QStringLiteral("CriterioDET"), FieldType::String, 500);
    d.AddField(QStringLiteral("CriterioGRU"), FieldType::String, 500);
    d.CreateDataSet();
}

void TFrmConfigFonteRecurso::MostrarLista()
{
    // Only the first ten fields get grid columns. The flags and criteria stay hidden but are still
    // read by the draw callback and by EscolherPara.
    MostrarNaGrade(DbgFichas, &CdsFonteRecurso,
        { { QStringLiteral("Tipo"), QStringLiteral("Tipo") },
            { QStringLiteral("Categoria"), QStringLiteral("Categoria") },
            { QStringLiteral("Empresa"), QStringLiteral("Empresa") },
            { QStringLiteral("Ficha"), QStringLiteral("Ficha") },
            { QStringLiteral("FonteRecurso"), QStringLiteral("Fonte Recurso") },
            { QStringLiteral("FonteGrupo"), QStringLiteral("Grupo (F2)") },
            { QStringLiteral("FonteEspecificacao"), QStringLiteral("Especificação (F3)") },
            { QStringLiteral("FonteDetalhamento"), QStringLiteral("Detalhamento (F4)") },
            { QStringLiteral("FonteSubDetalhamento"), QStringLiteral("SubDetalhamento") },
            { QStringLiteral("Erro"), QStringLiteral("Erro") } });
    AjustarColunas(DbgFichas, 0, 420);
}

void TFrmConfigFonteRecurso::Gravar()
{
    // Written whole to a temporary file and renamed over the old one.
    CdsFonteRecurso.SaveToFile(CaminhoArquivo());
}

void TFrmConfigFonteRecurso::Analisar()
{
    // The waiting window is closed at the end. The unique_ptr frees it even when a query throws.
    auto aguarde = std::make_unique<TFrmAguarde>();
    aguarde->Label1->setText(QStringLiteral("Aguarde"));
    aguarde->label_detalhe->setText(QStringLiteral("Analisando Fontes de Recursos"));
    aguarde->MostrarAgora();

    const QString arquivo = CaminhoArquivo();
    // If the old file cannot be removed, the user is told and the analysis carries on.
    if (QFile::exists(arquivo)) {
        QFile antigo(arquivo);
        if (!antigo.remove())
            dialogs().Error(
                QStringLiteral("Erro ao apagar arquivo de trabalho: ERROS_FONTERECURSO.XML\rErro: ")
                + antigo.errorString());
    }
    // The grid is detached while the dataset is emptied and refilled; MostrarLista attaches it
    // again at the end.
    DbgFichas->setModel(nullptr);
    CdsFonteRecurso.SetFiltered(false);
    CdsFonteRecurso.SetIndexFieldNames(QString());
    CdsFonteRecurso.EmptyDataSet();

    // Read once here, before CdsAux2 is reopened below; the pointers it hands out stay valid until
    // the end of this method.
    const TabelaPadrao padrao;
    auto acrescentar = [this](const QVariantList& valores) { CdsFonteRecurso.AppendRecord(valores); };

    SqlDataSet& linhas = DM->CdsAux2;
    linhas.SetFiltered(false);
    linhas.Close();
    linhas.Open(kDespesasEContas);
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        const QString grupo = Texto(linhas, "FONGRUPO");
        const QString especificacao = Texto(linhas, "FONCODIGO");
        const QString detalhamento = Texto(linhas, "VINGRUPO");
        QStringList partes;
        // Each level is looked up by its own code with the other two blank, in the same way that
        // BtnDescricaoFRClick finds name rows.
        const bool erroGrupo
            = ConferirNivel(padrao.Nome(grupo, QString(), QString()), Texto(linhas, "FONGRUPODESC"),
                QStringLiteral("Grupo"), QStringLiteral("Descrição do Grupo"), partes);
        const bool erroEspecif
            = ConferirNivel(padrao.Nome(QString(), especificacao, QString()), Texto(linhas, "FONCODIGODESC"),
                QStringLiteral("Especificação"), QStringLiteral("Descrição da Especificação"), partes);
        const bool erroDetalhe
            = ConferirNivel(padrao.Nome(QString(), QString(), detalhamento), Texto(linhas, "VINGRUPONOME"),
                QStringLiteral("Detalhamento"), QStringLiteral("Descrição do Detalhamento"), partes);
        // Lines whose three codes and names all match the standard are not listed.
        if (partes.isEmpty())
            continue;
        // A failed level shows its placeholder, so it turns red and F2, F3 or F4 can act on it.
        // FonteRecurso keeps the original codes, for example "1.00.000". VINCODIGO fills the
        // sub-detail column. Criterio fields stay empty, so searches from these rows carry no
        // allowed-codes criterion.
        acrescentar({ Texto(linhas, "TIPO"), Texto(linhas, "CATEGORIA"),
            linhas.FieldByName(QStringLiteral("EMPRESA")).Value(), Texto(linhas, "FICHA"),
            grupo + u'.' + especificacao + u'.' + detalhamento, erroGrupo ? QStringLiteral("X") : grupo,
            erroEspecif ? QStringLiteral("XX") : especificacao,
            erroDetalhe ? QStringLiteral("XXX") : detalhamento, Texto(linhas, "VINCODIGO"),
            TextoDoErro(partes), QVariant(), erroGrupo, erroEspecif, erroDetalhe, false, QVariant(),
            QVariant(), QVariant() });
    }
    linhas.Close();

    linhas.Open(kReceitas);
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        const QString grupo = Texto(linhas, "FONGRUPO");
        const QString especificacao = Texto(linhas, "FONCODIGO");
        const QString detalhamento = Texto(linhas, "VINGRUPO");
        const QString origem = Texto(linhas, "CODRE_ORIGEM");
        // The rubric is Peganumero's result cut to 9 characters when origem starts with '9',
        // otherwise to 8.
        const QString rubrica = Peganumero(origem).left(origem.startsWith(u'9') ? 9 : 8);
        const QVariant empresa = linhas.FieldByName(QStringLiteral("EMPRESA")).Value();
        const QString ficha = Texto(linhas, "FICHA");
        const QString fonte = grupo + u'.' + especificacao + u'.' + detalhamento;
        const QList<const LinhaPadrao*> natureza = padrao.DaNatureza(rubrica);
        // A nature with no standard rows is flagged in Categoria (ERRO_CATEC). All three codes are
        // shown as placeholders with no error flags, so Confirmar never writes them.
        if (natureza.isEmpty()) {
            acrescentar({ QStringLiteral("RECEITA"), rubrica, empresa, ficha, fonte, QStringLiteral("X"),
                QStringLiteral("XX"), QStringLiteral("XXX"), Texto(linhas, "VINCODIGO"),
                QStringLiteral("Rúbrica inválida para consistência. Verifique em ")
                    + Onde(Tela::ConfigReceitas),
                QVariant(), false, false, false, true, QVariant(), QVariant(), QVariant() });
            continue;
        }
        QStringList partes;
        QStringList aceitosGrupo, aceitosEspecif, aceitosDetalhe;
        // The group against every row of the nature.
        bool grupoAceito = false;
        for (const LinhaPadrao* linha : natureza) {
            // The group passes if any row of the nature has this group, a blank group or the X
            // wildcard. aceitosGrupo gathers the concrete groups for the F2 criterion.
            grupoAceito = grupoAceito || Coringa(linha->grupo, QStringLiteral("X")) || linha->grupo == grupo;
            if (!aceitosGrupo.contains(linha->grupo) && !Coringa(linha->grupo, QStringLiteral("X")))
                aceitosGrupo << linha->grupo;
        }
        // The especificação against the rows of the nature with the line's group (or any group).
        bool especifAceita = true;
        // Starts accepted, so a nature with no row for this group (and no wildcard group) leaves
        // the especificação unchallenged; the group check reports that case.
        for (const LinhaPadrao* linha : natureza) {
            if (linha->grupo != grupo && !Coringa(linha->grupo, QStringLiteral("X")))
                continue;
            if (Coringa(linha->especificacao, QStringLiteral("XX"))
                || linha->especificacao == especificacao) {
                // One matching or wildcard row is enough; the codes gathered before it are
                // discarded so that no criterion is stored.
                especifAceita = true;
                aceitosEspecif.clear();
                break;
            }
            especifAceita = false;
            if (!aceitosEspecif.contains(linha->especificacao))
                aceitosEspecif << linha->especificacao;
        }
        // The detail against the rows of the nature with the line's group and especificação; the
        // details they allow are what F4 offers.
        bool detalheAceito = true;
        // Only rows matching both codes exactly count here; a wildcard group or especificação row
        // does not. A line with no such row passes this level.
        for (const LinhaPadrao* linha : natureza) {
            if (linha->grupo != grupo || linha->especificacao != especificacao)
                continue;
            const QString& d = linha->detalhamento;
            // For example, a row with "5XX" accepts detalhamento "512" but not "612", and then
            // "5XX" joins the F4 criterion.
            if (d.isEmpty() || d == u"XXX" || d == detalhamento
                || (d == u"5XX" && detalhamento.startsWith(u'5'))) {
                detalheAceito = true;
                aceitosDetalhe.clear();
                break;
            }
            detalheAceito = false;
            if (!aceitosDetalhe.contains(d))
                aceitosDetalhe << d;
        }
        if (!grupoAceito)
            partes << QStringLiteral("Grupo");
        if (!especifAceita)
            partes << QStringLiteral("Especificação");
        if (!detalheAceito)
            partes << QStringLiteral("Detalhamento");
        if (partes.isEmpty())
            continue;
        // Only failed levels show a placeholder and a flag. Their allowed codes go to CriterioESP,
        // CriterioDET and CriterioGRU, in the dataset's field order.
        acrescentar({ QStringLiteral("RECEITA"), rubrica, empresa, ficha, fonte,
            grupoAceito ? grupo : QStringLiteral("X"), especifAceita ? especificacao : QStringLiteral("XX"),
            detalheAceito ? detalhamento : QStringLiteral("XXX"), Texto(linhas, "VINCODIGO"),
            TextoDoErro(partes), QVariant(), !grupoAceito, !especifAceita, !detalheAceito, false,
            especifAceita ? QVariant() : QVariant(aceitosEspecif.join(u',')),
            detalheAceito ? QVariant() : QVariant(aceitosDetalhe.join(u',')),
            grupoAceito ? QVariant() : QVariant(aceitosGrupo.join(u',')) });
    }
    linhas.Close();

    // Indexed by type, category, company and line, so bank, expense and revenue lines each stay
    // together.
    CdsFonteRecurso.SetIndexFieldNames(QStringLiteral("Tipo;Categoria;Empresa;Ficha"));
    CdsFonteRecurso.First();
    // The file is written after every analysis, an empty one included. CampoPesqChange reapplies
    // any search text still in the field.
    Gravar();
    MostrarLista();
    CampoPesqChange();
    aguarde->close();
}

void TFrmConfigFonteRecurso::BtnAnalisarClick()
{
    // The analysis builds the list anew over the picks not yet written.
    if (!PodeSair())
        return;
    Analisar();
    dialogs().Information(QStringLiteral("Análise efetuada!"));
}

bool TFrmConfigFonteRecurso::EscolherPara(int tecla)
{
    // Any other key returns false, and eventFilter passes only these three keys on.
    if (tecla != Qt::Key_F2 && tecla != Qt::Key_F3 && tecla != Qt::Key_F4)
        return false;
    ClientDataSet& d = CdsFonteRecurso;
    // Returns true even when nothing happens, so the key is treated as handled.
    if (!d.Active() || d.IsEmpty() || d.Eof())
        return true;
    auto texto = [&d](const char* campo) { return d.FieldByName(QLatin1String(campo)).AsString(); };
    if (tecla == Qt::Key_F2 || tecla == Qt::Key_F3) {
        const bool grupo = tecla == Qt::Key_F2;
        // Only a cell still showing its placeholder can be picked. Once a code is chosen, the same
        // key does nothing until the next analysis.
        if (texto(grupo ? "FonteGrupo" : "FonteEspecificacao") != (grupo ? u"X" : u"XX"))
            return true;
        // The search gets the column name and the codes the standard allows for this line; an
        // empty criterion comes from expense rows and passing levels.
        TFrmPesqFonteRecurso pesquisa(this, grupo ? QStringLiteral("FONGRUPO") : QStringLiteral("FONCODIGO"),
            texto(grupo ? "CriterioGRU" : "CriterioESP"));
        // A cancelled or empty pick leaves the row unchanged and sets no pending flag.
        if (pesquisa.exec() != QDialog::Accepted || pesquisa.Codigo().isEmpty())
            return true;
        d.Edit();
        d.FieldByName(grupo ? QStringLiteral("FonteGrupo") : QStringLiteral("FonteEspecificacao"))
            .SetValue(pesquisa.Codigo());
        d.Post();
        m_escolhasPendentes = true;
        return true;
    }
    // F4 picks a VINCODIGO row: its group fills FonteDetalhamento and its code fills
    // FonteSubDetalhamento.
    if (texto("FonteDetalhamento") != u"XXX")
        return true;
    TFrmPesqVinculo pesquisa(this);
    pesquisa.vsCriterio = texto("CriterioDET");
    if (pesquisa.exec() != QDialog::Accepted || pesquisa.VinCodigo().isEmpty())
        return true;
    d.Edit();
    d.FieldByName(QStringLiteral("FonteDetalhamento")).SetValue(pesquisa.VinGrupo());
    d.FieldByName(QStringLiteral("FonteSubDetalhamento")).SetValue(pesquisa.VinCodigo());
    d.Post();
    m_escolhasPendentes = true;
    return true;
}

bool TFrmConfigFonteRecurso::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only key presses on the grid are examined; every other event goes to the base filter.
    if (objeto == DbgFichas && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_F2 || tecla == Qt::Key_F3 || tecla == Qt::Key_F4) {
            // F2, F3 and F4 are consumed here whatever EscolherPara does, so the grid never sees
            // them.
            ExecutarProtegido([this, tecla] { return EscolherPara(tecla); });
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

bool TFrmConfigFonteRecurso::Reescrever(const QString& tipo, const QString& ficha, int empresa,
    const QStringList& campos, const QVariantList& valores)
{
    QStringList tabelas;
    QString chave = QStringLiteral("FICHA");
    QString erro;
    // Bank lines are keyed by CONTA in DESCON. Expense lines update DESDIS and DESORC. Any other
    // type, including "RECEITA", updates RECORC and RECDIS, all keyed by FICHA and EMPRESA.
    if (tipo == u"BANCO") {
        tabelas = { QStringLiteral("DESCON") };
        chave = QStringLiteral("CONTA");
        erro = QStringLiteral("Erro na atualização da Fonte de Recurso na Conta Banco.\rErro: ");
    } else if (tipo == u"DESPESA") {
        tabelas = { QStringLiteral("DESDIS"), QStringLiteral("DESORC") };
        erro = QStringLiteral("Erro na atualização da Fonte de Recurso na Despesa.\rErro: ");
    } else {
        tabelas = { QStringLiteral("RECORC"), QStringLiteral("RECDIS") };
        erro = QStringLiteral("Erro na atualização da Fonte de Recurso na Receita.\rErro: ");
    }
    QStringList atribuicoes;
    for (const QString& campo : campos)
        atribuicoes << campo + QStringLiteral(" = ?");
    // The SET values come first, then the key. For example, campos {FONGRUPO} on a bank line gives
    // "UPDATE DESCON SET FONGRUPO = ? WHERE CONTA = ? AND EMPRESA = ?" with values, conta,
    // empresa.
    QVariantList parametros = valores;
    parametros << ficha << empresa;
    try {
        // Each line is committed on its own: a failure keeps the lines written before it.
        for (const QString& tabela : std::as_const(tabelas))
            DM->Conexao.ExecuteDirect(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND EMPRESA = ?")
                                          .arg(tabela, atribuicoes.join(QStringLiteral(", ")), chave),
                parametros);
    } catch (const std::exception& falha) {
        // Only std::exception is caught here; the caller stops at the first false.
        dialogs().Error(erro + QString::fromUtf8(falha.what()));
        return false;
    }
    return true;
}

void TFrmConfigFonteRecurso::BtnConfirmaClick()
{
    ClientDataSet& d = CdsFonteRecurso;
    // A row still in edit is posted first, so its pick is included in the loop.
    if (d.Active() && d.State() != DataSetState::Browse)
        d.Post();
    for (d.First(); d.Active() && !d.Eof(); d.Next()) {
        auto texto
            = [&d](const char* campo) { return d.FieldByName(QLatin1String(campo)).AsString().trimmed(); };
        auto marcado = [&d](const char* campo) { return d.FieldByName(QLatin1String(campo)).AsBoolean(); };
        QStringList campos;
        QVariantList valores;
        // A column is written only when its level failed the analysis and a pick replaced the
        // placeholder. Rows with no picks are skipped.
        if (marcado("ERRO_GRUPO") && texto("FonteGrupo") != u"X") {
            campos << QStringLiteral("FONGRUPO");
            valores << texto("FonteGrupo");
        }
        if (marcado("ERRO_ESPECIF") && texto("FonteEspecificacao") != u"XX") {
            campos << QStringLiteral("FONCODIGO");
            valores << texto("FonteEspecificacao");
        }
        if (marcado("ERRO_DETALHE") && texto("FonteDetalhamento") != u"XXX") {
            const QString detalhamento = texto("FonteDetalhamento");
            // The detail always writes VINGRUPO and VINCODIGO together, with the sub-detail chosen
            // by F4.
            campos << QStringLiteral("VINGRUPO") << QStringLiteral("VINCODIGO");
            valores << detalhamento << texto("FonteSubDetalhamento");
            // Runs before the source tables are updated.
            if (!TextoDaConsulta(SqlGrupoEmUso, { detalhamento }))
                DM->Conexao.ExecuteDirect(SqlIncluiVinculo,
                    { detalhamento, QStringLiteral("000"),
                        QStringLiteral("recursos que não se enquadram nos detalh") });
        }
        if (campos.isEmpty())
            continue;
        // On failure, the rows written so far stay written and m_escolhasPendentes stays set, so
        // PodeSair keeps the window open.
        if (!Reescrever(texto("Tipo"), texto("Ficha"), d.FieldByName(QStringLiteral("Empresa")).AsInteger(),
                campos, valores))
            return;
    }
    m_escolhasPendentes = false;
    dialogs().Information(QStringLiteral("Atualização Efetuada!"));
    // The re-analysis re-reads the updated tables, so the corrected lines drop out of the list.
    Analisar();
}

void TFrmConfigFonteRecurso::BtnPadraoClick()
{
    // The standard rows are rebuilt under the picks not yet written: asked about first.
    if (!PodeSair())
        return;
    // Runs only after PodeSair has let the pending picks be written or dropped.
    CriarTabelaPadraoFonteRecurso(kAno);
}

void TFrmConfigFonteRecurso::BtnDescricaoFRClick()
{
    if (!dialogs().Question(QStringLiteral("Confirmação"),
            QStringLiteral(
                "Esse procedimento, alterará as descrições das Fontes de Recursos cadastradas no sistema\r"
                "Conforme estabelecido na Tabela Auxiliar do TCE.\rConfirma execução dessa atualização ? "
                "\"!")))
        return;
    // Describes one code level: the table holding the local code and name, and the condition that
    // finds its name row in the standard table.
    struct Nivel
    {
        const char* tabela;
        const char* nome;
        const char* condicao; // the standard name row of the code
        int tamanho; // the local name's length, when shorter than the court's
    };
    // Only the detalhamento name is cut, to 40 characters, before the comparison and the update.
    const Nivel niveis[] = {
        { "FONGRUPO", "FONGRUPODESC", "FONGRUPO = ? AND FONCODIGO = '' AND VINGRUPO = ''", 0 },
        { "FONCODIGO", "FONCODIGODESC", "FONCODIGO = ? AND FONGRUPO = '' AND VINGRUPO = ''", 0 },
        { "VINGRUPO", "VINGRUPONOME", "VINGRUPO = ? AND FONGRUPO = '' AND FONCODIGO = ''", 40 },
    };
    SqlDataSet locais(DM->Conexao, QStringLiteral("QrLocais"));
    for (const Nivel& nivel : niveis) {
        const QString tabela = QLatin1String(nivel.tabela);
        const QString nome = QLatin1String(nivel.nome);
        // The code column bears the table's name, so the same query works for each level.
        locais.Open(QStringLiteral("SELECT %1, %2 FROM %1").arg(tabela, nome));
        for (locais.First(); !locais.Eof(); locais.Next()) {
            const QString codigo = locais.Fields(0).AsString();
            // An absent row yields an empty description, and that code is skipped below.
            QString descricao
                = TextoDaConsulta(QStringLiteral("SELECT DESCRICAO FROM FONTEREC_PADRAO WHERE ANO = ? AND "
                                                 "UF = ? AND %1")
                                      .arg(QLatin1String(nivel.condicao)),
                    { kAno, kUf, codigo })
                      .value_or(QString());
            if (nivel.tamanho > 0)
                descricao = descricao.left(nivel.tamanho);
            // Codes whose standard name is blank or equal apart from case are left unchanged, so
            // running this again touches nothing new.
            if (descricao.trimmed().isEmpty() || descricao.toUpper() == locais.Fields(1).AsString().toUpper())
                continue;
            DM->Conexao.ExecuteDirect(
                QStringLiteral("UPDATE %1 SET %2 = ? WHERE %1 = ?").arg(tabela, nome), { descricao, codigo });
        }
        locais.Close();
    }
    dialogs().Information(QStringLiteral("Procedimento finalizado!"));
    (window() == this ? static_cast<QWidget*>(this) : parentWidget())->close();
}

void TFrmConfigFonteRecurso::CampoPesqChange()
{
    ClientDataSet& d = CdsFonteRecurso;
    // The filter is switched off before the function changes, and switched on again only when
    // there is text to match.
    d.SetFiltered(false);
    const QString texto = CampoPesq->text().trimmed();
    if (texto.isEmpty()) {
        d.SetFilterFunction({});
        return;
    }
    // The column is captured by index, so the filter does not look up the field for every row.
    const int categoria = d.FieldByName(QStringLiteral("Categoria")).Index();
    // Case-insensitive substring on the category. For example, "1112" matches "11125001". Bank
    // rows have a blank category, so they drop out of any search.
    d.SetFilterFunction([categoria, texto](const ClientDataSet&, const ClientDataSet::Row& linha) {
        return linha[categoria].toString().contains(texto, Qt::CaseInsensitive);
    });
    d.SetFiltered(true);
}

} // namespace sicom
