#pragma once

// The look-ups of a window's fields and grids, found the way a user opens them and never by name:
// F2, F3 and F4 on each field and on each grid's rows, a double-click on each field and on a
// grid's first row. Whatever program window comes up then (modal, a window of its own, a child
// window of the main window, or a date field's calendar) is a look-up of that field or cell: it
// is swept by the caller once per class (opened again afterwards), and a row is picked in it as a
// user picks one (a double-click, Enter, its "Confirmar"/"Ok" button). The pick must land: the
// field's text or the cell's row changes (or already held the row's value), after the window that
// opened the look-up is active and idle again, as the user finds it. A pick refused with a message
// (a synthetic account) is told to the user, so the next row is tried.
// Header only: the tests of windows include it; the shared test library links no widgets.

#include "core/base/Dialogs.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEventLoop>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <optional>

namespace sicom::test {

class PesquisasDosCampos
{
public:
    PesquisasDosCampos(QWidget& janela, ScriptedDialogs& dialogos, QMdiArea* area)
        : m_janela(&janela)
        , m_dialogos(dialogos)
        , m_area(area)
    {
    }

    // Whether a value stored (read back by SQL) is one of the row picked.
    static bool DaEscolha(const QString& guardado, const QStringList& escolhida)
    {
        return JaMostra(guardado.trimmed(), escolhida);
    }

    // Whether a look-up of this class needs no sweep here (swept already, or too deep).
    std::function<bool(const QString& classe)> jaVarrida;
    // Sweeps a look-up while it is up (from inside its own loop when it is modal).
    std::function<void(QWidget& pesquisa)> varrer;
    // When set, the buttons it takes (a "..." beside a field, a "Consulta tabela") open look-ups too:
    // clicked, and the pick judged by every field of the window. soBotoes: only those.
    std::function<bool(const QAbstractButton& botao)> botaoAbre;
    bool soBotoes = false;
    // Told of each pick that changed its field or cell (the window idle again): nome as in
    // escolhas, escolhida the values of the row picked. The caller may save the window then.
    std::function<void(const QString& nome, const QStringList& escolhida)> aoMudar;

    QStringList abertas; // "Window.field [F3, linha 1] > LookUp", one per way that opened one
    QStringList escolhas; // the picks that landed: "... > LookUp: the row picked"
    QStringList semEscolha; // look-ups where no row could be picked, and why
    QStringList falhas; // picks lost

    // The last pick that changed its field or cell made again from its look-up (another row than
    // the one shown now): whether a row was picked. For a caller that needs the pick anew (after
    // dropping it) from aoMudar.
    bool EscolherDeNovo()
    {
        if (!m_ultima.origem || !m_janela || !m_janela->isVisible())
            return false;
        Estado estado;
        estado.outraLinha = true;
        const QString antes = Valor(m_ultima.origem, m_ultima.linha);
        if (!Abrir(*m_ultima.origem, m_ultima.tecla, m_ultima.linha, estado) || estado.escolhida.isEmpty())
            return false;
        return m_ultima.origem && Valor(m_ultima.origem, m_ultima.linha) != antes;
    }

    void Executar()
    {
        // The keys first: a double-click may change the window's mode (a register's "Alterar").
        struct Gatilho
        {
            QPointer<QWidget> origem;
            int tecla; // 0: a double-click
        };
        QList<Gatilho> gatilhos;
        QList<Gatilho> duplos;
        for (QWidget* w : m_janela->findChildren<QWidget*>()) {
            if (w->window() != m_janela->window() || !w->isVisible() || !w->isEnabled())
                continue;
            auto* linha = qobject_cast<QLineEdit*>(w);
            auto* grade = qobject_cast<QAbstractItemView*>(w);
            if ((!linha && !grade) || qobject_cast<QHeaderView*>(w) || DentroDeGrade(*w)
                || (linha && qobject_cast<QComboBox*>(w->parentWidget())))
                continue;
            for (int tecla : { int(Qt::Key_F2), int(Qt::Key_F3), int(Qt::Key_F4) })
                gatilhos << Gatilho { w, tecla };
            duplos << Gatilho { w, 0 };
        }
        if (soBotoes) {
            gatilhos.clear();
            duplos.clear();
        }
        if (botaoAbre)
            for (QAbstractButton* botao : m_janela->findChildren<QAbstractButton*>())
                if (botao->window() == m_janela->window() && botao->isVisible() && botao->isEnabled()
                    && !DentroDeGrade(*botao) && botaoAbre(*botao))
                    gatilhos << Gatilho { botao, kBotao };
        gatilhos << duplos;
        for (const Gatilho& gatilho : std::as_const(gatilhos)) {
            if (!m_janela || !m_janela->isVisible())
                return;
            if (!gatilho.origem || !gatilho.origem->isVisible() || !gatilho.origem->isEnabled())
                continue;
            auto* grade = qobject_cast<QAbstractItemView*>(gatilho.origem.data());
            const int linhas = grade && grade->model() ? grade->model()->rowCount() : 0;
            // A key acts on the grid's current row and may open a look-up on some rows only (a
            // code still to be chosen): the first rows tried one by one; a double-click, the first.
            const int tentativas = grade && gatilho.tecla != 0 ? std::clamp(linhas, 1, 8) : 1;
            for (int linha = 0; linha < tentativas; ++linha)
                if (Tentar(*gatilho.origem, gatilho.tecla, grade && linhas > 0 ? linha : -1))
                    break;
        }
    }

    // A field's look-up opened as a user opens it (F2, F3, F4, a double-click, else the tool
    // button laid beside it) and its first row the look-up takes picked, unswept: the field's text
    // once the pick landed, none when no look-up came up or nothing landed. A value that names a
    // row of another table, as the program itself offers it.
    std::optional<QString> EscolherNoCampo(QLineEdit& campo)
    {
        QPointer<QLineEdit> viva(&campo);
        for (const int tecla : { int(Qt::Key_F2), int(Qt::Key_F3), int(Qt::Key_F4), 0, kBotaoAoLado }) {
            if (!viva || !m_janela || !m_janela->isVisible())
                return std::nullopt;
            if (tecla == kBotaoAoLado && !BotaoAoLado(campo))
                continue;
            viva->setFocus();
            const QString antes = viva->text();
            Estado estado;
            if (!Abrir(*viva, tecla, -1, estado))
                continue;
            if (estado.escolhida.isEmpty() || !viva)
                return std::nullopt;
            QEventLoop ocioso;
            QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                &ocioso, &QEventLoop::quit);
            ocioso.exec();
            if (!viva || !Chegou(antes, viva->text(), estado.escolhida))
                return std::nullopt;
            return viva->text();
        }
        return std::nullopt;
    }

private:
    static constexpr int kBotaoAoLado = -1; // not a key: the tool button beside the field clicked

    // A tool button laid right after the field on its line (a look-up's usual place), or null.
    static QAbstractButton* BotaoAoLado(const QWidget& campo)
    {
        const QWidget* pai = campo.parentWidget();
        if (!pai)
            return nullptr;
        const QRect area = campo.geometry();
        for (QToolButton* botao : pai->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            const QRect r = botao->geometry();
            if (botao->isVisible() && botao->isEnabled() && r.left() >= area.right()
                && r.left() - area.right() <= 12 && r.center().y() >= area.top()
                && r.center().y() <= area.bottom())
                return botao;
        }
        return nullptr;
    }
    static constexpr int kBotao = -2; // a trigger that is a button's click, not a key

    static bool DentroDeGrade(const QWidget& w)
    {
        for (QWidget* acima = w.parentWidget(); acima; acima = acima->parentWidget())
            if (qobject_cast<QAbstractItemView*>(acima))
                return true;
        return false;
    }

    static QString Classe(const QObject& objeto)
    {
        return QString::fromLatin1(objeto.metaObject()->className()).section(QStringLiteral("::"), -1);
    }

    static QString NomeDaTecla(int tecla)
    {
        if (tecla == kBotao)
            return QStringLiteral("clique");
        if (tecla == kBotaoAoLado)
            return QStringLiteral("botão ao lado");
        return tecla == 0 ? QStringLiteral("duplo clique")
                          : QStringLiteral("F%1").arg(tecla - Qt::Key_F1 + 1);
    }

    // A cell of the row to aim at, shown: the middle column's (a calendar's first column may be
    // the week's number), or the first one shown after it.
    static QModelIndex Celula(QAbstractItemView& grade, int linha)
    {
        const int colunas = grade.model()->columnCount();
        for (int passo = 0; passo < colunas; ++passo) {
            const QModelIndex celula = grade.model()->index(linha, (colunas / 2 + passo) % colunas);
            grade.scrollTo(celula);
            if (!grade.visualRect(celula).isEmpty() && (celula.flags() & Qt::ItemIsEnabled))
                return celula;
        }
        return grade.model()->index(linha, 0);
    }

    // What the user sees of the field, or of the grid's row.
    static QString Valor(QWidget* origem, int linha)
    {
        if (auto* edit = qobject_cast<QLineEdit*>(origem))
            return edit->text();
        // A button fills some field of its window: every one of them.
        if (qobject_cast<QAbstractButton*>(origem)) {
            QStringList campos;
            for (QLineEdit* campo : origem->window()->findChildren<QLineEdit*>())
                if (campo->isVisible() && !DentroDeGrade(*campo))
                    campos << campo->text().trimmed();
            return campos.join(u'|');
        }
        auto* grade = qobject_cast<QAbstractItemView*>(origem);
        if (!grade || !grade->model() || linha < 0 || linha >= grade->model()->rowCount())
            return QString();
        QStringList celulas;
        for (int coluna = 0; coluna < grade->model()->columnCount(); ++coluna)
            celulas << grade->model()->index(linha, coluna).data().toString().trimmed();
        return celulas.join(u'|');
    }

    static QStringList ValoresDaLinha(QAbstractItemView& grade, int linha)
    {
        QStringList valores;
        for (int coluna = 0; coluna < grade.model()->columnCount(); ++coluna)
            if (const QString valor = grade.model()->index(linha, coluna).data().toString().trimmed();
                !valor.isEmpty())
                valores << valor;
        return valores;
    }

    // Whether the field or the row already shows a value of the row picked (digits compared
    // without separators: a code is shown with its dots).
    static bool JaMostra(const QString& valor, const QStringList& escolhida)
    {
        static const QRegularExpression naoDigito(QStringLiteral("[^0-9]"));
        const QStringList celulas = valor.split(u'|');
        for (const QString& celula : celulas)
            for (const QString& escolha : escolhida)
                if (!celula.isEmpty()
                    && (celula.compare(escolha, Qt::CaseInsensitive) == 0
                        || (!QString(celula).remove(naoDigito).isEmpty()
                            && QString(celula).remove(naoDigito) == QString(escolha).remove(naoDigito))))
                    return true;
        return false;
    }

    // A double-click as the mouse makes it (press, release, double-click, release), sent straight
    // to the widget (no click the platform could pair with an earlier one), each event only while
    // the widget is there: a calendar goes as its first press picks the day.
    static void DuploClique(QWidget* alvo, QPoint ponto)
    {
        QPointer<QWidget> vivo(alvo);
        for (const QEvent::Type tipo : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                 QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease }) {
            if (!vivo)
                return;
            const Qt::MouseButtons botoes
                = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent evento(tipo, ponto, vivo->mapToGlobal(ponto), Qt::LeftButton, botoes, Qt::NoModifier);
            QApplication::sendEvent(vivo, &evento);
        }
    }

    // A cell's editor left with Escape, which its delegate takes (the cell as it was); Escape on
    // the grid itself would reach the window and close it.
    static void FecharEditor(QAbstractItemView& grade)
    {
        QWidget* foco = QApplication::focusWidget();
        QWidget* editor = grade.indexWidget(grade.currentIndex());
        if (editor && foco && editor->isAncestorOf(foco))
            QTest::keyClick(foco, Qt::Key_Escape);
    }

    // Whether the pick landed: a cell that changed (the field's text) now shows a value of the
    // row picked, or nothing changed because it showed one already.
    static bool Chegou(const QString& antes, const QString& depois, const QStringList& escolhida)
    {
        const QStringList velhas = antes.split(u'|');
        const QStringList novas = depois.split(u'|');
        bool mudou = false;
        for (qsizetype i = 0; i < novas.size(); ++i)
            if (novas.at(i) != velhas.value(i)) {
                mudou = true;
                if (JaMostra(novas.at(i), escolhida))
                    return true;
            }
        return !mudou && JaMostra(antes, escolhida);
    }

    // A look-up closed without saving (Não to saving); one left editing (a pick put it in "Alterar")
    // asks whether to drop the edit, Sim; one that still stays (its loop would never end) is ended
    // as a rejected dialog.
    void Fechar(QWidget* janela)
    {
        QPointer<QWidget> viva(janela);
        m_dialogos.choiceAnswers = { 1, 1, 1 };
        viva->close();
        if (viva && viva->isVisible()) {
            m_dialogos.questionAnswers = { true };
            m_dialogos.choiceAnswers = { 1, 1, 1 };
            viva->close();
            m_dialogos.questionAnswers.clear();
        }
        if (auto* dialogo = qobject_cast<QDialog*>(viva.data()); dialogo && dialogo->isVisible())
            dialogo->QDialog::done(QDialog::Rejected);
        else if (viva && viva->isVisible())
            viva->hide();
        m_dialogos.choiceAnswers = { 1, 1, 1 };
    }

    struct Estado
    {
        QSet<QWidget*> antes; // the windows up before the key or the click
        QList<QMdiSubWindow*> subAntes;
        bool podeVarrer = false; // a look-up of a class not swept yet is swept, not picked in
        bool varreu = false;
        bool tratada = false;
        bool ocupado = false;
        QString classe;
        QStringList escolhida; // the values of the row picked
        QStringList recusas; // what the look-up said of rows it refused
        QString semEscolha; // why no row was picked
        QStringList outras; // windows that came up after the look-up, closed
        bool outraLinha = false; // a row other than the one the field shows is picked when there is one
        bool pulou = false; // the row the field shows was passed over
    };

    // The program window that came up since the key or the click, or null.
    QWidget* Nova(const Estado& estado, QMdiSubWindow** sub) const
    {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            if (qobject_cast<QCalendarWidget*>(popup) || popup->findChild<QCalendarWidget*>())
                return popup;
            popup->close(); // a list's or a field's own popup, no look-up
            return nullptr;
        }
        if (QWidget* modal = QApplication::activeModalWidget();
            modal && modal->isVisible() && !estado.antes.contains(modal) && !Classe(*modal).startsWith(u'Q'))
            return modal;
        for (QWidget* janela : QApplication::topLevelWidgets())
            if (janela->isVisible() && !estado.antes.contains(janela) && !Classe(*janela).startsWith(u'Q')
                && (janela->windowType() == Qt::Window || janela->windowType() == Qt::Dialog))
                return janela;
        if (m_area)
            for (QMdiSubWindow* aberta : m_area->subWindowList())
                if (!estado.subAntes.contains(aberta) && aberta->widget()) {
                    *sub = aberta;
                    return aberta->widget();
                }
        return nullptr;
    }

    // Presses the key, or double-clicks, on the field or the grid's row; whatever comes up is
    // swept (estado.podeVarrer) or a row is picked in it. Whether a look-up came up.
    bool Abrir(QWidget& origem, int tecla, int linha, Estado& estado)
    {
        estado.antes.clear();
        for (QWidget* janela : QApplication::topLevelWidgets())
            if (janela->isVisible())
                estado.antes.insert(janela);
        estado.subAntes = m_area ? m_area->subWindowList() : QList<QMdiSubWindow*>();
        QPointer<QWidget> viva(&origem);
        QDeadlineTimer prazo(std::chrono::seconds(60));
        const auto tratar = [&] {
            if (estado.ocupado)
                return;
            // A modal window nothing here dealt with in a minute would hold the walk for ever.
            if (QWidget* modal = QApplication::activeModalWidget();
                prazo.hasExpired() && modal && !estado.antes.contains(modal)) {
                estado.outras << Classe(*modal) + QStringLiteral(" (não tratada em um minuto)");
                Fechar(modal);
                return;
            }
            QMdiSubWindow* sub = nullptr;
            QWidget* nova = Nova(estado, &sub);
            if (!nova)
                return;
            if (estado.tratada) {
                // One way of opening brought up a second window: closed, so the walk goes on.
                estado.outras << Classe(*nova);
                Fechar(sub ? static_cast<QWidget*>(sub) : nova);
                return;
            }
            estado.ocupado = true;
            estado.tratada = true;
            estado.classe = qobject_cast<QCalendarWidget*>(nova) || !nova->findChild<QCalendarWidget*>()
                ? Classe(*nova)
                : QStringLiteral("QCalendarWidget");
            QPointer<QWidget> aberta(nova);
            QPointer<QMdiSubWindow> abertaMdi(sub);
            if (estado.podeVarrer && varrer && (!jaVarrida || !jaVarrida(estado.classe))) {
                estado.varreu = true;
                varrer(*nova);
            } else {
                Escolher(*nova, viva, linha, estado);
            }
            if (abertaMdi)
                Fechar(abertaMdi);
            else if (aberta && aberta->isVisible())
                Fechar(aberta);
            estado.ocupado = false;
        };
        QTimer vigia; // a modal look-up is dealt with from inside its own loop
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, tratar);
        vigia.start();
        auto* grade = qobject_cast<QAbstractItemView*>(&origem);
        if (grade && linha >= 0) {
            // An editor left open by the sweep would take the key: the grid's own row is wanted.
            FecharEditor(*grade);
            grade->setCurrentIndex(Celula(*grade, linha));
        }
        m_dialogos.choiceAnswers = { 1, 1, 1 };
        if (tecla == kBotaoAoLado) {
            if (QAbstractButton* botao = BotaoAoLado(origem))
                botao->click();
        } else if (tecla == kBotao) {
            static_cast<QAbstractButton&>(origem).click();
        } else if (tecla != 0) {
            QTest::keyClick(&origem, Qt::Key(tecla));
        } else if (grade) {
            if (linha >= 0) {
                const QModelIndex celula = Celula(*grade, linha);
                grade->scrollTo(celula);
                DuploClique(grade->viewport(), grade->visualRect(celula).center());
            }
        } else {
            DuploClique(&origem, origem.rect().center());
        }
        QCoreApplication::processEvents();
        tratar(); // a look-up of its own window (not modal) is up once the key returned
        vigia.stop();
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        // An editor the key (F2 edits a cell) or the double-click opened is left as it was.
        if (grade && viva)
            FecharEditor(*grade);
        m_dialogos.choiceAnswers.clear();
        return estado.tratada;
    }

    // One way of opening a look-up: if one comes up, swept once per class (then opened again),
    // a row picked and where it landed judged. Whether a look-up came up.
    bool Tentar(QWidget& origem, int tecla, int linha)
    {
        const QString onde = Classe(*m_janela) + u'.'
            + (origem.objectName().isEmpty() ? Classe(origem) : origem.objectName()) + QStringLiteral(" [")
            + NomeDaTecla(tecla) + (linha >= 0 ? QStringLiteral(", linha %1").arg(linha + 1) : QString())
            + QStringLiteral("]");
        QPointer<QWidget> viva(&origem);
        QString antes = Valor(&origem, linha);
        Estado estado;
        estado.podeVarrer = true;
        estado.outraLinha = bool(aoMudar);
        if (!Abrir(origem, tecla, linha, estado))
            return false;
        Estado escolha;
        escolha.outraLinha = bool(aoMudar);
        Estado* usado = &estado;
        if (estado.varreu) {
            // Swept then closed: the pick is made in the look-up opened afresh.
            if (viva)
                antes = Valor(viva, linha);
            if (!viva || !m_janela || !m_janela->isVisible() || !Abrir(origem, tecla, linha, escolha)) {
                abertas << onde + QStringLiteral(" > ") + estado.classe;
                semEscolha << onde + QStringLiteral(" > ") + estado.classe
                        + QStringLiteral(": não abriu de novo depois de varrida");
                return true;
            }
            usado = &escolha;
        }
        const QString nome = onde + QStringLiteral(" > ") + usado->classe;
        abertas << nome;
        const QStringList outras = estado.outras + (usado != &estado ? usado->outras : QStringList());
        if (!outras.isEmpty())
            falhas << nome + QStringLiteral(": abriu também ") + outras.join(u',');
        if (usado->escolhida.isEmpty()) {
            semEscolha << nome + QStringLiteral(": ")
                    + (usado->recusas.isEmpty() ? usado->semEscolha
                                                : QStringLiteral("recusou: ") + usado->recusas.join(u'|'));
            return true;
        }
        // The user back on the window that opened the look-up, the program idle again (when a
        // window re-reads its lists): what the field or the row shows now.
        QEventLoop ocioso;
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
            &ocioso, &QEventLoop::quit);
        ocioso.exec();
        QString depois = viva ? Valor(viva, linha) : QString();
        // Another row than the one shown did not land (a window that is no picker of the field):
        // the look-up opened again and the row shown picked, as without aoMudar, judged from
        // what the field shows now.
        Estado deNovo;
        if (usado->pulou && viva && !Chegou(antes, depois, usado->escolhida) && m_janela
            && m_janela->isVisible()) {
            const QString mostrado = depois;
            if (Abrir(origem, tecla, linha, deNovo)) {
                usado = &deNovo;
                antes = mostrado;
                ocioso.exec();
                depois = viva ? Valor(viva, linha) : QString();
            }
        }
        if (!viva)
            falhas << nome + QStringLiteral(": o campo sumiu com a escolha");
        else if (Chegou(antes, depois, usado->escolhida)) {
            escolhas << nome + QStringLiteral(": ") + usado->escolhida.join(u' ').left(80);
            if (aoMudar && depois != antes && m_janela && m_janela->isVisible()) {
                m_ultima = { viva, tecla, linha };
                aoMudar(nome, usado->escolhida);
            }
        } else
            falhas << nome + QStringLiteral(": a escolha (") + usado->escolhida.join(u' ').left(80)
                    + QStringLiteral(") não chegou ao campo: continua \"") + antes + u'"';
        return true;
    }

    // The pick buttons of a look-up, by their caption.
    static QAbstractButton* BotaoDeEscolher(QWidget& pesquisa)
    {
        for (QAbstractButton* botao : pesquisa.findChildren<QAbstractButton*>()) {
            const QString texto = botao->text().remove(u'&').trimmed().toLower();
            if (botao->isVisible() && botao->isEnabled())
                for (const char* inicio : { "confirmar", "ok", "selecionar", "escolher", "transferir" })
                    if (texto.startsWith(QLatin1String(inicio)))
                        return botao;
        }
        return nullptr;
    }

    // A row picked as a user picks it: double-clicked, else Enter on it, else the look-up's pick
    // button; a row the look-up refuses with a message, the next one.
    void Escolher(QWidget& pesquisa, const QPointer<QWidget>& origem, int linhaOrigem, Estado& estado)
    {
        QPointer<QWidget> viva(&pesquisa);
        const auto comLinhas = [&pesquisa]() -> QAbstractItemView* {
            for (QAbstractItemView* grade : pesquisa.findChildren<QAbstractItemView*>())
                if (grade->window() == pesquisa.window() && grade->isVisible() && grade->model()
                    && grade->model()->rowCount() > 0 && !qobject_cast<QHeaderView*>(grade))
                    return grade;
            return nullptr;
        };
        QAbstractItemView* lista = comLinhas();
        // A look-up that opens filtered by what the field held (no row matching it): its search
        // emptied, as a user empties it to see every row.
        for (QLineEdit* busca : pesquisa.findChildren<QLineEdit*>()) {
            if (lista || !viva || busca->window() != pesquisa.window() || !busca->isVisible()
                || !busca->isEnabled() || busca->isReadOnly() || busca->text().isEmpty()
                || DentroDeGrade(*busca))
                continue;
            busca->setText(QString());
            QCoreApplication::processEvents();
            lista = viva ? comLinhas() : nullptr;
        }
        if (!viva)
            return;
        if (!lista) {
            estado.semEscolha = QStringLiteral("nenhuma lista com linhas");
            return;
        }
        QPointer<QAbstractItemView> listaViva(lista);
        // A calendar closes (and goes) as its day is clicked: the day is heard as it is picked.
        QDate dia;
        QCalendarWidget* calendario = qobject_cast<QCalendarWidget*>(&pesquisa);
        if (!calendario)
            calendario = pesquisa.findChild<QCalendarWidget*>();
        if (calendario) {
            QObject::connect(calendario, &QCalendarWidget::clicked, calendario, [&dia](QDate d) { dia = d; });
            QObject::connect(
                calendario, &QCalendarWidget::activated, calendario, [&dia](QDate d) { dia = d; });
        }
        const QString antes = Valor(origem, linhaOrigem);
        const auto escolheu
            = [&] { return !viva || !viva->isVisible() || (origem && Valor(origem, linhaOrigem) != antes); };
        // A calendar's first row names the days of the week.
        const int primeira = calendario ? 1 : 0;
        const int ultima = std::min(lista->model()->rowCount(), 12);
        for (int linha = primeira; listaViva && viva && linha < ultima; ++linha) {
            const QModelIndex celula = Celula(*lista, linha);
            if (!(celula.flags() & Qt::ItemIsEnabled) || !(celula.flags() & Qt::ItemIsSelectable))
                continue;
            // The row the field or the cell shows already is passed over while others follow: a
            // pick that changes it is one the window has to keep (aoMudar).
            if (estado.outraLinha && !calendario && linha + 1 < ultima
                && JaMostra(antes, ValoresDaLinha(*lista, linha))) {
                estado.pulou = true;
                continue;
            }
            lista->scrollTo(celula);
            lista->setCurrentIndex(celula);
            const QStringList valores = ValoresDaLinha(*lista, linha);
            const qsizetype desde = m_dialogos.records.size();
            // A warning or an error refuses the row; a notice (a link saved) is the pick's own.
            const auto recusou = [&] {
                bool recusada = false;
                for (qsizetype i = desde; i < m_dialogos.records.size(); ++i)
                    if (m_dialogos.records.at(i).icon == MessageIcon::Warning
                        || m_dialogos.records.at(i).icon == MessageIcon::Error) {
                        estado.recusas << m_dialogos.records.at(i).text;
                        recusada = true;
                    }
                return recusada;
            };
            const QList<std::function<void()>> modos {
                [&] { DuploClique(lista->viewport(), lista->visualRect(celula).center()); },
                [&] { QTest::keyClick(lista, Qt::Key_Return); },
                [&] {
                    if (QAbstractButton* botao = viva ? BotaoDeEscolher(*viva) : nullptr)
                        botao->click();
                },
            };
            bool recusada = false;
            for (const auto& modo : modos) {
                if (!listaViva || !viva || !viva->isVisible())
                    break;
                modo();
                QCoreApplication::processEvents();
                if (recusou()) {
                    recusada = true;
                    break;
                }
                if (escolheu()) {
                    // A calendar's row is a week: the day picked is the one clicked.
                    estado.escolhida = dia.isValid()
                        ? QStringList { dia.toString(QStringLiteral("dd/MM/yyyy")) }
                        : valores;
                    return;
                }
            }
            if (!recusada) {
                estado.semEscolha
                    = QStringLiteral("nem o duplo clique, nem Enter, nem um botão escolheram a linha");
                return;
            }
        }
        if (estado.semEscolha.isEmpty() && estado.recusas.isEmpty())
            estado.semEscolha = QStringLiteral("nenhuma linha que se possa escolher");
    }

    struct Ultima
    {
        QPointer<QWidget> origem;
        int tecla = 0;
        int linha = -1;
    };

    QPointer<QWidget> m_janela;
    ScriptedDialogs& m_dialogos;
    QMdiArea* m_area;
    Ultima m_ultima; // the last pick told to aoMudar
};

} // namespace sicom::test
