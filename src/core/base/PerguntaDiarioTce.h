#pragma once

#include <QString>

namespace sicom {

// The answer to the payment-allocation question of a run.
enum class RespostaDiarioTce {
    VouEfetuar, // the user goes to fix it now: the run stops
    JaEfetuei, // the user says it is fixed: the run stops and says where to look
    Fechada, // the box was closed without either button: the run goes on
};

// Asks, captioned "DIARIO TCE" with the information icon, whether the user will fix the
// payment allocation ("&Vou efetuar!", the default) or has fixed it ("&Já efetuei!"); closing
// the box is the third answer. Through the dialogs interface, so tests script it.
RespostaDiarioTce PerguntaDiarioTce(const QString& texto);

} // namespace sicom
