#pragma once

// For the grid windows' tests: a cell typed and not saved, then the window closed by "Fechar" or
// by Esc, under every answer to "Gravar as alterações?".

#include "core/base/Dialogs.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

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
        if (caso.resposta == SemPergunta) {
            EXPECT_TRUE(dialogos.records.isEmpty())
                << nome << ": " << dialogos.Texts().join(u'|').toStdString();
        } else {
            ASSERT_FALSE(dialogos.records.isEmpty()) << nome;
            EXPECT_EQ(dialogos.records[0].kind, QStringLiteral("choice")) << nome;
            EXPECT_EQ(dialogos.records[0].text, QStringLiteral("Gravar as alterações?")) << nome;
            EXPECT_EQ(dialogos.choiceButtons.value(0),
                QStringList({ QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar") }))
                << nome;
        }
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

} // namespace sicom::test
