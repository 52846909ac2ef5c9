/*
 * Logs, on the file line being built, the classification codes the court's tables reject: function
 * and sub-function codes, and a funding source's group and especificação. Each lookup goes through
 * the generator's Valida_Campos_Arquivos with a table name ("FC", "SF", "F"). An entry is written
 * only on a failed lookup, and nothing is returned.
 */
#include "generation/VerificaClassificacao.h"

#include "core/base/Funcoes.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/GeraSicom.h"
#include "generation/Ret.h"

namespace sicom {

void VerificarFuncaoESubfuncao(ArquivoEmGeracao& arquivo, const QString& funcao, const QString& subFuncao,
    const OrigemCampos& origem, SemFuncao semFuncao, const QString& complemento, const QString& detalhe)
{
    // Shared by both codes: a "no function" code skips the lookup entirely. Any other code is
    // formatted by Ret as an N field of the given width before being looked up in the named table.
    const auto verificar = [&](const QString& codigo, int largura, const char* tabela, const QString& rotulo,
                               const QString& nome) {
        // Zeros mode tests the code after TrimControle against "00" or "000" for the width.
        // EmBranco mode treats only an empty code as absent.
        const bool semCodigo
            = semFuncao == SemFuncao::Zeros ? TrimControle(codigo) == QString(largura, u'0') : Empty(codigo);
        if (!semCodigo
            && !arquivo.Gera().Valida_Campos_Arquivos(
                Ret(QStringLiteral("N"), codigo, largura), QString::fromLatin1(tabela)))
            arquivo.Log(rotulo,
                QStringLiteral("O código ") + codigo + QStringLiteral(" de ") + nome
                    + QStringLiteral(" não existe na tabela oficial do TCE") + complemento,
                origem, detalhe);
    };
    verificar(funcao, 2, "FC", QStringLiteral("Código Função"), QStringLiteral("Função"));
    verificar(subFuncao, 3, "SF", QStringLiteral("Código Sub Função"), QStringLiteral("Sub Função"));
}

// An empty source gives an empty first character and so is invalid: "100000" passes, "300000" and
// "" do not.
bool GrupoFonteRecursoValido(const QString& fonte)
{
    const QString grupo = fonte.left(1);
    return grupo == QLatin1String("1") || grupo == QLatin1String("2");
}

void VerificarGrupoEEspecificacaoDaFonte(
    ArquivoEmGeracao& arquivo, const QString& fonte, const QString& origem, const OrigemCampos& linha)
{
    if (!GrupoFonteRecursoValido(fonte))
        arquivo.Log(QStringLiteral("Código do Grupo da Fonte Recursos"),
            QStringLiteral("O código do Grupo das Fontes de Recursos \"") + fonte.left(1)
                + QStringLiteral("\" não existe na tabela oficial do TCE"),
            linha);
    // Characters two and three: "100000" gives "00". This check runs even when the group failed,
    // so one source can produce both entries.
    const QString especificacao = fonte.mid(1, 2);
    if (!arquivo.Gera().Valida_Campos_Arquivos(especificacao, QStringLiteral("F")))
        arquivo.Log(QStringLiteral("Código da Especificação da Fonte Recursos"),
            QStringLiteral("O código da Especificação da Fonte de Recursos  \"") + especificacao
                + QStringLiteral("\" não existe na tabela oficial do TCE"),
            linha,
            QStringLiteral("Analise as ") + origem
                + QStringLiteral(
                    " e seus Cód. de Fontes de Recursos. Precisam ser válidos conforme \"SUBANEXO V - "
                    "FONTES/DESTINAÇÃO DE RECURSOS\" do Layout."));
}

} // namespace sicom
