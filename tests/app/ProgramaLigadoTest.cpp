// The program as it is linked: its own start-up (SessaoPrograma) over every library, linked as the
// program `sicom` links them, on the demo municipality. Each library's tests link that library
// alone, so a fault that only the whole link makes (two libraries' inline code sharing one symbol)
// shows only here.

#include "app/Programa.h"

#include "common/CarregarLinhas.h"
#include "common/LinhasQueADemoNaoTem.h"
#include "common/PesquisasDosCampos.h"
#include "common/SessaoDoPrograma.h"
#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/base/IniFile.h"
#include "core/base/Zip.h"
#include "core/data/BaseDados.h"
#include "core/data/Connection.h"
#include "core/data/DataSetModel.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"
#include "core/ui/BarraGrupos.h"
#include "core/ui/DeclaracaoCampo.h"
#include "core/ui/FrmPrincipalKelt.h"
#include "core/ui/GORVDBGridConsulta.h"
#include "core/ui/SaidaJanela.h"
#include "db/tools/DemoAlteracoes.h"
#include "db/tools/DemoDatabase.h"
#include "generation/TelasCorrecao.h"
#include "generation/ui/UGeraSicom2017.h"
#include "reports/AssinaturaRelatorio.h"
#include "reports/ReportPreview.h"
#include "reports/UAnexos.h"
#include "settings/ConsultasJanela.h"

#include <QAbstractEventDispatcher>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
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

class ProgramaLigado : public test::SessaoDoPrograma<>
{
protected:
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
};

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

// Every window of this program that a log entry names ("Corrigir em <grupo> > <item>", from the
// screens' table) is found in the group bar by those very words and opens: an item renamed in the
// bar, or a screen's name misspelt in the table, fails here.
TEST_F(ProgramaLigado, CadaTelaDoLogAbrePelaBarraDeGrupos)
{
    Vigia vigia(pasta->path());
    TBarraGrupos& barra = *Principal().BarraGrupos();
    int telas = 0;
    for (const DadosTela& tela : TabelaTelas()) {
        if (!tela.doPrograma)
            continue;
        ++telas;
        SCOPED_TRACE(tela.Caminho().toStdString());
        int grupo = -1;
        for (int g = 0; g < barra.QuantidadeGrupos(); ++g)
            if (barra.LegendaGrupo(g) == tela.grupo)
                grupo = g;
        ASSERT_GE(grupo, 0) << "grupo";
        QToolButton* item = nullptr;
        for (QToolButton* botao : barra.Itens(grupo))
            if (botao->text().trimmed() == tela.item)
                item = botao;
        ASSERT_NE(item, nullptr) << "item";
        const qsizetype mensagens = (*dialogos)->records.size();
        const qsizetype fechadas = vigia.fechadas.size();
        barra.Abrir(grupo);
        item->click();
        QCoreApplication::processEvents();
        if (QPointer<QWidget> janela = JanelaMdi()) {
            EXPECT_TRUE(janela->isVisible());
            Principal().AreaMdi()->currentSubWindow()->close();
            for (int passo = 0; passo < 3; ++passo)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(janela.isNull());
        } else {
            EXPECT_EQ(vigia.fechadas.size(), fechadas + 1) << "nenhuma janela abriu";
        }
        for (const QString& vista : Mensagens(**dialogos, mensagens))
            EXPECT_FALSE(vista.startsWith(QStringLiteral("Em desenvolvimento"))) << vista.toStdString();
    }
    EXPECT_GE(telas, 10);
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
    // The demo's March holds an order settled only through deductions, which the check before
    // the run names as a warning (its cash-book row is a deduction without its receipt), and March
    // is registered as sent: the box says both.
    ASSERT_EQ(vistas.size(), 1) << vistas.join(u'|').toStdString();
    EXPECT_TRUE(vistas[0].startsWith(
        QStringLiteral("Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!")))
        << vistas[0].toStdString();
    EXPECT_TRUE(vistas[0].contains(QStringLiteral("está registrado como enviado ao TCE em 20/04/2017")))
        << vistas[0].toStdString();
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

namespace {

// Every widget of a window a user can type into: a line edit (a combo's own line counts as its
// combo, a grid cell's editor as its grid's), an editable combo, a text box, a spin box.
QList<QWidget*> Editaveis(QWidget& janela)
{
    QList<QWidget*> campos;
    for (QWidget* w : janela.findChildren<QWidget*>()) {
        if (qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        bool dentroDeGrade = false;
        for (QWidget* acima = w->parentWidget(); acima; acima = acima->parentWidget())
            if (qobject_cast<QAbstractItemView*>(acima))
                dentroDeGrade = true;
        if (dentroDeGrade)
            continue;
        if (auto* linha = qobject_cast<QLineEdit*>(w); linha && !linha->isReadOnly())
            campos << w;
        else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable())
            campos << w;
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(w); memo && !memo->isReadOnly())
            campos << w;
        else if (auto* rico = qobject_cast<QTextEdit*>(w); rico && !rico->isReadOnly())
            campos << w;
        else if (qobject_cast<QAbstractSpinBox*>(w))
            campos << w;
    }
    return campos;
}

QString Nome(const QWidget& janela, const QWidget& campo)
{
    return Classe(janela) + u'.' + (campo.objectName().isEmpty() ? Classe(campo) : campo.objectName());
}

// (a) every editable widget made through its declaration; (b) the hostile texts a hurried typist
// gives each field: stored as typed (in the field's case) or refused naming its caption, never
// taken with a TAB, a character the code page lacks, more than its width or letters in a number.
void ConferirCampos(QWidget& janela, QStringList& falhas)
{
    for (QWidget* campo : Editaveis(janela)) {
        if (!CampoDeclarado(campo)) {
            falhas << Nome(janela, *campo) + QStringLiteral(": campo sem declaração");
            continue;
        }
        auto* linha = qobject_cast<QLineEdit*>(campo);
        if (!linha)
            if (auto* combo = qobject_cast<QComboBox*>(campo))
                linha = combo->lineEdit();
        if (!linha)
            continue;
        const DeclaracaoCampo declaracao = DeclaracaoDe(campo);
        const int largura = declaracao.largura > 0 ? declaracao.largura : 300;
        const QString antes = linha->text();
        const QStringList hostis = { QStringLiteral("straße µ"), QStringLiteral("A\u0141B"),
            QString(largura + 1, u'9'), QStringLiteral("12a"), QStringLiteral("31/04/2017"),
            QStringLiteral("15/04/30"), QStringLiteral("AB\tCD"), QStringLiteral("   123") };
        for (const QString& hostil : hostis) {
            linha->setText(hostil);
            const QString recusa = RecusaDoCampo(campo);
            const QString onde = Nome(janela, *campo) + QStringLiteral(" <- \"") + hostil + u'"';
            if (!recusa.isEmpty()) {
                if (!recusa.contains(u'"' + RotuloDoCampo(campo) + u'"'))
                    falhas << onde + QStringLiteral(": a recusa não nomeia o campo: ") + recusa;
                continue;
            }
            const QString guardado = TextoDoCampo(campo);
            if (hostil.contains(u'\t') || hostil.contains(QChar(0x141)))
                falhas << onde + QStringLiteral(": aceito");
            else if (declaracao.largura > 0
                && (declaracao.tipo == TipoDeCampo::Codigo || declaracao.tipo == TipoDeCampo::CnpjCpf
                           ? guardado.count(QRegularExpression(QStringLiteral("[0-9]")))
                           : guardado.size())
                    > declaracao.largura)
                falhas << onde + QStringLiteral(": aceito além da largura");
            else if (declaracao.tipo == TipoDeCampo::Digitos
                && guardado.contains(QRegularExpression("[^0-9]")))
                falhas << onde + QStringLiteral(": letras aceitas num número");
            else if (declaracao.tipo == TipoDeCampo::Data && hostil == u"31/04/2017")
                falhas << onde + QStringLiteral(": dia inexistente aceito");
            else if (guardado.compare(hostil.trimmed(), Qt::CaseInsensitive) != 0)
                falhas << onde + QStringLiteral(": guardado como \"") + guardado + u'"';
        }
        linha->setText(antes);
    }
}

bool SaiDaJanela(const QAbstractButton& botao);

// A value typed into a window and left in its open editor: digitar types it (again), opening the
// editor when it was closed; presente tells whether the window still holds it (in the editor, or
// in the row it was posted to).
struct Digitado
{
    QString onde;
    std::function<bool()> digitar;
    std::function<bool()> presente;
    // Drops what an earlier way out left posted (after Cancelar), so that each way starts from the
    // value typed in the open editor alone; may be empty.
    std::function<void()> limpar;
};

// The windows that took a typed value and how many ways out each was tried with.
struct SaidasVistas
{
    QStringList janelas;
    int tentativas = 0;
    QString sim; // the window where Sim was seen to save, by the table read back
    QString nao; // the window where Não was seen to leave the table as it was
};

// (c) Each way out of a window, tried with a value typed and left open in it: the title bar's
// close (fechar; it moves no focus), each list of the window (a combo; one that reads the rows
// again is a way out of what was typed), each button that leaves the window, Esc, and the
// program's close; the title bar's and the program's close also with another window active. The
// window's class takes the one way out (SaidaJanela). Each way that would lose the value asks
// "Gravar as alterações?" first, and
// Cancelar keeps the window and the value; a refused value keeps the window on it. A cell's or an
// edit's own giving up (Esc in a cell, the edit's "Cancelar") keeps the window. Buttons are
// clicked without moving the focus, as the title bar closes: the way out itself posts the editor.
void ConferirCadaSaida(QWidget& janela, const std::function<void()>& fechar, QWidget* principal,
    const Digitado& digitado, ScriptedDialogs& dialogos, QStringList& falhas, SaidasVistas& vistasSaidas)
{
    struct Saida
    {
        QString nome;
        std::function<void()> tomar;
        bool desistencia = false; // the cell's or the edit's own giving up, which keeps the window
    };
    // A window class that holds typed data takes the one way out every such window takes.
    if (!SaidaDe(&janela))
        falhas << digitado.onde + QStringLiteral(": guarda o que se digita e não passa pela saída única");
    QPointer<QWidget> viva(&janela);
    QList<Saida> saidas;
    // A window of its own is closed as the window system closes it (a spontaneous close event);
    // a child window of the main window by its frame's close.
    saidas.append({ QStringLiteral("barra de título"), [&janela, fechar] {
                       if (janela.isWindow() && janela.windowHandle())
                           janela.windowHandle()->close();
                       else
                           fechar();
                   } });
    for (QComboBox* combo : janela.findChildren<QComboBox*>()) {
        bool dentroDeGrade = false;
        for (QWidget* acima = combo->parentWidget(); acima; acima = acima->parentWidget())
            dentroDeGrade = dentroDeGrade || qobject_cast<QAbstractItemView*>(acima);
        if (dentroDeGrade || !combo->isVisible() || !combo->isEnabled() || combo->isEditable()
            || combo->count() < 2)
            continue;
        QPointer<QComboBox> lista(combo);
        // A choice made in the list: what a user picks with the mouse.
        saidas.append({ QStringLiteral("lista ") + Nome(janela, *combo), [lista] {
                           if (lista)
                               lista->setCurrentIndex((lista->currentIndex() + 1) % lista->count());
                       } });
    }
    // The same two while another window has the focus (the user went to another one first): the
    // way out then finds the typed cell by the window's own focus, not the application's.
    const auto inativa = [&janela](const std::function<void()>& tomar) {
        return [&janela, tomar] {
            auto* outra = new QWidget(janela.window(), Qt::Window);
            outra->resize(100, 100);
            outra->show();
            outra->activateWindow();
            if (!QTest::qWaitForWindowActive(outra))
                ADD_FAILURE() << "a outra janela não ficou ativa";
            QPointer<QWidget> viva(outra);
            tomar();
            delete viva.data();
            QCoreApplication::processEvents();
        };
    };
    saidas.append({ QStringLiteral("barra de título, outra janela ativa"), inativa(saidas.first().tomar) });
    QList<Saida> desistencias;
    for (QAbstractButton* botao : janela.findChildren<QAbstractButton*>()) {
        if (!botao->isVisible() || !botao->isEnabled() || !SaiDaJanela(*botao))
            continue;
        QPointer<QAbstractButton> vivo(botao);
        const QString texto = botao->text().remove(u'&').trimmed();
        Saida saida { QStringLiteral("botão ") + texto, [vivo] {
                         if (vivo)
                             vivo->click();
                     } };
        if (texto.startsWith(QStringLiteral("cancela"), Qt::CaseInsensitive)) {
            saida.desistencia = true;
            desistencias << saida;
        } else {
            saidas << saida;
        }
    }
    // The program's close closes the modal windows first, the innermost first, then the main
    // window with its child window. The main window itself stays while a modal window is walked:
    // the walk goes on inside the windows under it.
    saidas.append({ QStringLiteral("fechamento do programa"), [principal] {
                       struct Manter : QObject
                       {
                           bool eventFilter(QObject*, QEvent* evento) override
                           {
                               if (evento->type() != QEvent::Close)
                                   return false;
                               evento->ignore();
                               return true;
                           }
                       } manter;
                       if (principal && QApplication::activeModalWidget())
                           principal->installEventFilter(&manter);
                       QApplication::closeAllWindows();
                       if (principal)
                           principal->removeEventFilter(&manter);
                   } });
    saidas.append(
        { QStringLiteral("fechamento do programa, outra janela ativa"), inativa(saidas.last().tomar) });
    // The main window closed by itself (its title bar, "Sair"): the windows over it go first.
    saidas.append({ QStringLiteral("fechamento da janela principal"), [principal] {
                       if (principal)
                           principal->close();
                   } });
    saidas.append({ QStringLiteral("Esc"),
        [&janela] {
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco && janela.isAncestorOf(foco) ? foco : &janela, Qt::Key_Escape);
        },
        true });
    saidas << desistencias;
    for (const Saida& saida : std::as_const(saidas)) {
        if (!viva || !janela.isVisible())
            break;
        const QString onde = digitado.onde + QStringLiteral(" (") + saida.nome + u')';
        dialogos.choiceAnswers = { 1, 1, 1 };
        if (digitado.limpar)
            digitado.limpar();
        if (!digitado.digitar()) {
            falhas << onde + QStringLiteral(": não foi possível digitar de novo");
            break;
        }
        ++vistasSaidas.tentativas;
        const qsizetype antes = dialogos.records.size();
        dialogos.choiceAnswers = { 2 }; // Cancelar
        saida.tomar();
        QCoreApplication::processEvents();
        const QStringList vistas = dialogos.Texts().mid(antes);
        const bool perguntou = vistas.contains(QStringLiteral("Gravar as alterações?"));
        if (principal && !principal->isVisible()) {
            falhas << onde + QStringLiteral(": o programa fechou: ") + vistas.join(u'|');
            principal->showMaximized();
        }
        if (!viva || !janela.isVisible()) {
            falhas << onde + QStringLiteral(": fechada com um valor digitado: ") + vistas.join(u'|');
            break;
        }
        if (!digitado.presente() && (perguntou || !saida.desistencia))
            falhas << onde
                    + (perguntou ? QStringLiteral(": o valor digitado se perdeu com Cancelar: ")
                                 : QStringLiteral(": o valor digitado se perdeu sem a pergunta: "))
                    + vistas.join(u'|');
    }
    vistasSaidas.janelas << digitado.onde;
    dialogos.choiceAnswers = { 1, 1, 1 }; // Não: the window goes without saving
}

// (c) Once in the walk each: Sim saves the cell typed and left open (read back from the table,
// then put back as it was) and Não leaves the table as it was, the window closed by the title bar.
// For a grid over a table's rows with a key; the other grids are left to the other windows.
void ConferirSimENao(QWidget& janela, const Digitado& digitado, QAbstractItemView* vista, int linha,
    int coluna, const QString& texto, ScriptedDialogs& dialogos, QStringList& falhas, SaidasVistas& saidas)
{
    auto* grade = qobject_cast<TGORVDBGridConsulta*>(vista);
    auto* dados = grade ? dynamic_cast<SqlDataSet*>(grade->DataSet()) : nullptr;
    if (texto.isEmpty() || !dados || !grade->Model() || dados->UpdateTable().isEmpty()
        || dados->KeyFields().isEmpty() || (!saidas.sim.isEmpty() && !saidas.nao.isEmpty()))
        return;
    const int campo = grade->Model()->fieldOfColumn(coluna);
    if (campo < 0)
        return;
    const bool sim = saidas.sim.isEmpty();
    digitado.limpar();
    dados->SetRecNo(linha + 1);
    QStringList condicoes;
    QVariantList chave;
    for (const QString& parte : dados->KeyFields()) {
        condicoes << parte + QStringLiteral(" = ?");
        chave << dados->FieldByName(parte).Value();
    }
    // Names from the list's own declaration; the values bound.
    const QString nome = dados->FieldDefs().at(campo).name;
    const QString onde = QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    const QString ler = QStringLiteral("SELECT %1 FROM %2").arg(nome, dados->UpdateTable()) + onde;
    const std::optional<QString> antes = TextoDaConsulta(ler, chave);
    if (!digitado.digitar()) {
        falhas << digitado.onde + QStringLiteral(": não foi possível digitar de novo");
        return;
    }
    QPointer<QWidget> viva(&janela);
    const qsizetype vistas = dialogos.records.size();
    dialogos.choiceAnswers = { sim ? 0 : 1 };
    janela.windowHandle() ? janela.windowHandle()->close() : janela.close();
    QCoreApplication::processEvents();
    dialogos.choiceAnswers = { 1, 1, 1 };
    if (viva && viva->isVisible()
        && !dialogos.Texts().mid(vistas).contains(QStringLiteral("Gravar as alterações?"))) {
        digitado.limpar(); // the cell refused the value (as the ways out saw): another window's
        return;
    }
    const QString depois = TextoDaConsulta(ler, chave).value_or(QString()).trimmed();
    const QString resposta = digitado.onde + (sim ? QStringLiteral(" (Sim)") : QStringLiteral(" (Não)"));
    if (viva && viva->isVisible())
        falhas << resposta + QStringLiteral(": a janela ficou");
    else if (sim && depois != texto)
        falhas << resposta + QStringLiteral(": a tabela tem \"") + depois + QStringLiteral("\", digitado \"")
                + texto + u'"';
    else if (!sim && depois != antes.value_or(QString()).trimmed())
        falhas << resposta + QStringLiteral(": a tabela mudou para \"") + depois + u'"';
    (sim ? saidas.sim : saidas.nao) = digitado.onde;
    if (sim && antes != std::optional<QString>(depois))
        DM->Conexao.ExecuteDirect(
            QStringLiteral("UPDATE %1 SET %2 = ?").arg(dados->UpdateTable(), nome) + onde,
            QVariantList { antes ? QVariant(*antes) : QVariant() } + chave);
}

// (c) with a grid: a cell typed and left open (no Enter), then each way out of the window
// (ConferirCadaSaida). True when the window had a cell to type into.
bool ConferirSaidaComCelulaAberta(QWidget& janela, const std::function<void()>& fechar, QWidget* principal,
    ScriptedDialogs& dialogos, QStringList& falhas, QStringList& comCelula, SaidasVistas& saidas)
{
    for (QAbstractItemView* grade : janela.findChildren<QAbstractItemView*>()) {
        if (!grade->isVisible() || !grade->model()
            || grade->editTriggers() == QAbstractItemView::NoEditTriggers)
            continue;
        QModelIndex editavel;
        for (int linha = 0; linha < std::min(grade->model()->rowCount(), 20) && !editavel.isValid(); ++linha)
            for (int coluna = 0; coluna < grade->model()->columnCount(); ++coluna) {
                const QModelIndex celula = grade->model()->index(linha, coluna);
                if (celula.flags() & Qt::ItemIsEditable) {
                    editavel = celula;
                    break;
                }
            }
        if (!editavel.isValid())
            continue;
        QWidget* topo = grade->window();
        topo->activateWindow();
        if (!QTest::qWaitForWindowActive(topo)) {
            falhas << Classe(janela) + QStringLiteral(": janela inativa");
            return true;
        }
        grade->setFocus();
        grade->setCurrentIndex(editavel);
        grade->edit(editavel);
        QWidget* editor = grade->indexWidget(editavel);
        if (!editor)
            continue;
        auto* lista = qobject_cast<QComboBox*>(editor);
        auto* linhaEditor = qobject_cast<QLineEdit*>(editor);
        if (!lista && !linhaEditor)
            continue;
        // What is typed: another item of the cell's list, or a digit the cell did not hold.
        const int item = lista ? (lista->currentIndex() == 0 ? 1 : 0) : -1;
        const QString texto = linhaEditor
            ? (linhaEditor->text() == u"1" ? QStringLiteral("2") : QStringLiteral("1"))
            : QString();
        const QString valor = lista ? lista->itemText(item) : texto; // as the row takes it
        const QString original = editavel.data(Qt::DisplayRole).toString();
        const int linhaCelula = editavel.row();
        const int colunaCelula = editavel.column();
        const QPointer<QAbstractItemView> vista(grade);
        const auto celula = [vista, linhaCelula, colunaCelula] {
            return vista && vista->model() ? vista->model()->index(linhaCelula, colunaCelula) : QModelIndex();
        };
        // The list the grid shows, when it is one of the program's: what it holds pending.
        const auto lista_ = [vista]() -> ClientDataSet* {
            auto* dbgrid = qobject_cast<TGORVDBGridConsulta*>(vista.data());
            return dbgrid ? dbgrid->DataSet() : nullptr;
        };
        Digitado digitado;
        digitado.onde = Classe(janela) + u'.' + grade->objectName();
        digitado.limpar = [vista, celula, lista_] {
            if (!vista)
                return;
            if (QWidget* aberto = vista->indexWidget(celula()))
                QMetaObject::invokeMethod(vista, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, aberto),
                    Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::RevertModelCache));
            if (ClientDataSet* dados = lista_(); dados && dados->Active()) {
                if (dados->State() != DataSetState::Browse)
                    dados->Cancel();
                dados->CancelUpdates();
            }
            QCoreApplication::processEvents();
        };
        digitado.digitar = [vista, celula, item, texto] {
            if (!vista || !celula().isValid())
                return false;
            vista->window()->activateWindow();
            if (!QTest::qWaitForWindowActive(vista->window()))
                return false;
            if (!vista->indexWidget(celula())) {
                vista->setFocus();
                vista->setCurrentIndex(celula());
                vista->edit(celula());
            }
            QWidget* aberto = vista->indexWidget(celula());
            if (!aberto)
                return false;
            aberto->setFocus();
            if (auto* combo = qobject_cast<QComboBox*>(aberto)) {
                // Picked in the cell's list, which closes it; the cell stays open.
                combo->showPopup();
                if (QAbstractItemView* itens = combo->view()) {
                    itens->setCurrentIndex(combo->model()->index(item, combo->modelColumn()));
                    QTest::keyClick(itens, Qt::Key_Return);
                }
                combo->hidePopup();
                combo->setCurrentIndex(item);
            } else if (auto* linha = qobject_cast<QLineEdit*>(aberto)) {
                // Typed over the cell's text, key by key.
                linha->selectAll();
                QTest::keyClicks(linha, texto);
            }
            return true;
        };
        digitado.presente = [vista, celula, lista_, item, texto, original] {
            if (!vista || !celula().isValid())
                return false;
            if (QWidget* aberto = vista->indexWidget(celula())) {
                if (auto* combo = qobject_cast<QComboBox*>(aberto); combo && combo->currentIndex() == item)
                    return true;
                if (auto* linha = qobject_cast<QLineEdit*>(aberto); linha && linha->text() == texto)
                    return true;
            }
            if (ClientDataSet* dados = lista_())
                return dados->Active()
                    && (dados->State() != DataSetState::Browse || dados->ChangeCount() > 0);
            return celula().data(Qt::DisplayRole).toString() != original;
        };
        comCelula << Classe(janela);
        ConferirCadaSaida(janela, fechar, principal, digitado, dialogos, falhas, saidas);
        if (vista && janela.isVisible())
            ConferirSimENao(
                janela, digitado, vista, linhaCelula, colunaCelula, valor, dialogos, falhas, saidas);
        return true;
    }
    return false;
}

// (c) for a register window: its fields closed in browse mode hold typed data once a button of
// its bar opens them. Each enabled button is pressed until one opens a closed field (any window
// it opens is closed, answering Não); a value typed there and left with the focus, then each
// way out of the window (ConferirCadaSaida; the button opens the field again after an edit given
// up). A window without closed fields holds no typed data of its own (its fields are filters).
void ConferirSaidaComCampoAberto(QWidget& janela, const std::function<void()>& fechar, QWidget* principal,
    ScriptedDialogs& dialogos, QStringList& falhas, QStringList& comCampo,
    const QList<QPointer<QWidget>>& doCaminho, SaidasVistas& saidas)
{
    QList<QPointer<QLineEdit>> fechados;
    for (QWidget* campo : Editaveis(janela))
        if (auto* linha = qobject_cast<QLineEdit*>(campo); linha && linha->isVisible() && !linha->isEnabled())
            fechados << linha;
    if (fechados.isEmpty())
        return;
    QPointer<QWidget> viva(&janela);
    QTimer outras; // a window a button opens is closed without saving
    outras.setInterval(20);
    QObject::connect(&outras, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != viva && modal->isVisible() && !doCaminho.contains(modal)) {
            dialogos.choiceAnswers = { 1, 1, 1 };
            modal->close();
        }
    });
    outras.start();
    QPointer<QLineEdit> aberto;
    QPointer<QPushButton> abridor;
    for (QPushButton* botao : janela.findChildren<QPushButton*>()) {
        if (!viva || !janela.isVisible() || aberto)
            break;
        if (!botao->isVisible() || !botao->isEnabled())
            continue;
        dialogos.choiceAnswers = { 1, 1, 1 };
        botao->click();
        QCoreApplication::processEvents();
        for (const QPointer<QLineEdit>& linha : fechados)
            if (linha && linha->isVisible() && linha->isEnabled()) {
                aberto = linha;
                abridor = botao;
                break;
            }
    }
    outras.stop();
    if (!viva || !janela.isVisible() || !aberto)
        return;
    const QString texto = aberto->text() == u"1" ? QStringLiteral("2") : QStringLiteral("1");
    Digitado digitado;
    digitado.onde = Nome(janela, *aberto);
    digitado.digitar = [aberto, abridor, viva, texto] {
        if (!viva || !aberto)
            return false;
        if (!aberto->isEnabled() && abridor && abridor->isEnabled()) {
            abridor->click(); // the edit given up: opened again
            QCoreApplication::processEvents();
        }
        if (!aberto || !aberto->isEnabled())
            return false;
        viva->activateWindow();
        if (!QTest::qWaitForWindowActive(viva))
            return false;
        aberto->setFocus();
        aberto->selectAll();
        QTest::keyClicks(aberto, texto);
        return true;
    };
    digitado.presente = [aberto, texto] { return aberto && aberto->isEnabled() && aberto->text() == texto; };
    comCampo << digitado.onde;
    ConferirCadaSaida(janela, fechar, principal, digitado, dialogos, falhas, saidas);
}

// Whether a window holds typed data in a grid of its own: a grid whose cells open for typing (its
// first rows; an empty list shows none). The windows whose fields a button opens are checked as
// they are typed into (ConferirCadaSaida).
bool GuardaDigitado(QWidget& janela)
{
    for (QAbstractItemView* grade : janela.findChildren<QAbstractItemView*>()) {
        if (!grade->isVisible() || !grade->model()
            || grade->editTriggers() == QAbstractItemView::NoEditTriggers)
            continue;
        for (int linha = 0; linha < std::min(grade->model()->rowCount(), 20); ++linha)
            for (int coluna = 0; coluna < grade->model()->columnCount(); ++coluna)
                if (grade->model()->index(linha, coluna).flags() & Qt::ItemIsEditable)
                    return true;
    }
    return false;
}

// Whether a button's caption says it leaves the window ("Fechar", "Cancelar", "Sair", "Voltar"):
// pressed, it would end the sweep of the window, not open another.
bool SaiDaJanela(const QAbstractButton& botao)
{
    const QString texto = botao.text().remove(u'&').trimmed().toLower();
    for (const char* saida : { "fechar", "cancela", "sair", "voltar" })
        if (texto.startsWith(QLatin1String(saida)))
            return true;
    return false;
}

// The walk through the windows the buttons open, to every depth: what it found and what it saw.
struct Caminhada
{
    Caminhada(ScriptedDialogs& dialogos_, QStringList& falhas_, QMdiArea* area_)
        : dialogos(dialogos_)
        , falhas(falhas_)
        , area(area_)
    {
    }
    ScriptedDialogs& dialogos;
    QStringList& falhas;
    QMdiArea* area;
    QStringList abertas; // "window > window it opened", depth-first
    QStringList comCelula; // the windows whose grid took a typed cell
    QStringList comCampo; // the windows whose field, opened by a button, took a value
    QStringList comEscolha; // the look-up picks left unsaved while each way out was tried
    QStringList comEscolhaPorBotao; // the same for look-ups a button opens (fields read-only)
    QStringList respostasPorBotao; // "pick (way out, answer)" whose answer did what it says by SQL
    QStringList cargas; // "window: the filter choice that showed its rows" (it opened with none)
    QStringList carregadas; // the windows whose filters showed rows to type into
    SaidasVistas saidas; // the ways out tried with a typed value
    QSet<QString> varridas; // the classes swept: a window met again is not walked again
    QList<QPointer<QWidget>> caminho; // the windows being walked, the group bar's first
    QMap<int, int> porProfundidade; // windows swept at each depth (1: the group bar's)
    int acoesDeMenu = 0; // the actions of buttons' menus chosen
    QString capturas; // a folder for a picture of each window swept (SICOM_CAPTURAS), or empty
    static constexpr int kProfundidade = 4;
};

void VarrerJanela(QWidget& janela, const std::function<void()>& fechar, Caminhada& c, int profundidade);

// Whether a grid of the window holds a row being edited or changes not yet saved.
bool GradesComPendentes(const QPointer<QWidget>& viva)
{
    if (!viva)
        return false;
    for (auto* grade : viva->findChildren<TGORVDBGridConsulta*>())
        if (ClientDataSet* dados = grade->DataSet();
            dados && dados->Active() && (dados->State() != DataSetState::Browse || dados->ChangeCount() > 0))
            return true;
    return false;
}

// Drops what the window's grids hold unsaved (the sweep's pick), so that the next way out starts
// from the rows as read.
void DescartarPendentesDasGrades(const QPointer<QWidget>& viva)
{
    if (!viva)
        return;
    for (auto* grade : viva->findChildren<TGORVDBGridConsulta*>())
        if (ClientDataSet* dados = grade->DataSet(); dados && dados->Active()) {
            if (dados->State() != DataSetState::Browse)
                dados->Cancel();
            dados->CancelUpdates();
        }
    QCoreApplication::processEvents();
}

// (c) for a window whose lists take a code only from a look-up (F3 on a row): a row picked there
// and left unsaved, then each way out of the window (ConferirCadaSaida), the pick made again
// after each. A pick the window writes at once holds nothing to ask about.
void ConferirSaidaComEscolha(
    QWidget& janela, const std::function<void()>& fechar, QWidget* principal, Caminhada& c)
{
    const auto pendente = [viva = QPointer<QWidget>(&janela)] { return GradesComPendentes(viva); };
    if (pendente())
        return;
    test::PesquisasDosCampos pesquisas(janela, c.dialogos, c.area);
    pesquisas.jaVarrida = [](const QString&) { return true; }; // swept by VarrerPesquisasDaJanela
    bool conferida = false;
    pesquisas.aoMudar = [&](const QString& nome, const QStringList&) {
        if (conferida || !pendente())
            return;
        conferida = true;
        Digitado digitado;
        digitado.onde = nome;
        digitado.limpar = [viva = QPointer<QWidget>(&janela)] { DescartarPendentesDasGrades(viva); };
        digitado.digitar = [&pesquisas] { return pesquisas.EscolherDeNovo(); };
        digitado.presente = pendente;
        c.comEscolha << nome;
        ConferirCadaSaida(janela, fechar, principal, digitado, c.dialogos, c.falhas, c.saidas);
        digitado.limpar();
    };
    pesquisas.Executar();
    c.dialogos.choiceAnswers = { 1, 1, 1 };
}
void VarrerPesquisasDaJanela(QWidget& janela, Caminhada& c, int profundidade);

// Whether a button of the window's own bar (it leaves, saves or changes the rows) rather than
// one that opens a look-up or another window.
bool BotaoDaBarra(const QAbstractButton& botao)
{
    const QString texto = botao.text().remove(u'&').trimmed().toLower();
    for (const char* inicio : { "fechar", "cancela", "sair", "voltar", "alterar", "confirmar", "gravar",
             "salvar", "ok", "exclu", "apagar", "inclu", "novo", "padr" })
        if (texto.startsWith(QLatin1String(inicio)))
            return true;
    return false;
}

// The window's push button, shown and enabled, whose caption begins with one of inicios.
QPushButton* BotaoQueComeca(QWidget& janela, std::initializer_list<const char*> inicios)
{
    for (QPushButton* botao : janela.findChildren<QPushButton*>()) {
        const QString texto = botao->text().remove(u'&').trimmed().toLower();
        if (botao->isVisible() && botao->isEnabled())
            for (const char* inicio : inicios)
                if (texto.startsWith(QLatin1String(inicio)))
                    return botao;
    }
    return nullptr;
}

// The row a window's list is on, as its table holds it: read by SQL by the list's key, each
// column by name (SELECT *, so a column the list does not show counts too).
struct LinhaDaTabela
{
    QString tabela;
    QStringList chaves;
    QVariantList chave;
    QMap<QString, QString> antes; // as read before the answer, as text
    QMap<QString, QVariant> valoresAntes; // and as values, to put back

    QString Onde() const
    {
        QStringList condicoes;
        for (const QString& parte : chaves)
            condicoes << parte + QStringLiteral(" = ?");
        return QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    }

    QMap<QString, QVariant> Ler() const
    {
        SqlDataSet lida(DM->Conexao, QStringLiteral("LinhaDaTabela"));
        lida.Open(QStringLiteral("SELECT * FROM ") + tabela + Onde(), chave);
        QMap<QString, QVariant> valores;
        if (!lida.IsEmpty())
            for (const auto& definicao : lida.FieldDefs())
                valores.insert(definicao.name, lida.FieldByName(definicao.name).Value());
        return valores;
    }

    static QMap<QString, QString> Textos(const QMap<QString, QVariant>& valores)
    {
        QMap<QString, QString> textos;
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            textos.insert(it.key(), it.value().toString().trimmed());
        return textos;
    }
};

// The rows the window's lists over a table's rows (with a key) are on now.
QList<LinhaDaTabela> LinhasAtuais(QWidget& janela)
{
    QList<LinhaDaTabela> linhas;
    for (auto* grade : janela.findChildren<TGORVDBGridConsulta*>()) {
        auto* dados = dynamic_cast<SqlDataSet*>(grade->DataSet());
        if (!dados || !dados->Active() || dados->IsEmpty() || dados->UpdateTable().isEmpty()
            || dados->KeyFields().isEmpty())
            continue;
        LinhaDaTabela linha { dados->UpdateTable(), dados->KeyFields(), {}, {}, {} };
        for (const QString& parte : linha.chaves)
            linha.chave << dados->FieldByName(parte).Value();
        linha.valoresAntes = linha.Ler();
        linha.antes = LinhaDaTabela::Textos(linha.valoresAntes);
        linhas << linha;
    }
    return linhas;
}

// (c) for a window whose fields take no typing, filled only from a look-up a button opens once
// "Alterar" put it in edit mode (a "Consulta tabela" beside read-only fields): a row picked there
// and left unsaved, then each way out of the window (ConferirCadaSaida, Cancelar), the pick made
// again after each. Then the answers, read back by SQL: Não and Sim through a list that reads the
// rows again (the window stays; the list put back after), and Sim through the title bar, last
// (the window goes): Sim stores a value of the row picked (put back by SQL after), Não leaves
// the table as it was. Last in the window's walk, as it closes the window.
void ConferirSaidaComEscolhaPorBotao(
    QWidget& janela, const std::function<void()>& fechar, QWidget* principal, Caminhada& c)
{
    QPointer<QWidget> viva(&janela);
    const auto gravar = [viva]() -> QPushButton* {
        return viva ? BotaoQueComeca(*viva, { "confirmar", "gravar", "salvar", "ok" }) : nullptr;
    };
    // In edit mode as a user puts it ("Alterar"), where a save is offered.
    const auto editar = [&c, viva, gravar] {
        if (viva && !gravar())
            if (QPushButton* alterar = BotaoQueComeca(*viva, { "alterar" })) {
                c.dialogos.choiceAnswers = { 1, 1, 1 };
                alterar->click();
                QCoreApplication::processEvents();
            }
        return viva && viva->isVisible() && gravar();
    };
    if (GuardaDigitado(janela) || !BotaoQueComeca(janela, { "alterar" }) || !editar())
        return;
    for (QWidget* campo : Editaveis(janela))
        if (campo->isVisible() && campo->isEnabled())
            return; // a field that takes typing: typed into above
    const auto pendente = [viva] { return GradesComPendentes(viva); };
    // What the window's fields show: the pick, once it landed.
    const auto mostrados = [viva] {
        QStringList textos;
        if (viva)
            for (QLineEdit* campo : viva->findChildren<QLineEdit*>())
                if (campo->isVisible() && !qobject_cast<QComboBox*>(campo->parentWidget()))
                    textos << campo->text();
        return textos;
    };
    test::PesquisasDosCampos pesquisas(janela, c.dialogos, c.area);
    pesquisas.soBotoes = true;
    pesquisas.botaoAbre = [](const QAbstractButton& botao) {
        return !BotaoDaBarra(botao) && !SaiDaJanela(botao) && !test::CarregarLinhas::Busca(botao);
    };
    pesquisas.jaVarrida = [](const QString&) { return true; }; // swept by VarrerJanelasDosBotoes
    bool conferida = false;
    pesquisas.aoMudar = [&](const QString& nome, const QStringList& escolhida) {
        if (conferida || !pendente())
            return;
        conferida = true;
        auto comPick = std::make_shared<QStringList>(mostrados());
        Digitado digitado;
        digitado.onde = nome;
        digitado.limpar = [viva] { DescartarPendentesDasGrades(viva); };
        digitado.digitar = [&pesquisas, editar, comPick, mostrados] {
            if (!editar() || !pesquisas.EscolherDeNovo())
                return false;
            *comPick = mostrados();
            return true;
        };
        digitado.presente = [pendente, comPick, mostrados] { return pendente() && mostrados() == *comPick; };
        c.comEscolhaPorBotao << nome;
        ConferirCadaSaida(janela, fechar, principal, digitado, c.dialogos, c.falhas, c.saidas);

        const auto daEscolha = [&escolhida](const QString& guardado) {
            return test::PesquisasDosCampos::DaEscolha(guardado, escolhida);
        };
        // The pick made again and left unsaved, the way out taken answering sim or não: the
        // question wanted, and the table read back. Whether the window is still there.
        const auto responder = [&](const QString& caminho, bool sim, const std::function<void()>& tomar) {
            const QString onde = nome + QStringLiteral(" (") + caminho
                + (sim ? QStringLiteral(", Sim)") : QStringLiteral(", Não)"));
            digitado.limpar();
            if (!digitado.digitar()) {
                c.falhas << onde + QStringLiteral(": não foi possível escolher de novo");
                return false;
            }
            const QList<LinhaDaTabela> linhas = LinhasAtuais(janela);
            const qsizetype desde = c.dialogos.records.size();
            c.dialogos.choiceAnswers = { sim ? 0 : 1 };
            c.dialogos.questionAnswers = { true, true, true };
            tomar();
            QCoreApplication::processEvents();
            c.dialogos.choiceAnswers = { 1, 1, 1 };
            c.dialogos.questionAnswers.clear();
            const QStringList vistas = c.dialogos.Texts().mid(desde);
            if (!vistas.contains(QStringLiteral("Gravar as alterações?")))
                c.falhas << onde + QStringLiteral(": sem a pergunta: ") + vistas.join(u'|');
            bool guardada = false;
            QStringList mudadas;
            for (const LinhaDaTabela& linha : linhas) {
                const QMap<QString, QVariant> lidos = linha.Ler();
                const QMap<QString, QString> depois = LinhaDaTabela::Textos(lidos);
                QStringList colunas;
                for (auto it = depois.cbegin(); it != depois.cend(); ++it)
                    if (it.value() != linha.antes.value(it.key())) {
                        colunas << it.key();
                        mudadas << linha.tabela + u'.' + it.key() + QStringLiteral(" = \"") + it.value()
                                + u'"';
                        guardada = guardada || daEscolha(it.value());
                    }
                if (colunas.isEmpty())
                    continue;
                // The row put back as it was, for the walk's next windows.
                QStringList atribuicoes;
                QVariantList valores;
                for (const QString& coluna : std::as_const(colunas)) {
                    atribuicoes << coluna + QStringLiteral(" = ?");
                    valores << linha.valoresAntes.value(coluna);
                }
                DM->Conexao.ExecuteDirect(QStringLiteral("UPDATE %1 SET %2")
                                              .arg(linha.tabela, atribuicoes.join(QStringLiteral(", ")))
                        + linha.Onde(),
                    valores + linha.chave);
                if (LinhaDaTabela::Textos(linha.Ler()) != linha.antes)
                    c.falhas << onde + QStringLiteral(": a tabela não voltou: ") + linha.tabela;
            }
            if (sim && !guardada)
                c.falhas << onde + QStringLiteral(": a escolha (") + escolhida.join(u' ').left(80)
                        + QStringLiteral(") não foi gravada: ") + mudadas.join(u'|') + u' '
                        + vistas.join(u'|');
            if (!sim && !mudadas.isEmpty())
                c.falhas << onde + QStringLiteral(": a tabela mudou: ") + mudadas.join(u'|');
            if (sim ? guardada : mudadas.isEmpty())
                c.respostasPorBotao << onde;
            return viva && viva->isVisible();
        };
        // A list that reads the rows again: Não, then Sim, each put back on its item afterwards.
        for (QComboBox* combo : janela.findChildren<QComboBox*>()) {
            if (!combo->isVisible() || !combo->isEnabled() || combo->isEditable() || combo->count() < 2)
                continue;
            QPointer<QComboBox> lista(combo);
            bool ficou = true;
            for (const bool sim : { false, true }) {
                const int item = lista->currentIndex();
                ficou = responder(QStringLiteral("lista ") + Nome(janela, *combo), sim,
                    [lista] { lista->setCurrentIndex((lista->currentIndex() + 1) % lista->count()); });
                if (!ficou || !lista)
                    break;
                c.dialogos.choiceAnswers = { 1, 1, 1 };
                lista->setCurrentIndex(item);
                QCoreApplication::processEvents();
            }
            if (!ficou)
                c.falhas << nome + QStringLiteral(": a janela fechou ao trocar a lista");
            break;
        }
        if (viva && viva->isVisible())
            responder(QStringLiteral("barra de título"), true, [viva, fechar] {
                if (viva->isWindow() && viva->windowHandle())
                    viva->windowHandle()->close();
                else
                    fechar();
            });
        if (viva && viva->isVisible())
            c.falhas << nome + QStringLiteral(": a janela ficou depois de Sim na barra de título");
    };
    pesquisas.Executar();
    c.falhas << pesquisas.falhas;
    c.dialogos.choiceAnswers = { 1, 1, 1 };
}

// Whether the button opens a menu of actions (chosen one by one) rather than acting itself.
QMenu* MenuDoBotao(QAbstractButton& botao)
{
    if (auto* push = qobject_cast<QPushButton*>(&botao))
        return push->menu();
    if (auto* tool = qobject_cast<QToolButton*>(&botao))
        return tool->menu();
    return nullptr;
}

// The windows a window opens with its buttons, found by pressing each one it shows (but those
// that leave it, and its choices) and choosing each action of a button's menu: each program
// window that comes up, modal or as a child window of the main window, is swept as the group
// bar's windows are (VarrerJanela, down to a bounded depth, a class once) and closed without
// saving (Não to any question). Qt's own file, colour and print choosers are not the program's.
void VarrerJanelasDosBotoes(QWidget& janela, Caminhada& c, int profundidade)
{
    QPointer<QWidget> viva(&janela);
    QList<QPointer<QWidget>> vistas;
    QTimer vigia;
    vigia.setInterval(20);
    bool ocupado = false;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (ocupado)
            return;
        if (QWidget* menu = QApplication::activePopupWidget()) {
            menu->close(); // a list's or a field's own popup, no window of the program
            return;
        }
        // A window of the walk is active again once the one it opened went (a choice made).
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == viva || !modal->isVisible() || c.caminho.contains(modal))
            return;
        ocupado = true;
        if (!vistas.contains(modal) && !Classe(*modal).startsWith(u'Q')) {
            vistas << modal;
            c.abertas << Classe(janela) + QStringLiteral(" > ") + Classe(*modal);
            if (!c.varridas.contains(Classe(*modal)) && profundidade < Caminhada::kProfundidade) {
                QPointer<QWidget> aberta(modal);
                VarrerJanela(
                    *modal,
                    [aberta] {
                        if (aberta)
                            aberta->close();
                    },
                    c, profundidade + 1);
            }
        }
        c.dialogos.choiceAnswers = { 1, 1, 1 };
        if (QWidget* ainda = QApplication::activeModalWidget();
            ainda && ainda != viva && !c.caminho.contains(ainda))
            ainda->close();
        ocupado = false;
    });
    vigia.start();
    // A child window of the main window a button opened: swept, then closed.
    const auto novasMdi = [&](const QList<QMdiSubWindow*>& antes) {
        if (!c.area)
            return;
        for (QMdiSubWindow* sub : c.area->subWindowList()) {
            if (antes.contains(sub) || !sub->widget())
                continue;
            QPointer<QMdiSubWindow> aberta(sub);
            c.abertas << Classe(janela) + QStringLiteral(" > ") + Classe(*sub->widget());
            if (!c.varridas.contains(Classe(*sub->widget())) && profundidade < Caminhada::kProfundidade) {
                ocupado = true;
                VarrerJanela(
                    *sub->widget(),
                    [aberta] {
                        if (aberta)
                            aberta->close();
                    },
                    c, profundidade + 1);
                ocupado = false;
            }
            c.dialogos.choiceAnswers = { 1, 1, 1 };
            if (aberta)
                aberta->close();
            for (int passo = 0; passo < 3; ++passo)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    // A button pressed may enable others (Incluir opens the look-ups of its fields): pressed in
    // rounds until none is left that was not pressed.
    QList<QPointer<QAbstractButton>> apertados;
    for (bool apertou = true; apertou && viva && janela.isVisible();) {
        apertou = false;
        // Held by QPointer: a button pressed may rebuild the window and delete the ones after it.
        const QList<QAbstractButton*> achados = janela.findChildren<QAbstractButton*>();
        const QList<QPointer<QAbstractButton>> botoes(achados.begin(), achados.end());
        for (const QPointer<QAbstractButton>& vivo : botoes) {
            if (!viva || !janela.isVisible())
                break;
            QAbstractButton* botao = vivo.data();
            if (!botao || apertados.contains(botao) || !botao->isVisible() || !botao->isEnabled()
                || botao->isCheckable() || SaiDaJanela(*botao) || qobject_cast<QRadioButton*>(botao))
                continue;
            // A button of a grid's header or a tab bar's scroller is no window's.
            if (qobject_cast<QAbstractItemView*>(botao->parentWidget())
                || qobject_cast<QTabBar*>(botao->parentWidget()))
                continue;
            apertados << botao;
            apertou = true;
            const QList<QMdiSubWindow*> antes = c.area ? c.area->subWindowList() : QList<QMdiSubWindow*>();
            if (QMenu* menu = MenuDoBotao(*botao)) {
                // Held by QPointer too: an action chosen may rebuild the menu it came from.
                const QList<QAction*> lidas = menu->actions();
                const QList<QPointer<QAction>> acoes(lidas.begin(), lidas.end());
                for (const QPointer<QAction>& acao : acoes) {
                    if (!acao || acao->isSeparator() || !acao->isEnabled() || !acao->isVisible() || !viva)
                        continue;
                    ++c.acoesDeMenu;
                    c.dialogos.choiceAnswers = { 1, 1, 1 };
                    acao->trigger();
                    QCoreApplication::processEvents();
                    novasMdi(antes);
                }
                continue;
            }
            c.dialogos.choiceAnswers = { 1, 1, 1 };
            botao->click();
            QCoreApplication::processEvents();
            novasMdi(antes);
        }
    }
    vigia.stop();
    c.dialogos.choiceAnswers = { 1, 1, 1 };
}

// One window of the walk: a picture of it, its fields checked, a cell or a field left typing and
// each way out of the window tried (the question wanted), and the windows its buttons open walked.
void VarrerJanela(QWidget& janela, const std::function<void()>& fechar, Caminhada& c, int profundidade)
{
    const QString classe = Classe(janela);
    c.varridas.insert(classe);
    c.caminho << &janela;
    ++c.porProfundidade[profundidade];
    if (!c.capturas.isEmpty()) {
        QCoreApplication::processEvents();
        QWidget* quadro = janela.window();
        quadro->grab().save(
            QDir(c.capturas).filePath(QStringLiteral("%1-%2.png").arg(profundidade).arg(classe)));
    }
    QPointer<QWidget> viva(&janela);
    ConferirCampos(janela, c.falhas);
    // A window that opens with no row: its filters driven until a grid shows rows, typed into then.
    const test::LinhasCarregadas carga
        = test::CarregarLinhas(janela, c.dialogos, DM->ExercicioAtual.toInt()).Executar();
    c.dialogos.choiceAnswers = { 1, 1, 1 };
    if (!viva || !viva->isVisible())
        c.falhas << classe + QStringLiteral(": fechou ao escolher seus filtros: ") + carga.Relato();
    if (!viva || !viva->isVisible()) {
        c.caminho.removeLast();
        return;
    }
    if (carga.precisou) {
        c.cargas << classe + QStringLiteral(": ") + carga.Relato();
        if (carga.carregou && GuardaDigitado(janela))
            c.carregadas << classe;
    }
    if (GuardaDigitado(janela) && !SaidaDe(&janela))
        c.falhas << classe + QStringLiteral(": guarda o que se digita e não passa pela saída única");
    QWidget* principal = c.area ? c.area->window() : nullptr;
    const qsizetype digitadas = c.comCelula.size() + c.comCampo.size();
    if (!ConferirSaidaComCelulaAberta(janela, fechar, principal, c.dialogos, c.falhas, c.comCelula, c.saidas))
        ConferirSaidaComCampoAberto(
            janela, fechar, principal, c.dialogos, c.falhas, c.comCampo, c.caminho, c.saidas);
    if (viva && viva->isVisible() && digitadas == c.comCelula.size() + c.comCampo.size())
        ConferirSaidaComEscolha(janela, fechar, principal, c);
    if (viva && viva->isVisible())
        VarrerJanelasDosBotoes(janela, c, profundidade);
    if (viva && viva->isVisible())
        VarrerPesquisasDaJanela(janela, c, profundidade);
    if (viva && viva->isVisible() && digitadas == c.comCelula.size() + c.comCampo.size())
        ConferirSaidaComEscolhaPorBotao(janela, fechar, principal, c);
    c.dialogos.choiceAnswers = { 1, 1, 1 };
    c.caminho.removeLast();
}

// What the walk met in the look-ups its fields and grids open with a key or a double-click.
struct PesquisasVistas
{
    QStringList abertas; // "Window.field [key] > LookUp"
    QStringList escolhas; // the picks that landed in their field or cell
    QStringList semEscolha; // the look-ups where no row could be picked, and why
};

PesquisasVistas& Pesquisas()
{
    static PesquisasVistas vistas;
    return vistas;
}

// The look-ups of the window's fields and grids (F2, F3, F4, a double-click): each one that comes
// up is swept as the windows of the buttons are (a class once, to the bounded depth) and a row
// picked in it must land in its field or cell.
void VarrerPesquisasDaJanela(QWidget& janela, Caminhada& c, int profundidade)
{
    test::PesquisasDosCampos pesquisas(janela, c.dialogos, c.area);
    pesquisas.jaVarrida = [&c, profundidade](const QString& classe) {
        return c.varridas.contains(classe) || classe.startsWith(u'Q')
            || profundidade >= Caminhada::kProfundidade;
    };
    pesquisas.varrer = [&c, &janela, profundidade](QWidget& pesquisa) {
        QPointer<QWidget> aberta(&pesquisa);
        c.abertas << Classe(janela) + QStringLiteral(" > ") + Classe(pesquisa);
        VarrerJanela(
            pesquisa,
            [aberta] {
                if (aberta)
                    aberta->close();
            },
            c, profundidade + 1);
    };
    pesquisas.Executar();
    c.dialogos.choiceAnswers = { 1, 1, 1 };
    c.falhas << pesquisas.falhas;
    Pesquisas().abertas << pesquisas.abertas;
    Pesquisas().escolhas << pesquisas.escolhas;
    Pesquisas().semEscolha << pesquisas.semEscolha;
}

} // namespace

// Every item of the group bar, each window swept without naming it, and every window those open
// with a button or a button's menu, modal or a child window, to a bounded depth: its editable
// widgets each made through their declaration, hostile texts refused naming the field, and a
// cell or a field left typing asked about by each way out of the window (Sim and Não seen once
// against the table).
TEST_F(ProgramaLigado, VarreduraDosCamposDeCadaJanela)
{
    // The rows the demo lacks, for this test alone: the suite's month generation compares its files
    // with the shipped demo's, so they go out again when the sweep ends.
    const test::LinhasQueADemoNaoTem linhas;
    ASSERT_GT(linhas.Devolucoes(), 0);
    ASSERT_GT(linhas.NotasAnuladas(), 0);
    QStringList falhas;
    Caminhada c { **dialogos, falhas, Principal().AreaMdi() };
    c.capturas = qEnvironmentVariable("SICOM_CAPTURAS");
    if (!c.capturas.isEmpty())
        QDir().mkpath(c.capturas);
    QStringList doGrupo; // the group bar's windows
    QPointer<QWidget> varrida;
    QTimer vigia;
    vigia.setInterval(20);
    bool ocupado = false;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (ocupado || !modal || !modal->isVisible() || modal == varrida)
            return;
        ocupado = true;
        varrida = modal;
        doGrupo << Classe(*modal);
        VarrerJanela(
            *modal, [modal] { modal->close(); }, c, 1);
        (*dialogos)->choiceAnswers = { 1, 1, 1 };
        if (varrida)
            modal->close();
        ocupado = false;
    });
    vigia.start();
    TBarraGrupos* barra = Principal().BarraGrupos();
    for (int grupo = 0; grupo < barra->QuantidadeGrupos(); ++grupo)
        for (QToolButton* item : barra->Itens(grupo)) {
            if (item->objectName() == u"BtnGerarTxt" || item->objectName() == u"BtnAnalisador")
                continue; // the run's own window is swept by its tests; the analyser is a web page
            SCOPED_TRACE(item->objectName().toStdString());
            Clicar(grupo, item->objectName());
            if (QWidget* janela = JanelaMdi()) {
                doGrupo << Classe(*janela);
                ocupado = true; // the windows its buttons open are swept by the walk
                VarrerJanela(
                    *janela, [this] { Principal().AreaMdi()->currentSubWindow()->close(); }, c, 1);
                ocupado = false;
                (*dialogos)->choiceAnswers = { 1, 1, 1 };
                if (QMdiSubWindow* sub = Principal().AreaMdi()->currentSubWindow())
                    sub->close();
                for (int passo = 0; passo < 3; ++passo)
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
    vigia.stop();
    (*dialogos)->choiceAnswers.clear();
    QStringList contagem;
    for (auto it = c.porProfundidade.cbegin(); it != c.porProfundidade.cend(); ++it)
        contagem << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
    std::printf("janelas varridas por profundidade: %s; ações de menus: %d\nabertas por botões:\n  %s\n",
        qPrintable(contagem.join(u", ")), c.acoesDeMenu, qPrintable(c.abertas.join(QStringLiteral("\n  "))));
    EXPECT_GE(doGrupo.size(), 20) << doGrupo.join(u'|').toStdString();
    // The grids typed into: those whose list holds rows when the window opens (the accounts'),
    // and those whose rows came once a filter was chosen (Vínculo com o B.G.'s balance type), each
    // one of those typed into.
    std::printf("linhas carregadas por filtros:\n  %s\n", qPrintable(c.cargas.join(QStringLiteral("\n  "))));
    EXPECT_GE(c.comCelula.size(), 1) << c.comCelula.join(u'|').toStdString();
    for (const QString& carregada : std::as_const(c.carregadas))
        EXPECT_TRUE(c.comCelula.contains(carregada))
            << carregada.toStdString() << ": " << c.comCelula.join(u'|').toStdString();
    // The register windows whose bar opens their fields (Entidades, Responsáveis, Municipio/Orgão...).
    EXPECT_GE(c.comCampo.size(), 5) << c.comCampo.join(u'|').toStdString();
    // Each window typed into was left by each of its ways out: at least the title bar, the
    // program's close and Esc.
    std::printf("saídas tentadas: %d, em %s\n", c.saidas.tentativas,
        qPrintable(c.saidas.janelas.join(QStringLiteral(", "))));
    EXPECT_GE(c.saidas.tentativas, 3 * c.saidas.janelas.size());
    std::printf("Sim conferido em %s; Não em %s\n", qPrintable(c.saidas.sim), qPrintable(c.saidas.nao));
    // A code picked in a look-up and left unsaved asks too (Config. Receitas' F3).
    std::printf("escolhas deixadas sem gravar: %s\n", qPrintable(c.comEscolha.join(QStringLiteral(", "))));
    EXPECT_GE(c.comEscolha.size(), 1);
    // And one a button opens beside read-only fields, in edit mode (Licitação no Emp.'s "Consulta
    // tabela de licitações"): Não and Sim through a list read again, Sim through the title bar.
    std::printf("escolhas por botão deixadas sem gravar: %s\nrespostas conferidas: %s\n",
        qPrintable(c.comEscolhaPorBotao.join(QStringLiteral(", "))),
        qPrintable(c.respostasPorBotao.join(QStringLiteral(", "))));
    EXPECT_GE(c.comEscolhaPorBotao.size(), 1);
    EXPECT_GE(c.respostasPorBotao.size(), 2);
    EXPECT_FALSE(c.saidas.sim.isEmpty());
    EXPECT_FALSE(c.saidas.nao.isEmpty());
    // The look-ups and choices the windows open (entities, procurements, suppliers, signatures...),
    // and the windows those open in turn.
    EXPECT_GE(c.abertas.size(), 8) << c.abertas.join(u'|').toStdString();
    EXPECT_GE(c.porProfundidade.value(2), 5) << contagem.join(u'|').toStdString();
    // The look-ups a key or a double-click opens on fields and cells (the revenue codes' F3, a date's
    // calendar, an extra-budget account's double-click...), and the picks made in them.
    std::printf("pesquisas por tecla ou duplo clique:\n  %s\nescolhas:\n  %s\nsem escolha:\n  %s\n",
        qPrintable(Pesquisas().abertas.join(QStringLiteral("\n  "))),
        qPrintable(Pesquisas().escolhas.join(QStringLiteral("\n  "))),
        qPrintable(Pesquisas().semEscolha.join(QStringLiteral("\n  "))));
    EXPECT_GE(Pesquisas().abertas.size(), 6) << Pesquisas().abertas.join(u'|').toStdString();
    EXPECT_GE(Pesquisas().escolhas.size(), 6) << Pesquisas().escolhas.join(u'|').toStdString();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

namespace {

// The first column of each row of a query on the other workstation's connection.
QStringList Coluna(fb::Connection& conexao, const QString& sql, const QVariantList& parametros)
{
    fb::Transaction transacao(conexao);
    ClientDataSet linhas;
    fb::FetchSql(transacao, sql, linhas, parametros);
    transacao.Commit();
    QStringList valores;
    for (linhas.First(); !linhas.Eof(); linhas.Next())
        valores << linhas.Fields(0).Value().toString().trimmed().toUpper();
    return valores;
}

// Changes, from the other workstation, a value the window's first grid of stored rows shows on
// its current row, activates the window again and wants the new value shown on that row (then
// puts the old value back). What it covered goes to cobertas, a window it could not try (no row,
// no text column of the list's table) to semLinha with the reason.
void ConferirReleitura(
    QWidget& janela, fb::Connection& outra, QStringList& falhas, QStringList& cobertas, QStringList& semLinha)
{
    const QString classe = Classe(janela);
    for (TGORVDBGridConsulta* grade : janela.findChildren<TGORVDBGridConsulta*>()) {
        auto* dados = dynamic_cast<SqlDataSet*>(grade->DataSet());
        if (grade->isVisible() && grade->DataSet() && !dados)
            semLinha << classe + u'.' + grade->objectName()
                    + QStringLiteral(": lista que não é de uma tabela");
        if (grade->isVisible() && dados && dados->Active() && dados->IsEmpty())
            semLinha << classe + u'.' + grade->objectName() + QStringLiteral(": lista vazia");
        if (!grade->isVisible() || !grade->Model() || !dados || !dados->Active() || dados->IsEmpty()
            || dados->State() != DataSetState::Browse || dados->ChangeCount() > 0)
            continue;
        const QString tabela = dados->UpdateTable().toUpper();
        QStringList chave = dados->KeyFields();
        if (chave.isEmpty())
            chave = Coluna(outra,
                QStringLiteral("SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C JOIN "
                               "RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE "
                               "C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                               "ORDER BY S.RDB$FIELD_POSITION"),
                { tabela });
        QVariantList valoresChave;
        for (const QString& campo : chave)
            if (dados->FieldIndex(campo) >= 0 && !dados->FieldByName(campo).Value().isNull())
                valoresChave << dados->FieldByName(campo).Value();
        if (chave.isEmpty() || valoresChave.size() != chave.size()) {
            semLinha << classe + QStringLiteral(": sem a chave de ") + tabela;
            continue;
        }
        const QStringList colunas = Coluna(outra,
            QStringLiteral("SELECT R.RDB$FIELD_NAME FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
                           "F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = ? AND "
                           "F.RDB$COMPUTED_BLR IS NULL"),
            { tabela });
        const int linha = grade->currentIndex().isValid() ? grade->currentIndex().row() : 0;
        for (int coluna = 0; coluna < grade->model()->columnCount(); ++coluna) {
            const int campo = grade->Model()->fieldOfColumn(coluna);
            if (campo < 0)
                continue;
            const FieldDef& def = dados->FieldDefs().at(campo);
            const QString antigo = dados->CurrentValue(campo).toString();
            const QString mostrado = grade->model()->data(grade->model()->index(linha, coluna)).toString();
            if (def.type != FieldType::String || def.size < 3 || !colunas.contains(def.name.toUpper())
                || chave.contains(def.name, Qt::CaseInsensitive) || antigo.trimmed().isEmpty()
                || mostrado.trimmed().compare(antigo.trimmed(), Qt::CaseInsensitive) != 0)
                continue;
            const QString novo
                = antigo.trimmed().chopped(1) + (antigo.trimmed().endsWith(u'X') ? u'Y' : u'X');
            QStringList condicoes;
            for (const QString& parte : chave)
                condicoes << parte + QStringLiteral(" = ?");
            // Names from the database's own catalogue; the values bound.
            const QString atualizar = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
                                          .arg(tabela, def.name, condicoes.join(QStringLiteral(" AND ")));
            const auto gravar = [&](const QVariant& valor) {
                fb::Transaction transacao(outra);
                const qint64 linhas
                    = fb::ExecuteSql(transacao, atualizar, QVariantList { valor } + valoresChave);
                transacao.Commit();
                return linhas;
            };
            try {
                if (gravar(novo) != 1)
                    continue;
            } catch (const std::exception&) {
                continue; // a rule of the table refuses the changed text: another column
            }
            // The user goes to another window (a look-up, another program) and comes back.
            QDialog outraJanela;
            outraJanela.setWindowModality(Qt::ApplicationModal);
            outraJanela.show();
            const bool foi = QTest::qWaitForWindowActive(&outraJanela);
            outraJanela.close();
            janela.window()->activateWindow();
            const bool voltou = QTest::qWaitForWindowActive(janela.window());
            // The program idle again, waiting for the user: when a window re-reads its lists.
            QEventLoop ocioso;
            QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                &ocioso, &QEventLoop::quit);
            ocioso.exec();
            const QModelIndex agora = grade->currentIndex();
            const QString visto = agora.isValid()
                ? grade->model()->data(grade->model()->index(agora.row(), coluna)).toString().trimmed()
                : QString();
            const QString onde = classe + u'.' + tabela + u'.' + def.name;
            if (!foi || !voltou)
                falhas << onde + QStringLiteral(": a janela não foi ativada de novo");
            else if (visto != novo)
                falhas << onde + QStringLiteral(": mostra \"") + visto + QStringLiteral("\", a tabela tem \"")
                        + novo + u'"';
            else
                cobertas << onde;
            gravar(antigo);
            return;
        }
        semLinha << classe + QStringLiteral(": nenhum texto de ") + tabela
                + QStringLiteral(" na linha mostrada");
    }
}

} // namespace

// Each group bar window that shows stored rows in browse mode shows them as the tables hold them
// once it is activated again: a value another workstation changed on the row shown is shown new,
// found without naming the windows.
TEST_F(ProgramaLigado, CadaJanelaMostraALinhaComoEstaNaTabelaAoSerAtivada)
{
    const test::LinhasQueADemoNaoTem linhas; // every list with a row to change
    fb::ConnectParams parametros;
    parametros.database = demo->databasePath;
    fb::Connection outra;
    outra.Open(parametros);
    QStringList falhas;
    QStringList cobertas;
    QStringList semLinha;
    QPointer<QWidget> vista;
    QTimer vigia;
    vigia.setInterval(20);
    bool ocupado = false;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (ocupado || !modal || !modal->isVisible() || modal == vista)
            return;
        ocupado = true;
        vista = modal;
        if (!Classe(*modal).startsWith(u'Q'))
            ConferirReleitura(*modal, outra, falhas, cobertas, semLinha);
        (*dialogos)->choiceAnswers = { 1, 1, 1 };
        if (vista)
            modal->close();
        ocupado = false;
    });
    vigia.start();
    TBarraGrupos* barra = Principal().BarraGrupos();
    for (int grupo = 0; grupo < barra->QuantidadeGrupos(); ++grupo)
        for (QToolButton* item : barra->Itens(grupo)) {
            if (item->objectName() == u"BtnGerarTxt" || item->objectName() == u"BtnAnalisador")
                continue;
            SCOPED_TRACE(item->objectName().toStdString());
            Clicar(grupo, item->objectName());
            if (QWidget* janela = JanelaMdi()) {
                ocupado = true;
                ConferirReleitura(*janela, outra, falhas, cobertas, semLinha);
                ocupado = false;
                (*dialogos)->choiceAnswers = { 1, 1, 1 };
                if (QMdiSubWindow* sub = Principal().AreaMdi()->currentSubWindow())
                    sub->close();
                for (int passo = 0; passo < 3; ++passo)
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
    vigia.stop();
    (*dialogos)->choiceAnswers.clear();
    std::printf("releitura: %s\nnão conferidas: %s\n", qPrintable(cobertas.join(u' ')),
        qPrintable(semLinha.join(QStringLiteral(" | "))));
    // Entidades (a child window), Município and the register and settings windows over a table.
    EXPECT_GE(cobertas.size(), 8) << cobertas.join(u'|').toStdString();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

} // namespace SICOM_UNITY_ID
