#pragma once

// An archive already standing under the name a run of a month of entity 0001 of 2017 gives its own
// (BALANCETE_MM.zip; the name carries only the month): another entity's or year's remittance, the
// one sent to the court (made by this program, as its comment says, no later than the day the
// month was registered as sent; the file's own date tells nothing), or one of a month registered
// as sent that does not say when it was made, is never dropped for the new one. It stays under a
// name that says what it is, with no question (a run without a window keeps it the same way), and
// a box says so. Any other earlier archive is replaced as before. The cases, for every route a run
// takes (the embedded database, a real server).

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

#include <algorithm>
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

// The comment this program writes in an archive; gerado: when it made it (none: a comment of
// before it said so).
inline QString ComentarioDaRemessa(const char* entidade, int ano, int mes, const QDateTime& gerado = {})
{
    return QStringLiteral("SICOM;ENTIDADE=%1;ANO=%2;MES=%3")
               .arg(QLatin1String(entidade))
               .arg(ano)
               .arg(mes, 2, 10, QLatin1Char('0'))
        + (gerado.isValid()
                ? QStringLiteral(";GERADO=") + gerado.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                : QString());
}

// What the end box of a run of month mes of 2017, entity 0001, registered as sent on enviado,
// says after its outcome (what may follow names the later months).
inline QString AvisoMesEnviado(int mes, const QDate& enviado)
{
    return QStringLiteral(
        "\r\rO mês %1/2017 da entidade 0001 está registrado como "
        "enviado ao TCE em %2 (\"Controle de Envios\"): esta geração é uma nova remessa de um "
        "mês já enviado.")
        .arg(mes, 2, 10, QLatin1Char('0'))
        .arg(enviado.toString(QStringLiteral("dd/MM/yyyy")));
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

// The earlier archive of month mes was last changed (its file's date) at feito; this program's
// comment says when it made it where it says so.
inline QList<CasoArquivoAnterior> CasosArquivoAnterior(int mes, const QDateTime& feito)
{
    const QString base = ZipDoBalancete(mes).chopped(4);
    const auto nome = [&](const QString& sufixo) { return base + sufixo + QStringLiteral(".zip"); };
    const auto enviadoEm = [&](const QDate& dia) {
        return nome(QStringLiteral("_ENVIADO_") + dia.toString(QStringLiteral("yyyyMMdd")));
    };
    const auto enviadoPeloRegistro = [](const QDate& dia, const QDateTime& gerado) {
        return QStringLiteral(
            "é o enviado ao TCE em %1 (registrado em \"Controle de Envios\"): foi gerado por "
            "este programa em %2, o último antes do envio")
            .arg(dia.toString(QStringLiteral("dd/MM/yyyy")),
                gerado.toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm:ss")));
    };
    const QString semDataDeGeracao = nome(QStringLiteral("_SEM_DATA_DE_GERACAO"));
    const auto semRegistro = [](const QDate& dia) {
        return QStringLiteral(
            "não diz quando foi gerado (não tem o registro deste programa), e o mês está "
            "registrado como enviado ao TCE em %1 (\"Controle de Envios\"): pode ser ou não o "
            "arquivo enviado")
            .arg(dia.toString(QStringLiteral("dd/MM/yyyy")));
    };
    // Made by this program when its file was last changed (an archive is not touched after).
    const QString desta = ComentarioDaRemessa("0001", 2017, mes, feito);
    // Copied or restored after it was made: the file's date is later, or earlier, than the making.
    const QDateTime antesDaCopia = feito.addDays(-20);
    const QDateTime depoisDaCopia = feito.addDays(20);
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
            enviadoPeloRegistro(dia.addDays(5), feito) },
        { "enviado no dia em que foi feito", desta, dia, enviadoEm(dia), enviadoPeloRegistro(dia, feito) },
        { "feito depois do envio", desta, dia.addDays(-1), QString(), QString() },
        { "desta entidade, não enviado", desta, QDate(), QString(), QString() },
        // The file's date says nothing: the comment says when the program made it.
        { "feito antes do envio, arquivo copiado depois",
            ComentarioDaRemessa("0001", 2017, mes, antesDaCopia), antesDaCopia.date().addDays(2),
            enviadoEm(antesDaCopia.date().addDays(2)),
            enviadoPeloRegistro(antesDaCopia.date().addDays(2), antesDaCopia) },
        { "feito depois do envio, data do arquivo de antes",
            ComentarioDaRemessa("0001", 2017, mes, depoisDaCopia), depoisDaCopia.date().addDays(-2),
            QString(), QString() },
        { "comentário sem a data de geração, mês enviado", ComentarioDaRemessa("0001", 2017, mes),
            dia.addDays(5), semDataDeGeracao, semRegistro(dia.addDays(5)) },
        { "comentário sem a data de geração, não enviado", ComentarioDaRemessa("0001", 2017, mes), QDate(),
            QString(), QString() },
        // Zipped by hand or by an earlier program: its IDE.TXT says whose it is, never when it
        // was made, so it is never taken for the one sent.
        { "sem comentário, de outra entidade, feito depois do envio", QString(), dia.addDays(-9),
            nome(QStringLiteral("_ENTIDADE_0002_2017")), deOutraEntidade, IdeDaRemessa(2, 2017, mes) },
        { "sem comentário, desta entidade, enviado no dia", QString(), dia, semDataDeGeracao,
            semRegistro(dia), IdeDaRemessa(1, 2017, mes) },
        { "sem comentário, desta entidade, feito depois do envio", QString(), dia.addDays(-1),
            semDataDeGeracao, semRegistro(dia.addDays(-1)), IdeDaRemessa(1, 2017, mes) },
        { "sem comentário, desta entidade, não enviado", QString(), QDate(), QString(), QString(),
            IdeDaRemessa(1, 2017, mes) },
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
        const QString comentario = ComentarioZip(pasta.filePath(zip));
        const QString prefixo = ComentarioDaRemessa("0001", 2017, mes) + QStringLiteral(";GERADO=");
        EXPECT_TRUE(comentario.startsWith(prefixo)
            && QDateTime::fromString(comentario.mid(prefixo.size()), QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                   .isValid())
            << comentario.toStdString();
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
        if (!caso.mantido.isEmpty()) {
            EXPECT_EQ(textos.constLast(),
                QStringLiteral("O arquivo \"%1\" que estava na pasta %2 e não foi substituído: foi mantido "
                               "como \"%3\". O arquivo desta geração é \"%1\".")
                    .arg(zip, caso.motivo, caso.mantido))
                << textos.join(u'|').toStdString();
        } else if (!caso.enviado.isValid()) {
            EXPECT_EQ(textos.constLast(), QStringLiteral("Arquivos Gerados com Sucesso!"))
                << textos.join(u'|').toStdString();
        }
        // A month registered as sent, generated again: never told as a plain success.
        if (caso.enviado.isValid()) {
            // (A run without a window prints a box's line breaks as blanks.)
            const QString aviso = AvisoMesEnviado(mes, caso.enviado).mid(2);
            EXPECT_TRUE(std::any_of(
                textos.cbegin(), textos.cend(), [&](const QString& texto) { return texto.contains(aviso); }))
                << aviso.toStdString() << " | " << textos.join(u'|').toStdString();
            EXPECT_FALSE(textos.contains(QStringLiteral("Arquivos Gerados com Sucesso!")))
                << textos.join(u'|').toStdString();
        }
    }
}

} // namespace sicom::test
