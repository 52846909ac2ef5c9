#pragma once

// Tests that drive a modal window wait for the window itself, never for a timer: a window that
// loads its data behind a wait panel turns the event loop several times before it is modal, and
// on a loaded machine that takes seconds.

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace sicom::testing {

// Long enough for any window on a machine whose every core is busy; a window that never opens
// fails the test after it instead of hanging it.
inline constexpr std::chrono::milliseconds kEsperaPorJanela { 60000 };

// Calls `acao` once `achar` returns a window, looking every 10 ms from whatever event loop runs
// (a modal window's own loop included). When nothing is found within `limite`, the test fails
// and whatever modal window is up is closed, so that no loop waits for ever. A wait outlived by
// its test ends without a word: the next test is not blamed for it.
inline void QuandoAparecer(std::function<QWidget*()> achar, std::function<void(QWidget&)> acao,
    const QString& oQue, std::chrono::milliseconds limite = kEsperaPorJanela)
{
    const ::testing::TestInfo* teste = ::testing::UnitTest::GetInstance()->current_test_info();
    auto* relogio = new QTimer(QCoreApplication::instance());
    relogio->setInterval(10);
    const QDeadlineTimer prazo(limite);
    QObject::connect(relogio, &QTimer::timeout, relogio, [=] {
        if (::testing::UnitTest::GetInstance()->current_test_info() != teste) {
            relogio->stop();
            relogio->deleteLater();
            return;
        }
        QWidget* janela = achar();
        if (!janela && !prazo.hasExpired())
            return;
        // Stopped before the action: it may open loops of its own, in which this must not fire.
        relogio->stop();
        relogio->deleteLater();
        if (janela) {
            acao(*janela);
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        ADD_FAILURE() << oQue.toStdString() << " não apareceu em "
                      << std::chrono::duration_cast<std::chrono::seconds>(limite).count() << " s"
                      << (modal ? " (aberta: " + std::string(modal->metaObject()->className()) + ")"
                                : std::string());
        if (modal)
            modal->close();
    });
    relogio->start();
}

// The active modal window once it is of class T.
template <class T>
void QuandoModalAbrir(std::function<void(T&)> acao, std::chrono::milliseconds limite = kEsperaPorJanela)
{
    QuandoAparecer([] { return static_cast<QWidget*>(qobject_cast<T*>(QApplication::activeModalWidget())); },
        [acao](QWidget& janela) { acao(static_cast<T&>(janela)); },
        QString::fromLatin1(T::staticMetaObject.className()), limite);
}

// The active modal window once its class is the one named (the test does not link the class).
inline void QuandoModalDaClasseAbrir(const QString& classe, std::function<void(QWidget&)> acao,
    std::chrono::milliseconds limite = kEsperaPorJanela)
{
    QuandoAparecer(
        [classe]() -> QWidget* {
            QWidget* modal = QApplication::activeModalWidget();
            return modal && modal->isVisible() && QLatin1String(modal->metaObject()->className()) == classe
                ? modal
                : nullptr;
        },
        std::move(acao), classe, limite);
}

} // namespace sicom::testing
