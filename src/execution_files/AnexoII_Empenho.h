#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace sicom {

class ContextoRotina;

// The commitment files of an Annex II (monthly) remittance, written in this order among the
// run's files: COB<MMYY>.TXT (every works of the entity with its inspector), EMP<MMYY>.TXT
// (the month's commitments, their funding source and their works), ANL<MMYY>.TXT (the month's
// annulments of commitments) and EOC<MMYY>.TXT (a trailer only). Data problems are logged as
// errors and the lines written as far as the data allow; EMP and ANL register their record 10
// in the accounting-entry key store when the chart-of-accounts switch is on.
//
// A works is one entity's CADOBRA row, named by its SEQUENCIAL: COB writes that code, and the
// works of a commitment or annulment is the row of the run's entity whose SEQUENCIAL is the
// movement's CODOBRA, so a code never reaches another entity's works.
void ANEXO_II_COB(ContextoRotina& contexto);
void ANEXO_II_EMP(ContextoRotina& contexto);
void ANEXO_II_ANL(ContextoRotina& contexto);
void ANEXO_II_EOC(ContextoRotina& contexto);

// The procurement modality of a commitment: the contract's own (modalidadeContrato) when the
// commitment has a contract that holds one, otherwise read from the commitment's LICIT text
// ("DISPENSA" gives "10", "OBRA TOMADA" "06", an unknown text "99").
QString ModalidadeLicitacao(
    const std::optional<QString>& modalidadeContrato, const QString& licit, bool temObra);

// Whether the first two characters of a works' unit of measure, zero-filled, are one of the
// court's unit codes.
bool UnidadeMedidaObraValida(const QString& unidade);

// The quantity of a works as the court takes it: the first five characters of the value read
// as a number and rounded to a whole one (halves away from zero). Empty for an empty value;
// nothing when the characters are not a positive number ("ABC", "-5", "1/2").
std::optional<QString> QuantidadeObra(const QString& quantidade);

} // namespace sicom
