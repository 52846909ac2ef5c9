#pragma once

// For the grid windows' tests: a cell typed and not saved, then the window closed by "Fechar" or
// by Esc, or another item chosen in a combo that reads the list again, under every answer to
// "Gravar as alterações?".

#include "core/base/Dialogs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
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
};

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
    struct Caso
    {
        bool esc;
        int resposta;
        bool fica; // the window stays open
    };
    const Caso casos[] = {
        { false, SemPergunta, false },
        { false, Cancelar, true },
        { false, CaixaFechada, true },
        { false, Nao, false },
        { false, Sim, false },
        { true, SemPergunta, false },
        { true, Cancelar, true },
        { true, Nao, false },
        { true, Sim, false },
    };
    for (const Caso& caso : casos) {
        if (caso.esc && !janela.esc)
            continue;
        const std::string nome
            = std::string(caso.esc ? "Esc" : "Fechar") + ", resposta " + std::to_string(caso.resposta);
        janela.repor();
        dialogos.records.clear();
        dialogos.choiceButtons.clear();
        QPointer<QWidget> aberta = janela.abrir();
        ASSERT_TRUE(aberta) << nome;
        dialogos.records.clear();
        if (caso.resposta != SemPergunta)
            janela.digitar(*aberta);
        dialogos.choiceAnswers = { caso.resposta };
        if (caso.esc) {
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
