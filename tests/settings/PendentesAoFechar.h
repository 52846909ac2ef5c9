#pragma once

// For the grid windows' tests: a cell typed and not saved, then the window closed by "Fechar", by
// Esc or by its title bar (with the cell still open: the title bar moves no focus), or another
// item chosen in a combo that reads the list again, under every answer to "Gravar as alterações?".

#include "core/base/Dialogs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sicom::test {

struct JanelaComGrade
{
    std::function<QWidget*()> abrir; // a new window, shown, its list read
    std::function<void(QWidget&)> digitar; // one cell typed, not saved
    std::function<QVariant()> gravado; // what the database holds of that cell
    std::function<void()> repor; // the database as it was before the cell was typed
    QVariant antes; // gravado() before the cell was typed
    QVariant digitado; // gravado() once the typed cell is saved
    bool esc = true; // Esc closes the window (a dialog)
    // The same cell typed and left open, its editor holding the focus (DigitarSemSair); when
    // given, the window is closed by its title bar too.
    std::function<void(QWidget&)> digitarAberto = {};
};

// Types texto into celula of grade (or picks that item of a list cell) and leaves the editor open
// with the focus, nothing posted: as a user who then closes the window by its title bar. Returns
// what the editor holds.
inline QString DigitarSemSair(QAbstractItemView* grade, const QModelIndex& celula, const QString& texto)
{
    QWidget* janela = grade->window();
    janela->activateWindow();
    if (!QTest::qWaitForWindowActive(janela))
        return QStringLiteral("<janela inativa>");
    grade->setFocus();
    grade->setCurrentIndex(celula);
    grade->edit(celula);
    QWidget* editor = grade->indexWidget(celula);
    if (!editor)
        return QStringLiteral("<sem editor>");
    editor->setFocus();
    if (auto* lista = qobject_cast<QComboBox*>(editor)) {
        lista->setCurrentIndex(lista->findText(texto));
        return lista->currentText();
    }
    auto* linha = qobject_cast<QLineEdit*>(editor);
    if (!linha)
        return QStringLiteral("<editor desconhecido>");
    linha->selectAll();
    QTest::keyClicks(linha, texto);
    return linha->text();
}

// What the window said: nothing when nothing was typed (perguntou false), else first the box
// "Gravar as alterações?" with Sim, Não and Cancelar.
inline void ConferirPerguntaGravar(const ScriptedDialogs& dialogos, bool perguntou, const std::string& nome)
{
    if (!perguntou) {
        EXPECT_TRUE(dialogos.records.isEmpty()) << nome << ": " << dialogos.Texts().join(u'|').toStdString();
        return;
    }
    ASSERT_FALSE(dialogos.records.isEmpty()) << nome;
    EXPECT_EQ(dialogos.records[0].kind, QStringLiteral("choice")) << nome;
    EXPECT_EQ(dialogos.records[0].text, QStringLiteral("Gravar as alterações?")) << nome;
    EXPECT_EQ(dialogos.choiceButtons.value(0),
        QStringList({ QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar") }))
        << nome;
}

inline void ConferirFecharComPendentes(const JanelaComGrade& janela, ScriptedDialogs& dialogos)
{
    enum Resposta { Sim = 0, Nao = 1, Cancelar = 2, CaixaFechada = -1, SemPergunta = -2 };
    enum Saida { Fechar, Esc, Titulo };
    struct Caso
    {
        Saida saida;
        int resposta;
        bool fica; // the window stays open
    };
    const Caso casos[] = {
        { Fechar, SemPergunta, false },
        { Fechar, Cancelar, true },
        { Fechar, CaixaFechada, true },
        { Fechar, Nao, false },
        { Fechar, Sim, false },
        { Esc, SemPergunta, false },
        { Esc, Cancelar, true },
        { Esc, Nao, false },
        { Esc, Sim, false },
        { Titulo, SemPergunta, false },
        { Titulo, Cancelar, true },
        { Titulo, Nao, false },
        { Titulo, Sim, false },
    };
    for (const Caso& caso : casos) {
        if ((caso.saida == Esc && !janela.esc) || (caso.saida == Titulo && !janela.digitarAberto))
            continue;
        const char* const saidas[] = { "Fechar", "Esc", "Titulo" };
        const std::string nome
            = std::string(saidas[caso.saida]) + ", resposta " + std::to_string(caso.resposta);
        janela.repor();
        dialogos.records.clear();
        dialogos.choiceButtons.clear();
        QPointer<QWidget> aberta = janela.abrir();
        ASSERT_TRUE(aberta) << nome;
        dialogos.records.clear();
        if (caso.resposta != SemPergunta)
            (caso.saida == Titulo ? janela.digitarAberto : janela.digitar)(*aberta);
        dialogos.choiceAnswers = { caso.resposta };
        if (caso.saida == Titulo) {
            aberta->close(); // what the title bar's close (or Alt+F4) does: no focus moves
        } else if (caso.saida == Esc) {
            auto* grade = aberta->findChild<QAbstractItemView*>(QStringLiteral("DBGrid1"));
            ASSERT_NE(grade, nullptr) << nome;
            grade->setFocus();
            QTest::keyClick(grade, Qt::Key_Escape);
        } else {
            auto* fechar = aberta->findChild<QPushButton*>(QStringLiteral("BtnFechar"));
            ASSERT_NE(fechar, nullptr) << nome;
            fechar->click();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(bool(aberta && aberta->isVisible()), caso.fica) << nome;
        ASSERT_NO_FATAL_FAILURE(ConferirPerguntaGravar(dialogos, caso.resposta != SemPergunta, nome));
        EXPECT_EQ(janela.gravado(), caso.resposta == Sim ? janela.digitado : janela.antes) << nome;
        if (caso.fica) {
            // Still there to be saved: asked again, and Não lets the window go.
            dialogos.choiceAnswers = { Nao };
            aberta->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(aberta && aberta->isVisible()) << nome;
            EXPECT_EQ(janela.gravado(), janela.antes) << nome;
        }
        delete aberta.data();
    }
}

// A combo of the window that reads the list again, and the item chosen in it (another than the
// one the list was read for).
struct TrocaDeLista
{
    QString combo;
    int escolhido;
};

// Each combo chosen anew with a cell typed, under every answer; recusado (optional) types a cell
// the database refuses to save. A list left (Não, Sim) is read for the new item; a list kept
// (Cancelar, box closed, refused save) keeps its typed cell and its item, the combo back on it.
inline void ConferirTrocaComPendentes(const JanelaComGrade& janela, const std::vector<TrocaDeLista>& trocas,
    ScriptedDialogs& dialogos, const std::function<void(QWidget&)>& recusado = {})
{
    enum Resposta { Sim = 0, Nao = 1, Cancelar = 2, CaixaFechada = -1, SemPergunta = -2, Recusada = -3 };
    for (const TrocaDeLista& troca : trocas)
        for (const int resposta : { SemPergunta, Cancelar, CaixaFechada, Nao, Sim, Recusada }) {
            if (resposta == Recusada && !recusado)
                continue;
            const std::string nome = troca.combo.toStdString() + ", resposta " + std::to_string(resposta);
            janela.repor();
            QPointer<QWidget> aberta = janela.abrir();
            ASSERT_TRUE(aberta) << nome;
            auto* combo = aberta->findChild<QComboBox*>(troca.combo);
            ASSERT_NE(combo, nullptr) << nome;
            const int lido = combo->currentIndex();
            ASSERT_NE(lido, troca.escolhido) << nome;
            if (resposta == Recusada)
                recusado(*aberta);
            else if (resposta != SemPergunta)
                janela.digitar(*aberta);
            dialogos.records.clear();
            dialogos.choiceButtons.clear();
            dialogos.choiceAnswers = { resposta == Recusada ? int(Sim) : resposta };
            combo->setCurrentIndex(troca.escolhido);
            const bool fica = resposta == Cancelar || resposta == CaixaFechada || resposta == Recusada;
            EXPECT_EQ(combo->currentIndex(), fica ? lido : troca.escolhido) << nome;
            ASSERT_NO_FATAL_FAILURE(ConferirPerguntaGravar(dialogos, resposta != SemPergunta, nome));
            if (resposta == Recusada) {
                EXPECT_GE(dialogos.records.size(), 2) << nome << ": the refusal is told";
            }
            EXPECT_EQ(janela.gravado(), resposta == Sim ? janela.digitado : janela.antes) << nome;
            dialogos.records.clear();
            if (fica) {
                // The typed cell is still there, for the item it was typed on: asked again when
                // the item is chosen again; Não lets the list go.
                dialogos.choiceAnswers = { Nao };
                combo->setCurrentIndex(troca.escolhido);
                EXPECT_EQ(dialogos.Texts().value(0), QStringLiteral("Gravar as alterações?")) << nome;
                EXPECT_EQ(combo->currentIndex(), troca.escolhido) << nome;
                EXPECT_EQ(janela.gravado(), janela.antes) << nome;
                dialogos.records.clear();
            }
            // The list read for the new item holds nothing typed: closing asks nothing.
            aberta->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(aberta && aberta->isVisible()) << nome;
            EXPECT_TRUE(dialogos.records.isEmpty())
                << nome << ": " << dialogos.Texts().join(u'|').toStdString();
            delete aberta.data();
        }
}

} // namespace sicom::test
