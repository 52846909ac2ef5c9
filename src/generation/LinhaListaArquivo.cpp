/*
 * Maps each file state to the caption shown in the file list.
 */
#include "generation/LinhaListaArquivo.h"

namespace sicom {

QString LegendaEstadoArquivo(EstadoArquivo estado)
{
    switch (estado) {
    case EstadoArquivo::DadosIncorretos:
        return QStringLiteral("Dados incorretos");
    case EstadoArquivo::ComSucesso:
        return QStringLiteral("Com Sucesso");
    case EstadoArquivo::SendoPreenchido:
        return QStringLiteral("Sendo Preenchido");
    case EstadoArquivo::NenhumaInformacao:
        return QStringLiteral("Nenhuma Informação");
    case EstadoArquivo::ComAdvertencia:
        return QStringLiteral("Com Advertência");
    }
    // Reached only for a value outside the five listed states, which gets an empty caption.
    return QString();
}

} // namespace sicom
