/*
 * Reads the balances of the previous December's CTB file and sets them beside the bank accounts of
 * the chosen entity, in one grid. Comparacao is an in-memory data set with one field for each
 * entry of kColunas; the grid shows it, takes its headings from the same table and paints the
 * program's side green. Verificar rebuilds Comparacao, appends one row for each balance of the
 * file, then takes each classified account in turn. An account fills the first unpaired file row
 * that matches it, or else gets a new row holding only the program's side. An entity must be
 * chosen first, and the folder comes from the read-only field that BtnPastaClick fills.
 */
#include "settings/UVerificarContaCorrente.h"

#include "account_files/AnexoII_ContasBancarias.h"
#include "account_files/LeituraCtb.h"
#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseAnterior.h"
#include "core/data/BaseDados.h"
#include "core/data/DataSetModel.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/PainelTitulo.h"
#include "core/ui/UFormBase.h"
#include "core/ui/uAppException.h"
#include "generation/LeituraCodigos.h"
#include "settings/ConsultasJanela.h"
#include "settings/MontagemJanela.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace sicom {

namespace {

// The accounts of one entity, bound by its EMPRESA number, ordered by account so unmatched
// accounts are appended in that order. It returns what IdentificarConta needs, the three parts of
// the source code, the court ledger code and the opening balance.
SICOM_SQL(SqlContasBancarias,
    "SELECT A.CONTA, A.AGENCIA, A.BANCO, A.AGENCIA_XML, A.CONTA_XML, A.DV_CONTA_XML, "
    "A.CLASSPI, A.BALCO_TCE, A.FONGRUPO, A.FONCODIGO, A.VINGRUPO, A.SALDOINICIAL "
    "FROM DESCON A JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA WHERE B.EMPRESA = ? "
    "ORDER BY A.CONTA");

const QColor kCorGorv(0xC0, 0xDC, 0xC0); // the program's side of the table

// One field of Comparacao and one column of the grid: name, type, size (0 for the two floats) and
// heading.
struct Coluna
{
    const char* nome;
    FieldType tipo;
    int tamanho;
    const char* titulo; // the grid's heading
};

// The order carries meaning: the first seven fields, BANCO1 to SALDOFINAL, are the file's side, in
// the order that AppendRecord fills them in Verificar. From SALDOINICIAL on come the program's
// fields, mirrored so that the two balances meet in the middle of the grid.
const Coluna kColunas[] = { { "BANCO1", FieldType::String, 3, "Banco" },
    { "AGENCIA1", FieldType::String, 4, "Agência" },
    { "CONTACORRENTE1", FieldType::String, 12, "Conta Corrente" }, { "DV1", FieldType::String, 1, "DV" },
    { "TIPOCONTA1", FieldType::String, 2, "Tipo de Conta" },
    { "FR1", FieldType::String, 6, "Fonte de Recurso" }, { "SALDOFINAL", FieldType::Float, 0, "Saldo Final" },
    { "SALDOINICIAL", FieldType::Float, 0, "Saldo Inicial" },
    { "FR2", FieldType::String, 10, "Fonte de Recurso" },
    { "TIPOCONTA2", FieldType::String, 2, "Tipo de Conta" }, { "DV2", FieldType::String, 1, "DV" },
    { "CONTACORRENTE2", FieldType::String, 12, "Conta Corrente" },
    { "AGENCIA2", FieldType::String, 4, "Agência" }, { "BANCO2", FieldType::String, 3, "Banco" },
    { "CONTA", FieldType::String, 12, "Conta" } };
// Index of SALDOINICIAL in kColunas: that cell and every cell to its right belong to the program's
// side.
const int kPrimeiraColunaGorv = 7;

} // namespace

QString TFrmVerificarContaCorrente::NomeArquivo(const QString& ano)
{
    // The constructor's label and Verificar both pass DM->ExercicioAtual, so the name shown is the
    // name searched for.
    return QStringLiteral("CTB12%1.txt").arg(Right(AnoAnterior(ano), 2));
}

TFrmVerificarContaCorrente::TFrmVerificarContaCorrente(QWidget* parent)
    : TJanelaAbertura(parent)
{
    PrepararJanela(this, "FrmVerificarContaCorrente",
        QStringLiteral("Verificar Conta Corrente enviada ao SICOM com o GORV"), 1100, 600);

    PnTitulo = TPainelTitulo::Novo(this, windowTitle());
    CbEntidade = new QComboBox(this);
    CbEntidade->setObjectName(QStringLiteral("CbEntidade"));
    CbEntidade->setMinimumWidth(380);
    BtnPasta = new QToolButton(this);
    BtnPasta->setObjectName(QStringLiteral("BtnPasta"));
    BtnPasta->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    EdtPasta = NovoCampo(this, "EdtPasta", CampoTexto(QStringLiteral("Pasta"), 0));
    EdtPasta->setReadOnly(true);
    LblArquivo = new QLabel(NomeArquivo(DM->ExercicioAtual), this);
    LblArquivo->setObjectName(QStringLiteral("LblArquivo"));

    // The fields must exist before SetDataSet and setColumnTitle, because the titles are set by
    // field name.
    CriarComparacao();
    DBGrid1 = new TGORVDBGridConsulta(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetPrimeiraLinhaAoOrdenar(true);
    DBGrid1->SetDataSet(&Comparacao);
    for (const Coluna& coluna : kColunas)
        DBGrid1->Model()->setColumnTitle(QLatin1String(coluna.nome), QString::fromUtf8(coluna.titulo));
    // Before any row, as after a verification: no column cuts its own title.
    DBGrid1->resizeColumnsToContents();
    // Only cells of the program's side are painted here, with the same green as the legend label
    // and black text, so they stay readable on that background.
    DBGrid1->SetOnDrawColumnCell(
        [this](QPainter* painter, QStyleOptionViewItem& option, const QModelIndex& index) {
            if (index.column() < kPrimeiraColunaGorv)
                return;
            option.backgroundBrush = kCorGorv;
            option.palette.setColor(QPalette::Text, Qt::black);
            DBGrid1->DefaultDrawColumnCell(painter, option, index);
        });

    auto* topo = new QGridLayout();
    topo->setContentsMargins(8, 8, 8, 0);
    topo->addWidget(new QLabel(QStringLiteral("Entidade:"), this), 0, 0);
    topo->addWidget(CbEntidade, 0, 1, 1, 3);
    topo->addWidget(new QLabel(QStringLiteral("Local do arquivo:"), this), 1, 0);
    topo->addWidget(EdtPasta, 1, 1);
    topo->addWidget(BtnPasta, 1, 2);
    topo->addWidget(LblArquivo, 1, 3);
    topo->setColumnStretch(1, 1);
    auto* legendas = new QHBoxLayout();
    auto* txt = new QLabel(QStringLiteral("Informações do TXT"), this);
    auto* gorv = new QLabel(QStringLiteral("Informações do GORV"), this);
    gorv->setAutoFillBackground(true);
    QPalette verde = gorv->palette();
    verde.setColor(QPalette::Window, kCorGorv);
    gorv->setPalette(verde);
    txt->setAlignment(Qt::AlignCenter);
    gorv->setAlignment(Qt::AlignCenter);
    legendas->addWidget(txt, 1);
    legendas->addWidget(gorv, 1);

    // The bottom bar: its action button runs Verificar, and it also holds a close button.
    const BarraAcaoFechar barra
        = NovaBarraAcaoFechar(this, "BtnVerificar", QStringLiteral("Verificar"), [this] { Verificar(); });
    QFrame* barraBotoes = barra.barra;
    BtnVerificar = barra.acao;
    BtnFechar = barra.fechar;
    connect(BtnPasta, &QToolButton::clicked, this, Protegido([this] { BtnPastaClick(); }));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(PnTitulo);
    layout->addLayout(topo);
    auto* meio = new QVBoxLayout();
    meio->setContentsMargins(8, 0, 8, 8);
    meio->addLayout(legendas);
    meio->addWidget(DBGrid1, 1);
    layout->addLayout(meio, 1);
    layout->addWidget(barraBotoes);
}

void TFrmVerificarContaCorrente::FormShow()
{
    // Fills the entity list and selects the entity of the last execution.
    PreencherEntidades(CbEntidade, EntidadeInicial::UltimaExecucao);
}

void TFrmVerificarContaCorrente::CriarComparacao()
{
    // Closing and clearing first keeps a second call from stacking the fields twice. CreateDataSet
    // leaves an empty set, and that is how Verificar drops the rows of the previous run.
    Comparacao.Close();
    Comparacao.ClearFields();
    for (const Coluna& coluna : kColunas)
        Comparacao.AddField(QLatin1String(coluna.nome), coluna.tipo, coluna.tamanho);
    Comparacao.CreateDataSet();
}

void TFrmVerificarContaCorrente::BtnPastaClick()
{
    const QString pasta = dialogs().ChooseFolder(QStringLiteral("Local do arquivo"), EdtPasta->text());
    if (!pasta.isEmpty())
        EdtPasta->setText(pasta + u'\\');
}

void TFrmVerificarContaCorrente::Verificar()
{
    // With no entity chosen nothing is rebuilt, so the previous results stay on screen.
    const std::optional<int> empresa = EntidadeEscolhida(CbEntidade);
    if (!empresa) {
        dialogs().Warning(QStringLiteral("Escolha a Entidade a verificar."));
        return;
    }
    SqlDataSet& config = DM->CdsCliConfMunic;
    config.Close();
    config.Open();
    // True only when the configuration has a row and its ContaTce flag is on. The configuration is
    // closed right after reading this one value.
    const bool contaTce
        = !config.IsEmpty() && FlagLigada(config.FieldByName(QStringLiteral("ContaTce")).AsString());
    config.Close();

    CriarComparacao();
    const QString nome = NomeArquivo(DM->ExercicioAtual);
    // A folder picked on Windows ends with "\\"; the name may be in any case.
    const QString arquivo = LocalizarArquivoSemCaixa(CaminhoLocal(EdtPasta->text()), nome);
    // A missing file is only a warning: every account then becomes a row with an empty file side.
    // An existing file that cannot be opened ends the run with Comparacao left empty, since it was
    // rebuilt just above.
    if (!QFileInfo::exists(arquivo)) {
        dialogs().Warning(
            QStringLiteral("Atenção! No Local Indicado, Não Achou o Arquivo %1 !\nTecle OK para "
                           "continuar a verificação!")
                .arg(nome));
    } else {
        QFile leitura(arquivo);
        if (!leitura.open(QIODevice::ReadOnly)) {
            dialogs().Error(
                QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivo, leitura.errorString()));
            return;
        }
        // The file is decoded as Latin-1. Each parsed balance becomes one row holding the seven
        // file fields.
        for (const SaldoArquivoCtb& saldo : LerSaldosCtb(QString::fromLatin1(leitura.readAll())))
            Comparacao.AppendRecord({ saldo.Banco, saldo.Agencia, saldo.ContaCorrente, saldo.DigVerif,
                saldo.TipoConta, saldo.Fonte, saldo.SaldoFinal });
    }

    SqlDataSet& contas = DM->CdsAux5;
    // CdsAux5 is shared through DM, so any filter is turned off first; otherwise accounts would be
    // hidden from the loop.
    contas.SetFiltered(false);
    contas.Close();
    contas.Open(SqlContasBancarias, { *empresa });
    for (contas.First(); !contas.Eof(); contas.Next()) {
        auto coluna = [&](const char* nome) { return contas.FieldByName(QLatin1String(nome)).AsString(); };
        const DadosContaBancaria dados { coluna("CONTA"), coluna("AGENCIA"), coluna("BANCO"),
            coluna("AGENCIA_XML"), coluna("CONTA_XML"), coluna("DV_CONTA_XML"), coluna("CLASSPI") };
        // Accounts without a classification are neither compared nor shown.
        if (dados.ClassPi.trimmed().isEmpty())
            continue;
        // The same form the file's writer gives the account; linked accounts (types 4 and 5) are
        // also found under their court ledger code, as other programs write them.
        const IdentificacaoConta id = IdentificarConta(dados, contaTce);
        const QString tipo = AllTrim(dados.ClassPi);
        QStringList numeros { id.ContaCorrente };
        // The ledger code is tried only when it contains a digit, and only for types 4 and 5.
        if ((tipo == u'4' || tipo == u'5') && !OnlyDigit(coluna("BALCO_TCE")).isEmpty())
            numeros << StrZero(coluna("BALCO_TCE"), 12);
        // For example, FONGRUPO "1", FONCODIGO "00" and VINGRUPO "000" give "100000". FR2 shows
        // this text as it is, while the match compares FR1 against StrZero(fonte, 6).
        const QString fonte
            = coluna("FONGRUPO").trimmed() + coluna("FONCODIGO").trimmed() + coluna("VINGRUPO").trimmed();
        bool achou = false;
        // When the match came through the ledger code, numero takes the file's number, so
        // CONTACORRENTE2 shows the number that actually paired.
        QString numero = id.ContaCorrente;
        // Every account scans all rows from the top, including rows appended for earlier accounts;
        // their filled CONTA keeps them out of the match.
        for (Comparacao.First(); !Comparacao.Eof(); Comparacao.Next()) {
            auto valor
                = [&](const char* nome) { return Comparacao.FieldByName(QLatin1String(nome)).AsString(); };
            // A file row already paired with an account is left for nobody else: two linked
            // accounts of one source are one row each in the file.
            achou = valor("CONTA").isEmpty() && valor("BANCO1") == id.Banco && valor("AGENCIA1") == id.Agencia
                && numeros.contains(valor("CONTACORRENTE1")) && valor("DV1") == id.DigVerif
                && valor("TIPOCONTA1") == id.TipoConta && valor("FR1") == StrZero(fonte, 6);
            if (achou) {
                numero = valor("CONTACORRENTE1");
                break;
            }
        }
        // After the break the cursor is still on the matched row, so Edit changes that row. With
        // no match the cursor is at Eof, and Append adds a row whose file side stays empty.
        if (achou)
            Comparacao.Edit();
        if (!achou)
            Comparacao.Append();
        auto gravar = [&](const char* nome, const QVariant& v) {
            Comparacao.FieldByName(QLatin1String(nome)).SetValue(v);
        };
        gravar("BANCO2", id.Banco);
        gravar("AGENCIA2", id.Agencia);
        gravar("CONTACORRENTE2", numero);
        gravar("DV2", id.DigVerif);
        gravar("TIPOCONTA2", id.TipoConta);
        gravar("FR2", fonte);
        // The raw value is copied, so the float field gets a number and not text.
        gravar("SALDOINICIAL", contas.FieldByName(QStringLiteral("SALDOINICIAL")).Value());
        // Filling CONTA marks the row as paired, and the test on CONTA then skips it for every
        // later account.
        gravar("CONTA", coluna("CONTA").trimmed());
        Comparacao.Post();
    }
    contas.Close();
    // Leaves the grid on the first row after the rows were added.
    Comparacao.First();
    // The field names are the titles: no column may cut its own.
    DBGrid1->resizeColumnsToContents();
}

} // namespace sicom
