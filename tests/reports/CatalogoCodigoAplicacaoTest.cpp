// Every report of the annex catalogue counts an annulment and a reinforcement under their root
// commitment's application code: recoding them alone, apart from their commitment, changes no page
// of any entry of the catalogue under either code or for an entity group. The entries are the
// catalogue's own lists, so a report registered later is swept without being named here.

#include "common/BaseDemo.h"

#include "core/base/Caminhos.h"
#include "core/base/Dialogs.h"
#include "core/data/BaseDados.h"
#include "core/data/FuncoesBanco.h"
#include "reports/Financeiro.h"
#include "reports/RegistroAnexos.h"
#include "reports/ReportPreview.h"
#include "reports/ReportTestSupport.h"
#include "reports/UAnexos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace catalogo_codigo_aplicacao_test {

namespace {

// The scope and the application code a sweep prints under.
struct Escolha
{
    int grupo = 0; // 0: consolidated
    QString vinGrupo;
};

// Deals with each modal window of a print: a preview gives its pages' texts and closes; the
// windows that ask for their own choices first get the sweep's and print; any other is closed.
class Vigia : public QObject
{
public:
    explicit Vigia(const Escolha& escolha)
        : m_escolha(escolha)
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] { Olhar(); });
        m_timer.start();
    }

    QStringList paginas; // the texts of each preview shown, in order

private:
    void Olhar()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (m_ocupado || !modal || !modal->isVisible())
            return;
        m_ocupado = true;
        const QString classe
            = QString::fromLatin1(modal->metaObject()->className()).section(QStringLiteral("::"), -1);
        if (auto* preview = qobject_cast<ReportPreview*>(modal)) {
            paginas << preview->Document().title + u'\n'
                    + sicom::testing::AllTexts(preview->Document()).join(u'\n');
            preview->accept();
        } else if (m_confirmada != modal && Confirmar(classe, *modal)) {
            m_confirmada = modal;
        } else {
            modal->close();
        }
        m_ocupado = false;
    }

    // Fills the window's own choices as the sweep's and clicks its print button (from the event
    // loop: the preview opens inside the click); false for a window that asks nothing.
    bool Confirmar(const QString& classe, QWidget& janela)
    {
        QString botao;
        if (classe == u"TFSelecaoContrato" || classe == u"TFSelecaoLicitacao") {
            botao = QStringLiteral("BtnConfirmar");
        } else if (classe == u"TFrmAcompOrc") {
            if (auto* data = janela.findChild<QLineEdit*>(QStringLiteral("dataref")))
                data->setText(QStringLiteral("31/12/2017"));
            botao = QStringLiteral("BtnImprimir");
        } else if (auto* financeiro = qobject_cast<TFrmFinanceiro*>(&janela)) {
            // Its scope and code are its own fields, not the catalogue's.
            if (m_escolha.grupo > 0) {
                financeiro->RbGrupo->click();
                financeiro->EdtGrupo->setText(QString::number(m_escolha.grupo));
            }
            financeiro->CkVinculo->setChecked(true);
            financeiro->editvincpre->setText(m_escolha.vinGrupo);
            financeiro->editvinccod->setText(QStringLiteral("000"));
            botao = QStringLiteral("BitBtn1");
        } else {
            return false;
        }
        auto* clicar = janela.findChild<QPushButton*>(botao);
        EXPECT_NE(clicar, nullptr) << classe.toStdString();
        if (clicar)
            QMetaObject::invokeMethod(clicar, &QPushButton::click, Qt::QueuedConnection);
        return clicar != nullptr;
    }

    Escolha m_escolha;
    QTimer m_timer;
    bool m_ocupado = false;
    QPointer<QWidget> m_confirmada;
};

QString Primeiro(const QString& sql, const QVariantList& valores, const char* coluna)
{
    SqlDataSet consulta(DM->Conexao, QStringLiteral("CdsPrimeiroCatalogo"));
    consulta.Open(sql, valores);
    return consulta.Eof() ? QString() : consulta.FieldByName(QLatin1String(coluna)).AsString().trimmed();
}

// The first line two printouts differ on, as "before => after".
QString PrimeiraDiferenca(const QString& antes, const QString& depois)
{
    const QStringList a = antes.split(u'\n'), b = depois.split(u'\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            return a.value(i) + QStringLiteral(" => ") + b.value(i);
    return {};
}

// Every entry of the catalogue's three lists that prints here, under the choice: its pages' texts
// by tab and entry.
QMap<QString, QString> ImprimirTudo(TFrmAnexos& catalogo, const Escolha& escolha, int mes)
{
    if (escolha.grupo > 0) {
        catalogo.RbGrupo->click();
        catalogo.EdtGrupo->setText(QString::number(escolha.grupo));
    } else {
        catalogo.RbConsolidado->click();
    }
    catalogo.EdVingrupo->setText(escolha.vinGrupo);
    catalogo.EdVinCodigo->setText(QStringLiteral("000"));
    Vigia vigia(escolha);
    QMap<QString, QString> impressos;
    QListWidget* listas[] = { catalogo.CheckAnexosINS, catalogo.CheckAnexosBAL, catalogo.CheckAnexosLRF };
    for (int aba = 0; aba < 3; ++aba) {
        catalogo.PageControl->setCurrentIndex(aba);
        QListWidget* lista = listas[aba];
        for (int linha = 0; linha < lista->count(); ++linha) {
            if (!(lista->item(linha)->flags() & Qt::ItemIsUserCheckable))
                continue; // printed by another system
            catalogo.EdtMes->setCurrentIndex(aba == TFrmAnexos::AbaLrf ? (mes - 1) / 2 : mes - 1);
            lista->setCurrentRow(linha);
            const qsizetype antes = vigia.paginas.size();
            catalogo.BtnImprimir->click();
            QCoreApplication::processEvents();
            QStringList paginas = vigia.paginas.mid(antes);
            impressos.insert(
                QStringLiteral("%1 %2").arg(aba).arg(lista->item(linha)->text()), paginas.join(u'\f'));
        }
    }
    return impressos;
}

TEST(CatalogoCodigoAplicacao, AnulacaoEReforcoNoCodigoDoEmpenhoEmTodoRelatorio)
{
    test::BaseDemo base(1);
    // The program's folder holds the demo's GORV.INI, which names the year's data folder (the
    // signatures are kept there).
    DefinirPastaExecutavel(base.Caminho(QStringLiteral("bin")));
    struct Pasta
    {
        ~Pasta() { DefinirPastaExecutavel(QString()); }
    } pasta;
    ScopedScriptedDialogs dialogos;
    const QString raiz = QStringLiteral(" LEFT JOIN DESPES R ON R.PKEMP = E.PKEMPA ");
    const QString codigoRaiz = QStringLiteral(
        "(CASE WHEN COALESCE(TRIM(R.VINGRUPO), '') <> '' THEN R.VINGRUPO || '/' || R.VINCODIGO ELSE "
        "F.VINGRUPO || '/' || F.VINCODIGO END)");
    // The latest annulment of a 008/000 commitment.
    const QString anulacao = Primeiro(
        QStringLiteral("SELECT FIRST 1 E.PKEMP FROM DESPES E JOIN DESDIS F ON F.FICHA = E.FICHA %1 "
                       "WHERE F.EXTRA = 'N' AND E.VADEM < 0 AND E.PKEMPA IS NOT NULL AND %2 = "
                       "'008/000' AND E.DATAE <= '2017-11-30' ORDER BY E.DATAE DESC, E.PKEMP")
            .arg(raiz, codigoRaiz),
        {}, "PKEMP");
    ASSERT_FALSE(anulacao.isEmpty());
    const int mes
        = Primeiro(QStringLiteral("SELECT EXTRACT(MONTH FROM DATAE) AS MES FROM DESPES WHERE PKEMP = ?"),
            { anulacao.toInt() }, "MES")
              .toInt();
    // A reinforcement of 1.500,00 of the same commitment on the annulment's day, under its code.
    ExecSQLOuFalha(
        QStringLiteral(
            "INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, VAPAG, VAORIGINAL, CODIF, "
            "PKEMPA, REFORCO, PRODU) SELECT (SELECT MAX(PKEMP) + 1 FROM DESPES), R.NEMPG, R.TPEM, "
            "R.FICHA, A.DATAE, 1500, 0, 0, R.CODIF, R.PKEMP, 'S', 'REFORÇO' FROM DESPES A JOIN "
            "DESPES R ON R.PKEMP = A.PKEMPA WHERE A.PKEMP = ?"),
        { anulacao.toInt() });
    const QString reforco
        = Primeiro(QStringLiteral("SELECT MAX(PKEMP) AS PKEMP FROM DESPES WHERE REFORCO = 'S'"), {}, "PKEMP");
    const int grupo
        = Primeiro(QStringLiteral("SELECT FIRST 1 T.GRUPO FROM DESPES E JOIN DESDIS F ON F.FICHA = "
                                  "E.FICHA JOIN TABEMPREL T ON T.EMPRESA = F.EMPRESA WHERE E.PKEMP "
                                  "= ? ORDER BY T.GRUPO"),
            { anulacao.toInt() }, "GRUPO")
              .toInt();
    ASSERT_GT(grupo, 0);

    RegistrarRelatoriosAnexos();
    QPointer<TFrmAnexos> catalogo = TFrmAnexos::Criar();
    catalogo->resize(1200, 760);
    catalogo->show();
    const std::vector<Escolha> escolhas { { 0, QStringLiteral("000") }, { 0, QStringLiteral("008") },
        { grupo, QStringLiteral("008") } };
    std::vector<QMap<QString, QString>> antes;
    for (const Escolha& escolha : escolhas) {
        antes.push_back(ImprimirTudo(*catalogo, escolha, mes));
        // The demo's statements balance under every choice: no page warns that they do not.
        for (auto it = antes.back().cbegin(); it != antes.back().cend(); ++it)
            EXPECT_FALSE(it.value().contains(QStringLiteral("não conferem"))) << it.key().toStdString();
    }

    ExecSQLOuFalha(QStringLiteral("UPDATE DESPES SET VINGRUPO = '000', VINCODIGO = '000' WHERE PKEMP = ?"),
        { anulacao.toInt() });
    ExecSQLOuFalha(QStringLiteral("UPDATE DESPES SET VINGRUPO = '000', VINCODIGO = '000' WHERE PKEMP = ?"),
        { reforco.toInt() });

    int paginas = 0;
    for (size_t i = 0; i < escolhas.size(); ++i) {
        SCOPED_TRACE(QStringLiteral("grupo %1, código %2/000")
                         .arg(escolhas[i].grupo)
                         .arg(escolhas[i].vinGrupo)
                         .toStdString());
        const QMap<QString, QString> depois = ImprimirTudo(*catalogo, escolhas[i], mes);
        EXPECT_GE(depois.size(), 40);
        EXPECT_EQ(depois.keys(), antes[i].keys());
        for (auto it = depois.cbegin(); it != depois.cend(); ++it) {
            EXPECT_TRUE(it.value() == antes[i].value(it.key()))
                << it.key().toStdString() << ": "
                << PrimeiraDiferenca(antes[i].value(it.key()), it.value()).toStdString();
            paginas += !it.value().isEmpty();
        }
    }
    EXPECT_GE(paginas, 3 * 40) << dialogos->Texts().mid(0, 6).join(u'|').toStdString();
    delete catalogo.data();
    LimparRelatoriosAnexos();
}

} // namespace

} // namespace catalogo_codigo_aplicacao_test

} // namespace SICOM_UNITY_ID
