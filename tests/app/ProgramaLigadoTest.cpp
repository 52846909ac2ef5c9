// The program as it is linked: its own start-up (SessaoPrograma) over every library, linked as the
// program `sicom` links them, on the demo municipality. Each library's tests link that library
// alone, so a fault that only the whole link makes (two libraries' inline code sharing one symbol)
// shows only here.

#include "app/Programa.h"

#include "common/TestDatabase.h"
#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/base/FileVersion.h"
#include "core/base/IniFile.h"
#include "core/base/Zip.h"
#include "core/ui/BarraGrupos.h"
#include "core/ui/FrmPrincipalKelt.h"
#include "db/tools/DemoAlteracoes.h"
#include "db/tools/DemoDatabase.h"
#include "generation/ui/UGeraSicom2017.h"
#include "reports/AssinaturaRelatorio.h"
#include "reports/ReportPreview.h"
#include "reports/UAnexos.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

QString TextoDoPdf(const QString& caminho)
{
    QProcess processo;
    processo.start(QStringLiteral("pdftotext"), { caminho, QStringLiteral("-") });
    processo.waitForFinished(60000);
    return QString::fromUtf8(processo.readAllStandardOutput());
}

// The messages (errors, warnings, notices) shown since the record `desde`; the questions and
// choices a report asks first are its own way of working and get the scripted answers.
QStringList Mensagens(const ScriptedDialogs& dialogos, qsizetype desde)
{
    QStringList mensagens;
    for (qsizetype i = desde; i < dialogos.records.size(); ++i)
        if (dialogos.records.at(i).kind == u"message")
            mensagens << dialogos.records.at(i).text;
    return mensagens;
}

// The class name of a window without its namespace.
QString Classe(const QObject& objeto)
{
    return QString::fromLatin1(objeto.metaObject()->className()).section(QStringLiteral("::"), -1);
}

// Deals with each modal window as it comes up, from inside its own loop: a report preview is
// exported to the next PDF and closed; a range selection is confirmed once; any other window is
// noted and closed (the register and settings windows of the group bar).
class Vigia : public QObject
{
public:
    struct Pdf
    {
        QString titulo; // the report's own title
        QString caminho;
        bool gravado = false;
    };

    explicit Vigia(QString pasta)
        : m_pasta(std::move(pasta))
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] { Olhar(); });
        m_timer.start();
    }

    QList<Pdf> pdfs;
    QStringList fechadas; // the classes of the other modal windows, in order

private:
    void Olhar()
    {
        if (m_ocupado)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        m_ocupado = true;
        if (auto* preview = qobject_cast<ReportPreview*>(modal)) {
            Pdf pdf;
            pdf.titulo = preview->Document().title;
            pdf.caminho = QDir(m_pasta).filePath(QStringLiteral("relatorio-%1.pdf").arg(pdfs.size() + 1));
            pdf.gravado = preview->ExportPdf(pdf.caminho);
            pdfs << pdf;
            preview->accept();
        } else if (const QString confirmar = BotaoConfirmar(Classe(*modal));
                   !confirmar.isEmpty() && m_confirmada != modal) {
            // Confirmed once: a window still up after its report closed is closed below.
            m_confirmada = modal;
            // The follow-up asks for its reference date: the end of March.
            if (auto* data = modal->findChild<QLineEdit*>(QStringLiteral("dataref")))
                data->setText(QStringLiteral("31/03/2017"));
            auto* botao = modal->findChild<QPushButton*>(confirmar);
            // Clicked from the event loop: the report's preview opens inside the click.
            if (botao)
                QMetaObject::invokeMethod(botao, &QPushButton::click, Qt::QueuedConnection);
            else
                ADD_FAILURE() << "sem " << confirmar.toStdString();
        } else {
            fechadas << Classe(*modal);
            modal->close();
        }
        m_ocupado = false;
    }

    // The windows that ask for a choice before their report: the button that confirms it.
    static QString BotaoConfirmar(const QString& classe)
    {
        if (classe == u"TFSelecaoContrato" || classe == u"TFSelecaoLicitacao")
            return QStringLiteral("BtnConfirmar");
        if (classe == u"TFrmFinanceiro")
            return QStringLiteral("BitBtn1");
        if (classe == u"TFrmAcompOrc")
            return QStringLiteral("BtnImprimir");
        return QString();
    }

    QString m_pasta;
    QTimer m_timer;
    bool m_ocupado = false;
    QPointer<QWidget> m_confirmada;
};

class ProgramaLigado : public ::testing::Test
{
protected:
    // One demo and one program session for the suite: the program starts once, as a user's does.
    static void SetUpTestSuite()
    {
        pasta = new QTemporaryDir;
        DemoDatabaseOptions opcoes;
        opcoes.outputFolder = pasta->filePath(QStringLiteral("demo"));
        opcoes.iniPath = pasta->filePath(QStringLiteral("bin/GORV.INI"));
        opcoes.schemaPath = test::TestDatabase::SchemaPath();
        demo = new DemoDatabaseResult(DemoDatabase::Generate(opcoes));
        QString erro;
        ASSERT_TRUE(WriteVersionedExecutable(
            pasta->filePath(QStringLiteral("bin/zorni8.exe")), { 8, 0, 0, 212 }, &erro))
            << erro.toStdString();
        DefinirPastaExecutavel(pasta->filePath(QStringLiteral("bin")));
        qApp->setQuitOnLastWindowClosed(false);
        dialogos = new ScopedScriptedDialogs;
        // The program's name has a slash, which the other suites' temporary folders cannot carry.
        nomeDoPrograma = new QString(QCoreApplication::applicationName());
        PrepararAplicacao();
        sessao = new SessaoPrograma;
        sessao->Principal().resize(1366, 768);
        sessao->Principal().showMaximized();
        // The start-up checks run queued after the first show.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        // What the start-up showed, apart from what the tests show later in whatever order they run.
        mensagensDaPartida = new QStringList((*dialogos)->Texts());
    }

    static void TearDownTestSuite()
    {
        delete sessao;
        sessao = nullptr;
        for (int passo = 0; passo < 3; ++passo)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete dialogos;
        dialogos = nullptr;
        delete mensagensDaPartida;
        mensagensDaPartida = nullptr;
        DefinirPastaExecutavel(QString());
        if (nomeDoPrograma)
            QCoreApplication::setApplicationName(*nomeDoPrograma);
        delete nomeDoPrograma;
        nomeDoPrograma = nullptr;
        delete demo;
        demo = nullptr;
        delete pasta;
        pasta = nullptr;
    }

    TFrmPrincipalKelt_Sicom& Principal() { return sessao->Principal(); }

    // A click on a group bar item, its group opened first.
    void Clicar(int grupo, const QString& botao)
    {
        Principal().BarraGrupos()->Abrir(grupo);
        auto* item = Principal().BarraGrupos()->findChild<QAbstractButton*>(botao);
        ASSERT_NE(item, nullptr) << botao.toStdString();
        item->click();
        QCoreApplication::processEvents();
    }

    QWidget* JanelaMdi() const
    {
        QMdiSubWindow* ativa = sessao->Principal().AreaMdi()->currentSubWindow();
        return ativa ? ativa->widget() : nullptr;
    }

    static QTemporaryDir* pasta;
    static QString* nomeDoPrograma;
    static DemoDatabaseResult* demo;
    static ScopedScriptedDialogs* dialogos;
    static SessaoPrograma* sessao;
    static QStringList* mensagensDaPartida;
};

QTemporaryDir* ProgramaLigado::pasta = nullptr;
QString* ProgramaLigado::nomeDoPrograma = nullptr;
DemoDatabaseResult* ProgramaLigado::demo = nullptr;
ScopedScriptedDialogs* ProgramaLigado::dialogos = nullptr;
SessaoPrograma* ProgramaLigado::sessao = nullptr;
QStringList* ProgramaLigado::mensagensDaPartida = nullptr;

// The heading the pages of an entry print where it is not the report's own title (the preview's).
QString CabecalhoImpresso(const QString& entrada, const QString& tituloDoRelatorio)
{
    static const QHash<QString, QString> cabecalhos {
        { QStringLiteral("SAÚDE - Aplicação dos Recursos na Saúde E.C.29"),
            QStringLiteral("APLICAÇÃO NA SAÚDE - E.C. 29") },
        { QStringLiteral("ENSINO - Aplicação na Manutenção do Ensino Art. 212 C.F."),
            QStringLiteral("APLICAÇÃO NO ENSINO - Art. 212 C.F.") },
        { QStringLiteral("FUNDEF/FUNDEB - Aplicação do FUNDEF/FUNDEB - Lei 11.494/97"),
            QStringLiteral("DEMONSTRATIVO DA APLICAÇÃO DO FUNDEB") },
        { QStringLiteral("OUTROS - Balancete Analítico"), QStringLiteral("BALANCETE ANALÍTICO DA RECEITA") },
        { QStringLiteral("OUTROS - Despesa por Elemento"), QStringLiteral("DESPESA POR ELEMENTO") },
        { QStringLiteral("OUTROS - Disponibilidade por Codigo de Aplicação"),
            QStringLiteral("DISPONIBILIDADES POR CÓDIGO DE APLICAÇÃO") },
        { QStringLiteral("Comparativo da Receita Orçada e a Receita Arrecadada - Por Bimestre"),
            QStringLiteral("COMPARATIVO DA RECEITA ORCADA COM A ARRECADADA") },
    };
    return cabecalhos.value(entrada, tituloDoRelatorio);
}

enum Grupo { GrupoSicom = 0, GrupoConfiguracoes = 1, GrupoCadastros = 2, GrupoRelatorios = 3 };

TEST_F(ProgramaLigado, IniciaNaBaseDemo)
{
    EXPECT_TRUE(Principal().ConexaoLiberada());
    EXPECT_FALSE(Principal().FechamentoSolicitado());
    EXPECT_EQ(Principal().AnoATU, QStringLiteral("2017"));
    EXPECT_TRUE(mensagensDaPartida->isEmpty()) << mensagensDaPartida->join(u'|').toStdString();
}

// Every register and settings window of the group bar opens and closes.
TEST_F(ProgramaLigado, JanelasDeConfiguracaoECadastro)
{
    struct Item
    {
        int grupo;
        const char* botao;
        const char* classe;
        bool mdi;
    };
    const Item itens[] = {
        { GrupoConfiguracoes, "BtnEntidades", "TFrmEntidade", true },
        { GrupoConfiguracoes, "BtnResponsaveis", "TFrmCadResponsavel", false },
        { GrupoConfiguracoes, "BtnAltOrgUnid", "TFrmAltOrgUnid", false },
        { GrupoConfiguracoes, "BtnMunicipio", "TFrmMunicipio", false },
        { GrupoConfiguracoes, "BtnFichaExtra", "TFrmExtraConfig", false },
        { GrupoConfiguracoes, "BtnConfigReceitas", "TFrmConfigReceita", true },
        { GrupoConfiguracoes, "BtnCatec", "TFrmCatec2012", false },
        { GrupoConfiguracoes, "BtnDotacoes", "TFrmDotacao", false },
        { GrupoConfiguracoes, "BtnDevolucaoDuod", "TFrmConfigDevolucaoDuodecimo", true },
        { GrupoConfiguracoes, "BtnFonteRecurso", "TFrmConfigFonteRecurso", true },
        { GrupoCadastros, "BtnLicitacaoEmp", "TFrmCompletarLicitacao", false },
        { GrupoCadastros, "BtnDecretoPregao", "TFrmCadDecretoPregao", false },
        { GrupoCadastros, "BtnCompararContas", "TFrmCompararContaBancaria", false },
        { GrupoCadastros, "BtnPublicacoesLic", "TFrmCadPublicLic", false },
        { GrupoCadastros, "BtnLiqRestos", "TFrmCadLiqRestos", false },
        { GrupoCadastros, "BtnVerificarContas", "TFrmVerificarContaCorrente", false },
        { GrupoCadastros, "BtnPcasp", "TFrmPcasp", false },
        { GrupoCadastros, "BtnControleEnvios", "TFrmCadTceEnvio", false },
        { GrupoCadastros, "BtnControleDocumentos", "TFrmControleDocumento", false },
        { GrupoCadastros, "BtnVinculoBG", "TFrmConfigVinculo", false },
    };
    Vigia vigia(pasta->path());
    for (const Item& item : itens) {
        SCOPED_TRACE(item.botao);
        const qsizetype mensagens = (*dialogos)->records.size();
        const qsizetype fechadas = vigia.fechadas.size();
        Clicar(item.grupo, QLatin1String(item.botao));
        if (item.mdi) {
            QPointer<QWidget> janela = JanelaMdi();
            ASSERT_NE(janela, nullptr);
            EXPECT_EQ(Classe(*janela), QLatin1String(item.classe));
            EXPECT_TRUE(janela->isVisible());
            sessao->Principal().AreaMdi()->currentSubWindow()->close();
            for (int passo = 0; passo < 3; ++passo)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(janela.isNull());
        } else {
            ASSERT_EQ(vigia.fechadas.size(), fechadas + 1);
            EXPECT_EQ(vigia.fechadas.constLast(), QLatin1String(item.classe));
        }
        const QStringList vistas = Mensagens(**dialogos, mensagens);
        if (QLatin1String(item.botao) == u"BtnCompararContas") {
            // The comparison reads the year before's database, which the demo does not have.
            ASSERT_EQ(vistas.size(), 1);
            EXPECT_TRUE(vistas.at(0).startsWith(QStringLiteral("Base de 2016 não encontrada.")))
                << vistas.at(0).toStdString();
        } else {
            EXPECT_TRUE(vistas.isEmpty()) << vistas.join(u'|').toStdString();
        }
    }
    EXPECT_TRUE(Principal().AreaMdi()->subWindowList().isEmpty());
}

// Every entry of the three lists of the annex catalogue that prints here, for March (the
// first bimester that holds it on the LRF list), consolidated, printed to PDF.
TEST_F(ProgramaLigado, CatalogoDeAnexosImprimeCadaEntrada)
{
    // The consolidated entity's signatures, as "Assinaturas" saves them.
    Assinaturas linha;
    linha[0] = { true, QStringLiteral("JOSE PREFEITO"), QStringLiteral("PREFEITO"), QStringLiteral("1"), 0 };
    linha[1] = { false, QString(), QString(), QString(), 0 };
    linha[2] = { false, QString(), QString(), QString(), 0 };
    const ArquivoAssinaturas assinaturas(demo->dataFolder + QLatin1String(ArquivoAssinaturas::NomeArquivo));
    assinaturas.Gravar(ChaveAssinatura(0), linha, assinaturas.Ler(ChaveAssinatura(0)));

    Clicar(GrupoRelatorios, QStringLiteral("BtnAnexos"));
    QPointer<TFrmAnexos> catalogo = qobject_cast<TFrmAnexos*>(JanelaMdi());
    ASSERT_NE(catalogo, nullptr);
    catalogo->RbConsolidado->click();

    Vigia vigia(pasta->path());
    QListWidget* listas[] = { catalogo->CheckAnexosINS, catalogo->CheckAnexosBAL, catalogo->CheckAnexosLRF };
    int impressas = 0;
    for (int aba = 0; aba < 3; ++aba) {
        catalogo->PageControl->setCurrentIndex(aba);
        QListWidget* lista = listas[aba];
        for (int linhaLista = 0; linhaLista < lista->count(); ++linhaLista) {
            if (!(lista->item(linhaLista)->flags() & Qt::ItemIsUserCheckable))
                continue; // printed by another system: the catalogue says which
            const QString entrada = lista->item(linhaLista)->text();
            SCOPED_TRACE(entrada.toStdString());
            catalogo->EdtMes->setCurrentIndex(aba == TFrmAnexos::AbaLrf ? 1 : 2);
            lista->setCurrentRow(linhaLista);
            const qsizetype antes = vigia.pdfs.size();
            const qsizetype mensagens = (*dialogos)->records.size();
            catalogo->BtnImprimir->click();
            QCoreApplication::processEvents();
            ASSERT_FALSE(catalogo.isNull());
            const QStringList vistas = Mensagens(**dialogos, mensagens);
            EXPECT_TRUE(vistas.isEmpty()) << vistas.join(u'|').toStdString();
            ASSERT_EQ(vigia.pdfs.size(), antes + 1) << vigia.fechadas.join(u'|').toStdString();
            const Vigia::Pdf& pdf = vigia.pdfs.constLast();
            ASSERT_TRUE(pdf.gravado);
            EXPECT_GT(QFileInfo(pdf.caminho).size(), 0);
            const QString texto = TextoDoPdf(pdf.caminho).simplified();
            // The page's own heading: the report's title, where its pages print it.
            const QString titulo = CabecalhoImpresso(entrada, pdf.titulo).simplified();
            EXPECT_FALSE(titulo.isEmpty());
            EXPECT_TRUE(texto.contains(titulo, Qt::CaseInsensitive)) << titulo.toStdString() << "\n"
                                                                     << texto.left(400).toStdString();
            // An annex of the court's list names its number ("ANEXO XXVIII") on its pages.
            if (aba == TFrmAnexos::AbaAnexos && entrada.startsWith(QStringLiteral("ANEXO "))) {
                EXPECT_TRUE(texto.contains(entrada.section(QStringLiteral(" - "), 0, 0) + u' '))
                    << texto.left(400).toStdString();
            }
            ++impressas;
        }
    }
    EXPECT_GE(impressas, 40);
    catalogo->close();
    for (int passo = 0; passo < 3; ++passo)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// "SICOM > Gerar TXT": the monthly remittance of March for the first entity, written whole, with
// the documents of the month's budget-alteration laws placed beside it as a user places them.
TEST_F(ProgramaLigado, GeracaoDeUmMes)
{
    const QString saida = pasta->filePath(QStringLiteral("remessa"));
    ASSERT_TRUE(QDir().mkpath(saida));
    PlaceDemoAlterationLawDocuments(saida + QStringLiteral("/BALANCETE"), 3, false);
    IniFile(demo->dataFolder + QStringLiteral("TCEMSPARAM.INI"))
        .WriteString(QStringLiteral("TCEMS"), QStringLiteral("CAMINHO"), saida);
    Clicar(GrupoSicom, QStringLiteral("BtnGerarTxt"));
    QPointer<QWidget> janela = JanelaMdi();
    ASSERT_NE(janela, nullptr);
    ASSERT_EQ(Classe(*janela), QStringLiteral("TFrmGeraSicom2017"));
    auto* meses = janela->findChild<QComboBox*>(QStringLiteral("ComboMes"));
    ASSERT_NE(meses, nullptr);
    int marco = -1;
    for (int i = 0; i < meses->count(); ++i)
        if (meses->itemText(i).startsWith(QStringLiteral("03")))
            marco = i;
    ASSERT_GE(marco, 0) << meses->count();
    meses->setCurrentIndex(marco);
    const qsizetype mensagens = (*dialogos)->records.size();
    janela->findChild<QPushButton*>(QStringLiteral("BtnConfirma"))->click();
    QCoreApplication::processEvents();
    const QStringList vistas = (*dialogos)->Texts().mid(mensagens);
    EXPECT_EQ(vistas, QStringList { QStringLiteral("Arquivos Gerados com Sucesso!") })
        << vistas.join(u'|').toStdString();
    // The demo zips its remittance: the month's text files and the law documents they attach.
    QStringList noZip;
    for (const EntradaZip& entrada : ListarZip(saida + QStringLiteral("/BALANCETE/BALANCETE_03.zip")))
        noZip << entrada.Nome;
    for (const char* arquivo :
        { "IDE.TXT", "REC0317.TXT", "AOC0317.TXT", "SUP002517.doc", "ESP002717.doc", "DEC002917.DOC" })
        EXPECT_TRUE(noZip.contains(QLatin1String(arquivo)))
            << arquivo << ": " << noZip.join(u'|').toStdString();
    janela->close();
    for (int passo = 0; passo < 3; ++passo)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

} // namespace SICOM_UNITY_ID
