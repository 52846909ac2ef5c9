/*
 * Resets the shared run state at each run's start and at each file's start, and joins file names
 * onto the annex folder.
 */
#include "generation/EstadoGeracao.h"

#include <QDir>

namespace sicom {

void EstadoGeracao::IniciarContadores()
{
    QtdErros = 0;
    ErroIgnorado = 0;
    ErrosGeral = 0;
    TipoERRO.clear();
    FezAMP = false;
}

void EstadoGeracao::IniciarArquivo()
{
    QtdLinha = 0;
    Advertencia = false;
    TipoERRO.clear();
    // ErrosGeral is not reset here, so it keeps counting across all files of the run.
    QtdErros = 0;
    Seq = 1;
    Arq = NomeARQ + QStringLiteral(".TXT");
}

QString EstadoGeracao::CaminhoNoAnexo(const QString& nomeArquivo) const
{
    return QDir(PathTXT).filePath(nomeArquivo);
}

} // namespace sicom
