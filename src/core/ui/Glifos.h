#pragma once

#include <QPixmap>

namespace sicom {

// The program's own button and list pictures, drawn at run time so that every size stays sharp.
enum class Glifo {
    Primeiro,
    Anterior,
    Proximo,
    Ultimo,
    Incluir,
    Alterar,
    Excluir,
    Localizar,
    Imprimir,
    Confirmar,
    Cancelar,
    Sair,
    Documento,
    Pasta,
    Engrenagem,
    Calendario,
    Grafico,
    Pessoa,
    Dinheiro,
    Disquete,
    OrdemAscendente,
    OrdemDescendente,
    CheckMarcado,
    CheckDesmarcado,
    RadioMarcado,
    RadioDesmarcado,
    Ampulheta,
};

// A square picture of the given side; a disabled one is grey and faded.
QPixmap DesenharGlifo(Glifo glifo, int tamanho, bool desabilitado = false);

} // namespace sicom
