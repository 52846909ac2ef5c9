#pragma once

// An archive already standing under the name a run of a month of entity 0001 of 2017 gives its own
// (BALANCETE_MM.zip; the name carries only the month): another entity's or year's remittance, or
// one that may be the one sent to the court (changed no later than the day the month was
// registered as sent), is never dropped for the new one. It stays under a name that says what it
// is, with no question (a run without a window keeps it the same way), and a box says so. Any other
// earlier archive is replaced as before. The cases, for every route a run takes (the embedded
// database, a real server).

#include "core/base/Dialogs.h"
#include "core/base/Zip.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace sicom::test {

struct CasoArquivoAnterior
{
    const char* nome;
    QString comentario; // of the earlier archive
    QDate enviado; // the month registered as sent on; none: not registered
    QString mantido; // the earlier archive's name beside the new one; empty: replaced
    QString motivo; // what the box says it is
    QByteArray ide = {}; // the earlier archive's IDE.TXT; empty: it holds none
};

inline QString ZipDoBalancete(int mes)
{
    return QStringLiteral("BALANCETE_%1.zip").arg(mes, 2, 10, QLatin1Char('0'));
}

inline QString ComentarioDaRemessa(const char* entidade, int ano, int mes)
{
    return QStringLiteral("SICOM;ENTIDADE=%1;ANO=%2;MES=%3")
        .arg(QLatin1String(entidade))
        .arg(ano)
        .arg(mes, 2, 10, QLatin1Char('0'));
}

// The monthly identification line of entity court type tipo (entity 0001 is type 1, 0002 type 2).
inline QByteArray IdeDaRemessa(int tipo, int ano, int mes)
{
    return QStringLiteral("101234%1%2%3"
                          "10072017000001\r\n")
        .arg(tipo, 2, 10, QLatin1Char('0'))
        .arg(ano)
        .arg(mes, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

// The earlier archive of month mes was last changed at feito.
inline QList<CasoArquivoAnterior> CasosArquivoAnterior(int mes, const QDateTime& feito)
{
    const QString base = ZipDoBalancete(mes).chopped(4);
    const auto nome = [&](const QString& sufixo) { return base + sufixo + QStringLiteral(".zip"); };
    const auto enviadoEm = [&](const QDate& dia) {
        return nome(QStringLiteral("_ENVIADO_") + dia.toString(QStringLiteral("yyyyMMdd")));
    };
    const auto talvezEnviado = [](const QDate& dia) {
        return QStringLiteral("pode ser o enviado ao TCE em %1 (registrado em \"Controle de Envios\")")
            .arg(dia.toString(QStringLiteral("dd/MM/yyyy")));
    };
    const QString desta = ComentarioDaRemessa("0001", 2017, mes);
    const QString daOutra = ComentarioDaRemessa("0002", 2017, mes);
    const QString deOutraEntidade = QStringLiteral("é da remessa da entidade 0002 de 2017");
    const QDate dia = feito.date();
    const QString desconhecida = nome(QStringLiteral("_ENTIDADE_DESCONHECIDA"));
    const QString naoDiz = QStringLiteral(
        "não diz de que entidade é (não tem o comentário deste programa nem um IDE.TXT que a identifique)");
    return {
        { "de outra entidade", daOutra, QDate(), nome(QStringLiteral("_ENTIDADE_0002_2017")),
            deOutraEntidade },
        { "de outra entidade, mês enviado", daOutra, dia.addDays(-9),
            nome(QStringLiteral("_ENTIDADE_0002_2017")), deOutraEntidade },
        { "de outro ano", ComentarioDaRemessa("0001", 2016, mes), QDate(),
            nome(QStringLiteral("_ENTIDADE_0001_2016")),
            QStringLiteral("é da remessa da entidade 0001 de 2016") },
        { "enviado depois de feito", desta, dia.addDays(5), enviadoEm(dia.addDays(5)),
            talvezEnviado(dia.addDays(5)) },
        { "feito depois do envio", desta, dia.addDays(-1), QString(), QString() },
        { "desta entidade, não enviado", desta, QDate(), QString(), QString() },
        // Zipped by hand or by an earlier program: its IDE.TXT says whose it is.
        { "sem comentário, de outra entidade, feito depois do envio", QString(), dia.addDays(-9),
            nome(QStringLiteral("_ENTIDADE_0002_2017")), deOutraEntidade, IdeDaRemessa(2, 2017, mes) },
        { "sem comentário, desta entidade, enviado no dia", QString(), dia, enviadoEm(dia),
            talvezEnviado(dia), IdeDaRemessa(1, 2017, mes) },
        { "sem comentário, desta entidade, feito depois do envio", QString(), dia.addDays(-1), QString(),
            QString(), IdeDaRemessa(1, 2017, mes) },
        { "de origem desconhecida, enviado no dia", QString(), dia, desconhecida, naoDiz },
        { "de origem desconhecida, não enviado", QString(), QDate(), desconhecida, naoDiz },
        { "IDE.TXT de um tipo sem entidade", QString(), QDate(), desconhecida, naoDiz,
            IdeDaRemessa(7, 2017, mes) },
    };
}

// For each case (those of CasosArquivoAnterior(mes, feito)): the annex folder holding only the
// earlier archive of month mes (changed at feito), the month registered as sent or not
// (registrarEnvio, by the test's route), the run of entity 0001 of 2017 (gerar, which gives the
// texts of the boxes it showed, in order), then the archives, their contents and the boxes.
inline void ConferirArquivosAnteriores(const QString& pastaAnexo, int mes, const QDateTime& feito,
    const QList<CasoArquivoAnterior>& casos, const std::function<void(const QDate& enviado)>& registrarEnvio,
    const std::function<QList<ScriptedDialogs::Record>()>& gerar)
{
    const QDir pasta(pastaAnexo);
    const QString zip = ZipDoBalancete(mes);
    const QString texto = QStringLiteral("mês anterior");
    for (const CasoArquivoAnterior& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QDir(pastaAnexo).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(pastaAnexo));
        {
            QFile antigo(pasta.filePath(QStringLiteral("ANTIGO.TXT")));
            ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
            antigo.write(texto.toUtf8());
        }
        QStringList dentro { pasta.filePath(QStringLiteral("ANTIGO.TXT")) };
        if (!caso.ide.isEmpty()) {
            QFile ide(pasta.filePath(QStringLiteral("IDE.TXT")));
            ASSERT_TRUE(ide.open(QIODevice::WriteOnly));
            ide.write(caso.ide);
            dentro << ide.fileName();
        }
        ASSERT_TRUE(ZiparArquivos(dentro, pasta.filePath(zip), {}, caso.comentario).Sucesso);
        for (const QString& arquivo : dentro)
            QFile::remove(arquivo);
        {
            QFile antigo(pasta.filePath(zip));
            ASSERT_TRUE(antigo.open(QIODevice::ReadWrite));
            ASSERT_TRUE(antigo.setFileTime(feito, QFileDevice::FileModificationTime));
        }
        registrarEnvio(caso.enviado);

        const QList<ScriptedDialogs::Record> caixas = gerar();

        QStringList zips { zip };
        if (!caso.mantido.isEmpty())
            zips << caso.mantido;
        EXPECT_EQ(pasta.entryList({ QStringLiteral("*.zip") }, QDir::Files, QDir::Name), zips);
        // The new archive says whose it is; the one kept is the earlier one, whole.
        EXPECT_EQ(ComentarioZip(pasta.filePath(zip)), ComentarioDaRemessa("0001", 2017, mes));
        for (const EntradaZip& entrada : ListarZip(pasta.filePath(zip)))
            EXPECT_NE(entrada.Nome, QStringLiteral("ANTIGO.TXT"));
        if (!caso.mantido.isEmpty() && pasta.exists(caso.mantido)) {
            EXPECT_EQ(
                LerEntradaZip(pasta.filePath(caso.mantido), QStringLiteral("ANTIGO.TXT")), texto.toUtf8());
        }
        QStringList textos;
        for (const ScriptedDialogs::Record& caixa : caixas) {
            EXPECT_NE(caixa.kind, QStringLiteral("question")) << caixa.text.toStdString();
            textos << caixa.text;
        }
        ASSERT_FALSE(textos.isEmpty());
        EXPECT_EQ(textos.constLast(),
            caso.mantido.isEmpty()
                ? QStringLiteral("Arquivos Gerados com Sucesso!")
                : QStringLiteral("O arquivo \"%1\" que estava na pasta %2 e não foi substituído: foi mantido "
                                 "como \"%3\". O arquivo desta geração é \"%1\".")
                      .arg(zip, caso.motivo, caso.mantido))
            << textos.join(u'|').toStdString();
    }
}

} // namespace sicom::test
