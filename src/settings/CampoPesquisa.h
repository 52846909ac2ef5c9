#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace sicom {

// A code field with a look-up button and the name of what it codes beside it. Leaving the field
// with a code shows the name; a code that does not exist opens the look-up instead.
struct CampoPesquisa
{
    struct Escolha
    {
        qint64 codigo = 0;
        QString nome;
    };
    QLineEdit* edit = nullptr;
    QToolButton* botao = nullptr;
    QLabel* rotulo = nullptr;
    std::function<std::optional<QString>(qint64)> nomeDoCodigo; // none when the code does not exist
    QString semNome; // the label's text while no code names anything
    std::function<std::optional<Escolha>(QWidget*)> pesquisar;
};

} // namespace sicom
