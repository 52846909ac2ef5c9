#pragma once

// What the report windows share beside their scope fields: the name shown next to a typed entity
// or group code, the code picked from a list, and the application-code pair (group prefix and
// code prefix) with its names, its warnings and its tree.

#include <QString>
#include <QVariantList>

class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace sicom {

// A code field declared to take at most digitos digits (refusals name rotulo unless a caption is
// laid out for it), at most largura pixels wide.
QLineEdit* NovoCampoCodigo(QWidget* pai, const char* nome, const QString& rotulo, int digitos, int largura);
// The look-up button beside a code field (dica: its tool tip, none when empty).
QToolButton* NovoBotaoPesquisa(QWidget* pai, const char* nome, const QString& dica = QString());
// Lays a scope line out in painel: the caption, the code field, its look-up button and the name
// found, which takes the rest of the line.
void DisporLinhaCodigo(QWidget* painel, const QString& rotulo, QWidget* campo, QWidget* botao, QLabel* nome);

// One column of the first row a statement gives for the bound values; empty without rows.
QString NomeCadastrado(const QString& sql, const QVariantList& valores, const QString& coluna);

// The name of the code typed in campo (its digits, bound to sql's one parameter) shown in nome.
// True when the field is empty or the code is in the register; false (nome emptied) otherwise. A
// text the field refuses (letters, too many digits) is said naming the field, nome emptied, and
// true: nothing is looked up from its digits.
bool MostrarNomeDoCodigo(QLineEdit* campo, QLabel* nome, const QString& sql, const QString& coluna);

// The search list (titulo, sql, the code column) over janela; the chosen code goes to campo.
// False when the user cancelled.
bool PesquisarCodigoNoCampo(
    QWidget* janela, const QString& titulo, const QString& sql, const QString& coluna, QLineEdit* campo);

// The application-code fields of a report window.
struct CamposVinculo
{
    QLineEdit* grupo;
    QLineEdit* codigo;
    QLabel* nomeGrupo;
    QLabel* nomeCodigo;
};

// Leaving the group prefix: its name, or (no group starts so) the warning under tituloAviso.
// False in that last case, when the window opens its tree.
bool ConferirGrupoVinculo(const CamposVinculo& campos, const QString& tituloAviso);
// The same for the code prefix under the group prefix.
bool ConferirCodigoVinculo(const CamposVinculo& campos, const QString& tituloAviso);
// The tree of application codes over janela; the chosen pair fills the four fields. False when
// the user cancelled.
bool EscolherVinculo(QWidget* janela, const CamposVinculo& campos);

} // namespace sicom
