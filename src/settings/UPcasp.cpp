/*
 * Links the accounts of CONPLA_TCE to court codes and the month each was sent, edited in a grid
 * whose model accepts input only in those two columns. Gravar saves the edited rows through
 * SalvarAlteracoes and reads the list again. The Configurar page fills in a month for coded rows
 * that have none, exports the correspondence to the standard XML file, and imports it from the
 * tables folder or a working folder. An import runs one transaction for all accounts and then
 * always tries a save; the window is accepted only when both succeed.
 */
#include "settings/UPcasp.h"

#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Caminhos.h"
#include "core/base/CodigosTce.h"
#include "core/base/Dialogs.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/DataSetModel.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/uAppException.h"
#include "settings/MontagemJanela.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace sicom {

namespace {

// Rows come ordered by BALCO, so export and loops over CdsCon follow account order.
SICOM_SQL(SqlPlanoTce,
    "SELECT BALCO, TIPO, TITCO, CODIGO_TCE, CODIGO_TCE_SUP, ENVIADO_TCE FROM CONPLA_TCE "
    "ORDER BY BALCO");
// There is no WHERE clause, so every account loses its code and month.
SICOM_SQL(SqlLimpaCodigosTce, "UPDATE CONPLA_TCE SET CODIGO_TCE = NULL, ENVIADO_TCE = NULL ");
// Each imported account is matched by BALCO and TIPO together; ENVIADO_TCE is set to '01' along
// with the code.
SICOM_SQL(SqlMarcaContaEnviada,
    "UPDATE CONPLA_TCE SET ENVIADO_TCE = '01', CODIGO_TCE = ? "
    "WHERE (BALCO = ?) AND (TIPO = ?)");

} // namespace

TFrmPcasp* FrmPcasp = nullptr;

namespace {

const QString kCodigoTce = QStringLiteral("CODIGO_TCE");
const QString kEnviadoTce = QStringLiteral("ENVIADO_TCE");
constexpr int kDigitosCodigoTce = 9;

// Only the court code and the month are typed in the grid; a typed code keeps its digits, as
// the court's codes are compared and stored.
class ModeloCorrelacao : public DataSetModel
{
public:
    using DataSetModel::DataSetModel;

    // Only CODIGO_TCE and ENVIADO_TCE columns keep the editable flag, so the grid opens no editor
    // on the other columns.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = DataSetModel::flags(index);
        if (!Editavel(index))
            flags &= ~Qt::ItemIsEditable;
        return flags;
    }

    // An empty entry stores null and clears the field. Other text is checked first, then stored as
    // CodigoTceCanonico for a code or StrZero(texto, 2) for a month.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!Editavel(index))
            return false;
        const QString texto = value.toString().trimmed();
        const QString campo = Campo(index);
        const bool codigo = campo.compare(kCodigoTce, Qt::CaseInsensitive) == 0;
        if (!texto.isEmpty() && !Aceito(codigo, texto))
            return false;
        const QVariant gravado = texto.isEmpty() ? QVariant()
            : codigo                             ? QVariant(CodigoTceCanonico(texto))
                                                 : QVariant(StrZero(texto, 2));
        bool gravou = false;
        // gravou stays false unless the base write returns, so the grid treats a write that threw
        // as refused.
        ExecutarProtegido([&] {
            gravou = DataSetModel::setData(index, gravado, role);
            return true;
        });
        return gravou;
    }

private:
    // The chart-of-accounts file sends the court code in nine digits and only the accounts whose
    // month is the run's: any other code or month would keep the account out of the file.
    static bool Aceito(bool codigo, const QString& texto)
    {
        // A code may contain only digits, dots and spaces, and its canonical form must be exactly
        // kDigitosCodigoTce long; both conditions are needed for acceptance.
        static const QRegularExpression formaCodigo(QStringLiteral("^[0-9. ]+$"));
        static const QRegularExpression formaMes(QStringLiteral("^[0-9]{1,2}$"));
        if (codigo) {
            if (formaCodigo.match(texto).hasMatch() && CodigoTceCanonico(texto).size() == kDigitosCodigoTce)
                return true;
            dialogs().Warning(
                QStringLiteral("Código TCE inválido: \"%1\".\nO código do PCASP tem %2 dígitos.")
                    .arg(texto)
                    .arg(kDigitosCodigoTce));
            return false;
        }
        // Both the shape and the range are checked: "7" passes, while "13", "00" and "1a" are
        // refused with a warning.
        const int mes = texto.toInt();
        if (formaMes.match(texto).hasMatch() && mes >= 1 && mes <= 12)
            return true;
        dialogs().Warning(
            QStringLiteral("Mês inválido no campo \"Enviado TCE\": \"%1\".\nInforme um mês de 01 a 12.")
                .arg(texto));
        return false;
    }

    // A column not mapped to a field gives an empty name, which Editavel treats as read-only.
    QString Campo(const QModelIndex& index) const
    {
        const int campo = fieldOfColumn(index.column());
        return campo < 0 ? QString() : dataSet()->FieldDefs()[campo].name;
    }
    bool Editavel(const QModelIndex& index) const
    {
        const QString campo = Campo(index);
        return campo.compare(kCodigoTce, Qt::CaseInsensitive) == 0
            || campo.compare(kEnviadoTce, Qt::CaseInsensitive) == 0;
    }
};

} // namespace

// One name serves the tables-folder lookup, import and export, so all three agree on the file.
QString TFrmPcasp::NomeArquivoPadrao()
{
    return QStringLiteral("MS_PLANO_CONTAS_PADRAO_2017.xml");
}

TFrmPcasp::TFrmPcasp(QWidget* parent)
    : TJanelaAbertura(parent)
    , CdsCon(DM->Conexao, QStringLiteral("CdsCon"), SqlPlanoTce)
{
    FrmPcasp = this;
    PrepararJanela(this, "FrmPcasp", QStringLiteral("Correlação do PCASP - Subanexo XX"), 980, 600);
    // Saves go to CONPLA_TCE and locate rows by BALCO alone.
    CdsCon.SetUpdateTable(QStringLiteral("CONPLA_TCE"));
    CdsCon.SetKeyFields({ QStringLiteral("BALCO") });

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    MontarCorrelacao();
    MontarConfigurar();
    LigarSinais();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(PageControl1);
}

// The "Correlação" page: the accounts' grid and its bar.
void TFrmPcasp::MontarCorrelacao()
{
    TabCorrelacao = new QWidget(PageControl1);
    TabCorrelacao->setObjectName(QStringLiteral("TabCorrelacao"));
    PageControl1->addTab(TabCorrelacao, QStringLiteral("Correlação"));
    DBGrid1 = new TGORVDBGridConsulta(TabCorrelacao);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    auto* modelo = new ModeloCorrelacao(&CdsCon, DBGrid1);
    // The column order here fixes the widths set by index below: 0 is Conta and 4 is Enviado TCE.
    modelo->setColumns({ QStringLiteral("BALCO"), QStringLiteral("TIPO"), QStringLiteral("TITCO"), kCodigoTce,
        kEnviadoTce });
    modelo->setColumnTitle(QStringLiteral("BALCO"), QStringLiteral("Conta"));
    modelo->setColumnTitle(QStringLiteral("TIPO"), QStringLiteral("Tipo"));
    modelo->setColumnTitle(QStringLiteral("TITCO"), QStringLiteral("Título da Conta"));
    modelo->setColumnTitle(kCodigoTce, QStringLiteral("Código TCE"));
    modelo->setColumnTitle(kEnviadoTce, QStringLiteral("Enviado TCE"));
    DBGrid1->setModel(modelo);
    DBGrid1->SetPrimeiraLinhaAoOrdenar(true); // a title click sorts as ORDENA_GRID does
    // AnyKeyPressed lets typing start an edit in the two editable columns without a double click
    // first.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    DBGrid1->setColumnWidth(0, 130);
    DBGrid1->setColumnWidth(1, 40);
    DBGrid1->setColumnWidth(2, 470);
    DBGrid1->setColumnWidth(3, 140);
    DBGrid1->setColumnWidth(4, 90);
    QFrame* barra = NovaBarraBotoes(TabCorrelacao);
    QHBoxLayout* botoes = LayoutBarra(barra);
    botoes->addStretch(1);
    BtnGravar = NovoBotao(botoes, barra, "BtnGravar", QStringLiteral("Gravar"), 0);
    BtnFechar = NovoBotao(botoes, barra, "BtnFechar", QStringLiteral("Fechar"), 2);
    auto* correlacao = new QVBoxLayout(TabCorrelacao);
    correlacao->addWidget(DBGrid1, 1);
    correlacao->addWidget(barra);
}

// The "Configurar" page: the month completed, the system's standard, the working folder.
void TFrmPcasp::MontarConfigurar()
{
    // autoDefault is off so Enter in EdtMes or EdtPasta does not press one of these buttons.
    auto botao = [](const char* nome, const QString& texto, QWidget* pai) {
        auto* b = new QPushButton(texto, pai);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        return b;
    };
    TabConfigurar = new QWidget(PageControl1);
    TabConfigurar->setObjectName(QStringLiteral("TabConfigurar"));
    PageControl1->addTab(TabConfigurar, QStringLiteral("Configurar"));
    auto* configurar = new QVBoxLayout(TabConfigurar);

    auto* linhaMes = new QHBoxLayout();
    auto* rotuloMes = new QLabel(QStringLiteral("Completar Mês Enviado_TCE: "), TabConfigurar);
    rotuloMes->setObjectName(QStringLiteral("LblMes"));
    EdtMes = NovoCampo(TabConfigurar, "EdtMes", CampoDigitos(QStringLiteral("Mês"), 2));
    EdtMes->setMaximumWidth(40);
    BtnOk = botao("BtnOk", QStringLiteral("OK"), TabConfigurar);
    linhaMes->addWidget(rotuloMes);
    linhaMes->addWidget(EdtMes);
    linhaMes->addWidget(BtnOk);
    linhaMes->addStretch(1);
    configurar->addLayout(linhaMes);

    auto* linhaPadrao = new QHBoxLayout();
    auto* rotuloPadrao = new QLabel(QStringLiteral("Correlacionar Padrão do Sistema: "), TabConfigurar);
    rotuloPadrao->setObjectName(QStringLiteral("LblPadrao"));
    BtnPadrao = botao("BtnPadrao", QStringLiteral("Padrão CódigoTCE"), TabConfigurar);
    LblVersao = new QLabel(QStringLiteral("(Exige atualização do zorni8 versão: 8.0.0.208)"), TabConfigurar);
    LblVersao->setObjectName(QStringLiteral("LblVersao"));
    linhaPadrao->addWidget(rotuloPadrao);
    linhaPadrao->addWidget(BtnPadrao);
    linhaPadrao->addWidget(LblVersao);
    linhaPadrao->addStretch(1);
    configurar->addLayout(linhaPadrao);

    GbPasta = new QGroupBox(QStringLiteral("Indique pasta de trabalho"), TabConfigurar);
    GbPasta->setObjectName(QStringLiteral("GbPasta"));
    auto* pasta = new QHBoxLayout(GbPasta);
    EdtPasta = NovoCampo(GbPasta, "EdtPasta", CampoTexto(QStringLiteral("Pasta"), 0));
    BtnPasta = new QToolButton(GbPasta);
    BtnPasta->setObjectName(QStringLiteral("BtnPasta"));
    BtnPasta->setText(QStringLiteral("..."));
    BtnExportar = botao("BtnExportar", QStringLiteral("Exportar Padrão"), GbPasta);
    BtnImportar = botao("BtnImportar", QStringLiteral("Importar Padrão"), GbPasta);
    pasta->addWidget(EdtPasta, 1);
    pasta->addWidget(BtnPasta);
    pasta->addWidget(BtnExportar);
    pasta->addWidget(BtnImportar);
    configurar->addWidget(GbPasta);

    ProgressBar1 = new QProgressBar(TabConfigurar);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The bar stays hidden until an import sets its range and shows it.
    ProgressBar1->hide();
    configurar->addWidget(ProgressBar1);
    configurar->addStretch(1);
}

void TFrmPcasp::LigarSinais()
{
    connect(BtnGravar, &QPushButton::clicked, this, Protegido([this] { BtnGravarClick(); }));
    // Fechar goes straight to reject; unsaved grid changes are handled by the pending-change guard
    // registered below.
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // CdsCon's unsaved changes are tied to BtnGravarClick, which returns whether the save
    // succeeded.
    GuardarPendentes({ &CdsCon }, [this] { return BtnGravarClick(); });
    connect(BtnOk, &QPushButton::clicked, this, Protegido([this] { BtnOkClick(); }));
    connect(BtnPadrao, &QPushButton::clicked, this, Protegido([this] { BtnPadraoClick(); }));
    connect(BtnImportar, &QPushButton::clicked, this, Protegido([this] { BtnImportarClick(); }));
    connect(BtnExportar, &QPushButton::clicked, this, Protegido([this] { BtnExportarClick(); }));
    connect(BtnPasta, &QToolButton::clicked, this, Protegido([this] { BtnPastaClick(); }));
}

TFrmPcasp::~TFrmPcasp()
{
    // Pending changes are dropped before the global pointer is cleared.
    DescartarPendentes();
    if (FrmPcasp == this)
        FrmPcasp = nullptr;
}

void TFrmPcasp::FormShow()
{
    PageControl1->setCurrentWidget(TabCorrelacao);
    // Close and Open read the accounts again on every show.
    CdsCon.Close();
    CdsCon.Open();
}

// Returns false when the dataset is closed or the save is refused, so Importar and the
// pending-change guard do not count it as saved.
bool TFrmPcasp::BtnGravarClick()
{
    if (!CdsCon.Active())
        return false;
    if (!SalvarAlteracoes(CdsCon, 0)) // the box says why the database refused the row
        return false;
    dialogs().Message(QString(), QStringLiteral("Salvo com sucesso!"), MessageIcon::Information);
    // After a successful save the list is read again from the database.
    CdsCon.Refresh();
    return true;
}

void TFrmPcasp::BtnOkClick()
{
    if (EdtMes->text().isEmpty())
        return;
    // A month typed with letters or out of 01 to 12 is said so, never read as what its digits make.
    static const QRegularExpression umOuDoisDigitos(QStringLiteral("^\\d{1,2}$"));
    const QString digitado = EdtMes->text().trimmed();
    const int numero = digitado.toInt();
    if (!umOuDoisDigitos.match(digitado).hasMatch() || numero < 1 || numero > 12) {
        dialogs().Warning(QStringLiteral("Mês inválido! Informe um mês de 01 a 12."));
        EdtMes->setFocus();
        EdtMes->selectAll();
        return;
    }
    const QString mes = StrZero(digitado, 2);
    EdtMes->setText(mes);
    // The zero-padded month stays in the field even when the dataset is closed and nothing else
    // happens.
    if (!CdsCon.Active())
        return;
    if (!dialogs().Question(QStringLiteral("Informação"),
            QStringLiteral(
                "Configuração do Mês de Inclusão do Plano de Contas para o TCE !\rProcessamento apenas "
                "para registros com o campo Enviado_Tce em branco!\rConfirma início da configuração do "
                "Mês indicado ?")))
        return;
    // The field handles are taken once and follow the current row as the loop moves.
    const Field codigo = CdsCon.FieldByName(kCodigoTce);
    Field enviado = CdsCon.FieldByName(kEnviadoTce);
    for (CdsCon.First(); !CdsCon.Eof(); CdsCon.Next()) {
        // Rows that already have a month, or that have no code, are skipped.
        if (!Empty(enviado.AsString()) || Empty(codigo.AsString()))
            continue;
        CdsCon.Edit();
        enviado.SetValue(mes);
        // Each change is posted only in memory; nothing reaches the database until Gravar, as the
        // closing message says.
        CdsCon.Post();
    }
    // The grid is returned to the first row after the loop leaves it at the end.
    CdsCon.First();
    dialogs().Information(QStringLiteral("Processo Finalizado !\rApós Conferência Confirme Gravar !"));
}

void TFrmPcasp::BtnPadraoClick()
{
    const QString arquivo
        = LocalizarArquivoSemCaixa(CaminhoDBLocal(QStringLiteral("TD")), NomeArquivoPadrao());
    if (!QFileInfo::exists(arquivo)) {
        dialogs().Warning(QStringLiteral("Arquivo XML de configuração não encontrado em VELMOR. Verifique a "
                                         "atualização do arquivo MS_PLANO_CONTAS_PADRAO_2017.xml !"));
        return;
    }
    // The tables folder is searched with LocalizarArquivoSemCaixa, and its result is checked
    // because the file may not be there.
    Importar(arquivo);
}

void TFrmPcasp::BtnImportarClick()
{
    if (EdtPasta->text().trimmed().isEmpty()) {
        dialogs().Warning(QStringLiteral(
            "Indique a pasta de trabalho, onde se encontra o arquivo MS_PLANO_CONTAS_PADRAO_2017.xml !"));
        return;
    }
    // The result is not checked here; a missing file surfaces through LoadFromFile inside the
    // protected import.
    Importar(LocalizarArquivoSemCaixa(EdtPasta->text().trimmed(), NomeArquivoPadrao()));
}

void TFrmPcasp::Importar(const QString& arquivo)
{
    const bool limpar = dialogs().Question(
        QStringLiteral("Informação"), QStringLiteral("Limpar Informações\rLimpar correlação anterior ?"));
    // Both answers come before anything is written: a No here leaves the correspondence whole.
    if (!dialogs().Question(QStringLiteral("Informação"),
            QStringLiteral(
                "Importação da Correlação com o Plano de Contas do Tribunal MS !\rConfirma importação "
                "de correlação padrão ?")))
        return;
    // importou is false when the import throws; the transaction guard in ImportarNumaTransacao
    // then leaves without Commit.
    const bool importou = ExecutarProtegido([&] {
        ImportarNumaTransacao(arquivo, limpar);
        return true;
    });
    // The bar is hidden whether or not the import succeeded.
    ProgressBar1->hide();
    // The typed changes too, and the list read again; a refused save keeps them on the screen.
    const bool gravou = BtnGravarClick();
    if (importou && gravou)
        accept();
}

void TFrmPcasp::ImportarNumaTransacao(const QString& arquivo, bool limpar)
{
    ClientDataSet padrao(QStringLiteral("CdsPadrao"));
    padrao.LoadFromFile(arquivo);
    // Indexing by BalCo makes the loop run in account order.
    padrao.SetIndexFieldNames(QStringLiteral("BalCo"));
    const Field conta = padrao.FieldByName(QStringLiteral("BalCo"));
    const Field codigo = padrao.FieldByName(QStringLiteral("Codigo_TCE"));
    const Field tipo = padrao.FieldByName(QStringLiteral("Tipo"));
    PageControl1->setCurrentWidget(TabConfigurar);
    // The range has one more step than there are rows; the last step is filled only after Commit.
    // For 300 rows the range is 0 to 301, the loop stops at 300, and the bar reaches 301 once
    // committed.
    ProgressBar1->setRange(0, padrao.RecordCount() + 1);
    ProgressBar1->setValue(0);
    ProgressBar1->show();

    // The clearing and every account of the file together: a failure halfway leaves the
    // correspondence as it was.
    GuardaTransacao guarda(DM->Conexao, TD, GuardaTransacao::Inicio::AdotarAtiva);
    // Clearing runs in the same transaction as the marking, so a failure undoes it too.
    if (limpar)
        DM->Conexao.ExecuteDirect(SqlLimpaCodigosTce);
    for (padrao.First(); !padrao.Eof(); padrao.Next()) {
        const QString codigoTce = CodigoTceCanonico(codigo.AsString());
        // File rows whose code is empty in canonical form are skipped; they keep their old values
        // unless limpar cleared them.
        if (!codigoTce.isEmpty())
            DM->Conexao.ExecuteDirect(SqlMarcaContaEnviada, { codigoTce, conta.AsString(), tipo.AsString() });
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        // Repaints only: nothing the user does may run in the middle of the import.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    guarda.Commit();
    ProgressBar1->setValue(ProgressBar1->maximum());
}

void TFrmPcasp::BtnExportarClick()
{
    const QString pasta = EdtPasta->text().trimmed();
    if (pasta.isEmpty()) {
        dialogs().Warning(QStringLiteral(
            "Indique a pasta de trabalho, onde irá gerar o arquivo MS_PLANO_CONTAS_PADRAO_2017.xml !"));
        return;
    }
    if (!CdsCon.Active())
        return;
    // The old file is found before saving, so the name it used can be compared with the new
    // destination.
    const QString existente = LocalizarArquivoSemCaixa(pasta, NomeArquivoPadrao());
    ClientDataSet padrao(QStringLiteral("CdsPadrao"));
    padrao.AddField(QStringLiteral("BalCo"), FieldType::String, 20);
    padrao.AddField(QStringLiteral("Codigo_TCE"), FieldType::String, 20);
    padrao.AddField(QStringLiteral("Tipo"), FieldType::String, 1);
    padrao.AddField(QStringLiteral("TitCo"), FieldType::String, 200);
    padrao.CreateDataSet();
    // The current row is remembered and restored after the loop; zero or less means there was none
    // to restore.
    const int registro = CdsCon.RecNo();
    for (CdsCon.First(); !CdsCon.Eof(); CdsCon.Next())
        padrao.AppendRecord({ CdsCon.FieldByName(QStringLiteral("BALCO")).Value(),
            CdsCon.FieldByName(kCodigoTce).Value(), CdsCon.FieldByName(QStringLiteral("TIPO")).Value(),
            CdsCon.FieldByName(QStringLiteral("TITCO")).Value() });
    if (registro > 0)
        CdsCon.SetRecNo(registro);
    const QString destino = QDir(pasta).filePath(NomeArquivoPadrao());
    try {
        padrao.SaveToFile(destino); // a failed save keeps the earlier export
    } catch (const DataSetError& erro) {
        dialogs().Error(erro.message());
        return;
    }
    // The earlier export under another case of the name goes once the new one is in place.
    if (QFileInfo::exists(existente)
        && QFileInfo(existente).absoluteFilePath() != QFileInfo(destino).absoluteFilePath())
        QFile::remove(existente);
    dialogs().Information(QStringLiteral("Processo Terminado!"));
}

void TFrmPcasp::BtnPastaClick()
{
    const QString escolhida
        = dialogs().ChooseFolder(QStringLiteral("Indique pasta de trabalho"), EdtPasta->text());
    // An empty result, such as a cancelled dialog, leaves the folder as it was; otherwise the path
    // is stored in native form with a trailing separator.
    if (!escolhida.isEmpty())
        EdtPasta->setText(QDir::toNativeSeparators(QDir(escolhida).absolutePath()) + QDir::separator());
}

} // namespace sicom
