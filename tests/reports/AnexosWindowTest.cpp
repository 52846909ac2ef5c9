/*
 * Drives the annex catalogue window TFrmAnexos through its own widgets and checks what each
 * printed report receives. The AnexosWindow fixture swaps the reports of four catalogue classes
 * for recorders that copy the request and the catalogue's scope, dates and signature regions into
 * impressoes. A test picks a tab and row, a scope and a month, clicks "Imprimir", then reads the
 * recorded Impressao entries or the messages gathered in dialogos. Signature rows are written to
 * the store beforehand with GravarAssinatura. TearDown deletes the window and clears the report
 * registry, and one test outside the fixture checks the registry that RegistrarRelatoriosAnexos
 * fills.
 */
#include "reports/AnexosFixture.h"

#include "core/base/Funcoes.h"
#include "core/base/Relogio.h"
#include "reports/AcompOrcamentario.h"
#include "reports/MolduraRelatorio.h"
#include "reports/RegistroAnexos.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportRowSource.h"
#include "reports/UAnexos.h"
#include "reports/UDefineAssina.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTest>

using namespace sicom;

namespace SICOM_UNITY_ID {

using sicom::test::AnexosFixture;
using sicom::testing::QuandoModalAbrir;

namespace {

// What a report saw of the catalogue when it was printed.
struct Impressao
{
    // classe is the name the recorder was registered under, so a test can tell which catalogue
    // entry printed; the other fields are copied from the request and the catalogue at the moment
    // of printing.
    QString classe;
    int tag = 0;
    bool comSelecao = false;
    QString codEmp, codEmpresas, mesAtu, dataIni, dataFim, dataAssinatura;
    // The member entities the catalogue publishes for a group scope, in the order it holds them.
    QList<int> membros;
    bool esq = false, cen = false, dir = false;
    // The name in slot 0, the left one, of the signatures the catalogue prints with;
    // GravarAssinatura puts its name argument in that slot.
    QString nomeEsquerda;
};

// Window fixture whose SetUp replaces four annex reports with recorders, so printing never builds
// a real report unless a test registers one itself.
class AnexosWindow : public AnexosFixture
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp leaves no usable database, so nothing more is
        // registered.
        AnexosFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Clears the registry first, so no report registered by an earlier test can answer for a
        // class; classes absent from the loop below then have no report at all.
        LimparRelatoriosAnexos();
        // Only these four classes record; other entries print with whatever a test registers or
        // warn that no report is available.
        for (const char* classe :
            { "TFrmPrest_Anexo_I", "TFrmMen_Anexo_III", "TFrmMediaFicha", "TLrfSimplesReceita" })
            RegistrarRelatorioAnexo(QLatin1String(classe), [this, classe](const PedidoAnexo& pedido) {
                Impressao impressao;
                impressao.classe = QLatin1String(classe);
                impressao.tag = pedido.tag;
                // Only whether a selection was passed is kept, not its content.
                impressao.comSelecao = pedido.selecao != nullptr;
                const TFrmAnexos& c = pedido.catalogo;
                impressao.codEmp = c.CodEMP;
                impressao.codEmpresas = c.CodEMPRESAS;
                impressao.membros = c.MembrosGrupo;
                impressao.mesAtu = c.MesATU;
                impressao.dataIni = c.DataIni;
                impressao.dataFim = c.DataFim;
                impressao.dataAssinatura = c.vsDataAssinatura;
                impressao.esq = c.RegiaoESQ;
                impressao.cen = c.RegiaoCEN;
                impressao.dir = c.RegiaoDIR;
                // Index 0 is the left slot, matching linha[0] in GravarAssinatura.
                impressao.nomeEsquerda = c.AssinaturasImpressao[0].nome;
                impressoes << impressao;
            });
    }

    void TearDown() override
    {
        // janela is a QPointer, so data() is null once the window is gone, and deleting null does
        // nothing.
        delete janela.data();
        // Cleared after the window so that nothing registered here outlives the test.
        LimparRelatoriosAnexos();
        AnexosFixture::TearDown();
    }

    // Shows the window at a fixed size, because CliqueNaCaixa clicks at positions taken from the
    // lists' drawn item rectangles.
    TFrmAnexos& Abrir()
    {
        janela = TFrmAnexos::Criar();
        janela->resize(1200, 760);
        janela->show();
        return *janela;
    }

    // Highlights an entry of a tab.
    void Escolher(int aba, int linha)
    {
        // The tab is set first because it decides which month list EdtMes holds; the array order
        // maps tab index 0, 1 and 2 to its list, so aba must be one of those three.
        janela->PageControl->setCurrentIndex(aba);
        QListWidget* listas[] = { janela->CheckAnexosINS, janela->CheckAnexosBAL, janela->CheckAnexosLRF };
        // Setting the current row is the highlight; as RealceMarcaUmItemMostraNotaEDigitacao
        // checks, the window answers by ticking that entry alone.
        listas[aba]->setCurrentRow(linha);
    }

    void Entidade(const QString& codigo)
    {
        // The radio is clicked before the code is typed because a change of scope clears the other
        // scope's code and name, as EscopoMostraSoOPainelEscolhidoELimpaOsOutros shows. The code
        // is only typed; EdtEmpresaExit is not called here.
        janela->RbEntidade->click();
        janela->EdtEmpresa->setText(codigo);
    }

    void Grupo(const QString& codigo)
    {
        janela->RbGrupo->click();
        janela->EdtGrupo->setText(codigo);
    }

    // A click on an entry's check box, where the list's own drawing puts it.
    static void CliqueNaCaixa(QListWidget* lista, int linha)
    {
        // Scrolls the item into view first so its visual rectangle lies inside the viewport and
        // the click reaches it.
        QListWidgetItem* item = lista->item(linha);
        lista->scrollToItem(item);
        // The option is built with the same features the list uses to draw a checkable text entry,
        // so the style returns the check indicator rectangle where it is actually painted.
        QStyleOptionViewItem opcao;
        opcao.initFrom(lista);
        opcao.rect = lista->visualItemRect(item);
        opcao.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay
            | QStyleOptionViewItem::WrapText;
        opcao.text = item->text();
        opcao.checkState = item->checkState();
        const QRect caixa
            = lista->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, lista);
        // Item rectangles are in viewport coordinates, hence the click goes to the viewport rather
        // than to the list.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, caixa.center());
    }

    // Row indexes of the ticked entries in ascending order; an empty list when none is ticked.
    static QList<int> Marcados(QListWidget* lista)
    {
        QList<int> marcados;
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->checkState() == Qt::Checked)
                marcados << i;
        return marcados;
    }

    QPointer<TFrmAnexos> janela;
    // Filled by the recorders in printing order, one entry per report opened.
    QList<Impressao> impressoes;
};

// Checks the three tabs' entry counts, the month list and which entries have no check box. Here
// INS rows 10 to 13 and 32 to 38 and BAL row 1 are the ones without ItemIsUserCheckable: 4 + 7 + 1
// = 12, the twelve that CadaEntradaQueImprimeTemSeuRelatorio subtracts from 61.
TEST_F(AnexosWindow, ListasMesesEItensAcinzentados)
{
    TFrmAnexos& j = Abrir();
    Capturar(j, QStringLiteral("TFrmAnexos"));
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Anexos"));
    // FrmAnexos is expected to point at the window just created.
    EXPECT_EQ(FrmAnexos, &j);
    EXPECT_EQ(j.CheckAnexosINS->count(), 40);
    EXPECT_EQ(j.CheckAnexosBAL->count(), 19);
    EXPECT_EQ(j.CheckAnexosLRF->count(), 2);
    EXPECT_EQ(j.PageControl->tabText(0), QStringLiteral("Anexos (I.N. 35/2011)"));
    EXPECT_EQ(j.PageControl->tabText(2), QStringLiteral("LRF - Simples"));
    EXPECT_EQ(j.CheckAnexosINS->item(39)->text(),
        QStringLiteral("Comparativo da Receita Orçada e a Receita Arrecadada - Por Bimestre"));
    EXPECT_EQ(j.EdtMes->count(), 12);
    EXPECT_EQ(j.EdtMes->itemText(2), QStringLiteral("03 - MARÇO"));
    EXPECT_EQ(j.EdtMes->currentIndex(), 0);
    EXPECT_FALSE(j.CheckData->isChecked());
    EXPECT_TRUE(j.CheckUltimaData->isChecked());
    for (int i = 0; i < j.CheckAnexosINS->count(); ++i) {
        // Row i should lack a check box exactly when it falls in one of these two ranges.
        const bool cinza = (i >= 10 && i <= 13) || (i >= 32 && i <= 38);
        EXPECT_EQ(!(j.CheckAnexosINS->item(i)->flags() & Qt::ItemIsUserCheckable), cinza) << i;
    }
    for (int i = 0; i < j.CheckAnexosBAL->count(); ++i)
        EXPECT_EQ(!(j.CheckAnexosBAL->item(i)->flags() & Qt::ItemIsUserCheckable), i == 1) << i;
}

// Annexes and Balancetes share the twelve-month list and keep the chosen month between them. The
// LRF tab swaps in six bimesters at index 0, and coming back from it resets to the first month
// rather than carrying index 3 over. GbVinculo shows only on the Balancetes tab.
TEST_F(AnexosWindow, TrocarDeAbaGuardaOMesEntreListasDeMeses)
{
    TFrmAnexos& j = Abrir();
    EXPECT_TRUE(j.GbVinculo->isHidden());
    j.EdtMes->setCurrentIndex(2);
    j.PageControl->setCurrentIndex(TFrmAnexos::AbaBalancetes);
    EXPECT_EQ(j.EdtMes->count(), 12);
    EXPECT_EQ(j.EdtMes->currentText(), QStringLiteral("03 - MARÇO"));
    EXPECT_FALSE(j.GbVinculo->isHidden());
    j.EdtMes->setCurrentIndex(5);
    j.PageControl->setCurrentIndex(TFrmAnexos::AbaAnexos);
    EXPECT_EQ(j.EdtMes->currentText(), QStringLiteral("06 - JUNHO"));
    // Bimesters take the months' place from the first row, and months theirs.
    j.PageControl->setCurrentIndex(TFrmAnexos::AbaLrf);
    EXPECT_EQ(j.EdtMes->count(), 6);
    EXPECT_EQ(j.EdtMes->itemText(1), QStringLiteral("2º Bimestre"));
    EXPECT_EQ(j.EdtMes->currentIndex(), 0);
    EXPECT_TRUE(j.GbVinculo->isHidden());
    j.EdtMes->setCurrentIndex(3);
    j.PageControl->setCurrentIndex(TFrmAnexos::AbaBalancetes);
    EXPECT_EQ(j.EdtMes->count(), 12);
    EXPECT_EQ(j.EdtMes->currentIndex(), 0);
    EXPECT_FALSE(j.GbVinculo->isHidden());
}

// Registers the real TFrmAcompOrc opener for Balancetes row 18, the last of 19 entries. The
// consolidated signature row "0" is written so that no "Definir Assinaturas?" question comes
// first. Month index 1 is February, so the dialog must show 28/02/2017.
TEST_F(AnexosWindow, AcompanhamentoAbreNoUltimoDiaDoMesDoCatalogo)
{
    GravarAssinatura(QStringLiteral("0"), QStringLiteral("CONSOLIDADO"));
    RegistrarRelatorioAnexo(QStringLiteral("TFrmAcompOrc"), TFrmAcompOrc::Abrir);
    TFrmAnexos& j = Abrir();
    j.EdtMes->setCurrentIndex(1);
    Escolher(TFrmAnexos::AbaBalancetes, 18);
    QString dataMostrada = QStringLiteral("(não aberto)");
    // Reads the date and rejects the modal, so the click returns instead of waiting on the dialog.
    QuandoModalAbrir<TFrmAcompOrc>([&dataMostrada](TFrmAcompOrc& dialogo) {
        dataMostrada = dialogo.dataref->text();
        dialogo.reject();
    });
    j.BtnImprimir->click();
    EXPECT_EQ(dataMostrada, QStringLiteral("28/02/2017"));
}

// A highlight ticks only that entry and unticks the previous one. Row 6 shows BtnDigita and row 3
// hides it. Rows 10 and 38 and Balancetes row 1 show why they do not print here, and Balancetes
// row 2 clears the message.
TEST_F(AnexosWindow, RealceMarcaUmItemMostraNotaEDigitacao)
{
    TFrmAnexos& j = Abrir();
    Escolher(TFrmAnexos::AbaAnexos, 6);
    EXPECT_EQ(j.CheckAnexosINS->item(6)->checkState(), Qt::Checked);
    EXPECT_FALSE(j.BtnDigita->isHidden());
    Escolher(TFrmAnexos::AbaAnexos, 3);
    EXPECT_EQ(j.CheckAnexosINS->item(6)->checkState(), Qt::Unchecked);
    EXPECT_EQ(j.CheckAnexosINS->item(3)->checkState(), Qt::Checked);
    EXPECT_TRUE(j.BtnDigita->isHidden());
    Escolher(TFrmAnexos::AbaAnexos, 10);
    EXPECT_EQ(j.LabMensagem->text(), QStringLiteral("Este Relatório esta disponivel Somente no TESKO!"));
    Escolher(TFrmAnexos::AbaAnexos, 38);
    EXPECT_TRUE(
        j.LabMensagem->text().startsWith(QStringLiteral("Este Relatório esta disponivel no Módulo LC 101.")));
    Escolher(TFrmAnexos::AbaBalancetes, 1);
    EXPECT_TRUE(j.LabMensagem->text().startsWith(QStringLiteral("Para imprimir a Conciliação Bancária")));
    Escolher(TFrmAnexos::AbaBalancetes, 2);
    EXPECT_TRUE(j.LabMensagem->text().isEmpty());
}

// A click on an entry's box does what a click on its text does: the entry is highlighted, its
// mark is the only one, and "Imprimir" prints it (the box used to tick alone, and "Imprimir"
// then printed nothing and said nothing).
TEST_F(AnexosWindow, CliqueNaCaixaRealcaOItemEDesmarcaOsOutros)
{
    GravarAssinatura(QStringLiteral("0"), QStringLiteral("CONSOLIDADO"));
    TFrmAnexos& j = Abrir();
    Escolher(TFrmAnexos::AbaAnexos, 3);
    CliqueNaCaixa(j.CheckAnexosINS, 6);
    EXPECT_EQ(j.CheckAnexosINS->currentRow(), 6);
    EXPECT_TRUE(j.CheckAnexosINS->item(6)->isSelected());
    EXPECT_EQ(Marcados(j.CheckAnexosINS), QList<int> { 6 });
    // Row 6 is the entry that shows BtnDigita, so the button being visible proves the highlight's
    // side effects ran for a box click too.
    EXPECT_FALSE(j.BtnDigita->isHidden()); // what the highlight shows came with it
    // The box of the highlighted entry cannot untick it: the mark mirrors the highlight.
    CliqueNaCaixa(j.CheckAnexosINS, 6);
    EXPECT_EQ(j.CheckAnexosINS->currentRow(), 6);
    EXPECT_EQ(Marcados(j.CheckAnexosINS), QList<int> { 6 });

    j.PageControl->setCurrentIndex(TFrmAnexos::AbaBalancetes);
    CliqueNaCaixa(j.CheckAnexosBAL, 2);
    EXPECT_EQ(j.CheckAnexosBAL->currentRow(), 2);
    EXPECT_EQ(Marcados(j.CheckAnexosBAL), QList<int> { 2 });
    j.BtnImprimir->click();
    // On failure the collected dialog texts are printed, since a refusal or warning would explain
    // why nothing was recorded.
    ASSERT_EQ(impressoes.size(), 1) << dialogos->Texts().join(u'\n').toStdString();
    EXPECT_EQ(impressoes[0].classe, QStringLiteral("TFrmMen_Anexo_III"));
    // An entry printed by another system has no box; a click there highlights it as before.
    CliqueNaCaixa(j.CheckAnexosBAL, 1);
    EXPECT_EQ(j.CheckAnexosBAL->currentRow(), 1);
    EXPECT_EQ(Marcados(j.CheckAnexosBAL), QList<int>());

    // The helper's click lands on the box, not on the text: without the window's handler the box
    // alone ticks and the highlight stays where it was, as it did before.
    QObject::disconnect(j.CheckAnexosBAL, &QListWidget::itemChanged, &j, nullptr);
    CliqueNaCaixa(j.CheckAnexosBAL, 3);
    EXPECT_EQ(j.CheckAnexosBAL->currentRow(), 1);
    EXPECT_EQ(Marcados(j.CheckAnexosBAL), QList<int> { 3 });
}

// Every entry of the catalogue that prints here opens its own report: none is left saying it is
// not available yet.
TEST(CatalogoAnexos, CadaEntradaQueImprimeTemSeuRelatorio)
{
    // Clears before and after because this test has no fixture, and the registry must hold only
    // what RegistrarRelatoriosAnexos adds.
    LimparRelatoriosAnexos();
    RegistrarRelatoriosAnexos();
    const QStringList classes = TFrmAnexos::ClassesDosRelatorios();
    EXPECT_EQ(classes.size(), 49); // 40 + 19 + 2 entries, less the 12 printed by other systems
    for (const QString& classe : classes)
        EXPECT_TRUE(static_cast<bool>(RelatorioAnexo(classe))) << classe.toStdString();
    LimparRelatoriosAnexos();
}

TEST_F(AnexosWindow, EscopoMostraSoOPainelEscolhidoELimpaOsOutros)
{
    TFrmAnexos& j = Abrir();
    EXPECT_TRUE(j.RbConsolidado->isChecked());
    EXPECT_TRUE(j.PnEmpresa->isHidden());
    EXPECT_TRUE(j.PnGrupo->isHidden());
    Entidade(QStringLiteral("1"));
    // The name is only looked up on exit from the field, so the test calls the handler directly.
    j.EdtEmpresaExit();
    EXPECT_EQ(j.NomeEmpresa->text(), QStringLiteral("PREFEITURA MUNICIPAL"));
    EXPECT_FALSE(j.PnEmpresa->isHidden());
    Escolher(TFrmAnexos::AbaBalancetes, 1);
    Capturar(j, QStringLiteral("TFrmAnexosBalancetes"));
    EXPECT_TRUE(j.PnGrupo->isHidden());
    Grupo(QStringLiteral("3"));
    j.EdtGrupoExit();
    EXPECT_EQ(j.NomeGrupo->text(), QStringLiteral("FUNDOS"));
    EXPECT_TRUE(j.EdtEmpresa->text().isEmpty());
    EXPECT_EQ(j.NomeEmpresa->text(), QStringLiteral("???"));
    EXPECT_TRUE(j.PnEmpresa->isHidden());
    EXPECT_FALSE(j.PnGrupo->isHidden());
    j.RbConsolidado->click();
    EXPECT_TRUE(j.EdtGrupo->text().isEmpty());
    EXPECT_EQ(j.NomeGrupo->text(), QStringLiteral("???"));
}

TEST_F(AnexosWindow, ImprimirRecusaEscopoIncompleto)
{
    // Each case fills one scope and expects a single "Atenção" message. Group 4 exists but has no
    // members and group 98 does not exist, yet both give the same message; "0099" is reported as
    // "99", without its leading zeros.
    const struct
    {
        int escopo;
        const char* codigo;
        const char* mensagem;
    } casos[] = {
        { TFrmAnexos::Entidade, "", "Empresa deve ser informada!" },
        { TFrmAnexos::Grupo, "", "Grupo deve ser informado!" },
        { TFrmAnexos::Grupo, "4", "Nenhuma Empresa foi Encontrada Nesse Grupo!" },
        { TFrmAnexos::Grupo, "98", "Nenhuma Empresa foi Encontrada Nesse Grupo!" },
        { TFrmAnexos::Entidade, "0099",
            "A entidade \"99\" não está cadastrada. Informe uma entidade existente." },
    };
    TFrmAnexos& j = Abrir();
    Escolher(TFrmAnexos::AbaAnexos, 0);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        // Cleared on every pass so the size check counts only this click's dialogs.
        dialogos->records.clear();
        if (caso.escopo == TFrmAnexos::Entidade)
            Entidade(QString::fromLatin1(caso.codigo));
        else
            Grupo(QString::fromLatin1(caso.codigo));
        j.BtnImprimir->click();
        ASSERT_EQ(dialogos->records.size(), 1);
        EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Atenção"));
        EXPECT_EQ(dialogos->records[0].text, QString::fromUtf8(caso.mensagem));
    }
    // No case got far enough to print or to touch the signature store: the file is still absent.
    EXPECT_TRUE(impressoes.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ArquivoAssinatura()));
}

// "0001" reaches the report as "1", and an entity scope leaves codEmpresas empty. Month index 1
// gives month "02", dotted dates from 01.02.2017 to 28.02.2017 and the signature date written out.
// The row stored under key "1" is found, so no dialog appears, and its left and centre slots are
// turned on.
TEST_F(AnexosWindow, EntidadeDigitadaComZerosEAssinaturasDaEntidade)
{
    GravarAssinatura(QStringLiteral("1"), QStringLiteral("DA PREFEITURA"), true);
    TFrmAnexos& j = Abrir();
    Entidade(QStringLiteral("0001"));
    Escolher(TFrmAnexos::AbaAnexos, 0);
    j.EdtMes->setCurrentIndex(1);
    j.BtnImprimir->click();
    ASSERT_EQ(impressoes.size(), 1);
    const Impressao& p = impressoes[0];
    EXPECT_EQ(p.classe, QStringLiteral("TFrmPrest_Anexo_I"));
    EXPECT_EQ(p.codEmp, QStringLiteral("1"));
    EXPECT_TRUE(p.codEmpresas.isEmpty());
    EXPECT_EQ(p.mesAtu, QStringLiteral("02"));
    EXPECT_EQ(p.dataIni, QStringLiteral("01.02.2017"));
    EXPECT_EQ(p.dataFim, QStringLiteral("28.02.2017"));
    EXPECT_EQ(p.dataAssinatura, QStringLiteral("28 de Fevereiro de 2017"));
    EXPECT_EQ(p.tag, 0);
    EXPECT_TRUE(p.esq);
    EXPECT_TRUE(p.cen);
    EXPECT_FALSE(p.dir);
    EXPECT_EQ(p.nomeEsquerda, QStringLiteral("DA PREFEITURA"));
    EXPECT_TRUE(dialogos->records.isEmpty());
}

// Group 3 holds entities 3 and 5, so the report gets codEmp "0", the list "(3,5) " with its
// trailing space, and both members. The row stored under "G3" is used in preference to the
// consolidated "0". With March chosen, tag is 3.
TEST_F(AnexosWindow, GrupoPublicaOsMembrosEUsaAsAssinaturasDoGrupo)
{
    GravarAssinatura(QStringLiteral("0"), QStringLiteral("CONSOLIDADO"));
    GravarAssinatura(QStringLiteral("G3"), QStringLiteral("DO GRUPO"));
    TFrmAnexos& j = Abrir();
    Grupo(QStringLiteral("3"));
    Escolher(TFrmAnexos::AbaBalancetes, 2);
    j.EdtMes->setCurrentIndex(2);
    j.BtnImprimir->click();
    ASSERT_EQ(impressoes.size(), 1);
    const Impressao& p = impressoes[0];
    EXPECT_EQ(p.classe, QStringLiteral("TFrmMen_Anexo_III"));
    EXPECT_EQ(p.codEmp, QStringLiteral("0"));
    EXPECT_EQ(p.codEmpresas, QStringLiteral("(3,5) "));
    EXPECT_EQ(p.membros, (QList<int> { 3, 5 }));
    EXPECT_EQ(p.tag, 3);
    EXPECT_EQ(p.dataAssinatura, QStringLiteral("31 de Março de 2017"));
    EXPECT_EQ(p.nomeEsquerda, QStringLiteral("DO GRUPO"));
}

TEST_F(AnexosWindow, DataDaAssinaturaPorBimestreEDeHoje)
{
    // Fixes the clock, so that the date used when "last day" is unticked is known.
    const RelogioDeTeste relogio(QDateTime(QDate(2018, 2, 7), QTime(23, 59, 59)));
    GravarAssinatura(QStringLiteral("0"), QStringLiteral("CONSOLIDADO"));
    TFrmAnexos& j = Abrir();
    // LRF row 0 with bimester index 1 signs on the last day of April and gets tag 2, with no month
    // or end date. Index 5 signs on 31 December. With CheckUltimaData unticked, the signature date
    // is the clock's day. Balancetes row 14 prints TFrmMediaFicha.
    Escolher(TFrmAnexos::AbaLrf, 0);
    j.EdtMes->setCurrentIndex(1);
    j.BtnImprimir->click();
    j.EdtMes->setCurrentIndex(5);
    j.BtnImprimir->click();
    j.CheckUltimaData->setChecked(false);
    j.BtnImprimir->click();
    Escolher(TFrmAnexos::AbaBalancetes, 14);
    j.BtnImprimir->click();
    ASSERT_EQ(impressoes.size(), 4);
    EXPECT_EQ(impressoes[0].dataAssinatura, QStringLiteral("30 de Abril de 2017"));
    EXPECT_EQ(impressoes[0].tag, 2);
    EXPECT_TRUE(impressoes[0].mesAtu.isEmpty());
    EXPECT_TRUE(impressoes[0].dataFim.isEmpty());
    EXPECT_EQ(impressoes[1].dataAssinatura, QStringLiteral("31 de Dezembro de 2017"));
    EXPECT_EQ(
        impressoes[2].dataAssinatura, QStringLiteral("7 de Fevereiro de 2018")); // the day it is printed
    EXPECT_EQ(impressoes[3].classe, QStringLiteral("TFrmMediaFicha"));
    EXPECT_EQ(impressoes[3].tag, 0); // this report takes no month
}

// Day without a leading zero, month name in Portuguese with a capital, and 29 February in a leap
// year.
TEST_F(AnexosWindow, MesesEscritosCorretamente)
{
    EXPECT_EQ(TFrmAnexos::DataPorExtenso(QDate(2017, 3, 5)), QStringLiteral("5 de Março de 2017"));
    EXPECT_EQ(TFrmAnexos::DataPorExtenso(QDate(2016, 2, 29)), QStringLiteral("29 de Fevereiro de 2016"));
}

// Each entry warns in one "Atenção" message and prints nothing. Rows 10 and 38 and Balancetes row
// 1 are printed by other systems. INS row 2 is an ordinary entry whose class has no report
// registered in this fixture. The "0" signature row keeps the signature question out of the count.
TEST_F(AnexosWindow, ItensSemRelatorioAvisamENaoImprimem)
{
    GravarAssinatura(QStringLiteral("0"), QStringLiteral("CONSOLIDADO"));
    const struct
    {
        int aba;
        int linha;
        const char* inicio;
    } casos[] = {
        { TFrmAnexos::AbaAnexos, 10, "Este Relatório esta disponivel no TESKO!\rImpressão Cancelada!" },
        { TFrmAnexos::AbaAnexos, 38, "Este Relatório esta disponivel no Módulo LC 101.\r" },
        { TFrmAnexos::AbaBalancetes, 1, "Para imprimir a Conciliação Bancária acesse o módulo CONTAS" },
        { TFrmAnexos::AbaAnexos, 2,
            "O relatório \"ANEXO III - Balancete de Verificação do Sistema Orçamentário\" ainda não está "
            "disponível" },
    };
    TFrmAnexos& j = Abrir();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.inicio);
        dialogos->records.clear();
        Escolher(caso.aba, caso.linha);
        j.BtnImprimir->click();
        ASSERT_EQ(dialogos->records.size(), 1);
        EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Atenção"));
        EXPECT_TRUE(dialogos->records[0].text.startsWith(QString::fromUtf8(caso.inicio)));
    }
    EXPECT_TRUE(impressoes.isEmpty());
}

// The proposed PDF name of an annex carries the entity and the month it was printed for, so
// that April's file does not take the place of March's, nor one entity's another's.
TEST_F(AnexosWindow, NomePropostoDoPdfTrazEntidadeEMes)
{
    // Replaces the recorder with a minimal real report so that RBPrint opens the preview and its
    // PDF action can be triggered.
    RegistrarRelatorioAnexo(QStringLiteral("TFrmPrest_Anexo_I"), [](const PedidoAnexo& pedido) {
        Report relatorio;
        relatorio.title = QStringLiteral("TCE MS - ANEXO I");
        relatorio.rows = std::make_shared<TableRowSource>(QStringList { QStringLiteral("NOME") });
        RBPrint(relatorio, pedido.catalogo);
    });
    struct Caso
    {
        const char* entidade;
        int mes; // index of the month list
        const char* escopoNoNome;
        const char* mesNoNome;
    };
    // "0001" and "1" both become "ENTIDADE 0001", so the code is padded to four digits. Month
    // index 2 is 2017-03 and index 3 is 2017-04.
    const Caso casos[] = {
        { "0001", 2, "ENTIDADE 0001", "2017-03" },
        { "1", 3, "ENTIDADE 0001", "2017-04" },
        { "0005", 2, "ENTIDADE 0005", "2017-03" },
    };
    TFrmAnexos& j = Abrir();
    QStringList nomes;
    for (const Caso& caso : casos) {
        Entidade(QString::fromUtf8(caso.entidade));
        Escolher(TFrmAnexos::AbaAnexos, 0);
        j.EdtMes->setCurrentIndex(caso.mes);
        dialogos->records.clear();
        // The handler triggers the PDF export and then closes the preview; the save dialog is
        // recorded in dialogos and comes back cancelled.
        QuandoModalAbrir<ReportPreview>([](ReportPreview& preview) {
            preview.findChild<QAction*>(QStringLiteral("ActPdf"))->trigger(); // picker cancelled
            preview.accept();
        });
        j.BtnImprimir->click();
        QString proposto;
        for (const auto& registro : dialogos->records)
            if (registro.kind == QStringLiteral("savefile"))
                proposto = QFileInfo(registro.text).fileName();
        EXPECT_EQ(proposto,
            QStringLiteral("TCE MS - ANEXO I - %1 - %2.pdf")
                .arg(QString::fromUtf8(caso.escopoNoNome), QString::fromUtf8(caso.mesNoNome)));
        nomes << proposto;
    }
    // Three different entity and month pairs must give three different names.
    nomes.removeDuplicates();
    EXPECT_EQ(nomes.size(), 3);
}

// Without a stored row, the answer "no" still prints, but with all three regions off; the question
// is the only dialog.
TEST_F(AnexosWindow, SemAssinaturaRespostaNaoImprimeSemRegioes)
{
    TFrmAnexos& j = Abrir();
    Escolher(TFrmAnexos::AbaAnexos, 0);
    dialogos->questionAnswers = { false };
    j.BtnImprimir->click();
    ASSERT_EQ(impressoes.size(), 1);
    EXPECT_FALSE(impressoes[0].esq || impressoes[0].cen || impressoes[0].dir);
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Definir Assinaturas?"));
}

TEST_F(AnexosWindow, RespostaSimAbreAJanelaEImprimeDepoisDeGravar)
{
    TFrmAnexos& j = Abrir();
    Entidade(QStringLiteral("2"));
    Escolher(TFrmAnexos::AbaAnexos, 0);
    // "Yes" opens TFDefineAssina for entity 2. Confirming there with a left name and the right
    // slot unticked makes the print use that name with left on and right off.
    dialogos->questionAnswers = { true };
    bool abriu = false;
    QuandoAbrir<TFDefineAssina>([&](TFDefineAssina& assina) {
        abriu = true;
        EXPECT_EQ(assina.LabEMP->text(), QStringLiteral(" Empresa: 2 - CAMARA MUNICIPAL"));
        assina.EdtNome[0]->setText(QStringLiteral("PRESIDENTE"));
        assina.Check[2]->setChecked(false);
        assina.BtnConfirma->click();
        assina.BtnFechar->click();
    });
    j.BtnImprimir->click();
    EXPECT_TRUE(abriu);
    ASSERT_EQ(impressoes.size(), 1);
    EXPECT_EQ(impressoes[0].nomeEsquerda, QStringLiteral("PRESIDENTE"));
    EXPECT_TRUE(impressoes[0].esq);
    EXPECT_FALSE(impressoes[0].dir);
}

TEST_F(AnexosWindow, RespostaSimEJanelaFechadaSemGravarNaoImprime)
{
    TFrmAnexos& j = Abrir();
    Escolher(TFrmAnexos::AbaAnexos, 0);
    dialogos->questionAnswers = { true };
    // Closing without confirming saves nothing, and nothing is printed.
    QuandoAbrir<TFDefineAssina>([](TFDefineAssina& assina) { assina.BtnFechar->click(); });
    j.BtnImprimir->click();
    EXPECT_TRUE(impressoes.isEmpty());
}

TEST_F(AnexosWindow, ImprimirSemItemRealcadoSoVerifica)
{
    TFrmAnexos& j = Abrir();
    // With no entry highlighted, the signature question is still asked, but no report runs.
    j.CheckAnexosINS->setCurrentRow(-1);
    dialogos->questionAnswers = { false };
    j.BtnImprimir->click();
    EXPECT_TRUE(impressoes.isEmpty());
    ASSERT_EQ(dialogos->records.size(), 1);
    EXPECT_EQ(dialogos->records[0].caption, QStringLiteral("Definir Assinaturas?"));
}

// RETORNA_FILTRO adds one " AND alias.FIELD = ?" clause per filled field and returns the values as
// text, keeping "001" with its zeros. Empty fields add nothing, so both empty give an empty SQL
// string.
TEST_F(AnexosWindow, FiltroDeVinculoComValoresVinculados)
{
    TFrmAnexos& j = Abrir();
    EXPECT_TRUE(j.RETORNA_FILTRO(QStringLiteral("F")).sql.isEmpty());
    j.EdVingrupo->setText(QStringLiteral("001"));
    j.EdVinCodigo->setText(QStringLiteral("002"));
    const TFrmAnexos::FiltroSql filtro = j.RETORNA_FILTRO(QStringLiteral("F"));
    EXPECT_EQ(filtro.sql, QStringLiteral(" AND F.VINGRUPO = ? AND F.VINCODIGO = ?"));
    EXPECT_EQ(filtro.valores, (QVariantList { "001", "002" }));
    j.EdVingrupo->clear();
    EXPECT_EQ(j.RETORNA_FILTRO(QStringLiteral("D")).sql, QStringLiteral(" AND D.VINCODIGO = ?"));
}

} // namespace

} // namespace SICOM_UNITY_ID
