#pragma once

// The previous year's database, for the windows that carry data from one year into the next.

#include "core/data/BaseDados.h"

#include <QString>

#include <memory>

namespace sicom {

// "2017" gives "2016"; empty for a text that is not a year.
QString AnoAnterior(const QString& ano);

// The previous year's database path: every occurrence of the year that stands on its own (not
// inside a longer run of digits) replaced by the year before, so that both the year's folder
// and the year's file name ("ARQ2017/GORV2017.FDB") are followed. Empty when nothing changes.
QString CaminhoBaseAnterior(const QString& caminho, const QString& ano);

// A connection to the previous year's database with the year's connection settings (client
// library, user, password, server prefix of the path). Opened at construction; when it cannot
// be opened, Aberta() is false and Mensagem() says which base is missing and what to do.
class BaseAnterior
{
public:
    explicit BaseAnterior(TConexao& atual);
    ~BaseAnterior();
    BaseAnterior(const BaseAnterior&) = delete;
    BaseAnterior& operator=(const BaseAnterior&) = delete;

    bool Aberta() const { return m_aberta; }
    QString Ano() const { return m_ano; }
    QString Caminho() const { return m_caminho; }
    QString Mensagem() const { return m_mensagem; }
    TConexao& Conexao() { return *m_conexao; }

private:
    std::unique_ptr<TConexao> m_conexao;
    QString m_ano;
    QString m_caminho;
    QString m_mensagem;
    bool m_aberta = false;
};

} // namespace sicom
