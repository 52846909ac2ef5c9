#pragma once

#include <QString>

namespace sicom {

class ArquivoEmGeracao;

// Logs, on the line being built, a function or sub-function code that the court's tables do
// not list. A blank code is not looked up (the field's own check reports it).
void VerificarFuncaoESubfuncao(ArquivoEmGeracao& arquivo, const QString& funcao, const QString& subFuncao);

} // namespace sicom
