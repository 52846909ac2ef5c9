#pragma once

#include <QString>

namespace sicom {

// The pictures of the file list, numbered as in the window's status image list and legend.
enum class EstadoArquivo {
    DadosIncorretos = 0, // "Dados incorretos"
    ComSucesso = 1, // "Com Sucesso"
    SendoPreenchido = 2, // "Sendo Preenchido"
    NenhumaInformacao = 3, // "Nenhuma Informação"
    ComAdvertencia = 4, // "Com Advertência"
};

// Caption of a state in the legend.
QString LegendaEstadoArquivo(EstadoArquivo estado);

// One row of the window's file list (columns "Arquivo", "Tipo de Arquivo", "Linhas", "Data",
// "Tamanho", "Status"), as the writer fills it.
struct LinhaListaArquivo
{
    QString Arquivo; // Arq
    QString TipoArquivo; // ArqZIP
    QString Linhas;
    QString Data;
    QString Tamanho;
    QString Status;
    EstadoArquivo Estado = EstadoArquivo::SendoPreenchido;
};

} // namespace sicom
