#pragma once

#include "generation/EstadoGeracao.h"
#include "generation/TelasCorrecao.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

namespace sicom {

namespace fb {
class Transaction;
}

class TGeraSicom;

// A register a base row names by one of its columns: a row whose value finds no row there is
// named with that reason when the file did not send it.
struct ConsultaDaBase
{
    const char* coluna = nullptr; // of the base row ("B.FICHA")
    // The register ("DESDIS") and its key ("FICHA"); none for a column that must only be filled
    // (an extra-budget line's account).
    const char* tabela = nullptr;
    const char* colunaTabela = nullptr;
};

// The rows a file had to send, read straight from its base table by the layout's rule alone:
// the entity and the period, no look-up join that could drop a row and no flag that could hide
// one. After the file is written the run reads them (one statement) and names every row the
// file did not send. Every file routine of the registry declares one; a file that has no base
// table (a header, a file of its trailer only) says so and why.
//
// Expressions are the base table's columns under the alias B (and the entity's join, when the
// entity lives on another row): fixed text of the program, never a value.
class BaseArquivo
{
public:
    enum class Tipo {
        Conferida, // the file is reconciled with its base rows after it is written
        SemTabela, // the file has no base rows (motivo says why)
        // The base table is named, and the file is not reconciled with it yet: its records do
        // not report their base rows (motivo says what stands in the way).
        NaoConferida,
    };

    // The base of a file reconciled with it.
    //  tabela:   "DESPES B"
    //  chave:    the row's key as the file reports it ("B.PKEMP")
    //  data:     the date the layout reads the period by (null: the period is the rule's own)
    //  valor:    the amount the file carries (null: none)
    //  entidade: the entity's column (null: every entity, Annex I)
    struct Colunas
    {
        const char* tabela = nullptr;
        const char* chave = nullptr;
        const char* data = nullptr;
        const char* valor = nullptr;
        const char* entidade = nullptr;
        // Joins the entity's row when the base row holds only a reference to it (a LEFT JOIN on a
        // unique key: never drops a row, never repeats one).
        const char* juncaoEntidade = nullptr;
        // What else the layout requires of a row (its kind), written so that a NULL keeps the
        // row: "COALESCE(B.VADEM, 0) >= 0".
        const char* regra = nullptr;
        // The period when it is not the base row's own date: a condition with two parameters,
        // the period's first day and the day after its last ("EXISTS (... E.DATAE >= ? AND
        // E.DATAE < ?)").
        const char* periodo = nullptr;
        std::array<ConsultaDaBase, 3> consultas {};
        // Joins only the consultas read through (LEFT JOINs on unique keys, as juncaoEntidade):
        // left out of the lean read, which asks no register.
        const char* juncaoConsultas = nullptr;
    };

    // One of the base tables of a file that sends rows of several (receipts and payments).
    struct Parte
    {
        Tela tela; // where this table's rows are corrected
        Colunas colunas;
    };

    // tela: where the base rows are corrected, which every entry of the reconciliation names.
    static BaseArquivo Conferida(Tela tela, const Colunas& colunas)
    {
        return Conferida({ { tela, colunas } });
    }
    // A file reconciled with several base tables, still in one statement. The keys of different
    // tables may coincide: a record reports a row of such a base by ChaveDaTabela.
    static BaseArquivo Conferida(std::initializer_list<Parte> partes);
    static BaseArquivo SemTabela(const char* motivo) { return BaseArquivo(Tipo::SemTabela, {}, motivo); }
    static BaseArquivo NaoConferida(const char* tabela,
        const char* motivo = "os registros do arquivo ainda não informam a linha de base que enviam")
    {
        Colunas colunas;
        colunas.tabela = tabela;
        return BaseArquivo(Tipo::NaoConferida, colunas, motivo);
    }

    Tipo Qual() const { return m_tipo; }
    // Where a reconciled file's base rows are corrected (of its first table).
    std::optional<Tela> OndeCorrigir() const { return m_tela; }
    // The columns of the base (of its first table, when it has several: see Partes).
    const Colunas& Base() const { return m_colunas; }
    // Each base table of a reconciled file on its own (one for a file of one table), keeping
    // how the file reports its keys: what a check walks to cover every table.
    std::vector<BaseArquivo> Partes() const;
    // The key of a row of this base as the records report it.
    QString ChaveEnviada(const QString& chave) const
    {
        return m_qualificada ? ChaveDaTabela(Tabela(), chave) : chave.trimmed();
    }
    // A row of a base of several tables, as its record reports it: "RECEIT:1234".
    static QString ChaveDaTabela(const QString& tabela, const QString& chave)
    {
        return tabela + u':' + chave.trimmed();
    }
    QString Motivo() const { return QString::fromUtf8(m_motivo ? m_motivo : ""); }
    // The base table's name ("DESPES"); empty for a file without one.
    QString Tabela() const;
    QString Chave() const { return coluna(m_colunas.chave); }
    QString Data() const { return coluna(m_colunas.data); }
    QString Valor() const { return coluna(m_colunas.valor); }
    QString Entidade() const { return coluna(m_colunas.entidade); }

    // The one statement of the reconciliation, and its parameters for a run: the entity (when
    // the base has one) and the period (a month in Annex II, the year in Annex I). Lean
    // (comConsultas false), it gives the same rows with their key, amount and whether a column
    // is empty (VAZIA), without asking the registers why each would be lost: what a clean run
    // needs.
    QString Sql(bool comConsultas = true) const;
    QVariantList Parametros(const EstadoGeracao& estado) const;

private:
    BaseArquivo(Tipo tipo, const Colunas& colunas, const char* motivo)
        : m_tipo(tipo)
        , m_colunas(colunas)
        , m_motivo(motivo)
    {
    }
    static QString coluna(const char* texto) { return texto ? QString::fromLatin1(texto) : QString(); }
    // What a parameter of the statement stands for.
    enum class Parametro { Entidade, Inicio, Fim };
    // The statement of one table and its parameters in their order, built together so that the
    // two cannot part; parte numbers it in a base of several.
    struct Comando
    {
        QString sql;
        QList<Parametro> parametros;
    };
    static Comando ComandoDaParte(const Colunas& colunas, int parte, bool varias, bool comConsultas);

    Tipo m_tipo;
    Colunas m_colunas;
    const char* m_motivo;
    std::optional<Tela> m_tela;
    std::vector<Parte> m_partes; // a reconciled file's tables, the first one's in m_colunas
    bool m_qualificada = false; // its keys are reported with their table's name
};

// The period a run covers: its first day and the day after its last (the month of Annex II, the
// year of Annex I); nothing when the run's year or month is not a date.
std::optional<std::pair<QDate, QDate>> PeriodoDaConferencia(const EstadoGeracao& estado);

// Reads the base rows of the file just written and logs, on that file, every one whose key the
// file did not report (TGeraSicom::ChavesBase): its key, date, amount and why (a NULL column, a
// missing register row), as an error; then every amount that differs from the base's and every
// key reported that is not a base row of the run. A row the routine named itself
// (ChavesBaseNomeadas) is accounted for as one it sent. Returns how many were named.
int ConferirBase(TGeraSicom& gera, fb::Transaction& leitura, const QString& codigo, const BaseArquivo& base,
    const QString& arquivo);

} // namespace sicom
