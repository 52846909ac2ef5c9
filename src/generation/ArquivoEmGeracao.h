#pragma once

#include "core/data/ClientDataSet.h"
#include "generation/OrigemCampos.h"
#include "generation/TipoCampo.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <initializer_list>
#include <optional>

namespace sicom {

class ArquivoEmGeracao;
class Consulta;
class ContextoRotina;
class EstadoGeracao;
class TGeraSicom;

// One record of a file, built field by field. Every field is formatted at once; a value the
// formatter cannot take (a bad date or amount) is logged on its field and line and written in
// its empty form, so one bad row never ends the run. The sequence number is not a field: the
// file appends it when the record is written.
class Registro
{
public:
    // A formatted field; rotulo names it in the error log (else its width, record and columns do).
    // Every field of digits (N) is a required code: a value NULL or blank is named with the row
    // (the record's origin) in the error log and the field goes out blank, never as zeros,
    // unless a check of the routine already named that field in the file. A number the layout
    // takes as zero when there is none goes through NumeroOuZero instead, on purpose.
    Registro& Campo(TipoCampo tipo, const QString& valor, int tamanho, const QString& rotulo = QString());
    // A count or quantity of digits that the layout takes as zero when there is none (a phone
    // number not given, an amendment number of an original contract): never a code.
    Registro& NumeroOuZero(const QString& valor, int tamanho, const QString& rotulo);
    // A code the layout requires, put together from the columns of its row in order (a budget
    // line's category, group, modality and element): each read as a code. A column left NULL or
    // blank is named with the row (the record's origin) in the error log and the field goes out
    // blank, never as zeros or as a shorter code zero-filled into another one.
    Registro& Codigo(std::initializer_list<Field> colunas, int tamanho, const QString& rotulo);
    // The same for a code a statement already put together (NULL when any of its columns is):
    // `colunas` names them for the entry.
    Registro& Codigo(const QString& valor, int tamanho, const QString& rotulo, const QString& colunas);
    // A filler of blanks.
    Registro& Brancos(int tamanho);
    // Whose the values of the fields that follow are and where they are corrected: a field that
    // fails its check names them in the log.
    Registro& Origem(const OrigemCampos& origem);
    // The key of the base row this record sends (the file's declared base table), when the
    // file does not read it from a column of its rows (ArquivoEmGeracao::ChaveBase).
    Registro& Base(const QString& chave);
    // The keys of every base row this record sends, when it adds up several (a record of a sum).
    Registro& Base(const QStringList& chaves);
    // The same with the amount the record took from them, which the reconciliation compares with
    // the base's amount of those rows (the records reporting the same rows add up). Only the
    // record that carries the rows' amount reports it, once.
    Registro& Base(const QString& chave, double valor);
    Registro& Base(const QStringList& chaves, double valor);
    // Rows of another table of the base that the record sends beside the rows whose amount it
    // reports (a bank account, beside the cash-book rows it sums): noted as sent, outside that
    // amount's group.
    Registro& BaseSemValor(const QStringList& chaves);
    const QString& Linha() const { return m_linha; }

private:
    friend class ArquivoEmGeracao;
    Registro(TGeraSicom& gera, const QString& tipoRegistro);
    Registro& Formatado(TipoCampo tipo, const QString& valor, int tamanho, const QString& rotulo);
    // The required-code rule: the field named as without a value (by `colunas` when given) and
    // written blank.
    Registro& SemValor(int tamanho, const QString& rotulo, const QStringList& colunas);

    TGeraSicom& m_gera;
    QString m_linha;
    OrigemCampos m_origem;
    QStringList m_chavesBase;
    QStringList m_chavesSemValor;
    std::optional<double> m_valorBase;
};

// For the sweep that holds every file routine to the required-code rule: while on, every code
// field's value given to Registro::Campo or Registro::Codigo reads as NULL. The program never
// turns it on.
void CodigosComoSemValor(bool ligado);
// While that switch is on, the formatter notes each field of digits of a file (by its name) that
// took neither the rule nor NumeroOuZero, the program's own values aside: the sweep wants none.
void AnotarCampoDeDigitos(const QString& arquivo);
QHash<QString, int> DigitosForaDaRegra();

// A SICOM text file while a routine writes it. Creating it creates the file (when the user
// ticked it and the run was not stopped); Fechar() writes the "99" trailer that the layout
// table gives and puts the file under its real name. A file still open when the object leaves
// scope is discarded: through an error nothing half-written is left, and a routine that simply
// returns without closing is reported by the run as a programming fault.
class ArquivoEmGeracao
{
public:
    // nomeArquivo: the file's name without ".TXT" ("IDE", "UOC0317").
    ArquivoEmGeracao(ContextoRotina& contexto, const QString& nomeArquivo);
    ~ArquivoEmGeracao();
    ArquivoEmGeracao(const ArquivoEmGeracao&) = delete;
    ArquivoEmGeracao& operator=(const ArquivoEmGeracao&) = delete;

    // False when the file is not to be written (not ticked, or the run was stopped): the
    // routine returns at once.
    bool Gerar() const { return m_aberto; }

    // The record being written, for the progress labels ("10 – Órgãos").
    void Etapa(const QString& descricaoRegistro);

    Registro Novo(const QString& tipoRegistro) const;
    // Writes the record with the line's sequence number. The base row it sends (its own key,
    // else the key column's value on the row being read) is noted for the reconciliation of
    // the file with its base table.
    void Gravar(const Registro& registro);
    // The column of the rows being read that holds the key of the file's base row: every
    // record written while a row is current sends that row. Holds while the object returned
    // lives (declared after the query, it is gone before the query's rows are).
    class ColunaChaveBase
    {
    public:
        ColunaChaveBase(const ColunaChaveBase&) = delete;
        ColunaChaveBase& operator=(const ColunaChaveBase&) = delete;
        ~ColunaChaveBase()
        {
            m_arquivo.m_chaveBase.reset();
            m_arquivo.m_segundaChaveBase.reset();
        }

    private:
        friend class ArquivoEmGeracao;
        explicit ColunaChaveBase(ArquivoEmGeracao& arquivo)
            : m_arquivo(arquivo)
        {
        }
        ArquivoEmGeracao& m_arquivo;
    };
    [[nodiscard]] ColunaChaveBase ChaveBase(const Field& coluna)
    {
        m_chaveBase = coluna;
        return ColunaChaveBase(*this);
    }
    // A key of two columns, reported as "<first>.<second>" (a liquidation: commitment and number).
    [[nodiscard]] ColunaChaveBase ChaveBase(const Field& coluna, const Field& segunda)
    {
        m_chaveBase = coluna;
        m_segundaChaveBase = segunda;
        return ColunaChaveBase(*this);
    }

    // An error (or, with Advertencia, a warning) of the line being built.
    void Log(const QString& campo, const QString& descricao, const QString& resolver = QString());
    void Advertencia(const QString& campo, const QString& descricao, const QString& resolver = QString());
    // The same naming the row and the screen that corrects it: "<descricao> Origem: <row>." and
    // "Corrigir em <screen> (<row>): <detalhe>".
    void Log(const QString& campo, const QString& descricao, const OrigemCampos& origem,
        const QString& detalhe = QString());
    void Advertencia(const QString& campo, const QString& descricao, const OrigemCampos& origem,
        const QString& detalhe = QString());

    // The rows the file will read (the partial progress bar's maximum).
    void DefinirTotal(int total);
    // One row done. Moves no cursor; honours "Fechar" (the file stops here, discarded).
    void Progresso();

    void Fechar();
    // Opens the query of the file's rows, whose count is the total; with no row the file is
    // closed as it is and the answer is false (the routine returns).
    bool AbrirLinhas(Consulta& consulta, const QVariantList& parametros = {});

    // The number of the line being built (the next sequence number).
    int Linha() const;
    ContextoRotina& Contexto() const { return m_contexto; }
    TGeraSicom& Gera() const;
    EstadoGeracao& Estado() const;

private:
    ContextoRotina& m_contexto;
    bool m_aberto = false;
    int m_excecoesAoAbrir = 0;
    std::optional<Field> m_chaveBase;
    std::optional<Field> m_segundaChaveBase;
};

} // namespace sicom
