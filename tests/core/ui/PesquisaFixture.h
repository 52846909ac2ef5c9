#pragma once

// An embedded database with a few rows of each table the search windows read, scripted
// dialogs, and helpers to drive a modal window from inside its event loop.

#include "common/EsperaJanela.h"
#include "common/TestDatabase.h"

#include "core/base/Dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace sicom::test {

class PesquisaFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.RunScript(QStringLiteral(R"(
INSERT INTO CADCLI (MEXER, EST) VALUES ('2017', 'MS');
INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL');
INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CÂMARA MUNICIPAL');
INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'FUNDO D''ÁGUA 50%');
INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (2, 'FUNDOS');
INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'ADMINISTRAÇÃO DIRETA');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('000', 'LIVRES');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('008', 'SUS');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('000', '000', 'GERAL');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('000', '001', 'ROYALTIES');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('008', '000', 'PAB FIXO');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('099', '005', 'SEM GRUPO');
)"));
    }

    // Runs `acao` on the modal window of class T once it is up (from inside its own loop).
    template <class T> static void QuandoAbrir(std::function<void(T&)> acao)
    {
        sicom::testing::QuandoModalAbrir<T>(std::move(acao));
    }

    // A double click as a user makes it: a click, then the double click.
    static void DuploClique(QAbstractItemView* view, const QModelIndex& index)
    {
        const QPoint ponto = view->visualRect(index).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, ponto);
    }

    // Typing any text, accented letters too (QTest::keyClicks takes ASCII only).
    static void Digitar(QWidget* campo, const QString& texto)
    {
        for (const QChar c : texto) {
            if (c.unicode() < 128)
                QTest::keyClick(campo, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Saves a picture of the window when SICOM_CAPTURAS names a folder (checked by eye).
    static void Capturar(QWidget& janela, const QString& nome)
    {
        const QString pasta = qEnvironmentVariable("SICOM_CAPTURAS");
        if (pasta.isEmpty())
            return;
        QDir().mkpath(pasta);
        janela.grab().save(pasta + u'/' + nome + QStringLiteral(".png"));
    }

    TestDatabase db;
    ScopedScriptedDialogs dialogos;
};

} // namespace sicom::test
