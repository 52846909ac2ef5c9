/*
 * Implements the budget-unit look-up dialog. Carregar reads every unit once into m_todas. Each
 * keystroke in the code or description edit runs that list through CodigoUnidadeConfere or
 * NomeUnidadeConfere, and Mostrar refills both the grid and m_visiveis from the result. Atual maps
 * the current row back to its unit through an index stored on the row's code cell. Escolher runs
 * the whole sequence modally: set the code width, load, exec, then read Atual only when the dialog
 * was accepted.
 */
#include "reports/LocalizaDespesa.h"

#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "core/ui/DeclaracaoCampo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

namespace sicom {

namespace {

SICOM_SQL(
    SqlUnidades, "SELECT PODER, ORGAO, UNIDADE, CODLO, NOME FROM TABUNIDADE ORDER BY PODER, ORGAO, UNIDADE");

} // namespace

bool CodigoUnidadeConfere(const QString& codlo, const QString& digitado)
{
    // Open positions (blanks) match any character; those at the end ask for nothing.
    QString texto = digitado;
    // Example: codlo "020301" and typed "02 3" become "02_3". Positions 0, 1 and 3 match and
    // position 2 is free, so it fits; typed "02  " chops to "02" and fits as a prefix.
    texto.replace(u' ', u'_');
    while (texto.endsWith(u'_'))
        texto.chop(1);
    // A text longer than the code cannot fit, and the check also keeps codlo.at(i) below inside
    // the code.
    if (texto.size() > codlo.size())
        return false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) != u'_' && texto.at(i) != codlo.at(i))
            return false;
    }
    return true;
}

bool NomeUnidadeConfere(const QString& nome, const QString& digitado)
{
    const QString alvo = nome.toUpper();
    // An empty text splits into one empty part, which begins every name, so every unit shows.
    // Example: "sec; saude" fits a name that begins with "SEC" and contains "SAUDE" anywhere.
    const QStringList partes = digitado.trimmed().toUpper().split(u';');
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const QString parte = partes.at(i).trimmed();
        if (i == 0 ? !alvo.startsWith(parte) : !alvo.contains(parte))
            return false;
    }
    return true;
}

TFrmLocalizadespesa::TFrmLocalizadespesa(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLocalizadespesa"));
    setWindowTitle(QStringLiteral("Localizar..."));
    editcodigo = NovoCampo(this, "editcodigo", CampoCodigo(QStringLiteral("Código"), 7));
    Editnome = NovoCampo(this, "Editnome", CampoTexto(QStringLiteral("Descrição"), 0));
    gridpesquisa = new QTableWidget(0, 2, this);
    gridpesquisa->setObjectName(QStringLiteral("gridpesquisa"));
    gridpesquisa->setHorizontalHeaderLabels(
        { QStringLiteral("Código"), QStringLiteral("Unidade Orçamentária") });
    gridpesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridpesquisa->setSelectionMode(QAbstractItemView::SingleSelection);
    gridpesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridpesquisa->horizontalHeader()->setStretchLastSection(true);
    gridpesquisa->verticalHeader()->hide();
    BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtnCancela = new QPushButton(QStringLiteral("&Cancela"), this);

    auto* campos = new QHBoxLayout;
    auto* rotuloCodigo = new QLabel(QStringLiteral("Código:"), this);
    rotuloCodigo->setBuddy(editcodigo);
    campos->addWidget(rotuloCodigo);
    campos->addWidget(editcodigo);
    auto* rotuloNome = new QLabel(QStringLiteral("Descrição:"), this);
    rotuloNome->setBuddy(Editnome);
    campos->addWidget(rotuloNome);
    campos->addWidget(Editnome, 1);
    auto* botoes = new QHBoxLayout;
    const struct
    {
        const char* texto;
        int destino; // -2 first, -1 previous, 1 next, 2 last
    } navegacao[] = { { "|<", -2 }, { "<", -1 }, { ">", 1 }, { ">|", 2 } };
    for (const auto& n : navegacao) {
        auto* botao = new QPushButton(QString::fromLatin1(n.texto), this);
        botao->setMaximumWidth(40);
        // With no current row atual is -1, so "next" asks for row 0. Mover clamps every target
        // into the rows, so "<" on the first row stays there.
        connect(botao, &QPushButton::clicked, this, [this, destino = n.destino] {
            const int atual = gridpesquisa->currentRow();
            const int ultima = gridpesquisa->rowCount() - 1;
            Mover(destino == -2 ? 0 : destino == 2 ? ultima : atual + destino);
        });
        botoes->addWidget(botao);
    }
    botoes->addStretch();
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancela);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(gridpesquisa, 1);
    layout->addLayout(botoes);
    resize(620, 420);

    // Only Ok runs ConferirCamposDe; a double-click, or Enter in the grid, accepts without that
    // check.
    connect(BtnOk, &QPushButton::clicked, this, [this] {
        if (ConferirCamposDe(this))
            accept();
    });
    connect(BtnCancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(gridpesquisa, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    // textEdited fires only on typing, so the clear() each filter does on the other edit does not
    // start the other filter.
    connect(editcodigo, &QLineEdit::textEdited, this, &TFrmLocalizadespesa::FiltrarPorCodigo);
    connect(Editnome, &QLineEdit::textEdited, this, &TFrmLocalizadespesa::FiltrarPorNome);
    // Sorting reorders the rows, but each code cell keeps its index into m_visiveis, so Atual
    // still finds the right unit.
    connect(gridpesquisa->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        gridpesquisa->sortItems(coluna);
        Mover(0);
    });
    // The filter makes Enter move from the edits to the grid and accept from the grid.
    for (QWidget* campo : { static_cast<QWidget*>(editcodigo), static_cast<QWidget*>(Editnome),
             static_cast<QWidget*>(gridpesquisa) })
        campo->installEventFilter(this);
    // Starts at seven digits; Escolher sets the caller's width afterwards.
    SetCodigoDigitos(7);
}

// A width below one is raised to one digit.
void TFrmLocalizadespesa::SetCodigoDigitos(int digitos)
{
    // Digits, and blanks for the ones not known; letters or an extra digit match no unit.
    DeclararCampo(editcodigo, CampoCodigo(QStringLiteral("Código"), std::max(1, digitos)));
}

void TFrmLocalizadespesa::Carregar()
{
    // Clearing first lets Carregar run again without doubling the units.
    m_todas.clear();
    SqlDataSet consulta(DM->Conexao, QStringLiteral("cdsLocaliza"));
    consulta.Open(SqlUnidades);
    for (consulta.First(); !consulta.Eof(); consulta.Next()) {
        m_todas << UnidadeOrcamentaria { consulta.FieldByName(QStringLiteral("PODER")).AsString(),
            consulta.FieldByName(QStringLiteral("ORGAO")).AsString(),
            consulta.FieldByName(QStringLiteral("UNIDADE")).AsString(),
            consulta.FieldByName(QStringLiteral("CODLO")).AsString(),
            consulta.FieldByName(QStringLiteral("NOME")).AsString() };
    }
    Mostrar(m_todas);
}

void TFrmLocalizadespesa::FiltrarPorCodigo(const QString& texto)
{
    // m_filtrando is true only while this filter runs and is restored on every return.
    const QScopedValueRollback<bool> filtrando(m_filtrando, true);
    Editnome->clear();
    QList<UnidadeOrcamentaria> achadas;
    for (const UnidadeOrcamentaria& u : m_todas) {
        if (CodigoUnidadeConfere(u.codlo, texto))
            achadas << u;
    }
    Mostrar(achadas);
}

void TFrmLocalizadespesa::FiltrarPorNome(const QString& texto)
{
    const QScopedValueRollback<bool> filtrando(m_filtrando, true);
    editcodigo->clear();
    QList<UnidadeOrcamentaria> achadas;
    for (const UnidadeOrcamentaria& u : m_todas) {
        if (NomeUnidadeConfere(u.nome, texto))
            achadas << u;
    }
    Mostrar(achadas);
}

void TFrmLocalizadespesa::Mostrar(const QList<UnidadeOrcamentaria>& unidades)
{
    // m_visiveis must be replaced before the rows are built, since each row's stored index points
    // into it.
    m_visiveis = unidades;
    // Sorting is off while filling, so rows do not move between setItem calls.
    gridpesquisa->setSortingEnabled(false);
    gridpesquisa->setRowCount(static_cast<int>(unidades.size()));
    for (int i = 0; i < unidades.size(); ++i) {
        auto* codigo = new QTableWidgetItem(unidades.at(i).codlo);
        // The row's position in unidades, which is also its position in m_visiveis, survives later
        // header sorts.
        codigo->setData(Qt::UserRole, i);
        gridpesquisa->setItem(i, 0, codigo);
        gridpesquisa->setItem(i, 1, new QTableWidgetItem(unidades.at(i).nome));
    }
    Mover(0);
}

void TFrmLocalizadespesa::Mover(int linha)
{
    // Without rows clamp would get an upper bound below its lower one, so nothing is selected and
    // Atual gives none.
    if (gridpesquisa->rowCount() == 0)
        return;
    gridpesquisa->setCurrentCell(std::clamp(linha, 0, gridpesquisa->rowCount() - 1), 0);
}

std::optional<UnidadeOrcamentaria> TFrmLocalizadespesa::Atual() const
{
    const int linha = gridpesquisa->currentRow();
    // No current row, or a row without a code cell, gives none.
    if (linha < 0 || !gridpesquisa->item(linha, 0))
        return std::nullopt;
    const int indice = gridpesquisa->item(linha, 0)->data(Qt::UserRole).toInt();
    // An index outside m_visiveis gives none rather than reading past the list.
    if (indice < 0 || indice >= m_visiveis.size())
        return std::nullopt;
    return m_visiveis.at(indice);
}

bool TFrmLocalizadespesa::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objeto == gridpesquisa)
                accept();
            else
                gridpesquisa->setFocus();
            // Returning true consumes the key, so nothing else acts on this Enter.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

std::optional<UnidadeOrcamentaria> TFrmLocalizadespesa::Escolher(int digitos, QWidget* parent)
{
    // The dialog lives on the stack, and the chosen unit is returned by value before the dialog is
    // destroyed.
    TFrmLocalizadespesa janela(parent);
    janela.SetCodigoDigitos(digitos);
    janela.Carregar();
    if (janela.exec() != QDialog::Accepted)
        return std::nullopt;
    return janela.Atual();
}

} // namespace sicom
