#include "generation/VerificaClassificacao.h"

#include "core/base/Funcoes.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/GeraSicom.h"
#include "generation/Ret.h"

namespace sicom {

void VerificarFuncaoESubfuncao(ArquivoEmGeracao& arquivo, const QString& funcao, const QString& subFuncao)
{
    TGeraSicom& gera = arquivo.Gera();
    if (!Empty(funcao)
        && !gera.Valida_Campos_Arquivos(Ret(QStringLiteral("N"), funcao, 2), QStringLiteral("FC")))
        arquivo.Log(QStringLiteral("Código Função"),
            QStringLiteral("O código ") + funcao
                + QStringLiteral(" de Função não existe na tabela oficial do TCE"));
    if (!Empty(subFuncao)
        && !gera.Valida_Campos_Arquivos(Ret(QStringLiteral("N"), subFuncao, 3), QStringLiteral("SF")))
        arquivo.Log(QStringLiteral("Código Sub Função"),
            QStringLiteral("O código ") + subFuncao
                + QStringLiteral(" de Sub Função não existe na tabela oficial do TCE"));
}

} // namespace sicom
