/*
 * A base fixture for engine tests that fills in an EstadoGeracao over a temporary folder, with an
 * annex, a June 2017 period, output folders and seven file entries with the last one unmarked. It
 * then builds TGeraSicom, attaches the recording observer and starts writing. Scripted dialogs are
 * active while each test runs. Conteudo reads back a written file, and Marcar toggles entries
 * before a run.
 */
#pragma once

#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Dialogs.h"
#include "generation/EstadoGeracao.h"
#include "generation/GeraSicom.h"
#include "generation/IGeracaoObserver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace sicom::test {

// Records what the engine tells the window.
class ObservadorGravado : public IGeracaoObserver
{
public:
    // Each call is appended, so tests can check both order and index.
    void LinhaArquivoAdicionada(int indice, const LinhaListaArquivo& linha) override
    {
        adicionadas.append({ indice, linha });
    }
    void LinhaArquivoAlterada(int indice, const LinhaListaArquivo& linha) override
    {
        alteradas.append({ indice, linha });
    }
    // Only the latest pair of labels is kept.
    void RotulosAlterados(const QString& arquivo, const QString& registro) override
    {
        rotuloArquivo = arquivo;
        rotuloRegistro = registro;
    }
    void ProgressoAlterado(const ProgressoGeracao& p) override { progresso = p; }
    // Every echoed statement is kept, so a count shows how many statements ran.
    void ConsultaExecutada(const QString& eco) override { ecos.append(eco); }
    void EntradaLogAdicionada(int linha) override { entradasLog.append(linha); }
    void ContadoresLogAlterados(const QString& erros, const QString& ignorados) override
    {
        contaErros = erros;
        errosIgnorados = ignorados;
    }
    void PermitirRepintura() override { ++repinturas; }

    QList<QPair<int, LinhaListaArquivo>> adicionadas, alteradas;
    QString rotuloArquivo, rotuloRegistro, contaErros, errosIgnorados;
    ProgressoGeracao progresso;
    QStringList ecos;
    QList<int> entradasLog;
    int repinturas = 0;
};

// A run state over a temporary output folder, the engine, a recording observer and scripted
// dialogs; side files go to the temporary folder too.
class GeracaoFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        // Side files are pointed at the temporary folder so they never land outside it.
        DefinirPastaArquivosAuxiliares(pasta.filePath(QStringLiteral("aux")));
        QDir().mkpath(pasta.filePath(QStringLiteral("aux")));
        estado.TipoAnexo = Anexo::II;
        estado.Exerc = QStringLiteral("2017");
        estado.Mes = QStringLiteral("06");
        estado.MesAno = QStringLiteral("0617");
        estado.PastaSaida = pasta.path() + QLatin1Char('/');
        estado.PathTXT = pasta.filePath(QStringLiteral("BALANCETE")) + QLatin1Char('/');
        estado.ArqZIP = QStringLiteral("BALANCETE_06");
        QDir().mkpath(estado.PathTXT);
        for (const char* item : { "IDE   - IDENTIFICAÇÃO DO MUNICÍPIO", "ORGAO - ARQUIVO DO ÓRGÃO",
                 "REC   - ARQUIVO DAS RECEITAS", "EMP   - ARQUIVO DOS EMPENHOS DO MÊS",
                 "TRB   - ARQUIVO DAS TRANSFERÊNCIAS BANCÁRIAS", "LNC   – ARQUIVO DE LANÇAMENTOS CONTÁBEIS",
                 "BLC   - ARQUIVO DO BALANCETE CONTÁBIL (vetado)" })
            estado.CheckTXT.append({ QString::fromUtf8(item), true, true });
        // BLC, the last entry, starts unmarked.
        estado.CheckTXT.last().Marcado = false;
        // Built only after the state is fully filled in.
        gera = std::make_unique<TGeraSicom>(estado);
        gera->DefinirObservador(&observador);
        gera->IniciarEscrita();
    }

    void TearDown() override
    {
        // The engine is released while the auxiliary folder is still set, and the folder is
        // cleared afterwards.
        gera.reset();
        DefinirPastaArquivosAuxiliares(QString());
    }

    QByteArray Conteudo(const QString& nome) const
    {
        QFile arquivo(QDir(estado.PathTXT).filePath(nome));
        // A file that is missing or cannot be read returns an empty array, the same as an empty
        // file.
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }

    void Marcar(const QString& codigo, bool marcado)
    {
        // This is a prefix match, so "REC" marks "REC   - ARQUIVO DAS RECEITAS", and a code that
        // several entries start with sets them all.
        for (ItemListaArquivos& item : estado.CheckTXT)
            if (item.Texto.startsWith(codigo))
                item.Marcado = marcado;
    }

    // Declared first, so it is destroyed last and the engine, which is declared after it, never
    // outlives its folder.
    QTemporaryDir pasta;
    EstadoGeracao estado;
    ObservadorGravado observador;
    ScopedScriptedDialogs dialogos;
    std::unique_ptr<TGeraSicom> gera;
};

} // namespace sicom::test
