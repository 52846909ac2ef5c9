#pragma once

#include "generation/TelasCorrecao.h"

#include <QString>

#include <functional>

namespace sicom {

// Windows of this program and screens of the suite that files of both annexes name as where a
// value is corrected (their names are the screens' table's).
inline const QString OndeEntidade = Onde(Tela::Entidades);
inline const QString OndeMunicipio = Onde(Tela::MunicipioOrgao);
inline const QString OndeConfigReceitas = Onde(Tela::ConfigReceitas);
inline const QString OndeLeiPpa = Onde(Tela::PpaLeiPpa);
inline const QString OndeFornecedores = Onde(Tela::ContasFornecedores);
inline const QString OndeContaCorrente = Onde(Tela::ContasContaCorrente);
inline const QString OndeFichaDespesa = Onde(Tela::ContasFichasDespesa);
inline const QString OndeObras = Onde(Tela::ContasObras);

// The row of an entity of TABEMPRESA: "entidade 2".
inline QString EntidadeOrigem(const QString& empresa)
{
    return QStringLiteral("entidade ") + empresa;
}

// A bank account as the accountant names it, "conta bancária 001/0789/10234-0 do tipo 01": the
// check digit and the account's class when the file knows them.
inline QString ContaBancariaOrigem(const QString& banco, const QString& agencia, const QString& conta,
    const QString& digito = QString(), const QString& tipo = QString())
{
    QString texto = QStringLiteral("conta bancária ") + banco.trimmed() + u'/' + agencia.trimmed() + u'/'
        + conta.trimmed();
    if (!digito.trimmed().isEmpty())
        texto += u'-' + digito.trimmed();
    if (!tipo.isEmpty())
        texto += QStringLiteral(" do tipo ") + tipo;
    return texto;
}

// Where the values of a record's fields come from, so that a field check says whose value it is
// and where the user corrects it: the row ("GESTOR código 3 da entidade 2") and the window of
// this program or the other system's screen ("Configurações > Responsáveis"), named by the
// screens' table (TelasCorrecao.h).
//
// A row text that takes work to put together (a procurement's item of a lot, a journal entry's
// account) may instead be given as a function of the row, `adiada`, called only when a check
// fails: the file's hundreds of thousands of lines then pay nothing for it. It is called while
// the record is built, so the function it refers to must live until then.
struct OrigemCampos
{
    QString linha;
    QString onde;
    // Not owned: a function of the row still being read, or null.
    const std::function<QString()>* adiada = nullptr;

    static OrigemCampos Adiada(const std::function<QString()>& linha, const QString& onde)
    {
        return { QString(), onde, &linha };
    }
    // A temporary (a lambda written in the call) would be gone when a check calls it: it must be a
    // named function that outlives the record.
    static OrigemCampos Adiada(const std::function<QString()>&& linha, const QString& onde) = delete;
    QString Linha() const { return adiada && linha.isEmpty() ? (*adiada)() : linha; }
    bool Vazia() const { return linha.isEmpty() && onde.isEmpty() && !adiada; }
};

// The entity's row ("entidade 2") and its settings, where its organ and unit codes are kept.
inline OrigemCampos DaEntidade(const QString& empresa)
{
    return { EntidadeOrigem(empresa.trimmed()), OndeEntidade };
}

} // namespace sicom
