#pragma once

#include "core/data/ClientDataSet.h"

#include <QSet>
#include <QString>

namespace sicom {

class EstadoGeracao;
class IGeracaoObserver;

// The generation error log (CdsLog): one row per data problem met while generating, with the
// file, the field, the line, a description and where to fix it. Repeated problems (same
// status, file, field and description) are entered once and counted as ignored duplicates.
class LogGeracao
{
public:
    static constexpr int TamanhoRotulo = 50; // TIPOARQUIVO, ARQUIVO
    static constexpr int TamanhoTexto = 5000; // DESCRICAO, RESOLVER

    LogGeracao(EstadoGeracao& estado, IGeracaoObserver*& observador);

    // Defines the eight fields again and empties the log.
    void Recriar();
    // Enters one entry (a warning when Advertencia is set, else an error) or ignores it as a
    // duplicate; clears Advertencia in both cases.
    void Log(const QString& arquivo, const QString& campo, const QString& descricao, const QString& resolver,
        int registro, bool verificacao = true);

    // Whether a routine's own check entered an error on this field of this file (a code it names
    // by its row, once for every line the row reaches).
    bool CampoVerificado(const QString& arquivo, const QString& campo) const;

    // Saves the whole log as a client-dataset XML packet (written whole or not at all), with the
    // run's annex, entity and month, so that whoever reads the file later knows which run it was.
    void Salvar(const QString& caminho);

    // The labels LabContaErros and LabErroIgnorado.
    QString TextoContaErros() const { return m_textoContaErros; }
    QString TextoErroIgnorado() const { return m_textoErroIgnorado; }
    // Sets both labels to "..." (start of a run).
    void ReiniciarRotulos();

    ClientDataSet CdsLog { QStringLiteral("CdsLog") };

private:
    static QString Chave(
        const QString& status, const QString& arquivo, const QString& campo, const QString& descricao);
    void AvisarRotulos();

    EstadoGeracao& m_estado;
    IGeracaoObserver*& m_observador;
    QSet<QString> m_chaves;
    // The fields of each file a check entered an error on, for CampoVerificado.
    QSet<QString> m_camposNomeados;
    QString m_textoContaErros = QStringLiteral("...");
    QString m_textoErroIgnorado = QStringLiteral("...");
};

} // namespace sicom
