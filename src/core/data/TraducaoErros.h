#pragma once

// The translation of errors into the Portuguese messages the user reads: pure text, no window,
// so that the windows' handler and the programs without a window say the same.

#include "core/base/Dialogs.h"

#include <QList>
#include <QString>

#include <exception>

namespace sicom {

namespace fb {
class FbError;
}
class DataSetError;

// The message rules' text helpers, shared with the window's handler.
namespace traducao {
// 1-based position of sub in text, 0 when absent (the message rules count this way).
int pos(const QString& sub, const QString& text);
// Removes leading and trailing characters up to the space, control characters included.
QString apara(const QString& text);
} // namespace traducao

// One message box of the error handling.
struct CaixaErro
{
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::Information;

    bool operator==(const CaixaErro&) const = default;
};

// The translation of one uncaught error: the boxes to show (none for an empty data-access
// message) and whether the shared connection is to be reopened afterwards.
struct TraducaoErro
{
    QList<CaixaErro> caixas;
    bool reconectar = false;
};

// Supplier's site named by the structure-error messages.
extern const QString kSiteFornecedor;

// Errors of the data-access layer (the dataset class), recognised by their message text.
TraducaoErro TraduzErroAcessoDados(const QString& message);
// Errors of the program's own dataset, recognised by their kind; those of no particular kind
// go through TraduzErroAcessoDados.
TraducaoErro TraduzErroConjuntoDados(const DataSetError& error);
// Conversion errors (text to number or date).
TraducaoErro TraduzErroConversao(const QString& message);
// Every other error, recognised by the upper-cased message.
TraducaoErro TraduzOutroErro(const QString& message);
// A Firebird error: its codes are mapped onto the boxes of the texts that mean the same,
// then its text goes through TraduzOutroErro.
TraducaoErro TraduzErroFirebird(const fb::FbError& error);
// Chooses by the error's class.
TraducaoErro TraduzExcecao(const std::exception& error);

// A line feed and the characters of text from position (1-based) on, up to and including
// the next double quote, or to the end.
QString RETORNA(int position, const QString& text);

struct ConnectionSettings;

// The box of a failed connection to the year's database: the fixed first sentence, then the
// database tried, the reason in Portuguese for the causes a user can mend (login refused,
// server not answering, file not found or not a database) and the server's own message.
// The password never appears in it.
QString MensagemFalhaConexao(const ConnectionSettings& settings, const std::exception& error);
// The message of a connection that could not be opened, as the main window shows it at
// start-up: a GORV.INI that names no usable database, or MensagemFalhaConexao.
QString MensagemFalhaAbertura(const ConnectionSettings& settings, const std::exception& error);

// The translation of an error as one text: the texts of its boxes, a blank line between them;
// the error's own text when there is no box.
QString TextoDaTraducao(const std::exception& error);

// Upper-cases the ASCII letters a to z only, as the message tests expect.
QString MaiusculaAscii(const QString& text);

// The conditions of a Firebird error the handlers test for by its codes.
bool EhConflitoDeBloqueio(const fb::FbError& error);
bool EhChaveUnica(const fb::FbError& error);
bool EhValorNuloObrigatorio(const fb::FbError& error);

} // namespace sicom
