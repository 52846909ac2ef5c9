#pragma once

#include "reports/ReportDefinition.h"

#include <array>

namespace sicom {

class ClientDataSet;

// One signature of a report: a line, then the signer's name, office and CPF.
struct Assinatura
{
    bool visivel = false;
    QString nome;
    QString cargo;
    QString cpf;
    int tipo = 0; // the role last chosen for the slot in the signature window (0 none)

    bool operator==(const Assinatura&) const = default;
};

// Left, centre and right signatures.
using Assinaturas = std::array<Assinatura, 3>;

// The signatures of the current row of the signature store (fields FAZ_, NOME_, CARGO_ and
// CPF_ with ESQUERDA, CENTRO, DIREITA, and TIPO_ where the store has it); none visible when
// the dataset has no row.
Assinaturas LerAssinaturas(ClientDataSet& store);

// Adds the signature block to a band (summary or page footer) at the given top: three regions
// of equal width across the band's width, named ppRegionESQ, ppRegionCEN and ppRegionDIR
// (each element of a region is that name plus "Linha", "Nome", "Cargo" or "Cpf"); hidden slots
// leave their place empty. The band grows to hold the block. Returns the block's height.
double AdicionarAssinaturas(ReportBand& band, double top, double width, const Assinaturas& assinaturas);

} // namespace sicom
