#pragma once

#include <QString>

#include <functional>

namespace sicom {

// The folder of the program's side files that belong "beside the executable" (LOG_ERROS.XML,
// CHAVE_LNC.XML): the executable's folder when the program may write there, else the per-user
// data folder (created when missing). Every writer and reader of those files asks here.
QString PastaArquivosAuxiliares();
// Full path of a side file in that folder.
QString CaminhoArquivoAuxiliar(const QString& nomeArquivo);
// Tests point the side files at a folder of their own; an empty text restores the default.
void DefinirPastaArquivosAuxiliares(const QString& pasta);
// Tests decide whether a folder takes files (a read-only install, which root's rights ignore);
// an empty function restores the real probe.
void DefinirTesteGravacaoPasta(std::function<bool(const QString& pasta)> teste);

// Finds a file in a folder whatever the case of its name ("MS_Receitas_2017.XML" also finds
// "ms_receitas_2017.xml"). Returns the path of the file found, or, when none matches, the
// folder joined with the name as given (so that an error about it names the expected file).
QString LocalizarArquivoSemCaixa(const QString& pasta, const QString& nomeArquivo);

} // namespace sicom
