// The sweeps' filter driver (CarregarLinhas) over a small window of its own: its rows show only for
// one entity and one month, some only once "Buscar" is pressed; a "Gravar" and an "Excluir" beside
// them must never be pressed, and a window no choice fills is told with the filters tried.

#include "common/CarregarLinhas.h"
#include "core/base/Dialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

using namespace sicom;

namespace SICOM_UNITY_ID {

namespace {

class JanelaComFiltros : public QDialog
{
public:
    // alvoEntidade, alvoMes: the choice that has rows (-1: none has); comBusca: shown only once
    // "Buscar" is pressed; editavel: the rows take typing.
    JanelaComFiltros(int alvoEntidade, int alvoMes, bool comBusca, bool editavel)
        : m_alvoEntidade(alvoEntidade)
        , m_alvoMes(alvoMes)
        , m_comBusca(comBusca)
        , m_editavel(editavel)
    {
        auto* layout = new QHBoxLayout(this);
        entidade = new QComboBox(this);
        entidade->setObjectName(QStringLiteral("ComboEntidade"));
        entidade->addItems({ QStringLiteral("0001 - PREFEITURA"), QStringLiteral("0002 - CÂMARA"),
            QStringLiteral("0003 - FUNDO") });
        entidade->setCurrentIndex(-1);
        mes = new QComboBox(this);
        mes->setObjectName(QStringLiteral("ComboMes"));
        for (int m = 1; m <= 12; ++m)
            mes->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
        mes->setCurrentIndex(0);
        grade = new QTableView(this);
        grade->setModel(&modelo);
        for (QWidget* w : std::initializer_list<QWidget*> { entidade, mes, grade })
            layout->addWidget(w);
        for (const char* texto : { "Buscar", "Gravar", "Excluir", "Consulta tabela de licitações" }) {
            auto* botao = new QPushButton(QString::fromUtf8(texto), this);
            layout->addWidget(botao);
            connect(botao, &QPushButton::clicked, this, [this, botao] { pressionados << botao->text(); });
        }
        connect(findChildren<QPushButton*>().at(0), &QPushButton::clicked, this, [this] { Listar(true); });
        for (QComboBox* combo : { entidade, mes })
            connect(combo, &QComboBox::activated, this, [this] { Listar(false); });
    }

    QStringList pressionados;
    int mesMesmasColunas = -1; // another month of the entity with rows under the same columns
    int mesOutrasColunas = -1; // another month of the entity with rows of another table
    QComboBox* entidade;
    QComboBox* mes;
    QTableView* grade;

private:
    void Listar(bool busca)
    {
        modelo.clear();
        if (m_comBusca && !busca)
            return;
        if (entidade->currentIndex() != m_alvoEntidade)
            return;
        QList<QStandardItem*> linha { new QStandardItem(QStringLiteral("linha")) };
        if (mes->currentIndex() == mesOutrasColunas) {
            linha << new QStandardItem(QStringLiteral("1"));
            modelo.setHorizontalHeaderLabels({ QStringLiteral("Nota Fiscal"), QStringLiteral("Série TCE") });
        } else if (mes->currentIndex() != m_alvoMes && mes->currentIndex() != mesMesmasColunas)
            return;
        for (QStandardItem* item : std::as_const(linha))
            item->setEditable(m_editavel);
        modelo.appendRow(linha);
    }

    QStandardItemModel modelo;
    int m_alvoEntidade;
    int m_alvoMes;
    bool m_comBusca;
    bool m_editavel;
};

} // namespace

TEST(CarregarLinhas, EscolheOsFiltrosAteAsLinhasAparecerem)
{
    ScopedScriptedDialogs dialogos;
    const struct
    {
        int entidade;
        int mes;
        bool comBusca;
        const char* escolha;
    } casos[] = {
        { 0, 0, false, "ComboEntidade = \"0001 - PREFEITURA\"; ComboMes = \"01\"" },
        { 0, 2, false, "ComboEntidade = \"0001 - PREFEITURA\"; ComboMes = \"03\"" },
        { 1, 2, false, "ComboEntidade = \"0002 - CÂMARA\"; ComboMes = \"03\"" },
        { 2, 11, true, "ComboEntidade = \"0003 - FUNDO\"; ComboMes = \"12\"; botão Buscar" },
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.escolha);
        JanelaComFiltros janela(caso.entidade, caso.mes, caso.comBusca, true);
        janela.show();
        const test::LinhasCarregadas carga = test::CarregarLinhas(janela, *dialogos, 2017).Executar();
        EXPECT_TRUE(carga.precisou);
        EXPECT_TRUE(carga.carregou) << carga.Relato().toStdString();
        EXPECT_EQ(carga.escolha, QString::fromUtf8(caso.escolha));
        EXPECT_EQ(janela.grade->model()->rowCount(), 1);
        // The first choice that shows rows stays: the odometer stopped there.
        EXPECT_EQ(carga.tentativas, caso.entidade * 12 + caso.mes + 1);
        for (const QString& pressionado : janela.pressionados)
            EXPECT_EQ(pressionado, QStringLiteral("Buscar"));
    }
}

TEST(CarregarLinhas, SemLinhasDizOsFiltrosTentados)
{
    ScopedScriptedDialogs dialogos;
    JanelaComFiltros janela(-1, -1, true, true);
    janela.show();
    const test::LinhasCarregadas carga = test::CarregarLinhas(janela, *dialogos, 2017).Executar();
    EXPECT_TRUE(carga.precisou);
    EXPECT_FALSE(carga.carregou);
    EXPECT_EQ(carga.tentativas, 36);
    EXPECT_EQ(carga.Relato(),
        QStringLiteral("nenhuma escolha mostrou linhas (36 tentativas; filtros: ComboEntidade (3), "
                       "ComboMes (12), botão Buscar)"));
    EXPECT_EQ(janela.pressionados, QStringList(36, QStringLiteral("Buscar")));
}

// Rows that take no typing are taken when no grid of the window takes typing; a window that shows
// rows when it opens is left as it is.
TEST(CarregarLinhas, LinhasSoDeLeituraOuJaMostradas)
{
    ScopedScriptedDialogs dialogos;
    JanelaComFiltros leitura(1, 0, false, false);
    leitura.grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    leitura.show();
    const test::LinhasCarregadas carga = test::CarregarLinhas(leitura, *dialogos, 2017).Executar();
    EXPECT_TRUE(carga.carregou) << carga.Relato().toStdString();
    EXPECT_EQ(carga.escolha, QStringLiteral("ComboEntidade = \"0002 - CÂMARA\"; ComboMes = \"01\""));

    // Rows shown, none to type into, in a grid that takes typing: the search goes on, and comes
    // back to the first choice that showed rows.
    JanelaComFiltros semDigitar(1, 0, false, false);
    semDigitar.show();
    const test::LinhasCarregadas volta = test::CarregarLinhas(semDigitar, *dialogos, 2017).Executar();
    EXPECT_TRUE(volta.carregou) << volta.Relato().toStdString();
    EXPECT_EQ(volta.tentativas, 36);
    EXPECT_EQ(volta.escolha, QStringLiteral("ComboEntidade = \"0002 - CÂMARA\"; ComboMes = \"01\""));
    EXPECT_EQ(semDigitar.grade->model()->rowCount(), 1);

    const test::LinhasCarregadas denovo = test::CarregarLinhas(semDigitar, *dialogos, 2017).Executar();
    EXPECT_FALSE(denovo.precisou);
    EXPECT_EQ(denovo.Relato(), QStringLiteral("linhas ao abrir"));
}

// After the first list: the next choices that show rows under other columns (another table), one
// kind at a time; a choice showing the columns already seen is passed over.
TEST(CarregarLinhas, OutraListaSoComOutrasColunas)
{
    ScopedScriptedDialogs dialogos;
    JanelaComFiltros janela(1, 0, true, true);
    janela.mesMesmasColunas = 2;
    janela.mesOutrasColunas = 5;
    janela.show();
    test::CarregarLinhas carregar(janela, *dialogos, 2017);
    const test::LinhasCarregadas carga = carregar.Executar();
    ASSERT_TRUE(carga.carregou) << carga.Relato().toStdString();
    EXPECT_EQ(
        carga.escolha, QStringLiteral("ComboEntidade = \"0002 - CÂMARA\"; ComboMes = \"01\"; botão Buscar"));
    EXPECT_EQ(test::CarregarLinhas::Colunas(janela), QStringLiteral("1"));

    const std::optional<QString> outra = carregar.Outra();
    ASSERT_TRUE(outra.has_value());
    EXPECT_EQ(*outra, QStringLiteral("ComboEntidade = \"0002 - CÂMARA\"; ComboMes = \"06\"; botão Buscar"));
    EXPECT_EQ(test::CarregarLinhas::Colunas(janela), QStringLiteral("Nota Fiscal|Série TCE"));
    EXPECT_EQ(janela.grade->model()->rowCount(), 1);
    // No third kind: the odometer runs to its end.
    EXPECT_FALSE(carregar.Outra().has_value());
    EXPECT_FALSE(carregar.Outra().has_value());
    for (const QString& pressionado : janela.pressionados)
        EXPECT_EQ(pressionado, QStringLiteral("Buscar"));

    // The same columns under every choice: no other list.
    JanelaComFiltros mesmas(1, 0, true, true);
    mesmas.mesMesmasColunas = 2;
    mesmas.show();
    test::CarregarLinhas soUma(mesmas, *dialogos, 2017);
    ASSERT_TRUE(soUma.Executar().carregou);
    EXPECT_FALSE(soUma.Outra().has_value());
}

} // namespace SICOM_UNITY_ID
