#pragma once

// The display slot of a wait on the database: declared here, below the windows, so that the data
// layer's guards show their waits through it and the windows' layer implements it
// (core/ui/JanelaEsperaBanco.h) without the data layer knowing a widget.

#include "core/data/EsperaBanco.h"

namespace sicom {

// How a wait on the database outside a run reaches the user: the windows' layer installs one (a
// wait box), tests may install their own. Called on the program's own thread, from the waiting
// guard's callback.
class ExibicaoEspera
{
public:
    virtual ~ExibicaoEspera() = default;
    // Keeps the windows painted while the wait is too short to show; what the user does waits.
    virtual void ManterVivo() = 0;
    // Shows (or updates) the wait and lets the user give it up.
    virtual void Mostrar(const EsperaBanco::Rotulos& rotulos) = 0;
    virtual void Esconder() = 0;
    // Whether the user gave the shown wait up (asked once per call back; cleared by Esconder).
    virtual bool Desistiu() = 0;
};

} // namespace sicom
