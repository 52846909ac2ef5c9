#pragma once

#include "generation/OrigemCampos.h"

#include <QString>

namespace sicom {

class ArquivoEmGeracao;

// The code that stands for "no function" and is not looked up: a blank one (the field's own check
// reports it), or, in a file that writes the rows without a budget line with zeros, "00"/"000".
enum class SemFuncao { EmBranco, Zeros };

// Logs, on the line being built, a function or sub-function code that the court's tables do
// not list, naming the row the codes come from (its budget line or action) and its screen;
// complemento is appended to both descriptions (". Programa: 0001"), detalhe to the hint.
void VerificarFuncaoESubfuncao(ArquivoEmGeracao& arquivo, const QString& funcao, const QString& subFuncao,
    const OrigemCampos& origem, SemFuncao semFuncao = SemFuncao::EmBranco, const QString& complemento = {},
    const QString& detalhe = {});

// Whether a funding source (grupo, especificação, detalhamento) starts with one of the court's
// groups, "1" or "2". The first character itself must be a group: a comma or any other part
// of a list of groups is not one.
bool GrupoFonteRecursoValido(const QString& fonte);

// Logs, on the line being built, a funding source (grupo + especificação + ...) whose group or
// especificação digits the court's tables do not list. The latter's where-to-fix text names what to
// look at, the file's origin of its sources ("Contas Bancárias", "Despesas Orçamentárias"); both
// entries name the row that carries the source (linha) and its screen.
void VerificarGrupoEEspecificacaoDaFonte(
    ArquivoEmGeracao& arquivo, const QString& fonte, const QString& origem, const OrigemCampos& linha);

} // namespace sicom
