#pragma once

// A window that opens showing no row (its rows come once the accountant picks an entity, a month,
// a kind, a tab, a tree item, or presses its "Buscar"): its filters driven as a user drives them
// until some grid shows rows, found the way a user finds them and never by name. The choices are
// tried in turn, every filter at once (the last one varying fastest, as an odometer), each
// followed by the window's search buttons; the first that shows rows stays. The dates and years
// of the filters take the year of the database, not the clock's.
// Header only: the tests of windows include it; the shared test library links no widgets.

#include "core/base/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <optional>

namespace sicom::test {

// What the filters of a window were set to.
struct LinhasCarregadas
{
    bool precisou = false; // the window opened with no grid showing rows
    bool carregou = false; // a choice showed rows
    QString escolha; // the choice that showed them: "ComboMes = \"03 - MARÇO\"; botão Buscar"
    QStringList tentados; // each filter with the choices it offered, each button pressed
    int tentativas = 0; // the choices tried
    QStringList abertas; // windows a button opened (closed, Não to any question)

    QString Relato() const
    {
        if (!precisou)
            return QStringLiteral("linhas ao abrir");
        if (carregou)
            return QStringLiteral("linhas com ") + escolha;
        return QStringLiteral("nenhuma escolha mostrou linhas (%1 tentativas; filtros: %2)")
            .arg(tentativas)
            .arg(tentados.isEmpty() ? QStringLiteral("nenhum") : tentados.join(QStringLiteral(", ")));
    }
};

class CarregarLinhas
{
public:
    // ano: the year of the database the window shows (its filters of dates and years take it).
    CarregarLinhas(QWidget& janela, ScriptedDialogs& dialogos, int ano)
        : m_janela(&janela)
        , m_dialogos(dialogos)
        , m_ano(ano)
    {
    }

    // The grids of the window that show rows (a table; a tree or a list is a filter).
    static QList<QTableView*> Grades(const QWidget& janela)
    {
        QList<QTableView*> grades;
        for (QTableView* grade : janela.findChildren<QTableView*>())
            if (grade->isVisible())
                grades << grade;
        return grades;
    }

    // How far the window shows rows: 0 none, 1 rows in a grid, 2 rows of a grid that takes typing
    // (a cell of its first rows opens for typing).
    static int Nivel(const QWidget& janela)
    {
        int nivel = 0;
        for (QTableView* grade : Grades(janela)) {
            if (!grade->model())
                continue;
            const QAbstractItemModel& modelo = *grade->model();
            if (modelo.rowCount() > 0)
                nivel = 1;
            if (grade->editTriggers() == QAbstractItemView::NoEditTriggers)
                continue;
            for (int linha = 0; linha < std::min(modelo.rowCount(), 20); ++linha)
                for (int coluna = 0; coluna < modelo.columnCount(); ++coluna)
                    if (modelo.index(linha, coluna).flags() & Qt::ItemIsEditable)
                        return 2;
        }
        return nivel;
    }

    // The most a choice can show: rows to type into when a grid of the window takes typing.
    static int NivelMaximo(const QWidget& janela)
    {
        for (QTableView* grade : Grades(janela))
            if (grade->editTriggers() != QAbstractItemView::NoEditTriggers)
                return 2;
        return 1;
    }

    // Whether pressing the button asks the window for its rows ("Buscar", "Pesquisar", "Filtrar",
    // "Listar"...), by its caption or, without one, by its name; never one that saves, deletes,
    // generates, prints, opens another window's table or leaves ("Analisar" lists what it finds). A caption
    // of a few words only: a longer one ("Consulta tabela de licitações") opens a window of its own.
    static bool Busca(const QAbstractButton& botao)
    {
        static const QRegularExpression verbos(QStringLiteral(
            "^(pesquis|filtr|busc|carreg|consult|list|atualiz|localiz|analis|exib|mostr|procur)"));
        static const QRegularExpression proibidos(
            QStringLiteral("(grav|salv|exclu|apag|delet|remov|ger[ae]|imprim|impress|fech|sair|cancel|"
                           "confirm|inclu|alter|envi|export|novo|limp)"));
        QString texto = botao.text().remove(u'&').trimmed().toLower();
        if (texto.isEmpty())
            texto = botao.objectName().toLower().remove(QRegularExpression(QStringLiteral("^(btn|bt|bot)")));
        if (texto.isEmpty() || texto.split(u' ', Qt::SkipEmptyParts).size() > 2)
            return false;
        return verbos.match(texto).hasMatch() && !proibidos.match(texto).hasMatch()
            && !proibidos.match(botao.objectName().toLower()).hasMatch();
    }

    LinhasCarregadas Executar()
    {
        LinhasCarregadas relato;
        if (!m_janela || Grades(*m_janela).isEmpty() || Nivel(*m_janela) > 0)
            return relato;
        relato.precisou = true;
        QTimer outras;
        Vigiar(outras, relato.abertas);
        const QString datas = AjustarDatas();
        if (!datas.isEmpty())
            relato.tentados << datas;
        m_filtros = Filtros();
        m_botoes.clear();
        for (QAbstractButton* botao : m_janela->findChildren<QAbstractButton*>())
            if (botao->isVisible() && botao->isEnabled() && Busca(*botao))
                m_botoes << botao;
        for (const Filtro& filtro : std::as_const(m_filtros))
            relato.tentados << filtro.nome + QStringLiteral(" (%1)").arg(filtro.quantos);
        for (const QPointer<QAbstractButton>& botao : std::as_const(m_botoes))
            relato.tentados << QStringLiteral("botão ") + Legenda(*botao);
        m_aplicada = QList<int>(m_filtros.size(), -1);
        // The odometer: each filter's position; the first combination is what the window shows.
        QList<int> posicao(m_filtros.size(), 0);
        std::optional<QList<int>> soLinhas; // the first combination that showed rows, none to type
        for (int tentativa = 0; tentativa < kTentativas && Viva(); ++tentativa) {
            ++relato.tentativas;
            const int nivel = Tentar(posicao, relato.escolha);
            if (nivel > 0 && nivel >= NivelMaximo(*m_janela)) {
                relato.carregou = true;
                break;
            }
            if (nivel > 0 && !soLinhas)
                soLinhas = posicao;
            if (!Avancar(posicao))
                break;
        }
        // Only a choice that showed rows to type into goes on to the other kinds of list.
        if (relato.carregou) {
            m_posicao = posicao;
            m_tentativas = relato.tentativas;
            m_colunasVistas << Colunas(*m_janela);
        }
        // No choice showed rows to type into: the first that showed rows at all.
        if (!relato.carregou && soLinhas && Viva() && Tentar(*soLinhas, relato.escolha) > 0)
            relato.carregou = true;
        if (!relato.carregou)
            relato.escolha.clear();
        if (!datas.isEmpty() && relato.carregou)
            relato.escolha.prepend(datas + QStringLiteral("; "));
        outras.stop();
        m_dialogos.choiceAnswers.clear();
        m_dialogos.questionAnswers.clear();
        return relato;
    }

    // The columns the grids showing rows show, by their headers: one kind of list.
    static QString Colunas(const QWidget& janela)
    {
        QStringList grades;
        for (QTableView* grade : Grades(janela)) {
            if (!grade->model() || grade->model()->rowCount() == 0)
                continue;
            QStringList titulos;
            for (int coluna = 0; coluna < grade->model()->columnCount(); ++coluna)
                titulos << grade->model()->headerData(coluna, Qt::Horizontal).toString();
            grades << titulos.join(u'|');
        }
        return grades.join(QStringLiteral(" / "));
    }

    // After the list Executar loaded was swept: the next filter choices (the odometer going on,
    // each followed by every search button) until one shows rows to type into under columns
    // no list of this window showed yet; what was chosen, or nothing (none within the tries).
    std::optional<QString> Outra(QStringList* abertas = nullptr)
    {
        if (m_posicao.isEmpty() || !Viva())
            return std::nullopt;
        QStringList vistas;
        QTimer outras;
        Vigiar(outras, abertas ? *abertas : vistas);
        std::optional<QString> achada;
        for (int tentativa = 0; tentativa < kOutrasTentativas && m_tentativas < kTentativas && Viva();
             ++tentativa) {
            if (!Avancar(m_posicao)) {
                m_posicao.clear();
                break;
            }
            ++m_tentativas;
            QString escolha;
            if (Tentar(m_posicao, escolha, true) < NivelMaximo(*m_janela) || !Viva())
                continue;
            const QString colunas = Colunas(*m_janela);
            if (!colunas.isEmpty() && !m_colunasVistas.contains(colunas)) {
                m_colunasVistas << colunas;
                achada = escolha;
                break;
            }
        }
        outras.stop();
        m_dialogos.choiceAnswers.clear();
        m_dialogos.questionAnswers.clear();
        return achada;
    }

private:
    static constexpr int kItens = 12; // the choices of one filter tried at most
    static constexpr int kTentativas = 600; // the combinations tried at most
    static constexpr int kOutrasTentativas = 60; // the combinations tried for one other kind of list

    struct Filtro
    {
        QString nome;
        int quantos = 0;
        std::function<void(int)> escolher; // the n-th choice made as a user makes it
        std::function<QString(int)> texto; // what the n-th choice reads
    };

    // A window a choice or a button opened is no row of this one: noted in abertas and closed (Não).
    void Vigiar(QTimer& outras, QStringList& abertas)
    {
        outras.setInterval(20);
        QObject::connect(&outras, &QTimer::timeout, [this, &abertas] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !m_janela || modal == m_janela->window() || !modal->isVisible())
                return;
            const QString classe
                = QString::fromLatin1(modal->metaObject()->className()).section(QStringLiteral("::"), -1);
            if (!abertas.contains(classe))
                abertas << classe;
            m_dialogos.choiceAnswers = { 1, 1, 1 };
            modal->close();
        });
        outras.start();
    }

    // The next combination: the last filter turns fastest. False past the last one.
    bool Avancar(QList<int>& posicao) const
    {
        for (qsizetype i = m_filtros.size() - 1; i >= 0; --i) {
            if (++posicao[i] < m_filtros.at(i).quantos)
                return true;
            posicao[i] = 0;
        }
        return false;
    }

    static QString Legenda(const QAbstractButton& botao)
    {
        const QString texto = botao.text().remove(u'&').trimmed();
        return texto.isEmpty() ? botao.objectName() : texto;
    }

    static QString Nome(const QWidget& widget)
    {
        return widget.objectName().isEmpty()
            ? QString::fromLatin1(widget.metaObject()->className()).section(QStringLiteral("::"), -1)
            : widget.objectName();
    }

    // The filters a user picks from: each tab of a tab widget, each item of a list that takes
    // no typing, each top row of a tree or a list view; the choice the window opened on first.
    QList<Filtro> Filtros()
    {
        QList<Filtro> filtros;
        for (QTabWidget* abas : m_janela->findChildren<QTabWidget*>()) {
            if (!abas->isVisible() || !abas->isEnabled() || abas->count() < 2)
                continue;
            QPointer<QTabWidget> viva(abas);
            const QList<int> ordem = Ordem(abas->currentIndex(), abas->count());
            filtros << Filtro { Nome(*abas), int(ordem.size()),
                [viva, ordem](int n) {
                    if (viva)
                        viva->setCurrentIndex(ordem.at(n));
                },
                [viva, ordem](int n) { return viva ? viva->tabText(ordem.at(n)).remove(u'&') : QString(); } };
        }
        for (QComboBox* lista : m_janela->findChildren<QComboBox*>()) {
            if (!lista->isVisible() || !lista->isEnabled() || lista->isEditable() || lista->count() == 0)
                continue;
            QPointer<QComboBox> viva(lista);
            const QList<int> ordem = Ordem(lista->currentIndex(), lista->count());
            filtros << Filtro { Nome(*lista), int(ordem.size()),
                [this, viva, ordem](int n) {
                    if (!viva)
                        return;
                    m_dialogos.choiceAnswers = { 1, 1, 1 };
                    viva->setCurrentIndex(ordem.at(n));
                    emit viva->activated(ordem.at(n));
                },
                [viva, ordem](int n) { return viva ? viva->itemText(ordem.at(n)) : QString(); } };
        }
        for (QAbstractItemView* vista : m_janela->findChildren<QAbstractItemView*>()) {
            if (!qobject_cast<QTreeView*>(vista) && !qobject_cast<QListView*>(vista))
                continue;
            if (!vista->isVisible() || !vista->isEnabled() || !vista->model()
                || vista->model()->rowCount() == 0 || qobject_cast<QComboBox*>(vista->parentWidget()))
                continue;
            QPointer<QAbstractItemView> viva(vista);
            const QList<int> ordem
                = Ordem(vista->currentIndex().parent().isValid() ? -1 : vista->currentIndex().row(),
                    vista->model()->rowCount());
            filtros << Filtro { Nome(*vista), int(ordem.size()),
                [viva, ordem](int n) {
                    if (!viva || !viva->model())
                        return;
                    const QModelIndex item = viva->model()->index(ordem.at(n), 0);
                    viva->setCurrentIndex(item);
                    if (viva->selectionModel())
                        viva->selectionModel()->select(item, QItemSelectionModel::ClearAndSelect);
                    emit viva->clicked(item);
                },
                [viva, ordem](int n) {
                    return viva && viva->model() ? viva->model()->index(ordem.at(n), 0).data().toString()
                                                 : QString();
                } };
        }
        return filtros;
    }

    // The indexes tried: the current one first (none chosen: the first), then the others.
    static QList<int> Ordem(int atual, int quantos)
    {
        QList<int> ordem;
        if (atual >= 0 && atual < quantos)
            ordem << atual;
        for (int i = 0; i < quantos && ordem.size() < kItens; ++i)
            if (i != atual)
                ordem << i;
        return ordem;
    }

    // The date filters span the database's year (the first from its first day, the others to its
    // last), and a year filter reads it: "De 01/01/2017 a 31/12/2017". What was set, or empty.
    QString AjustarDatas()
    {
        QStringList ajustadas;
        bool primeira = true;
        for (QDateTimeEdit* data : m_janela->findChildren<QDateTimeEdit*>()) {
            if (!data->isVisible() || !data->isEnabled() || data->isReadOnly())
                continue;
            const QDate dia = primeira ? QDate(m_ano, 1, 1) : QDate(m_ano, 12, 31);
            primeira = false;
            data->setDate(dia);
            ajustadas << Nome(*data) + QStringLiteral(" = ") + dia.toString(QStringLiteral("dd/MM/yyyy"));
        }
        for (QSpinBox* numero : m_janela->findChildren<QSpinBox*>()) {
            if (!numero->isVisible() || !numero->isEnabled() || numero->isReadOnly()
                || numero->minimum() > m_ano || numero->maximum() < m_ano || numero->minimum() < 1900)
                continue;
            numero->setValue(m_ano);
            ajustadas << Nome(*numero) + QStringLiteral(" = %1").arg(m_ano);
        }
        QCoreApplication::processEvents();
        return ajustadas.join(QStringLiteral("; "));
    }

    // Pressed as a user presses it (the focus taken first); Não to any question it asks.
    void Pressionar(QAbstractButton& botao)
    {
        m_dialogos.choiceAnswers = { 1, 1, 1 };
        m_dialogos.questionAnswers = { false, false, false };
        botao.setFocus();
        botao.click();
        QCoreApplication::processEvents();
        m_dialogos.questionAnswers.clear();
    }

    bool Viva() const { return m_janela && m_janela->isVisible(); }

    // The filters set to posicao (those that moved only), then each search button pressed until
    // the window shows rows (todos: every button pressed, the rows shown being those of an earlier
    // choice): how far it shows them (Nivel); escolha says what was chosen.
    int Tentar(const QList<int>& posicao, QString& escolha, bool todos = false)
    {
        QStringList feita;
        for (qsizetype i = 0; i < m_filtros.size() && Viva(); ++i) {
            if (posicao.at(i) != m_aplicada.at(i)) {
                m_filtros.at(i).escolher(posicao.at(i));
                m_aplicada[i] = posicao.at(i);
                QCoreApplication::processEvents();
            }
            feita << m_filtros.at(i).nome + QStringLiteral(" = \"") + m_filtros.at(i).texto(posicao.at(i))
                    + u'"';
        }
        escolha = feita.join(QStringLiteral("; "));
        if (!Viva())
            return 0;
        int nivel = Nivel(*m_janela);
        bool pressionado = false;
        for (const QPointer<QAbstractButton>& botao : std::as_const(m_botoes)) {
            if ((nivel > 0 && !(todos && !pressionado)) || !botao || !Viva() || !botao->isVisible()
                || !botao->isEnabled())
                continue;
            Pressionar(*botao);
            pressionado = true;
            if (!Viva())
                return 0;
            nivel = Nivel(*m_janela);
            if (nivel > 0)
                escolha += (escolha.isEmpty() ? QString() : QStringLiteral("; ")) + QStringLiteral("botão ")
                    + Legenda(*botao);
        }
        return nivel;
    }

    QPointer<QWidget> m_janela;
    ScriptedDialogs& m_dialogos;
    int m_ano;
    QList<Filtro> m_filtros;
    QList<int> m_aplicada; // the choice each filter shows now (-1: as the window opened)
    QList<QPointer<QAbstractButton>> m_botoes; // the search buttons
    QList<int> m_posicao; // the odometer where Executar or Outra stopped (empty: no more choices)
    int m_tentativas = 0; // the choices tried so far, Outra's among them
    QStringList m_colunasVistas; // the kinds of list shown so far (Colunas)
};

} // namespace sicom::test
